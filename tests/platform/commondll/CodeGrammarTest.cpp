/*
 * Checks the conversion of typed codes into fixed-width decomposed texts, of those into ten-byte
 * keys, and of keys back into codes. razlNorm gives a subtype and a decomposed text, upakNorm
 * packs that text, and sborNormUp prints the key; sborNorm prints from separate decomposed fields
 * instead. The helpers chain these steps, so a test can compare either key bytes or the reprinted
 * code. Texts and keys are in the OEM code page, except that sborNormUp wants the key's first byte
 * in 1251. Kind and modes must be the same in both directions, because they decide where the parts
 * lie.
 */
#include "platform/commondll/CodeGrammar.h"

#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"

#include "platform/commondll/CodeBytes.h"

#include <gtest/gtest.h>

using namespace commondll;

namespace {

using commondll_test::hex;
using commondll_test::oem;

// CodeModes is filled by position: kRepair sets the first flag and k2022 the second. Reordering
// its members would swap the two constants without a compile error.
constexpr CodeModes kOff{};
constexpr CodeModes k2022{false, true};
constexpr CodeModes kRepair{true, false};

QString fromOem(const QByteArray& bytes)
{
    return CodePage::fromOem(bytes);
}

// The key as Sbor_NORM_up takes it: the type letter in code page 1251.
QByteArray ansiLetter(QByteArray key)
{
    // upakNorm leaves the letter in OEM, so it is converted before sborNormUp sees the key. The
    // other bytes stay untouched, because raw letters inside the key, such as 0xAF for "п", remain
    // OEM. The key must not be empty, since its first byte is written without a check.
    key[0] = char(CodePage::oemToAnsiByte(static_cast<unsigned char>(key[0])));
    return key;
}

// Gives nothing when razlNorm fails, when it answers with an empty subtype, or when upakNorm
// rejects the text. The subtype needs its own test, as a refused code still comes back as a filled
// optional.
std::optional<QByteArray> keyOf(const QString& code, char kind, CodeModes modes)
{
    const auto d = razlNorm(oem(code), kind, modes);
    if (!d || d->subtype.isEmpty())
        return std::nullopt;
    return upakNorm(d->text, kind);
}

// Takes the key as upakNorm returns it, OEM letter included. A failure becomes a text that no
// expected code equals, so the comparison reports it.
QString print(const QByteArray& oemKey, char kind, CodeModes modes)
{
    const auto code = sborNormUp(ansiLetter(oemKey), kind, modes);
    return code ? fromOem(*code) : QStringLiteral("<failed>");
}

QString roundTrip(const QString& code, char kind, CodeModes modes = kOff)
{
    const auto key = keyOf(code, kind, modes);
    return key ? print(*key, kind, modes) : QStringLiteral("<not a code>");
}

} // namespace

TEST(CodeGrammar, DocumentedExamples)
{
    struct Case {
        char kind;
        CodeModes modes;
        QString code;
        const char* subtype;
        const char* keyAfterLetter;
    };
    // After the letter, the 'G' and 'M' rows hold three bytes of collection, two of table plus a
    // raw character, and two of position plus a raw suffix. "З1000-0001" gives "  1000" as 11 65
    // 55, an empty table as 11 11 20 and "0001" as 55 56 20. Kind '4' puts a raw letter before the
    // table: "Е5-Б-12-3" is 11 11 1A, then 81, 11 67 and 11 18 20. The "н" rows fill up with raw
    // blanks instead.
    const Case cases[] = {
        {'G', kOff, "З1000-0001", "R3", "11 65 55 11 11 20 55 56 20"},
        {'G', kOff, "С101-0001", "R3", "11 16 56 11 11 20 55 56 20"},
        {'G', kOff, "с999-1000-п", "R3", "11 1E EE 65 55 20 11 11 AF"},
        {'G', kOff, "С12.3-45.67-0001", "R3", "11 67 48 9A 4B 37 55 56 20"},
        {'G', kOff, "С12.3-45.67", "R3", "11 67 48 9A 4B 37 11 11 20"}, // a table: its dotted group is no position
        {'G', kOff, "Х12-34.56", "R3", "11 11 67 89 4A 36 11 11 20"},
        {'G', kOff, "З1-100-35", "R3", "11 11 16 16 55 20 11 8A 20"},
        {'G', kOff, "Х310-1007-3", "R3", "11 18 65 65 5C 20 11 18 20"},
        {'G', kOff, "Е01", "G4", "11 11 56 11 11 20 11 11 20"},
        {'G', kOff, "Е01-01-001-01", "G4", "11 11 56 56 55 31 11 56 20"},
        {'G', kOff, "У05-12-003", "G4", "11 11 5A 67 55 33 11 11 20"},
        {'G', k2022, "Т03-22-01-001", "G4", "11 11 58 77 15 31 15 56 20"},
        {'M', kOff, "Е1.23", "M3", "16 11 78 11 11 20 11 11 20"},
        {'M', kOff, "С1.99-2", "M3", "16 11 EE 11 17 20 11 11 20"},
        {'M', kOff, "С1.99-1-1", "M3", "16 11 EE 11 16 20 11 16 20"},
        {'M', kOff, "с1.99-100-п", "M3", "16 11 EE 16 55 20 11 11 AF"},
        {'M', kOff, "У5.12-3-4", "M3", "1A 11 67 11 18 20 11 19 20"},
        {'4', kOff, "Е5", "B4", "11 11 1A 20 11 11 11 11 20"},
        {'4', kOff, "Е5-а", "B4", "11 11 1A A0 11 11 11 11 20"},
        {'4', kOff, "Е5-Б-12-3", "B4", "11 11 1A 81 11 67 11 18 20"},
        {'4', kOff, "А004512", "B4", "55 9A 67 20 11 11 11 11 20"},
        {'G', kOff, "н11", "N1", "11 11 66 20 20 20 20 20 20"},
        {'M', kOff, "н11", "N1", "11 11 66 20 20 20 20 20 20"},
        {'4', kOff, "н11", "N1", "11 11 66 20 20 20 20 20 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " kind " + c.kind);
        const auto d = razlNorm(oem(c.code), c.kind, c.modes);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->subtype, c.subtype);
        const auto key = upakNorm(d->text, c.kind);
        ASSERT_TRUE(key);
        EXPECT_EQ(*key, oem(c.code.left(1)) + hex(c.keyAfterLetter));
        EXPECT_EQ(print(*key, c.kind, c.modes), c.code);
    }
}

TEST(CodeGrammar, DecomposedTextsPlaceThePartsWhereCallersReadThem)
{
    struct Case {
        char kind;
        QString code;
        QString decomposed;
    };
    // Blanks count, since the parts are found by offset. One letter, six characters of collection,
    // five of table and five of position make 17. The first row has 18 because its table keeps the
    // dash in "01-001"; the key drops it and stores 56 55 31, that is "01", "00" and a raw "1".
    // Kind 'M' splits the collection into two and four characters, so "1.99" becomes " 1  99".
    const Case cases[] = {
        {'G', "Е01-01-001-01", "Е    0101-001  01 "}, // table 8-9 + 11-13, position 14-18
        {'G', "З1000-0001", "З  1000     0001 "},
        {'G', "С12.3-45.67-0001", "С  12.345.670001 "}, // a five-character table fills its field
        {'M', "с1.99-100-п", "с 1  99 100     п"},
        {'4', "Е5-Б-12-3", "Е     5Б  12   3 "},
        {'G', "Н11", "Н    11"},
    };
    for (const Case& c : cases) {
        const auto d = razlNorm(oem(c.code), c.kind, kOff);
        ASSERT_TRUE(d);
        EXPECT_EQ(fromOem(d->text), c.decomposed) << c.code.toStdString();
    }
}

TEST(CodeGrammar, PrintableCodesOfEveryKindRoundTrip)
{
    struct Case {
        char kind;
        CodeModes modes;
        QStringList codes;
    };
    // A code listed here must print exactly as typed. "Т03-22-01-001" and "Р51-01-001-01" depend
    // on the modes of their rows: with the modes off, the next test expects both to be refused.
    const Case cases[] = {
        {'G',
         kOff,
         {"Е01",
          "Е80",
          "Е100",
          "У999999",
          "У05-12-003-04",
          "У05-12-003",
          "У05",
          "З1000-0001",
          "з1000-0001",
          "З0-0001",
          "З1-1040",
          "З0-2004",
          "З1-0035",
          "З1-100-35",
          "З2-100-01",
          "З3-100-01",
          "З000-1001-0",
          "З000-1025-5",
          "С101-0001",
          "с999-9950",
          "с900-0001",
          "С900-0002",
          "С999-9999",
          "с1614-0001",
          "с101-9001",
          "С101-1234-5",
          "с999-1000-п",
          "С12.3-45.67-0001",
          "С59.1-99.01-0001",
          "х90-0001",
          "Х99.2-99.01-0099",
          "х99-1000-п",
          "Х03-0101-2",
          "Х12-34.56",
          "Х310-1007-3",
          "С101-0000",
          "С101-0001А",
          "С12.3-45.67-00001",
          "Ц41",
          "Э0",
          "Б999999",
          "Ж0",
          "П999999",
          "Т0",
          "Т999999",
          "Н11",
          "н123",
          "Н10",
          "Н17",
          "н",
          "Е01-1",
          "е01-01-001-01",
          "ы5-1-1-1"}},
        {'G', k2022, {"Т03-22-01-001", "Т03-22-01-100", "т03-22-01-001", "Т04"}},
        {'G', kRepair, {"Р51-01-001-01", "К1-1-1-1"}},
        {'1', kOff, {"Е01-01-001-01", "С101-0001", "Х200", "Ц300"}},
        {'9', kOff, {"Е24-01-001-01", "З1-1040"}},
        {'M',
         kOff,
         {"Е1.23", "Е3.9999", "У99.9999", "Е3.5", "С1.99-1-1", "Х2.99-1-1", "З0.2-1-1", "с1.99-100-п", "У5.12-3-4",
          "С1.99-2", "Х15.1-999-999", "С1.99-99-9999", "Е14.0", "У0.0", "Е.5", "н123", "Н11"}},
        {'4',
         kOff,
         {"Е5-а", "Е5-Б", "Е5-Б-12", "Е5-Б-12-3", "Е5-12", "Е5-12-3", "Е5-Б-12-3а", "А004512", "А712", "А1", "А3",
          "Н11", "н123"}},
    };
    for (const Case& c : cases) {
        for (const QString& code : c.codes)
            EXPECT_EQ(roundTrip(code, c.kind, c.modes), code) << "kind " << c.kind;
    }
}

// A refusal is a filled optional with an empty subtype. An empty optional is a different answer,
// given for instance for kind 0, so callers have to look at both.
TEST(CodeGrammar, NonCanonicalCodesAreRefused)
{
    struct Case {
        char kind;
        CodeModes modes;
        QStringList codes;
    };
    const Case cases[] = {
        {'G',
         kOff,
         {"",         "   ",         "Е01 -01",       "Е 01",           "С101-0001-",  "С101-",           "Е01.",
          "12-34-5.", "о123",        "О1234567",      "Е01-001-001-01", "Е01-01-0001", "Е01-01-001-01-1", "С101-1-1-1",
          "С1234567", "С101-123456", "Т03-22-01-001", "Р51-01-001-01",  "С101--0001",  "С.1-1",           "С1.-1",
          "1-1"}},
        {'M', kOff, {"Е123", "Е123.1", "Е1.23456", "Е1.2.3", "Е.", "С1.99-1-1-1", "о123", "С1.99-1,"}},
        {'4', kOff, {"Е5-Б-Б", "Е5-Б-12-3-4", "Е5-12345", "Е-5", "н5-Б", "н5-12-3", "о123", "О1234567"}},
        // Five-digit blocks with an end letter: six characters do not fit a part.
        {'G', kOff, {"С12.3-45.67-00001А", "Х12-34.56-00001А", "С101-00001а"}},
    };
    for (const Case& c : cases) {
        for (const QString& code : c.codes) {
            const auto d = razlNorm(oem(code), c.kind, c.modes);
            ASSERT_TRUE(d);
            EXPECT_TRUE(d->subtype.isEmpty()) << code.toStdString() << " kind " << c.kind;
        }
    }
}

TEST(CodeGrammar, ModesChangeTheLayoutOfTheirLetters)
{
    const auto transport = keyOf("Т03-22-01-001", 'G', k2022);
    ASSERT_TRUE(transport);
    EXPECT_EQ(print(*transport, 'G', k2022), "Т03-22-01-001");
    EXPECT_NE(print(*transport, 'G', kOff), "Т03-22-01-001");
    // Read with the wrong modes, the key does not print as its own code, and typing the result
    // again does not lead back to it. A key therefore has to be printed with the modes it was made
    // with.
    EXPECT_NE(roundTrip(print(*transport, 'G', kOff), 'G'), "Т03-22-01-001");

    const auto repair = keyOf("Р51-01-001-01", 'G', kRepair);
    ASSERT_TRUE(repair);
    EXPECT_NE(print(*repair, 'G', kOff), "Р51-01-001-01");
    // Resource-class codes of those letters keep working with the modes off.
    EXPECT_EQ(roundTrip("Т03-1-1", 'G'), "Т03-1-1");
    EXPECT_EQ(roundTrip("Р0-1", 'G'), "Р0-1");
}

TEST(CodeGrammar, GeneratedCodesAscendAsKeys)
{
    struct Series {
        char kind;
        QString prefix;
        int width; // 0: plain numbers
        QString suffix;
        int count;
    };
    // In the five-digit series the last digit is stored raw, and the order still holds: 00009
    // gives 55 55 39 and 00010 gives 55 56 30. Width 0 relies on the parser's blank filling: 9
    // becomes "   9", 11 1E, which stays below "  10", 11 65.
    const Series series[] = {
        {'G', "С101-", 4, "", 9999}, {'G', "С12.3-45.67-", 5, "", 99999}, {'G', "Х12-34.56-", 4, "А", 9999},
        {'G', "с101-", 3, "", 999},  {'M', "С1.99-7-", 0, "", 9999},      {'M', "Х15.1-", 0, "", 999},
    };
    for (const Series& s : series) {
        QByteArray previous;
        for (int i = 1; i <= s.count; ++i) {
            const QString number = s.width ? QString::number(i).rightJustified(s.width, u'0') : QString::number(i);
            const QString code = s.prefix + number + s.suffix;
            const auto key = keyOf(code, s.kind, kOff);
            ASSERT_TRUE(key) << code.toStdString();
            ASSERT_LT(previous, *key) << code.toStdString();
            previous = *key;
        }
    }
    // Tables and positions of kind M ascend together.
    QByteArray previous;
    // The table precedes the position in the key, so the order must survive p starting again at 1:
    // table 1 with position 9899 stays below table 8 with position 1. The steps leave 15 tables of
    // 99 positions.
    for (int t = 1; t <= 99; t += 7) {
        for (int p = 1; p <= 9999; p += 101) {
            const auto key = keyOf(QStringLiteral("С1.99-%1-%2").arg(t).arg(p), 'M', kOff);
            ASSERT_TRUE(key);
            ASSERT_LT(previous, *key);
            previous = *key;
        }
    }
}

TEST(CodeGrammar, CollectionKeysFollowTheCollectionNumbers)
{
    // Collection rows: the letter, the collection, the filler parts.
    QByteArray previous;
    // The values straddle changes in digit count or leading digit: 79 ends in CE and 80 in D5,
    // while 999999 fills the whole six-character field.
    for (int n : {0, 1, 9, 10, 50, 79, 80, 81, 100, 131, 999, 9999, 999999}) {
        const auto key = keyOf(QStringLiteral("Е%1").arg(n), 'G', kOff);
        ASSERT_TRUE(key);
        EXPECT_LT(previous, *key) << n;
        EXPECT_EQ(key->mid(1, 3), upacksU(QByteArray::number(n).rightJustified(6, ' ')));
        previous = *key;
    }
    EXPECT_EQ(keyOf("Е01", 'G', kOff)->mid(4, 3), hex("11 11 20"));
    EXPECT_EQ(keyOf("Е5", '4', kOff)->mid(4, 3), hex("20 11 11"));
}

// A product key packs fourteen digits but prints ten, so 1234567 comes out as 1234567000: zeros
// used as filling cannot be told from typed ones.
TEST(CodeGrammar, ProductKeysPrintTheirFirstTenDigitsAndSuffix)
{
    const QByteArray letter = oem("о");
    // Digits filled with "0" to fourteen and blanks to eighteen, as the typed-code parsers store them.
    const QByteArray plain = letter + upacksU(QByteArray("1234567").leftJustified(14, '0').leftJustified(18, ' '));
    EXPECT_EQ(print(plain, 'G', kOff), "о1234567000");
    EXPECT_EQ(print(plain, 'M', kOff), "о1234567000");
    QByteArray withSuffix = letter + upacksU("12345678900000") + '\x11' + oem("а");
    EXPECT_EQ(print(withSuffix, 'M', kOff), "о1234567890-а");
    // Byte 9 is the last of the key and holds the suffix. 0x11 there is a packed pair of blanks
    // and means no suffix, so the dash disappears as well.
    withSuffix[9] = 0x11;
    EXPECT_EQ(print(withSuffix, 'M', kOff), "о1234567890");
    EXPECT_EQ(print(oem("О") + upacksU("1230000000") + "   \x11", 'G', kOff), "О1230000000");
}

// The nine bytes after the star pass unchanged in both directions, so values such as 0x27 or 0x2A,
// which packed digits cannot produce, are legal here. Shorter texts are filled with blanks to ten
// bytes and longer ones are refused.
TEST(CodeGrammar, StarKeysAreRaw)
{
    const QByteArray code = "*" + hex("11 11 D5 41 42 20 27 2A FF");
    const auto d = razlNorm(code, 'G', kOff);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->subtype, "*");
    EXPECT_EQ(d->text, code);
    EXPECT_EQ(upakNorm(d->text, 'G'), code);
    EXPECT_EQ(sborNormUp(code, 'G', kOff), code);
    EXPECT_EQ(sborNormUp(code, '4', kOff), code);
    EXPECT_EQ(upakNorm("*12", 'G'), "*12       ");
    EXPECT_TRUE(razlNorm("*1234567890", 'G', kOff)->subtype.isEmpty());
}

TEST(CodeGrammar, FailuresAreValuesNotCrashes)
{
    EXPECT_FALSE(razlNorm(oem("Е01"), 0, kOff));
    EXPECT_FALSE(upakNorm(oem("Е    01"), 0));
    EXPECT_FALSE(sborNormUp(ansiLetter(*keyOf("Е01", 'G', kOff)), 0, kOff));
    for (const QByteArray& bad : {QByteArray(), QByteArray("Е1234"), QByteArray(16, 'x'), QByteArray(19, 'x')})
        EXPECT_FALSE(upakNorm(bad, 'G')) << bad.size();
    EXPECT_FALSE(sborNormUp("", 'G', kOff));
    // These are the bytes upakNorm builds from a blank text of kind 'G' in the next test. Such a
    // key can be made, but with a blank for its letter it has no printed form.
    EXPECT_FALSE(sborNormUp(hex("20 11 11 11 11 11 20 11 11 20"), 'G', kOff));
    // Undecodable bytes print as "?" rather than failing.
    const auto odd = sborNormUp(ansiLetter(oem("С") + hex("00 02 20 22 25 27 2A 00 20")), 'G', kOff);
    ASSERT_TRUE(odd);
    EXPECT_TRUE(odd->contains('?'));
}

TEST(CodeGrammar, EmptyPartsAndShortKeys)
{
    // A blank decomposed text gives the empty resource slot.
    EXPECT_EQ(upakNorm(QByteArray(17, ' '), 'G'), hex("20 11 11 11 11 11 20 11 11 20"));
    EXPECT_EQ(upakNorm(QByteArray(17, ' '), '4'), hex("20 11 11 11 20 11 11 11 11 20"));
    // Parts padded with raw blanks read as empty parts.
    const QByteArray padded = oem("С") + upacksU("   101") + "   " + upacksU("0001") + ' ';
    EXPECT_EQ(print(padded, 'G', kOff), "С101-0001");
    // Kind "4" table codes come as TIP+SBOR+TABL only.
    const QByteArray table = ansiLetter(keyOf("Е5-Б-12", '4', kOff)->left(7));
    // Seven bytes cover the letter, three of collection, the raw table letter and two of table.
    // The absent position adds neither text nor a dash.
    EXPECT_EQ(fromOem(*sborNormUp(table, '4', kOff)), "Е5-Б-12");
    // A resource table without a position prints with a trailing dash, unless
    // its number has a point and five characters: that form reads back as a table.
    const QByteArray resourceTable = oem("С") + upacksU("   101") + upacksU("1234") + ' ' + hex("11 11 20");
    // The dash shows that 1234 is the table, because a lone number after "С101-" is read as the
    // position, as in "С101-0001". Codes of this shape are for reading only: razlNorm refuses
    // "С101-0001-".
    EXPECT_EQ(print(resourceTable, 'G', kOff), "С101-1234-");
    const QByteArray dottedTable = oem("С") + upacksU("  12.3") + upacksU("45.6") + '7' + hex("11 11 20");
    EXPECT_EQ(print(dottedTable, 'G', kOff), "С12.3-45.67");
    EXPECT_EQ(keyOf("С12.3-45.67", 'G', kOff), dottedTable);
}

TEST(CodeGrammar, DecomposedCollectionIsTheNumberText)
{
    const auto key = keyOf("З1000-0001", 'G', kOff);
    ASSERT_TRUE(key);
    const auto printed = sborNormUp(ansiLetter(*key), 'G', kOff);
    const auto d = razlNorm(*printed, 'G', kOff);
    EXPECT_EQ(d->text.mid(1, 6), "  1000");
}

TEST(CodeGrammar, StoredDecomposedFieldsPrint)
{
    struct Case {
        char kind;
        QString tip, sbor, tabl, poz;
        QString code;
    };
    // Table "01001" carries no dash; the printer restores it as "01-001". The letter is OEM like
    // the other fields, unlike in sborNormUp, so ansiLetter is not applied here.
    const Case cases[] = {
        {'G', "Е", "    01", "01001", "  01 ", "Е01-01-001-01"},
        {'G', "З", "  1000", "", "0001", "З1000-0001"}, // trailing blanks dropped by the table layer
        {'G', "с", "   999", "1000", "    п", "с999-1000-п"},
        {'M', "С", " 1  99", "   1", "   1", "С1.99-1-1"},
        {'4', "Е", "     5", "Б  12", "   3", "Е5-Б-12-3"},
        {'G', "н", "   123", "", "", "н123"},
    };
    for (const Case& c : cases) {
        const auto code = sborNorm(oem(c.tip), oem(c.sbor), oem(c.tabl), oem(c.poz), c.kind, kOff);
        ASSERT_TRUE(code) << c.code.toStdString();
        EXPECT_EQ(fromOem(*code), c.code);
    }
    const QByteArray star = hex("41 42 43 44 45 46 47 48 49");
    // A star code's decomposition leaves collection and table holding its nine bytes.
    EXPECT_EQ(sborNorm("*", star.left(6), star.mid(6), "", 'G', kOff), "*" + star);
    EXPECT_FALSE(sborNorm("", "", "", "", 'G', kOff));
}

TEST(CodeGrammar, KindFourRulesDoNotLookAtTheLetter)
{
    // The same code typed with its letter in either code page takes the same parts.
    const auto fromOemLetter = razlNorm(oem("Б5-р-1-2"), '4', kOff);
    const auto fromAnsiLetter = razlNorm(CodePage::toAnsi(u"Б5-р-1-2"), '4', kOff);
    ASSERT_TRUE(fromOemLetter && fromAnsiLetter);
    EXPECT_EQ(fromOemLetter->subtype, "B4");
    EXPECT_EQ(fromAnsiLetter->subtype, "B4");
    // The letter after the first dash is stored raw, so "р" is 0xE0 in the OEM text and 0xF0 in
    // the other. Only after the conversion can the two be compared.
    EXPECT_EQ(fromOemLetter->text.mid(1), CodePage::ansiToOem(fromAnsiLetter->text.mid(1)));
}

TEST(CodeGrammar, NameAndProductKeysAreAlikeInEveryKind)
{
    const QByteArray name = oem("н") + hex("11 16 78 20 20 20 20 20 20");
    const QByteArray product = oem("о") + upacksU("12300000000000") + hex("11 11");
    const QByteArray productWithSuffix = oem("О") + upacksU("12345678900000") + '\x11' + oem("б");
    for (char kind : {'G', 'M', '4', '1', '9'}) {
        SCOPED_TRACE(std::string("kind ") + kind);
        EXPECT_EQ(keyOf("н123", kind, kOff), name);
        EXPECT_EQ(print(name, kind, kOff), "н123");
        EXPECT_EQ(roundTrip("Н", kind), "Н");
        EXPECT_EQ(print(product, kind, kOff), "о1230000000");
        EXPECT_EQ(print(productWithSuffix, kind, kOff), "О1234567890-б");
        // A product key can be printed but not made through razlNorm, which refuses the typed form
        // in the five kinds tried.
        EXPECT_FALSE(keyOf("о123", kind, kOff)) << "product codes belong to their callers";
    }
}

TEST(CodeGrammar, LeadingZerosMakeAnotherValidKey)
{
    struct Case {
        char kind;
        QString shorter, full;
    };
    // A zero left out is stored as a blank: position "1" becomes "   1", 11 16, while "0001"
    // becomes 55 56. A search with one spelling therefore misses a key stored under the other, and
    // mixed spellings do not sort by number: "0001" comes after "   2", 11 17.
    const Case cases[] = {
        {'G', "З1000-1", "З1000-0001"},         {'G', "Е1-01-001-01", "Е01-01-001-01"},
        {'G', "Е01-1-001-01", "Е01-01-001-01"}, {'G', "Е01-01-1-01", "Е01-01-001-01"},
        {'G', "Е01-01-001-1", "Е01-01-001-01"}, {'M', "С1.99-1-1", "С1.99-01-0001"},
        {'4', "Е5-Б-12-3", "Е05-Б-012-03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shorter.toStdString());
        EXPECT_EQ(roundTrip(c.shorter, c.kind), c.shorter);
        EXPECT_EQ(roundTrip(c.full, c.kind), c.full);
        EXPECT_NE(keyOf(c.shorter, c.kind, kOff), keyOf(c.full, c.kind, kOff));
    }
}
