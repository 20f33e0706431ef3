// The shown code of a norm.

#include "pricing/CcNorma.h"

namespace LocalSmetaCalculation {

namespace {

// The value of the leading digits; 0 when there are none, capped above 999999.
int leadingNumber(QStringView text)
{
    int value = 0;
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            break;
        value = value > 999999 ? value : value * 10 + (ch.unicode() - u'0');
    }
    return value;
}

// The collection number of a code: the part before its first "-" (when the
// "-" is not first), without a leading non-digit.
int collectionOf(const Str::CStr& kod)
{
    QStringView part = kod;
    const qsizetype dash = part.indexOf(u'-');
    if (dash > 0)
        part = part.first(dash);
    if (!part.isEmpty() && (part.front() < u'0' || part.front() > u'9'))
        part = part.sliced(1);
    return leadingNumber(part);
}

// Labour codes: the part after the sixth character, its number before the
// "-" without leading zeros, then "." and the rest.
Str::CStr reshapeLabour(const Str::CStr& b)
{
    const Str::CStr j = b.mid(6);
    const qsizetype d = j.indexOf(u'-');
    if (d <= 0)
        return j;
    Str::CStr k;
    if (j.startsWith(u'0')) {
        qsizetype i = 0;
        while (i < d && (j[i] == u'0' || j[i] == u'-'))
            ++i;
        k = i < d ? Str::CStr(j.mid(i, d - 1)) : Str::CStr("0");
    } else {
        k = j.left(d);
    }
    return k + "." + j.mid(d + 1);
}

} // namespace

Str::CStr CcNorma::FormatShowKod(Str::CStr kod, Str::CStr number, bool blank)
{
    kod.Trim();
    if (kod.isEmpty() || number.isEmpty())
        return blank ? "ГЭСН " : "ГЭСН";
    const int n = leadingNumber(number);
    Str::CStr sys = n >= 7000 ? "ТЕР" : n >= 4000 ? "ФЕР" : "ГЭСН";
    const Str::CStr pre = n >= 7000 ? "Т" : n >= 4000 ? "Ф" : "";
    const QChar letter = Str::UpperCase(kod.Left(1)).front();
    const int c = collectionOf(kod);
    const bool inRange = c >= 0 && c <= 999999;
    if (inRange) {
        if (letter == u'Е') {
            if (c >= 51 && c <= 69)
                sys += "р";
            else if (c >= 300 && c <= 349)
                sys.clear();
        } else if (letter == u'Ц') {
            if (c >= 100 && c <= 109)
                sys += "п";
            else if (c == 41)
                sys += "мр";
            else
                sys += "м";
        } else if (letter == u'С') {
            sys = pre + "ССЦ";
        } else if (letter == u'Х') {
            sys = c >= 310 && c <= 411 ? Str::CStr() : pre + "СЦЭСМ";
        } else if (letter == u'П') {
            sys = "Прейскурант";
        }
    }
    Str::CStr b = kod.mid(1);
    if (letter == u'З') {
        if (c == 0)
            b = b == u"000-0001" ? Str::CStr("1") : reshapeLabour(b);
        else if (c == 1000 && b == u"1000-0001")
            b = "2";
        else if (c == 1000 && b.mid(6).indexOf(u'-') > 0)
            b = reshapeLabour(b);
    } else if (letter == u'Х') {
        const qsizetype dash = b.indexOf(u'-');
        if (dash > 0)
            b.remove(dash, 1);
    } else if (letter == u'Ц' && c >= 100 && c <= 109) {
        b.remove(0, 1);
    }
    return sys + (blank ? " " : "") + b;
}

} // namespace LocalSmetaCalculation
