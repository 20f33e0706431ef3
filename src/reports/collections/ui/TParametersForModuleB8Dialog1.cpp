/*
 * Collects the settings for printing a collection of unit rates, keeps the controls consistent
 * with each other and stores the choices in the settings file. The caller hands over the base, the
 * collection and the file with SetParams, then FormActivate fills the table interval and pushes
 * the stored settings into the widgets through toControls. After that the widgets hold the state:
 * fromControls rebuilds the settings from them for each refresh, for saving and for GetParams. The
 * accept button closes the dialog only when FormCloseQuery has checked and saved the input.
 */
#include "reports/collections/ui/TParametersForModuleB8Dialog1.h"

#include "core/WNormBaseInfo.h"
#include "core/ui/NumberBox.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/Choice.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Named.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using ui::named;

using namespace nsPrintSbor;

// The signals are connected after all widgets exist and have their starting values.
// RefreshControls touches controls of all the groups, so a connection made earlier would let a
// setChecked call below run it while some pointers are still null.
TParametersForModuleB8Dialog1::TParametersForModuleB8Dialog1(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("ParametersForModuleB8Dialog1"));
    setWindowTitle(QStringLiteral("Параметры для выпуска сборников единичных расценок"));
    auto* variants = new QGroupBox(QStringLiteral("Варианты формы выпуска"));
    CalcNormaWithResursRadioButton1 = named(new QRadioButton(QStringLiteral("Калькулирование расценки с ресурсами")),
                                            "CalcNormaWithResursRadioButton1");
    EdNormaRadioButton1 = named(new QRadioButton(QStringLiteral("Единичные расценки")), "EdNormaRadioButton1");
    UnionZonaCheckBox1 =
        named(new QCheckBox(QStringLiteral("Объединять зоны с одинаковыми ценами")), "UnionZonaCheckBox1");
    EdNormaLorvikRadioButton1 =
        named(new QRadioButton(QStringLiteral("Единичные расценки ОАО \"Лорвик\" по районам (MS Excel)")),
              "EdNormaLorvikRadioButton1");
    ui::Choice(this, {CalcNormaWithResursRadioButton1, EdNormaRadioButton1, EdNormaLorvikRadioButton1});
    CalcNormaWithResursRadioButton1->setChecked(true);
    auto* v = new QVBoxLayout(variants);
    v->addWidget(CalcNormaWithResursRadioButton1);
    v->addWidget(EdNormaRadioButton1);
    v->addWidget(UnionZonaCheckBox1);
    v->addWidget(EdNormaLorvikRadioButton1);

    auto* percent = new QGroupBox(QStringLiteral("Процент на прочие, вспомогательные ресурсы"));
    ResursPartyRadioButton1 =
        named(new QRadioButton(QStringLiteral("По ресурсной части расценки")), "ResursPartyRadioButton1");
    EdPokazatelRadioButton1 =
        named(new QRadioButton(QStringLiteral("По единому показателю для сборника на монтаж оборудования")),
              "EdPokazatelRadioButton1");
    ui::Choice(this, {ResursPartyRadioButton1, EdPokazatelRadioButton1});
    ResursPartyRadioButton1->setChecked(true);
    ProcentLabel1 = new QLabel(QStringLiteral("Процент:"));
    ProcentEdit1 = named(new QLineEdit(QStringLiteral("0")), "ProcentEdit1");
    ProcentEdit1->setAccessibleName(ProcentLabel1->text());
    ProcentLabel1->setBuddy(ProcentEdit1);
    // An empty percent is 0.
    TypedNumber percentRule{QStringLiteral("Процент")};
    percentRule.empty = true;
    numberbox::Declare(ProcentEdit1, percentRule);
    auto* p = new QGridLayout(percent);
    p->addWidget(ResursPartyRadioButton1, 0, 0, 1, 2);
    p->addWidget(EdPokazatelRadioButton1, 1, 0, 1, 2);
    p->addWidget(ProcentLabel1, 2, 0);
    p->addWidget(ProcentEdit1, 2, 1);

    auto* interval = new QGroupBox(QStringLiteral("Интервал таблицы"));
    TekSbornikRadioButton1 =
        named(new QRadioButton(QStringLiteral("Выпуск текущего сборника")), "TekSbornikRadioButton1");
    TekSbornikRadioButton1->setChecked(true);
    Label2 = new QLabel(QStringLiteral("Начало:"));
    TablStartEdit1 = named(new QLineEdit, "TablStartEdit1");
    TablStartEdit1->setAccessibleName(Label2->text());
    Label3 = new QLabel(QStringLiteral("Конец:"));
    TablEndEdit1 = named(new QLineEdit, "TablEndEdit1");
    TablEndEdit1->setAccessibleName(Label3->text());
    OglavlRadioButton1 = named(new QRadioButton(QStringLiteral("Выпуск расценок по оглавлению")), "OglavlRadioButton1");
    ui::Choice(this, {TekSbornikRadioButton1, OglavlRadioButton1});
    OglavlSpeedButton1 = named(new QPushButton(QStringLiteral("Выбор оглавления >>")), "OglavlSpeedButton1");
    OglavlenieNamePanel1 = named(new QLabel, "OglavlenieNamePanel1");
    OglavlenieNamePanel1->setFrameShape(QFrame::Panel);
    OglavlenieNamePanel1->setFrameShadow(QFrame::Sunken);
    auto* i = new QGridLayout(interval);
    i->addWidget(TekSbornikRadioButton1, 0, 0, 1, 4);
    i->addWidget(Label2, 1, 0);
    i->addWidget(TablStartEdit1, 1, 1);
    i->addWidget(Label3, 1, 2);
    i->addWidget(TablEndEdit1, 1, 3);
    i->addWidget(OglavlRadioButton1, 2, 0, 1, 4);
    i->addWidget(OglavlSpeedButton1, 3, 0);
    i->addWidget(OglavlenieNamePanel1, 3, 1, 1, 3);

    NoPrintFirstPosition =
        named(new QCheckBox(QStringLiteral("Не печатать первую позицию оглавления")), "NoPrintFirstPosition");
    NoPrintFirstPosition->setChecked(true);
    AddDvoetochieCheckBox1 =
        named(new QCheckBox(QStringLiteral("Добавлять двоеточие между общей частью наименования и окончанием")),
              "AddDvoetochieCheckBox1");
    CheckVersionCheckBox1 =
        named(new QCheckBox(QStringLiteral("Фильтровать по номерам версий:")), "CheckVersionCheckBox1");
    VersionEdit1 = named(new QLineEdit, "VersionEdit1");
    VersionEdit1->setAccessibleName(CheckVersionCheckBox1->text());
    VersionButton1 = named(new QPushButton(QStringLiteral("...")), "VersionButton1");
    VersionButton1->setToolTip(QStringLiteral("Выбрать из списка"));
    VersionButton1->setAccessibleName(VersionButton1->toolTip());
    InputDefisPriCenaZeroCheckBox1 = named(new QCheckBox(QStringLiteral("Выводить дефис при отсутствии цены ресурса")),
                                           "InputDefisPriCenaZeroCheckBox1");

    AddButton1 = named(new QPushButton(QStringLiteral("Принять")), "AddButton1");
    CancelButton1 = named(new QPushButton(QStringLiteral("Отменить")), "CancelButton1");
    HelpButton1 = named(new QPushButton(QStringLiteral("Справка")), "HelpButton1");
    // QDialog gives push buttons autoDefault, and Enter in an edit would then press one of them.
    // With it off for all five, Enter in the percent or interval field presses none.
    for (QPushButton* b : {AddButton1, CancelButton1, HelpButton1, OglavlSpeedButton1, VersionButton1})
        b->setAutoDefault(false);

    auto* versions = new QHBoxLayout;
    versions->addWidget(CheckVersionCheckBox1);
    versions->addWidget(VersionEdit1, 1);
    versions->addWidget(VersionButton1);
    QHBoxLayout* buttons = ui::RightAlignedRow({AddButton1, CancelButton1, HelpButton1}, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(variants);
    layout->addWidget(percent);
    layout->addWidget(interval);
    layout->addWidget(NoPrintFirstPosition);
    layout->addWidget(AddDvoetochieCheckBox1);
    layout->addLayout(versions);
    layout->addWidget(InputDefisPriCenaZeroCheckBox1);
    layout->addLayout(buttons);

    // clicked comes from the user and not from setChecked, so toControls can select a form without
    // this handler clearing the stored dash option. For the same reason selecting a form in code
    // does not refresh the controls; the caller has to do it, as FormActivate does.
    for (QRadioButton* b : {CalcNormaWithResursRadioButton1, EdNormaRadioButton1, EdNormaLorvikRadioButton1})
        connect(b, &QRadioButton::clicked, this, [this] {
            InputDefisPriCenaZeroCheckBox1->setChecked(false);
            RefreshControls();
        });
    for (QRadioButton* b :
         {ResursPartyRadioButton1, EdPokazatelRadioButton1, TekSbornikRadioButton1, OglavlRadioButton1})
        connect(b, &QRadioButton::toggled, this, &TParametersForModuleB8Dialog1::RefreshControls);
    connect(CheckVersionCheckBox1, &QCheckBox::toggled, this, &TParametersForModuleB8Dialog1::RefreshControls);
    // setText does not emit textEdited, so the replacement does not call this handler again. One
    // character replaces one character, so the saved cursor position stays valid; setText alone
    // would leave the cursor at the end. A comma typed into "125" gives "12,5" with the cursor at
    // 3, then "12.5" with the cursor still at 3.
    connect(ProcentEdit1, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.contains(u',')) {
            const int at = ProcentEdit1->cursorPosition();
            ProcentEdit1->setText(QString(text).replace(u',', u'.'));
            ProcentEdit1->setCursorPosition(at);
        }
    });
    // The chooser works on a copy of the text, so a refusal leaves the edit as it was. The
    // function is tested first because calling an empty std::function throws.
    connect(VersionButton1, &QPushButton::clicked, this, [this] {
        QString text = VersionEdit1->text();
        if (ChooseVersions && ChooseVersions(text))
            VersionEdit1->setText(text);
    });
    connect(OglavlSpeedButton1, &QPushButton::clicked, this, [this] {
        QString caption;
        if (ChooseOglavl && ChooseOglavl(caption))
            SetOglavlenie(true, caption);
    });
    connect(AddButton1, &QPushButton::clicked, this, [this] {
        if (FormCloseQuery())
            accept();
    });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

// Only stores the values. Call it before FormActivate, which needs the base folder, the collection
// and the settings file, while RefreshControls needs m_typeNB for its IsMtsn test.
void TParametersForModuleB8Dialog1::SetParams(const QString& baseFolder, const QString& typeNB, const QByteArray& tip,
                                              const QByteArray& sbor, const QString& iniFile)
{
    m_baseFolder = baseFolder;
    m_typeNB = typeNB;
    m_tip = tip;
    m_sbor = sbor;
    m_iniFile = iniFile;
}

void TParametersForModuleB8Dialog1::SetOglavlenie(bool chosen, const QString& caption)
{
    m_oglavl = chosen;
    OglavlenieNamePanel1->setText(u' ' + caption);
    OglavlenieNamePanel1->setToolTip(caption);
}

// When TableInterval returns false the method stops before reading the settings, and the controls
// keep what they had. An unset PrintTable is replaced by a function returning an empty text, so
// TableInterval gets a callable in either case.
void TParametersForModuleB8Dialog1::FormActivate()
{
    QString first, last;
    if (!TableInterval(m_baseFolder, m_tip, m_sbor,
                       PrintTable ? PrintTable : TablePrinter([](auto&, auto&, auto&) { return QString(); }), first,
                       last))
        return;
    TablStartEdit1->setText(first);
    TablEndEdit1->setText(last);
    TModuleB8Settings s;
    s.Load(m_iniFile);
    toControls(s);
    // Needed although toControls has set the widgets: setChecked emits toggled only on a change,
    // and the three form buttons are connected through clicked, so the loaded values might
    // otherwise not reach the enabled states.
    RefreshControls();
}

// A form number other than 0 and 1 selects the third button, so a stored 7 comes back from
// fromControls as 2; the percent and print kinds treat a non-zero value as their second button.
// Some of these setChecked calls run RefreshControls while the widgets are half filled. The later
// lines read s and not the widgets, so such a refresh cannot alter what they set.
void TParametersForModuleB8Dialog1::toControls(const TModuleB8Settings& s)
{
    (s.VarFormVypusk == 0   ? CalcNormaWithResursRadioButton1
     : s.VarFormVypusk == 1 ? EdNormaRadioButton1
                            : EdNormaLorvikRadioButton1)
        ->setChecked(true);
    UnionZonaCheckBox1->setChecked(s.UnionZona);
    (s.VidProcent == 0 ? ResursPartyRadioButton1 : EdPokazatelRadioButton1)->setChecked(true);
    ProcentEdit1->setText(s.ValueProcent);
    (s.VidPrint == 0 ? TekSbornikRadioButton1 : OglavlRadioButton1)->setChecked(true);
    CheckVersionCheckBox1->setChecked(s.CheckVersion);
    VersionEdit1->setText(s.StrVersion);
    NoPrintFirstPosition->setChecked(s.NoPrintFirstPosition);
    AddDvoetochieCheckBox1->setChecked(s.AddDvoetochie);
    InputDefisPriCenaZeroCheckBox1->setChecked(s.InputDefisPriCenaZero);
}

// Reads a value whether or not its control is enabled, so a choice that is greyed out at the
// moment is still part of the result. The table interval does not belong to these settings;
// GetParams passes it separately.
TModuleB8Settings TParametersForModuleB8Dialog1::fromControls() const
{
    TModuleB8Settings s;
    s.VarFormVypusk = CalcNormaWithResursRadioButton1->isChecked() ? 0 : EdNormaRadioButton1->isChecked() ? 1 : 2;
    s.UnionZona = UnionZonaCheckBox1->isChecked();
    s.VidProcent = ResursPartyRadioButton1->isChecked() ? 0 : 1;
    s.ValueProcent = ProcentEdit1->text();
    s.VidPrint = TekSbornikRadioButton1->isChecked() ? 0 : 1;
    s.CheckVersion = CheckVersionCheckBox1->isChecked();
    s.StrVersion = VersionEdit1->text();
    s.NoPrintFirstPosition = NoPrintFirstPosition->isChecked();
    s.AddDvoetochie = AddDvoetochieCheckBox1->isChecked();
    s.InputDefisPriCenaZero = InputDefisPriCenaZeroCheckBox1->isChecked();
    return s;
}

void TParametersForModuleB8Dialog1::RefreshControls()
{
    const TModuleB8Settings s = fromControls();
    const TModuleB8Controls c = ModuleB8Controls(s, WNormBaseInfo::IsMtsn(m_typeNB));
    ResursPartyRadioButton1->setEnabled(c.PercentKindEnabled);
    EdPokazatelRadioButton1->setEnabled(c.PercentKindEnabled);
    if (c.PercentKindEnabled) {
        ProcentLabel1->setEnabled(c.ProcentEnabled);
        ProcentEdit1->setEnabled(c.ProcentEnabled);
    }
    // Checking the button emits toggled and enters RefreshControls again before this call goes on.
    // The inner call finds the button already checked, so its setChecked emits nothing and the
    // nesting ends there.
    if (c.ForceOglavl)
        OglavlRadioButton1->setChecked(true);
    TekSbornikRadioButton1->setEnabled(c.TekSbornikEnabled);
    // Asked from the button and not from s, because s was taken before the forced switch above
    // could change the choice.
    const bool tek = TekSbornikRadioButton1->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, TablStartEdit1, Label3, TablEndEdit1})
        w->setEnabled(tek);
    OglavlSpeedButton1->setEnabled(!tek);
    NoPrintFirstPosition->setEnabled(!tek);
    const bool versions = CheckVersionCheckBox1->isChecked() && CheckVersionCheckBox1->isEnabled();
    VersionEdit1->setEnabled(versions);
    VersionButton1->setEnabled(versions);
    UnionZonaCheckBox1->setEnabled(c.UnionZonaEnabled);
    InputDefisPriCenaZeroCheckBox1->setEnabled(c.DefisEnabled);
    OglavlenieNamePanel1->setEnabled(OglavlSpeedButton1->isEnabled());
}

// Both refusals come before the first write, so a rejected input leaves the settings file
// untouched. An empty optional means the percent was not accepted; an empty field passes, since
// the constructor's rule allows it.
bool TParametersForModuleB8Dialog1::FormCloseQuery()
{
    const std::optional<QString> percent = numberbox::Text(ProcentEdit1, windowTitle());
    if (!percent)
        return false;
    if (OglavlRadioButton1->isChecked() && !m_oglavl) {
        ui::messageBox(QStringLiteral("Не выбрано оглавление!"), windowTitle(), ui::MsgButtons::Ok,
                       ui::MsgIcon::Warning, 1, true);
        return false;
    }
    // The checked text goes into the edit first, because fromControls reads the percent from
    // there; Save and a later GetParams then work with the same value.
    ProcentEdit1->setText(*percent);
    fromControls().Save(m_iniFile);
    return true;
}

// Reads the widgets at the time of the call, so the dialog object must still exist after it was
// closed. The interval texts go in as they stand in the edits.
bool TParametersForModuleB8Dialog1::GetParams(TModuleB8Params& out) const
{
    return GetModuleB8Params(fromControls(), TablStartEdit1->text(), TablEndEdit1->text(), out);
}
