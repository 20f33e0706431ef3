// The page output of RTF forms: every mode of OutputPage as a table of calls
// and the rows that reach the writer, the line pages, the row kinds of
// template pages and the grid borders by the parameters.

#include "reportengine/CtPageOutput.h"

#include "reportengine/COutFile.h"

#include <gtest/gtest.h>

namespace {

// Records each written row: its cell 0 text, "~" for an empty one (a line
// page), "~k" when that row keeps with the next.
class RecordingWriter final : public COutFile {
public:
    bool WriteBegin(const CtPage&, bool) override { return true; }
    bool WritePage(const CtPage& page) override
    {
        for (int r = 0; r < page.RowCount(); ++r) {
            const CtRow& row = page.GetRow(r);
            if (!row.GetVisible())
                continue; // as the RTF writer skips it
            const QString text = row.CellCount() > 0 ? QString(row.GetCell(0).Text()) : QString();
            rows << (text.isEmpty() ? (row.GetKeepWithNext() ? QStringLiteral("~k") : QStringLiteral("~")) : text);
        }
        return true;
    }
    bool WriteEnd() override { return true; }
    QStringList rows;
};

struct Call {
    const char* text; // a page of one row with this text; nullptr: DropHeldPages
    int mode;
    bool before;
    bool after;
    bool keepAfter = false;
};

} // namespace

TEST(PageOutput, TheModesOfOutputPage)
{
    struct Case {
        const char* what;
        std::vector<Call> calls;
        QStringList written;
    } cases[] = {
        {"after-line and before-line give one line", {{"A", 0, false, true}, {"B", 0, true, false}}, {"A", "~", "B"}},
        {"a before-line at the start", {{"A", 0, true, false}}, {"~", "A"}},
        {"after-line with keep", {{"A", 0, false, true, true}}, {"A", "~k"}},
        {"held, then written before the next", {{"H", 1, false, false}, {"A", 0, false, false}}, {"H", "A"}},
        {"held and dropped", {{"H", 1, false, false}, {nullptr, 0, false, false}, {"A", 0, false, false}}, {"A"}},
        {"held alone never reaches the file", {{"H", 1, true, true}}, {}},
        {"a second hold replaces the first",
         {{"H1", 1, false, false}, {"H2", 1, false, false}, {"A", 0, false, false}},
         {"H2", "A"}},
        {"the first held page before the second",
         {{"S", 3, false, false}, {"H", 1, false, false}, {"A", 0, false, false}},
         {"H", "S", "A"}},
        {"mode 2 with an empty first held page writes at once; the second stays",
         {{"S", 3, false, false}, {"B", 2, false, false}},
         {"B"}},
        {"... and is written before the next mode 0",
         {{"S", 3, false, false}, {"B", 2, false, false}, {"A", 0, false, false}},
         {"B", "S", "A"}},
        {"mode 2 adds to a held first page",
         {{"H", 1, false, false}, {"B", 2, false, false}, {"A", 0, false, false}},
         {"H", "B", "A"}},
        {"mode 4 adds to the second when the first holds rows",
         {{"H", 1, false, false}, {"B", 4, false, false}, {"A", 0, false, false}},
         {"H", "B", "A"}},
        {"mode 4 with nothing held writes at once", {{"B", 4, false, false}}, {"B"}},
        {"mode 4 adds to a held second page",
         {{"S", 3, false, false}, {"B", 4, false, false}, {nullptr, 0, false, false}, {"A", 0, false, false}},
         {"A"}},
        {"a held after-line stops the next before-line",
         {{"H", 1, false, true}, {"A", 0, true, false}},
         {"H", "~", "A"}},
        {"a written after-line stops a held before-line",
         {{"A", 0, false, true}, {"H", 1, true, false}, {"C", 0, false, false}},
         {"A", "~", "H", "C"}},
        {"a held line keeps with the next", {{"H", 1, false, true, true}, {"A", 0, false, false}}, {"H", "~k", "A"}},
        {"a hold clears the line flag",
         {{"A", 0, false, true}, {"H", 1, false, false}, {"C", 0, true, false}},
         {"A", "~", "H", "~", "C"}},
    };
    CtFrmParams params;
    params.Set("TablSetkaShowAll", CtFrmParam("TablSetkaShowAll", true));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWriter writer;
        CtPageOutput out(params);
        out.RtfFile = &writer;
        CtPage main;
        main.PageParams().SetSize(11906, 16838);
        main.PageParams().SetMargins(1134, 567, 567, 567);
        out.PrepareLinePages(main);
        for (const Call& call : c.calls) {
            if (!call.text) {
                out.DropHeldPages();
                continue;
            }
            CtPage page;
            page.CopyFormat(main);
            page.Cell(0, 0).Text() = QString::fromLatin1(call.text);
            out.OutputPage(page, call.mode, CtPageOutput::CtEmptyRow(call.before),
                           CtPageOutput::CtEmptyRow(call.after, call.keepAfter));
        }
        EXPECT_EQ(writer.rows, c.written);
    }
}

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
    ASSERT_EQ(out.SectionPage.RowCount(), 2);
    EXPECT_TRUE(out.SectionPage.GetRow(1).GetKeepWithNext());
    CtPage body;
    body.Cell(0, 0).Text() = "A";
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
    first.SetColumnWidth(0, 1000);
    second.SetColumnWidth(0, 2500);
    first.Cell(0, 0).Text() = "H";
    second.Cell(0, 0).Text() = "B";
    out.OutputPage(first, 1);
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
        EXPECT_TRUE(line->GetRow(0).GetCell(0).Borders().Get(3).on);
    }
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
    out.SetRowPos(11, 0);
    out.SetRowPos(12, 1);
    out.SetRowPos(12, 1);
    EXPECT_EQ(out.GetRowPos(11), 0);
    EXPECT_EQ(out.GetRowPos(13), -2);
    out.HideAllRows(page);
    EXPECT_FALSE(out.IsRowVisible(page, 11));
    out.ClearRows(page, {12});
    EXPECT_TRUE(out.IsRowVisible(page, 12));
    EXPECT_FALSE(out.IsRowVisible(page, 11));
    EXPECT_EQ(page.GetRow(1).GetCell(0).Text(), QString());
    EXPECT_EQ(page.GetRow(0).GetCell(1).Text(), QStringLiteral("b"));
    out.ClearRows(page, {11});
    EXPECT_EQ(page.GetRow(0).GetCell(0).Text(), QString());
    EXPECT_EQ(page.GetRow(0).GetCell(1).Text(), QString());
    try {
        out.ClearRows(page, {12, 590});
        FAIL() << "an unregistered kind";
    } catch (const CtRowKindNotRegistered& e) {
        EXPECT_EQ(e.Kind(), 590);
        EXPECT_NE(std::string(e.what()).find("590"), std::string::npos);
    }
    EXPECT_THROW(out.IsRowVisible(page, 590), CtRowKindNotRegistered);
    EXPECT_EQ(page.RowCount(), 2) << "no row was made for the unregistered kind";
    out.SetRowPos(14, 5);
    EXPECT_THROW(out.IsRowVisible(page, 14), tPage::tException_OutOfRange);
}

TEST(PageOutput, GridBordersByTheParameters)
{
    // Expected: left, right, top, bottom on (1) or off (0); -1 leaves the border as it was.
    struct Case {
        const char* what;
        std::vector<const char*> on;
        int side;
        int grid[4];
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
        for (const char* key : {"TablSetkaHide", "TablSetkaShowAll", "TablSetkaShowPart", "TablSetkaShowPartVert",
                                "TablSetkaShowPartHoriz"})
            params.Set(key, CtFrmParam(key, false));
        for (const char* key : c.on)
            params.Get(key).SetBool(true);
        CtPageOutput out(params);
        // A border of width 2 on every side that is not yet on shows what stayed.
        ::CtBorders start;
        start.SetLeft(false, 2);
        start.SetRight(false, 2);
        start.SetTop(false, 2);
        start.SetBottom(false, 2);
        ::CtBorders grid = start, sides = start;
        out.SetGridBorders(grid, c.side);
        out.SetGridSideBorders(sides);
        for (int i = 0; i < 4; ++i) {
            const int b[4] = {0, 1, 2, 3}; // left, right, top, bottom
            if (c.grid[i] < 0)
                EXPECT_EQ(grid.Get(b[i]), start.Get(b[i])) << "grid side " << i;
            else
                EXPECT_EQ(grid.Get(b[i]).on, c.grid[i] == 1) << "grid side " << i;
            if (c.grid[i] == 1)
                EXPECT_EQ(grid.Get(b[i]).width, 1) << "thin, side " << i;
            if (c.sides[i] < 0)
                EXPECT_EQ(sides.Get(b[i]), start.Get(b[i])) << "side borders " << i;
            else
                EXPECT_EQ(sides.Get(b[i]).on, c.sides[i] == 1) << "side borders " << i;
        }
    }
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
