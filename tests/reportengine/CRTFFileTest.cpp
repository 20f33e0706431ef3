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
    ~CapturingRtf() override { Close(); }
    QByteArray all() const { return chunks.join(); }
    QList<QByteArray> chunks;
    int failAt = -1; // the write (from 0) that fails

protected:
    bool WriteBytes(int, const char* data, std::int64_t size, QString& reason) override
    {
        if (chunks.size() == failAt) {
            reason = QStringLiteral("planted");
            return false;
        }
        chunks << QByteArray(data, qsizetype(size));
        return true;
    }
};

// The rows only: what WritePage gave after the document start.
struct Written {
    testing_support::TempDir dir;
    CapturingRtf rtf;
    QByteArray page(const CtPage& p)
    {
        EXPECT_TRUE(rtf.Open(p, dir.file(QStringLiteral("d.rtf")), false, false));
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
    page.SetClock([] { return std::uint64_t(0x1c3f0a95); });
    CtCell& a = page.Cell(0, 0);
    a.SetWidth(4000);
    a.Borders().SetAll(true, 0);
    a.SetVMerge(1);
    a.Shading().SetColor(16);
    a.Alignment().SetVertical(1);
    a.Alignment().SetHorizontal(1);
    a.Text() = u8("Итого");
    CtCell& b = page.Cell(0, 1);
    b.SetWidth(6205);
    b.Borders().SetAll(true, 0);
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
    CtItemTableOfContents& toc = d.TocItem();
    toc.Level() = 1;
    toc.Text() = u8("Раздел");
    toc.Font().SetSize(16);
    page.Row(2).SetPageBreak(true);
}

const char kPageNumber[] =
    R"(\pard\plain \qr \li0\ri0\nowidctlpar\faauto\rin0\lin0\itap0 \fs24\lang1049\langfe1049\cgrid\langnp1049\langfenp1049{\field{\*\fldinst{\f0\fs20\lang1033\langfe1049\langnp1033 PAGE}}{\fldrslt{\f0\fs20\lang1024\langfe1024\noproof\langnp1033 1}}}{\f0\fs20\lang1033\langfe1049\langnp1033 \par })";

// A one-cell table row of width w on a page of default spacing: its two lines.
QByteArray oneCellRow(const char* run, const char* width = "1000", const char* flags = "\\lastrow")
{
    const QByteArray def =
        QByteArray(R"(\trowd\irow0\irowband0)") + flags +
        R"(\ts11\trleft0\trkeep\trrh0\clvertalt\clbrdrl\brdrnone\clbrdrt\brdrnone\clbrdrb\brdrnone\clbrdrr\brdrnone\cltxlrtb\clftsWidth3\clwWidth)" +
        width + R"(\clshdrawnil\cellx)" + width;
    return def + R"(\pard\intbl\ql\sa20\sb20\li30\ri30\nowidctlpar\aspalpha\aspnum\faauto\adjustright\rin30\lin30{)" +
           run + "}\r\n{" + def + "\\row}\r\n";
}

} // namespace

TEST(RtfEscape, EveryByteOutside7BitPrintableAndTheThreeSpecials)
{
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
    const QByteArray expected[] = {
        R"(\trowd\irow0\irowband0\ts11\trleft0\trkeep\trrh0\clvmgf\clvertalc\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb\clftsWidth3\clwWidth4000\clcbpat16\cellx4000\clvertalt\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw30\clbrdrr\brdrs\brdrw10\cltxlrtb\clftsWidth3\clwWidth6205\clshdrawnil\cellx10205\pard\intbl\qc\sa20\sb20\li30\ri30\nowidctlpar\aspalpha\aspnum\faauto\adjustright\rin30\lin30{\f0\fs16\insrsid10161433\'c8\'f2\'ee\'e3\'ee\cell})",
        R"(\pard\intbl\ql\sa20\sb20\li30\ri30\nowidctlpar\aspalpha\aspnum\faauto\adjustright\rin30\lin30)",
        R"({\f0\fs16\b\insrsid10161433 A\'7b1\'7d\cell})",
        R"({\trowd\irow0\irowband0\ts11\trleft0\trkeep\trrh0\clvmgf\clvertalc\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb\clftsWidth3\clwWidth4000\clcbpat16\cellx4000\clvertalt\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw30\clbrdrr\brdrs\brdrw10\cltxlrtb\clftsWidth3\clwWidth6205\clshdrawnil\cellx10205\row})",
        R"(\trowd\irow1\irowband1\ts11\trleft0\trkeep\trrh0\clvmrg\clvertalt\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb\clftsWidth3\clwWidth4000\clshdrawnil\cellx4000\clvertalt\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb\clftsWidth3\clwWidth6205\clshdrawnil\cellx10205\pard\intbl\ql\sa20\sb20\li30\ri30\nowidctlpar\aspalpha\aspnum\faauto\adjustright\rin30\lin30{\cell })",
        R"(\pard\intbl\ql\sa20\sb20\li30\ri30\nowidctlpar\aspalpha\aspnum\faauto\adjustright\rin30\lin30)",
        R"({\f0\fs16\insrsid10161433\'d0\'e0\'e7\'e4\'e5\'eb{{\pard\plain \ql \li30\ri30\sb20\sa20\nowidctlpar\intbl\faauto\rin30\lin30\v\fs16\lang1049\langfe1049\cgrid\langnp1049\langfenp1049 {\tc{\lang1033\langfe1049\langnp1033{\*\bkmkstart _Toc1c3f0a95}\'d0\'e0\'e7\'e4\'e5\'eb}{\lang1033\langfe1049\langnp1033{\*\bkmkend _Toc1c3f0a95}\tcf67\tcl1}}}}\cell})",
        R"({\trowd\irow1\irowband1\ts11\trleft0\trkeep\trrh0\clvmrg\clvertalt\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb\clftsWidth3\clwWidth4000\clshdrawnil\cellx4000\clvertalt\clbrdrl\brdrs\brdrw10\clbrdrt\brdrs\brdrw10\clbrdrb\brdrs\brdrw10\clbrdrr\brdrs\brdrw10\cltxlrtb\clftsWidth3\clwWidth6205\clshdrawnil\cellx10205\row})",
        R"({\par\page\par})",
    };
    QByteArray all;
    for (const QByteArray& l : expected)
        all += l + "\r\n";
    Written w;
    EXPECT_EQ(w.page(page), all);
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
    const qsizetype start = w.rtf.chunks.size();
    ASSERT_TRUE(w.rtf.WriteHeaderFooter(page));
    ASSERT_EQ(w.rtf.chunks.size(), start + 1) << "one write";
    // "Сборник" is d1 e1 ee f0 ed e8 ea in 1251; the cell keeps the page's
    // spacing, so a table row's \sa20\sb20.
    const QByteArray row = oneCellRow(R"(\f0\fs16\insrsid10161433\'d1\'e1\'ee\'f0\'ed\'e8\'ea\cell)", "10205");
    EXPECT_EQ(w.rtf.chunks[start], "{\\header\r\n\\lang1049\\f0\\b0\\i0\\ul0\\fs16\r\n" + row + "}\r\n{\\footer\r\n" +
                                       QByteArray(kPageNumber) + "}\r\n");
}

TEST(CRTFFile, HeaderAndFooterWithoutARunningTitle)
{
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
    const QByteArray plainProps =
        R"(\pard\ql\sa0\sb0\li30\ri30\nowidctlpar\aspalpha\aspnum\faauto\adjustright\rin30\lin30)";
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
             p.Row(0).SetVisible(false);
         },
         plainProps + R"({\f0\fs16\insrsid10161433 x\par})"},
        {"plain paragraph of default spacing 20 still writes 0",
         [](CtPage& p) {
             p.DefaultSpacing().SetBefore(20);
             p.DefaultSpacing().SetAfter(20);
             p.Cell(0, 0).Text() = "x";
             p.Row(0).SetTableRow(false);
             p.Row(0).SetKeepWithNext(true);
         },
         R"(\pard\keepn\ql\sa0\sb0\li30\ri30\nowidctlpar\aspalpha\aspnum\faauto\adjustright\rin30\lin30{\f0\fs16\insrsid10161433 x\par})"},
        {"a leading blank gets the separating blank", [](CtPage& p) { p.Cell(0, 0).Text() = " x"; },
         oneCellRow(R"(\f0\fs16\insrsid10161433  x\cell)")},
        {"a leading backslash does not", [](CtPage& p) { p.Cell(0, 0).Text() = "\\x"; },
         oneCellRow(R"(\f0\fs16\insrsid10161433\'5cx\cell)")},
        {"a leading line feed is escaped too", [](CtPage& p) { p.Cell(0, 0).Text() = "\nx"; },
         oneCellRow(R"(\f0\fs16\insrsid10161433\'0ax\cell)")},
        {"a continuation cell writes no text",
         [](CtPage& p) {
             p.Cell(0, 0).Text() = "gone";
             p.Cell(0, 0).SetVMerge(2);
         },
         QByteArray(
             R"(\trowd\irow0\irowband0\lastrow\ts11\trleft0\trkeep\trrh0\clvmrg\clvertalt\clbrdrl\brdrnone\clbrdrt\brdrnone\clbrdrb\brdrnone\clbrdrr\brdrnone\cltxlrtb\clftsWidth3\clwWidth1000\clshdrawnil\cellx1000\pard\intbl\ql\sa20\sb20\li30\ri30\nowidctlpar\aspalpha\aspnum\faauto\adjustright\rin30\lin30{\cell })") +
             "\r\n{" +
             R"(\trowd\irow0\irowband0\lastrow\ts11\trleft0\trkeep\trrh0\clvmrg\clvertalt\clbrdrl\brdrnone\clbrdrt\brdrnone\clbrdrb\brdrnone\clbrdrr\brdrnone\cltxlrtb\clftsWidth3\clwWidth1000\clshdrawnil\cellx1000\row})" +
             "\r\n"},
        {"spacing that differs only before",
         [](CtPage& p) {
             p.Cell(0, 0).Text() = "x";
             p.Cell(0, 0).Spacing().SetBefore(55);
         },
         QByteArray(
             R"(\trowd\irow0\irowband0\lastrow\ts11\trleft0\trkeep\trrh0\clvertalt\clbrdrl\brdrnone\clbrdrt\brdrnone\clbrdrb\brdrnone\clbrdrr\brdrnone\cltxlrtb\clftsWidth3\clwWidth1000\clshdrawnil\cellx1000\pard\intbl\ql\sb55\li30\ri30\nowidctlpar\aspalpha\aspnum\faauto\adjustright\rin30\lin30{\f0\fs16\insrsid10161433 x\cell})") +
             "\r\n{" +
             R"(\trowd\irow0\irowband0\lastrow\ts11\trleft0\trkeep\trrh0\clvertalt\clbrdrl\brdrnone\clbrdrt\brdrnone\clbrdrb\brdrnone\clbrdrr\brdrnone\cltxlrtb\clftsWidth3\clwWidth1000\clshdrawnil\cellx1000\row})" +
             "\r\n"},
        {"font 1 over a table of font 0",
         [](CtPage& p) {
             CtFont f;
             f.Set(0, "Arial", 16, false, false, false, false, false, false);
             p.Fonts().Append(f);
             p.Cell(0, 0).Text() = "x";
             p.Cell(0, 0).Font().Index() = 1;
         },
         oneCellRow(R"(\f1\fs16\insrsid10161433 x\cell)")},
        {"flags against the page's font",
         [](CtPage& p) {
             p.DefaultFont().SetItalic(true);
             CtFont& f = p.Cell(0, 0).Font();
             f.Set(0, "Verdana", 20, true, false, true, true, false, true);
             p.Cell(0, 0).Text() = "x";
         },
         oneCellRow(R"(\f0\fs20\b\i0\ul \strike\nosupersub \super\insrsid10161433 x\cell)")},
        {"a negative width is written as 0",
         [](CtPage& p) {
             p.SetColumnWidth(0, -1);
             p.Cell(0, 0).Text() = "x";
         },
         oneCellRow(R"(\f0\fs16\insrsid10161433 x\cell)", "0")},
        {"rule line, header row, keep with next",
         [](CtPage& p) {
             p.Cell(0, 0).Text() = "x";
             p.Row(0).SetMinimalHeight(true);
             p.Row(0).SetHeaderRow(true);
         },
         QByteArray(
             R"(\trowd\irow0\irowband0\lastrow\ts11\trleft0\trkeep\trhdr\trrh-10\clvertalt\clbrdrl\brdrnone\clbrdrt\brdrnone\clbrdrb\brdrnone\clbrdrr\brdrnone\cltxlrtb\clftsWidth3\clwWidth1000\clshdrawnil\cellx1000\pard\intbl\ql\sa20\sb20\li30\ri30\nowidctlpar\aspalpha\aspnum\faauto\adjustright\rin30\lin30{\f0\fs16\insrsid10161433 x\cell})") +
             "\r\n{" +
             R"(\trowd\irow0\irowband0\lastrow\ts11\trleft0\trkeep\trhdr\trrh-10\clvertalt\clbrdrl\brdrnone\clbrdrt\brdrnone\clbrdrb\brdrnone\clbrdrr\brdrnone\cltxlrtb\clftsWidth3\clwWidth1000\clshdrawnil\cellx1000\row})" +
             "\r\n"},
        {"a page break last: no row carries \\lastrow",
         [](CtPage& p) {
             p.Cell(0, 0).Text() = "x";
             p.Row(1).SetPageBreak(true);
         },
         oneCellRow(R"(\f0\fs16\insrsid10161433 x\cell)", "1000", "") + "{\\par\\page\\par}\r\n"},
    };
    for (const auto& c : cases) {
        CtPage page;
        c.build(page);
        Written w;
        EXPECT_EQ(w.page(page), c.bytes) << c.what;
    }
}

TEST(CRTFFile, AnEmptyCellAfterTheFirstWritesAnEmptyPropertiesLine)
{
    CtPage page;
    page.Cell(0, 0).Text() = "a";
    page.Cell(0, 1);
    page.Cell(0, 2).Text() = "c";
    Written w;
    const QList<QByteArray> l = w.page(page).split('\n');
    ASSERT_EQ(l.size(), 7);
    EXPECT_TRUE(l[0].endsWith("{\\f0\\fs16\\insrsid10161433 a\\cell}\r"));
    EXPECT_EQ(l[1], "\r") << "no paragraph properties";
    EXPECT_EQ(l[2], "{\\cell }\r");
    EXPECT_TRUE(l[3].startsWith("\\pard\\intbl\\ql"));
    EXPECT_EQ(l[4], "{\\f0\\fs16\\insrsid10161433 c\\cell}\r");
    EXPECT_TRUE(l[5].endsWith("\\cellx3000\\row}\r"));
}

TEST(CRTFFile, TheDocumentStart)
{
    CtPage page;
    page.PageParams().SetSize(16838, 23812);
    page.PageParams().SetLandscape(true);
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
        if (c.defaultIndex == 1)
            page.SetDefaultFont(1, "Times New Roman", 20);
        for (const CtFont& f : c.table)
            page.Fonts().Append(f);
        testing_support::TempDir dir;
        CapturingRtf rtf;
        ASSERT_TRUE(rtf.Open(page, dir.file(QStringLiteral("d.rtf")), false, false));
        const QByteArray start = rtf.chunks[0];
        const qsizetype from = start.indexOf("{\\fonttbl\r\n") + 11;
        const qsizetype to = start.indexOf("}\r\n{\\colortbl");
        EXPECT_EQ(start.mid(from, to - from), c.fonts) << c.what;
    }
}

TEST(CRTFFile, BookmarksStayUniqueInADocument)
{
    CtPage page;
    page.SetClock([] { return std::uint64_t(0xa0); });
    page.Cell(0, 0).Text() = "a";
    page.Cell(0, 0).TocItem().Text() = "a"; // a0
    page.Cell(1, 0).Text() = "b";
    page.Cell(1, 0).TocItem().Text() = "b";            // a1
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
    EXPECT_FALSE(rtf.WritePage(page));
    EXPECT_EQ(rtf.chunks.size(), 3) << "no row after the failed one";
    EXPECT_TRUE(rtf.Failed());
    EXPECT_EQ(rtf.ErrorString(), QStringLiteral("planted"));
    EXPECT_FALSE(rtf.WriteHeaderFooter(page));
    EXPECT_FALSE(rtf.Close());
    EXPECT_EQ(rtf.chunks.size(), 3) << "no end either";
}

TEST(CRTFFile, AFullDiskShowsInTheResult)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        FAIL() << "no /dev/full";
    CtPage page;
    page.Cell(0, 0).Text() = "x";
    CRTFFile rtf;
    EXPECT_FALSE(rtf.Open(page, QStringLiteral("/dev/full"), false, false));
    EXPECT_FALSE(rtf.WritePage(page));
    EXPECT_FALSE(rtf.Close());
    EXPECT_EQ(rtf.ErrorString(), QString::fromLocal8Bit(strerror(ENOSPC)));
}
