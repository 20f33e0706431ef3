#pragma once
// The Qt dialogs of the transport calculations (TransportDialogPort).

#include "transport/TransportDialogPort.h"

class QWidget;
class TForm1;

class TransportDialogs : public TransportDialogPort {
public:
    TransportDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    bool runTransportCalcBook(QString& number, bool apply) override;
    bool runTransportCalcSetting(transport::TransportCalcSettings& settings) override;
    std::vector<TForm1::sRayon> runSelectRayonsDialog() override;

private:
    TForm1& m_form;
    QWidget* m_owner;
};
