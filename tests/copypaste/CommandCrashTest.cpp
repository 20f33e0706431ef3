// Real commands on a copy of demo base G, each in a program of its own that
// is killed (SIGKILL) at an operation of the command on the disk: every one
// while the command makes at most 100, past that every sync, folder sync,
// rename, truncate, removal and creation and a seeded sample of 100 writes
// (every operation with KALMORA_CRASH_FULL=1). The base is then opened again
// as the program opens it: every file of the base is byte for byte as before
// the command or as after it, and python3-dbfread reads every table with the
// live records its header counts, also before the opening. A kill during that
// rollback, then another opening, ends the same way. A command that writes
// another folder with its own nb.ini on its way (an export, working copies)
// leaves no journal there: a killed one's journal lies in the base folder.

#include "collections/TForm1Sbornik.h"
#include "collections/TForm1SbornikUpkeep.h"
#include "contentsjobs/TUpgradeContents.h"
#include "copypaste/PlannedPositions.h"
#include "copypaste/TForm1CopyNorma.h"
#include "copypaste/TForm1DeletePositions.h"
#include "copypaste/TForm1ExchangeCommands.h"
#include "copypaste/TForm1PasteNorma.h"
#include "domain/TForm1KodNormativa.h"
#include "editor/TAddResursBulk.h"
#include "editor/TAddResursSave.h"
#include "export/InstallCollectionExport.h"
#include "export/ScriptedExportDialogs.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "import/CcImport.h"
#include "import/OtherSeedExchange.h"
#include "import/SbornikLoad.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1IndexFiles.h"
#include "openbase/TForm1OpenBase.h"
#include "regions/model/TForm1Rayon.h"
#include "support/DemoBaseFixture.h"
#include "undo/InstallUndo.h"
#include "undo/RunCommand.h"
#include "undo/TForm1UndoSnapshots.h"

#include "core/OpenBase.h"
#include "core/TDateTimeStr.h"
#include "platform/dbf/ChangeJournal.h"
#include "platform/dbf/DbfFormat.h"
#include "platform/dbf/FileOps.h"
#include "platform/dbf/JournalFile.h"
#include "platform/ui/Feedback.h"
#include "support/EditorPortsOf.h"
#include "support/KillPointChild.h"
#include "support/ScriptedProtocols.h"

#include <QDirIterator>
#include <QProcess>

#include <map>

using namespace testing_support;

namespace {

using Files = std::map<QString, QByteArray>;

Files filesOf(const QString& folder)
{
    const QMap<QString, QByteArray> files = testing_support::filesUnder(folder);
    return Files(files.keyValueBegin(), files.keyValueEnd());
}

void writeFiles(const QString& folder, const Files& files)
{
    QDir(folder).removeRecursively();
    for (const auto& [name, bytes] : files) {
        const QString path = folder + u'/' + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFile(path, bytes);
    }
}

// Live records of a table as a reader that goes by the count finds them.
qint64 liveByCount(const QByteArray& bytes)
{
    QString why;
    const auto h = dbf::parseHeader(bytes, bytes.size(), &why);
    if (!h)
        return -1;
    qint64 live = 0;
    for (quint32 r = 0; r < h->recordCount; ++r)
        live += bytes.at(h->headerLength + qint64(r) * h->recordLength) == dbf::kLiveFlag;
    return live;
}

// python3-dbfread over the tables of the folders: each holds the live
// records its count says. Returns the lines of what did not agree.
QStringList readByDbfread(const QStringList& folders)
{
    QByteArray expected;
    for (const QString& folder : folders) {
        for (const auto& [name, bytes] : filesOf(folder))
            if (name.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive))
                expected += (folder + u'/' + name).toUtf8() + '\t' + QByteArray::number(liveByCount(bytes)) + '\n';
    }
    QProcess python;
    python.start(QStringLiteral(KALMORA_SYSTEM_PYTHON), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, dbfread
for line in sys.stdin.read().splitlines():
    path, live = line.rsplit('\t', 1)
    try:
        table = dbfread.DBF(path, encoding='cp866', char_decode_errors='ignore', load=False)
        got = sum(1 for _ in table)
        if got != int(live):
            print(path, 'dbfread', got, 'count says', live)
    except Exception as e:
        print(path, e)
)")});
    python.write(expected);
    python.closeWriteChannel();
    python.waitForFinished(120000);
    const QString out = QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError()).trimmed();
    if (python.exitCode() != 0 && out.isEmpty())
        return {QStringLiteral("python3-dbfread did not run")};
    return out.isEmpty() ? QStringList() : out.split(u'\n');
}

// The files that differ from both states, for the failure message.
QString differing(const Files& now, const Files& before, const Files& after)
{
    QStringList out;
    std::map<QString, int> names;
    for (const Files* f : {&now, &before, &after})
        for (const auto& [name, bytes] : *f)
            names[name] = 0;
    for (const auto& [name, unused] : names) {
        const auto n = now.find(name), b = before.find(name), a = after.find(name);
        const bool asBefore = (n == now.end()) == (b == before.end()) && (n == now.end() || n->second == b->second);
        const bool asAfter = (n == now.end()) == (a == after.end()) && (n == now.end() || n->second == a->second);
        if (!asBefore || !asAfter) {
            QString at;
            if (n != now.end() && a != after.end()) {
                const QByteArray& x = n->second;
                const QByteArray& y = a->second;
                for (qsizetype i = 0; i < std::min(x.size(), y.size()); ++i)
                    if (x[i] != y[i]) {
                        at = QStringLiteral(" first difference from after at %1 of %2/%3: %4 / %5")
                                 .arg(i)
                                 .arg(x.size())
                                 .arg(y.size())
                                 .arg(QString::fromLatin1(x.mid(i - 8, 40).toHex()),
                                      QString::fromLatin1(y.mid(i - 8, 40).toHex()));
                        break;
                    }
                if (at.isEmpty() && x.size() != y.size())
                    at = QStringLiteral(" sizes %1/%2").arg(x.size()).arg(y.size());
            }
            out << QStringLiteral("%1%2%3%4")
                       .arg(name, asBefore ? QStringLiteral(" (as before)") : QString(),
                            asAfter ? QStringLiteral(" (as after)") : QString(), at);
        }
    }
    return out.join(u", ");
}

class CommandCrash : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        dbf::setDurable(true);
        // Every run stamps what it saves with the same moment.
        TDateTimeStr::SetClock([] { return QDateTime(QDate::currentDate(), QTime(12, 0)); });
        make('G');
        folder = root + QStringLiteral("/NB/DEMO_G");
        undoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        pristine = filesOf(folder);
        full = qEnvironmentVariable("KALMORA_CRASH_FULL") == u"1";
        ui.messages.onUnexpected = [](const QString&) {};
    }
    void TearDown() override
    {
        dbf::setDurable(false);
        TDateTimeStr::SetClock({});
        DemoBaseFixture::TearDown();
    }

    // In the program of the command: the base opened through the wizard on a
    // collection of norms with resources, compositions and prices, the undo
    // mode on.
    void openWithUndo()
    {
        CopyPasteState& copyPaste = PartOf<CopyPasteState>(*form);
        const int best = collectionWithMostNorms(plan);
        openCollection(best);
        listed = best;
        copyPaste.UndoState.UndoRoot = undoRoot;
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
    }

    // The listed collection's norms with a resource part and a composition.
    std::vector<const basegen::Position*> norms() const { return normsWithParts(plan, listed); }

    // ---- the commands ----

    RecordingProtocols protocols;
    void saveNormativ()
    {
        const basegen::Position& p = *norms().at(0);
        gotoListedKey(*form, keyOfPlanned(p));
        TAddResursSave::Values v;
        v.editMode = true;
        v.kod = p.code;
        v.nameEnd = QStringLiteral("Новое имя после правки");
        v.c[0] = QStringLiteral("123.45");
        v.c[1] = QStringLiteral("67.8");
        if (TAddResursSave(*form, view, EditorPortsOf(*form, protocols), QStringLiteral("Редактирование норматива"))
                .SaveRecord(v) != TAddResursSave::Result::Saved)
            throw std::runtime_error("not saved");
    }

    void pasteNorma()
    {
        const basegen::Position& p = *norms().at(1);
        TForm1CopyNorma::Buffer buffer;
        if (!TForm1CopyNorma(*form).CopyNorma(keyOfPlanned(p), buffer))
            throw std::runtime_error("not copied");
        const QString code = freeCode(p.code);
        TForm1PasteNorma paste(*form, view, *controls, {*navigator, closedRates});
        const bool done =
            paste.PasteNormativ(buffer, true, false, [&](const QString&, QString& kod, TForm1PasteNorma::Key& key) {
                kod = code;
                ClGetKod::Parts parts;
                if (!TForm1KodNormativa(*form).ParseKod(code, 'G', false, parts))
                    return false;
                key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
                return true;
            });
        if (!done)
            throw std::runtime_error("not pasted");
    }

    void deletePositions()
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        // Two norms with their resource parts, compositions and price rows
        // (each command runs on its own copy of the base).
        const auto list = norms();
        state.SelectedRecNos.clear();
        for (size_t i = 0; i < 2; ++i)
            state.SelectedRecNos.push_back(gotoListedKey(*form, keyOfPlanned(*list.at(i))));
        gotoListedKey(*form, keyOfPlanned(*list.at(0)));
        ui.messages.expect(QStringLiteral("Удалить позиции?"), ui::MsgResult::Yes);
        ui.messages.expect(QStringLiteral("Вы уверены что хотите удалить выделенные позиции?"), ui::MsgResult::Yes);
        if (!TForm1DeletePositions(*form, view, *controls).DeleteResursFromNB1Click(nullptr, *navigator))
            throw std::runtime_error("not deleted");
    }

    void percentages()
    {
        TAddResursBulk bulk(*form, QStringLiteral("Редактирование норматива"), nullptr);
        bulk.SetStepName(QStringLiteral("Внести процент НР по машинам"));
        TAddResursBulk::NrSpRun run;
        run.Procent = QStringLiteral("7");
        if (!bulk.WriteProcentNRSP('x', run, TForm1Rayon(*form).GetRayonList()) || bulk.RowsWritten() == 0)
            throw std::runtime_error("no percentage written");
    }

    void addSbornik()
    {
        TForm1SbornikUpkeep::Key key;
        if (!TForm1Sbornik(*form).ParseKodSbornika(QStringLiteral("Е45"), key.TIP, key.SBOR, key.TABL, QString()))
            throw std::runtime_error("no key");
        bool bound = false, added = false;
        RunCommand(*form, QStringLiteral("Добавить сборник"),
                   [&] { added = TForm1SbornikUpkeep(*form).AddSbornik(key, QStringLiteral("Новый сборник"), bound); });
        if (!added)
            throw std::runtime_error("not added");
    }

    // ---- the sweep ----

    struct Command {
        std::function<void()> setup; // in the program, not measured
        std::function<void()> run;   // killed at each of its operations
    };

    // The hot journals under a folder, hidden files and subfolders included.
    static QStringList journalsUnder(const QString& top)
    {
        QStringList out;
        QDirIterator it(top, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).fileName().startsWith(QLatin1String(dbf::detail::kHotJournalPrefix)))
                out << path;
        }
        return out;
    }

    // The base as the program leaves it after setup alone.
    Files stateAfter(const std::function<void()>& work)
    {
        writeFiles(folder, pristine);
        QDir(undoRoot).removeRecursively();
        const ChildRun r = runKilledAt(0, [&] {
            try {
                work();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "the command failed: %s\n", e.what());
                throw;
            }
        });
        EXPECT_TRUE(r.ok);
        return filesOf(folder);
    }

    // What the program's opening does with the base: roll back, clear the
    // leftovers of its folders.
    bool openAgain()
    {
        if (!OpenBase::Recover(NativePath::fromNative(folder)))
            return false;
        TForm1IndexFiles indexFiles(*form);
        indexFiles.CheckIndexFilesInFolder(folder);
        return true;
    }

    // elsewhere: another folder the command writes, where no journal may
    // lie; changesBase false: a command that only reads the base.
    void sweep(const Command& c, const QString& elsewhere = {}, bool changesBase = true)
    {
        const Files before = stateAfter([&] { c.setup(); });
        const Files after = stateAfter([&] {
            c.setup();
            c.run();
        });
        if (changesBase)
            ASSERT_NE(after, before) << "the command changes the base";
        else
            ASSERT_EQ(after, before) << "the command only reads the base";
        ChildRun dry;
        // The operations of the command alone: a run killed at the end of
        // the setup counts them from there.
        writeFiles(folder, pristine);
        QDir(undoRoot).removeRecursively();
        int setupOperations = 0;
        {
            const ChildRun s = runKilledAt(0, [&] { c.setup(); });
            ASSERT_TRUE(s.ok);
            setupOperations = s.operations();
            writeFiles(folder, pristine);
            QDir(undoRoot).removeRecursively();
            const ChildRun all = runKilledAt(0, [&] {
                c.setup();
                c.run();
            });
            ASSERT_TRUE(all.ok);
            dry.kinds = all.kinds.mid(setupOperations);
        }
        ASSERT_GT(dry.operations(), 0);
        const QList<int> points = full ? killPoints(dry.kinds, INT_MAX, 0, 0) : killPoints(dry.kinds, 100, 100, 48);
        const QString samples = dir.file("samples");
        QDir(samples).removeRecursively();
        QStringList sampled;
        int rolledBack = 0;
        for (const int n : points) {
            const std::string where = QStringLiteral("killed at %1 of %2 (%3)")
                                          .arg(n)
                                          .arg(dry.operations())
                                          .arg(QChar(dry.kinds.at(n - 1)))
                                          .toStdString();
            writeFiles(folder, pristine);
            QDir(undoRoot).removeRecursively();
            const ChildRun r = runKilledAt(setupOperations + n, [&] {
                c.setup();
                c.run();
            });
            ASSERT_TRUE(r.killed) << where;
            const Files killed = filesOf(folder);
            for (const auto& [name, bytes] : killed) {
                if (name.endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive)) {
                    EXPECT_GE(liveByCount(bytes), 0) << where << " " << name.toStdString();
                }
            }
            if (sampled.size() < 8 && n % 7 == 0) {
                sampled << samples + u'/' + QString::number(n);
                writeFiles(sampled.last(), killed);
            }
            if (!elsewhere.isEmpty())
                EXPECT_EQ(journalsUnder(elsewhere), QStringList()) << where;
            const bool journal = dbf::hasHotJournal(folder);
            ASSERT_TRUE(openAgain()) << where;
            rolledBack += journal;
            const Files now = filesOf(folder);
            EXPECT_TRUE(now == before || now == after) << where << " " << differing(now, before, after).toStdString();
            if (!full && journal && rolledBack == 1)
                killedDuringRecovery(killed, before, where);
        }
        if (changesBase)
            EXPECT_GT(rolledBack, 0);
        writeFiles(dir.file("before"), before);
        writeFiles(dir.file("after"), after);
        EXPECT_EQ(readByDbfread(QStringList{dir.file("before"), dir.file("after")} + sampled), QStringList());
    }

    // The state a kill left, rolled back by an opening killed at each of its
    // own operations, then by another opening.
    void killedDuringRecovery(const Files& killed, const Files& before, const std::string& where)
    {
        writeFiles(folder, killed);
        const ChildRun dry = runKilledAt(0, [&] { openAgain(); });
        ASSERT_TRUE(dry.ok);
        for (int m = 1; m <= dry.operations(); ++m) {
            writeFiles(folder, killed);
            ASSERT_TRUE(runKilledAt(m, [&] { openAgain(); }).killed) << where << ", recovery at " << m;
            ASSERT_TRUE(openAgain()) << where << ", recovery at " << m;
            EXPECT_EQ(filesOf(folder) == before, true) << where << ", recovery killed at " << m;
        }
    }

    Command plain(std::function<void()> run)
    {
        return {[this] { openWithUndo(); }, std::move(run)};
    }
    // The undo of the command, killed.
    Command undone(std::function<void()> command)
    {
        return {[this, command] {
                    openWithUndo();
                    command();
                },
                [this] { undo->UndoItem1Click(); }};
    }

    QString folder, undoRoot;
    Files pristine;
    bool full = false;
    int listed = 0;
    TForm1UndoSnapshots* undo = nullptr;
};

TEST_F(CommandCrash, ExportOfACollectionToAFolder)
{
    // "Выгрузка сборника..." of the listed collection as the window runs it
    // (the base closed, the run, the base opened again) into a folder that
    // holds an earlier unloading with its nb.ini: the base is only read.
    const QString exchange = root + QStringLiteral("/wr/");
    testing_support::ScriptedExportDialogs dialogs;
    testing_support::RecordingProtocols protocols;
    CollectionExports* exports = nullptr;
    const auto exportListed = [this, &dialogs, &protocols, &exports, exchange] {
        ImpEx::ExportChoice current;
        current.outcome = ImpEx::ExportChoice::Current;
        dialogs.choices = {current};
        dialogs.folders = {exchange};
        TForm1ExchangeCommands(*form, view, *controls, {protocols, openingPorts()}).ExportSbornik1Click(*exports);
        if (!ui.messages.texts().contains(QStringLiteral("Сборник был успешно выгружен")) ||
            !QFileInfo::exists(exchange + QStringLiteral("nb.ini")))
            throw std::runtime_error("not exported");
    };
    const ChildRun earlier = runKilledAt(0, [&] {
        exports = &InstallCollectionExport(*world, dialogs);
        openWithUndo();
        exportListed();
    });
    ASSERT_TRUE(earlier.ok);
    ASSERT_TRUE(QFileInfo::exists(exchange + QStringLiteral("nb.ini")));
    const Files unloaded = filesOf(exchange);
    sweep({[this, &dialogs, &exports, exchange, unloaded] {
               writeFiles(exchange, unloaded);
               exports = &InstallCollectionExport(*world, dialogs);
               openWithUndo();
           },
           exportListed},
          exchange, false);
}

TEST_F(CommandCrash, ContentsModification)
{
    // "Модифицировать оглавление..." as the contents book runs it: its step
    // armed with the base open, the base closed, the job on working copies in
    // a folder of its own under the temporary folder, the copy back, the base
    // opened again.
    const QString temp = dir.file("tmp");
    sweep({[this, temp] {
               QDir(temp).removeRecursively();
               QDir().mkpath(temp);
               openWithUndo();
           },
           [this, temp] {
               auto types = std::make_shared<TSbornicTypeDiapason<QByteArray>>(TForm1Sbornik(*form).SbornicTypes());
               const QString base =
                   StoredPath::withoutSlash(StoredPath::resolve(part<MainWindowState>().Install.PathNB));
               ui::SilentFeedback feedback;
               const CommandSpan span(*form, QString::fromUtf8(TUpgradeContents::kCaption));
               TForm1CloseBase(*form, view, *controls).CloseNormBase();
               {
                   TUpgradeContents job(*part<MainWindowState>().CommonDll, feedback,
                                        [types](const QByteArray& tip, const QByteArray& sbor) {
                                            uint8_t type = 0;
                                            types->GetType(TForm1Sbornik::DiapasonCode(tip, sbor), type);
                                            return int(type);
                                        });
                   job.Open(base, temp, QStringLiteral("G"));
                   UpgradeContentsJob::Options o;
                   o.ReplaceContents = true;
                   o.RemoveObsoleteContents = true;
                   job.SetOptions(o);
                   job.Run();
               }
               opening().OpenNormBase(0);
               if (!part<MainWindowState>().O_POZ_Table.Active())
                   throw std::runtime_error("not opened again");
           }},
          temp);
}

TEST_F(CommandCrash, PositionSave)
{
    sweep(plain([this] { saveNormativ(); }));
}
TEST_F(CommandCrash, PasteOfANorm)
{
    sweep(plain([this] { pasteNorma(); }));
}
TEST_F(CommandCrash, DeletionOfPositionsWithDependents)
{
    sweep(plain([this] { deletePositions(); }));
}
TEST_F(CommandCrash, OverheadPercentageOverAPriceFile)
{
    sweep(plain([this] { percentages(); }));
}
TEST_F(CommandCrash, AddingACollection)
{
    sweep(plain([this] { addSbornik(); }));
}
TEST_F(CommandCrash, UndoOfAPositionSave)
{
    sweep(undone([this] { saveNormativ(); }));
}
TEST_F(CommandCrash, UndoOfAPaste)
{
    sweep(undone([this] { pasteNorma(); }));
}
TEST_F(CommandCrash, UndoOfADeletion)
{
    sweep(undone([this] { deletePositions(); }));
}
TEST_F(CommandCrash, UndoOfAPercentage)
{
    sweep(undone([this] { percentages(); }));
}
TEST_F(CommandCrash, UndoOfAnAddedCollection)
{
    sweep(undone([this] { addSbornik(); }));
}

} // namespace

TEST_F(CommandCrash, LoadOfACollectionsTables)
{
    // Е01 of a demo base G of another seed, exported into a folder of its own,
    // into a base with abstract resources and OKP codes; the load runs with
    // the base closed, as its command runs it.
    const QString exchange = root + QStringLiteral("/wr/");
    ImpEx::CcRegenerate::Folders target{StoredPath::withSlash(folder), 'G', root + QStringLiteral("/bin/"),
                                        root + QStringLiteral("/SM_R/"), part<MainWindowState>().CommonDll.get()};
    ASSERT_TRUE(exportOtherSeed(options, target, root, exchange));
    plantResourceTables(StoredPath::withSlash(folder));
    pristine = filesOf(folder);
    sweep({[] {},
           [target, exchange] {
               ImpEx::CcImport run(target);
               if (!run.Init(false) ||
                   !run.InitSbornik({QStringLiteral("Е01"), QString(), QStringLiteral("G")}, exchange) ||
                   !run.ImportSbornik(false))
                   throw std::runtime_error("not loaded");
           }});
}

TEST_F(CommandCrash, UpdateLoadOfACollection)
{
    // "Обновить" of Е01 from a folder of another seed: the base's own Е01 is
    // exported into a temporary folder with its nb.ini first, then replaced
    // and appended back, all in one guard whose journal lies in the base.
    const QString exchange = root + QStringLiteral("/wr/");
    ImpEx::CcRegenerate::Folders target{StoredPath::withSlash(folder), 'G', root + QStringLiteral("/bin/"),
                                        root + QStringLiteral("/SM_R/"), part<MainWindowState>().CommonDll.get()};
    ASSERT_TRUE(exportOtherSeed(options, target, root, exchange));
    pristine = filesOf(folder);
    const QString temp = dir.file("tmp");
    sweep({[] {},
           [this, target, exchange, temp] {
               // Each program forked from this one draws the same temporary
               // names: the folder a killed one left goes first.
               QDir(temp).removeRecursively();
               QDir().mkpath(temp);
               qputenv("TMPDIR", QFile::encodeName(temp));
               ImpEx::CcImport run(target);
               const ImpEx::INI_SBORNIK d{QStringLiteral("Е01"), QString(), QStringLiteral("G")};
               if (!run.Init(false) || !run.InitSbornik(d, exchange))
                   throw std::runtime_error("not started");
               ImpEx::LoadChoice update;
               update.mode = ImpEx::LoadChoice::Update;
               ui.messages.expect(QStringLiteral("Вы хотите загрузить сборник Е01?"), ui::MsgResult::Yes);
               ImpEx::SbornikLoad load(run, target, exchange);
               if (load.LoadSelected(&d, update) != ImpEx::SbornikLoad::Outcome::Loaded)
                   throw std::runtime_error("not loaded");
           }});
}
