/*
 * Converts codes between printable text, packed key parts and decomposed parts by driving the
 * library. An ordinary code is accepted by a round trip: it is decomposed, packed and printed, and
 * the print has to equal what was typed. Codes outside that grammar branch off beforehand or fall
 * back to TakeTypedKod, which cuts them at fixed positions. An ECommonDll from the decompose and
 * print calls is caught here rather than passed on.
 */
#include "core/ClGetKod.h"

#include "core/TCommonDLL.h"
#include "platform/base/CodePage.h"
#include "platform/ui/MessageService.h"

namespace {

// Fills the suffix byte of a product key when the code has no suffix, and is also the byte put in
// front of the suffix.
constexpr char kNoSuffix = 0x11;

// Longer text comes back uncut, so the width is a minimum only.
QByteArray padded(const QByteArray& text, int width)
{
    return text.size() >= width ? text : text + QByteArray(width - text.size(), ' ');
}

bool isProductLetter(QChar c)
{
    return c == u'о' || c == u'О';
}

QByteArray packedKey(const ClGetKod::Parts& packed)
{
    // Spaces fill short parts up to 1 + 3 + 3 + 3 = 10 bytes, and padding the first one ensures
    // that key[0] exists. Only that letter goes from OEM to ANSI; the other bytes stay as they
    // are.
    QByteArray key = padded(packed.tip, 1) + padded(packed.sbor, 3) + padded(packed.tabl, 3) + padded(packed.poz, 3);
    key[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(key[0])));
    return key;
}

// What the library made of a good code's key: its printable code decomposed
// (none when the library refused it).
struct Printed {
    bool decomposedOk = false;
    QByteArray decomposed, subtype;
};

// A code the library decomposes, packs and prints back as itself; printed,
// when given, gets the printable code decomposed (what UnpackKod gives).
// knownKey and knownPrint: a key and the library's print of it, if known.
bool splitByLibrary(const TCommonDLL& dll, const QString& code, const QByteArray& oem, char kind,
                    ClGetKod::Parts& packed, Printed* printed, const QByteArray* knownKey = nullptr,
                    const QByteArray* knownPrint = nullptr)
{
    try {
        QByteArray subtype;
        const QByteArray decomposed = dll.razl_NORM(oem, subtype, kind);
        if (subtype.isEmpty())
            return false;
        // Padded to 10 bytes so that the cuts at 0, 1, 4 and 7 give full fields.
        const QByteArray key = padded(dll.upak_NORM(decomposed, kind), 10);
        packed = {key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)};
        const QByteArray packedBytes = packedKey(packed);
        const QByteArray printable =
            knownKey && knownPrint && packedBytes == *knownKey ? *knownPrint : dll.Sbor_NORM_up(packedBytes, kind);
        // The print is trimmed but the code is not, so a code typed with outer spaces is refused
        // here. By now packed is already filled, so a caller must not use it after false.
        const QString rebuilt = CodePage::fromOem(printable).trimmed();
        if (rebuilt != code || rebuilt.endsWith(u'-'))
            return false;
        if (printed) {
            // The printable code is the code itself unless the library pads it.
            if (printable == oem) {
                *printed = {true, decomposed, subtype};
            } else {
                // A print that cannot be decomposed does not make the code bad: the packed parts
                // stand and only decomposedOk tells of it.
                try {
                    printed->decomposed = dll.razl_NORM(printable, printed->subtype, kind);
                    printed->decomposedOk = true;
                } catch (const ECommonDll&) {
                    printed->decomposedOk = false;
                }
            }
        }
        return true;
    } catch (const ECommonDll&) {
        return false;
    }
}

// OEM bytes of a part of the typed code (positions from 1).
QByteArray oemPart(const QString& code, int from, int length = -1)
{
    return CodePage::toOem(code.mid(from - 1, length));
}

} // namespace

ClGetKod::ClGetKod(const TCommonDLL& dll, const QString& openBaseType) : m_dll(dll), m_openBaseType(openBaseType) {}

QByteArray ClGetKod::PackedKey(const Parts& packed) const
{
    return packedKey(packed);
}

ClGetKod::Parts ClGetKod::DecomposedParts(const QByteArray& text, const QByteArray& subtype)
{
    // For a subtype starting with G the byte at offset 9 is left out, so the table is bytes 7-8
    // and 10-12 and the position 13-17. Other subtypes have the table at 7-11 and the position at
    // 12-16. An empty subtype leaves both parts empty.
    Parts parts{text.left(1), text.mid(1, 6), {}, {}};
    if (subtype.startsWith('G')) {
        parts.tabl = text.mid(7, 2) + text.mid(10, 3);
        parts.poz = text.mid(13, 5);
    } else if (!subtype.isEmpty()) {
        parts.tabl = text.mid(7, 5);
        parts.poz = text.mid(12, 5);
    }
    return parts;
}

bool ClGetKod::SplitKod(const QString& code, char kind, bool showMessages, Parts& packed) const
{
    packed = {};
    if (code.trimmed().isEmpty())
        return false;
    if (code.startsWith(u'*')) {
        // "*ABCDEFGHI" gives "*", "ABC", "DEF" and "GHI" without a library call; characters past
        // the tenth are dropped.
        packed = {oemPart(code, 1, 1), oemPart(code, 2, 3), oemPart(code, 5, 3), oemPart(code, 8, 3)};
        return true;
    }
    const QByteArray oem = CodePage::toOem(code);
    if (kind == 'M' && isProductLetter(code[0])) {
        // Up to ten digits before a "-", the character after it as the suffix;
        // fourteen digits packed as the product code, then 0x11 and the suffix.
        const qsizetype dash = oem.indexOf('-');
        // For the letter followed by "123-5" the dash is at offset 4, the digits are "123", filled
        // up with zeros on the right to 14, and the suffix is "5". With no dash, or nothing after
        // it, the suffix byte is kNoSuffix.
        const QByteArray digits = oem.mid(1, dash < 0 ? 10 : std::min<qsizetype>(dash - 1, 10));
        const char suffix = dash < 0 || oem.size() == dash + 1 ? kNoSuffix : oem.back();
        const QByteArray key = m_dll.Upacks_u(digits.leftJustified(14, '0', true)) + kNoSuffix + suffix;
        packed = {oem.left(1), key.mid(0, 3), key.mid(3, 3), key.mid(6, 3)};
        return true;
    }
    const bool good = splitByLibrary(m_dll, code, oem, kind, packed, nullptr);
    if (!good && showMessages)
        ShowBadKod(code);
    return good;
}

bool ClGetKod::GetKod(const QString& code, char kind, bool markFree, bool base4, bool ask, Parts& decomposed) const
{
    return getKod(code, kind, markFree, base4, ask, nullptr, nullptr, decomposed);
}

bool ClGetKod::GetKodOfPrint(const QString& code, char kind, bool base4, const QByteArray& key, const QByteArray& print,
                             Parts& decomposed) const
{
    return getKod(code, kind, false, base4, false, &key, &print, decomposed);
}

bool ClGetKod::getKod(const QString& code, char kind, bool markFree, bool base4, bool ask, const QByteArray* key,
                      const QByteArray* print, Parts& decomposed) const
{
    if (code.isEmpty())
        return false;
    // This has to come before the marker test below, so that a product code loses its trailing
    // comma instead of keeping it.
    if (kind == 'M' && isProductLetter(code[0])) {
        TakeTypedKod(code.endsWith(u',') ? code.chopped(1) : code, ask, markFree, decomposed);
        return true;
    }
    if (code.endsWith(kind == 'M' ? u',' : u'.')) {
        TakeTypedKod(code, ask, markFree, decomposed);
        return true;
    }
    // The result of SplitKodBase4 is not looked at: when the library refuses the code, decomposed
    // keeps what came in and true is still returned.
    if (kind == '4' && base4) {
        SplitKodBase4(code, kind, decomposed);
        return true;
    }
    Parts packed;
    Printed printed;
    // A star code is already packed and only needs UnpackKod; a blank code fails in SplitKod and
    // is taken as typed.
    if (code.startsWith(u'*') || code.trimmed().isEmpty()) {
        if (SplitKod(code, kind, ask, packed))
            UnpackKod(packed, kind, decomposed);
        else
            TakeTypedKod(code, ask, markFree, decomposed);
    } else if (splitByLibrary(m_dll, code, CodePage::toOem(code), kind, packed, &printed, key, print)) {
        if (printed.decomposedOk)
            decomposed = DecomposedParts(printed.decomposed, printed.subtype);
    } else {
        if (ask)
            ShowBadKod(code);
        TakeTypedKod(code, ask, markFree, decomposed);
    }
    return true;
}

bool ClGetKod::MakeKod(const Parts& packed, char kind, QString& code) const
{
    const QByteArray joined = packed.joined();
    if (joined.isEmpty())
        return false;
    try {
        // Kind 4 prints from the letter and the collection alone; table and position only count in
        // the test for emptiness above.
        if (kind == '4') {
            code = CodePage::fromOem(packed.tip + m_dll.Upacks_r(packed.sbor, 6).trimmed()).trimmed();
            return true;
        }
        const QByteArray key = PackedKey(packed);
        // PackedKey has turned the first byte into ANSI, hence fromAnsi here and fromOem for the
        // rest.
        const QString letter = CodePage::fromAnsi(key.left(1));
        if (isProductLetter(letter[0])) {
            code = letter + CodePage::fromOem(m_dll.Upacks_r(key.mid(1, 6), 10).trimmed());
            // The suffix is the last of the key's 10 bytes. A space means no suffix too, because
            // PackedKey pads a short position with spaces.
            const char suffix = key[9];
            if (suffix != kNoSuffix && suffix != ' ')
                code += u'-' + CodePage::fromOem(QByteArray(1, suffix));
            return true;
        }
        code = CodePage::fromOem(m_dll.Sbor_NORM_up(key, kind)).trimmed();
        return true;
    } catch (const ECommonDll&) {
        return false;
    }
}

bool ClGetKod::MakeKodFromFields(const Parts& fields, char kind, QString& code) const
{
    const QByteArray joined = fields.joined().trimmed();
    if (joined.isEmpty())
        return false;
    const QString text = CodePage::fromOem(joined);
    if (kind == 'M') {
        if (isProductLetter(text[0])) {
            code = text.endsWith(u',') ? text.chopped(1) : text;
            return true;
        }
        if (text.endsWith(u',')) {
            code = text;
            return true;
        }
    } else if (text.endsWith(u'.')) {
        code = text;
        while (!code.isEmpty() && code.back().isSpace())
            code.chop(1);
        // A stored text ending in ";." loses only the dot, so "12;." gives "12;".
        if (code.endsWith(QStringLiteral(";.")))
            code.chop(1);
        return true;
    }
    // Codes ending in the free marker of their kind have returned by now. The library gets the
    // separate fields as they came, not the trimmed text.
    try {
        code = CodePage::fromOem(m_dll.sbor_NORM(fields.tip, fields.sbor, fields.tabl, fields.poz, kind));
        return true;
    } catch (const ECommonDll&) {
        return false;
    }
}

bool ClGetKod::TakeTypedKod(const QString& typed, bool ask, bool markFree, Parts& decomposed) const
{
    if (typed.isEmpty())
        return false;
    if (ask) {
        const QString question =
            QStringLiteral("Норматив или ресурс \"%1\" отсутствует в НБ! Добавить его в смету?").arg(typed);
        if (ui::messageBox(question, ui::applicationTitle(), ui::MsgButtons::YesNoCancel, ui::MsgIcon::Question, 1,
                           true) != ui::MsgResult::Yes)
            return false;
    }
    // Sixteen characters leave room for an added marker, as 1 + 6 + 5 + 5 = 17 positions are cut
    // below.
    QString code = typed.left(16);
    if (markFree) {
        // The marker follows the type of the open base, not the kind given to GetKod. A code that
        // has the marker anywhere gets no second one.
        if (m_openBaseType != u"M") {
            if (!code.contains(u'.'))
                code += u'.';
        } else if (!isProductLetter(code[0]) && !code.contains(u',')) {
            code += u',';
        }
    }
    // A short code leaves the later parts empty: "A12.5" gives "A" and "12.5" and nothing for
    // table and position.
    decomposed = {oemPart(code, 1, 1), oemPart(code, 2, 6), oemPart(code, 8, 5), oemPart(code, 13, 5)};
    return true;
}

bool ClGetKod::UnpackKod(const Parts& packed, char kind, Parts& decomposed) const
{
    try {
        const QByteArray printable = m_dll.Sbor_NORM_up(PackedKey(packed), kind);
        QByteArray subtype;
        const QByteArray text = m_dll.razl_NORM(printable, subtype, kind);
        // The parts are set even for an empty subtype, when the result is false and only letter
        // and collection can be filled. An exception leaves decomposed as it was.
        decomposed = DecomposedParts(text, subtype);
        return !subtype.isEmpty();
    } catch (const ECommonDll&) {
        return false;
    }
}

bool ClGetKod::SplitKodBase4(const QString& code, char kind, Parts& decomposed) const
{
    if (code.trimmed().isEmpty())
        return false;
    try {
        QByteArray subtype;
        // The code goes in as ANSI here, unlike in the other razl_NORM calls, so the parts are
        // converted to OEM afterwards to match what the other paths of getKod deliver.
        const QByteArray text = m_dll.razl_NORM(CodePage::toAnsi(code), subtype, kind);
        const Parts ansi = DecomposedParts(text, subtype);
        decomposed = {CodePage::ansiToOem(ansi.tip), CodePage::ansiToOem(ansi.sbor), CodePage::ansiToOem(ansi.tabl),
                      CodePage::ansiToOem(ansi.poz)};
        return true;
    } catch (const ECommonDll&) {
        return false;
    }
}

void ClGetKod::ShowBadKod(const QString& code) const
{
    ui::messageBox(QStringLiteral("Код норматива ") + code + QStringLiteral(" задан неправильно!"),
                   ui::applicationTitle(), ui::MsgButtons::Ok, ui::MsgIcon::Warning, 1, true);
}
