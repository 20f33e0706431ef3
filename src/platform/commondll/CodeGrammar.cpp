/*
 * Turns printable codes into fixed-column texts, those texts into 10-byte keys, and keys back into
 * codes. razlNorm splits a code at its dashes and gives the groups to a parser, whose result has
 * 7, 10, 17 or 18 characters; upakNorm chooses the packing by that length, and printKey chooses a
 * printer by letter class, then kind. sborNorm builds the same columns from stored fields and runs
 * them through upakNorm and printKey. The parsers' columns, upakNorm's offsets and the printers'
 * byte positions describe one layout, so they must change together. Parsing and printing need the
 * same modes, which decide whether some letters are norm or resource.
 */
#include "platform/commondll/CodeGrammar.h"

#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"

#include <QChar>
#include <QList>

namespace commondll {
namespace {

using Bytes = QByteArrayView;

constexpr int kPartWidth = 5;

// Goes through Unicode so that lower and upper case of an OEM letter meet in one case label of
// letterClass.
char16_t upperOem(char c)
{
    return QChar(CodePage::oemChar(static_cast<unsigned char>(c))).toUpper().unicode();
}

} // namespace

LetterClass letterClass(char oemLetter, CodeModes modes)
{
    // Tested before the switch, where a star would fall to the default and count as a resource
    // letter.
    if (oemLetter == '*')
        return LetterClass::Star;
    switch (upperOem(oemLetter)) {
    case u'Н':
        return LetterClass::Name;
    case u'О':
        return LetterClass::Product;
    case u'Е':
    case u'Ц':
    case u'У':
    case u'Э':
    case u'Б':
    case u'И':
    case u'Ы':
        return LetterClass::Norm;
    case u'Т':
        // The modes move letters only between Norm and Resource. For kinds other than "4" and "M"
        // that also changes the layout, from 17 characters to 18.
        return modes.base2022 ? LetterClass::Norm : LetterClass::Resource;
    case u'Р':
    case u'К':
        return modes.repair ? LetterClass::Norm : LetterClass::Resource;
    default:
        return LetterClass::Resource;
    }
}

namespace {

// The text must not be longer than width, or the blank count goes negative; the callers check the
// length first.
QByteArray rightAligned(Bytes text, qsizetype width)
{
    QByteArray out(width - text.size(), ' ');
    out.append(text);
    return out;
}

QByteArray blanks(qsizetype width)
{
    return QByteArray(width, ' ');
}

// A table or position group as its 5-character field: a number of up to four
// characters right-aligned and a suffix letter or blank, or five digits/points.
std::optional<QByteArray> partField(Bytes g)
{
    // Five digits or points fill the whole field and leave no room for a suffix, so "45.67" stays
    // as it is.
    if (g.size() == kPartWidth && isCodeNumber(g, kPartWidth))
        return g.toByteArray();
    // "12a" becomes "  12a"; a lone letter "a" is accepted too and becomes "    a".
    if (!g.isEmpty() && isCodeLetterByte(g.back())) {
        const Bytes number = g.chopped(1);
        if (number.isEmpty() || isCodeNumber(number, 4))
            return rightAligned(number, 4) + g.back();
        return std::nullopt;
    }
    // Without a suffix the fifth column is blank: "5" becomes "   5 ". An empty group fails here
    // and gives nullopt.
    if (isCodeNumber(g, 4))
        return rightAligned(g, 4) + ' ';
    return std::nullopt;
}

// A raw key byte as a character of a part: the 0x11 filler reads as a blank.
char rawChar(char c)
{
    return c == 0x11 ? ' ' : c;
}

// The printed group of a 5-character part field.
QByteArray partText(const QByteArray& field)
{
    const char last = field.back();
    // The number is trimmed apart from its suffix, so "  12a" prints as "12a" without inner
    // blanks.
    const QByteArray head = field.left(4).trimmed();
    if (last == ' ')
        return head;
    if (isCodeLetterByte(last))
        return head + last;
    // Reached when the fifth character is neither blank nor letter, as in "45.67", where it
    // belongs to the number.
    return field.trimmed();
}

// The field of a packed 3-byte part: two packed bytes and a raw one.
QByteArray unpackPart(Bytes part)
{
    // The suffix stays a raw byte because a packed nibble has values only for blank, dash, point
    // and digits; a letter would come back as "?".
    return upacksR(part.first(2), 4) + rawChar(part[2]);
}

QByteArray joinGroups(char letter, QList<QByteArray> groups)
{
    // Only trailing empty groups are dropped. An empty group in the middle keeps its dash, so the
    // groups after it hold their places.
    while (!groups.isEmpty() && groups.back().isEmpty())
        groups.removeLast();
    QByteArray out(1, letter);
    out.append(groups.join('-'));
    return out;
}

// --- parsing -------------------------------------------------------------------

Decomposed notACode()
{
    return {};
}

// Builds 18 characters: letter, collection 6, section 2, a dash, subtable 3, position 5. For
// collection 8, section 1, subtable 2 and position 3 the columns after the letter are "     8", "
// 1", "-", "  2" and "   3 ".
Decomposed parseNorm(char letter, const QList<Bytes>& g)
{
    // g[0] exists even for a bare letter, since razlNorm appends at least one group; being empty,
    // it fails the number test.
    if (g.size() > 4 || !isCodeNumber(g[0], 6) || (g.size() > 1 && !isCodeDigits(g[1], 2)) ||
        (g.size() > 2 && !isCodeDigits(g[2], 3)))
        return notACode();
    QByteArray text(1, letter);
    text += rightAligned(g[0], 6);
    text += g.size() > 1 ? rightAligned(g[1], 2) : blanks(2);
    text += '-';
    text += g.size() > 2 ? rightAligned(g[2], 3) : blanks(3);
    if (g.size() > 3) {
        const auto position = partField(g[3]);
        if (!position)
            return notACode();
        text += *position;
    } else {
        // Absent groups are still written as blanks, because upakNorm knows the layout by its
        // length of 18.
        text += blanks(kPartWidth);
    }
    return {text, "G4"};
}

// Collection, then up to two parts: [table,] position for resource codes
// (positionFirst), table[, position] for kind "M".
Decomposed parseParts(char letter, const QByteArray& collection, const QList<Bytes>& rest, bool positionFirst,
                      const char* subtype)
{
    if (rest.size() > 2)
        return notACode();
    QList<QByteArray> fields;
    for (Bytes g : rest) {
        const auto field = partField(g);
        if (!field)
            return notACode();
        fields.append(*field);
    }
    // A single group is the position here, so a blank table goes before it; otherwise it would
    // land in the table's columns.
    if (positionFirst && fields.size() == 1)
        fields.prepend(blanks(kPartWidth));
    // Both fields are filled in any case, which makes the text 1 + 6 + 5 + 5 = 17 characters.
    while (fields.size() < 2)
        fields.append(blanks(kPartWidth));
    return {letter + collection + fields[0] + fields[1], subtype};
}

// A table number of five characters with a point ("45.67"): such a group
// after the collection is the table, never a position.
bool isDottedTable(Bytes g)
{
    return g.size() == kPartWidth && g.contains('.') && isCodeNumber(g, kPartWidth);
}

Decomposed parseResource(char letter, const QList<Bytes>& g)
{
    if (!isCodeNumber(g[0], 6))
        return notACode();
    // With one group after the collection, "45" is a position but "45.67" a table. With two groups
    // the flag has no effect, as both fields are then given.
    const bool positionFirst = !(g.size() == 2 && isDottedTable(g[1]));
    return parseParts(letter, rightAligned(g[0], 6), g.mid(1), positionFirst, "R3");
}

Decomposed parseM(char letter, const QList<Bytes>& g)
{
    const Bytes c = g[0];
    // The collection needs exactly one point, with up to two digits before it and four after. One
    // side may be empty, but not both.
    const qsizetype point = c.indexOf('.');
    if (point < 0 || c.lastIndexOf('.') != point)
        return notACode();
    const Bytes major = c.first(point), minor = c.sliced(point + 1);
    if ((major.isEmpty() && minor.isEmpty()) || (!major.isEmpty() && !isCodeDigits(major, 2)) ||
        (!minor.isEmpty() && !isCodeDigits(minor, 4)))
        return notACode();
    // The point itself is not stored: "3.12" becomes " 3" and "  12", six columns whose first
    // packed byte is the part before the point. printM puts the point back.
    return parseParts(letter, rightAligned(major, 2) + rightAligned(minor, 4), g.mid(1), false, "M3");
}

// Builds 17 characters like parseParts, but divides columns 7 to 11 into one raw letter and a
// four-character table without suffix.
Decomposed parseBase4(char letter, QList<Bytes> g)
{
    if (!isCodeNumber(g[0], 6))
        return notACode();
    QByteArray text(1, letter);
    text += rightAligned(g[0], 6);
    g.removeFirst();
    char partLetter = ' ';
    // A one-letter group straight after the collection is the part letter, never a table; the
    // remaining groups then move up by one.
    if (!g.isEmpty() && g[0].size() == 1 && isCodeLetterByte(g[0][0])) {
        partLetter = g[0][0];
        g.removeFirst();
    }
    text += partLetter;
    if (g.size() > 2 || (!g.isEmpty() && !isCodeNumber(g[0], 4)))
        return notACode();
    text += g.isEmpty() ? blanks(4) : rightAligned(g[0], 4);
    if (g.size() > 1) {
        const auto position = partField(g[1]);
        if (!position)
            return notACode();
        text += *position;
    } else {
        text += blanks(kPartWidth);
    }
    return {text, "B4"};
}

// --- printing --------------------------------------------------------------------

QByteArray printNorm(const QByteArray& key)
{
    // Key byte 4 holds the two section digits. The three subtable characters are split: two packed
    // in byte 5, the third raw in byte 6, as upakNorm lays them out.
    const QByteArray section = upacksR(Bytes(key).sliced(4, 1), 2).trimmed();
    const QByteArray subtable = (upacksR(Bytes(key).sliced(5, 1), 2) + rawChar(key[6])).trimmed();
    return joinGroups(key[0], {upacksR(Bytes(key).sliced(1, 3), 6).trimmed(), section, subtable,
                               partText(unpackPart(Bytes(key).sliced(7, 3)))});
}

QByteArray printResource(const QByteArray& key)
{
    const QByteArray collection = upacksR(Bytes(key).sliced(1, 3), 6).trimmed();
    const QByteArray table = partText(unpackPart(Bytes(key).sliced(4, 3)));
    const QByteArray position = partText(unpackPart(Bytes(key).sliced(7, 3)));
    // With no table the position follows the collection directly, the form that parseResource
    // reads as a position.
    if (table.isEmpty())
        return joinGroups(key[0], {collection, position});
    if (position.isEmpty() && isDottedTable(table))
        return key[0] + collection + '-' + table;
    // A table without a point and without a position keeps its closing dash, "45-", because a
    // plain "45" would read as a position.
    return key[0] + collection + '-' + table + '-' + position;
}

QByteArray printM(const QByteArray& key)
{
    // The trimmed halves are joined around a point that is printed even when one half is blank, as
    // in "3.".
    QByteArray collection = upacksR(Bytes(key).sliced(1, 1), 2).trimmed();
    collection += '.';
    collection += upacksR(Bytes(key).sliced(2, 2), 4).trimmed();
    return joinGroups(key[0], {collection, partText(unpackPart(Bytes(key).sliced(4, 3))),
                               partText(unpackPart(Bytes(key).sliced(7, 3)))});
}

QByteArray printBase4(const QByteArray& key)
{
    QByteArray out(1, key[0]);
    out += upacksR(Bytes(key).sliced(1, 3), 6).trimmed();
    if (isCodeLetterByte(key[4]))
        out += QByteArray(1, '-') + key[4];
    const QByteArray table = upacksR(Bytes(key).sliced(5, 2), 4).trimmed();
    const QByteArray position = partText(unpackPart(Bytes(key).sliced(7, 3)));
    // The table's dash is written even for a blank table when a position follows, so the position
    // is not taken for the table.
    if (!table.isEmpty() || !position.isEmpty())
        out += '-' + table;
    if (!position.isEmpty())
        out += '-' + position;
    return out;
}

QByteArray printProduct(const QByteArray& key)
{
    // Ten characters need only five packed bytes, so the number comes from key bytes 1 to 5. The
    // suffix is raw byte 9, where a blank or 0x11 means there is none.
    QByteArray out = key[0] + upacksR(Bytes(key).sliced(1, 6), 10).trimmed();
    const char suffix = rawChar(key[9]);
    if (suffix != ' ')
        out += QByteArray(1, '-') + suffix;
    return out;
}

// The printable code of a 10-byte key whose letter is already OEM.
QByteArray printKey(const QByteArray& key, char kind, CodeModes modes)
{
    // The letter's class comes before the kind: star, name and product keys
    // have one form in every kind.
    const LetterClass cls = letterClass(key[0], modes);
    // A star key was never packed, so all 10 bytes come back as they are, padding included.
    if (cls == LetterClass::Star)
        return key;
    if (cls == LetterClass::Name)
        return key[0] + upacksR(Bytes(key).sliced(1, 3), 6).trimmed();
    if (cls == LetterClass::Product)
        return printProduct(key);
    if (kind == '4')
        return printBase4(key);
    if (kind == 'M')
        return printM(key);
    return cls == LetterClass::Norm ? printNorm(key) : printResource(key);
}

} // namespace

std::optional<Decomposed> razlNorm(QByteArrayView code, char kind, CodeModes modes)
{
    // Kind 0 is the one failure reported as nullopt; unusable text gives an empty Decomposed, so
    // callers must test the subtype as well.
    if (kind == 0)
        return std::nullopt;
    const Bytes text = code.trimmed();
    if (text.isEmpty())
        return notACode();
    const char letter = text[0];
    const Bytes rest = text.sliced(1);
    if (letter == '*') {
        if (text.size() > 10)
            return notACode();
        return Decomposed{setDlina(text, 10), "*"};
    }
    if (!isCodeLetterByte(letter))
        return notACode();
    // Name and product letters are told by their OEM byte; a kind "4" code
    // given in code page 1251 falls through to the kind's own rules.
    const LetterClass cls = letterClass(letter, modes);
    if (cls == LetterClass::Name) {
        if (!rest.isEmpty() && !isCodeNumber(rest, 6))
            return notACode();
        // Gives the 7-character layout. A bare name letter is accepted and gets six blanks.
        return Decomposed{letter + rightAligned(rest, 6), "N1"};
    }
    if (cls == LetterClass::Product)
        return notACode();
    // The groups are views into the caller's bytes. Two dashes in a row, or one at the end, give
    // an empty group, which the parsers reject.
    QList<Bytes> groups;
    for (qsizetype from = 0;;) {
        const qsizetype dash = rest.indexOf('-', from);
        groups.append(rest.sliced(from, (dash < 0 ? rest.size() : dash) - from));
        if (dash < 0)
            break;
        from = dash + 1;
    }
    if (kind == '4')
        return parseBase4(letter, groups);
    if (kind == 'M')
        return parseM(letter, groups);
    return cls == LetterClass::Norm ? parseNorm(letter, groups) : parseResource(letter, groups);
}

std::optional<QByteArray> upakNorm(QByteArrayView d, char kind)
{
    if (kind == 0 || d.isEmpty())
        return std::nullopt;
    // Star texts are stored unpacked. This must come before the switch on length, where a star
    // text of 7 characters would be packed as a name.
    if (d[0] == '*' && d.size() <= 10)
        return setDlina(d, 10);
    QByteArray key(1, d[0]);
    switch (d.size()) {
    case 7:
        // Three packed bytes and six plain blanks complete the 10 bytes; upacksR reads 0x20 as two
        // blanks, just like 0x11.
        key += upacksU(d.sliced(1, 6)) + blanks(6);
        return key;
    case 17:
        key += upacksU(d.sliced(1, 6));
        // Both branches add three bytes, so the position starts at key byte 7 either way; only the
        // place of the raw byte differs, first for kind "4", last for the others.
        if (kind == '4')
            key += d[7] + upacksU(d.sliced(8, 4));
        else
            key += upacksU(d.sliced(7, 4)) + d[11];
        key += upacksU(d.sliced(12, 4)) + d[16];
        return key;
    case 18:
        key += upacksU(d.sliced(1, 6));
        // Skips the dash in column 9: section and the first two subtable characters make two
        // bytes, and the third subtable character stays raw.
        key += upacksU(d.sliced(7, 2).toByteArray().append(d.sliced(10, 2))) + d[12];
        key += upacksU(d.sliced(13, 4)) + d[17];
        return key;
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> sborNormUp(QByteArrayView key, char kind, CodeModes modes)
{
    if (kind == 0 || key.isEmpty() || key[0] == ' ')
        return std::nullopt;
    QByteArray oemKey = setDlina(key, 10);
    // Must precede printKey, which classes the letter as OEM. In code page 1251 "Н" is 0xCD, which
    // in 866 is a box-drawing character and would count as a resource letter.
    oemKey[0] = char(CodePage::ansiToOemByte(static_cast<unsigned char>(key[0])));
    return printKey(oemKey, kind, modes);
}

std::optional<QByteArray> sborNorm(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz,
                                   char kind, CodeModes modes)
{
    if (kind == 0 || tip.isEmpty() || tip[0] == ' ')
        return std::nullopt;
    // Every field is padded or cut to its width, so the text has exactly 17 characters and the
    // offsets below hold for short or empty fields.
    QByteArray text = setDlina(tip, 1) + setDlina(sbor, 6) + setDlina(tabl, kPartWidth) + setDlina(poz, kPartWidth);
    // Handled here because upakNorm leaves only star texts of up to 10 characters unpacked and
    // would pack these 17.
    if (text[0] == '*')
        return printKey(text.left(10), kind, modes);
    // A norm row keeps section and subtable together in the five TABL characters. The dash after
    // letter, collection and section (1 + 6 + 2 = 9) makes the 18-character layout that
    // printNorm's byte positions rely on.
    if (kind != '4' && kind != 'M' && letterClass(text[0], modes) == LetterClass::Norm)
        text.insert(9, '-');
    const auto key = upakNorm(text, kind);
    if (!key)
        return std::nullopt;
    return printKey(*key, kind, modes);
}

} // namespace commondll
