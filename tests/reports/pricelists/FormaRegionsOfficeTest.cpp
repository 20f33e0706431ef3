// The price lists of several regions as LibreOffice reads them: "Forma1_Vertical"
// converted to flat ODF (the resource cells merged down over the region rows,
// the bold rows of the rule), "Forma1_Gorizont" (the region columns) and the
// workbook converted to flat ODS (the sheets in order, the merged headings,
// "-" for zero).

#include "reportengine/OfficeConversion.h"
#include "reports/pricelists/CtExcelOutFrmVypuskWithRayonHoriz.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayon.h"
#include "reports/pricelists/CtOutFrmVypuskWithRayonHoriz.h"

#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <QMap>
#include <QXmlStreamReader>

#include "support/RequiredTool.h"
#include <gtest/gtest.h>

using namespace LocalSmetaCalculation;
using testing_support::u8;

namespace {

// The cells of an ODF document's tables: row and column from 1, text, spans,
// and whether any text of the cell is bold.
struct OdfCell {
    // The spans are kept as the attribute's text, which is empty for a cell that is not merged;
    // the tests therefore compare them with strings such as "3".
    QString text, across, down, style;
    bool bold = false;
};
struct Odf {
    QStringList sheets;
    QMap<QString, QMap<QPair<int, int>, OdfCell>> cells; // table -> (row, column) -> cell

    // Reads styles and cells in one pass. This works because flat ODF puts the styles before the
    // body, so the bold ones are known by the time a cell refers to them.
    static Odf read(const QString& xml)
    {
        Odf d;
        QMap<QString, bool> boldStyles;
        QXmlStreamReader r(xml);
        QString style, table;
        int row = 0, column = 0, depth = 0;
        OdfCell* current = nullptr;
        // Looks at the element the reader is on now, so it is of use until the next readNext(). An
        // absent attribute gives an empty string.
        const auto attr = [&](const char* name) { return r.attributes().value(QLatin1String(name)).toString(); };
        while (!r.atEnd()) {
            r.readNext();
            const QStringView name = r.qualifiedName();
            if (r.isStartElement()) {
                if (name == u"style:style") {
                    // The text properties are a child element without a name of their own, so the
                    // name of the enclosing style is remembered for them.
                    style = attr("style:name");
                } else if (name == u"style:text-properties" && attr("fo:font-weight") == u"bold") {
                    boldStyles[style] = true;
                } else if (name == u"table:table") {
                    // Tables nested in a cell raise the depth but are not listed, and their rows
                    // and cells do not disturb the numbering of the outer table.
                    if (depth++ == 0) {
                        table = attr("table:name");
                        d.sheets << table;
                        row = 0;
                    }
                } else if (name == u"table:table-row" && depth == 1) {
                    ++row;
                    column = 0;
                } else if ((name == u"table:table-cell" || name == u"table:covered-table-cell") && depth == 1) {
                    // An absent repeat count converts to 0, which is raised to 1. A repeated cell
                    // is recorded once, at its first column, but moves the count on by all its
                    // columns: with a repeat of 3 at column 2, the next cell is column 5.
                    const int repeat = qMax(1, attr("table:number-columns-repeated").toInt());
                    current = nullptr;
                    if (name == u"table:table-cell") {
                        // The pointer to this entry stays valid while further cells are added,
                        // because a map keeps its nodes in place on insertion.
                        OdfCell& c = d.cells[table][{row, column + 1}];
                        c = {QString(), attr("table:number-columns-spanned"), attr("table:number-rows-spanned"),
                             attr("table:style-name")};
                        current = &c;
                    }
                    // Cells covered by a merge get no entry but still count as columns. Without
                    // this, everything to the right of a merged cell would move left in the rows
                    // below it.
                    column += repeat;
                } else if (current && (name == u"text:p" || name == u"text:span")) {
                    // One bold paragraph or span is enough to make the whole cell count as bold.
                    // Only styles that state the weight themselves are known here; one that
                    // inherits it is not.
                    if (boldStyles.value(attr("text:style-name")))
                        current->bold = true;
                }
            } else if (r.isCharacters() && !r.isWhitespace() && current) {
                current->text += r.text();
            } else if (r.isEndElement()) {
                if (name == u"table:table")
                    --depth;
                else if (name == u"table:table-cell" || name == u"table:covered-table-cell")
                    current = nullptr;
            }
        }
        // The loop also ends at a syntax error, which would leave a half-read document looking
        // like a short one.
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        return d;
    }
    // The table, row and column of the first cell holding the text; row 0 when none.
    struct Place {
        // Positions count from 1, which leaves row 0 free to mean "not found". right() and down()
        // return a new place, and right(-1) is the cell to the left.
        QString table;
        int row = 0, column = 0;
        Place right(int n) const { return {table, row, column + n}; }
        Place down(int n) const { return {table, row + n, column}; }
    };
    // Compares the whole text of a cell. Tables are searched in the order of their names and cells
    // row by row, so the first match is the topmost one.
    Place find(const QString& text) const
    {
        for (auto t = cells.begin(); t != cells.end(); ++t)
            for (auto it = t->begin(); it != t->end(); ++it)
                if (it->text == text)
                    return {t.key(), it.key().first, it.key().second};
        return {};
    }
    // A place without an entry, such as one covered by a merge, gives an empty cell, so a wrong
    // position shows up as a failed comparison and not as a crash.
    OdfCell at(const Place& p) const { return cells.value(p.table).value({p.row, p.column}); }
};

struct Region {
    const char* code;
    long double c1, c2;
};

// Regions are stored in list order from index 0. The region code goes through u8 as the names do,
// because one of the codes is a Cyrillic word.
void addRegionsResource(CcSbornik& tree, const char* kod, const char* name, std::initializer_list<Region> regions)
{
    CcSbornikResource res(&tree);
    res.SetKod(u8(kod));
    res.SetNaim(u8(name));
    res.SetEdIzm("т");
    res.SetNomerPP("5");
    int i = 0;
    for (const Region& r : regions) {
        CcRayon rayon;
        rayon.GetPrices().SetValue(1, r.c1);
        rayon.GetPrices().SetValue(2, r.c2);
        rayon.SetKod(u8(r.code));
        res.GetRayons().Set(i++, rayon);
    }
    tree.AddElement(&res);
}

} // namespace

TEST(FormaRegionsOffice, DownTheResourceCellsSpanTheRegionRowsAndTheRuleIsBold)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CcSbornik tree;
    tree.SetLetter(kLetterMachines);
    tree.SetRayonCount(3);
    // The second and third regions are chosen for the bold rule, "III" and a name beginning with
    // Ф, while "01" must stay plain.
    addRegionsResource(tree, "021101", "Краны башенные",
                       {{"01", 150.5L, 40.0L}, {"III", 151.0L, 41.0L}, {"Фрунзе", 1.0L, 2.0L}});
    addRegionsResource(tree, "021102", "Краны козловые",
                       {{"01", 1234.5L, 0.0L}, {"III", 3.0L, 4.0L}, {"Фрунзе", 5.0L, 6.0L}});
    const QString down = dir.file("down.rtf"), across = dir.file("across.rtf");
    CtOutFrmVypuskWithRayon vertical(feedback, down, tree, nullptr);
    ASSERT_TRUE(vertical.Run());
    CtOutFrmVypuskWithRayonHoriz horizontal(feedback, across, tree, nullptr);
    ASSERT_TRUE(horizontal.Run());

    QString error;
    const QStringList xml = office::convert({down, across}, QStringLiteral("fodt"), dir.path(), error);
    ASSERT_EQ(xml.size(), 2) << error.toStdString();
    const Odf d = Odf::read(xml[0]);
    for (const char* name : {"Краны башенные", "Краны козловые"}) {
        const auto place = d.find(u8(name));
        ASSERT_GT(place.row, 0) << name;
        EXPECT_EQ(d.at(place).down, QString("3")) << name << ": merged over its three region rows";
        EXPECT_EQ(d.at(place.right(-1)).down, QString("3")) << "the code too";
        // The region column lies directly right of the name and the first price right of that.
        // Stepping down from here keeps the column, since the covered cells beside it are counted.
        const auto region = place.right(1);
        EXPECT_EQ(d.at(region).text, QString("01"));
        EXPECT_FALSE(d.at(region).bold);
        EXPECT_EQ(d.at(region.down(1)).text, QString("III"));
        EXPECT_TRUE(d.at(region.down(1)).bold);
        EXPECT_TRUE(d.at(region.down(1).right(1)).bold) << "and its prices";
        EXPECT_TRUE(d.at(region.down(2)).bold) << "a region beginning with Ф";
    }
    const auto second = d.find(u8("Краны козловые"));
    // The vertical form writes a decimal point where the horizontal one below writes a comma.
    EXPECT_EQ(d.at(second.right(2)).text, QString("1 234.50"));

    // The results come in the order of the input files, so index 1 is the horizontal form.
    const Odf a = Odf::read(xml[1]);
    const auto title = a.find(u8("Цена (руб.) по районам"));
    ASSERT_GT(title.row, 0);
    EXPECT_EQ(a.at(title).across, QString("3")) << "the region title over the three region columns";
    const auto cranes = a.find(u8("Краны башенные"));
    ASSERT_GT(cranes.row, 0);
    EXPECT_EQ(a.at(cranes.right(1)).text, QString("150,50"));
    // Each resource takes two rows here: the cost of key 1 beside the name, and the wage of key 2
    // one row lower in the same region column.
    EXPECT_EQ(a.at(cranes.down(1).right(1)).text, QString("40,00"));
}

TEST(FormaRegionsOffice, TheWorkbookSheetsInOrderMergedHeadingsAndADashForZero)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    // A successful run opens the finished workbook, so a scripted desktop has to be in place
    // before Run or a real program could be started.
    ui::installDesktop(&desktop);
    ui::Feedback feedback;
    CcSbornik tree;
    tree.SetLetter(kLetterMaterials);
    tree.SetRayonCount(2);
    addRegionsResource(tree, "С101-0001", "Цемент", {{"01", 12345.6L, 1000.0L}, {"02", 0.0L, 7.0L}});
    addRegionsResource(tree, "Х021101", "Краны", {{"01", 150.5L, 0.0L}, {"02", 1.0L, 2.0L}});
    addRegionsResource(tree, "З1-100", "Рабочий", {{"01", 9.62L, 0.0L}, {"02", 10.0L, 0.0L}});
    CtExcelOutFrmVypuskWithRayonHoriz form(feedback, dir.file("forma.rtf"), tree, nullptr, false);
    ASSERT_TRUE(form.Run());
    ui::installDesktop(nullptr);

    QString error;
    // The import filter is named explicitly so that the file is read as a spreadsheet in Excel's
    // 2003 XML format and not judged by its content or extension.
    const QStringList xml = office::convert({form.WrittenFile}, QStringLiteral("fods"), dir.path(), error,
                                            QStringLiteral("MS Excel 2003 XML"));
    ASSERT_EQ(xml.size(), 1) << error.toStdString();
    const Odf d = Odf::read(xml[0]);
    // The tree has no resource of the others category, so that sheet is not made at all.
    EXPECT_EQ(d.sheets, QStringList({"Заработная плата", "Материалы", "Машины и механизмы"}));
    const auto& m = d.cells.value(u8("Материалы"));
    EXPECT_EQ(m.value({1, 1}).text, u8("№ п.п."));
    // ODF counts the whole span, so 4 rows here are the same merge that the workbook's own XML
    // states as 3 additional ones.
    EXPECT_EQ(m.value({1, 1}).down, QString("4"));
    EXPECT_EQ(m.value({1, 6}).text, u8("Цена (руб.) по районам"));
    EXPECT_EQ(m.value({1, 6}).across, QString("2"));
    EXPECT_EQ(m.value({2, 6}).text, QString("01"));
    // The tree has no headings, so the first resource follows the five header rows directly, in
    // row 6, with its second price row in row 7.
    EXPECT_EQ(m.value({6, 3}).text, u8("Цемент"));
    EXPECT_EQ(m.value({6, 3}).down, QString("2"));
    EXPECT_EQ(m.value({6, 6}).text, u8("12 345,60"));
    EXPECT_EQ(m.value({6, 7}).text, QString("-"));
    EXPECT_EQ(m.value({7, 6}).text, u8("1 000,00"));
    EXPECT_EQ(m.value({7, 7}).text, u8("7,00"));
    const auto& x = d.cells.value(u8("Машины и механизмы"));
    // Row 7 is the second price row of the crane, and column 5 its first region, as this sheet has
    // no mass column.
    EXPECT_EQ(x.value({7, 5}).text, QString("-")) << "the machinists' wage of zero";
    const auto& l = d.cells.value(u8("Заработная плата"));
    EXPECT_EQ(l.value({1, 5}).across, QString("2"));
    // The labour sheet has two header rows and the column numbers, which puts its resource in row
    // 4; column 6 is the second region.
    EXPECT_EQ(l.value({4, 6}).text, u8("10,00"));
}
