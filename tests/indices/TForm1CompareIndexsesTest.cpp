// Comparing two index files: the findings and their numbered protocol
// (golden files, the temporary folder written "<dir>"), the pairing by
// region, the tolerance band, the report tree, the periods, the refusals and
// the command's ends; neither file nor the companion table is written.

#include "IndexFixture.h"

#include "collections/Protocols.h"
#include "core/CcReportElement.h"
#include "core/ReportLibrary.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "indices/IndicesPorts.h"
#include "indices/NrSpVariantChooser.h"
#include "indices/TForm1CompareIndexses.h"
#include "platform/base/CodePage.h"
#include "reportengine/OfficeConversion.h"
#include "reports/library/InstallReportLibrary.h"

#include "support/NoCalculationDialogs.h"
#include "support/RequiredTool.h"
#include <QDir>

using namespace index_fixture;
using testing_support::u8;
using Result = TForm1CompareIndexses::Result;

namespace {

// Runs the comparison of two index files over small tables and checks its result, protocol, report
// tree and the command around them. Where the findings matter, Compare is called directly; where
// it matters what the user gets to see, CompareFileIndexsesItem1Click is called with scripted
// dialog answers and recording ports. The recorders tell the ends apart: the check protocol after
// a clean run, the protocol file after differences, or a report made from the template. The
// protocol path and the ini file name come from the window state, so several runs in one test
// write to the same protocol file and see the values kept before.
class RecordingProtocols final : public Protocols {
public:
    void ViewProtocolFile(const QString& path) override { shown << path; }
    // No path comes with this call, so a count is kept; it shows that the command ended on the
    // clean branch.
    void ShowProtocolFile() override { ++checks; }
    QStringList shown;
    int checks = 0;
};

// The comparison asks for no overheads file.
class UnusedVariants final : public NrSpVariantChooser {
public:
    Choice chooseNrSpVariant(const QString&, const QString&) override
    {
        // Marks the test as failed but lets it go on, so the caller still gets an empty choice
        // back.
        ADD_FAILURE() << "asked for an overheads file";
        return {};
    }
};

// Takes the place of the report library. It notes the template name and the size of the tree, then
// answers with succeed, which lets a test choose between a report that was made and one that
// failed.
class CompareLibrary final : public ReportLibrary {
public:
    bool CreateReportFromDLL(const CcReportElement& root, const QString&, const QString&, const QString& templateName,
                             const QString&, const QString&) override
    {
        templates << templateName;
        // Counted during the call, since the root comes as a reference and nothing here keeps the
        // tree afterwards.
        children = root.ChildCount();
        return succeed;
    }
    QStringList templates;
    // -1 tells a library that was not called from a report without children, which would give 0.
    int children = -1;
    bool succeed = true;
};

// Rows made here share one name and the kind "i", so two of them can differ in norm, region or
// values alone.
Row row(const char* norm, const char* rayon, const QStringList& values)
{
    return indexRow(u8(norm), QString::fromLatin1(rayon), u8("Позиция"), values);
}

// Values for IND_1 to IND_5; IND_6 stays empty.
const QStringList kOnes = {"1.00", "1.00", "1.00", "1.00", "1.00"};

class CompareIndexses : public IndexFixture {
protected:
    // The tolerance is a percentage given as text, as the dialog hands it over, and may be empty.
    CompareFileIndexsesParams params(const QString& source, const QString& etalon, const QString& procent,
                                     bool print = true)
    {
        return {source, etalon, procent, print};
    }

    // The protocol in text, the temporary folder written "<dir>".
    QByteArray protocol() const
    {
        // The file holds ANSI bytes. They are decoded so that the folder can be replaced as text,
        // then encoded again for the golden files. Without the replacement the bytes would change
        // with the name of the temporary folder.
        QString text = CodePage::fromAnsi(bytesOf(PartOf<MainWindowState>(form).ProtocolFile()));
        return CodePage::toAnsi(text.replace(dir.path(), QStringLiteral("<dir>")));
    }

    // rn_<digits>.dbf beside the index files: PRAYON -> KOD_PRAYON.
    void makeRayonNames(const QString& name, const QList<QPair<QString, QString>>& pairs)
    {
        const QString path = dir.file(name);
        // Both columns are text, so a code such as "01" keeps its leading zero.
        dbf::createTable(path, {dbf::FieldDef{QStringLiteral("PRAYON"), 'C', 10, 0},
                                dbf::FieldDef{QStringLiteral("KOD_PRAYON"), 'C', 10, 0}});
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (const auto& [code, printed] : pairs) {
            t.Append();
            t.FieldByName("PRAYON").SetAsText(code);
            t.FieldByName("KOD_PRAYON").SetAsText(printed);
            t.Post();
        }
        // Closed here, before the comparison opens the same table.
        t.Close();
    }
};

} // namespace

TEST_F(CompareIndexses, FindingsAndTheirProtocols)
{
    // The tolerance is a percentage of the reference value. At 5 % of 1.20 the band is 0.06 wide
    // on each side, from 1.14 to 1.26: 1.15 and 1.25 lie inside, 1.27 outside. The negative values
    // mirror this, -1.25 inside and -1.27 outside. In the two-field case 1.5 % of 2.50 is 0.0375
    // and of 4.50 is 0.0675, so 2.00 and 4.00 both differ within one record; the reference "4,50"
    // is written with a comma.
    const struct {
        const char* golden;
        QList<Row> source, etalon;
        const char* procent;
        Result result;
    } cases[] = {
        {"compare_identical.txt",
         {heading(u8("Индексы по каждой единичной позиции")), row("Е01-01-001-01", "01", kOnes),
          row("С101-0001", "01", {"0.000000001", "2.5"})},
         {heading(u8("Индексы по каждой единичной позиции")), row("Е01-01-001-01", "01", kOnes),
          row("С101-0001", "01", {"0.000000001", "2.5"})},
         "",
         Result::Clean},
        {"compare_tolerance.txt",
         {row("A1", "01", {"1.15"}), row("A2", "01", {"1.25"}), row("A3", "01", {"1.27"}), row("A4", "01", {"-1.25"}),
          row("A5", "01", {"-1.27"})},
         {row("A1", "01", {"1.20"}), row("A2", "01", {"1.20"}), row("A3", "01", {"1.20"}), row("A4", "01", {"-1.20"}),
          row("A5", "01", {"-1.20"})},
         "5",
         Result::Differs},
        {"compare_two_fields.txt",
         {row("B1", "01", {"1.00", "2.00", "1.00", "4.00", "1.00"})},
         {row("B1", "01", {"1.00", "2.50", "1.00", "4,50", "1.00"})},
         "1.5",
         Result::Differs},
        {"compare_near_zero.txt",
         {row("C1", "01", {"0.00000005"}), row("C2", "01", {"0.0000002"})},
         {row("C1", "01", {"0"}), row("C2", "01", {"0"})},
         "100",
         Result::Differs},
        {"compare_missing.txt",
         {row("D1", "01", kOnes), row("D2", "01", kOnes)},
         {row("D1", "01", kOnes), row("D3", "01", kOnes)},
         "",
         Result::Differs},
        {"compare_other_region.txt", {row("E1", "01", kOnes)}, {row("E1", "02", kOnes)}, "", Result::Clean},
    };
    // A percentage of a zero reference is zero, so in the near-zero case even 100 % gives no room,
    // and at least one of the two tiny values counts as a difference. In the missing case each
    // file has a norm the other lacks, D2 and D3. The last case is clean although the codes are 01
    // and 02: with one region in each file, the norms are paired whatever the region.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString source = makeIndexFile(QStringLiteral("src.dbf"), c.source);
        const QString etalon = makeIndexFile(QStringLiteral("ref.dbf"), c.etalon);
        // A new tree for each case, so that the children of one run do not mix with those of the
        // next.
        CcReportElement report;
        EXPECT_EQ(TForm1CompareIndexses(form).Compare(params(source, etalon, QString::fromLatin1(c.procent)), report),
                  c.result);
        // All cases write to the same protocol file, so it has to be compared before the next case
        // runs.
        expectGolden(protocol(), QString::fromLatin1(c.golden));
        // The next case makes its tables under the same two names, so these are removed first.
        QFile::remove(source);
        QFile::remove(etalon);
    }
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(CompareIndexses, ThreeRegionsArePairedByRegion)
{
    // The digits in the name serve twice: 2304 is read as year 23 and month 04 for the period, and
    // it leads to rn_2304.dbf with the printable region codes.
    const QString source =
        makeIndexFile(QStringLiteral("ind_2304.dbf"), {row("A1", "01", {"1.10"}), row("A1", "02", {"1.20"}),
                                                       row("A1", "03", {"1.30"}), row("A2", "02", kOnes)});
    // The reference holds the regions in another order, and A1 of 02 differs.
    const QString etalon = makeIndexFile(QStringLiteral("ind_2303.dbf"),
                                         {row("A1", "03", {"1.30"}), row("A1", "01", {"1.10"}),
                                          row("A1", "02", {"1.50"}), row("A3", "01", kOnes), row("A3", "03", kOnes)});
    // Region 03 has no printable code here. The one difference in the report falls on 02, which
    // becomes Р-02.
    makeRayonNames(QStringLiteral("rn_2304.dbf"), {{"01", u8("Р-01")}, {"02", u8("Р-02")}});
    const QByteArray rnBefore = bytesOf(dir.file(QStringLiteral("rn_2304.dbf")));
    // Kept from before the run, to show at the end that the comparison left its input as it was.
    const QByteArray sourceBefore = bytesOf(source), etalonBefore = bytesOf(etalon);

    CcReportElement report;
    // Paired by norm and region, A1 agrees in 01 and 03 and differs in 02, 1.20 against 1.50.
    // Paired by order of records, the 1.10 of region 01 would meet the 1.30 of region 03 and give
    // a false difference.
    EXPECT_EQ(TForm1CompareIndexses(form).Compare(params(source, etalon, ""), report), Result::Differs);
    expectGolden(protocol(), QStringLiteral("compare_regions.txt"));

    EXPECT_EQ(report.Attribute(QStringLiteral("Source")), u8("Апрель 2023"));
    EXPECT_EQ(report.Attribute(QStringLiteral("Etalon")), u8("Март 2023"));
    // Set here, where the files hold more than one region.
    EXPECT_EQ(report.Attribute(QStringLiteral("MultiRayons")), QStringLiteral("1"));
    // One child for A1 of region 02 and one for A2, which the reference lacks. A3, found in the
    // reference alone, adds no child to the tree.
    ASSERT_EQ(report.ChildCount(), 2);
    const CcReportElement& differs = report.Child(0);
    EXPECT_EQ(differs.Tag(), QString());
    EXPECT_EQ(differs.Attribute(QStringLiteral("Code")), QStringLiteral("A1"));
    EXPECT_EQ(differs.Attribute(QStringLiteral("Rayon")), u8("Р-02")) << "the printable code";
    EXPECT_EQ(differs.Attribute(QStringLiteral("IndSource1")), QStringLiteral("1.2"));
    EXPECT_EQ(differs.Attribute(QStringLiteral("IndEtalon1")), QStringLiteral("1.5"));
    // Neither file has a value for A1 past IND_1, so the other five pairs stay empty.
    for (int n = 2; n <= 6; ++n) {
        EXPECT_TRUE(differs.Attribute(QStringLiteral("IndSource%1").arg(n)).isEmpty()) << n;
        EXPECT_TRUE(differs.Attribute(QStringLiteral("IndEtalon%1").arg(n)).isEmpty()) << n;
    }
    const CcReportElement& missing = report.Child(1);
    EXPECT_EQ(missing.Attribute(QStringLiteral("Code")), QStringLiteral("A2"));
    EXPECT_EQ(missing.Attribute(QStringLiteral("CodeEtalonNotFound")), QStringLiteral("1"));
    // A norm missing in the reference carries no region in the tree, although A2 was written for
    // 02.
    EXPECT_EQ(missing.Attribute(QStringLiteral("Rayon")), QString());
    // There is nothing to compare with, so the text keeps its two decimals, unlike the "1.2" of
    // the differing norm above.
    EXPECT_EQ(missing.Attribute(QStringLiteral("IndSource1")), QStringLiteral("1.00"));
    EXPECT_EQ(missing.Attribute(QStringLiteral("IndEtalon1")), QString());

    EXPECT_EQ(bytesOf(source), sourceBefore);
    EXPECT_EQ(bytesOf(etalon), etalonBefore);
    EXPECT_EQ(bytesOf(dir.file(QStringLiteral("rn_2304.dbf"))), rnBefore);
    // The three are the two index files and the region table; entryList does not count what lies
    // in subfolders.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << "no index file written beside them";
}

TEST_F(CompareIndexses, AOneRegionFileAgainstAThreeRegionFileIsRefused)
{
    const QString one = makeIndexFile(QStringLiteral("one.dbf"), {row("A1", "01", kOnes)});
    const QString three = makeIndexFile(QStringLiteral("three.dbf"),
                                        {row("A1", "01", kOnes), row("A1", "02", kOnes), row("A1", "03", kOnes)});
    const QString refusal = u8("Выбранные файлы содержат разные коды районов. Сравнение файлов не возможно!");
    // Tried in both directions, since the refusal must not depend on which of the two files is the
    // reference.
    for (const auto& [source, etalon] : {std::pair{one, three}, std::pair{three, one}}) {
        // The box is announced before each run, as Compare shows it while running.
        ui.messages.expect(refusal);
        CcReportElement report;
        EXPECT_EQ(TForm1CompareIndexses(form).Compare(params(source, etalon, "5"), report), Result::NotRun);
    }
    EXPECT_EQ(ui.messages.shown().size(), 2);
    // A refused comparison ends without leaving a protocol file, so none exists after both
    // attempts.
    EXPECT_FALSE(QFile::exists(PartOf<MainWindowState>(form).ProtocolFile()));
}

TEST_F(CompareIndexses, PeriodsFromTheIniFileOrTheName)
{
    // An ini file beside the index file goes before the name: with Month=1 and Year=2025,
    // ind_2304.dbf is January 2025 and not April 2023. A two-digit year gets 2000 added, 24 giving
    // 2024. A month outside 1 to 12 gives 0 when it comes from the name, but is printed as it
    // stands, 13, when it comes from the ini file; a missing Month gives 0. The name is recognised
    // in capitals too, and with more text after the digits.
    const struct {
        const char* file;
        const char* ini; // nullptr: none
        const char* period;
    } cases[] = {
        {"ind_2304.dbf", nullptr, "Апрель 2023"},
        {"IND_2312x.dbf", nullptr, "Декабрь 2023"},
        {"ind_2313.dbf", nullptr, "0 2023"},
        {"ind_2304.dbf", "[Crypter]\r\nMonth=13\r\nYear=24\r\n", "13 2024"},
        {"ind_2304.dbf", "[Crypter]\r\nMonth=1\r\nYear=2025\r\n", "Январь 2025"},
        {"other.dbf", "[Crypter]\r\nYear=2025\r\n", "0 2025"},
    };
    for (const auto& c : cases) {
        const QString path = dir.file(QString::fromLatin1(c.file));
        // Takes off the four characters of ".dbf", so the ini file has the name of the index file.
        const QString ini = path.chopped(4) + QStringLiteral(".ini");
        // The name ind_2304.dbf comes up three times with different settings, so each case starts
        // without an ini file from the one before.
        QFile::remove(ini);
        if (c.ini) {
            ASSERT_TRUE(testing_support::writeFile(ini, c.ini));
        }
        // The index file itself is not created in this test: the period comes from its name and
        // the ini file alone.
        EXPECT_EQ(TForm1CompareIndexses::GetIndexFilePeriod(path), u8(c.period)) << c.file;
    }
    // Left by the last case. With it still there the year 2025 would be found, and the path would
    // not be the answer.
    QFile::remove(dir.file(QStringLiteral("other.ini")));
    const QString other = dir.file(QStringLiteral("other.dbf"));
    EXPECT_EQ(TForm1CompareIndexses::GetIndexFilePeriod(other), other) << "nothing to read: the path";
}

TEST_F(CompareIndexses, TheCommandShowsTheProtocolOrTheReport)
{
    MainWindowState& state = PartOf<MainWindowState>(form);
    RecordingProtocols protocols;
    CompareLibrary library;
    testing_support::NoCalculationDialogs calcDialogs;
    UnusedVariants variants;
    // The runs below share these ports, so the recorded calls add up, and the counts are totals
    // and not those of one run.
    const IndicesPorts ports{library, protocols, calcDialogs, variants};
    ScriptedIndexesDialogs dialogs;
    const QString same = makeIndexFile(QStringLiteral("same.dbf"), {row("A1", "01", kOnes)});
    // Against 1.00 at 5 % the band is 0.95 to 1.05, so 1.2 is a difference.
    const QString source = makeIndexFile(QStringLiteral("src.dbf"), {row("A1", "01", {"1.2"})});
    const QString etalon = makeIndexFile(QStringLiteral("ref.dbf"), {row("A1", "01", kOnes)});
    // Each run uses a new TForm1CompareIndexses, so values that return in the next dialog must
    // have been kept outside that object.
    const auto run = [&](const CompareFileIndexsesParams& p) {
        dialogs.answers.push_back(p);
        TForm1CompareIndexses(form).CompareFileIndexsesItem1Click(dialogs, ports);
    };

    // Cancel: nothing runs, nothing is kept.
    dialogs.answers.push_back(std::nullopt);
    TForm1CompareIndexses(form).CompareFileIndexsesItem1Click(dialogs, ports);
    // The scripted dialog notes the values as it receives them, before its answer replaces them.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].SourceFile, QString());
    EXPECT_TRUE(dialogs.shown[0].PrintForma) << "printing by default";
    EXPECT_FALSE(QFile::exists(state.ProtocolFile()));

    // A clean run: the check protocol, whatever the print flag.
    run(params(same, etalon, "5", true));
    EXPECT_EQ(protocols.checks, 1);
    EXPECT_TRUE(protocols.shown.isEmpty());

    // The values are kept and shown the next time.
    run(params(source, etalon, "5", false));
    // Three dialogs so far: the cancelled one, the clean run and this one. The last was opened
    // with the values of the clean run, so its source is still the file named same.
    ASSERT_EQ(dialogs.shown.size(), 3);
    EXPECT_EQ(dialogs.shown[2].SourceFile, same);
    EXPECT_EQ(dialogs.shown[2].Procent, QStringLiteral("5"));
    EXPECT_EQ(protocols.shown, QStringList{state.ProtocolFile()}) << "differences without the report";

    // Covers both runs so far: the clean one with the print flag set, and the one with differences
    // and the flag off.
    EXPECT_TRUE(library.templates.isEmpty());

    // With the report and a failing library: its box, then the protocol.
    library.succeed = false;
    ui.messages.expect(QStringLiteral("Ошибка при выпуске формы"));
    run(params(source, etalon, "5", true));
    EXPECT_EQ(protocols.shown.size(), 2);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Kalmora"));

    // With the library working: the report alone.
    library.succeed = true;
    // The failed attempt noted its template too, so the list is emptied before the next run.
    library.templates.clear();
    run(params(source, etalon, "5", true));
    EXPECT_EQ(library.templates, QStringList{QStringLiteral("NBIndCompare.xml")});
    // The one norm that differs, A1.
    EXPECT_EQ(library.children, 1);
    // Still the two from the earlier runs: once the report is made, the protocol is not opened as
    // well.
    EXPECT_EQ(protocols.shown.size(), 2);

    WIniFile ini;
    QString kept;
    bool print = true;
    // The answer tells whether the key was found, and the value comes back in the last argument.
    // It is the reference file of the latest run.
    EXPECT_TRUE(
        ini.ReadString(state.IniFileName, QStringLiteral("CompareFileIndexses"), QStringLiteral("aEtalonFile"), kept));
    EXPECT_EQ(kept, etalon);
    EXPECT_TRUE(
        ini.ReadBool(state.IniFileName, QStringLiteral("CompareFileIndexses"), QStringLiteral("bPrintForma"), print));
    EXPECT_TRUE(print);
}

TEST_F(CompareIndexses, BreakingOffEndsSilently)
{
    RecordingProtocols protocols;
    CompareLibrary library;
    QList<Row> rows;
    // Norms N000 to N199, padded to three digits so that their order as text is their order by
    // number.
    for (int i = 0; i < 200; ++i)
        rows << indexRow(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')), "01", "n", {"1.0"});
    const QString source = makeIndexFile(QStringLiteral("src.dbf"), rows);
    // None of the 200 norms is found in an empty reference, so the findings go on from record to
    // record and their number shows how far the run came.
    const QString etalon = makeIndexFile(QStringLiteral("ref.dbf"), {});
    // Set before the command starts, since the progress window opens and closes within the one
    // call.
    ui.progress.cancelNextAt(100);
    ScriptedIndexesDialogs dialogs;
    dialogs.answers.push_back(params(source, etalon, "", false));
    testing_support::NoCalculationDialogs calcDialogs;
    UnusedVariants variants;
    TForm1CompareIndexses(form).CompareFileIndexsesItem1Click(dialogs, {library, protocols, calcDialogs, variants});
    // Norms without a partner had been met by then, so a run taken for finished would have opened
    // the protocol here.
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 0);
    ASSERT_EQ(ui.progress.runs().size(), 1);
    EXPECT_EQ(ui.progress.runs()[0].texts.value(0), u8("Сравнение индексных файлов. Ждите..."));
    // Cancelling is asked for at 100 and must take effect within the next few steps, long before
    // the 200th record.
    EXPECT_LT(ui.progress.runs()[0].lastValue, 110);
    const QByteArray text = bytesOf(PartOf<MainWindowState>(form).ProtocolFile());
    // Leaves room for a few lines besides the findings, yet stays well below the 200 that a full
    // run would bring.
    EXPECT_LT(text.count("\r\n"), 5 + 110) << "the run stopped part way";
}

namespace {

// The command with the linked report library and the shipped template: the
// document as LibreOffice reads it. Worked by hand from the two files at 5 %:
// A1 differs only in IND_1 (1.20 outside 1.00 +- 0.05), a differing value
// printed as a number text (1.2, 1) and the agreeing ones left empty; A2 is
// missing in the reference, its values printed as written with the point
// ("1,50" gives 1.50); A3 agrees and is not printed; A4 differs in IND_3 (0
// against 2.5), the zero printing as an empty cell; no file carries IND_6.
// The periods are the paths (no ini file beside them).
TEST_F(CompareIndexses, TheReportReadsAsLibreOfficeShowsIt)
{
    // The document is read through LibreOffice, so the tool is asked for before any file is made.
    KALMORA_REQUIRE_TOOL(!office::program().isEmpty(), "LibreOffice (soffice)");
    const QString templates = state.ProgramFolder + QStringLiteral("Tabulon/XML");
    // The program folder is a temporary one without templates. The folder is made first because
    // QFile::copy does not create it, and the template has to be there before the command makes
    // the report.
    QDir().mkpath(templates);
    ASSERT_TRUE(
        QFile::copy(testing_support::sourceDir() + QStringLiteral("/src/reports/library/templates/NBIndCompare.xml"),
                    templates + QStringLiteral("/NBIndCompare.xml")));
    RecordingProtocols protocols;
    const std::unique_ptr<ReportLibrary> library = MakeLinkedReportLibrary();
    const QString source = makeIndexFile(
        QStringLiteral("src.dbf"), {row("A1", "01", {"1.20", "1.00", "1.00", "1.00", "1.00"}),
                                    row("A2", "01", {"1,50", "1.00", "1.00", "1.00", "1.00"}), row("A3", "01", kOnes),
                                    row("A4", "01", {"1.00", "1.00", "0.00", "1.00", "1.00"})});
    const QString etalon =
        makeIndexFile(QStringLiteral("ref.dbf"), {row("A1", "01", kOnes), row("A3", "01", kOnes),
                                                  row("A4", "01", {"1.00", "1.00", "2.5", "1.00", "1.00"})});
    ScriptedIndexesDialogs dialogs;
    dialogs.answers.push_back(params(source, etalon, "5", true));
    testing_support::NoCalculationDialogs calcDialogs;
    UnusedVariants variants;
    TForm1CompareIndexses(form).CompareFileIndexsesItem1Click(dialogs, {*library, protocols, calcDialogs, variants});
    EXPECT_TRUE(protocols.shown.isEmpty()) << "the document stands in for the protocol";
    EXPECT_TRUE(ui.messages.shown().isEmpty());
    const QStringList docs = documents();
    // Checked as fatal, since the name and the text below are taken from the first document.
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(docs[0].startsWith(QStringLiteral("NBIndCompare_")));

    QString error;
    const QStringList texts = office::convert({state.SmrDir + QStringLiteral("RAB/DOC/") + docs[0]},
                                              QStringLiteral("txt"), dir.file(QStringLiteral("txt")), error);
    ASSERT_EQ(texts.size(), 1) << error.toStdString();
    // The text is compared line by line without its layout: spaces at the ends and empty lines are
    // dropped. An empty cell therefore shows as a line that is not there.
    QStringList lines = texts[0].split(u'\n');
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    // The numbers run over the printed norms, so A4 is 3 although A3 stands before it in the file.
    // For A4 the line for the compared file is followed at once by the one for the reference, as
    // its zero left nothing to print, and then comes 2.5.
    EXPECT_EQ(lines, (QStringList{u8("Сравнение индексных файлов"),
                                  u8("Сравниваемый файл: ") + source,
                                  u8("Эталонный файл: ") + etalon,
                                  u8("№"),
                                  u8("Код"),
                                  u8("Район"),
                                  u8("Файл"),
                                  u8("Прямые затраты"),
                                  u8("Оплата труда"),
                                  u8("Эксплуатация машин"),
                                  u8("Оплата труда машинистов"),
                                  u8("Материальные ресурсы"),
                                  u8("Материалы П, Р"),
                                  "1",
                                  "A1",
                                  u8("сравниваемый"),
                                  "1.2",
                                  u8("эталонный"),
                                  "1",
                                  "2",
                                  "A2",
                                  u8("нет в эталоне"),
                                  "1.50",
                                  "1.00",
                                  "1.00",
                                  "1.00",
                                  "1.00",
                                  "3",
                                  "A4",
                                  u8("сравниваемый"),
                                  u8("эталонный"),
                                  "2.5"}));
}

} // namespace
