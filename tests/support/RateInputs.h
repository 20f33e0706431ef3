#pragma once
// The position pricing's inputs of many rates in many regions of an open
// base, gathered as the window gathers them (TForm1Pricing) on a headless
// TForm1 and held in memory; priced by the pure core (PricingRate).
//
//   RateInputsLoader(form).Load(rates, regionRows)  -> std::vector<RateInput>   (one per rate and region)
//   PricingRate rate(input.input); rate.Price(input.input)
//
// Inputs carry no pointer into the window: they outlive the open base and
// many threads may price from one vector.

#include "calculation/PricingCore.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TForm1;

namespace testing_support {

// A rate to read: its stored key (TIP in OEM, packed parts) and display code.
struct RateKey {
    QByteArray key;
    QString kod;
};

struct RateInput {
    RateKey rate;
    int regionRow = 0;
    QString rayon;
    PricingInput input;
};

class RateInputsLoader {
public:
    explicit RateInputsLoader(TForm1& form) : m_form(form) {}

    // Every rate in every region (rows of rayon.dbf), rates inside regions;
    // the window's current region is put back afterwards.
    std::vector<RateInput> Load(const std::vector<RateKey>& rates, const std::vector<int>& regionRows);
    // The rate in the current region.
    RateInput LoadOne(const RateKey& rate);

private:
    void makeRegionCurrent(int row);

    TForm1& m_form;
};

// The rates a loader reads of a demo base: its Е and Ц norms, in key order.
std::vector<RateKey> OrdinaryRates(const std::vector<std::pair<QByteArray, QString>>& normKeysAndCodes);

} // namespace testing_support
