#include "calculation/TForm1CalcTexts.h"

#include "basefiles/TForm1Texts.h"
#include "core/CStr.h"
#include "core/Rounding.h"
#include "core/WResurs.h"
#include "ground/PositionRecords.h"

#include <array>
#include <cmath>
#include <cstring>

using LocalSmetaCalculation::CcPrices;

int TForm1CalcTexts::WriteValueBytes(long double value, int digits, char* out)
{
    // WriteValue's text is Str::FloatToStr of the value rounded: "%.*Lf" at
    // 15 less its integer digits, trailing zeros and point cut.
    if (std::fabs(value) < 1e-8L)
        return 0;
    if (digits < 0 || digits > 14 || !std::isfinite(value))
        return -1;
    const long double rounded = rounding::halfAwayTolerantFast(value, digits);
    const long double whole = std::fabs(std::trunc(rounded));
    if (!(whole < 1e15L))
        return -1;
    int wholeDigits = 1;
    for (long double limit = 10; whole >= limit; limit *= 10)
        ++wholeDigits;
    const int shown = 15 - wholeDigits;
    if (digits > shown)
        return -1;
    // The printed digits are those of m / 10^digits when the rounded value
    // lies within a quarter of the last printed place of it (the scaling by
    // 10^shown errs by less than 1e-4 below 1e15).
    const long long m = std::llround(rounded * rounding::kTens[size_t(digits)]);
    const long double printed = static_cast<long double>(m) * rounding::kTens[size_t(shown - digits)];
    if (!(std::fabs(rounded * rounding::kTens[size_t(shown)] - printed) < 0.25L))
        return -1;
    char* at = out;
    if (std::signbit(rounded))
        *at++ = '-';
    unsigned long long u = static_cast<unsigned long long>(m < 0 ? -m : m);
    char fraction[16];
    for (int i = digits - 1; i >= 0; --i) {
        fraction[i] = char('0' + u % 10);
        u /= 10;
    }
    char integer[20];
    int n = 0;
    do {
        integer[n++] = char('0' + u % 10);
        u /= 10;
    } while (u > 0);
    while (n > 0)
        *at++ = integer[--n];
    int kept = digits;
    while (kept > 0 && fraction[kept - 1] == '0')
        --kept;
    if (kept > 0) {
        *at++ = '.';
        std::memcpy(at, fraction, size_t(kept));
        at += kept;
    }
    return int(at - out);
}

QString TForm1CalcTexts::WriteValue(long double value, int digits)
{
    char bytes[32];
    const int n = WriteValueBytes(value, digits, bytes);
    return n >= 0 ? QString::fromLatin1(bytes, n) : TForm1Texts::ResultText(value, digits);
}

QString TForm1CalcTexts::WriteUnrounded(long double value)
{
    if (std::fabs(value) < 1e-8L)
        return {};
    return Str::FloatToStr(value, 20);
}

TForm1CalcTexts::Texts TForm1CalcTexts::MakeCalcResultTexts(const CcPrices& prices, const QString& kod,
                                                            long double altTotal, bool useSetTotal, bool mtsn,
                                                            int digits)
{
    Texts t;
    const int keys[] = {1, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i)
        t[size_t(i)] = WriteValue(prices.GetValue(keys[i]), digits);
    t[Equipment] = WriteValue(prices.GetValue(14), digits);
    t[Overheads] = WriteValue(prices.GetValue(301), digits);
    t[Profit] = WriteValue(prices.GetValue(302), digits);
    t[Materials] = WriteValue(prices.GetValue(8005) + prices.GetValue(8006), digits);
    const long double equipment = prices.GetValue(14);
    if (WResurs::IsKodU(kod)) {
        const long double total =
            !mtsn || useSetTotal ? rounding::halfAwayTolerant(prices.GetValue(1), digits) : altTotal;
        if (std::fabs(total) < 1e-8L) {
            t[C1].clear();
            t[Total].clear();
        } else {
            t[C1] = Str::FloatToStr(total, 20);
            t[Total] = WriteValue(total - equipment, digits);
        }
    } else {
        const long double c1 = prices.GetValue(1);
        t[Total] = std::fabs(c1) < 1e-8L ? QString() : WriteValue(c1 - equipment, digits);
    }
    return t;
}

namespace {

// QChar::isSpace without its table look-up for the letters of a code: no
// character from U+0100 up to U+167F is a space.
bool isSpace(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x100 && u < 0x1680) ? false : c.isSpace();
}

QStringView trimmed(QStringView k)
{
    while (!k.isEmpty() && isSpace(k.front()))
        k = k.sliced(1);
    while (!k.isEmpty() && isSpace(k.back()))
        k.chop(1);
    return k;
}

// Where a special code's values go in Special: х90-0001 at 0, с900-0001 at 3,
// с900-0002 at 5; -1 for any other code.
int specialSlot(const QString& kod)
{
    const QStringView k = trimmed(kod);
    // Told apart cheaply first: the rows of a grid's rates pass here by the
    // hundred thousand.
    if ((k.size() != 8 && k.size() != 9) || k[1] != u'9')
        return -1;
    // Past the letter only digits and a dash, which have no other case.
    const char32_t letter = QChar::toCaseFolded(char32_t(k[0].unicode()));
    if (k.size() == 8)
        return letter == U'х' && k.sliced(1) == QStringView(u"90-0001") ? 0 : -1;
    if (letter != U'с' || k.sliced(1, 7) != QStringView(u"900-000"))
        return -1;
    return k[8] == u'1' ? 3 : k[8] == u'2' ? 5 : -1;
}

} // namespace

TForm1CalcTexts::Special TForm1CalcTexts::GetSpecialResursValues(const std::vector<PositionRecords::RV>& rows)
{
    Special out{};
    for (const PositionRecords::RV& row : rows) {
        const int slot = specialSlot(row.Kod);
        if (slot < 0)
            continue;
        out[size_t(slot)] = row.Cena1;
        out[size_t(slot) + 1] = row.Cena2;
        if (slot == 0)
            out[2] = row.TRUD_4;
    }
    return out;
}

bool TForm1CalcTexts::IsSpecialResurs(const QString& kod)
{
    return specialSlot(kod) >= 0;
}
