// The index forms over an index file of 100,000 records (a heading every
// 50, one region, the collections of the five groups): the short form and
// the four extended forms, each read, laid out and written as RTF.
#include "indices/CcIndexReport.h"
#include "indices/IndexLevels.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Builds the file only when it is not there yet, so the runs for the five forms share one. An
// existing file is returned as it is, whatever number of records is asked for.
QString MakeIndexFile(const QString& folder, int records)
{
    const QString path = QDir(folder).filePath(QStringLiteral("ind.dbf"));
    if (QFile::exists(path))
        return path;
    QList<dbf::FieldDef> fields{{"VID", 'C', 1, 0}, {"NORM", 'C', 50, 0}, {"RAYON", 'C', 10, 0}, {"NAIM", 'C', 254, 0}};
    for (int i = 1; i <= 6; ++i)
        fields.append({QStringLiteral("IND_%1").arg(i), 'C', 20, 0});
    dbf::createTable(path, fields);
    dbf::Table table;
    table.SetTableName(path);
    table.Open();
    // The letters change every 25,000 records, so the first half of the 100,000 is all "Е",
    // followed by a quarter each of "Б" and "Ц".
    const char16_t* groups[] = {u"Е", u"Е", u"Б", u"Ц"};
    for (int r = 0; r < records; ++r) {
        table.Append();
        // Record 0 is the title and the records 1, 51, 101 and so on are headings, numbered from
        // 0: record 51 is "Раздел 1". In 100,000 records that makes 2,000 headings and 97,999
        // index rows.
        if (r == 0) {
            table.FieldByName("VID").SetAsText(QStringLiteral("r"));
            table.FieldByName("NAIM").SetAsText(QStringLiteral("Индексы по каждой единичной позиции"));
        } else if (r % 50 == 1) {
            table.FieldByName("VID").SetAsText(QStringLiteral("r"));
            table.FieldByName("NAIM").SetAsText(QStringLiteral("Раздел %1. Земляные работы").arg(r / 50));
        } else {
            table.FieldByName("VID").SetAsText(QStringLiteral("i"));
            table.FieldByName("NORM").SetAsText(QString::fromUtf16(groups[(r / 25000) % 4]) +
                                                QStringLiteral("%1").arg(r % 100, 2, 10, QChar(u'0')));
            table.FieldByName("RAYON").SetAsText(QStringLiteral("01"));
            table.FieldByName("NAIM").SetAsText(QStringLiteral("Разработка грунта, позиция %1").arg(r));
            // The six values differ by column and repeat every seven records: record 10 has 1.00 +
            // 0.22 + 3 = 4.22 in IND_2.
            for (int i = 1; i <= 6; ++i)
                table.FieldByName(QStringLiteral("IND_%1").arg(i))
                    .SetAsText(QString::number(1.0 + i * 0.11 + r % 7, 'f', 2));
        }
        table.Post();
    }
    // Closed before the path is handed out, as the report opens the file by name.
    table.Close();
    return path;
}

void BM_IndexForm(benchmark::State& state)
{
    // Static, so the folder and the index file in it last through the runs of all forms and are
    // removed when the process ends.
    static QTemporaryDir dir;
    const QString path = MakeIndexFile(dir.path(), 100000);
    const QString out = dir.filePath(QStringLiteral("out"));
    for (auto _ : state) {
        // A new report for each iteration, with the titles added again before WriteLevel, so
        // nothing carries over from the last one.
        CcIndexReport report;
        for (const QString& title : indices::LevelNames())
            report.AddTitle(title);
        const QString document = report.WriteLevel(int(state.range(0)), path, out);
        if (document.isEmpty())
            state.SkipWithError("not written");
        // The removal falls inside the timed loop; it leaves the output folder without the
        // document for the next iteration.
        QFile::remove(document);
    }
}
// 0 short, 1 contents, 2 collections, 3 table, 4 each position.
BENCHMARK(BM_IndexForm)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
