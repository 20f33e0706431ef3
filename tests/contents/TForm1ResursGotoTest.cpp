// From a code in the replacement history to the resource part's row.
#include "contents/TForm1ResursGoto.h"
#include "ground/RecordingView.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString resurs = QStringLiteral("StringGridResurs1");
const QString history = QStringLiteral("ZamenaResursStringGrid1");

class ResursGoto : public testing::Test {
protected:
    void SetUp() override
    {
        // Row 0 is the header. The code in row 1 comes again in row 4, and the one in row 2 has a
        // leading blank, for the tests of the upper row and of trimming.
        const QStringList codes{u"Код"_s, u"с101-0001"_s, u" х12-345"_s, u"с101-0002"_s, u"с101-0001"_s};
        view.setRowCount(resurs, int(codes.size()));
        for (int row = 0; row < codes.size(); ++row)
            view.setCellText(resurs, 0, row, codes[row]);
        view.setRowCount(history, 3);
        const QStringList header{u"Код"_s, u"a"_s, u"b"_s, u"с101-0002"_s};
        // Columns 0 and 3 name resource rows 1 and 2, but with another case and a stray blank.
        // Column 1 also holds a code found in the resource grid, so only its column can keep it
        // from being offered.
        const QStringList first{u"С101-0001 "_s, u"с101-0002"_s, u""_s, u"Х12-345"_s};
        const QStringList second{u"  "_s, u""_s, u""_s, u"с999-9999"_s};
        for (int column = 0; column < 4; ++column) {
            view.setCellText(history, column, 0, header[column]);
            view.setCellText(history, column, 1, first[column]);
            view.setCellText(history, column, 2, second[column]);
        }
        // Starts on page 1, so the switch to page 0 can be seen.
        view.setActivePage(u"PageControl2"_s, 1);
    }

    RecordingView view;
    // Built on view, so it stays declared after it.
    TForm1ResursGoto go{view};
};

TEST_F(ResursGoto, FindsTheUpperRowOfATrimmedCodeInAnyCase)
{
    // Row 0 means not found, which works because the header is never a match: even its own text
    // gives 0. A code that is only the beginning of another, such as с101-000, does not match
    // either.
    const struct {
        const char16_t* code;
        int row;
    } cases[] = {
        {u"с101-0001", 1}, {u" С101-0001\t", 1}, {u"х12-345", 2}, {u"с101-0002", 3},
        {u"с101-000", 0},  {u"Код", 0},          {u"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(go.FindResursRowByKod(QString::fromUtf16(c.code)), c.row) << QString::fromUtf16(c.code).toStdString();
}

TEST_F(ResursGoto, OfferedOnlyForAFoundCodeInColumnZeroOrThreeOfADataRow)
{
    const struct {
        int row, column;
        bool enabled;
    } cases[] = {
        {1, 0, true},  {1, 3, true},  {1, 1, false}, {1, 2, false},  {0, 3, false},
        {2, 0, false}, {2, 3, false}, {0, 0, false}, {-1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(go.GotoInResursPartyEnabled(c.row, c.column), c.enabled) << c.row << "," << c.column;
}

TEST_F(ResursGoto, ShowsTheResourcePartWithTheRowSelectedAndFocused)
{
    // Column 3 of row 1 holds Х12-345, which is found in resource row 2 despite the other case and
    // the leading blank there.
    go.GotoInResursPartyItem1Click(1, 3);
    EXPECT_EQ(view.activePage(u"PageControl2"_s), 0);
    EXPECT_EQ(view.currentRow(resurs), 2);
    EXPECT_EQ(view.focused, resurs);

    go.GotoInResursPartyItem1Click(1, 0);
    EXPECT_EQ(view.currentRow(resurs), 1) << "a code held twice selects the upper row";
}

TEST_F(ResursGoto, AnUnknownCodeOrAnotherCellChangesNothing)
{
    view.setCurrentRow(resurs, 3);
    // In turn: a code the resource grid does not hold, a blank cell, a column that is not offered,
    // and the header row, whose column 3 does hold a known code.
    for (const auto& [row, column] : {std::pair{2, 3}, std::pair{2, 0}, std::pair{1, 1}, std::pair{0, 3}}) {
        go.GotoInResursPartyItem1Click(row, column);
        EXPECT_EQ(view.activePage(u"PageControl2"_s), 1);
        EXPECT_EQ(view.currentRow(resurs), 3);
        EXPECT_TRUE(view.focused.isEmpty());
    }
}

} // namespace
