// The table steps of a collection on demo bases G, M and 4, read back by
// python3-dbfread (exchange_check.py) and compared with the base rows they
// came from: positions, names and units through their new keys, resource
// parts, prices; the selections of a code range, of contents nodes and of an
// edition; the report of a name key and a unit key the dictionaries lack; and
// no abstract resources file where the base has no resursy.dbf.

#include "export/ExportBaseFixture.h"

#include "export/ExchangeFiles.h"
#include "platform/dbf/Table.h"
#include "support/BaseSnapshot.h"
#include "support/TableLayout.h"

#include <QTemporaryFile>

using namespace testing_support;
using ImpEx::ExportChoice;

namespace {

// Exports collections of generated demo bases and lets separate Python scripts compare the tables
// written with the base rows, so the exporter's own code does not judge its output. A typical test
// builds a base, picks a collection by its index in the plan, runs CcExport into a folder under
// root and expects the script to print "ok". The fixture's digests in "before" then show whether
// the run touched the base. A test that alters the base on purpose must take these digests again
// after its last change, or its own edit would count as damage done by the run.
class ExportTablesTest : public ExportBaseFixture {
protected:
    // "ok", or the differences the reader found.
    QString check(const QString& out, int sbornik, const QString& units, const QString& prices,
                  const QString& select = QString())
    {
        // The index must be valid, since collection() reads the plan's list at it. Callers that
        // search by display code can get -1.
        const auto s = collection(sbornik);
        // This run is never exported; it is built to ask for the file name. The stem starts with
        // the table's letter, so "OE01" loses its first character and leaves "E01", which the
        // script can join with other letters.
        const QString stem = CcExport(folders(), s, out, QString(), nullptr).GetExchangeFileStem('O').mid(1);
        QProcess p;
        // TIP and SBOR are packed bytes rather than text, so they travel as hex on the command
        // line. The script takes its arguments by position, and an empty select is still passed as
        // the last one.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(KALMORA_SOURCE_DIR "/tests/export/exchange_check.py"), base, out, stem,
                 QString::fromLatin1(s.TIP.toHex()), QString::fromLatin1(s.SBOR.toHex()), units, prices, select});
        // Waits up to two minutes. The result needs no check of its own: if python3 does not
        // start, the output is empty and the callers' comparison with "ok" fails.
        p.waitForFinished(120000);
        // Standard error is joined in, so a Python traceback both spoils the "ok" and shows up in
        // the failure message.
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    }
    // A base table's rows through the engine: the input of a case, not its expectation.
    std::vector<std::map<QByteArray, QByteArray>> baseRows(const QString& relative)
    {
        // Values come back as the engine gives them, keyed by field name. Callers trim where
        // padding matters, and at() on a field the table lacks throws.
        dbf::Table t;
        t.SetTableName(StoredPath::resolve(base + relative));
        t.Open();
        std::vector<std::map<QByteArray, QByteArray>> rows;
        for (t.First(); !t.Eof(); t.Next()) {
            std::map<QByteArray, QByteArray> r;
            for (int i = 0; i < t.FieldCount(); ++i)
                r[t.Fields(i)->FieldName().toLatin1()] = t.Fields(i)->AsString();
            rows.push_back(r);
        }
        return rows;
    }
};

} // namespace

// Covers three kinds of base. Besides the row comparison it checks which table files exist,
// because some letters depend on the kind.
TEST_F(ExportTablesTest, TheTablesOfACollectionReadBack)
{
    // show is the display code with Cyrillic letters, and stem is what the file names carry.
    // Letters turn into Latin ones and the hyphen goes, but a dot stays: Е2-Б gives E2B, У01 gives
    // Y01, Е3.1 gives E3.1.
    const struct {
        char kind;
        const char16_t* show;
        const char* units;
        const char* prices;
        const char* stem;
    } cases[] = {
        {'G', u"Е01", "Ei1.dbf", "ZEN/z_poz_e.dbf", "E01"},  {'G', u"С101", "Ei1.dbf", "ZEN/z_poz_c.dbf", "C101"},
        {'G', u"У01", "Ei1.dbf", "ZEN/z_poz_u.dbf", "Y01"},  {'M', u"Е3.1", "Ei2.dbf", "ZEN/z_poz_e.dbf", "E3.1"},
        {'4', u"Е2-Б", "Ei1.dbf", "ZEN/z_poz_e.dbf", "E2B"}, {'4', u"Е1", "Ei1.dbf", "ZEN/z_poz_e.dbf", "E1"},
    };
    for (const auto& c : cases) {
        makeBase(c.kind);
        // byShow compares the code the export itself reports, while find unpacks SBOR directly.
        // Either gives -1 when the plan has no such collection.
        const int i = byShow(QString::fromUtf16(c.show));
        // Has to stop the test here, because -1 would be used as an index just below.
        ASSERT_GE(i, 0) << c.stem;
        // The stem in the folder name keeps the cases apart, so the listing below holds the tables
        // of one run.
        const QString out = root + "/out-" + QString::fromLatin1(c.stem) + "/";
        // The empty fourth argument means no edition filter, and the null pointer means a run
        // without dialogs.
        CcExport run(folders(), collection(i), out, QString(), nullptr);
        ASSERT_TRUE(run.Export()) << c.stem;
        EXPECT_FALSE(run.HasErrors()) << c.stem << ' ' << readAll(run.GetReportFile()).constData();
        const QString stem = QString::fromLatin1(c.stem);
        // The filter is case-sensitive, so a table written with the extension ".DBF" would count
        // as absent.
        const QStringList tables = filesIn(out).filter(QStringLiteral(".dbf"));
        // These eight letters are expected for each kind of base; P and A are checked separately
        // below.
        for (const char* letter : {"E", "N", "O", "R", "Z", "K", "S", "T"})
            EXPECT_TRUE(tables.contains(letter + stem + ".dbf")) << letter << c.stem;
        // The resource book of kind "G" holds material lines of the norms of Е01 and У01 and of the
        // materials of С101.
        EXPECT_EQ(tables.contains("P" + stem + ".dbf"), c.kind == 'G') << c.stem;
        // Comparing two truth values checks absence as well: an A table for kind "M" fails just as
        // a missing one does for "G" or "4".
        EXPECT_EQ(tables.contains("A" + stem + ".dbf"), c.kind != 'M') << c.stem;
        EXPECT_EQ(check(out, i, QString::fromLatin1(c.units), QString::fromLatin1(c.prices)), QStringLiteral("ok"))
            << c.stem;
        // Belongs inside the loop, since the next makeBase replaces the digests in "before".
        expectBaseUnchanged(c.stem);
    }
}

// Narrows a collection in three ways, by code range, by contents nodes and by edition. The
// expected set for the range is worked out from the plan and the one for the nodes from base rows,
// independently of the export.
TEST_F(ExportTablesTest, RangeNodesAndEditionSelectThePositions)
{
    makeBase('G');
    const int e01 = find(QStringLiteral("Е01"));
    // A plan key is laid out as TIP in 1 byte, SBOR in 3, TABL in 3 and POZ in 3. The slices
    // left(1), mid(1, 3) and mid(4, 6) below rely on this.
    const QByteArray tip = plan.collections[e01].tip, sbor = plan.collections[e01].sbor;
    // The first two tables of Е01 in the plan's codes, and their positions.
    QStringList tables;
    for (const basegen::Position& p : plan.positions) {
        // Codes with fewer than three hyphens are passed over, because the next step takes what
        // precedes the last hyphen as the table: a-b-c-d gives a-b-c.
        if (p.key.left(1) != tip || p.key.mid(1, 3) != sbor || p.code.count(u'-') < 3)
            continue;
        const QString table = p.code.left(p.code.lastIndexOf(u'-'));
        if (!tables.contains(table))
            tables << table;
    }
    // Two tables form the range, and a third must exist outside it. Otherwise an export that
    // ignored the range would pass as well.
    ASSERT_GE(tables.size(), 3);
    // The file is deleted when this object goes, so it has to live until the last check has read
    // it by name.
    QTemporaryFile keys(root + "/keys-XXXXXX");
    ASSERT_TRUE(keys.open());
    // The hyphen added to the prefix keeps a table ending in 1 from also matching one ending in
    // 10. Each line written is TABL and POZ, six bytes, as twelve hex digits.
    for (const basegen::Position& p : plan.positions)
        if (p.key.left(4) == tip + sbor && (p.code.startsWith(tables[0] + u'-') || p.code.startsWith(tables[1] + u'-')))
            keys.write(p.key.mid(4, 6).toHex() + "\n");
    // Closing flushes the keys to disk for the script; the temporary file itself stays until the
    // object is destroyed.
    keys.close();
    // Т1 holds positions with continuation rows: their node, and another of Т1 when it has one.
    const int t1 = find(QStringLiteral("Т1"));
    ASSERT_GE(t1, 0);
    QByteArray continued, other;
    for (const auto& r : baseRows("ZEN/o_poz.dbf"))
        if (r.at("TIP") == plan.collections[t1].tip && r.at("SBOR") == plan.collections[t1].sbor &&
            !r.at("DED").trimmed().isEmpty()) {
            // A ROST other than "А" marks a continuation row, and the first such row decides the
            // node. Rows met earlier can already have filled "other".
            if (r.at("ROST") != CodePage::toOem(QStringLiteral("А")) && continued.isEmpty())
                continued = r.at("DED");
            else if (other.isEmpty() && r.at("DED") != continued)
                other = r.at("DED");
        }
    ASSERT_FALSE(continued.isEmpty()) << "a position of Т1 with a continuation row";
    // If the "А" row of a node comes before its continuation row, "other" takes that node first
    // and "continued" takes it again later. The duplicate is dropped, and the case runs with one
    // node.
    if (other == continued)
        other.clear();
    // The same nodes are kept in two forms: decoded and trimmed text for the export, and the
    // untrimmed stored bytes in hex for the script.
    QStringList nodes{CodePage::fromOem(continued).trimmed()};
    QString ded = QString::fromLatin1(continued.toHex());
    if (!other.isEmpty()) {
        nodes << CodePage::fromOem(other).trimmed();
        ded += "," + QString::fromLatin1(other.toHex());
    }
    // Each case holds a factory because each kind of selection uses a different CcExport
    // constructor. The prefix of select, "keys:", "ded:" or "red:", tells the script how to pick
    // the expected rows.
    const struct {
        const char* what;
        int sbornik;
        const char* prices;
        std::function<std::unique_ptr<CcExport>(const QString& out)> make;
        QString select;
    } cases[] = {
        {"a range over two tables", e01, "ZEN/z_poz_e.dbf",
         [&](const QString& out) {
             return std::make_unique<CcExport>(folders(), collection(e01), tables[0], tables[1], out, QString());
         },
         "keys:" + keys.fileName()},
        {"nodes with a continuation row", t1, "ZEN/z_poz_t.dbf",
         [&](const QString& out) {
             return std::make_unique<CcExport>(folders(), collection(t1), nodes, out, QString());
         },
         "ded:" + ded},
        // Edition "2": "2" and a blank packed for RED of width 2, 71 11.
        {"edition 2", e01, "ZEN/z_poz_e.dbf",
         [&](const QString& out) {
             return std::make_unique<CcExport>(folders(), collection(e01), out, QStringLiteral("2"), nullptr);
         },
         QStringLiteral("red:7111")},
    };
    int n = 0;
    for (const auto& c : cases) {
        // The first and third cases export the same collection under the same file names, so each
        // case gets a numbered folder of its own.
        const QString out = root + QStringLiteral("/sel%1/").arg(++n);
        const std::unique_ptr<CcExport> run = c.make(out);
        ASSERT_TRUE(run->Export()) << c.what;
        EXPECT_EQ(check(out, c.sbornik, QStringLiteral("Ei1.dbf"), QString::fromLatin1(c.prices), c.select),
                  QStringLiteral("ok"))
            << c.what;
    }
    expectBaseUnchanged("selections");
}

// Plants two unknown keys and expects the run to succeed, flag errors and name the keys in its
// report.
TEST_F(ExportTablesTest, MissingNameAndUnitKeysAreReportedOnceWithTheirFirstPosition)
{
    makeBase('G');
    const int e01 = find(QStringLiteral("Е01"));
    const QByteArray tip = plan.collections[e01].tip, sbor = plan.collections[e01].sbor;
    // The first two positions of Е01 get a name key and a unit key no dictionary holds.
    {
        // The inner block ends the exclusive use of the table before the base is digested and
        // exported.
        dbf::Table t;
        t.SetTableName(StoredPath::resolve(base + "ZEN/o_poz.dbf"));
        t.SetExclusive(true);
        t.Open();
        int planted = 0;
        // Stops after two matching rows: the first gets the bad name key and the second the bad
        // unit key, so each fault has its own position.
        for (t.First(); !t.Eof() && planted < 2; t.Next()) {
            if (t.FieldByName("TIP").AsString() != tip || t.FieldByName("SBOR").AsString() != sbor)
                continue;
            t.Edit();
            if (planted == 0)
                t.FieldByName("KOD_NAIM").SetAsString("\xFA\xFA\xFA");
            else
                t.FieldByName("KEI").SetAsString("\xFB\xFB");
            t.Post();
            ++planted;
        }
    }
    // Taken again after the planting, so the comparison at the end covers the export alone.
    before = folderBytes(base);
    const QString out = root + "/out/";
    CcExport run(folders(), collection(e01), out, QString(), nullptr);
    ASSERT_TRUE(run.Export());
    // Export() returns true even so; unknown keys show up through HasErrors and the report, not
    // through a failed run.
    EXPECT_TRUE(run.HasErrors());
    const QString report = CodePage::fromAnsi(readAll(run.GetReportFile()));
    const QStringList lines = report.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The list counts whole lines equal to the text, so the heading must stand alone on its line
    // and occur exactly once.
    EXPECT_EQ(lines.count(QStringLiteral("Наименование не найдено в файле N_POZ.DBF")), 1) << qPrintable(report);
    EXPECT_EQ(lines.count(QStringLiteral(
                  "Некоторые наименования не были найдены в файле N_POZ.DBF. Обратитесь к разработчику.")),
              1);
    // The planted bytes FA FA FA appear as hex. The match stops after "Е01-", leaving the rest of
    // the position's code open.
    EXPECT_TRUE(report.contains(QStringLiteral("KOD_NAIM fafafa, позиция Е01-"))) << qPrintable(report);
    EXPECT_TRUE(report.contains(QStringLiteral("KEI fbfb, позиция Е01-"))) << qPrintable(report);
    EXPECT_TRUE(report.contains(QStringLiteral("Некоторые единицы измерения не были найдены в файле ")))
        << qPrintable(report);
    // The rows keep "no name" and the empty key; the rest reads back.
    EXPECT_EQ(check(out, e01, QStringLiteral("Ei1.dbf"), QStringLiteral("ZEN/z_poz_e.dbf")), QStringLiteral("ok"));
    expectBaseUnchanged("planted keys");
}

TEST_F(ExportTablesTest, AStaleAbstractResourcesFileGoesWhenTheBaseHasNone)
{
    makeBase('G');
    // remove() returns false when there is no such file, so this also proves that the base had a
    // resource book to lose.
    ASSERT_TRUE(QFile::remove(base + QStringLiteral("resursy.dbf"))) << "the base comes with a resource book";
    const int e01 = find(QStringLiteral("Е01"));
    const QString out = root + "/out/";
    // The folder has to exist before the run, because the stale file is placed in it first.
    QDir().mkpath(out);
    {
        // The name differs in letter case from the PE01.dbf an export would write, so the run has
        // to recognise the old file whatever its case.
        QFile stale(out + "pe01.DBF");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("an earlier unloading");
    }
    CcExport run(folders(), collection(e01), out, QString(), nullptr);
    ASSERT_TRUE(run.Export());
    EXPECT_TRUE(filesIn(out).filter(QStringLiteral("pe01"), Qt::CaseInsensitive).isEmpty())
        << filesIn(out).join(u' ').toStdString();
    // Shows that the collection was really written, so the missing P file is not just the result
    // of an empty export.
    EXPECT_TRUE(QFileInfo::exists(out + "OE01.dbf"));
}

// Uses a second script, which also gets the kind of the base, and then compares the collection's
// name file byte for byte.
TEST_F(ExportTablesTest, TheBookAndSideTablesReadBack)
{
    const struct {
        char kind;
        const char16_t* show;
        const char* units;
    } cases[] = {
        {'G', u"Е01", "Ei1.dbf"},
        {'G', u"У01", "Ei1.dbf"},
        {'M', u"Е3.1", "Ei2.dbf"},
        {'4', u"Е2-Б", "Ei1.dbf"},
    };
    for (const auto& c : cases) {
        makeBase(c.kind);
        const int i = byShow(QString::fromUtf16(c.show));
        ASSERT_GE(i, 0);
        // Collections in different bases can share an index, so the kind is added as a subfolder.
        // This path has no closing slash, unlike those of the other tests, so the export has to
        // cope with both forms.
        const QString out = root + QStringLiteral("/book-%1/").arg(i) + QChar::fromLatin1(c.kind);
        CcExport run(folders(), collection(i), out, QString(), nullptr);
        ASSERT_TRUE(run.Export());
        const auto s = collection(i);
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(KALMORA_SOURCE_DIR "/tests/export/exchange_book_check.py"), base, out,
                 run.GetExchangeFileStem('O').mid(1), QString::fromLatin1(s.TIP.toHex()),
                 QString::fromLatin1(s.SBOR.toHex()), QString(QChar::fromLatin1(c.kind)),
                 QString::fromLatin1(c.units)});
        p.waitForFinished(120000);
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed(),
                  QStringLiteral("ok"))
            << qPrintable(QString::fromUtf16(c.show));
        // The name file: the collection's name in 1251, no line end.
        EXPECT_EQ(readAll(out + "/sb_" + run.GetSbornikCode(true) + ".txt"), CodePage::toAnsi(plan.collections[i].name))
            << qPrintable(QString::fromUtf16(c.show));
        expectBaseUnchanged("book");
    }
}

TEST_F(ExportTablesTest, TheUnitsTextOfATable)
{
    makeBase('G');
    // Nothing is exported here. The object only carries the unit names that MakeTableUnitText
    // looks up, so any collection will do.
    CcExport run(folders(), collection(0), root, QString(), nullptr);
    using E = CcExport::UnitEntry;
    // The key in "none" is deliberately left out of UnitNames, to show how an unknown unit is
    // written.
    const QByteArray m3 = "\x21", t = "\x22", none = "\x7E";
    // The unit names as the units step keeps them (1251 text by the old key).
    run.UnitNames()[m3] = QStringLiteral("м3");
    run.UnitNames()[t] = QStringLiteral("т");
    // An entry is a unit key with its runs of consecutive norms. A run of three becomes "03-05",
    // while a run of two stays "01, 02". One norm takes "норма", several take "нормы". A single
    // unit is named without its norms, and an unknown one gives empty text alone but a blank name
    // beside others.
    const struct {
        std::vector<E> entries;
        const char16_t* text;
    } cases[] = {
        // The worked example: 01, 03, 04, 05 in м3 and 02 in т.
        {{E{m3, {{"01"}, {"03", "04", "05"}}}, E{t, {{"02"}}}}, u"м3 (нормы 01, 03-05), т (норма 02)"},
        {{E{m3, {{"01", "02"}, {"04"}}}, E{t, {{"03"}}}}, u"м3 (нормы 01, 02, 04), т (норма 03)"},
        {{E{m3, {{"01", "02", "03"}}}}, u"м3"},
        {{E{none, {{"01"}}}}, u""},
        {{E{none, {{"01"}}}, E{t, {{"02"}}}}, u"  (норма 01), т (норма 02)"},
        {{}, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(run.MakeTableUnitText(c.entries), QString::fromUtf16(c.text));
}

// A missing units table must cost the run no more than an error in the report and the file that
// depends on it.
TEST_F(ExportTablesTest, ABaseWithoutEi2IsReportedAndTheRunGoesOn)
{
    makeBase('G');
    ASSERT_TRUE(QFile::remove(StoredPath::resolve(base + "ei_2.dbf")));
    // Digested after the removal, otherwise the deleted file would count as a change made by the
    // run.
    before = folderBytes(base);
    const int e01 = find(QStringLiteral("Е01"));
    const QString out = root + "/out/";
    CcExport run(folders(), collection(e01), out, QString(), nullptr);
    ASSERT_TRUE(run.Export()) << "the run ends with success";
    EXPECT_TRUE(run.HasErrors()) << "and errors";
    EXPECT_TRUE(CodePage::fromAnsi(readAll(run.GetReportFile()))
                    .contains(QStringLiteral("Не могу найти файл ") + StoredPath::resolve(base + "Ei_2.dbf")))
        << readAll(run.GetReportFile()).constData();
    // The B file is left out while the A file is still written, so the failure does not take the
    // other units file with it.
    EXPECT_FALSE(QFileInfo::exists(out + "BE01.dbf"));
    EXPECT_TRUE(QFileInfo::exists(out + "AE01.dbf"));
    expectBaseUnchanged("Ei_1 and its index files only read");
}

TEST_F(ExportTablesTest, ContentsTablesKeepTheOtherCollectionsWhenOneIsUnloadedAgain)
{
    makeBase('G');
    const QString out = root + "/out/";
    // Takes no collection argument: the script compares the whole output folder with the base, so
    // it can be called again after each stage.
    auto contents = [&] {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(KALMORA_SOURCE_DIR "/tests/export/contents_check.py"), base, out});
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    };
    // Е01 and Е02 share the ancestors of their nodes.
    const int x = find(QStringLiteral("Е01")), y = find(QStringLiteral("Е02"));
    // Both runs write into one folder, so they share co.dbf and cnt.dbf, and the second has to add
    // to what the first left.
    for (const int i : {x, y}) {
        CcExport run(folders(), collection(i), out, QString(), nullptr);
        ASSERT_TRUE(run.Export());
    }
    EXPECT_EQ(contents(), QStringLiteral("ok"));
    // This local hides the fixture's "before". expectBaseUnchanged is a member and still uses the
    // fixture's digests of the base folder.
    const BaseSnapshot before = BaseSnapshot::Take(out);
    // Without rows here, the comparison below would find no differences and prove nothing.
    ASSERT_FALSE(before.table("co.dbf").records.empty());
    {
        // Exports the first collection again, so the rows of the second and the shared ancestors
        // are the ones that could get lost.
        CcExport again(folders(), collection(x), out, QString(), nullptr);
        ASSERT_TRUE(again.Export());
    }
    // Compares records rather than file bytes, so the tables may be rewritten as long as their
    // contents stay the same.
    const std::vector<RecordDifference> differences = CompareSnapshots(before, BaseSnapshot::Take(out));
    EXPECT_TRUE(differences.empty()) << qPrintable(Describe(differences));
    EXPECT_EQ(contents(), QStringLiteral("ok"));
    // Cleared contents fields: the two tables are not touched.
    const QByteArray co = readAll(out + "co.dbf"), cnt = readAll(out + "cnt.dbf");
    {
        // Clearing the fields is an answer given in the dialogs, so this run is interactive. The
        // choice, the folder and the expected message are all queued before the run starts asking.
        ExportChoice current;
        current.outcome = ExportChoice::Current;
        current.clearFields = true;
        dialogs.choices.push_back(current);
        dialogs.folders.push_back(out);
        ui.messages.expect(QStringLiteral("Сборник был успешно выгружен"));
        auto run = std::make_unique<CcExport>(folders(), collection(y), dialogs);
        ASSERT_TRUE(run->Export());
    }
    // Here the bytes themselves must match, which is stricter than the record comparison above.
    EXPECT_EQ(readAll(out + "co.dbf"), co);
    EXPECT_EQ(readAll(out + "cnt.dbf"), cnt);
    expectBaseUnchanged("contents");
}

// The two tables lack opposite columns. A run that chose the unit columns by looking at the
// positions table would ask for ED_IZ_W, which the units table no longer has.
TEST_F(ExportTablesTest, UnitFieldsAreThoseOfTheUnitsTable)
{
    // Positions named in 1251 only, units in 866 only.
    makeBase('G');
    dropField(StoredPath::resolve(base + "ZEN/o_poz.dbf"), QStringLiteral("NAIM"));
    dropField(StoredPath::resolve(base + "Ei1.dbf"), QStringLiteral("ED_IZ_W"));
    before = folderBytes(base);
    const int e01 = find(QStringLiteral("Е01"));
    const QString out = root + "/out/";
    CcExport run(folders(), collection(e01), out, QString(), nullptr);
    ASSERT_TRUE(run.Export());
    EXPECT_FALSE(run.HasErrors()) << readAll(run.GetReportFile()).constData();
    EXPECT_EQ(check(out, e01, QStringLiteral("Ei1.dbf"), QStringLiteral("ZEN/z_poz_e.dbf")), QStringLiteral("ok"));
    // The units' names kept for the tables' texts: the 866 names read as text.
    std::map<QByteArray, QString> names;
    // Keys are trimmed here and again at the lookup, so padding cannot cause a mismatch. A key
    // missing from this map yields an empty name and fails against a real one.
    for (const auto& r : baseRows("Ei1.dbf"))
        names[r.at("KEI").trimmed()] = CodePage::fromOem(r.at("ED_IZ")).trimmed();
    // Guards the loop below, which would pass without checking anything if no names had been kept.
    ASSERT_FALSE(run.UnitNames().empty());
    for (const auto& [key, name] : run.UnitNames())
        EXPECT_EQ(name, names[key.trimmed()]) << key.toHex().constData();
    expectBaseUnchanged("1251 positions, 866 units");
}

// Takes the text of the worked example through a real export, from the KEI of base rows to the
// name fields of the T table.
TEST_F(ExportTablesTest, TheUnitsTextOfAFixtureTableIsTheWorkedExample)
{
    makeBase('G');
    // Table Е02-01-2 holds the norms 01 to 05: 01, 03, 04, 05 in м3 (key 11 11) and 02 in т (11 14).
    const int e02 = find(QStringLiteral("Е02"));
    ASSERT_GE(e02, 0);
    // These three bytes are the packed TABL of the table, and the Python snippet below looks for
    // the same value as 565532.
    const QByteArray tip = plan.collections[e02].tip, sbor = plan.collections[e02].sbor, tabl = "\x56\x55\x32";
    {
        dbf::Table t;
        t.SetTableName(StoredPath::resolve(base + "ZEN/o_poz.dbf"));
        t.SetExclusive(true);
        t.Open();
        int planted = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            if (t.FieldByName("TIP").AsString() != tip || t.FieldByName("SBOR").AsString() != sbor ||
                t.FieldByName("TABL").AsString() != tabl)
                continue;
            t.Edit();
            // POZ "  02" packs to 11 57 and a blank suffix.
            t.FieldByName("KEI").SetAsString(t.FieldByName("POZ").AsString().startsWith("\x11\x57") ? "\x11\x14"
                                                                                                    : "\x11\x11");
            t.Post();
            ++planted;
        }
        // Proves that the packed key matched exactly the table's five norms; with any other count
        // the expected text would not apply.
        ASSERT_EQ(planted, 5);
    }
    before = folderBytes(base);
    const QString out = root + "/out/";
    CcExport run(folders(), collection(e02), out, QString(), nullptr);
    ASSERT_TRUE(run.Export());
    QProcess p;
    // raw=True keeps the fields as bytes, so the key can be compared directly. The text is joined
    // from two name fields and printed without a line end, so a second matching row would lengthen
    // the output and fail the comparison.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import dbfread,sys\n"
                            "for r in dbfread.DBF(sys.argv[1], raw=True):\n"
                            "  if r['TABL'] == bytes.fromhex('565532'):\n"
                            "    sys.stdout.buffer.write((r['NAIM_1_W'].rstrip()+r['NAIM_2_W'].rstrip())"
                            ".decode('cp1251').encode('utf-8'))\n"),
             out + "TE02.dbf"});
    p.waitForFinished();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("м3 (нормы 01, 03-05), т (норма 02)"))
        << p.readAllStandardError().constData();
    expectBaseUnchanged("fixture table");
}

// The caller still passes the edition "2". The filter has to pack it to the width RED has in this
// base: 71 for one byte, against 71 11 for two.
TEST_F(ExportTablesTest, AnEditionFilterOnAOneByteEdition)
{
    makeBase('G');
    // RED cut to one byte: "2" and a blank pack to 71.
    const QString oPoz = StoredPath::resolve(base + "ZEN/o_poz.dbf");
    const QList<dbf::FieldDef> defs = fieldDefsOf(oPoz);
    QList<dbf::RestructField> fields;
    for (int i = 0; i < defs.size(); ++i) {
        dbf::FieldDef d = defs[i];
        if (d.name == QLatin1String("RED"))
            d.width = 1;
        // The index pairs each new field with the old one it takes its data from, so the columns
        // keep their order and only RED gets narrower.
        fields << dbf::RestructField{d, i};
    }
    dbf::restructureTable(oPoz, fields);
    // The restructured table is the starting point for the comparison, so the digests are taken
    // after it.
    before = folderBytes(base);
    const int e01 = find(QStringLiteral("Е01"));
    const QString out = root + "/out/";
    CcExport run(folders(), collection(e01), out, QStringLiteral("2"), nullptr);
    ASSERT_TRUE(run.Export());
    EXPECT_EQ(check(out, e01, QStringLiteral("Ei1.dbf"), QStringLiteral("ZEN/z_poz_e.dbf"), QStringLiteral("red:71")),
              QStringLiteral("ok"));
    expectBaseUnchanged("one-byte edition");
}
