// WKnigaIDCodes: the categories, codes, ranges, collection kinds, names over
// rows and captions of the contents.
#include "contents/WKnigaIDCodes.h"

#include "contents/ContentsKeys.h"

#include "core/ClGetKod.h"
#include "core/ContinuedName.h"
#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "domain/WNameDictionary.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"

#include <utility>
#include <vector>

namespace {

// Drops the whole run of dashes at the end, so "Е5--" becomes "Е5"; dashes inside the code stay,
// and a text of dashes alone ends empty.
QString chopTrailingDashes(QString code)
{
    while (code.endsWith(u'-'))
        code.chop(1);
    return code;
}

// Trims both ends, so that blanks around an unpacked number do not come between it and the letter
// or point it is joined to.
QString digits(const QByteArray& unpacked)
{
    return QString::fromLatin1(unpacked).trimmed();
}

} // namespace

const std::array<WKnigaIDCodes::Category, WKnigaIDCodes::kCategoryCount>& WKnigaIDCodes::Categories()
{
    // Built once, on the first call, and shared by all callers afterwards. The row order is part
    // of the contract: kMontagOborud (2), kPuskonaladRaboty (4) and kNeVOglavlenii (18) are plain
    // row numbers, so a row inserted or moved here must be matched in those constants.
    static const std::array<Category, kCategoryCount> table = [] {
        const struct {
            const char16_t* name;
            const char16_t* letter;
        } rows[kCategoryCount] = {
            {u"Строительные работы", u"Е"},
            {u"Ремонтно-строительные работы", u"р"},
            {u"Монтаж оборудования", u"м"},
            {u"Техническое обслуживание и ремонт", u"т"},
            {u"Пусконаладочные работы", u"п"},
            {u"Реставрационные работы", u"Р"},
            {u"Техническая эксплуатация зданий и сооружений", u"Э"},
            {u"Ремонт оборудования", u"о"},
            {u"Затраты труда", u"З"},
            {u"Эксплуатация машин", u"Х"},
            {u"Материалы, изделия и конструкции", u"С"},
            {u"Прейскуранты", u"П"},
            {u"Оборудование", u"О"},
            {u"Перевозка грузов, транспортные затраты", u"Т"},
            {u"Железнодорожная перевозка", u"Ж"},
            {u"Укрупненные нормативы", u"У"},
            {u"Индивидуальные нормы и расценки", u"И"},
            {u"Прочие нормы и расценки", u"*"},
            {u"Позиции не попавшие в оглавление", u""},
        };
        std::array<Category, kCategoryCount> out;
        for (int i = 0; i < kCategoryCount; ++i) {
            Category& c = out[size_t(i)];
            c.Name = QString::fromUtf16(rows[i].name);
            c.Letter = QString::fromUtf16(rows[i].letter);
            // Every key is four bytes long. The last row has no letter, so its first byte is a
            // fourth 0x11 instead; without this case its key would come out one byte short.
            c.Key = c.Letter.isEmpty() ? QByteArray(4, '\x11') : WString::CharToOem(c.Letter) + QByteArray(3, '\x11');
        }
        return out;
    }();
    return table;
}

WKnigaIDCodes::WKnigaIDCodes(const TCommonDLL& dll, const QString& baseType) : m_dll(dll), m_baseType(baseType) {}

bool WKnigaIDCodes::IsCategoryKey(const QByteArray& text)
{
    // The loop ends before kNeVOglavlenii, so the key of the last category gives false. The
    // comparison is exact: a key with bytes cut off or added does not match.
    for (int row = 0; row < kNeVOglavlenii; ++row)
        if (Categories()[size_t(row)].Key == text)
            return true;
    return false;
}

char WKnigaIDCodes::Kind() const
{
    // A first character outside Latin-1 gives 0 too, the same as an empty base type; such bases
    // take the general branches below, not those of '4', 'M' or 'G'.
    return m_baseType.isEmpty() ? char(0) : m_baseType.at(0).toLatin1();
}

QString WKnigaIDCodes::MakeNodeKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                   KodForm form) const
{
    if (form == KodForm::Node && (tip.isEmpty() || tip == " "))
        return {};
    QString code;
    // Kind '4' is printed from one joined key, so each part is padded to its width (1, 3, 3);
    // otherwise a part that had lost its trailing blanks would shift the next one. Only TIP is
    // recoded to 1251: SBOR and TABL are packed bytes, not text.
    if (Kind() == '4') {
        const QByteArray key =
            CodePage::oemToAnsi(WString::PadRight(tip, 1)) + WString::PadRight(sbor, 3) + WString::PadRight(tabl, 3);
        try {
            code = CodePage::fromOem(m_dll.Sbor_NORM_up(key, Kind())).trimmed();
        } catch (const ECommonDll&) {
            code.clear();
        }
    } else {
        // The Table form pads SBOR and TABL to their stored width, while the Node form hands them
        // on just as they were read.
        const bool padded = form == KodForm::Table;
        const ClGetKod::Parts parts{
            tip, padded ? WString::PadRight(sbor, 3) : sbor, padded ? WString::PadRight(tabl, 3) : tabl, {}};
        // Whatever MakeKod left in the text is dropped on failure, so the caller gets an empty
        // code and not a partial one.
        if (!ClGetKod(m_dll, m_baseType).MakeKod(parts, Kind(), code))
            code.clear();
    }
    return chopTrailingDashes(code);
}

QString WKnigaIDCodes::MakeSbornikKod(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl,
                                      bool trimRight) const
{
    QString code = CodePage::fromOem(tip);
    if (Kind() == 'M') {
        // The first byte of SBOR holds the two places before the point, the next two bytes the
        // four places after it. Е3.12 is stored as " 3" and "  12", which trim to "3" and "12".
        // ParseKodBound builds the same 2+4 layout, so the two must change together.
        code += digits(m_dll.Upacks_r(sbor.left(1), 2)) + u'.' + digits(m_dll.Upacks_r(sbor.mid(1, 2), 4));
    } else {
        code += digits(m_dll.Upacks_r(sbor, 6));
        if (Kind() == '4' && !tabl.isEmpty() && tabl.at(0) != ' ')
            code += u'-' + CodePage::fromOem(tabl.left(1));
    }
    if (trimRight) {
        // Only the right end is cut: a blank TIP before a number stays as a leading blank.
        while (!code.isEmpty() && code.back().isSpace())
            code.chop(1);
    }
    return code;
}

WKnigaIDCodes::KodBound WKnigaIDCodes::ParseKodBound(const QString& text) const
{
    KodBound bound;
    bound.TIP = CodePage::toOem(text.left(1));
    // Kind 'M' needs seven characters after the letter (two, the point, four), the others six.
    // Anything beyond is ignored, so a dash and table letter count only within those six.
    QString rest = text.mid(1, Kind() == 'M' ? 7 : 6);
    QString number;
    if (Kind() == 'M') {
        const qsizetype point = rest.indexOf(u'.');
        const QString before = point < 0 ? rest : rest.left(point);
        const QString after = point < 0 ? QString() : rest.mid(point + 1, 4);
        // Each side is aligned to the right in its own field: "0.0" becomes " 0   0" and "99.9999"
        // becomes "999999". Without a point the last four places are blank.
        number = before.rightJustified(2, u' ') + after.rightJustified(4, u' ');
    } else {
        if (Kind() != 'G') {
            if (const qsizetype dash = rest.indexOf(u'-'); dash >= 0) {
                // The letter is taken before the text is cut at the dash, since the cut removes
                // it. For "Е5-Р" TABL becomes "Р" and the number "5".
                bound.TABL = CodePage::toOem(rest.mid(dash + 1, 1));
                rest.truncate(dash);
            }
        }
        // Alignment to the right keeps the places of short and long numbers under each other, "50"
        // as "    50" and "100" as "   100", which the bytewise comparison of range keys relies
        // on.
        number = rest.rightJustified(6, u' ');
    }
    bound.SBOR = m_dll.Upacks_u(number.toLatin1());
    return bound;
}

WKnigaIDCodes::KodDiapason WKnigaIDCodes::MakeDiapason(const QString& from, const QString& to) const
{
    KodDiapason d;
    d.From = from;
    d.To = to;
    d.FromParts = ParseKodBound(from);
    d.ToParts = ParseKodBound(to);
    // A bound without a table letter gives a shorter key, which sorts before the same collection
    // with a letter. So Е5 as a lower bound admits Е5-Р, while Е50 as an upper bound leaves out
    // Е50 with any letter.
    d.FromKey = d.FromParts.TIP + d.FromParts.SBOR + GetKodLetter(d.FromParts.TABL);
    d.ToKey = d.ToParts.TIP + d.ToParts.SBOR + GetKodLetter(d.ToParts.TABL);
    return d;
}

QByteArray WKnigaIDCodes::MakeRangeKey(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl)
{
    return tip + WString::PadRight(sbor, 3) + GetKodLetter(WString::PadRight(tabl, 3));
}

QByteArray WKnigaIDCodes::GetKodLetter(QByteArrayView tabl)
{
    if (tabl.isEmpty())
        return {};
    // 1251: "А".."Я" are C0..DF, "а".."я" E0..FF.
    const QByteArray ansi = CodePage::oemToAnsi(tabl);
    // The first byte decides in most cases: "А" with two blanks is C0 20 20, which lies between C0
    // and DF. "Ё" (A8) and "ё" (B8) lie outside both ranges and give no letter.
    const bool capital = ansi >= QByteArray("\xC0") && ansi <= QByteArray("\xDF");
    const bool small = ansi >= QByteArray("\xE0") && ansi <= QByteArray("\xFF");
    // The byte returned comes from the stored 866 text and not from the 1251 copy used for the
    // test, because the keys it is joined to are in 866.
    return capital || small ? tabl.first(1).toByteArray() : QByteArray();
}

int WKnigaIDCodes::CommonPrefixLength(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    int i = 0;
    // The length is tested before the characters are read, so equal texts stop at their end.
    // "Е12-1" and "Е12-3" share 4; case counts.
    while (i < n && a.at(i) == b.at(i))
        ++i;
    return i;
}

bool WKnigaIDCodes::IsKodInDiapason(const QByteArray& code, const QString& from, const QString& to) const
{
    const KodDiapason d = MakeDiapason(from, to);
    return d.Contains(code);
}

bool WKnigaIDCodes::IsSbornikKind(SbornikKind kind, const QByteArray& tip, const QByteArray& sbor,
                                  const QByteArray& tabl) const
{
    using R = std::pair<const char16_t*, const char16_t*>;
    std::vector<R> ranges;
    switch (kind) {
    case SbornikKind::Stroitel:
        // The gaps belong to other kinds: Е51 to Е79 to RemontnoStroitel, Е101 to Е130 to
        // Restavracia, and parts above Е299 to PerevozkaGruzov. Moving a bound here means checking
        // those lists too.
        ranges = {{u"Е0", u"Е50"}, {u"Е80", u"Е100"}, {u"Е131", u"Е299"}};
        break;
    case SbornikKind::RemontnoStroitel:
        ranges = {{u"Е51", u"Е79"}, {u"Р0", u"Р9999"}, {u"К0", u"К9999"}};
        break;
    case SbornikKind::Montag:
        // Ц41 to Ц49 are left to TechObslRemont and Ц100 to Ц150 to PuskoNaladka.
        ranges = {{u"Ц0", u"Ц40"}, {u"Ц50", u"Ц99"}, {u"Ц151", u"Ц999999"}};
        break;
    case SbornikKind::RemontOborudovanie:
        ranges = {{u"Б0", u"Б9999"}};
        break;
    case SbornikKind::PuskoNaladka:
        ranges = {{u"Ц100", u"Ц150"}};
        break;
    case SbornikKind::Restavracia:
        ranges = {{u"Е101", u"Е130"}};
        break;
    case SbornikKind::TechObslRemont:
        ranges = {{u"Ц41", u"Ц49"}};
        break;
    case SbornikKind::Ukrupnenka:
        // For a base kind other than 'G' and 'M' the list stays empty, so no collection is of this
        // kind.
        if (Kind() == 'G')
            ranges = {{u"У0", u"У999999"}};
        else if (Kind() == 'M')
            ranges = {{u"У0.0", u"У99.9999"}};
        break;
    case SbornikKind::TechExplZdanij:
        ranges = {{u"Э0", u"Э999999"}};
        break;
    case SbornikKind::PerevozkaGruzov:
        ranges = {{u"Х300", u"Х549"}, {u"Е300", u"Е349"}, {u"Е400", u"Е549"}, {u"Т0", u"Т999999"}};
        break;
    }
    // The letter of TABL counts only for a TABL of one Cyrillic letter or one beginning with it.
    const QByteArray code = tip + sbor + GetKodLetter(kniga::chopBlanks(tabl));
    // The bounds are parsed anew on each pass because their packed form depends on the current
    // base kind. One matching range is enough.
    for (const R& r : ranges)
        if (IsKodInDiapason(code, QString::fromUtf16(r.first), QString::fromUtf16(r.second)))
            return true;
    return false;
}

QString WKnigaIDCodes::GetNaimByID(dbf::Table& table, const QByteArray& id)
{
    // The identifier enters the key as given, whereas GetFullNaimByID first shapes it with
    // fieldKey.
    return ReadContinuedName(table, {id}).Text;
}

QString WKnigaIDCodes::GetFullNaimByID(dbf::Table& contents, const QByteArray& id)
{
    // The switch lives until the function returns, so the name is fully read before the previous
    // index comes back.
    kniga::IndexSwitch index(contents, QStringLiteral("IDR_IND"));
    return ReadContinuedName(contents, {kniga::fieldKey(contents, "ID", id)}).Text.trimmed();
}

QString WKnigaIDCodes::GetPositionNaim(dbf::Table& positions, dbf::Table& names, const PositionKey& key)
{
    return WNameDictionary::GetPositionNaim(positions, names, key);
}

QString WKnigaIDCodes::TableHead(const QString& prefix, const QString& tableCode)
{
    // The closing blank lets NodeCaption append the name directly. The result is never empty, even
    // for two blank parts, and NodeCaption takes any non-empty head; a table without a head
    // therefore needs an empty text there.
    return prefix.trimmed() + u' ' + tableCode.trimmed() + u' ';
}

QString WKnigaIDCodes::NodeCaption(char vid, const QString& kod, const QString& naim, const QString& tableHead)
{
    if (vid != 'T')
        return naim;
    if (!tableHead.isEmpty())
        return tableHead + naim;
    return kod.trimmed().isEmpty() ? naim : kod.trimmed() + u' ' + naim;
}

QString WKnigaIDCodes::KodCaption(const QString& kod, const QString& naim)
{
    return kod + QStringLiteral(": ") + naim;
}

QString WKnigaIDCodes::CaptionHead(const QString& caption)
{
    // The first colon ends the code, so colons within the name do no harm: "Е1-2: Трубы: стальные"
    // gives "Е1-2".
    const qsizetype colon = caption.indexOf(u':');
    return colon < 0 ? QString() : caption.left(colon).trimmed();
}
