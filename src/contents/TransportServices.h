#pragma once
// What the contents filter and the position editor ask of the transport
// calculations, implemented by InstallTransport.

#include <QString>

class TransportServices {
public:
    virtual ~TransportServices() = default;

    // The book of transport calculations as a picker with `number`
    // preselected: true when a calculation was applied, `number` then its
    // number.
    virtual bool PickTransportCalc(QString& number) = 0;

    // Transport costs of a material in the current region: the tariff of
    // calculation `number` times the gross mass (`massUnit` lower case: "т",
    // else kilograms), and their percentage of the release price; false when
    // there are none (no number, no mass, no such calculation, no ktr.dbf;
    // a picker alone has none).
    virtual bool CheckTransportParams(const QString& number, long double mass, const QString& massUnit,
                                      long double releasePrice, long double& amount, long double& percent)
    {
        (void)number, (void)mass, (void)massUnit, (void)releasePrice;
        amount = percent = 0;
        return false;
    }
};
