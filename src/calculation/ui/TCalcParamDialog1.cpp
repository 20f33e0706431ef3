/*
 * Shows the rounding variant, the precision and two switches of the calculation, and gives them
 * back as plain values. The caller calls SetParams, runs the dialog and reads GetParams after an
 * acceptance. Nothing is stored in settings here; keeping the values is up to the caller.
 */
#include "calculation/ui/TCalcParamDialog1.h"

#include "core/WString.h"
#include "core/ui/NumberBox.h"
#include "platform/ui/Choice.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TCalcParamDialog1::TCalcParamDialog1(QWidget* owner) : ParamsDialog(owner)
{
    setObjectName(QStringLiteral("CalcParamDialog1"));
    setWindowTitle(QStringLiteral("Параметры расчета"));
    auto* group = new QGroupBox(this);
    NoOkrugCenaResursRadioButton1 = new QRadioButton(QStringLiteral("Не огруглять цены ресурсов"), group);
    OkrugCenaResursRadioButton1 = new QRadioButton(QStringLiteral("Округлять цены ресурсов"), group);
    DMBRadioButton1 = new QRadioButton(QStringLiteral("Методика ДМБ"), group);
    ui::Choice(this, {NoOkrugCenaResursRadioButton1, OkrugCenaResursRadioButton1, DMBRadioButton1});
    // The same variant that SetParams picks for 0, so a dialog shown without SetParams still has
    // one chosen.
    NoOkrugCenaResursRadioButton1->setChecked(true);
    auto* radios = new QVBoxLayout(group);
    for (QRadioButton* r : {NoOkrugCenaResursRadioButton1, OkrugCenaResursRadioButton1, DMBRadioButton1})
        radios->addWidget(r);

    OkruglValueLabel1 = new QLabel(QStringLiteral("Точность расхождения:"), this);
    OkruglValueEdit1 = new QLineEdit(this);
    OkruglValueEdit1->setObjectName(QStringLiteral("OkruglValueEdit1"));
    OkruglValueEdit1->setAccessibleName(QStringLiteral("Точность расхождения"));
    // Digits, the point and the comma only (backspace and the other editing keys pass).
    OkruglValueEdit1->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.,]*")), OkruglValueEdit1));
    // Ties the label to the edit for Qt; the precision row is shown or hidden as three separate
    // widgets, so SetParams has to treat them together.
    OkruglValueLabel1->setBuddy(OkruglValueEdit1);
    // An empty edit is declared acceptable, so the precision may be left blank without blocking
    // "Принять".
    TypedNumber okrugl;
    okrugl.empty = true;
    numberbox::Declare(OkruglValueEdit1, okrugl);
    OkruglMoneyUnitLabel1 = new QLabel(QStringLiteral("руб."), this);
    OkruglMoneyUnitLabel1->setObjectName(QStringLiteral("OkruglMoneyUnitLabel1"));
    CalcOborudCheckBox1 = new QCheckBox(QStringLiteral("Рассчитывать стоимость оборудования для НЦС"), this);
    CalcUkrupWithHiPrecisionRoundCheckBox1 =
        new QCheckBox(QStringLiteral("Расчет укрупненных нормативов с повышенной точностью"), this);

    // Called after the other input widgets exist, because Qt's focus chain follows the order of
    // creation: the buttons come last.
    MakeButtons();

    auto* precision = new QHBoxLayout;
    precision->addWidget(OkruglValueLabel1);
    precision->addWidget(OkruglValueEdit1);
    precision->addWidget(OkruglMoneyUnitLabel1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(precision);
    layout->addWidget(CalcOborudCheckBox1);
    layout->addWidget(CalcUkrupWithHiPrecisionRoundCheckBox1);
    layout->addLayout(ButtonRow());
    // The dialog keeps to its size hint, so it closes up when the precision row is hidden and
    // cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The validator limits only the characters, so a text such as "1,,2" or "." can be typed. The
    // check for a real number comes here, and a failure leaves the dialog open.
    connect(OkButton1, &QPushButton::clicked, this, [this] {
        if (numberbox::AllTaken(this, windowTitle()))
            accept();
    });
    connect(CancelButton1, &QPushButton::clicked, this, &QDialog::reject);
}

// Sets every control from the caller's values. The unit is also kept in sMoneyUnit, from which
// showEvent writes the label again.
void TCalcParamDialog1::SetParams(int variant, bool showPrecision, long double precision, bool calcOborud,
                                  const QString& moneyUnit, bool hiPrecision)
{
    // Any variant but 1 and 2 falls to "not rounded": both 0 and 7 check the first button.
    QRadioButton* checked = variant == 1   ? OkrugCenaResursRadioButton1
                            : variant == 2 ? DMBRadioButton1
                                           : NoOkrugCenaResursRadioButton1;
    checked->setChecked(true);
    CalcOborudCheckBox1->setChecked(calcOborud);
    CalcUkrupWithHiPrecisionRoundCheckBox1->setChecked(hiPrecision);
    sMoneyUnit = moneyUnit;
    OkruglMoneyUnitLabel1->setText(sMoneyUnit);
    for (QWidget* w : {static_cast<QWidget*>(OkruglValueLabel1), static_cast<QWidget*>(OkruglValueEdit1),
                       static_cast<QWidget*>(OkruglMoneyUnitLabel1)})
        w->setVisible(showPrecision);
    // The edit gets its text only when the row is shown; otherwise the given precision does not
    // enter the dialog.
    if (showPrecision)
        OkruglValueEdit1->setText(WString::FloatToStr(precision));
}

// The reverse of SetParams, with the variant brought down to 0, 1 or 2: a 7 passed in comes back
// as 0. The numbers here and in SetParams must change together.
void TCalcParamDialog1::GetParams(int& variant, long double& precision, bool& calcOborud, bool& hiPrecision) const
{
    variant = OkrugCenaResursRadioButton1->isChecked() ? 1 : DMBRadioButton1->isChecked() ? 2 : 0;
    // Value throws before the assignment takes place, and the two switches below are still read
    // after such a failure.
    try {
        precision = numberbox::Rule(OkruglValueEdit1)->Value(OkruglValueEdit1->text());
    } catch (const ETypedNumber&) {
        // Not taken by "Принять": the precision stays as it was.
    }
    calcOborud = CalcOborudCheckBox1->isChecked();
    hiPrecision = CalcUkrupWithHiPrecisionRoundCheckBox1->isChecked();
}

// sMoneyUnit is a public member, so a unit assigned to it directly after SetParams, or without it,
// still reaches the label at the next show.
void TCalcParamDialog1::showEvent(QShowEvent* event)
{
    OkruglMoneyUnitLabel1->setText(sMoneyUnit);
    QDialog::showEvent(event);
}
