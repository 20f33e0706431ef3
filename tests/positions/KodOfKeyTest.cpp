// A key's display code and decomposed parts made from its bytes equal the
// support library's print of the key and its split of that print: over every
// key and resource slot of the demo bases, hand-picked bad and blank keys,
// and random keys under each setting of the two code modes.

#include "core/KodOfKey.h"

#include "basefiles/ResursPartLayout.h"
#include "basefiles/TForm1Lookups.h"
#include "core/TCommonDLL.h"
#include "core/WNormBaseInfo.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "support/DemoBaseFixture.h"

#include <random>

using namespace testing_support;

namespace {

// Compares two ways of turning a key into its display code and parts: the quick one,
// KodOfKeyBytes, which may decline a key, and the library's print and split. The helper same()
// runs the quick way first; if it declines, nothing is compared, otherwise both results must agree
// byte for byte. Differences are counted in `mismatches`, and only the first ten are reported, so
// a test has to finish by checking that the count is zero. The tests also check how many keys were
// answered, since a quick way that declined everything would show no difference.
class KodOfKeyFixture : public DemoBaseFixture {
protected:
    struct Made {
        QByteArray kod;
        ClGetKod::Parts parts;
    };
    // The library's way, as the resource part's read makes a slot's codes.
    Made library(QByteArrayView key, char kind) const
    {
        const QString type(QChar::fromLatin1(kind));
        // Filled in by MakeKodResursa along with the code. An empty key in it means there is no
        // print to reuse, and the code is then split from its text alone.
        TForm1Lookups::KeyPrint printed;
        Made out;
        out.kod = TForm1Lookups(*form).MakeKodResursa(key, type, &printed);
        // The split works on trimmed text, while out.kod keeps its bytes as made, so blanks around
        // the code still count in the comparison.
        const QString code = CodePage::fromOem(out.kod).trimmed();
        const ClGetKod split(*part<MainWindowState>().CommonDll, type);
        const bool base4 = WNormBaseInfo::IsBase4(type);
        if (printed.key.isEmpty())
            split.GetKod(code, kind, false, base4, false, out.parts);
        else
            split.GetKodOfPrint(code, kind, base4, printed.key, printed.print, out.parts);
        return out;
    }

    // Compares the two ways for a key; true when the one pass answered.
    bool same(QByteArrayView key, char kind)
    {
        MainWindowState& state = part<MainWindowState>();
        // The two modes are read from the library at the moment of the call, so a change made by a
        // test applies to both ways.
        const std::optional<KodOfKey> fast =
            KodOfKeyBytes(key, kind, state.CommonDll->GetKodRemontSbornik_GESN(), state.CommonDll->IsUseBase2022());
        // A declined key is no mismatch; the caller learns of it from the result and judges
        // whether it was expected.
        if (!fast)
            return false;
        const Made expected = library(key, kind);
        if (fast->Parsed()) {
            // What the pricing takes of a rate's own key.
            const QByteArray k = key.toByteArray().leftJustified(10, ' ', true);
            // The key was cut or padded with blanks to ten bytes just above, so the slices of 1,
            // 3, 3 and 3 bytes stay inside it even when a shorter key came in.
            ClGetKod::Parts unpacked;
            ClGetKod(*state.CommonDll, QString(QChar::fromLatin1(kind)))
                .UnpackKod({k.first(1), k.sliced(1, 3), k.sliced(4, 3), k.sliced(7, 3)}, kind, unpacked);
            // The counter stands after the comparison, so it grows only on a difference. It goes
            // on counting past ten, when the messages stop.
            if (fast->Parts() != unpacked && ++mismatches <= 10)
                ADD_FAILURE() << key.toByteArray().toHex(' ').toStdString() << ": parts "
                              << fast->Parts().joined().toHex(' ').toStdString() << ", unpacked "
                              << unpacked.joined().toHex(' ').toStdString();
        }
        // A key that also failed the check of the unpacked parts is counted a second time here;
        // the tests only ask whether the total is zero.
        if ((fast->Kod() != expected.kod || fast->Parts() != expected.parts) && ++mismatches <= 10)
            ADD_FAILURE() << key.toByteArray().toHex(' ').toStdString() << ": \""
                          << CodePage::fromOem(fast->Kod()).toStdString() << "\" "
                          << fast->Parts().joined().toHex(' ').toStdString() << ", the library \""
                          << CodePage::fromOem(expected.kod).toStdString() << "\" "
                          << expected.parts.joined().toHex(' ').toStdString();
        return true;
    }

    int mismatches = 0;

    static QByteArray lowerLetter(QByteArray key)
    {
        // The letter goes through text because lower case is defined for characters, not for bytes
        // of the code page. One byte replaces one byte, so the key keeps its length.
        key.replace(0, 1, CodePage::toOem(CodePage::fromOem(key.left(1)).toLower()));
        return key;
    }
};

class KodOfKeyOnBase : public KodOfKeyFixture, public ::testing::WithParamInterface<char> {};

TEST_P(KodOfKeyOnBase, EveryKeyAndSlotOfTheBaseGivesTheLibrarysCodeAndParts)
{
    MainWindowState& state = part<MainWindowState>();
    const char kind = GetParam();
    open(kind);
    int answered = 0, keys = 0;
    dbf::Table& positions = *state.O_POZ_Table2;
    for (positions.First(); !positions.Eof(); positions.Next()) {
        QByteArray key;
        // Padding or cutting each field to its width gives exactly ten bytes, with the parts at
        // the places the key format expects.
        for (const auto& [field, width] : {std::pair{"TIP", 1}, {"SBOR", 3}, {"TABL", 3}, {"POZ", 3}})
            key += positions.FieldByName(field).Bytes().toByteArray().leftJustified(width, ' ', true);
        // A key is tried as stored and with its letter in lower case, so a position adds two to
        // the count of keys.
        for (const QByteArray& k : {key, lowerLetter(key)}) {
            answered += same(k, kind);
            ++keys;
        }
    }
    dbf::Table& parts = *state.R_POZ_C_Table;
    // Lifts any range left by the opening, so that the walk covers the whole table.
    parts.CancelRange();
    const ResursPartLayout layout = ResursPartLayout::Of(parts, state.Install.TipNB);
    const dbf::Field& kodField = parts.FieldByName("KOD");
    for (parts.First(); !parts.Eof(); parts.Next()) {
        const QByteArray kod = layout.Kod(kodField.Bytes());
        for (int l = 0; l < layout.N; ++l) {
            const QByteArrayView slot = layout.Slot(kod, l);
            // Free slots hold no key; counting them would spoil the share of answered keys checked
            // at the end.
            if (ResursPartLayout::IsFree(slot))
                continue;
            answered += same(slot, kind);
            ++keys;
        }
    }
    EXPECT_EQ(mismatches, 0);
    // Guards against loops that ran over little or nothing and so found no difference.
    EXPECT_GT(keys, 1000);
    // For '4' and 'M' the quick way has to decline all keys. For 'G' it must answer more than nine
    // tenths: of 2000 keys, at least 1801.
    if (kind == '4' || kind == 'M')
        EXPECT_EQ(answered, 0) << "the library's own kinds";
    else
        EXPECT_GT(answered, keys * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KodOfKeyOnBase, ::testing::Values('G', 'M', '4'),
                         [](const auto& info) { return std::string(1, info.param); });

using KodOfKeyCases = KodOfKeyFixture;

QByteArray hexKey(const char* letter, const char* hex)
{
    // The letter becomes a byte of the code page and 18 hex digits give nine more, ten in all.
    // fromHex skips the blanks that group the digits.
    return CodePage::toOem(QString::fromUtf8(letter)) + QByteArray::fromHex(hex);
}

TEST_F(KodOfKeyCases, BadBlankAndOddKeysGiveTheLibrarysCodeAndParts)
{
    struct Case {
        QByteArray key;
        // Whether the quick way must answer this key itself; the same value is expected under all
        // four settings of the modes.
        bool answered;
    };
    const Case cases[] = {
        {hexKey("З", "11655511112055 5620"), true},   // З1000-0001
        {hexKey("Е", "11115656553111 5620"), true},   // Е01-01-001-01
        {hexKey("С", "11674 89A4B3711 1120"), true},  // a dotted table
        {hexKey("с", "112020202020202020"), true},    // no table, no position
        {hexKey("Х", "000000 000011 000011"), true},  // bytes that pack no digits
        {hexKey("С", "111661 202020 202041"), true},  // a position that is a letter alone
        {hexKey("Е", "111133 115531 115620"), true},  // a collection with a dash
        {hexKey("С", "111661 112011 56552E"), true},  // a raw point: the code ends in "."
        {hexKey("С", "111661 112011 565509"), false}, // a raw tab
        {hexKey("С", "111661 112011 5655FF"), false}, // a raw byte the code page makes a blank
        {hexKey("Н", "111678202020202020"), false},   // names: the library
        {hexKey("о", "678555555555551111"), false},   // products: the library
        {"*ABCDEFGHI", false},
        {"          ", false},
        {"", false},
        {hexKey("Т", "111611 112011 565520"), true}, // a freight rate or a resource by the mode
        {hexKey("Р", "111611 112011 565520"), true},
        {hexKey("К", "111611 112011 565520"), true},
        {hexKey("С", "1116"), true}, // short: blank-padded
    };
    for (const bool repair : {false, true})
        for (const bool base2022 : {false, true}) {
            // The modes are set through this object for the round, and same() reads them back from
            // the library.
            const TCommonDLL::ModesScope modes(*part<MainWindowState>().CommonDll, repair, base2022);
            for (const Case& c : cases) {
                SCOPED_TRACE(c.key.toHex(' ').toStdString());
                EXPECT_EQ(same(c.key, 'G'), c.answered);
            }
        }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(KodOfKeyCases, RandomKeysGiveTheLibrarysCodeAndParts)
{
    // A fixed seed gives the same keys on every run, so a failure can be repeated.
    std::mt19937 random(63);
    const QByteArray letters = CodePage::toOem(u"ЕеЦцУуЭэБбИиЫыТтРрКкЗзСсХхМмПпЖжAaZ");
    // All values from 0 to 15 occur; 1, 5 and 6 stand twice and are drawn twice as often as the
    // others.
    const unsigned char nibbles[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 1, 5, 6, 0, 2, 15};
    const auto byte = [&] {
        // Of 16 draws on average one gives 0x20, one 0x11, one an arbitrary byte and 13 a pair of
        // nibbles.
        switch (random() % 16) {
        case 0:
            return char(0x20);
        case 1:
            return char(0x11);
        case 2:
            return char(random() % 256);
        default:
            // The first nibble takes the upper half: 5 and 6 give 0x56.
            return char(nibbles[random() % std::size(nibbles)] << 4 | nibbles[random() % std::size(nibbles)]);
        }
    };
    const auto raw = [&] {
        // The list is built again on each call, so its last entry is a new random byte each time.
        const char picks[] = {' ', '\x11', '1', '.', '-', 'A', char(0xA0), char(0xE1), char(random() % 256)};
        return picks[random() % std::size(picks)];
    };
    int answered = 0;
    for (const bool repair : {false, true})
        for (const bool base2022 : {false, true}) {
            const TCommonDLL::ModesScope modes(*part<MainWindowState>().CommonDll, repair, base2022);
            for (int i = 0; i < 25000; ++i) {
                QByteArray key(1, letters[qsizetype(random() % letters.size())]);
                for (int part = 0; part < 3; ++part) {
                    key += byte();
                    key += byte();
                    // The last byte of the first part is packed like the others, while the second
                    // and third parts end in a raw byte. With the letter this makes 1 + 3 * 3 = 10
                    // bytes.
                    key += part == 0 ? byte() : raw();
                }
                answered += same(key, 'G');
            }
        }
    EXPECT_EQ(mismatches, 0);
    // Four settings of 25000 keys make 100000, of which more than nine tenths must be answered by
    // the quick way.
    EXPECT_GT(answered, 90000);
}

} // namespace
