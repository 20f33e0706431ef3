/*
 * Applies the print form's settings to texts: prices, table titles, units, measures, heading fonts
 * and cell borders. The functions hold no state and take their switches from the TFlags passed in.
 * FormatPrice treats resources separately from other kinds, using IsBlank for the former and
 * readsAsZero for the latter. Where flags compete, the order of the tests decides which one wins.
 */
#include "reports/collections/SborFormTexts.h"

#include <QString>

namespace nsPrintSbor::SborFormTexts {

bool IsBlank(const Str::CStr& text)
{
    // An empty text counts as blank; a tab does not.
    for (QChar c : text)
        if (c != u' ')
            return false;
    return true;
}

namespace {

// A text that does not begin with a number reads as 0.
bool readsAsZero(const QString& text)
{
    QString t = text.trimmed();
    qsizetype n = 0;
    // Takes the leading run of digits and separators, with a sign allowed in first place: "12,5 x"
    // is read as 12.5. A run that does not convert, such as "-" or "1.2.3", counts as zero.
    while (n < t.size() &&
           (t[n].isDigit() || t[n] == u'.' || t[n] == u',' || (n == 0 && (t[n] == u'-' || t[n] == u'+'))))
        ++n;
    t = t.left(n).replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return !ok || (v < 1e-8 && v > -1e-8);
}

} // namespace

Str::CStr FormatPrice(char16_t kind, const Str::CStr& text, const TFlags& f)
{
    QString out = text;
    // Resources come either by their letter or as 13, the value of ResourceKind in the flat list.
    // Their zeros are kept, and an empty field, held as a tab, prints as nothing.
    if (kind == u'R' || kind == 13) {
        if (out == u"\t")
            out.clear();
        else if (f.SbrnShowBracketForResurs && !IsBlank(out))
            out = u'(' + out + u')';
    } else if (out.isEmpty() || out == u"\t" || readsAsZero(out)) {
        // "0,00" becomes "-" or an empty text, depending on the flag.
        out = f.SbrnShowDeficeInsteadtZero ? QStringLiteral("-") : QString();
    }
    out.replace(u'.', u',');
    return out;
}

Str::CStr FormatTableTitle(const Str::CStr& text, const TFlags& f)
{
    QString t = text;
    t.replace(u'~', u'.');
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i] >= u'0' && t[i] <= u'9') {
            if (i > 0)
                t.remove(i - 1, 1);
            break;
        }
    if (f.TablUpperCase)
        t = t.toUpper();
    else
        t.replace(QStringLiteral("ТАБЛИЦА"), QStringLiteral("Таблица"));
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return t;
}

int ParseAtNumber(Str::CStr& text)
{
    if (!text.contains(QStringLiteral("@@")))
        return -1;
    const qsizetype blank = text.indexOf(u' ');
    // "@@3 abc" leaves "abc" in the caller's text; with no blank the text becomes empty. The
    // result tells whether the marker was there, and without it the text is untouched.
    text = blank < 0 ? QString() : text.mid(blank).trimmed();
    return 0;
}

Str::CStr MakeEIText(const Str::CStr& unit, const TFlags& f)
{
    const QString u = f.SbrnSelectEIBracket ? u'(' + unit + u')' : QString(unit);
    return (f.SbrnDelimeterEIComa ? QStringLiteral(", ") : QStringLiteral(" / ")) + u;
}

Str::CStr CutZeroKopecks(const Str::CStr& text)
{
    // Expects a decimal comma, so it belongs after the dot has been replaced: "12,00" gives "12",
    // but "12.00" stays.
    const qsizetype at = text.indexOf(QStringLiteral(",00"));
    return at < 0 ? text : Str::CStr(text.left(at));
}

Str::CStr IzmeritelText(const Str::CStr& text, const TFlags& f)
{
    QString t = text.trimmed();
    const qsizetype at = t.indexOf(QStringLiteral("Измеритель:"), 0, Qt::CaseInsensitive);
    if (at >= 0)
        t = t.remove(at, QStringLiteral("Измеритель:").size()).trimmed();
    // Deleting takes precedence over adding. Adding turns "m" into "1 m" and leaves "100 m";
    // deleting turns "1 m" into "m" and leaves "10 m", since the second character must be a space.
    if (!f.Delete1WithSpace) {
        if (f.Add1WithSpace && !t.isEmpty() && !(t[0] >= u'0' && t[0] <= u'9'))
            t = QStringLiteral("1 ") + t;
    } else if (t.size() >= 2 && t[0] == u'1' && t[1] == u' ') {
        t = t.mid(2);
    }
    return t;
}

THeadingFont HeadingFont(char16_t letter)
{
    THeadingFont h;
    // From 'C' on, the size falls by 2 per letter: 'C' is 67, giving 48 - 2 * 3 = 42, and 'D'
    // gives 40.
    h.Size = letter == u'A' ? 32 : letter == u'B' ? 26 : 48 - 2 * (int(letter) - 64);
    h.Italic = letter == u'A' || letter == u'B';
    h.Bold = letter == u'B';
    return h;
}

int NeuchtResFontSize(int pageSize, bool adjust)
{
    return adjust ? pageSize - 2 : pageSize;
}

TBorders ApplyBorders(TBorders b, const TFlags& f)
{
    // Hiding wins over showing all, and showing all over the partial grid. The partial flags only
    // switch sides on; the remaining sides keep the caller's values.
    if (f.TablSetkaHide)
        return {};
    if (f.TablSetkaShowAll)
        return {true, true, true, true};
    if (!f.TablSetkaShowPart)
        return b;
    if (f.TablSetkaShowPartVert)
        b.Left = b.Right = true;
    if (f.TablSetkaShowPartHoriz)
        b.Top = b.Bottom = true;
    return b;
}

} // namespace nsPrintSbor::SborFormTexts
