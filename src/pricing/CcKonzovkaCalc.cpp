// The ending's calculation: column moves, rounding, section sums, the lines
// by ending type and their formulas, totals, the header and the adding of
// another ending.
#include "core/CFormula.h"
#include "core/CcExc.h"
#include "core/Rounding.h"
#include "pricing/CcKonzovka.h"

#include <climits>
#include <tuple>

namespace LocalSmetaCalculation {

namespace {

// Line types and level letters (code page 1251).
constexpr unsigned char kDataLine = 128;
// Which levels a line of a type 2 ending writes: level 1 alone, level 2 alone, or both.
constexpr unsigned char kLevelBase = 0xE1;    // б
constexpr unsigned char kLevelCurrent = 0xF2; // т
constexpr unsigned char kLevelBoth = 0xE2;    // в
// Numbers of repeated references are moved past every line key.
constexpr long long kRepeatOffset = 0xFFFFFF;
// Keeps a repeated reference within int: 2130706432 + 16777215 = 2147483647.
constexpr long long kLargestReference = INT_MAX - kRepeatOffset;

// '0' is no rule, and a single digit reaches columns 1 to 9 only.
bool isDigitRule(unsigned char rule)
{
    return rule >= '1' && rule <= '9';
}

// Amounts are keyed by one byte of the ANSI text; an empty text gives 0.
unsigned char firstByte(const Str::CStr& text)
{
    const QByteArray bytes = text.toAnsi();
    return bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
}

// Lines that work with their coefficient. Both line calculations test it for 0 first, which for
// 'n' would be a division by zero.
bool isCoefLine(unsigned char type)
{
    return type == '%' || type == 'k' || type == 'n';
}

} // namespace

// Outside types 3 and 4 the rounding sets may switch rounding off; use roundForced where it has to
// happen.
long double CcKonzovka::RoundLineValue(long double value, int column, unsigned char level) const
{
    if (KonzType == 3 || KonzType == 4)
        return rounding::RoundValue(value, 3);
    return Round(value, column == 5 || column == 6 ? 1012 : 1014, level == 0 ? GetLevel() : level, false);
}

// Rounding forced on for a scope: a switch of the sets that turns rounding off is overridden.
class ForcedRound {
public:
    // Remembers the former flag, so scopes can nest, and the destructor restores it even when
    // rounding throws.
    explicit ForcedRound(CcRoundBase& base) : m_base(base), m_was(base.GetForceRound()) { base.SetForceRound(true); }
    ~ForcedRound() { m_base.SetForceRound(m_was); }
    ForcedRound(const ForcedRound&) = delete;
    ForcedRound& operator=(const ForcedRound&) = delete;

private:
    CcRoundBase& m_base;
    bool m_was;
};

long double CcKonzovka::roundForced(long double value, int column)
{
    const ForcedRound forced(*this);
    return RoundLineValue(value, column, 0);
}

void CcKonzovka::RoundLineValues(CcKonzLine* line)
{
    const ForcedRound forced(*this);
    const auto roundSet = [this](auto& set, bool skipCoef) {
        for (const auto& [column, value] : set.items()) {
            // Entry -1 of the column values is the coefficient, a factor and not an amount;
            // rounding it would change later results.
            if (!(skipCoef && column == -1))
                set.SetValue(column, RoundLineValue(value, column, 0));
        }
    };
    if (line) {
        roundSet(line->GetRazdelPrices(CurRazdel, 0), false);
        return;
    }
    for (auto& [key, each] : m_map) {
        roundSet(each.GetRazdelPrices(CurRazdel, 0), false);
        roundSet(each.GetRazdelColumnValues(CurRazdel), true);
    }
}

// With rules for columns 3 and 5 only, an amount in column 1 goes to column 3 and replaces what
// was there. The line with key 1 and lines without a rule keep theirs.
void CcKonzovka::MoveFirstColumn()
{
    if (IsType2())
        return;
    for (auto& [key, line] : m_map) {
        if (key == 1 || line.GetCalcCols().GetValue(1) != ' ')
            continue;
        int target = 0;
        for (const auto& [column, rule] : line.GetCalcCols().items()) {
            if (rule != ' ') {
                target = column;
                break;
            }
        }
        CcPrices& values = line.GetRazdelPrices(CurRazdel, 0);
        if (target == 0 || !values.Contains(1))
            continue;
        const long double value = values.GetValue(1);
        values.Remove(1);
        values.SetValue(target, value);
    }
}

// Adds to what section -1 already holds, so a second run without emptying the values would count
// the sections twice. Sections of 100 and 50 over a whole of 0 give 150.
void CcKonzovka::SumRazdels()
{
    for (auto& [key, line] : m_map) {
        if (line.IsGivenLine())
            continue;
        CcPrices& whole = line.GetRazdelPrices(-1, 0);
        for (int section = 0; section <= line.GetLastRazdel(0); ++section) {
            const CcPrices& values = line.GetRazdelPrices(section, 0);
            for (int column = 1; column <= 15; ++column)
                whole.SetValue(column, whole.GetValue(column) + values.GetValue(column));
        }
    }
    CcPricesForRazdels& amounts = GetRazdelsPrices(0);
    const int last = m_map.empty() ? 0 : m_map.begin()->second.GetLastRazdel(0);
    // Summed in a copy and stored at the end. The first line's last section sets the bound, and
    // Contains stops at a gap, where Get would throw.
    CcPrices whole = amounts.Get(-1);
    for (int section = 0; section <= last && amounts.Contains(section); ++section)
        AddPriceSets(whole, amounts.Get(section));
    amounts.Set(-1, whole);
}

void CcKonzovka::CalcLines(bool keepH, bool keepKept)
{
    // The flags are settled for all lines before the first one is calculated, because a formula
    // tests the flag of the line it refers to and would otherwise take an old value.
    const std::vector<int> keys = lineKeys();
    for (const int key : keys) {
        CcKonzLine& line = m_map.at(key);
        if (IsType2()) {
            if (!((keepH && line.IsHLine()) || (keepKept && line.IsKeptLine())))
                line.ResetCalculated();
        } else {
            // Given values go in before a formula can read them, and lines of type 128 and up
            // count as done as they stand. A kept "h" line only keeps its flag, so one not yet
            // calculated is still calculated below. keepKept has no effect in these ending types.
            line.TakeGivenValues();
            if (line.GetLineType() >= kDataLine)
                line.SetCalculated();
            else if (!(keepH && line.IsHLine()))
                line.ResetCalculated();
        }
    }
    for (const int key : keys) {
        // A formula may already have calculated a later line. Testing the flag at this point keeps
        // that line from being done twice, which could apply its coefficient twice.
        if (!m_map.at(key).IsCalculated())
            CalcLine(key, true);
    }
}

void CcKonzovka::CalcTotals()
{
    CcPrices& totals = GetTotals(0);
    totals.Clear();
    for (auto& [key, line] : m_map) {
        if (IsType2()) {
            if (!line.GetTotalCols().Contains(1))
                continue;
            struct Rule {
                unsigned char letter;
                int total;
                unsigned char level;
            };
            // Letter, total, level: 'M' adds column 1 at the ending's level to total 2, while the
            // other two rows name level 1 or 2 outright. A letter not listed adds nothing.
            static constexpr Rule kRules[] = {
                {'S', 1, 0},  {'M', 2, 0},  {'O', 3, 0},  {'P', 4, 0},  {'T', 5, 0},  {'Z', 6, 0},
                {0xF1, 1, 1}, {0xEC, 2, 1}, {0xEE, 3, 1}, {0xEF, 4, 1}, {0xF2, 5, 1}, {0xE7, 6, 1},
                {0xD1, 1, 2}, {0xCC, 2, 2}, {0xCE, 3, 2}, {0xCF, 4, 2}, {0xD2, 5, 2}, {0xC7, 6, 2},
            };
            const unsigned char letter = line.GetTotalCols().GetValue(1);
            for (const Rule& rule : kRules) {
                if (rule.letter == letter) {
                    totals.Get(rule.total) += line.GetRazdelPrices(CurRazdel, rule.level).GetValue(1);
                    break;
                }
            }
        } else {
            for (int total = 1; total <= 6; ++total) {
                const unsigned char rule = line.GetTotalCols().GetValue(total);
                // Rule '7' for total 2 adds the line's column 7 to total 2.
                if (isDigitRule(rule))
                    totals.Get(total) += line.GetValue(rule - '0');
            }
        }
    }
    for (int total = 1; total <= 6; ++total) {
        // 12345.6 is kept as 12.346. A total that no line fed stays absent.
        if (totals.Contains(total))
            totals.SetValue(total, rounding::RoundValue(totals.GetValue(total) * 0.001L, 3));
    }
    // Taken from the totals after their rounding, so that it agrees with the sum of 1 to 4 as
    // stored; 5 and 6 are not part of it.
    totals.SetValue(
        0, rounding::RoundValue(totals.GetValue(1) + totals.GetValue(2) + totals.GetValue(3) + totals.GetValue(4), 3));
}

void CcKonzovka::FillShapka()
{
    if (Shapka.Count() == 0)
        return;
    for (auto& [key, line] : m_map) {
        bool ok = false;
        const QString text = line.GetShapkaLine().trimmed();
        qsizetype digits = 0;
        while (digits < text.size() && text[digits].isDigit() && text[digits].unicode() < 128)
            ++digits;
        const int number = text.left(digits).toInt(&ok);
        if (!ok || number == 0 || !Shapka.Contains(number))
            continue;
        const CcPrices& values = line.GetRazdelPrices(CurRazdel, 0);
        long double value = 0;
        bool found = false;
        // An 'S' column decides even when its value is 0; the fallbacks below are for lines
        // without one.
        for (const auto& [column, rule] : line.GetCalcCols().items()) {
            if (rule == 'S') {
                value = values.GetValue(column);
                found = true;
                break;
            }
        }
        if (!found) {
            // Type 3 takes column 7 and type 4 column 5. If that is 0, or the ending has another
            // type, the first non-zero column is used.
            if (KonzType == 3)
                value = values.GetValue(7);
            else if (KonzType == 4)
                value = values.GetValue(5);
            if (value == 0) {
                for (const auto& [column, each] : values.items()) {
                    if (each != 0) {
                        value = each;
                        break;
                    }
                }
            }
        }
        // Added, so several lines can feed one header line. The header's values have to be emptied
        // beforehand, as ResetValues does.
        Shapka.Get(number).Value(1) += value;
    }
}

void CcKonzovka::AddKonzovka(const CcKonzovka& other)
{
    for (auto& [key, line] : m_map) {
        if (line.IsGivenLine())
            continue;
        const CcKonzLine* source = nullptr;
        // A line the other ending lacks is no error here; other exceptions go on to the caller.
        try {
            source = &other.GetLine(key);
        } catch (const CcExc_KonzovkaOutOfRange&) {
            continue;
        }
        // Each side is read at its own ending's level, so endings of different levels can be
        // added.
        const CcPrices& from = source->GetRazdelPrices(-1, other.GetLevel());
        CcPrices& to = line.GetRazdelPrices(-1, GetLevel());
        for (int column = 1; column <= 11; ++column)
            to.SetValue(column, to.GetValue(column) + from.GetValue(column));
        // Keeps a formula that refers to this line from calculating it again over the sums, until
        // CalcLines settles the flags anew.
        line.SetCalculated();
    }
}

void CcKonzovka::CalcLine(int key, bool fresh)
{
    // When a formula throws, the keys entered for it are not taken out again, so a calculation
    // started from outside begins with an empty set.
    if (fresh)
        RefKeys.clear();
    if (RefKeys.count(key) != 0)
        throw CcExc_KonzFormulaCircularReference();
    switch (KonzType) {
    case 1:
    case 3:
    case 4:
        calcLineType134(key);
        break;
    case 2:
        calcLineType2(key);
        break;
    default:
        throw CcExc_KonzovkaTypeNotDefined();
    }
}

void CcKonzovka::calcLineType134(int key)
{
    CcKonzLine& line = GetLine(key);
    const unsigned char type = line.GetLineType();
    static const QByteArray kType1("!\"#%dhkmnsuz");
    static const QByteArray kType3("%dkmnpsz");
    static const QByteArray kType4("%Ikmnsz");
    const QByteArray& calculated = KonzType == 1 ? kType1 : KonzType == 3 ? kType3 : kType4;
    // Types not listed for this ending type keep their values and just count as done.
    if (!calculated.contains(static_cast<char>(type))) {
        line.SetCalculated();
        return;
    }
    long double factor = 1;
    int sumColumn = 0;
    // A zero coefficient leaves the line's values untouched; its formula isn't evaluated either.
    if (isCoefLine(type) && line.GetCoef() == 0) {
        factor = 0;
    } else {
        const Str::CStr formula = Str::TrimCopy(line.GetFormula());
        const CcKonzPriceCols rules = line.GetCalcCols();
        for (const auto& [column, rule] : rules.items()) {
            // Only noted here, because the other columns must be finished before they are summed.
            // If several columns have 'S', the last one is used.
            if (rule == 'S') {
                if (type != 'z')
                    sumColumn = column;
            } else if (isDigitRule(rule) && !formula.isEmpty()) {
                // Rule '4' on column 6 evaluates the formula over column 4 of the referenced lines
                // and stores the result in column 6. The key is held just for the evaluation, so a
                // second line referring to this one isn't taken for a loop.
                RefKeys.insert(key);
                const long double value = CalcFormula(formula, rule - '0', 0);
                RefKeys.erase(key);
                line.Value(column) = roundForced(value, column);
            } else if (rule == '*' && KonzType == 1 && type == 'h' && !formula.isEmpty()) {
                // Here the formula's first byte is an amount letter and not a line reference.
                line.Value(column) = GetRazdelPrices(0, -10).GetValue(firstByte(formula));
            }
        }
    }
    if (factor != 0) {
        const long double coef = line.GetCoef();
        CcPrices& values = line.GetPrices(0);
        long double sum = 0;
        for (const auto& [column, value] : values.items()) {
            // In a '%' line with coefficient 12, 250 becomes 30. This applies to the values the
            // line already holds, whether a formula or an earlier step put them there.
            long double v = value;
            if (type == '%')
                v = RoundLineValue(v * coef * 0.01L, column, 0);
            else if (type == 'k')
                v = RoundLineValue(v * coef, column, 0);
            else if (type == 'n')
                v = RoundLineValue(v / coef, column, 0);
            if (v != value)
                values.SetValue(column, v);
            // Sums the values after the coefficient and leaves the sum's own column out, or an old
            // sum would be counted in.
            if (sumColumn != 0 && column != sumColumn)
                sum += v;
        }
        if (sumColumn != 0)
            values.SetValue(sumColumn, sum);
    }
    line.SetCalculated();
}

// In mode 0 references read the ending's level, which is why it is switched for each pass. In the
// other modes CalcFormula fixes the levels itself, and the switch affects the rounding. A
// two-level call ends at level 2.
std::pair<long double, long double> CcKonzovka::evalType2(int key, const Str::CStr& formula, unsigned char mode,
                                                          bool twoLevels, bool zeroAtOneLevel)
{
    RefKeys.insert(key);
    long double l = 0;
    long double h = 0;
    if (twoLevels)
        SetLevel(1);
    if (twoLevels || !zeroAtOneLevel)
        l = RoundLineValue(CalcFormula(formula, 1, mode), 1, 0);
    if (twoLevels) {
        SetLevel(2);
        h = RoundLineValue(CalcFormula(formula, 1, mode), 1, 0);
    }
    RefKeys.erase(key);
    return {l, h};
}

void CcKonzovka::calcLineType2(int key)
{
    CcKonzLine& line = GetLine(key);
    const unsigned char type = line.GetLineType();
    const bool twoLevels = GetLevel() == 2;
    long double scratch = 0;
    long double& target1 = line.GetPrices(1).Get(1);
    // In a one-level ending the line's level 2 values are not touched; the writes go to a local.
    long double& target2 = twoLevels ? line.GetPrices(2).Get(1) : scratch;
    // Zeroed first, so that a type not handled below, or a level the line's letter doesn't name,
    // ends as 0 and not with an old value.
    target1 = 0;
    target2 = 0;
    const unsigned char letter = line.GetLevelLetter();
    const bool writes1 = letter == kLevelBoth || letter == kLevelBase;
    const bool writes2 = twoLevels && (letter == kLevelBoth || letter == kLevelCurrent);
    const long double coef = line.GetCoef();
    const Str::CStr formula = Str::TrimCopy(line.GetFormula());
    long double factor = 0;
    long double l = 0;
    long double h = 0;
    const auto write = [&] {
        if (writes1)
            target1 = l;
        if (writes2)
            target2 = h;
    };
    static const QByteArray kFormulaTypes("%dhkmnsvx");
    static const QByteArray kModeTypes("bgpt");
    const bool formulaType = type == kDataLine || (type != 0 && kFormulaTypes.contains(static_cast<char>(type)));
    if (type == 'z') {
        l = h = coef;
        write();
    } else if (formulaType && !(isCoefLine(type) && coef == 0)) {
        // Type 128 and "h" lines keep their result as it is; the others go through the coefficient
        // step below.
        factor = type == kDataLine || type == 'h' ? 0 : 1;
        const unsigned char first = firstByte(formula);
        // Only a formula that starts with a digit is evaluated. Otherwise its first byte is looked
        // up among the current section's amounts and the rest of the text is ignored.
        if (!formula.isEmpty() && (first < '0' || first > '9')) {
            l = GetRazdelPrices(1, -10).GetValue(first);
            if (twoLevels)
                h = GetRazdelPrices(2, -10).GetValue(first);
            write();
        } else if (!formula.isEmpty()) {
            std::tie(l, h) = evalType2(key, formula, 0, twoLevels, false);
            write();
        }
    } else if (type != 0 && kModeTypes.contains(static_cast<char>(type)) && !formula.isEmpty()) {
        const unsigned char mode = type == 'b' ? 1 : type == 'g' ? 4 : type == 'p' ? 3 : 2;
        // Types 'b', 't' and 'g' read level 2 in at least one reference, so they give 0 in a
        // one-level ending; 'p' reads level 1 alone and is still calculated.
        std::tie(l, h) = evalType2(key, formula, mode, twoLevels, type != 'p');
        write();
    }
    if (factor != 0) {
        // Works on the targets and not on l and h, so a level the letter excludes enters as 0.
        // Type 'd' isn't covered by the zero test above: with coefficient 0 it gives 0.
        if (type == '%' || type == 'k' || type == 'd') {
            const long double scale = type == '%' ? 0.01L : 1.0L;
            l = RoundLineValue(coef * target1 * scale, 1, 0);
            if (twoLevels)
                h = RoundLineValue(coef * target2 * scale, 1, 0);
        } else if (type == 'n') {
            l = RoundLineValue(target1 / coef, 1, 0);
            if (twoLevels)
                h = RoundLineValue(target2 / coef, 1, 0);
        }
        write();
    }
    line.SetCalculated();
    if (twoLevels)
        SetLevel(2);
}

long double CcKonzovka::CalcFormula(const Str::CStr& formula, int column, unsigned char mode)
{
    if (formula.isEmpty())
        return 0;
    QString text;
    std::vector<long long> references;
    std::set<long long> seen;
    CFormulaVals table;
    for (qsizetype i = 0; i < formula.size();) {
        const QChar c = formula[i];
        if (c < u'0' || c > u'9') {
            text += c;
            ++i;
            continue;
        }
        long long n = 0;
        for (; i < formula.size() && formula[i] >= u'0' && formula[i] <= u'9'; ++i)
            n = std::min<long long>(n * 10 + (formula[i].unicode() - u'0'), kLargestReference);
        if (!seen.insert(n).second)
            n += kRepeatOffset;
        text += QString::number(n);
        table.SetValue(static_cast<int>(n), 0);
        references.push_back(n);
    }
    if (table.Count() == 0)
        return 0;
    const unsigned char levels[5][2] = {{0, 0}, {1, 2}, {2, 1}, {1, 1}, {2, 2}};
    for (std::size_t i = 0; i < references.size(); ++i) {
        const long long n = references[i];
        const int key = static_cast<int>(n >= kRepeatOffset ? n - kRepeatOffset : n);
        // Not fresh: emptying the set of keys here would hide a loop. A reference to a missing
        // line throws from GetLine.
        if (!GetLine(key).IsCalculated())
            CalcLine(key, false);
        const CcKonzLine& line = GetLine(key);
        if (mode == 0)
            table.SetValue(static_cast<int>(n), line.GetValue(column));
        else if (mode <= 4 && i < 2)
            table.SetValue(static_cast<int>(n), line.GetRazdelPrices(CurRazdel, levels[mode][i]).GetValue(column));
    }
    CFormula evaluator;
    // A failed evaluation counts as 0 and isn't reported to the caller.
    return evaluator.Calc(text, &table) ? evaluator.GetValue() : 0;
}

} // namespace LocalSmetaCalculation
