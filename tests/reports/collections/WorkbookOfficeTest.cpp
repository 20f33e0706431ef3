// The unit-rate workbook by regions as LibreOffice Calc reads it: the sheets
// in region order, the turned region names, the norm's cells merged down
// over its five rows and an empty cell for a zero.

#include "reportengine/OfficeConversion.h"

#include "SborFixture.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Feedback.h"
#include "reports/collections/CtExcelOutFrmVypuskWorkHoriz.h"
#include "support/TestUi.h"

#include <QMap>
#include <QXmlStreamReader>

#include "support/RequiredTool.h"
#include <gtest/gtest.h>

using namespace PrintSbor;
using sbor_fixture::Builder;
using sbor_fixture::Costs;
using testing_support::u8;

namespace {

// A flat ODS document: sheets in order, cells by (row, column) from 1 with
// their spans, and the rotation of each cell style.
struct Ods {
    struct Cell {
        QString text, style;
        int across = 1, down = 1;
    };
    QStringList sheets;
    // Sparse: a position that was not stored reads as a default cell, with empty text and spans of
    // 1.
    QMap<QString, QMap<QPair<int, int>, Cell>> cells;
    QMap<QString, QString> rotation; // cell style -> style:rotation-angle

    // Reads the document in one pass, keeping the current style, sheet, row and column as it goes.
    // A cell keeps the name of its style, and the caller looks up the turn in rotation afterwards.
    static Ods read(const QString& xml)
    {
        Ods d;
        QXmlStreamReader r(xml);
        QString style, sheet;
        QStringList columnStyles;
        int row = 0, column = 0;
        // Set while inside a stored cell and null elsewhere, so text outside cells and in covered
        // cells is dropped.
        Cell* current = nullptr;
        const auto attr = [&](const char* name) { return r.attributes().value(QLatin1String(name)).toString(); };
        while (!r.atEnd()) {
            r.readNext();
            const QStringView name = r.qualifiedName();
            if (r.isStartElement()) {
                if (name == u"style:style") {
                    style = attr("style:name");
                } else if (name == u"style:table-cell-properties") {
                    // A style without the attribute gets no entry, so looking it up gives an empty
                    // string, not "0".
                    if (r.attributes().hasAttribute(QLatin1String("style:rotation-angle")))
                        d.rotation[style] = attr("style:rotation-angle");
                } else if (name == u"table:table") {
                    sheet = attr("table:name");
                    d.sheets << sheet;
                    row = 0;
                    columnStyles.clear();
                } else if (name == u"table:table-column") {
                    // A missing attribute converts to 0, and qMax makes that one column. The list
                    // gets one entry for each real column so that it can be indexed by position.
                    const int repeat = qMax(1, attr("table:number-columns-repeated").toInt());
                    for (int i = 0; i < repeat; ++i)
                        columnStyles << attr("table:default-cell-style-name");
                } else if (name == u"table:table-row") {
                    ++row;
                    column = 0;
                } else if (name == u"table:table-cell" || name == u"table:covered-table-cell") {
                    const int repeat = qMax(1, attr("table:number-columns-repeated").toInt());
                    current = nullptr;
                    if (name == u"table:table-cell") {
                        // A run of equal cells is stored once, at its first column. With a run of
                        // 3 at the start of a row, the cell goes to column 1 and the next one to
                        // column 4.
                        Cell& c = d.cells[sheet][{row, column + 1}];
                        QString own = attr("table:style-name");
                        // A cell without a style of its own takes the default of its column. Here
                        // column is still the zero-based place of this cell, and past the end of
                        // the list value() gives an empty name.
                        if (own.isEmpty())
                            own = columnStyles.value(column);
                        c = {QString(), own, qMax(1, attr("table:number-columns-spanned").toInt()),
                             qMax(1, attr("table:number-rows-spanned").toInt())};
                        current = &c;
                    }
                    // Covered cells advance the count too; otherwise a cell to the right of a
                    // merged one would land too far left.
                    column += repeat;
                }
            } else if (r.isCharacters() && !r.isWhitespace() && current) {
                // The reader may deliver the text of one cell in several pieces, so they are
                // joined.
                current->text += r.text();
            } else if (r.isEndElement() && (name == u"table:table-cell" || name == u"table:covered-table-cell")) {
                current = nullptr;
            }
        }
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        return d;
    }
};

} // namespace

TEST(UnitRateWorkbookInOffice, SheetsTurnedNamesAndMergedNorms)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    ui::Feedback feedback;

    // Three regions, two a sheet: the codes "77" and "50" sort after "01-Т",
    // yet the sheets stand in region order.
    CSbornik s;
    // The costs are listed by region number, 0 to 2. The five numbers of a region fill the five
    // rows of the norm downwards: 1234.5, 0, 10, 0 and 1 go to rows 8 to 12.
    Builder(s)
        .region(u8("Регион: Москва, зона 1"), "77")
        .region(u8("Регион: Тверь"), "50")
        .region(u8("Регион: Клин"), u8("01-Т"))
        .heading('R', u8("Раздел 1"))
        .table(u8("Т01-01-001"), u8("Разработка грунта"), u8("1000 м3"))
        .norm(u8("Е01-01-001-1"), u8("Экскаватор"),
              {{0, Costs{1234.5L, 0, 10, 0, 1}}, {1, Costs{2, 0, 0, 0, 0}}, {2, Costs{3, 0, 0, 0, 0}}});
    const QString ini = dir.file("kalmora.ini");
    {
        // The inner block closes the file, and so writes it out, before the form reads it.
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two regions a sheet split the three into 2 + 1, which gives the two sheets checked
        // below.
        f.write("[CtExcelOutFrmVypuskWorkHoriz_1]\r\nWSheetRayonCount=2\r\n");
    }
    CtExcelOutFrmVypuskWorkHoriz form(feedback, dir.file("form.xml"), s, nullptr, false, nullptr);
    form.SetParamFiles(ini, ini);
    ASSERT_TRUE(form.Run());
    ui::installDesktop(nullptr);

    QString error;
    // The last argument names the import filter, so the XML is opened as a spreadsheet and not by
    // a guess from its content.
    const QStringList texts = office::convert({form.WrittenFile()}, QStringLiteral("fods"), dir.path(), error,
                                              QStringLiteral("MS Excel 2003 XML"));
    // Has to stop the test here, because texts[0] is read next; the converter's own message
    // explains the failure.
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    const Ods ods = Ods::read(texts[0]);
    // A sheet is named by its first and last region code, or by the one code if it holds a single
    // region.
    ASSERT_EQ(ods.sheets, (QStringList{u8("77 ... 50"), u8("01-Т")}));

    // value() returns a copy, and binding it to a const reference keeps that copy alive to the end
    // of the test.
    const auto& first = ods.cells.value(u8("77 ... 50"));
    // The region names on row 2 from column F, turned; their codes below.
    EXPECT_EQ(first.value({2, 6}).text, u8("Москва"));
    EXPECT_EQ(first.value({2, 7}).text, u8("Тверь"));
    // The angle belongs to the style, so it is found through the style name of the cell.
    EXPECT_EQ(ods.rotation.value(first.value({2, 6}).style), QStringLiteral("90"));
    EXPECT_EQ(first.value({3, 7}).text, QStringLiteral("50"));
    // The numbers in this row run on across sheets: 5 for the second region here, then 6 for the
    // first region of the next sheet.
    EXPECT_EQ(first.value({4, 7}).text, QStringLiteral("5"));
    // The norm from row 8: code and name over its five rows, the labels.
    EXPECT_EQ(first.value({8, 1}).text, u8("01-01-001-1"));
    // One cell spans rows 8 to 12. The letter in front of the norm's code is not printed.
    EXPECT_EQ(first.value({8, 1}).down, 5);
    EXPECT_EQ(first.value({8, 2}).text, u8("Экскаватор"));
    // The name takes columns 2 and 3 beside the code, so the labels start at column 4.
    EXPECT_EQ(first.value({8, 2}).across, 2);
    EXPECT_EQ(first.value({8, 2}).down, 5);
    EXPECT_EQ(first.value({9, 4}).text, u8("В том числе, руб."));
    // This label starts one row below the total and covers the remaining rows, 9 to 12.
    EXPECT_EQ(first.value({9, 4}).down, 4);
    EXPECT_EQ(first.value({10, 5}).text, u8("эксплуатация машин (всего)"));
    // The text as displayed, with a space between thousands and a decimal comma, not the stored
    // number.
    EXPECT_EQ(first.value({8, 6}).text, u8("1 234,50"));
    EXPECT_EQ(first.value({9, 6}).text, QString()) << "zero is an empty cell";
    EXPECT_EQ(first.value({10, 6}).text, u8("10,00"));
    EXPECT_EQ(first.value({12, 6}).text, u8("1,00"));

    const auto& second = ods.cells.value(u8("01-Т"));
    // The third region starts again at column F, with its own cost of 3 in row 8.
    EXPECT_EQ(second.value({2, 6}).text, u8("Клин"));
    EXPECT_EQ(second.value({4, 6}).text, QStringLiteral("6"));
    EXPECT_EQ(second.value({8, 6}).text, u8("3,00"));
}
