// Workbooks as LibreOffice Calc reads them: one soffice call converts the
// test's workbooks to flat ODS, which is read back for the sheets, the cells
// in their columns, the merges and the cell styles.

#include "OfficeConversion.h"

#include "reportengine/CExcelToXml.h"
#include "support/TestUi.h"

#include <QMap>
#include <QXmlStreamReader>

#include "support/RequiredTool.h"
#include <gtest/gtest.h>

using namespace nExcel;
using testing_support::u8;

namespace {

// What the test needs of a converted document, with a cell's style kept by name. Styles are looked
// up after the whole file is read, so it does not matter whether they come before the tables.
struct Ods {
    struct Cell {
        // The spans stay as the attribute's text and are empty for a cell that is not merged.
        QString text, style, across, down;
    };
    QStringList sheets;
    QMap<QString, QMap<QPair<int, int>, Cell>> cells; // sheet -> (row, column) -> cell, from 1
    QMap<QString, QMap<QString, QString>> styles;     // cell style -> properties

    // Reads the document in one pass, carrying the current style, sheet, row and column from token
    // to token. A property element belongs to the style element opened last.
    static Ods read(const QString& xml)
    {
        Ods d;
        QXmlStreamReader r(xml);
        QString style, sheet;
        QStringList columnStyles; // a cell without a style of its own takes its column's
        int row = 0, column = 0;
        Cell* current = nullptr;
        // Works on the reader's current token, so it has to be called while the reader still
        // stands on the start element.
        const auto attr = [&](const char* name) { return r.attributes().value(QLatin1String(name)).toString(); };
        while (!r.atEnd()) {
            r.readNext();
            const QStringView name = r.qualifiedName();
            if (r.isStartElement()) {
                if (name == u"style:style")
                    style = attr("style:name");
                else if (name == u"style:table-cell-properties" || name == u"style:text-properties")
                    for (const QXmlStreamAttribute& a : r.attributes())
                        d.styles[style][a.qualifiedName().toString()] = a.value().toString();
                else if (name == u"table:table") {
                    sheet = attr("table:name");
                    d.sheets << sheet;
                    row = 0;
                    columnStyles.clear();
                } else if (name == u"table:table-column") {
                    // A missing attribute converts to 0, which qMax turns into a single column.
                    const int repeat = qMax(1, attr("table:number-columns-repeated").toInt());
                    for (int i = 0; i < repeat; ++i)
                        columnStyles << attr("table:default-cell-style-name");
                } else if (name == u"table:table-row") {
                    ++row;
                    // Counts the columns already passed, so the cell about to be read has the key
                    // column + 1 and its column style sits at index column.
                    column = 0;
                } else if (name == u"table:table-cell" || name == u"table:covered-table-cell") {
                    const int repeat = qMax(1, attr("table:number-columns-repeated").toInt());
                    current = nullptr;
                    // A covered cell lies under a merge: it gets no entry and its text is dropped,
                    // but it still moves the column on. That is why a merged cell's span is not
                    // added to the column as well.
                    if (name == u"table:table-cell") {
                        // A repeated cell is recorded once, at the first of its columns.
                        Cell& c = d.cells[sheet][{row, column + 1}];
                        QString own = attr("table:style-name");
                        if (own.isEmpty())
                            own = columnStyles.value(column);
                        c = {QString(), own, attr("table:number-columns-spanned"), attr("table:number-rows-spanned")};
                        current = &c;
                    }
                    column += repeat;
                }
            } else if (r.isCharacters() && !r.isWhitespace() && current) {
                // A cell's text can arrive in several pieces, so they are joined; nothing is put
                // between paragraphs.
                current->text += r.text();
            } else if (r.isEndElement() && (name == u"table:table-cell" || name == u"table:covered-table-cell")) {
                current = nullptr;
            }
        }
        // EXPECT is used because an ASSERT returns without a value and cannot stand in a function
        // that returns one. After a parse error the part read so far is returned.
        EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
        return d;
    }
};

// The local sheet dies with the call, so the reference is fetched from the map and changes made
// through it reach the workbook.
CWorksheet& put(CExcel& excel, const QString& name)
{
    CWorksheet s;
    s.SetName(name);
    excel.Workbook().Worksheets().SetValue(name, s);
    return excel.Workbook().Worksheets().Get(name);
}

// Row and column are map keys that set the order of the cells; the place on the sheet also depends
// on merges and indexes.
CCell& text(CWorksheet& s, unsigned row, unsigned column, const QString& value)
{
    CCell& c = s.Table().Rows().Get(row).Get(column);
    c.Data().SetString(value);
    return c;
}

} // namespace

TEST(WorkbookInOffice, TwoSheetsWithMergesStylesAndHardNames)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;

    CExcel book;
    CWorksheet& materials = put(book, u8("Материалы"));
    CCell& head = text(materials, 1, 1, u8("Ресурсы района"));
    // Two further columns are covered, so the cell spans columns 1 to 3 and the converted file
    // must say 3. In the same way, a merge down of 1 is read back as 2 rows.
    head.SetMergeAcross(2);
    head.Font().Set(0, "Liberation Sans", 12, true, false, false, false, false, false);
    head.Style().Interior().colour = "#B2B2B2";
    head.Style().Interior().pattern = 1;
    text(materials, 1, 2, u8("Код")); // after the merge: column 4
    CCell& turned = text(materials, 2, 1, u8("Вертикально"));
    turned.Alignment().Rotate() = 90;
    turned.SetMergeDown(1);
    CCell& jump = text(materials, 2, 2, QStringLiteral("42"));
    jump.Data().SetTypeNumber();
    // The index overrides the key: the second cell of the row lands in column 6.
    jump.SetIndex(6);
    text(put(book, u8("Прочие")), 1, 1, u8("Прочие затраты"));

    CExcel hard;
    CWorksheet& amp = put(hard, QStringLiteral("A&B"));
    // The control character may not appear in XML 1.0, so it has to vanish and leave "y & <z>".
    // The escape ends before y because y is not a hex digit.
    text(amp, 1, 1, QStringLiteral("\x01y & <z>"));
    text(amp, 1, 2, QStringLiteral("\"q\""));

    // The writer gives the workbook a name of its own, so the conversion below asks FileName() and
    // does not use a.rtf or b.rtf.
    CExcelToXml first(Str::CStr(dir.file(QStringLiteral("a.rtf"))), [] { return std::uint64_t(0x10); });
    CExcelToXml second(Str::CStr(dir.file(QStringLiteral("b.rtf"))), [] { return std::uint64_t(0x20); });
    ASSERT_TRUE(first.Write(&book));
    ASSERT_TRUE(second.Write(&hard));
    QString error;
    const QStringList texts = office::convert({first.FileName(), second.FileName()}, QStringLiteral("fods"), dir.path(),
                                              error, QStringLiteral("MS Excel 2003 XML"));
    // The results are indexed below, so the test stops here with the converter's error if either
    // is missing.
    ASSERT_EQ(texts.size(), 2) << error.toStdString();

    const Ods one = Ods::read(texts[0]);
    EXPECT_EQ(one.sheets, (QStringList{u8("Материалы"), u8("Прочие")}));
    const auto& m = one.cells.value(u8("Материалы"));
    const Ods::Cell a1 = m.value({1, 1});
    EXPECT_EQ(a1.text, u8("Ресурсы района"));
    EXPECT_EQ(a1.across, QStringLiteral("3"));
    EXPECT_EQ(m.value({1, 4}).text, u8("Код"));
    const Ods::Cell a2 = m.value({2, 1});
    EXPECT_EQ(a2.text, u8("Вертикально"));
    EXPECT_EQ(a2.down, QStringLiteral("2"));
    EXPECT_EQ(m.value({2, 6}).text, QStringLiteral("42"));
    EXPECT_EQ(one.cells.value(u8("Прочие")).value({1, 1}).text, u8("Прочие затраты"));
    const auto& headStyle = one.styles.value(a1.style);
    // Lower case is forced because the case in which the colour's hex digits are written does not
    // matter.
    EXPECT_EQ(headStyle.value(QStringLiteral("fo:background-color")).toLower(), QStringLiteral("#b2b2b2"));
    EXPECT_EQ(headStyle.value(QStringLiteral("fo:font-weight")), QStringLiteral("bold"));
    EXPECT_EQ(one.styles.value(a2.style).value(QStringLiteral("style:rotation-angle")), QStringLiteral("90"));

    const Ods two = Ods::read(texts[1]);
    EXPECT_EQ(two.sheets, QStringList{QStringLiteral("A&B")});
    EXPECT_EQ(two.cells.value(QStringLiteral("A&B")).value({1, 1}).text, QStringLiteral("y & <z>"));
    EXPECT_EQ(two.cells.value(QStringLiteral("A&B")).value({1, 2}).text, QStringLiteral("\"q\""));
}
