// The conversions between printable codes and stored keys of TDmBase.

#include "contentsjobs/TDmBase.h"

#include "core/ClGetKod.h"
#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"

#include <cctype>

namespace {

// Pads with spaces on the left: "12" at width 6 gets four in front. Longer text is returned uncut,
// so callers limit the length themselves.
QByteArray alignRight(QByteArrayView text, int width)
{
    QByteArray out(text.toByteArray());
    if (out.size() < width)
        out.prepend(QByteArray(width - out.size(), ' '));
    return out;
}

QByteArray padRight(QByteArrayView text, int width)
{
    QByteArray out(text.toByteArray());
    if (out.size() < width)
        out.append(QByteArray(width - out.size(), ' '));
    return out;
}

QString unpacked(QByteArrayView packed, int digits)
{
    // Trimming removes the blanks that alignRight put in before packing.
    return QString::fromLatin1(commondll::upacksR(packed, digits)).trimmed();
}

// The type letters of rate collections, in 1251.
const QString& rateLetters()
{
    static const QString letters = QStringLiteral("ЕЦУРЭКБецурэкб");
    return letters;
}

} // namespace

QString TDmBase::HexText(QByteArrayView text)
{
    QString out;
    for (char c : text)
        out += QString::number(static_cast<unsigned char>(c), 16);
    return out;
}

TDmBase::StoredKey TDmBase::CodeToStoredKey(const QString& code) const
{
    StoredKey key;
    if (code.isEmpty())
        return key;
    key.type = CodePage::toOem(code.left(1));
    const QString rest = code.mid(1);
    QByteArray six;
    if (BaseKind == 'M') {
        // "Е9.12" gives " 9" and "  12", six characters together. Without a dot the whole rest is
        // the table part and the collection is two blanks.
        const qsizetype dot = rest.indexOf(u'.');
        const QString collection = dot < 0 ? QString() : rest.left(dot);
        const QString table = dot < 0 ? rest : rest.mid(dot + 1);
        if (collection.size() > 2 || table.size() > 4)
            throw EBaseLocExcept(QStringLiteral("Недопустимый код сборника: ") + code);
        six = alignRight(collection.toLatin1(), 2) + alignRight(table.toLatin1(), 4);
    } else {
        // Cut to six characters before the dash is sought, so a dash further on is ignored. Kind
        // 'G' keeps a dash inside the body; for other kinds "Е12-3" gives the body "12" and the
        // suffix "3".
        QString body = rest.left(6);
        if (BaseKind != 'G') {
            const qsizetype dash = body.indexOf(u'-');
            if (dash >= 0) {
                key.suffix = CodePage::toOem(body.mid(dash + 1, 1));
                body = body.left(dash);
            }
        }
        six = alignRight(body.toLatin1(), 6);
    }
    // The six characters are packed into the three of the stored field.
    key.packed = commondll::upacksU(six);
    return key;
}

QString TDmBase::StoredKeyToCode(const QByteArray& type, const QByteArray& packed, const QByteArray& suffix) const
{
    QString code = CodePage::fromOem(type);
    // Follows the packing split: the first byte holds the two collection digits, the next two
    // bytes the four table digits.
    if (BaseKind == 'M')
        return code + unpacked(packed.left(1), 2) + u'.' + unpacked(packed.mid(1, 2), 4);
    code += unpacked(packed.left(3), 6);
    if (BaseKind == '4' && !suffix.isEmpty() && suffix.at(0) != ' ')
        code += u'-' + CodePage::fromOem(suffix.left(1));
    return code;
}

QByteArray TDmBase::CodeToKeyCallback(const QString& code) const
{
    if (code.isEmpty())
        return {};
    // The suffix is left out, so codes that differ only in it share one key.
    const StoredKey key = CodeToStoredKey(code);
    return key.type + key.packed;
}

QString TDmBase::MakeTableCode(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl) const
{
    QString code;
    if (BaseKind == '4') {
        try {
            // The library takes one string, so both fields are padded to three characters to keep
            // their offsets fixed when a stored value is shorter. A failure there yields an empty
            // code, not an exception.
            const QByteArray key = CodePage::oemToAnsi(tip) + padRight(sbor, 3) + padRight(tabl, 3);
            code = CodePage::fromOem(m_dll.Sbor_NORM_up(key, BaseKind)).trimmed();
        } catch (const std::exception&) {
            code.clear();
        }
    } else {
        ClGetKod parser(m_dll, QString(QChar::fromLatin1(BaseKind)));
        if (!parser.MakeKod({tip, sbor, tabl, QByteArray()}, BaseKind, code))
            code.clear();
    }
    while (code.endsWith(u'-'))
        code.chop(1);
    return code;
}

QString TDmBase::UnpackPositionValue(const QByteArray& value)
{
    // The first two bytes unpack to up to four digits; the third is a letter after the number, or
    // a space for none.
    if (value.size() != 3)
        throw EBaseLocExcept(QStringLiteral("Недопустимое упакованное значение позиции"));
    QString number = unpacked(value.left(2), 4);
    if (value.at(2) != ' ')
        number += CodePage::fromOem(value.mid(2, 1));
    return number;
}

QByteArray TDmBase::MakeNumberCodeKey(int number, bool lowerCase)
{
    const QByteArray letter = CodePage::toOem(lowerCase ? u"н" : u"Н");
    const QByteArray digits = alignRight(QByteArray::number(number), 6);
    // One letter and three fields of three make the ten bytes; the last two fields are blank. The
    // number is right-aligned to six characters before packing, as in CodeToStoredKey.
    return letter + padRight(commondll::upacksU(digits), 3) + "   " + "   ";
}

bool TDmBase::CheckTypeLetter(const QByteArray& letter)
{
    if (letter.isEmpty())
        return false;
    // An empty letter is simply no match, but more than one byte is a caller's error and throws.
    if (letter.size() > 1)
        throw EBaseLocExcept(QStringLiteral(" Недопустимое значение типа"));
    return rateLetters().contains(CodePage::fromOem(letter));
}

QByteArray TDmBase::GetRootNodeId(int sbornicType)
{
    static const struct {
        int type;
        unsigned char letter;
    } roots[] = {{3, 0x95},  {4, 0x91},  {5, 0x85},  {6, 0xE0},  {7, 0xAC},  {8, 0xAF},
                 {9, 0x87},  {10, 0x92}, {11, 0x85}, {12, 0x93}, {13, 0x8F}, {15, 0x90},
                 {16, 0x9D}, {17, 0xE2}, {18, 0x8E}, {19, 0xAE}, {20, 0x88}, {21, 0x2A}};
    // The identifier is the letter byte followed by three 0x11 bytes. A type not listed, such as
    // 14, throws. Types 5 and 11 share one identifier, so it cannot be turned back into a type.
    for (const auto& root : roots)
        if (root.type == sbornicType)
            return QByteArray(1, char(root.letter)) + QByteArray(3, '\x11');
    throw EBaseLocExcept(
        QStringLiteral("Для текущего типа сборника не установлено значение идентификатора корневого узла"));
}

bool TDmBase::SameCodePrefix(const QString& first, const QString& second)
{
    // Shorter codes never match, not even identical ones. Otherwise "Е12-1" and "Е12-7" match on
    // "Е12", and a code without a dash is compared whole.
    if (first.size() < 3 || second.size() < 3)
        return false;
    const auto head = [](const QString& code) {
        const qsizetype dash = code.indexOf(u'-');
        return dash < 0 ? code : code.left(dash);
    };
    return head(first) == head(second);
}

TDmBase::NodeName TDmBase::SplitNodeName(const QString& name)
{
    // The fallback: a name that does not split comes back entirely in rest. "Таблица 12-3. Стены"
    // splits into "Таблица", "12-3." and "Стены".
    NodeName whole{QString(), QString(), name};
    if (name.isEmpty())
        return {};
    if (!name.toLower().startsWith(u"табл"))
        return whole;
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const qsizetype n = name.size();
    // Positions from 0 here.
    qsizetype p = 1;
    while (p < n && !isDigit(name[p]))
        ++p;
    if (p >= n)
        return whole;
    QString leading;
    qsizetype codeStart = p;
    // A leading "2001" and its dash belong to the leading part, otherwise they would be read as
    // the code: "Таблица 2001-12. Стены" gives "Таблица 2001-" and "12.".
    if (name.mid(p, 4) == u"2001" && n - p - 1 >= 3) {
        qsizetype end = p + 4; // after the "1"
        if (end < n && name[end] == u'-')
            ++end;
        leading = name.left(end);
        codeStart = end;
    } else {
        leading = name.left(p);
        while (leading.endsWith(u' '))
            leading.chop(1);
    }
    qsizetype q = codeStart;
    while (q < n && (isDigit(name[q]) || name[q] == u'-'))
        ++q;
    // A code that runs to the end of the name leaves no title, so "Таблица 12-3" is not split.
    if (q >= n)
        return whole;
    const QChar c = name[q];
    // ispunct is defined only for unsigned char values, so other characters are ruled out first.
    // One punctuation mark stays with the code; a space does not count as one.
    const bool punctuation = c.unicode() < 128 && std::ispunct(int(c.unicode())) != 0;
    NodeName out;
    out.leading = leading;
    out.code = name.mid(codeStart, q - codeStart + (punctuation ? 1 : 0));
    QString rest = name.mid(punctuation ? q + 1 : q);
    while (rest.startsWith(u' '))
        rest.remove(0, 1);
    out.rest = rest;
    return out;
}
