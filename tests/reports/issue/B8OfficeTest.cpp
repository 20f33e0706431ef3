// The workbook of the collection release program as LibreOffice reads it
// (label libreoffice): converted to CSV, every rate of the node has the
// costs the position card gives it in the current region, and the title and
// the table's heading stand above them. The workbook as a whole is checked
// against the base's tables (tests/support/doccheck.py) in that region.
#include "B8ProgramFixture.h"

#include "../../reportengine/OfficeConversion.h"

#include "support/DocCheck.h"
#include "support/RequiredTool.h"
#include <QFile>

namespace {

using namespace b8_test;

// The CSV rows LibreOffice writes (asked for UTF-8, comma separated, texts
// quoted).
QList<QStringList> csvRows(const QString& text)
{
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                cell += c, ++i;
            else if (c == u'"')
                quoted = false;
            else
                cell += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << cell;
            cell.clear();
        } else if (c == u'\n') {
            row << cell;
            cell.clear();
            while (!row.isEmpty() && row.last().isEmpty())
                row.removeLast();
            rows << row;
            row.clear();
        } else if (c != u'\r') {
            cell += c;
        }
    }
    return rows;
}

TEST_F(B8Program, LibreOfficeReadsTheCostsOfEveryRate)
{
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    writeExchange();
    ASSERT_EQ(runProgram(), 0);
    QString error;
    const QStringList csv =
        office::convert({workbook()}, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                        root + QStringLiteral("/office"), error, QStringLiteral("MS Excel 2003 XML"));
    ASSERT_EQ(csv.size(), 1) << error.toStdString();
    const QList<QStringList> rows = csvRows(csv[0]);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[0].value(0), QStringLiteral("Сборник"));
    EXPECT_EQ(rows[2].value(0), plan.nodes[size_t(node)].name.trimmed());
    int seen = 0;
    for (const QStringList& row : rows) {
        if (!rates.count(row.value(0)))
            continue;
        ++seen;
        const QStringList costs = cardCosts(row[0]);
        ASSERT_GE(row.size(), 9) << row.join(u'|').toStdString();
        for (int k = 0; k < 6; ++k)
            EXPECT_DOUBLE_EQ(row[3 + k].toDouble(), costs[k].toDouble()) << row[0].toStdString() << " column " << k;
    }
    EXPECT_EQ(seen, int(rates.size()));
    EXPECT_TRUE(testing_support::documentMatchesBase(baseFolder(), workbook(), {region.RAYON.trimmed()}));

    // The first rate's machinists' labour, its machines' hours times their
    // TRUD_4 (r_poz_c.dbf of Е01-01-001-01: Х91-0008 24.4325, Х91-0006
    // 58.5678, Х91-0007 43.0392; z_poz_x.dbf TRUD_4 1 each: 126.04), a
    // hundredth off is found.
    QFile f(workbook());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray xml = f.readAll();
    ASSERT_EQ(xml.count(">126.04<"), 1);
    xml.replace(">126.04<", ">126.05<");
    QFile wrong(root + QStringLiteral("/wrong.xls"));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly | QIODevice::Truncate));
    wrong.write(xml);
    wrong.close();
    const testing::AssertionResult found =
        testing_support::documentMatchesBase(baseFolder(), wrong.fileName(), {region.RAYON.trimmed()});
    ASSERT_FALSE(found);
    EXPECT_TRUE(QString::fromUtf8(found.message()).contains(QStringLiteral("Е01-01-001-01, number in column 10")))
        << found.message();
}

} // namespace
