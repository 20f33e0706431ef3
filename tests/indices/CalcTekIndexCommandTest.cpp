// The command "Расчет и выпуск индексов пересчета..." on demo base G with its
// dialogs scripted: the index file and the protocol of a run, the append
// mode, the region-code question, the ways it ends before writing, and a run
// killed or broken off.

#include "CalcTekIndexFixture.h"
#include "IndexFixture.h"
#include "core/ReportLibrary.h"
#include "indices/IndicesPorts.h"
#include "indices/NrSpVariantChooser.h"
#include "indices/TForm1CalcTekIndexCommand.h"
#include "platform/base/CodePage.h"
#include "support/KillPointChild.h"
#include "support/NoCalculationDialogs.h"
#include "support/ScriptedProtocols.h"

#include <QDir>
#include <QFileInfo>

using namespace testing_support;

namespace {

// Drives the index calculation command on the opened demo base while the answers of its dialogs
// come from plain fields, then reads the index file and the protocol back as text. SetUp fills in
// answers that let a run go through; a test changes a few of them, calls run() and compares
// records(), protocol() and the messages shown. The scripted answers and the files on disk outlive
// a single run(), so a second run in the same test meets what the first one left.
class ScriptedCalcDialogs final : public IndexesDialogPort {
public:
    QString openIndexFile() override { return {}; }
    bool runCompareFileIndexsesDialog(CompareFileIndexsesParams&) override { return false; }
    // An empty region list plays the cancelled dialog: the output is overwritten even then, and
    // only the false result carries the refusal.
    bool runSelectRayonsDialog(const QString&, std::vector<RegionState::sRayon>& chosen) override
    {
        chosen = regions;
        return !regions.empty();
    }
    QString saveIndexFile() override { return file; }
    // Each call leaves one entry in asked, so its size counts how often the question about an
    // existing file was put.
    int selectVidSaveInFile(const QString& name, bool full) override
    {
        asked << name;
        fullForm = full;
        return mode;
    }
    bool runIndexCalcParamDialog(CalcTekIndexSettings& p, const QString&) override
    {
        // Without settings the dialog counts as cancelled and the caller's settings stay as they
        // were.
        if (!params)
            return false;
        p = *params;
        return true;
    }
    bool inputNrspFile(QString& name) override
    {
        // Set before the name is looked at, so a question that was cancelled can be told from one
        // never asked.
        nrspAsked = true;
        if (nrsp.isEmpty())
            return false;
        name = nrsp;
        return true;
    }

    std::vector<RegionState::sRayon> regions;
    QString file, nrsp;
    // The tests use 1 to replace the chosen file and 2 to append to it.
    int mode = 0;
    std::optional<CalcTekIndexSettings> params;
    QStringList asked;
    // Starts as true so that a later false can only come from a call of selectVidSaveInFile.
    bool fullForm = true, nrspAsked = false;
};

// GoogleTest builds a new fixture object for each test, so changed answers, recorded calls and the
// library that must stay unused do not pass from one test to the next.
class CalcTekIndexCommandTest : public CalcTekIndexFixture {
protected:
    void SetUp() override
    {
        // Must come first: the base class opens the demo base and fills current, which is copied
        // into the region answer right after.
        CalcTekIndexFixture::SetUp();
        dialogs.regions = current;
        dialogs.file = dir.file(QStringLiteral("out/ind.dbf"));
        // The index file gets a folder of its own, because later tests list that folder and expect
        // nothing but this file in it.
        QDir().mkpath(dir.file(QStringLiteral("out")));
        CalcTekIndexSettings s;
        s.VidIndexMaterials = 1;
        s.VidIndexMashine = 1;
        s.VidIndexZatratyTruda = 1;
        dialogs.params = s;
    }

    void run()
    {
        // The command object is made anew for every call, so whatever one run passes to the next
        // goes through the form, the settings file or the disk.
        TForm1CalcTekIndexCommand(*form).CalcTekIndexItem1Click(dialogs, {library, protocols, calcDialogs, variants});
    }
    testing_support::NoCalculationDialogs calcDialogs;

    // The overheads file's variant list: what it was shown, the name it answers.
    struct ScriptedVariants final : NrSpVariantChooser {
        // Both arguments are recorded for the test to check; with the default empty name the
        // answer means that no overheads file was chosen.
        Choice chooseNrSpVariant(const QString& baseFolder, const QString& preselect) override
        {
            folders << baseFolder;
            preselected << preselect;
            return {name, {}};
        }
        QStringList folders, preselected;
        QString name;
    } variants;

    // The runs here print nothing through the library.
    struct UnusedLibrary final : ReportLibrary {
        bool CreateReportFromDLL(const CcReportElement&, const QString&, const QString&, const QString&, const QString&,
                                 const QString&) override
        {
            // ADD_FAILURE marks the test as failed but lets the function go on, which a function
            // with a return value needs; FAIL() would not compile here.
            ADD_FAILURE() << "printed";
            return false;
        }
        bool CreateReportsFromDLL(const std::vector<const CcReportElement*>&, const QString&, const QString&,
                                  const QString&, const QString&, const QString&, const QString&) override
        {
            ADD_FAILURE() << "printed";
            return false;
        }
    } library;
    RecordingProtocols protocols;

    // The records as text lines, fields trimmed and joined by "|".
    QStringList records() const
    {
        QStringList out;
        // A missing file and a table without records both give an empty list, so tests that care
        // about the file's absence ask QFileInfo::exists themselves.
        if (!QFileInfo::exists(dialogs.file))
            return out;
        dbf::Table t;
        t.SetTableName(dialogs.file);
        t.Open();
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList rec;
            // The order of the names fixes the place of each value in the joined line: VID is
            // section 0 and RAYON is section 2, which the region-code test relies on.
            for (const char* f : {"VID", "NORM", "RAYON", "NAIM", "IND_1", "IND_2", "IND_3", "IND_4", "IND_5", "IND_6"})
                rec << t.FieldByName(f).AsText().trimmed();
            out << rec.join(u'|');
        }
        return out;
    }

    QString protocol() const
    {
        // The protocol is stored in the ANSI code page, so it is decoded before being compared
        // with Unicode text.
        return CodePage::fromAnsi(index_fixture::bytesOf(part<MainWindowState>().ProtocolFile()));
    }

    ScriptedCalcDialogs dialogs;
};

TEST_F(CalcTekIndexCommandTest, TheFileAndTheProtocolOfEachPositionAndOfContentsAverages)
{
    MainWindowState& state = part<MainWindowState>();
    // The first pass finds no index file and asks nothing; the second finds the file of the first
    // and asks once. That is why exactly one question is expected after the loop.
    for (int vid : {0, 3}) {
        SCOPED_TRACE(vid);
        dialogs.params->VidIndex = vid;
        dialogs.mode = 1;
        run();
        const QStringList lines = records();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.front().startsWith(vid == 0 ? QStringLiteral("r|||Индексы по каждой единичной позиции")
                                                      : QStringLiteral("r|||Средние индексы по оглавлению")));
        index_fixture::expectGolden(lines.join(u'\n').toUtf8() + '\n',
                                    QStringLiteral("calc_variant%1_records.txt").arg(vid));
        index_fixture::expectGolden(protocol().toUtf8(), QStringLiteral("calc_variant%1_protocol.txt").arg(vid));
        EXPECT_TRUE(protocol().startsWith(
            QStringLiteral("Протокол расчета текущих индексов\r\n\r\nДля района с текущими ценами ")));
        // value() with an index outside the list gives an empty string, so a protocol that was
        // never shown fails the comparison instead of breaking the access.
        EXPECT_EQ(protocols.shown.value(protocols.shown.size() - 1), state.ProtocolFile()) << "then shown";
        // The settings are kept for the next run.
        EXPECT_EQ(CalcTekIndexSettings::Read(state.GetIniFileName()).VidIndex, vid);
    }
    // An existing file is asked about in the reduced form.
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_FALSE(dialogs.fullForm);
}

TEST_F(CalcTekIndexCommandTest, TheAppendModeAddsASecondKindHeading)
{
    run();
    const QStringList first = records();
    dialogs.mode = 2;
    run();
    const QStringList both = records();
    // Same settings twice, so N records become 2N. The assertion also stops the test before both
    // is indexed at N, where the second heading is expected.
    ASSERT_EQ(both.size(), 2 * first.size());
    EXPECT_EQ(both.mid(0, first.size()), first);
    EXPECT_EQ(both[first.size()], first.front());
}

TEST_F(CalcTekIndexCommandTest, OneRegionAnsweredNoLeavesTheRegionCodeEmpty)
{
    // The fixture guarantees at least two regions; cutting the list to one is what brings up the
    // question scripted below.
    dialogs.regions.resize(1);
    ui.messages.expect(QStringLiteral("Записывать в индексный файл код района?"), ui::MsgResult::No);
    run();
    int indices = 0;
    for (const QString& line : records())
        if (line.startsWith(QStringLiteral("i|"))) {
            ++indices;
            EXPECT_TRUE(line.section(u'|', 2, 2).isEmpty()) << line.toStdString();
        }
    // Without this count the loop would also pass on a file that holds no index records at all.
    EXPECT_GT(indices, 0);
}

TEST_F(CalcTekIndexCommandTest, AProtocolThatCannotBeMadeIsNamedAndNothingIsWritten)
{
    MainWindowState& state = part<MainWindowState>();
    // A folder under that name makes opening the protocol for writing fail.
    QDir().mkpath(state.ProtocolFile()); // a folder in the protocol's place
    ui.messages.expect(QStringLiteral("Ошибка при создании файла: ") + state.ProtocolFile(), ui::MsgResult::Ok);
    run();
    EXPECT_FALSE(QFileInfo::exists(dialogs.file));
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

TEST_F(CalcTekIndexCommandTest, AChosenBasePriceRegionThatIsGoneIsRefusedBeforeAnyWrite)
{
    dialogs.params->bUseBaseRayon = true;
    dialogs.params->aRayon = QStringLiteral("NOPE");
    ui.messages.expect(QStringLiteral("Не найден район с базисными ценами: NOPE"), ui::MsgResult::Ok);
    run();
    EXPECT_FALSE(QFileInfo::exists(dialogs.file));
    // The protocol is absent too, so the region is checked before either output is created.
    EXPECT_FALSE(QFileInfo::exists(part<MainWindowState>().ProtocolFile()));
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

TEST_F(CalcTekIndexCommandTest, OverheadsWithoutAFileChosenEndSilently)
{
    dialogs.params->bIndekSMR_NR_SP = true;
    run();
    // The variant list of the open base is shown on the first variant; no name is typed.
    EXPECT_EQ(variants.preselected, QStringList{QStringLiteral("nrsp_00a")});
    ASSERT_EQ(variants.folders.size(), 1);
    // Canonical paths are compared because the same folder can be spelled with different
    // separators or relative parts.
    EXPECT_EQ(QDir(variants.folders[0]).canonicalPath(), QDir(root + QStringLiteral("/NB/DEMO_G")).canonicalPath());
    EXPECT_FALSE(dialogs.nrspAsked);
    EXPECT_FALSE(QFileInfo::exists(dialogs.file));
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    // A name that is no plain file of the base is refused.
    EXPECT_TRUE(TForm1CalcTekIndexCommand(*form).SelectFileNR_SP(dialogs, nullptr).isEmpty());
    // Without a chooser the name comes from inputNrspFile. The call above had an empty name, a
    // cancelled input, and gave no message; this one gives a name with a path, and the message
    // shows it with .dbf added.
    dialogs.nrsp = QStringLiteral("../nrsp_00a");
    ui.messages.expect(QStringLiteral("Не найден файл: ../nrsp_00a.dbf"), ui::MsgResult::Ok);
    EXPECT_TRUE(TForm1CalcTekIndexCommand(*form).SelectFileNR_SP(dialogs, nullptr).isEmpty());
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

// A run killed at any operation on the disk, or broken off, leaves the chosen
// file with the records of the former run; only a whole run puts its own there.
TEST_F(CalcTekIndexCommandTest, ADamagedFileToAppendToIsRefusedByItsOwnNameInRussian)
{
    // Appending reads the chosen file: bytes that are no table.
    const QByteArray damaged("это не индексный файл, а текст");
    ASSERT_TRUE(writeFile(dialogs.file, damaged));
    dialogs.mode = 2;
    ui.messages.expect(QStringLiteral("Файл %1 поврежден или не является таблицей dBASE: индексы в него не записаны.")
                           .arg(dialogs.file));
    run();
    // Zero pending messages means the expected refusal was really shown; the texts are printed to
    // help when it was not.
    EXPECT_EQ(ui.messages.pending(), 0) << ui.messages.texts().join(u'|').toStdString();
    EXPECT_EQ(readFile(dialogs.file), damaged);
    const QString folder = QFileInfo(dialogs.file).absolutePath();
    // Hidden files are listed as well, so a working copy cannot escape the check by its attribute.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(dialogs.file).fileName()})
        << "the run's copy is gone";
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// A run with VidIndex 0 makes the former file, and runs with VidIndex 3 try to change it, so the
// two states differ in content. Each mode is first run whole to learn its result and its disk
// operations, then killed at chosen operations, then cancelled.
TEST_F(CalcTekIndexCommandTest, AKilledOrBrokenOffRunLeavesTheFormerFileOrTheWholeNewOne)
{
    dialogs.params->VidIndex = 0;
    run();
    const QStringList former = records();
    const QByteArray formerBytes = readFile(dialogs.file);
    ASSERT_GT(former.size(), 100);
    const QString folder = QFileInfo(dialogs.file).absolutePath();
    // Clears everything in the folder, including what a killed run left there, before putting the
    // former bytes back; otherwise one kill point would influence the next.
    const auto restore = [&] {
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(folder + u'/' + name);
        ASSERT_TRUE(writeFile(dialogs.file, formerBytes));
    };
    struct Case {
        const char* what;
        int mode;
    };
    for (const Case c : {Case{"replaced", 1}, Case{"appended", 2}}) {
        SCOPED_TRACE(c.what);
        dialogs.mode = c.mode;
        dialogs.params->VidIndex = 3;
        restore();
        // Point 0 lets the run finish. It yields the list of disk operations, from which the kill
        // points are taken, and the finished file.
        const ChildRun whole = runKilledAt(0, [&] { run(); });
        ASSERT_TRUE(whole.ok);
        const QStringList after = records();
        // If both states were equal, the either-or check below could not show anything.
        ASSERT_NE(after, former);
        // When appending, the former records must stand unchanged at the front; when replacing,
        // both sides are empty lists and the check passes by itself.
        EXPECT_EQ(after.mid(0, c.mode == 2 ? former.size() : 0), c.mode == 2 ? former : QStringList());
        for (int at : killPoints(whole.kinds, 60, 30, 11)) {
            SCOPED_TRACE(at);
            restore();
            ASSERT_TRUE(runKilledAt(at, [&] { run(); }).killed);
            // The kill may fall before or after the new file takes its place, so both whole states
            // are right, but no mixture of them. Kill points count from 1, hence at - 1 when the
            // operation is named.
            const QStringList left = records();
            EXPECT_TRUE(left == former || left == after)
                << left.size() << " records of " << former.size() << " or " << after.size() << ", killed before "
                << whole.kinds.at(at - 1);
        }
        // Broken off from the progress window halfway.
        restore();
        ui.progress.cancelNextAt(5);
        ui.messages.expect(QStringLiteral("Расчет текущих индексов прерван пользователем."), ui::MsgResult::Ok);
        run();
        // Unlike a kill, a cancelled run has only one right outcome: the former records.
        EXPECT_EQ(records(), former);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(dialogs.file).fileName()})
            << "no file of the run is left beside";
    }
}

} // namespace
