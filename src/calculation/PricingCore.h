#pragma once
// The pricing of one position from what was read of it: a one-norm estimate
// configured for the open base, the norm with its resource part, accruals,
// determinant, stored prices and limited other expenses, calculated for the
// current region. It touches no window, table or global, so it runs on any
// thread; TForm1Pricing gathers its input from the open base.

#include "attributes/TLimitZatrat.h"
#include "attributes/TTechPokazatel.h"
#include "core/CcKodSplit.h"
#include "ground/CalcState.h"
#include "ground/PositionRecords.h"
#include "pricing/CcOtherExpensesNCS.h"
#include "pricing/CcValues.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

// One row of the resource part with what the pricing reads of it besides.
struct PricingRow {
    PositionRecords::RV rv;
    CcKodSplit split;                                        // parts padded to 1, 6, 5, 5 (code page 1251)
    QString opr;                                             // the resource's determinant text
    std::array<long double, 4> mtsn{};                       // base "M": index values 503, 513, 523, 533
    bool hasMtsn = false;                                    // the code split and its coefficients looked up
    bool equipment = false;                                  // enlarged norm: the pair is in UKRUP\Oborud.dbf
    long double baseCena1 = 0, baseCena2 = 0, baseTrud4 = 0; // in the base region
};

// A line's prices in a region (C1, C2, TRUD_4) and in its base region, as
// PricingRow holds them.
struct PricingLinePrices {
    std::array<long double, 3> current{}, base{};
};

// Where a region's lines' prices come from instead of the input's rows:
// get(context, row, out) gives those of in.rows[row]; where they are laid
// out row by row, current (and base, null for none) give the same in place.
struct PricingLineSource {
    void (*get)(const void* context, size_t row, PricingLinePrices& out) = nullptr;
    const void* context = nullptr;
    const std::array<long double, 3>* current = nullptr;
    const std::array<long double, 3>* base = nullptr;

    void Get(size_t row, PricingLinePrices& out) const
    {
        if (!current) {
            get(context, row, out);
            return;
        }
        out.current = current[row];
        out.base = base ? base[row] : std::array<long double, 3>{};
    }
};

// What one region's read of the position gives.
struct PricingRegionValues {
    std::array<long double, 5> c{}; // C1..C5
    PositionRecords::stNormativ::stEdRaszenka ed;
    std::array<long double, 7> special{}; // TForm1CalcTexts::GetSpecialResursValues
    char baseType = 0;                    // TIP_NB of the position, else the open base's letter
};

struct PricingInput {
    // The open base.
    char baseKind = 'G'; // first letter of the base type code
    bool flag1 = false;  // the first of the four flags of the base record
    CalcState::stCalcParams calc;
    CalcState::stBurParams bur;
    bool x40 = false;
    LocalSmetaCalculation::CcDefPriceTypes defPriceTypes;
    LocalSmetaCalculation::CcResourcePriceTypes priceTypes;
    LocalSmetaCalculation::CcOpredsTabl opreds;
    std::map<int, char> accrualKinds; // number -> "K", "%", "R" of the accrual dictionary
    // Base "4": the labour norms А1 and А3 (code and split code).
    struct TrudNorm {
        QString kod;
        CcKodSplit split;
        QString edIzm;
    };
    std::vector<TrudNorm> trudNorms;

    // The call.
    bool listOrder = false; // parameter 46; the other-expense list taken before the variant sets
    bool burBase = false;   // parameter 45
    QString kod;            // display code
    QByteArray tip;         // TIP as stored (OEM)
    CcKodSplit split;       // TIP, SBOR padded to 6, TABL and POZ to 5
    // C2, C3, C4, C5, C5PR_R, TRUD_2, TRUD_4 of the current region as read.
    std::array<long double, 7> stored{};
    int priceKind = 0; // 0-based; the engine gets it plus 1
    bool param25 = false;
    int roundingVariant = 1;
    bool storedOverheads = false; // overheads and profit of the position, not of `overheads`
    std::array<long double, 4> overheads{};
    std::array<long double, 7> koefs{1, 1, 1, 1, 1, 1, 1};
    int measureMode = 0;
    QStringList measureCodes;
    QString text7; // text 7 of an enlarged norm as the caller passed it

    // The position.
    QString opr; // its determinant text
    std::vector<PricingRow> rows;
    struct NrSp {
        bool vkl = false;
        long double nrPrc = 0, spPrc = 0;
    };
    std::optional<NrSp> nrSp; // kind "т": its row of ZEN\z_poz_t.dbf in the region priced
    PricingRegionValues current;
    std::optional<PricingRegionValues> baseRegion; // the region has a base region
    std::vector<TLimitZatrat::stLimitZatrat> limits;
    std::vector<TTechPokazatel::stPokazateli> indicators; // of UKRUP\ncs_f02_cena_nb.dbf
    bool indicatorsRead = true;                           // false: the table could not be read
    // False: an enlarged norm's indicators are not worked out (the caller
    // stores none), the result's list left empty.
    bool indicatorsWanted = true;
    // With listOrder: an enlarged norm's sets after the first left empty
    // (the closing writes what the first set and the build give).
    bool enlargedFirstSetOnly = false;
};

struct PricingResult {
    std::array<LocalSmetaCalculation::CcPrices, 4> prices;
    std::array<long double, 4> overheads{};
    LocalSmetaCalculation::CcOtherExpensesNCS_List otherExpenses;
    std::array<QString, 20> texts; // enlarged norms
    std::optional<QString> measure;
    long double builderLabour = 0; // 0 for a first set priced without the Calc
    bool enlarged = false;
    std::vector<TTechPokazatel::stPokazateli> indicators; // rebuilt for an enlarged norm
    QString indicatorFailure;                             // what the indicator step swallowed
};

namespace LocalSmetaCalculation {
class CcNorma;
class CcSmeta;
} // namespace LocalSmetaCalculation

class PricingCore {
public:
    // Prices the position; the engine's CcExc passes through.
    static PricingResult CalcNormaCost(const PricingInput& in);
    // The same with an ordinary norm's second and third sets left empty, the
    // rate built for its first set alone (PricingRate::Sets::FirstOnly).
    static PricingResult CalcFirstSet(const PricingInput& in);
    // The estimate and the norm made ready to calculate: settings, accruals,
    // determinant, lines, stored values and limits; the measure goes to out.
    // Gives the places in in.rows of the norm's lines (group 1600 left out).
    // The lines' prices are the rows' or, given, those of `prices`.
    // Without resourcePart the norm's resource-part list stays empty (the
    // sets of a rate in place walk the calculated lines instead).
    static std::vector<int> Build(const PricingInput& in, LocalSmetaCalculation::CcSmeta& smeta,
                                  LocalSmetaCalculation::CcNorma& norma, PricingResult& out, bool resourcePart = true,
                                  const PricingLineSource* prices = nullptr);
    // Closing algorithm of the price sets: 2 for a rounding variant 2, else 1
    // unless the setting is 1, else 3.
    static unsigned char ClosingAlgorithm(int roundingVariant, int setting);
    // The code of a limit's unit text; 0 for any text not listed.
    static unsigned char LimitUnit(const QString& text);
    // Whether the lines' base-region prices reach the pricing when the input
    // has a base region (kind "M" and enlarged norms); else only the
    // current region's do.
    static bool LinesTakeBasePrices(const PricingInput& in);
};

// A position built once and priced for one region after another: a further
// region's values replace the last ones and the norm is calculated again
// (with force), which gives the bits of a rate built afresh for that region.
// An enlarged norm takes the region's values again over what its last
// pricing wrote into it and is calculated again the same way, as long as the
// region changes nothing else the build read. Where only a build is known to
// give them (kind т, a measure, limits, a base region gained or lost, another
// count of rows) the rate is built again.
class PricingRate {
public:
    // What the caller asks of Price: every set, or the first set alone (the
    // card's and the unit-rates grid's calculated rows). The norm's
    // resource-part list is made where the first set (price indexes 2 and 3)
    // or the rate's kind reads it, and for every set where the norm's
    // calculation adds lines of its own (a base "4", a norm priced as a
    // resource; a later Price of every set builds the rate again with it);
    // elsewhere the second and third sets walk the calculated lines.
    enum class Sets { All, FirstOnly };
    // prices: the lines' prices instead of the rows' (valid until the next
    // SetRegion), for every build and repricing of the rate.
    explicit PricingRate(const PricingInput& in, Sets sets = Sets::All, const PricingLineSource* prices = nullptr);
    ~PricingRate();
    PricingRate(const PricingRate&) = delete;
    PricingRate& operator=(const PricingRate&) = delete;

    // The same position (code, rows and settings) read for another region;
    // prices as for the constructor, none: the rows'.
    void SetRegion(const PricingInput& in, const PricingLineSource* prices = nullptr);
    // The results for `in`, the input last given; the engine's CcExc passes
    // through. firstSetOnly: an ordinary norm's second and third sets are
    // left empty (the closed prices are the first set's).
    PricingResult Price(const PricingInput& in, bool firstSetOnly = false);
    // Whether the last SetRegion built the rate again.
    bool Rebuilt() const { return m_rebuilt; }
    // The first set alone of price index 2 or 3 is priced without the norm's
    // Calc where nothing it reads of the norm differs (an ordinary norm of a
    // base "G", closing algorithm 1 or 3; an enlarged one of a base "G" at
    // price index 2 with enlargedFirstSetOnly and listOrder, in an estimate
    // of one level); builderLabour then stays 0.
    // always: with the Calc for every rate (the results' reference).
    void AlwaysCalc(bool always) { m_alwaysCalc = always; }
    // Whether the last Price left the Calc out.
    bool PricedWithoutCalc() const { return m_withoutCalc; }

    LocalSmetaCalculation::CcSmeta& Smeta() { return *m_smeta; }
    // The norm may have no resource-part list.
    LocalSmetaCalculation::CcNorma& Norma() { return *m_norma; }

private:
    void build(const PricingInput& in);
    static bool repricedInPlace(const PricingInput& in);
    // An enlarged norm whose build reads nothing of a region but its values
    // (refillable) is given a further region's values in place (refill), as
    // long as its rows, base region and limits stay those of the build.
    static bool refillable(const PricingInput& in);
    bool refills(const PricingInput& in) const;
    void refill(const PricingInput& in);
    // Whether pricing the input reads the resource-part list.
    bool needsResourcePart(const PricingInput& in, bool firstSetOnly) const;
    const PricingLineSource* given() const { return m_prices.get ? &m_prices : nullptr; }

    std::unique_ptr<LocalSmetaCalculation::CcSmeta> m_smeta;
    std::unique_ptr<LocalSmetaCalculation::CcNorma> m_norma;
    bool m_builtRefillable = false;
    std::vector<TLimitZatrat::stLimitZatrat> m_builtLimits; // a refillable norm's
    PricingResult m_built;                                  // what the build leaves for the results
    std::vector<int> m_givenRows;
    size_t m_rowCount = 0;
    bool m_hasBaseRegion = false;
    Sets m_sets = Sets::All;
    PricingLineSource m_prices; // none: the rows'
    bool m_resourcePart = true; // the norm has its resource-part list
    bool m_ownLines = false;    // its calculation adds lines: the sets walk the list
    bool m_calculated = false;
    bool m_refilled = false; // given the region's values since the last calculation
    bool m_rebuilt = false;
    bool m_alwaysCalc = false;
    bool m_withoutCalc = false;
};
