#pragma once
// What the position pricing gives the engine for an ordinary rate in one
// region, read through the window's readers on a headless TForm1 and held in
// memory; then built into an estimate with its norm and priced.
//
//   RateInputsLoader(form).Load(rates, regionRows)  -> std::vector<RateInput>   (one per rate and region)
//   BuildRate(dictionaries, input)                  -> BuiltRate (estimate + norm, not calculated)
//   PriceRate(built, dictionaries)                  -> RateResults (Calc, then the sets of the results)
//
// Inputs carry no pointer into the window: they outlive the open base and
// many threads may build from one vector.

#include "core/CcKodSplit.h"
#include "ground/TForm1.h"
#include "pricing/CcNorma.h"
#include "pricing/CcOpredsTabl.h"
#include "pricing/CcPriceTypes.h"
#include "pricing/CcSmeta.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace testing_support {

// A rate to read: its stored key (TIP in OEM, packed parts) and display code.
struct RateKey {
    QByteArray key;
    QString kod;
};

// One row of the resource part as a line of the norm.
struct RateLineInput {
    QString kod;
    CcKodSplit split;
    QString edIzm, kodEdIzm;
    long double rashod = 0;
    bool closed = false;   // the element flag: set unless the row is marked
    unsigned char opr = 0; // the resource's determinant letter (1251), 0 none
    // Level-1 source prices: 1 the estimate price, 2 the release price,
    // 10 the machinists' labour per machine unit.
    long double c1 = 0, c2 = 0, trud4 = 0;
    // Kind "M": the index coefficients (values 513, 523, 533, 503).
    bool hasMtsn = false;
    long double k2 = 0, k3 = 0, k4 = 0, k5 = 0;
    // Kind "M" in a region with a base region: the line's prices 1, 2 and
    // 10 there (its stored set).
    bool hasBasePrices = false;
    long double base1 = 0, base2 = 0, baseTrud4 = 0;
};

// An accrual row ("н") of the resource part, or accrual 46.
struct RateAccrualInput {
    int number = 0;
    long double value = 0;
    QString text;
    char kind = '0';
    QString name;
    bool on = true;
};

struct RateInput {
    RateKey rate;
    int regionRow = 0;
    QString rayon;
    CcKodSplit split;
    unsigned char opr = 0; // the norm's determinant letter (1251)
    std::vector<RateAccrualInput> accruals;
    std::vector<RateLineInput> lines;
    // C2, C3, C4, C5, C5PR_R, TRUD_2 and TRUD_4 of the region.
    long double stored[7] = {0, 0, 0, 0, 0, 0, 0};
    bool noBaseRegion = true;
    // Kind "M": the stored set of the norm, C1..C5, 14 equipment, 301 and
    // 302 the position's overheads and profit, of the region or, when it has
    // one, of its base region.
    bool hasStoredSet = false;
    long double storedSet[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Kind "M" in a region with a base region, read for the base region:
    // parameters 31 to 38, the overhead and profit percentages, the current
    // overheads and profit (used when either is above 1e-7), their
    // coefficients, K3PRCR_R..K5PRCR_R, C3PRCR_R..C5PRCR_R and C4CUR_R.
    bool hasBaseRegion = false;
    long double params31to38[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    long double basePercents[2] = {0, 0};
    long double currentNrSp[2] = {0, 0};
    long double nrSpKoefs[2] = {0, 0};
    long double kPrCr[3] = {1, 1, 1};
    long double cPrCr[3] = {0, 0, 0};
    long double c4Cur = 0;
};

// What every rate of a base shares, read-only: the window's dictionaries and
// switches.
struct RateDictionaries {
    char baseKind = 'G';
    LocalSmetaCalculation::CcDefPriceTypes defTypes;
    LocalSmetaCalculation::CcResourcePriceTypes intervals;
    LocalSmetaCalculation::CcOpredsTabl opreds;
    bool x40 = false;
    bool flag1 = false; // the first flag of the open base
    int roundingVariant = 1;
    bool hiPrecisionRound = false, useC4FromRayonBase = false, baseTL = false, burMatProchie = false;
    bool notCalcC2 = false, notCalcC4 = false;
    // Kind "4": the labour norms "А1" and "А3" with their split codes.
    std::vector<std::pair<QString, CcKodSplit>> trudNorms;
};

struct BuiltRate {
    std::unique_ptr<LocalSmetaCalculation::CcSmeta> smeta;
    LocalSmetaCalculation::CcNorma* norma = nullptr;
};

// The results: the card's price set of the price kind (0-based, as the price
// panel's list), the resource-part sets of the upper-case and the lower-case
// lines (the position pricing's algorithms 3 and 2), each closed by the
// setting VariantCalc_OkruglCenaResurs, and the builders' labour.
struct RateResults {
    LocalSmetaCalculation::CcPrices first, second, third;
    long double labour = 0;
};

class RateInputsLoader {
public:
    explicit RateInputsLoader(TForm1& form);
    ~RateInputsLoader();

    RateDictionaries Dictionaries() const;
    // Every rate in every region (rows of rayon.dbf), rates inside regions;
    // the window's current region is put back afterwards.
    std::vector<RateInput> Load(const std::vector<RateKey>& rates, const std::vector<int>& regionRows);
    // The rate in the current region.
    RateInput LoadOne(const RateKey& rate);

private:
    void makeRegionCurrent(int row);
    // The row of rayon.dbf of a region code; -1 when none.
    int regionRowOf(const QString& rayon) const;
    void readBaseRegion(const RateKey& rate, RateInput& in);
    bool openMtsn();

    TForm1& m_form;
    bool m_mtsnTried = false;
    bool m_mtsnOpen = false;
    std::vector<TForm1::RV> m_baseRows;
};

// The rates a loader reads of a demo base: its Е and Ц norms, in key order.
std::vector<RateKey> OrdinaryRates(const std::vector<std::pair<QByteArray, QString>>& normKeysAndCodes);

BuiltRate BuildRate(const RateDictionaries& dictionaries, const RateInput& input);
RateResults PriceRate(BuiltRate& built, const RateDictionaries& dictionaries, int priceKind = 0);

} // namespace testing_support
