#pragma once
// The dialogs of the transport calculations. The Qt dialogs implement it in
// ui/; tests script it.

#include <QString>

class TForm1;

class TransportDialogPort {
public:
    virtual ~TransportDialogPort() = default;

    // The book of transport calculations TTransportCalcDialog1, shown
    // modally with `number` preselected and the apply button shown when
    // `apply`; true when applied, `number` then the applied one.
    virtual bool runTransportCalcBook(QString& number, bool apply) = 0;
};
