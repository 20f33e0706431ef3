#pragma once
// "Параметры протокола": which gaps of the transport parameters check 23 of
// the base checks writes into its protocol. "Принять" stays off while none of
// the four kinds of line is ticked.

#include "transport/ParameterForCheckTransport.h"

#include "transport/ui/TransportDialog.h"

class QCheckBox;
class QPushButton;

class TParameterForCheckTransportCalcDialog1 : public TransportDialog {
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

protected:
    void showEvent(QShowEvent* event) override;
};
