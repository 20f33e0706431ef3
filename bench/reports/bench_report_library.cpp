// The report library's writer over its two kinds of tree: a collection of
// 5,165 norms (10 resources and 3 regions each) in memory through a
// collection template, and an index file of 100,000 records streamed
// through "NB_ind.xml".
#include "core/CcReportElement.h"
#include "indices/NBI_File.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/Table.h"
#include "reports/library/ReportTemplate.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The row tags and the names in braces have to match the children and attributes that
// FillCollection sets: Norm with Res and Rayon beneath it, and Code, Name, Unit, Rash and Price.
// The rows fit the six columns: a resource fills six cells, and a region row takes 1 + 1 + 3 + 1.
const char* const kCollectionTemplate = R"(<report orientation="landscape" size="8">
  <title>Сборник {Name}</title>
  <table>
    <column width="3" caption="№"/><column width="5" caption="Код"/><column width="12" caption="Наименование"/>
    <column width="3" caption="Ед. изм."/><column width="3" caption="Расход"/><column width="3" caption="Цена"/>
    <rows tag="Norm">
      <row><cell>{#}</cell><cell>{Code}</cell><cell span="all">{Name}</cell></row>
      <rows tag="Res"><row><cell>{../#}.{#}</cell><cell>{Code}</cell><cell>{Name}</cell><cell>{Unit}</cell>
        <cell>{Rash}</cell><cell></cell></row></rows>
      <rows tag="Rayon"><row><cell></cell><cell>{Code}</cell><cell span="3">{Name}</cell><cell>{Price}</cell></row></rows>
    </rows>
  </table>
</report>)";

// Each norm brings 14 elements: itself, 10 resources and 3 regions. For 5,165 norms that is 72,310
// elements below the root, all held in memory at once.
void FillCollection(CcReportElement& root, int norms)
{
    root.SetAttribute(QStringLiteral("Name"), QStringLiteral("1. Земляные работы"));
    for (int n = 0; n < norms; ++n) {
        CcReportElement& norm = root.AddChild(QStringLiteral("Norm"));
        // Three digits are a minimum: n = 7 gives 007, n = 5164 gives 5164, so every norm has a
        // code of its own.
        norm.SetAttribute(QStringLiteral("Code"), QStringLiteral("Е01-01-%1-01").arg(n, 3, 10, QChar(u'0')));
        norm.SetAttribute(QStringLiteral("Name"),
                          QStringLiteral("Разработка грунта в отвал экскаваторами, группа %1").arg(n % 6));
        for (int r = 0; r < 10; ++r) {
            CcReportElement& res = norm.AddChild(QStringLiteral("Res"));
            // Codes overlap between neighbours, as resources shared by norms would: norm 0 uses
            // 0000 to 0009, norm 1 uses 0001 to 0010. From n = 900 the sequence starts over.
            res.SetAttribute(QStringLiteral("Code"), QStringLiteral("101-%1").arg(r + n % 900, 4, 10, QChar(u'0')));
            res.SetAttribute(QStringLiteral("Name"), QStringLiteral("Бетон тяжелый, класс B%1").arg(r * 5));
            res.SetAttribute(QStringLiteral("Unit"), QStringLiteral("м3"));
            // Without a fixed number of decimals the texts differ in length: "1" for r = 0, "3.25"
            // for r = 9.
            res.SetAttribute(QStringLiteral("Rash"), QString::number(1.0 + r * 0.25));
        }
        for (int g = 0; g < 3; ++g) {
            CcReportElement& rayon = norm.AddChild(QStringLiteral("Rayon"));
            // The fixed leading zero gives two digits only while there are fewer than ten regions.
            rayon.SetAttribute(QStringLiteral("Code"), QStringLiteral("0%1").arg(g + 1));
            rayon.SetAttribute(QStringLiteral("Name"), QStringLiteral("Район %1").arg(g + 1));
            // For n = 100 and g = 2 this is 1000 + 137 + 2, written "1139.00".
            rayon.SetAttribute(QStringLiteral("Price"), QString::number(1000.0 + n * 1.37 + g, 'f', 2));
        }
    }
}

void BM_CollectionTemplate(benchmark::State& state)
{
    CcReportElement root;
    FillCollection(root, int(state.range(0)));
    ReportTemplate t;
    TemplateError error;
    // The template is parsed once, outside the loop, so the time is that of writing. A template
    // that does not parse ends the benchmark with the parser's own message.
    if (!ParseReportTemplate(kCollectionTemplate, t, error)) {
        state.SkipWithError(error.message.toStdString().c_str());
        return;
    }
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        // Each pass has a document name of its own: c0.rtf, c1.rtf, c2.rtf.
        const QString document = dir.filePath(QStringLiteral("c%1.rtf").arg(run++));
        QFile made(document);
        // The file is created first; if that fails, the writer is not called and the benchmark is
        // marked as failed.
        if (!made.open(QIODevice::WriteOnly) || !WriteTemplateReport(t, root, document))
            state.SkipWithError("not written");
        QFile::remove(document);
    }
}
BENCHMARK(BM_CollectionTemplate)->Arg(5165)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StreamedIndexFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ind.dbf"));
    // With the six index fields added below, the fields of a record take 1 + 50 + 10 + 254 + 6 *
    // 20 = 435 bytes, so 100,000 records make a table of over 43 MB.
    QList<dbf::FieldDef> fields{{"VID", 'C', 1, 0}, {"NORM", 'C', 50, 0}, {"RAYON", 'C', 10, 0}, {"NAIM", 'C', 254, 0}};
    for (int i = 1; i <= 6; ++i)
        fields.append({QStringLiteral("IND_%1").arg(i), 'C', 20, 0});
    dbf::createTable(path, fields);
    {
        // The inner block ends the life of the table object once the records are written, so it is
        // closed before NBI_File opens the same path.
        dbf::Table table;
        table.SetTableName(path);
        table.Open();
        for (int r = 0; r < state.range(0); ++r) {
            table.Append();
            // One record in 50 is a heading, starting with the first: 100,000 records hold 2,000
            // headings and 98,000 index rows.
            const bool heading = r % 50 == 0;
            table.FieldByName("VID").SetAsText(heading ? QStringLiteral("r") : QStringLiteral("i"));
            table.FieldByName("NAIM").SetAsText(heading ? QStringLiteral("Раздел %1").arg(r / 50)
                                                        : QStringLiteral("Разработка грунта, позиция %1").arg(r));
            // Headings get VID and NAIM alone; their norm, region and index fields are not set.
            if (!heading) {
                table.FieldByName("NORM").SetAsText(QStringLiteral("Е01-01-%1").arg(r, 6, 10, QChar(u'0')));
                table.FieldByName("RAYON").SetAsText(QStringLiteral("01"));
                // The bounds have to agree with the loop that defined the fields IND_1 to IND_6.
                // For r = 10 and i = 6 the value is 1 + 0.66 + 3 = 4.66, as % binds before +.
                for (int i = 1; i <= 6; ++i)
                    table.FieldByName(QStringLiteral("IND_%1").arg(i))
                        .SetAsText(QString::number(1.0 + i * 0.11 + r % 7, 'f', 2));
            }
            table.Post();
        }
        table.Close();
    }
    // The path is fixed at build time from KALMORA_SOURCE_DIR, so the source folder has to be
    // there when the benchmark runs.
    QFile file(QStringLiteral(KALMORA_SOURCE_DIR "/src/reports/library/templates/NB_ind.xml"));
    ReportTemplate t;
    TemplateError error;
    if (!file.open(QIODevice::ReadOnly) || !ParseReportTemplate(file.readAll(), t, error)) {
        state.SkipWithError("NB_ind.xml does not read");
        return;
    }
    int run = 0;
    for (auto _ : state) {
        // Made anew in each pass, so the time covers setting up the index file as well as writing,
        // unlike the collection above, whose tree is ready before its loop.
        NBI_File root(path);
        const QString document = dir.filePath(QStringLiteral("i%1.rtf").arg(run++));
        QFile made(document);
        if (!made.open(QIODevice::WriteOnly) || !WriteTemplateReport(t, root, document))
            state.SkipWithError("not written");
        QFile::remove(document);
    }
}
BENCHMARK(BM_StreamedIndexFile)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
