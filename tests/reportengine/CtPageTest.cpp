// The table document: growth on access, defaults copied into new cells,
// column widths, row removal and appending, copies of cells with their
// pictures and contents entries, and the report font.

#include "reportengine/CtPage.h"

#include "support/TestUi.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>

using testing_support::u8;

// The checks rest on two families of accessors: Cell and Row create the row or cell they address,
// while GetRow and GetCell only read what exists and throw past the end. The order of calls
// matters, because a new cell takes the page's defaults, column width and font when it is first
// addressed, so the tests set those up beforehand. Cells refer back to their row and rows to their
// page, and those links are compared by address after growth, removal, copying and assignment.
// Owned extras, such as a picture's file, are followed until the page is destroyed.
TEST(CtFont, SubscriptWinsAndTheNameStaysOutOfEquality)
{
    CtFont f;
    // Superscript and subscript are both requested in this one call, and Set settles the clash by
    // keeping subscript.
    f.Set(0, "Verdana", 16, false, false, false, true, true, false);
    EXPECT_TRUE(f.GetSubscript());
    EXPECT_FALSE(f.GetSuperscript());

    CtFont both;
    // Writing through the reference accessors bypasses that rule, so both flags can stand together
    // here; it is the copy constructor that drops superscript.
    both.Superscript() = true;
    both.Subscript() = true;
    CtFont copy(both);
    EXPECT_TRUE(copy.GetSubscript());
    EXPECT_FALSE(copy.GetSuperscript());
    EXPECT_TRUE(both.GetSuperscript()) << "the source keeps both";

    CtFont verdana, times;
    // The two fonts differ in nothing but the name and still compare equal. Clearing bold on one
    // then shows that the flags do count.
    verdana.Set(0, "Verdana", 8, true, false, false, false, false, false);
    times.Set(0, "Times New Roman", 8, true, false, false, false, false, false);
    EXPECT_TRUE(verdana == times);
    times.SetBold(false);
    EXPECT_FALSE(verdana == times);

    // A copy holds its own name, so renaming it must leave the source as it was.
    CtFont named(verdana);
    named.Name() = "Arial";
    EXPECT_EQ(verdana.Name(), QStringLiteral("Verdana"));
}

TEST(CtPage, AddressingACellGrowsRowsAndCellsWithTheColumnWidths)
{
    CtPage page;
    page.SetColumnWidth(2, 2500);
    // Counts become index plus one: rows 0 to 3 and, in row 3, cells 0 to 5. Column 2 has its
    // width already, so cell 2 starts at 2500 and the others at the standard 1000.
    page.Cell(3, 5).Text() = "x";
    ASSERT_EQ(page.RowCount(), 4);
    ASSERT_EQ(page.GetRow(3).CellCount(), 6);
    EXPECT_EQ(page.GetRow(0).CellCount(), 0) << "only the addressed row gets cells";
    const int widths[] = {1000, 1000, 2500, 1000, 1000, 1000};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(page.GetRow(3).GetCell(k).GetWidth(), widths[k]) << k;

    CtPage empty;
    // Setting column 3 on an empty width list fills columns 0 to 2 with 1000. Reading a width
    // outside the list, on either side, gives 1000 as well.
    empty.SetColumnWidth(3, 2500);
    EXPECT_EQ(empty.ColumnWidths(), (tPage::CWidthArray{1000, 1000, 1000, 2500}));
    EXPECT_EQ(empty.GetColumnWidth(4), 1000);
    EXPECT_EQ(empty.GetColumnWidth(-1), 1000);
    empty.SetColumnWidth(1, -300);
    EXPECT_EQ(empty.SumColumnWidths(0, 4), 1000 + 300 + 1000 + 2500) << "absolute values";
    // The arguments are a first column and a count, not a range: columns 2, 3 and 4 give 1000 +
    // 2500 + 1000, with column 4 lying past the stored list. A zero or negative count sums to 0.
    EXPECT_EQ(empty.SumColumnWidths(2, 3), 2500 + 1000 + 1000);
    EXPECT_EQ(empty.SumColumnWidths(0, 0), 0);
    EXPECT_EQ(empty.SumColumnWidths(0, -2), 0);
}

TEST(CtPage, OutOfRangeReadsThrowAndChangeNothing)
{
    CtPage page;
    EXPECT_THROW(page.GetRow(0), tPage::tException_OutOfRange);
    // One row with cells 0 and 1 now exists, so row 1 and cell 2 below are the first indexes past
    // the end.
    page.Cell(0, 1);
    EXPECT_THROW(page.GetRow(-1), tPage::tException_OutOfRange);
    EXPECT_THROW(page.GetRow(1), tPage::tException_OutOfRange);
    EXPECT_THROW(page.GetRow(0).GetCell(2), tPage::tException_OutOfRange);
    EXPECT_THROW(page.Fonts().At(0), tPage::tException_OutOfRange);
    // Even the growing accessors reject a negative index, and the counts afterwards show that the
    // failed calls added nothing.
    EXPECT_THROW(page.Row(-1), std::out_of_range);
    EXPECT_THROW(page.Row(0).Cell(-1), std::out_of_range);
    EXPECT_EQ(page.RowCount(), 1);
    EXPECT_EQ(page.GetRow(0).CellCount(), 2);
}

TEST(CtPage, NewCellsTakeTheDefaultsOfTheirMomentOnly)
{
    CtPage page;
    page.DefaultBorders().SetAll(true, 2);
    page.DefaultSpacing().SetBefore(40);
    page.DefaultShading().SetColor(16);
    page.DefaultAlignment().SetHorizontal(2);
    page.DefaultTextFlow().SetDirection(1);
    const CtCell& early = page.Cell(0, 0);
    // These two defaults are reset between the cells: the first must keep width 2 and spacing 40,
    // while the second gets the cleared values. Shading, alignment and text flow are left alone,
    // so the second cell still takes them.
    page.DefaultBorders().SetAll(false, 0);
    page.DefaultSpacing().SetBefore(0);
    const CtCell& late = page.Cell(0, 1);
    EXPECT_TRUE(page.GetRow(0).GetCell(0).Borders().Get(3).on);
    EXPECT_EQ(page.GetRow(0).GetCell(0).Borders().Get(3).width, 2);
    EXPECT_EQ(page.GetRow(0).GetCell(0).Spacing().GetBefore(), 40u);
    EXPECT_FALSE(late.Borders().Get(0).on);
    EXPECT_EQ(late.Spacing().GetBefore(), 0u);
    EXPECT_EQ(late.Shading().GetColor(), 16);
    EXPECT_EQ(late.Alignment().GetHorizontal(), 2);
    EXPECT_EQ(late.TextFlow().GetDirection(), 1);
    EXPECT_EQ(late.GetVMerge(), 0u);
    EXPECT_TRUE(late.Text().isEmpty());
    // FindTocItem only looks and returns null when there is no entry, whereas TocItem would create
    // one.
    EXPECT_EQ(late.FindTocItem(), nullptr);
    (void)early;
}

TEST(CtPage, TheFontOfANewCell)
{
    CtFont arial, courier;
    arial.Set(2, "Arial", 18, false, false, false, false, false, false);
    courier.Set(0, "Courier New", 20, false, false, false, false, false, false);
    // The table is searched for a font numbered 0, but a hit selects the table's first font rather
    // than the one found. With Arial (2) before Courier New (0), the cell therefore gets Arial and
    // index 2. Without a hit the page's default font is used.
    const struct {
        QList<CtFont> table;
        const char* face;
        unsigned index;
    } cases[] = {
        {{}, "Verdana", 0},      // the default font
        {{arial}, "Verdana", 0}, // no font numbered 0
        {{courier, arial}, "Courier New", 0},
        {{arial, courier}, "Arial", 2}, // any font numbered 0 brings the first
    };
    for (const auto& c : cases) {
        // The fonts have to be in the table before the cell is addressed, so each case starts from
        // a fresh page.
        CtPage page;
        for (const CtFont& f : c.table)
            page.Fonts().Append(f);
        const CtFont& font = page.Cell(0, 0).Font();
        EXPECT_EQ(font.Name(), QString::fromLatin1(c.face)) << c.face;
        EXPECT_EQ(font.GetIndex(), c.index) << c.face;
    }
}

TEST(CtPage, SetDefaultFontClearsTheFlags)
{
    CtPage page;
    EXPECT_EQ(page.DefaultFont().Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(page.DefaultFont().GetSize(), 16);
    page.DefaultFont().SetBold(true);
    page.DefaultFont().Underline() = true;
    // Only index, name and size are passed; bold and underline set just before must not survive
    // the call.
    page.SetDefaultFont(1, "Times New Roman", 20);
    EXPECT_FALSE(page.DefaultFont().GetBold());
    EXPECT_FALSE(page.DefaultFont().GetUnderline());
    EXPECT_EQ(page.DefaultFont().GetIndex(), 1u);
    EXPECT_EQ(page.DefaultFont().GetSize(), 20);
    EXPECT_EQ(page.DefaultFont().Name(), QStringLiteral("Times New Roman"));
}

TEST(CtPage, RemoveRows)
{
    // A first row of -1 removes everything, whatever the count. A count of 0 acts as 1, so {1, 0}
    // and {1, 1} leave the same rows. A range running past the end is cut there: {2, 10} on five
    // rows leaves 0 and 1. A first row beyond the last, or below -1, removes nothing.
    const struct {
        int first, count;
        QStringList left;
    } cases[] = {
        {2, 10, {"0", "1"}},
        {7, 1, {"0", "1", "2", "3", "4"}},
        {-1, 0, {}},
        {-1, 3, {}},
        {1, 0, {"0", "2", "3", "4"}},
        {1, 1, {"0", "2", "3", "4"}},
        {1, 2, {"0", "3", "4"}},
        {4, 1, {"0", "1", "2", "3"}},
        {5, 1, {"0", "1", "2", "3", "4"}},
        {-2, 3, {"0", "1", "2", "3", "4"}},
    };
    for (const auto& c : cases) {
        CtPage page;
        // Each row is labelled with its original index, so the texts left over tell which rows
        // went.
        for (int i = 0; i < 5; ++i)
            page.Cell(i, 0).Text() = Str::CStr(unsigned(i));
        page.RemoveRows(c.first, c.count);
        QStringList left;
        for (int i = 0; i < page.RowCount(); ++i) {
            left << page.GetRow(i).GetCell(0).Text();
            EXPECT_EQ(&page.GetRow(i).GetCell(0).GetRow(), &page.GetRow(i)) << "moved rows own their cells";
        }
        EXPECT_EQ(left, c.left) << c.first << " " << c.count;
    }
}

TEST(CtPage, AppendRowsOfCopiesCellsButNotRowFlags)
{
    CtPage source;
    source.SetColumnWidth(0, 3000);
    for (int i = 0; i < 2; ++i) {
        source.Row(i).SetHeaderRow(true);
        source.Row(i).SetKeepWithNext(true);
        source.Cell(i, 0).Text() = u8("Шапка ") + QString::number(i);
        source.Cell(i, 1).Font().SetBold(true);
    }
    CtPage page;
    // The target's default shading would show as 16 in the appended cells if copying did not
    // overwrite what they took at creation.
    page.DefaultShading().SetColor(16);
    page.Cell(0, 0).Text() = "first";
    page.AppendRowsOf(source);
    ASSERT_EQ(page.RowCount(), 3);
    for (int i = 1; i < 3; ++i) {
        const CtRow& row = page.GetRow(i);
        EXPECT_FALSE(row.GetHeaderRow());
        EXPECT_FALSE(row.GetKeepWithNext());
        EXPECT_EQ(&row.GetPage(), &page);
        ASSERT_EQ(row.CellCount(), 2);
        EXPECT_EQ(row.GetCell(0).Text(), u8("Шапка ") + QString::number(i - 1));
        EXPECT_EQ(row.GetCell(0).GetWidth(), 3000) << "the width travels with the cell";
        EXPECT_EQ(row.GetCell(0).Shading().GetColor(), 0) << "assigned over the new cell's defaults";
        EXPECT_TRUE(row.GetCell(1).Font().GetBold());
        EXPECT_EQ(&row.GetCell(1).GetRow(), &row);
    }

    // Appending a page to itself doubles it from 3 rows to 6, so the number of rows to copy must
    // be fixed before the first is added. Row 5 is then the copy of row 2.
    page.AppendRowsOf(page);
    EXPECT_EQ(page.RowCount(), 6);
    EXPECT_EQ(page.GetRow(5).GetCell(0).Text(), u8("Шапка 1"));
}

TEST(CtPage, CopyFormatTakesTheFormatNotTheRows)
{
    CtPage source;
    source.PageParams().SetSize(16838, 11906);
    source.PageParams().SetMargins(1000, 500, 300, 300);
    source.SetColumnWidth(1, 777);
    source.SetDefaultFont(1, "Times New Roman", 20);
    source.DefaultBorders().SetAll(true, 2);
    // Gives the source four rows and a running title row, neither of which may reach the target.
    source.Cell(3, 0);
    source.NewRunningTitleRow();
    CtPage page;
    page.Cell(0, 0);
    page.CopyFormat(source);
    EXPECT_EQ(page.RowCount(), 1);
    EXPECT_EQ(page.RunningTitleRow(), nullptr);
    EXPECT_EQ(page.GetTextWidth(), 16838u - 1500u);
    EXPECT_EQ(page.GetColumnWidth(1), 777);
    EXPECT_EQ(page.DefaultFont().Name(), QStringLiteral("Times New Roman"));
    // Row 1 is new on the target, so its borders prove that the copied defaults are in force for
    // later cells.
    EXPECT_TRUE(page.Cell(1, 0).Borders().Get(2).on);
}

TEST(CtPage, RowAndCellReferencesHoldThroughGrowthAndCopies)
{
    CtPage page;
    page.Cell(0, 0).Text() = "a";
    // Adds 299 rows of 41 cells after row 0 was made; a cell whose row moved during growth without
    // its link being updated would fail the address checks below.
    for (int i = 1; i < 300; ++i)
        page.Cell(i, 40);
    const CtRow& row0 = page.GetRow(0);
    EXPECT_EQ(&row0.GetCell(0).GetRow(), &row0);
    EXPECT_EQ(&page.GetRow(299).GetCell(40).GetRow(), &page.GetRow(299));

    page.Row(5).SetPageBreak(true);
    // Unlike AppendRowsOf, the copy constructor carries the row flags along, and the copied cells
    // must point to the copy, not to the page's row.
    CtRow copy(page.GetRow(5));
    EXPECT_TRUE(copy.GetPageBreak());
    EXPECT_EQ(copy.CellCount(), 41);
    EXPECT_EQ(&copy.GetCell(3).GetRow(), &copy);

    CtPage other;
    CtRow target(other);
    target = page.GetRow(0);
    EXPECT_EQ(&target.GetPage(), &other) << "assignment keeps the page";
    EXPECT_EQ(target.GetCell(0).Text(), QStringLiteral("a"));
    EXPECT_EQ(&target.GetCell(0).GetRow(), &target);
}

TEST(CtPage, PageParamsKeepTheTextWidth)
{
    CtPageParams p;
    // The margins come before the size, so the width has to be worked out again when the size
    // arrives: 11906 - 567 - 567 = 10772. Header and footer distances do not enter into it.
    p.SetMargins(567, 567, 100, 100);
    p.SetSize(11906, 16838);
    EXPECT_EQ(p.GetTextWidth(), 10772u);
    p.SetHeaderFooter(300, 400);
    EXPECT_EQ(p.GetHeader(), 300u);
    EXPECT_EQ(p.GetFooter(), 400u);
    EXPECT_EQ(p.GetTextWidth(), 10772u);
}

TEST(CtPage, ContentsEntriesNumberOnFromTheClockAndCopiesKeepTheirId)
{
    CtPage page;
    int reads = 0;
    // The clock stands still at a value whose low 32 bits are two steps from the top, so the ids
    // run fffffffe, ffffffff and then wrap to 0. It is read for the first entry only; later ones
    // count on from there.
    page.SetClock([&] {
        ++reads;
        return std::uint64_t(0x1234000000000000ull) + 0xfffffffeu;
    });
    CtItemTableOfContents& a = page.Cell(0, 0).TocItem();
    a.Text() = u8("Раздел");
    a.Level() = 2;
    EXPECT_EQ(a.Identifier(), QStringLiteral("fffffffe")) << "the clock's low 32 bits";
    EXPECT_EQ(&page.Cell(0, 0).TocItem(), &a) << "made once";
    EXPECT_EQ(page.Cell(1, 0).TocItem().Identifier(), QStringLiteral("ffffffff"));
    EXPECT_EQ(page.Cell(2, 0).TocItem().Identifier(), QStringLiteral("0")) << "no leading zeros";
    EXPECT_EQ(reads, 1) << "within one tick the ids still differ";

    // Assigning makes a separate entry object but draws no new number, so source and copy share
    // one identifier.
    page.Cell(3, 0).Assign(page.GetRow(0).GetCell(0));
    const CtItemTableOfContents* copied = page.GetRow(3).GetCell(0).FindTocItem();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, &a);
    EXPECT_EQ(copied->Identifier(), QStringLiteral("fffffffe"));
    EXPECT_EQ(copied->Text(), u8("Раздел"));
    EXPECT_EQ(copied->GetLevel(), 2u);
}

TEST(CtPage, APictureTravelsInItsOwnTemporaryFile)
{
    testing_support::TempDir dir;
    const QString source = dir.file(QStringLiteral("pic.bmp"));
    // The length is given explicitly because the data holds a zero byte, at which a plain C string
    // would end.
    ASSERT_TRUE(testing_support::writeFile(source, QByteArray("BM\x00\x01picture", 11)));
    // Declared outside the block so that the file names outlive the page and can be checked once
    // it is destroyed.
    QString first, second;
    {
        CtPage page;
        auto picture = std::make_unique<CtImageObj>();
        ASSERT_TRUE(picture->LoadFrom(source));
        picture->SetAttribute(2, 77);
        first = picture->FileName();
        page.Cell(0, 0).SetPicture(std::move(picture));
        // The copied cell gets a file of its own with the same bytes; sharing one would let either
        // picture's removal take the other's file away.
        page.Cell(1, 0).Assign(page.GetRow(0).GetCell(0));
        const CtImageObj* copy = page.GetRow(1).GetCell(0).Picture();
        ASSERT_NE(copy, nullptr);
        second = copy->FileName();
        EXPECT_NE(second, first);
        EXPECT_NE(second, source);
        EXPECT_EQ(copy->Attribute(2), 77);
        EXPECT_EQ(testing_support::readFile(second), QByteArray("BM\x00\x01picture", 11));
        const QString replaced = second;
        page.Cell(1, 0).Assign(page.GetRow(0).GetCell(0));
        second = page.GetRow(1).GetCell(0).Picture()->FileName();
        EXPECT_FALSE(QFileInfo::exists(replaced)) << "a replaced picture's file goes";
        EXPECT_TRUE(QFileInfo::exists(second));
    }
    // Destroying the page removes both pictures' files, but the file they were loaded from is not
    // theirs and stays.
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_FALSE(QFileInfo::exists(second));
    EXPECT_TRUE(QFileInfo::exists(source));

    // A failed load returns false and leaves the object without a file name.
    CtImageObj missing;
    EXPECT_FALSE(missing.LoadFrom(dir.file(QStringLiteral("none.bmp"))));
    EXPECT_TRUE(missing.FileName().isEmpty());
}
