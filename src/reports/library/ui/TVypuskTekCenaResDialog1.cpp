#include "reports/library/ui/TVypuskTekCenaResDialog1.h"

#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/MessageService.h"
#include "reports/library/ui/DialogRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace dialog_rows;

TVypuskTekCenaResDialog1::TVypuskTekCenaResDialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TVypuskTekCenaResDialog1"));
    setWindowTitle(QStringLiteral("Параметры выпуска сборников ресурсов"));
    m_files = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("(*.dbf)"));
    };
    auto* layout = new QVBoxLayout(this);
    OglavlRadioButton1 = new QRadioButton(QStringLiteral("Выпуск ресурсов по оглавлению"), this);
    OglavlSpeedButton1 = smallButton(QStringLiteral("Выбор оглавления >>"), {}, this);
    OglavlenieNamePanel1 = panel(this);
    ResursSbornikRadioButton1 = new QRadioButton(QStringLiteral("Выпуск сборников С, Х, З, Т"), this);
    C_CheckBox1 = new QCheckBox(QStringLiteral("C"), this);
    X_CheckBox1 = new QCheckBox(QStringLiteral("Х"), this);
    Z_CheckBox1 = new QCheckBox(QStringLiteral("З"), this);
    T_CheckBox1 = new QCheckBox(QStringLiteral("Т"), this);
    inRow(layout, {OglavlRadioButton1, OglavlSpeedButton1, OglavlenieNamePanel1});
    inRow(layout, {ResursSbornikRadioButton1, C_CheckBox1, X_CheckBox1, Z_CheckBox1, T_CheckBox1});

    auto* index = new QGroupBox(QStringLiteral("Округление индексов"), this);
    auto* il = new QVBoxLayout(index);
    IndexLabel1 = new QLabel(QStringLiteral("Количество знаков после запятой у индекса:"), index);
    IndexKolZnakEdit1 = new QSpinBox(index);
    IndexKolZnakEdit1->setRange(0, 10);
    inRow(il, {IndexLabel1, IndexKolZnakEdit1});
    layout->addWidget(index);

    auto* filters = new QGroupBox(QStringLiteral("Фильтрация вывода"), this);
    auto* fl = new QVBoxLayout(filters);
    CheckExtCheckBox1 =
        new QCheckBox(QStringLiteral("Выводить только позиции без расширения (один разделитель '-' в коде)"), filters);
    CheckNppCheckBox1 = new QCheckBox(QStringLiteral("Выводить только позиции с № п/п"), filters);
    CheckVersionCheckBox1 = new QCheckBox(QStringLiteral("Фильтровать по номерам версий:"), filters);
    VersionEdit1 = new QLineEdit(filters);
    VersionButton1 = smallButton(QStringLiteral("..."), QStringLiteral("Выбрать из списка"), filters);
    FileFilterCheckBox1 = new QCheckBox(QStringLiteral("Использовать файл с фильтром по кодам:"), filters);
    FileFilterPanel1 = panel(filters);
    FileFlterSpeedButton1 = smallButton(QStringLiteral("..."), QStringLiteral("Выбор файла"), filters);
    CheckC1TekCheckBox1 = new QCheckBox(QStringLiteral("при наличии текущих цен"), filters);
    CheckC1BaseCheckBox1 = new QCheckBox(QStringLiteral("при наличии базисных цен (С1)"), filters);
    CheckNoC1CheckBox1 = new QCheckBox(QStringLiteral("при нулевом значении С1"), filters);
    NoPrintCxxx_9xxxCheckBox1 =
        new QCheckBox(QStringLiteral("Не выводить материалы с кодом Сxxx-9xxx и абстрактные ресурсы"), filters);
    inRow(fl, {CheckExtCheckBox1});
    inRow(fl, {CheckNppCheckBox1});
    inRow(fl, {CheckVersionCheckBox1, VersionEdit1, VersionButton1});
    inRow(fl, {FileFilterCheckBox1, FileFilterPanel1, FileFlterSpeedButton1});
    inRow(fl, {new QLabel(QStringLiteral("Выводить позиции:"), filters), CheckC1TekCheckBox1, CheckC1BaseCheckBox1,
               CheckNoC1CheckBox1});
    inRow(fl, {NoPrintCxxx_9xxxCheckBox1});
    auto* status = new QGroupBox(QStringLiteral("Статус"), filters);
    auto* sl = new QVBoxLayout(status);
    AllPositionRadioButton1 = new QRadioButton(QStringLiteral("Все позиции"), status);
    SelectPositionRadioButton1 = new QRadioButton(QStringLiteral("Выборочно:"), status);
    CheckZayavkaCheckBox1 = new QCheckBox(QStringLiteral("Заявочные"), status);
    CheckResursPredstavitelCheckBox1 = new QCheckBox(QStringLiteral("Ресурсы-представители"), status);
    CheckKorzinaCheckBox1 = new QCheckBox(QStringLiteral("Корзиночные"), status);
    CheckNoStatusCheckBox1 = new QCheckBox(QStringLiteral("Позиции без статуса"), status);
    inRow(sl, {AllPositionRadioButton1, SelectPositionRadioButton1});
    inRow(sl, {CheckZayavkaCheckBox1, CheckResursPredstavitelCheckBox1, CheckKorzinaCheckBox1, CheckNoStatusCheckBox1});
    fl->addWidget(status);
    layout->addWidget(filters);

    auto* look = new QGroupBox(QStringLiteral("Визуализация вывода"), this);
    auto* ll = new QVBoxLayout(look);
    PrintVerticalCheckBox1 = new QCheckBox(QStringLiteral("Выводить районы вертикально"), look);
    PrintOglavlCheckBox1 = new QCheckBox(QStringLiteral("Печатать оглавление"), look);
    NoPrintFirstPositionOglavlCheckBox1 = new QCheckBox(QStringLiteral("Не учитывать первую позицию оглавления"), look);
    FullNameCheckBox1 = new QCheckBox(QStringLiteral("Выделять общую часть наименования"), look);
    AddDvoetochieCheckBox1 = new QCheckBox(QStringLiteral("добавлять двоеточие к общей части"), look);
    MarkerCheckBox1 = new QCheckBox(look);
    MarkerCheckBox1->setToolTip(QStringLiteral("Помечать позиции"));
    auto* with = new QGroupBox(QStringLiteral("Чем помечать позиции"), look);
    auto* wl = new QVBoxLayout(with);
    ColorMarkerRadioButton1 = new QRadioButton(QStringLiteral("Цветом"), with);
    KodMarkerRadioButton1 = new QRadioButton(QStringLiteral("Добавлять к кодам:"), with);
    KodMarkerEdit1 = new QLineEdit(with);
    inRow(wl, {ColorMarkerRadioButton1});
    inRow(wl, {KodMarkerRadioButton1, KodMarkerEdit1});
    auto* mark = new QGroupBox(QStringLiteral("Помечать позиции"), look);
    auto* ml = new QVBoxLayout(mark);
    VersionMarkerCheckBox1 = new QCheckBox(QStringLiteral("По номерам версий:"), mark);
    VersionEdit2 = new QLineEdit(mark);
    VersionButton2 = smallButton(QStringLiteral("..."), QStringLiteral("Выбрать из списка"), mark);
    StatusMarkerCheckBox1 = new QCheckBox(QStringLiteral("По  статусу:"), mark);
    StatusComboBox1 = new QComboBox(mark);
    StatusComboBox1->addItems(
        {QStringLiteral("Заявочные"), QStringLiteral("Корзиночные"), QStringLiteral("Ресурсы-представители")});
    inRow(ml, {VersionMarkerCheckBox1, VersionEdit2, VersionButton2});
    inRow(ml, {StatusMarkerCheckBox1, StatusComboBox1});
    auto* kod = new QGroupBox(QStringLiteral("Вывод шифра в"), look);
    auto* kl = new QVBoxLayout(kod);
    KodKLMRadioButton1 = new QRadioButton(QStringLiteral("формате КЛМ"), kod);
    KodGESNRadioButton1 = new QRadioButton(QStringLiteral("альтернативной кодировке"), kod);
    KodSourceRadioButton1 = new QRadioButton(QStringLiteral("исходной кодировке"), kod);
    inRow(kl, {KodKLMRadioButton1, KodGESNRadioButton1, KodSourceRadioButton1});
    for (QWidget* w : std::initializer_list<QWidget*>{PrintVerticalCheckBox1, PrintOglavlCheckBox1,
                                                      NoPrintFirstPositionOglavlCheckBox1})
        inRow(ll, {w});
    inRow(ll, {FullNameCheckBox1, AddDvoetochieCheckBox1});
    inRow(ll, {MarkerCheckBox1});
    ll->addWidget(with);
    ll->addWidget(mark);
    ll->addWidget(kod);
    layout->addWidget(look);

    OkButton1 = new QPushButton(QStringLiteral("Принять"), this);
    OkButton1->setDefault(true);
    CancelButton1 = new QPushButton(QStringLiteral("Отменить"), this);
    HelpButton1 = new QPushButton(QStringLiteral("Справка"), this);
    for (QPushButton* b : {CancelButton1, HelpButton1})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {OkButton1, CancelButton1, HelpButton1})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    ui::Choice(this, {OglavlRadioButton1, ResursSbornikRadioButton1});
    ui::Choice(this, {AllPositionRadioButton1, SelectPositionRadioButton1});
    ui::Choice(this, {ColorMarkerRadioButton1, KodMarkerRadioButton1});
    ui::Choice(this, {KodKLMRadioButton1, KodGESNRadioButton1, KodSourceRadioButton1});
    for (QRadioButton* r : {OglavlRadioButton1, ResursSbornikRadioButton1, ColorMarkerRadioButton1,
                            KodMarkerRadioButton1, AllPositionRadioButton1, SelectPositionRadioButton1})
        connect(r, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    for (QCheckBox* b : {FileFilterCheckBox1, CheckVersionCheckBox1, MarkerCheckBox1, VersionMarkerCheckBox1,
                         StatusMarkerCheckBox1, FullNameCheckBox1, PrintOglavlCheckBox1})
        connect(b, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    const auto version = [this](QLineEdit* edit) {
        QString selection = edit->text();
        if (m_versions && m_versions(this, m_baseFolder, selection))
            edit->setText(selection);
    };
    connect(VersionButton1, &QPushButton::clicked, this, [version, this] { version(VersionEdit1); });
    connect(VersionButton2, &QPushButton::clicked, this, [version, this] { version(VersionEdit2); });
    connect(FileFlterSpeedButton1, &QPushButton::clicked, this, [this] {
        const QString path = m_files ? m_files(this) : QString();
        if (!path.isEmpty())
            FileFilterPanel1->setText(path);
    });
    connect(OglavlSpeedButton1, &QPushButton::clicked, this, [this] { OglavlSpeedButton1Click(); });
    connect(OkButton1, &QPushButton::clicked, this, [this] { OkButton1Click(); });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

void TVypuskTekCenaResDialog1::SetChoosers(VersionChooser versions, ContentsChooser contents, FileChooser files)
{
    m_versions = std::move(versions);
    m_contents = std::move(contents);
    if (files)
        m_files = std::move(files);
}

void TVypuskTekCenaResDialog1::SetOglavlenie(const VypuskOglavlChoice& choice)
{
    m_choice = choice;
    showChoice();
}

void TVypuskTekCenaResDialog1::SetParams(const QString& baseFolder, const QString& baseType, const QString& iniFile,
                                         bool currentPrices)
{
    m_baseFolder = baseFolder;
    m_baseType = baseType.isEmpty() ? QStringLiteral(" ") : baseType;
    m_iniFile = iniFile;
    m_currentPrices = currentPrices;
}

void TVypuskTekCenaResDialog1::ResetOglavlenie()
{
    m_choice = VypuskOglavlChoice();
    showChoice();
}

void TVypuskTekCenaResDialog1::showChoice()
{
    OglavlenieNamePanel1->setText(m_choice.caption);
    OglavlenieNamePanel1->setToolTip(m_choice.hint);
}

int TVypuskTekCenaResDialog1::Execute()
{
    FormActivate();
    return ui::execDialog(*this);
}

void TVypuskTekCenaResDialog1::FormActivate()
{
    const reporttree::VypuskTekCenaResParams p = reporttree::VypuskTekCenaResParams::Read(m_iniFile);
    (p.vidPrint == 1 ? OglavlRadioButton1 : ResursSbornikRadioButton1)->setChecked(true);
    (p.selectPosition == 1 ? SelectPositionRadioButton1 : AllPositionRadioButton1)->setChecked(true);
    CheckC1TekCheckBox1->setChecked(p.checkC1Tek);
    CheckC1BaseCheckBox1->setChecked(p.checkC1Base);
    CheckNoC1CheckBox1->setChecked(p.checkNoC1);
    NoPrintCxxx_9xxxCheckBox1->setChecked(p.noPrintCxxx9xxx);
    CheckExtCheckBox1->setChecked(p.checkExt);
    CheckNppCheckBox1->setChecked(p.checkNpp);
    CheckNoStatusCheckBox1->setChecked(p.checkNoStatus);
    CheckZayavkaCheckBox1->setChecked(p.checkZayavka);
    CheckKorzinaCheckBox1->setChecked(p.checkKorzina);
    CheckResursPredstavitelCheckBox1->setChecked(p.checkResursPredstavitel);
    (p.kodGesn == 1   ? KodGESNRadioButton1
     : p.kodGesn == 2 ? KodSourceRadioButton1
                      : KodKLMRadioButton1)
        ->setChecked(true);
    FullNameCheckBox1->setChecked(p.fullName);
    AddDvoetochieCheckBox1->setChecked(p.addDvoetochie);
    CheckVersionCheckBox1->setChecked(p.checkVersion);
    VersionEdit1->setText(p.strVersion);
    MarkerCheckBox1->setChecked(p.marker);
    (p.colorMarker ? ColorMarkerRadioButton1 : KodMarkerRadioButton1)->setChecked(true);
    KodMarkerEdit1->setText(p.kodMarker);
    VersionMarkerCheckBox1->setChecked(p.versionMarker);
    StatusMarkerCheckBox1->setChecked(p.statusMarker);
    VersionEdit2->setText(p.strVersionMarker);
    StatusComboBox1->setCurrentIndex(p.statusIndex);
    PrintVerticalCheckBox1->setChecked(p.printVerticalCheck);
    FileFilterCheckBox1->setChecked(p.useFileFilter);
    FileFilterPanel1->setText(p.fileFilterName);
    C_CheckBox1->setChecked(p.resursC);
    X_CheckBox1->setChecked(p.resursX);
    Z_CheckBox1->setChecked(p.resursZ);
    T_CheckBox1->setChecked(p.resursT);
    PrintOglavlCheckBox1->setChecked(p.printOglavl);
    NoPrintFirstPositionOglavlCheckBox1->setChecked(p.noPrintFirstPositionOglavl);
    IndexKolZnakEdit1->setValue(p.indexKolZnak);
    // The price kind.
    for (QWidget* w : std::initializer_list<QWidget*>{IndexLabel1, IndexKolZnakEdit1})
        w->setEnabled(m_currentPrices);
    CheckC1TekCheckBox1->setVisible(m_currentPrices);
    CheckNoC1CheckBox1->setVisible(!m_currentPrices);
    UpdateControls();
}

void TVypuskTekCenaResDialog1::UpdateControls()
{
    OglavlRadioButton1->setEnabled(m_baseType.startsWith(u'G'));
    OglavlSpeedButton1->setEnabled(OglavlRadioButton1->isChecked());
    VersionEdit1->setEnabled(CheckVersionCheckBox1->isChecked());
    VersionButton1->setEnabled(CheckVersionCheckBox1->isChecked());
    const bool marker = MarkerCheckBox1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{VersionMarkerCheckBox1, StatusMarkerCheckBox1,
                                                      ColorMarkerRadioButton1, KodMarkerRadioButton1})
        w->setEnabled(marker);
    KodMarkerEdit1->setEnabled(KodMarkerRadioButton1->isEnabled() && KodMarkerRadioButton1->isChecked());
    const bool byVersion = VersionMarkerCheckBox1->isEnabled() && VersionMarkerCheckBox1->isChecked();
    VersionEdit2->setEnabled(byVersion);
    VersionButton2->setEnabled(byVersion);
    StatusComboBox1->setEnabled(StatusMarkerCheckBox1->isEnabled() && StatusMarkerCheckBox1->isChecked());
    for (QCheckBox* b : {C_CheckBox1, X_CheckBox1, Z_CheckBox1, T_CheckBox1})
        b->setEnabled(ResursSbornikRadioButton1->isChecked());
    FileFlterSpeedButton1->setEnabled(FileFilterCheckBox1->isChecked());
    setGrey(FileFilterPanel1, !FileFilterCheckBox1->isChecked());
    setGrey(OglavlenieNamePanel1, !OglavlSpeedButton1->isEnabled());
    for (QCheckBox* b :
         {CheckNoStatusCheckBox1, CheckZayavkaCheckBox1, CheckKorzinaCheckBox1, CheckResursPredstavitelCheckBox1})
        b->setEnabled(SelectPositionRadioButton1->isChecked());
    if (!FullNameCheckBox1->isChecked())
        AddDvoetochieCheckBox1->setChecked(false);
    AddDvoetochieCheckBox1->setEnabled(FullNameCheckBox1->isChecked());
    NoPrintFirstPositionOglavlCheckBox1->setEnabled(PrintOglavlCheckBox1->isChecked());
}

reporttree::VypuskTekCenaResParams TVypuskTekCenaResDialog1::Params() const
{
    reporttree::VypuskTekCenaResParams p;
    p.vidPrint = OglavlRadioButton1->isChecked() ? 1 : 2;
    p.selectPosition = SelectPositionRadioButton1->isChecked() ? 1 : 0;
    p.checkC1Tek = CheckC1TekCheckBox1->isChecked();
    p.checkC1Base = CheckC1BaseCheckBox1->isChecked();
    p.checkNoC1 = CheckNoC1CheckBox1->isChecked();
    p.noPrintCxxx9xxx = NoPrintCxxx_9xxxCheckBox1->isChecked();
    p.checkExt = CheckExtCheckBox1->isChecked();
    p.checkNpp = CheckNppCheckBox1->isChecked();
    p.checkNoStatus = CheckNoStatusCheckBox1->isChecked();
    p.checkZayavka = CheckZayavkaCheckBox1->isChecked();
    p.checkKorzina = CheckKorzinaCheckBox1->isChecked();
    p.checkResursPredstavitel = CheckResursPredstavitelCheckBox1->isChecked();
    p.kodGesn = KodGESNRadioButton1->isChecked() ? 1 : KodSourceRadioButton1->isChecked() ? 2 : 0;
    p.fullName = FullNameCheckBox1->isChecked();
    p.addDvoetochie = AddDvoetochieCheckBox1->isChecked();
    p.checkVersion = CheckVersionCheckBox1->isChecked();
    p.strVersion = VersionEdit1->text();
    p.marker = MarkerCheckBox1->isChecked();
    p.colorMarker = ColorMarkerRadioButton1->isChecked();
    p.kodMarker = KodMarkerEdit1->text();
    p.versionMarker = VersionMarkerCheckBox1->isChecked();
    p.statusMarker = StatusMarkerCheckBox1->isChecked();
    p.strVersionMarker = VersionEdit2->text();
    p.statusIndex = StatusComboBox1->currentIndex();
    p.printVerticalCheck = PrintVerticalCheckBox1->isChecked();
    p.useFileFilter = FileFilterCheckBox1->isChecked();
    p.fileFilterName = FileFilterPanel1->text().trimmed();
    p.resursC = C_CheckBox1->isChecked();
    p.resursX = X_CheckBox1->isChecked();
    p.resursZ = Z_CheckBox1->isChecked();
    p.resursT = T_CheckBox1->isChecked();
    p.printOglavl = PrintOglavlCheckBox1->isChecked();
    p.noPrintFirstPositionOglavl = NoPrintFirstPositionOglavlCheckBox1->isChecked();
    p.indexKolZnak = IndexKolZnakEdit1->value();
    return p;
}

void TVypuskTekCenaResDialog1::OkButton1Click()
{
    // The close is checked first: a refused close writes nothing.
    if (OglavlRadioButton1->isChecked() && !m_choice.chosen) {
        ui::messageBox(QStringLiteral("Не выбрано оглавление!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return;
    }
    if (ResursSbornikRadioButton1->isChecked() && !C_CheckBox1->isChecked() && !X_CheckBox1->isChecked() &&
        !Z_CheckBox1->isChecked() && !T_CheckBox1->isChecked()) {
        ui::messageBox(QStringLiteral("Не выбран ни один вид ресурсов: отметьте С, Х, З или Т!"), windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    if (SelectPositionRadioButton1->isChecked() && !CheckNoStatusCheckBox1->isChecked() &&
        !CheckZayavkaCheckBox1->isChecked() && !CheckKorzinaCheckBox1->isChecked() &&
        !CheckResursPredstavitelCheckBox1->isChecked()) {
        ui::messageBox(QStringLiteral("В режиме \"Статус->Выборочно\" не выбран не один из режимов!"), windowTitle(),
                       ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
        return;
    }
    Params().Write(m_iniFile);
    accept();
}

void TVypuskTekCenaResDialog1::OglavlSpeedButton1Click()
{
    if (!m_contents)
        return;
    const ContentsResult r = m_contents(this);
    if (r.outcome != 1 || !r.selected)
        return; // the choice stays as it was
    m_choice.chosen = true;
    m_choice.id = r.id;
    m_choice.nodes = r.nodes;
    m_choice.caption = u' ' + r.caption;
    m_choice.hint = r.caption;
    showChoice();
    UpdateControls();
}
