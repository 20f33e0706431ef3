/*
 * Converts typed ABC codes to packed keys, checks the values of a new code and stores them as a
 * record of two linked tables. A name longer than NAIM is split at that width: the rest becomes a
 * row of the second table, and N_NAIM keeps that row's number in packed form, by which GetFullName
 * joins the halves again. Refusal must have returned an empty text before Append is called,
 * because Append parses the same values without reporting a failure. The object keeps no table of
 * its own; the callers pass them in, and their current records may move.
 */
#include "references/TAbcBook.h"

#include "core/TCommonDLL.h"
#include "core/WString.h"
#include "domain/PositionKey.h"
#include "domain/ResursKodParser.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/PostOrCancel.h"
#include "platform/dbf/Table.h"
#include "platform/dbf/TagScope.h"

#include <QRegularExpression>

namespace {

// Written by Append where a three-byte field has no value, such as an empty mass or the N_NAIM of
// a name that fits in one field.
const QByteArray kEmpty3("\x11\x11\x11", 3);

} // namespace

QChar TAbcBook::TypedChar(QChar typed)
{
    static const struct {
        char16_t from, to;
    } map[] = {{u'A', u'А'}, {u'B', u'В'}, {u'C', u'С'}, {u'E', u'Е'}, {u'H', u'Н'}, {u'K', u'К'}, {u'M', u'М'},
               {u'O', u'О'}, {u'P', u'Р'}, {u'T', u'Т'}, {u'X', u'Х'}, {u'{', u'Х'}, {u'[', u'х'}, {u'J', u'О'}};
    // Upper-casing first lets the table list the Latin letters once: 'c' becomes 'C' and then the
    // Cyrillic letter. A character not listed comes back merely upper-cased, so 'd' gives 'D'.
    const QChar upper = typed.toUpper();
    for (const auto& m : map)
        if (upper == QChar(m.from))
            return QChar(m.to);
    return upper;
}

QString TAbcBook::VisibleCode(dbf::Table& abc) const
{
    return QStringLiteral("А") +
           QString::fromLatin1(m_dll.Upacks_r(abc.FieldByName("KOD_ABC").AsString(), 6)).trimmed();
}

QByteArray TAbcBook::MakeKodKey(const QString& typed) const
{
    QString digits = typed.trimmed();
    if (!digits.isEmpty() && (digits[0] == u'А' || digits[0] == u'а' || digits[0] == u'A' || digits[0] == u'a'))
        digits = digits.mid(1).trimmed();
    if (digits.isEmpty() || digits.size() > 6)
        return {};
    // Padding on the left repeats the stored form: "А123" becomes "123", then three blanks and
    // "123", then the packed key. VisibleCode trims the same blanks off again.
    return m_dll.Upacks_u(digits.rightJustified(6, u' ').toLatin1());
}

QString TAbcBook::GetFullName(dbf::Table& abc, dbf::Table* rest) const
{
    const dbf::Field& naim = abc.FieldByName("NAIM");
    QByteArray text = naim.AsString();
    while (text.endsWith(' '))
        text.chop(1);
    if (text.size() < naim.Size())
        text += ' ';
    const long n = QString::fromLatin1(m_dll.Upacks_r(abc.FieldByName("N_NAIM").AsString(), 6)).trimmed().toLong();
    if (n > 0 && rest && rest->Active()) {
        rest->First();
        // Row n is reached by n - 1 moves from the first, so 5 means four moves. This needs the
        // rest table in record order with no row skipped before n. If fewer moves were possible,
        // the row does not exist and the name stays without its continuation.
        if (!rest->Eof() && rest->MoveBy(int(n - 1)) == int(n - 1))
            text += rest->FieldByName("NAIM").AsString();
    }
    QString out = CodePage::fromOem(text);
    while (out.endsWith(u' '))
        out.chop(1);
    return out;
}

bool TAbcBook::isNumber(const QString& text)
{
    // Accepts "12", "12.", "12.5" and ".5"; refuses a sign, a decimal comma, a lone point and an
    // empty text.
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d*)?$|^\\.\\d+$"));
    return number.match(text).hasMatch();
}

QByteArray TAbcBook::packed(const QString& text, dbf::Table& t, const char* field) const
{
    return PackFieldText(m_dll, text, 2 * t.FieldByName(field).Size());
}

bool TAbcBook::Exists(dbf::Table& abc, const QByteArray& key) const
{
    TagScope tag(abc, QStringLiteral("ABC_IND"));
    const dbf::Bookmark at = abc.GetBookmark();
    const bool found = abc.FindKey({key});
    // After a miss the cursor returns to where it stood; after a hit it stays on the record found.
    if (!found)
        abc.GotoBookmark(at);
    return found;
}

QString TAbcBook::Refusal(const NewCode& code, dbf::Table& abc, dbf::Table& rest, const QString& baseType) const
{
    if (MakeKodKey(code.kod).isEmpty())
        return QStringLiteral("Код АВС: от одной до шести цифр после буквы А");
    // An empty resource code is allowed; Append then stores its default key.
    const QString res = code.resursKod.trimmed();
    if (!res.isEmpty() && !kod::ParseResursKod(m_dll, res, '4', baseType))
        return QStringLiteral("Код ресурса: ") + res + QStringLiteral(" не разобран");
    const struct {
        const QString& text;
        const char* field;
        const char* label;
        bool optional;
    } numbers[] = {{code.kPriv, "K_SBOR", "К прив. (ресурса)", false},
                   {code.massa, "MAS", "Масса", true},
                   {code.kPrivOkp, "K_OKP", "К прив. (ОКП)", false}};
    for (const auto& n : numbers) {
        const QString t = n.text.trimmed();
        if (t.isEmpty() && n.optional)
            continue;
        // Two characters go into a byte, so a field of 3 bytes takes "12.345" but not "123.456",
        // which has seven.
        if (!isNumber(t) || t.size() > 2 * abc.FieldByName(n.field).Size())
            return QString::fromUtf8(n.label) + QStringLiteral(": не число или длиннее поля: ") + t;
    }
    const QString okp = code.kodOkp.trimmed();
    if (okp.size() > 10 || !QRegularExpression(QStringLiteral("^\\d*$")).match(okp).hasMatch())
        return QStringLiteral("Код ОКП: не более десяти цифр");
    // Trimmed exactly as in Append, so the length tested here is the length that will be stored.
    const QString name = WString::TrimCrLf(code.naim.trimmed());
    if (name.size() > abc.FieldByName("NAIM").Size() + rest.FieldByName("NAIM").Size())
        return QStringLiteral("Наименование: длиннее %1 знаков")
            .arg(abc.FieldByName("NAIM").Size() + rest.FieldByName("NAIM").Size());
    return {};
}

void TAbcBook::Append(dbf::Table& abc, dbf::Table& rest, const NewCode& code, const QString& baseType) const
{
    PositionKey key{" ", kEmpty3, QByteArray("\x20\x11\x11", 3), QByteArray("\x11\x11\x20", 3)};
    // A code that does not parse leaves the default key in place without a word, which is why
    // Refusal has to come first.
    if (const QString res = code.resursKod.trimmed(); !res.isEmpty())
        if (const auto parts = kod::ParseResursKod(m_dll, res, '4', baseType))
            key = {parts->tip, parts->sbor, parts->tabl, parts->poz};
    const QString name = WString::TrimCrLf(code.naim.trimmed());
    const int first = abc.FieldByName("NAIM").Size();
    const QString head = name.left(first), tail = name.mid(first, rest.FieldByName("NAIM").Size());
    QByteArray nNaim = kEmpty3;
    // The rest row is posted before the main record because its record number is needed for
    // N_NAIM. With a NAIM of 60, a name of 100 characters leaves 40 for this row; a tail of blanks
    // makes no row.
    if (!tail.trimmed().isEmpty()) {
        rest.Append();
        rest.FieldByName("NAIM").SetAsString(CodePage::toOem(tail));
        PostOrCancel(rest);
        nNaim = packed(QString::number(rest.RecNo()), abc, "N_NAIM");
    }
    const QString massa = code.massa.trimmed();
    abc.Append();
    abc.FieldByName("TIP").SetAsString(key.tip);
    abc.FieldByName("SBOR").SetAsString(key.sbor);
    abc.FieldByName("TABL").SetAsString(key.tabl);
    abc.FieldByName("POZ").SetAsString(key.poz);
    // Short codes are completed with zeros on the right: "123" is stored as "1230000000", an empty
    // code as ten zeros.
    abc.FieldByName("KOD_OKP").SetAsString(packed(code.kodOkp.trimmed().leftJustified(10, u'0'), abc, "KOD_OKP"));
    abc.FieldByName("KOD_ABC").SetAsString(MakeKodKey(code.kod));
    abc.FieldByName("NAIM").SetAsString(CodePage::toOem(head));
    abc.FieldByName("KEI").SetAsString(code.kei.isEmpty() ? QByteArray(" ") : code.kei);
    abc.FieldByName("MAS").SetAsString(massa.isEmpty() ? kEmpty3 : packed(massa, abc, "MAS"));
    abc.FieldByName("N_NAIM").SetAsString(nNaim);
    abc.FieldByName("K_SBOR").SetAsString(packed(code.kPriv.trimmed(), abc, "K_SBOR"));
    abc.FieldByName("K_OKP").SetAsString(packed(code.kPrivOkp.trimmed(), abc, "K_OKP"));
    PostOrCancel(abc);
}
