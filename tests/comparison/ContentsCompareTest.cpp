// Table names and contents chains: the lines for the names that differ under
// the cleaning switches, the depths compared, each table and pair once.

#include "comparison/ContentsCompare.h"

#include "WrittenProtocol.h"

#include <QBuffer>

#include <gtest/gtest.h>

using comparison_test::Written;

namespace {

TEST(ContentsCompare, ATableNameThatDiffersHasItsLine)
{
    const struct {
        const char* name;
        QString current, second;
        // The flags go by position: in these cases the first ignores case and the second ignores
        // blanks. An empty set turns both off, yet blanks at the end still make no difference.
        CleaningSet set;
        QString expected;
    } cases[] = {
        {"equal but trailing blanks", "Кладка стен", "Кладка стен  ", {}, ""},
        {"different",
         "Кладка стен",
         "Кладка стен из кирпича",
         {},
         "1: Таблица Е08-01-001 (Наименование):\r\n     \"Кладка стен\" и\r\n     \"Кладка стен из кирпича\"\r\n"},
        {"case counts without its switch",
         "Кладка",
         "КЛАДКА",
         {},
         "1: Таблица Е08-01-001 (Наименование):\r\n     \"Кладка\" и\r\n     \"КЛАДКА\"\r\n"},
        {"case ignored", "Кладка", "КЛАДКА", {true, false, false, false, false, false}, ""},
        {"blanks ignored", "Кладка  стен", "Кладкастен", {false, true, false, false, false, false}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a protocol of its own, so the numbering starts at 1 again and an
        // unexpected second line would show up in the text.
        Written w;
        CompareTableName(w.protocol, QStringLiteral("Е08-01-001"), c.current, c.second, c.set);
        EXPECT_EQ(w.text(), c.expected);
    }
}

// Both chains are lined up at their own node, index 0, and walked from the last index of the
// shorter one back to 0. With three and two levels the walk starts at index 1, so the sections
// come first and the tables second. "Сборник 1" at index 2 has no partner and gets no line.
TEST(ContentsCompare, TheChainsAreComparedFromTheTopOfTheShorterDownToTheOwnNode)
{
    Written w;
    // Own node first; the second chain is one level shorter, so depths 1 and 0 are compared.
    CompareContentsChains(w.protocol, QStringLiteral("Е01-01-001-01"),
                          {QStringLiteral("Таблица 1"), QStringLiteral("Раздел А"), QStringLiteral("Сборник 1")},
                          {QStringLiteral("Таблица один"), QStringLiteral("Раздел Б")}, {});
    EXPECT_EQ(w.text(),
              QStringLiteral("1: Норматив Е01-01-001-01 (оглавление):\r\n     \"Раздел А\" и\r\n     \"Раздел "
                             "Б\"\r\n2: Норматив Е01-01-001-01 (оглавление):\r\n     \"Таблица 1\" и\r\n     "
                             "\"Таблица один\"\r\n"));
    Written none;
    CompareContentsChains(none.protocol, QStringLiteral("Е1"), {QStringLiteral("А")}, {}, {});
    EXPECT_TRUE(none.protocol.Clean()) << "an empty chain compares nothing";
}

// Two memories work side by side: one key for the last table, and a collection of pairs that lasts
// until Clear. Keeping a single table key is enough as long as the positions of one table follow
// each other; a table that comes back later is compared again.
TEST(ContentsCompare, ATableIsComparedForItsFirstPositionAndAPairOnce)
{
    ComparedOnce once;
    EXPECT_TRUE(once.NewTable("Е 01 01"));
    EXPECT_FALSE(once.NewTable("Е 01 01"));
    EXPECT_TRUE(once.NewTable("Е 01 02"));
    EXPECT_TRUE(once.NewTable("Е 01 01")) << "only the last table is remembered";
    EXPECT_TRUE(once.NewTable("")) << "an empty key is a table too the first time";
    EXPECT_FALSE(once.NewTable(""));

    EXPECT_TRUE(once.NewPair("ab", "c"));
    EXPECT_FALSE(once.NewPair("ab", "c"));
    EXPECT_TRUE(once.NewPair("a", "bc")) << "another pair, though the texts join alike";
    // The order inside a pair counts too: "c" with "ab" is new although "ab" with "c" has been
    // seen.
    EXPECT_TRUE(once.NewPair("c", "ab"));
    // A second pass with the same object needs Clear first, otherwise its pairs would be taken as
    // compared already.
    once.Clear();
    EXPECT_TRUE(once.NewPair("ab", "c"));
    EXPECT_TRUE(once.NewTable("Е 01 01"));
}

} // namespace
