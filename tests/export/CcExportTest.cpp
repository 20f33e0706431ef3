// The export run on demo bases: each choice of what to unload, its final
// message, the files of the exchange folder and the remembered folder; the
// description read back by Python's configparser, nb.ini byte for byte; the
// report of the problems met; and the base folder's bytes unchanged.

#include "export/CcExport.h"

#include "core/WIniFile.h"
#include "export/ExchangeFiles.h"
#include "export/ExportBaseFixture.h"
#include "platform/base/CodePage.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

using namespace testing_support;
using ImpEx::CcExport;
using ImpEx::ExportChoice;

// The class adds nothing to ExportBaseFixture and only names the suite. The generated base, the
// plan it was built from, the scripted dialogs and messages and the file helpers are inherited.
// Each test calls makeBase first, because find and collection work on the plan of the base just
// made.
class CcExportTest : public ExportBaseFixture {};

// The six cases run in order on one base and the settings carry over between them. The folder one
// run remembers is where the next one starts, so both cancelled cases at the end still expect the
// fourth case's folder. Moving a case changes the expected folderAfter values and the startFolders
// list.
TEST_F(CcExportTest, EachChoiceGivesItsMessageFilesAndRememberedFolder)
{
    makeBase('G');
    const int e01 = find(QStringLiteral("Е01"));
    ASSERT_GE(e01, 0);
    const QByteArray letterE = CodePage::toOem(QStringLiteral("Е"));
    // Counted from the plan, not written as a number, so the category check below still holds when
    // the generator gives the letter more or fewer collections.
    int countE = 0;
    for (const auto& c : plan.collections)
        countE += c.tip == letterE;
    const QString wr = root + "/SM_R/WR/";
    // Every table of Е01, P the rows of its norms in resursy.dbf (the base has no resursy0.dbf,
    // UKRUP/oborud.dbf, ResDeltK.dbf).
    const QStringList kE01Files{"AE01.dbf", "BE01.dbf", "EE01.dbf", "KE01.dbf", "NE01.dbf",   "OE01.dbf",    "PE01.dbf",
                                "RE01.dbf", "SE01.dbf", "TE01.dbf", "UE01.dbf", "VE01.dbf",   "WE01.dbf",    "YE01.dbf",
                                "ZE01.dbf", "cnt.dbf",  "co.dbf",   "nb.ini",   "sb_E01.txt", "sbor_E01.ini"};
    // One folder for each case that unloads, so a file list shows the work of a single run. The
    // trailing slash matters, as these strings are compared as they stand with the remembered
    // folder and the start folders.
    const QString a = root + "/out/a/", b = root + "/out/b/", c = root + "/out/c/", d = root + "/out/d/";

    ExportChoice current;
    current.outcome = ExportChoice::Current;
    ExportChoice category;
    category.outcome = ExportChoice::Category;
    category.category = letterE.at(0);
    ExportChoice list;
    list.outcome = ExportChoice::List;
    for (const char16_t* code : {u"Е01", u"Е02", u"Е03"}) {
        const auto s = collection(find(QString::fromUtf16(code)));
        list.list.push_back({{s.TIP, s.SBOR, s.TABL}, QString()});
    }
    ExportChoice whole;
    whole.outcome = ExportChoice::Base;
    // Left as constructed, with no outcome set: the case that uses it expects the run to end at
    // the choice, before a folder is asked for.
    ExportChoice cancel;

    // The folder column relies on Qt telling a null string from an empty one: QString() is null
    // and queues no answer, while QStringLiteral("") is empty but not null and is queued as a
    // cancelled folder dialog. An empty files list means that the folder is not compared inside
    // the loop.
    const struct {
        const char* what;
        ExportChoice choice;
        QString folder; // "" cancels the folder choice; null: not asked
        bool failSecond;
        bool result;
        QString message;
        QString folderAfter; // DirWR after the run
        QStringList files;   // of the folder chosen
    } cases[] = {
        {"current", current, a, false, true, QStringLiteral("Сборник был успешно выгружен"), a, kE01Files},
        {"category", category, b, false, true, QStringLiteral("База была успешно выгружена"), b, {}},
        {"list, the second failing", list, c, true, false,
         QStringLiteral("База не была выгружена\nВыгружено сборников: 1 из 3"), c, kE01Files},
        {"whole base",
         whole,
         d,
         false,
         true,
         QStringLiteral("База была успешно выгружена, но в процессе выгрузки были обнаружены ошибки"),
         d,
         {}},
        {"cancel at the choice", cancel, QString(), false, false, QStringLiteral("База не была выгружена"), d, {}},
        {"cancel at the folder",
         current,
         QStringLiteral(""),
         false,
         false,
         QStringLiteral("Сборник не был выгружен"),
         d,
         {}},
    };
    EXPECT_EQ(interactive()->ExchangeFolder(), wr) << "no DirWR yet";
    for (const auto& k : cases) {
        // The answers and the expected message have to be queued before Export, which takes them
        // while it runs. A case that is cancelled at the choice queues no folder, since an answer
        // left over would be given to the next case.
        dialogs.choices.push_back(k.choice);
        if (!k.folder.isNull())
            dialogs.folders.push_back(k.folder);
        ui.messages.expect(k.message);
        auto run = interactive(e01);
        int steps = 0;
        if (k.failSecond)
            run->StepOverride = [&steps](const CcExport::Step& s, ImpEx::ExchangeFiles&) -> std::optional<bool> {
                // The fourth step of the second collection fails.
                if (++steps == int(CcExport::Steps().size()) + 4)
                    return false;
                (void)s;
                return std::nullopt;
            };
        EXPECT_EQ(run->Export(), k.result) << k.what;
        EXPECT_EQ(ui.messages.pending(), 0) << k.what;
        ASSERT_FALSE(ui.messages.shown().isEmpty());
        EXPECT_EQ(ui.messages.shown().back().text, k.message) << k.what;
        // An unset DirWR is read as the default folder, and withSlash evens out a stored path
        // without its final slash before the comparison.
        EXPECT_EQ(StoredPath::withSlash(dirWR().isEmpty() ? wr : dirWR()), k.folderAfter) << k.what;
        if (!k.files.isEmpty()) {
            // In the failing case three steps of Е02 have already run, yet the folder must hold
            // exactly the files of Е01. A collection that fails midway leaves none of its files
            // behind, and the one finished before it stays.
            EXPECT_EQ(filesIn(k.folder), k.files) << k.what;
        }
        expectBaseUnchanged(k.what);
    }
    // The category: one description a collection of the letter, and nb.ini.
    EXPECT_EQ(filesIn(b).filter(QStringLiteral("sbor_E")).size(), countE);
    EXPECT_TRUE(filesIn(b).contains(QStringLiteral("nb.ini")));
    // The whole base: every collection of the thirteen letters; "О" has none.
    const QStringList all = filesIn(d);
    // HasLatinLetter gives a bool, which adds 1 for a collection whose type letter can be exported
    // and 0 for another. The sum is the number of descriptions a whole-base run has to write.
    int supported = 0;
    for (const auto& col : plan.collections)
        supported += ImpEx::CcRegenerate::HasLatinLetter(col.tip.at(0));
    EXPECT_EQ(all.filter(QRegularExpression(QStringLiteral("^sbor_.*\\.ini$"))).size(), supported);
    EXPECT_LT(supported, plan.collections.size()) << "the demo base has collections of another letter";
    EXPECT_EQ(dialogs.prompts.front(),
              QStringLiteral("Выберите папку, где хранятся или будут храниться выгруженные сборники"));
    EXPECT_EQ(dialogs.shownCodes.front(), QStringLiteral("Е01"));
    // Each folder choice started from the folder remembered before it.
    EXPECT_EQ(dialogs.startFolders, (QStringList{wr, a, b, c, d}));
}

TEST_F(CcExportTest, TheDescriptionReadsBackAndNbIniIsTheBases)
{
    makeBase('G');
    const QString out = root + "/out/";
    // Two collections of one number and two letters share nb.ini.
    for (const char16_t* code : {u"Т1", u"П1", u"Е01"}) {
        const int i = find(QString::fromUtf16(code));
        ASSERT_GE(i, 0) << qPrintable(QString::fromUtf16(code));
        CcExport run(folders(), collection(i), out, QString(), nullptr);
        ASSERT_TRUE(run.Export());
    }
    EXPECT_EQ(filesIn(out).filter(QStringLiteral(".ini")),
              (QStringList{"nb.ini", "sbor_E01.ini", "sbor_P1.ini", "sbor_T1.ini"}));
    EXPECT_EQ(filesIn(out).filter(QRegularExpression(QStringLiteral("^O.*\\.dbf$"))),
              (QStringList{"OE01.dbf", "OP1.dbf", "OT1.dbf"}));
    EXPECT_EQ(readAll(out + "nb.ini"), readAll(base + "nb.ini"));
    const basegen::Collection& e01 = plan.collections.at(find(QStringLiteral("Е01")));
    // The helper gives one "section|key=value" string for each entry, so comparing the whole list
    // also proves that the description has no further keys. The section carries the Cyrillic code,
    // while the file name carries the Latin one.
    EXPECT_EQ(iniByPython(out + "sbor_E01.ini"),
              (QStringList{QStringLiteral("Е01|Тип базы=G"), QStringLiteral("Е01|Наименование=") + e01.name}));
    EXPECT_EQ(iniByPython(out + "sbor_P1.ini").value(0), QStringLiteral("П1|Тип базы=G"));
    EXPECT_TRUE(ui.messages.shown().isEmpty()) << "a direct run shows no message";
    expectBaseUnchanged("direct runs");
}

TEST_F(CcExportTest, PartsOfAKind4CollectionAndKindMNumbers)
{
    // The three spellings of a code differ. The part Б of collection 2 is displayed as Е2-Б, its
    // section is Е2Б without the dash, and its file is sbor_E2B.ini in Latin letters. The files
    // column is in the order filesIn returns, with nb.ini first, because the description's name is
    // later taken from index 1.
    const struct {
        char kind;
        const char16_t* show; // display code of the run
        const char* files;    // of the folder after it
        const char* section;
    } cases[] = {
        {'4', u"Е2-Б", "nb.ini,sbor_E2B.ini", "Е2Б"},
        {'4', u"Е1", "nb.ini,sbor_E1.ini", "Е1"},
        {'M', u"Е3.1", "nb.ini,sbor_E3.1.ini", "Е3.1"},
    };
    for (const auto& c : cases) {
        makeBase(c.kind);
        // The folder name is built from the expected files, so the two cases of kind 4 do not
        // share a folder. In a shared one the second case would also find the description written
        // by the first.
        const QString out = root + QStringLiteral("/out-%1/").arg(QString::fromLatin1(c.files));
        int found = -1;
        // The collection is found by the code a run displays, not by the plan's own name for it.
        // Each probe is only constructed and asked for its code; Export is not called on it, so
        // the search unloads nothing.
        for (int i = 0; i < plan.collections.size() && found < 0; ++i) {
            CcExport probe(folders(), collection(i), out, QString(), nullptr);
            if (probe.GetSbornikShowCode() == QString::fromUtf16(c.show))
                found = i;
        }
        ASSERT_GE(found, 0) << c.files;
        CcExport run(folders(), collection(found), out, QString(), nullptr);
        ASSERT_TRUE(run.Export()) << c.files;
        EXPECT_EQ(filesIn(out).filter(QStringLiteral(".ini")).join(u','), QString::fromLatin1(c.files));
        const QString ini = out + QString::fromLatin1(c.files).split(u',').at(1);
        EXPECT_EQ(iniByPython(ini).value(0),
                  QString::fromUtf8(c.section) + QStringLiteral("|Тип базы=") + QChar::fromLatin1(c.kind));
        expectBaseUnchanged(c.files);
    }
}

TEST_F(CcExportTest, TwoProblemsGiveSixReportLinesThatStayBesideTheProtocolsUntilTheNextRun)
{
    makeBase('G');
    QString report;
    {
        CcExport run(folders(), collection(0), root + "/out/", QString(), nullptr);
        ASSERT_TRUE(run.Init(false));
        EXPECT_FALSE(run.HasErrors());
        EXPECT_FALSE(QFileInfo::exists(run.GetReportFile())) << "no problem, no file";
        // Each problem is written as three lines: the collection's display code, the text, and the
        // detail after a tab. Two problems make six lines, with CR LF endings and in the ANSI code
        // page, and the code is repeated even though both belong to one collection.
        run.MessageOrLog(QStringLiteral("Не найдено наименование"), QStringLiteral("Е01-01-001"), 0, true);
        run.MessageOrLog(QStringLiteral("Не найдена единица"), QStringLiteral("ключ 17"), 0, true);
        EXPECT_TRUE(run.HasErrors());
        report = run.GetReportFile();
        const QString code = run.GetSbornikShowCode();
        EXPECT_EQ(readAll(report),
                  CodePage::toAnsi(code + QStringLiteral("\r\nНе найдено наименование\r\n\tЕ01-01-001\r\n") + code +
                                   QStringLiteral("\r\nНе найдена единица\r\n\tключ 17\r\n")));
    }
    EXPECT_EQ(QFileInfo(report).absoluteFilePath(),
              QFileInfo(root + "/bin/Kalmora/Log_Regenerate.txt").absoluteFilePath());
    // The first run went out of scope at the closing brace, so this shows that its destructor
    // leaves the report on disk. The file goes only when a later run has been constructed and
    // initialised.
    EXPECT_TRUE(QFileInfo::exists(report)) << "it can be opened after the run";
    CcExport next(folders(), collection(0), root + "/out/", QString(), nullptr);
    ASSERT_TRUE(next.Init(false));
    EXPECT_FALSE(QFileInfo::exists(report)) << "the next run starts without it";
}

TEST_F(CcExportTest, AReportThatCannotBeCreatedGivesOneBox)
{
    makeBase('G');
    CcExport run(folders(), collection(0), root + "/out/", QString(), nullptr);
    ASSERT_TRUE(run.Init(false));
    // The run's folder taken away: its report cannot be created.
    ASSERT_TRUE(QDir(QFileInfo(run.ReportPath()).absolutePath()).removeRecursively());
    ui.messages.expect(QStringLiteral("Ошибка при формировании файла отчета"));
    // Every call fails to create the report, but only the first may show a box; a second one would
    // be a message the script does not expect. The problems still count, so HasErrors is true
    // although no file exists.
    for (int i = 0; i < 3; ++i)
        run.MessageOrLog(QStringLiteral("Проблема"), QString::number(i), 0, true);
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_TRUE(run.HasErrors());
    EXPECT_FALSE(QFileInfo::exists(run.GetReportFile()));
}

TEST_F(CcExportTest, ACollectionOfAnotherLetterFailsARunOfItsOwnAndAWholeBasePassesOverIt)
{
    makeBase('G');
    const QByteArray o = CodePage::toOem(QStringLiteral("О"));
    int other = -1;
    // The search ends at the first collection whose type letter is the Cyrillic О, which is not
    // among the thirteen letters. The assertion after it stops the test if the demo base has none,
    // as the index would then be -1.
    for (int i = 0; i < plan.collections.size() && other < 0; ++i)
        if (plan.collections[i].tip == o)
            other = i;
    ASSERT_GE(other, 0);
    CcExport run(folders(), collection(other), root + "/out/", QString(), nullptr);
    EXPECT_FALSE(run.Export()) << "nothing asked for was unloaded";
    EXPECT_TRUE(run.HasErrors());
    EXPECT_TRUE(filesIn(root + "/out/").filter(QStringLiteral("sbor_")).isEmpty());
    const QByteArray lines = readAll(run.GetReportFile());
    EXPECT_TRUE(lines.contains(CodePage::toAnsi(QStringLiteral("Тип сборника не поддерживается при выгрузке\r\n\tО"))))
        << lines.constData();

    // The whole base: the refused kind is reported, every other collection unloaded.
    CcExport all(folders(), collection(0), root + "/all/", QString(), nullptr);
    // ExportAllSborniki is called directly here, without Export and its dialogs, so the test
    // itself does Init and then sets the exchange folder. The result is true although a collection
    // was refused, whereas the same refusal fails a run made for that collection alone.
    ASSERT_TRUE(all.Init(false));
    all.SetExchangeFolder(root + "/all/");
    EXPECT_TRUE(all.ExportAllSborniki(0));
    EXPECT_TRUE(
        readAll(all.GetReportFile()).contains(CodePage::toAnsi(QStringLiteral("не поддерживается при выгрузке"))));
    int exportable = 0;
    for (int i = 0; i < plan.collections.size(); ++i)
        exportable += plan.collections[i].tip != o;
    // Only the descriptions have "sbor_" in their names; the name file is sb_E01.txt and does not
    // match. The count is therefore one for each collection unloaded.
    EXPECT_EQ(filesIn(root + "/all/").filter(QStringLiteral("sbor_")).size(), exportable);
}

TEST_F(CcExportTest, ARememberedFolderThatIsGoneIsIgnoredAndDirectRunsLeaveItAlone)
{
    makeBase('G');
    // This folder is written to the settings but not created on disk, so ExchangeFolder has to
    // fall back to the default. The second folder exists and is stored without a slash, which
    // ExchangeFolder adds to its result.
    WIniFile().WriteString(settings, QStringLiteral("Export_Import"), QStringLiteral("DirWR"), root + "/gone/");
    EXPECT_EQ(interactive()->ExchangeFolder(), root + "/SM_R/WR/");
    QDir().mkpath(root + "/kept");
    WIniFile().WriteString(settings, QStringLiteral("Export_Import"), QStringLiteral("DirWR"), root + "/kept");
    EXPECT_EQ(interactive()->ExchangeFolder(), root + "/kept/");
    CcExport direct(folders(), collection(0), root + "/SM_R/RAB/SBOR_PRN/", QString(), nullptr);
    EXPECT_TRUE(direct.Export());
    // The stored text is compared without withSlash, so even a rewrite of the same folder with a
    // slash added would be noticed.
    EXPECT_EQ(dirWR(), root + "/kept");
}

TEST_F(CcExportTest, RangeAndNodeRunsKeepWhatTheyWereGiven)
{
    makeBase('G');
    const int e01 = find(QStringLiteral("Е01"));
    CcExport range(folders(), collection(e01), QStringLiteral("Е01-01"), QStringLiteral("Е01-02"), root + "/out/",
                   QStringLiteral("2"));
    EXPECT_TRUE(range.RangeValid());
    // The bounds are widened to take in whole tables. The lower one gets "-0" and the upper one a
    // dash and character FF, so in plain string order Е01-01-001 comes after the first and
    // Е01-02-999 before the second.
    EXPECT_EQ(range.KodFrom(), QStringLiteral("Е01-01-0"));
    EXPECT_EQ(range.KodTo(), QStringLiteral("Е01-02-") + QChar(0xFF));
    // "Е01-01-1": section "01" and subtable "  1", packed "01  " (56 11) and the raw "1".
    EXPECT_EQ(range.TstFrom().tabl, QByteArray("\x56\x11\x31"));
    // The upper bound differs in one nibble: "02" packs to 57 where "01" packs to 56, as the digit
    // 2 is 7 and the digit 1 is 6.
    EXPECT_EQ(range.TstTo().tabl, QByteArray("\x57\x11\x31"));
    EXPECT_EQ(range.RedFilter(), QStringLiteral("2"));
    CcExport open(folders(), collection(e01), QStringLiteral("Е01-01"), QString(), root + "/out/", QString());
    EXPECT_FALSE(open.RangeValid()) << "one bound only";
    CcExport nodes(folders(), collection(e01), QStringList{QStringLiteral("12"), QStringLiteral("15")}, root + "/out/",
                   QString());
    EXPECT_EQ(nodes.ChosenNodes().size(), 2);
    EXPECT_TRUE(nodes.Export());
    EXPECT_TRUE(QFileInfo::exists(root + "/out/sbor_E01.ini"));
}

TEST_F(CcExportTest, AKillAtEachRenameLeavesNoListedHalfCollection)
{
    makeBase('G');
    const int e01 = find(QStringLiteral("Е01"));
    const QString out = root + "/out/";
    auto unload = [&] {
        CcExport run(folders(), collection(e01), out, QString(), nullptr);
        return run.Export();
    };
    // An earlier unloading, its positions table marked so that it can be told apart.
    auto earlier = [&] {
        // Opening with WriteOnly empties the real table, and "old" takes its place. Its first byte
        // is then 'o' and not the 03 that starts a dBASE table, which is how the check below tells
        // an old table from a new one.
        if (!unload())
            return false;
        QFile o(out + "OE01.dbf");
        return o.open(QIODevice::WriteOnly) && o.write("old") == 3;
    };
    ASSERT_TRUE(earlier());
    int renames = 0;
    // Round number at kills the run just before its rename number at. The loop ends at the first
    // round in which the child gets through: with twenty renames, round 21 is not killed and at -
    // 1 gives 20.
    for (int at = 1;; ++at) {
        // Before the run the folder has no contents tables (nor a killed run's pair).
        QFile::remove(out + "co.dbf");
        QFile::remove(out + "cnt.dbf");
        const pid_t child = fork();
        if (child == 0) {
            int n = 0;
            // The hook is set after the fork, so it exists only in the child's copy of memory and
            // the parent's own unloadings are not hit. SIGKILL cannot be caught, so no destructor
            // tidies up and the folder stays as a crash would leave it.
            ImpEx::ExchangeFiles::BeforeRename = [&n, at](const QString&) {
                if (++n == at)
                    ::raise(SIGKILL);
            };
            // _exit ends the child without exit handlers or destructors. A normal return would let
            // the child carry on with the test and clean up folders the parent still uses.
            _exit(unload() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        const bool killed = WIFSIGNALED(status);
        // The import lists a collection by its description beside its O table.
        if (QFileInfo::exists(out + "sbor_E01.ini")) {
            // The earlier unloading left both a description and the marked table. In round 1
            // nothing has been renamed yet, so the check passes only if the run has already taken
            // the old description away before its first rename.
            EXPECT_TRUE(readAll(out + "OE01.dbf").startsWith('\x03')) << "a description only after every table, " << at;
        }
        if (!killed) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            renames = at - 1;
            break;
        }
        // The next interactive run in the folder removes what the killed one left
        // and puts back a pair it was replacing.
        ImpEx::ExchangeFiles::RemoveLeftovers(out);
        // A kill at the contents tables: both as before the run (there were none).
        EXPECT_FALSE(QFileInfo::exists(out + "co.dbf") || QFileInfo::exists(out + "cnt.dbf")) << at;
        EXPECT_TRUE(filesIn(out).filter(ImpEx::ExchangeFiles::kTempPrefix).isEmpty()) << at;
        // Puts back the state each round starts from, a complete collection with its marked table.
        // This unloading also writes the contents tables, which is why the top of the loop removes
        // them again.
        ASSERT_TRUE(earlier());
        // Bounds the loop, so a run whose number of renames grows without end fails the test and
        // does not hang it.
        ASSERT_LT(at, 25);
    }
    // Fifteen tables, the name file, nb.ini and the description; then cnt.dbf and co.dbf.
    EXPECT_EQ(renames, 20);
    expectBaseUnchanged("killed runs");
}

TEST_F(CcExportTest, AKillDuringTheContentsLeavesReadersTheOldPair)
{
    makeBase('G');
    const QString out = root + "/out/";
    auto unload = [&](const QString& code) {
        CcExport run(folders(), collection(find(code)), out, QString(), nullptr);
        return run.Export();
    };
    ASSERT_TRUE(unload(QStringLiteral("Е01")));
    const QByteArray co = readAll(out + "co.dbf"), cnt = readAll(out + "cnt.dbf");
    // A missing file could read as empty and make the later comparisons pass without proving
    // anything, so both snapshots must hold data.
    ASSERT_FALSE(co.isEmpty() || cnt.isEmpty());
    // Е02 into the same folder, killed before the rename of each table of the pair.
    for (const QString& killAt : {QStringLiteral("cnt.dbf"), QStringLiteral("co.dbf")}) {
        const pid_t child = fork();
        if (child == 0) {
            ImpEx::ExchangeFiles::BeforeRename = [killAt](const QString& name) {
                if (name == killAt)
                    ::raise(SIGKILL);
            };
            _exit(unload(QStringLiteral("Е02")) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << qPrintable(killAt);
        // cnt.dbf is renamed before co.dbf. A kill at co.dbf therefore leaves a new cnt.dbf beside
        // an old co.dbf, while a kill at cnt.dbf leaves both old ones in place, so only this round
        // can see the mixed pair.
        if (killAt == QStringLiteral("co.dbf")) {
            EXPECT_TRUE(readAll(out + "cnt.dbf") != cnt)
                << "the folder itself holds a new cnt.dbf beside the old co.dbf";
        }
        // A reader that asks for the pair gets the old one, with no run in between.
        EXPECT_TRUE(readAll(ImpEx::ExchangeFiles::PairFile(out, "co.dbf")) == co) << qPrintable(killAt);
        EXPECT_TRUE(readAll(ImpEx::ExchangeFiles::PairFile(out, "cnt.dbf")) == cnt) << qPrintable(killAt);
        // The next run puts the old pair back in place.
        ImpEx::ExchangeFiles::RemoveLeftovers(out);
        // Besides proving the repair, this gives the second round the same starting point as the
        // first, since it compares with the same two snapshots.
        EXPECT_TRUE(readAll(out + "co.dbf") == co) << qPrintable(killAt);
        EXPECT_TRUE(readAll(out + "cnt.dbf") == cnt) << qPrintable(killAt);
        EXPECT_EQ(ImpEx::ExchangeFiles::PairFile(out, "co.dbf"), out + "co.dbf");
    }
    // Once a run is through, readers get the new pair from its place.
    ASSERT_TRUE(unload(QStringLiteral("Е02")));
    EXPECT_EQ(ImpEx::ExchangeFiles::PairFile(out, "cnt.dbf"), out + "cnt.dbf");
    EXPECT_TRUE(readAll(ImpEx::ExchangeFiles::PairFile(out, "co.dbf")) != co);
    EXPECT_TRUE(filesIn(out).filter(ImpEx::ExchangeFiles::kTempPrefix).isEmpty());
}

TEST_F(CcExportTest, ProgressIsCaptionedByTheCollectionAndCancelEndsTheRun)
{
    makeBase('G');
    ExportChoice list;
    list.outcome = ExportChoice::List;
    for (const char16_t* code : {u"Е01", u"Е02", u"Е03"}) {
        const auto s = collection(find(QString::fromUtf16(code)));
        list.list.push_back({{s.TIP, s.SBOR, s.TABL}, QString()});
    }
    dialogs.choices.push_back(list);
    dialogs.folders.push_back(root + "/out/");
    // The prices step a stage of 200 records, the user cancelling the second collection's.
    auto run = interactive();
    CcExport* r = run.get();
    // The override replaces only the prices step and lets the others do their real work. It
    // captures a plain pointer, as the run itself holds the function and outlives each call.
    run->StepOverride = [r](const CcExport::Step& s, ImpEx::ExchangeFiles&) -> std::optional<bool> {
        if (QByteArray(s.name) != "Export_Z")
            return std::nullopt;
        if (!r->StartProgress(QString::fromUtf16(s.caption), 200))
            return false;
        // With a step of 101 up to 200 the body runs once, for record 101, because the next value
        // is 202. Each collection thus reports a single progress step, at the record where the
        // script can cancel.
        for (int i = 101; i <= 200; i += 101)
            if (!r->StepProgress(i))
                return false;
        return true;
    };
    // The step at 101 comes once for each collection. The first passes and the second is
    // cancelled, hence one unloaded out of three.
    ui.progress.cancelNextAt(101, 1);
    ui.messages.expect(QStringLiteral("База не была выгружена\nВыгружено сборников: 1 из 3"));
    EXPECT_FALSE(run->Export());
    ASSERT_GE(ui.progress.runs().size(), 2);
    EXPECT_EQ(ui.progress.runs()[0].caption, QStringLiteral("Выгрузка сборника Е01  (1 из 3)"));
    EXPECT_EQ(ui.progress.runs()[0].texts.value(0), QStringLiteral("Выгрузка нормативов и ресурсов"));
    EXPECT_TRUE(ui.progress.runs()[0].texts.contains(QStringLiteral("Выгрузка цен")));
    EXPECT_EQ(ui.progress.runs()[1].caption, QStringLiteral("Выгрузка сборника Е02  (2 из 3)"));
    EXPECT_EQ(ui.progress.runs().size(), 2) << "no third collection";
    // nb.ini and the description come from Е01, which was finished. The steps of Е02 that ran
    // before the cancelled one must leave neither a description nor a positions table.
    EXPECT_EQ(filesIn(root + "/out/").filter(QStringLiteral(".ini")), (QStringList{"nb.ini", "sbor_E01.ini"}));
    EXPECT_FALSE(QFileInfo::exists(root + "/out/OE02.dbf"));
}
