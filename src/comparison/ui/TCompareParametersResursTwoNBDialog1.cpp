/*
 * Shows the parameters for comparing two bases and turns them into a CompareSettings. A table ties
 * each check box to a bool member of the settings, so building, filling and reading the boxes are
 * loops over that table. SetParams loads the controls, read() gathers them on top of the last
 * taken settings, and SetEnabledControls feeds that snapshot to the EnabledControls rules after
 * each toggle. The three name-cleaning sets live in m_sets, are edited in a nested dialog and are
 * shown as rows of coloured markers. OkButton1Click stores the result in m_taken once the
 * tolerance has passed its checks.
 */
#include "comparison/ui/TCompareParametersResursTwoNBDialog1.h"

#include "comparison/CompareParamsRules.h"
#include "comparison/ui/TCompareNameResursDialog1.h"
#include "contents/ui/TSelectVersionDialog1.h"
#include "core/ui/NumberBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using S = CompareSettings;

// One check box: the settings member it edits, its object name and its UTF-8 caption. The member
// pointer lets one loop copy values both ways without naming fields.
struct BoxSpec {
    bool S::*member;
    const char* name;
    const char* caption;
};

// In the order they stand: the kinds, then the comparisons and their options.
const BoxSpec kBoxes[] = {
    {&S::CheckEdRaszenka, "EdRaszenkaCheckBox1", "Единичные расценки"},
    {&S::CheckMaterials, "MaterialsCheckBox1", "Материалы"},
    {&S::CheckMech, "MechCheckBox1", "Машины и механизмы"},
    {&S::CheckZatTruda, "ZatTrudaCheckBox1", "Затраты труда"},
    {&S::CheckPreskurant, "PreskurantCheckBox1", "Прейскуранты"},
    {&S::CheckMaterialsCxxx_9xxx, "MaterialsCxxx_9xxxCheckBox1", "Не учитывать материалы с кодом Сxxx-9xxx"},
    {&S::CompareCena, "CompareCenaCheckBox1", "Сравнивать цены"},
    {&S::bCompareOnlyC1, "CompareOnlyC1CheckBox1", "Только С1 (сметную цену, ЭМ)"},
    {&S::CompareSost, "CompareSostCheckBox1",
     "Сравнивать физические показатели: расходы, проценты, коэффициенты и т.д. "},
    {&S::CompareRublSost, "CompareRublSostCheckBox1", "Сравнивать ценовые показатели составляющих"},
    {&S::CompareKodGSMMasine, "CompareKodGSMMasineCheckBox1", "Сравнивать коды ГСМ у машин"},
    {&S::CompareName, "CompareNameCheckBox1", "Сравнивать наименования"},
    {&S::CompareEdIzm, "CompareEdIzmCheckBox1", "Сравнивать единицы измерения"},
    {&S::ChistkaEdIzm, "ChistkaEdIzmCheckBox1", "\"1 пробел\""},
    {&S::NoUchetKratnyeEdIzm, "NoUchetKratnyeEdIzmCheckBox1", "дольные и кратные"},
    {&S::bNoUseLastComma, "NoUseLastCommaCheckBox1", "точку в конце"},
    {&S::CompareSostavRabot, "CompareSostavRabotCheckBox1", "Сравнивать составы работ"},
    {&S::bCompareTableName, "CompareTableNameCheckBox1", "Сравнивать наименования таблиц"},
    {&S::bCompareOglavl, "CompareOglavlCheckBox1", "Сравнивать оглавление"},
    {&S::CompareOpred, "CompareOpredCheckBox1", "Сравнивать определители"},
    {&S::CompareKodOKP, "CompareKodOKPCheckBox1", "Сравнивать коды ОКП"},
    {&S::CompareAlterSourceKod, "CompareAlterSourceKodCheckBox1", "Сравнивать альтернативный и исходный коды"},
    {&S::CompareVersion, "CompareVersionCheckBox1", "Сравнивать номера версий"},
    {&S::OutputResursNotInOthersNB, "OutputResursNotInOthersNBCheckBox1",
     "Выводить в протокол нормативы не найденные в исходной НБ"},
    {&S::InputInProtocolZeroCena, "InputInProtocolZeroCenaCheckBox1",
     "Выводить в протокол нормативы имеющие нулевую цену в одной из НБ"},
    {&S::AddDeleteVedZeroInKod, "AddDeleteVedZeroInKodCheckBox1", "При сравнении кодов добавлять/удалять ведущие нули"},
    {&S::UseFileSootEtal, "UseFileSootEtalCheckBox1", "Использовать файл соответствия ресурсов"},
    {&S::NoUsedKorzina, "NoUsedKorzinaCheckBox1", "Не учитывать корзиночные позиции"},
    {&S::NoUsedZayavka, "NoUsedZayavkaCheckBox1", "Не учитывать заявочные позиции"},
    {&S::CheckVersion, "CheckVersionCheckBox1", "Фильтровать по номерам версий:"},
};

// These three arrays run parallel to m_sets and to the positions inside a CleaningSet. Set 0 with
// switch 2 gives the marker name "NameCommaShape1".
const char* const kSetNames[] = {"Name", "SostavRabot", "Table"};
const char* const kSwitchNames[] = {"Register", "Probel", "Comma", "EngToRus", "DefisTire", "Kavjichki"};
const char* const kButtonNames[] = {"ChistkaNameSpeedButton1", "ChistkaSostavRabotSpeedButton1",
                                    "ChistkaTableSpeedButton1"};

} // namespace

TCompareParametersResursTwoNBDialog1::TCompareParametersResursTwoNBDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("CompareParametersResursTwoNBDialog1"));
    setWindowTitle(QStringLiteral("Параметры сравнения нормативов двух НБ"));
    auto* layout = new QVBoxLayout(this);
    auto* kinds = new QGridLayout;
    layout->addLayout(kinds);
    int row = 0;
    for (const BoxSpec& spec : kBoxes) {
        auto* box = new QCheckBox(QString::fromUtf8(spec.caption), this);
        box->setObjectName(QLatin1String(spec.name));
        // The pair is kept for Box(), SetParams and read(); a box missing from m_checks would be
        // neither loaded nor read back.
        m_checks.push_back({spec.member, box});
        // The first five entries of the table must stay the kinds, in the order of kindPicture:
        // they get a grid row with pictures, while later entries go straight into the column
        // below.
        if (row < 5) {
            // A kind with its picture and shadow, of which one shows.
            for (int shadow = 0; shadow < 2; ++shadow) {
                auto* picture = new QLabel(shadow ? QStringLiteral("○") : QStringLiteral("●"), this);
                m_pictures[size_t(row)][size_t(shadow)] = picture;
                kinds->addWidget(picture, row, shadow);
            }
            kinds->addWidget(box, row, 2);
        } else {
            layout->addWidget(box);
        }
        ++row;
        // The handler uses buttons and edits that are created further down. That works because
        // nothing toggles a box before the constructor ends.
        connect(box, &QCheckBox::toggled, this, [this] { SetEnabledControls(); });
    }
    for (int set = 0; set < 3; ++set) {
        auto* line = new QHBoxLayout;
        auto* button = new QPushButton(QStringLiteral("Не учитывать пробелы, регистр и т.п."), this);
        button->setObjectName(QLatin1String(kButtonNames[set]));
        ChistkaButtons[size_t(set)] = button;
        // The set number is captured by value: 0 for names, 1 for work contents, 2 for table
        // names.
        connect(button, &QPushButton::clicked, this, [this, set] { ChistkaClick(set); });
        line->addWidget(button);
        for (int i = 0; i < 6; ++i) {
            auto* shape = new QFrame(this);
            shape->setObjectName(QLatin1String(kSetNames[set]) + QLatin1String(kSwitchNames[i]) +
                                 QStringLiteral("Shape1"));
            shape->setFixedSize(8, 8);
            // Without the filled background the Window colour set in paintShapes would not be
            // painted and the marker would show nothing.
            shape->setAutoFillBackground(true);
            m_shapes[size_t(set)][size_t(i)] = shape;
            line->addWidget(shape);
        }
        line->addStretch();
        layout->addLayout(line);
    }
    auto* tolerance = new QHBoxLayout;
    ProcentCenaLabel1 = new QLabel(QStringLiteral("Отклонение ценовых показателей:"), this);
    ProcentCenaEdit1 = new QLineEdit(this);
    ProcentCenaEdit1->setObjectName(QStringLiteral("ProcentCenaEdit1"));
    // Negative and empty texts come to the range check (empty reads as 0).
    TypedNumber toleranceRule{QStringLiteral("Отклонение ценовых показателей")};
    toleranceRule.negative = toleranceRule.empty = true;
    numberbox::Declare(ProcentCenaEdit1, toleranceRule);
    VidKoeffPrcComboBox1 = new QComboBox(this);
    VidKoeffPrcComboBox1->addItems({QStringLiteral("Процент"), QStringLiteral("Коэффициент")});
    tolerance->addWidget(ProcentCenaLabel1);
    tolerance->addWidget(ProcentCenaEdit1);
    tolerance->addWidget(VidKoeffPrcComboBox1);
    layout->addLayout(tolerance);
    auto* version = new QHBoxLayout;
    VersionEdit1 = new QLineEdit(this);
    VersionEdit1->setObjectName(QStringLiteral("VersionEdit1"));
    VersionButton1 = new QPushButton(QStringLiteral("..."), this);
    VersionButton1->setToolTip(QStringLiteral("Выбрать из списка"));
    connect(VersionButton1, &QPushButton::clicked, this, &TCompareParametersResursTwoNBDialog1::VersionButton1Click);
    version->addWidget(VersionEdit1);
    version->addWidget(VersionButton1);
    layout->addLayout(version);
    // This call sets the three button pointers, so the connections below and SetEnabledControls
    // must come after it.
    ui::AddAcceptCancelHelp(this, layout, OkButton1, CancelButton1, HelpButton1);
    connect(OkButton1, &QPushButton::clicked, this, &TCompareParametersResursTwoNBDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    Box(&S::ChistkaEdIzm)->setToolTip(QStringLiteral("1 шт. = шт. и т.п."));
    Box(&S::NoUchetKratnyeEdIzm)->setToolTip(QStringLiteral("м = 100 см = 0.001 км и т.п."));
    Box(&S::bNoUseLastComma)->setToolTip(QStringLiteral("шт = шт. и т.п."));
    // Brings markers and enabled states in line with the default settings, so the dialog is
    // consistent even before SetParams is called.
    paintShapes();
    SetEnabledControls();
}

// Finds a box by its settings member with a linear search. The callers use the result without a
// null test, so any member passed here needs an entry in kBoxes.
QCheckBox* TCompareParametersResursTwoNBDialog1::Box(bool S::*member) const
{
    for (const Check& c : m_checks) {
        if (c.member == member)
            return c.box;
    }
    return nullptr;
}

void TCompareParametersResursTwoNBDialog1::SetParams(const CompareSettings& s, bool hasAltSrc,
                                                     const QString& baseFolder, const TCommonDLL* dll)
{
    for (const Check& c : m_checks) {
        // Signals are blocked while loading: otherwise each changed box would run
        // SetEnabledControls on a mixture of old and new values. The single call at the end does
        // the work once.
        const QSignalBlocker blocker(c.box);
        c.box->setChecked(s.*c.member);
    }
    // This order is repeated in read(), in kSetNames and in the cleaning buttons; change them
    // together.
    m_sets = {s.Name, s.SostavRabot, s.Table};
    ProcentCenaEdit1->setText(s.ProcentCena);
    // Any value other than 0 selects the coefficient, and read() returns it as 1: a stored 2 would
    // come back as 1.
    VidKoeffPrcComboBox1->setCurrentIndex(s.VidKoeffPrc == 0 ? 0 : 1);
    VersionEdit1->setText(s.StrVersion);
    m_folder = baseFolder;
    // The pointer is stored, not owned, and may be null; when given, it must stay valid while the
    // dialog is in use.
    m_dll = dll;
    // Keeps the whole incoming structure, so that fields without a control here pass through
    // read() unchanged.
    m_taken = s;
    QPalette palette = Box(&S::CompareAlterSourceKod)->palette();
    // Red text marks that no alternative source codes are available. It does not disable the box;
    // that is decided in SetEnabledControls.
    palette.setColor(QPalette::WindowText, hasAltSrc ? Qt::black : Qt::red);
    Box(&S::CompareAlterSourceKod)->setPalette(palette);
    paintShapes();
    SetEnabledControls();
}

// Takes a snapshot of the controls without validating them: the tolerance is the trimmed text as
// typed, which may be out of range. It is used both for the enabling rules and for the final
// result.
CompareSettings TCompareParametersResursTwoNBDialog1::read() const
{
    CompareSettings s = m_taken;
    for (const Check& c : m_checks)
        s.*c.member = c.box->isChecked();
    s.Name = m_sets[0];
    s.SostavRabot = m_sets[1];
    s.Table = m_sets[2];
    s.ProcentCena = ProcentCenaEdit1->text().trimmed();
    s.VidKoeffPrc = VidKoeffPrcComboBox1->currentIndex() == 0 ? 0 : 1;
    s.StrVersion = VersionEdit1->text().trimmed();
    return s;
}

void TCompareParametersResursTwoNBDialog1::SetEnabledControls()
{
    // The rules see the current state of the controls, not the settings last accepted. Enabling
    // and showing widgets emits no toggled signal, so this does not call itself again. A box
    // disabled here keeps its tick, and read() still reports it.
    const CompareParamsEnabled e = EnabledControls(read());
    for (int k = 0; k < 5; ++k) {
        // Exactly one of the two pictures of a kind is shown: the filled dot when the rule's flag
        // is true, the ring otherwise.
        m_pictures[size_t(k)][0]->setVisible(e.kindPicture[size_t(k)]);
        m_pictures[size_t(k)][1]->setVisible(!e.kindPicture[size_t(k)]);
    }
    // Lists every box except the five kinds, which therefore stay enabled at all times. A new
    // option in kBoxes needs a line here if a rule is to control it.
    const std::pair<bool S::*, bool> states[] = {
        {&S::CheckMaterialsCxxx_9xxx, e.materialsCxxx9xxx},
        {&S::CompareCena, e.compareCena},
        {&S::CompareSost, e.compareSost},
        {&S::CompareName, e.compareName},
        {&S::CompareEdIzm, e.compareEdIzm},
        {&S::CompareOpred, e.compareOpred},
        {&S::CompareKodOKP, e.compareKodOKP},
        {&S::CompareAlterSourceKod, e.compareAlterSourceKod},
        {&S::CompareVersion, e.compareVersion},
        {&S::OutputResursNotInOthersNB, e.outputResursNotInOthersNB},
        {&S::InputInProtocolZeroCena, e.inputInProtocolZeroCena},
        {&S::AddDeleteVedZeroInKod, e.addDeleteVedZeroInKod},
        {&S::UseFileSootEtal, e.useFileSootEtal},
        {&S::NoUsedKorzina, e.noUsedKorzina},
        {&S::NoUsedZayavka, e.noUsedZayavka},
        {&S::CheckVersion, e.checkVersion},
        {&S::ChistkaEdIzm, e.chistkaEdIzm},
        {&S::NoUchetKratnyeEdIzm, e.noUchetKratnyeEdIzm},
        {&S::bNoUseLastComma, e.noUseLastComma},
        {&S::CompareSostavRabot, e.compareSostavRabot},
        {&S::bCompareTableName, e.compareTableName},
        {&S::CompareKodGSMMasine, e.compareKodGSMMasine},
        {&S::CompareRublSost, e.compareRublSost},
        {&S::bCompareOnlyC1, e.compareOnlyC1},
        {&S::bCompareOglavl, e.compareOglavl},
    };
    for (const auto& [member, enabled] : states)
        Box(member)->setEnabled(enabled);
    OkButton1->setEnabled(e.ok);
    ChistkaButtons[0]->setEnabled(e.chistkaName);
    ChistkaButtons[1]->setEnabled(e.chistkaSostavRabot);
    ChistkaButtons[2]->setEnabled(e.chistkaTable);
    VersionEdit1->setEnabled(e.version);
    VersionButton1->setEnabled(e.version);
    ProcentCenaLabel1->setEnabled(e.tolerance);
    ProcentCenaEdit1->setEnabled(e.tolerance);
    VidKoeffPrcComboBox1->setEnabled(e.tolerance);
}

// Validates before storing: when the number cannot be read or the tolerance draws a warning, the
// method returns early, the dialog stays open and m_taken keeps its former value.
void TCompareParametersResursTwoNBDialog1::OkButton1Click()
{
    // The percent and the coefficient are checked as different items, so the same number can be
    // judged differently; an index of -1, no selection, maps to None.
    const ToleranceItem item = VidKoeffPrcComboBox1->currentIndex() == 0   ? ToleranceItem::Percent
                               : VidKoeffPrcComboBox1->currentIndex() == 1 ? ToleranceItem::Coefficient
                                                                           : ToleranceItem::None;
    // An empty optional means that the text was not accepted as a number; an empty text is allowed
    // by the rule declared in the constructor.
    const std::optional<QString> text = numberbox::Text(ProcentCenaEdit1, windowTitle());
    if (!text)
        return;
    const QString warning = ToleranceWarning(*text, item);
    if (!warning.isEmpty()) {
        ui::messageBox(warning, windowTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    m_taken = read();
    // read() took the raw text of the edit; it is replaced by the text that numberbox returned and
    // the range check examined, so the stored value is the checked one.
    m_taken.ProcentCena = *text;
    accept();
}

// Edits one of the three cleaning sets in a nested dialog. Cancelling leaves the set alone, and an
// accepted change stays in m_sets until OkButton1Click takes it over through read().
void TCompareParametersResursTwoNBDialog1::ChistkaClick(int set)
{
    TCompareNameResursDialog1 options(this);
    options.SetParams(m_sets[size_t(set)]);
    if (ui::execDialog(options) == QDialog::Accepted)
        m_sets[size_t(set)] = options.GetParams();
    paintShapes();
}

void TCompareParametersResursTwoNBDialog1::VersionButton1Click()
{
    TSelectVersionDialog1 chooser(this);
    // Without the DLL the chooser opens without its parameters. On acceptance its versions replace
    // the whole text of the edit rather than being added to it.
    if (m_dll)
        chooser.SetParams(*m_dll, VersionEdit1->text(), m_folder);
    if (ui::execDialog(chooser) == QDialog::Accepted)
        VersionEdit1->setText(chooser.GetCheckedVersions());
}

// Colours the markers from m_sets, so it must run after any change to them. With m_sets[1][3]
// true, "SostavRabotEngToRusShape1" turns dark green.
void TCompareParametersResursTwoNBDialog1::paintShapes()
{
    for (int set = 0; set < 3; ++set) {
        for (int i = 0; i < 6; ++i) {
            QFrame* shape = m_shapes[size_t(set)][size_t(i)];
            QPalette p = shape->palette();
            // A switch that is off takes the dialog's button colour: p is the marker's own
            // palette, while palette() is the dialog's.
            p.setColor(QPalette::Window,
                       m_sets[size_t(set)][size_t(i)] ? QColor(Qt::darkGreen) : palette().color(QPalette::Button));
            shape->setPalette(p);
        }
    }
}
