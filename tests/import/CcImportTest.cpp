// The load of a collection's names and units into demo base G from an
// exchange folder that the export wrote from a demo base G of another seed:
// the maps and the tables read back by python3-dbfread (names_units_check.py),
// the base's records compared before and after, every write failed in turn,
// a bad exchange table, a cancel, and the keys of collection codes.

#include "export/ExportBaseFixture.h"
#include "import/OtherSeedExchange.h"

#include "core/OpenBase.h"
#include "import/CcImport.h"
#include "import/ImportDialogPort.h"
#include "import/SbornikFolder.h"
#include "import/SbornikLoad.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/Restructure.h"
#include "platform/dbf/Table.h"
#include "schema/Schema.h"
#include "support/BaseSnapshot.h"
#include "support/DurabilityOff.h"
#include "support/FailEachWrite.h"
#include "support/GeneratedBaseOnce.h"
#include "support/KillPointChild.h"
#include "support/TestUi.h"
#include "support/Unprivileged.h"
#include "tools/SootForExchange.h"

#include <QThread>

#include <sys/stat.h>

using namespace testing_support;
using ImpEx::CcImport;

namespace {

// Each test starts with a freshly made base, an exchange folder and the bytes of the base in
// before. The helpers read the files as they are at the moment of the call, so copies and
// snapshots for a comparison have to be taken ahead of the load.
class CcImportTest : public ExportBaseFixture {
protected:
    // Demo base G (seed 7) to load into, and the exchange folder of Е01 of a
    // demo base G of seed 11.
    void SetUp() override
    {
        // The parent's set-up comes first, as the base and the export below are made from its
        // root, options and folders.
        ExportBaseFixture::SetUp();
        makeBase('G');
        plantResourceTables(base);
        exchange = root + "/wr/";
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works on a
        // half-made folder. The snapshot is taken last and covers the planted resource tables too.
        ASSERT_TRUE(exportOtherSeed(options, folders(), root, exchange));
        before = folderBytes(base);
    }

    std::unique_ptr<CcImport> prepared(const QString& code = QStringLiteral("Е01"))
    {
        // Init has to come before InitSbornik, which names the collection and the folder to load
        // from. The checks are not fatal, so the caller gets the object even when a step failed.
        // Every call makes a new run, which carries over nothing from an earlier one.
        auto run = std::make_unique<CcImport>(folders());
        EXPECT_TRUE(run->Init(false));
        EXPECT_TRUE(run->InitSbornik({code, QString(), QStringLiteral("G")}, exchange));
        return run;
    }
    // Asked from the class and not spelled out, because the table lies in the dictionaries folder
    // when the base has none of its own, as one of the tests arranges.
    QString units() { return CcImport(folders()).UnitsTablePath(); }
    // Every file of the base folder and the units table, with their bytes.
    FileBytes files()
    {
        FileBytes all;
        // The units table is added by name since it may lie outside the base folder, where the
        // walk below would miss it. A file met twice under one path is held once, as the path is
        // the key.
        for (const QString& path : {base + "n_poz.dbf", units()})
            all[path] = readAll(StoredPath::resolve(path));
        // Hidden files are read as well, so that one left behind with a leading dot makes two
        // whole snapshots differ.
        QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            all[p] = readAll(p);
        }
        return all;
    }
    QString writeMap(const CcImport& run)
    {
        // One line per pair for the Python checkers: N for a name or E for a unit, then the key
        // mapped from and the key mapped to. Keys are raw bytes, so they go as hex. The file is
        // overwritten at each call.
        const QString mapPath = root + "/map.txt";
        QFile map(mapPath);
        map.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const auto& [from, to] : run.NameCodes())
            map.write("N " + from.toHex() + ' ' + to.toHex() + '\n');
        for (const auto& [from, to] : run.UnitCodes())
            map.write("E " + from.toHex() + ' ' + to.toHex() + '\n');
        // Closed before the path is handed out, so that the buffered lines are on disk when the
        // checker opens the file.
        map.close();
        return mapPath;
    }
    QString check(const CcImport& run, const QString& beforeNames, const QString& beforeUnits)
    {
        // The script gets the copies from before the load, the tables as they are now, the
        // exchange tables and the key maps. Its output and errors come back as one text: a Python
        // traceback thus fails the callers' test for a leading "ok " and is printed in their
        // message.
        const QString mapPath = writeMap(run);
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(KALMORA_SOURCE_DIR "/tests/import/names_units_check.py"), beforeNames,
                 StoredPath::resolve(base + "n_poz.dbf"), exchange + "NE01.dbf", beforeUnits, units(),
                 exchange + "EE01.dbf", mapPath});
        // The wait is capped at two minutes. A checker that could not start leaves an empty text,
        // which the callers reject as well.
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    }
    // Copies of the names and units tables as they are now.
    std::pair<QString, QString> keepBefore()
    {
        const QString n = root + "/before-n_poz.dbf", e = root + "/before-units.dbf";
        // QFile::copy does not overwrite, so older copies are removed first; otherwise a second
        // call would silently keep the tables of the first.
        QFile::remove(n);
        QFile::remove(e);
        QFile::copy(StoredPath::resolve(base + "n_poz.dbf"), n);
        QFile::copy(units(), e);
        return {n, e};
    }

    // The tables keyed by position a load writes, with their exchange letters.
    struct KeyedTable {
        // Relative to the base folder. It is passed through StoredPath::resolve before a file is
        // opened, and lower-cased where it is compared with the table names of a snapshot.
        QString path;
        // The first letter of the exchange file's name: O and the stem E01 give OE01.dbf.
        char letter;
    };
    static std::vector<KeyedTable> keyedTables()
    {
        return {{"ZEN/o_poz.dbf", 'O'},
                {"ZEN/r_poz_c.dbf", 'R'},
                {"ZEN/z_poz_e.dbf", 'Z'},
                {"resursy.dbf", 'P'},
                {"Resursy0.dbf", 'M'}};
    }
    // positions_check.py over a table: the collection's rows against the exchange's.
    QString rowsCheck(const CcImport& run, const QString& before, const KeyedTable& t, const char* mode)
    {
        // The parameter before hides the fixture's member of that name; here it is the path of a
        // copy of the table. The mode tells the script what to expect: in replace the collection's
        // rows come from the exchange, in append the missing positions join those kept.
        QProcess p;
        // TIP and SBOR are packed bytes, which an argument string would not carry unchanged, so
        // they are passed as hex.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(KALMORA_SOURCE_DIR "/tests/import/positions_check.py"), before,
                 StoredPath::resolve(base + t.path), exchange + QChar::fromLatin1(t.letter) + "E01.dbf",
                 QString::fromLatin1(run.Sbornik().TIP.toHex()), QString::fromLatin1(run.Sbornik().SBOR.toHex()),
                 writeMap(run), QString::fromLatin1(mode)});
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    }

    QString exchange;
};

// Puts back the files of a snapshot and removes the files it did not hold.
void restoreFiles(const FileBytes& before, const FileBytes& now)
{
    // Files the snapshot did not hold are removed first, then those missing or different are
    // written back. A file with the same bytes is left alone, so a restore costs no more writes
    // than the command's changes call for.
    for (const auto& [path, bytes] : now)
        if (!before.count(path))
            QFile::remove(path);
    for (const auto& [path, bytes] : before) {
        const auto it = now.find(path);
        if (it == now.end() || it->second != bytes)
            writeFile(path, bytes);
    }
}

// Every write of the command failed in turn with KALMORA_IMPORT_LONG=1 (the
// test import.long, label long); else the first write, six spread over the
// command and its last four (the commit and the contents step).
void failSpreadWrites(const std::function<FileBytes()>& snapshot, const std::function<bool()>& command)
{
    if (qEnvironmentVariable("KALMORA_IMPORT_LONG") == u"1") {
        failEachWrite(snapshot, command);
        return;
    }
    const ScopedDurabilityOff syncsOff;
    // The reference for every point below. The command has to start from this state each time, or
    // its number of writes would no longer match the count.
    const FileBytes before = snapshot();
    int total = 0;
    {
        dbf::FaultyFileSystem counting;
        dbf::ScopedFileSystem scope(&counting);
        // A dry run to count the writes: the fault is set for write 1 << 30, far beyond what a
        // load makes, so the command succeeds and writes() gives the total.
        counting.arm(dbf::FaultyFileSystem::Fault::Error, 1 << 30);
        ASSERT_TRUE(command());
        total = counting.writes();
    }
    // The dry run really loaded the collection. The base is put back, and the restore itself is
    // checked before the first point is tried.
    restoreFiles(before, snapshot());
    ASSERT_TRUE(snapshot() == before);
    // Above ten writes, the first, the spread and the last four points all fall between 1 and
    // total.
    ASSERT_GT(total, 10);
    std::set<int> points{1};
    // For a total of 11, 1 + 10 * k / 7 gives 2, 3, 5, 6, 8 and 9. The last four are 8 to 11, and
    // the set keeps the shared 8 and 9 once.
    for (int k = 1; k <= 6; ++k)
        points.insert(1 + (total - 1) * k / 7);
    for (int k = 0; k < 4; ++k)
        points.insert(total - k);
    for (const int n : points) {
        SCOPED_TRACE(n);
        bool done = false, fired = false;
        {
            dbf::FaultyFileSystem faulty;
            // The fault is in force inside this block alone, so the snapshot after it reads
            // through the normal file system.
            dbf::ScopedFileSystem scope(&faulty);
            faulty.arm(dbf::FaultyFileSystem::Fault::Error, n);
            done = command();
            fired = faulty.fired();
        }
        // fired shows that write n was reached, and done being false that the command noticed the
        // failure. Either one without the other would leave the point unproved.
        EXPECT_TRUE(fired);
        EXPECT_FALSE(done);
        // Nothing is restored between the points: a failed command has to put the base back
        // itself, and the next point starts from what it left.
        const FileBytes after = snapshot();
        for (const auto& [path, bytes] : before)
            ASSERT_EQ(after.at(path), bytes) << path.toStdString();
    }
    // After all the failures the command must still succeed and change the base, so none of them
    // left anything behind that blocks a later load.
    EXPECT_TRUE(command());
    EXPECT_NE(snapshot(), before);
}

} // namespace

TEST_F(CcImportTest, NamesAndUnitsLoadWithTheBaseKeysReusedAndNewOnesNext)
{
    // Two kinds of record are kept from before the load: file copies for the Python checker, and
    // snapshots for the comparison by record further down.
    const auto [names, unitsBefore] = keepBefore();
    const BaseSnapshot snapBefore = BaseSnapshot::Take(base);
    // Taken from the folder that holds the units table, so the comparison does not depend on that
    // being the base folder.
    const BaseSnapshot unitsSnapBefore = BaseSnapshot::Take(QFileInfo(units()).absolutePath());
    auto run = prepared();
    ASSERT_TRUE(run->ImportSbornik(false)) << readAll(run->GetReportFile()).constData();
    EXPECT_FALSE(run->HasErrors()) << readAll(run->GetReportFile()).constData();
    const QString result = check(*run, names, unitsBefore);
    ASSERT_TRUE(result.startsWith(QStringLiteral("ok "))) << result.toStdString();
    // Both kinds of name and of unit occur in the fixture.
    EXPECT_FALSE(result.contains(QStringLiteral("reused=0 "))) << result.toStdString();
    // The leading blank keeps this from matching units_new=0, which is tested at the end of the
    // line instead.
    EXPECT_FALSE(result.contains(QStringLiteral(" new=0 "))) << result.toStdString();
    EXPECT_FALSE(result.contains(QStringLiteral("units_reused=0"))) << result.toStdString();
    EXPECT_FALSE(result.endsWith(QStringLiteral("units_new=0"))) << result.toStdString();

    // Nothing but appended names and units, and the collection's rows of the
    // tables keyed by position and of the collections book and contents.
    const QByteArray collection = run->Sbornik().TIP + run->Sbornik().SBOR;
    // The later snapshot of each pair is taken while this list is built, after the load.
    for (const auto& [b, a] : {std::pair{&snapBefore, BaseSnapshot::Take(base)},
                               std::pair{&unitsSnapBefore, BaseSnapshot::Take(QFileInfo(units()).absolutePath())}})
        for (const RecordDifference& d : CompareSnapshots(*b, a)) {
            const std::vector<KeyedTable> keyed = keyedTables();
            if (d.table == QStringLiteral("zen/n_knig.dbf") || d.table == QStringLiteral("zen/n_tabl.dbf") ||
                std::any_of(keyed.begin(), keyed.end(),
                            [&](const KeyedTable& t) { return d.table == t.path.toLower(); })) {
                // In these tables any change is allowed, removal included, as long as the record's
                // key begins with the TIP and SBOR of the loaded collection.
                EXPECT_TRUE(d.key.startsWith(collection)) << Describe(d).toStdString();
                continue;
            }
            // A difference with neither a field name nor a former value is a whole record that was
            // added. A change inside an existing name or unit would carry the field's name.
            EXPECT_TRUE(d.field.isEmpty() && d.before.isEmpty()) << Describe(d).toStdString();
            EXPECT_TRUE(d.table.endsWith(QStringLiteral("n_poz.dbf")) || d.table.endsWith(QStringLiteral("ei1.dbf")))
                << Describe(d).toStdString();
        }
    // The load knows every base file it wrote.
    const auto now = folderBytes(base);
    for (const auto& [name, bytes] : now)
        if (!before.count(name) || before.at(name) != bytes) {
            // BackedUpFiles holds canonical paths, so the name is brought to that form for the
            // lookup. Files whose names start with a dot are exempt.
            EXPECT_TRUE(run->BackedUpFiles().count(QFileInfo(base + name).canonicalFilePath()) || name.startsWith(u'.'))
                << name.toStdString();
        }
}

TEST_F(CcImportTest, ANarrowUnitsTableIsWidenedKeepingTheTypesOfItsFields)
{
    // The base's ED_IZ_W cut to 8 and a numeric K04 of 3 digits; the exchange's
    // K04 of 6 digits holds 1234 for every unit.
    auto layout = [](const QString& path, const std::function<void(QList<dbf::RestructField>&)>& change) {
        // Rebuilds a table under a changed list of fields. Each entry starts out with the field's
        // definition and its own index, which ties it to the column its data comes from; change
        // then edits the list.
        QList<dbf::RestructField> fields;
        {
            // The table object lives in this block alone, so it is gone before restructureTable
            // rewrites the same file.
            dbf::Table t;
            t.SetTableName(path);
            t.Open();
            for (int i = 0; i < t.FieldDefs().size(); ++i)
                fields.push_back({t.FieldDefs()[i], i, ' '});
        }
        // The offsets belong to the old layout and are cleared, as widths and the number of fields
        // are about to change.
        for (auto& f : fields)
            f.def.offset = 0;
        change(fields);
        dbf::restructureTable(path, fields);
    };
    layout(units(), [](QList<dbf::RestructField>& f) {
        for (auto& x : f)
            if (x.def.name == QLatin1String("ED_IZ_W"))
                x.def.width = 8;
        // The index -1 marks a field without a column in the old table to take data from.
        f.push_back({{QStringLiteral("K04"), 'N', 3, 0, 0}, -1, ' '});
    });
    const QString e = exchange + "EE01.dbf";
    layout(e, [](QList<dbf::RestructField>& f) { f.push_back({{QStringLiteral("K04"), 'N', 6, 0, 0}, -1, ' '}); });
    {
        dbf::Table t;
        t.SetTableName(e);
        t.Open();
        // 1234 needs four digits and the base's K04 holds three, so no row of the exchange can be
        // appended before the field is widened.
        for (t.First(); !t.Eof(); t.Next()) {
            t.Edit();
            t.FieldByName("K04").SetAsFloat(1234);
            t.Post();
        }
    }
    auto run = prepared();
    ASSERT_TRUE(run->ImportSbornik(false));
    QProcess p;
    // The result is read by a separate dBase reader, so a header written wrongly cannot be hidden
    // by the program's own code reading it back the same way.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import dbfread,sys\nt=dbfread.DBF(sys.argv[1])\n"
                            "print(' '.join(f'{f.name}:{f.type}{f.length}' for f in t.fields))\n"
                            "print(sorted({r['K04'] for r in t}, key=str))\n"),
             units()});
    p.waitForFinished();
    const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    // ED_IZ_W is back at 40 and K04 has grown from 3 to 6, while the letters C and N stay:
    // widening changes the length of a field, not its type.
    EXPECT_EQ(out.value(0), QStringLiteral("KEI:C2 ED_IZ:C40 ED_IZ_W:C40 K04:N6"));
    EXPECT_TRUE(out.value(1).contains(QStringLiteral("1234"))) << out.value(1).toStdString();
    const QByteArray report = readAll(run->GetReportFile());
    EXPECT_TRUE(CodePage::fromAnsi(report).contains(QStringLiteral("Размер поля K04 таблицы ") + units() +
                                                    QStringLiteral(" успешно увеличен до 6")))
        << CodePage::fromAnsi(report).toStdString();
}

TEST_F(CcImportTest, EachWriteFailedLeavesTheBaseAsItWasAndOneBox)
{
    // The handler for unexpected boxes is cleared, since each failed attempt shows an error box
    // that is checked below and not announced in advance.
    ui.messages.onUnexpected = {};
    failEachWrite(
        [this] { return files(); },
        [this] {
            // shown() keeps growing over the attempts, so the count before each load is needed to
            // see that it added exactly one box.
            const qsizetype shown = ui.messages.shown().size();
            const bool done = prepared()->ImportSbornik(false);
            if (!done) {
                EXPECT_EQ(ui.messages.shown().size(), shown + 1);
                // Compared without the table's letter, which depends on the write that failed.
                EXPECT_TRUE(ui.messages.shown().back().text.startsWith(QStringLiteral("Ошибка при импорте таблицы ")));
                EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Е01"));
            }
            return done;
        });
}

TEST_F(CcImportTest, ABadExchangeTableOrACancelLeavesTheBaseAsItWas)
{
    // The cases share one base and none of them rebuilds it. Each has to leave it equal to start,
    // which is at the same time the starting point of the next.
    const FileBytes start = files();
    struct Case {
        const char* what;
        std::function<void()> plant;
        QString box;
    } cases[] = {
        {"units table cut short",
         [this] {
             QFile f(exchange + "EE01.dbf");
             f.open(QIODevice::ReadWrite);
             // Cuts the file inside the list of fields: the fixed part of a dBase header takes 32
             // bytes and each field description another 32.
             f.resize(40);
         },
         QStringLiteral("Ошибка при импорте таблицы E")},
        {"names table missing", [this] { QFile::remove(exchange + "NE01.dbf"); },
         QStringLiteral("Ошибка при импорте таблицы N")},
        {"cancel", [this] { ui.progress.cancelNextAt(0); }, QStringLiteral("Ошибка при импорте таблицы ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.messages.expect(c.box);
        c.plant();
        auto run = prepared();
        EXPECT_FALSE(run->ImportSbornik(false));
        EXPECT_TRUE(files() == start);
        ASSERT_FALSE(ui.messages.shown().isEmpty());
        EXPECT_TRUE(ui.messages.shown().back().text.startsWith(c.box)) << ui.messages.shown().back().text.toStdString();
        // A load that was undone must not claim any file as written.
        EXPECT_TRUE(run->BackedUpFiles().empty());
    }
}

TEST_F(CcImportTest, CollectionCodesGiveTheirStoredKeys)
{
    CcImport run(folders());
    const TCommonDLL& dll = run.Dll();
    // Packed by the nibble table of docs/FORMATS.md: blank 1, "0".."9" 5..14.
    const struct {
        const char16_t* code;
        char kind;
        // Digits and blanks are packed two to a byte. Е01 becomes four blanks, 0 and 1: nibbles 1
        // 1 1 1 5 6. For kind M the number before the dot takes the first two places and the one
        // after it the last two, so 12.34 gives 6 7 1 1 8 9. For kind 4 the letter after the
        // number goes to TABL, with a blank where there is none.
        QByteArray tip, sbor, tabl;
    } cases[] = {
        {u"Е01", 'G', CodePage::toOem(u"Е"), QByteArray("\x11\x11\x56", 3), QByteArray("\x11\x11", 2)},
        {u"Е123", 'G', CodePage::toOem(u"Е"), QByteArray("\x11\x16\x78", 3), QByteArray("\x11\x11", 2)},
        {u"Е3.1", 'M', CodePage::toOem(u"Е"), QByteArray("\x18\x11\x16", 3), QByteArray("\x11\x11", 2)},
        {u"Е12.34", 'M', CodePage::toOem(u"Е"), QByteArray("\x67\x11\x89", 3), QByteArray("\x11\x11", 2)},
        {u"Е2", '4', CodePage::toOem(u"Е"), QByteArray("\x11\x11\x17", 3), QByteArray("\x20\x11\x11", 3)},
        {u"Е2Б", '4', CodePage::toOem(u"Е"), QByteArray("\x11\x11\x17", 3), CodePage::toOem(u"Б") + "\x11\x11"},
    };
    for (const auto& c : cases) {
        const ImpEx::StoredSbornik k = run.ParseSbornikCode(QString::fromUtf16(c.code), c.kind);
        // Compared as hex, so that a mismatch prints readable digits and not raw bytes.
        EXPECT_EQ(k.TIP.toHex(), c.tip.toHex()) << QString::fromUtf16(c.code).toStdString();
        EXPECT_EQ(k.SBOR.toHex(), c.sbor.toHex()) << QString::fromUtf16(c.code).toStdString();
        EXPECT_EQ(k.TABL.toHex(), c.tabl.toHex()) << QString::fromUtf16(c.code).toStdString();
    }
    (void)dll;
}

TEST_F(CcImportTest, AnotherKindIsRefusedAndAnEmptyReportWritesNothing)
{
    CcImport run(folders());
    ASSERT_TRUE(run.Init(false));
    // The folder's collection is announced as kind 4 while the open base is of kind G. It is
    // refused here, before ImportSbornik is called, and the reason goes to the report.
    EXPECT_FALSE(run.InitSbornik({QStringLiteral("Е2"), QString(), QStringLiteral("4")}, exchange));
    EXPECT_TRUE(CodePage::fromAnsi(readAll(run.GetReportFile()))
                    .contains(QStringLiteral("Загрузка расценок с перекодировкой ресурсов по таблице соответствия не "
                                             "поддерживается для выбранных сборников")));
    CcImport quiet(folders());
    ASSERT_TRUE(quiet.Init(false));
    // With no field to name, neither the error flag is raised nor the file made, so a heading
    // never stands in a report without content.
    quiet.ReportUnfilledFields({}, base + "o_poz.dbf", QStringLiteral("Загрузка нормативов и ресурсов"));
    EXPECT_FALSE(quiet.HasErrors());
    EXPECT_FALSE(QFileInfo::exists(quiet.GetReportFile()));
}

TEST_F(CcImportTest, AReadOnlyExchangeFolderLoadsAndStaysAsItWas)
{
    // Root writes anywhere: the test runs again without its capabilities.
    if (ranAsUnprivilegedUser())
        return;
    // Compared by bytes at the end, to show that the load writes nothing into the folder it reads
    // from.
    const auto exchangeBefore = folderBytes(exchange);
    auto modes = [this](mode_t file, mode_t folder) {
        // The files are changed first and the folder last. The same order works for putting the
        // modes back, because 0555 keeps the read and search bits that listing the folder and
        // chmod on its files need.
        for (const QString& name : filesIn(exchange))
            ::chmod(QFile::encodeName(exchange + name).constData(), file);
        ::chmod(QFile::encodeName(exchange).constData(), folder);
    };
    modes(0444, 0555);
    // Tries the mode out for this user: if a file could be made here, the load below would prove
    // nothing about a read-only folder.
    QFile probe(exchange + "probe");
    EXPECT_FALSE(probe.open(QIODevice::WriteOnly)) << "the folder is read-only";
    auto run = prepared();
    // The result is kept and checked after the modes are back, so a failed load does not leave
    // behind a folder that cannot be cleaned up.
    const bool loaded = run->ImportSbornik(false);
    modes(0644, 0755);
    EXPECT_TRUE(loaded) << readAll(run->GetReportFile()).constData();
    EXPECT_FALSE(run->NameCodes().empty());
    EXPECT_TRUE(folderBytes(exchange) == exchangeBefore);
    EXPECT_NE(folderBytes(base), before);
}

TEST_F(CcImportTest, TheDictionariesUnitsTableOfABaseWithoutItsOwnIsRolledBackByTheBasesOpening)
{
    // The base's Ei1.dbf moved to the dictionaries, ../../SM_D/DOP/.
    const QString dop = root + "/SM_D/DOP/";
    QDir().mkpath(dop);
    // All files named ei1.* move, whatever their case, so that no companion of the table stays in
    // the base without it.
    for (const QString& name : filesIn(base))
        if (name.startsWith(QStringLiteral("ei1."), Qt::CaseInsensitive)) {
            ASSERT_TRUE(QFile::rename(base + name, dop + name));
        }
    // Confirms the arrangement before it is relied on: with no units table in the base, the path
    // must lead to the dictionaries folder.
    ASSERT_EQ(units(), QDir::cleanPath(dop + "Ei1.dbf"));
    // A first load takes the names and the unit; then the folder gains one more
    // unit, so that the second load, in append mode, writes the dictionaries'
    // table alone.
    ASSERT_TRUE(prepared()->ImportSbornik(false));
    {
        // The object lives in this block alone, so the exchange table is closed before the loads
        // in child processes open it.
        dbf::Table e;
        e.SetTableName(exchange + "EE01.dbf");
        e.Open();
        e.Append();
        e.FieldByName("KEI").SetAsString(QByteArray("\xF1\xF1"));
        e.FieldByName("ED_IZ_W").SetAsString(CodePage::toAnsi(u"1000 шт. планок"));
        e.Post();
    }
    const QByteArray unitsBefore = readAll(units());
    const auto baseBefore = folderBytes(base);
    // Append mode: the positions are there already.
    auto load = [this] {
        // The load runs in a child process and the lambda returns nothing, so a failure is passed
        // on as an exception.
        if (!prepared()->ImportSbornik(true))
            throw std::runtime_error("not loaded");
    };
    // Point 0 kills nowhere. The load goes through to its end, which gives the number of
    // operations for the loop and leaves the finished units table on disk for unitsAfter.
    const ChildRun dry = runKilledAt(0, load);
    ASSERT_TRUE(dry.ok);
    const QByteArray unitsAfter = readAll(units());
    ASSERT_NE(unitsAfter, unitsBefore);
    ui.messages.onUnexpected = {};
    int journals = 0, boxes = 0;
    for (int n = 1; n <= dry.operations(); ++n) {
        SCOPED_TRACE(n);
        // Putting back the units table is enough for a fresh start: in append mode the base folder
        // is expected to stay as it was, which the last check of the loop confirms.
        writeFile(units(), unitsBefore);
        ASSERT_TRUE(runKilledAt(n, load).killed);
        // Adds 0 or 1. An early kill may come before there is a journal, so the sum is checked
        // once, after the loop.
        journals += dbf::hasHotJournal(base);
        const qsizetype shown = ui.messages.shown().size();
        // Opening the base has to restore a table that lies in another folder, because the journal
        // of the load is kept with the base.
        ASSERT_TRUE(OpenBase::Recover(NativePath::fromNative(base)));
        // A journal cut before its header protected nothing and goes without a box.
        for (qsizetype i = shown; i < ui.messages.shown().size(); ++i, ++boxes)
            EXPECT_EQ(ui.messages.shown()[i].text,
                      QStringLiteral("Последняя операция над базой была прервана и отменена: Загрузка сборника Е01"));
        const QByteArray now = readAll(units());
        // A kill may fall before or after the commit, so both whole states are allowed, but no
        // mixture of the two.
        EXPECT_TRUE(now == unitsBefore || now == unitsAfter);
        EXPECT_FALSE(dbf::hasHotJournal(dop));
        EXPECT_TRUE(folderBytes(base) == baseBefore);
    }
    EXPECT_GT(journals, 0) << "the journal lies in the base folder";
    EXPECT_GT(boxes, 0);
}

TEST_F(CcImportTest, TheReportBlocksFollowOneHeadingLine)
{
    auto run = prepared();
    const QString path = base + "o_poz.dbf";
    // The fields are given out of order; the report lists them sorted, KEI ahead of KOD_NAIM.
    run->ReportUnfilledFields({QStringLiteral("KOD_NAIM"), QStringLiteral("KEI")}, path,
                              QStringLiteral("Загрузка нормативов и ресурсов"));
    run->ReportUnmatchedResources({QStringLiteral("М101-0001")}, QStringLiteral("Загрузка ресурсной части"));
    EXPECT_TRUE(run->HasErrors());
    // One heading line with the collection's code serves both blocks. Lines end in CR LF, each
    // level below the title is indented by one more tab, and the codes of unmatched resources
    // stand without a tab.
    const QString expected = QStringLiteral("Е01\r\n"
                                            "Не удалось заполнить некоторые поля\r\n"
                                            "\tЗагрузка нормативов и ресурсов\r\n"
                                            "\t\t") +
                             path +
                             QStringLiteral("\r\n"
                                            "\t\t\tKEI\r\n"
                                            "\t\t\tKOD_NAIM\r\n"
                                            "Не установлено соответствие для некоторых ресурсов\r\n"
                                            "\tЗагрузка ресурсной части\r\n"
                                            "М101-0001\r\n");
    // Compared as bytes of the ANSI code page, so the encoding and the line ends count too.
    EXPECT_EQ(readAll(run->GetReportFile()), CodePage::toAnsi(expected));
}

TEST_F(CcImportTest, EveryTablesCollectionRowsAreReplacedOrTheMissingPositionsAdded)
{
    // Append mode on a base whose Е01 lacks its first position in every table.
    struct Case {
        const char* mode;
        bool append;
    } cases[] = {{"replace", false}, {"append", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Made anew for each case: the load in replace mode has already given Е01 the exchange's
        // rows, and an append onto them would have nothing to add.
        makeBase('G');
        plantResourceTables(base);
        // Needed ahead of the load, because IsCurrentSbornik, used below to pick the rows to
        // delete, depends on the collection set by InitSbornik.
        auto run = prepared();
        if (c.append)
            for (const KeyedTable& t : keyedTables()) {
                dbf::Table d;
                d.SetTableName(StoredPath::resolve(base + t.path));
                d.Open();
                QByteArray first;
                std::vector<dbf::Bookmark> rows;
                for (d.First(); !d.Eof(); d.Next()) {
                    const QByteArray key = d.FieldByName("TABL").AsString() + '|' + d.FieldByName("POZ").AsString();
                    // The first row of the collection fixes the position, and later rows with the
                    // same TABL and POZ are gathered too, as one position can span several rows.
                    // The key holds at least the bar, so first is no longer empty after the first
                    // hit.
                    if (run->IsCurrentSbornik(d) && (first.isEmpty() || key == first)) {
                        first = key;
                        rows.push_back(d.GetBookmark());
                    }
                }
                ASSERT_FALSE(rows.empty()) << t.path.toStdString();
                // Deleted by bookmark once the walk is over, so that removing rows does not
                // disturb the scan.
                for (const dbf::Bookmark& b : rows) {
                    d.GotoBookmark(b);
                    d.Delete();
                }
            }
        // Copied after the deletion. In append mode the copies therefore show the gap that the
        // load has to fill.
        std::map<QString, QString> kept;
        for (const KeyedTable& t : keyedTables()) {
            kept[t.path] = root + "/before-" + QFileInfo(t.path).fileName();
            QFile::remove(kept[t.path]);
            QFile::copy(StoredPath::resolve(base + t.path), kept[t.path]);
        }
        ASSERT_TRUE(run->ImportSbornik(c.append)) << readAll(run->GetReportFile()).constData();
        EXPECT_FALSE(run->HasErrors()) << readAll(run->GetReportFile()).constData();
        EXPECT_GE(run->BackedUpFiles().size(), 7u);
        for (const KeyedTable& t : keyedTables()) {
            SCOPED_TRACE(t.path.toStdString());
            const QString result = rowsCheck(*run, kept[t.path], t, c.mode);
            EXPECT_TRUE(result.startsWith(QStringLiteral("ok "))) << result.toStdString();
            // A script with nothing to compare would say ok as well, so a count of zero is
            // refused. In append mode the kept rows must not be zero either.
            EXPECT_FALSE(result.endsWith(QStringLiteral("loaded=0"))) << result.toStdString();
            if (c.append) {
                EXPECT_FALSE(result.contains(QStringLiteral("kept=0"))) << result.toStdString();
            }
        }
        EXPECT_FALSE(run->LoadedPositions().empty());
        // Clears the place for the base that the next case makes.
        QDir(base).removeRecursively();
    }
}

TEST_F(CcImportTest, ALoadAgainInOneRunReplacesTheRowsItsLoadsAndOtherWritersLeft)
{
    // One run loads Е01, then the case writes the base, then the run loads Е01
    // again: every table keyed by position then holds the exchange's rows of
    // Е01 once and every other row as the case left it.
    // Each table keyed by position on its first row of another collection,
    // written by another writer; the row's TIP and SBOR then made Е01's.
    auto onOtherRow = [this](const CcImport& run, const std::function<void(dbf::Table&)>& write) {
        for (const KeyedTable& t : keyedTables()) {
            dbf::Table d;
            d.SetTableName(StoredPath::resolve(base + t.path));
            d.Open();
            dbf::Bookmark other;
            // The walk stops once a bookmark is set, but Next has run once more by then, so the
            // row is visited again through the bookmark below.
            for (d.First(); !d.Eof() && other.isNull(); d.Next())
                if (!run.IsCurrentSbornik(d))
                    other = d.GetBookmark();
            ASSERT_FALSE(other.isNull()) << t.path.toStdString();
            d.GotoBookmark(other);
            // write leaves the table in edit or append state. TIP and SBOR are set after it, and
            // one Post stores the whole record.
            write(d);
            d.FieldByName("TIP").SetAsString(run.Sbornik().TIP);
            d.FieldByName("SBOR").SetAsString(run.Sbornik().SBOR);
            d.Post();
        }
    };
    struct Case {
        const char* what;
        std::function<void(CcImport&)> between;
    } cases[] = {
        {"nothing", [](CcImport&) {}},
        {"another writer moves a row of another collection into Е01 in place",
         [&](CcImport& run) {
             // Past the file system's time step of the first load's commit.
             QThread::msleep(20);
             onOtherRow(run, [](dbf::Table& d) { d.Edit(); });
         }},
        {"another writer appends a row of Е01 and deletes one",
         [&](CcImport& run) {
             onOtherRow(run, [](dbf::Table& d) {
                 // The values are read out ahead of Delete, as the row they come from is gone
                 // afterwards. The appended copy then takes the key of Е01 in onOtherRow.
                 std::vector<QByteArray> values;
                 for (int i = 0; i < d.FieldCount(); ++i)
                     values.push_back(d.Fields(i)->AsString());
                 d.Delete();
                 d.Append();
                 for (int i = 0; i < d.FieldCount(); ++i)
                     d.Fields(i)->SetAsString(values[size_t(i)]);
             });
         }},
        {"a load of the run failed at a write half way",
         [&](CcImport& run) {
             // The load that fails in this case shows an error box that no expect has announced.
             ui.messages.onUnexpected = {};
             int total = 0;
             {
                 // The writes of a load as the first one made them.
                 dbf::FaultyFileSystem counting;
                 dbf::ScopedFileSystem scope(&counting);
                 counting.arm(dbf::FaultyFileSystem::Fault::Error, 1 << 30);
                 // Counting takes a complete load, so Е01 has been loaded twice by this run when
                 // the failure comes.
                 ASSERT_TRUE(run.ImportSbornik(false));
                 total = counting.writes();
             }
             ASSERT_GT(total, 10);
             // Put in place after the counting scope has ended, and in force until this function
             // returns; the final load of the test runs on the normal file system again.
             dbf::FaultyFileSystem faulty;
             dbf::ScopedFileSystem scope(&faulty);
             faulty.arm(dbf::FaultyFileSystem::Fault::Error, total / 2);
             EXPECT_FALSE(run.ImportSbornik(false));
             EXPECT_TRUE(faulty.fired());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeBase('G');
        plantResourceTables(base);
        auto run = prepared();
        ASSERT_TRUE(run->ImportSbornik(false)) << readAll(run->GetReportFile()).constData();
        c.between(*run);
        // Copies of the state the case left behind. The rows it moved into Е01 must give way to
        // the exchange's, and those of other collections must still equal these copies.
        std::map<QString, QString> kept;
        for (const KeyedTable& t : keyedTables()) {
            kept[t.path] = root + "/before-" + QFileInfo(t.path).fileName();
            QFile::remove(kept[t.path]);
            QFile::copy(StoredPath::resolve(base + t.path), kept[t.path]);
        }
        // The same object loads again on purpose: whatever it remembers about the rows of Е01 from
        // its earlier loads may be out of date by now.
        ASSERT_TRUE(run->ImportSbornik(false)) << readAll(run->GetReportFile()).constData();
        for (const KeyedTable& t : keyedTables()) {
            SCOPED_TRACE(t.path.toStdString());
            const QString result = rowsCheck(*run, kept[t.path], t, "replace");
            EXPECT_TRUE(result.startsWith(QStringLiteral("ok "))) << result.toStdString();
            EXPECT_FALSE(result.endsWith(QStringLiteral("loaded=0"))) << result.toStdString();
        }
        QDir(base).removeRecursively();
    }
}

TEST_F(CcImportTest, AUnitKeyTheMapsLackIsWrittenEmptyAndReportedWithItsPosition)
{
    // The first position row of the exchange folder names a unit key its units table lacks.
    QByteArray tabl, poz;
    {
        dbf::Table o;
        o.SetTableName(exchange + "OE01.dbf");
        o.Open();
        o.First();
        // TABL and POZ are noted before the edit, since they are what finds the position later in
        // the plan and in the base.
        tabl = o.FieldByName("TABL").AsString();
        poz = o.FieldByName("POZ").AsString();
        o.Edit();
        o.FieldByName("KEI").SetAsString(QByteArray("\xF7\xF7"));
        o.Post();
    }
    auto run = prepared();
    // The printable code of that position as the generator's plan of the collection gives it.
    basegen::Options other = options;
    // The exchange folder was exported from the base of seed 11, so the plan has to be made with
    // that seed for its keys to match.
    other.seed = 11;
    QString code;
    // Keys in the plan have a fixed width, so TABL and POZ are padded to three characters: a TABL
    // of "1" is looked up as "1" and two blanks.
    for (const basegen::Position& p : basegen::makePlan(other).positions)
        if (p.key == run->Source().TIP + run->Source().SBOR + tabl.leftJustified(3, ' ') + poz.leftJustified(3, ' '))
            code = p.code;
    ASSERT_FALSE(code.isEmpty());
    // The load as a whole succeeds: a unit that cannot be mapped costs the field, not the position
    // or the collection.
    ASSERT_TRUE(run->ImportSbornik(false));
    const QString report = CodePage::fromAnsi(readAll(run->GetReportFile()));
    EXPECT_TRUE(
        report.contains(QStringLiteral("Не удалось заполнить некоторые поля\r\n\tЗагрузка нормативов и ресурсов")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\t\t\tKEI (") + code + u')')) << report.toStdString();
    dbf::Table o;
    o.SetTableName(StoredPath::resolve(base + "ZEN/o_poz.dbf"));
    o.Open();
    // Counted so that the test also fails when the position did not arrive at all, in which case
    // the check of its unit would never run.
    int found = 0;
    for (o.First(); !o.Eof(); o.Next())
        if (run->IsCurrentSbornik(o) && o.FieldByName("TABL").AsString() == tabl &&
            o.FieldByName("POZ").AsString() == poz && o.FieldByName("ROST").AsString() == CodePage::toOem(u"А")) {
            ++found;
            EXPECT_TRUE(o.FieldByName("KEI").AsString().trimmed().isEmpty());
        }
    EXPECT_EQ(found, 1);
}

TEST(PriceFieldGroups, ARegionPriceFieldIsAPrefixAndExactlyTwoCharacters)
{
    // The cases fix the length: C2_R01 and C2_RAB have two characters after the prefix C2_R, while
    // C2_R1 has one and C2_R001 three. The two need not be digits, and TN501 shows a prefix
    // without an underscore.
    const struct {
        const char* name;
        bool region;
    } cases[] = {{"C2_R01", true},     {"C5_X51", true},   {"C3_P02", true},   {"NR_PRC_X01", true},
                 {"K5PRCR_R99", true}, {"TN501", true},    {"TN5_R01", true},  {"C2_RAB", true},
                 {"C2_R1", false},     {"C2_R001", false}, {"TN5", false},     {"C2", false},
                 {"SBOR", false},      {"C5PR_R0", false}, {"MAS_KEI", false}, {"NR_PRC_R1", false}};
    for (const auto& c : cases)
        EXPECT_EQ(CcImport::IsRegionPriceField(QString::fromLatin1(c.name)), c.region) << c.name;
}

namespace {

// The region mapping as a person answers it: pairs the base's region 03 with
// the exchange's region 77, its C5PR field with a region the table lacks.
class ScriptedMapping : public ImpEx::ImportDialogPort {
public:
    // With an answer other than Accepted the map is left as it came in.
    Mapping answer = Mapping::Accepted;
    // Handed back to the load through again. False stands for accepting the mapping for all
    // collections of the type, after which no further question is expected.
    bool askAgain = true;
    int asked = 0;
    Mapping runMapFieldsDialog(dbf::Table&, dbf::Table& base, QMap<QString, QString>& map, bool& again) override
    {
        // Counted before the answer is looked at, so a cancelled dialog counts too.
        ++asked;
        again = askAgain;
        if (answer != Mapping::Accepted)
            return answer;
        // The map is keyed by the base's field name and gives the exchange's: C2_R03 is paired
        // with C2_R77, while C5PR_R03 gets C5PR_R88, which the exchange table does not have.
        for (int i = 0; i < base.FieldCount(); ++i) {
            const QString name = base.Fields(i)->FieldName();
            if (name.endsWith(QLatin1String("_R03")))
                map[name] = name.startsWith(QLatin1String("C5PR")) ? QStringLiteral("C5PR_R88")
                                                                   : name.left(name.size() - 2) + QStringLiteral("77");
        }
        return answer;
    }
};

} // namespace

TEST_F(CcImportTest, RegionPriceFieldsOfOtherCodesArePairedInTheMappingOnceForTheLetter)
{
    // The exchange prices carry region 03 as 77.
    const QString z = exchange + "ZE01.dbf";
    {
        QList<dbf::RestructField> fields;
        {
            dbf::Table t;
            t.SetTableName(z);
            t.Open();
            for (int i = 0; i < t.FieldDefs().size(); ++i)
                fields.push_back({t.FieldDefs()[i], i, ' '});
        }
        // The source index stays with a renamed field, so its prices move along: the data of
        // C2_R03 is afterwards found under C2_R77.
        for (auto& f : fields) {
            f.def.offset = 0;
            if (f.def.name.endsWith(QLatin1String("_R03")))
                f.def.name = f.def.name.left(f.def.name.size() - 2) + QStringLiteral("77");
        }
        dbf::restructureTable(z, fields);
    }
    ScriptedMapping port;
    port.askAgain = false;
    auto run = prepared();
    // The run keeps a pointer to the port, which is declared before it and so outlives it.
    run->SetDialogPort(&port);
    ASSERT_TRUE(run->ImportSbornik(false)) << readAll(run->GetReportFile()).constData();
    EXPECT_EQ(port.asked, 1);
    // Each loaded row: region 03 from 77, its C5PR filled with 0x11, the
    // other regions by their own names.
    dbf::Table from, to;
    from.SetTableName(z);
    from.Open();
    to.SetTableName(StoredPath::resolve(base + "ZEN/z_poz_e.dbf"));
    to.Open();
    // The exchange rows by TABL and POZ, so that each loaded row can be set against its origin
    // whatever the order of the two tables.
    std::map<QByteArray, dbf::Bookmark> at;
    for (from.First(); !from.Eof(); from.Next())
        at[from.FieldByName("TABL").AsString() + '|' + from.FieldByName("POZ").AsString()] = from.GetBookmark();
    int loaded = 0;
    for (to.First(); !to.Eof(); to.Next()) {
        if (!run->IsCurrentSbornik(to))
            continue;
        ++loaded;
        const auto row = at.find(to.FieldByName("TABL").AsString() + '|' + to.FieldByName("POZ").AsString());
        ASSERT_NE(row, at.end());
        from.GotoBookmark(row->second);
        // Bytes and not texts are compared, so the packed price has to arrive exactly as it was
        // stored.
        EXPECT_EQ(to.FieldByName("C2_R03").Bytes(), from.FieldByName("C2_R77").Bytes());
        EXPECT_EQ(to.FieldByName("C4_R03").Bytes(), from.FieldByName("C4_R77").Bytes());
        EXPECT_EQ(to.FieldByName("C2_R01").Bytes(), from.FieldByName("C2_R01").Bytes());
        // The paired field is missing from the exchange, so the price is filled with packed
        // blanks: a blank is nibble 1, and 0x11 is two of them.
        EXPECT_EQ(to.FieldByName("C5PR_R03").Bytes(), QByteArray(7, '\x11'));
    }
    // As many rows as there are distinct positions in the exchange table.
    EXPECT_EQ(loaded, int(at.size()));
    EXPECT_FALSE(run->HasErrors()) << readAll(run->GetReportFile()).constData();
    // "Принять для Всех сборников этого типа": the next load of a collection
    // of the letter asks nothing.
    ASSERT_TRUE(run->InitSbornik({QStringLiteral("Е01"), QString(), QStringLiteral("G")}, exchange));
    ASSERT_TRUE(run->ImportSbornik(false));
    EXPECT_EQ(port.asked, 1);

    // Cancelled: the load fails at the prices and the base stays as it was.
    const FileBytes start = files();
    // A new run and a new port: the run above has its mapping accepted for the letter and would
    // not ask again.
    ScriptedMapping cancel;
    cancel.answer = ImpEx::ImportDialogPort::Mapping::Cancelled;
    auto other = prepared();
    other->SetDialogPort(&cancel);
    ui.messages.expect(QStringLiteral("Ошибка при импорте таблицы Z"));
    EXPECT_FALSE(other->ImportSbornik(false));
    EXPECT_EQ(cancel.asked, 1);
    EXPECT_TRUE(files() == start);
}

TEST_F(CcImportTest, AnEnlargedRateCollectionOfAnMBaseLoadsThroughTheCorrespondenceFile)
{
    // The first "У" collection of a demo base M (seed 7), exported; its
    // correspondence to this base written by the generator's --soot-for.
    basegen::Options m = options;
    // A second base beside the G base, with a kind, folder and name of its own, so that making it
    // does not overwrite the target.
    m.kind = 'M';
    m.baseFolder = QStringLiteral("NB\\DEMO_M7");
    m.baseName = QStringLiteral("Демо M 7");
    ui::SilentFeedback feedback;
    testing_support::generateBaseOnce(m, feedback);
    ImpEx::CcRegenerate::Folders from = folders();
    from.BaseFolder = StoredPath::withSlash(StoredPath::resolve(root + QStringLiteral("/NB/DEMO_M7")));
    from.BaseKind = 'M';
    const QString mExchange = root + "/wr-m/";
    QDir().mkpath(mExchange);
    QString code;
    for (const basegen::Collection& c : basegen::makePlan(m).collections) {
        // A collection without a table part has TABL filled with three blanks in its key, not left
        // empty.
        const ImpEx::StoredSbornik s{c.tip, c.sbor, c.tabl.isEmpty() ? QByteArray("   ") : c.tabl};
        ImpEx::CcExport run(from, s, mExchange, QString(), nullptr);
        // code.isEmpty() is tested first, so once one "У" collection has been exported, the later
        // ones are constructed but not written into the folder.
        if (code.isEmpty() && run.GetSbornikShowCode().startsWith(u'У') && run.Export())
            code = run.GetSbornikShowCode();
    }
    ASSERT_FALSE(code.isEmpty());
    const basegen::SootCounts soot = basegen::writeSootForExchange(mExchange, base);
    // Without factors in the file there would be no multiplied rows for the check below to find.
    ASSERT_GT(soot.factors, 0);
    const QString sootPath = mExchange + "soot_tsn.dbf";

    // Without the file: the box and nothing loaded.
    {
        CcImport run(folders());
        ASSERT_TRUE(run.Init(false));
        // Set before InitSbornik, because that is where a missing file is noticed and the box
        // shown.
        run.SetCorrespondenceFile(root + "/nowhere/soot_tsn.dbf");
        ui.messages.expect(QStringLiteral("Не найден файл соответствия\n") + root + "/nowhere/soot_tsn.dbf");
        EXPECT_FALSE(run.InitSbornik({code, QString(), QStringLiteral("M")}, mExchange));
        EXPECT_TRUE(folderBytes(base) == before);
    }

    const QString r = StoredPath::resolve(base + "ZEN/r_poz_c.dbf");
    // Both tables are read before the load and must come out unchanged, as the last two checks
    // show.
    const QByteArray resursy = readAll(base + "resursy.dbf"), resursy0 = readAll(base + "Resursy0.dbf");
    CcImport run(folders());
    ASSERT_TRUE(run.Init(false));
    run.SetCorrespondenceFile(sootPath);
    ASSERT_TRUE(run.InitSbornik({code, QString(), QStringLiteral("M")}, mExchange));
    ASSERT_TRUE(run.ImportSbornik(false)) << CodePage::fromAnsi(readAll(run.GetReportFile())).toStdString();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KALMORA_SOURCE_DIR "/tests/import/soot_check.py"),
             mExchange + "R" + run.GetSbornikFileId() + ".dbf", sootPath, r,
             QString::fromLatin1(run.Sbornik().TIP.toHex()), QString::fromLatin1(run.Sbornik().SBOR.toHex())});
    p.waitForFinished(120000);
    const QString result = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    ASSERT_TRUE(result.startsWith(QStringLiteral("ok "))) << result.toStdString();
    // The three counts show that the load met each kind of row: code replaced, consumption
    // multiplied and code kept. A zero would mean that one of the rules was not tried.
    EXPECT_FALSE(result.contains(QStringLiteral("replaced=0"))) << result.toStdString();
    EXPECT_FALSE(result.contains(QStringLiteral("multiplied=0"))) << result.toStdString();
    EXPECT_FALSE(result.endsWith(QStringLiteral("kept=0"))) << result.toStdString();
    // The code the file lacks, and only it, in the report.
    const QString report = CodePage::fromAnsi(readAll(run.GetReportFile()));
    const QString block =
        QStringLiteral("Не установлено соответствие для некоторых ресурсов\r\n\tЗагрузка ресурсной части\r\n");
    ASSERT_TRUE(report.contains(block)) << report.toStdString();
    // The report from the end of the block's heading, split into lines: entry 0 is the first code
    // listed and entry 1 the line that follows it.
    const QStringList after = report.mid(report.indexOf(block) + block.size()).split(QStringLiteral("\r\n"));
    // soot.missing is packed, so it is turned into its printable form, by the rules of kind M,
    // before the comparison.
    EXPECT_EQ(after.value(0), run.MakeKodFromPacked('M', soot.missing)) << report.toStdString();
    // Then the next block (the enlarged-rate tables' own codes), if any.
    EXPECT_TRUE(after.value(1).isEmpty() || after.value(1).startsWith(QStringLiteral("Не "))) << report.toStdString();
    // No abstract resources or OKP codes for an МТСН collection in a ГЭСН base.
    EXPECT_EQ(readAll(base + "resursy.dbf"), resursy);
    EXPECT_EQ(readAll(base + "Resursy0.dbf"), resursy0);
}

TEST_F(CcImportTest, ABadResourcePartOrAMissingPriceFileFailsItsStep)
{
    const QString r = exchange + "RE01.dbf";
    const QByteArray pristine = readAll(r);
    // The exchange resource part with one field changed (an empty name: dropped).
    auto relayout = [&](const char* field, int width) {
        // Reads all fields first and filters them into kept, so the table is closed by the time
        // its file is rewritten.
        QList<dbf::RestructField> fields;
        {
            dbf::Table t;
            t.SetTableName(r);
            t.Open();
            for (int i = 0; i < t.FieldDefs().size(); ++i)
                fields.push_back({t.FieldDefs()[i], i, ' '});
        }
        QList<dbf::RestructField> kept;
        for (auto f : fields) {
            f.def.offset = 0;
            if (f.def.name == QLatin1String(field)) {
                // A width of 0 leaves the field out, and its data with it; any other value becomes
                // the new width.
                if (width == 0)
                    continue;
                f.def.width = width;
            }
            kept.push_back(f);
        }
        dbf::restructureTable(r, kept);
    };
    // The first code of the first exchange row, its consumption 999999999.5
    // and a correspondence multiplying it by 10000: thirteen characters for twelve.
    QString resource;
    auto tooLarge = [&] {
        QByteArray code;
        {
            dbf::Table t;
            t.SetTableName(r);
            t.Open();
            t.First();
            // Ten bytes: one of TIP and three each of SBOR, TABL and POZ. The loop over the
            // correspondence fields below cuts them apart at 0, 1, 4 and 7.
            code = t.FieldByName("KOD").AsString().left(10);
            t.Edit();
            // Six bytes hold twelve characters, two to a byte; what follows them in the field
            // stays as it was.
            QByteArray rash = t.FieldByName("RASH_6").Bytes().toByteArray();
            rash.replace(0, 6, QByteArray("\xEE\xEE\xEE\xEE\xE4\xA1", 6)); // "999999999.5 " by the nibble table
            t.FieldByName("RASH_6").SetAsString(rash);
            t.Post();
        }
        const QString soot = root + "/soot_tsn.dbf";
        QFile::remove(soot);
        basegen::TableWriter w(soot, schema::table(schema::TableId::SootEtal).fieldsFor(u"G", true));
        w.append();
        // Each part is written to its _OLD field and to the new one alike, so the code is mapped
        // to itself and the factor is the only thing that changes the row.
        for (const auto& [f, at, n] : {std::tuple{"TIP", 0, 1}, {"SBOR", 1, 3}, {"TABL", 4, 3}, {"POZ", 7, 3}}) {
            w.set(QByteArray(f) + "_OLD", code.mid(at, n));
            w.set(f, code.mid(at, n));
        }
        w.set("KV_", QByteArray("\x65\x55\x51\x11\x11\x11\x11\x11", 8)); // "10000"
        w.post();
        w.close();
        // Kept for after the load, when the report has to name the resource by its printable code.
        resource = CcImport(folders()).MakeKodFromPacked('G', code);
        return soot;
    };
    struct Case {
        const char* what;
        std::function<QString()> plant; // the correspondence file, if any
        QString box;
        QString report;
    } cases[] = {
        {"codes of five characters",
         [&] {
             relayout("KOD", 30);
             return QString();
         },
         QStringLiteral("Ошибка при импорте таблицы R"), QStringLiteral("Ошибка упаковки пустого кода ресурса")},
        {"no price file of the kind",
         [&] {
             QFile::remove(StoredPath::resolve(base + "ZEN/z_poz_e.dbf"));
             return QString();
         },
         QStringLiteral("Ошибка при импорте таблицы Z"), QStringLiteral("Не могу найти файл ")},
        {"a multiplied consumption too large", tooLarge, QStringLiteral("Ошибка при импорте таблицы R"),
         QStringLiteral("Расход ресурса ")},
        {"no KOD",
         [&] {
             relayout("KOD", 0);
             return QString();
         },
         QStringLiteral("Ошибка при импорте таблицы R"), QStringLiteral("Не найдено поле KOD в таблице ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases damage the exchange table or the base itself, so both are put back to their
        // first state ahead of each one.
        writeFile(r, pristine);
        QDir(base).removeRecursively();
        makeBase('G');
        plantResourceTables(base);
        const QString soot = c.plant();
        // Taken after the damage is planted: the failed load has to leave the base as the case
        // made it, without the price file in the second case.
        const FileBytes start = files();
        auto run = std::make_unique<CcImport>(folders());
        ASSERT_TRUE(run->Init(false));
        // Given between Init and InitSbornik, as in the other tests with a correspondence file.
        run->SetCorrespondenceFile(soot);
        ASSERT_TRUE(run->InitSbornik({QStringLiteral("Е01"), QString(), QStringLiteral("G")}, exchange));
        ui.messages.expect(c.box);
        const bool loaded = run->ImportSbornik(false);
        const QString report = CodePage::fromAnsi(readAll(run->GetReportFile()));
        EXPECT_TRUE(report.contains(c.report)) << report.toStdString();
        if (!soot.isEmpty()) {
            EXPECT_TRUE(report.contains(QStringLiteral("Расход ресурса ") + resource + QStringLiteral(" норматива ")))
                << report.toStdString();
        }
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(files() == start);
    }
    // Shows that the case filling resource really ran.
    EXPECT_FALSE(resource.isEmpty());
}

TEST_F(CcImportTest, TheUnitsOfTheTablesLoadWhenBothExchangeTablesAreSound)
{
    // A unit no base has in each exchange table of the tables' units.
    auto plant = [this](const char* table, const char16_t* name, const QByteArray& key) {
        dbf::Table t;
        t.SetTableName(exchange + table);
        t.Open();
        t.Append();
        t.FieldByName("KEI").SetAsString(key);
        // FindField gives null for a field the table lacks. The name is therefore written to
        // whichever of the two fields exists, in the code page that belongs to it.
        if (dbf::Field* f = t.FindField("ED_IZ"))
            f->SetAsString(CodePage::toOem(QString::fromUtf16(name)));
        if (dbf::Field* f = t.FindField("ED_IZ_W"))
            f->SetAsString(CodePage::toAnsi(QString::fromUtf16(name)));
        t.Post();
    };
    auto emptied = [this](const char* table) {
        dbf::Table t;
        t.SetTableName(exchange + table);
        t.Open();
        // Bookmarks are gathered first and the rows deleted afterwards, so the scan is not
        // disturbed by its own deletions.
        std::vector<dbf::Bookmark> rows;
        for (t.First(); !t.Eof(); t.Next())
            rows.push_back(t.GetBookmark());
        for (const dbf::Bookmark& b : rows) {
            t.GotoBookmark(b);
            t.Delete();
        }
    };
    struct Case {
        const char* what;
        std::function<void()> plant;
        // What the load is expected to append. Zero for both in the last two cases shows that one
        // bad table keeps the other one's units out as well.
        int added1, added2; // units appended to ei_1 and ei_2
        bool logged;        // "Не были загружены единицы измерения для таблиц"
    } cases[] = {
        {"both sound",
         [&] {
             plant("AE01.dbf", u"10 плиток", QByteArray("\xF3\xF3"));
             plant("BE01.dbf", u"100 плиток", QByteArray("\xF4\xF4"));
         },
         1, 1, false},
        {"an empty A table",
         [&] {
             emptied("AE01.dbf");
             plant("BE01.dbf", u"100 плиток", QByteArray("\xF4\xF4"));
         },
         0, 1, false},
        // A is sound and read first: nothing of it is written either.
        {"a B table cut short",
         [&] {
             plant("AE01.dbf", u"10 плиток", QByteArray("\xF3\xF3"));
             QFile f(exchange + "BE01.dbf");
             f.open(QIODevice::ReadWrite);
             f.resize(40);
         },
         0, 0, true},
        {"no B table",
         [&] {
             plant("AE01.dbf", u"10 плиток", QByteArray("\xF3\xF3"));
             QFile::remove(exchange + "BE01.dbf");
         },
         0, 0, true},
    };
    const QString a = exchange + "AE01.dbf", b = exchange + "BE01.dbf";
    const QByteArray aBytes = readAll(a), bBytes = readAll(b);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(a, aBytes);
        writeFile(b, bBytes);
        QDir(base).removeRecursively();
        makeBase('G');
        plantResourceTables(base);
        c.plant();
        // Taken after the base has been made anew, so the differences counted below are the work
        // of this load.
        const BaseSnapshot snapBefore = BaseSnapshot::Take(base);
        auto run = prepared();
        // The load succeeds in all the cases: losing the tables' units is noted in the report and
        // does not undo the collection.
        ASSERT_TRUE(run->ImportSbornik(false)) << readAll(run->GetReportFile()).constData();
        const QString report = CodePage::fromAnsi(readAll(run->GetReportFile()));
        EXPECT_EQ(report.contains(QStringLiteral("Не были загружены единицы измерения для таблиц")), c.logged)
            << report.toStdString();
        int added[2] = {0, 0};
        for (const RecordDifference& d : CompareSnapshots(snapBefore, BaseSnapshot::Take(base))) {
            // i of 0 stands for ei_1.dbf and 1 for ei_2.dbf. In these two tables nothing but whole
            // added records is accepted.
            for (int i = 0; i < 2; ++i)
                if (d.table == QStringLiteral("ei_%1.dbf").arg(i + 1)) {
                    EXPECT_TRUE(d.field.isEmpty() && d.before.isEmpty()) << Describe(d).toStdString();
                    ++added[i];
                }
        }
        EXPECT_EQ(added[0], c.added1);
        EXPECT_EQ(added[1], c.added2);
        if (c.added1) {
            // The run's map is looked up by the key the unit has in the exchange table.
            EXPECT_TRUE(run->TableUnitCodes1().count(QByteArray("\xF3\xF3")));
        }
        if (c.added2) {
            EXPECT_TRUE(run->TableUnitCodes2().count(QByteArray("\xF4\xF4")));
        }
    }
}

TEST_F(CcImportTest, AnEnlargedRateTableTheBaseLacksIsCreatedAndGoesWithAFailedLoad)
{
    // The first "У" collection of the other base, exported.
    basegen::Options other = options;
    // The export has to read the base of seed 11, so the plan that lists its collections is made
    // with the same seed.
    other.seed = 11;
    ImpEx::CcRegenerate::Folders from = folders();
    from.BaseFolder = StoredPath::withSlash(StoredPath::resolve(root + QStringLiteral("/NB/DEMO_G11")));
    const QString ukr = root + "/wr-u/";
    QDir().mkpath(ukr);
    QString code;
    for (const basegen::Collection& c : basegen::makePlan(other).collections) {
        const ImpEx::StoredSbornik s{c.tip, c.sbor, c.tabl.isEmpty() ? QByteArray("   ") : c.tabl};
        ImpEx::CcExport run(from, s, ukr, QString(), nullptr);
        // Export is reached for the first matching collection alone, as code is no longer empty
        // after it.
        if (code.isEmpty() && run.GetSbornikShowCode().startsWith(u'У') && run.Export())
            code = run.GetSbornikShowCode();
    }
    ASSERT_FALSE(code.isEmpty());
    // Called three times: once to learn a file name, then for the load that succeeds and for the
    // one that fails.
    auto prepare = [&] {
        auto run = std::make_unique<CcImport>(folders());
        EXPECT_TRUE(run->Init(false));
        EXPECT_TRUE(run->InitSbornik({code, QString(), QStringLiteral("G")}, ukr));
        return run;
    };
    // This run loads nothing; it is made to ask for the name of the exchange table.
    const QString y = ukr + prepare()->GetExchangeTableName('Y') + ".dbf";
    ASSERT_TRUE(QFileInfo::exists(y));
    const QString prochie = StoredPath::resolve(base + "UKRUP/prochie.dbf");
    ASSERT_TRUE(QFileInfo::exists(prochie));
    // The generated base has this table, so it is taken away to make the load create it.
    QFile::remove(prochie);

    // Loaded: the table made of TIP C1, SBOR C3 and the exchange fields, with the exchange rows.
    auto run = prepare();
    ASSERT_TRUE(run->ImportSbornik(false)) << readAll(run->GetReportFile()).constData();
    const QString made = base + "UKRUP/prochie.dbf";
    ASSERT_TRUE(QFileInfo::exists(made));
    QProcess p;
    // The script prints three lines: the fields of the table that was made, the expected list with
    // TIP and SBOR ahead of the exchange's fields, and the two numbers of rows.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import dbfread,sys\n"
                            "f=lambda t:' '.join(f'{x.name}:{x.type}{x.length}' for x in t.fields)\n"
                            "a,b=dbfread.DBF(sys.argv[1]),dbfread.DBF(sys.argv[2])\n"
                            "print(f(a))\nprint('TIP:C1 SBOR:C3 '+f(b))\nprint(len(list(a)),len(list(b)))\n"),
             made, y});
    p.waitForFinished();
    const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    EXPECT_EQ(out.value(0), out.value(1));
    const QStringList counts = out.value(2).split(u' ');
    EXPECT_EQ(counts.value(0), counts.value(1));
    // Equal counts would also hold for two empty tables, so zero is ruled out.
    EXPECT_NE(counts.value(0), QStringLiteral("0"));

    // A load that fails once the table is made (an exchange table without
    // POZ) takes it away again.
    QFile::remove(made);
    {
        QList<dbf::RestructField> fields;
        {
            dbf::Table t;
            t.SetTableName(y);
            t.Open();
            // POZ is left out, and the remaining fields keep their index in the old table, so
            // their data still comes from the right columns.
            for (int i = 0; i < t.FieldDefs().size(); ++i)
                if (t.FieldDefs()[i].name != QLatin1String("POZ"))
                    fields.push_back({t.FieldDefs()[i], i, ' '});
        }
        for (auto& x : fields)
            x.def.offset = 0;
        dbf::restructureTable(y, fields);
    }
    ui.messages.expect(QStringLiteral("Ошибка при импорте таблицы Y"));
    auto failing = prepare();
    EXPECT_FALSE(failing->ImportSbornik(false));
    EXPECT_TRUE(
        CodePage::fromAnsi(readAll(failing->GetReportFile())).contains(QStringLiteral("Не найдено поле TABL или POZ")));
    EXPECT_FALSE(QFileInfo::exists(made));
    // The pattern also catches a companion file of the table that might outlive the .dbf itself.
    EXPECT_TRUE(QDir(base + "UKRUP").entryList({QStringLiteral("prochie.*")}, QDir::Files).isEmpty());
}

TEST_F(CcImportTest, TheCollectionsBookRowAndItsTablesLoadByTheirRules)
{
    // The exchange's table rows: (TABL, ROST) in order.
    const QString k = exchange + "KE01.dbf";
    std::vector<std::pair<QByteArray, QByteArray>> rows;
    {
        dbf::Table t;
        t.SetTableName(k);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            rows.push_back({t.FieldByName("TABL").AsString(), t.FieldByName("ROST").AsString()});
    }
    // The first table with a code (rows without one are the collection's own).
    const auto coded =
        std::find_if(rows.begin() + 1, rows.end(), [](const auto& r) { return !r.first.trimmed().isEmpty(); });
    ASSERT_NE(coded, rows.end());
    // The two must differ, because first is deleted from the base in append mode while last
    // receives the continuation row.
    const QByteArray first = coded->first, last = rows.back().first;
    ASSERT_NE(first, last);
    // A name longer than any buffer, and a continuation row of the last table.
    const QString name = QStringLiteral("Сборник из другой базы ").repeated(26).left(600);
    // The text of 23 characters repeated 26 times makes 598, far more than the 100 that the base's
    // field is expected to keep.
    writeFile(exchange + "sb_E01.txt", CodePage::toAnsi(name) + "\r\n");
    {
        dbf::Table t;
        t.SetTableName(k);
        t.Open();
        t.Last();
        // The bytes of the last row are copied into a new one, which then differs from it in the
        // growth letter alone.
        QList<QByteArray> values;
        for (int i = 0; i < t.FieldCount(); ++i)
            values << t.Fields(i)->Bytes().toByteArray();
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i)
            t.Fields(i)->SetAsString(values[i]);
        t.FieldByName("ROST").SetAsString(CodePage::toOem(u"Б"));
        t.Post();
    }
    // rows was read before the continuation row was added. That row belongs to last, so the count
    // for first still holds.
    const int firstRows = int(std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == first; }));

    struct Case {
        const char* what;
        bool append;
    } cases[] = {{"replace", false}, {"append", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(base).removeRecursively();
        makeBase('G');
        plantResourceTables(base);
        auto run = prepared();
        if (c.append) {
            // The base lacks the first table of the collection.
            dbf::Table t;
            t.SetTableName(StoredPath::resolve(base + "ZEN/n_tabl.dbf"));
            t.Open();
            // All rows of the table go, continuation rows included, so the load finds no trace of
            // it and has to bring firstRows rows.
            std::vector<dbf::Bookmark> gone;
            for (t.First(); !t.Eof(); t.Next())
                if (run->IsCurrentSbornik(t) && t.FieldByName("TABL").AsString() == first)
                    gone.push_back(t.GetBookmark());
            ASSERT_FALSE(gone.empty());
            for (const dbf::Bookmark& b : gone) {
                t.GotoBookmark(b);
                t.Delete();
            }
        }
        // Taken after the deletion, so that the rows brought back in append mode show up as added.
        const BaseSnapshot snap = BaseSnapshot::Take(base);
        ASSERT_TRUE(run->ImportSbornik(c.append)) << readAll(run->GetReportFile()).constData();
        int appended = 0, knig = 0;
        for (const RecordDifference& d : CompareSnapshots(snap, BaseSnapshot::Take(base))) {
            if (d.table == QStringLiteral("zen/n_knig.dbf"))
                ++knig;
            // Changes to the table list are examined in append mode alone, where they must be
            // whole added rows. Replacing the collection may alter them in other ways.
            if (d.table != QStringLiteral("zen/n_tabl.dbf") || !c.append)
                continue;
            EXPECT_TRUE(d.field.isEmpty() && d.before.isEmpty()) << Describe(d).toStdString();
            ++appended;
        }
        dbf::Table t;
        t.SetTableName(StoredPath::resolve(base + "ZEN/n_knig.dbf"));
        t.Open();
        QString stored;
        for (t.First(); !t.Eof(); t.Next())
            if (run->IsCurrentSbornik(t))
                stored = CodePage::fromAnsi(t.FieldByName("NAIM_W").AsString());
        if (c.append) {
            // The collection was there: its row stays; only the missing table comes.
            EXPECT_EQ(knig, 0);
            EXPECT_EQ(appended, firstRows);
            EXPECT_NE(stored, name.left(100).trimmed());
        } else {
            // The first 100 characters are four repeats of 23 and the word "Сборник" with a blank
            // after it, so the expected text has to be trimmed before it can equal the stored one.
            EXPECT_GT(knig, 0);
            EXPECT_EQ(stored, name.left(100).trimmed()); // the field keeps no trailing blanks
        }
    }
}

TEST_F(CcImportTest, AWorkCompositionIsKeptReplacedWholeOrAddedByItsText)
{
    // The last text of the exchange table (its rows end the table): TABL and
    // NORM, and its rows' growth letters.
    const QString s = exchange + "SE01.dbf";
    const QByteArray pristine = readAll(s);
    QByteArray tabl, norm;
    {
        dbf::Table t;
        t.SetTableName(s);
        t.Open();
        t.Last();
        tabl = t.FieldByName("TABL").AsString();
        norm = t.FieldByName("NORM").AsString();
    }
    const QByteArray a = CodePage::toOem(u"А"), b = CodePage::toOem(u"Б"), v = CodePage::toOem(u"В"),
                     g = CodePage::toOem(u"Г");
    // Appends a row to the text in path: a copy of the text's last row with another growth letter
    // and other words. With collection set, the search is limited to Е01, which the base's table
    // needs since it holds other collections too.
    auto appendRow = [&](const QString& path, const QByteArray& rost, const QString& text, bool collection) {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        auto run = prepared();
        QList<QByteArray> values;
        bool found = false;
        for (t.First(); !t.Eof(); t.Next())
            if ((!collection || run->IsCurrentSbornik(t)) && t.FieldByName("TABL").AsString() == tabl &&
                t.FieldByName("NORM").AsString() == norm) {
                // Cleared at each match, so that the values of the last row of the text are the
                // ones left after the walk.
                values.clear();
                for (int i = 0; i < t.FieldCount(); ++i)
                    values << t.Fields(i)->Bytes().toByteArray();
                found = true;
            }
        ASSERT_TRUE(found);
        t.Append();
        for (int i = 0; i < t.FieldCount(); ++i)
            t.Fields(i)->SetAsString(values[i]);
        t.FieldByName("ROST").SetAsString(rost);
        // The name is stored twice, in the OEM and the ANSI code page. Both are set, so the two
        // fields do not contradict each other.
        t.FieldByName("NAIM").SetAsString(CodePage::toOem(text));
        t.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(text));
        t.Post();
    };
    auto editFirst = [&](const QString& text) {
        dbf::Table t;
        t.SetTableName(s);
        t.Open();
        // The row with growth letter А is the one the text begins with, so changing it makes the
        // whole text a different one.
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("TABL").AsString() == tabl && t.FieldByName("NORM").AsString() == norm &&
                t.FieldByName("ROST").AsString() == a) {
                t.Edit();
                t.FieldByName("NAIM").SetAsString(CodePage::toOem(text));
                t.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(text));
                t.Post();
            }
    };
    const QString sostav = QStringLiteral("zen/sostav.dbf");
    struct Case {
        const char* what;
        std::function<void(const QString& baseSostav)> plant;
        // The text's rows after the load by growth letter, and whether the difference is reported.
        QList<QByteArray> letters;
        bool reported;
    } cases[] = {
        {"the same text: kept", [](const QString&) {}, {a, b}, false},
        // The base's text has a gap (А Б _ Г): its text is А Б; the loaded
        // А Б В continues it and replaces every row of it, Г too.
        {"a continued text with a gap: replaced whole",
         [&](const QString& baseSostav) {
             appendRow(baseSostav, g, QStringLiteral("после пропуска"), true);
             appendRow(s, v, QStringLiteral("и ещё одна строка"), false);
         },
         {a, b, v},
         false},
        {"a longer other text: kept and reported",
         [&](const QString&) {
             editFirst(QStringLiteral("Совсем другой состав работ ").repeated(4)); // as long as a row
             appendRow(s, v, QStringLiteral("и ещё одна строка"), false);
         },
         {a, b},
         true},
        {"no text in the base: added",
         [&](const QString& baseSostav) {
             // Removes each row of the text from the base, so the table and its positions are
             // there but their work composition is not.
             dbf::Table t;
             t.SetTableName(baseSostav);
             t.Open();
             auto run = prepared();
             std::vector<dbf::Bookmark> gone;
             for (t.First(); !t.Eof(); t.Next())
                 if (run->IsCurrentSbornik(t) && t.FieldByName("TABL").AsString() == tabl &&
                     t.FieldByName("NORM").AsString() == norm)
                     gone.push_back(t.GetBookmark());
             for (const dbf::Bookmark& x : gone) {
                 t.GotoBookmark(x);
                 t.Delete();
             }
         },
         {a, b},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(s, pristine);
        QDir(base).removeRecursively();
        makeBase('G');
        plantResourceTables(base);
        const QString baseSostav = StoredPath::resolve(base + "ZEN/sostav.dbf");
        // Called once the base and the exchange table are back in their first state, as some cases
        // add rows to both.
        c.plant(baseSostav);
        // Taken after plant: rows planted there count as the base's own, and the differences show
        // what the load did.
        const BaseSnapshot snap = BaseSnapshot::Take(base);
        auto run = prepared();
        // Append mode, so what happens to a text the base already has is decided by comparing it
        // with the loaded one.
        ASSERT_TRUE(run->ImportSbornik(true)) << readAll(run->GetReportFile()).constData();
        const QString report = CodePage::fromAnsi(readAll(run->GetReportFile()));
        EXPECT_EQ(report.contains(QStringLiteral("Состав работ загружаемой таблицы: Е01-")), c.reported)
            << report.toStdString();
        // The message has to say both that the base was left alone and which exchange file the
        // other text is in.
        if (c.reported) {
            EXPECT_TRUE(report.contains(QStringLiteral("Состав работ в базе изменен не был!\nФайл: SE01.dbf")))
                << report.toStdString();
        }
        // Only rows of this text changed.
        for (const RecordDifference& d : CompareSnapshots(snap, BaseSnapshot::Take(base)))
            if (d.table == sostav) {
                EXPECT_TRUE(d.key.contains(tabl)) << Describe(d).toStdString();
            }
        QList<QByteArray> letters;
        dbf::Table t;
        t.SetTableName(baseSostav);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (run->IsCurrentSbornik(t) && t.FieldByName("TABL").AsString() == tabl &&
                t.FieldByName("NORM").AsString() == norm)
                letters << t.FieldByName("ROST").AsString();
        // An added row may stand anywhere in the table, so the letters are sorted first. In code
        // page 866 the bytes of А, Б and В follow the alphabet.
        std::sort(letters.begin(), letters.end());
        EXPECT_EQ(letters, c.letters);
    }
}

TEST_F(CcImportTest, ACollectionExportedLoadedAndExportedAgainGivesTheSameExchangeTables)
{
    // Е01 of the other base exported afresh (F1), loaded into this base in
    // replace mode, exported from it again (F2).
    ImpEx::CcRegenerate::Folders from = folders();
    from.BaseFolder = StoredPath::withSlash(StoredPath::resolve(root + QStringLiteral("/NB/DEMO_G11")));
    // The same export is used for both directions, so a difference between the folders comes from
    // the load and not from how they were written.
    auto exportInto = [](const ImpEx::CcRegenerate::Folders& f, const ImpEx::StoredSbornik& s, const QString& out) {
        QDir().mkpath(out);
        ImpEx::CcExport run(f, s, out, QString(), nullptr);
        return run.Export();
    };
    const QString f1 = root + "/f1/", f2 = root + "/f2/";
    auto run = prepared();
    // The key is taken from a run that loads nothing. A TABL of blanks stands for the whole
    // collection, not a part of it.
    const ImpEx::StoredSbornik key{run->Sbornik().TIP, run->Sbornik().SBOR, QByteArray("   ")};
    ASSERT_TRUE(exportInto(from, key, f1));
    const BaseSnapshot snapBefore = BaseSnapshot::Take(base);
    auto load = std::make_unique<CcImport>(folders());
    ASSERT_TRUE(load->Init(false));
    ASSERT_TRUE(load->InitSbornik({QStringLiteral("Е01"), QString(), QStringLiteral("G")}, f1));
    ASSERT_TRUE(load->ImportSbornik(false)) << readAll(load->GetReportFile()).constData();
    ASSERT_TRUE(exportInto(folders(), key, f2));
    // The book and contents rows (K) and the tables' units (A, B) the export
    // takes through the contents trees, which this load does not write yet.
    const QStringList throughContents = {QStringLiteral("ke01.dbf"), QStringLiteral("ae01.dbf"),
                                         QStringLiteral("be01.dbf")};
    // Counts the tables that hold records and are not set aside. Without this floor, two empty
    // folders would compare as equal.
    int compared = 0;
    for (const auto& [name, table] : BaseSnapshot::Take(f1).tables)
        compared += !throughContents.contains(name) && !table.records.empty();
    EXPECT_GE(compared, 8);
    // Any difference outside the tables set aside is a failure, printed with its table, key and
    // field.
    for (const RecordDifference& d : CompareSnapshots(BaseSnapshot::Take(f1), BaseSnapshot::Take(f2)))
        if (!throughContents.contains(d.table))
            ADD_FAILURE() << Describe(d).toStdString();
    // The base: only the collection's rows and new names and units.
    const QByteArray collection = key.TIP + key.SBOR;
    for (const RecordDifference& d : CompareSnapshots(snapBefore, BaseSnapshot::Take(base))) {
        // A record with no field name and no former value was added as a whole. Outside the
        // collection this is allowed in the names and units tables only.
        const bool added = d.field.isEmpty() && d.before.isEmpty();
        EXPECT_TRUE(d.key.startsWith(collection) || (added && (d.table.endsWith(QStringLiteral("n_poz.dbf")) ||
                                                               d.table.endsWith(QStringLiteral("ei1.dbf")))))
            << Describe(d).toStdString();
    }
}

TEST_F(CcImportTest, ACollectionOfABaseMOr4RoundTripsThroughAnotherBaseOfItsKind)
{
    for (const char kind : {'M', '4'}) {
        SCOPED_TRACE(kind);
        // SetUp has made a base of kind G; from here on base and folders() are those of the kind
        // under test.
        makeBase(kind);
        basegen::Options other = options;
        other.seed = 11;
        // The source gets its own folder and name besides another seed, so it stands beside the
        // target and does not overwrite it.
        other.baseFolder = QStringLiteral("NB\\DEMO_%1_11").arg(QChar::fromLatin1(kind));
        other.baseName = QStringLiteral("Демо %1 11").arg(QChar::fromLatin1(kind));
        ui::SilentFeedback feedback;
        testing_support::generateBaseOnce(other, feedback);
        ImpEx::CcRegenerate::Folders from = folders();
        from.BaseFolder = StoredPath::withSlash(
            StoredPath::resolve(root + QStringLiteral("/NB/DEMO_%1_11").arg(QChar::fromLatin1(kind))));
        // The first norm collection of the plan, exported (F1), loaded, exported again (F2).
        const QString f1 = root + QStringLiteral("/f1-%1/").arg(QChar::fromLatin1(kind)),
                      f2 = root + QStringLiteral("/f2-%1/").arg(QChar::fromLatin1(kind));
        QDir().mkpath(f1);
        QDir().mkpath(f2);
        ImpEx::StoredSbornik key;
        QString code;
        for (const basegen::Collection& c : basegen::makePlan(other).collections) {
            const ImpEx::StoredSbornik s{c.tip, c.sbor, c.tabl.isEmpty() ? QByteArray("   ") : c.tabl};
            ImpEx::CcExport run(from, s, f1, QString(), nullptr);
            // Export is called for norm collections alone, and the loop ends at the first that
            // succeeds, so f1 holds a single collection.
            if (run.GetSbornikShowCode().startsWith(u'Е') && run.Export()) {
                key = s;
                code = run.GetSbornikShowCode();
                break;
            }
        }
        ASSERT_FALSE(code.isEmpty());
        auto load = std::make_unique<CcImport>(folders());
        ASSERT_TRUE(load->Init(false));
        ASSERT_TRUE(load->InitSbornik({code, QString(), QString(QChar::fromLatin1(kind))}, f1));
        ASSERT_TRUE(load->ImportSbornik(false)) << CodePage::fromAnsi(readAll(load->GetReportFile())).toStdString();
        // The key comes from the source base and is used on the target: TIP, SBOR and TABL of a
        // collection are the same in both.
        ImpEx::CcExport again(folders(), key, f2, QString(), nullptr);
        ASSERT_TRUE(again.Export());
        // Lower-cased below, since the table names in a snapshot are in lower case.
        const QString stem = load->GetSbornikFileId();
        // As for G; and the contents tree of the collection (cnt.dbf), which
        // this load does not write yet.
        const QStringList throughContents = {QStringLiteral("k") + stem.toLower() + ".dbf",
                                             QStringLiteral("a") + stem.toLower() + ".dbf",
                                             QStringLiteral("b") + stem.toLower() + ".dbf", QStringLiteral("cnt.dbf")};
        int compared = 0;
        for (const auto& [name, table] : BaseSnapshot::Take(f1).tables)
            compared += !throughContents.contains(name) && !table.records.empty();
        EXPECT_GE(compared, 6);
        for (const RecordDifference& d : CompareSnapshots(BaseSnapshot::Take(f1), BaseSnapshot::Take(f2)))
            if (!throughContents.contains(d.table))
                ADD_FAILURE() << Describe(d).toStdString();
    }
}

TEST_F(CcImportTest, TheCollectionOurExportWroteIsListedAndLoadsFromItsDescription)
{
    ImpEx::CMIniSborniki found;
    ASSERT_TRUE(ImpEx::SbornikFolder::Scan(exchange, 'G', false, found));
    // The folder holds one collection, so both its key and the number of entries are checked by
    // comparing the whole list.
    ASSERT_EQ(QStringList(found.keyBegin(), found.keyEnd()), QStringList{QStringLiteral("Е01")});
    EXPECT_EQ(found.first().BaseKind, QStringLiteral("G"));
    EXPECT_FALSE(found.first().Name.isEmpty());
    // found still holds Е01 from the scan before. The scan for another kind has to empty it.
    ASSERT_TRUE(ImpEx::SbornikFolder::Scan(exchange, 'M', false, found));
    EXPECT_TRUE(found.isEmpty());

    ASSERT_TRUE(ImpEx::SbornikFolder::Scan(exchange, 'G', false, found));
    auto run = std::make_unique<CcImport>(folders());
    ASSERT_TRUE(run->Init(false));
    // The description goes in as the scan produced it, so the listing and the load have to agree
    // on its form.
    ASSERT_TRUE(run->InitSbornik(found.first(), exchange));
    ASSERT_TRUE(run->ImportSbornik(false)) << readAll(run->GetReportFile()).constData();
}

// A collection of a base of each kind exported and loaded into another base
// of its kind (another seed: other name keys, other units), read back record
// by record from both bases by python3-dbfread (moved_collection_check.py):
// every field the exchange carries means in the target what it meant in the
// source. Kind 4 moves a part of a collection.
TEST_F(CcImportTest, ACollectionMovedIntoAnotherBaseOfItsKindReadsBackAsInItsSource)
{
    for (const char kind : {'G', 'M', '4'}) {
        SCOPED_TRACE(kind);
        makeBase(kind);
        const QString k = QString(QChar::fromLatin1(kind));
        basegen::Options other = options;
        other.seed = 11;
        // A folder name of its own, so this test's sources do not meet those made by the other
        // tests for the same kind.
        other.baseFolder = QStringLiteral("NB\\MOVED_%1_11").arg(k);
        other.baseName = QStringLiteral("Другая %1").arg(k);
        ui::SilentFeedback feedback;
        testing_support::generateBaseOnce(other, feedback);
        ImpEx::CcRegenerate::Folders from = folders();
        from.BaseFolder = StoredPath::withSlash(StoredPath::resolve(root + QStringLiteral("/NB/MOVED_%1_11").arg(k)));
        const QString folder = root + QStringLiteral("/moved-%1/").arg(k);
        QDir().mkpath(folder);
        ImpEx::StoredSbornik key;
        QString code;
        for (const basegen::Collection& c : basegen::makePlan(other).collections) {
            const ImpEx::StoredSbornik s{c.tip, c.sbor, c.tabl.isEmpty() ? QByteArray("   ") : c.tabl};
            // In kind 4 a blank at the start of TABL means a whole collection. Those are passed
            // over, as a part is to be moved here.
            if (kind == '4' && s.TABL.at(0) == ' ')
                continue;
            ImpEx::CcExport run(from, s, folder, QString(), nullptr);
            if (run.GetSbornikShowCode().startsWith(u'Е') && run.Export()) {
                key = s;
                // The code is taken in the form that the description given to LoadSelected uses.
                code = run.GetSbornikCode(false);
                break;
            }
        }
        ASSERT_FALSE(code.isEmpty());
        // The target's units in reverse order of their names: every unit the
        // collection names has another key there than in its source.
        {
            dbf::Table units;
            units.SetTableName(CcImport(folders()).UnitsTablePath());
            units.Open();
            std::vector<std::vector<QByteArray>> texts;
            // Keys are not in this list, so they stay where they are while the texts change
            // places. A field the table lacks is read as empty and skipped when writing.
            const QStringList fields = {"ED_IZ", "ED_IZ_W", "ED_COOT", "ED_COOT_W"};
            for (units.First(); !units.Eof(); units.Next()) {
                texts.emplace_back();
                for (const QString& f : fields)
                    texts.back().push_back(units.FindField(f) ? units.FindField(f)->AsString() : QByteArray());
            }
            ASSERT_GT(texts.size(), 2u);
            // Starts one past the end and is lowered before use. With three units the first row
            // gets the third text, the second keeps its own and the third gets the first.
            size_t i = texts.size();
            for (units.First(); !units.Eof(); units.Next()) {
                units.Edit();
                --i;
                for (int f = 0; f < fields.size(); ++f)
                    if (dbf::Field* field = units.FindField(fields[f]))
                        field->SetAsString(texts[i][size_t(f)]);
                units.Post();
            }
        }
        CcImport load(folders());
        ASSERT_TRUE(load.Init(false));
        // SbornikLoad stands over CcImport as the dialog's button does: it asks, runs the load and
        // tells the outcome in boxes, so both boxes are announced ahead of the call.
        ImpEx::SbornikLoad press(load, folders(), folder);
        const ImpEx::INI_SBORNIK d{code, QString(), k};
        ui.messages.expect("Вы хотите загрузить сборник", ui::MsgResult::Yes);
        ui.messages.expect("был");
        ASSERT_EQ(press.LoadSelected(&d, ImpEx::LoadChoice{}), ImpEx::SbornikLoad::Outcome::Loaded)
            << CodePage::fromAnsi(readAll(load.GetReportFile())).toStdString();
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral(KALMORA_SOURCE_DIR "/tests/import/moved_collection_check.py"), from.BaseFolder, base, k,
                 QString::fromLatin1(key.TIP.toHex()), QString::fromLatin1(key.SBOR.toHex())});
        p.waitForFinished(120000);
        const QString result = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
        ASSERT_TRUE(result.startsWith(QStringLiteral("ok "))) << result.toStdString();
        // The line reads ok, the rows compared and the keys that differ between the two bases. The
        // last must not be zero, or a load that copied keys without mapping them would pass as
        // well.
        const QStringList counts = result.split(u' ');
        EXPECT_GT(counts.value(1).toInt(), 50) << "rows compared";
        EXPECT_GT(counts.value(2).toInt(), 0) << "keys the dictionaries of the two bases give differently";
    }
}

TEST_F(CcImportTest, EveryCollectionOfABase4ExportedIsListedAndAPartCarriesItsWorkCompositions)
{
    makeBase('4');
    const QString folder = root + "/all-4/";
    QDir().mkpath(folder);
    QStringList exported;
    int parts = 0;
    for (int i = 0; i < plan.collections.size(); ++i) {
        const ImpEx::StoredSbornik s = collection(i);
        CcExport run(folders(), s, folder, QString(), nullptr);
        // A collection whose export returns false is passed over and must then be absent from the
        // listing too, since the two lists are compared whole.
        if (!run.Export())
            continue;
        exported << run.GetSbornikCode(false);
        if (s.TABL.at(0) == ' ')
            continue;
        ++parts;
        // The part's compositions: the rows of sostav.dbf of its collection
        // whose TABL begins with the part letter, counted by python3-dbfread.
        QProcess p;
        // The key is five bytes: one of TIP, three of SBOR padded with blanks and the part letter.
        // raw=True gives the fields as bytes, so no decoding comes between them and the key.
        p.start(QStringLiteral("/usr/bin/python3"),
                {QStringLiteral("-c"),
                 QStringLiteral("import dbfread,sys\n"
                                "k=bytes.fromhex(sys.argv[2])\n"
                                "print(sum(1 for r in dbfread.DBF(sys.argv[1],raw=True) if r['TIP'][:1]+"
                                "r['SBOR'].rstrip(b' ').ljust(3,b' ')==k[:4] and r['TABL'][:1]==k[4:5]))"),
                 StoredPath::resolve(base + "ZEN/sostav.dbf"),
                 QString::fromLatin1((s.TIP.left(1) + s.SBOR.leftJustified(3, ' ') + s.TABL.left(1)).toHex())});
        p.waitForFinished(60000);
        const int expected = p.readAllStandardOutput().trimmed().toInt();
        // A script that failed prints no number, which reads as 0. Demanding more than zero keeps
        // that from counting as an answer.
        EXPECT_GT(expected, 0) << run.GetSbornikShowCode().toStdString();
        dbf::Table t;
        t.SetTableName(folder + run.GetExchangeFileStem('S') + ".dbf");
        t.Open();
        EXPECT_EQ(t.RecordCount(), expected) << run.GetSbornikShowCode().toStdString();
    }
    ASSERT_GT(parts, 0);
    ImpEx::CMIniSborniki found;
    ASSERT_TRUE(ImpEx::SbornikFolder::Scan(folder, '4', false, found));
    QStringList listed(found.keyBegin(), found.keyEnd());
    // The scan and the plan need not agree in order, so both lists are sorted.
    listed.sort();
    exported.sort();
    EXPECT_EQ(listed, exported);
}

namespace {

// The live rows of the run's collection in o_poz: TABL+POZ+ROST -> every field.
std::map<QByteArray, QList<QByteArray>> collectionRows(const CcImport& run, const QString& base)
{
    // The run must have been through InitSbornik, as IsCurrentSbornik picks the rows by its
    // current collection. Being a map, the result compares equal for the same rows whatever their
    // order in the file.
    std::map<QByteArray, QList<QByteArray>> rows;
    dbf::Table o;
    o.SetTableName(StoredPath::resolve(base + "ZEN/o_poz.dbf"));
    o.Open();
    for (o.First(); !o.Eof(); o.Next()) {
        if (!run.IsCurrentSbornik(o))
            continue;
        QList<QByteArray> fields;
        for (int i = 0; i < o.FieldCount(); ++i)
            fields << o.Fields(i)->AsString();
        rows[o.FieldByName("TABL").AsString() + '|' + o.FieldByName("POZ").AsString() + '|' +
             o.FieldByName("ROST").AsString()] = fields;
    }
    return rows;
}

} // namespace

TEST_F(CcImportTest, TheLoadDialogsChecksAndQuestionsComeBeforeAnyWrite)
{
    using ImpEx::LoadChoice;
    using ImpEx::SbornikLoad;
    ui::MsgResult no = ui::MsgResult::No, yes = ui::MsgResult::Yes;
    const ImpEx::INI_SBORNIK e01{QStringLiteral("Е01"), QStringLiteral("Земляные"), QStringLiteral("G")};
    // Spelled the way the box shows it, with a cleaned path and the platform's own separators.
    const QString soot = QDir::toNativeSeparators(QDir::cleanPath(exchange) + "/soot_tsn.dbf");
    const FileBytes start = files();
    CcImport run(folders());
    ASSERT_TRUE(run.Init(false));
    QStringList status;
    // The status texts are collected as pairs joined by a bar. The list is expected to be empty
    // after the cases, which shows that no load was begun.
    SbornikLoad load(run, folders(), exchange, [&](const QString& a, const QString& b) { status << a + u'|' + b; });

    struct Case {
        const char* what;
        bool one;      // load the selected collection, else the ticked ones
        bool selected; // a row selected / one row ticked
        LoadChoice choice;
        // The texts and the answers given to them, in the order in which the boxes come.
        std::vector<std::pair<QString, ui::MsgResult>> boxes;
    };
    LoadChoice mtsn;
    // A correspondence is needed but no file is named, which leads to another box than a file that
    // is named and does not exist.
    mtsn.mtsnIntoGesn = true;
    LoadChoice missing;
    missing.correspondenceName = QStringLiteral("soot_tsn.dbf");
    const Case cases[] = {
        {"no row selected", true, false, {}, {{"Не выбран сборник", yes}}},
        {"no correspondence file", true, true, mtsn, {{"Не выбран файл соответствия", yes}}},
        {"correspondence file missing", true, true, missing, {{"Не найден файл соответствия\n" + soot, yes}}},
        {"the question answered No", true, true, {}, {{"Вы хотите загрузить сборник Е01?", no}}},
        {"load all answered No", false, true, {}, {{"Вы хотите загрузить все сборники?", no}}},
        {"none ticked",
         false,
         false,
         {},
         {{"Вы хотите загрузить все сборники?", yes}, {"Нет выбранных сборников", yes}}},
        {"load all, file missing",
         false,
         true,
         missing,
         {{"Вы хотите загрузить все сборники?", yes}, {"Не найден файл соответствия\n" + soot, yes}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype shown = ui.messages.shown().size();
        for (const auto& [text, answer] : c.boxes)
            ui.messages.expect(text, answer);
        // A null pointer stands for no selected row and an empty list for no ticked one. decltype
        // gives the empty vector the same element type as the filled one.
        const auto outcome = c.one ? load.LoadSelected(c.selected ? &e01 : nullptr, c.choice)
                                   : load.LoadTicked(c.selected ? std::vector{&e01} : std::vector<decltype(&e01)>{},
                                                     c.choice, base + "nb.ini");
        EXPECT_EQ(outcome, SbornikLoad::Outcome::NotStarted);
        // The number of boxes shown and pending() being 0 work together: the first catches an
        // extra box, the second one that was announced and never came.
        ASSERT_EQ(ui.messages.shown().size(), shown + qsizetype(c.boxes.size()));
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(ui.messages.shown()[shown + qsizetype(i)].text, c.boxes[i].first);
        EXPECT_EQ(ui.messages.pending(), 0);
    }
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Загрузка сборника"));
    EXPECT_TRUE(status.isEmpty()) << status.join(u',').toStdString();
    // One comparison for all the cases: none of them may have written anything.
    EXPECT_TRUE(files() == start);

    // The settings of the base and of the folder differ: "load all" asks, No loads nothing.
    bool baseC4 = false;
    WIniFile().ReadBool(base + "nb.ini", "Calculation", "C4IsNotIncludedInC3", baseC4);
    // The opposite of the base's value is written into the folder, so the two differ whatever the
    // generated base holds.
    ASSERT_TRUE(WIniFile().WriteBool(exchange + "nb.ini", "Calculation", "C4IsNotIncludedInC3", !baseC4));
    ui.messages.expect("Вы хотите загрузить все сборники?", yes);
    ui.messages.expect("Несоответствие признаков учета ЗПМ", no);
    EXPECT_EQ(load.LoadTicked({&e01}, {}, base + "nb.ini"), SbornikLoad::Outcome::NotStarted);
    EXPECT_EQ(ui.messages.shown().back().caption, QStringLiteral("Загрузка сборников"));
    EXPECT_TRUE(files() == start);
}

TEST_F(CcImportTest, LoadingAllStopsAtAFailingCollectionKeepingThoseLoadedBefore)
{
    using ImpEx::SbornikLoad;
    // A second collection whose description is listed but whose tables are not there.
    const ImpEx::INI_SBORNIK e01{QStringLiteral("Е01"), QStringLiteral("Земляные"), QStringLiteral("G")};
    // Nothing in the exchange folder belongs to this code, so its load fails after Е01 has gone
    // through.
    const ImpEx::INI_SBORNIK e99{QStringLiteral("Е99"), QStringLiteral("Нет таблиц"), QStringLiteral("G")};
    CcImport run(folders());
    ASSERT_TRUE(run.Init(false));
    QStringList status;
    SbornikLoad load(run, folders(), exchange, [&](const QString& a, const QString& b) { status << a + u'|' + b; });
    ui.messages.onUnexpected = {};
    ui.messages.expect("Вы хотите загрузить все сборники?", ui::MsgResult::Yes);
    // With this choice each collection is committed by itself, so Е01 survives the failure of Е99.
    // When the contents trees are loaded too, a failure is expected to undo the whole press.
    EXPECT_EQ(load.LoadTicked({&e01, &e99}, {}, base + "nb.ini"), SbornikLoad::Outcome::Failed);
    EXPECT_EQ(load.Loaded(), 1);
    // The last entry has both texts empty, which clears the status line.
    EXPECT_EQ(status, (QStringList{"Загрузка сборника Е01|1 из 2", "Загрузка сборника Е99|2 из 2", "Ошибка|", "|"}));
    EXPECT_TRUE(ui.messages.shown().back().text.startsWith(
        QStringLiteral("Сборники не были загружены\nЗагружено сборников: 1 из 2")));
    // Е01 stays loaded: its rows are the exchange's.
    ASSERT_TRUE(run.InitSbornik(e01, exchange));
    // The run has been pointed back at Е01 after its attempt at Е99, so collectionRows below picks
    // the right collection.
    dbf::Table ex;
    ex.SetTableName(exchange + "OE01.dbf");
    ex.Open();
    EXPECT_EQ(collectionRows(run, base).size(), size_t(ex.RecordCount()));

    // The one selected collection, with its status texts.
    status.clear();
    // Loading one collection asks another question and closes with another text than loading all
    // the ticked ones, even though the counter reads 1 из 1 in both styles.
    ui.messages.expect("Вы хотите загрузить сборник Е01?", ui::MsgResult::Yes);
    EXPECT_EQ(load.LoadSelected(&e01, {}), SbornikLoad::Outcome::Loaded);
    EXPECT_EQ(status, (QStringList{"Загрузка сборника Е01|1 из 1", "Успешно|", "|"}));
    EXPECT_TRUE(ui.messages.shown().back().text.startsWith(QStringLiteral("Сборник был успешно загружен")));
}

TEST_F(CcImportTest, AnUpdateKeepsThePositionsTheFolderLacksAndReplacesTheOthers)
{
    using ImpEx::LoadChoice;
    using ImpEx::SbornikLoad;
    // The folder: the base's own Е01 without two of its positions and with a third renamed.
    const QString own = root + "/own/";
    const int e01 = find(QStringLiteral("Е01"));
    ASSERT_GE(e01, 0);
    ASSERT_TRUE(CcExport(folders(), collection(e01), own, QString(), nullptr).Export());
    std::vector<QByteArray> positions;
    {
        dbf::Table o;
        o.SetTableName(own + "OE01.dbf");
        o.Open();
        for (o.First(); !o.Eof(); o.Next()) {
            const QByteArray key = o.FieldByName("TABL").AsString() + '|' + o.FieldByName("POZ").AsString();
            // Rows of one position stand together in the table, so comparing with the last key
            // found is enough to list each position once.
            if (positions.empty() || positions.back() != key)
                positions.push_back(key);
        }
        ASSERT_GE(positions.size(), 3u);
        // The loop head has no step: after Delete the table already stands on the next record, and
        // another Next would skip it. Next is called for the rows that stay.
        for (o.First(); !o.Eof();) {
            const QByteArray key = o.FieldByName("TABL").AsString() + '|' + o.FieldByName("POZ").AsString();
            if (key == positions[0] || key == positions[1]) {
                o.Delete();
                continue;
            }
            // All rows of the third position get the new name, continuation rows too.
            if (key == positions[2]) {
                o.Edit();
                o.FieldByName("NAIM").SetAsString("CHANGED");
                o.Post();
            }
            o.Next();
        }
    }

    CcImport run(folders());
    ASSERT_TRUE(run.Init(false));
    const ImpEx::INI_SBORNIK d{QStringLiteral("Е01"), QStringLiteral("Земляные"), QStringLiteral("G")};
    ASSERT_TRUE(run.InitSbornik(d, own));
    const auto rowsBefore = collectionRows(run, base);
    // The collection's table rows of n_tabl: TABL+ROST -> ID, DED.
    auto bindings = [&] {
        // The part before the second bar identifies the row and the value holds its place in the
        // contents tree, so equal maps mean that no table changed its node.
        std::map<QByteArray, QByteArray> rows;
        dbf::Table t;
        t.SetTableName(StoredPath::resolve(base + "ZEN/n_tabl.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (run.IsCurrentSbornik(t))
                rows[t.FieldByName("TABL").AsString() + '|' + t.FieldByName("ROST").AsString()] =
                    t.FieldByName("ID").AsString() + '|' + t.FieldByName("DED").AsString();
        return rows;
    };
    const auto tablesBefore = bindings();
    // A value longer than the bar alone has an ID or DED in it. Without such a row the comparison
    // of the bindings at the end would prove nothing.
    ASSERT_GT(
        std::count_if(tablesBefore.begin(), tablesBefore.end(), [](const auto& r) { return r.second.size() > 1; }), 0);
    LoadChoice update;
    update.mode = LoadChoice::Update;
    SbornikLoad load(run, folders(), own);

    // Writes failed in turn (every one under import.long): nothing changes and the load says so.
    ui.messages.onUnexpected = {};
    failSpreadWrites([this] { return files(); },
                     [&] {
                         // The command is run many times, so the question has to be announced
                         // inside it, once for each run.
                         ui.messages.expect("Вы хотите загрузить сборник Е01?", ui::MsgResult::Yes);
                         const bool done = load.LoadSelected(&d, update) == SbornikLoad::Outcome::Loaded;
                         if (!done) {
                             EXPECT_TRUE(
                                 ui.messages.shown().back().text.startsWith(QStringLiteral("Сборник не был загружен")));
                         }
                         return done;
                     });

    // failSpreadWrites ends with a load that succeeds, so from here on the base is seen after the
    // update.
    ASSERT_TRUE(run.InitSbornik(d, own));
    const auto rowsAfter = collectionRows(run, base);
    // The folder lacks two positions, and they must still be there: an update removes nothing.
    ASSERT_EQ(rowsAfter.size(), rowsBefore.size());
    // "Не загружать поля с оглавлениями": the replaced positions keep the
    // base's contents fields, as those appended back do.
    int naim = -1;
    std::vector<int> contents;
    {
        dbf::Table o;
        o.SetTableName(StoredPath::resolve(base + "ZEN/o_poz.dbf"));
        o.Open();
        // The rows are plain lists in field order, so the fields of interest are looked up once by
        // name and then used by index.
        for (int i = 0; i < o.FieldCount(); ++i) {
            const QString name = o.FieldDefs().at(i).name;
            if (name == QStringLiteral("NAIM"))
                naim = i;
            if (name == QStringLiteral("ID") || name == QStringLiteral("DED"))
                contents.push_back(i);
        }
    }
    ASSERT_GE(naim, 0);
    ASSERT_FALSE(contents.empty());
    int keptBound = 0, replacedBound = 0;
    for (const auto& [key, fields] : rowsBefore) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_TRUE(rowsAfter.count(key));
        // The closing bar keeps the key of one position from matching another whose POZ merely
        // begins with the same characters.
        const bool kept = key.startsWith(positions[0] + '|') || key.startsWith(positions[1] + '|');
        // The folder came from this very base, so the expected row is the old one with at most the
        // name changed. The comparison covers every field, ID and DED included.
        QList<QByteArray> expected = fields;
        if (key.startsWith(positions[2] + '|'))
            expected[naim] = "CHANGED";
        EXPECT_EQ(rowsAfter.at(key), expected);
        // Filled contents fields are counted apart for kept and replaced rows, to show that both
        // kinds had something to lose.
        for (int i : contents)
            (kept ? keptBound : replacedBound) += !fields[i].trimmed().isEmpty();
    }
    EXPECT_GT(keptBound, 0);
    EXPECT_GT(replacedBound, 0);
    EXPECT_EQ(bindings(), tablesBefore) << "the tables keep their nodes";
}

TEST_F(CcImportTest, AnUpdateOfACollectionTheBaseDoesNotHoldIsAReplace)
{
    using ImpEx::LoadChoice;
    using ImpEx::SbornikLoad;
    const ImpEx::INI_SBORNIK e01{QStringLiteral("Е01"), QStringLiteral("Земляные"), QStringLiteral("G")};
    CcImport run(folders());
    ASSERT_TRUE(run.Init(false));
    // Done here for the sake of IsCurrentSbornik, which selects the rows to delete.
    ASSERT_TRUE(run.InitSbornik(e01, exchange));
    {
        dbf::Table o;
        o.SetTableName(StoredPath::resolve(base + "ZEN/o_poz.dbf"));
        o.Open();
        // Deleting moves the table on to the next record, so Next is called only for a row that
        // stays.
        for (o.First(); !o.Eof();)
            if (run.IsCurrentSbornik(o))
                o.Delete();
            else
                o.Next();
    }
    ASSERT_TRUE(collectionRows(run, base).empty());
    LoadChoice update;
    update.mode = LoadChoice::Update;
    SbornikLoad load(run, folders(), exchange);
    ui.messages.expect("Вы хотите загрузить сборник Е01?", ui::MsgResult::Yes);
    ui.messages.expect("Сборник был успешно загружен");
    EXPECT_EQ(load.LoadSelected(&e01, update), SbornikLoad::Outcome::Loaded);
    dbf::Table ex;
    ex.SetTableName(exchange + "OE01.dbf");
    ex.Open();
    // There was nothing to keep, so the base ends up with as many rows as the exchange table has.
    EXPECT_EQ(collectionRows(run, base).size(), size_t(ex.RecordCount()));
}

TEST(ContentsTableNames, ATableNameSplitsIntoItsPrefixCodeAndRest)
{
    const struct {
        // Blanks between the parts belong to none of them. In the first case 2001 is followed by a
        // hyphen and goes to the prefix with it, and the code starts after it. In the second a
        // blank follows, so the prefix ends with 2001, the code stays empty and 01-01-001 is left
        // in the rest.
        const char *text, *prefix, *code, *rest;
    } cases[] = {
        {"Таблица 2001-01-01-001 Работы", "Таблица 2001-", "01-01-001", "Работы"},
        {"Таблица 2001 01-01-001 Работы", "Таблица 2001", "", "01-01-001 Работы"},
        {"Таблица 01-01-001", "", "", "Таблица 01-01-001"}, // the text ends inside the code
        {"Таблица 01-01-001 Разработка грунта", "Таблица", "01-01-001", "Разработка грунта"},
        {"Таблица   01-01-002   Засыпка", "Таблица", "01-01-002", "Засыпка"},
        {"01-02-003 Работы", "", "01-02-003", "Работы"},
        {"Таблица 01-01-001, Работы", "Таблица", "01-01-001,", "Работы"}, // punctuation ends the code in it
        {"Таблица 01.1-3: Работы", "Таблица", "01.1-3:", "Работы"},
        {"Таблица 01-01-001Работы", "Таблица", "01-01-001", "Работы"}, // a letter starts the rest
        {"Раздел без кода", "", "", "Раздел без кода"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CcImport::TableName p = CcImport::SplitTableName(QString::fromUtf8(c.text));
        EXPECT_EQ(p, (CcImport::TableName{QString::fromUtf8(c.prefix), QString::fromUtf8(c.code),
                                          QString::fromUtf8(c.rest)}));
    }
}

namespace {

// Set aside once seen, before two exchange folders are compared: the
// collection's node takes the code prefix of its first table, which the
// generated source leaves empty; its table units "!" are no keys of ei_1 and
// ei_2, so the load writes them empty (an МТСН collection, which has no table
// units to map them through, keeps them as they are).
void setAsideCollectionNode(const QString& f1, const QString& f2, const QString& kTable, bool unitsKept = false)
{
    // The value is checked before it is blanked, so a difference is removed from the later
    // comparison of the folders only after it has proved to be the expected one.
    auto setAside = [](const QString& path, const char* field, const QString& expected) {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        int collections = 0;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("VID").AsString() == "S") {
                // VID "S" marks the node of the collection itself. Each table has to hold exactly
                // one, or a field would be blanked in places nobody checked.
                ++collections;
                EXPECT_EQ(CodePage::fromAnsi(t.FieldByName(field).AsString()).trimmed(), expected) << field;
                t.Edit();
                t.FieldByName(field).SetAsString(QByteArray());
                t.Post();
            }
        EXPECT_EQ(collections, 1) << path.toStdString();
    };
    for (const QString& name : {QStringLiteral("cnt.dbf"), kTable})
        setAside(f2 + name, "TABLPREF_W", QStringLiteral("Таблица"));
    // "!" is expected in f1, and in f2 either nothing or, for a collection that keeps its units,
    // "!" again. Both sides are blanked, so the tables can then be compared whole.
    for (const char* field : {"KEI_1", "KEI_2"}) {
        setAside(f1 + kTable, field, QStringLiteral("!"));
        setAside(f2 + kTable, field, unitsKept ? QStringLiteral("!") : QString());
    }
}

// The ZEN contents tables of a base, copied aside.
QString keepContents(const QString& base, const QString& to)
{
    // The folder name must end in a slash, as the file names are appended to it directly.
    QDir().mkpath(to);
    for (const char* name : {"n_tabl.dbf", "o_poz.dbf"}) {
        // An older copy is removed first because QFile::copy does not write over an existing file.
        QFile::remove(to + name);
        QFile::copy(StoredPath::resolve(base + "ZEN/" + name), to + name);
    }
    return to;
}

// source is the ZEN folder of the base the collections were exported from; before and after are
// those of the target. The collections are given as hex of TIP and SBOR.
QString contentsMergeCheck(const QString& source, const QString& before, const QString& after,
                           const QStringList& collections)
{
    QProcess p;
    p.start(
        QStringLiteral("/usr/bin/python3"),
        QStringList{QStringLiteral(KALMORA_SOURCE_DIR "/tests/import/contents_merge_check.py"), source, before, after} +
            collections);
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
}

// contents_kept_check.py: the nodes the load did not bring stay as stored
// (the sections' units and print flags, the other collections' table names).
void expectNodesKept(const QString& beforeZen, const QString& base, const QByteArray& collection)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KALMORA_SOURCE_DIR "/tests/import/contents_kept_check.py"), beforeZen + "n_tabl.dbf",
             StoredPath::resolve(base + "ZEN/n_tabl.dbf"), QString::fromLatin1(collection.toHex())});
    p.waitForFinished(120000);
    const QString result = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    // A fatal failure here leaves this function alone: the counts are not read, and the calling
    // test goes on.
    ASSERT_TRUE(result.startsWith(QStringLiteral("ok "))) << result.toStdString();
    const QStringList counts = result.split(u' ');
    // The two floors keep an empty comparison from passing, and the second makes sure that nodes
    // above the tables were among the rows.
    EXPECT_GT(counts.value(1).toInt(), 10) << "rows compared";
    EXPECT_GT(counts.value(2).toInt(), 0) << "rows of sections and groups";
}

} // namespace

TEST_F(CcImportTest, TheFoldersContentsTreesAreMergedAndTheLoadedPositionsBoundToTheirNodes)
{
    using ImpEx::LoadChoice;
    using ImpEx::SbornikLoad;
    // The folder: Е01 and two more norm collections of the other base, with
    // their contents trees (cnt.dbf, co.dbf).
    ImpEx::CcRegenerate::Folders from = folders();
    from.BaseFolder = StoredPath::withSlash(StoredPath::resolve(root + QStringLiteral("/NB/DEMO_G11")));
    basegen::Options other = options;
    other.seed = 11;
    std::vector<ImpEx::INI_SBORNIK> listed{{QStringLiteral("Е01"), QString(), QStringLiteral("G")}};
    QStringList keys;
    for (const basegen::Collection& c : basegen::makePlan(other).collections) {
        const ImpEx::StoredSbornik s{c.tip, c.sbor, c.tabl.isEmpty() ? QByteArray("   ") : c.tabl};
        // Every collection gets an export object to learn its code, but Export runs for two at
        // most. Е01 is in the folder since SetUp, so its key alone is noted.
        ImpEx::CcExport run(from, s, exchange, QString(), nullptr);
        const QString code = run.GetSbornikShowCode();
        if (code == QStringLiteral("Е01"))
            keys << QString::fromLatin1((s.TIP + s.SBOR).toHex());
        else if (code.startsWith(u'Е') && listed.size() < 3 && run.Export()) {
            listed.push_back({code, QString(), QStringLiteral("G")});
            keys << QString::fromLatin1((s.TIP + s.SBOR).toHex());
        }
    }
    ASSERT_EQ(listed.size(), 3u);
    ASSERT_TRUE(QFileInfo::exists(exchange + "cnt.dbf") && QFileInfo::exists(exchange + "co.dbf"));
    std::vector<const ImpEx::INI_SBORNIK*> ticked;
    // The pointers are taken once listed has its final size, as further growth would move the
    // entries they point to.
    for (const ImpEx::INI_SBORNIK& d : listed)
        ticked.push_back(&d);
    const QString beforeZen = keepContents(base, root + "/before-zen/");
    LoadChoice choice;
    // Asks for the contents trees as well, which also makes the ticked collections one unit: the
    // case below expects nothing loaded when the third fails.
    choice.noContentsFields = false;

    // A failure in the third collection: the base as before the press.
    {
        CcImport run(folders());
        ASSERT_TRUE(run.Init(false));
        // The run is set to the third collection to learn the stem of its files.
        ASSERT_TRUE(run.InitSbornik(listed[2], exchange));
        const QString table = exchange + u'O' + run.GetSbornikFileId() + ".dbf";
        // Renamed and not deleted, so that the table can be put back for the load that has to
        // succeed.
        ASSERT_TRUE(QFile::rename(table, table + ".away"));
        SbornikLoad load(run, folders(), exchange);
        ui.messages.onUnexpected = {};
        ui.messages.expect("Вы хотите загрузить все сборники?", ui::MsgResult::Yes);
        EXPECT_EQ(load.LoadTicked(ticked, choice, base + "nb.ini"), SbornikLoad::Outcome::Failed);
        // Two collections had gone through before the failure, but they were undone with it, so
        // the count goes back to 0.
        EXPECT_EQ(load.Loaded(), 0);
        EXPECT_TRUE(ui.messages.shown().back().text.startsWith(QStringLiteral("Сборники не были загружены")));
        expectBaseUnchanged("a failure in the third collection");
        ASSERT_TRUE(QFile::rename(table + ".away", table));
    }

    CcImport run(folders());
    ASSERT_TRUE(run.Init(false));
    SbornikLoad load(run, folders(), exchange);
    ui.messages.expect("Вы хотите загрузить все сборники?", ui::MsgResult::Yes);
    ui.messages.expect("Загружено сборников: 3 из 3\n\nНе удалось заполнить некоторые поля");
    ASSERT_EQ(load.LoadTicked(ticked, choice, base + "nb.ini"), SbornikLoad::Outcome::Loaded)
        << CodePage::fromAnsi(readAll(run.GetReportFile())).toStdString();
    const QString result = contentsMergeCheck(StoredPath::resolve(from.BaseFolder + "ZEN"), beforeZen,
                                              StoredPath::resolve(base + "ZEN"), keys);
    ASSERT_TRUE(result.startsWith(QStringLiteral("ok "))) << result.toStdString();
    const QStringList counts = result.split(u' ');
    EXPECT_GT(counts.value(1).toInt(), 0) << "positions loaded with their nodes";
    // Both counts must be above zero: the base's own positions have to keep their nodes while the
    // loaded ones receive theirs.
    EXPECT_GT(counts.value(2).toInt(), 0) << "positions of the base keeping theirs";
}

TEST_F(CcImportTest, ALoadWithTheContentsTreesFailedAtAWriteLeavesTheBaseAsItWas)
{
    using ImpEx::LoadChoice;
    using ImpEx::SbornikLoad;
    const ImpEx::INI_SBORNIK e01{QStringLiteral("Е01"), QString(), QStringLiteral("G")};
    // Without both tree files the load would have no contents to write, and the writes failed
    // below would not cover them.
    ASSERT_TRUE(QFileInfo::exists(exchange + "cnt.dbf") && QFileInfo::exists(exchange + "co.dbf"));
    CcImport run(folders());
    ASSERT_TRUE(run.Init(false));
    SbornikLoad load(run, folders(), exchange);
    LoadChoice choice;
    choice.noContentsFields = false;
    // Sorting adds its own writes to the load, so the failures can fall into that step as well.
    choice.sortTablesByCode = true;
    ui.messages.onUnexpected = {};
    failSpreadWrites([this] { return files(); },
                     [&] {
                         // Announced for each run of the command, as a question is answered once
                         // per announcement.
                         ui.messages.expect("Вы хотите загрузить сборник Е01?", ui::MsgResult::Yes);
                         const bool done = load.LoadSelected(&e01, choice) == SbornikLoad::Outcome::Loaded;
                         if (!done) {
                             EXPECT_TRUE(
                                 ui.messages.shown().back().text.startsWith(QStringLiteral("Сборник не был загружен")));
                         }
                         return done;
                     });
    // The base's own contents: the tables' nodes of Е01 and their positions bound.
    const QString result = contentsMergeCheck(
        StoredPath::resolve(root + QStringLiteral("/NB/DEMO_G11/ZEN")), keepContents(base, root + "/after-zen/"),
        StoredPath::resolve(base + "ZEN"), {QString::fromLatin1((run.Sbornik().TIP + run.Sbornik().SBOR).toHex())});
    EXPECT_TRUE(result.startsWith(QStringLiteral("ok "))) << result.toStdString();
}

TEST_F(CcImportTest, SortedByCodeTheTablesOfALoadedCollectionFollowTheOtherChildrenOfTheirNode)
{
    using ImpEx::LoadChoice;
    using ImpEx::SbornikLoad;
    // The folder's tree of Е01 gets two sections beside the tables of its
    // first section: one after every table, one between the first two.
    QByteArray parent, collection;
    {
        dbf::Table cnt;
        cnt.SetTableName(exchange + "cnt.dbf");
        cnt.Open();
        for (cnt.First(); !cnt.Eof() && parent.isEmpty(); cnt.Next())
            if (cnt.FieldByName("VID").AsString().trimmed() == "T" &&
                cnt.FieldByName("ROST").AsString() == CodePage::toOem(u"А")) {
                // DED is the id of the parent, here the section that holds the first table. The
                // two new sections are hung under the same node.
                parent = cnt.FieldByName("DED").AsString();
                collection = cnt.FieldByName("TIP").AsString() + cnt.FieldByName("SBOR").AsString();
            }
        ASSERT_FALSE(parent.isEmpty());
        const struct {
            const char *id, *order, *name;
        } added[] = {{"901", "000099", "Раздел 1а. После таблиц"}, {"902", "000002", "Раздел 1б. Между таблицами"}};
        for (const auto& a : added) {
            cnt.Append();
            // The new id takes the first four characters of the parent's, followed by the number
            // given in the list.
            cnt.FieldByName("ID").SetAsString(parent.left(4) + a.id);
            cnt.FieldByName("DED").SetAsString(parent);
            cnt.FieldByName("PORYADOK").SetAsString(a.order);
            cnt.FieldByName("VID").SetAsString("R");
            cnt.FieldByName("ROST").SetAsString(CodePage::toOem(u"А"));
            cnt.FieldByName("NAIM").SetAsString(CodePage::toOem(QString::fromUtf8(a.name)));
            cnt.FieldByName("NAIM_W").SetAsString(CodePage::toAnsi(QString::fromUtf8(a.name)));
            cnt.Post();
        }
        // Closed before the loads open the same folder.
        cnt.Close();
    }
    const ImpEx::INI_SBORNIK e01{QStringLiteral("Е01"), QString(), QStringLiteral("G")};
    const FileBytes start = files();
    auto load = [&](bool sorted) {
        // The run and the press are local, so the second load starts without any memory of the
        // first and differs from it by sorted alone.
        CcImport run(folders());
        EXPECT_TRUE(run.Init(false));
        SbornikLoad press(run, folders(), exchange);
        LoadChoice choice;
        choice.noContentsFields = false;
        choice.sortTablesByCode = sorted;
        ui.messages.expect("Вы хотите загрузить сборник Е01?", ui::MsgResult::Yes);
        EXPECT_EQ(press.LoadSelected(&e01, choice), SbornikLoad::Outcome::Loaded)
            << CodePage::fromAnsi(readAll(run.GetReportFile())).toStdString();
    };
    ui.messages.onUnexpected = {};
    load(false);
    const QString unsorted = root + "/unsorted-n_tabl.dbf";
    ASSERT_TRUE(QFile::copy(StoredPath::resolve(base + "ZEN/n_tabl.dbf"), unsorted));
    // Both loads have to start from the same base, so the first is undone. The copy of its table
    // lies outside the base and is kept.
    restoreFiles(start, files());
    load(true);

    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral(KALMORA_SOURCE_DIR "/tests/import/tables_order_check.py"), unsorted,
             StoredPath::resolve(base + "ZEN/n_tabl.dbf"), QString::fromLatin1(collection.toHex())});
    p.waitForFinished(120000);
    const QString result = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    ASSERT_TRUE(result.startsWith(QStringLiteral("ok "))) << result.toStdString();
    // The first number is of the nodes with tables of Е01 and the second of those whose order
    // changed. At least one must have moved, or the sorting would not have been seen at work.
    const QStringList counts = result.split(u' ');
    EXPECT_GT(counts.value(1).toInt(), 1) << "parents holding tables of Е01";
    EXPECT_GE(counts.value(2).toInt(), 1) << "parents whose order moved";
}

TEST_F(CcImportTest, ACollectionLoadedWithItsContentsTreesRoundTripsWhole)
{
    // Е01 of the other base exported (F1), loaded into this base with its
    // contents trees, exported from it again (F2): every exchange table the same.
    ImpEx::CcRegenerate::Folders from = folders();
    from.BaseFolder = StoredPath::withSlash(StoredPath::resolve(root + QStringLiteral("/NB/DEMO_G11")));
    const QString f1 = root + "/f1/", f2 = root + "/f2/";
    QDir().mkpath(f1);
    QDir().mkpath(f2);
    // This run loads nothing and serves to give the packed key of Е01 for the exports.
    auto run = prepared();
    const ImpEx::StoredSbornik key{run->Sbornik().TIP, run->Sbornik().SBOR, QByteArray("   ")};
    ASSERT_TRUE(ImpEx::CcExport(from, key, f1, QString(), nullptr).Export());
    CcImport load(folders());
    ASSERT_TRUE(load.Init(false));
    ImpEx::SbornikLoad press(load, folders(), f1);
    ImpEx::LoadChoice choice;
    // The difference from the round trip without the trees: the contents are loaded too, so no
    // exchange table has to be left out of the comparison.
    choice.noContentsFields = false;
    const ImpEx::INI_SBORNIK e01{QStringLiteral("Е01"), QString(), QStringLiteral("G")};
    // Copied before the load, so the nodes it did not bring can be compared afterwards with what
    // was stored.
    const QString beforeZen = keepContents(base, root + "/before-zen/");
    ui.messages.expect("Вы хотите загрузить сборник Е01?", ui::MsgResult::Yes);
    // One closing box: what was loaded, what could not be filled (the
    // collection node's table units "!", no keys of ei_1 and ei_2) and where
    // the report lies, beside the program's protocols.
    const QString report = QDir::toNativeSeparators(root + "/bin/Kalmora/Log_Regenerate.txt");
    ui.messages.expect("Сборник Е01 был загружен\n\nНе удалось заполнить некоторые поля (сборник, таблица: поля):\n"
                       "Е01, таблица n_tabl.dbf: KEI_1 (Е01), KEI_2 (Е01)\n\nПолный список содержится в файле " +
                       report);
    ASSERT_EQ(press.LoadSelected(&e01, choice), ImpEx::SbornikLoad::Outcome::Loaded)
        << CodePage::fromAnsi(readAll(load.GetReportFile())).toStdString();
    // The word for success must be missing when fields were left unfilled, even though the
    // collection was loaded.
    EXPECT_FALSE(ui.messages.shown().back().text.contains(QStringLiteral("успешно")));
    EXPECT_TRUE(CodePage::fromAnsi(readAll(report)).contains(QStringLiteral("Не удалось заполнить некоторые поля")));
    expectNodesKept(beforeZen, base, key.TIP + key.SBOR);
    ASSERT_TRUE(ImpEx::CcExport(folders(), key, f2, QString(), nullptr).Export());
    // Edits the tables of both folders, so it stands after the second export and ahead of the
    // snapshots.
    setAsideCollectionNode(f1, f2, QStringLiteral("ke01.dbf"));
    int compared = 0;
    for (const auto& [name, table] : BaseSnapshot::Take(f1).tables)
        compared += !table.records.empty();
    // Counts each table with records and sets none aside, so the floor is higher than the 8 of the
    // round trip without the contents trees.
    EXPECT_GE(compared, 11);
    for (const RecordDifference& d : CompareSnapshots(BaseSnapshot::Take(f1), BaseSnapshot::Take(f2)))
        ADD_FAILURE() << Describe(d).toStdString();
}

TEST_F(CcImportTest, ACollectionOfABaseMOr4LoadedWithItsContentsTreesRoundTripsWhole)
{
    for (const char kind : {'M', '4'}) {
        SCOPED_TRACE(kind);
        makeBase(kind);
        basegen::Options other = options;
        other.seed = 11;
        other.baseFolder = QStringLiteral("NB\\DEMO_%1_11").arg(QChar::fromLatin1(kind));
        other.baseName = QStringLiteral("Демо %1 11").arg(QChar::fromLatin1(kind));
        ui::SilentFeedback feedback;
        // The source base is made after makeBase, as its options are a copy of those the fixture
        // holds for the current kind.
        testing_support::generateBaseOnce(other, feedback);
        ImpEx::CcRegenerate::Folders from = folders();
        from.BaseFolder = StoredPath::withSlash(
            StoredPath::resolve(root + QStringLiteral("/NB/DEMO_%1_11").arg(QChar::fromLatin1(kind))));
        const QString f1 = root + QStringLiteral("/c1-%1/").arg(QChar::fromLatin1(kind)),
                      f2 = root + QStringLiteral("/c2-%1/").arg(QChar::fromLatin1(kind));
        QDir().mkpath(f1);
        QDir().mkpath(f2);
        ImpEx::StoredSbornik key;
        QString code;
        for (const basegen::Collection& c : basegen::makePlan(other).collections) {
            const ImpEx::StoredSbornik s{c.tip, c.sbor, c.tabl.isEmpty() ? QByteArray("   ") : c.tabl};
            ImpEx::CcExport run(from, s, f1, QString(), nullptr);
            if (run.GetSbornikShowCode().startsWith(u'Е') && run.Export()) {
                key = s;
                // Taken in the form that the description below needs, which is not the form used
                // to recognise the letter Е.
                code = run.GetSbornikCode(false);
                break;
            }
        }
        ASSERT_FALSE(code.isEmpty());
        CcImport load(folders());
        ASSERT_TRUE(load.Init(false));
        ImpEx::SbornikLoad press(load, folders(), f1);
        ImpEx::LoadChoice choice;
        choice.noContentsFields = false;
        const ImpEx::INI_SBORNIK d{code, QString(), QString(QChar::fromLatin1(kind))};
        // A folder for each kind, so the copy for one kind is not mixed up with that of the other.
        const QString beforeZen =
            keepContents(base, root + QStringLiteral("/before-zen-%1/").arg(QChar::fromLatin1(kind)));
        ui.messages.expect("Вы хотите загрузить сборник", ui::MsgResult::Yes);
        // An МТСН collection keeps its tables' units; the others name theirs.
        ui.messages.expect(kind == 'M' ? QStringLiteral("Сборник был успешно загружен")
                                       : QStringLiteral("был загружен\n\nНе удалось заполнить некоторые поля"));
        ASSERT_EQ(press.LoadSelected(&d, choice), ImpEx::SbornikLoad::Outcome::Loaded)
            << CodePage::fromAnsi(readAll(load.GetReportFile())).toStdString();
        // Checked before the second export: besides the collection's own tables, the target's
        // other nodes must have come through the load unchanged.
        expectNodesKept(beforeZen, base, key.TIP + key.SBOR);
        ASSERT_TRUE(ImpEx::CcExport(folders(), key, f2, QString(), nullptr).Export());
        // Put together in lower case, as the name is used beside the lower-case names of the other
        // exchange tables.
        const QString kTable = u'k' + load.GetSbornikFileId().toLower() + ".dbf";
        // The tables of an МТСН collection keep their units: its K table is compared whole.
        setAsideCollectionNode(f1, f2, kTable, kind == 'M');
        int compared = 0;
        for (const auto& [name, table] : BaseSnapshot::Take(f1).tables)
            compared += !table.records.empty();
        EXPECT_GE(compared, 9);
        for (const RecordDifference& diff : CompareSnapshots(BaseSnapshot::Take(f1), BaseSnapshot::Take(f2)))
            ADD_FAILURE() << Describe(diff).toStdString();
    }
}
