/*
 * Turns typed norm and resource codes into the stored four-part key, and maps single typed
 * characters to Cyrillic. The first letter picks one of three routes: two pack fixed slices of the
 * code directly, the third lets the support library split, pack and print the code and compares
 * the print with the input. Errors of the library are turned into an empty result only on that
 * third route.
 */
#include "domain/ResursKodParser.h"

#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"

namespace kod {

namespace {

// The support library's SetDlina: blanks at the end, or cut to n.
QByteArray fit(QByteArray text, int n)
{
    if (text.size() > n)
        text.truncate(n);
    else if (text.size() < n)
        text.append(QByteArray(n - text.size(), ' '));
    return text;
}

bool isNameOrAbc(QChar first, const QString& openBaseType)
{
    if (first == u'н' || first == u'Н')
        return true;
    return openBaseType == u"4" && (first == u'а' || first == u'А');
}

} // namespace

std::optional<ClGetKod::Parts> ParseResursKod(const TCommonDLL& dll, const QString& code, char kind,
                                              const QString& openBaseType)
{
    if (code.isEmpty())
        return std::nullopt;
    const QByteArray oem = CodePage::toOem(code);
    const QChar first = code.front();
    if (isNameOrAbc(first, openBaseType)) {
        // The collection sits at the right: н5 gives five blanks and 5. Characters after the
        // seventh are dropped by mid.
        const QByteArray sbor = oem.mid(1, 6).rightJustified(6, ' ');
        return ClGetKod::Parts{oem.left(1), fit(dll.Upacks_u(sbor), 3), QByteArray(3, ' '), QByteArray(3, ' ')};
    }
    if (first == u'о' || first == u'О') {
        // Here the filling is on the right: о1234 gives 1234, ten zeros and four blanks.
        const QByteArray digits = oem.mid(1, 10).leftJustified(14, '0').leftJustified(18, ' ');
        const QByteArray packed = dll.Upacks_u(digits);
        return ClGetKod::Parts{oem.left(1), packed.mid(0, 3), packed.mid(3, 3), packed.mid(6, 3)};
    }
    try {
        QByteArray subtype;
        const QByteArray split = dll.razl_NORM(oem, subtype, kind);
        // A star key leaves before packing and before the print comparison below.
        if (split.startsWith('*'))
            return ClGetKod::Parts{split.left(1), split.mid(1, 3), split.mid(4, 3), split.mid(7, 3)};
        if (subtype.isEmpty())
            return std::nullopt;
        const QByteArray key = dll.upak_NORM(split, kind);
        ClGetKod::Parts parts{fit(key.left(1), 1), fit(key.mid(1, 3), 3), fit(key.mid(4, 3), 3), fit(key.mid(7, 3), 3)};
        // The printing call takes the letter in ANSI, while parts.tip stays in OEM for the stored
        // key, so only this copy is converted.
        const QByteArray letter = CodePage::oemToAnsi(parts.tip);
        const QString rebuilt =
            CodePage::fromOem(dll.Sbor_NORM_up(letter + parts.sbor + parts.tabl + parts.poz, kind)).trimmed();
        if (rebuilt != code || rebuilt.endsWith(u'-'))
            return std::nullopt;
        return parts;
    } catch (const ECommonDll&) {
        return std::nullopt;
    }
}

QChar ConvertKodChar(QChar typed)
{
    // The two strings are read in parallel by index, so a character added to one needs its partner
    // at the same place in the other.
    static constexpr char16_t kFrom[] = u"EeTtOoPpAaMmHhKkXxCcBb{[Jj,";
    static constexpr char16_t kTo[] = u"ЕеТтОоРрАаМмНнКкХхСсВвХхОо.";
    for (int i = 0; kFrom[i]; ++i)
        if (typed == QChar(kFrom[i]))
            return QChar(kTo[i]);
    return typed;
}

} // namespace kod
