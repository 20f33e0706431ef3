// What the kind of a position shows in the position editor.

#include "editor/TAddResursKind.h"

#include "core/TCommonDLL.h"
#include "domain/ResursKodParser.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

using testing_support::u8;
using K = TAddResursKind;

// SetupKindPage returns a plain Layout instead of touching controls, so each row below states the
// complete picture for one kind. "П" appears twice because the tn5 flag alone changes it: with the
// flag it looks like a material, without it C2, the material rows and the number go away.
TEST(AddResursKind, TheKindChoosesThePageTheCostLinesAndTheLabourLine)
{
    const struct {
        const char* letter;
        const char* kind;
        const char* base;
        bool tn5;
        K::Page page;
        // One digit for each cost line, C1 first: "110000" shows C1 and C2 only, "111110" hides
        // just C6.
        const char* lines; // C1..C6 shown
        // Showing C1 and letting the user type in it are separate: "Т" and "У" show the same
        // lines, but only "У" has C1 enabled.
        bool c1Enabled;
        K::TrudLine trud;
        // Kept is a third answer beside Shown and Hidden, and the kinds that open a page other
        // than Material give it.
        K::MaterialRows rows;
        bool number;
        const char* c1Hint;
    } cases[] = {
        {"С", "c", "G", false, K::Page::Material, "110000", true, K::TrudLine::Hidden, K::MaterialRows::Shown, true,
         "С1 - сметная цена"},
        {"П", "p", "G", true, K::Page::Material, "110000", true, K::TrudLine::Hidden, K::MaterialRows::Shown, true,
         "С1 - сметная цена"},
        {"П", "p", "G", false, K::Page::Material, "100000", true, K::TrudLine::Hidden, K::MaterialRows::Hidden, false,
         "С1 - отпускная цена"},
        {"Х", "x", "G", false, K::Page::Mashine, "110000", true, K::TrudLine::Machinists, K::MaterialRows::Kept, false,
         "С1 - стоимость машино-часа"},
        {"З", "l", "G", false, K::Page::ZatratyTruda, "100000", true, K::TrudLine::Hidden, K::MaterialRows::Kept, false,
         "С1 - зарплата"},
        {"Е", "e", "G", false, K::Page::EdRaszenka, "111111", false, K::TrudLine::Hidden, K::MaterialRows::Kept, false,
         "С1 - прямые затраты"},
        {"е", "e", "M", false, K::Page::EdRaszenka, "111111", false, K::TrudLine::Labour, K::MaterialRows::Kept, false,
         "С1 - прямые затраты"},
        {"У", "u", "4", false, K::Page::Ukrupnenka, "111110", true, K::TrudLine::Labour, K::MaterialRows::Kept, false,
         "С1 - прямые затраты"},
        {"Т", "t", "1", false, K::Page::Ukrupnenka, "111110", false, K::TrudLine::Labour, K::MaterialRows::Kept, false,
         "С1 - прямые затраты"},
        {"н", "n", "G", false, K::Page::None, "000000", true, K::TrudLine::Hidden, K::MaterialRows::Kept, false, ""},
        {"", "", "G", false, K::Page::None, "000000", true, K::TrudLine::Hidden, K::MaterialRows::Kept, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " " + c.base);
        const K::Layout l = K::SetupKindPage(u8(c.letter), c.kind, QString::fromLatin1(c.base), c.tn5);
        EXPECT_EQ(l.page, c.page);
        QString lines;
        // The flags are folded into a string so that a failure prints the whole pattern of lines
        // at once.
        for (bool shown : l.line)
            lines += shown ? u'1' : u'0';
        EXPECT_EQ(lines, QString::fromLatin1(c.lines));
        EXPECT_EQ(l.c1Enabled, c.c1Enabled);
        EXPECT_EQ(l.trud, c.trud);
        EXPECT_EQ(l.materialRows, c.rows);
        EXPECT_EQ(l.number, c.number);
        // Compared with the same column as the number: the two go together for every kind listed
        // here.
        EXPECT_EQ(l.repKod, c.number);
        EXPECT_EQ(l.hint[0], u8(c.c1Hint));
    }
}

// The hint arrays count from 0, so hint[5] belongs to C6 and hint[3] to C4. The machine kind is
// the contrast: its sixth caption stays "С6:" and its first prHint is empty.
TEST(AddResursKind, AUnitRateShowsItsOtherCostsOnTheSixthLine)
{
    const K::Layout e = K::SetupKindPage(u8("Е"), "e", QStringLiteral("G"), false);
    EXPECT_EQ(e.c6Caption, u8("Пр:"));
    EXPECT_EQ(e.hint[5], u8("прочие (вспомогательные) материалы"));
    EXPECT_EQ(e.hint[3], u8("С4 - в том числе оплата труда механизаторов"));
    EXPECT_EQ(e.prHint[3], u8("Вспомогательные материалы"));
    const K::Layout x = K::SetupKindPage(u8("Х"), "x", QStringLiteral("G"), false);
    EXPECT_EQ(x.c6Caption, u8("С6:"));
    EXPECT_EQ(x.hint[1], u8("С2 - зарплата машинистов"));
    EXPECT_TRUE(x.prHint[0].isEmpty());
}

TEST(AddResursKind, EveryPageHasItsSystemName)
{
    // PageName returns C strings, so the text is compared and not the pointers; the names must
    // match to the letter.
    EXPECT_STREQ(K::PageName(K::Page::Mashine), "MashineTabSheet1");
    EXPECT_STREQ(K::PageName(K::Page::Material), "MaterialTabSheet1");
    EXPECT_STREQ(K::PageName(K::Page::ZatratyTruda), "ZatratyTrudaTabSheet1");
    EXPECT_STREQ(K::PageName(K::Page::EdRaszenka), "EdRaszenkaTabSheet1");
    EXPECT_STREQ(K::PageName(K::Page::None), "NoneTabSheet1");
    EXPECT_STREQ(K::PageName(K::Page::Ukrupnenka), "UkrupnenkaTabSheet1");
}

namespace {

// The program folder is static state of TCommonDLL, shared by all tests of the process. Clearing
// it in the destructor also covers a test that a failed ASSERT leaves early.
struct KindProgramDir {
    KindProgramDir() { TCommonDLL::SetProgramDir(QStringLiteral(KALMORA_TEST_PROGRAM_DIR)); }
    ~KindProgramDir() { TCommonDLL::SetProgramDir(QString()); }
};

} // namespace

TEST(AddResursKind, TheTablesOfABaseOfKindMCaptionTheirExtraValuesByRange)
{
    // Declared before dll, so the folder is set when dll is constructed and is cleared only after
    // dll is gone.
    KindProgramDir programDir;
    TCommonDLL dll;
    // "Е3.5" and "Е3.5-2-1" give the same captions because only the type, collection and table of
    // the parsed code are passed on. A match may fill one caption only, as "Е6.12-1" does.
    const struct {
        const char* code;
        bool matched;
        const char *x, *y;
    } cases[] = {
        {"Е3.5", true, "Масса грунта, т", "Объем грунта, м3"},
        {"Е3.5-2-1", true, "Масса грунта, т", "Объем грунта, м3"},
        {"Е1.2", false, "", ""},
        {"Е7.1", true, "Масса мусора, т", "Масса матер., т"},
        {"Е6.12-1", true, "Масса мусора, т", ""},
        {"Ц4.1", true, "Масса оборуд., т", ""},
        {"Ц3.1", false, "", ""},
        {"У5.12-3-4", true, "Масса мусора, т", "Объем грунта, м3"},
        {"Е8.1", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const auto parts = kod::ParseResursKod(dll, u8(c.code), 'M', QStringLiteral("M"));
        ASSERT_TRUE(parts.has_value());
        // Both strings start with a leftover text, which shows that GetMassCaptions overwrites
        // them even when nothing matches or only the first has a caption.
        QString x = QStringLiteral("old"), y = QStringLiteral("old");
        EXPECT_EQ(K::GetMassCaptions(dll, parts->tip, parts->sbor, parts->tabl, x, y), c.matched);
        EXPECT_EQ(x, u8(c.x));
        EXPECT_EQ(y, u8(c.y));
    }
}
