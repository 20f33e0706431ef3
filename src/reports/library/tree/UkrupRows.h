#pragma once
// The cost structure and the closing rows of an enlarged-norm document
// (kinds 4 "РТМ" and 5 "Метрополитен"): AddUkrupShapkaRows and
// AddUkrupFooterRows over the values of the norm read in each region of the
// document (index 0 the base-price region, 1 the chosen one) and its limited
// other expenses; GetWeightText and Num, the number helpers of those rows.
// Pure over what the caller read.

#include "core/CcReportElement.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace reporttree {

// The norm's values in one region of the document.
struct UkrupRayon {
    bool read = true;               // the position was read for the region
    bool current = false;           // a current-price region (RAYON_BASE not blank)
    std::array<long double, 5> c{}; // C1..C5
    long double NR_R = 0, NR_PRC_R = 0, NR_TEK_R = 0, SP_R = 0, SP_PRC_R = 0, SP_TEK_R = 0;
    bool USENRT_R = false, USESPT_R = false;
    long double OBORUD_R = 0, OBING_R = 0, OBTEX_R = 0;
    long double C5OSNV_R = 0, C5PLST_R = 0, C5PR_R = 0, C3OSNV_R = 0, C3PR_R = 0;
};

// One limited other expense of the norm, its texts as read.
struct stLimitZatrat {
    QString ID_LIMIT, LIMITVALUE, ED_IZ_W, LIMVAL_TEK, LIMIT_CALC, LIMCAL_TEK;
};

// The totals the cost rows leave for the closing rows, a value a region.
struct UkrupTotals {
    std::vector<long double> itogoPryamye, vsegoSmr, itogoSmrOborud, cenaobrazMachine;
};

// The share of value in base in percent, rounded to 2 decimals, as
// WString::FloatToStr writes it ("" for 0); 0 when |base| is 1e-7 or less.
QString GetWeightText(long double value, long double base);
// The number a text begins with: blanks skipped, a sign, digits with "." or
// "," as the decimal point, an exponent; reading stops at any other
// character ("1 234.5" is 1); 0 without a number.
long double Num(const QString& text);

// Appends the rows of Type "Shapka" to `norm`, each with a child a region
// (Price, and Weight where the rows have one; the row itself the Weight of
// region 1 against its C1). A region the position could not be read for
// gets empty texts.
UkrupTotals AddUkrupShapkaRows(CcReportElement& norm, const std::vector<UkrupRayon>& regions,
                               const std::vector<stLimitZatrat>& limits, int kind);
// Appends the ten rows of Type "Footer", a child with Price a region.
void AddUkrupFooterRows(CcReportElement& norm, const std::vector<UkrupRayon>& regions, const UkrupTotals& totals);

// The totals element of region i (Type "Prc"); region 1 also gets the
// indices against region 0 ("1" when the divisor is 1e-7 or less) and the
// shares.
void AddUkrupPrcElement(CcReportElement& element, const std::vector<UkrupRayon>& regions, size_t i);

// A row of an enlarged norm's resources in one region.
struct UkrupDelta {
    long double delta = 0;
    long double k = 1; // 1 when blank or zero
};
struct UkrupResursInput {
    QString kod;          // display code
    long double cons = 0; // consumption
    long double P = 0;    // its price in the region
    long double W = 0;    // the wage part of a machine's price
    bool hasBase = false; // the region has a base-price region
    long double Pb = 0;   // P and W in that base-price region
    long double Wb = 0;
    long double c4 = 0;    // the norm's C4 in the region
    bool enlarged = false; // the norm's code begins with у
    bool hasDelta = false; // UKRUP\ResDeltK has the norm's row for the resource
    UkrupDelta delta;
};
struct UkrupResursPrice {
    QString zaEd;       // Price1_ZaEd
    long double common; // T, unrounded
};
// The price of a unit and the cost of the row, with the ResDeltK
// corrections: labour and materials cons·(DELTA·r+P), machines
// cons·(DELTA·r+W)+cons·K·(P−W), r the ratio to the base-price region.
UkrupResursPrice UkrupResursPriceIn(const UkrupResursInput& in);
// The share of a row's cost in its part of the norm in region 1 (C4 for
// З1000-0001, C2 labour, C5 materials, C3 machines, equipment for п); none
// for other kinds.
std::optional<QString> UkrupResursWeight(const QString& kod, long double common, const UkrupRayon& region1);

} // namespace reporttree
