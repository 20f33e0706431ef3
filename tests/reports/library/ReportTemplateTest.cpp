#include "reports/library/ReportTemplate.h"

#include "core/CStr.h"
#include "core/CcReportElement.h"
#include "platform/ui/Desktop.h"
#include "reportengine/CtPage.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/ReportBridge.h"
#include "support/TestUi.h"

#include <QDir>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

QStringList RowTexts(const CtPage& page, int row)
{
    QStringList texts;
    const CtRow& r = page.GetRow(row);
    for (int c = 0; c < r.CellCount(); ++c)
        texts << r.GetCell(c).Text();
    return texts;
}

QList<QStringList> AllRows(const CtPage& page)
{
    QList<QStringList> rows;
    for (int r = 0; r < page.RowCount(); ++r)
        rows << RowTexts(page, r);
    return rows;
}

ReportTemplate Parsed(const QByteArray& xml)
{
    ReportTemplate t;
    TemplateError error;
    EXPECT_TRUE(ParseReportTemplate(xml, t, error)) << error.line << ": " << error.message.toStdString();
    return t;
}

TEST(ReportTemplate, BadTemplatesAreRefusedWithTheirLine)
{
    const struct {
        const char* xml;
        int line;
        const char* message; // what the message holds
    } cases[] = {
        {"<report>\n<tabel/>\n</report>", 2, "неизвестный элемент <tabel>"},
        {"<report>\n<cell/>\n</report>", 2, "<cell> здесь не допускается"},
        {"<report>\n<table><column/>\n<rows><cell/></rows></table></report>", 3, "<cell> здесь не допускается"},
        {"<report format=\"pdf\"/>", 1, "format=\"pdf\""},
        {"<report orientation=\"wide\"/>", 1, "orientation"},
        {"<report size=\"0\"/>", 1, "size"},
        {"<report>\n<text colour=\"red\"/></report>", 2, "нет атрибута colour"},
        {"<report>\n\n<table>\n</table></report>", 3, "нет столбцов"},
        {"<report><table><column/><column/>\n<row><cell/><cell span=\"2\"/></row></table></report>", 2,
         "в строке 3 ячеек, а столбцов 2"},
        {"<report><table><column/>\n<row><cell span=\"0\"/></row></table></report>", 2, "span"},
        {"<report><table>stray<column/></table></report>", 1, "текст вне"},
        {"<report>\n<fragment/></report>", 2, "attribute"},
        {"<report><title>open</report>", 1, ""},         // not well formed
        {"<?xml version=\"1.0\"?><!-- none -->", 1, ""}, // no report at all
        {"<report/><report/>", 1, ""},
    };
    for (const auto& c : cases) {
        ReportTemplate t;
        TemplateError error;
        EXPECT_FALSE(ParseReportTemplate(QByteArray(c.xml), t, error)) << c.xml;
        EXPECT_EQ(error.line, c.line) << c.xml;
        EXPECT_FALSE(error.message.isEmpty()) << c.xml;
        EXPECT_TRUE(error.message.contains(QString::fromUtf8(c.message)))
            << c.xml << " -> " << error.message.toStdString();
    }
}

TEST(ReportTemplate, ThePageFollowsTheReportsAttributes)
{
    const struct {
        const char* xml;
        std::uint32_t width, height;
        bool landscape;
        int halfPoints;
    } cases[] = {
        {"<report/>", 11906, 16838, false, 20},
        {"<report orientation=\"landscape\" size=\"8\"/>", 16838, 11906, true, 16},
        {"<report page=\"A3\"/>", 16838, 23811, false, 20},
        {"<report page=\"A3\" orientation=\"landscape\"/>", 23811, 16838, true, 20},
    };
    for (const auto& c : cases) {
        CcReportElement root;
        CtPage page;
        BuildTemplatePage(Parsed(c.xml), root, page);
        EXPECT_EQ(page.PageParams().GetWidth(), c.width) << c.xml;
        EXPECT_EQ(page.PageParams().GetHeight(), c.height) << c.xml;
        EXPECT_EQ(page.PageParams().GetLandscape(), c.landscape) << c.xml;
        EXPECT_EQ(page.DefaultFont().GetSize(), c.halfPoints) << c.xml;
        EXPECT_EQ(page.GetTextWidth(), c.width - 2 * 567) << c.xml;
    }
}

// A collection of two norms, the first with two resources; a heading between.
void Collection(CcReportElement& root)
{
    root.SetAttribute(QStringLiteral("Name"), QStringLiteral("Сборник 1"));
    auto& n1 = root.AddChild(QString());
    n1.SetAttribute("Type", "Norm");
    n1.SetAttribute(QStringLiteral("Code"), QStringLiteral("Е01-01-001-01"));
    for (const char* code : {"101-0001", "101-0002"}) {
        auto& r = n1.AddChild(QStringLiteral("Res"));
        r.SetAttribute(QStringLiteral("Code"), QString::fromLatin1(code));
    }
    auto& heading = root.AddChild(QString());
    heading.SetAttribute("Type", "Contents");
    heading.SetAttribute(QStringLiteral("Name"), QStringLiteral("Раздел 2"));
    auto& n2 = root.AddChild(QString());
    n2.SetAttribute("Type", "Norm");
    n2.SetAttribute(QStringLiteral("Code"), QStringLiteral("Е01-02-001-01"));
}

TEST(ReportTemplate, RowsWalkTheChildrenWithTheirFiltersNumbersAndParents)
{
    const ReportTemplate t = Parsed(R"(<report>
  <title>Нормы: {Name}</title>
  <table>
    <column width="1" caption="№"/>
    <column width="3" caption="Код"/>
    <rows tag="">
      <row where="Type=Contents"><cell span="all">{Name}</cell></row>
      <row where="Type!=Contents"><cell>{#}</cell><cell>{Code}</cell></row>
      <rows tag="Res"><row><cell>{../#}.{#}</cell><cell>{Code} ({../Code}, {../../Name}{../../../Name})</cell></row></rows>
    </rows>
  </table>
</report>)");
    CcReportElement root;
    Collection(root);
    CtPage page;
    BuildTemplatePage(t, root, page);

    // Written by hand from the tree: the number counts the elements the rows
    // gave, a heading among them; a name above the root reads as empty.
    EXPECT_EQ(AllRows(page), (QList<QStringList>{
                                 {QStringLiteral("Нормы: Сборник 1")},
                                 {QStringLiteral("№"), QStringLiteral("Код")},
                                 {QStringLiteral("1"), QStringLiteral("Е01-01-001-01")},
                                 {QStringLiteral("1.1"), QStringLiteral("101-0001 (Е01-01-001-01, Сборник 1)")},
                                 {QStringLiteral("1.2"), QStringLiteral("101-0002 (Е01-01-001-01, Сборник 1)")},
                                 {QStringLiteral("Раздел 2")},
                                 {QStringLiteral("3"), QStringLiteral("Е01-02-001-01")},
                             }));
    EXPECT_FALSE(page.GetRow(0).GetTableRow()) << "the title is a paragraph";
    EXPECT_TRUE(page.GetRow(0).GetCell(0).Font().GetBold());
    EXPECT_TRUE(page.GetRow(1).GetHeaderRow()) << "the captions repeat on each page";
    EXPECT_FALSE(page.GetRow(2).GetHeaderRow());
    // 10772 twips of text: a quarter is 2693, three quarters 8079; the heading
    // spans both.
    EXPECT_EQ(page.GetRow(2).GetCell(0).GetWidth(), 2693);
    EXPECT_EQ(page.GetRow(2).GetCell(1).GetWidth(), 8079);
    EXPECT_EQ(page.GetRow(5).GetCell(0).GetWidth(), 2693 + 8079);
}

TEST(ReportTemplate, AWhereFilterOnRowsSkipsTheElementAndItsChildren)
{
    const ReportTemplate t = Parsed(R"(<report><table><column/>
    <rows where="Type=Norm"><row><cell>{Code}</cell></row><rows><row><cell>- {Code}</cell></row></rows></rows>
    <rows where="!Type"><row><cell>never</cell></row></rows>
    <rows where="Name"><row><cell>named {Name}</cell></row></rows>
  </table></report>)");
    CcReportElement root;
    Collection(root);
    CtPage page;
    BuildTemplatePage(t, root, page);
    // Without a tag the rows walk every tag in name order ("" before "Res").
    EXPECT_EQ(AllRows(page), (QList<QStringList>{{QStringLiteral("Е01-01-001-01")},
                                                 {QStringLiteral("- 101-0001")},
                                                 {QStringLiteral("- 101-0002")},
                                                 {QStringLiteral("Е01-02-001-01")},
                                                 {QStringLiteral("named Раздел 2")}}));
}

// A column whose condition fails on the root goes with its cells (a span
// keeps the columns left); captions take the root's substitutions.
TEST(ReportTemplate, AColumnLeftOutTakesItsCellsAndCaptionsNameTheRegions)
{
    const ReportTemplate t = Parsed(R"(<report><table>
    <column caption="Код"/>
    <column caption="С1 {Rayon_Name0}"/>
    <column caption="С1 {Rayon_Name1}" where="Rayon_Name1"/>
    <column caption="С1 {Rayon_Name2}" where="Rayon_Name2"/>
    <rows tag="">
      <row where="Type=Contents"><cell span="all">{Name}</cell></row>
      <row where="Type=Norm"><cell>{Code}</cell><cell>1</cell><cell>2</cell><cell>3</cell></row>
    </rows>
  </table></report>)");
    CcReportElement root;
    Collection(root);
    root.SetAttribute(QStringLiteral("Rayon_Name0"), QStringLiteral("Москва"));
    root.SetAttribute(QStringLiteral("Rayon_Name1"), QStringLiteral("Тверь"));
    CtPage page;
    BuildTemplatePage(t, root, page);
    EXPECT_EQ(AllRows(page),
              (QList<QStringList>{{QStringLiteral("Код"), QStringLiteral("С1 Москва"), QStringLiteral("С1 Тверь")},
                                  {QStringLiteral("Е01-01-001-01"), QStringLiteral("1"), QStringLiteral("2")},
                                  {QStringLiteral("Раздел 2")},
                                  {QStringLiteral("Е01-02-001-01"), QStringLiteral("1"), QStringLiteral("2")}}));
    // The printable width goes to the three columns kept; the heading spans them.
    EXPECT_EQ(page.GetRow(2).GetCell(0).GetWidth(), 3 * (page.GetTextWidth() / 3));
}

TEST(ReportTemplate, ConditionsJoinedBySemicolonsMustAllHold)
{
    const ReportTemplate t = Parsed(R"(<report><table><column/>
    <rows tag="">
      <row where="Type=Norm;Code!=Е01-01-001-01"><cell>second {Code}</cell></row>
      <row where="Type!=Norm; Name"><cell>heading {Name}</cell></row>
      <row where="Type=Norm;!Code"><cell>never</cell></row>
    </rows>
  </table></report>)");
    CcReportElement root;
    Collection(root);
    CtPage page;
    BuildTemplatePage(t, root, page);
    EXPECT_EQ(AllRows(page),
              (QList<QStringList>{{QStringLiteral("heading Раздел 2")}, {QStringLiteral("second Е01-02-001-01")}}));
}

// A root that streams its records: one view object answers for every child,
// from the record under it, as an index file does.
class Streamed final : public CcReportElement {
public:
    class View final : public CcReportElement {
    public:
        explicit View(Streamed& owner) : m_owner(owner) {}
        std::string GetAttribute(const char* name) override
        {
            return m_owner.m_at < m_owner.m_records.size() && std::string(name) == "Code"
                       ? m_owner.m_records[m_owner.m_at]
                       : std::string();
        }

    private:
        Streamed& m_owner;
    };
    void ResetChildren(const char* tag) override
    {
        m_started = std::string(tag) == "*";
        m_at = 0;
        m_given = 0;
    }
    bool NextChild(const char* tag, iReportElement*& child) override
    {
        if (std::string(tag) != "*" || !m_started)
            return false;
        if (m_given++ > 0)
            ++m_at;
        if (m_at >= m_records.size())
            return false;
        child = &m_view;
        return true;
    }
    int GetChildCount(const char*) override { return -1; }

    std::vector<std::string> m_records{"A-1", "A-2", "A-3"};
    size_t m_at = 0;
    int m_given = 0;
    bool m_started = false;
    View m_view{*this};
};

TEST(ReportTemplate, AStreamedTreeIsWrittenRecordByRecord)
{
    const ReportTemplate t =
        Parsed(R"(<report><table><column/><column/><rows tag="*"><row><cell>{#}</cell><cell>{Code}</cell></row>
        </rows></table></report>)");
    Streamed root;
    CtPage page;
    BuildTemplatePage(t, root, page);
    EXPECT_EQ(AllRows(page), (QList<QStringList>{{"1", "A-1"}, {"2", "A-2"}, {"3", "A-3"}}));
}

TEST(ReportTemplate, ABreakStartsTheNextRowOnANewPage)
{
    CcReportElement root;
    CtPage page;
    BuildTemplatePage(Parsed("<report><text>one</text><break/><text>two</text></report>"), root, page);
    ASSERT_EQ(page.RowCount(), 2);
    EXPECT_FALSE(page.GetRow(0).GetPageBreak());
    EXPECT_TRUE(page.GetRow(1).GetPageBreak());
}

TEST(ReportTemplate, AFragmentGivesTheParagraphsOfItsRtfText)
{
    const struct {
        const char* rtf;
        QStringList paragraphs;
    } cases[] = {
        {"", {}},
        {"plain", {"plain"}},
        {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 First\par Second\line third\par})", {"First", "Second", "third"}},
        {R"({\rtf1{\*\generator Kalmora;}A\tab B\par})", {"A B"}},
        {R"(\{braces\} and \\ back)", {"{braces} and \\ back"}},
        // "Раз" in 1251 through hex escapes.
        {R"({\rtf1 \'d0\'e0\'e7\par})", {QStringLiteral("Раз")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RtfFragmentParagraphs(QByteArray(c.rtf)), c.paragraphs) << c.rtf;

    CcReportElement root;
    root.SetAttribute("Tech", R"({\rtf1 One\par Two\par})");
    CtPage page;
    BuildTemplatePage(Parsed("<report><fragment attribute=\"Tech\"/></report>"), root, page);
    EXPECT_EQ(AllRows(page), (QList<QStringList>{{"One"}, {"Two"}}));
}

class TemplateRun : public ::testing::Test {
protected:
    TemplateRun()
    {
        ui::installDesktop(&desktop);
        out = dir.file(QStringLiteral("RAB/DOC"));
        templates = dir.file(QStringLiteral("XML"));
        QDir().mkpath(templates);
    }
    ~TemplateRun() override { ui::installDesktop(nullptr); }

    QStringList Outputs() const { return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    void Run(const QString& name, const QByteArray& xml, CcReportElement& root)
    {
        ASSERT_TRUE(writeFile(QDir(templates).filePath(name), xml));
        LinkedReportHost host;
        CreateReportFromDLL(host, &root, {QString(), templates, name, QString(), out, out});
    }

    ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    TempDir dir;
    QString out, templates;
};

TEST_F(TemplateRun, AWorkbookTemplateWritesSpreadsheetMl)
{
    CcReportElement root;
    Collection(root);
    Run(QStringLiteral("Prices.xml"),
        R"(<report format="xml"><title>{Name}</title><table><column caption="Код"/><column caption="№"/>
           <rows tag="" where="Type=Norm"><row><cell>{Code}</cell><cell>{#}</cell></row></rows></table></report>)",
        root);
    const QStringList files = Outputs();
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Prices_[0-9a-f]+\\.xml$")).match(files[0]).hasMatch());
    ASSERT_EQ(desktop.opened.size(), 1);

    // Read by an XML parser: the Data texts row after row.
    QXmlStreamReader xml(readFile(QDir(out).filePath(files[0])));
    QList<QStringList> rows;
    QString mergeAcross;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Row")
            rows.append(QStringList());
        if (xml.isStartElement() && xml.name() == u"Cell" && rows.size() == 1)
            mergeAcross =
                xml.attributes().value("urn:schemas-microsoft-com:office:spreadsheet", "MergeAcross").toString();
        if (xml.isStartElement() && xml.name() == u"Data")
            rows.last() << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(rows, (QList<QStringList>{{QStringLiteral("Сборник 1")},
                                        {QStringLiteral("Код"), QStringLiteral("№")},
                                        {QStringLiteral("Е01-01-001-01"), "1"},
                                        {QStringLiteral("Е01-02-001-01"), "2"}}));
    EXPECT_EQ(mergeAcross, QStringLiteral("1")) << "the title spans both columns";
}

TEST_F(TemplateRun, ABadTemplateIsNamedWithItsLineAndWritesNothing)
{
    CcReportElement root;
    root.SetAttribute("Code", "A1");
    ui.messages.expect(QStringLiteral("Bad.xml"));
    Run(QStringLiteral("Bad.xml"), "<report><table>\n<colum/></table></report>", root);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    const QString text = ui.messages.texts()[0];
    EXPECT_TRUE(text.contains(QStringLiteral("строка 2")) && text.contains(QStringLiteral("<colum>")))
        << text.toStdString();
    EXPECT_EQ(Outputs(), QStringList()) << "no document and no document file";
    EXPECT_TRUE(desktop.opened.isEmpty());
}

} // namespace

TEST(ReportTemplate, AChildsAttributeIsNamedByItsPlace)
{
    const ReportTemplate t = Parsed(R"(<report>
  <table>
    <column/><column/><column/><column/>
    <rows tag="">
      <row><cell>{Name}</cell><cell>{0/Price}</cell><cell>{1/Price}/{1/Weight}</cell><cell>{2/Price}{x/Price}</cell></row>
      <rows tag=""><row><cell>{Price}</cell></row></rows>
    </rows>
  </table>
</report>)");
    CcReportElement root;
    CcReportElement& row = root.AddChild(QString());
    row.SetAttribute(QStringLiteral("Name"), QStringLiteral("ИТОГО"));
    row.AddChild(QString()).SetAttribute(QStringLiteral("Price"), QStringLiteral("600"));
    CcReportElement& second = row.AddChild(QString());
    second.SetAttribute(QStringLiteral("Price"), QStringLiteral("1200"));
    second.SetAttribute(QStringLiteral("Weight"), QStringLiteral("88.24"));
    CtPage page;
    BuildTemplatePage(t, root, page);
    // Child 2 is not there, "x" is no place; the walk over the children
    // afterwards still gives both.
    EXPECT_EQ(AllRows(page), (QList<QStringList>{{QStringLiteral("ИТОГО"), QStringLiteral("600"),
                                                  QStringLiteral("1200/88.24"), QString()},
                                                 {QStringLiteral("600")},
                                                 {QStringLiteral("1200")}}));
}

namespace {

ReportTemplate Shipped(const char* name)
{
    ReportTemplate t;
    TemplateError error;
    const QString path =
        testing_support::sourceDir() + QStringLiteral("/src/reports/library/templates/") + QString::fromLatin1(name);
    EXPECT_TRUE(LoadReportTemplate(path, t, error)) << name << " " << error.line << ": " << error.message.toStdString();
    return t;
}

// The tree of the comparison of resource parts: a collection, a norm by its
// code, a row of both sides and a row of one side.
void ResourcePartTree(CcReportElement& root)
{
    auto& sbornik = root.AddChild(QString());
    sbornik.SetAttribute(QStringLiteral("Name"), QStringLiteral("Земляные работы"));
    auto& norm = sbornik.AddChild(QString());
    norm.SetAttribute(QStringLiteral("Code"), QStringLiteral("Е01-01-001-01"));
    auto& both = norm.AddChild(QString());
    for (const auto& [name, value] : {std::pair{"TERCode", "З1-0045"},
                                      {"TERRash", "124.38"},
                                      {"TERUnit", "чел.-ч"},
                                      {"GESNCode", "З1-0040"},
                                      {"GESNRash", "120"},
                                      {"GESNUnit", "чел.-ч"}})
        both.SetAttribute(QString::fromLatin1(name), QString::fromUtf8(value));
    auto& one = norm.AddChild(QString());
    for (const auto& [name, value] : {std::pair{"TERCode", ""},
                                      {"TERRash", ""},
                                      {"TERUnit", ""},
                                      {"GESNCode", "С101-0002"},
                                      {"GESNRash", "1.5"},
                                      {"GESNUnit", "м3"}})
        one.SetAttribute(QString::fromLatin1(name), QString::fromUtf8(value));
}

// Every code and consumption the tree carries stands in the document, under
// Russian headings: the collection, the norm, both sides of each row.
TEST(ShippedTemplates, TheResourcePartComparisonPrintsEveryCodeOfItsTree)
{
    CcReportElement root;
    ResourcePartTree(root);
    CtPage page;
    BuildTemplatePage(Shipped("NBRplNorms.xml"), root, page);
    const QList<QStringList> rows = AllRows(page);
    ASSERT_GE(rows.size(), 6) << "title, headings, collection, norm, two rows";
    EXPECT_EQ(rows[1], (QStringList{"Шифр ТЕР", "Наименование ТЕР", "Ед. изм.", "Расход", "Шифр ГЭСН",
                                    "Наименование ГЭСН", "Ед. изм.", "Расход"}));
    EXPECT_EQ(rows[2], QStringList{"Земляные работы"});
    EXPECT_EQ(rows[3].front(), QStringLiteral("Е01-01-001-01"));
    EXPECT_EQ(rows[4], (QStringList{"З1-0045", "", "чел.-ч", "124.38", "З1-0040", "", "чел.-ч", "120"}));
    EXPECT_EQ(rows[5], (QStringList{"", "", "", "", "С101-0002", "", "м3", "1.5"}));
}

// The change notice of materials: a section, its groups by state, each item
// with its three codes, name, unit and two prices.
TEST(ShippedTemplates, TheMaterialsNoticePrintsEachGroupWithItsCodes)
{
    CcReportElement root;
    root.SetAttribute(QStringLiteral("Rayon_Date"), QStringLiteral("01.01.2000"));
    auto& section = root.AddChild(QString());
    section.SetAttribute(QStringLiteral("Part"), QStringLiteral("1"));
    section.SetAttribute(QStringLiteral("Name"), QStringLiteral("Раздел 1. Бетоны"));
    for (const char* type : {"Change", "Add", "Delete"}) {
        auto& group = section.AddChild(QString());
        group.SetAttribute(QStringLiteral("Type"), QString::fromLatin1(type));
        auto& item = group.AddChild(QString());
        for (const auto& [name, value] : {std::pair{"Code", "С101-0001"},
                                          {"CodeAlt", "101-0001"},
                                          {"CodeSrc", "01.1.01.01-0001"},
                                          {"Name", "Бетон"},
                                          {"Unit", "м3"},
                                          {"C1", "100.5"},
                                          {"C2", "90"}})
            item.SetAttribute(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    CtPage page;
    BuildTemplatePage(Shipped("NBMatAddon.xml"), root, page);
    const QList<QStringList> rows = AllRows(page);
    const QStringList item{"С101-0001", "101-0001", "01.1.01.01-0001", "Бетон", "м3", "100.5", "90"};
    ASSERT_EQ(rows.size(), 10) << "title, date, headings, section, three groups of one item";
    EXPECT_EQ(rows[0],
              QStringList{"Дополнения и изменения к сборнику сметных цен на материалы, изделия и конструкции"});
    EXPECT_EQ(rows[1], QStringList{"Цены на 01.01.2000"});
    EXPECT_EQ(rows[3], QStringList{"Раздел 1. Бетоны"});
    EXPECT_EQ(rows[4], QStringList{"Измененные"});
    EXPECT_EQ(rows[5], item);
    EXPECT_EQ(rows[6], QStringList{"Добавленные"});
    EXPECT_EQ(rows[8], QStringList{"Исключенные"});
    EXPECT_EQ(rows[9], item);
}

// The additions of unit rates: the contents elements with their state (and a
// renamed table's old name), the norms with their resources.
TEST(ShippedTemplates, TheUnitRateAdditionsShowEachStateAndNorm)
{
    CcReportElement root;
    const auto node = [&root](const char* type, const char* name, const char* state) -> CcReportElement& {
        auto& e = root.AddChild(QString());
        e.SetAttribute(QStringLiteral("Type"), QString::fromLatin1(type));
        e.SetAttribute(QStringLiteral("Name"), QString::fromUtf8(name));
        if (state)
            e.SetAttribute(QStringLiteral("State"), QString::fromLatin1(state));
        return e;
    };
    node("Sbornik", "Сборник 1", "");
    node("Table", "Таблица 1", "Change").SetAttribute(QStringLiteral("OldName"), QStringLiteral("Таблица прежняя"));
    auto& norm = node("Norm", "Разработка грунта", nullptr);
    norm.SetAttribute(QStringLiteral("Kod"), QStringLiteral("Е01-01-001-01"));
    norm.SetAttribute(QStringLiteral("EdIzm"), QStringLiteral("1000 м3"));
    auto& res = norm.AddChild(QString());
    for (const auto& [name, value] : {std::pair{"Type", "Res"},
                                      {"Kod", "З1-0045"},
                                      {"Name", "Затраты труда"},
                                      {"EdIzm", "чел.-ч"},
                                      {"Rash", "124.38"}})
        res.SetAttribute(QString::fromLatin1(name), QString::fromUtf8(value));
    node("Table", "Таблица 2", "Add");
    node("Table", "Таблица 3", "Delete");
    for (const char* name : {"NBNormAddon.xml", "NBGESNAddon.xml"}) {
        SCOPED_TRACE(name);
        CtPage page;
        BuildTemplatePage(Shipped(name), root, page);
        const QList<QStringList> rows = AllRows(page);
        ASSERT_EQ(rows.size(), 10);
        EXPECT_EQ(rows[2], (QStringList{"Шифр", "Наименование", "Ед. изм.", "Расход", "Изменение"}));
        EXPECT_EQ(rows[3], (QStringList{"Сборник 1", ""}));
        EXPECT_EQ(rows[4], (QStringList{"Таблица 1", "Изменено"}));
        EXPECT_EQ(rows[5], (QStringList{"", "Прежнее наименование: Таблица прежняя"}));
        EXPECT_EQ(rows[6], (QStringList{"Е01-01-001-01", "Разработка грунта", "1000 м3", "", ""}));
        EXPECT_EQ(rows[7], (QStringList{"З1-0045", "Затраты труда", "чел.-ч", "124.38", ""}));
        EXPECT_EQ(rows[8], (QStringList{"Таблица 2", "Добавлено"}));
        EXPECT_EQ(rows[9], (QStringList{"Таблица 3", "Исключено"}));
    }
}

} // namespace
