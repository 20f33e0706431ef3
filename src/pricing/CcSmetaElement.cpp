/*
 * Keeps the state shared by an estimate's elements and derives the parts that follow from their
 * texts. Setting the code yields its first letter in three forms, the number after it and a word
 * of bit flags; setting the unit yields a factor and one more bit in that same word. The
 * calculating class adds prices for two levels: its value setters and Edit accessors first mark
 * the element and its estimate as changed, then store or hand out the data. A read with level 0
 * falls back to the element's level, then the estimate's. Rounding and default price types come
 * from the estimate and throw when the element has none.
 */
#include "pricing/CcSmetaElement.h"

#include "core/CcExc.h"
#include "core/NumberText.h"
#include "platform/base/CodePage.h"
#include "pricing/CcExecutors.h"
#include "pricing/CcSmeta.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace LocalSmetaCalculation {

namespace {

unsigned char ansiOf(QChar ch)
{
    // A negative result means the character has no byte in the code page; it becomes a question
    // mark, so the letter fields still get a definite value.
    const int byte = CodePage::ansiByte(ch.unicode());
    return static_cast<unsigned char>(byte >= 0 ? byte : '?');
}

// Case change that stays within code page 1251, as Str::CStr's; Latin and
// the Russian letters А to я without the tables.
QChar upperOf(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? QChar(char16_t(c - 0x20)) : ch;
    // The two alphabets lie 0x20 apart in Unicode, so а (0x430) gives А (0x410). The letter ё
    // (0x451) is outside this run and goes through toUpper below.
    if (c >= u'а' && c <= u'я')
        return QChar(char16_t(c - 0x20));
    if (c >= u'А' && c <= u'Я')
        return ch;
    const QChar upper = ch.toUpper();
    // A changed letter is refused when it would leave the code page: the micro sign has a byte
    // there but its capital, a Greek letter, has none, so it stays as it is. A character that was
    // outside the page from the start takes the change.
    return CodePage::ansiByte(upper.unicode()) >= 0 || CodePage::ansiByte(ch.unicode()) < 0 ? upper : ch;
}
QChar lowerOf(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? QChar(char16_t(c + 0x20)) : ch;
    if (c >= u'А' && c <= u'Я')
        return QChar(char16_t(c + 0x20));
    if (c >= u'а' && c <= u'я')
        return ch;
    const QChar lower = ch.toLower();
    // The same rule as in upperOf: the lower form is taken unless that would move a character out
    // of the code page.
    return CodePage::ansiByte(lower.unicode()) >= 0 || CodePage::ansiByte(ch.unicode()) < 0 ? lower : ch;
}

bool sameIgnoringCase(QStringView text, QStringView literal)
{
    if (text.size() != literal.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == literal[i])
            continue;
        // Digits, dashes, dots and blanks have no other case.
        const char16_t l = literal[i].unicode();
        if ((l < 0x80 && !((l >= u'a' && l <= u'z') || (l >= u'A' && l <= u'Z'))) ||
            upperOf(text[i]) != upperOf(literal[i]))
            return false;
    }
    return true;
}

bool isDigit(QChar ch)
{
    // Accepts ASCII digits only, which lets numberPrefix subtract '0' to get the digit's value.
    return ch >= u'0' && ch <= u'9';
}

// Blanks, tabs, line ends.
QStringView trimmed(QStringView text)
{
    const auto white = [](QChar ch) { return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && white(text[from]))
        ++from;
    while (to > from && white(text[to - 1]))
        --to;
    // The result is a view into the caller's text and is valid only as long as that text. A text
    // of blanks alone gives an empty view, since the first loop stops at the end and the second
    // has nothing left.
    return text.sliced(from, to - from);
}

// The leading number as NumberText::readIntPrefix reads it; a code's few
// leading digits without its conversions.
int numberPrefix(QStringView text)
{
    long long n = 0;
    qsizetype i = 0;
    for (; i < text.size() && i < 9 && isDigit(text[i]); ++i)
        n = n * 10 + (text[i].unicode() - u'0');
    // Without a leading digit, or with a tenth one, the general reader decides. Up to nine digits
    // the loop's own sum stands, and it fits an int: "701-0001" stops at the dash with 701.
    if (i == 0 || (i < text.size() && isDigit(text[i])))
        return static_cast<int>(NumberText::readIntPrefix(text));
    return static_cast<int>(n);
}

// Letters of code page 1251.
constexpr unsigned char kLetterU = 0xD3;       // У
constexpr unsigned char kLetterZeLower = 0xE7; // з

} // namespace

bool CcSmetaElement::IsUpperText(QStringView text)
{
    for (const QChar ch : text) {
        // Characters without case equal their upper form, so digits and dashes pass, and an empty
        // text counts as upper case.
        if (upperOf(ch) != ch)
            return false;
    }
    return true;
}

// Adds up the flags of three tests, so one code can carry several: "С59.1-99.01-0001" gets
// kKodOtherMaterialsG from the list and kKodMaterial50To59 from its first characters. Both lists
// are compared in the same way; the first gets the code as it stands, so a leading blank makes it
// miss there, while the second gets it trimmed.
std::uint32_t CcSmetaElement::FlagsOfKod(QStringView kod)
{
    struct Literal {
        QStringView text; // its length taken once
        std::uint32_t flag;
    };
    // Whole code, upper case.
    static constexpr Literal whole[] = {
        {u"А1", kKodA1},
        {u"А3", kKodA3},
        {u"А712", kKodA712},
        {u"З1000-0001", kKodZ1000_0001},
        {u"С900-0002", kKodC900_0002},
    };
    // Trimmed code, case ignored.
    static constexpr Literal trim[] = {
        {u"Х90-0001", kKodX90_0001 | kKodOtherMachinesPercentG},
        {u"С900-0001", kKodC900_0001 | kKodOtherMaterialsPercentG},
        {u"с999-9950", kKodC999_9950},
        {u"с1.99-100-п", kKodOtherMaterialsPercentM},
        {u"Х2.99-1-1", kKodOtherMachinesM},
        {u"З0.2-1-1", kKodOtherMachinistsWagesM},
        {u"С1.99-1-1", kKodOtherMaterialsM},
        {u"Х99.2-99.01-0001", kKodOtherMachinesG1},
        {u"Х99.2-99.01-0099", kKodOtherMachinesG2},
        {u"С59.1-99.01-0001", kKodOtherMaterialsG},
        {u"х99-1000-п", kKodOtherMachinesPercentG},
        {u"с999-1000-п", kKodOtherMaterialsPercentG},
    };
    // Each literal's second character is a digit, which has no other case:
    // a text that differs there is not that literal; nor one that differs in
    // the third or last character where the literal's has no other case.
    const auto caseless = [](QChar ch) {
        // Setting bit 0x20 folds ASCII capitals onto small letters, so one range test covers both.
        const char16_t c = ch.unicode() | 0x20;
        return ch.unicode() < 0x80 && !(c >= u'a' && c <= u'z');
    };
    const auto same = [&](QStringView text, const Literal& l) {
        // The length test must come first: it makes the indexing below valid, as each literal has
        // at least two characters. The n < 3 test guards the third character for literals such as
        // "А1".
        const qsizetype n = l.text.size();
        return text.size() == n && text[1] == l.text[1] && (n < 3 || text[2] == l.text[2] || !caseless(l.text[2])) &&
               (text[n - 1] == l.text[n - 1] || !caseless(l.text[n - 1])) && sameIgnoringCase(text, l.text);
    };
    // Each list's literals by their length, so that a text meets only those of its own.
    constexpr qsizetype kLongest = 16;
    constexpr auto longest = [](const auto& list) {
        qsizetype n = 0;
        for (const Literal& l : list)
            n = std::max(n, l.text.size());
        return n;
    };
    // These two checks keep the table writes in bounds. Lengths index rows 0 to 16, and the
    // longest literals have exactly 16 characters; a row has room for as many entries as the trim
    // list, so the other list must not be longer. Adding a longer literal means raising kLongest.
    static_assert(longest(whole) <= kLongest && longest(trim) <= kLongest);
    static_assert(std::size(whole) <= std::size(trim));
    struct ByLength {
        const Literal* at[kLongest + 1][std::size(trim)] = {};
        int count[kLongest + 1] = {};
    };
    const auto byLength = [](const auto& list) {
        ByLength b;
        // The old count is the free place in the row, and the same step raises it. The table keeps
        // pointers to the literals, which is why the lists have to be static.
        for (const Literal& l : list)
            b.at[l.text.size()][b.count[l.text.size()]++] = &l;
        return b;
    };
    // Built once, at the first call, and only read afterwards.
    static const ByLength wholeByLength = byLength(whole);
    static const ByLength trimByLength = byLength(trim);
    std::uint32_t flags = 0;
    const auto test = [&](QStringView text, const ByLength& b) {
        // A longer text can match no literal and would index past the last row.
        if (text.size() > kLongest)
            return;
        const qsizetype n = text.size();
        for (int i = 0; i < b.count[n]; ++i) {
            if (same(text, *b.at[n][i]))
                flags |= b.at[n][i]->flag;
        }
    };
    test(kod, wholeByLength);
    const QStringView t = trimmed(kod);
    test(t, trimByLength);
    // Materials by collection: "с701…" (more than 3 characters) and "с50" to
    // "с59" not followed by a digit.
    if (t.size() > 2 && lowerOf(t[0]) == u'с' && isDigit(t[1]) && isDigit(t[2])) {
        // "с701" itself has four characters and qualifies, as does anything that follows it.
        if (t.size() > 3 && t[1] == u'7' && t[2] == u'0' && t[3] == u'1')
            flags |= kKodMaterial701;
        // "с50" and "с59.1" qualify, "с501" does not: the third digit makes it another collection.
        if (t[1] == u'5' && (t.size() == 3 || !isDigit(t[3])))
            flags |= kKodMaterial50To59;
    }
    return flags;
}

// Copies the derived letters, number and flags instead of working them out again from the code. A
// new field has to be added here, in the move constructor and in the assignment.
CcSmetaElement::CcSmetaElement(const CcSmetaElement& other)
    : Kind(other.Kind), Hidden(other.Hidden), Smeta(other.Smeta), Number(other.Number), UnitFactor(other.UnitFactor),
      Values(other.Values), Naim(other.Naim), EdIzm(other.EdIzm), EdIzmKod(other.EdIzmKod), Kod(other.Kod),
      FirstLetter(other.FirstLetter), FirstLetterUpper(other.FirstLetterUpper),
      FirstLetterLower(other.FirstLetterLower), Quantity(other.Quantity), Calculated(other.Calculated),
      KodFlags(other.KodFlags)
{
    std::memcpy(static_cast<void*>(FixedValues), other.FixedValues, sizeof FixedValues);
}

// Being noexcept lets standard containers move elements when they grow instead of copying them.
// The texts leave the source while its letters, number and flags are merely copied, so the source
// should be assigned or reset before its fields are read again.
CcSmetaElement::CcSmetaElement(CcSmetaElement&& other) noexcept
    : Kind(other.Kind), Hidden(other.Hidden), Smeta(other.Smeta), Number(other.Number), UnitFactor(other.UnitFactor),
      Values(std::move(other.Values)), Naim(std::move(other.Naim)), EdIzm(std::move(other.EdIzm)),
      EdIzmKod(std::move(other.EdIzmKod)), Kod(std::move(other.Kod)), FirstLetter(other.FirstLetter),
      FirstLetterUpper(other.FirstLetterUpper), FirstLetterLower(other.FirstLetterLower), Quantity(other.Quantity),
      Calculated(other.Calculated), KodFlags(other.KodFlags)
{
    std::memcpy(static_cast<void*>(FixedValues), other.FixedValues, sizeof FixedValues);
}

namespace {

// A text already holding the same shared data is left alone: a norm's
// copy assigned again from its source keeps every text.
void assignText(Str::CStr& to, const Str::CStr& from)
{
    // Shared data alone does not prove equal texts, because two strings may show different parts
    // of one buffer; start and size have to agree too. A skipped assignment saves the reference
    // counting.
    if (!(to.isSharedWith(from) && to.constData() == from.constData() && to.size() == from.size()))
        to = from;
}

// Whether b is a copy of a that neither has changed since: every change of
// a split's parts rewrites its joined bytes, which a copy shares until then.
bool sameSplit(const CcKodSplit& a, const CcKodSplit& b)
{
    // Compares buffers, not contents: equal splits built separately count as different and are
    // simply copied.
    const QByteArray& x = a.Text();
    const QByteArray& y = b.Text();
    return x.isSharedWith(y) && x.constData() == y.constData() && x.size() == y.size() && a.Count() == b.Count() &&
           a.GetNumber() == b.GetNumber();
}

} // namespace

CcSmetaElement& CcSmetaElement::operator=(const CcSmetaElement& other)
{
    if (this == &other)
        return *this;
    Kind = other.Kind;
    Hidden = other.Hidden;
    Smeta = other.Smeta;
    Number = other.Number;
    UnitFactor = other.UnitFactor;
    AssignSet(Values, other.Values);
    std::memcpy(static_cast<void*>(FixedValues), other.FixedValues, sizeof FixedValues);
    assignText(Naim, other.Naim);
    assignText(EdIzm, other.EdIzm);
    assignText(EdIzmKod, other.EdIzmKod);
    assignText(Kod, other.Kod);
    FirstLetter = other.FirstLetter;
    FirstLetterUpper = other.FirstLetterUpper;
    FirstLetterLower = other.FirstLetterLower;
    Quantity = other.Quantity;
    Calculated = other.Calculated;
    // Taken over with the code and the unit, since the bits describe both texts.
    KodFlags = other.KodFlags;
    return *this;
}

// Takes the calculated flag together with the prices it vouches for, and the source's estimate
// through the base class. It does not go through Changed, so the estimate is not told about the
// new contents.
CcSmetaElementCalc& CcSmetaElementCalc::operator=(const CcSmetaElementCalc& other)
{
    if (this == &other)
        return *this;
    CcSmetaElement::operator=(other);
    // Parameters of the same bytes (their texts the same shared data) stay.
    if (std::memcmp(static_cast<const void*>(&Params), static_cast<const void*>(&other.Params), sizeof Params) != 0)
        Params = other.Params;
    AssignSet(PricesLevel1, other.PricesLevel1);
    AssignSet(Prices2Level1, other.Prices2Level1);
    AssignSet(Prices3Level1, other.Prices3Level1);
    AssignSet(PricesLevel2, other.PricesLevel2);
    AssignSet(Prices2Level2, other.Prices2Level2);
    AssignSet(Prices3Level2, other.Prices3Level2);
    AssignSet(CommonPrices, other.CommonPrices);
    AssignSet(LevelValues1, other.LevelValues1);
    AssignSet(LevelValues2, other.LevelValues2);
    PriceLevel = other.PriceLevel;
    if (!sameSplit(KodSplit, other.KodSplit))
        KodSplit = other.KodSplit;
    OprLetter = other.OprLetter;
    KodAsStored = other.KodAsStored;
    Equipment = other.Equipment;
    PriceType = other.PriceType;
    return *this;
}

void CcSmetaElement::SetValueByKind(long double value, unsigned short executor, signed char month)
{
    setStored(KeyByKind(executor, month), value);
}

void CcSmetaElement::SetValues(const CcValues& values)
{
    Values = values;
    // These keys live in the fixed array, so they are taken out of the general set to keep each
    // value in one place. A further fixed key needs a slot in FixedSlot and an entry in this list.
    for (const int key : {-1, -2, -3, -4, -5, -110}) {
        FixedValues[FixedSlot(key)] = Values.GetValue(key);
        Values.Remove(key);
    }
}

// Goes further than Reset: it also detaches the element from its estimate and makes it plain
// again.
void CcSmetaElement::Clear()
{
    Reset();
    Kind = kPlain;
    Smeta = nullptr;
}

// Empties the texts and everything derived from them together, so that they stay in step. Quantity
// goes back to 1, not 0; Kind, Hidden and Smeta are kept.
void CcSmetaElement::Reset()
{
    Number = 0;
    UnitFactor = 0;
    Values.Clear();
    std::fill(std::begin(FixedValues), std::end(FixedValues), 0.0L);
    Naim.clear();
    EdIzm.clear();
    EdIzmKod.clear();
    Kod.clear();
    KodFlags = 0;
    FirstLetter = 0;
    FirstLetterUpper = 0;
    FirstLetterLower = 0;
    Quantity = 1;
}

void CcSmetaElement::InvalidateOwner()
{
    // An element without an estimate has nobody to tell. With one, only the estimate's own flag is
    // cleared, not those of its norms.
    if (Smeta)
        Smeta->ResetCalculated();
}

long double CcSmetaElement::GetValueByKind(unsigned short executor, signed char month) const
{
    return stored(KeyByKind(executor, month));
}

void CcSmetaElement::SetNaim(const Str::CStr& naim)
{
    Naim = Str::TrimCopy(naim);
}

bool CcSmetaElement::IsUkrupInBaseM() const
{
    // The upper form of the letter is tested, so the code may start with either case. The range
    // shuts out the -1 that SetKodText can store as well as longer numbers such as 12345.
    return FirstLetterUpper == kLetterU && Number >= 0 && Number <= 9999 && Smeta && Smeta->GetBaseType().IsM();
}

bool CcSmetaElement::IsUkrupInBaseG() const
{
    return FirstLetterUpper == kLetterU && Number >= 0 && Number <= 9999 && Smeta && Smeta->GetBaseType().IsG();
}

void CcSmetaElement::SetKodText(const Str::CStr& kod)
{
    Kod = kod;
    // The kUnitRub bit comes from the unit, not the code, and has to survive a change of code; the
    // other bits are replaced.
    KodFlags = (KodFlags & kUnitRub) | FlagsOfKod(kod);
    // The first character is read below, so an empty code must leave here, with letters and number
    // zeroed rather than left from the previous code.
    if (kod.isEmpty()) {
        FirstLetter = FirstLetterUpper = FirstLetterLower = 0;
        Number = 0;
        return;
    }
    const QChar letter = kod.front();
    FirstLetter = ansiOf(letter);
    FirstLetterUpper = ansiOf(upperOf(letter));
    FirstLetterLower = ansiOf(lowerOf(letter));
    const QStringView rest = QStringView(kod).sliced(1);
    // The first character is skipped whatever it is: "с701-0001" gives 701, but "701" gives 1. One
    // fixed text after the letter з is stored as -1.
    Number = FirstLetterLower == kLetterZeLower && rest == u"__\u00A6\u00A6\u00A6 __ " ? -1 : numberPrefix(rest);
}

void CcSmetaElement::SetEdIzmText(const Str::CStr& edIzm)
{
    EdIzm = edIzm;
    // No leading number in an empty unit or one that starts with a letter
    // outside ASCII, or with a Latin letter that cannot begin "inf" or "nan".
    const auto noNumber = [](const Str::CStr& unit) {
        if (unit.isEmpty())
            return true;
        const char16_t c = unit.front().unicode();
        const char16_t lower = c | 0x20;
        return c >= 0x80 || (lower >= u'a' && lower <= u'z' && lower != u'i' && lower != u'n');
    };
    // A unit such as "м3" starts outside ASCII and gets factor 0 without the reader being called.
    UnitFactor = noNumber(edIzm) ? 0.0L : NumberText::readFloatPrefix(QStringView(edIzm));
    // Cleared first, so that a change from roubles to another unit drops the bit; the code's bits
    // in the same word stay.
    KodFlags &= ~std::uint32_t(kUnitRub);
    // Case and outer blanks do not matter but the dot does: " руб. " sets the bit, "руб" and "100
    // руб." do not.
    if (sameIgnoringCase(trimmed(edIzm), u"РУБ."))
        KodFlags |= kUnitRub;
}

// ---- CcSmetaElementCalc ----

void CcSmetaElementCalc::Changed()
{
    // Both sides are needed: the element's results and the estimate's totals built on them go
    // stale together.
    SetCalcFlag(false);
    InvalidateOwner();
}

void CcSmetaElementCalc::SetValue(long double value, int key)
{
    Changed();
    CcSmetaElement::SetValue(value, key);
}

void CcSmetaElementCalc::SetValueByKind(long double value, unsigned short executor, signed char month)
{
    Changed();
    CcSmetaElement::SetValueByKind(value, executor, month);
}

void CcSmetaElementCalc::SetValues(const CcValues& values)
{
    Changed();
    CcSmetaElement::SetValues(values);
}

void CcSmetaElementCalc::Clear()
{
    // The qualified call runs this class's Reset even if a derived class overrides it. The base
    // Clear comes second and unbinds the estimate.
    CcSmetaElementCalc::Reset();
    CcSmetaElement::Clear();
}

void CcSmetaElementCalc::Reset()
{
    // Set directly, without Changed, so a reset leaves the estimate's flag alone; a caller that
    // resets an element in use has to clear that flag itself.
    Calculated = false;
    PriceLevel = 0;
    KodSplit.Clear();
    ClearPriceSets();
    LevelValues1.Clear();
    LevelValues2.Clear();
    CcSmetaElement::Reset();
}

// Turns a requested level into 1 or 2, trying the argument, the element's own level and the
// estimate's in turn. With argument 0, own level 0 and an estimate at level 2 the result is 2;
// without an estimate it stays 0 and throws.
unsigned char CcSmetaElementCalc::SelectLevel(unsigned char level) const
{
    if (level == 0)
        level = PriceLevel;
    if (level == 0 && Smeta)
        level = Smeta->GetPriceLevel();
    if (level != 1 && level != 2)
        throw CcExc_SmetaElementCalcWrongPriceLevel();
    return level;
}

const CcPrices& CcSmetaElementCalc::GetPrices(unsigned char level) const
{
    return SelectLevel(level) == 1 ? PricesLevel1 : PricesLevel2;
}

CcPrices& CcSmetaElementCalc::EditPrices(unsigned char level)
{
    // The flags are cleared once, when the reference is handed out. Writing through a reference
    // kept past a later calculation would leave them set, so fetch it anew for each round of
    // changes. The same holds for the other Edit accessors.
    Changed();
    return SelectLevel(level) == 1 ? PricesLevel1 : PricesLevel2;
}

const CcPrices& CcSmetaElementCalc::GetPrices2(unsigned char level) const
{
    return SelectLevel(level) == 1 ? Prices2Level1 : Prices2Level2;
}

CcPrices& CcSmetaElementCalc::EditPrices2(unsigned char level)
{
    Changed();
    return SelectLevel(level) == 1 ? Prices2Level1 : Prices2Level2;
}

const CcPrices& CcSmetaElementCalc::GetPrices3(unsigned char level) const
{
    return SelectLevel(level) == 1 ? Prices3Level1 : Prices3Level2;
}

CcPrices& CcSmetaElementCalc::EditPrices3(unsigned char level)
{
    Changed();
    return SelectLevel(level) == 1 ? Prices3Level1 : Prices3Level2;
}

const CcValues& CcSmetaElementCalc::GetLevelValues(unsigned char level) const
{
    return SelectLevel(level) == 1 ? LevelValues1 : LevelValues2;
}

CcValues& CcSmetaElementCalc::EditLevelValues(unsigned char level)
{
    Changed();
    return SelectLevel(level) == 1 ? LevelValues1 : LevelValues2;
}

long double CcSmetaElementCalc::Round(long double value, short code, unsigned char level) const
{
    if (!Smeta)
        throw CcExc_RoundSetOutOfRange();
    // The element's own level stands in for 0. If that is 0 too, the estimate receives 0;
    // SelectLevel is not consulted here.
    return Smeta->Round(value, code, level ? level : PriceLevel, false);
}

Str::CStr CcSmetaElementCalc::RoundToText(long double value, short code, unsigned char level, bool noGrouping,
                                          bool emptyZero) const
{
    if (!Smeta)
        throw CcExc_RoundSetOutOfRange();
    return Smeta->RoundToText(value, code, level ? level : PriceLevel, noGrouping, emptyZero);
}

unsigned char CcSmetaElementCalc::ResolvePriceLevel(unsigned char level) const
{
    // Unlike SelectLevel, passes over the element's own level and never throws: it returns 0
    // without an estimate, and a nonzero argument unchecked.
    return level != 0 ? level : Smeta ? Smeta->GetPriceLevel() : 0;
}

const CcDefPriceTypes& CcSmetaElementCalc::GetDefPriceTypes() const
{
    if (!Smeta)
        throw CcExc_DefPriceTypes();
    return Smeta->GetDefPriceTypes();
}

bool CcSmetaElementCalc::IsEquipment() const
{
    if (Equipment)
        return true;
    const auto letter = static_cast<unsigned char>(GetOprLetter());
    // Either value ends the test before the index is looked at.
    if (letter == 0 || letter == 255)
        return false;
    const auto index = static_cast<unsigned char>(GetOprIndex());
    // Both ends of the range count: 34 and 42 are equipment, 33 and 43 are not.
    return index == 14 || index == 15 || (index >= 34 && index <= 42);
}

void CcSmetaElementCalc::ClearPriceSets()
{
    PricesLevel1.Clear();
    Prices2Level1.Clear();
    Prices3Level1.Clear();
    PricesLevel2.Clear();
    Prices2Level2.Clear();
    Prices3Level2.Clear();
    // The common set goes with the six level sets. The level values are not touched; Reset clears
    // those separately.
    CommonPrices.Clear();
}

void CcSmetaElementCalc::CalcQuantityByExecutors(const CcExecutors& executors, const CcMonths& months)
{
    long double quantity = 0;
    // Modes 2, 3 and 4 each take one stored value as it is. The others add up values by executor
    // and month: mode 1 over all executors, the rest over the selected ones. With two selected
    // executors and two counted months, four values are added; with none, the quantity is 0.
    switch (executors.GetMode()) {
    case 2:
        quantity = GetValue(-100);
        break;
    case 3:
        quantity = GetValue(-101);
        break;
    case 4:
        quantity = GetValue(-104);
        break;
    default: {
        const bool all = executors.GetMode() == 1;
        for (const auto& [executor, info] : executors.items()) {
            if (!all && !info.IsSelected())
                continue;
            for (signed char month = 1; month <= 12; ++month) {
                if (months.Counts(month))
                    quantity += GetValueByKind(executor, month);
            }
        }
        break;
    }
    }
    // Storing through SetValue marks the element and its estimate as not calculated, so this has
    // to run before the calculation that uses the quantity.
    SetValue(quantity, -2);
}

bool CcSmetaElementCalc::IsKod(const Str::CStr& kod) const
{
    return Str::SameCase(kod, Kod, true);
}

bool CcSmetaElementCalc::IsSmetaKind(char baseType, int kind) const
{
    if (!Smeta || Smeta->GetBaseType().GetLetter() != baseType)
        return false;
    // Kind 0 asks about the base type alone; any other kind also requires the element's price type
    // to equal the estimate's default for that kind.
    return kind == 0 || PriceType == Smeta->GetDefPriceTypes().Get(kind);
}

// ---- CcSmetaIndex ----

CcSmetaIndex::CcSmetaIndex(const CcSmetaElement& source) : CcSmetaElement(source)
{
    // The base constructor copies only the common part. Index values are added when the source
    // really is an index; from any other element the set stays as constructed.
    if (const auto* index = dynamic_cast<const CcSmetaIndex*>(&source))
        IndexValues = index->IndexValues;
}

void CcSmetaIndex::Clear()
{
    IndexValues.Clear();
    CcSmetaElement::Clear();
}

} // namespace LocalSmetaCalculation
