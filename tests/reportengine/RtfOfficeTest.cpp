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
    // tests/reportengine/plaintext/: RTFs (blanks, tables, lists, around) and
    // flat ODTs as another program may write them, read as they stand (hand:
    // white space in paragraphs, a ruby, a frame on the page, a repeated cell;
    // numbered: lists of numbers in three formats, bullets, a header, start
    // values, numbering continued and begun anew, numbered headings). The
    // harness of the acceptance suite checks its own reader on them too.
    const QString cases = testing_support::sourceDir() + QStringLiteral("/tests/reportengine/plaintext/");
    const QStringList rtfCases{QStringLiteral("blanks"), QStringLiteral("tables"), QStringLiteral("lists"),
                               QStringLiteral("around")};
    const QStringList flatCases{QStringLiteral("hand"), QStringLiteral("numbered")};
    testing_support::TempDir dir;
    QStringList names, files;
    const auto copy = [&](const QString& name, const QString& extension) {
        names << name;
        files << dir.file(name + extension);
        return QFile::copy(cases + name + extension, files.back());
    };
    for (const QString& c : rtfCases)
        ASSERT_TRUE(copy(c, QStringLiteral(".rtf"))) << c.toStdString();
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
    for (const QString& c : flatCases)
        ASSERT_TRUE(copy(c, QStringLiteral(".fodt"))) << c.toStdString();
    QString error;
    const QStringList texts =
        office::convert(files, QStringLiteral("txt:Text (encoded):UTF8"), dir.file(QStringLiteral("txt")), error);
    ASSERT_EQ(texts.size(), files.size()) << error.toStdString();
    QStringList xml = office::convert(rtfs, QStringLiteral("fodt"), dir.file(QStringLiteral("fodt")), error);
    ASSERT_EQ(xml.size(), rtfs.size()) << error.toStdString();
    for (const QString& c : flatCases)
        xml << QString::fromUtf8(testing_support::readFile(cases + c + QStringLiteral(".fodt")));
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
