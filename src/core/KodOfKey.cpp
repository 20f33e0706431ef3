/*
 * Rebuilds the printed code of a packed 10-byte key and takes that print apart into letter,
 * collection, table and position. KodOfKeyBytes first turns away keys it cannot answer for, then
 * unpacks the bytes into groups joined by dashes, and finally parses its own print, so the parts
 * follow from the printed text and not straight from the bytes. A print that does not parse is cut
 * at fixed places instead. KodSplitOf and KodPartText then turn the parts into padded text. The
 * groups are views into buffers on the stack, so those buffers must stay alive until the print is
 * complete.
 */
#include "core/KodOfKey.h"

#include "platform/base/CodePage.h"
#include "platform/commondll/CodeGrammar.h"
#include "platform/commondll/Packing.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

using View = std::string_view;

// A short text built in place.
class Text {
public:
    // There is no bounds check. The longest print built here has 20 characters (a letter, groups
    // of 6, 2, 3 and 5, and three dashes), which fits the 48 bytes.
    void add(char c) { m_bytes[m_size++] = c; }
    void add(View v)
    {
        for (char c : v)
            add(c);
    }
    void blanks(size_t n)
    {
        for (size_t i = 0; i < n; ++i)
            add(' ');
    }
    void rightAligned(View v, size_t width)
    {
        // The unsigned difference would wrap to a huge count if v were longer than width, so
        // groups are checked against the same width before they come here.
        blanks(width - v.size());
        add(v);
    }
    View view() const { return {m_bytes.data(), m_size}; }
    size_t size() const { return m_size; }

private:
    std::array<char, 48> m_bytes{};
    size_t m_size = 0;
};

using commondll::isCodeDigit;
using commondll::isCodeDigits;
using commondll::isCodeLetterByte;
using commondll::isCodeNumber;

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

View trimmed(View v)
{
    while (!v.empty() && isAsciiSpace(v.front()))
        v.remove_prefix(1);
    while (!v.empty() && isAsciiSpace(v.back()))
        v.remove_suffix(1);
    return v;
}

bool isDottedTable(View g)
{
    return g.size() == 5 && g.find('.') != View::npos && isCodeNumber(g, 5);
}

// Two characters a packed byte; "??" for a byte that packs no pair.
void unpack(View packed, size_t n, Text& out)
{
    // n counts characters, not bytes: n = 6 reads 3 bytes, and an odd n would leave out the second
    // character of the last byte.
    for (size_t i = 0; 2 * i < n; ++i) {
        char first, second;
        commondll::unpackedPair(static_cast<unsigned char>(packed[i]), first, second);
        out.add(first);
        if (2 * i + 1 < n)
            out.add(second);
    }
}

char rawChar(char c)
{
    return c == 0x11 ? ' ' : c;
}

// The printed group of a packed 3-byte part (two packed bytes and a raw one).
View partGroup(View part, Text& field, Text& group)
{
    // The field is always five characters, four unpacked and one raw, and the last one decides the
    // form: a blank leaves the number alone, a letter is joined to the number, anything else
    // belongs to a five-character group. The result points into field or group, so the caller has
    // to keep both.
    unpack(part.substr(0, 2), 4, field);
    field.add(rawChar(part[2]));
    const View f = field.view();
    const char last = f.back();
    if (last == ' ')
        return trimmed(f.substr(0, 4));
    if (isCodeLetterByte(last)) {
        // The number is trimmed before the letter follows it, so "  12" and "a" print as "12a".
        // This needs the second buffer, because the field still holds the blanks.
        group.add(trimmed(f.substr(0, 4)));
        group.add(last);
        return group.view();
    }
    return trimmed(f);
}

// A table or position group as its 5-character field; false when it is none.
bool partField(View g, Text& out)
{
    // A number that fills all five characters takes the letter's place too, so it is tried before
    // the forms with a 4-wide number.
    if (g.size() == 5 && isCodeNumber(g, 5)) {
        out.add(g);
        return true;
    }
    if (!g.empty() && isCodeLetterByte(g.back())) {
        const View number = g.substr(0, g.size() - 1);
        if (!number.empty() && !isCodeNumber(number, 4))
            return false;
        // The number ends at the fourth character and the letter stands in the fifth: "12a"
        // becomes "  12a", a lone "a" becomes four blanks and "a". Without a letter the fifth
        // character is a blank, as in "  12 ".
        out.rightAligned(number, 4);
        out.add(g.back());
        return true;
    }
    if (!isCodeNumber(g, 4))
        return false;
    out.rightAligned(g, 4);
    out.add(' ');
    return true;
}

// The groups of a code after its letter, split at each "-".
struct Groups {
    std::array<View, 8> g;
    size_t n = 0;
};

bool split(View rest, Groups& out)
{
    for (size_t from = 0;;) {
        // More than eight groups is a failure. Empty groups count: "1-2-" gives three, the last
        // one empty, and an empty text gives one empty group.
        if (out.n == out.g.size())
            return false;
        const size_t dash = rest.find('-', from);
        out.g[out.n++] = rest.substr(from, (dash == View::npos ? rest.size() : dash) - from);
        if (dash == View::npos)
            return true;
        from = dash + 1;
    }
}

} // namespace

void KodOfKey::setKod(View kod)
{
    m_kodSize = uint8_t(std::min(kod.size(), m_kod.size()));
    std::copy_n(kod.data(), m_kodSize, m_kod.begin());
}

void KodOfKey::setParts(View tip, View sbor, View tabl, View poz)
{
    size_t at = 0;
    size_t i = 0;
    // The parts lie back to back and m_at holds their borders, one more than there are parts. Full
    // parts of 1, 6, 5 and 5 characters give 0, 1, 7, 12 and 17. What does not fit the buffer is
    // cut off.
    for (const View part : {tip, sbor, tabl, poz}) {
        m_at[i++] = uint8_t(at);
        const size_t n = std::min(part.size(), m_parts.size() - at);
        std::copy_n(part.data(), n, m_parts.begin() + qsizetype(at));
        at += n;
    }
    m_at[i] = uint8_t(at);
}

ClGetKod::Parts KodOfKey::Parts() const
{
    return {Part(0).toByteArray(), Part(1).toByteArray(), Part(2).toByteArray(), Part(3).toByteArray()};
}

std::optional<KodOfKey> KodOfKeyBytes(QByteArrayView stored, char kind, bool repair, bool base2022)
{
    if (kind == 0 || kind == '4' || kind == 'M' || stored.isEmpty())
        return std::nullopt;
    // Byte 0 is the letter, bytes 1 to 3 the collection, 4 to 6 the table and 7 to 9 the position.
    // For a norm, byte 4 is a group of its own and bytes 5 and 6 make the next one.
    std::array<char, 10> key;
    key.fill(' ');
    std::copy_n(stored.data(), std::min<qsizetype>(stored.size(), 10), key.begin());
    const auto letterByte = static_cast<unsigned char>(key[0]);
    // The library takes the letter in code page 1251 and gives it back.
    if (letterByte < 0x21 || letterByte == '*' || letterByte == 0x7F || letterByte == 0xFF ||
        CodePage::ansiToOemByte(CodePage::oemToAnsiByte(letterByte)) != letterByte)
        return std::nullopt;
    // Raw bytes of the parts that a conversion to text could trim or change.
    for (const char raw : {key[6], key[9]}) {
        // 0x11 is let through because rawChar prints it as a blank.
        const auto b = static_cast<unsigned char>(raw);
        if ((b < 0x20 && b != 0x11) || b == 0x7F || b == 0xFF)
            return std::nullopt;
    }
    const commondll::LetterClass letterClass = commondll::letterClass(char(letterByte), {repair, base2022});
    if (letterClass != commondll::LetterClass::Norm && letterClass != commondll::LetterClass::Resource)
        return std::nullopt;
    const bool norm = letterClass == commondll::LetterClass::Norm;
    const View k(key.data(), key.size());
    const char letter = key[0];

    Text print;
    print.add(letter);
    Text collectionText, f1, f2, g1, g2;
    unpack(k.substr(1, 3), 6, collectionText);
    const View collection = trimmed(collectionText.view());
    if (norm) {
        Text sectionText, subtableText;
        unpack(k.substr(4, 1), 2, sectionText);
        unpack(k.substr(5, 1), 2, subtableText);
        subtableText.add(rawChar(key[6]));
        const std::array<View, 4> groups = {collection, trimmed(sectionText.view()), trimmed(subtableText.view()),
                                            partGroup(k.substr(7, 3), f1, g1)};
        // Empty groups are dropped at the end but kept in the middle, where their dashes hold the
        // place: "8", "1", "", "" prints as "8-1", while "8", "", "", "5" prints as "8---5".
        size_t count = groups.size();
        while (count > 0 && groups[count - 1].empty())
            --count;
        for (size_t i = 0; i < count; ++i) {
            if (i > 0)
                print.add('-');
            print.add(groups[i]);
        }
    } else {
        const View table = partGroup(k.substr(4, 3), f1, g1);
        const View position = partGroup(k.substr(7, 3), f2, g2);
        print.add(collection);
        if (table.empty()) {
            if (!position.empty()) {
                print.add('-');
                print.add(position);
            }
        } else {
            print.add('-');
            print.add(table);
            // A table without a position keeps a bare dash at its end, as it would otherwise print
            // just like a position without a table. A dotted table is known by its form and needs
            // no dash.
            if (!position.empty() || !isDottedTable(table)) {
                print.add('-');
                print.add(position);
            }
        }
    }

    KodOfKey out;
    // The letter is at least 0x21, so trimming cannot remove it and the code is never empty; the
    // calls of back() and front() below rely on that.
    const View code = trimmed(print.view());
    out.setKod(code);
    // A code the library takes as typed: its characters at the parts' places.
    const auto typed = [&] {
        // With the cut at 16 characters the position gets at most 4. A 9-character code fills the
        // letter and the collection, puts two characters in the table and leaves the position
        // empty.
        const View c = code.substr(0, 16);
        const auto at = [&](size_t from, size_t n) { return from < c.size() ? c.substr(from, n) : View(); };
        out.setParts(at(0, 1), at(1, 6), at(7, 5), at(12, 5));
        return out;
    };
    if (code.back() == '.' || code.back() == '-')
        return typed();
    // The code taken apart as the library parses it.
    Groups g;
    bool good = isCodeLetterByte(code.front()) && split(code.substr(1), g);
    Text sbor, tabl, poz;
    if (good && norm) {
        good = g.n <= 4 && isCodeNumber(g.g[0], 6) && (g.n < 2 || isCodeDigits(g.g[1], 2)) &&
               (g.n < 3 || isCodeDigits(g.g[2], 3));
        if (good) {
            // The second and third groups share the 5-character table field, 2 and 3 wide. Groups
            // "8", "1", "15" and "3" give "     8", " 1 15" and "   3 "; a group that is absent
            // leaves blanks, so the widths never change.
            sbor.rightAligned(g.g[0], 6);
            if (g.n > 1)
                tabl.rightAligned(g.g[1], 2);
            else
                tabl.blanks(2);
            if (g.n > 2)
                tabl.rightAligned(g.g[2], 3);
            else
                tabl.blanks(3);
            if (g.n > 3)
                good = partField(g.g[3], poz);
            else
                poz.blanks(5);
        }
    } else if (good) {
        good = isCodeNumber(g.g[0], 6) && g.n <= 3;
        if (good) {
            sbor.rightAligned(g.g[0], 6);
            // With a single group after the collection, only the dotted form marks it as a table;
            // any other group is taken as the position.
            const bool positionFirst = !(g.n == 2 && isDottedTable(g.g[1]));
            if (g.n == 1) {
                tabl.blanks(5);
                poz.blanks(5);
            } else if (g.n == 2) {
                Text& only = positionFirst ? poz : tabl;
                good = partField(g.g[1], only);
                (positionFirst ? tabl : poz).blanks(5);
            } else {
                good = partField(g.g[1], tabl) && partField(g.g[2], poz);
            }
        }
    }
    // A failure may come after some fields were filled; they are given up together and the code is
    // cut by place.
    if (!good)
        return typed();
    out.setParts(View(&letter, 1), sbor.view(), tabl.view(), poz.view());
    out.m_parsed = true;
    return out;
}

Str::CStr KodPartText(QByteArrayView oem, qsizetype width)
{
    // Made at once.
    const qsizetype n = oem.size();
    // The text starts uninitialized, so the loop and the fill must together write every character.
    // A part longer than width is kept whole: width is a minimum, not a limit.
    QString text(std::max(n, width), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < n; ++i)
        out[i] = QChar(CodePage::oemChar(static_cast<unsigned char>(oem[i])));
    std::fill(out + n, out + text.size(), QChar(u' '));
    return Str::CStr(std::move(text));
}

CcKodSplit KodSplitOf(QByteArrayView tip, QByteArrayView sbor, QByteArrayView tabl, QByteArrayView poz)
{
    return CcKodSplit(KodPartText(tip, 0), KodPartText(sbor, 6), KodPartText(tabl, 5), KodPartText(poz, 5));
}

CcKodSplit KodSplitOf(const ClGetKod::Parts& p)
{
    return KodSplitOf(p.tip, p.sbor, p.tabl, p.poz);
}

CcKodSplit KodSplitOf(const KodOfKey& made)
{
    return KodSplitOf(made.Part(0), made.Part(1), made.Part(2), made.Part(3));
}
