// The estimate fills its ending: every norm's components into the section's
// amounts by letter and, outside type 2, into the direct-cost line and the
// lines of its work type; the ending's section and closing steps.
#include "core/CcExc.h"
#include "pricing/CcNorma.h"
#include "pricing/CcSmeta.h"

namespace LocalSmetaCalculation {

namespace {

// Amount letters (code page 1251) and the components added under them: for
// base type "M" from the third price set (p) or the norm's own prices (q).
struct AmountLetter {
    unsigned char letter;
    char sourceM; // 'p', 'q' or 0: nothing for base type "M"
    int keyM;
    int key;
};
// For base type "M" a row reads keyM from the set named by sourceM, for other types it reads key
// from the third price set. The first row thus takes component 0 for "M" and component 1
// otherwise, and a row with sourceM 0 adds nothing for "M".
constexpr AmountLetter kAmountLetters[] = {
    {0xC0, 'p', 0, 1},    {0xC2, 'p', 7, 7},    {0xC3, 'q', 2, 2},    {0xC8, 'q', 3, 3},
    {0xC6, 'q', 4, 4},    {0xCC, 'q', 5, 5},    {'T', 'q', 8, 8},     {'C', 0, 0, 10},
    {'W', 0, 0, 8005},    {'H', 'q', 301, 301}, {'P', 'q', 302, 302}, {'D', 'q', 321, 321},
    {'E', 'q', 331, 331}, {'Z', 'q', 322, 322}, {'Y', 'q', 332, 332}, {0xD8, 0, 0, 12},
};

// Rate entry kinds.
constexpr unsigned char kCoefficient = 1;
// Under kPercent the callers multiply by the rate and 0.01 where they work out the amount
// themselves; under kCoefficient they multiply by the rate alone.
constexpr unsigned char kPercent = 2;
constexpr unsigned char kPercentNotZero = 3;

// The numbers come from the norm, so CalcElements calls SetNumbers before the norm is entered in
// the ending. A non-zero number of 0 marks the record as a norm with zero quantity.
ScKonzTypeHHNorm normRecord(const CcNorma& norma)
{
    ScKonzTypeHHNorm record;
    record.Number = norma.GetNumInSmeta();
    record.NonZeroNumber = norma.GetNumNonZero();
    record.Zero = record.NonZeroNumber == 0;
    return record;
}

// A norm's lines of its work type on one ending.
class WorkTypeLines {
public:
    // The norm's record is built once here and reused for each rate entry. The ending is held by
    // reference, so it must outlive this object.
    WorkTypeLines(CcKonzovka& ending, const CcNorma& norma, unsigned char workType)
        : m_ending(ending), m_record(normRecord(norma)), m_workType(workType)
    {
    }
    // Null when the ending has no line for this work type and cost letter. Both add methods then
    // do nothing, so callers need no test of their own unless they also need the amount.
    CcKonzLine* line(unsigned char cost) const { return m_ending.FindLineByRZ(m_workType, cost); }
    // Column 1 of the line grows; with a rate the norm is entered under it.
    void add(unsigned char cost, long double amount) const
    {
        if (CcKonzLine* found = line(cost))
            found->Value(1) += amount;
    }
    // The amount comes in ready; the rate is stored beside it and is not applied here.
    void add(unsigned char cost, long double amount, long double rate, unsigned char kind) const
    {
        if (CcKonzLine* found = line(cost)) {
            found->Value(1) += amount;
            found->AddTypeHHNorm(rate, kind, m_record, amount, 0);
        }
    }
    bool has(unsigned char cost) const { return line(cost) != nullptr; }

private:
    CcKonzovka& m_ending;
    ScKonzTypeHHNorm m_record;
    unsigned char m_workType;
};

} // namespace

// Amounts are added to what the set already holds, so the caller must start from an emptied set
// when it wants one norm alone. A null norm means the sum over all norms of the estimate, made by
// one recursive call per norm.
void CcSmeta::AddNormaPrices(CcPrices& amounts, CcNorma* norma, const CcExcludedLetters* excluded, unsigned char level)
{
    // Stands in for a null pointer so that the loop can ask about a letter without a test. It
    // lives until the recursive calls that receive its address have returned.
    const CcExcludedLetters none;
    if (!excluded)
        excluded = &none;
    if (!norma) {
        for (unsigned i = 0; i < Elements.Count(); ++i) {
            if (Elements.At(i)->GetKind() == CcSmetaElement::kNorma)
                AddNormaPrices(amounts, static_cast<CcNorma*>(Elements.At(i)), excluded, level);
        }
        return;
    }
    // Resolved to the estimate's level before the norm is asked, because a level of 0 passed to an
    // element's price getter would pick the element's own working level first.
    if (level == 0)
        level = GetPriceLevel();
    const bool m = BaseType.IsM();
    const CcPrices& p = norma->GetPrices3(level);
    // Stays null outside base type "M"; the selection in the loop tests m first and so never
    // dereferences it there.
    const CcPrices* q = m ? &norma->GetPricesByLevel(level) : nullptr;
    for (const AmountLetter& row : kAmountLetters) {
        if (excluded->GetValue(row.letter) || (m && row.sourceM == 0))
            continue;
        const long double value = !m ? p.GetValue(row.key) : (row.sourceM == 'p' ? p : *q).GetValue(row.keyM);
        amounts.Get(row.letter) += value;
    }
}

bool CcSmeta::AddNormaToKonzovka(CcKonzovka& ending, CcSmetaElement& element)
{
    // Other kinds count as handled and add nothing. The test must precede the cast, which is valid
    // for norms alone.
    if (element.GetKind() != CcSmetaElement::kNorma)
        return true;
    auto& norma = static_cast<CcNorma&>(element);
    return ending.IsType2() ? addNormaToKonzovkaType2(ending, norma) : addNormaToKonzLines(ending, norma);
}

// With two price levels the norm's resource lines are added under their own price type letters,
// and those letters are then excluded from the norm's own components so that nothing is counted
// twice. If a line of letter "T" brings 120, "T" grows by 120 and the "T" row of the table is
// skipped for this norm.
bool CcSmeta::addNormaToKonzovkaType2(CcKonzovka& ending, CcNorma& norma)
{
    CcPrices& amounts = ending.GetRazdelPrices(0, -10);
    CcExcludedLetters excluded;
    if (GetPriceLevelCount() == 2) {
        const CcResources& lines = norma.GetResources();
        for (int i = 0; i < lines.Count(); ++i) {
            const CcResource& line = lines.Get(i);
            // The skip comes before the letter is excluded, so a marked line does not by itself
            // suppress the norm's component of that letter.
            if (line.GetExcludeMark() != 0)
                continue;
            const unsigned char letter = line.GetPriceType();
            excluded.SetValue(letter, true);
            amounts.Get(letter) += line.GetTotalPrices(0).GetValue(1);
        }
    }
    AddNormaPrices(amounts, &norma, &excluded, 0);
    return true;
}

// Adds to the line's columns and never overwrites them, so norms accumulate. Columns and keys
// differ: column 5 takes component 8, column 7 component 5. Column 1 takes component 0 for base
// type "M", else 1.
void CcSmeta::AddPricesToKonzLine(const CcPrices& p, CcKonzLine& line) const
{
    constexpr struct {
        int column;
        int key;
    } kColumns[] = {{2, 2}, {3, 3}, {4, 4}, {5, 8}, {6, 10}, {7, 5}, {8, 900}};
    line.Value(1) += p.GetValue(BaseType.IsM() ? 0 : 1);
    for (const auto& c : kColumns)
        line.Value(c.column) += p.GetValue(c.key);
}

bool CcSmeta::addNormaToKonzLines(CcKonzovka& ending, CcNorma& norma)
{
    AddNormaPrices(ending.GetRazdelPrices(0, -10), &norma, nullptr, 0);
    const CcPrices& p = norma.GetPrices3(0);
    if (CcKonzLine* direct = ending.FindLineByType(128)) {
        constexpr int kKeys[] = {7, 321, 331, 322, 332};
        // Columns 11 to 15 receive components 7, 321, 331, 322 and 332 in that order.
        for (int i = 0; i < 5; ++i)
            direct->Value(11 + i) += p.GetValue(kKeys[i]);
        AddPricesToKonzLine(p, *direct);
    }
    const CcOpredRow& row = norma.GetOpredRow();
    // The work type is a character made from the code: 7049 gives 49, which is "1", and 7058 gives
    // 58, which is ":". Code 7032 gives "_". With any other code the norm has already reached the
    // section amounts and the direct-cost line, and nothing more is added.
    const short code = row.GetCode(7);
    unsigned char workType = 0;
    if (code == 7032)
        workType = '_';
    else if (code >= 7049 && code <= 7058)
        workType = static_cast<unsigned char>(code - 7000);
    else
        return true;

    const WorkTypeLines lines(ending, norma, workType);
    const auto sLine = [&] {
        if (CcKonzLine* line = lines.line('S'))
            AddPricesToKonzLine(p, *line);
    };
    // Base type "M" fills one line of the work type and takes no part in the accrual lines below.
    if (BaseType.IsM()) {
        if (CcKonzLine* line = lines.line('W'))
            AddPricesToKonzLine(p, *line);
        return true;
    }
    const auto r = [&](int number) { return norma.GetNachislenieView(number).GetValue(); };
    const auto active = [&](int number) { return norma.IsAccrualActive(number); };
    const auto nrSp = [&] {
        if (BaseType.IsG())
            addNrSpToKonzLinesG(ending, norma, workType);
        else
            addNrSpToKonzLines(ending, norma, workType);
    };
    // Accrual 8 on the "other" component 12.
    const auto otherLine = [&] {
        if (p.GetValue(12) > 0) {
            const long double a8 = p.GetValue(12) * r(8);
            lines.add('f', a8, r(8), kCoefficient);
        }
    };
    switch (workType) {
    case '_': {
        // An amount stays 0 when its line is absent or its accrual inactive, so the sum for
        // accrual 27 below holds just what was really entered.
        long double a23 = 0, a24 = 0, a25 = 0, a28 = 0, a31 = 0;
        const long double p1 = p.GetValue(1);
        const auto percentOfP1 = [&](unsigned char cost, int number, long double& amount) {
            if (lines.has(cost) && active(number)) {
                amount = p1 * r(number) * 0.01L;
                lines.add(cost, amount, r(number), kPercent);
            }
        };
        sLine();
        percentOfP1('c', 23, a23);
        percentOfP1('u', 24, a24);
        if (lines.has('r')) {
            // Line "r" has two bases: a percent of component 1 when the row has both 32 and 6049,
            // otherwise, with 6050, a coefficient on component 11.
            if (row.Has(32) && row.Has(6049)) {
                percentOfP1('r', 25, a25);
            } else if (row.Has(6050) && active(26)) {
                a25 = r(26) * p.GetValue(11);
                lines.add('r', a25, r(26), kCoefficient);
            }
        }
        percentOfP1('l', 28, a28);
        percentOfP1('e', 31, a31);
        // Must follow the other percent lines, since its base is component 1 plus their amounts.
        // With component 1 at 1000, accrual 23 at 5 percent and the rest 0, the base is 1050, and
        // a rate of 10 gives 105.
        if (lines.has('g') && active(27)) {
            const long double a27 = (p1 + a23 + a24 + a25 + a28 + a31) * r(27) * 0.01L;
            lines.add('g', a27, r(27), kPercent);
        }
        if (lines.has('f')) {
            const long double a8 = p.GetValue(12) * r(8);
            lines.add('f', a8, r(8), kCoefficient);
        }
        break;
    }
    case '1':
        otherLine();
        sLine();
        lines.add('o', p.GetValue(111));
        // Component 112 is already the amount; the rate of accrual 29 is only recorded with it.
        lines.add('k', p.GetValue(112), r(29), kPercent);
        if (row.Has(5049))
            lines.add('h', p.GetValue(1));
        nrSp();
        break;
    case '2':
    case '7':
        sLine();
        if (row.Has(5049))
            lines.add('m', p.GetValue(5));
        nrSp();
        break;
    case '4':
        otherLine();
        sLine();
        lines.add('d', p.GetValue(113), r(21), kPercent);
        nrSp();
        break;
    // This type uses line "W" in place of "S", takes "v" from the norm's level values instead of
    // its prices, and gets no lines for components 301 and 302.
    case '8':
        if (CcKonzLine* line = lines.line('W'))
            AddPricesToKonzLine(p, *line);
        lines.add('v', norma.GetLevelValues(0).GetValue(7));
        break;
    case '9':
        sLine();
        if (BaseType.IsG() && lines.has('y')) {
            const long double a12 = p.GetValue(1) * r(12) * 0.01L;
            lines.add('y', a12, r(12), kPercent);
        }
        nrSp();
        break;
    case ':':
        if (BaseType.IsG()) {
            sLine();
            nrSp();
        }
        break;
    default: // "3", "5", "6"
        sLine();
        nrSp();
        break;
    }
    return true;
}

bool CcSmeta::addNrSpToKonzLinesG(CcKonzovka& ending, CcNorma& norma, unsigned char workType)
{
    const CcPrices& p = norma.GetPrices3(0);
    const WorkTypeLines lines(ending, norma, workType);
    if (p.GetValue(7) > 0)
        lines.add('v', p.GetValue(7));
    lines.add('n', p.GetValue(301), norma.GetAccrualRate(301, 0), kPercentNotZero);
    lines.add('p', p.GetValue(302), norma.GetAccrualRate(302, 0), kPercentNotZero);
    return true;
}

// Enters components 301 and 302 with their rates, then the two sums "T" and "Z". Accruals 35 and
// 36 are both coefficients on component 301, and their amounts also go into those sums.
bool CcSmeta::addNrSpToKonzLines(CcKonzovka& ending, CcNorma& norma, unsigned char workType)
{
    const CcPrices& p = norma.GetPrices3(0);
    const long double nr = p.GetValue(301);
    const long double sp = p.GetValue(302);
    long double a35 = 0;
    long double a36 = 0;
    const WorkTypeLines lines(ending, norma, workType);
    if (p.GetValue(7) > 0)
        lines.add('v', p.GetValue(7));
    lines.add('n', nr, norma.GetAccrualRate(301, 0), kPercentNotZero);
    // This is the estimate's level at the moment of the call. forBothLevels sets it to 1 for the
    // base pass, so an estimate at level 2 still gets accruals 35 and 36 in that pass, though not
    // in its own.
    const bool notCurrent = GetPriceLevel() != 2;
    if (notCurrent && norma.IsAccrualActive(35) && lines.has('t')) {
        const long double r35 = norma.GetNachislenieView(35).GetValue();
        a35 = r35 * nr;
        lines.add('t', a35, r35, kCoefficient);
    }
    if (notCurrent && norma.IsAccrualActive(36) && lines.has('z')) {
        const long double r36 = norma.GetNachislenieView(36).GetValue();
        // Rounded before use, so that line "z" and the sum in line "Z" take the same figure.
        a36 = Round(r36 * nr, 1014, 0, false);
        lines.add('z', a36, r36, kCoefficient);
    }
    lines.add('p', sp, norma.GetAccrualRate(302, 0), kPercentNotZero);
    // With components 10 and 8 at 30 and 20 and accrual 35 giving 5, line "T" grows by 55; without
    // that accrual it grows by 50.
    lines.add('T', p.GetValue(10) + p.GetValue(8) + a35);
    lines.add('Z', p.GetValue(4) + p.GetValue(2) + a36);
    return true;
}

// Does nothing without an ending or a norm. Kind and code are narrowed to one byte, so they must
// lie within 0 to 255.
void CcSmeta::PostIncrease(const long double& rate, int kind, const CcNorma* norma, long double increase, int code,
                           unsigned char level)
{
    CcKonzovka* const ending = GetKonzovka();
    if (!ending || !norma)
        return;
    ending->AddTypeHHValue(rate, static_cast<unsigned char>(kind), normRecord(*norma), increase,
                           static_cast<unsigned char>(code), level);
}

namespace {

// The estimate and its ending at one price level for a scope.
class LevelScope {
public:
    // Both old levels are read in the initializer list, before the body changes them.
    LevelScope(CcSmeta& smeta, CcKonzovka& ending, unsigned char level)
        : m_smeta(smeta), m_ending(ending), m_smetaLevel(smeta.GetPriceLevel()), m_endingLevel(ending.GetLevel())
    {
        smeta.SetPriceLevel(level);
        ending.SetLevel(level);
    }
    // Runs on an exception too, so a failing step cannot leave the estimate or its ending at the
    // wrong level.
    ~LevelScope()
    {
        m_smeta.SetPriceLevel(m_smetaLevel);
        m_ending.SetLevel(m_endingLevel);
    }
    // A copy would restore the levels a second time, at the end of its own life.
    LevelScope(const LevelScope&) = delete;
    LevelScope& operator=(const LevelScope&) = delete;

private:
    CcSmeta& m_smeta;
    CcKonzovka& m_ending;
    unsigned char m_smetaLevel;
    unsigned char m_endingLevel;
};

} // namespace

// At level 2 the step runs twice, first at level 1 and then at level 2; at another level it runs
// once. The base scope closes before the second begins, so GetPriceLevel gives the estimate's own
// level again. A step must therefore tolerate being run twice.
template <typename F> void CcSmeta::forBothLevels(CcKonzovka& ending, F step)
{
    if (GetPriceLevel() == 2) {
        const LevelScope atBase(*this, ending, 1);
        step();
    }
    const LevelScope atOwn(*this, ending, GetPriceLevel());
    step();
}

// Walks the elements once in order. Norms gather in the current section of the ending, a section
// line closes the section before it, and the last section is closed after the loop, followed by
// the totals. Without an ending the norms are still calculated and numbered.
void CcSmeta::CalcElements(bool force)
{
    CcKonzovka* const ending = GetKonzovka();
    if (ending) {
        ending->ResetValues(false);
        ending->SetCurRazdel(0);
    }
    const bool type2 = ending && ending->IsType2();
    int all = 0;
    int nonZero = 0;
    int sectionAll = 0;
    int sectionNonZero = 0;
    int sections = 0;
    for (unsigned i = 0; i < Elements.Count(); ++i) {
        CcSmetaElement& element = *Elements.At(i);
        switch (element.GetKind()) {
        case CcSmetaElement::kNorma: {
            auto& norma = static_cast<CcNorma&>(element);
            // Calculation comes first: the working quantity read next decides the numbering, and
            // the ending takes the prices it leaves.
            norma.Calc(force);
            const long double quantity = norma.GetValue(-10);
            ++all;
            ++sectionAll;
            if (quantity != 0) {
                ++nonZero;
                ++sectionNonZero;
            }
            norma.SetNumbers(all, nonZero, quantity == 0);
            if (ending) {
                forBothLevels(*ending, [&] {
                    AddNormaToKonzovka(*ending, norma);
                    norma.PostIncreaseRecords(*this);
                });
            }
            break;
        }
        // Closes the section that ends here, then opens the next. Norms above the first section
        // line belong to section 0, and that line opens section 1.
        case CcSmetaElement::kRazdel:
            if (!ending)
                break;
            if (type2) {
                // For type 2 the values are rounded at both levels first and the lines are then
                // calculated once; otherwise moving, rounding and calculating run in full for each
                // level.
                forBothLevels(*ending, [&] { ending->RoundLineValues(); });
                ending->CalcLines(false, false);
            } else {
                forBothLevels(*ending, [&] {
                    ending->MoveFirstColumn();
                    ending->RoundLineValues();
                    ending->CalcLines(false, false);
                });
            }
            // The counts must be stored before the current section moves on, and are zeroed
            // afterwards for the next one.
            ending->SetNormsCount(sectionAll, sectionNonZero, ending->GetCurRazdel());
            forBothLevels(*ending, [&] { ending->AddRazdel(-10); });
            ending->SetCurRazdel(++sections);
            sectionAll = 0;
            sectionNonZero = 0;
            break;
        case CcSmetaElement::kIndex:
        case CcSmetaElement::kPrimechanie:
            break;
        // Plain elements and resources must not stand directly in the estimate's list.
        default:
            throw CcExc_SmetaElementsBadElement();
        }
    }
    if (!ending)
        return;
    // No section line follows the last section, so it is closed here with the same steps as in the
    // loop, before section -1 is selected for the sums.
    if (type2) {
        forBothLevels(*ending, [&] { ending->RoundLineValues(); });
        ending->CalcLines(false, false);
        ending->SetNormsCount(sectionAll, sectionNonZero, ending->GetCurRazdel());
        ending->SetCurRazdel(-1);
        forBothLevels(*ending, [&] { ending->SumRazdels(); });
        ending->RoundLineValues();
        ending->CalcLines(true, true);
    } else {
        if (GetPriceLevel() == 2) {
            const LevelScope atBase(*this, *ending, 1);
            // The base pass ends on section -1, so the last section is remembered and selected
            // again; the steps at the estimate's own level below still have to close it.
            const int current = ending->GetCurRazdel();
            ending->MoveFirstColumn();
            ending->RoundLineValues();
            ending->CalcLines(false, false);
            ending->SetCurRazdel(-1);
            ending->SumRazdels();
            ending->CalcLines(true, false);
            ending->CalcTotals();
            ending->FillShapka();
            ending->SetCurRazdel(current);
        }
        ending->MoveFirstColumn();
        ending->RoundLineValues();
        ending->CalcLines(false, false);
        ending->SetNormsCount(sectionAll, sectionNonZero, ending->GetCurRazdel());
        ending->SetCurRazdel(-1);
        ending->SumRazdels();
        ending->RoundLineValues();
        ending->CalcLines(true, false);
    }
    ending->CalcTotals();
    ending->FillShapka();
    // Section -1 takes the counts of the whole estimate, which were never zeroed at section lines.
    ending->SetNormsCount(all, nonZero, -1);
}

} // namespace LocalSmetaCalculation
