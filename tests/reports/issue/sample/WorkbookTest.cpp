// The workbook of "NBSampleRes.xml" read back by an XML parser: the sample of
// demo base G in one region gives one row a resource with the cells of its
// line in the dump golden/demo_sample.py works out; the additions' rows carry
// their state in words, the sample's none.

#include "core/CcReportElement.h"
#include "platform/ui/Desktop.h"
#include "reports/issue/sample/ResourceSample.h"
#include "reports/library/LinkedReportAction.h"
#include "reports/library/ReportBridge.h"
#include "support/DemoBaseFixture.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace sample_workbook_test {

using testing_support::u8;

// The rows of a SpreadsheetML workbook, each its cells' texts.
QList<QStringList> WorkbookRows(const QString& path)
{
    // The reader goes forward once and acts on start tags alone: Row opens a list, Cell adds an
    // empty text to the last list, Data fills that text.
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    QXmlStreamReader xml(&f);
    QList<QStringList> rows;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"Row") {
            rows.append(QStringList());
        } else if (xml.name() == u"Cell" && !rows.isEmpty()) {
            // A cell may carry a one-based Index when the columns before it were left out. Blanks
            // are added up to Index - 1, so the cell lands in its true column: with one cell read
            // and Index 4, two blanks bring the size to 3 and the cell becomes the fourth.
            const QString index =
                xml.attributes()
                    .value(QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet"), QStringLiteral("Index"))
                    .toString();
            if (!index.isEmpty())
                while (rows.back().size() < index.toInt() - 1)
                    rows.back().append(QString());
            // Added before any Data is seen, so a cell without Data still takes up its column.
            rows.back().append(QString());
        } else if (xml.name() == u"Data" && !rows.isEmpty() && !rows.back().isEmpty()) {
            rows.back().back() = xml.readElementText();
        }
    }
    // The loop also ends on malformed XML, since atEnd() is true after an error; this check tells
    // that from a real end.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Blank cells at the end carry nothing to compare, so they go. A row of blanks alone stays in
    // the list, but empty.
    for (QStringList& r : rows)
        while (!r.isEmpty() && r.back().isEmpty())
            r.removeLast();
    return rows;
}

class SampleWorkbook : public testing_support::DemoBaseFixture {};

TEST_F(SampleWorkbook, OneRowAResourceAndTheStateOfAdditionsInWords)
{
    open('G');
    ui::ScriptedDesktop desktop;
    ui::installDesktop(&desktop);
    testing_support::TempDir dir;
    const QString out = dir.file("DOC");
    LinkedReportHost host;
    const ReportFolders folders{QString(),
                                testing_support::sourceDir() + QStringLiteral("/src/reports/library/templates"),
                                QStringLiteral("NBSampleRes.xml"),
                                QString(),
                                out,
                                out};
    resource_sample::Params p;
    p.settings.VidDiapason = 1;
    const std::optional<resource_sample::Sample> sample =
        resource_sample::Gather(*form, p, {listedRegion(QStringLiteral("01"))});
    ASSERT_TRUE(sample);
    ASSERT_TRUE(CreateReportFromDLL(host, resource_sample::Tree(*sample).get(), folders));
    // The name is kept because the additions go to the same folder later and are found by leaving
    // this file out.
    const QStringList written = QDir(out).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    const QList<QStringList> rows = WorkbookRows(QDir(out).filePath(written.front()));

    QFile f(testing_support::sourceDir() + QStringLiteral("/tests/reports/issue/sample/golden/sample_all.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QStringList> expected;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        // Only the first "=" parts key from value, so "Name=a=b" gives "a=b".
        QMap<QString, QString> a;
        for (const QString& pair : line.mid(5).split(QStringLiteral("; ")))
            a[pair.section(u'=', 0, 0)] = pair.section(u'=', 1);
        // A "1 " line with a Code starts a row of five texts; each "2 " line adds two prices to
        // the latest row, so it must come after one.
        if (line.startsWith(u"1 ") && a.contains(QStringLiteral("Code")))
            expected << QStringList{a["Code"], a["CodeSrc"], a["CodeAlt"], a["Name"], a["EdIzm"]};
        else if (line.startsWith(u"2 "))
            expected.back() << a["C1"] << a["C2"];
    }
    // Cut the same way as the workbook's rows, or a resource without prices would differ by its
    // empty ends.
    for (QStringList& r : expected)
        while (!r.isEmpty() && r.back().isEmpty())
            r.removeLast();
    QList<QStringList> resources;
    // A resource row reaches at least the unit, its fifth cell, and has a digit second in its
    // code, as in "С101-0001".
    for (const QStringList& r : rows)
        if (r.size() >= 5 && !r[0].isEmpty() && r[0][1].isDigit())
            resources << r;
    EXPECT_EQ(resources, expected);
    EXPECT_FALSE(rows.contains(QStringList{u8("Состояние")}));
    for (const QStringList& r : rows)
        EXPECT_FALSE(r.contains(u8("Состояние")));

    // Additions: "Состояние" after the unit, the states in words.
    CcReportElement addon;
    reporttree::AddSampleRayons(addon, {{u8("Московская область"), QStringLiteral("01"), QString()}});
    reporttree::AddSampleResurs(addon, {u8("С1-1"), {}, {}, u8("Бетон"), u8("м3"), {{2, 0}}}, QStringLiteral("Add"));
    reporttree::AddSampleResurs(addon, {u8("С1-2"), {}, {}, u8("Бетон"), u8("м3"), {{3, 0}}}, QStringLiteral("Change"));
    // Without prices the row ends at its state once the blanks are cut.
    reporttree::AddSampleResurs(addon, {u8("С1-3"), {}, {}, u8("Бетон"), u8("м3"), {}}, QStringLiteral("Delete"));
    addon.SetAttribute(QStringLiteral("IsAddon"), QStringLiteral("1"));
    ASSERT_TRUE(CreateReportFromDLL(host, &addon, folders));
    ui::installDesktop(nullptr);
    QStringList both = QDir(out).entryList(QDir::Files);
    both.removeAll(written.front());
    ASSERT_EQ(both.size(), 1);
    QList<QStringList> states;
    bool captioned = false;
    for (const QStringList& r : WorkbookRows(QDir(out).filePath(both.front()))) {
        // Index 5 is the cell after the unit. The size is tested first because cut rows may be
        // shorter.
        captioned |= r.size() > 5 && r[5] == u8("Состояние");
        if (r.size() > 5 && r[0].startsWith(u8("С1-")))
            states << r.mid(5);
    }
    EXPECT_TRUE(captioned);
    // The second price of 0 leaves no text, so "2" and "3" close their rows.
    EXPECT_EQ(states, (QList<QStringList>{{u8("Добавлен"), "2"}, {u8("Изменен"), "3"}, {u8("Удален")}}));
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

} // namespace sample_workbook_test
