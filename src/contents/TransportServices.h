#pragma once
// What the contents filter (and, later, the position editor) asks of the
// transport calculations, implemented by InstallTransport.

#include <QString>

class TransportServices {
public:
    virtual ~TransportServices() = default;

    // The book of transport calculations as a picker with `number`
    // preselected: true when a calculation was applied, `number` then its
    // number.
    virtual bool PickTransportCalc(QString& number) = 0;
};
