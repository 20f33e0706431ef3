#pragma once
// "Параметры протокола": which gaps of the transport parameters check 23 of
// the base checks writes into its protocol. "Принять" stays off while none of
// the four kinds of line is ticked.

#include "transport/ParameterForCheckTransport.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

class TParameterForCheckTransportCalcDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TParameterForCheckTransportCalcDialog1(QWidget* owner = nullptr);

    // The five boxes ticked from the values, and read back.
    void SetValues(const ParameterForCheckTransport& values);
    ParameterForCheckTransport Values() const;

    void UpdateOkButton();

    QCheckBox* CheckKTRCheckBox1 = nullptr;
    QCheckBox* CheckClassGruzaCheckBox1 = nullptr;
    QCheckBox* CheckMassaBruttoCheckBox1 = nullptr;
    QCheckBox* CheckMassaBrutto_KodPredCheckBox1 = nullptr;
    QCheckBox* NoUsedCxxx_9xxxCheckBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
