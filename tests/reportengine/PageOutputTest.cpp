// The page output of RTF forms: every mode of OutputPage as a table of calls
// and the rows that reach the writer, the line pages, the row kinds of
// template pages and the grid borders by the parameters.

#include "OutputModeCases.h"

#include "reportengine/CtPageOutput.h"

#include "reportengine/COutFile.h"

#include <gtest/gtest.h>

namespace {

// Records each written row: its cell 0 text, "~" for an empty one (a line
// page), "~k" when that row keeps with the next.
class RecordingWriter final : public COutFile {
public:
    // The writer is handed over without being opened, so the rows go to memory and no file is
    // involved.
    bool WriteBegin(const CtPage&, bool) override { return true; }
    bool WritePage(const CtPage& page) override
    {
        for (int r = 0; r < page.RowCount(); ++r) {
            const CtRow& row = page.GetRow(r);
            if (!row.GetVisible())
                continue; // as the RTF writer skips it
            // A row without cells has no cell 0 to read and is recorded as a line as well.
            const QString text = row.CellCount() > 0 ? QString(row.GetCell(0).Text()) : QString();
            rows << (text.isEmpty() ? (row.GetKeepWithNext() ? QStringLiteral("~k") : QStringLiteral("~")) : text);
        }
        return true;
    }
    bool WriteEnd() override { return true; }
    // Gathers the rows of all pages in the order they were written, without page bounds: the tests
    // compare rows, not how they were split into calls.
    QStringList rows;
};

} // namespace

TEST(PageOutput, TheModesOfOutputPage)
{
    CtFrmParams params;
    params.Set("TablSetkaShowAll", CtFrmParam("TablSetkaShowAll", true));
    for (const OutputModeCase& c : outputModeCases()) {
        SCOPED_TRACE(c.what);
        // A new writer and output for each case, so that no held page or line state carries over.
        RecordingWriter writer;
        CtPageOutput out(params);
        out.RtfFile = &writer;
        CtPage main;
        main.PageParams().SetSize(11906, 16838);
        main.PageParams().SetMargins(1134, 567, 567, 567);
        // The line pages take their width from the size and margins of main, so these are set
        // first.
        out.PrepareLinePages(main);
        for (const OutputModeCall& call : c.calls) {
            // A call without text is the step that drops the held pages; its mode and flags are
            // not used.
            if (!call.text) {
                out.DropHeldPages();
                continue;
            }
            CtPage page;
            page.CopyFormat(main);
            page.Cell(0, 0).Text() = QString::fromLatin1(call.text);
            // The first CtEmptyRow is the line before the page, the second the line after it, with
            // its keep flag.
            out.OutputPage(page, call.mode, CtPageOutput::CtEmptyRow(call.before),
                           CtPageOutput::CtEmptyRow(call.after, call.keepAfter));
        }
        EXPECT_EQ(writer.rows, c.written);
    }
}

// Rows of a template page that are switched off must be left out when the page is held, not merely
// when it is written.
TEST(PageOutput, AHeldTemplatePageKeepsItsHiddenRowsOut)
{
    CtFrmParams params;
    RecordingWriter writer;
    CtPageOutput out(params);
    out.RtfFile = &writer;
    CtPage heading;
    heading.Cell(0, 0).Text() = "R1";
    heading.Cell(1, 0).Text() = "R2";
    heading.Cell(2, 0).Text() = "R3";
    heading.Row(1).SetVisible(false);
    heading.Row(2).SetKeepWithNext(true);
    out.OutputPage(heading, 3);
    // Checked on the held page itself, since the recording writer skips hidden rows and would hide
    // the difference. R2 is gone, so R3 moves from row 2 to row 1 and brings its keep flag along.
    ASSERT_EQ(out.SectionPage.RowCount(), 2);
    EXPECT_TRUE(out.SectionPage.GetRow(1).GetKeepWithNext());
    CtPage body;
    body.Cell(0, 0).Text() = "A";
    // Mode 0 sends the held heading out ahead of the body.
    out.OutputPage(body, 0);
    EXPECT_EQ(writer.rows, (QStringList{"R1", "R3", "A"}));
}

TEST(PageOutput, Mode4StartsTheSecondHeldPageInTheFormatOfThePage)
{
    CtFrmParams params;
    RecordingWriter writer;
    CtPageOutput out(params);
    out.RtfFile = &writer;
    CtPage first, second;
    // Different widths tell whose format the second held page took.
    first.SetColumnWidth(0, 1000);
    second.SetColumnWidth(0, 2500);
    first.Cell(0, 0).Text() = "H";
    second.Cell(0, 0).Text() = "B";
    out.OutputPage(first, 1);
    // The first held page has rows, so mode 4 holds this page as the second instead of writing it.
    // The second was empty and takes the width 2500 from the page given, not 1000 from the first.
    out.OutputPage(second, 4);
    EXPECT_EQ(out.SectionPage.ColumnWidths(), tPage::CWidthArray{2500});
    EXPECT_EQ(out.HeldPage.ColumnWidths(), tPage::CWidthArray{1000});
    EXPECT_TRUE(writer.rows.isEmpty());
}

TEST(PageOutput, LinePagesSpanTheTextWidth)
{
    CtFrmParams params;
    params.Set("TablSetkaShowAll", CtFrmParam("TablSetkaShowAll", true));
    CtPageOutput out(params);
    CtPage main;
    main.PageParams().SetSize(11906, 16838);
    main.PageParams().SetMargins(1134, 567, 567, 567);
    out.PrepareLinePages(main);
    // 11906 - 1134 - 567
    for (const CtPage* line : {&out.LinePage, &out.LinePageKeep}) {
        ASSERT_EQ(line->RowCount(), 1);
        EXPECT_EQ(line->GetRow(0).CellCount(), 1);
        EXPECT_EQ(line->GetRow(0).GetCell(0).GetWidth(), 10205);
        // Border 3 is the bottom one: the line is the lower border of a single wide cell.
        EXPECT_TRUE(line->GetRow(0).GetCell(0).Borders().Get(3).on);
    }
    // The two pages differ in this flag, which is what the recording writer shows as "~" or "~k".
    EXPECT_FALSE(out.LinePage.GetRow(0).GetKeepWithNext());
    EXPECT_TRUE(out.LinePageKeep.GetRow(0).GetKeepWithNext());
}

TEST(PageOutput, RowKinds)
{
    CtFrmParams params;
    CtPageOutput out(params);
    CtPage page;
    page.Cell(0, 0).Text() = "a";
    page.Cell(0, 1).Text() = "b";
    page.Cell(1, 0).Text() = "c";
    // A kind is a number that stands for a row position: 11 is row 0 and 12 is row 1. Registering
    // 12 again with the same row changes nothing.
    out.SetRowPos(11, 0);
    out.SetRowPos(12, 1);
    out.SetRowPos(12, 1);
    EXPECT_EQ(out.GetRowPos(11), 0);
    // An unregistered kind gives -2, not an exception, when merely its position is asked for.
    EXPECT_EQ(out.GetRowPos(13), -2);
    // The way a template page is used: all rows are hidden first, then the kinds needed are shown
    // again by ClearRows.
    out.HideAllRows(page);
    EXPECT_FALSE(out.IsRowVisible(page, 11));
    // ClearRows both empties the cells of the listed rows and makes them visible. Row 0 is not
    // listed, so it stays hidden and keeps its "b".
    out.ClearRows(page, {12});
    EXPECT_TRUE(out.IsRowVisible(page, 12));
    EXPECT_FALSE(out.IsRowVisible(page, 11));
    EXPECT_EQ(page.GetRow(1).GetCell(0).Text(), QString());
    EXPECT_EQ(page.GetRow(0).GetCell(1).Text(), QStringLiteral("b"));
    out.ClearRows(page, {11});
    EXPECT_EQ(page.GetRow(0).GetCell(0).Text(), QString());
    EXPECT_EQ(page.GetRow(0).GetCell(1).Text(), QString());
    // Caught by hand, not by EXPECT_THROW, because the kind and the message are checked too.
    try {
        out.ClearRows(page, {12, 590});
        FAIL() << "an unregistered kind";
    } catch (const CtRowKindNotRegistered& e) {
        EXPECT_EQ(e.Kind(), 590);
        EXPECT_NE(std::string(e.what()).find("590"), std::string::npos);
    }
    EXPECT_THROW(out.IsRowVisible(page, 590), CtRowKindNotRegistered);
    // Asking a page for a row past its end through Cell or Row makes that row, so a lookup gone
    // wrong would show as a larger count.
    EXPECT_EQ(page.RowCount(), 2) << "no row was made for the unregistered kind";
    // Kind 14 is registered but points at row 5 of a page with two rows. That is the page's own
    // range error, not the one for an unknown kind.
    out.SetRowPos(14, 5);
    EXPECT_THROW(out.IsRowVisible(page, 14), tPage::tException_OutOfRange);
}

TEST(PageOutput, GridBordersByTheParameters)
{
    // Expected: left, right, top, bottom on (1) or off (0); -1 leaves the border as it was.
    struct Case {
        const char* what;
        // The parameters switched on; the others of the five are off.
        std::vector<const char*> on;
        // 0 takes the bottom border off, 1 the top one, -1 neither. This holds even without a grid
        // flag, as the last two cases show, but not with a hidden grid.
        int side;
        int grid[4];
        // No side is passed here: the whole grid or vertical lines set left and right, horizontal
        // lines set top and bottom.
        int sides[4]; // SetGridSideBorders
    } cases[] = {
        {"hidden grid changes nothing", {"TablSetkaHide", "TablSetkaShowAll"}, 0, {-1, -1, -1, -1}, {-1, -1, -1, -1}},
        {"the whole grid", {"TablSetkaShowAll"}, -1, {1, 1, 1, 1}, {1, 1, -1, -1}},
        {"the whole grid without the bottom", {"TablSetkaShowAll"}, 0, {1, 1, 1, 0}, {1, 1, -1, -1}},
        {"the whole grid without the top", {"TablSetkaShowAll"}, 1, {1, 1, 0, 1}, {1, 1, -1, -1}},
        {"vertical lines", {"TablSetkaShowPart", "TablSetkaShowPartVert"}, -1, {1, 1, -1, -1}, {1, 1, -1, -1}},
        {"horizontal lines", {"TablSetkaShowPart", "TablSetkaShowPartHoriz"}, -1, {-1, -1, 1, 1}, {-1, -1, 1, 1}},
        {"part without a choice", {"TablSetkaShowPart"}, 0, {-1, -1, -1, 0}, {-1, -1, -1, -1}},
        {"no grid flag", {}, 1, {-1, -1, 0, -1}, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CtFrmParams params;
        // All five start as off, so the list of the case alone decides.
        for (const char* key : {"TablSetkaHide", "TablSetkaShowAll", "TablSetkaShowPart", "TablSetkaShowPartVert",
                                "TablSetkaShowPartHoriz"})
            params.Set(key, CtFrmParam(key, false));
        for (const char* key : c.on)
            params.Get(key).SetBool(true);
        CtPageOutput out(params);
        // A border of width 2 on every side that is not yet on shows what stayed.
        ::CtBorders start;
        // Width 2 differs from the thin width 1 that the grid sets, so a border that was left
        // alone can be told from one that was written.
        start.SetLeft(false, 2);
        start.SetRight(false, 2);
        start.SetTop(false, 2);
        start.SetBottom(false, 2);
        ::CtBorders grid = start, sides = start;
        // Each call gets its own copy of the start, so that neither result covers the other.
        out.SetGridBorders(grid, c.side);
        out.SetGridSideBorders(sides);
        for (int i = 0; i < 4; ++i) {
            const int b[4] = {0, 1, 2, 3}; // left, right, top, bottom
            // Compares the whole border, width included: staying off is not enough, it must be
            // untouched.
            if (c.grid[i] < 0)
                EXPECT_EQ(grid.Get(b[i]), start.Get(b[i])) << "grid side " << i;
            else
                EXPECT_EQ(grid.Get(b[i]).on, c.grid[i] == 1) << "grid side " << i;
            if (c.grid[i] == 1) {
                EXPECT_EQ(grid.Get(b[i]).width, 1) << "thin, side " << i;
            }
            if (c.sides[i] < 0)
                EXPECT_EQ(sides.Get(b[i]), start.Get(b[i])) << "side borders " << i;
            else
                EXPECT_EQ(sides.Get(b[i]).on, c.sides[i] == 1) << "side borders " << i;
        }
    }
    // The parameter is a choice and not a width: 0 gives a border of width 1, 1 gives width 2, and
    // 2 gives no border. All four sides get the same.
    struct Header {
        int width;
        bool on;
        int code;
    } headers[] = {{0, true, 1}, {1, true, 2}, {2, false, 0}};
    for (const Header& h : headers) {
        CtFrmParams params;
        params.Set("HeaderLineWidth", CtFrmParam("HeaderLineWidth", h.width));
        CtPageOutput out(params);
        ::CtBorders b;
        out.SetHeaderLineBorders(b);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(b.Get(i).on, h.on) << h.width;
            EXPECT_EQ(b.Get(i).width, h.code) << h.width;
        }
    }
}

namespace {

// Six columns of 9000 twips on a text width of 10205 (11906 - 1134 - 567).
struct Table {
    // The columns leave 1205 twips of the text width unused, so a cell that runs to the right edge
    // can be told from one that ends with the last column.
    Table()
    {
        page.PageParams().SetSize(11906, 16838);
        page.PageParams().SetMargins(1134, 567, 567, 567);
        const std::pair<const char*, int> cols[] = {{"Num", 500},  {"Code", 1500}, {"Name", 4000},
                                                    {"Unit", 800}, {"Qty", 1000},  {"Cost", 1200}};
        int i = 0;
        for (auto [key, width] : cols) {
            keys.SetValue(i, QString::fromLatin1(key));
            page.SetColumnWidth(i++, width);
        }
        // The output keeps pointers to these members, so a copied Table would still point into the
        // one it was copied from. Tests make their own and use it in place.
        out.ColumnKeys = &keys;
        out.PrintedColumns = &printed;
        params.Set("TablSetkaShowAll", CtFrmParam("TablSetkaShowAll", true));
    }
    // Cell widths of one row, not the page's column widths: a cell spanning several columns counts
    // once, with their sum.
    std::vector<int> widths(int row) const
    {
        std::vector<int> w;
        for (int c = 0; c < page.GetRow(row).CellCount(); ++c)
            w.push_back(page.GetRow(row).GetCell(c).GetWidth());
        return w;
    }
    CtFrmParams params;
    CtValues<int, Str::CStr> keys, printed;
    CtPage page;
    // Declared after params because members are built in order and this one takes params.
    // Parameters set later still count, as the NormaShadow case below relies on.
    CtPageOutput out{params};
};

} // namespace

TEST(PageSpans, MergeColumns)
{
    // Two columns merge only when the second key stands directly right of the first. Code and Name
    // become CodeName with 1500 + 4000 = 5500; a reversed, distant or unknown pair leaves the
    // columns alone.
    struct Case {
        const char* key1;
        const char* key2;
        QStringList printed;
        std::vector<int> widths; // the first printed.size() column widths
    } cases[] = {
        {"Code", "Name", {"Num", "CodeName", "Unit", "Qty", "Cost"}, {500, 5500, 800, 1000, 1200}},
        {"Qty", "Cost", {"Num", "Code", "Name", "Unit", "QtyCost"}, {500, 1500, 4000, 800, 2200}},
        {"Name", "Code", {"Num", "Code", "Name", "Unit", "Qty", "Cost"}, {500, 1500, 4000, 800, 1000, 1200}},
        {"Code", "Unit", {"Num", "Code", "Name", "Unit", "Qty", "Cost"}, {500, 1500, 4000, 800, 1000, 1200}},
        {"Code", "Absent", {"Num", "Code", "Name", "Unit", "Qty", "Cost"}, {500, 1500, 4000, 800, 1000, 1200}},
        {"Cost", "Num", {"Num", "Code", "Name", "Unit", "Qty", "Cost"}, {500, 1500, 4000, 800, 1000, 1200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key1) + "+" + c.key2);
        Table t;
        t.out.MergeColumns(t.page, QString::fromLatin1(c.key1), QString::fromLatin1(c.key2));
        QStringList printed;
        // Without a merge the printed keys are still filled in, one for each column.
        for (const auto& [i, key] : t.printed.items())
            printed << key;
        EXPECT_EQ(printed, c.printed);
        for (size_t i = 0; i < c.widths.size(); ++i)
            EXPECT_EQ(t.page.GetColumnWidth(int(i)), c.widths[i]) << i;
    }
}

TEST(PageSpans, FillValueRowSpansTheNamedFollowingColumns)
{
    struct Case {
        const char* key;
        // Keys are taken in the order given, and each joins only if its column is next to the span
        // so far. From Unit, {Qty, Cost} gives 800 + 1000 + 1200 = 3000; with {Cost, Qty}, Cost is
        // passed over and the span ends at 1800.
        std::initializer_list<Str::CStr> further;
        std::vector<int> widths;
        // The index counts cells of the finished row. A span starts at its key's column, so
        // joining columns to its right does not move it.
        int rightCell; // -1: none
    } cases[] = {
        {"Qty", {"Cost"}, {500, 1500, 4000, 800, 2200}, 4},
        {"Qty", {}, {500, 1500, 4000, 800, 1000, 1200}, 4},
        {"Qty", {"Unit"}, {500, 1500, 4000, 800, 1000, 1200}, 4},
        {"Unit", {"Qty", "Cost"}, {500, 1500, 4000, 3000}, 3},
        // "Cost" is not next to "Unit"; "Qty", asked after it, is.
        {"Unit", {"Cost", "Qty"}, {500, 1500, 4000, 1800, 1200}, 3},
        {"Absent", {"Cost"}, {500, 1500, 4000, 800, 1000, 1200}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Table t;
        t.out.FillValueRow(t.page, 0, true, QString::fromLatin1(c.key), c.further);
        EXPECT_EQ(t.widths(0), c.widths);
        for (int i = 0; i < t.page.GetRow(0).CellCount(); ++i) {
            const CtCell& cell = t.page.GetRow(0).GetCell(i);
            // Horizontal alignment 2 is right; the other cells stay at 0. An unknown key marks no
            // cell, yet the row still gets its cells and borders.
            EXPECT_EQ(cell.Alignment().GetHorizontal(), i == c.rightCell ? 2 : 0) << i;
            EXPECT_EQ(cell.Font().GetBold(), i == c.rightCell) << i;
            EXPECT_TRUE(cell.Borders().Get(0).on) << i;
        }
    }
}

TEST(PageSpans, SplitNameSpanAndCoefficientRows)
{
    {
        Table t;
        t.out.SplitRowAtColumn(t.page, 0, "Name");
        // The first cell covers the columns before Name, 500 + 1500 = 2000, and the second the
        // rest of the text width, 10205 - 2000 = 8205.
        EXPECT_EQ(t.widths(0), (std::vector<int>{2000, 8205}));
        t.out.SplitRowAtColumn(t.page, 1, "Absent");
        // With an unknown key the single cell is as wide as the six columns together, not as the
        // text.
        EXPECT_EQ(t.widths(1), (std::vector<int>{9000})) << "no second cell";
    }
    {
        Table t;
        t.page.DefaultSpacing().SetLeft(30);
        t.params.Set("NormaShadow", CtFrmParam("NormaShadow", true));
        t.out.FillNameSpanRow(t.page, 0, true, "Name");
        // The columns before Name keep their own cells; the name cell runs to the right edge of
        // the text.
        EXPECT_EQ(t.widths(0), (std::vector<int>{500, 1500, 8205}));
        const CtCell& name = t.page.GetRow(0).GetCell(2);
        EXPECT_TRUE(name.Font().GetItalic());
        EXPECT_TRUE(name.Font().GetBold());
        // The indent is added to the page's default spacing: 30 + 180 = 210.
        EXPECT_EQ(name.Spacing().GetLeft(), 210u);
        EXPECT_EQ(name.Shading().GetColor(), 16);
        EXPECT_FALSE(t.page.GetRow(0).GetCell(1).Font().GetItalic());
        t.out.FillNameSpanRow(t.page, 1, false, "Absent");
        // Without the column there is nothing to span from, and the row has a plain cell for each
        // column.
        EXPECT_EQ(t.widths(1), (std::vector<int>{500, 1500, 4000, 800, 1000, 1200}));
    }
    {
        Table t;
        // The counter holds the last row used and is raised before each new row: from 3, the rows
        // made are 4 and 5. They are registered as kinds 501 and 502, so that they can be found
        // again.
        int counter = 3;
        t.out.AddCoefficientRows(t.page, counter, "Name");
        EXPECT_EQ(counter, 5);
        EXPECT_EQ(t.out.GetRowPos(501), 4);
        EXPECT_EQ(t.out.GetRowPos(502), 5);
        // cells 0..2 keep their columns (6000); cell 3 takes the rest
        EXPECT_EQ(t.widths(4), (std::vector<int>{500, 1500, 4000, 4205}));
        // Just the first of the two rows has its last cell bold and bordered.
        EXPECT_TRUE(t.page.GetRow(4).GetCell(3).Font().GetBold());
        EXPECT_TRUE(t.page.GetRow(4).GetCell(3).Borders().Get(0).on);
        EXPECT_FALSE(t.page.GetRow(5).GetCell(3).Font().GetBold());
        EXPECT_FALSE(t.page.GetRow(5).GetCell(3).Borders().Get(0).on);
        int other = 0;
        t.out.AddCoefficientRows(t.page, other, "Absent");
        // With an unknown key the wide cell starts after the first column: 10205 - 500 = 9705.
        EXPECT_EQ(t.widths(1), (std::vector<int>{500, 9705})) << "after the first column";
    }
}

TEST(PageSpans, ColumnNumbersRow)
{
    struct Case {
        const char* what;
        std::vector<const char*> on;
        // One more for each row added: the numbers row, and the spacer before it where there is
        // one.
        int counter; // after
        bool spacer;
        // Whether the numbers row is marked as a header row, which repeats on each page; "numbers
        // once" leaves it unmarked.
        bool header;
    } cases[] = {
        {"numbers off", {}, 0, false, false},
        {"numbers only on every page", {"ShowColsNums", "ShowOnPagesNum"}, 2, true, true},
        {"heading and numbers on every page", {"ShowColsNums", "ShowOnPagesHeaderNum"}, 1, false, true},
        {"numbers once", {"ShowColsNums", "ShowOnPagesHeader"}, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CtFrmParams params;
        for (const char* key : {"ShowColsNums", "ShowOnPagesNum", "ShowOnPagesHeaderNum", "ShowOnPagesHeader"})
            params.Set(key, CtFrmParam(key, false));
        for (const char* key : c.on)
            params.Get(key).SetBool(true);
        CtValues<int, Str::CStr> keys;
        keys.SetValue(0, "Num");
        keys.SetValue(1, "Name");
        keys.SetValue(2, "Cost");
        CtPageOutput out(params);
        out.ColumnKeys = &keys;
        CtPage page;
        page.Cell(0, 0).Text() = "heading";
        // The -1 shows whether the call set the row index: with numbers off it must stay, and the
        // page keeps its one row.
        int counter = 0, last = -1;
        out.AddColumnNumbersRow(page, last, counter);
        EXPECT_EQ(counter, c.counter);
        if (c.counter == 0) {
            EXPECT_EQ(last, -1);
            EXPECT_EQ(page.RowCount(), 1);
            continue;
        }
        // The index returned is that of the numbers row, not of the spacer: 2 with a spacer, 1
        // without.
        EXPECT_EQ(last, c.counter);
        const CtRow& numbers = page.GetRow(last);
        // One cell for each column key, numbered from 1, although the heading row has a single
        // cell.
        ASSERT_EQ(numbers.CellCount(), 3);
        EXPECT_EQ(numbers.GetCell(0).Text(), QStringLiteral("1"));
        EXPECT_EQ(numbers.GetCell(1).Text(), QStringLiteral("2"));
        EXPECT_EQ(numbers.GetCell(2).Text(), QStringLiteral("3"));
        EXPECT_EQ(numbers.GetHeaderRow(), c.header);
        if (c.spacer) {
            // The spacer is no table row, so it parts the numbers from the heading above. Its tiny
            // font keeps the gap small.
            EXPECT_FALSE(page.GetRow(1).GetTableRow());
            EXPECT_EQ(page.GetRow(1).GetCell(0).Font().GetSize(), 2);
        }
    }
}

TEST(PageSpans, RuleRowsFontsAndMergedCells)
{
    Table t;
    // A rule row is a single cell over the whole text width whose thin bottom border is the
    // visible line.
    t.out.MakeRuleRow(t.page.Row(0));
    EXPECT_TRUE(t.page.GetRow(0).GetMinimalHeight());
    EXPECT_EQ(t.page.GetRow(0).GetCell(0).GetWidth(), 10205);
    EXPECT_TRUE(t.page.GetRow(0).GetCell(0).Borders().Get(3).on);
    EXPECT_EQ(t.page.GetRow(0).GetCell(0).Borders().Get(3).width, 1);

    // Bold comes from the caller or from NormaBold, either being enough. NormaShadow adds the
    // shade 16 and does not make the text bold.
    struct Font {
        bool bold, normaBold, normaShadow;
        bool wantBold;
        int wantShade;
    } fonts[] = {{false, false, false, false, 0},
                 {true, false, false, true, 0},
                 {false, true, false, true, 0},
                 {false, false, true, false, 16}};
    for (const Font& f : fonts) {
        CtFrmParams params;
        params.Set("NormaBold", CtFrmParam("NormaBold", f.normaBold));
        params.Set("NormaShadow", CtFrmParam("NormaShadow", f.normaShadow));
        CtPageOutput out(params);
        CtPage page;
        out.ApplyNormaFont(page.Cell(0, 0), f.bold);
        EXPECT_EQ(page.GetRow(0).GetCell(0).Font().GetBold(), f.wantBold);
        EXPECT_EQ(page.GetRow(0).GetCell(0).Shading().GetColor(), f.wantShade);
    }

    CtCell& first = t.page.Cell(1, 0);
    CtCell& next = t.page.Cell(2, 0);
    next.Text() = "kept";
    // The flag tells the first cell of a vertical merge (1) from one that continues it (2). The
    // first takes the text.
    t.out.SetVMergedCell(first, "Итого", true);
    t.out.SetVMergedCell(next, "ignored", false);
    EXPECT_EQ(first.Text(), QString::fromUtf8("Итого"));
    EXPECT_EQ(first.GetVMerge(), 1u);
    // A continuing cell ignores the text passed in and keeps its own.
    EXPECT_EQ(next.Text(), QStringLiteral("kept"));
    EXPECT_EQ(next.GetVMerge(), 2u);
    EXPECT_TRUE(next.Borders().Get(2).on);
}
