/*
 * Asks for which rates or collections opening or closing is to run and how. One dialog serves
 * both: bClose selects the settings section, the title and the visible check boxes. SetParams
 * comes first, as FormActivate, called by Execute, fills the controls according to the flags it
 * stores. "Принять" writes all answers to the settings, and GetParams reads them from the controls
 * afterwards.
 */
#include "calculation/ui/TParametersOpenCloseSbornikDialog1.h"

#include "core/WIniFile.h"
#include "platform/ui/Choice.h"
#include "platform/ui/DialogRunner.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The same four keys are used in the sections of opening and closing. Reading and writing share
// these constants, so a renamed key loses the stored answers of both.
const QString kNumberSbornik = QStringLiteral("NumberSbornik");
const QString kUchetResurs = QStringLiteral("UchetResurs");
const QString kPrinuditOtkrSbor = QStringLiteral("PrinuditOtkrSbor");
const QString kInvertOtkrResurs = QStringLiteral("InvertOtkrResurs");

} // namespace

TParametersOpenCloseSbornikDialog1::TParametersOpenCloseSbornikDialog1(QWidget* owner) : ParamsDialog(owner)
{
    setObjectName(QStringLiteral("ParametersOpenCloseSbornikDialog1"));
    auto* group = new QGroupBox(QStringLiteral("Выбор сборника"), this);
    TekPositionRadioButton1 = new QRadioButton(QStringLiteral("Текущая расценка"), group);
    TekSbornikRadioButton1 = new QRadioButton(QStringLiteral("Текущий сборник"), group);
    AllSbornikRadioButton1 = new QRadioButton(QStringLiteral("Все сборники единичных расценок НБ"), group);
    ui::Choice(this, {TekPositionRadioButton1, TekSbornikRadioButton1, AllSbornikRadioButton1});
    TekPositionRadioButton1->setChecked(true);
    auto* radios = new QVBoxLayout(group);
    for (QRadioButton* r : {TekPositionRadioButton1, TekSbornikRadioButton1, AllSbornikRadioButton1})
        radios->addWidget(r);

    UchetResursCheckBox1 = new QCheckBox(QStringLiteral("Учитывать ресурсы Н"), this);
    PrinuditOtkrSborCheckBox1 = new QCheckBox(QStringLiteral("Принудительно открыть сборник(и) перед закрытием"), this);
    InvertOtkrResursCheckBox1 = new QCheckBox(QStringLiteral("Инвертировать неучтенные ресурсы"), this);
    // These starting values equal the defaults in FormActivate.
    UchetResursCheckBox1->setChecked(true);
    PrinuditOtkrSborCheckBox1->setChecked(true);
    // Created after the two check boxes, because Qt puts later siblings on top; created earlier,
    // it would lie under them.
    WarningMemo1 = new QPlainTextEdit(this);
    WarningMemo1->setObjectName(QStringLiteral("WarningMemo1"));
    WarningMemo1->setReadOnly(true);
    // It only informs, so it takes no focus and the Tab key passes it by.
    WarningMemo1->setFocusPolicy(Qt::NoFocus);
    WarningMemo1->setPlainText(QStringLiteral("Внимание! Закрытие произойдет в соответствии с \n"
                                              "действующей ресурсной частью."));
    WarningMemo1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #ffffe1; }"));
    CalcParamButton1 = new QPushButton(QStringLiteral("Параметры расчета >>"), this);

    MakeButtons();
    // Leaves "Принять" as the button for Enter even when the focus stands on this one.
    CalcParamButton1->setAutoDefault(false);

    // The memo lies over the two check boxes it stands for.
    auto* checks = new QGridLayout;
    checks->addWidget(UchetResursCheckBox1, 0, 0);
    checks->addWidget(PrinuditOtkrSborCheckBox1, 1, 0);
    checks->addWidget(WarningMemo1, 0, 0, 2, 1);
    checks->addWidget(InvertOtkrResursCheckBox1, 2, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(checks);
    layout->addWidget(CalcParamButton1, 0, Qt::AlignLeft);
    layout->addLayout(ButtonRow());
    // Which check boxes are visible depends on the mode, so the window follows its size hint
    // instead of keeping a size of its own.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // OkButton1Click closes the dialog itself after storing the answers, so accept is not
    // connected here.
    connect(OkButton1, &QPushButton::clicked, this, &TParametersOpenCloseSbornikDialog1::OkButton1Click);
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
    // The dialog does not know how calculation parameters are edited; the caller supplies that.
    // Without a handler the click does nothing.
    connect(CalcParamButton1, &QPushButton::clicked, this, [this] {
        if (onCalcParams)
            onCalcParams();
    });
}

// The codes show at once on the radio buttons, but the mode and the region flag are only stored:
// they take effect in FormActivate.
void TParametersOpenCloseSbornikDialog1::SetParams(const QString& kodPosition, const QString& kodSbornik,
                                                   const QString& iniFile, bool close, bool rayonBase)
{
    TekPositionRadioButton1->setText(QStringLiteral("Текущая расценка ") + kodPosition);
    TekSbornikRadioButton1->setText(QStringLiteral("Текущий сборник ") + kodSbornik);
    sIniFile = iniFile;
    bClose = close;
    bRayonBase = rayonBase;
}

// Opening and closing remember their answers apart. The result depends on bClose, so the flag must
// not change between FormActivate and OkButton1Click.
QString TParametersOpenCloseSbornikDialog1::section() const
{
    return bClose ? QStringLiteral("ParametersCloseSbornik") : QStringLiteral("ParametersOpenSbornik");
}

// The number both stored and returned: 0 the current collection, 1 all collections, 2 the current
// rate. It does not follow the order of the buttons on screen, and FormActivate decodes the same
// numbers.
int TParametersOpenCloseSbornikDialog1::choice() const
{
    return TekSbornikRadioButton1->isChecked() ? 0 : AllSbornikRadioButton1->isChecked() ? 1 : 2;
}

int TParametersOpenCloseSbornikDialog1::Execute()
{
    FormActivate();
    return ui::execDialog(*this);
}

// Fills all controls from the settings at every Execute. m_filled does not stop a repeated call;
// it only tells showEvent that the filling is done.
void TParametersOpenCloseSbornikDialog1::FormActivate()
{
    m_filled = true;
    setWindowTitle(bClose ? QStringLiteral("Параметры закрытия сборников")
                          : QStringLiteral("Параметры открытия сборников"));
    WIniFile ini;
    // Preset as the default for the read: 0, the current collection.
    int number = 0;
    ini.ReadInteger(sIniFile, section(), kNumberSbornik, number);
    // 0 and 2 have their own buttons and all other numbers mean all collections, so a stored 1 and
    // a stray 5 look the same.
    QRadioButton* checked = number == 0   ? TekSbornikRadioButton1
                            : number == 2 ? TekPositionRadioButton1
                                          : AllSbornikRadioButton1;
    // Closing starts from the current collection whatever was stored, so closing all collections
    // has to be chosen anew each time.
    if (bClose)
        checked = TekSbornikRadioButton1;
    checked->setChecked(true);
    // Each of these two check boxes belongs to one mode. The hidden one is still loaded, stored
    // and returned, so its value passes through unchanged.
    PrinuditOtkrSborCheckBox1->setVisible(bClose);
    InvertOtkrResursCheckBox1->setVisible(!bClose);
    bool value = true;
    ini.ReadBool(sIniFile, section(), kUchetResurs, value);
    UchetResursCheckBox1->setChecked(value);
    // The variable carries the default into each read, so it is set again every time. Without
    // this, an unchecked "Учитывать ресурсы Н" would hand false on as the default of the next key.
    value = true;
    ini.ReadBool(sIniFile, section(), kPrinuditOtkrSbor, value);
    PrinuditOtkrSborCheckBox1->setChecked(value);
    value = false;
    ini.ReadBool(sIniFile, section(), kInvertOtkrResurs, value);
    InvertOtkrResursCheckBox1->setChecked(value);
    // Shown only when closing with the region flag set. The two check boxes beneath are covered,
    // not reset, and their values still go into the answer.
    WarningMemo1->setVisible(bClose && bRayonBase);
}

// Stores every answer, those of hidden controls included, in the section of the current mode and
// then closes. Cancelling skips this, so the settings stay as they were.
void TParametersOpenCloseSbornikDialog1::OkButton1Click()
{
    WIniFile ini;
    ini.WriteInteger(sIniFile, section(), kNumberSbornik, choice());
    ini.WriteBool(sIniFile, section(), kUchetResurs, UchetResursCheckBox1->isChecked());
    ini.WriteBool(sIniFile, section(), kPrinuditOtkrSbor, PrinuditOtkrSborCheckBox1->isChecked());
    ini.WriteBool(sIniFile, section(), kInvertOtkrResurs, InvertOtkrResursCheckBox1->isChecked());
    accept();
}

// Reads the controls, not the settings, and uses the same choice numbers as the stored key.
void TParametersOpenCloseSbornikDialog1::GetParams(int& choiceOut, bool& uchetResurs, bool& prinuditOtkrSbor,
                                                   bool& invertOtkrResurs) const
{
    choiceOut = choice();
    uchetResurs = UchetResursCheckBox1->isChecked();
    prinuditOtkrSbor = PrinuditOtkrSborCheckBox1->isChecked();
    invertOtkrResurs = InvertOtkrResursCheckBox1->isChecked();
}

// Covers a dialog shown without Execute: it is filled before the base class handles the event.
// After Execute the flag is already set and nothing is read twice.
void TParametersOpenCloseSbornikDialog1::showEvent(QShowEvent* event)
{
    if (!m_filled)
        FormActivate();
    QDialog::showEvent(event);
}
