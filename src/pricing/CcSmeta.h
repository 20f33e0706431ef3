#pragma once
// CcSmeta: the estimate being calculated: an estimate base with the base
// type of the opened base, the resource index intervals, a coefficient set
// and its list of elements (norms, index lines, sections, notes), which it
// owns. Its elements take their price level, base type, default price types,
// intervals and rounding from it and clear its calculated flag when they change.
// The position pricing uses an estimate without elements as the carrier of
// options, rounding, accruals and price types of norms it calculates one by one.

#include "pricing/CcBaseType.h"
#include "pricing/CcNachislenie.h"
#include "pricing/CcPriceTypes.h"
#include "pricing/CcResources.h"
#include "pricing/CcSmetaBase.h"
#include "pricing/CcValues.h"

namespace LocalSmetaCalculation {

class CcSmetaElement;
class CcNorma;
class ClResExchanges;

class CcSmeta : public CcSmetaBase {
public:
    CcSmeta();
    CcSmeta(const CcSmeta& other);
    CcSmeta& operator=(const CcSmeta& other);
    ~CcSmeta() override;

    // The coefficients and resource indexes emptied, the elements deleted,
    // then the base's Clear; base type cleared and parameters 22, 23 and 21
    // the flag 0 (also after Reset and ClearContents, whose base part empties
    // the parameters).
    void Clear() override;
    void Reset() override;
    void ClearContents() override;
    // The estimate's flag and that of every norm.
    void SetCalculated(bool calculated) override;

    // The base type and parameters 22 (X40), 23 (X40 in effect) and 21.
    void SetNBCalcOptions(char baseType, bool x40, bool x40InEffect, bool varMontagMaterial);
    // The base type, parameters 22 and 23, the rounding sets with rounding on,
    // parameters 4, 3, 6, 5, 2 and 16, 18 into the resource calculation.
    void CopyParamsToResCalc(CcResCalc& resCalc) const;
    // Price level, number of levels and parameters 14, 15, 13, 9, 10 and 0;
    // the estimate counts as not calculated when one that matters changed.
    void SetCalcOptions(unsigned char level, unsigned char levelCount, int p14, int p15, bool p13, bool p9, bool p10,
                        int p0);

    // The elements, owned: InsertElement keeps a copy of the element by its
    // kind (norm, resource, index line, section, note) at the position (-1:
    // the end); a kind outside 1..5 throws CcExc_SmetaElementsBadElement and
    // a position outside -1..count CcExc_SmetaElementsOutOfRange, the list
    // unchanged.
    CcSmetaElement& InsertElement(const CcSmetaElement& element, int position = -1);
    void DeleteElement(int position);
    // From the last to the first.
    void ClearElements();
    void AssignElements(const CcSmetaElements& elements);
    CcSmetaElement& GetElement(int position);
    const CcSmetaElement& GetElement(int position) const;
    const CcSmetaElements& GetElements() const { return Elements; }
    // The position of the element's last occurrence, or -1.
    int FindElement(const CcSmetaElement* element) const;
    // The values of the nearest price index line above the element, with
    // that line's code; none when the element is not listed or no index line
    // precedes it.
    CcValues GetIndexValuesFor(const CcSmetaElement& element, Str::CStr* kod = nullptr) const;

    // Calculates and numbers the norms unless calculated (or forced); an
    // ending in use is filled section by section and calculated.
    void Calc(bool force);
    // A norm into the ending's current section at the ending's level: the
    // amounts, and outside type 2 the direct-cost line and the lines of its
    // work type. Any other element adds nothing.
    bool AddNormaToKonzovka(CcKonzovka& ending, CcSmetaElement& element);
    void AddNormaPrices(CcPrices& amounts, CcNorma* norma, const CcExcludedLetters* excluded,
                        unsigned char level) override;
    // Columns 1 to 8 of the line from a norm's price set.
    void AddPricesToKonzLine(const CcPrices& p, CcKonzLine& line) const;
    // Every norm's quantity from the work plan; every norm's accruals.
    void ApplyPlan();
    void ApplyAccruals();
    // The estimate's price index (level 2 over level 1 of components 1 to 5,
    // overheads and profit of the first norm) given to the collector under
    // the estimate's number. Leaves parameter 10 set.
    void AddCalcIndexTo(CcCalcIndexCollector& collector);
    // The machinists' labour of the rate whose lines the records give,
    // written into its labour record "З1000-0001" (appended when missing).
    bool MakeNormaFromExchanges(ClResExchanges& records, const Str::CStr& kod);
    // Every norm's resource requirement added into the calculation in order
    // (CcNorma::CalcPotreb), in one batch unless the caller holds one open;
    // true.
    bool CalcPotreb(CcResCalc& target, bool byPrice);
    // One increase of a norm's percentage accrual onto the "h" lines of its
    // cost letter in the ending in use, under the norm's running numbers;
    // nothing without an ending.
    void PostIncrease(const long double& rate, int kind, const CcNorma* norma, long double increase, int code,
                      unsigned char level);

    CcBaseType GetBaseType() const { return BaseType; }
    const CcResourceIndexes& GetResourceIndexes() const { return ResourceIndexes; }
    CcResourceIndexes& GetResourceIndexes() { return ResourceIndexes; }
    const CcKoefs& GetKoefs() const { return Koefs; }
    CcKoefs& GetKoefs() { return Koefs; }

private:
    void resetOwn();
    void CalcElements(bool force);
    // A level-2 estimate runs the step with itself and the ending at level 1 first.
    template <typename F> void forBothLevels(CcKonzovka& ending, F step);
    bool addNormaToKonzovkaType2(CcKonzovka& ending, CcNorma& norma);
    bool addNormaToKonzLines(CcKonzovka& ending, CcNorma& norma);
    // Overheads and profit of the norm's work type: base type "G", the others.
    bool addNrSpToKonzLinesG(CcKonzovka& ending, CcNorma& norma, unsigned char workType);
    bool addNrSpToKonzLines(CcKonzovka& ending, CcNorma& norma, unsigned char workType);
    // The norms of the list in order.
    template <typename F> void forEachNorma(F f);

    CcResourceIndexes ResourceIndexes;
    CcKoefs Koefs;
    CcSmetaElements Elements;
    CcBaseType BaseType;
};

} // namespace LocalSmetaCalculation
