// RTF documents as LibreOffice Writer reads them: each test writes its
// documents, converts them with one soffice call to flat ODF and reads the
// pages, tables, borders, shading, header and footer back, or the text
// Writer's plain-text export gives.

#include "OfficeConversion.h"

#include "reportengine/CRTFFile.h"
#include "support/TestUi.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "support/RequiredTool.h"
#include <cmath>

using testing_support::u8;

namespace {

// A length of ODF ("8.2681in", "2.1cm", "0.5pt") in twips.
double twips(const QString& length)
{
    static const struct {
        const char* unit;
        double factor;
    } units[] = {{"in", 1440.0}, {"cm", 1440.0 / 2.54}, {"mm", 144.0 / 2.54}, {"pt", 20.0}};
    for (const auto& u : units)
        if (length.endsWith(QLatin1String(u.unit)))
            return length.chopped(int(qstrlen(u.unit))).toDouble() * u.factor;
    return std::nan("");
}

// What the tests look for in a flat ODF text document.
struct Odt {
    QMap<QString, QString> pageLayout; // attributes of the page layout
    double headerHeight = 0, footerHeight = 0;
    QString header, footer; // their texts
    bool footerHasPageNumber = false;
    QList<double> columnWidths;                       // of every table, in order
    QList<double> tableWidths;                        // of every table, in order
    QMap<QString, QMap<QString, QString>> cellStyles; // cell style -> its properties
    struct Cell {
        QString text, style, rowsSpanned;
    };
    QList<QList<Cell>> rows; // table rows, in order
    QStringList paragraphs;  // body paragraphs outside tables
    int pageBreaks = 0;
    int pageCount = 0;

    static Odt read(const QString& xml)
    {
        Odt d;
        QXmlStreamReader r(xml);
        QMap<QString, double> columnStyles, tableStyles;
        QMap<QString, QString> breakStyles;
        QString style, inHeaderFooter, currentText;
        int tableDepth = 0, cellDepth = 0;
        bool inBody = false;
        while (!r.atEnd()) {
            r.readNext();
            const QStringView name = r.qualifiedName();
            const QXmlStreamAttributes a = r.attributes();
            if (r.isStartElement()) {
                if (a.value(QLatin1String("fo:break-before")) == u"page")
                    breakStyles[style] = style;
                if (name == u"style:style")
                    style = a.value(QLatin1String("style:name")).toString();
                else if (name == u"style:page-layout-properties" && a.hasAttribute(QLatin1String("fo:page-width")))
                    for (const QXmlStreamAttribute& x : a)
                        d.pageLayout[x.qualifiedName().toString()] = x.value().toString();
                else if (name == u"style:header-style" || name == u"style:footer-style")
                    inHeaderFooter = name.toString();
                else if (name == u"style:header-footer-properties")
                    (inHeaderFooter == u"style:header-style" ? d.headerHeight : d.footerHeight) =
                        twips(a.value(QLatin1String("fo:min-height")).toString());
                else if (name == u"style:table-properties" && a.hasAttribute(QLatin1String("style:width")))
                    tableStyles[style] = twips(a.value(QLatin1String("style:width")).toString());
                else if (name == u"style:table-column-properties")
                    columnStyles[style] = twips(a.value(QLatin1String("style:column-width")).toString());
                else if (name == u"style:table-cell-properties")
                    for (const QXmlStreamAttribute& x : a)
                        d.cellStyles[style][x.qualifiedName().toString()] = x.value().toString();
                else if (name == u"meta:document-statistic")
                    d.pageCount = a.value(QLatin1String("meta:page-count")).toInt();
                else if (name == u"style:header" || name == u"style:footer")
                    inHeaderFooter = name.toString(), currentText.clear();
                else if (name == u"text:page-number" && inHeaderFooter == u"style:footer")
                    d.footerHasPageNumber = true;
                else if (name == u"office:body")
                    inBody = true;
                else if (inBody && name == u"table:table") {
                    ++tableDepth;
                    d.tableWidths << tableStyles.value(a.value(QLatin1String("table:style-name")).toString());
                } else if (inBody && name == u"table:table-column") {
                    const int repeat = qMax(1, a.value(QLatin1String("table:number-columns-repeated")).toInt());
                    for (int i = 0; i < repeat; ++i)
                        d.columnWidths << columnStyles.value(a.value(QLatin1String("table:style-name")).toString());
                } else if (inBody && name == u"table:table-row")
                    d.rows.append(QList<Cell>());
                else if (inBody && name == u"table:table-cell") {
                    ++cellDepth;
                    d.rows.last().append({QString(), a.value(QLatin1String("table:style-name")).toString(),
                                          a.value(QLatin1String("table:number-rows-spanned")).toString()});
                } else if (inBody && name == u"text:p" && tableDepth == 0) {
                    currentText.clear();
                }
                if (inBody && (name == u"text:p" || name == u"table:table") &&
                    breakStyles.contains(a.value(name == u"text:p" ? QLatin1String("text:style-name")
                                                                   : QLatin1String("table:style-name"))
                                             .toString()))
                    ++d.pageBreaks;
            } else if (r.isCharacters() && !r.isWhitespace()) {
                if (!inBody && (inHeaderFooter == u"style:header" || inHeaderFooter == u"style:footer"))
                    currentText += r.text();
                else if (inBody && cellDepth > 0)
                    d.rows.last().last().text += r.text();
                else if (inBody && tableDepth == 0)
                    currentText += r.text();
            } else if (r.isEndElement()) {
                if (name == u"style:header")
                    d.header = currentText, inHeaderFooter.clear();
                else if (name == u"style:footer")
                    d.footer = currentText, inHeaderFooter.clear();
                else if (name == u"style:header-style" || name == u"style:footer-style")
                    inHeaderFooter.clear();
                else if (inBody && name == u"table:table")
                    --tableDepth;
                else if (inBody && name == u"table:table-cell")
                    --cellDepth;
                else if (inBody && name == u"text:p" && tableDepth == 0 && !currentText.isEmpty())
                    d.paragraphs << currentText;
            }
        }
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        return d;
    }

    double length(const char* attribute) const { return twips(pageLayout.value(QString::fromLatin1(attribute))); }
};

void writeDocument(CtPage& page, const QString& path)
{
    CRTFFile rtf;
    ASSERT_TRUE(rtf.Open(page, path, false, false));
    ASSERT_TRUE(rtf.WriteHeaderFooter(page));
    ASSERT_TRUE(rtf.WritePage(page));
    ASSERT_TRUE(rtf.Close());
}

// The page of the worked example on A4 with margins and a running title.
void workedExample(CtPage& page)
{
    page.PageParams().SetSize(11906, 16838);
    page.PageParams().SetMargins(1134, 567, 850, 700);
    page.PageParams().SetHeaderFooter(400, 350);
    page.DefaultSpacing().SetBefore(20);
    page.DefaultSpacing().SetAfter(20);
    page.DefaultSpacing().SetLeft(30);
    page.DefaultSpacing().SetRight(30);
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
    d.TocItem().Level() = 1;
    d.TocItem().Text() = u8("Раздел");
    d.TocItem().Font().SetSize(16);
    page.Row(2).SetPageBreak(true);
    CtRow& title = page.NewRunningTitleRow();
    title.Cell(0).SetWidth(10205);
    title.Cell(0).Text() = u8("Сборник");
}

// Landscape A3: a repeated header row, 60 rows (two pages), a plain
// paragraph, a page break and one more row.
void twoPages(CtPage& page)
{
    page.PageParams().SetSize(23812, 16838);
    page.PageParams().SetLandscape(true);
    page.PageParams().SetMargins(567, 567, 567, 567);
    page.SetDefaultFont(0, "Liberation Serif", 24);
    page.DefaultBorders().SetAll(true, 0);
    page.SetColumnWidth(0, 3000);
    page.SetColumnWidth(1, 12000);
    page.SetColumnWidth(2, 2500);
    page.Cell(0, 0).Text() = u8("Шифр");
    page.Cell(0, 1).Text() = u8("Наименование работ");
    page.Cell(0, 2).Text() = u8("Сумма");
    page.Row(0).SetHeaderRow(true);
    int n = 1;
    for (; n <= 60; ++n) {
        page.Cell(n, 0).Text() = QStringLiteral("Е01-%1").arg(n);
        page.Cell(n, 1).Text() = u8("Работа номер %1").arg(n);
        page.Cell(n, 2).Text() = QString::number(n * 10);
    }
    page.Cell(n, 0).Text() = u8("Пояснение к таблице");
    page.Row(n++).SetTableRow(false);
    page.Row(n++).SetPageBreak(true);
    page.Cell(n, 0).Text() = u8("Последняя");
}

} // namespace

TEST(RtfInOffice, TheWorkedExampleAndATwoPageDocument)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    CtPage example, landscape;
    workedExample(example);
    twoPages(landscape);
    const QString a = dir.file(QStringLiteral("example.rtf")), b = dir.file(QStringLiteral("twopages.rtf"));
    writeDocument(example, a);
    writeDocument(landscape, b);
    QString error;
    const QStringList texts = office::convert({a, b}, QStringLiteral("fodt"), dir.path(), error);
    ASSERT_EQ(texts.size(), 2) << error.toStdString();

    const Odt one = Odt::read(texts[0]);
    // A4 upright; the header's and footer's heights count into their margins.
    EXPECT_NEAR(one.length("fo:page-width"), 11906, 1);
    EXPECT_NEAR(one.length("fo:page-height"), 16838, 1);
    EXPECT_EQ(one.pageLayout.value(QStringLiteral("style:print-orientation")), QStringLiteral("portrait"));
    EXPECT_NEAR(one.length("fo:margin-left"), 1134, 1);
    EXPECT_NEAR(one.length("fo:margin-right"), 567, 1);
    EXPECT_NEAR(one.length("fo:margin-top") + one.headerHeight, 850, 1);
    EXPECT_NEAR(one.length("fo:margin-bottom") + one.footerHeight, 700, 1);
    // LibreOffice keeps a column's width as a share of its table's, which
    // costs up to 2 twips.
    ASSERT_EQ(one.tableWidths.size(), 1);
    EXPECT_NEAR(one.tableWidths[0], 10205, 1);
    ASSERT_EQ(one.columnWidths.size(), 2);
    EXPECT_NEAR(one.columnWidths[0], 4000, 1);
    EXPECT_NEAR(one.columnWidths[1], 6205, 2);
    ASSERT_GE(one.rows.size(), 2);
    EXPECT_EQ(one.rows[0][0].text, u8("Итого"));
    EXPECT_EQ(one.rows[0][0].rowsSpanned, QStringLiteral("2")) << "merged down";
    EXPECT_EQ(one.rows[0][1].text, QStringLiteral("A{1}"));
    EXPECT_TRUE(one.rows[1].last().text.startsWith(u8("Раздел")));
    const auto& merged = one.cellStyles.value(one.rows[0][0].style);
    EXPECT_EQ(merged.value(QStringLiteral("fo:background-color")).toLower(), QStringLiteral("#c0c0c0"));
    EXPECT_EQ(merged.value(QStringLiteral("style:vertical-align")), QStringLiteral("middle"));
    const auto& thick = one.cellStyles.value(one.rows[0][1].style);
    EXPECT_NEAR(twips(thick.value(QStringLiteral("fo:border-bottom")).section(u' ', 0, 0)), 30, 0.5);
    EXPECT_NEAR(twips(thick.value(QStringLiteral("fo:border-top")).section(u' ', 0, 0)), 10, 0.5);
    EXPECT_TRUE(thick.value(QStringLiteral("fo:border-top")).contains(QStringLiteral("solid")));
    EXPECT_TRUE(one.header.contains(u8("Сборник"))) << one.header.toStdString();
    EXPECT_TRUE(one.footerHasPageNumber);

    const Odt two = Odt::read(texts[1]);
    // LibreOffice takes the paper for its A3 of 420 mm (23811 twips).
    EXPECT_NEAR(two.length("fo:page-width"), 23812, 2);
    EXPECT_NEAR(two.length("fo:page-height"), 16838, 1);
    EXPECT_NEAR(two.length("fo:margin-left"), 567, 1);
    EXPECT_NEAR(two.length("fo:margin-top"), 567, 1);
    ASSERT_EQ(two.columnWidths.size(), 4);
    EXPECT_NEAR(two.columnWidths[0], 3000, 2);
    EXPECT_NEAR(two.columnWidths[1], 12000, 2);
    EXPECT_NEAR(two.columnWidths[2], 2500, 2);
    EXPECT_EQ(two.pageLayout.value(QStringLiteral("style:print-orientation")), QStringLiteral("landscape"));
    EXPECT_EQ(two.rows.value(0).value(1).text, u8("Наименование работ"));
    EXPECT_TRUE(two.paragraphs.contains(u8("Пояснение к таблице"))) << two.paragraphs.join(u'|').toStdString();
    EXPECT_GE(two.pageBreaks, 1);
    EXPECT_TRUE(two.header.isEmpty());
    EXPECT_TRUE(two.footerHasPageNumber);
    EXPECT_GE(two.pageCount, 2);
    EXPECT_EQ(two.rows.last().value(0).text, u8("Последняя"));
}

// The text of a flat ODT against Writer's own plain-text export of the same
// RTF (both conversions in one soffice call each): blanks as ODF keeps them,
// tabs, line breaks, cells merged down and across, nested tables, lists'
// labels, fields as shown, a note's number without its text, comments,
// frames, text boxes, headers and footers left out; two of the program's
// documents; and flat ODTs written by hand, against the export of each.
TEST(RtfInOffice, TheTextOfTheFlatDocumentIsWritersPlainText)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    static const struct {
        const char* name;
        const char* rtf;
    } cases[] = {
        {"blanks", R"rtf({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0 Times New Roman;}}
\pard Two  blanks, three   and a tab\tab here\par
\pard   three leading\par
\pard trailing   \par
\pard\par
\pard line\line break\par
\pard soft\-hyphen, hard\~blank, hard\_hyphen\par
\pard \u1064?\u1080?\u1092?\u1088? \'d1\'e1\'ee\'f0\'ed\'e8\'ea\par
\pard hidden {\v text} shown\par
\pard page{\page}break\par
\pard last})rtf"},
        {"tables", R"rtf({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}}
\pard before\par
\trowd\cellx2000\cellx4000\cellx6000
\pard\intbl a1\cell \pard\intbl b1 two\par lines\cell \pard\intbl\cell\row
\trowd\clvmgf\cellx2000\clmgf\cellx4000\clmrg\cellx6000
\pard\intbl merged down\cell \pard\intbl across\cell \pard\intbl gone\cell\row
\trowd\clvmrg\cellx2000\clmgf\clvmgf\cellx4000\clmrg\clvmgf\cellx6000
\pard\intbl\cell \pard\intbl square\cell \pard\intbl\cell\row
\trowd\cellx2000\clmgf\clvmrg\cellx4000\clmrg\clvmrg\cellx6000
\pard\intbl c1\cell \pard\intbl\cell \pard\intbl\cell\row
\pard between\par
\trowd\cellx3000\cellx6000
\pard\intbl o1\cell
\pard\intbl\itap2 i1\nestcell i2\nestcell{\*\nesttableprops\trowd\cellx1000\cellx2000\nestrow}
\pard\intbl\itap1 after inner\cell\row
\pard after\par})rtf"},
        {"lists", R"rtf({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}{\f1 Symbol;}}
{\*\listtable{\list\listtemplateid1{\listlevel\levelnfc0\levelstartat1\leveltext{\'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}{\listlevel\levelnfc4\levelstartat1\leveltext{\'02\'01);}{\levelnumbers\'01;}\fi-360\li1440}\listid1}}
{\*\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}}
\pard\ls1\ilvl0 one\par
\pard\ls1\ilvl1 one a\par
\pard\ls1\ilvl1 one b\par
\pard\ls1\ilvl0 two\par
\pard plain\par
\pard {\pntext\f0 1.\tab}{\*\pn\pnlvlbody\pndec\pnstart1\pnindent360{\pntxta .}}\fi-360\li720 first\par
\pard {\pntext\f0 2.\tab}{\*\pn\pnlvlbody\pndec\pnstart1\pnindent360{\pntxta .}}\fi-360\li720 second\par
\pard {\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent360{\pntxtb\'b7}}\fi-360\li720 bullet\par
\pard end})rtf"},
        {"around", R"rtf({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}}
{\header \pard head text\par}
{\footer \pard foot {\field{\*\fldinst PAGE}{\fldrslt 1}} of {\field{\*\fldinst NUMPAGES}{\fldrslt 1}}\par}
\pard body{\super\chftn}{\footnote\pard\plain{\super\chftn} the note\par} after\par
\pard page {\field{\*\fldinst PAGE}{\fldrslt 1}} of {\field{\*\fldinst NUMPAGES}{\fldrslt 2}}\par
\pard link {\field{\*\fldinst HYPERLINK "http://example.com"}{\fldrslt shown}} end\par
\pard comment{\*\atnid A}{\*\atnauthor me}\chatn{\*\annotation \pard the comment\par} here\par
\pard\pvpg\phpg\posx1000\posy1000\absw2000 framed text\par
\pard{\shp{\*\shpinst\shpleft0\shptop0\shpright2000\shpbottom1000{\shptxt \pard in a box\par}}} with a box\par
\pard before{\v{\tc{Title}\tcf67\tcl1}}after\par
\sect\sectd \pard new section\par
\pard end})rtf"},
    };
    // Flat ODTs as another program may write them, read as they stand: white
    // space in paragraphs, a ruby, a frame on the page, a repeated cell;
    // lists of numbers in three formats, bullets, a header, start values,
    // numbering continued and begun anew, numbered headings.
    static const struct {
        const char* name;
        const char* xml;
    } flats[] = {
        {"hand", R"xml(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0" xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body>
  <office:text>
   <text:p>
     Indented   and
     wrapped	with a tab
   </text:p>
   <text:p>a <text:ruby><text:ruby-base>ruby</text:ruby-base><text:ruby-text>above</text:ruby-text></text:ruby> <text:span> b </text:span> c<text:s/> <text:s text:c="2"/> d<text:tab/> e <text:line-break/> f</text:p>
   <text:h text:outline-level="1">  Heading  </text:h>
   <draw:frame text:anchor-type="page" text:anchor-page-number="1" svg:width="2cm" svg:height="1cm" svg:x="1cm" svg:y="1cm"><draw:text-box><text:p>on the page</text:p></draw:text-box></draw:frame>
   <table:table>
    <table:table-column table:number-columns-repeated="3"/>
    <table:table-row>
     <table:table-cell table:number-columns-repeated="2"><text:p>twice</text:p></table:table-cell>
     <table:table-cell><text:p>once</text:p></table:table-cell>
    </table:table-row>
   </table:table>
   <text:section text:name="S1"><text:p>in a section</text:p></text:section>
   <text:p>last</text:p>
  </office:text>
 </office:body>
</office:document>)xml"},
        {"numbered", R"xml(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:styles>
  <text:list-style style:name="Num">
   <text:list-level-style-number text:level="1" style:num-prefix="(" style:num-suffix=")" style:num-format="1"/>
   <text:list-level-style-number text:level="2" style:num-suffix="." style:num-format="a" text:display-levels="2"/>
   <text:list-level-style-number text:level="3" style:num-suffix="." style:num-format="i" text:start-value="3"/>
  </text:list-style>
  <text:list-style style:name="Bul">
   <text:list-level-style-bullet text:level="1" text:bullet-char="*"/>
   <text:list-level-style-bullet text:level="2" text:bullet-char="-"/>
   <text:list-level-style-bullet text:level="3" text:bullet-char="+"/>
  </text:list-style>
  <text:outline-style style:name="Outline">
   <text:outline-level-style text:level="1" style:num-format="1" style:num-suffix="."/>
   <text:outline-level-style text:level="2" style:num-format="1" text:display-levels="2"/>
  </text:outline-style>
  <text:list-style style:name="None">
   <text:list-level-style-number text:level="1" style:num-format=""/>
  </text:list-style>
  <style:style style:name="InList" style:family="paragraph" style:list-style-name="Num"/>
 </office:styles>
 <office:body>
  <office:text>
   <text:list text:style-name="Num" xml:id="l1">
    <text:list-item><text:p>one</text:p>
     <text:list>
      <text:list-item><text:p>one a</text:p>
       <text:list><text:list-item><text:p>deep</text:p></text:list-item><text:list-item><text:p>deeper</text:p></text:list-item></text:list>
      </text:list-item>
      <text:list-item><text:p>one b</text:p><text:p>second paragraph of the item</text:p></text:list-item>
     </text:list>
    </text:list-item>
    <text:list-header><text:p>a header</text:p></text:list-header>
    <text:list-item><text:p>two</text:p><text:list><text:list-item><text:p>two a</text:p></text:list-item></text:list></text:list-item>
    <text:list-item text:start-value="7"><text:p>seven</text:p></text:list-item>
   </text:list>
   <text:p>between</text:p>
   <text:list text:style-name="Num" text:continue-numbering="true">
    <text:list-item><text:p>continued</text:p></text:list-item>
   </text:list>
   <text:list text:style-name="Num" xml:id="l2">
    <text:list-item><text:p>anew</text:p></text:list-item>
   </text:list>
   <text:list text:style-name="Num" text:continue-list="l1">
    <text:list-item><text:p>the first list's again</text:p></text:list-item>
   </text:list>
   <text:list text:style-name="Num" text:continue-numbering="true">
    <text:list-item><text:p>the last one's again</text:p></text:list-item>
   </text:list>
   <text:list text:style-name="Bul">
    <text:list-item><text:p>bullet</text:p><text:list><text:list-item><text:p>dash</text:p><text:list><text:list-item><text:p>square</text:p></text:list-item></text:list></text:list-item></text:list></text:list-item>
   </text:list>
   <text:list text:style-name="None">
    <text:list-item><text:p>no number</text:p></text:list-item>
   </text:list>
   <text:h text:outline-level="1">heading</text:h>
   <text:h text:outline-level="2">below it</text:h>
   <text:h text:outline-level="2">and again</text:h>
   <text:h text:outline-level="1" text:is-list-header="true">not counted</text:h>
   <text:h text:outline-level="1">the second</text:h>
   <text:p>last</text:p>
  </office:text>
 </office:body>
</office:document>)xml"},
    };
    testing_support::TempDir dir;
    QStringList names, files;
    const auto write = [&](const char* name, const char* extension, const char* bytes) {
        names << QString::fromLatin1(name);
        files << dir.file(names.back() + QLatin1StringView(extension));
        QFile f(files.back());
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == qint64(qstrlen(bytes));
    };
    for (const auto& c : cases)
        ASSERT_TRUE(write(c.name, ".rtf", c.rtf));
    // The program's documents: runs of blanks where a cell's text begins and
    // within it beside a cell merged down, and the two pages.
    CtPage blanks, landscape;
    blanks.SetColumnWidth(0, 4000);
    blanks.SetColumnWidth(1, 4000);
    blanks.Cell(0, 0).Text() = u8("     в том числе  оплата   труда");
    blanks.Cell(0, 0).SetVMerge(1);
    blanks.Cell(1, 0).SetVMerge(2);
    blanks.Cell(0, 1).Text() = u8("первая");
    blanks.Cell(1, 1).Text() = u8("вторая");
    twoPages(landscape);
    for (const auto& [name, page] : {std::pair{"cells", &blanks}, std::pair{"twopages", &landscape}}) {
        names << QString::fromLatin1(name);
        files << dir.file(names.back() + QStringLiteral(".rtf"));
        writeDocument(*page, files.back());
    }
    const QStringList rtfs = files;
    for (const auto& c : flats)
        ASSERT_TRUE(write(c.name, ".fodt", c.xml));
    QString error;
    const QStringList texts =
        office::convert(files, QStringLiteral("txt:Text (encoded):UTF8"), dir.file(QStringLiteral("txt")), error);
    ASSERT_EQ(texts.size(), files.size()) << error.toStdString();
    QStringList xml = office::convert(rtfs, QStringLiteral("fodt"), dir.file(QStringLiteral("fodt")), error);
    ASSERT_EQ(xml.size(), rtfs.size()) << error.toStdString();
    for (const auto& c : flats)
        xml << QString::fromUtf8(c.xml);
    for (qsizetype i = 0; i < xml.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        QString expected = texts[i];
        // The export's byte order mark, which is no text.
        if (expected.startsWith(QChar(0xFEFF)))
            expected.remove(0, 1);
        EXPECT_EQ(office::plainText(xml[i]), expected);
    }
    // A document cut short gives no text rather than its first part.
    EXPECT_EQ(office::plainText(xml[0].left(xml[0].indexOf(QStringLiteral("</text:p>")) + 9)), QString());
}
