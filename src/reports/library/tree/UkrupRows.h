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

} // namespace reporttree
