// The tables of RTF documents written here as Word writes them: the header
// destinations skipped, rows of one table until a paragraph outside it, the
// cells' column indexes as the rows' \cell marks count them, text in 1251
// through \'hh, \uN with its replacement skipped, nested groups.
//
// Where Word would differ: a cell merged into the one before it (\clmrg)
// still counts as a column here, while Word's ColumnIndex skips it; the
// fixture's merged row says so.

#include "checks/RtfTables.h"

#include <gtest/gtest.h>

namespace {

using RtfTables::Read;

// "Код" in 1251 hex escapes.
const char* const kKod = "\\'ca\\'ee\\'e4";

QByteArray header()
{
    return QByteArray("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}}"
                      "{\\colortbl;\\red0\\green0\\blue0;}{\\*\\generator Word;}{\\info{\\title "
                      "\\'ca\\'ee\\'e4 101-0001}}\n");
}

QByteArray row(const QList<QByteArray>& cells, const QByteArray& cellProps = {})
{
    QByteArray r = "\\trowd\\trgaph108";
    for (int i = 0; i < cells.size(); ++i)
        r += cellProps + "\\cellx" + QByteArray::number(1000 * (i + 1));
    r += "\\pard\\intbl ";
    for (const QByteArray& c : cells)
        r += c + "\\cell ";
    return r + "\\row\n";
}

TEST(RtfTables, TablesCellsAndTheirColumns)
{
    QByteArray rtf = header();
    rtf += "\\pard \\'cc\\'e0\\'f2\\'e5\\'f0\\'e8\\'e0\\'eb\\'fb\\par\n";
    rtf += row({kKod, "{\\b \\'cd\\'e0\\'e8\\'ec\\'e5\\'ed\\'ee\\'e2\\'e0\\'ed\\'e8\\'e5}"});
    rtf += row({"101-0001", "\\u1041?\\'e5\\'f2\\'ee\\'ed"}); // \u1041 "Б" with "?" skipped
    rtf += row({"101\\~-\\~0002", "{\\*\\bkmkstart x}\\'d9\\'e5\\'e1\\'e5\\'ed\\'fc"});
    rtf += "\\pard\\par \\'cf\\'f0\\'e8\\'ec\\'e5\\'f7\\'e0\\'ed\\'e8\\'e5\\par\n";
    rtf += row({"(101-0003)", "x", "y"});
    rtf += "}";

    const std::vector<RtfTables::Table> tables = Read(rtf);
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].FirstCell(), QStringLiteral("Код"));
    const std::vector<std::pair<int, QString>> first = {{1, "Код"},   {2, "Наименование"},         {1, "101-0001"},
                                                        {2, "Бетон"}, {1, "101\u00A0-\u00A00002"}, {2, "Щебень"}};
    ASSERT_EQ(tables[0].cells.size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(tables[0].cells[i].column, first[i].first) << i;
        EXPECT_EQ(tables[0].cells[i].text.trimmed(), first[i].second) << i;
    }
    ASSERT_EQ(tables[1].cells.size(), 3u);
    EXPECT_EQ(tables[1].FirstCell().trimmed(), QStringLiteral("(101-0003)"));
    EXPECT_EQ(tables[1].cells[2].column, 3);
}

TEST(RtfTables, AMergedCellStillTakesItsPlace)
{
    QByteArray rtf = header();
    rtf += row({kKod, "A", "B"});
    // The second cell merged into the first: Word's ColumnIndex would give B
    // the index 2, here it keeps 3.
    rtf += "\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\cellx3000\\pard\\intbl 101-0001\\cell \\cell B\\cell \\row\n}";
    const std::vector<RtfTables::Table> tables = Read(rtf);
    ASSERT_EQ(tables.size(), 1u);
    ASSERT_EQ(tables[0].cells.size(), 6u);
    EXPECT_EQ(tables[0].cells[3].text.trimmed(), QStringLiteral("101-0001"));
    EXPECT_EQ(tables[0].cells[5].column, 3);
    EXPECT_EQ(tables[0].cells[5].text.trimmed(), QStringLiteral("B"));
}

TEST(RtfTables, ADocumentWithoutTablesGivesNone)
{
    EXPECT_TRUE(Read(header() + "\\pard \\'ca\\'ee\\'e4\\par}").empty());
    EXPECT_TRUE(Read(QByteArray()).empty());
    EXPECT_TRUE(Read("{\\rtf1 {\\b unbalanced").empty());
}

} // namespace
