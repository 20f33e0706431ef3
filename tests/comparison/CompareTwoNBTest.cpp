// The two-base comparison run: demo base G opened in region 01 against a copy
// of it with planted differences. Every expected line is worked out here
// from the planted values and the line formats; the copy itself gives no
// line, so each planted difference is the only source of its line.

#include "ResursPartRows.h"
#include "basefiles/ResursPartLayout.h"
#include "comparison/TForm1CompareResursParty.h"
#include "comparison/TForm1CompareTwoNB.h"
#include "comparison/TForm1PrintTableZamenaResurs.h"
#include "comparison/TForm1ProtocolCompareNB.h"
#include "comparison/TForm1VypuskDopNorm.h"
#include "comparison/TForm1VypuskDopResurs.h"
#include "comparison/TForm1VypuskDopTableZamenaResurs.h"
#include "comparison/ZamenaRange.h"
#include "contents/WKnigaIDCodes.h"
#include "openbase/WZamenaResurs.h"

#include "comparison/ComparisonDialogPort.h"
#include "core/ClGetKod.h"
#include "core/ReportLibrary.h"
#include "core/WIniFile.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/SbornikState.h"
#include "ground/StateParts.h"
#include "platform/base/CodePage.h"
#include "platform/commondll/Packing.h"
#include "platform/dbf/Table.h"
#include "priceimport/ImportDialogPort.h"
#include "regions/model/PricesDialogPort.h"
#include "secondbase/SecondBase.h"
#include "secondbase/WNormBase.h"
#include "support/BaseSnapshot.h"
#include "support/DemoBaseFixture.h"
#include "support/PositionRows.h"
#include "support/ReportTreeText.h"
#include "support/ScriptedProtocols.h"
#include "tools/CorrespondenceFiles.h"
#include "tools/EditionFiles.h"

#include "priceimport/SootFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace compare_two_nb_test {

using testing_support::readFile;

// The correspondence chooser: the table of `path` with its reverse flag, or
// cancelled without one.
class SootChooser final : public ImportDialogPort {
public:
    // The run under test asks just for the correspondence table. The other dialogs of the port
    // answer as if cancelled, so a call that strays to one of them gets nothing to work with.
    QString openTekCenaFile() override { return {}; }
    std::optional<int> runListBoxDialog(const ListChoice&) override { return std::nullopt; }
    int runSelectSootEtalFileDialog(const QString&, bool&, QString& chosen, bool& reversed) override
    {
        // Counted before the answer is looked at, so a cancelled choice counts as well. The tests
        // use the number to prove that the dialog came up once for each run that wanted a table.
        ++asked;
        if (path.isEmpty())
            return 0;
        chosen = path;
        // The output parameters are written only when a table is chosen; on a cancel they keep
        // whatever the caller put in them.
        reversed = reverse;
        return 1;
    }
    bool runSelectRayonsDialog(const QString&, std::vector<RegionState::sRayon>&) override { return false; }
    int asked = 0;
    QString path;
    bool reverse = false;
};

// Takes the place of the report library and keeps what it is given. The trees are stored as text
// at the moment of the call, because the elements belong to the caller and need not outlive it.
// Setting `succeed` to false lets a test play a failing library; the call is recorded in that case
// too.
class RecordingLibrary final : public ReportLibrary {
public:
    bool CreateReportFromDLL(const CcReportElement& root, const QString& library, const QString& templates,
                             const QString& templateName, const QString& ini, const QString& out) override
    {
        trees << testing_support::treeText(root);
        // The template name is entry 2 of a call in both functions, which is why the tests look at
        // calls[n][2]. A list run adds the second folder as a sixth entry.
        calls << QStringList{library, templates, templateName, ini, out};
        return succeed;
    }
    bool CreateReportsFromDLL(const std::vector<const CcReportElement*>& roots, const QString& library,
                              const QString& templates, const QString& templateName, const QString& ini,
                              const QString& out, const QString& second) override
    {
        QStringList texts;
        for (const CcReportElement* root : roots)
            texts << testing_support::treeText(*root);
        // A list run is kept apart from `trees`, so a test can tell one call with two trees from
        // two calls with one tree each.
        listRuns << texts;
        calls << QStringList{library, templates, templateName, ini, out, second};
        return succeed;
    }
    QList<QStringList> listRuns; // the trees of each list run
    QStringList trees;
    QList<QStringList> calls;
    bool succeed = true;
};

// Plays the user in the dialogs of the comparison commands. Answers are set beforehand in public
// members, and what the command offered is kept for the checks. Without a scripted answer most
// dialogs count as cancelled; the parameters dialog alone is accepted unless `accept` is cleared.
class ScriptedComparisonDialogs final : public ComparisonDialogPort {
public:
    bool chooseSecondBase(SecondBase& second) override
    {
        if (!answer)
            return false;
        // The command gets a copy, so a test may change `answer` between two runs without touching
        // the base an earlier run worked with.
        second = *answer;
        return true;
    }
    bool runParameters(CompareSettings& settings, bool hasAltSrc, const QString&) override
    {
        // What was offered is kept before anything is overwritten, also when the dialog is then
        // cancelled. This is how a test sees whether the settings of the run before were read
        // back.
        offered = settings;
        altSrc = hasAltSrc;
        if (!accept)
            return false;
        // An accepted dialog starts from the defaults and not from the settings offered, so a test
        // states its whole setup in `configure` and an earlier run in the same test cannot leak
        // into it.
        settings = CompareSettings();
        if (configure)
            configure(settings);
        return true;
    }
    ImportDialogPort& sootDialogs() override { return soot; }
    QStringList chooseProtocolFiles() override { return protocolFiles; }

    int choosePreviousEdition() override
    {
        // Answers are used up from the front, and an empty list means cancelled. A command that
        // asks once more than planned therefore ends, where repeating the last answer could keep
        // it going round for ever.
        const int result = bases.empty() ? -1 : bases.front();
        if (!bases.empty())
            bases.erase(bases.begin());
        // The hook runs on the answer 1 only. The tests use it to put the second base into the
        // main window's own record, so that a command that fails to restore that record afterwards
        // is found out.
        if (result == 1 && onBase)
            onBase();
        return result;
    }
    PricesDialogPort* regionDialogs() override { return &regions; }
    // Each answer ticks its items over the ticks offered; none: cancelled.
    bool runZamenaDialog(const ZamenaDialogParams& params, std::vector<stSborniki>& chosen) override
    {
        // Recorded before the cancel check, so captions and switches can be checked on a run that
        // goes no further. The chosen list is a copy, and an empty list still means accepted: with
        // the ranges other than the chosen one no list is needed.
        zamenaParams = params;
        if (!zamenaChosen)
            return false;
        chosen = *zamenaChosen;
        return true;
    }
    std::optional<std::vector<stSborniki>> zamenaChosen; // none: cancelled
    ZamenaDialogParams zamenaParams;
    bool runCheckList(const QString& caption, const QStringList& items, std::vector<bool>& ticks) override
    {
        // Caption and items hold the last call, while the ticks are appended for each call, so a
        // test can follow how they change from one showing to the next.
        checkCaption = caption;
        checkItems = items;
        offeredTicks.push_back(ticks);
        if (checkAnswers.empty())
            return false;
        const std::vector<int> answer = checkAnswers.front();
        checkAnswers.erase(checkAnswers.begin());
        // An answer toggles and does not set: naming an item that is already ticked clears it. The
        // indexes are used unchecked, so a script may name just positions that the dialog offers.
        for (int i : answer)
            ticks[size_t(i)] = !ticks[size_t(i)];
        return true;
    }
    std::vector<std::vector<int>> checkAnswers; // the items toggled in turn
    std::vector<std::vector<bool>> offeredTicks;
    QString checkCaption;
    QStringList checkItems;
    bool runNameOptions(CleaningSet& set) override
    {
        // The set offered is kept even if the dialog is then cancelled, which lets a test read
        // what the section of the settings file gave.
        offeredNames = set;
        if (!names)
            return false;
        set = *names;
        return true;
    }
    // Regions work like the base chooser: a queue of answers, the hook on 1, and an empty queue
    // meaning cancelled. The zone dialog always cancels.
    class Regions final : public PricesDialogPort {
    public:
        int runSelectRayonDialog() override
        {
            const int result = answers.empty() ? -1 : answers.front();
            if (!answers.empty())
                answers.erase(answers.begin());
            if (result == 1 && onRegion)
                onRegion();
            return result;
        }
        int runSelectZonaDialog() override { return -1; }
        std::vector<int> answers; // 1 chosen, 0 back, -1 cancelled
        std::function<void()> onRegion;
    } regions;
    std::vector<int> bases; // the base chooser's answers in turn
    std::function<void()> onBase;
    std::optional<CleaningSet> names; // none: cancelled
    CleaningSet offeredNames{};

    std::optional<SecondBase> answer; // none: cancelled
    bool accept = true;
    std::function<void(CompareSettings&)> configure; // over the defaults
    CompareSettings offered;
    bool altSrc = false;
    QStringList protocolFiles; // none: cancelled
    SootChooser soot;
};

// The setting of the tests that follow: demo base G is open in region 01, and SECOND_G is a file
// copy of it. Tests plant differences in either folder, script the dialogs and then start a
// command. The derived fixtures add their own planted data and expected trees on top of this.
class CompareTwoNB : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        make('G');
        openInRegion(QStringLiteral("01"), 'c');
        other = root + QStringLiteral("/NB/SECOND_G");
        ASSERT_TRUE(testing_support::copyFiles(root + QStringLiteral("/NB/DEMO_G"), other));
        for (const basegen::Position& p : plan.positions) {
            // Materials need both conditions, the price file of kind c and the type letter С. The
            // list keeps the order of the plan, and the tests pick their planted positions from it
            // by index.
            if (p.priceKind == 'c' && p.key.left(1) == CodePage::toOem(u"С"))
                materials << p;
            if (p.role == basegen::Role::Norm && p.key.left(1) == CodePage::toOem(u"Е"))
                norms << p;
        }
        // Later tests index into the two lists without asking again, so too small a plan must stop
        // here and not inside a test.
        ASSERT_GE(materials.size(), 4);
        ASSERT_GE(norms.size(), 2);

        // The second base starts as a copy of the open base's record, so the type and the
        // additional folder agree; just the path and the name are replaced. The path uses the
        // drive form in which bases are stored, while the files themselves lie under root/NB.
        second.base = part<MainWindowState>().Install;
        second.base.PathNB = QStringLiteral("K:\\NB\\SECOND_G\\");
        second.base.NameNB = QStringLiteral("Прошлая база");
        second.rayon.RAYON = second.rayon.RAYON_X = second.rayon.POYAS = QStringLiteral("01");
        second.rayon.KOD_RAYON = QStringLiteral("01");
        second.rayon.Naim = QStringLiteral("Первый район");
        // The answer is a copy of `second`. A test that changes `second` afterwards has to assign
        // it again, or the dialog goes on giving the old one.
        dialogs.answer = second;
    }

    // Both helpers return a path in the ZEN folder of their base. With an empty name they give the
    // folder itself with its closing slash, which one test uses to go over both bases.
    QString mine(const char* table) const { return root + QStringLiteral("/NB/DEMO_G/ZEN/") + QLatin1String(table); }
    QString theirs(const char* table) const { return other + QStringLiteral("/ZEN/") + QLatin1String(table); }
    void setFields(const QString& path, const QByteArray& key,
                   std::initializer_list<std::pair<const char*, const char*>> values)
    {
        // A count of zero stops the helper, so a key that is not in the price file cannot pass for
        // a planted difference. A failing ASSERT in a helper leaves the helper only; the test goes
        // on and fails at its end.
        ASSERT_GT(testing_support::setPackedFields(*part<MainWindowState>().CommonDll, path, key, values), 0);
    }
    // Every row of the key in the second base's positions table changed by `edit`, or deleted.
    void editOther(const QByteArray& key, const std::function<void(dbf::Table&)>& edit)
    {
        // An empty `edit` deletes the rows, which is why tests pass {} for a position the second
        // base is to lack. The table is opened directly and closed before the command runs.
        dbf::Table t;
        t.SetTableName(theirs("o_poz.dbf"));
        t.Open();
        for (t.First(); !t.Eof();) {
            // No Next follows Delete, as the loop relies on the table then standing on the row
            // after the deleted one; a Next there would skip a row. The other two branches move on
            // themselves.
            if (testing_support::storedKeyOf(t) != key) {
                t.Next();
            } else if (!edit) {
                t.Delete();
            } else {
                t.Edit();
                edit(t);
                t.Post();
                t.Next();
            }
        }
        t.Close();
    }
    // Each run makes a new command object, so nothing carries over from one run to the next except
    // the settings file and the state of the form.
    int run() { return TForm1CompareTwoNB(*form).CompareParametersResursTwoNBItem1Click(dialogs, &protocols); }
    QString protocol() const { return CodePage::fromAnsi(readFile(part<MainWindowState>().ProtocolFile())); }
    // The numbered lines after the heading, one finding a line.
    QStringList findings() const
    {
        // The findings begin after the first blank line. Without a tolerance the heading ends in
        // three CR LF in a row: the search stops at the first two, the third is left at the front
        // of the rest, and SkipEmptyParts drops the empty piece it makes.
        const QString text = protocol();
        const int start = text.indexOf(QStringLiteral("\r\n\r\n"));
        return start < 0 ? QStringList() : text.mid(start + 4).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QString heading(const QString& tolerance) const
    {
        // The open base's name and region are taken from the live state, the second base's are the
        // fixed texts set in SetUp. The tolerance keeps its line even when it is empty, so the
        // heading has the same number of lines either way.
        const RegionState& r = part<RegionState>();
        return QStringLiteral("Протокол проверки значений параметров соответствующих нормативов\r\n") +
               QStringLiteral("текущей НБ ") + part<MainWindowState>().Install.NameNB.trimmed() +
               QStringLiteral(" район ") + r.CurRayon.KOD_RAYON + QStringLiteral(": ") + r.CurRayon.Naim +
               QStringLiteral("\r\nпо исходной НБ Прошлая база район 01: Первый район\r\n") + tolerance +
               QStringLiteral("\r\n\r\n");
    }

    QString other;
    QList<basegen::Position> materials, norms;
    SecondBase second;
    ScriptedComparisonDialogs dialogs;
    testing_support::RecordingProtocols protocols;
};

// This is the zero point of the whole fixture. As the plain copy gives no finding, a line in
// another test must come from what that test planted.
TEST_F(CompareTwoNB, AnUnchangedCopyGivesOnlyTheHeadingAndTheSuccessOfTheCheckPage)
{
    // The defaults: physical parameters compared, but no percentage given, so
    // the heading has no tolerance.
    EXPECT_EQ(run(), 0);
    // The file is compared whole, so a stray line after the heading fails here although the run
    // returned 0.
    EXPECT_EQ(protocol(), heading(QString()));
    EXPECT_EQ(protocols.checks, 1);
    // A run without findings brings up the check page and does not show the protocol; with
    // findings it is the other way round.
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// The open base chosen again as the second one in its current region (its
// stored path in another letter case): refused with one box, nothing
// compared, the choice not kept. In another region it is compared.
TEST_F(CompareTwoNB, TheOpenBaseInItsRegionIsRefusedAsTheSecondOne)
{
    second.base.PathNB = QStringLiteral("K:\\nb\\demo_g\\");
    // The region is taken over from the state, so base and region both match and the letter case
    // of the path is the single difference. A plain comparison of the two paths would take them
    // for different bases.
    second.rayon.RAYON = part<RegionState>().CurRayon.RAYON;
    dialogs.answer = second;
    const QString ini = part<MainWindowState>().IniFileName;
    const QByteArray settings = readFile(ini);
    // Removing an older protocol first makes the later existence check speak about this run alone.
    QFile::remove(part<MainWindowState>().ProtocolFile());
    // The box is announced before the run, and the count after it shows that it came up exactly
    // once.
    ui.messages.expect(TForm1CompareTwoNB::kSameBase);
    EXPECT_EQ(run(), -1);
    EXPECT_EQ(ui.messages.shown().size(), 1);
    EXPECT_FALSE(QFile::exists(part<MainWindowState>().ProtocolFile()));
    EXPECT_EQ(readFile(ini), settings) << "the refused choice is not kept";
    EXPECT_EQ(protocols.checks, 0);

    second.rayon.RAYON = QStringLiteral("02");
    dialogs.answer = second;
    // What is found in region 02 is no concern here, hence the check for 0 or more: -1 would mean
    // that the run was refused. The box count below stays at one, so no second refusal appeared.
    EXPECT_GE(run(), 0) << "another region of the same base";
    EXPECT_EQ(ui.messages.shown().size(), 1);
}

// One difference above the tolerance, one below it and one missing position are planted together.
// The second half of the test holds both base folders and the window's current records against
// their state before the run.
TEST_F(CompareTwoNB, EachPlantedDifferenceIsItsLineAndNothingIsWrittenOrMoved)
{
    // Material 0: estimate price 100 here, 111 there; 5 % is well below
    // |100 - 111| / 111 = 9.909..%. Material 1: 100 on both sides, 104.9
    // there is 4.67 %, under 5 %: no line. Material 2 is not in the second base.
    setFields(mine("z_poz_c.dbf"), materials[0].key, {{"C5_R01", "100"}});
    // The deviation is taken relative to the second base's price: 11 / 111 is 9.91 %, where 11 /
    // 100 would print 11.00 %. The expected line therefore also fixes which price is the divisor.
    setFields(theirs("z_poz_c.dbf"), materials[0].key, {{"C5_R01", "111"}});
    setFields(mine("z_poz_c.dbf"), materials[1].key, {{"C5_R01", "100"}});
    setFields(theirs("z_poz_c.dbf"), materials[1].key, {{"C5_R01", "104.9"}});
    editOther(materials[2].key, {});
    dialogs.configure = [](CompareSettings& s) {
        s.CompareCena = true;
        s.CompareSost = false;
        s.ProcentCena = QStringLiteral("5");
        s.OutputResursNotInOthersNB = true;
    };
    // The snapshots are taken after the planting, so a difference found later can come from the
    // run alone.
    const BaseSnapshot before = BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G"));
    const BaseSnapshot otherBefore = BaseSnapshot::Take(other);
    PositionState& position = part<PositionState>();
    // The position in the window is copied by value. The run goes over many positions, and this
    // comparison shows that it does so without using the window's own record.
    const auto values = position.CurValues;
    const QString kod = position.Normativ.Kod;
    const QString rayon = part<RegionState>().CurRayon.RAYON;
    const QByteArray sbor = part<SbornikState>().CurSbornik.SBOR;

    EXPECT_EQ(run(), 2);
    EXPECT_TRUE(protocol().startsWith(heading(QStringLiteral("с процентом расхождения цен: 5%"))));
    // Materials come in code order: 0 before 2.
    EXPECT_EQ(
        findings(),
        (QStringList{QStringLiteral("1: Норматив %1 (сметная цена): отклонение цен 100.00 и 111.00 на 9.91%")
                         .arg(materials[0].code),
                     QStringLiteral("2: Норматив %1 текущей базы не найден в исходной базе").arg(materials[2].code)}));
    // The path of the protocol is handed over for showing once, and the check page stays away.
    EXPECT_EQ(protocols.shown, QStringList{part<MainWindowState>().ProtocolFile()});
    EXPECT_EQ(protocols.checks, 0);

    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(root + QStringLiteral("/NB/DEMO_G"))).empty());
    EXPECT_TRUE(CompareSnapshots(otherBefore, BaseSnapshot::Take(other)).empty());
    EXPECT_EQ(position.CurValues, values) << "the window's record is not read into";
    EXPECT_EQ(position.Normativ.Kod, kod);
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, rayon);
    EXPECT_EQ(part<SbornikState>().CurSbornik.SBOR, sbor);
}

// One difference of each sort is planted, each on a position of its own, and nearly every switch
// is on. A comparison that fires on a position where nothing was planted for it would add a line
// and shift all the numbers after it.
TEST_F(CompareTwoNB, WithEveryComparisonOnEachPlantedDifferenceIsOneLineInItsPlace)
{
    const auto& units = plan.units;
    // Looks up the name in the plan, not in the base, so the expected text does not depend on the
    // code that reads units during the run.
    const auto unitName = [&units](const QByteArray& kei) {
        for (const basegen::Unit& u : units)
            if (u.code == kei)
                return u.name;
        return QString();
    };
    QList<basegen::Position> machines;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'x' && p.key.left(1) == CodePage::toOem(u"Х"))
            machines << p;
    ASSERT_FALSE(machines.isEmpty());
    ASSERT_GE(materials.size(), 6);
    // Material 3 gets another determinant there; here it has a resource's, "Б" (number 0).
    ASSERT_EQ(materials[3].opr, char(0x81));
    // The replacement unit must differ in code and have a name, because the protocol shows names;
    // a nameless unit would print an empty text between the quotes.
    basegen::Unit otherUnit;
    for (const basegen::Unit& u : units)
        if (u.code != materials[2].kei && !u.name.isEmpty()) {
            otherUnit = u;
            break;
        }

    // The map is ordered by the stored key bytes, the order in which the run walks the positions.
    // Lines can thus be added in any order while planting and still come out as the protocol has
    // them.
    std::map<QByteArray, QStringList> expected;
    // 0: estimate price 100 against 111: |100 - 111| / 111 = 9.909..% > 5 %.
    setFields(mine("z_poz_c.dbf"), materials[0].key, {{"C5_R01", "100"}});
    // The deviation is |100 - 111| / 111 = 9.91 % against a tolerance of 5 %, the only price in
    // this test that the tolerance lets through.
    setFields(theirs("z_poz_c.dbf"), materials[0].key, {{"C5_R01", "111"}});
    expected[materials[0].key]
        << QStringLiteral("Норматив %1 (сметная цена): отклонение цен 100.00 и 111.00 на 9.91%").arg(materials[0].code);
    // 1: the procurement percent 2 against 3.
    setFields(mine("z_poz_c.dbf"), materials[1].key, {{"STORE_PRC", "2"}});
    // The percentages 2 and 3 are set on both sides, as the copied base holds its own value there.
    // The line gives both figures as they are, without a deviation.
    setFields(theirs("z_poz_c.dbf"), materials[1].key, {{"STORE_PRC", "3"}});
    expected[materials[1].key] << QStringLiteral("Норматив %1 (процент ЗСР): 2% и 3%").arg(materials[1].code);
    // 2: another unit there, shown by name.
    editOther(materials[2].key, [&](dbf::Table& t) { t.FieldByName(u"KEI").SetAsString(otherUnit.code); });
    // The units are stored by code in KEI but printed by name, so both codes are looked up in the
    // plan for the expected line.
    expected[materials[2].key] << QStringLiteral("Норматив %1 (ед. изм.): \"%2\" и \"%3\"")
                                      .arg(materials[2].code, unitName(materials[2].kei), otherUnit.name);
    // 3: determinant "Н" there: "Б" is 0xC1 + 63 = 256 = 0, "Н" 0xCD + 63 = 268 = 12 (as a byte).
    editOther(materials[3].key, [](dbf::Table& t) { t.FieldByName(u"OPR").SetAsString(CodePage::toOem(u"Н")); });
    expected[materials[3].key] << QStringLiteral("Норматив %1 (определитель): 0 и 12").arg(materials[3].code);
    // 4: version 7 there (the plan's editions 0, 1, 2 are stored as "1", "2", "3").
    setFields(theirs("o_poz.dbf"), materials[4].key, {{"RED", "7"}});
    // The plan counts editions from 0 and the base stores them from 1, hence edition + 1 for the
    // open base's side.
    expected[materials[4].key] << QStringLiteral("Норматив %1 (номер версии): \"%2\" и \"7\"")
                                      .arg(materials[4].code, QString::number(materials[4].edition + 1));
    // 5: not there.
    editOther(materials[5].key, {});
    // A position missing in the second base gives just this line, as there is nothing to compare
    // the other values with.
    expected[materials[5].key]
        << QStringLiteral("Норматив %1 текущей базы не найден в исходной базе").arg(materials[5].code);
    // Machine 0: the overheads percent 12 against 15.
    setFields(mine("z_poz_x.dbf"), machines[0].key, {{"NR_PRC_X01", "12"}});
    // Machines have their own price file, z_poz_x.dbf, and this field belongs to machine group 01.
    // The key of a machine sorts into the same map as the materials, so its place among the lines
    // follows from the key.
    setFields(theirs("z_poz_x.dbf"), machines[0].key, {{"NR_PRC_X01", "15"}});
    expected[machines[0].key] << QStringLiteral("Норматив %1 (процент НР): 12% и 15%").arg(machines[0].code);

    dialogs.configure = [](CompareSettings& s) {
        for (bool* on : {&s.CompareCena, &s.CompareName, &s.CompareEdIzm, &s.CompareSostavRabot, &s.bCompareTableName,
                         &s.bCompareOglavl, &s.CompareOpred, &s.CompareKodOKP, &s.CompareAlterSourceKod,
                         &s.CompareVersion, &s.CompareSost, &s.CompareRublSost, &s.CompareKodGSMMasine,
                         &s.OutputResursNotInOthersNB, &s.InputInProtocolZeroCena, &s.CheckPreskurant})
            *on = true;
        s.ProcentCena = QStringLiteral("5");
    };
    // The walk goes in key order, the lines of a position in their order.
    QStringList lines;
    // Numbers run through the whole protocol and do not start again for a position: lines.size() +
    // 1 is taken before the new line is appended, so the first line gets 1.
    for (const auto& [key, texts] : expected)
        for (const QString& text : texts)
            lines << QString::number(lines.size() + 1) + QStringLiteral(": ") + text;
    // The return value is the number of findings. In this test each finding is one line, so it
    // equals the number of lines.
    EXPECT_EQ(run(), int(lines.size()));
    EXPECT_EQ(findings(), lines);
}

TEST_F(CompareTwoNB, ThroughACorrespondenceTablePricesAreComparedWithTheCandidateAndItsCoefficient)
{
    // The table: old code (the second base's) materials 1 for the new code
    // (the open base's) materials 0 at k 10; and an old code no base holds
    // for materials 2 at k 10.
    const QString table = root + QStringLiteral("/soot.dbf");
    // A row holds the old code, the new code and the coefficient. Materials 2 gets an old code
    // that neither base has, which must send it back to its own code and not leave it out.
    priceimport_test::writeSoot(*form, table,
                                {{materials[1].code, materials[0].code, QStringLiteral("10")},
                                 {QStringLiteral("С999-0001"), materials[2].code, QStringLiteral("10")}});
    // The chooser now answers with this table; the test runs twice with it, first as stored and
    // then with the reverse flag.
    dialogs.soot.path = table;
    // Estimate and release prices: 100 and 50, 1100 and 500 on both sides.
    for (const QString& path : {mine("z_poz_c.dbf"), theirs("z_poz_c.dbf")}) {
        // The same prices go into both bases, so any deviation must come from the correspondence.
        // With a position compared to itself, 100 meets 100 and 1100 meets 1100.
        setFields(path, materials[0].key, {{"C5_R01", "100"}, {"TN5_R01", "50"}});
        setFields(path, materials[1].key, {{"C5_R01", "1100"}, {"TN5_R01", "500"}});
    }
    // UseFileSootEtal makes the run ask for the table. The comparison of physical parameters is
    // switched off so that prices alone can give lines.
    dialogs.configure = [](CompareSettings& s) {
        s.UseFileSootEtal = true;
        s.CompareCena = true;
        s.CompareSost = false;
        s.ProcentCena = QStringLiteral("5");
    };
    // As stored: materials 0 against the second base's materials 1, whose
    // 1100 / 10 = 110: |100 - 110| / 110 = 9.09 %; 500 / 10 = 50, equal. Materials 1 against
    // itself, materials 2 under its own code at k 1: both equal.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(findings(),
              QStringList{QStringLiteral("1: Норматив %1 (сметная цена): отклонение цен 100.00 и 110.00 на 9.09%")
                              .arg(materials[0].code)});

    // Swapped: materials 1 of the open base (an old code) against the second
    // base's materials 0, its own price divided: 1100 / 10 = 110 against 100,
    // 10 %. Materials 0 (only a new code) against itself.
    dialogs.soot.reverse = true;
    // Now the division falls on the open base's side, and the divisor of the deviation is 100 in
    // place of 110. So the same pair of figures gives 10.00 % here and 9.09 % above.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(findings(),
              QStringList{QStringLiteral("1: Норматив %1 (сметная цена): отклонение цен 110.00 и 100.00 на 10.00%")
                              .arg(materials[1].code)});
    // Two runs, two questions: the table is chosen anew for each run and not remembered.
    EXPECT_EQ(dialogs.soot.asked, 2);
}

// Many norms share a table, but its new name may be reported just once, under the first of them.
// The renamed norm shows that a norm's own name is treated separately, and both sorts of finding
// come in the run's key order.
TEST_F(CompareTwoNB, ATableNameAndAContentsPairAreComparedOnceAndANormsNameEachTime)
{
    // Norm 0's table node is renamed in the second base (its continuation
    // rows dropped); a norm of a one-row name gets another name there.
    const basegen::Position& first = norms[0];
    ASSERT_GE(first.node, 0);
    const basegen::Node& node = plan.nodes[size_t(first.node)];
    ASSERT_EQ(node.vid, 'T');
    // The stored key of a norm starts with type letter, collection and table, seven bytes in all.
    // The check makes sure that the node found through the plan is the table the norm belongs to.
    ASSERT_EQ(node.tip + node.sbor + node.tabl, first.key.left(7));
    const QString renamed = QStringLiteral("Другая таблица");
    {
        dbf::Table t;
        t.SetTableName(theirs("n_tabl.dbf"));
        t.Open();
        // A long name may take several rows of the same ID. The first row gets the new text and
        // the others are deleted, or the rest of the old name would be read on after it.
        int rows = 0;
        for (t.First(); !t.Eof();) {
            if (t.FieldByName(u"ID").AsString() != node.id) {
                t.Next();
            } else if (rows++ > 0) {
                t.Delete();
            } else {
                t.Edit();
                // The name is held twice, in the OEM and in the ANSI code page. Both are set so
                // that the result does not depend on which of them is read.
                t.FieldByName(u"NAIM").SetAsString(CodePage::toOem(renamed));
                t.FieldByName(u"NAIM_W").SetAsString(CodePage::toAnsi(renamed));
                t.Post();
                t.Next();
            }
        }
        t.Close();
        // No matching row would leave the table name as it was, and the test would then fail far
        // from the cause.
        ASSERT_GT(rows, 0);
    }
    // The second norm must differ from the first, have a short name and take one row in o_poz.dbf.
    // With continuation rows a new NAIM in each of them would not make a single name.
    const basegen::Position* named = nullptr;
    for (const basegen::Position& p : norms)
        if (p.key != first.key && p.name.size() < 90 &&
            testing_support::forEachRowOfKey(mine("o_poz.dbf"), p.key, [](dbf::Table&) {}) == 1) {
            named = &p;
            break;
        }
    ASSERT_NE(named, nullptr);
    editOther(named->key, [](dbf::Table& t) {
        t.FieldByName(u"NAIM").SetAsString(CodePage::toOem(u"Другая норма"));
        t.FieldByName(u"NAIM_W").SetAsString(CodePage::toAnsi(u"Другая норма"));
    });

    // Only unit rates stay switched on, with table names, contents and norm names as the three
    // comparisons.
    dialogs.configure = [](CompareSettings& s) {
        s.CheckMaterials = s.CheckMech = s.CheckZatTruda = false;
        s.CompareSost = false;
        s.bCompareTableName = s.bCompareOglavl = s.CompareName = true;
    };
    // The table's code is the norm's code up to the last dash, for example Е01-01-001 for
    // Е01-01-001-01.
    const QString tableKod = first.code.left(first.code.lastIndexOf(u'-'));
    std::map<QByteArray, QStringList> expected;
    // For the first norm the table's name comes before the contents pair. Each finding is one
    // numbered line followed by two indented ones with the names of both sides.
    expected[first.key] << QStringLiteral("Таблица %1 (Наименование):").arg(tableKod)
                        << QStringLiteral("     \"%1\" и").arg(node.name) << QStringLiteral("     \"%1\"").arg(renamed)
                        << QStringLiteral("Норматив %1 (оглавление):").arg(first.code)
                        << QStringLiteral("     \"%1\" и").arg(node.name) << QStringLiteral("     \"%1\"").arg(renamed);
    // The common part of the name dictionary, a blank, the own part.
    const QString common = named->common < 0 ? QString() : plan.commonNames[named->common] + u' ';
    expected[named->key] << QStringLiteral("Норматив %1 (наименование):").arg(named->code)
                         << QStringLiteral("     \"%1\" и").arg(common + named->name)
                         << QStringLiteral("     \"%1Другая норма\"").arg(common);
    QStringList lines;
    // The indented lines belong to the finding above them and get no number. The run must return
    // the count of numbered lines, two for the first norm and one for the other, not the count of
    // all lines.
    int number = 0;
    for (const auto& [key, texts] : expected)
        for (const QString& text : texts)
            lines << (text.startsWith(u' ') ? text : QString::number(++number) + QStringLiteral(": ") + text);
    EXPECT_EQ(run(), number);
    EXPECT_EQ(findings(), lines);
}

// Demo G against its generated previous edition: each change the edition
// lists is worked into its lines by the formats.
class AgainstPreviousEdition : public CompareTwoNB {
protected:
    // The parent's set-up runs first and makes SECOND_G, but the dialog then answers with
    // DEMO_G_PREV. `second` itself keeps the old path; only the answer is redirected.
    void SetUp() override
    {
        CompareTwoNB::SetUp();
        const QString prev = root + QStringLiteral("/NB/DEMO_G_PREV");
        // writeEdition makes the previous edition from the open base and returns the list of
        // changes. In a change `before` is the value of the open base and `after` that of the
        // previous edition, which is how the tests below use them.
        changes = basegen::writeEdition(prev, root + QStringLiteral("/NB/DEMO_G"), 8);
        // The list can also be read back from the edition's folder. An unequal count would mean
        // that the folder and the list in memory do not describe the same edition.
        ASSERT_EQ(basegen::readEdition(prev).size(), changes.size());
        dialogs.answer->base.PathNB = QStringLiteral("K:\\NB\\DEMO_G_PREV\\");
    }
    QString code(const QByteArray& key) const
    {
        const basegen::Position* p = planned(key);
        return p ? p->code : QString();
    }
    // The unit text of a code in the base's units table, read here.
    QString unitName(const QByteArray& kei) const
    {
        // Opens the units table for each call and stops at the first row of the code that has a
        // name. An unknown code gives an empty text.
        dbf::Table t;
        t.SetTableName(root + QStringLiteral("/NB/DEMO_G/Ei1.dbf"));
        t.Open();
        QString name;
        for (t.First(); !t.Eof() && name.isEmpty(); t.Next())
            if (t.FieldByName(u"KEI").AsString() == kei)
                name = CodePage::fromOem(t.FieldByName(u"ED_IZ").AsString()).trimmed();
        t.Close();
        return name;
    }
    // The full name: the common part, a blank, the own part.
    QString fullName(const basegen::Position& p, const QString& own) const
    {
        // A position without a common part has a negative index, and its own part is then the
        // whole name.
        return (p.common < 0 ? QString() : plan.commonNames[p.common] + u' ') + own;
    }
    // The lines of the changes by key, numbered in key order.
    static QStringList numbered(const std::map<QByteArray, QStringList>& expected)
    {
        // Texts that start with a blank are continuation lines: they keep their place but get no
        // number and do not move the counter on.
        QStringList lines;
        int number = 0;
        for (const auto& [key, texts] : expected)
            for (const QString& text : texts)
                lines << (text.startsWith(u' ') ? text : QString::number(++number) + QStringLiteral(": ") + text);
        return lines;
    }
    // Filled once in SetUp; the tests only read it to work out their expected lines.
    QList<basegen::EditionChange> changes;
};

// The expected protocol is worked out from the edition's change list, walking the plan and not the
// bases. First comes a run with the default settings, which must stay silent although the list
// holds six sorts of change.
TEST_F(AgainstPreviousEdition, TheDefaultsFindNothingAndEveryComparisonFindsEachChange)
{
    using C = basegen::EditionChange;
    // A histogram indexed by the letter of the kind. It makes the test fail early if the generated
    // edition lacks one of the sorts, since the comparison would then pass without having tried
    // it.
    int kinds[128] = {};
    for (const C& c : changes)
        ++kinds[int(c.kind)];
    for (char k : {C::Deleted, C::Renamed, C::Unit, C::Repriced, C::Status, C::Table})
        EXPECT_GT(kinds[int(k)], 0) << k;

    // The defaults compare the physical parameters, which no change touches.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(protocols.checks, 1);

    // Every comparison but prices: deletions, names, units, tables and their contents pairs.
    dialogs.configure = [](CompareSettings& s) {
        // Prices are the one comparison left off, as they have their own test with the deviations
        // worked out.
        for (bool* on : {&s.CompareName, &s.CompareEdIzm, &s.CompareSostavRabot, &s.bCompareTableName,
                         &s.bCompareOglavl, &s.CompareOpred, &s.CompareKodOKP, &s.CompareAlterSourceKod,
                         &s.CompareVersion, &s.CompareSost, &s.CompareRublSost, &s.CompareKodGSMMasine,
                         &s.OutputResursNotInOthersNB, &s.InputInProtocolZeroCena, &s.CheckPreskurant})
            *on = true;
    };
    std::map<QByteArray, QStringList> expected;
    // A table's change is keyed by the seven-byte table key, so the norms below find it through
    // the first seven bytes of their own key.
    std::map<QByteArray, QString> tables; // a renamed table: its name there
    for (const C& c : changes)
        if (c.kind == C::Table)
            tables[c.key] = CodePage::fromOem(c.after).trimmed();
    // Two sets, because the two reports of a table can fall on different norms. The name is
    // reported at the first norm met, found in the second base or not, while the contents pair
    // waits for the first norm that exists there.
    std::set<QByteArray> tablesMet, nodesMet;
    for (const basegen::Position& p : plan.positions) {
        // The position's own change, with table changes left out because they are handled through
        // `tables`. It stays null for a position without one.
        const C* change = nullptr;
        for (const C& c : changes)
            if (c.key == p.key && c.kind != C::Table)
                change = &c;
        // Only unit rates, labour, materials, machines and price-list positions are walked.
        if (!QStringLiteral("ЕЦУРЭ*КБЗСХП").contains(CodePage::fromOem(p.key.left(1))))
            continue;
        // The entry is made even for a position without findings. This does no harm, since an
        // empty list adds no line when the findings are numbered.
        QStringList& lines = expected[p.key];
        const QByteArray table = p.key.left(7);
        const bool unitRate = p.role == basegen::Role::Norm;
        const bool deleted = change && change->kind == C::Deleted;
        // A table's name for the first of its norms; its contents pair for the first found.
        if (unitRate && tables.count(table) && tablesMet.insert(table).second)
            lines << QStringLiteral("Таблица %1 (Наименование):").arg(p.code.left(p.code.lastIndexOf(u'-')))
                  << QStringLiteral("     \"%1\" и").arg(plan.nodes[size_t(p.node)].name)
                  << QStringLiteral("     \"%1\"").arg(tables[table]);
        // A deleted position ends here: without a counterpart there is no contents pair, no name
        // and no unit to compare. The table's name, which needs no counterpart, has already been
        // added above.
        if (deleted) {
            lines << QStringLiteral("Норматив %1 текущей базы не найден в исходной базе").arg(p.code);
            continue;
        }
        // The contents pair applies to positions whose node is a table. The node's ID goes into
        // the set only when all the conditions before it hold, as && stops at the first that
        // fails.
        if (p.node >= 0 && plan.nodes[size_t(p.node)].vid == 'T' && tables.count(table) &&
            nodesMet.insert(plan.nodes[size_t(p.node)].id).second)
            lines << QStringLiteral("Норматив %1 (оглавление):").arg(p.code)
                  << QStringLiteral("     \"%1\" и").arg(plan.nodes[size_t(p.node)].name)
                  << QStringLiteral("     \"%1\"").arg(tables[table]);
        if (!change)
            continue;
        // The change holds only the beginning of the name that was replaced. The full name on the
        // other side is the new beginning followed by what is left of the own name after
        // before.size() characters, with the common part in front.
        if (change->kind == C::Renamed) {
            const QString before = CodePage::fromOem(change->before).trimmed();
            const QString after = CodePage::fromOem(change->after).trimmed();
            lines << QStringLiteral("Норматив %1 (наименование):").arg(p.code)
                  << QStringLiteral("     \"%1\" и").arg(fullName(p, p.name))
                  << QStringLiteral("     \"%1\"").arg(fullName(p, after + p.name.mid(before.size())));
        } else if (change->kind == C::Unit) {
            // A unit change holds codes, and the protocol prints names; both are looked up in the
            // units table of the open base.
            lines << QStringLiteral("Норматив %1 (ед. изм.): \"%2\" и \"%3\"")
                         .arg(p.code, unitName(change->before), unitName(change->after));
        }
    }
    // The numbering follows the map's key order. Within one position the order of the appends
    // above is kept: table name, then missing or contents pair, then name or unit.
    const QStringList lines = numbered(expected);
    EXPECT_EQ(run(),
              int(std::count_if(lines.begin(), lines.end(), [](const QString& l) { return !l.startsWith(u' '); })));
    EXPECT_EQ(findings(), lines);
    // The whole file, byte for byte: 1251, CR LF.
    EXPECT_EQ(readFile(part<MainWindowState>().ProtocolFile()),
              CodePage::toAnsi(heading(QString()) + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
}

// The prices are read straight from the files of both bases, so the expected deviation does not
// pass through the code under test. Labour and price lists are switched off, and the positions of
// the change list give the lines.
TEST_F(AgainstPreviousEdition, RepricedPositionsGiveTheirDeviationsFromThePriceFilesOfBothBases)
{
    // Region 01's stored prices, read here from the price files of a base.
    const auto stored = [this](const QString& folder, const basegen::Position& p, const char* field) {
        // Goes over all rows of the key and keeps the last value found; a missing field or key
        // leaves 0. The field is packed, so it is unpacked to twice its stored width and trimmed
        // before it is turned into a number.
        double value = 0;
        testing_support::forEachRowOfKey(
            folder + QStringLiteral("/ZEN/z_poz_%1.dbf").arg(QChar::fromLatin1(p.priceKind)), p.key,
            [&](dbf::Table& t) {
                if (const dbf::Field* f = t.FindField(QLatin1String(field)))
                    value = commondll::upacksR(f->AsString(), 2 * f->Size()).trimmed().toDouble();
            });
        return value;
    };
    // The names fix the direction: `later` is the open base and gives the first price of a line,
    // `prev` is the second base and the divisor.
    const QString later = root + QStringLiteral("/NB/DEMO_G"), prev = root + QStringLiteral("/NB/DEMO_G_PREV");
    dialogs.configure = [](CompareSettings& s) {
        s.CompareCena = true;
        s.CompareSost = false;
        s.CheckZatTruda = s.CheckPreskurant = false;
        s.ProcentCena = QStringLiteral("5");
    };
    using C = basegen::EditionChange;
    std::map<QByteArray, QStringList> expected;
    for (const C& c : changes) {
        if (c.kind != C::Repriced)
            continue;
        const basegen::Position* p = planned(c.key);
        ASSERT_NE(p, nullptr);
        // The fields and the words that name them in the protocol, in the order of the lines for
        // one position. It depends on the price file: four parts for a norm, two for a material
        // and two for a machine.
        std::vector<std::pair<const char*, const char16_t*>> parts;
        if (p->role == basegen::Role::Norm)
            parts = {{"C2_R01", u"основная заработная плата"},
                     {"C3_R01", u"стоимость эксплуатации машин"},
                     {"C4_R01", u"в том числе оплата труда механизаторов"},
                     {"C5_R01", u"стоимость материалов"}};
        else if (p->priceKind == 'c')
            parts = {{"C5_R01", u"сметная цена"}, {"TN5_R01", u"отпускная цена"}};
        else if (p->priceKind == 'x')
            parts = {{"C3_X01", u"ст-ть экспл. машин"}, {"C4_X01", u"в т.ч. з/п маш."}};
        else
            continue;
        for (const auto& [field, label] : parts) {
            const double a = stored(later, *p, field), b = stored(prev, *p, field);
            // A part that is empty on both sides gives no line. Such a pair would also divide zero
            // by zero in the deviation below.
            if (a <= 0 && b <= 0)
                continue;
            // The expected line is added without testing the 5 %: the test takes it that each
            // repriced value of the generated edition lies beyond the tolerance. An edition with
            // smaller price steps would need that test here.
            expected[c.key] << QStringLiteral("Норматив %1 (%2): отклонение цен %3 и %4 на %5%")
                                   .arg(p->code, QString::fromUtf16(label), QString::asprintf("%.2f", a),
                                        QString::asprintf("%.2f", b),
                                        QString::asprintf("%.2f", std::abs((a - b) / b) * 100));
        }
    }
    // An edition without repriced positions would make the comparison below one of two empty
    // lists.
    ASSERT_FALSE(expected.empty());
    const QStringList lines = numbered(expected);
    EXPECT_EQ(run(), int(lines.size()));
    EXPECT_EQ(findings(), lines);
}

// The test works out for itself which counterpart a material gets, divides its prices and applies
// the price rule. The whole protocol must then agree, so the choice of the counterpart, the
// rounding and the skipping of empty prices are all covered.
TEST_F(AgainstPreviousEdition, ThroughTheGeneratedCorrespondenceReadSwappedEachMaterialMeetsItsCounterpart)
{
    // The generated table maps the previous edition's resources (old codes)
    // to the open base's (new codes); read swapped, an open base's code is
    // looked up as an old code and its own prices are divided by KV_.
    const QString later = root + QStringLiteral("/NB/DEMO_G"), prev = root + QStringLiteral("/NB/DEMO_G_PREV");
    // Writes the table into the open base's folder, from where the chooser hands it to the run.
    // Reading it the other way round lets the codes of the open base be searched among the old
    // codes.
    basegen::writeCorrespondence(later, prev, root + QStringLiteral("/NB"));
    dialogs.soot.path = later + QStringLiteral("/sootetal.dbf");
    dialogs.soot.reverse = true;
    // Materials are the one kind left on by default that matters here, as the correspondence in
    // this test is worked out for them alone.
    dialogs.configure = [](CompareSettings& s) {
        s.UseFileSootEtal = s.CompareCena = true;
        s.CompareSost = false;
        s.CheckEdRaszenka = s.CheckMech = s.CheckZatTruda = false;
        s.ProcentCena = QStringLiteral("5");
    };
    const auto unpacked = [](const dbf::Field& f) { return commondll::upacksR(f.AsString(), 2 * f.Size()).trimmed(); };
    // Region 01's estimate and release prices of a key in a base, read here.
    const auto prices = [&unpacked](const QString& folder, const QByteArray& key) {
        // Estimate price first, release price second. A key that is not in the file keeps the pair
        // at zero, and the loop below then skips the material.
        std::pair<double, double> p{0, 0};
        testing_support::forEachRowOfKey(folder + QStringLiteral("/ZEN/z_poz_c.dbf"), key, [&](dbf::Table& t) {
            p = {unpacked(t.FieldByName(u"C5_R01")).toDouble(), unpacked(t.FieldByName(u"TN5_R01")).toDouble()};
        });
        return p;
    };
    // The table's records: old code to new code and KV_ (blank: 0).
    std::map<QByteArray, std::pair<QByteArray, double>> table;
    {
        dbf::Table t;
        t.SetTableName(dialogs.soot.path);
        t.Open();
        // Puts a stored key together from four fields: one byte for the type letter and three for
        // each of the others, ten in all. The fields are filled up with blanks to that width, as
        // the plan's keys are. The suffix chooses between the old and the new code.
        const auto key = [&t](const char* suffix) {
            QByteArray k;
            int width = 1;
            for (const char* part : {"TIP", "SBOR", "TABL", "POZ"}) {
                k += t.FieldByName(QLatin1String(part) + QLatin1String(suffix)).AsString().leftJustified(width, ' ');
                width = 3;
            }
            return k;
        };
        // A code that stands in several records keeps the last one, since each assignment replaces
        // the entry before.
        for (t.First(); !t.Eof(); t.Next())
            table[key("_OLD")] = {key(""), unpacked(t.FieldByName(u"KV_")).toDouble()};
        t.Close();
    }
    // Positions that the previous edition lacks. A counterpart among them cannot be used, and a
    // material among them cannot be compared with itself.
    std::set<QByteArray> gone;
    for (const basegen::EditionChange& c : changes)
        if (c.kind == basegen::EditionChange::Deleted)
            gone.insert(c.key);
    // Prices are brought to two decimals after the division: 100 / 3 becomes 33.33. The deviation
    // is then taken from the rounded value and not from the exact quotient.
    const auto round2 = [](double v) { return std::round(v * 100) / 100; };
    // The rule for one pair of prices. Two zeros give no line, a zero on one side gives a line
    // that names that base, and two real prices give a line only above 5 %. The zero test comes
    // first because the second price is the divisor.
    const auto rule = [](const QString& kod, const QString& label, double a, double b, QStringList& lines) {
        if (std::abs(a) < 1e-10 && std::abs(b) < 1e-10)
            return;
        if (std::abs(a) < 1e-10)
            lines << QStringLiteral("Норматив %1 текущей базы имеет нулевую цену в значении параметра \"%2\"")
                         .arg(kod, label);
        else if (std::abs(b) < 1e-10)
            lines << QStringLiteral("Норматив %1 исходной базы имеет нулевую цену в значении параметра \"%2\"")
                         .arg(kod, label);
        else if (const double d = std::abs((a - b) / b) * 100; d > 5)
            lines << QStringLiteral("Норматив %1 (%2): отклонение цен %3 и %4 на %5%")
                         .arg(kod, label, QString::asprintf("%.2f", a), QString::asprintf("%.2f", b),
                              QString::asprintf("%.2f", d));
    };
    std::map<QByteArray, QStringList> expected;
    int counterparts = 0;
    for (const basegen::Position& p : materials) {
        QByteArray match;
        double k = 1;
        // The counterpart is used if the table knows the code and the previous edition still holds
        // the code it points to. Otherwise the material is compared with itself at coefficient 1.
        if (const auto it = table.find(p.key); it != table.end() && !gone.count(it->second.first)) {
            match = it->second.first;
            k = it->second.second;
            // Counts the materials that meet a different code. The check after the loop uses it to
            // make sure that the correspondence was really at work and not just the fallback.
            counterparts += match != p.key;
        } else if (!gone.count(p.key)) {
            match = p.key;
        } else {
            // Neither a counterpart nor the material itself is in the previous edition. Reporting
            // missing positions is not switched on here, so no line is expected.
            continue;
        }
        auto [a1, a2] = prices(later, p.key);
        const auto [b1, b2] = prices(prev, match);
        // A coefficient of zero, which a blank field also gives, cannot divide. Both prices then
        // count as zero, and the material drops out at the check that follows.
        if (std::abs(k) < 1e-7) {
            a1 = a2 = 0;
        } else if (k != 1) {
            a1 = round2(a1 / k);
            a2 = round2(a2 / k);
        }
        // Without an estimate price on either side the material is left out altogether. The lines
        // about a zero price can therefore come from the release price only.
        if (a1 < 1e-10 || b1 < 1e-10)
            continue;
        // Estimate price before release price, the order in which the protocol has them. The entry
        // in the map is made even if the rule adds nothing to it.
        rule(p.code, QStringLiteral("сметная цена"), a1, b1, expected[p.key]);
        rule(p.code, QStringLiteral("отпускная цена"), a2, b2, expected[p.key]);
    }
    ASSERT_GT(counterparts, 0);
    const QStringList lines = numbered(expected);
    EXPECT_EQ(run(), int(lines.size()));
    EXPECT_EQ(findings(), lines);
}

// The same planted difference is run twice, without and with the leading-zero switch. The first
// run must report the norm as missing, or the second would prove nothing.
TEST_F(CompareTwoNB, AUnitRateIsFoundUnderItsLeadingZeroVariantOnlyWhenAsked)
{
    // The second base holds norm 0 only under the variant of its code
    // («...-01» as «...-1», «...-1» as «...-01»).
    const basegen::Position& norm = norms[0];
    const QString code = norm.code;
    const int dash = code.lastIndexOf(u'-');
    ASSERT_GT(dash, 0);
    // The number after the last dash loses its leading zero or gets one: 01 turns into 1, and 1
    // into 01. Either form in the demo base thus gives a variant to look for.
    const QString variant = code.at(dash + 1) == u'0' ? code.left(dash + 1) + code.mid(dash + 2)
                                                      : code.left(dash + 1) + u'0' + code.mid(dash + 1);
    ClGetKod::Parts parts;
    // SplitKod turns the printed code into stored parts, and just the position part is needed:
    // type, collection and table are the same for both forms.
    ASSERT_TRUE(ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G")).SplitKod(variant, 'G', false, parts));
    // The row is rewritten under the variant, so the second base no longer holds the norm under
    // the original key.
    editOther(norm.key, [&](dbf::Table& t) { t.FieldByName(u"POZ").SetAsString(parts.poz); });
    dialogs.configure = [](CompareSettings& s) {
        s.CompareSost = false;
        s.CheckMaterials = s.CheckMech = s.CheckZatTruda = false;
        s.OutputResursNotInOthersNB = true;
    };
    // The other norms exist in both bases, so the one finding is the renamed norm.
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(findings(),
              QStringList{QStringLiteral("1: Норматив %1 текущей базы не найден в исходной базе").arg(code)});
    EXPECT_TRUE(protocol().startsWith(heading(QString())));

    dialogs.configure = [](CompareSettings& s) {
        s.CompareSost = false;
        s.CheckMaterials = s.CheckMech = s.CheckZatTruda = false;
        s.OutputResursNotInOthersNB = true;
        s.AddDeleteVedZeroInKod = true;
    };
    // With AddDeleteVedZeroInKod the variant is found, and the run ends without a finding and
    // brings up the check page.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(protocols.checks, 1);
}

// The steps build on one another: each stops the command at a later point, and the settings
// written by one are what the next is offered. The protocol file is the mark: it must not exist
// until a run gets as far as writing it.
TEST_F(CompareTwoNB, ItEndsEarlyOnEveryRefusalAndACancelKeepsThePartialProtocol)
{
    MainWindowState& state = part<MainWindowState>();
    const QString ini = state.IniFileName;
    // An older protocol would make the checks for a missing file fail without any run having
    // written one.
    QFile::remove(state.ProtocolFile());
    QString kept;

    // The chooser cancelled: nothing kept, nothing made.
    dialogs.answer.reset();
    // The result -1 stands for a run that ended without finishing the comparison. It differs from
    // 0, which means that it ran to the end and found nothing.
    EXPECT_EQ(run(), -1);
    // The section Install2 is where the chosen second base is kept. It must not appear as long as
    // no base was chosen.
    EXPECT_FALSE(WIniFile().ReadString(ini, QStringLiteral("Install2"), QStringLiteral("PathForBase"), kept));
    EXPECT_FALSE(QFile::exists(state.ProtocolFile()));

    // The parameters cancelled: the second base kept, the settings not written.
    dialogs.answer = second;
    dialogs.accept = false;
    EXPECT_EQ(run(), -1);
    // The base is stored as soon as it is chosen, before the parameters dialog, so a cancel there
    // keeps it. The settings have their own section and are written only after the dialog is
    // accepted.
    EXPECT_TRUE(WIniFile().ReadString(ini, QStringLiteral("Install2"), QStringLiteral("PathForBase"), kept));
    EXPECT_EQ(kept, second.base.PathNB);
    EXPECT_FALSE(WIniFile().ReadString(ini, QStringLiteral("CompareParametersResursTwoNB"),
                                       QStringLiteral("CompareCena"), kept));
    EXPECT_FALSE(QFile::exists(state.ProtocolFile()));

    // No correspondence table chosen: No and Cancel end, Yes goes on without one.
    dialogs.accept = true;
    dialogs.configure = [](CompareSettings& s) { s.UseFileSootEtal = true; };
    // Both answers end the run before the protocol is made. The chooser has no path here, so it
    // counts the question and returns as cancelled.
    for (ui::MsgResult answer : {ui::MsgResult::No, ui::MsgResult::Cancel}) {
        ui.messages.expect(TForm1CompareTwoNB::kNoSoot, answer);
        EXPECT_EQ(run(), -1);
        EXPECT_FALSE(QFile::exists(state.ProtocolFile()));
    }
    // Yes goes on without a table. The two bases are still equal at this point, so the run ends
    // with 0 and the check page.
    ui.messages.expect(TForm1CompareTwoNB::kNoSoot, ui::MsgResult::Yes);
    EXPECT_EQ(run(), 0);
    // One question for each of the three runs: No, Cancel and Yes.
    EXPECT_EQ(dialogs.soot.asked, 3);
    EXPECT_EQ(protocols.checks, 1);
    // The settings of the accepted dialog were written, and the next run offers them.
    EXPECT_TRUE(CompareSettings::Read(ini).UseFileSootEtal);

    // A cancel on the way: the heading and what was found so far, nothing shown.
    editOther(materials[0].key, {});
    dialogs.configure = [](CompareSettings& s) { s.OutputResursNotInOthersNB = true; };
    // The progress window is told to cancel at its first step. A material has just been deleted in
    // the second base, so a run that ignored the cancel would return a finding.
    ui.progress.cancelNextAt(1);
    EXPECT_EQ(run(), -1);
    // The dialog was offered the switch stored by the run before. Its answer then leaves the
    // switch out, so this run asks for no table.
    EXPECT_TRUE(dialogs.offered.UseFileSootEtal);
    // The part written up to the cancel stays on disk, beginning with the heading, but neither the
    // protocol nor the check page is brought up.
    EXPECT_TRUE(protocol().startsWith(QStringLiteral("Протокол проверки значений")));
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 1);

    // A protocol that cannot be made: a box naming it, nothing shown.
    QFile::remove(state.ProtocolFile());
    // A folder under the protocol's own name makes it impossible to create the file, whatever
    // rights the test runs with.
    ASSERT_TRUE(QDir().mkpath(state.ProtocolFile()));
    ui.messages.expect(state.ProtocolFile());
    EXPECT_EQ(run(), -1);
    EXPECT_TRUE(protocols.shown.isEmpty());
    EXPECT_EQ(protocols.checks, 1);
    // The folder has to go again, or the step after it would meet it in place of the file.
    ASSERT_TRUE(QDir(state.ProtocolFile()).removeRecursively());

    // A second base that is not there: its own box, no protocol.
    QFile::remove(state.ProtocolFile());
    // Just the answer of the dialog is changed, so `second` still names the existing copy.
    dialogs.answer->base.PathNB = QStringLiteral("K:\\NB\\GONE\\");
    ui.messages.expect(QString());
    EXPECT_EQ(run(), -1);
    EXPECT_FALSE(QFile::exists(state.ProtocolFile()));
    EXPECT_TRUE(protocols.shown.isEmpty());
}

// The return value counts the files that went out, 0 means that none did, and -1 that no file was
// chosen. The steps share one recording library, which is cleared in between so that each check
// sees its own run.
TEST_F(CompareTwoNB, TheProtocolReportHandsAllFilesToTheLibraryInOneRunInTheChosenOrderOrSaysItFailed)
{
    MainWindowState& state = part<MainWindowState>();
    // Writes a protocol of a single header line with the given value. The value tells the two
    // files apart in the tree text, apart from the file name.
    const auto write = [this](const QString& name, const QString& value) {
        const QString path = root + u'/' + name;
        testing_support::writeFile(path, CodePage::toOem(QStringLiteral("a\tb\tПротокол\t") + value + "\r\n"));
        return path;
    };
    const QString one = write(QStringLiteral("one.txt"), QStringLiteral("1"));
    const QString two = write(QStringLiteral("two.txt"), QStringLiteral("2"));
    const QString failed = QStringLiteral("Ошибка при выпуске формы");
    RecordingLibrary library;

    // Nothing chosen: nothing happens.
    EXPECT_EQ(TForm1ProtocolCompareNB(*form, library).ProtocolComapeNBItem1Click(dialogs), -1);
    EXPECT_TRUE(library.calls.isEmpty());

    // The library fails: the box, captioned "Kalmora", once.
    dialogs.protocolFiles = {two, root + QStringLiteral("/gone.txt"), one};
    library.succeed = false;
    ui.messages.expect(failed);
    // With a failing library none of the files counts as issued, so the result is 0 although two
    // of them could be read.
    EXPECT_EQ(TForm1ProtocolCompareNB(*form, library).ProtocolComapeNBItem1Click(dialogs), 0);
    ASSERT_EQ(ui.messages.shown().size(), 1);
    EXPECT_EQ(ui.messages.shown()[0].caption, QStringLiteral("Kalmora"));
    EXPECT_EQ(ui.messages.shown()[0].icon, ui::MsgIcon::Error);
    library.succeed = true;
    // The failed run was recorded as well, so both lists are emptied before the run that is to
    // succeed.
    library.listRuns.clear();
    library.calls.clear();

    // Both existing files in one run, in the chosen order, the missing one
    // skipped without a word; the second folder is that of the first file.
    EXPECT_EQ(TForm1ProtocolCompareNB(*form, library).ProtocolComapeNBItem1Click(dialogs), 2);
    // File two comes before file one, as chosen; order by name would give the opposite.
    const QStringList both{
        testing_support::inTreeOrder(QStringLiteral("0 [] Name=Протокол; Value=2; ReportFileName=two\n")),
        testing_support::inTreeOrder(QStringLiteral("0 [] Name=Протокол; Value=1; ReportFileName=one\n"))};
    EXPECT_EQ(library.listRuns, QList<QStringList>{both});
    EXPECT_TRUE(library.trees.isEmpty());
    // The arguments in the order in which the double records them: library, templates folder,
    // template, settings folder, output folder and the folder of the first file. Comparing the
    // complete list also shows that there was exactly one call.
    const QStringList call{state.ProgramFolder + QStringLiteral("Tabulon/DLL/Reports.dll"),
                           state.ProgramFolder + QStringLiteral("Tabulon/XML"),
                           QStringLiteral("CustomPartCompare.xml"),
                           state.ProgramRoot + QStringLiteral("INIFILES/Tabulon"),
                           state.SmrDir + QStringLiteral("RAB/DOC"),
                           QFileInfo(root).absoluteFilePath()};
    EXPECT_EQ(library.calls, QList<QStringList>{call});

    // A file that cannot be read (a folder under its name): one box naming
    // its path, the others still issued in one run.
    const QString folder = root + QStringLiteral("/folder.txt");
    // The folder stands between two good files, so a command that stops at the first unreadable
    // one would lose the second.
    ASSERT_TRUE(QDir().mkpath(folder));
    library.listRuns.clear();
    library.calls.clear();
    dialogs.protocolFiles = {two, folder, one};
    ui.messages.expect(QStringLiteral("Ошибка при чтении файла: ") + folder);
    EXPECT_EQ(TForm1ProtocolCompareNB(*form, library).ProtocolComapeNBItem1Click(dialogs), 2);
    EXPECT_EQ(library.listRuns, QList<QStringList>{both});
    // Only unreadable files: their boxes and no run.
    library.listRuns.clear();
    dialogs.protocolFiles = {folder};
    ui.messages.expect(QStringLiteral("Ошибка при чтении файла: ") + folder);
    // With no tree left the library is not called at all, rather than called with an empty list.
    EXPECT_EQ(TForm1ProtocolCompareNB(*form, library).ProtocolComapeNBItem1Click(dialogs), 0);
    EXPECT_TRUE(library.listRuns.isEmpty());

    // A file with no line of a protocol (the numbered lines of the comparison
    // command's own protocol) would be an empty document: it is not written,
    // and a box names the file; the other files still go out.
    const QString numbered = root + QStringLiteral("/numbered.txt");
    // The text looks like a protocol to the user but has no tabs, so none of its lines has the
    // number of fields that a tree is built from.
    testing_support::writeFile(numbered, CodePage::toAnsi(QStringLiteral("1: Е01-01-001-01: разные наименования\r\n")));
    library.listRuns.clear();
    dialogs.protocolFiles = {numbered};
    ui.messages.expect(TForm1ProtocolCompareNB::kNothing + numbered);
    EXPECT_EQ(TForm1ProtocolCompareNB(*form, library).ProtocolComapeNBItem1Click(dialogs), 0);
    EXPECT_TRUE(library.listRuns.isEmpty());
    // A file without content is a warning, while the failing library above gives an error icon.
    EXPECT_EQ(ui.messages.shown().back().icon, ui::MsgIcon::Warning);
    dialogs.protocolFiles = {two, numbered, one};
    ui.messages.expect(QStringLiteral("документ не выпущен"));
    // Here the expected text is a fragment of the message, where the step before gave the whole
    // message with the path.
    EXPECT_EQ(TForm1ProtocolCompareNB(*form, library).ProtocolComapeNBItem1Click(dialogs), 2);
    EXPECT_EQ(library.listRuns, QList<QStringList>{both});

    // A failing library: one run, then the box.
    library.succeed = false;
    library.calls.clear();
    dialogs.protocolFiles = {two, one};
    ui.messages.expect(failed);
    EXPECT_EQ(TForm1ProtocolCompareNB(*form, library).ProtocolComapeNBItem1Click(dialogs), 0);
    // After a failure the command does not try the files one by one: there is one call and one
    // box.
    EXPECT_EQ(library.calls.size(), 1);
}

// Passes is tried directly, without a form or a dialog. The type letter is tested first: a
// material fails under All, under Current and even when its own collection is in the chosen list.
TEST_F(CompareTwoNB, AReplacementRangePassesAPositionByItsLetterThenTheChosenCollectionsOrTheCategories)
{
    const WKnigaIDCodes codes(*part<MainWindowState>().CommonDll, part<MainWindowState>().Install.TipNB);
    // Two collections of unit rates and one of materials, by their stored keys.
    QByteArray one, two, material;
    // One pass collects the collection parts of the keys: the first two that differ among the unit
    // rates and the first one among the materials. The comparison with `one` keeps the same
    // collection from being taken twice.
    for (const basegen::Position& p : plan.positions) {
        const QByteArray sbor = p.key.mid(1, 3);
        if (p.key.left(1) == CodePage::toOem(u"Е") && one.isEmpty())
            one = sbor;
        else if (p.key.left(1) == CodePage::toOem(u"Е") && two.isEmpty() && sbor != one)
            two = sbor;
        else if (p.key.left(1) == CodePage::toOem(u"С") && material.isEmpty())
            material = sbor;
    }
    // With a single collection of unit rates the checks on a chosen and an unchosen one could not
    // be told apart.
    ASSERT_FALSE(two.isEmpty());
    const QByteArray e = CodePage::toOem(u"Е");
    const QByteArray c = CodePage::toOem(u"С");
    zamena::Choice all;
    all.range = zamena::All;
    EXPECT_TRUE(zamena::Passes(all, codes, e, one, "   "));
    EXPECT_FALSE(zamena::Passes(all, codes, c, material, "   ")) << "a material is no unit rate";
    zamena::Choice current = all;
    current.range = zamena::Current;
    EXPECT_FALSE(zamena::Passes(current, codes, c, material, "   "));

    zamena::Choice chosen;
    chosen.range = zamena::Chosen;
    EXPECT_FALSE(zamena::Passes(chosen, codes, e, one, "   ")) << "nothing chosen";
    // An entry is the type letter and the collection, with the third part left empty. The list
    // holds `two` alone, so `one` must fail and `two` must pass.
    chosen.chosen = {{e, two, QByteArray()}};
    EXPECT_FALSE(zamena::Passes(chosen, codes, e, one, "   "));
    EXPECT_TRUE(zamena::Passes(chosen, codes, e, two, "   "));
    chosen.chosen.push_back({c, material, QByteArray()});
    EXPECT_FALSE(zamena::Passes(chosen, codes, c, material, "   ")) << "the letter first";

    // Unit rates Е are construction work, the first category.
    zamena::Choice categories;
    categories.range = zamena::Categories;
    // One character for each category, ten in all, with 1 for taken. The two strings are exact
    // opposites, so the norm must pass with one and fail with the other.
    categories.flags = QStringLiteral("1000000000");
    EXPECT_TRUE(zamena::Passes(categories, codes, e, one, "   "));
    categories.flags = QStringLiteral("0111111111");
    EXPECT_FALSE(zamena::Passes(categories, codes, e, one, "   "));
}

// Norms outside the lost norm's collection whose first two rows are two
// resources of two consumptions, with those rows.
struct SwappableNorm {
    // Points into the fixture's `norms` list, which does not change after SetUp, so the pointer
    // stays good as long as the test runs.
    const basegen::Position* norm;
    // The rows as they were read before the swap; the expected lines need the consumptions of both
    // sides, and the other side is worked out from these.
    std::vector<WNormBase::stRV> rows;
};

// The resource parts of demo G against the copy: a norm whose resource part
// the copy lost lists each of its labour, material and machine rows on the
// ТЕР side alone, under its collection's element (`Name`) and its own
// (`Code`, its SRC_NORM); a norm the copy lacks is skipped whatever its rows.
class ResursPartyRun : public CompareTwoNB {
protected:
    // Takes the first norm with at least three resources as `lost` and a later norm of the same
    // collection as `missing`. Sharing the collection matters: the missing norm would be seen
    // under the element that the lost one opens, if it were not skipped.
    void SetUp() override
    {
        CompareTwoNB::SetUp();
        for (const basegen::Position& p : norms)
            if (p.resources >= 3 && !lost)
                lost = &p;
            else if (lost && !missing && p.key.mid(1, 3) == lost->key.mid(1, 3))
                missing = &p;
        ASSERT_TRUE(lost && missing);
        // The lost norm keeps its position and loses just its resource rows, while the missing
        // norm loses the position itself. The first must be listed with all its rows, the second
        // left out.
        editRows(theirs("r_poz_c.dbf"), lost->key);
        editRows(theirs("o_poz.dbf"), missing->key);
    }
    // Deletes the rows of a key from any table given by path, where editOther always works on the
    // positions of the second base. Delete is again followed by no Next.
    void editRows(const QString& path, const QByteArray& key)
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof();)
            if (testing_support::storedKeyOf(t) == key)
                t.Delete();
            else
                t.Next();
        t.Close();
    }
    // SRC_NORM of a position's main row in demo G as the field holds it,
    // blank-filled to its width.
    // The code a row names a position by: its SRC_NORM in the open base,
    // without the padding, or, blank, its display code in the generator's plan.
    QString srcNorm(const QByteArray& key) const
    {
        // A position may take several rows. Only the one marked А in ROST is its main row, and its
        // SRC_NORM is the code wanted.
        QString text;
        testing_support::forEachRowOfKey(mine("o_poz.dbf"), key, [&text](dbf::Table& t) {
            if (t.FieldByName(u"ROST").AsString() == CodePage::toOem(u"А"))
                if (const dbf::Field* f = t.FindField(QLatin1String("SRC_NORM")))
                    text = CodePage::fromOem(f->AsString()).trimmed();
        });
        if (!text.isEmpty())
            return text;
        // A blank SRC_NORM falls back to the plan's printed code, so the expected trees hold for
        // positions with and without a source code. An unknown key gives an empty text.
        for (const basegen::Position& p : plan.positions)
            if (p.key == key)
                return p.code;
        return text;
    }
    // The name of the collection's main row in demo G's n_knig.dbf, blank-filled.
    QString collectionName(const QByteArray& key) const
    {
        QString text;
        dbf::Table t;
        t.SetTableName(mine("n_knig.dbf"));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(u"TIP").AsString() == key.left(1) &&
                t.FieldByName(u"SBOR").AsString().leftJustified(3, ' ') == key.mid(1, 3) &&
                t.FieldByName(u"ROST").AsString() == CodePage::toOem(u"А")) {
                // The name in the ANSI code page is preferred if the table has that field, and the
                // OEM field is used otherwise. The text is filled with blanks to the width of its
                // field, because the tree carries it with its padding.
                const dbf::Field* w = t.FindField(QLatin1String("NAIM_W"));
                const dbf::Field& n = t.FieldByName(u"NAIM");
                text = w ? CodePage::fromAnsi(w->AsString().leftJustified(w->Size(), ' '))
                         : CodePage::fromOem(n.AsString().leftJustified(n.Size(), ' '));
            }
        t.Close();
        return text;
    }
    QString expected()
    {
        // The norm's resource rows as the second-base reader gives them over demo G.
        WNormBase reader(*form);
        // The reader is opened over the open base itself, since the lost rows are gone from the
        // second one and must be listed from here.
        reader.SetInstall(part<MainWindowState>().Install);
        reader.SetRayon(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QString());
        EXPECT_TRUE(reader.Open());
        EXPECT_TRUE(reader.FindPoz(
            PositionKey(lost->key.left(1), lost->key.mid(1, 3), lost->key.mid(4, 3), lost->key.mid(7, 3))));
        std::vector<WNormBase::stRV> rows;
        // The same two flags are used wherever these tests read rows, so the rows compared are of
        // one sort.
        reader.GetResursyPoz(rows, false, true);
        reader.Close();
        // One collection and one norm are written down: the lost norm is the one norm of demo G
        // whose resource part differs from the copy's.
        QString text = QStringLiteral("0 []\n1 [] Name=") + collectionName(lost->key) + QStringLiteral("\n2 [] Code=") +
                       srcNorm(lost->key) + u'\n';
        int written = 0;
        // Three passes over the same rows put labour first, then materials, then machines; within
        // a kind the rows keep the order of the norm. A row with an empty code or another letter
        // is not listed.
        for (const QChar kind : {u'З', u'С', u'Х'})
            for (const WNormBase::stRV& r : rows)
                if (!r.Kod.isEmpty() && r.Kod.front().toUpper() == kind) {
                    // The resource's own row under its upper-case type letter.
                    const QByteArray tip = CodePage::toOem(CodePage::fromOem(r.TIP).toUpper());
                    // The ГЭСН side stays empty, because the second base has no row to set against
                    // this one.
                    text += QStringLiteral("3 [] GESNCode=; GESNRash=; GESNUnit=; TERCode=%1; TERRash=%2; TERUnit=%3\n")
                                .arg(srcNorm(tip.leftJustified(1, ' ') + r.SBOR.leftJustified(3, ' ') +
                                             r.TABL.leftJustified(3, ' ') + r.POZ.leftJustified(3, ' ')),
                                     r.sRash, r.EdIzm);
                    ++written;
                }
        // Guards the expected text itself: a norm without rows of the three kinds would give a
        // tree with no row in it.
        EXPECT_GT(written, 0);
        return text; // attributes in the tree's order; the blank-filled texts kept
    }
    QString built(const zamena::Choice& choice)
    {
        // The library is needed to construct the command but is not called here; the tree is taken
        // directly from the building step.
        RecordingLibrary library; // the tree only
        const std::unique_ptr<CcReportElement> tree =
            TForm1CompareResursParty(*form, library).BuildCompareResursParty(choice, second);
        // A null tree turns into the word "none", so it can be told from a tree that has just its
        // root, "0 []".
        return tree ? testing_support::treeText(*tree) : QStringLiteral("none");
    }
    std::vector<SwappableNorm> swappable()
    {
        // The rows as the second-base reader gives them over demo G.
        WNormBase reader(*form);
        // Read from the open base before anything is swapped, so the rows hold the values from
        // before the change.
        reader.SetInstall(part<MainWindowState>().Install);
        reader.SetRayon(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QString());
        EXPECT_TRUE(reader.Open());
        std::vector<SwappableNorm> out;
        for (const basegen::Position& p : norms) {
            // The first four bytes of a key are type letter and collection. Norms of the lost
            // norm's collection are left out, so the lost norm does not show up in the trees of
            // these tests. FindPoz also sets the position whose rows are read next.
            if (p.resources < 2 || p.key.left(4) == lost->key.left(4) ||
                !reader.FindPoz(PositionKey(p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3))))
                continue;
            std::vector<WNormBase::stRV> rows;
            reader.GetResursyPoz(rows, false, true);
            // The two consumptions must differ, or swapping them would change nothing. The codes
            // must differ too, since the rows are matched by code.
            if (rows.size() >= 2 && rows[0].sRash != rows[1].sRash && rows[0].Kod != rows[1].Kod)
                out.push_back({&p, std::move(rows)});
        }
        reader.Close();
        return out;
    }
    // The first two consumptions of the norm's first record swapped in the second base.
    void swapFirstTwo(const QByteArray& key)
    {
        // Changes the first record of the norm alone. Calling it a second time puts the old order
        // back, which one test uses to restore the base.
        dbf::Table t;
        t.SetTableName(theirs("r_poz_c.dbf"));
        t.Open();
        // The position of the values in a record depends on the type of base, so the layout is
        // asked for and not assumed.
        const ResursPartLayout layout = ResursPartLayout::Of(t, part<MainWindowState>().Install.TipNB);
        t.First();
        while (!t.Eof() && testing_support::storedKeyOf(t) != key)
            t.Next();
        ASSERT_FALSE(t.Eof());
        const QByteArray kod = t.FieldByName(u"KOD").AsString().leftJustified(qsizetype(layout.N) * layout.W, ' ');
        // A blank at the start of a code means an unused slot. Both slots must be filled, or the
        // swap would not exchange the values of the two rows that the test expects.
        ASSERT_TRUE(kod[0] != ' ' && kod[layout.W] != ' ') << "the first two slots hold the first two rows";
        dbf::Field& f = t.FieldByName(QString::fromLatin1(layout.rashField));
        QByteArray bytes = f.AsString().leftJustified(qsizetype(layout.N) * layout.w, ' ');
        // Copies of both pieces are taken before the field is changed. `second` is here a piece of
        // the field and hides the fixture's member of that name.
        const QByteArray first = bytes.mid(0, layout.w), second = bytes.mid(layout.w, layout.w);
        bytes.replace(0, layout.w, second);
        bytes.replace(layout.w, layout.w, first);
        t.Edit();
        f.SetAsString(bytes);
        t.Post();
        t.Close();
    }
    // The norm's element and its two rows, each with both sides.
    QString swappedNorm(const SwappableNorm& n) const
    {
        // The type letter of a row may be lower-case; the key of the resource's own position has
        // the upper-case one. Without the change srcNorm would not find the position.
        const auto src = [this](const WNormBase::stRV& r) {
            const QByteArray tip = CodePage::toOem(CodePage::fromOem(r.TIP).toUpper());
            return srcNorm(tip.leftJustified(1, ' ') + r.SBOR.leftJustified(3, ' ') + r.TABL.leftJustified(3, ' ') +
                           r.POZ.leftJustified(3, ' '));
        };
        QString text = QStringLiteral("2 [] Code=") + srcNorm(n.norm->key) + u'\n';
        // The consumption on the ГЭСН side is that of the other row, rows[1 - i], because the two
        // were swapped there. Code and unit are the same on both sides.
        for (size_t i : {0, 1})
            text += QStringLiteral("3 [] GESNCode=%1; GESNRash=%2; GESNUnit=%3; TERCode=%1; TERRash=%4; TERUnit=%3\n")
                        .arg(src(n.rows[i]), n.rows[1 - i].sRash, n.rows[i].EdIzm, n.rows[i].sRash);
        return text;
    }
    // Both pointers stay null until SetUp has found its norms; the assertion there stops a test
    // before it can use them.
    const basegen::Position* lost = nullptr;
    const basegen::Position* missing = nullptr;
};

// One expected tree serves all ranges that take the lost norm, and the bare root serves those that
// leave it out. The chosen list is still filled when the range changes to categories, so the test
// also shows that it no longer counts then.
TEST_F(ResursPartyRun, EachRangeTakesItsNormsAndALostResourcePartGivesItsRowsByKind)
{
    const QString rows = expected();
    const QByteArray sbor = lost->key.mid(1, 3);
    zamena::Choice c;
    c.range = zamena::All;
    EXPECT_EQ(built(c), rows);
    c.range = zamena::Chosen;
    c.chosen = {{lost->key.left(1), sbor, QByteArray()}};
    EXPECT_EQ(built(c), rows);
    // A chosen collection that holds no norm to report leaves the root alone: no element for an
    // empty collection is written.
    c.chosen = {{lost->key.left(1), QByteArray("\x11\x11\x11"), QByteArray()}};
    EXPECT_EQ(built(c), QStringLiteral("0 []\n"));
    c.range = zamena::Categories;
    c.flags = QStringLiteral("1000000000");
    EXPECT_EQ(built(c), rows);
    c.flags = QStringLiteral("0111111111");
    EXPECT_EQ(built(c), QStringLiteral("0 []\n"));
    // The current collection holds materials: no unit rate is taken.
    c.range = zamena::Current;
    EXPECT_EQ(built(c), QStringLiteral("0 []\n"));
}

// The first two consumptions of a norm swapped in the second base: each row
// is matched by its code and differs, so both are written with both sides.
TEST_F(ResursPartyRun, AMatchedRowWhoseConsumptionDiffersIsWrittenWithBothSides)
{
    // Read before the swap, since the expected text needs the original consumptions.
    const std::vector<SwappableNorm> found = swappable();
    ASSERT_FALSE(found.empty());
    const SwappableNorm& swapped = found.front();
    swapFirstTwo(swapped.norm->key);
    zamena::Choice c;
    c.range = zamena::Chosen;
    // Choosing the one collection keeps the lost norm, which lies in another one, out of the tree.
    // The swapped norm is then the single norm expected.
    c.chosen = {{swapped.norm->key.left(1), swapped.norm->key.mid(1, 3), QByteArray()}};
    EXPECT_EQ(built(c),
              QStringLiteral("0 []\n1 [] Name=") + collectionName(swapped.norm->key) + u'\n' + swappedNorm(swapped));
}

// Two norms of one collection whose first two rows share a resource, both
// swapped: the shared resource is named alike in either norm's rows, read
// whole (the norms in the resource book) or in brief (neither base has one).
TEST_F(ResursPartyRun, AResourceInTheDifferingRowsOfTwoNormsIsNamedInBoth)
{
    // Two rounds over the same bases, first with the resource book and then without it. The second
    // round removes the file from the copy and from the open base, so neither side can fall back
    // on the other's.
    for (bool book : {true, false}) {
        SCOPED_TRACE(book ? "with the resource book" : "without it");
        if (!book) {
            ASSERT_TRUE(QFile::remove(other + QStringLiteral("/resursy.dbf")));
            dropResourceBook();
        }
        // Read again in each round: the pointers and rows of one round must not be carried into
        // the next, where the book is gone.
        const std::vector<SwappableNorm> found = swappable();
        const SwappableNorm *a = nullptr, *b = nullptr;
        // Looks for the first pair in one collection. The loops end as soon as `b` is set, and as
        // i < j the norm `a` comes before `b` in the list, the order in which the tree is expected
        // to have them.
        for (size_t i = 0; i < found.size() && !b; ++i)
            for (size_t j = i + 1; j < found.size() && !b; ++j) {
                const SwappableNorm &x = found[i], &y = found[j];
                if (x.norm->key.left(4) != y.norm->key.left(4))
                    continue;
                // Either of the first two rows of one norm may hold the shared resource in either
                // of the first two rows of the other, hence four comparisons.
                for (size_t k : {0, 1})
                    for (size_t l : {0, 1})
                        if (x.rows[k].Kod == y.rows[l].Kod)
                            a = &x, b = &y;
            }
        ASSERT_TRUE(a && b) << "two norms of one collection sharing a resource in their first two rows";
        swapFirstTwo(a->norm->key);
        swapFirstTwo(b->norm->key);
        zamena::Choice c;
        c.range = zamena::Chosen;
        c.chosen = {{a->norm->key.left(1), a->norm->key.mid(1, 3), QByteArray()}};
        // One collection element covers both norms. The rows come from swappedNorm, which looks
        // the codes up by key, so the shared resource must be named alike in both.
        EXPECT_EQ(built(c), QStringLiteral("0 []\n1 [] Name=") + collectionName(a->norm->key) + u'\n' +
                                swappedNorm(*a) + swappedNorm(*b));
        // As they were for the next case.
        swapFirstTwo(a->norm->key);
        swapFirstTwo(b->norm->key);
    }
}

// Follows the command from the dialogs to the library: two cancels first, then a good run and then
// a failing library. The window's current position and collection are compared with their values
// from before.
TEST_F(ResursPartyRun, TheCommandTakesTheRangeAndTheSecondBaseAndHandsTheTreeOver)
{
    MainWindowState& state = part<MainWindowState>();
    RecordingLibrary library;
    PositionState& position = part<PositionState>();
    const QString kod = position.Normativ.Kod;
    const QByteArray curSbor = part<SbornikState>().CurSbornik.SBOR;

    // The dialog cancelled; the base chooser cancelled.
    EXPECT_EQ(TForm1CompareResursParty(*form, library).CompareResursPartyItem1Click(dialogs), -1);
    // The parameters are recorded even though the dialog was cancelled, so the checks can stand on
    // the first run.
    EXPECT_EQ(dialogs.zamenaParams.caption, QStringLiteral("Сравнение ресурсных частей"));
    EXPECT_EQ(dialogs.zamenaParams.switchCaption, QStringLiteral("Использовать исходную базу"));
    EXPECT_EQ(dialogs.zamenaParams.section, QStringLiteral("PrintTableZamenaResurs"));
    // The switch for the second base is shown ticked but cannot be changed, as this command has
    // nothing to compare without that base.
    EXPECT_TRUE(dialogs.zamenaParams.switchOn && !dialogs.zamenaParams.switchEnabled &&
                dialogs.zamenaParams.switchVisible);
    // An empty list is an accepted dialog; the range itself is read from the settings file. With
    // `answer` reset, the base chooser is what cancels this run.
    dialogs.zamenaChosen = std::vector<stSborniki>{};
    dialogs.answer.reset();
    EXPECT_EQ(TForm1CompareResursParty(*form, library).CompareResursPartyItem1Click(dialogs), -1);
    EXPECT_TRUE(library.calls.isEmpty());

    // All collections from the section; the second base kept.
    WIniFile().WriteInteger(state.IniFileName, QStringLiteral("PrintTableZamenaResurs"), QStringLiteral("VidDiapason"),
                            1);
    dialogs.answer = second;
    EXPECT_EQ(TForm1CompareResursParty(*form, library).CompareResursPartyItem1Click(dialogs), 1);
    ASSERT_EQ(library.calls.size(), 1);
    EXPECT_EQ(library.calls[0][2], QStringLiteral("NBRplNorms.xml"));
    // The tree handed to the library is the one the building step gives for all collections, so
    // the command adds nothing of its own.
    EXPECT_EQ(library.trees[0], expected());
    // The second base chosen on the way is kept for the next time, as in the two-base comparison.
    EXPECT_EQ(SecondBase::Read(state.IniFileName).base.PathNB, second.base.PathNB);
    EXPECT_EQ(position.Normativ.Kod, kod);
    EXPECT_EQ(part<SbornikState>().CurSbornik.SBOR, curSbor);

    library.succeed = false;
    ui.messages.expect(QStringLiteral("Ошибка при выпуске формы"));
    EXPECT_EQ(TForm1CompareResursParty(*form, library).CompareResursPartyItem1Click(dialogs), 0);
}

// The print of replacement tables over a history planted in demo G: one
// norm with a resource replaced by one of another consumption and another
// resource changed to itself.
class ZamenaPrintRun : public ResursPartyRun {
protected:
    static PositionKey keyOf(const QByteArray& stored) { return testing_support::keyOfStored(stored); }
    std::vector<WNormBase::stRV> resursRows(const QByteArray& norm)
    {
        // The rows of a norm in the open base, read through the shared helper. It hides the longer
        // way of opening a reader as used by the parent class.
        return testing_support::resursPartRows(*form, norm);
    }
    QString built(const zamena::Choice& choice, bool* noHistory = nullptr)
    {
        // Hides the parent's `built`: the tests of this class build the print of the replacement
        // tables, not the comparison of resource parts.
        RecordingLibrary library; // the tree only
        const std::unique_ptr<CcReportElement> tree =
            TForm1PrintTableZamenaResurs(*form, library).BuildPrintTableZamenaResurs(choice, noHistory);
        return tree ? testing_support::treeText(*tree) : QStringLiteral("none");
    }
};

// A replacement is a chain from an original resource to the present one. The row whose chain
// starts at another material must be listed; the row whose chain starts and ends at the same
// resource must not, though it has a record.
TEST_F(ZamenaPrintRun, OnlyARowWhoseChainStartedElsewhereIsListedWithItsReplacedResource)
{
    const basegen::Position& norm = *lost;
    const std::vector<WNormBase::stRV> rows = resursRows(norm.key);
    ASSERT_GE(rows.size(), 3u);
    // A material the norm does not hold, as the replaced resource.
    const basegen::Position* outside = nullptr;
    // Searches for a material that is none of the norm's rows, comparing stored keys. A material
    // the norm already holds could be listed for another reason than the planted record.
    for (const basegen::Position& m : materials) {
        bool in = false;
        for (const WNormBase::stRV& r : rows)
            in |= PositionKey(r.TIP, r.SBOR, r.TABL, r.POZ).Stored() == m.key;
        if (!in) {
            outside = &m;
            break;
        }
    }
    ASSERT_TRUE(outside);
    const WNormBase::stRV& r0 = rows[0];
    const WNormBase::stRV& r1 = rows[1];
    {
        MainWindowState& state = part<MainWindowState>();
        // The history object lives in its own block, so it is closed before the tree is built and
        // the records are there for the run to read.
        WZamenaResurs h(state.Base, state.CommonDll.get());
        ASSERT_TRUE(h.IsOpen());
        const PositionKey n = keyOf(norm.key);
        // The arguments are the norm, the replaced resource with its consumption and then the new
        // resource with its own. r0 is a row that the norm really has, so the chain ends in a
        // present row.
        h.AddReplacement(n, keyOf(outside->key), QStringLiteral("1.5"), PositionKey(r0.TIP, r0.SBOR, r0.TABL, r0.POZ),
                         r0.sRash);
        h.AddZamenaResursEx(n, PositionKey(r1.TIP, r1.SBOR, r1.TABL, r1.POZ), r1.sRash,
                            PositionKey(r1.TIP, r1.SBOR, r1.TABL, r1.POZ), r1.sRash);
    }
    zamena::Choice c;
    c.range = zamena::All;
    // The counts below rest on the first figure of a line, which is its depth: 1 for collections,
    // 2 for norms and 3 for rows. A count of one on each level means that r1 was not listed.
    const QString text = built(c);
    // One collection, one norm, one row: r0 against the outside material.
    EXPECT_EQ(text.count(QStringLiteral("\n1 [] ")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("\n2 [] ")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("\n3 [] ")), 1) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Code=") + srcNorm(norm.key))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Name=") + collectionName(norm.key))) << text.toStdString();
    // The key of the row's resource, each part filled with blanks to three bytes, as srcNorm
    // compares it with the stored keys.
    const QByteArray r0Key =
        r0.TIP + r0.SBOR.leftJustified(3, ' ') + r0.TABL.leftJustified(3, ' ') + r0.POZ.leftJustified(3, ' ');
    EXPECT_TRUE(text.contains(QStringLiteral("GESNCode=") + srcNorm(outside->key) + QStringLiteral("; GESNName=")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("GESNRash=1.5; GESNUnit=")));
    // The replaced material's own name, and the collection number as its printable code shows it.
    EXPECT_TRUE(text.contains(outside->name.trimmed())) << text.toStdString();
    // The part of the code before the first dash without its leading letters: Е01-01-001-01 gives
    // 01.
    const QString number = norm.code.section(u'-', 0, 0).remove(QRegularExpression(QStringLiteral("^\\D+")));
    EXPECT_TRUE(text.contains(QStringLiteral("SbornikNumber=") + number + u'\n')) << norm.code.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TERCode=") + srcNorm(r0Key) + QStringLiteral("; TERName=")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TERRash=") + r0.sRash + QStringLiteral("; TERUnit=") + r0.EdIzm))
        << text.toStdString();
    // Another category: nothing but the root.
    c.range = zamena::Categories;
    // The flags leave out the first category alone, the one the norm belongs to. The result is the
    // bare root, not a missing tree.
    c.flags = QStringLiteral("0111111111");
    EXPECT_EQ(built(c), QStringLiteral("0 []\n"));
}

// Three norms of two collections each get one row replaced from a material
// they do not hold: ranges 0, 2 and 3 give exactly the tree written from the
// planted records, the rows and the materials, norms in base order under
// their collections.
TEST_F(ZamenaPrintRun, EachRangeGivesTheTreeOfItsPlantedNorms)
{
    // Two norms of the lost norm's collection in different tables, one of another collection of its type letter.
    std::vector<const basegen::Position*> planted{lost};
    // `other` is here a norm of another collection and hides the fixture's path of the same name.
    const basegen::Position* other = nullptr;
    for (const basegen::Position& p : norms) {
        if (p.resources < 1 || &p == missing || &p == lost)
            continue;
        // The second norm shares the collection but not the table. It thus comes under the same
        // collection element, while the third one needs an element of its own.
        if (planted.size() == 1 && p.key.left(4) == lost->key.left(4) && p.key.mid(4, 3) != lost->key.mid(4, 3))
            planted.push_back(&p);
        else if (!other && p.key.left(1) == lost->key.left(1) && p.key.mid(1, 3) != lost->key.mid(1, 3))
            other = &p;
    }
    ASSERT_EQ(planted.size(), 2u);
    ASSERT_TRUE(other);
    // The order is fixed: entries 0 and 1 belong to the lost norm's collection and entry 2 to the
    // other one. The expected trees further down choose their norms by these indexes.
    planted.push_back(other);

    struct Row {
        QByteArray norm;
        WNormBase::stRV row;
        const basegen::Position* from = nullptr;
    };
    std::vector<Row> rows;
    // For each planted norm its last row is taken as the present resource, and the first material
    // the norm does not hold as the one replaced.
    for (const basegen::Position* p : planted) {
        const std::vector<WNormBase::stRV> own = resursRows(p->key);
        ASSERT_FALSE(own.empty());
        for (const basegen::Position& m : materials) {
            bool in = false;
            for (const WNormBase::stRV& r : own)
                in |= PositionKey(r.TIP, r.SBOR, r.TABL, r.POZ).Stored() == m.key;
            if (!in) {
                rows.push_back({p->key, own.back(), &m});
                break;
            }
        }
    }
    // Without this check a norm that found no outside material would shift the indexes used below.
    ASSERT_EQ(rows.size(), planted.size());
    {
        MainWindowState& state = part<MainWindowState>();
        WZamenaResurs h(state.Base, state.CommonDll.get());
        ASSERT_TRUE(h.IsOpen());
        for (const Row& r : rows)
            h.AddReplacement(keyOf(r.norm), keyOf(r.from->key), QStringLiteral("0.25"),
                             PositionKey(r.row.TIP, r.row.SBOR, r.row.TABL, r.row.POZ), r.row.sRash);
    }
    // Names and units as the open base's tables give them.
    WNormBase reader(*form);
    // A reader over the open base gives names and units in the same form as the rows. It has to
    // stay open until all expected trees have been put together.
    reader.SetInstall(part<MainWindowState>().Install);
    reader.SetRayon(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QString());
    ASSERT_TRUE(reader.Open());
    const auto nameOf = [&reader](const QByteArray& key) {
        QByteArray kei;
        bool found = false;
        return reader.GetPositionNaim(keyOf(key), kei, found);
    };
    // The unit belongs to the position found last, so FindPoz must come right before it.
    const auto unitOf = [&reader](const QByteArray& key) {
        EXPECT_TRUE(reader.FindPoz(keyOf(key)));
        return reader.GetEdIzmPoz();
    };
    const auto collection = [this](const QByteArray& key) {
        const basegen::Position* p = nullptr;
        for (const basegen::Position& n : norms)
            if (n.key == key)
                p = &n;
        // Name and number of the collection come from one of its norms. The key passed in is
        // always that of a planted norm, so the search finds it.
        const QString number = p->code.section(u'-', 0, 0).remove(QRegularExpression(QStringLiteral("^\\D+")));
        return QStringLiteral("1 [] Name=%1; SbornikNumber=%2\n").arg(collectionName(key), number);
    };
    // The norms in key order.
    const auto tree = [&](std::vector<size_t> which) {
        // The norms are put in key order here, whatever the order of the indexes passed in,
        // because the run goes through the base in that order.
        std::sort(which.begin(), which.end(), [&rows](size_t a, size_t b) { return rows[a].norm < rows[b].norm; });
        QString text = QStringLiteral("0 []\n");
        QByteArray last;
        for (size_t i : which) {
            const Row& r = rows[i];
            // A collection line is written when the first four bytes of the key change, so two
            // norms of one collection share it.
            if (r.norm.left(4) != last)
                text += collection(r.norm);
            last = r.norm.left(4);
            const QByteArray rowKey = CodePage::toOem(CodePage::fromOem(r.row.TIP).toUpper()) +
                                      r.row.SBOR.leftJustified(3, ' ') + r.row.TABL.leftJustified(3, ' ') +
                                      r.row.POZ.leftJustified(3, ' ');
            text += QStringLiteral("2 [] Code=%1; Name=%2\n").arg(srcNorm(r.norm), nameOf(r.norm));
            // The consumption 0.25 on the ГЭСН side is the planted one; name, unit and consumption
            // on the ТЕР side come from the norm's own row.
            text += QStringLiteral("3 [] GESNCode=%1; GESNName=%2; GESNRash=0.25; GESNUnit=%3; TERCode=%4; "
                                   "TERName=%5; TERRash=%6; TERUnit=%7\n")
                        .arg(srcNorm(r.from->key), nameOf(r.from->key), unitOf(r.from->key), srcNorm(rowKey),
                             r.row.Naim, r.row.sRash, r.row.EdIzm);
        }
        return text;
    };
    // All three texts are made before the reader is closed, since the lambdas read from it.
    const QString both = tree({0, 1}), otherOnly = tree({2});
    const QString all = tree({0, 1, 2});
    reader.Close();

    zamena::Choice c;
    c.range = zamena::Chosen;
    c.chosen = {{lost->key.left(1), lost->key.mid(1, 3), QByteArray()}};
    EXPECT_EQ(built(c), both);
    // Adding the second collection to the list must give the same tree as all planted norms
    // together, which the category range below gives as well.
    c.chosen.push_back({other->key.left(1), other->key.mid(1, 3), QByteArray()});
    EXPECT_EQ(built(c), all);
    c.range = zamena::Categories;
    c.flags = QStringLiteral("1000000000");
    EXPECT_EQ(built(c), all);
    c.flags = QStringLiteral("0111111111");
    EXPECT_EQ(built(c), QStringLiteral("0 []\n"));
    // The window's current collection: the other norm's, then the lost norm's.
    SbornikState::tSbornik& current = part<SbornikState>().CurSbornik;
    // The current collection is changed directly in the form's state and put back at the end of
    // the test. The chosen list is still filled but has no say under this range.
    const SbornikState::tSbornik was = current;
    c.range = zamena::Current;
    current.TIP = other->key.left(1);
    current.SBOR = other->key.mid(1, 3);
    EXPECT_EQ(built(c), otherOnly);
    current.TIP = lost->key.left(1);
    current.SBOR = lost->key.mid(1, 3);
    EXPECT_EQ(built(c), both);
    current = was;
}

TEST_F(ZamenaPrintRun, WithoutAHistoryTheRunSaysSoAndBuildsNothing)
{
    // The window keeps its own copy open; the run reads the base afresh.
    ASSERT_TRUE(QFile::exists(mine("r_zamena.dbf")));
    // The base was opened with the history present and then loses the file. The run must therefore
    // look at the folder anew and not at what the window still holds.
    ASSERT_TRUE(QFile::remove(mine("r_zamena.dbf")));
    bool noHistory = false;
    zamena::Choice c;
    c.range = zamena::All;
    // "none" stands for a null tree. The flag tells this case apart from others that build
    // nothing, so the command can say why.
    EXPECT_EQ(built(c, &noHistory), QStringLiteral("none"));
    EXPECT_TRUE(noHistory);
}

TEST_F(ZamenaPrintRun, TheCommandHandsTheTreeOverOrSaysTheBaseHasNoHistory)
{
    RecordingLibrary library;
    PositionState& position = part<PositionState>();
    const QString kod = position.Normativ.Kod;
    const QByteArray curSbor = part<SbornikState>().CurSbornik.SBOR;

    // The dialog cancelled: nothing handed over.
    EXPECT_EQ(TForm1PrintTableZamenaResurs(*form, library).PrintTableZamenaResursItem1Click(dialogs), -1);
    EXPECT_EQ(dialogs.zamenaParams.caption, QStringLiteral("Выпуск таблиц замены ресурсов"));
    EXPECT_EQ(dialogs.zamenaParams.switchCaption, QStringLiteral("Дополнительно выводить замену для ФЕР"));
    // The section is the one the comparison of resource parts uses too, so both commands share the
    // stored range.
    EXPECT_EQ(dialogs.zamenaParams.section, QStringLiteral("PrintTableZamenaResurs"));
    // Here the switch is off at first and can be changed, in contrast to the comparison of
    // resource parts, where it is fixed on.
    EXPECT_TRUE(!dialogs.zamenaParams.switchOn && dialogs.zamenaParams.switchEnabled &&
                dialogs.zamenaParams.switchVisible);
    EXPECT_TRUE(library.calls.isEmpty());

    // A history without a listed row: the root alone goes to the library.
    dialogs.zamenaChosen = std::vector<stSborniki>{};
    // An accepted dialog without planted records: a tree of the root alone still counts as issued,
    // and the result is 1.
    EXPECT_EQ(TForm1PrintTableZamenaResurs(*form, library).PrintTableZamenaResursItem1Click(dialogs), 1);
    ASSERT_EQ(library.calls.size(), 1);
    EXPECT_EQ(library.calls[0][2], QStringLiteral("NBRplNorms.xml"));
    EXPECT_EQ(library.trees[0], QStringLiteral("0 []\n"));
    EXPECT_EQ(position.Normativ.Kod, kod);
    EXPECT_EQ(part<SbornikState>().CurSbornik.SBOR, curSbor);

    library.succeed = false;
    ui.messages.expect(QStringLiteral("Ошибка при выпуске формы"));
    EXPECT_EQ(TForm1PrintTableZamenaResurs(*form, library).PrintTableZamenaResursItem1Click(dialogs), 0);

    // No history: its box and nothing handed over.
    ASSERT_TRUE(QFile::remove(mine("r_zamena.dbf")));
    library.succeed = true;
    ui.messages.expect(QStringLiteral("В текущей нормативной базе нет протокола замены ресурсов."));
    EXPECT_EQ(TForm1PrintTableZamenaResurs(*form, library).PrintTableZamenaResursItem1Click(dialogs), 0);
    // Two calls in all, the good one and the failing one; the run without a history has added
    // none.
    EXPECT_EQ(library.calls.size(), 2);

    // The ФЕР switch stored on: the second base is chosen first; its cancel ends the command.
    WIniFile().WriteInteger(part<MainWindowState>().IniFileName, QStringLiteral("PrintTableZamenaResurs"),
                            QStringLiteral("bUseEtalonNB"), 1);
    dialogs.answer.reset();
    // The switch is read from the settings file after the dialog. As it asks for a second base and
    // the chooser cancels, the command ends before anything is built.
    EXPECT_EQ(TForm1PrintTableZamenaResurs(*form, library).PrintTableZamenaResursItem1Click(dialogs), -1);
    EXPECT_EQ(library.calls.size(), 2);
}

// The same history stands in both bases, so for the replaced material the second base names the
// same new resource, and that fills the ФЕР side. Without the history there the row remains and
// loses that side only.
TEST_F(ZamenaPrintRun, TheFerSideShowsWhereTheSecondBasesHistoryReplacesTheSameResource)
{
    RecordingLibrary library;
    const basegen::Position& norm = *lost;
    const std::vector<WNormBase::stRV> rows = resursRows(norm.key);
    ASSERT_GE(rows.size(), 1u);
    const basegen::Position* outside = nullptr;
    for (const basegen::Position& m : materials) {
        bool in = false;
        for (const WNormBase::stRV& r : rows)
            in |= PositionKey(r.TIP, r.SBOR, r.TABL, r.POZ).Stored() == m.key;
        if (!in) {
            outside = &m;
            break;
        }
    }
    ASSERT_TRUE(outside);
    const WNormBase::stRV& r0 = rows[0];
    {
        // The records are written through the open base and the scope is closed before the files
        // are copied, so the copies hold them.
        MainWindowState& state = part<MainWindowState>();
        WZamenaResurs h(state.Base, state.CommonDll.get());
        ASSERT_TRUE(h.IsOpen());
        h.AddReplacement(keyOf(norm.key), keyOf(outside->key), QStringLiteral("1.5"),
                         PositionKey(r0.TIP, r0.SBOR, r0.TABL, r0.POZ), r0.sRash);
    }
    // The second base gets the same history: the material replaced there by r0 too.
    const QDir zen(root + QStringLiteral("/NB/DEMO_G/ZEN"));
    // The pattern takes the table together with any companion files of the same name, so the copy
    // does not pair a new table with older ones.
    for (const QString& name : zen.entryList({QStringLiteral("r_zamena.*")}, QDir::Files)) {
        // QFile::copy does not overwrite, so the file that came with the base copy must go first.
        QFile::remove(theirs(name.toLatin1().constData()));
        ASSERT_TRUE(QFile::copy(zen.filePath(name), theirs(name.toLatin1().constData()))) << name.toStdString();
    }
    zamena::Choice c;
    c.range = zamena::All;
    // Called twice, before and after the history is removed from the second base. The null in the
    // middle shows that the flag for a missing history is optional.
    auto build = [&] {
        const std::unique_ptr<CcReportElement> tree =
            TForm1PrintTableZamenaResurs(*form, library).BuildPrintTableZamenaResurs(c, nullptr, &second);
        return tree ? testing_support::treeText(*tree) : QStringLiteral("none");
    };
    const QString text = build();
    // The attribute on the root marks a tree that has the ФЕР side.
    EXPECT_TRUE(text.startsWith(QStringLiteral("0 [] UseEtalonNB=1\n"))) << text.toStdString();
    const QByteArray r0Key =
        r0.TIP + r0.SBOR.leftJustified(3, ' ') + r0.TABL.leftJustified(3, ' ') + r0.POZ.leftJustified(3, ' ');
    EXPECT_TRUE(text.contains(QStringLiteral("FERCode=") + srcNorm(r0Key).trimmed())) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("; FERRash=") + r0.sRash + QStringLiteral("; FERUnit=") + r0.EdIzm))
        << text.toStdString();
    // One row is listed, so the attribute may appear once.
    EXPECT_EQ(text.count(QStringLiteral("FERName=")), 1);
    // A second base without its history: the row still, no ФЕР side.
    for (const QString& name : zen.entryList({QStringLiteral("r_zamena.*")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(theirs(name.toLatin1().constData())));
    const QString plain = build();
    EXPECT_EQ(plain.count(QStringLiteral("\n3 [] ")), 1) << plain.toStdString();
    // The short text FER matches the code, name, consumption and unit of that side alike, so none
    // of them may be left, not even empty.
    EXPECT_FALSE(plain.contains(QStringLiteral("FER"))) << plain.toStdString();
    EXPECT_FALSE(QFile::exists(theirs("r_zamena.dbf"))) << "nothing created in the second base";
}

// The additions to the replacement tables, the copy as previous edition:
// each norm's history planted by hand, the expected lines written from the
// planted records and the norms' own rows.
class ZamenaAddonRun : public ZamenaPrintRun {
protected:
    // One planted replacement as the expected lines need it: the norm, the present row and the
    // replaced material. `from` stays null if no such material was found, and the tests check it.
    struct Planted {
        const basegen::Position* norm = nullptr;
        WNormBase::stRV row;                     // the row the replacement ends in
        const basegen::Position* from = nullptr; // a material the norm does not hold
    };
    // Chooses the data of a replacement but writes nothing; `replace` puts it into a history. The
    // same Planted can therefore go into either edition's history with different consumptions.
    Planted plant(const basegen::Position& norm)
    {
        Planted p;
        p.norm = &norm;
        const std::vector<WNormBase::stRV> rows = resursRows(norm.key);
        EXPECT_FALSE(rows.empty());
        // The failure is already recorded by the EXPECT; the early return keeps rows[0] from being
        // read out of an empty list.
        if (rows.empty())
            return p;
        p.row = rows[0];
        for (const basegen::Position& m : materials) {
            bool in = false;
            for (const WNormBase::stRV& r : rows)
                in |= PositionKey(r.TIP, r.SBOR, r.TABL, r.POZ).Stored() == m.key;
            if (!in) {
                p.from = &m;
                break;
            }
        }
        EXPECT_TRUE(p.from);
        return p;
    }
    static void replace(WZamenaResurs& h, const Planted& p, const QString& rash)
    {
        // `rash` is the consumption of the replaced material. Varying it between the two histories
        // is what makes a replacement a changed one.
        h.AddReplacement(keyOf(p.norm->key), keyOf(p.from->key), rash,
                         PositionKey(p.row.TIP, p.row.SBOR, p.row.TABL, p.row.POZ), p.row.sRash);
    }
    void copyHistoryToTheEdition()
    {
        // Copies the history of the open base as it stands at the moment of the call. Records
        // added later are then in the open base alone.
        const QDir zen(root + QStringLiteral("/NB/DEMO_G/ZEN"));
        for (const QString& name : zen.entryList({QStringLiteral("r_zamena.*")}, QDir::Files)) {
            QFile::remove(theirs(name.toLatin1().constData()));
            ASSERT_TRUE(QFile::copy(zen.filePath(name), theirs(name.toLatin1().constData()))) << name.toStdString();
        }
    }
    static void setBasket(const QString& path, const QByteArray& key)
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // Marks all rows of the position with К. The loop can move on in its head, as nothing is
        // deleted here.
        for (t.First(); !t.Eof(); t.Next())
            if (testing_support::storedKeyOf(t) == key) {
                t.Edit();
                t.FieldByName(u"STATUS").SetAsString(CodePage::toOem(u"К"));
                t.Post();
            }
        t.Close();
    }
    // The norm's line and its one row, as the tree text writes them.
    QString normLines(const Planted& p, const QString& state, const QString& code, const QString& rash)
    {
        // Builds the expected lines of one norm with one row. The caller passes the norm's code,
        // since a Delete norm is written without its padding.
        const QByteArray rowKey = p.row.TIP + p.row.SBOR.leftJustified(3, ' ') + p.row.TABL.leftJustified(3, ' ') +
                                  p.row.POZ.leftJustified(3, ' ');
        return QStringLiteral("2 [] Code=%1; State=%2\n").arg(code, state) +
               QStringLiteral("3 [] GESNCode=%1; GESNRash=%2; GESNUnit=%3; TERCode=%4; TERRash=%5; TERUnit=%6\n")
                   .arg(srcNorm(p.from->key), rash, unitName(p.from->kei), srcNorm(rowKey), p.row.sRash, p.row.EdIzm);
    }
    QString unitName(const QByteArray& kei) const
    {
        for (const basegen::Unit& u : plan.units)
            if (u.code == kei)
                return u.name;
        return {};
    }
    QString built(const zamena::Choice& choice)
    {
        // Hides the builders of the parent classes; here it is the additions against `second` that
        // are built.
        RecordingLibrary library; // the tree only
        const std::unique_ptr<CcReportElement> tree =
            TForm1VypuskDopTableZamenaResurs(*form, library).BuildVypuskDopTableZamenaResurs(choice, second);
        return tree ? testing_support::treeText(*tree) : QStringLiteral("none");
    }
    // The lines below the collections, in their order.
    static QString normsOf(const QString& text)
    {
        // Keeps the norm and row lines and drops the root and the collections. The tests can then
        // compare the norms in order without working out under which collection elements each pass
        // puts them.
        QString out;
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
            if (line.startsWith(u"2 ") || line.startsWith(u"3 "))
                out += line + u'\n';
        return out;
    }
};

// The generated edition's own replacements of norms the open base's history
// lacks: each a "Delete" norm with its one row, over every, the chosen and
// the current collection; its basket norms never.
TEST_F(ZamenaAddonRun, TheGeneratedEditionsOwnReplacementsAreDeleteNorms)
{
    // The generated edition is written over the plain copy, with the last argument asking for
    // replacements of its own. The open base's history does not have them, so they count as
    // deleted.
    const QList<basegen::EditionChange> changes =
        basegen::writeEdition(other, root + QStringLiteral("/NB/DEMO_G"), 8, true);
    QSet<QByteArray> basket, gone;
    QList<QByteArray> added;
    for (const basegen::EditionChange& c : changes) {
        // The list of changes is sorted into three groups: norms with an added replacement,
        // deleted positions and those marked К. The last two are left out of the expected norms.
        if (c.kind == basegen::EditionChange::ZamenaAdded)
            added << c.key;
        else if (c.kind == basegen::EditionChange::Deleted)
            gone << c.key;
        else if (c.kind == basegen::EditionChange::Status && c.after == CodePage::toOem(u"К"))
            basket << c.key;
    }
    // The expected norms are wanted in key order, the order in which the run lists them.
    std::sort(added.begin(), added.end());
    // The edition's rows of a norm.
    WNormBase edition(*form);
    // Opened by path and type and not through the window's record, because the rows wanted are
    // those of the edition.
    edition.SetPath(second.base.PathNB, second.base.TipNB, second.base.PathDop);
    edition.SetRayon(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("01"), QString());
    ASSERT_TRUE(edition.Open());
    struct Gone {
        QByteArray key;
        QString lines;
    };
    std::vector<Gone> expected;
    for (const QByteArray& key : added) {
        // The type letters of unit rates.
        const bool unitRate = QStringView(u"ЕЦУРЭ*КБТ").contains(CodePage::fromOem(key.left(1)).toUpper());
        // Three reasons to skip a norm: its type letter is not that of a unit rate, it is marked К
        // in the edition, or the edition has deleted it.
        if (!unitRate || basket.contains(key) || gone.contains(key))
            continue;
        std::vector<WNormBase::stRV> rows;
        edition.ReadResursParty(keyOf(key), rows, false, true);
        // The expected replacement goes from the first row to the second, so two rows are the
        // least a norm can have here.
        ASSERT_GE(rows.size(), 2u);
        const WNormBase::stRV &r0 = rows[0], &r1 = rows[1];
        const QByteArray k0 = PositionKey(r0.TIP, r0.SBOR, r0.TABL, r0.POZ).Stored(),
                         k1 = PositionKey(r1.TIP, r1.SBOR, r1.TABL, r1.POZ).Stored();
        ASSERT_NE(k0, k1);
        const basegen::Position* from = nullptr;
        for (const basegen::Position& p : plan.positions)
            if (p.key == k0)
                from = &p;
        ASSERT_TRUE(from);
        QString lines = QStringLiteral("2 [] Code=%1; State=Delete\n").arg(srcNorm(key).trimmed());
        // Each row that has the same resource and the same consumption as the second one is
        // listed, so a norm that holds the resource twice gets two lines.
        for (const WNormBase::stRV& r : rows)
            if (PositionKey(r.TIP, r.SBOR, r.TABL, r.POZ).Stored() == k1 && r.sRash == r1.sRash)
                lines += QStringLiteral("3 [] GESNCode=%1; GESNRash=1; GESNUnit=%2; TERCode=%3; TERRash=%4; "
                                        "TERUnit=%5\n")
                             .arg(srcNorm(k0), unitName(from->kei), srcNorm(k1), r.sRash, r.EdIzm);
        expected.push_back({key, lines});
    }
    edition.Close();
    // The checks below take the first and the last entry and their collections; with too few norms
    // they would say little.
    ASSERT_GE(expected.size(), 3u);
    // An empty argument means all norms, otherwise those whose key begins with the given four
    // bytes of type letter and collection.
    const auto deleted = [&expected](const QByteArray& sbornik) {
        QString text;
        for (const Gone& g : expected)
            if (sbornik.isEmpty() || g.key.left(4) == sbornik)
                text += g.lines;
        return text;
    };
    zamena::Choice c;
    c.range = zamena::All;
    const QString all = built(c);
    EXPECT_TRUE(all.startsWith(QStringLiteral("0 [] IsAddon=1\n"))) << all.toStdString();
    EXPECT_EQ(normsOf(all), deleted({}));
    const QByteArray first = expected.front().key.left(4);
    c.range = zamena::Chosen;
    c.chosen = {{first.left(1), first.mid(1, 3), QByteArray()}};
    EXPECT_EQ(normsOf(built(c)), deleted(first));
    SbornikState::tSbornik& current = part<SbornikState>().CurSbornik;
    const SbornikState::tSbornik was = current;
    const QByteArray last = expected.back().key.left(4);
    // The current collection is set from the last expected norm, whose key is the highest, and put
    // back after the check.
    current.TIP = last.left(1);
    current.SBOR = last.mid(1, 3);
    c.range = zamena::Current;
    EXPECT_EQ(normsOf(built(c)), deleted(last));
    current = was;
}

// Six norms stand for the six cases: a consumption changed, a replacement new here, one the same
// on both sides, one gone here and a basket norm on each side. Just three may be listed.
TEST_F(ZamenaAddonRun, NewChangedAndGoneReplacementsAreListedDeleteLastAndBasketsNever)
{
    std::vector<const basegen::Position*> picked;
    for (const basegen::Position& p : norms)
        if (p.resources >= 1 && &p != lost && &p != missing)
            picked.push_back(&p);
    ASSERT_GE(picked.size(), 6u);
    // The six are taken in key order, so the expected text can name them in the order of the walk
    // without sorting again.
    std::sort(picked.begin(), picked.end(), [](auto* a, auto* b) { return a->key < b->key; });
    const Planted changed = plant(*picked[0]), added = plant(*picked[1]), same = plant(*picked[2]),
                  gone = plant(*picked[3]), basketHere = plant(*picked[4]), basketThere = plant(*picked[5]);
    // A norm for which no outside material was found would be dereferenced further down.
    ASSERT_TRUE(changed.from && added.from && same.from && gone.from && basketHere.from && basketThere.from);
    MainWindowState& state = part<MainWindowState>();
    {
        // The edition's history: changed at 2.5, the same chain, gone, the basket there.
        WZamenaResurs h(state.Base, state.CommonDll.get());
        ASSERT_TRUE(h.IsOpen());
        replace(h, changed, QStringLiteral("2.5"));
        replace(h, same, QStringLiteral("1.5"));
        replace(h, gone, QStringLiteral("1.5"));
        replace(h, basketThere, QStringLiteral("1.5"));
    }
    // The edition's history is first written in the open base and then copied over. The open base
    // is brought to its own state afterwards by clearing and adding, so `same` keeps exactly the
    // same record on both sides.
    copyHistoryToTheEdition();
    {
        // The open base's: changed at 1.5, the same chain, added, the basket here.
        WZamenaResurs h(state.Base, state.CommonDll.get());
        // The old chain of `changed` must be cleared before the new one is added, or both would
        // stand in the history. `gone` and `basketThere` are cleared and not added again.
        ASSERT_TRUE(h.ClearZamenaPoz(keyOf(changed.norm->key)));
        ASSERT_TRUE(h.ClearZamenaPoz(keyOf(gone.norm->key)));
        ASSERT_TRUE(h.ClearZamenaPoz(keyOf(basketThere.norm->key)));
        replace(h, changed, QStringLiteral("1.5"));
        replace(h, added, QStringLiteral("1.5"));
        replace(h, basketHere, QStringLiteral("1.5"));
    }
    // The mark goes to the base where the norm's own history is: `basketHere` is new here and
    // would be an Add, `basketThere` is gone here and would be a Delete.
    setBasket(mine("o_poz.dbf"), basketHere.norm->key);
    setBasket(theirs("o_poz.dbf"), basketThere.norm->key);

    zamena::Choice c;
    c.range = zamena::All;
    const QString text = built(c);
    EXPECT_TRUE(text.startsWith(QStringLiteral("0 [] IsAddon=1\n"))) << text.toStdString();
    const QString rash = QStringLiteral("1.5");
    // Changed and added norms come first in key order, the deleted one after them, although its
    // key might fall between them in another choice.
    const QString expected = normLines(changed, QStringLiteral("Change"), srcNorm(changed.norm->key), rash) +
                             normLines(added, QStringLiteral("Add"), srcNorm(added.norm->key), rash) +
                             normLines(gone, QStringLiteral("Delete"), srcNorm(gone.norm->key).trimmed(), rash);
    EXPECT_EQ(normsOf(text), expected) << text.toStdString();
    // The passes write their collections each: the Delete norm under one of its own.
    const bool oneCollection = changed.norm->key.left(4) == added.norm->key.left(4);
    // The deleted norm gets a collection element from its own pass. With the changed and the added
    // norm in one collection that makes two elements, otherwise three.
    EXPECT_EQ(text.count(QStringLiteral("\n1 [] ")), oneCollection ? 2 : 3) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Name=") + collectionName(gone.norm->key))) << text.toStdString();

    // Another category: the root alone.
    c.range = zamena::Categories;
    c.flags = QStringLiteral("0111111111");
    EXPECT_EQ(built(c), QStringLiteral("0 [] IsAddon=1\n"));

    // An edition without its history: no Delete norm, every norm of the open base's history added; nothing created
    // there.
    for (const QString& name : QDir(other + QStringLiteral("/ZEN")).entryList({QStringLiteral("r_zamena.*")}))
        ASSERT_TRUE(QFile::remove(theirs(name.toLatin1().constData())));
    // Without a history there is nothing to compare with, so `changed` and `same` turn into
    // additions too. `gone` has no record here and drops out, and the norm marked К in the open
    // base stays away as before.
    c.range = zamena::All;
    const QString alone = built(c);
    EXPECT_EQ(normsOf(alone), normLines(changed, QStringLiteral("Add"), srcNorm(changed.norm->key), rash) +
                                  normLines(added, QStringLiteral("Add"), srcNorm(added.norm->key), rash) +
                                  normLines(same, QStringLiteral("Add"), srcNorm(same.norm->key), rash))
        << alone.toStdString();
    EXPECT_FALSE(QFile::exists(theirs("r_zamena.dbf")));
}

// The choosers write into the window's own records, as the hooks do here. Each way out, early or
// late, must leave the base, the region and the position as they were.
TEST_F(ZamenaAddonRun, TheCommandChoosesTheEditionAndTheRangeAndKeepsTheWindowsRecords)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    // A copy by value: the hook changes state.Install itself, and a reference would change with
    // it.
    const MainWindowState::stInstall install = state.Install;
    const QString rayon = regions.CurRayon.RAYON;
    PositionState& position = part<PositionState>();
    const QString kod = position.Normativ.Kod;
    dialogs.onBase = [&] { state.Install = second.base; };
    dialogs.regions.onRegion = [&] { regions.CurRayon = second.rayon; };
    RecordingLibrary library;
    // Checks three records of the window. It is called after the runs that get past the base
    // chooser, where there is something to put back.
    const auto unchanged = [&] {
        EXPECT_EQ(state.Install.PathNB, install.PathNB);
        EXPECT_EQ(regions.CurRayon.RAYON, rayon);
        EXPECT_EQ(position.Normativ.Kod, kod);
    };
    TForm1VypuskDopTableZamenaResurs command(*form, library);

    // The base chooser, the region chooser, the range dialog cancelled.
    EXPECT_EQ(command.VypuskDopTableZamenaResursItem1Click(dialogs), -1);
    dialogs.bases = {1};
    // The base is chosen and the region cancelled, so the hook for the base has run while that for
    // the region has not.
    dialogs.regions.answers = {-1};
    EXPECT_EQ(command.VypuskDopTableZamenaResursItem1Click(dialogs), -1);
    unchanged();
    dialogs.bases = {1};
    // Both choosers answer, and the range dialog cancels, because `zamenaChosen` is still unset.
    // By then both records of the window have been overwritten and must be restored.
    dialogs.regions.answers = {1};
    EXPECT_EQ(command.VypuskDopTableZamenaResursItem1Click(dialogs), -1);
    unchanged();
    EXPECT_EQ(dialogs.zamenaParams.caption, QStringLiteral("Выпуск таблиц замены ресурсов"));
    EXPECT_EQ(dialogs.zamenaParams.section, QStringLiteral("PrintDopTableZamenaResurs"));
    // The switch is hidden here, unlike in the plain print, which shows the same dialog with it.
    EXPECT_TRUE(!dialogs.zamenaParams.switchOn && dialogs.zamenaParams.switchEnabled &&
                !dialogs.zamenaParams.switchVisible);
    EXPECT_TRUE(library.calls.isEmpty());

    // Accepted: the root alone (no history differs) with the template; a failing library.
    dialogs.bases = {1};
    dialogs.regions.answers = {1};
    dialogs.zamenaChosen = std::vector<stSborniki>{};
    EXPECT_EQ(command.VypuskDopTableZamenaResursItem1Click(dialogs), 1);
    unchanged();
    ASSERT_EQ(library.calls.size(), 1);
    EXPECT_EQ(library.calls[0][2], QStringLiteral("NBRplNorms.xml"));
    // The root carries its mark even though nothing differs. The call still counts as issued, so
    // the result is 1.
    EXPECT_EQ(library.trees[0], QStringLiteral("0 [] IsAddon=1\n"));
    dialogs.bases = {1};
    dialogs.regions.answers = {1};
    library.succeed = false;
    ui.messages.expect(QStringLiteral("Ошибка при выпуске формы"));
    EXPECT_EQ(command.VypuskDopTableZamenaResursItem1Click(dialogs), 0);
    unchanged();
}

// The change notice of materials and machines against the copy as previous
// edition. The expected trees are built from the plan: the category's
// top-level nodes by PORYADOK, their nodes in pre-order, the positions of a
// node by PORYADOK; the items' values are the planted ones.
class ResursAddon : public CompareTwoNB {
protected:
    ResursAddonRun run(QChar kind) const
    {
        // The run's parameters without any dialog. The previous edition is the plain copy, given
        // by its folder with a closing slash; type and additional folder are those of the open
        // base, and all three region codes are 01.
        ResursAddonRun r;
        r.pathNB = other + u'/';
        r.tipNB = part<MainWindowState>().Install.TipNB;
        r.pathDop = part<MainWindowState>().Install.PathDop;
        r.rayon = r.rayonX = r.poyas = QStringLiteral("01");
        r.kind = kind;
        return r;
    }
    static void editRows(const QString& path, const QByteArray& key, const std::function<void(dbf::Table&)>& edit)
    {
        // Works on any table of either base, unlike editOther. An empty `edit` deletes, and in
        // that case the loop does not step on by itself.
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof();) {
            if (testing_support::storedKeyOf(t) != key) {
                t.Next();
            } else if (!edit) {
                t.Delete();
            } else {
                t.Edit();
                edit(t);
                t.Post();
                t.Next();
            }
        }
        t.Close();
    }
    const basegen::Node* nodeOf(const QByteArray& id) const
    {
        for (const basegen::Node& n : plan.nodes)
            if (n.id == id)
                return &n;
        // Null for an unknown ID, which ends the climb in sectionOf.
        return nullptr;
    }
    std::vector<const basegen::Node*> children(const QByteArray& ded) const
    {
        std::vector<const basegen::Node*> out;
        for (const basegen::Node& n : plan.nodes)
            if (n.ded == ded)
                out.push_back(&n);
        // The children of a node are ordered by PORYADOK. The stable sort keeps nodes with an
        // equal number in the order of the plan.
        std::stable_sort(out.begin(), out.end(), [](auto a, auto b) { return a->poryadok < b->poryadok; });
        return out;
    }
    void preorder(const QByteArray& id, std::vector<QByteArray>& out) const
    {
        // A node comes before its descendants, and the start node itself is not in the list. The
        // position in this list is later used as the reading place of a node.
        for (const basegen::Node* n : children(id)) {
            out.push_back(n->id);
            preorder(n->id, out);
        }
    }
    QByteArray categoryOf(QChar letter) const { return CodePage::toOem(QString(letter)) + QByteArray(3, '\x11'); }
    // The top-level section a position's node lies under.
    QByteArray sectionOf(const basegen::Position& p, const QByteArray& top) const
    {
        // Climbs from the position's node until the parent is `top` and returns the node below it.
        // If the chain ends without meeting `top`, the last ID reached is returned, and it then
        // matches no section.
        QByteArray id = plan.nodes[size_t(p.node)].id;
        for (const basegen::Node* n = nodeOf(id); n && n->ded != top; n = nodeOf(n->ded))
            id = n->ded;
        return id;
    }
    QString dateLine() const
    {
        // Read from the settings file of the open base: the 13 characters of "BaseCostDate=" are
        // skipped, and the rest up to the line end is taken. Without the key the attribute is
        // empty.
        const QString ini = CodePage::fromAnsi(readFile(root + QStringLiteral("/NB/DEMO_G/nb.ini")));
        const qsizetype at = ini.indexOf(QStringLiteral("BaseCostDate="));
        QString date;
        if (at >= 0)
            date = ini.mid(at + 13).section(u'\n', 0, 0).trimmed();
        return QStringLiteral("0 [] Rayon_Date=") + date + u'\n';
    }
    QString unitName(const QByteArray& kei) const
    {
        for (const basegen::Unit& u : plan.units)
            if (u.code == kei)
                return u.name;
        return {};
    }
    // One expected entry: the group it belongs to, its position and the two prices as texts. Code,
    // name and unit come from the plan when the tree is written.
    struct Item {
        QString type;
        const basegen::Position* p;
        QString c1, c2;
    };
    // The expected tree: every section of the category, the items given in
    // reading order under their section, Delete groups last.
    // fromSection: the sections are the first section's children, and one
    // without descendants is its own node.
    QString expected(QChar letter, const std::vector<Item>& items, bool fromSection = false) const
    {
        QByteArray top = categoryOf(letter);
        // One level down, the first child of the category takes its place. The other children then
        // do not occur in the tree at all.
        if (fromSection && !children(top).empty())
            top = children(top).front()->id;
        QString text = dateLine();
        int part = 0;
        // A section is written even if nothing falls under it, and the numbering goes over all of
        // them. An empty list of items therefore gives the tree of an unchanged edition.
        for (const basegen::Node* s : children(top)) {
            text += QStringLiteral("1 [] Part=%1; Name=%2\n").arg(++part).arg(s->name);
            std::vector<QByteArray> nodes;
            preorder(s->id, nodes);
            // A section without nodes of its own below it holds its positions directly, so it
            // stands in for its own node. This happens from the section level only.
            if (nodes.empty() && fromSection)
                nodes.push_back(s->id);
            std::vector<std::pair<int, const Item*>> order; // reading place
            // The second half of the condition takes the positions that hang on the section node
            // itself.
            for (const Item& i : items)
                if (sectionOf(*i.p, top) == s->id || plan.nodes[size_t(i.p->node)].id == s->id) {
                    const int at =
                        int(std::find(nodes.begin(), nodes.end(), plan.nodes[size_t(i.p->node)].id) - nodes.begin());
                    // Node place and order within the node are put into one number: place 2 and
                    // order 7 give 200007. It works as long as a position's order stays below
                    // 100000.
                    order.push_back({at * 100000 + i.p->poryadok, &i});
                }
            std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first < b.first; });
            // The groups follow the first appearance of their type in reading order, with Delete
            // held back for the loop after this one. Change may thus come before Add or after it.
            QStringList types;
            for (auto& [at, i] : order)
                if (i->type != QStringLiteral("Delete") && !types.contains(i->type))
                    types << i->type;
            for (auto& [at, i] : order)
                if (i->type == QStringLiteral("Delete") && !types.contains(i->type))
                    types << i->type;
            for (const QString& type : types) {
                text += QStringLiteral("2 [] Type=") + type + u'\n';
                // For each type the items are gone over again, so the group keeps the reading
                // order inside.
                for (auto& [at, i] : order)
                    if (i->type == type)
                        text += QStringLiteral("3 [] Code=%1; CodeAlt=; CodeSrc=; Name=%2; Unit=%3; C1=%4; C2=%5\n")
                                    .arg(i->p->code, i->p->name, unitName(i->p->kei), i->c1, i->c2);
            }
        }
        return testing_support::inTreeOrder(text);
    }
    // The parameters come from the caller, so a test can try the exclusion or the section level
    // with the same helper.
    QString built(const ResursAddonRun& r)
    {
        RecordingLibrary library; // the tree only
        const std::unique_ptr<CcReportElement> tree = TForm1VypuskDopResurs(*form, library).BuildDopResursReport(r);
        return tree ? testing_support::treeText(*tree) : QStringLiteral("none");
    }
};

// Five materials: one repriced, one missing in the edition, one gone from the open base and one
// marked К on either side. The basket ones are set up so that they would be listed as a change and
// an addition if the mark were not looked at.
TEST_F(ResursAddon, TheMaterialsNoticeListsEachChangedAddedAndDeletedMaterialUnderItsSection)
{
    std::vector<const basegen::Position*> own;
    // Materials without a common part have their own part as the whole name, which the expected
    // lines rely on. Codes with -9 are left out, as they are the abstract ones another test
    // covers.
    for (const basegen::Position& p : materials)
        if (p.common < 0 && !p.code.contains(QStringLiteral("-9")))
            own.push_back(&p);
    ASSERT_GE(own.size(), 5u);
    const basegen::Position &changed = *own[0], &added = *own[1], &deleted = *own[2], &basketThere = *own[3],
                            &basketHere = *own[4];
    // Prices of the region 01: C5_R01 and TN5_R01.
    for (const basegen::Position* p : {&changed, &added, &basketThere, &basketHere})
        setFields(mine("z_poz_c.dbf"), p->key, {{"C5_R01", "100"}, {"TN5_R01", "50.25"}});
    setFields(theirs("z_poz_c.dbf"), changed.key, {{"C5_R01", "111"}, {"TN5_R01", "50.25"}});
    setFields(theirs("z_poz_c.dbf"), basketThere.key, {{"C5_R01", "111"}});
    // The deleted material has prices only in the edition that still holds it. The release price
    // of 0 must come out as an empty text.
    setFields(theirs("z_poz_c.dbf"), deleted.key, {{"C5_R01", "70"}, {"TN5_R01", "0"}});
    editRows(theirs("o_poz.dbf"), added.key, {});
    editRows(mine("o_poz.dbf"), deleted.key, {});
    editRows(theirs("o_poz.dbf"), basketHere.key, {});
    const auto basket = [](dbf::Table& t) { t.FieldByName(u"STATUS").SetAsString(CodePage::toOem(u"К")); };
    // The marks are set after the rows were deleted, each in the one base that still holds the
    // position or whose mark matters.
    editRows(theirs("o_poz.dbf"), basketThere.key, basket);
    editRows(mine("o_poz.dbf"), basketHere.key, basket);

    PositionState& position = part<PositionState>();
    const auto values = position.CurValues;
    const QString kod = position.Normativ.Kod;
    const QByteArray sbor = part<SbornikState>().CurSbornik.SBOR;
    // Taken after the planting, so it shows whether building the tree writes to the previous
    // edition.
    const BaseSnapshot otherBefore = BaseSnapshot::Take(other);

    const QString ini = root + QStringLiteral("/NB/DEMO_G/nb.ini");
    QByteArray text = readFile(ini);
    ASSERT_TRUE(text.contains("[Version]"));
    // A date is put into the settings of the open base, so that the root's attribute is tested
    // with a value. dateLine reads it back from the same file.
    text.replace("[Version]", "[Version]\r\nBaseCostDate=01.06.2025");
    testing_support::writeFile(ini, text);
    // 100 against 111: changed; 50.25 on both sides. The deleted one with
    // the previous edition's 70 and an empty text for 0.
    EXPECT_EQ(built(run(u'С')), expected(u'С', {{QStringLiteral("Change"), &changed, "100", "50.25"},
                                                {QStringLiteral("Add"), &added, "100", "50.25"},
                                                {QStringLiteral("Delete"), &deleted, "70", ""}}));
    // The previous edition is unchanged on disk, and the window still has its position and its
    // collection.
    EXPECT_TRUE(CompareSnapshots(otherBefore, BaseSnapshot::Take(other)).empty());
    EXPECT_EQ(position.CurValues, values);
    EXPECT_EQ(position.Normativ.Kod, kod);
    EXPECT_EQ(part<SbornikState>().CurSbornik.SBOR, sbor);
}

// Two materials become abstract (Сxxx-9xxx), their position code rewritten in
// the positions and price files as the price checks plant them: one in both
// bases with another price there (a change), one only in the previous
// edition (a deletion). With the exclusion they are gone from both passes and
// the tree is that of an unchanged edition; without it they are listed.
TEST_F(ResursAddon, TheExclusionOfAbstractMaterialsLeavesThemOutOfBothPasses)
{
    std::vector<const basegen::Position*> own;
    for (const basegen::Position& p : materials)
        if (p.common < 0 && !p.code.contains(QStringLiteral("-9")))
            own.push_back(&p);
    ASSERT_GE(own.size(), 2u);
    const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
    // The position code as the price checks store it: the packed number, a blank.
    const auto abstract = [&](const basegen::Position& p, const QString& poz) {
        // Makes a copy of the planned position under a new code. The first seven bytes of the key
        // stay, and the last three become the packed number with a blank; in the printed code the
        // part after the first dash is exchanged, so С101-0001 would turn into С101-9001.
        basegen::Position q = p;
        q.key = p.key.left(7) + (PackFieldText(dll, poz, 4) + ' ').leftJustified(3, ' ', true);
        q.code = p.code.section(u'-', 0, 0) + u'-' + poz;
        return q;
    };
    const auto rename = [&](const QString& path, const basegen::Position& from, const basegen::Position& to) {
        // Only the position part of the key is written, so the rows keep their collection and
        // table. Positions and prices must be renamed alike, or the material would lose its price.
        editRows(path, from.key, [&](dbf::Table& t) { t.FieldByName(u"POZ").SetAsString(to.key.mid(7)); });
    };
    const basegen::Position both = abstract(*own[0], QStringLiteral("9001"));
    const basegen::Position gone = abstract(*own[1], QStringLiteral("9002"));
    // Called with an empty name the two helpers give the ZEN folders, so both tables are renamed
    // in both bases.
    for (const QString& folder : {mine(""), theirs("")})
        for (const char* table : {"o_poz.dbf", "z_poz_c.dbf"})
            rename(folder + QLatin1String(table), *own[0], both);
    for (const char* table : {"o_poz.dbf", "z_poz_c.dbf"})
        rename(theirs(table), *own[1], gone);
    // The second material is taken out of the open base under its old code, as it was renamed in
    // the edition only. The edition's new code then has no counterpart here.
    editRows(mine("o_poz.dbf"), own[1]->key, {});
    // 40 against 41 makes the change, and the zero release price on both sides comes out as an
    // empty text.
    setFields(mine("z_poz_c.dbf"), both.key, {{"C5_R01", "40"}, {"TN5_R01", "0"}});
    setFields(theirs("z_poz_c.dbf"), both.key, {{"C5_R01", "41"}, {"TN5_R01", "0"}});
    setFields(theirs("z_poz_c.dbf"), gone.key, {{"C5_R01", "8.25"}, {"TN5_R01", "3"}});

    ResursAddonRun r = run(u'С');
    const QString listed =
        expected(u'С', {{QStringLiteral("Change"), &both, "40", ""}, {QStringLiteral("Delete"), &gone, "8.25", "3"}});
    EXPECT_EQ(built(r), listed);
    // The same parameters with the one switch turned on: the exclusion has to work in the pass for
    // changes and in the pass for deletions, as there is one item of each.
    r.excludeMaterials9 = true;
    EXPECT_EQ(built(r), expected(u'С', {}));
    // Makes sure that the two expected trees differ; if they were equal, the check above would
    // hold without any exclusion.
    EXPECT_NE(listed, expected(u'С', {}));
}

// The expected trees of the two kinds have all sections and no group. A kind that is neither
// materials nor machines builds no tree at all.
TEST_F(ResursAddon, AnUnchangedEditionGivesEverySectionWithoutGroupsAndAnotherKindNothing)
{
    EXPECT_EQ(built(run(u'С')), expected(u'С', {}));
    EXPECT_EQ(built(run(u'Х')), expected(u'Х', {}));
    EXPECT_EQ(built(run(u'Е')), QStringLiteral("none"));
}

TEST_F(ResursAddon, ADeletionGoesUnderItsOwnSectionAlsoWhenThePreviousEditionOrderedTheSectionsOtherwise)
{
    // The previous edition holds the first two sections of materials in
    // the other order; a material of the first is gone from the open base.
    const std::vector<const basegen::Node*> sections = children(categoryOf(u'С'));
    // Two sections are the least for an exchange to be possible.
    ASSERT_GE(sections.size(), 2u);
    dbf::Table t;
    t.SetTableName(theirs("n_tabl.dbf"));
    t.Open();
    for (t.First(); !t.Eof(); t.Next()) {
        const QByteArray id = t.FieldByName(u"ID").AsString().trimmed();
        if (id == sections[0]->id || id == sections[1]->id) {
            t.Edit();
            // The two order numbers are exchanged in the edition's contents, while the open base
            // keeps the order of the plan. The expected tree is written in the plan's order.
            t.FieldByName(u"PORYADOK").SetAsString(id == sections[0]->id ? "000002" : "000001");
            t.Post();
        }
    }
    t.Close();
    const basegen::Position* gone = nullptr;
    // The material must lie in the first section, whose place in the edition is now the second. A
    // builder that went by the number of the section would put it in the wrong one.
    for (const basegen::Position& p : materials)
        if (p.common < 0 && sectionOf(p, categoryOf(u'С')) == sections[0]->id) {
            gone = &p;
            break;
        }
    ASSERT_NE(gone, nullptr);
    // The release price has seven decimals, which shows that the text is not cut to two.
    setFields(theirs("z_poz_c.dbf"), gone->key, {{"C5_R01", "12.5"}, {"TN5_R01", "0.1234567"}});
    editRows(mine("o_poz.dbf"), gone->key, {});
    EXPECT_EQ(built(run(u'С')), expected(u'С', {{QStringLiteral("Delete"), gone, "12.5", "0.1234567"}}));
}

TEST_F(ResursAddon, MachinesFromTheSectionLevelListTheFirstSectionsChildrenWithTheirOwnPositions)
{
    // The machines are taken in the order of the plan. The first and the last get another wage in
    // the edition, and those in between stay equal, so the list of changes is known beforehand.
    std::vector<const basegen::Position*> machines;
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'x' && p.key.left(1) == CodePage::toOem(u"Х") && p.common < 0)
            machines.push_back(&p);
    ASSERT_GE(machines.size(), 2u);
    // The machine-hour C3_X01 and the machinists' wages C4_X01 of group 01.
    for (const basegen::Position* p : machines)
        setFields(mine("z_poz_x.dbf"), p->key, {{"C3_X01", "200"}, {"C4_X01", "30"}});
    // The machine-hour price is equal on both sides and the wages differ, 30 against 31.5, so the
    // second price alone must be enough for a change.
    for (const basegen::Position* p : {machines[0], machines.back()})
        setFields(theirs("z_poz_x.dbf"), p->key, {{"C3_X01", "200"}, {"C4_X01", "31.5"}});
    for (size_t i = 1; i + 1 < machines.size(); ++i)
        setFields(theirs("z_poz_x.dbf"), machines[i]->key, {{"C3_X01", "200"}, {"C4_X01", "30"}});
    // Nearly equal: within 1e-7 is no change.
    setFields(theirs("z_poz_x.dbf"), machines[1]->key, {{"C3_X01", "200.00000001"}});
    // The second machine differs by 1e-8 only and is not among the items. The prices shown are
    // those of the open base.
    const std::vector<Item> items{{QStringLiteral("Change"), machines[0], "200", "30"},
                                  {QStringLiteral("Change"), machines.back(), "200", "30"}};
    ResursAddonRun r = run(u'Х');
    EXPECT_EQ(built(r), expected(u'Х', items));
    // The same data are built again one level lower. The items do not change; just the sections
    // above them do.
    r.fromSectionLevel = true;
    EXPECT_EQ(built(r), expected(u'Х', items, true));
}

// The changes come from the generator and not from planting by hand, so many materials are
// involved at once. The test repeats the rules on the change list and on the price files and
// compares the whole tree.
TEST_F(ResursAddon, AgainstTheGeneratedPreviousEditionEachListedMaterialChangeIsReported)
{
    // The edition's list worked out by hand: a material deleted there is
    // added here (with its prices here); renamed, another unit or other
    // region 01 prices there is a change; "К" there is never reported.
    const QString later = root + QStringLiteral("/NB/DEMO_G");
    // The plain copy is written over by the generated edition, in the folder that `run` points to.
    const QList<basegen::EditionChange> changes = basegen::writeEdition(other, later, 8);
    const auto price = [](const QString& folder, const QByteArray& key, const char* field) {
        double value = 0;
        testing_support::forEachRowOfKey(folder + QStringLiteral("/ZEN/z_poz_c.dbf"), key, [&](dbf::Table& t) {
            if (const dbf::Field* f = t.FindField(QLatin1String(field)))
                value = commondll::upacksR(f->AsString(), 2 * f->Size()).trimmed().toDouble();
        });
        return value;
    };
    // Up to seven decimals without trailing zeros: 50.25 is first 50.2500000 and then 50.25, and
    // 100 loses its zeros and then the point. Zero gives an empty text, as in the tree.
    const auto text = [](double v) {
        if (v == 0)
            return QString();
        QString s = QString::number(v, 'f', 7);
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
        return s;
    };
    std::vector<Item> items;
    for (const basegen::Position& p : materials) {
        // A material may have several changes, so they are gathered over the whole list before
        // anything is decided.
        bool deleted = false, basket = false, changed = false;
        for (const basegen::EditionChange& c : changes) {
            if (c.key != p.key)
                continue;
            deleted |= c.kind == basegen::EditionChange::Deleted;
            basket |= c.kind == basegen::EditionChange::Status && c.after == CodePage::toOem(u"К");
            changed |= c.kind == basegen::EditionChange::Renamed || c.kind == basegen::EditionChange::Unit;
        }
        const double c1 = price(later, p.key, "C5_R01"), c2 = price(later, p.key, "TN5_R01");
        // Prices are compared only if the edition has the material; for a deleted one they would
        // be compared with zero.
        if (!deleted)
            changed |= std::abs(c1 - price(other, p.key, "C5_R01")) > 1e-7 ||
                       std::abs(c2 - price(other, p.key, "TN5_R01")) > 1e-7;
        // The mark К outweighs everything else: a material that is also renamed or repriced is
        // still left out.
        if (basket || !(deleted || changed))
            continue;
        // Deleted in the edition means added in the open base. Both types carry the prices of the
        // open base.
        items.push_back({deleted ? QStringLiteral("Add") : QStringLiteral("Change"), &p, text(c1), text(c2)});
    }
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(built(run(u'С')), expected(u'С', items));
}

// The additions of unit rates and GESN against the copy as previous edition.
// The expected trees are written from the plan: a category's collections by
// PORYADOK, their sections and tables, the positions of a table by
// PORYADOK; contents elements whole, norm elements by their code, name, unit
// and table (their resource rows are the tree builders' own test).
class NormAddon : public ResursAddon {
protected:
    // Like `run` of the parent, with a category and a variant in place of a kind. Variant 0 is the
    // additions of unit rates and variant 1 those of GESN, as the templates checked in the last
    // test of the command show.
    NormAddonRun nrun(int variant, QChar letter) const
    {
        NormAddonRun r;
        r.pathNB = other + u'/';
        r.tipNB = part<MainWindowState>().Install.TipNB;
        r.pathDop = part<MainWindowState>().Install.PathDop;
        r.rayon = r.rayonX = r.poyas = QStringLiteral("01");
        r.categoryKey = categoryOf(letter);
        r.variant = variant;
        return r;
    }
    std::vector<const basegen::Node*> tablesOf(const basegen::Node& collection) const
    {
        // Collects the tables of a collection in reading order, whatever sections or groups lie
        // between. The tests call them T0, T1 and so on by their place in this list.
        std::vector<QByteArray> ids;
        preorder(collection.id, ids);
        std::vector<const basegen::Node*> out;
        for (const QByteArray& id : ids)
            if (nodeOf(id)->vid == 'T')
                out.push_back(nodeOf(id));
        return out;
    }
    std::vector<const basegen::Position*> positionsOf(const basegen::Node& table) const
    {
        std::vector<const basegen::Position*> out;
        for (const basegen::Position& p : plan.positions)
            if (p.node >= 0 && plan.nodes[size_t(p.node)].id == table.id)
                out.push_back(&p);
        // The order of the norms in a table is PORYADOK and not the key, so the expected lines
        // follow the contents and not the price files.
        std::stable_sort(out.begin(), out.end(), [](auto a, auto b) { return a->poryadok < b->poryadok; });
        return out;
    }
    // The IDs are bytes and not readable text; they are turned into a string through the ANSI code
    // page, as the tree holds them.
    static QString id(const QByteArray& bytes) { return CodePage::fromAnsi(bytes); }
    // A contents element: a table's Name is prefix, blank, code, ".", blank, name.
    static QString oglav(const basegen::Node& n, const std::optional<QString>& state = {},
                         const std::optional<QString>& oldName = {}, const QByteArray& ded = {},
                         const QString& name = {})
    {
        // An empty `name` means the node's own name. In the same way an empty `ded` further down
        // means the node's own parent; the lost table uses it to hang right under the collection.
        const QString own = name.isEmpty() ? n.name : name;
        // A node of a sort that is not in the map makes `at` throw, so the test fails instead of
        // writing a wrong Type.
        static const std::map<char, const char*> types{
            {'S', "Sbornik"}, {'R', "Razdel"}, {'T', "Table"}, {'G', "Group"}};
        QString line =
            QStringLiteral("1 [] TablePrefix=%1; TableKod=%2; ID=%3; DED=%4; Type=%5")
                .arg(n.tablPref, n.tablKod, id(n.id), id(ded.isEmpty() ? n.ded : ded), QLatin1String(types.at(n.vid)));
        if (n.vid == 'T')
            line += QStringLiteral("; Name=%1 %2. %3; TableName=%3").arg(n.tablPref, n.tablKod, own);
        else
            line += QStringLiteral("; Name=") + own;
        // No state at all and an empty state are different: without a value the attribute is
        // missing, while an empty text writes "State=". The first is a collection or section
        // opened for a table, the second a collection in which nothing changed.
        if (state)
            line += QStringLiteral("; State=") + *state;
        if (oldName)
            line += QStringLiteral("; OldName=") + *oldName;
        return line + u'\n';
    }
    QString norm(const basegen::Position& p) const
    {
        // The name is the common part, a blank and the own part. The index of the common part is
        // used unchecked, so the norms passed in must have one.
        return QStringLiteral("1 [] Type=Norm; DED=%1; KodKLM=%2; Name=%3 %4; EdIzm=%5\n")
            .arg(id(plan.nodes[size_t(p.node)].id), p.code, plan.commonNames[p.common], p.name, unitName(p.kei));
    }
    QString norms(const basegen::Node& table, const std::set<const basegen::Position*>& without = {}) const
    {
        QString text;
        // `without` leaves out norms of the plan that the open base no longer has, so the expected
        // table shows what is there now.
        for (const basegen::Position* p : positionsOf(table))
            if (!without.count(p))
                text += norm(*p);
        return text;
    }
    QString head(const char* type) const
    {
        return QStringLiteral("0 [] SbornikType=%1; Rayon_Date=\n").arg(QLatin1String(type));
    }
    // The other collections of a category, each its element with an empty State.
    QString unchangedFrom(QChar letter, size_t first) const
    {
        QString text;
        const std::vector<const basegen::Node*> all = children(categoryOf(letter));
        // A collection is one line with an empty State if nothing below it is reported. `first`
        // lets a test write the changed collections by hand and add the rest.
        for (size_t i = first; i < all.size(); ++i)
            text += oglav(*all[i], QString());
        return text;
    }
    // Norm elements projected to the attributes above, without children.
    static QString projected(const CcReportElement& root)
    {
        // Brings a built tree to the form of the expected text: the root's own line, then one line
        // for each child. Resource rows under the norms are dropped, so the tests need not know
        // them.
        QString text = testing_support::treeText(root).section(u'\n', 0, 0) + u'\n';
        for (int i = 0; i < root.ChildCount(); ++i) {
            const CcReportElement& e = root.Child(i);
            if (e.Attribute(QStringLiteral("Type")) != u"Norm") {
                // The child is printed as if it were a root, with depth 0. The figure is replaced
                // by 1, as the expected lines have it.
                QString line = testing_support::treeText(e);
                text += QStringLiteral("1") + line.mid(1);
                continue;
            }
            // A norm is written again from four attributes only, so others do not make the test
            // fail.
            text += testing_support::inTreeOrder(
                QStringLiteral("1 [] Type=Norm; DED=%1; KodKLM=%2; Name=%3; EdIzm=%4")
                    .arg(e.Attribute(QStringLiteral("DED")), e.Attribute(QStringLiteral("KodKLM")),
                         e.Attribute(QStringLiteral("Name")), e.Attribute(QStringLiteral("EdIzm"))));
        }
        return text;
    }
    QString builtNorm(const NormAddonRun& r)
    {
        RecordingLibrary library; // the tree only
        // Builds without dialogs and without a library call, and hides the builders of the other
        // classes.
        const std::unique_ptr<CcReportElement> tree = TForm1VypuskDopNorm(*form, library).BuildDopNormReport(r);
        return tree ? projected(*tree) : QStringLiteral("none");
    }
    void setStatus(const QString& path, const basegen::Position& p, const char16_t* status)
    {
        // Sets the mark in all rows of the position. The text is wide in the caller and OEM in the
        // base.
        editRows(path, p.key, [status](dbf::Table& t) {
            t.FieldByName(u"STATUS").SetAsString(CodePage::toOem(QString::fromUtf16(status)));
        });
    }
    // Another unit: the first unit of the plan that is not the position's.
    void otherUnit(const QString& path, const basegen::Position& p)
    {
        QByteArray kei;
        // The names are compared too, because two codes may share a name and the norm would then
        // look unchanged.
        for (const basegen::Unit& u : plan.units)
            if (u.code != p.kei && !u.name.isEmpty() && unitName(u.code) != unitName(p.kei)) {
                kei = u.code;
                break;
            }
        // Without another unit the test would plant nothing and still go on.
        ASSERT_FALSE(kei.isEmpty());
        editRows(path, p.key, [&](dbf::Table& t) { t.FieldByName(u"KEI").SetAsString(kei); });
    }
    // The name rows of a table node in a contents file: the first one's NAIM
    // set to `name`, the others emptied.
    void renameNode(const QString& path, const basegen::Node& n, const QString& name)
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        int rows = 0;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName(u"ID").AsString().trimmed() == n.id) {
                t.Edit();
                // The first row takes the whole new name, and the others are emptied but kept. The
                // number of rows is therefore the same as before, unlike in the test that deletes
                // them.
                const bool first = rows++ == 0;
                t.FieldByName(u"NAIM").SetAsString(first ? CodePage::toOem(name) : QByteArray());
                // The ANSI field is written only if the table has it, and with the same text, so
                // both give one name.
                if (t.FindField(QLatin1String("NAIM_W")))
                    t.FieldByName(u"NAIM_W").SetAsString(first ? CodePage::toAnsi(name) : QByteArray());
                t.Post();
            }
        t.Close();
        ASSERT_GT(rows, 0);
    }
};

// Both variants and two categories give the same picture: the root and one line for each
// collection, none of them opened. The other tests take this as their starting point.
TEST_F(NormAddon, AnUnchangedCategoryGivesEachCollectionOnceWithAnEmptyState)
{
    for (int variant : {0, 1}) {
        EXPECT_EQ(builtNorm(nrun(variant, u'Е')),
                  testing_support::inTreeOrder(head("StroitelRaboty") + unchangedFrom(u'Е', 0)))
            << variant;
        EXPECT_EQ(builtNorm(nrun(variant, u'м')), testing_support::inTreeOrder(head("Montag") + unchangedFrom(u'м', 0)))
            << variant;
    }
}

// In the first collection of the unit rates: T1 one norm of another unit in
// the edition (changed), T2 every norm missing there (added), T3 a norm gone
// from the open base (deleted), T4 renamed there, T5 every norm gone from the
// open base (lost whole). T0, the first table visited, is unchanged but for a
// basket norm here missing there and a basket norm there of another unit.
TEST_F(NormAddon, EachTableIsReportedWithItsStateAndTheLostTableBeforeTheCollectionsFirstTable)
{
    // The first collection of the category, on which all changes of this test are planted.
    const basegen::Node& s = *children(categoryOf(u'Е')).front();
    const std::vector<const basegen::Node*> t = tablesOf(s);
    ASSERT_GE(t.size(), 6u);
    // T1, T3 and T0 need a norm that stays as it is beside the changed one, so two are required.
    // T4 is renamed as a whole and needs no such check.
    for (size_t i : {0, 1, 2, 3, 5})
        ASSERT_GE(positionsOf(*t[i]).size(), 2u) << i;
    const basegen::Position& unitChanged = *positionsOf(*t[1])[1];
    // The unit is changed in the edition only, so the open base's unit is what the norm's element
    // must show.
    otherUnit(theirs("o_poz.dbf"), unitChanged);
    for (const basegen::Position* p : positionsOf(*t[2]))
        editRows(theirs("o_poz.dbf"), p->key, {});
    const basegen::Position& gone = *positionsOf(*t[3])[0];
    editRows(mine("o_poz.dbf"), gone.key, {});
    const QString oldName = QStringLiteral("Прежнее название таблицы");
    renameNode(theirs("n_tabl.dbf"), *t[4], oldName);
    // All norms of T5 go from the open base, while its node stays in the contents. The table is
    // thus lost by its norms and not by its node.
    for (const basegen::Position* p : positionsOf(*t[5]))
        editRows(mine("o_poz.dbf"), p->key, {});
    const basegen::Position& basketHere = *positionsOf(*t[0])[0];
    const basegen::Position& basketThere = *positionsOf(*t[0])[1];
    // Two basket norms in T0. The first would count as added and the second as changed if the mark
    // were ignored, and T0 would then be reported.
    setStatus(mine("o_poz.dbf"), basketHere, u"К");
    editRows(theirs("o_poz.dbf"), basketHere.key, {});
    setStatus(theirs("o_poz.dbf"), basketThere, u"К");
    otherUnit(theirs("o_poz.dbf"), basketThere);

    PositionState& position = part<PositionState>();
    const auto values = position.CurValues;
    const QString kod = position.Normativ.Kod;
    const auto rows = position.ResursRows.size();
    const QByteArray sbor = part<SbornikState>().CurSbornik.SBOR;
    // Taken when all changes are planted, so a difference can come from the two builds alone.
    const BaseSnapshot otherBefore = BaseSnapshot::Take(other);

    // The section of a table is its parent node; the lines of a section are written when it
    // changes from one table to the next.
    const auto section = [&](size_t i) { return *nodeOf(t[i]->ded); };
    QString text = head("StroitelRaboty");
    // Before T0: the collection's chain with "Delete" and the lost table,
    // its parent the open base's collection.
    text += oglav(s, QStringLiteral("Delete"));
    text += oglav(*t[5], QStringLiteral("Delete"), {}, s.id);
    // Adds a reported table with its norms, and its section line before it if the section has not
    // been opened yet. T1 always opens its section, as T0 lies before it but is not reported.
    const auto reported = [&](size_t i, const QString& state, const std::optional<QString>& old,
                              const std::set<const basegen::Position*>& without = {}) {
        if (i == 0 || section(i).id != section(i - 1).id || i == 1)
            text += oglav(section(i));
        text += oglav(*t[i], state, old) + norms(*t[i], without);
    };
    // The old name is given although it is the same, because the table is a changed one and its
    // name is not what changed. An added table has no old name.
    reported(1, QStringLiteral("Change"), t[1]->name);
    reported(2, QStringLiteral("Add"), {});
    // The deleted norm is left out of the list of norms; the table being a changed one is the only
    // sign of it.
    reported(3, QStringLiteral("Change"), t[3]->name, {&gone});
    // The section line before T4 depends on this, since T3 and T4 have to lie in different
    // sections.
    ASSERT_NE(section(4).id, section(3).id) << "four tables a section";
    reported(4, QStringLiteral("Change"), oldName);
    text += unchangedFrom(u'Е', 1);

    // Both variants are expected to give the same text, as units, names and missing norms matter
    // to both.
    for (int variant : {0, 1})
        EXPECT_EQ(builtNorm(nrun(variant, u'Е')), testing_support::inTreeOrder(text)) << variant;
    EXPECT_TRUE(CompareSnapshots(otherBefore, BaseSnapshot::Take(other)).empty());
    EXPECT_EQ(position.CurValues, values);
    EXPECT_EQ(position.Normativ.Kod, kod);
    EXPECT_EQ(position.ResursRows.size(), rows);
    EXPECT_EQ(part<SbornikState>().CurSbornik.SBOR, sbor);
}

// The repair collections (category "м", type letter "Ц", prices in
// z_poz_z.dbf): in the first table C2 of region 01 another in the edition
// (unit rates: changed; GESN: no price is compared), in the second its MAS
// there another (unit rates: changed), in the second collection the first
// table renamed there (both: changed; its collection written first has no
// State).
TEST_F(NormAddon, PricesAndMassChangeOnlyUnitRatesAndACollectionWrittenForATableHasNoState)
{
    // The two collections are used for different things: the first gets changes of price and mass,
    // the second a renamed table. Variant 1 must leave the first closed and open the second.
    const std::vector<const basegen::Node*> sborniki = children(categoryOf(u'м'));
    ASSERT_GE(sborniki.size(), 2u);
    const std::vector<const basegen::Node*> t = tablesOf(*sborniki[0]);
    const std::vector<const basegen::Node*> u = tablesOf(*sborniki[1]);
    ASSERT_GE(t.size(), 2u);
    ASSERT_FALSE(u.empty());
    const basegen::Position& repriced = *positionsOf(*t[0]).front();
    const basegen::Position& heavier = *positionsOf(*t[1]).front();
    ASSERT_EQ(repriced.key.left(1), CodePage::toOem(u"Ц"));
    setFields(mine("z_poz_z.dbf"), repriced.key, {{"C2_R01", "100"}});
    // The difference of 2e-7 lies just above the limit of 1e-7, so the norm counts as changed. The
    // last norm of the same table differs by 5e-8 and would not count by itself.
    setFields(theirs("z_poz_z.dbf"), repriced.key, {{"C2_R01", "100.0000002"}});
    // Within 1e-7 is no change.
    setFields(mine("z_poz_z.dbf"), positionsOf(*t[0]).back()->key, {{"C3_R01", "50"}});
    setFields(theirs("z_poz_z.dbf"), positionsOf(*t[0]).back()->key, {{"C3_R01", "50.00000005"}});
    // MAS is plain text here and is set directly, unlike the packed prices. The count makes sure
    // that the norm was found.
    const auto mass = [this](const QString& path, const basegen::Position& p, const char* text) {
        ASSERT_GT(testing_support::forEachRowOfKey(path, p.key,
                                                   [text](dbf::Table& r) {
                                                       r.Edit();
                                                       r.FieldByName(u"MAS").SetAsString(text);
                                                       r.Post();
                                                   }),
                  0);
    };
    mass(mine("z_poz_z.dbf"), heavier, "1.25");
    mass(theirs("z_poz_z.dbf"), heavier, "1.3");
    const QString oldName = QStringLiteral("Прежняя таблица");
    renameNode(theirs("n_tabl.dbf"), *u[0], oldName);

    // The lines of one reported table: its section, the table with its state and old name and then
    // its norms.
    const auto chain = [&](const basegen::Node& table, const QString& old) {
        return oglav(*nodeOf(table.ded)) + oglav(table, QStringLiteral("Change"), old) + norms(table);
    };
    QString rates = head("Montag") + oglav(*sborniki[0]) + chain(*t[0], t[0]->name);
    // The section line is written once if both tables lie in the same one. The test does not
    // presume this and works it out from the plan.
    if (t[1]->ded == t[0]->ded)
        rates += oglav(*t[1], QStringLiteral("Change"), t[1]->name) + norms(*t[1]);
    else
        rates += chain(*t[1], t[1]->name);
    const QString second = oglav(*sborniki[1]) + chain(*u[0], oldName);
    EXPECT_EQ(builtNorm(nrun(0, u'м')), testing_support::inTreeOrder(rates + second + unchangedFrom(u'м', 2)));
    // GESN compares neither prices nor mass, so the first collection is the line of an unchanged
    // one. The second is the same text in both variants.
    EXPECT_EQ(builtNorm(nrun(1, u'м')), testing_support::inTreeOrder(head("Montag") + oglav(*sborniki[0], QString()) +
                                                                     second + unchangedFrom(u'м', 2)));
}

// In the second collection of the unit rates: T0 a norm's own name another
// in the edition, T1 a norm's resource part gone there, T2 missing there
// (its contents node and norms): changed, changed, added with its name
// compared with an empty one. Both variants alike.
TEST_F(NormAddon, ANameAResourcePartAndATableMissingInTheEditionAreReported)
{
    const std::vector<const basegen::Node*> sborniki = children(categoryOf(u'Е'));
    ASSERT_GE(sborniki.size(), 2u);
    const basegen::Node& s = *sborniki[1];
    const std::vector<const basegen::Node*> t = tablesOf(s);
    ASSERT_GE(t.size(), 3u);
    // The three tables must share a section, as the expected text writes the section line just
    // once before them.
    ASSERT_EQ(t[1]->ded, t[0]->ded);
    ASSERT_EQ(t[2]->ded, t[0]->ded);
    const basegen::Position& renamed = *positionsOf(*t[0]).front();
    editRows(theirs("o_poz.dbf"), renamed.key, [](dbf::Table& r) {
        // Only the main row holds the beginning of the name. Changing the continuation rows as
        // well would make a different text of it.
        if (r.FieldByName(u"ROST").AsString() == CodePage::toOem(u"А")) {
            r.FieldByName(u"NAIM").SetAsString(CodePage::toOem(QStringLiteral("прежнее название")));
            if (r.FindField(QLatin1String("NAIM_W")))
                r.FieldByName(u"NAIM_W").SetAsString(CodePage::toAnsi(QStringLiteral("прежнее название")));
        }
    });
    const basegen::Position& lostParts = *positionsOf(*t[1]).front();
    // A norm without resources would lose nothing when its resource part is deleted.
    ASSERT_GE(lostParts.resources, 1);
    editRows(theirs("r_poz_c.dbf"), lostParts.key, {});
    // The third table goes completely: first its norms and then, below, its node in the contents.
    for (const basegen::Position* p : positionsOf(*t[2]))
        editRows(theirs("o_poz.dbf"), p->key, {});
    dbf::Table contents;
    contents.SetTableName(theirs("n_tabl.dbf"));
    contents.Open();
    for (contents.First(); !contents.Eof();)
        if (contents.FieldByName(u"ID").AsString().trimmed() == t[2]->id)
            contents.Delete();
        else
            contents.Next();
    contents.Close();

    // The first line of unchangedFrom is the first collection, which has no change. It stands
    // before the second one, and the list goes on from the third.
    const QString text = head("StroitelRaboty") + unchangedFrom(u'Е', 0).section(u'\n', 0, 0) + u'\n' + oglav(s) +
                         oglav(*nodeOf(t[0]->ded)) + oglav(*t[0], QStringLiteral("Change"), t[0]->name) + norms(*t[0]) +
                         oglav(*t[1], QStringLiteral("Change"), t[1]->name) + norms(*t[1]) +
                         oglav(*t[2], QStringLiteral("Add")) + norms(*t[2]) + unchangedFrom(u'Е', 2);
    for (int variant : {0, 1})
        EXPECT_EQ(builtNorm(nrun(variant, u'Е')), testing_support::inTreeOrder(text)) << variant;
}

// In the third collection of the unit rates, a table's state comes from all
// its norms whichever of them first tells it is reported: T0 its first norm
// missing in the edition, the rest as they are; T1 every norm but the last
// missing there; T2 only its last norm's resource part gone there; T3 as it
// is. Both variants alike.
TEST_F(NormAddon, ATablesStateTakesEveryNormWhereverItsFirstDifferenceIs)
{
    const std::vector<const basegen::Node*> sborniki = children(categoryOf(u'Е'));
    ASSERT_GE(sborniki.size(), 4u);
    const basegen::Node& s = *sborniki[2];
    const std::vector<const basegen::Node*> t = tablesOf(s);
    ASSERT_GE(t.size(), 4u);
    // The four tables must lie in one section and have at least two norms each, so that the first
    // and the last are different norms.
    for (size_t i : {0, 1, 2, 3}) {
        ASSERT_EQ(t[i]->ded, t[0]->ded) << i;
        ASSERT_GE(positionsOf(*t[i]).size(), 2u) << i;
    }
    // The difference is at the first norm in T0, at all but the last in T1 and at the last in T2.
    // Whichever norm the builder meets first, all three must end up as changed.
    editRows(theirs("o_poz.dbf"), positionsOf(*t[0]).front()->key, {});
    const std::vector<const basegen::Position*> second = positionsOf(*t[1]);
    // One norm is left in the edition, so the table is changed and not added. An added table would
    // have no old name.
    for (size_t i = 0; i + 1 < second.size(); ++i)
        editRows(theirs("o_poz.dbf"), second[i]->key, {});
    // The difference comes last here: the norms before it are equal, and the table must still be
    // listed with all of them.
    const basegen::Position& lastParts = *positionsOf(*t[2]).back();
    ASSERT_GE(lastParts.resources, 1);
    editRows(theirs("r_poz_c.dbf"), lastParts.key, {});

    QString text = head("StroitelRaboty") + unchangedFrom(u'Е', 0).section(u'\n', 0, 1) + u'\n' + oglav(s) +
                   oglav(*nodeOf(t[0]->ded));
    for (size_t i : {0, 1, 2})
        text += oglav(*t[i], QStringLiteral("Change"), t[i]->name) + norms(*t[i]);
    text += unchangedFrom(u'Е', 3);
    for (int variant : {0, 1})
        EXPECT_EQ(builtNorm(nrun(variant, u'Е')), testing_support::inTreeOrder(text)) << variant;
}

// In the second collection of the unit rates, a norm of a table right under
// the collection's section loses a closed resource (a slot whose type letter
// is an upper-case one) in the edition: unit rates compare only the open
// resources and report nothing; GESN reports the table.
TEST_F(NormAddon, AClosedResourceGoneChangesTheGesnNormOnly)
{
    const std::vector<const basegen::Node*> sborniki = children(categoryOf(u'Е'));
    ASSERT_GE(sborniki.size(), 3u);
    const basegen::Node& s = *sborniki[1];
    // The slot's type letter in OEM: А-Я are 0x80-0x9F.
    const auto closedSlot = [](const QByteArray& kod) {
        // A slot takes ten bytes and begins with the type letter. The function returns the number
        // of the first slot with an upper-case letter, or -1. The cast is needed because a plain
        // char may be negative for these bytes.
        for (int l = 0; l * 10 < kod.size(); ++l) {
            const auto letter = static_cast<unsigned char>(kod[l * 10]);
            if (letter >= 0x80 && letter <= 0x9F)
                return l;
        }
        return -1;
    };
    const basegen::Node* table = nullptr;
    const basegen::Position* norm = nullptr;
    for (const basegen::Node* t : tablesOf(s)) {
        // Only tables whose section lies right under the collection are taken, since the expected
        // text writes a single section between the collection and the table.
        if (norm || nodeOf(t->ded)->ded != s.id)
            continue;
        for (const basegen::Position* p : positionsOf(*t)) {
            dbf::Table parts;
            parts.SetTableName(theirs("r_poz_c.dbf"));
            parts.Open();
            // The record is searched in the edition, where the slot is to be emptied. The loop
            // stops as soon as a norm has been found.
            for (parts.First(); !parts.Eof() && !norm; parts.Next())
                if (testing_support::storedKeyOf(parts) == p->key &&
                    closedSlot(parts.FieldByName(u"KOD").AsString()) >= 0)
                    norm = p, table = t;
            parts.Close();
            if (norm)
                break;
        }
    }
    ASSERT_NE(norm, nullptr) << "a norm holding a closed resource";
    // A norm can have several records. The flag limits the change to one slot, so exactly one
    // resource is gone.
    bool freed = false;
    editRows(theirs("r_poz_c.dbf"), norm->key, [&](dbf::Table& r) {
        dbf::Field& kod = r.FieldByName(u"KOD");
        // The field is filled up to six slots of ten bytes first, so that a slot near its end can
        // be replaced in full.
        QByteArray k = kod.AsString().leftJustified(60, ' ');
        const int l = closedSlot(k);
        if (freed || l < 0)
            return;
        k.replace(l * 10, 10, QByteArray(" ") + QByteArray(9, '\x11'));
        kod.SetAsString(k);
        freed = true;
    });
    // Shows that a slot was really changed; otherwise the run for unit rates below would pass on
    // equal bases.
    ASSERT_TRUE(freed);

    // For unit rates the tree is that of an unchanged category, although the resource is missing
    // in the edition.
    EXPECT_EQ(builtNorm(nrun(0, u'Е')), testing_support::inTreeOrder(head("StroitelRaboty") + unchangedFrom(u'Е', 0)));
    const QString gesn = head("StroitelRaboty") + oglav(*sborniki[0], QString()) + oglav(s) +
                         oglav(*nodeOf(table->ded)) + oglav(*table, QStringLiteral("Change"), table->name) +
                         norms(*table) + unchangedFrom(u'Е', 2);
    EXPECT_EQ(builtNorm(nrun(1, u'Е')), testing_support::inTreeOrder(gesn));
}

TEST_F(NormAddon, TheCommandAsksForOneCategoryAndPutsTheWindowsRecordsBackOnEveryWayOut)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    const MainWindowState::stInstall install = state.Install;
    const QString rayon = regions.CurRayon.RAYON;
    const QByteArray sbor = part<SbornikState>().CurSbornik.SBOR;
    // As in the other commands, the hooks overwrite the window's base and region the way the real
    // choosers do. The command has to put both back.
    dialogs.onBase = [&] { state.Install = second.base; };
    dialogs.regions.onRegion = [&] { regions.CurRayon = second.rayon; };
    RecordingLibrary library;
    // Serves for the cancelled runs only, as it also expects that the library has not been called.
    const auto unchanged = [&] {
        EXPECT_EQ(state.Install.PathNB, install.PathNB);
        EXPECT_EQ(regions.CurRayon.RAYON, rayon);
        EXPECT_EQ(part<SbornikState>().CurSbornik.SBOR, sbor);
        EXPECT_TRUE(library.calls.isEmpty());
    };
    // Refills both queues, because each run uses its answers up.
    const auto chosen = [&] {
        dialogs.bases = {1};
        dialogs.regions.answers = {1};
    };

    // The base chooser, the region chooser, the check list, the switches cancelled.
    EXPECT_EQ(TForm1VypuskDopNorm(*form, library).VypuskDopNorm(dialogs, 1), -1);
    unchanged();
    dialogs.bases = {1};
    dialogs.regions.answers = {-1};
    EXPECT_EQ(TForm1VypuskDopNorm(*form, library).VypuskDopNorm(dialogs, 1), -1);
    unchanged();
    chosen();
    // Base and region are chosen, and the check list has no answer left and cancels.
    EXPECT_EQ(TForm1VypuskDopNorm(*form, library).VypuskDopNorm(dialogs, 1), -1);
    unchanged();
    EXPECT_EQ(dialogs.checkCaption, QStringLiteral("Выбор сборников единичных расценок"));
    ASSERT_EQ(dialogs.checkItems.size(), 10);
    EXPECT_EQ(dialogs.checkItems[2], QStringLiteral("Монтаж оборудования"));
    // Nothing is ticked when the list first appears, so the user has to choose a category.
    EXPECT_EQ(dialogs.offeredTicks.back(), std::vector<bool>(10, false));
    chosen();
    // The first category is ticked, but the name options have no answer and cancel. This is the
    // last dialog before the build.
    dialogs.checkAnswers = {{0}};
    EXPECT_EQ(TForm1VypuskDopNorm(*form, library).VypuskDopNorm(dialogs, 1), -1);
    unchanged();

    // None ticked, then two: the warning each time, the ticks kept; then
    // Монтаж alone, "Назад" once on the way.
    dialogs.offeredTicks.clear();
    dialogs.bases = {1, 1};
    dialogs.regions.answers = {0, 1};
    // The answers toggle: none, then the first and the third, then the first again, which leaves
    // the third alone. The first two end in a warning, because exactly one category may be ticked.
    dialogs.checkAnswers = {{}, {0, 2}, {0}};
    dialogs.names = CleaningSet{};
    const QString warning = QStringLiteral("Должна быть выбрана одна категория сборников единичных расценок!");
    ui.messages.expect(warning);
    ui.messages.expect(warning);
    EXPECT_EQ(TForm1VypuskDopNorm(*form, library).VypuskDopNorm(dialogs, 1), 1);
    ASSERT_EQ(dialogs.offeredTicks.size(), 3u);
    std::vector<bool> two(10, false);
    two[0] = two[2] = true;
    // The third showing offers the two ticks of the one before. The list is not emptied by the
    // warning, and the user can correct it.
    EXPECT_EQ(dialogs.offeredTicks[2], two);
    EXPECT_EQ(state.Install.PathNB, install.PathNB);
    EXPECT_EQ(regions.CurRayon.RAYON, rayon);
    EXPECT_EQ(part<SbornikState>().CurSbornik.SBOR, sbor);
    ASSERT_EQ(library.calls.size(), 1);
    EXPECT_EQ(library.calls[0][2], QStringLiteral("NBGESNAddon.xml"));
    // Builds the tree again to show what an unchanged category м gives; it stands for the run
    // above, whose choice was the same category.
    EXPECT_EQ(projected(*TForm1VypuskDopNorm(*form, library).BuildDopNormReport(nrun(1, u'м'))),
              testing_support::inTreeOrder(head("Montag") + unchangedFrom(u'м', 0)));

    // The unit rates' template; a failing library gives its box and 0.
    chosen();
    // A single tick is accepted at once, without a warning.
    dialogs.checkAnswers = {{0}};
    EXPECT_EQ(TForm1VypuskDopNorm(*form, library).VypuskDopNorm(dialogs, 0), 1);
    ASSERT_EQ(library.calls.size(), 2);
    EXPECT_EQ(library.calls[1][2], QStringLiteral("NBNormAddon.xml"));
    library.succeed = false;
    chosen();
    dialogs.checkAnswers = {{0}};
    ui.messages.expect(QStringLiteral("Ошибка при выпуске формы"));
    EXPECT_EQ(TForm1VypuskDopNorm(*form, library).VypuskDopNorm(dialogs, 0), 0);
    ui.messages.expect(QStringLiteral("Ошибка при выпуске формы"));
    // The making step called directly reports the failure as false, with the same box. The command
    // turns it into 0.
    EXPECT_FALSE(TForm1VypuskDopNorm(*form, library).MakeVypuskDopNorm(nrun(0, u'Е')));
    EXPECT_EQ(state.Install.PathNB, install.PathNB);
}

// The kind decides the template: one for materials and one for machines. A failing library gives
// the box and false.
TEST_F(ResursAddon, TheNoticeGoesToTheLibraryWithItsTemplateOrSaysItFailed)
{
    RecordingLibrary library;
    EXPECT_TRUE(TForm1VypuskDopResurs(*form, library).CreateDopResursReport(run(u'С')));
    EXPECT_TRUE(TForm1VypuskDopResurs(*form, library).CreateDopResursReport(run(u'Х')));
    ASSERT_EQ(library.calls.size(), 2);
    EXPECT_EQ(library.calls[0][2], QStringLiteral("NBMatAddon.xml"));
    EXPECT_EQ(library.calls[1][2], QStringLiteral("NBMashAddon.xml"));
    // The tree handed over is the same one that the building step gives by itself.
    EXPECT_EQ(library.trees[0], expected(u'С', {}));
    library.succeed = false;
    ui.messages.expect(QStringLiteral("Ошибка при выпуске формы"));
    EXPECT_FALSE(TForm1VypuskDopResurs(*form, library).CreateDopResursReport(run(u'С')));
}

TEST_F(ResursAddon, TheCommandChoosesTheEditionAndItsRegionAndPutsTheWindowsRecordsBack)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    const MainWindowState::stInstall install = state.Install;
    const QString rayon = regions.CurRayon.RAYON;
    // The hooks again write the second base and its region into the window's records, and
    // `unchanged` shows after each cancel that they were put back.
    dialogs.onBase = [&] { state.Install = second.base; };
    dialogs.regions.onRegion = [&] { regions.CurRayon = second.rayon; };
    RecordingLibrary library;
    const auto unchanged = [&] {
        EXPECT_EQ(state.Install.PathNB, install.PathNB);
        EXPECT_EQ(regions.CurRayon.RAYON, rayon);
        EXPECT_TRUE(library.calls.isEmpty());
    };

    // No base chosen; the region chooser cancelled; the name options cancelled.
    EXPECT_EQ(TForm1VypuskDopResurs(*form, library).VypuskDopResurs(dialogs, u'С'), -1);
    unchanged();
    dialogs.bases = {1};
    dialogs.regions.answers = {-1};
    EXPECT_EQ(TForm1VypuskDopResurs(*form, library).VypuskDopResurs(dialogs, u'С'), -1);
    unchanged();
    dialogs.bases = {1};
    // Both choosers answer here, so the cancel comes from the name options, for which no answer is
    // set.
    dialogs.regions.answers = {1};
    EXPECT_EQ(TForm1VypuskDopResurs(*form, library).VypuskDopResurs(dialogs, u'С'), -1);
    unchanged();
    EXPECT_EQ(dialogs.offeredNames, (CleaningSet{})) << "every switch off without the section";

    // "Назад" brings the base chooser again; the switches are kept; Yes
    // excludes Сxxx-9xxx.
    dialogs.bases = {1, 1};
    // The region chooser answers 0 the first time, which goes back to the base chooser; hence two
    // answers for the base.
    dialogs.regions.answers = {0, 1};
    // Three of the six switches are on, in no regular pattern, so an exchange of two of them shows
    // when they are offered again.
    dialogs.names = CleaningSet{true, false, true, false, false, true};
    ui.messages.expect(TForm1VypuskDopResurs::kExcludeQuestion, ui::MsgResult::Yes);
    EXPECT_EQ(TForm1VypuskDopResurs(*form, library).VypuskDopResurs(dialogs, u'С'), 1);
    EXPECT_EQ(state.Install.PathNB, install.PathNB);
    EXPECT_EQ(regions.CurRayon.RAYON, rayon);
    ASSERT_EQ(library.calls.size(), 1);
    EXPECT_EQ(library.calls[0][2], QStringLiteral("NBMatAddon.xml"));
    // The bases are equal, so the exclusion and the name options have nothing to act on and the
    // tree is that of an unchanged edition.
    EXPECT_EQ(library.trees[0], expected(u'С', {}));
    bool on = false;
    WIniFile().ReadBool(state.IniFileName, QStringLiteral("CompareNameResursDialog"), QStringLiteral("bKavjichki"), on);
    EXPECT_TRUE(on);
    dialogs.bases = {1};
    dialogs.regions.answers = {1};
    // With the options cancelled the run ends, but what it offered is kept. The next check finds
    // the switches of the run for materials, so both kinds share one section.
    dialogs.names.reset();
    EXPECT_EQ(TForm1VypuskDopResurs(*form, library).VypuskDopResurs(dialogs, u'Х'), -1);
    EXPECT_EQ(dialogs.offeredNames, (CleaningSet{true, false, true, false, false, true}));

    // Machines: the question of the section level.
    dialogs.bases = {1};
    dialogs.regions.answers = {1};
    dialogs.names = CleaningSet{};
    // Machines get a different question from materials, and No starts at the category itself. The
    // run goes through, and the library has its second call.
    ui.messages.expect(TForm1VypuskDopResurs::kFromSectionQuestion, ui::MsgResult::No);
    EXPECT_EQ(TForm1VypuskDopResurs(*form, library).VypuskDopResurs(dialogs, u'Х'), 1);
    EXPECT_EQ(library.calls.size(), 2);
}

} // namespace compare_two_nb_test
