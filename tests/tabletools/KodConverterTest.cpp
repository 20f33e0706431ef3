// "Конвертор кодов" without its window: the TSTP text of four parts, codes of
// kinds G, M and 4 (the 2022 and repair modes too) turned into their stored
// parts and back, the file of a code and its failure box. The key bytes are
// those of the table of printable codes in docs/FORMATS.md.

#include "core/TCommonDLL.h"
#include "ground/MainWindowState.h"
#include "platform/base/CodePage.h"
#include "support/DemoBaseFixture.h"
#include "tabletools/TKodConverter.h"

#include <gtest/gtest.h>

namespace {

using testing_support::u8;

// The 18 hex digits make nine bytes, cut by position into SBOR, TABL and POZ of three each:
// "116555" "111120" "555620" gives 11 65 55, then 11 11 20, then 55 56 20. The literals are joined
// by the compiler, so the line breaks in the tables only help the reader. Shorter input would give
// short or empty parts, not an error.
ClGetKod::Parts parts(const QString& letter, const char* hex)
{
    const QByteArray rest = QByteArray::fromHex(hex);
    return {CodePage::toOem(letter), rest.mid(0, 3), rest.mid(3, 3), rest.mid(6, 3)};
}

// The base opened in SetUp supplies the form and the library; modes() then overwrites the settings
// in the window state, so one open base serves the rows of every kind.
class KodConverter : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
    }
    // Call it before building the converter. The tests build a new one after each change, so they
    // hold whether the settings are read in the constructor or on each call.
    void modes(const char* type, bool base2022, bool repair)
    {
        MainWindowState& s = part<MainWindowState>();
        s.Install.TipNB = QString::fromLatin1(type);
        s.Install.KodPerevozki2022 = base2022;
        s.Install.KodRemontSbornik_GESN = repair;
    }
};

} // namespace

// The text is the type letter as it stands, then three parts filled with blanks to at least three
// bytes. The letter gets no filling: empty parts give nine blanks, not ten.
TEST(KodConverterTstp, PartsArePaddedToThreeAndNeverCut)
{
    const struct {
        const char* name;
        ClGetKod::Parts parts;
        QByteArray tstp;
    } cases[] = {
        {"one letter, 1, 2, 3", {"A", "1", "2", "3"}, "A1  2  3  "},
        {"a collection of five is written whole", {"A", "12345", "2", "3"}, "A123452  3  "},
        {"no type letter", {"", "1", "2", "3"}, "1  2  3  "},
        {"full parts", {"A", "abc", "def", "ghi"}, "Aabcdefghi"},
        {"nothing", {}, "         "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TKodConverter::TstpText(c.parts), c.tstp);
    }
    // 1 + 3 + 3 + 3 = 10 for the ordinary row, and 1 + 5 + 3 + 3 = 12 for the long collection.
    // Both lines pick their row by index, so the first two rows must keep their places.
    EXPECT_EQ(TKodConverter::TstpText(cases[0].parts).size(), 10);
    EXPECT_EQ(TKodConverter::TstpText(cases[1].parts).size(), 12);
}

// Each row is checked in both directions, so the code must come back exactly as written, with its
// dashes, leading zeros and the case of its letter.
TEST_F(KodConverter, CodesOfEachKindAndModeTurnIntoTheirKeyPartsAndBack)
{
    const struct {
        const char* type;
        bool base2022;
        bool repair;
        const char* code;
        const char* letter;
        const char* key; // SBOR, TABL, POZ
    } cases[] = {
        {"G", false, false, "З1000-0001", "З",
         "116555"
         "111120"
         "555620"},
        {"G", false, false, "Е01-01-001-01", "Е",
         "111156"
         "565531"
         "115620"},
        {"G", false, false, "У05-12-003", "У",
         "11115A"
         "675533"
         "111120"},
        {"G", false, false, "С12.3-45.67-0001", "С",
         "116748"
         "9A4B37"
         "555620"},
        {"G", false, false, "с999-1000-п", "с",
         "111EEE"
         "655520"
         "1111AF"},
        {"G", true, false, "Т03-22-01-001", "Т",
         "111158"
         "771531"
         "155620"},
        // Р is a norm letter in the repair mode: the layout of Е01-01-001-01.
        {"G", false, true, "Р01-01-001-01", "Р",
         "111156"
         "565531"
         "115620"},
        {"M", false, false, "Е1.23", "Е",
         "161178"
         "111120"
         "111120"},
        {"M", false, false, "С1.99-1-1", "С",
         "1611EE"
         "111620"
         "111620"},
        {"M", false, false, "У5.12-3-4", "У",
         "1A1167"
         "111820"
         "111920"},
        {"4", false, false, "Е5-Б-12-3", "Е",
         "11111A"
         "811167"
         "111820"},
        {"4", false, false, "Е5-а", "Е",
         "11111A"
         "A01111"
         "111120"},
    };
    const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        modes(c.type, c.base2022, c.repair);
        const ClGetKod::Parts key = parts(u8(c.letter), c.key);
        // Built inside the loop, after modes(), so that each row works under its own settings.
        const TKodConverter converter(*form);
        EXPECT_EQ(converter.KodToParts(u8(c.code)), key);
        // The "Win" boxes hold the parts as Windows text.
        const ClGetKod::Parts windows{CodePage::oemToAnsi(key.tip), CodePage::oemToAnsi(key.sbor),
                                      CodePage::oemToAnsi(key.tabl), CodePage::oemToAnsi(key.poz)};
        EXPECT_EQ(converter.PartsToKod(windows), u8(c.code));
        // The rows with a true setting give this its force: a mode switched on in the library for
        // the conversion and not put back would show here. The check is against false, so both
        // modes must be off when the base is opened.
        EXPECT_FALSE(dll.IsUseBase2022()) << "the library's modes as they were";
        EXPECT_FALSE(dll.GetKodRemontSbornik_GESN());
    }
}

TEST_F(KodConverter, TheModesOfTheBaseDecide)
{
    // Without the 2022 mode Т is a resource letter: four groups are no code.
    modes("G", false, false);
    // The box opens during the call, so it has to be announced first. The parts returned for a
    // wrong code are not looked at.
    ui.messages.expect(u8("Код норматива Т03-22-01-001 задан неправильно!"));
    TKodConverter(*form).KodToParts(u8("Т03-22-01-001"));
    ui.messages.expect(u8("Код норматива Р01-01-001-01 задан неправильно!"));
    TKodConverter(*form).KodToParts(u8("Р01-01-001-01"));
    // The same key prints as a norm only in the repair mode.
    const ClGetKod::Parts key = parts(u8("Р"), "111156"
                                               "565531"
                                               "115620");
    // Only the letter is converted here. The nine key bytes of this code are all below 0x80, so
    // they are passed as stored.
    const ClGetKod::Parts windows{CodePage::oemToAnsi(key.tip), key.sbor, key.tabl, key.poz};
    EXPECT_NE(TKodConverter(*form).PartsToKod(windows), u8("Р01-01-001-01"));
    // The parts stay the same and only the repair setting changes between the two checks, so the
    // different printed code can come from nothing else.
    modes("G", false, true);
    EXPECT_EQ(TKodConverter(*form).PartsToKod(windows), u8("Р01-01-001-01"));
}

TEST_F(KodConverter, TheFileHoldsTheCodeAndBothTstpTextsIn1251)
{
    const ClGetKod::Parts key = parts(u8("Е"), "111156"
                                               "565531"
                                               "115620");
    const QByteArray tstp = TKodConverter::TstpText(key);
    const QString path = root + QStringLiteral("/code.txt");
    // ASSERT, because comparing the bytes has no meaning once the write has failed. The same TSTP
    // text is given for both places.
    ASSERT_TRUE(TKodConverter::SaveFile(path, TKodConverter::FileText(u8("Е01-01-001-01"), tstp, tstp)));
    EXPECT_EQ(testing_support::readFile(path),
              testing_support::readFile(testing_support::sourceDir() +
                                        QStringLiteral("/tests/tabletools/golden/kod_converter.txt")));
}

TEST_F(KodConverter, AFileThatCannotBeWrittenGetsOneBoxNamingIt)
{
    // The folder is missing, so the file cannot be created. That makes the failure the same on
    // every run without touching access rights.
    const QString path = root + QStringLiteral("/no such folder/code.txt");
    ui.messages.expect(u8("Ошибка при записи в файл:\n") + path);
    EXPECT_FALSE(TKodConverter::SaveFile(path, "x"));
    // Stops the test on an empty list, since front() below needs an element.
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown().front().caption, u8("Конвертор кодов"));
    EXPECT_EQ(ui.messages.shown().front().icon, ui::MsgIcon::Information);
    EXPECT_FALSE(QFileInfo::exists(path));
}
