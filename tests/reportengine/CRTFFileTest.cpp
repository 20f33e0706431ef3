// The RTF writer: the document start, the rows of a page, the header and
// footer, text escaping, and the checked writes. Expected bytes are the
// worked example and the rules of the format, worked by hand beside each case.

#include "reportengine/CRTFFile.h"

#include "support/TestUi.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using testing_support::u8;

namespace {

// Keeps every write apart instead of writing the file.
class CapturingRtf : public CRTFFile {
public:
    // Closing here, while the object is still a CapturingRtf, sends the last write to the override
    // below; in the base destructor a virtual call would no longer reach it. A test that has
    // already called Close gets a second call here, so Close has to bear being called twice.
    ~CapturingRtf() override { Close(); }
    QByteArray all() const { return chunks.join(); }
    // One entry for each successful WriteBytes call, so tests can check how the output is divided
    // into writes as well as its bytes.
    QList<QByteArray> chunks;
    int failAt = -1; // the write (from 0) that fails

protected:
    bool WriteBytes(int, const char* data, std::int64_t size, QString& reason) override
    {
        // The number of stored chunks is the index of the next write. A failed write is not
        // stored, so once failAt is reached every later write fails too. The default -1 never
        // equals a size.
        if (chunks.size() == failAt) {
            reason = QStringLiteral("planted");
            return false;
        }
        // This constructor copies the bytes, so the stored chunk does not depend on the writer's
        // buffer staying unchanged.
        chunks << QByteArray(data, qsizetype(size));
        return true;
    }
};

// The rows only: what WritePage gave after the document start.
struct Written {
    // Declared before rtf and so destroyed after it: the document is closed while its folder still
    // exists.
    testing_support::TempDir dir;
    CapturingRtf rtf;
    QByteArray page(const CtPage& p)
    {
        EXPECT_TRUE(rtf.Open(p, dir.file(QStringLiteral("d.rtf")), false, false));
        // Open has already written the document start, so everything from this index on comes from
        // WritePage. Each call opens a new document but goes on appending to the same chunks,
        // which is why the index is taken anew.
        const qsizetype start = rtf.chunks.size();
        EXPECT_TRUE(rtf.WritePage(p));
        return rtf.chunks.mid(start).join();
    }
};

QByteArray lines(std::initializer_list<const char*> list)
{
    QByteArray out;
    for (const char* l : list)
        out += QByteArray(l) + "\r\n";
    return out;
}

// The page of the worked example: default spacing 20, 20, 30, 30, Verdana 0 16.
void fillWorkedExample(CtPage& page)
{
    page.DefaultSpacing().SetBefore(20);
    page.DefaultSpacing().SetAfter(20);
    page.DefaultSpacing().SetLeft(30);
    page.DefaultSpacing().SetRight(30);
    // A fixed clock makes the bookmark name predictable: the value in hexadecimal gives
    // _Toc1c3f0a95.
    page.SetClock([] { return std::uint64_t(0x1c3f0a95); });
    CtCell& a = page.Cell(0, 0);
    a.SetWidth(4000);
    a.Borders().SetAll(true, 0);
    // 1 starts a vertical merge and is written as \clvmgf; the 2 given to the cell below continues
    // it and is written as \clvmrg.
    a.SetVMerge(1);
    a.Shading().SetColor(16);
    a.Alignment().SetVertical(1);
    a.Alignment().SetHorizontal(1);
    a.Text() = u8("Итого");
    CtCell& b = page.Cell(0, 1);
    // \cellx holds the right edge, not the width: 4000 for the first cell, then 4000 + 6205 =
    // 10205 for this one.
    b.SetWidth(6205);
    b.Borders().SetAll(true, 0);
    // Line weight 2 comes out as \brdrw30, while weight 0 of the other sides comes out as
    // \brdrw10.
    b.Borders().SetBottom(true, 2);
    b.Font().SetBold(true);
    b.Text() = "A{1}";
    CtCell& c = page.Cell(1, 0);
    c.SetWidth(4000);
    c.Borders().SetAll(true, 0);
    c.SetVMerge(2);
    CtCell& d = page.Cell(1, 1);
    d.SetWidth(6205);
    d.Borders().SetAll(true, 0);
    d.Text() = u8("Раздел");
    // The contents entry repeats the cell's text as hidden text (\v) inside a \tc group, with the
    // bookmark around it, so the text appears twice in the expected row. Level 1 becomes \tcl1.
    CtItemTableOfContents& toc = d.TocItem();
    toc.Level() = 1;
    toc.Text() = u8("Раздел");
    toc.Font().SetSize(16);
    // Row 2 has no cells; it yields only the paragraph group with \page.
    page.Row(2).SetPageBreak(true);
}

// The page number paragraph, the same in a header and in a footer. PAGE is the field's
// instruction, and the 1 in \fldrslt is the result a reader shows until it updates the field.
const char kPageNumber[] =
    R"(\pard\plain \qr \li0\ri0\nowidctlpar\faauto\rin0\lin0\itap0 \fs24\lang1049\langfe1049\cgrid\langnp1049\langfenp1049{\field{\*\fldinst{\f0\fs20\lang1033\langfe1049\langnp1033 PAGE}}{\fldrslt{\f0\fs20\lang1024\langfe1024\noproof\langnp1033 1}}}{\f0\fs20\lang1033\langfe1049\langnp1033 \par })";

// A one-cell table row of width w without borders on a page of default
// spacing: its definition, then its cell and the row's end.
QByteArray oneCellRow(const char* run, const char* width = "1000")
{
    // The caller's run has to bring its own font words and the closing \cell; the braces around it
    // and the \row are added here.
    return QByteArray(R"(\trowd\ts11\trkeep\cellx)") + width + "\r\n" +
           R"(\pard\intbl\sa20\sb20\li30\ri30\nowidctlpar{)" + run + "}\\row\r\n";
}

} // namespace

TEST(RtfEscape, EveryByteOutside7BitPrintableAndTheThreeSpecials)
{
    // NUL is given with an explicit length, since a C string would end before it. The cases stand
    // at the edges of the ranges: 1f is escaped and the blank is not, 7f goes out as it is, and 80
    // is escaped again.
    const struct {
        QByteArray in;
        const char* out;
    } cases[] = {
        {QByteArray("\x00", 1), R"(\'00)"},
        {"\x0a", R"(\'0a)"},
        {"\x1f", R"(\'1f)"},
        {"\\", R"(\'5c)"},
        {"{", R"(\'7b)"},
        {"}", R"(\'7d)"},
        {"\x7f", "\x7f"},
        {"\x80", R"(\'80)"},
        {"\xff", R"(\'ff)"},
        {" A~", " A~"},
        {"", ""},
        {"A{1}", R"(A\'7b1\'7d)"},
        // "Итого" in 1251
        {"\xc8\xf2\xee\xe3\xee", R"(\'c8\'f2\'ee\'e3\'ee)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RtfEscape(c.in), QByteArray(c.out)) << c.in.toHex().toStdString();
}

TEST(CRTFFile, TheWorkedExampleByteForByte)
{
    CtPage page;
    fillWorkedExample(page);
    // Only what differs from the defaults: no \clvertalt, \cltxlrtb, \clshdrawnil, \clwWidth, \ql
    // after \pard, \insrsid, \fs16 of the document's 16; the row defined once. B's left side is
    // A's right (both 0.5 pt) and is written once; C, continuing A's merge, and D likewise. Row 1
    // keeps row 0's paragraph properties and alignment (left, set by \ql before B), so writes none.
    const QByteArray expected[] = {
        R"(\trowd\ts11\trkeep\clvmgf\clvertalc\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\clcbpat16\cellx4000\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw30\clbrdrr\brdrs\brdrw10\cellx10205)",
        R"(\pard\intbl\sa20\sb20\li30\ri30\nowidctlpar\qc{\f0\'c8\'f2\'ee\'e3\'ee\cell}\ql{\f0\b A\'7b1\'7d\cell}\row)",
        R"(\trowd\ts11\trkeep\clvmrg\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx4000\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cellx10205)",
        R"(\cell{\f0\'d0\'e0\'e7\'e4\'e5\'eb{{\pard\plain \ql \li30\ri30\sb20\sa20\nowidctlpar\intbl\faauto\rin30\lin30\v\fs16\lang1049\langfe1049\cgrid\langnp1049\langfenp1049 {\tc{\lang1033\langfe1049\langnp1033{\*\bkmkstart _Toc1c3f0a95}\'d0\'e0\'e7\'e4\'e5\'eb}{\lang1033\langfe1049\langnp1033{\*\bkmkend _Toc1c3f0a95}\tcf67\tcl1}}}}\cell}\row)",
        R"({\par\page\par})",
    };
    QByteArray all;
    for (const QByteArray& l : expected)
        all += l + "\r\n";
    Written w;
    EXPECT_EQ(w.page(page), all);
    // The page break of row 2 counts as the third row, so it is a write of its own.
    EXPECT_EQ(w.rtf.chunks.size(), 1 + 3) << "the start, then one write a row";
}

TEST(CRTFFile, TheRunningTitleInTheHeaderAndThePageNumberInTheFooter)
{
    CtPage page;
    fillWorkedExample(page);
    CtRow& title = page.NewRunningTitleRow();
    title.Cell(0).SetWidth(10205);
    title.Cell(0).Text() = u8("Сборник");
    Written w;
    ASSERT_TRUE(w.rtf.Open(page, w.dir.file(QStringLiteral("d.rtf")), false, false));
    // Taken after Open, so it is the index of the header and footer write; the count checked below
    // makes reading that element valid.
    const qsizetype start = w.rtf.chunks.size();
    ASSERT_TRUE(w.rtf.WriteHeaderFooter(page));
    ASSERT_EQ(w.rtf.chunks.size(), start + 1) << "one write";
    // "Сборник" is d1 e1 ee f0 ed e8 ea in 1251; the cell keeps the page's
    // spacing, so a table row's \sa20\sb20.
    const QByteArray row = oneCellRow(R"(\f0\'d1\'e1\'ee\'f0\'ed\'e8\'ea\cell)", "10205");
    // The title goes into the header and the number into the footer. The header group first sets
    // language, font and size, then holds an ordinary table row whose \cellx is the title cell's
    // width of 10205.
    EXPECT_EQ(w.rtf.chunks[start], "{\\header\r\n\\lang1049\\f0\\b0\\i0\\ul0\\fs16\r\n" + row + "}\r\n{\\footer\r\n" +
                                       QByteArray(kPageNumber) + "}\r\n");
}

TEST(CRTFFile, HeaderAndFooterWithoutARunningTitle)
{
    // Without a running title only the group that holds the number is written; the other one is
    // left out altogether, not written empty.
    const struct {
        bool numberOnTop;
        QByteArray bytes;
    } cases[] = {
        {true, "{\\header\r\n" + QByteArray(kPageNumber) + "}\r\n"},
        {false, "{\\footer\r\n" + QByteArray(kPageNumber) + "}\r\n"},
    };
    for (const auto& c : cases) {
        CtPage page;
        testing_support::TempDir dir;
        CapturingRtf rtf;
        ASSERT_TRUE(rtf.Open(page, dir.file(QStringLiteral("d.rtf")), false, c.numberOnTop));
        ASSERT_TRUE(rtf.WriteHeaderFooter(page));
        EXPECT_EQ(rtf.chunks.last(), c.bytes) << c.numberOnTop;
    }
}

TEST(CRTFFile, RowsOfThePage)
{
    // Each case: one page with a row built by the case (and a second row
    // where the case says), and the bytes of WritePage.
    // No spacing is written where it is 0 (a plain paragraph's \sa0\sb0 included).
    const QByteArray plainProps = R"(\pard\li30\ri30\nowidctlpar)";
    const struct {
        const char* what;
        std::function<void(CtPage&)> build;
        QByteArray bytes;
    } cases[] = {
        {"empty page", [](CtPage&) {}, ""},
        {"hidden table row",
         [](CtPage& p) {
             p.Cell(0, 0).Text() = "x";
             p.Row(0).SetVisible(false);
         },
         ""},
        {"table row without cells", [](CtPage& p) { p.Row(0); }, ""},
        {"plain paragraph without cells", [](CtPage& p) { p.Row(0).SetTableRow(false); }, ""},
        {"hidden plain paragraph is written",
         [](CtPage& p) {
             p.Cell(0, 0).Text() = "x";
             p.Row(0).SetTableRow(false);
             // Visibility counts for table rows only: the hidden table row above writes nothing,
             // this paragraph is written in full.
             p.Row(0).SetVisible(false);
         },
         plainProps + "{\\f0 x\\par}\r\n"},
        {"plain paragraph of default spacing 20 has none",
         [](CtPage& p) {
             // Equal to the table rows' 20 and set on purpose: the plain paragraph still writes
             // neither \sa nor \sb.
             p.DefaultSpacing().SetBefore(20);
             p.DefaultSpacing().SetAfter(20);
             p.Cell(0, 0).Text() = "x";
             p.Row(0).SetTableRow(false);
             p.Row(0).SetKeepWithNext(true);
         },
         R"(\pard\keepn\li30\ri30\nowidctlpar{\f0 x\par})"
         "\r\n"},
        {"a leading blank gets the separating blank", [](CtPage& p) { p.Cell(0, 0).Text() = " x"; },
         oneCellRow(R"(\f0  x\cell)")},
        {"a leading backslash does not", [](CtPage& p) { p.Cell(0, 0).Text() = "\\x"; },
         oneCellRow(R"(\f0\'5cx\cell)")},
        {"a leading line feed is escaped too", [](CtPage& p) { p.Cell(0, 0).Text() = "\nx"; },
         oneCellRow(R"(\f0\'0ax\cell)")},
        {"a continuation cell writes no text",
         [](CtPage& p) {
             // The text must not reach the output. The cell still writes its bare \cell, because a
             // row needs one for each cell it defines.
             p.Cell(0, 0).Text() = "gone";
             p.Cell(0, 0).SetVMerge(2);
         },
         R"(\trowd\ts11\trkeep\clvmrg\cellx1000)"
         "\r\n"
         R"(\pard\intbl\sa20\sb20\li30\ri30\nowidctlpar\cell\row)"
         "\r\n"},
        {"spacing that differs only before",
         [](CtPage& p) {
             p.Cell(0, 0).Text() = "x";
             // Changing the space before also removes \sa20 from the row: in these cases the 20
             // and 20 appear only for a cell whose own spacing was left alone.
             p.Cell(0, 0).Spacing().SetBefore(55);
         },
         R"(\trowd\ts11\trkeep\cellx1000)"
         "\r\n"
         R"(\pard\intbl\sb55\li30\ri30\nowidctlpar{\f0 x\cell}\row)"
         "\r\n"},
        {"font 1 over a table of font 0",
         [](CtPage& p) {
             CtFont f;
             f.Set(0, "Arial", 16, false, false, false, false, false, false);
             p.Fonts().Append(f);
             p.Cell(0, 0).Text() = "x";
             // The table lists font 0 only, yet the cell's index 1 is written as it stands, \f1.
             p.Cell(0, 0).Font().Index() = 1;
         },
         oneCellRow(R"(\f1 x\cell)")},
        {"flags against the page's font, a size other than the document's",
         [](CtPage& p) {
             // Makes the page's font italic so that the cell's upright font has something to
             // switch off; that is where \i0 comes from. Flags that agree with the page's font are
             // not written.
             p.DefaultFont().SetItalic(true);
             CtFont& f = p.Cell(0, 0).Font();
             f.Set(0, "Verdana", 20, true, false, true, true, false, true);
             p.Cell(0, 0).Text() = "x";
         },
         oneCellRow(R"(\f0\fs20\b\i0\ul \strike\nosupersub \super x\cell)")},
        {"a negative width is written as 0",
         [](CtPage& p) {
             // The row is still written with its text; only the right edge is held at 0, as
             // \cellx0.
             p.SetColumnWidth(0, -1);
             p.Cell(0, 0).Text() = "x";
         },
         oneCellRow(R"(\f0 x\cell)", "0")},
        {"rule line, header row",
         [](CtPage& p) {
             p.Cell(0, 0).Text() = "x";
             // Gives \trrh-10. In RTF a negative row height means exactly that height, where a
             // positive one means at least that height.
             p.Row(0).SetMinimalHeight(true);
             p.Row(0).SetHeaderRow(true);
         },
         R"(\trowd\ts11\trkeep\trhdr\trrh-10\cellx1000)"
         "\r\n"
         R"(\pard\intbl\sa20\sb20\li30\ri30\nowidctlpar{\f0 x\cell}\row)"
         "\r\n"},
        {"a page break after a row",
         [](CtPage& p) {
             p.Cell(0, 0).Text() = "x";
             // Row 1 is created only to carry the break, so the break follows the text of row 0.
             p.Row(1).SetPageBreak(true);
         },
         oneCellRow(R"(\f0 x\cell)") + "{\\par\\page\\par}\r\n"},
    };
    for (const auto& c : cases) {
        CtPage page;
        c.build(page);
        // A new page and a new writer for each case, so no font, spacing or bookmark carries over
        // from the case before.
        Written w;
        EXPECT_EQ(w.page(page), c.bytes) << c.what;
    }
}

TEST(CRTFFile, AnEmptyCellWritesItsEndAndKeepsTheParagraphBefore)
{
    CtPage page;
    page.Cell(0, 0).Text() = "a";
    // Asking for the cell is enough to create it. It has no text and writes a bare \cell, and the
    // third cell then repeats no paragraph properties. With the default width of 1000 the edges
    // are 1000, 2000 and 3000.
    page.Cell(0, 1);
    page.Cell(0, 2).Text() = "c";
    Written w;
    EXPECT_EQ(w.page(page), QByteArray(R"(\trowd\ts11\trkeep\cellx1000\cellx2000\cellx3000)"
                                       "\r\n"
                                       R"(\pard\intbl\sa20\sb20\li30\ri30\nowidctlpar{\f0 a\cell}\cell{\f0 c\cell}\row)"
                                       "\r\n"));
}

namespace {

// The border words of each cell of row `row`'s definition in bytes, "" for
// a cell without one: "l", "t", "b", "r" for each side written.
QStringList sidesOfRow(const QByteArray& bytes, int row)
{
    // A row's definition is a line of its own that starts with \trowd, so the n-th such line
    // belongs to the n-th table row.
    const QList<QByteArray> rows = bytes.split('\n');
    QList<QByteArray> defs;
    for (const QByteArray& l : rows)
        if (l.startsWith("\\trowd"))
            defs << l;
    QStringList out;
    // A row that was not written gives an empty list, so the caller's comparison fails instead of
    // the index running past the end.
    if (row >= defs.size())
        return out;
    // For two cells of 1000 the pieces are the first cell's words ending in \cell, then 1000 with
    // the second cell's words, then 2000 alone. The last piece does not end in \cell and is
    // skipped. This holds as long as no other word of the definition contains an x.
    for (const QByteArray& cell : defs[row].split('x')) { // "\cellx" ends a cell's words
        if (!cell.endsWith("\\cell"))
            continue;
        QString sides;
        // The sides are tested in a fixed order, so the result is comparable as text whatever
        // order the writer uses.
        for (const char* side : {"l", "t", "b", "r"})
            if (cell.contains(QByteArray("\\clbrdr") + side + "\\brdrs"))
                sides += QLatin1String(side);
        out << sides;
    }
    return out;
}

} // namespace

TEST(CRTFFile, ALineTwoCellsShareIsWrittenOnce)
{
    // Two rows of three framed cells of 1000; each case changes the page and
    // gives the sides written in row 1.
    const struct {
        const char* what;
        std::function<void(CtPage&)> build;
        QStringList sides;
    } cases[] = {
        {"no heading rows: the tops stay", [](CtPage&) {}, {"ltbr", "tbr", "tbr"}},
        {"under a heading row the tops go", [](CtPage& p) { p.Row(0).SetHeaderRow(true); }, {"lbr", "br", "br"}},
        {"a thicker left side than the right before it stays",
         [](CtPage& p) { p.Cell(1, 1).Borders().SetLeft(true, 2); },
         {"ltbr", "ltbr", "tbr"}},
        {"a left side where the cell before has none stays",
         [](CtPage& p) { p.Cell(1, 0).Borders().SetRight(false, 0); },
         {"ltb", "ltbr", "tbr"}},
        {"the first cell of a merge keeps its left side (it stands below too)",
         [](CtPage& p) { p.Cell(1, 1).SetVMerge(1); },
         {"ltbr", "ltbr", "tbr"}},
        {"next to a continuation the merge's first cell's right counts",
         [](CtPage& p) {
             p.Cell(0, 0).SetVMerge(1);
             p.Cell(1, 0).SetVMerge(2);
             // The continuation's own right side is gone, but the merge's first cell above still
             // has one. That one counts, so the next cell drops its left side and the case expects
             // tbr there.
             p.Cell(1, 0).Borders().SetRight(false, 0);
         },
         {"ltb", "tbr", "tbr"}},
        {"a cell after one of no width keeps its left side",
         [](CtPage& p) {
             // Column and cells are all set to 0. The first cell then has no room for a right side
             // that could stand in for the next cell's left one.
             p.SetColumnWidth(0, 0);
             p.Cell(0, 0).SetWidth(0);
             p.Cell(1, 0).SetWidth(0);
         },
         {"ltbr", "ltbr", "tbr"}},
    };
    for (const auto& c : cases) {
        CtPage page;
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 3; ++i) {
                page.Cell(r, i).SetWidth(1000);
                page.Cell(r, i).Borders().SetAll(true, 0);
                page.Cell(r, i).Text() = "x";
            }
        // Runs after all six cells are framed, so a case states only what it changes.
        c.build(page);
        Written w;
        EXPECT_EQ(sidesOfRow(w.page(page), 1), c.sides) << c.what;
    }
}

TEST(CRTFFile, AFramedRowOfEightCellsTakesAFewHundredBytes)
{
    // The price list's row: eight framed cells of a short number each. The
    // definition: 18 bytes, 8 x (right and bottom 44, \cellx 10), the left
    // and top of the first 44; the cells: paragraph properties 45, each
    // {\f0 1,00\cell} 16; \row and its line ends 8: about 680 bytes.
    CtPage page;
    // The row measured stands under a heading row and so writes no tops. Eight tops of 22 bytes
    // each would add 176 and take it past the limit of 700.
    page.Row(0).SetHeaderRow(true);
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < 8; ++i) {
            page.Cell(r, i).SetWidth(1200);
            page.Cell(r, i).Borders().SetAll(true, 0);
            page.Cell(r, i).Text() = "1,00";
        }
    Written w;
    const QByteArray bytes = w.page(page);
    // The output starts with the heading's \trowd; searching from 1 skips it and finds the second
    // row.
    const qsizetype second = bytes.indexOf("\\trowd", 1);
    ASSERT_GT(second, 0);
    EXPECT_LE(bytes.size() - second, 700);
}

TEST(CRTFFile, ALongTableEndsEverySoManyCellsAndRepeatsItsHeadingRows)
{
    // A heading row and 2,500 rows of 8 cells: 20,008 cells. A table ends
    // before the first row at which it holds 8,000 cells (the heading's 8 and
    // 999 rows), unless that row continues a merge; then the heading row again.
    CtPage page;
    page.Row(0).SetHeaderRow(true);
    for (int i = 0; i < 8; ++i) {
        page.Cell(0, i).SetWidth(1000);
        page.Cell(0, i).Borders().SetAll(true, 0);
        page.Cell(0, i).Text() = "H";
    }
    for (int r = 1; r <= 2500; ++r)
        for (int i = 0; i < 8; ++i) {
            page.Cell(r, i).SetWidth(1000);
            page.Cell(r, i).Borders().SetAll(true, 0);
            page.Cell(r, i).Text() = QString::number(r);
        }
    // Row 1000 would start the second table; it continues the merge of row 999.
    page.Cell(999, 0).SetVMerge(1);
    page.Cell(1000, 0).SetVMerge(2);
    Written w;
    const QByteArray bytes = w.page(page);
    // Adjoining rows form one table in RTF, so a paragraph has to stand between two tables. This
    // one is kept tiny: an exact line height of 20 twips, one point, and a one-point font.
    const QByteArray separator = "{\\pard\\plain\\sl-20\\slmult0\\fs2\\par}\r\n";
    // 6 is the length of \row with its line end, so the slice is the complete heading row,
    // definition and cells.
    const QByteArray heading = bytes.left(bytes.indexOf("\\row\r\n") + 6);
    ASSERT_TRUE(heading.contains("\\trhdr"));
    QList<qsizetype> at;
    for (qsizetype i = bytes.indexOf(separator); i >= 0; i = bytes.indexOf(separator, i + 1))
        at << i;
    // The first table takes rows 1 to 1000. The second takes the heading and rows 1001 to 1999,
    // again 8 + 999 x 8 = 8,000 cells. The third starts at row 2000 and holds the last 501 rows,
    // so there are two separators.
    ASSERT_EQ(at.size(), 2);
    for (qsizetype i : at) {
        EXPECT_EQ(bytes.mid(i + separator.size(), heading.size()), heading) << "the heading row again";
        // The row after the heading: the first of the next table.
        const qsizetype next = i + separator.size() + heading.size();
        // Cut at the row's own \row, so the words checked below cannot come from a later row.
        const QByteArray row = bytes.mid(next, bytes.indexOf("\\row\r\n", next) - next);
        EXPECT_FALSE(row.contains("\\clvmrg")) << "no table starts inside a merge";
        EXPECT_TRUE(row.contains("\\clbrdrt")) << "the first row under the heading keeps its tops";
    }
    // 999 rows and the heading, then one more row for the merge: the second table starts at row 1001.
    EXPECT_TRUE(bytes.mid(at[0] + separator.size() + heading.size()).startsWith("\\trowd")) << "a row follows";
    // The search starts behind the repeated heading; otherwise it would stop at the heading's \row
    // and the text 1001 would lie outside the slice.
    const qsizetype rowEnd = bytes.indexOf("\\row", at[0] + separator.size() + heading.size());
    EXPECT_TRUE(bytes.mid(at[0], rowEnd - at[0]).contains("{\\f0 1001\\cell}"));
}

TEST(CRTFFile, TheDocumentStart)
{
    CtPage page;
    page.PageParams().SetSize(16838, 23812);
    page.PageParams().SetLandscape(true);
    // The order is left, right, top, bottom, as \margl1134\margr567\margt850\margb425 shows. The
    // four values differ, as do the spacings 1 to 4 below, so a swapped pair would fail.
    page.PageParams().SetMargins(1134, 567, 850, 425);
    page.PageParams().SetHeaderFooter(300, 400);
    page.DefaultSpacing().SetBefore(1);
    page.DefaultSpacing().SetAfter(2);
    page.DefaultSpacing().SetLeft(3);
    page.DefaultSpacing().SetRight(4);
    page.DefaultFont().SetBold(true);
    page.DefaultFont().CrossedOut() = true;
    testing_support::TempDir dir;
    CapturingRtf rtf;
    ASSERT_TRUE(rtf.Open(page, dir.file(QStringLiteral("d.rtf")), true, false));
    ASSERT_EQ(rtf.chunks.size(), 1);
    // The entry before the first semicolon is empty and has index 0, so the colours count from 1:
    // shading 16, as in the worked example, is the last one, 192, 192, 192.
    QByteArray colours = "{\\colortbl;";
    const int rgb[16][3] = {{0, 0, 0},     {0, 0, 255},   {0, 255, 255},   {0, 255, 0},
                            {255, 0, 255}, {255, 0, 0},   {255, 255, 0},   {255, 255, 255},
                            {0, 0, 128},   {0, 128, 128}, {0, 128, 0},     {128, 0, 128},
                            {128, 0, 0},   {128, 128, 0}, {128, 128, 128}, {192, 192, 192}};
    for (const auto& c : rgb)
        colours += "\\red" + QByteArray::number(c[0]) + "\\green" + QByteArray::number(c[1]) + "\\blue" +
                   QByteArray::number(c[2]) + ";";
    const QByteArray expected =
        lines(
            {R"({\rtf1\ansi\ansicpg1251\uc1\deff0\stshfdbch0\stshfloch0\stshfhich0\stshfbi0\deflang1049\deflangfe1049)",
             R"(\titlepg)", R"({\fonttbl)", R"({\f0\froman\fprq2\fcharset204 Verdana;})", "}"}) +
        colours + "}\r\n" +
        R"({\stylesheet{\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs24\lang1049\langfe1049\cgrid\langnp1049\langfenp1049 \snext0 Normal;}{\*\cs10 \additive \ssemihidden Default Paragraph Font;}{\*)"
        "\r\n"
        R"(\ts11\tsrowd\trftsWidthB3\trpaddl108\trpaddr108\trpaddfl3\trpaddft3\trpaddfb3\trpaddfr3\tscellwidthfts0\tsvertalt\tsbrdrt\tsbrdrl\tsbrdrb\tsbrdrr\tsbrdrdgl\tsbrdrdgr\tsbrdrh\tsbrdrv )"
        "\r\n"
        R"(\ql \li0\ri0\widctlpar\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \fs20\lang1024\langfe1024\cgrid\langnp1024\langfenp1024 \snext11 \ssemihidden Normal Table;}})" +
        lines(
            {R"(\paperw16838\paperh23812\margl1134\margr567\margt850\margb425\widowctrl\ftnbj\aenddoc\hyphcaps0\horzdoc\dghspace120\dgvspace120\dghorigin1701\dgvorigin1984\dghshow0\dgvshow3\jcompress\viewkind1\nolnhtadjtbl\fet0\sectd\lndscpsxn\pgnrestart\linex0\headery300\footery400)",
             R"(\sectdefaultcl\sftnbj)", R"(\lang1049\f0\b\i0\ul0\strike\fs16)", R"(\li3\ri4)", R"(\sb1\sa2\trrh0)"});
    EXPECT_EQ(rtf.chunks[0], expected);
    rtf.Close();
    // The closing brace of the group that {\rtf1 opened; it is written by Close and by nothing
    // before it.
    EXPECT_EQ(rtf.chunks.last(), "}");
}

TEST(CRTFFile, TheFontTableListsTheFontCellsName)
{
    CtFont arial, times;
    arial.Set(0, "Arial", 16, false, false, false, false, false, false);
    times.Set(1, "Times New Roman", 20, false, false, false, false, false, false);
    const QByteArray f0Verdana = R"({\f0\froman\fprq2\fcharset204 Verdana;})"
                                 "\r\n";
    const QByteArray f0Times = R"({\f0\froman\fprq2\fcharset204 Times New Roman;})"
                               "\r\n";
    const QByteArray f1Times = R"({\f1\froman\fprq2\fcharset204 Times New Roman;})"
                               "\r\n";
    const QByteArray f0Arial = R"({\f0\froman\fprq2\fcharset204 Arial;})"
                               "\r\n";
    // In each case the table names font 0, even where neither the default index nor the page's
    // list has it. The entry then takes the default font's name: Times New Roman for default 1,
    // Verdana for default 0.
    const struct {
        const char* what;
        unsigned defaultIndex;
        QList<CtFont> table;
        QByteArray fonts;
    } cases[] = {
        {"default 0, empty table", 0, {}, f0Verdana},
        // Cells are \f1 "Times New Roman": the table must name font 1.
        {"default 1, empty table", 1, {}, f0Times + f1Times},
        {"default 1 over a table of font 0", 1, {arial}, f0Arial + f1Times},
        {"default 1 listed", 1, {arial, times}, f0Arial + f1Times},
        {"default 0 over a table without 0", 0, {times}, f0Verdana + f1Times},
    };
    for (const auto& c : cases) {
        CtPage page;
        // For index 0 the page keeps the default font it was created with, Verdana.
        if (c.defaultIndex == 1)
            page.SetDefaultFont(1, "Times New Roman", 20);
        for (const CtFont& f : c.table)
            page.Fonts().Append(f);
        testing_support::TempDir dir;
        CapturingRtf rtf;
        ASSERT_TRUE(rtf.Open(page, dir.file(QStringLiteral("d.rtf")), false, false));
        const QByteArray start = rtf.chunks[0];
        // 11 is the length of {\fonttbl with its line end. Together with the end found below, the
        // slice holds the font entries alone.
        const qsizetype from = start.indexOf("{\\fonttbl\r\n") + 11;
        const qsizetype to = start.indexOf("}\r\n{\\colortbl");
        EXPECT_EQ(start.mid(from, to - from), c.fonts) << c.what;
    }
}

TEST(CRTFFile, BookmarksStayUniqueInADocument)
{
    CtPage page;
    // The clock stands still, so the second entry cannot get a new identifier from the time; it
    // takes the next number, a1.
    page.SetClock([] { return std::uint64_t(0xa0); });
    page.Cell(0, 0).Text() = "a";
    page.Cell(0, 0).TocItem().Text() = "a"; // a0
    page.Cell(1, 0).Text() = "b";
    page.Cell(1, 0).TocItem().Text() = "b";            // a1
    // The copy brings the identifier a0 along, so the model now holds it twice. The writer has to
    // resolve that while writing, since two bookmarks of one name would collide in the document.
    page.Cell(2, 0).Assign(page.GetRow(0).GetCell(0)); // a copy of a0
    Written w;
    const QByteArray rows = w.page(page);
    EXPECT_EQ(rows.count("{\\*\\bkmkstart _Toca0}"), 1);
    EXPECT_EQ(rows.count("{\\*\\bkmkstart _Toca1}"), 1);
    EXPECT_EQ(rows.count("{\\*\\bkmkstart _Toca2}"), 1) << "the copy takes the next unused id";
    EXPECT_EQ(rows.count("{\\*\\bkmkend _Toca2}"), 1);
    EXPECT_EQ(page.GetRow(2).GetCell(0).FindTocItem()->Identifier(), QStringLiteral("a0")) << "the model keeps its id";

    // A new document starts its list again.
    const QByteArray again = w.page(page);
    // The text searched for occurs in the bookmark's start and in its end, hence 2. If the
    // identifiers of the first document were still remembered, a0 would count as taken and be
    // replaced.
    EXPECT_EQ(again.count("_Toca0}"), 2);
}

TEST(CRTFFile, AFailedWriteEndsTheDocument)
{
    CtPage page;
    for (int i = 0; i < 5; ++i)
        page.Cell(i, 0).Text() = "x";
    testing_support::TempDir dir;
    CapturingRtf rtf;
    rtf.failAt = 3; // start, row 0, row 1, then row 2 fails
    ASSERT_TRUE(rtf.Open(page, dir.file(QStringLiteral("d.rtf")), false, false));
    // Rows 3 and 4 are still to come when row 2 fails; the page is given up at that point.
    EXPECT_FALSE(rtf.WritePage(page));
    EXPECT_EQ(rtf.chunks.size(), 3) << "no row after the failed one";
    EXPECT_TRUE(rtf.Failed());
    EXPECT_EQ(rtf.ErrorString(), QStringLiteral("planted"));
    // The failure lasts: later calls report false as well, and Close does not add the closing
    // brace.
    EXPECT_FALSE(rtf.WriteHeaderFooter(page));
    EXPECT_FALSE(rtf.Close());
    EXPECT_EQ(rtf.chunks.size(), 3) << "no end either";
}

TEST(CRTFFile, AFullDiskShowsInTheResult)
{
    // On Linux this device can be opened for writing, but each write fails with ENOSPC. Where it
    // does not exist the test fails rather than being skipped.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        FAIL() << "no /dev/full";
    CtPage page;
    page.Cell(0, 0).Text() = "x";
    // The plain class, not the capturing one, so the real WriteBytes is what runs.
    CRTFFile rtf;
    // Open itself already fails, because it writes the document start and reports the result of
    // that write.
    EXPECT_FALSE(rtf.Open(page, QStringLiteral("/dev/full"), false, false));
    EXPECT_FALSE(rtf.WritePage(page));
    EXPECT_FALSE(rtf.Close());
    // Read after two further failing calls: the message is still the system's text for the first
    // error.
    EXPECT_EQ(rtf.ErrorString(), QString::fromLocal8Bit(strerror(ENOSPC)));
}
