#pragma once
// "Параметры расчета": how resource prices are rounded when a position is
// priced, the precision of discrepancy (shown only when asked), the equipment
// of enlarged cost norms and their high-precision rounding.

#include "calculation/ui/ParamsDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TCalcParamDialog1 : public ParamsDialog {
    Q_OBJECT
public:
    explicit TCalcParamDialog1(QWidget* owner = nullptr);

    // variant: 1 rounded, 2 "Методика ДМБ", any other not rounded; the
    // precision row shown or hidden together; 0 shows an empty edit.
    void SetParams(int variant, bool showPrecision, long double precision, bool calcOborud, const QString& moneyUnit,
                   bool hiPrecision);
    // The precision as typed (0 when empty); "Принять" takes only a number.
    void GetParams(int& variant, long double& precision, bool& calcOborud, bool& hiPrecision) const;

    QString sMoneyUnit = QStringLiteral("руб.");

    QRadioButton* NoOkrugCenaResursRadioButton1 = nullptr;
    QRadioButton* OkrugCenaResursRadioButton1 = nullptr;
    QRadioButton* DMBRadioButton1 = nullptr;
    QLabel* OkruglValueLabel1 = nullptr;
    QLineEdit* OkruglValueEdit1 = nullptr;
    QLabel* OkruglMoneyUnitLabel1 = nullptr;
    QCheckBox* CalcOborudCheckBox1 = nullptr;
    QCheckBox* CalcUkrupWithHiPrecisionRoundCheckBox1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};
