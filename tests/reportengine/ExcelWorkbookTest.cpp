// Workbooks: the model's maps and copies, the folding of cell styles, the
// bytes the writer gives for each element, the escaping and sheet names that
// keep the file loadable, and the file read back by an XML parser and by the
// workbook layer's SpreadsheetML reader.

#include "reportengine/CExcelToXml.h"

#include "platform/ui/Desktop.h"
#include "platform/workbook/WorkbookFile.h"
#include "support/TestUi.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace nExcel;
using testing_support::u8;

namespace {

// 2024-04-02 09:05:09 UTC: 1712048709 s after 1970, in 100-ns units after 1601.
constexpr std::uint64_t kBookClock = 1712048709ull * 10000000ull + 116444736000000000ull;

// The files declare windows-1251, so expected texts with Cyrillic letters must be turned into
// those bytes before they are compared.
QByteArray ansiBytes(const QString& text)
{
    return Str::CStr(text).toAnsi();
}

// Installs a scripted desktop for as long as the object lives. The destructor takes it out before
// the member itself is destroyed, so no pointer to a dead desktop stays installed.
struct WrittenBook {
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    WrittenBook() { ui::installDesktop(&desktop); }
    ~WrittenBook() { ui::installDesktop(nullptr); }

    QString path;
    // Writes the workbook under a fixed clock and returns the file's bytes. The path is kept
    // because the writer chooses the name, and tests that load the file again need it.
    QByteArray write(CExcel& excel)
    {
        // With the real clock, the Created and LastSaved stamps would differ from run to run and
        // no byte comparison could hold.
        CExcelToXml writer(Str::CStr(dir.path() + QStringLiteral("/form.rtf")), [] { return kBookClock; });
        path = writer.FileName();
        EXPECT_TRUE(writer.Write(&excel));
        return testing_support::readFile(path);
    }
};

// Stores a sheet under its name and returns the map's own entry, not the local one. The sheet is
// given the address of its workbook, so the CExcel must outlive its use.
CWorksheet& addSheet(CExcel& excel, const QString& name)
{
    CWorksheet s;
    s.SetName(name);
    s.SetWorkbook(&excel.Workbook());
    excel.Workbook().Worksheets().SetValue(name, s);
    return excel.Workbook().Worksheets().Get(name);
}

// Get makes a missing row or cell, so new keys need no preparation; the same keys again return the
// same cell with its text overwritten.
CCell& cell(CWorksheet& s, unsigned row, unsigned column, const QString& text)
{
    CCell& c = s.Table().Rows().Get(row).Get(column);
    c.Data().SetString(text);
    return c;
}

bool parsesAsXml(const QByteArray& bytes)
{
    // atEnd is also true once the reader has met an error, so the loop ends on malformed bytes
    // too, and hasError tells the two endings apart.
    QXmlStreamReader r(bytes);
    while (!r.atEnd())
        r.readNext();
    return !r.hasError();
}

} // namespace

TEST(ExcelModel, MapsOrderAndCreateOnAccess)
{
    CExcel excel;
    // The sheets are added out of order on purpose: iteration must follow the keys, З before М
    // before П, not the order of insertion.
    addSheet(excel, u8("Прочие"));
    addSheet(excel, u8("Заработная плата"));
    addSheet(excel, u8("Материалы"));
    CWorksheet twice;
    twice.SetName(QStringLiteral("second"));
    // An existing key is replaced, so there are still three entries. The key and the sheet's own
    // name are independent: this one is found under "Прочие" but is called "second".
    excel.Workbook().Worksheets().SetValue(u8("Прочие"), twice);
    QStringList order;
    for (const auto& [key, s] : excel.Workbook().Worksheets().items())
        order << key;
    EXPECT_EQ(order, (QStringList{u8("Заработная плата"), u8("Материалы"), u8("Прочие")}));
    EXPECT_EQ(excel.Workbook().Worksheets().Get(u8("Прочие")).Name(), QStringLiteral("second"));
    EXPECT_EQ(CWorksheet().Name(), u8("Лист 1"));

    CTable table;
    // Reading creates what is missing. Count gives the number of entries and not the highest key,
    // so a lone row 5 counts as 1.
    table.Rows().Get(5).Get(2);
    EXPECT_EQ(table.Rows().Count(), 1);
    EXPECT_EQ(table.Rows().Get(5).Count(), 1);
    EXPECT_TRUE(table.Rows().Get(5).Contains(2));

    CColumn column;
    EXPECT_EQ(column.GetWidth(), 48u);
    column.SetWidth(100);
    EXPECT_EQ(column.GetWidth(), 100u);

    CCell a;
    a.Data().SetString("a");
    a.Font().SetBold(true);
    a.SetMergeAcross(2);
    // The copy must share nothing with its source: the changes to b below may not show in a.
    CCell b = a;
    b.Font().SetBold(false);
    b.Data().Value() = "b";
    b.SetMergeAcross(0);
    EXPECT_TRUE(a.Font().GetBold());
    EXPECT_EQ(a.Data().GetValue(), QStringLiteral("a"));
    EXPECT_EQ(a.GetMergeAcross(), 2);

    const double cm = 2.54;
    EXPECT_DOUBLE_EQ(double(CmToInches(&cm)), 1.0);
}

TEST(ExcelStyles, EqualStylesFoldInTheOrderFirstMet)
{
    CStyle a, b, c;
    a.Font().Set(0, "Times New Roman", 10, true, false, false, false, false, false);
    b.Alignment().Vertical().SetCenter();
    c.Interior().colour = "#B2B2B2";
    c.Interior().pattern = 1;
    CStyles styles;
    // The style a is added twice but folds into one entry. The count of 4 is the built-in Default
    // plus a, b and c, numbered from s21 in the order they were first met.
    for (CStyle* s : {&a, &b, &a, &c})
        styles.Add(*s);
    EXPECT_EQ(styles.Count(), 4);
    EXPECT_EQ(styles.GetStyleID(a), QStringLiteral("s21"));
    EXPECT_EQ(styles.GetStyleID(b), QStringLiteral("s22"));
    EXPECT_EQ(styles.GetStyleID(c), QStringLiteral("s23"));

    // Only the face differs: two styles, each written with its own face.
    CStyle verdana, times;
    // Size and flags match those of the next style, so the face alone has to keep the two apart.
    verdana.Font().Set(0, "Verdana", 8, false, false, false, false, false, false);
    times.Font().Set(0, "Times New Roman", 8, false, false, false, false, false, false);
    styles.Add(verdana);
    styles.Add(times);
    EXPECT_NE(styles.GetStyleID(verdana), styles.GetStyleID(times));

    // Default in every part but its face: a style of its own.
    CStyle likeDefault;
    likeDefault.Alignment().Vertical().SetBottom();
    likeDefault.Font().Set(0, "Arial", 8, false, false, false, false, false, false);
    // A style that was not added gets s21, the id of the first one, so styles must be added before
    // their ids are asked for.
    EXPECT_EQ(styles.GetStyleID(likeDefault), QStringLiteral("s21")) << "unregistered";
    // Bottom alignment with Verdana 8 equals the built-in style in every part, so "Default" comes
    // back although this style was never added.
    likeDefault.Font().Name() = "Verdana";
    EXPECT_EQ(styles.GetStyleID(likeDefault), QStringLiteral("Default"));

    // Width codes take part although they are written alike.
    CStyle thin, thick;
    thin.Borders().SetAll(true, 1);
    thick.Borders().SetAll(true, 2);
    styles.Add(thin);
    styles.Add(thick);
    EXPECT_NE(styles.GetStyleID(thin), styles.GetStyleID(thick));
    const int count = styles.Count();
    styles.Add(thin);
    EXPECT_EQ(styles.Count(), count) << "registering again adds nothing";

    // The names run from code 1 to code 18; 0 and 19 lie just outside on either side and give
    // None.
    EXPECT_STREQ(PatternName(1), "Solid");
    EXPECT_STREQ(PatternName(18), "ThinDiagCross");
    EXPECT_STREQ(PatternName(0), "None");
    EXPECT_STREQ(PatternName(19), "None");
}

TEST(CExcelToXml, AnEmptyWorkbook)
{
    CExcel excel;
    WrittenBook w;
    const QByteArray file = w.write(excel);
    EXPECT_TRUE(QFileInfo(w.path).fileName().startsWith(QStringLiteral("Excel_")));
    EXPECT_TRUE(w.path.endsWith(QStringLiteral(".xml")));
    // Without sheets the file still has its Default style and no Worksheet element. The stamp is
    // written without leading zeros, so 09:05:09 on 2 April becomes 2024-4-2T9:5:9Z.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
        "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
        " xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
        " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"\n xmlns:html=\"http://www.w3.org/TR/REC-html40\">\n"
        " <DocumentProperties xmlns=\"urn:schemas-microsoft-com:office:office\">\n  <LastAuthor>KLM</LastAuthor>\n"
        "  <Created>2024-4-2T9:5:9Z</Created>\n  <LastSaved>2024-4-2T9:5:9Z</LastSaved>\n  <Version>00.001</Version>\n"
        " </DocumentProperties>\n"
        " <OfficeDocumentSettings xmlns=\"urn:schemas-microsoft-com:office:office\">\n </OfficeDocumentSettings>\n"
        " <ExcelWorkbook xmlns=\"urn:schemas-microsoft-com:office:excel\">\n   <WindowHeight>7515</WindowHeight>\n"
        "  <WindowWidth>13245</WindowWidth>\n  <WindowTopX>285</WindowTopX>\n  <WindowTopY>120</WindowTopY>\n"
        "  <ProtectStructure>False</ProtectStructure>\n  <ProtectWindows>False</ProtectWindows>\n </ExcelWorkbook>\n"
        "<Styles>\n <Style ss:ID=\"Default\">\n<Alignment ss:Vertical=\"Bottom\" ss:Horizontal=\"Left\"/>\n"
        "<Borders/>\n  <Font ss:FontName=\"Verdana\" x:CharSet=\"204\" ss:Size=\"8\" />\n  </Style>\n</Styles>\n"
        "</Workbook>";
    EXPECT_EQ(file, expected);
    EXPECT_TRUE(parsesAsXml(file));
}

TEST(CExcelToXml, TheElementsOfASheet)
{
    CExcel excel;
    CWorksheet& s = addSheet(excel, u8("Материалы"));
    // The reference s stays in use after this second sheet is added, so the map has to keep its
    // entries in place when it grows.
    addSheet(excel, u8("Прочие"));
    // An explicit width is written with two decimals and automatic fitting off. The plain column
    // after it gets AutoFitWidth="1" and no width at all.
    CColumn wide;
    wide.SetAutoFitWidth(false);
    wide.SetWidth(98);
    s.Table().Columns().SetValue(1, wide);
    s.Table().Columns().SetValue(2, CColumn());
    CColumn hidden;
    hidden.SetHidden(true);
    // A column's style id is written as given. Here it names s21, the id that the first cell's
    // style receives during the write.
    hidden.StyleID() = "s21";
    s.Table().Columns().SetValue(3, hidden);
    // Quotes stay as they are in a cell's value but are escaped in the formula below, because the
    // formula is written inside an attribute.
    cell(s, 1, 1, QStringLiteral("A<B & C>D \"q\" 'a'"));
    cell(s, 1, 2, QStringLiteral("x")).SetMergeAcross(2);
    CCell& formula = cell(s, 2, 1, QStringLiteral("3"));
    formula.Data().SetTypeNumber();
    formula.Formula() = "=IF(R1C1<2,\"a&b\",1)";
    // The cell has column key 1 but index 4, and the index is what goes into the file.
    formula.SetIndex(4);
    formula.SetMergeDown(1);
    formula.Alignment().Rotate() = 90;
    formula.Alignment().WrapText() = true;
    formula.Alignment().Horizontal().SetCenter();
    // Width codes 2 and 1 both come out as Weight="1"; they still count when styles are told
    // apart.
    formula.Borders().SetBottom(true, 2);
    formula.Borders().SetTop(true, 1);
    // Size 0 is written as 8.
    formula.Font().Set(0, "Arial", 0, true, true, true, false, false, false);
    formula.Style().Interior().colour = "#B2B2B2";
    formula.Style().Interior().pattern = 1;
    CPageSetup& page = s.Options().PageSetup();
    page.Layout().SetLandscape();
    // Header and footer texts arrive with their entities already in place, so the writer must not
    // turn &amp; into &amp;amp;.
    page.Footer().SetData(u8("&amp;Л&amp;С"));
    // A margin of 0 is written as an empty value, and the top one is cut to 14 decimals. The right
    // and bottom margins are left alone to show their defaults of 0.75 and 1.
    page.PageMargins().SetLeft(0);
    page.PageMargins().SetTop(0.3937007874015748);

    WrittenBook w;
    const QByteArray file = w.write(excel);
    EXPECT_TRUE(parsesAsXml(file));
    // The two plain cells share s21 and the formatted one gets s22. A fresh cell style is aligned
    // to the top with an empty face, so it does not fold into Default, which is aligned to the
    // bottom in Verdana.
    const QByteArray styles =
        " <Style ss:ID=\"s21\">\n<Alignment ss:Vertical=\"Top\" ss:Horizontal=\"Left\"/>\n<Borders/>\n"
        "  <Font ss:FontName=\"\" x:CharSet=\"204\" ss:Size=\"8\" />\n  </Style>\n"
        " <Style ss:ID=\"s22\">\n<Alignment ss:Vertical=\"Top\" ss:Horizontal=\"Center\" ss:Rotate=\"90\" "
        "ss:WrapText=\"1\"/>\n  <Borders>\n"
        "    <Border ss:Position=\"Bottom\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\n"
        "    <Border ss:Position=\"Top\" ss:LineStyle=\"Continuous\" ss:Weight=\"1\"/>\n  </Borders>\n"
        "  <Font ss:FontName=\"Arial\" x:CharSet=\"204\" ss:Size=\"8\" ss:Bold=\"1\" ss:Italic=\"1\" "
        "ss:Underline=\"Single\" />\n<Interior ss:Color= \"#B2B2B2\" ss:Pattern= \"Solid\"/>\n  </Style>\n</Styles>\n";
    EXPECT_TRUE(file.contains(styles)) << file.toStdString();
    // Only the pieces with Cyrillic letters go through ansiBytes; the rest is ASCII and has the
    // same bytes in either encoding.
    const QByteArray table =
        ansiBytes(u8("<Worksheet ss:Name=\"Материалы\">\n")) +
        "<Table>\n<Column ss:AutoFitWidth=\"0\" ss:Width=\"98.00\"/>\n<Column ss:AutoFitWidth=\"1\" />\n"
        "<Column ss:StyleID=\"s21\" ss:Hidden=\"1\" ss:AutoFitWidth=\"1\" />\n"
        "<Row ss:AutoFitHeight=\"1\">\n"
        "<Cell ss:StyleID=\"s21\" ><Data ss:Type=\"String\">A&lt;B &amp; C&gt;D \"q\" 'a'</Data></Cell>\n"
        "<Cell ss:MergeAcross=\"2\" ss:StyleID=\"s21\" ><Data ss:Type=\"String\">x</Data></Cell>\n</Row>\n"
        "<Row ss:AutoFitHeight=\"1\">\n<Cell ss:Index=\"4\" ss:MergeDown=\"1\" ss:StyleID=\"s22\" "
        "ss:Formula=\"=IF(R1C1&lt;2,&quot;a&amp;b&quot;,1)\" ><Data ss:Type=\"Number\">3</Data></Cell>\n</Row>\n"
        "</Table>\n<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\n\t<PageSetup>\n"
        "\t<Layout x:Orientation=\"Landscape\"/>\n" +
        ansiBytes(u8("<Footer x:Margin=\"0.5\" x:Data=\"&amp;Л&amp;С\"/>\n")) +
        "<PageMargins x:Bottom=\"1\" x:Left=\"\" x:Right=\"0.75\" x:Top=\"0.39370078740157\" />\n\t</PageSetup>\n"
        "\t<Unsynced/>\n\t<ProtectObjects>False</ProtectObjects>\n\t<ProtectScenarios>False</ProtectScenarios>\n"
        "</WorksheetOptions>\n</Worksheet>\n" +
        ansiBytes(u8("<Worksheet ss:Name=\"Прочие\">\n<Table>\n</Table>\n")) +
        "<WorksheetOptions xmlns=\"urn:schemas-microsoft-com:office:excel\">\n\t<PageSetup>\n"
        "\t<Layout x:Orientation=\"Portrait\"/>\n"
        "<PageMargins x:Bottom=\"1\" x:Left=\"0.75\" x:Right=\"0.75\" x:Top=\"1\" />\n";
    EXPECT_TRUE(file.contains(table)) << file.toStdString();
    EXPECT_FALSE(file.contains("<Header")) << "an empty header is not written";
    EXPECT_TRUE(file.endsWith("</WorksheetOptions>\n</Worksheet>\n</Workbook>"));
    // The writer works out the ids without storing them in the cells, so a write leaves the
    // model's styles as they were.
    for (const auto& [key, ws] : excel.Workbook().Worksheets().items())
        for (const auto& [r, row] : ws.Table().Rows().items())
            for (const auto& [c, x] : row.items())
                EXPECT_TRUE(x.Style().ID().isEmpty()) << "the cells keep their empty ids";
}

TEST(CExcelToXml, TextsAreEscapedForXml)
{
    const struct {
        // A byte array with its length is needed because one input holds a zero byte, at which a C
        // string would end. That literal is split before the b, since \x1fb would be read as one
        // hex escape.
        QByteArray in;
        // Attributes also have double quotes escaped, since these would end the attribute;
        // apostrophes are left alone. Tab, line feed and carriage return are kept, while bytes 01,
        // 00 and 1f are dropped.
        const char* attribute;
        // Inside an element quotes do no harm and stay. An & is escaped even when it begins an
        // entity, so &amp; becomes &amp;amp; and reads back as typed.
        const char* value;
        // Here an existing entity is kept and a bare & is escaped: "&L&amp;C" gives
        // "&amp;L&amp;C". The sign > is left as it is.
        const char* header;
    } cases[] = {
        {"A&B", "A&amp;B", "A&amp;B", "A&amp;B"},
        {"<a>", "&lt;a&gt;", "&lt;a&gt;", "&lt;a>"},
        {"\"q\" 'a'", "&quot;q&quot; 'a'", "\"q\" 'a'", "&quot;q&quot; 'a'"},
        {QByteArray("a\x01\x00\x1f"
                    "b",
                    5),
         "ab", "ab", "ab"},
        {"t\tl\nc\r", "t\tl\nc\r", "t\tl\nc\r", "t\tl\nc\r"},
        {"&amp;&lt;&gt;&quot;&apos;", "&amp;amp;&amp;lt;&amp;gt;&amp;quot;&amp;apos;",
         "&amp;amp;&amp;lt;&amp;gt;&amp;quot;&amp;apos;", "&amp;&lt;&gt;&quot;&apos;"},
        {"&L&amp;C", "&amp;L&amp;amp;C", "&amp;L&amp;amp;C", "&amp;L&amp;C"},
        {"\xcf\xf0", "\xcf\xf0", "\xcf\xf0", "\xcf\xf0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CExcelToXml::EscapeAttribute(c.in), QByteArray(c.attribute)) << c.in.toStdString();
        EXPECT_EQ(CExcelToXml::EscapeValue(c.in), QByteArray(c.value)) << c.in.toStdString();
        EXPECT_EQ(CExcelToXml::EscapeHeaderData(c.in), QByteArray(c.header)) << c.in.toStdString();
    }
}

TEST(CExcelToXml, SheetNamesTheSpreadsheetProgramTakes)
{
    // Forty characters exceed the 31 that a sheet name may have.
    const QString long40 = QString(40, u'Ж');
    const struct {
        QStringList names;
        QStringList written;
    } cases[] = {
        {{u8("Материалы"), QStringLiteral("A&B")}, {u8("Материалы"), QStringLiteral("A&B")}},
        {{QStringLiteral("a:b\\c/d?e*f[g]")}, {QStringLiteral("a_b_c_d_e_f_g_")}},
        {{long40}, {QString(31, u'Ж')}},
        {{QString()}, {QStringLiteral("_")}},
        {{QStringLiteral("a:b"), QStringLiteral("a?b"), QStringLiteral("A_B")},
         {QStringLiteral("a_b"), QStringLiteral("a_b (2)"), QStringLiteral("A_B (3)")}},
        {{long40 + u'1', long40 + u'2'}, {QString(31, u'Ж'), QString(27, u'Ж') + QStringLiteral(" (2)")}},
    };
    for (const auto& c : cases) {
        // The list is passed whole because a name's number depends on the names before it.
        QList<Str::CStr> in, expected;
        for (const QString& n : c.names)
            in << n;
        for (const QString& n : c.written)
            expected << n;
        EXPECT_EQ(CExcelToXml::SheetNames(in), expected) << c.names.join(u'|').toStdString();
    }
}

TEST(CExcelToXml, NumberTexts)
{
    const struct {
        double value;
        // Page margins and header margins are formatted differently: a page margin of 0 is empty
        // and 1234.5 gets a space between the thousands, while a header margin gives "0" and
        // "1234.5".
        const char* margin;
        const char* headerMargin;
    } cases[] = {
        {1, "1", "1"},
        {0.75, "0.75", "0.75"},
        {0, "", "0"},
        {0.3937007874015748, "0.39370078740157", "0.39370078740157"},
        {1234.5, "1 234.5", "1234.5"},
        {0.5, "0.5", "0.5"},
    };
    for (const auto& c : cases) {
        CExcel excel;
        CWorksheet& s = addSheet(excel, QStringLiteral("a"));
        s.Options().PageSetup().PageMargins().SetBottom(c.value);
        s.Options().PageSetup().Header().SetMargin(c.value);
        // The header needs some text, since an empty one is not written and its margin could not
        // be checked.
        s.Options().PageSetup().Header().SetData("h");
        WrittenBook w;
        const QByteArray file = w.write(excel);
        // The closing quote is part of the search, so a value that merely begins with the expected
        // digits does not match.
        EXPECT_TRUE(file.contains(QByteArray("<PageMargins x:Bottom=\"") + c.margin + "\" x:Left")) << c.value;
        EXPECT_TRUE(file.contains(QByteArray("<Header x:Margin=\"") + c.headerMargin + "\" x:Data=\"h\"/>")) << c.value;
    }
    // This is one tick of 100 ns short of the next second, and the fraction is cut, not rounded.
    EXPECT_EQ(CExcelToXml::Stamp(kBookClock + 9999999), QByteArray("2024-4-2T9:5:9Z"));
    // 300 days after 2 April 2024 is 27 January 2025, which takes the stamp across a year's end.
    // The ull on the first factor makes the whole product 64-bit.
    EXPECT_EQ(CExcelToXml::Stamp(kBookClock + 10000000ull * 3600 * 24 * 300), QByteArray("2025-1-27T9:5:9Z"));
}

TEST(CExcelToXml, TheReaderFindsEveryCellInItsColumn)
{
    // Cell keys only order: keys 1, 2, 3 with a merge across 2 on the first
    // land in columns 1, 4, 5; an index of 8 puts the next cell there.
    CExcel excel;
    CWorksheet& s = addSheet(excel, QStringLiteral("A&B"));
    cell(s, 1, 1, QStringLiteral("a")).SetMergeAcross(2);
    cell(s, 1, 2, QStringLiteral("b")).SetMergeDown(1);
    cell(s, 1, 3, QStringLiteral("c"));
    cell(s, 1, 4, QStringLiteral("d")).SetIndex(8);
    cell(s, 7, 1, u8("Итог")); // written as the second row
    cell(s, 7, 2, QStringLiteral("\x01x"));
    WrittenBook w;
    const QByteArray file = w.write(excel);
    ASSERT_TRUE(parsesAsXml(file));
    // Loading comes after the XML check, so a failure from here on concerns the places of the
    // cells and not the syntax.
    const auto book = workbook::load(w.path);
    ASSERT_EQ(book->sheetCount(), 1);
    const workbook::Sheet& read = book->sheet(0);
    EXPECT_EQ(read.name(), QStringLiteral("A&B"));
    EXPECT_EQ(read.text(1, 1), QStringLiteral("a"));
    EXPECT_EQ(read.text(1, 4), QStringLiteral("b"));
    EXPECT_EQ(read.text(1, 5), QStringLiteral("c"));
    EXPECT_EQ(read.text(1, 8), QStringLiteral("d"));
    EXPECT_EQ(read.text(2, 1), u8("Итог"));
    EXPECT_EQ(read.text(2, 2), QStringLiteral("x"));
    // The count guards the indexing below. The first merge covers columns 1 to 3; the second
    // starts in column 4, after it, and reaches down to row 2.
    ASSERT_EQ(read.merges().size(), 2);
    EXPECT_EQ(read.merges()[0].firstColumn, 1);
    EXPECT_EQ(read.merges()[0].lastColumn, 3);
    EXPECT_EQ(read.merges()[1].firstColumn, 4);
    EXPECT_EQ(read.merges()[1].lastRow, 2);
}

TEST(CExcelToXml, ShowOpensTheFileOrNamesIt)
{
    CExcel excel;
    addSheet(excel, QStringLiteral("a"));
    WrittenBook w;
    CExcelToXml writer(Str::CStr(w.dir.path() + QStringLiteral("/x.rtf")));
    // Show depends on a successful Write: before one it returns false.
    EXPECT_FALSE(writer.Show()) << "nothing written yet";
    ASSERT_TRUE(writer.Write(&excel));
    ASSERT_TRUE(writer.Show());
    ASSERT_EQ(w.desktop.opened.size(), 1);
    EXPECT_EQ(w.desktop.opened[0].toLocalFile(), writer.FileName());

    // When the desktop refuses the file, Show names it in a message instead and still returns
    // true, because the book itself was saved.
    w.desktop.accept = false;
    // The box is announced before the call that raises it.
    w.ui.messages.expect(u8("Книга сохранена в файле:\n") + writer.FileName());
    EXPECT_TRUE(writer.Show());
    ASSERT_EQ(w.ui.messages.shown().size(), 1);
    EXPECT_EQ(w.ui.messages.shown()[0].icon, ui::MsgIcon::Information);
}

namespace {

// Fails at the step that puts bytes on disk, so a full disk can be played through with an ordinary
// folder and a valid file name.
class FailingXml final : public CExcelToXml {
public:
    using CExcelToXml::CExcelToXml;

protected:
    bool WriteBytes(int, const char*, std::int64_t, QString& reason) override
    {
        // The text handed back here is what the user sees on the last line of the message.
        reason = QStringLiteral("No space left on device");
        return false;
    }
};

} // namespace

TEST(CExcelToXml, AFileThatCannotBeWrittenIsToldAndNotShown)
{
    CExcel excel;
    cell(addSheet(excel, QStringLiteral("a")), 1, 1, QStringLiteral("x"));
    WrittenBook w;
    FailingXml full(Str::CStr(w.dir.path() + QStringLiteral("/x.rtf")));
    w.ui.messages.expect(u8("Не удалось записать файл формы:\n") + full.FileName() +
                         QStringLiteral("\nNo space left on device"));
    EXPECT_FALSE(full.Write(&excel));
    // After a failed write there is nothing to open, so Show returns false and the desktop is not
    // asked.
    EXPECT_FALSE(full.Show());
    EXPECT_TRUE(w.desktop.opened.isEmpty());

    // The folder does not exist, so the writer ends up with no file name and the message has none
    // to give.
    CExcelToXml nowhere(Str::CStr(w.dir.path() + QStringLiteral("/missing/x.rtf")));
    EXPECT_TRUE(nowhere.FileName().isEmpty());
    w.ui.messages.expect(u8("Не удалось записать файл формы:"));
    EXPECT_FALSE(nowhere.Write(&excel));
    EXPECT_FALSE(nowhere.Show());
    // One box for each failed Write; the two calls of Show added none.
    EXPECT_EQ(w.ui.messages.shown().size(), 2);
    EXPECT_TRUE(w.desktop.opened.isEmpty());
}
