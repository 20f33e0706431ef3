/*
 * Checks how a base is chosen, opened, upgraded, prepared for calculation and closed, using
 * generated bases on disk and scripted dialog answers. A wizard test queues its answers first and
 * then runs OpenNormBase1Click, which uses them up in one call; afterwards it compares the logged
 * choosers, the recorded view, the form's shared state and the files. The calculation tests skip
 * the wizard: they fill state.Install from the list of bases and call PrepareCalculation directly.
 * Expected message boxes have to be registered before the call that shows them.
 */
#include "support/BaseFixture.h"

#include "core/WIniFile.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "openbase/TForm1CloseBase.h"
#include "openbase/TForm1IndexFiles.h"
#include "platform/base/CodePage.h"
#include "support/RecordingNavigator.h"

#include "platform/dbf/DamagedTables.h"
#include "platform/dbf/DbfFixture.h"

#include <QCryptographicHash>
#include <QDirIterator>

#include <sys/stat.h>

using testing_support::BaseFixture;

namespace {

// Name -> hash of every file of a folder tree.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    // The keys are paths relative to the folder and QMap keeps them sorted, so two snapshots of
    // one folder can be compared key by key, whatever order the iterator visits the files in.
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        out.insert(QDir(folder).relativeFilePath(path), QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5));
    }
    return out;
}

// Reads the names from the table on disk, not from the form's open tables. A table that cannot be
// opened gives an empty list, the same answer as one without fields.
QStringList fieldNames(const QString& path)
{
    WDbfFile::TablePtr t;
    QStringList names;
    if (!WDbfFile().Open(t, path, 0))
        return names;
    for (const dbf::FieldDef& f : t->FieldDefs())
        names << f.name;
    WDbfFile().Close(t);
    return names;
}

// Builds the caption expected for an open base. It reads the form's state at the time of the call,
// so call it after the opening under test.
QString caption(const TForm1& form, const QString& region)
{
    const MainWindowState& state = PartOf<MainWindowState>(form);
    return state.ProgramTitle + QStringLiteral(": \"") + state.Install.NameNB + QStringLiteral("\".  Район: ") + region;
}

using OpenBaseTest = BaseFixture;

TEST_F(OpenBaseTest, DemoBaseOpensWithoutUpgradeAndNamesBaseAndRegion)
{
    RegionState& regions = part<RegionState>();
    MainWindowState& state = part<MainWindowState>();
    const QString base = generate('G');
    const auto before = snapshot(base);
    openThroughWizard("DEMO_G\\");

    ASSERT_TRUE(baseOpen());
    EXPECT_EQ(dialogs.choosers, (QStringList{"TSelectNormBase1", "TSelectRayonDialog1", "TSelectSbornikDialog1"}));
    EXPECT_FALSE(regions.CurRayon.Naim.isEmpty());
    EXPECT_EQ(view.caption(), caption(*form, regions.CurRayon.Naim));
    for (const TableSlot* t :
         {&state.O_POZ_Table2, &state.N_POZ_Table, &state.ED_IZM_Table, &state.R_POZ_C_Table, &state.SOSTAV_Table})
        EXPECT_TRUE(*t && (*t)->Active());
    EXPECT_EQ(state.O_POZ_Table->IndexName(), "TSTPR_IND");
    EXPECT_TRUE(state.PriceTables[0] && state.PriceTables[0]->Active()) << "z_poz_c";
    EXPECT_TRUE(view.enabled.value("SelectRayonItem1")) << "base commands are on";
    EXPECT_TRUE(view.visible.value("ZamenaResursTabSheet1"));

    // Only the templates a base lacks are added; no table of the base is rewritten.
    const auto after = snapshot(base);
    // The loop walks the files known before the opening, so added files are allowed. A file that
    // vanished yields an empty hash from value() and fails just as a changed one does.
    for (auto it = before.begin(); it != before.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(OpenBaseTest, OlderBaseGetsTheNewFieldsOnceAndOpens)
{
    // With false here the generated o_poz.dbf has no NP0 field; asserting that before the opening
    // shows that the field found later comes from the upgrade.
    const QString base = generate('M', false);
    const QString positions = base + "/ZEN/o_poz.dbf";
    ASSERT_FALSE(fieldNames(positions).contains("NP0"));
    openThroughWizard("DEMO_M\\");
    ASSERT_TRUE(baseOpen());

    const QStringList added = fieldNames(positions);
    for (const char* f :
         {"RED", "NP0", "NP1", "KOD_OKP", "KPRIV", "DATETIME", "USERNAME", "EMAIL", "PORYADOK", "U_OKPD2"})
        EXPECT_TRUE(added.contains(QLatin1String(f))) << f;
    EXPECT_TRUE(fieldNames(base + "/ZEN/sostav.dbf").contains("NORM"));
    // The contents fields and DED come with the contents check (tests/contents/commands).
    const QStringList prices = fieldNames(base + "/ZEN/z_poz_e.dbf");
    EXPECT_TRUE(prices.contains("X") && prices.contains("Y"));

    // The second opening finds nothing to add.
    const auto upgraded = snapshot(base + "/ZEN");
    openThroughWizard("DEMO_M\\");
    ASSERT_TRUE(baseOpen());
    EXPECT_EQ(snapshot(base + "/ZEN").keys(), upgraded.keys());
    EXPECT_EQ(snapshot(base + "/ZEN").value("o_poz.dbf"), upgraded.value("o_poz.dbf"));
}

// Answer 0 in the region chooser means back, so the script needs a second base choice and a second
// region choice before the collection step is accepted with 1. The log of five choosers shows that
// no step is jumped over.
TEST_F(OpenBaseTest, BackFromTheRegionReturnsToTheBaseChooser)
{
    generate('G');
    chooseBase("DEMO_G\\");
    answer(dialogs.rayonAnswers, 0);
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    answer(dialogs.sbornikAnswers, 1);
    opening().OpenNormBase1Click(dialogs, rayons());
    EXPECT_EQ(dialogs.choosers, (QStringList{"TSelectNormBase1", "TSelectRayonDialog1", "TSelectNormBase1",
                                             "TSelectRayonDialog1", "TSelectSbornikDialog1"}));
    EXPECT_TRUE(baseOpen());
}

// The wizard's region step is the chooser the command is handed, not the
// one the world holds: a cancel there leaves the world's unasked.
TEST_F(OpenBaseTest, TheRegionStepIsTheChooserTheCommandIsHanded)
{
    generate('G');
    chooseBase("DEMO_G\\");
    struct Counted final : RayonChooser {
        // The comma expression counts the call and then returns -1, the cancel answer, so the
        // wizard ends at this step.
        int SelectRayonDialog() override { return ++rayons, -1; }
        int SelectZonaDialog() override { return ++zones, -1; }
        int rayons = 0, zones = 0;
    } handed;
    opening().OpenNormBase1Click(dialogs, handed);
    EXPECT_EQ(handed.rayons, 1);
    EXPECT_EQ(handed.zones, 0);
    EXPECT_EQ(dialogs.choosers, QStringList{"TSelectNormBase1"}) << "the world's region chooser is not run";
    EXPECT_FALSE(baseOpen());
}

// Cancelling with -1 after a base has been picked loses the base that was open, unlike leaving the
// base chooser itself. The caption falls back to the bare program title and the region command
// goes off.
TEST_F(OpenBaseTest, CancelInTheRegionChooserLeavesNoBaseAndACaptionThatSaysSo)
{
    generate('G');
    openThroughWizard("DEMO_G\\");
    ASSERT_TRUE(baseOpen());
    chooseBase("DEMO_G\\");
    answer(dialogs.rayonAnswers, -1);
    opening().OpenNormBase1Click(dialogs, rayons());
    EXPECT_FALSE(baseOpen());
    EXPECT_EQ(view.caption(), part<MainWindowState>().ProgramTitle);
    EXPECT_FALSE(view.enabled.value("SelectRayonItem1"));
}

TEST_F(OpenBaseTest, LeavingTheBaseChooserKeepsTheOpenBase)
{
    generate('G');
    openThroughWizard("DEMO_G\\");
    const QString opened = view.caption();
    answer(dialogs.normBaseAnswers, 0);
    opening().OpenNormBase1Click(dialogs, rayons());
    EXPECT_TRUE(baseOpen());
    EXPECT_EQ(view.caption(), opened);
}

TEST_F(OpenBaseTest, Kind4AsksForTheZoneAndBackGoesToTheRegion)
{
    RegionState& regions = part<RegionState>();
    MainWindowState& state = part<MainWindowState>();
    generate('4');
    chooseBase("DEMO_4\\");
    chooseFirstRayon();
    // 0 in the zone chooser goes back to the region, not to the base, so a region and a zone are
    // queued again while one base choice is enough.
    answer(dialogs.zonaAnswers, 0);
    chooseFirstRayon();
    chooseFirstZona();
    answer(dialogs.sbornikAnswers, 1);
    opening().OpenNormBase1Click(dialogs, rayons());
    EXPECT_EQ(dialogs.choosers, (QStringList{"TSelectNormBase1", "TSelectRayonDialog1", "TSelectZonaDialog1",
                                             "TSelectRayonDialog1", "TSelectZonaDialog1", "TSelectSbornikDialog1"}));
    ASSERT_TRUE(baseOpen());
    EXPECT_TRUE(regions.ZONA_Table && regions.ZONA_Table->Active()) << "the zone's price file";
    EXPECT_TRUE(state.ABC_0_Table && state.Z_POZ_A_Table);
}

TEST_F(OpenBaseTest, OtherKindsNeverShowTheZoneChooserAndEmptyTheZoneName)
{
    RegionState& regions = part<RegionState>();
    generate('G');
    // A leftover zone is planted in the shared state. Opening a base of another kind clears the
    // name but leaves the code "01", so a filled ZONA does not prove that a zone is in use.
    regions.ZonaState.ZONA = "01";
    regions.ZonaState.Naim = "Прежняя зона";
    openThroughWizard("DEMO_G\\");
    EXPECT_FALSE(dialogs.choosers.contains("TSelectZonaDialog1"));
    EXPECT_TRUE(regions.ZonaState.Naim.isEmpty());
    EXPECT_EQ(regions.ZonaState.ZONA, "01");
}

TEST_F(OpenBaseTest, TheCollectionStepAndTheListAreThePortsTheOpeningIsHanded)
{
    generate('G');
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    struct Counted final : SbornikChooser {
        int SelectSbornikDialog() override { return ++chosen, 1; }
        void LoadSborniki() override { ++loaded; }
        int SelectSbornik(const QByteArray&, const QByteArray&) override { return 0; }
        int chosen = 0, loaded = 0;
    } sborniki;
    testing_support::RecordingNavigator navigator;
    TForm1OpenBase(*form, view, *controls, {navigator, sborniki}).OpenNormBase1Click(dialogs, rayons());
    EXPECT_TRUE(baseOpen());
    EXPECT_EQ(sborniki.chosen, 1);
    EXPECT_EQ(dialogs.choosers, (QStringList{"TSelectNormBase1", "TSelectRayonDialog1"}))
        << "the world's collection chooser is not run";
    EXPECT_EQ(navigator.codes(QStringLiteral("ShowSbornikPositions")).size(), 1);

    // Opened again on the contents book: the first collection is made current, and listed.
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    view.setActivePage(QStringLiteral("KnigaPageControl1"), 1);
    // The first opening's calls are dropped so that the list compared below holds this opening
    // alone. OpenNormBase(1) is called without the wizard, so chosen stays at 1 while LoadSborniki
    // has run.
    navigator.calls.clear();
    ASSERT_EQ(TForm1OpenBase(*form, view, *controls, {navigator, sborniki}).OpenNormBase(1), 1);
    EXPECT_EQ(sborniki.loaded, 1);
    EXPECT_EQ(sborniki.chosen, 1);
    EXPECT_EQ(navigator.calls, QStringList{QStringLiteral("ShowSbornikPositions ")});
}

TEST_F(OpenBaseTest, BackInTheCollectionChooserReturnsToTheRegion)
{
    generate('G');
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    answer(dialogs.sbornikAnswers, 0);
    chooseFirstRayon();
    answer(dialogs.sbornikAnswers, 1);
    opening().OpenNormBase1Click(dialogs, rayons());
    EXPECT_EQ(dialogs.choosers.count("TSelectRayonDialog1"), 2);
    EXPECT_TRUE(baseOpen());
}

TEST_F(OpenBaseTest, CancelAfterBackFromTheCollectionChooserLeavesNoBaseOpen)
{
    MainWindowState& state = part<MainWindowState>();
    generate('G');
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    // Going back from the collections and then cancelling the region must undo the opening
    // altogether: the R_POZ_C_Table slot is empty, not just inactive.
    answer(dialogs.sbornikAnswers, 0);
    answer(dialogs.rayonAnswers, -1);
    opening().OpenNormBase1Click(dialogs, rayons());
    EXPECT_FALSE(baseOpen());
    EXPECT_FALSE(state.R_POZ_C_Table);
    EXPECT_EQ(view.caption(), state.ProgramTitle);
}

TEST_F(OpenBaseTest, ABaseWithoutItsNameDictionaryIsRefusedWithThePath)
{
    const QString base = generate('G');
    ASSERT_TRUE(QFile::remove(base + "/n_poz.dbf"));
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    ui.messages.expect("Файл не найден: ");
    opening().OpenNormBase1Click(dialogs, rayons());
    EXPECT_FALSE(baseOpen());
    EXPECT_EQ(view.caption(), part<MainWindowState>().ProgramTitle);
}

TEST_F(OpenBaseTest, WithoutTheHistoryTemplateTheBaseOpensOnceWarnedAndHidesTheHistoryTab)
{
    const QString base = generate('G');
    // Both sources have to go: the base's own table and the template from which the opening would
    // otherwise add it. The index removal is not asserted, so the test works whether or not there
    // is an index.
    ASSERT_TRUE(QFile::remove(base + "/ZEN/r_zamena.dbf"));
    QFile::remove(base + "/ZEN/r_zamena.mdx");
    ASSERT_TRUE(QFile::remove(root + "/bin/Kalmora/Shablon/Resurs/r_zamena.dbf"));
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    const qsizetype boxes = ui.messages.shown().size();
    ui.messages.expect("Файл шаблона не существует: ");
    opening().OpenNormBase1Click(dialogs, rayons());
    ASSERT_TRUE(baseOpen()) << "the opening goes on";
    EXPECT_EQ(ui.messages.shown().size(), boxes + 1) << "one box";
    // The default true makes the check fail if the opening did not set the tab's visibility at
    // all; without it, an absent key would read as false and pass.
    EXPECT_FALSE(view.visible.value("ZamenaResursTabSheet1", true));
    EXPECT_FALSE(QFileInfo::exists(base + "/ZEN/r_zamena.dbf"));
}

TEST_F(OpenBaseTest, ADamagedTableIsReportedOnceWithItsReasonAndLeftAsItWas)
{
    struct Case {
        QString name;
        std::function<void(const QString& path)> damage;
        QString reason;
    };
    // Each case pairs a way of spoiling o_poz.dbf with a text the report must contain; an entry
    // without a reason of its own falls back to "File ". The lambdas hold references to the
    // entries of damagedTables() and run after this loop, so those entries must outlive it.
    QList<Case> cases;
    for (const dbf_test::Damage& d : dbf_test::damagedTables())
        cases.append({QString::fromLatin1(d.name),
                      [&d](const QString& path) {
                          ASSERT_TRUE(testing_support::writeFile(path, d.make(testing_support::readFile(path))));
                      },
                      QString::fromLatin1(d.reason ? d.reason : "File ")});
    cases.append({"a folder", [](const QString& path) { ASSERT_TRUE(QFile::remove(path) && QDir().mkpath(path)); },
                  "Is a directory"});
    cases.append({"a FIFO",
                  [](const QString& path) {
                      ASSERT_TRUE(QFile::remove(path));
                      ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
                  },
                  "not a regular file"});
    const QString base = generate('G');
    const QString positions = base + "/ZEN/o_poz.dbf";
    const QByteArray sound = testing_support::readFile(positions);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The previous case may have left a folder, a FIFO or a plain file here. removeRecursively
        // deals with the folder and does nothing for the others, which QFile::remove takes;
        // otherwise the write below could fail on the folder or block on the FIFO.
        QDir(positions).removeRecursively();
        QFile::remove(positions);
        ASSERT_TRUE(testing_support::writeFile(positions, sound));
        c.damage(positions);
        // Taken after the damage, so it is the damaged file that must stay unchanged. QDir::Files
        // without QDir::System skips a FIFO, so the snapshot does not block reading one.
        const auto before = snapshot(base);
        chooseBase("DEMO_G\\");
        chooseFirstRayon();
        const qsizetype boxes = ui.messages.shown().size();
        ui.messages.expect(QStringLiteral("Ошибка при чтении файла: ") + positions + u'\n');
        opening().OpenNormBase1Click(dialogs, rayons());
        EXPECT_FALSE(baseOpen());
        ASSERT_EQ(ui.messages.shown().size(), boxes + 1) << "one box for the one failure";
        const QString text = ui.messages.shown().last().text;
        EXPECT_TRUE(text.contains(c.reason)) << text.toStdString();
        const auto after = snapshot(base);
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
        dialogs.choosers.clear();
    }
}

// The loss of r_potreb.dbf makes the opening fail as a whole, whereas the loss of the history
// table and its template costs one box and a hidden tab.
TEST_F(OpenBaseTest, ABaseWithoutResourcePriceTypesCannotBeOpened)
{
    const QString base = generate('G');
    ASSERT_TRUE(QFile::remove(base + "/r_potreb.dbf"));
    chooseBase("DEMO_G\\");
    chooseFirstRayon();
    ui.messages.expect("r_potreb.dbf");
    opening().OpenNormBase1Click(dialogs, rayons());
    EXPECT_FALSE(baseOpen());
}

TEST_F(OpenBaseTest, SettingsOfOneBaseAreNotInheritedByTheNext)
{
    CalcState& calc = part<CalcState>();
    MainWindowState& state = part<MainWindowState>();
    const QString first = generate('G');
    generate('G', true, "NB\\SECOND_G", "Вторая база");
    // Written into the first base's nb.ini before it is opened. The padded "  тыс.руб. " must
    // arrive trimmed, and opening the second base, which was not given these values, must turn the
    // flags off and bring back "руб.".
    WIniFile().WriteString(first + "/nb.ini", "Calculation", "X40", "1");
    WIniFile().WriteString(first + "/nb.ini", "Calculation", "NCS", "1");
    WIniFile().WriteString(first + "/nb.ini", "Unit", "MoneyUnit", "  тыс.руб. ");
    openThroughWizard("DEMO_G\\");
    EXPECT_TRUE(calc.X40);
    EXPECT_TRUE(calc.CalcParams.NCS);
    EXPECT_EQ(state.MoneyUnitText, "тыс.руб.");
    openThroughWizard("SECOND_G\\");
    ASSERT_TRUE(baseOpen());
    EXPECT_FALSE(calc.X40);
    EXPECT_FALSE(calc.CalcParams.NCS);
    EXPECT_EQ(state.MoneyUnitText, "руб.");
    EXPECT_EQ(view.caption(), caption(*form, part<RegionState>().CurRayon.Naim));
    EXPECT_EQ(state.Install.NameNB, "Вторая база");
}

TEST_F(OpenBaseTest, TheReducedModeReopensTheTablesWithoutReadingTheBaseSettings)
{
    MainWindowState& state = part<MainWindowState>();
    const QString base = generate('G');
    openThroughWizard("DEMO_G\\");
    ASSERT_TRUE(baseOpen());
    // Written after the full opening has read nb.ini, so the state still holds the old values and
    // a difference shows what the reduced opening reads: MoneyUnit and SubTypeNB keep "руб." and
    // "0", while BaseTL turns on.
    WIniFile().WriteString(base + "/nb.ini", "Unit", "MoneyUnit", "тыс.руб.");
    WIniFile().WriteString(base + "/nb.ini", "Version", "SubTypeNB", "7");
    WIniFile().WriteString(base + "/nb.ini", "Calculation", "BaseTL", "1");
    TForm1CloseBase(*form, view, *controls).CloseNormBase();
    ASSERT_FALSE(baseOpen());
    EXPECT_TRUE(opening().OpenBaseTables(true));
    EXPECT_TRUE(baseOpen());
    EXPECT_TRUE(state.R_POZ_C_Table && state.R_POZ_C_Table->Active());
    EXPECT_EQ(state.MoneyUnitText, "руб.");
    EXPECT_EQ(state.Install.SubTypeNB, "0");
    EXPECT_TRUE(part<CalcState>().CalcParams.BaseTL) << "the calculation flags are read in both modes";
}

// One field of a row to append, with its text as UTF-8. A Row names just the fields that matter;
// the rest stay as Append leaves them.
struct Cell {
    const char* field;
    const char* text;
};
using Row = std::vector<Cell>;

// Appends rows to a table.
void appendRows(const QString& path, const std::vector<Row>& rows)
{
    WDbfFile::TablePtr t;
    ASSERT_TRUE(WDbfFile().Open(t, path, 0));
    for (const Row& row : rows) {
        t->Append();
        for (const Cell& cell : row)
            t->FieldByName(cell.field).SetAsText(QString::fromUtf8(cell.text));
        t->Post();
    }
    WDbfFile().Close(t);
}

void emptyTable(const QString& path)
{
    WDbfFile::TablePtr t;
    ASSERT_TRUE(WDbfFile().Open(t, path, 0));
    // There is no Next in the loop: Delete is relied on to leave the cursor on the following row,
    // and stepping on as well would skip rows.
    for (t->First(); !t->Eof();)
        t->Delete();
    WDbfFile().Close(t);
}

TEST_F(OpenBaseTest, CalculationSetUpReadsPriceTypesRangesAndDeterminants)
{
    MainWindowState& state = part<MainWindowState>();
    CalcState& calc = part<CalcState>();
    using namespace LocalSmetaCalculation;
    const QString base = generate('G');
    // Price types: two beginning with Г, one with Т, a Latin and a digit one.
    emptyTable(base + "/Dop/Tip_res.dbf");
    appendRows(
        base + "/Dop/Tip_res.dbf",
        {{{"TIP_CENA", "Г1"}}, {{"TIP_CENA", "Г2"}}, {{"TIP_CENA", "Т"}}, {{"TIP_CENA", "M"}}, {{"TIP_CENA", "4"}}});
    // Ranges beside the generated six: one not counted, one without a price
    // type, one whose lower-case letter comes back upper case, sorted among them.
    appendRows(
        base + "/r_potreb.dbf",
        {{{"TIP", "Е"}, {"SBOR", "     1"}, {"TIP_DO", "Е"}, {"SBOR_DO", "     2"}, {"TIP_CENA", "И"}, {"STATUS", " "}},
         {{"TIP", "А"}, {"SBOR", "     1"}, {"TIP_DO", "А"}, {"SBOR_DO", "     9"}, {"STATUS", "*"}},
         {{"TIP", "е"},
          {"SBOR", "   12"},
          {"TABL", "1"},
          {"TIP_DO", "е"},
          {"SBOR_DO", "    13"},
          {"TIP_CENA", "Ж7"},
          {"STATUS", "*"}}});
    // Two determinants of one letter: the later stays; blank components read as blanks.
    appendRows(base + "/Dop/Opred.dbf", {{{"OPR", "Я"}, {"O0", "1"}, {"O4", "7"}}, {{"OPR", "Я"}, {"O1", "2"}}});

    // Takes the place of the wizard: entry 0 of the list of bases fills state.Install, which has
    // to be done before PrepareCalculation runs.
    NormBaseList list;
    ASSERT_TRUE(list.Open(state.Install.InstalDbf, false));
    list.SetInstallParams(0, state.Install);
    ASSERT_TRUE(TForm1IndexFiles(*form).PrepareCalculation());

    const CcDefPriceTypes& types = calc.DefPriceTypes;
    // Five rows give two kinds. Г1 and Г2 share their first character and count once, as kind 1, Т
    // is kind 5, and the Latin M and the digit 4 fit no kind. The codes are Windows-1251, and
    // asking for a kind that was not filled throws.
    EXPECT_EQ(types.Count(), 2);
    EXPECT_EQ(types.Get(1), 0xC3) << "Г";
    EXPECT_EQ(types.Get(5), 0xD2) << "Т";
    for (const int kind : {2, 3, 4})
        EXPECT_THROW(types.Get(kind), CcExc_DefPriceTypes) << kind;

    const CcResourcePriceTypes& ranges = calc.ResourcePriceTypes;
    ASSERT_EQ(ranges.Count(), 8) << "rows with STATUS \"*\" only";
    EXPECT_TRUE(ranges.IsSorted());
    EXPECT_EQ(ranges.GetSborWidth(), 6);
    EXPECT_EQ(ranges.GetTablWidth(), 5);
    for (int i = 1; i < ranges.Count(); ++i)
        EXPECT_LT(CompareCodeBytes(ranges.At(i - 1).LowerBytes(), ranges.At(i).LowerBytes()), 0) << i;
    EXPECT_EQ(ranges.At(0).GetLowerBound(), QString::fromUtf8("А     1     ")) << "padded to the field widths";
    EXPECT_EQ(ranges.At(0).GetPriceType(), 0) << "an empty TIP_CENA";
    // Traced from the row "е", "   12", "1": the letter is raised to Е, the collection is filled
    // on the right to six characters as "   12 ", the table to five as "1    ", and the three
    // parts are joined. Blanks on the left are kept.
    EXPECT_EQ(ranges.At(1).GetLowerBound(), QString::fromUtf8("Е   12 1    ")) << "the letter upper case, Е after А";
    EXPECT_EQ(ranges.At(1).GetUpperBound(), QString::fromUtf8("Е    13     "));
    EXPECT_EQ(ranges.At(1).GetPriceType(), 0xC6) << "Ж, the first character";
    EXPECT_EQ(ranges.At(2).GetLowerBound().left(1), QString::fromUtf8("З"));

    // 0xDF is Я in Windows-1251. The later row replaces the earlier one whole and is not merged
    // with it: position 1 holds its "2", while positions 0 and 4, where the first row had "1" and
    // "7", read as blanks.
    const CcOpredRow& row = calc.OpredsTabl.Get(0xDF);
    ASSERT_EQ(row.Count(), 9u) << "one character per component field";
    EXPECT_EQ(row.GetChar(0), ' ');
    EXPECT_EQ(row.GetChar(1), '2');
    EXPECT_EQ(row.GetChar(4), ' ');
    EXPECT_GT(calc.OpredsTabl.Count(), 1);
}

TEST_F(OpenBaseTest, CalculationSetUpPadsIntervalsToTheKeysWidthsWhateverTheFields)
{
    MainWindowState& state = part<MainWindowState>();
    using namespace LocalSmetaCalculation;
    const QString base = generate('G');
    // Narrower fields than the keys': collection 4, table 3. A resource of
    // table 5 of collection 10 falls in the first interval only when the
    // bounds are padded as the keys are (6 and 5).
    const QString path = base + "/r_potreb.dbf";
    QFile::remove(path);
    // The table is made from OEM bytes, while the types read back are Windows-1251 codes, so М is
    // stored in one code page and expected as 0xCC in the other.
    const QByteArray c = CodePage::toOem(u"С"), m = CodePage::toOem(u"М"), e = CodePage::toOem(u"Е");
    dbf_test::makeTable(
        path,
        {"TIP:C:1", "SBOR:C:4", "TABL:C:3", "TIP_DO:C:1", "SBOR_DO:C:4", "TABL_DO:C:3", "TIP_CENA:C:5", "STATUS:C:1"},
        {{c, "  10", "  1", c, "  10", "  9", m, "*"}, {e, "   1", "", e, "   9", "", m, "*"}});
    NormBaseList list;
    ASSERT_TRUE(list.Open(state.Install.InstalDbf, false));
    list.SetInstallParams(0, state.Install);
    ASSERT_TRUE(TForm1IndexFiles(*form).PrepareCalculation());

    const CcResourcePriceTypes& ranges = part<CalcState>().ResourcePriceTypes;
    ASSERT_EQ(ranges.Count(), 2);
    EXPECT_EQ(ranges.GetSborWidth(), 4) << "the widths of the table stay recorded";
    // Filling goes on the right: "  10" becomes "  10  " and "  1" becomes "  1  ". Unpadded, the
    // lower bound "С  10  1" would have its 1 where the key "С  10    5  " has a blank, and the
    // key would sort below the interval.
    EXPECT_EQ(ranges.At(1).GetLowerBound(), QString::fromUtf8("С  10    1  "));
    EXPECT_EQ(ranges.At(1).GetUpperBound(), QString::fromUtf8("С  10    9  "));
    // Table 0 sorts before the lower bound and collection 11 after the upper one, so both give 0.
    // For Е, collection 1 with a blank table equals the lower bound and still matches, while
    // collection 9 with table 1 lies past the upper bound, whose table is blank.
    const struct {
        const char* tip;
        const char* sbor;
        const char* tabl;
        unsigned char type;
    } cases[] = {{"С", "  10  ", "  5  ", 0xCC},
                 {"С", "  10  ", "  0  ", 0},
                 {"С", "  11  ", "  1  ", 0},
                 {"Е", "   1  ", "     ", 0xCC},
                 {"Е", "   9  ", "  1  ", 0}};
    for (const auto& k : cases)
        EXPECT_EQ(ranges.GetPriceType(CcKodSplit(k.tip, k.sbor, k.tabl, "   1 ")), k.type)
            << k.tip << k.sbor << '|' << k.tabl;
}

TEST_F(OpenBaseTest, CalculationSetUpReadsTheDictionariesWhereTheBaseHasNoCopy)
{
    MainWindowState& state = part<MainWindowState>();
    CalcState& calc = part<CalcState>();
    using namespace LocalSmetaCalculation;
    const QString base = generate('G');
    NormBaseList list;
    ASSERT_TRUE(list.Open(state.Install.InstalDbf, false));
    list.SetInstallParams(0, state.Install);
    state.Base.SetFolders(state.Install.PathNB, state.Install.PathDop);
    const QString tipRes = state.Base.File(schema::TableId::TipRes, schema::Location::Dictionaries).str();
    const QString opred = state.Base.File(schema::TableId::Opred, schema::Location::Dictionaries).str();
    ASSERT_TRUE(QFileInfo::exists(opred));
    // The dictionaries get contents unlike the base's copies, one И row and one Ю row, so the
    // counts and codes below tell which copy was read.
    dbf_test::makeTable(tipRes, {"TIP_CENA:C:5", "NAIM:C:60"}, {{CodePage::toOem(u"И"), "prices"}});
    emptyTable(opred);
    appendRows(opred, {{{"OPR", "Ю"}, {"O0", "3"}}});

    // The base's own copies first.
    ASSERT_TRUE(TForm1IndexFiles(*form).PrepareCalculation());
    EXPECT_EQ(calc.DefPriceTypes.Count(), 5);
    EXPECT_FALSE(calc.OpredsTabl.Contains(0xDE)) << "Ю of the dictionaries not read";

    ASSERT_TRUE(QFile::remove(base + "/Dop/Tip_res.dbf"));
    ASSERT_TRUE(QFile::remove(base + "/Dop/Opred.dbf"));
    // The second set-up runs on the same form and must replace the first result, not add to it:
    // the price kinds go from 5 to 1.
    ASSERT_TRUE(TForm1IndexFiles(*form).PrepareCalculation());
    EXPECT_EQ(calc.DefPriceTypes.Count(), 1);
    EXPECT_EQ(calc.DefPriceTypes.Get(3), 0xC8) << "И";
    EXPECT_EQ(calc.OpredsTabl.Count(), 1);
    EXPECT_EQ(calc.OpredsTabl.Get(0xDE).GetChar(0), '3');
}

TEST_F(OpenBaseTest, CalculationSetUpOpensTheIndexTablesOfAnMtsnBaseOnly)
{
    MainWindowState& state = part<MainWindowState>();
    CalcState& calc = part<CalcState>();
    NormBaseList list;
    const QString m = generate('M');
    ASSERT_TRUE(list.Open(state.Install.InstalDbf, false));
    list.SetInstallParams(0, state.Install);
    ASSERT_EQ(state.Install.TipNB.left(1), "M");
    ASSERT_TRUE(TForm1IndexFiles(*form).PrepareCalculation());
    EXPECT_TRUE(calc.NaklPribylMTSN.IsPeriodFileOpen());
    EXPECT_TRUE(calc.NaklPribylMTSN.IsKoefFileOpen());
    EXPECT_FALSE(calc.NaklPribylMTSN.GetRanges().empty());

    // Without the list of periods: the box, nothing open, the base opens.
    calc.NaklPribylMTSN.CloseFiles();
    // The files of the first set-up were closed above, so the two checks at the end speak for the
    // second call alone.
    ASSERT_TRUE(QFile::remove(m + "/Ind/Npz_gm.dbf"));
    ui.messages.expect(QStringLiteral("с перечнем индексов не найден!"));
    EXPECT_TRUE(TForm1IndexFiles(*form).PrepareCalculation());
    EXPECT_FALSE(calc.NaklPribylMTSN.IsPeriodFileOpen());
    EXPECT_FALSE(calc.NaklPribylMTSN.IsKoefFileOpen());
}

TEST_F(OpenBaseTest, ChoosingTheNextBaseClosesAndPacksTheChangedPrevious)
{
    MainWindowState& state = part<MainWindowState>();
    const QString first = generate('G');
    generate('G', true, "NB\\SECOND_G");
    openThroughWizard("DEMO_G\\");
    ASSERT_TRUE(baseOpen());
    // One resource-part row deleted: a change.
    const qint64 rows = state.R_POZ_C_Table->RecordCount();
    state.R_POZ_C_Table->First();
    state.R_POZ_C_Table->Delete();
    // The counter marks the base as changed, and the checked menu item asks for the date in
    // nb.ini. Choosing the next base must then pack, write the date and bring the counter back to
    // 0.
    state.ChangeCount = 1;
    view.checked["AutoChangeDateTimeInNBIniItem1"] = true;
    openThroughWizard("SECOND_G\\");
    EXPECT_EQ(state.ChangeCount, 0);
    // Bytes 4 to 7 of a DBF header hold the number of records, lowest byte first: 05 01 00 00
    // would be 5 + 256 = 261.
    const QByteArray header = testing_support::readFile(first + "/ZEN/r_poz_c.dbf").left(8);
    const quint32 stored =
        quint8(header[4]) | quint8(header[5]) << 8 | quint8(header[6]) << 16 | quint8(header[7]) << 24;
    EXPECT_EQ(qint64(stored), rows - 1) << "the deleted row is gone from the file";
    QString date;
    WIniFile().ReadString(first + "/nb.ini", "Version", "Date", date);
    EXPECT_FALSE(date.isEmpty());
}

} // namespace
