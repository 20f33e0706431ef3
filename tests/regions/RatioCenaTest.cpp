// The material prices of current-price region 51 of demo base G from price
// ratios: the three commands through their boxes, on chosen materials whose
// prices the test sets; only the computed price is written, byte for byte.

#include "core/Rounding.h"
#include "ground/CopyPasteState.h"
#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "regions/TForm1CalcCenaMaterial.h"

#include "PriceFiles.h"

#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursCena.h"
#include "edits/EditingFixture.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/TagScope.h"
#include "regions/TForm1CalcCenaPredstavitel.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"
#include "support/FailEachWrite.h"
#include "support/NoCalculationDialogs.h"
#include "support/RecordingNavigator.h"
#include "undo/InstallUndo.h"
#include "undo/RunCommand.h"
#include "undo/TForm1UndoSnapshots.h"

#include <QDirIterator>

using namespace testing_support;

namespace {

using Rows = std::map<quint32, std::vector<QByteArray>>;
using Changes = std::map<QString, QByteArray>;
using Y = ui::MsgResult;

// Stands in for the dialog that picks the reference region. It notes the path and region name it
// was called with, then gives the scripted region, or false for Cancel when no answer is set.
class EtalDialog : public NoCalculationDialogs {
public:
    bool runSelectRayonForCalcCena1Dialog(const QString& path, const QString& name, RegionState::sRayon& etal) override
    {
        // Recorded before the answer is looked at, so a cancelled call is counted too.
        shown << path + u'|' + name;
        if (!answer)
            return false;
        etal = *answer;
        return true;
    }
    std::optional<RegionState::sRayon> answer;
    QStringList shown;
};

// Prices set on chosen materials: C1, C2 in the current region 51 and its
// base-price region 01, and C1 in the reference region 52 and its base 02.
struct Set {
    // q1 and bq1 default to zero, so tests that use no reference region can leave them out.
    long double c1, c2, b1, b2, q1 = 0, bq1 = 0;
};

// Opens demo base G in region 51. A test writes its prices with set(), takes rows() or baseFiles()
// as the state before, runs a command and compares. set() is itself a command that writes, so the
// state before and the change counter have to be read after it.
class RatioCena : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        openInRegion(QStringLiteral("51"), 'c');
        ui.messages.onUnexpected = [](const QString&) {};
        // materials and codes are filled together, so the same index means the same material in
        // both; setRep() relies on this when it names a representative by code.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c') {
                materials.push_back({p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)});
                codes.push_back(p.code);
            }
        // The tests address chosen materials by index up to 6, and the passes need others beside
        // them.
        ASSERT_GE(materials.size(), 8u);
    }
    void TearDown() override
    {
        CopyPasteState& copyPaste = part<CopyPasteState>();
        dbf::stopChangeLog();
        copyPaste.UndoState.Logs.clear();
        copyPaste.UndoState.WalkLog.reset();
        EditingFixture::TearDown();
    }

    // The prices of the first materials set as given.
    void set(const std::vector<Set>& sets)
    {
        // All prices go in as one guarded command, the way the program itself writes, and the test
        // stops if that command does not succeed.
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            for (size_t i = 0; i < sets.size(); ++i) {
                const Set& s = sets[i];
                auto pair = [&](const QString& code, long double c1, long double c2) {
                    // The price writer works on the current region, so each pair of prices is
                    // written with its region made current for that one write; the scope ends
                    // before the next region's turn. Region 51 is therefore current again when a
                    // test begins.
                    prices::CurRayonScope scope(*form, listedRegion(code));
                    TForm1ResursCena(*form).WriteResursCena(materials[i], c1, c2);
                };
                pair(QStringLiteral("51"), s.c1, s.c2);
                pair(QStringLiteral("01"), s.b1, s.b2);
                pair(QStringLiteral("52"), s.q1, 0);
                pair(QStringLiteral("02"), s.bq1, 0);
            }
        }));
    }

    dbf::Table& table() { return regions_test::priceTable(*form, 'c'); }

    Rows rows() { return regions_test::priceRows(*form, 'c'); }

    quint32 recnoOf(const PositionKey& key)
    {
        dbf::Table& t = table();
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({key.tip, key.sbor, key.tabl, key.poz}));
        return t.RecNo();
    }

    // Gives the fields whose stored bytes differ, by name. A price rewritten with the same value
    // is absent from the result, so an empty map does not prove that nothing was posted. Both
    // snapshots must contain the record, since at() throws otherwise.
    Changes changed(const Rows& before, const Rows& after, quint32 recno)
    {
        Changes out;
        for (size_t f = 0; f < after.at(recno).size(); ++f)
            if (before.at(recno)[f] != after.at(recno)[f])
                out[table().Fields(int(f))->FieldName()] = after.at(recno)[f];
        return out;
    }

    // The field of the current region 51 and the packed bytes of a price text in it.
    Changes stored(const char* component, const char* text)
    {
        const QString name =
            QString::fromLatin1(prices::RegionFieldName(listedRegion(QStringLiteral("51")), component));
        // The packed field holds two characters per byte, so the text is laid out over twice the
        // field's size before packing. The result has the same shape as changed(), which lets the
        // two be compared directly.
        return {
            {name, TForm1CenaWriter(*form).PackFieldText(QLatin1String(text), 2 * table().FieldByName(name).Size())}};
    }

    FileBytes baseFiles() const { return regions_test::baseFiles(*form); }

    // REP_KOD_TR of chosen materials.
    void setRep(const std::vector<std::pair<size_t, QString>>& reps)
    {
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            dbf::Table& t = table();
            TagScope tag(t, QStringLiteral("TSTP_IND"));
            for (const auto& [i, code] : reps) {
                const PositionKey& k = materials[i];
                ASSERT_TRUE(t.FindKey({k.tip, k.sbor, k.tabl, k.poz}));
                t.Edit();
                // Padded to ten characters and stored in the OEM code page. An empty code becomes
                // ten spaces, which is how a test removes a representative.
                t.FieldByName("REP_KOD_TR").SetAsString(CodePage::toOem(code.leftJustified(10)));
                t.Post();
            }
        }));
    }

    // A pass run in a guard with each of its writes failed in turn, on the
    // base opened again on the first material in the current region; the
    // last run writes two positions at least.
    void failEachWriteOf(const std::function<int(ui::Feedback&)>& pass)
    {
        failEachWriteReopenedOn(
            materials[0].Stored(), [this] { return baseFiles(); },
            [&] {
                ui::SilentFeedback feedback;
                int count = 0;
                // A pass counts as complete only with two positions written. With a single one, no
                // failure could happen after an earlier price had already been stored, and taking
                // back a part of the work would go untested.
                const bool done = RunCommand(*form, QStringLiteral("test"), [&] { count = pass(feedback); });
                return done && count >= 2;
            });
    }

    // Called only by the tests that look at undo, and after their preparation where the prices are
    // to stay out of the undo list.
    void useUndo()
    {
        part<CopyPasteState>().UndoState.UndoRoot = root + QStringLiteral("/SM_R/RAB/NULL/UNDO_NB");
        view.checked[QStringLiteral("UseUndoItem1")] = true;
        undo = &InstallUndo(*world, {*navigator});
    }

    std::vector<PositionKey> materials;
    QStringList codes;
    EtalDialog etalDialog;
    TForm1UndoSnapshots* undo = nullptr;
};

enum class Command { C2ByBase, C1ByCena2, C1ByEtal };

int run(TForm1& form, Command c, CalculationDialogPort& etalDialog)
{
    TForm1CalcCenaMaterial m(form);
    switch (c) {
    case Command::C2ByBase:
        return m.CalcCena2ForMaterialItem1Click();
    case Command::C1ByCena2:
        return m.CalcCena1ForMaterialItem2Click();
    case Command::C1ByEtal:
        // The reference command is left to the return after the switch, as it is the only one that
        // needs the dialog.
        break;
    }
    return m.CalcCena1ForMaterialItem1Click(etalDialog);
}

// With C for region 51 and B for its base region, the release price is C1 x B2 / B1: 10 x 5/4 =
// 12.50. The estimate price is C2 x B1 / B2: 7 x 4/5 = 5.60. From the reference region it is Q1 x
// B1 / BQ1: 30 x 4/6 = 20.00. In the first two a zero divisor makes the ratio 1, while a zero
// numerator gives 0.00, as row 4 shows for the release price.
TEST_F(RatioCena, EachCommandWritesOnlyTheComputedPriceOfTheCurrentRegion)
{
    MainWindowState& state = part<MainWindowState>();
    // Chosen materials, one a line: the prices set, then per command and
    // overwrite flag the text written (null: not written).
    const std::vector<Set> sets = {
        {10, 0, 4, 5, 30, 6}, // 0: plain ratios
        {10, 0, 0, 5, 30, 0}, // 1: the base has no C1, the reference's base none either
        {0, 7, 4, 5, 30, 6},  // 2: C1 zero, C2 set
        {1, 0, 8, 1, 1, 3},   // 3: 1 x 1/8 = 0.125 rounds half away; 1 x 8/3 not rounded
        {3, 2, 4, 0, 0, 6},   // 4: the base has no C2: ratio 1
        {-2, 0, 1, 2, 5, 2},  // 5: a negative C1 is not zero
        {10, 7, 4, 5, 30, 6}, // 6: both set
    };
    // "Zeros only" looks at the price being computed, not at the ones it is computed from: row 2
    // has C1 = 0 and gets an estimate price, but its C2 = 7 keeps the release price from being
    // written.
    const struct {
        const char* name;
        Command command;
        bool overwrite;
        const char* component;
        // In the last case row 1 is null although overwriting is on: its 10 stays as it was, while
        // the returned count still includes every material.
        std::vector<const char*> texts; // per chosen material; a price written back as it was shows no change
    } cases[] = {
        {"release price, zeros only",
         Command::C2ByBase,
         false,
         "TN5_R",
         {"12.50", "10.00", nullptr, "0.13", nullptr, "-4.00", nullptr}},
        {"release price, overwrite",
         Command::C2ByBase,
         true,
         "TN5_R",
         {"12.50", "10.00", "0.00", "0.13", "0.00", "-4.00", "12.50"}},
        {"estimate price from release prices, zeros only",
         Command::C1ByCena2,
         false,
         "C5_R",
         {nullptr, nullptr, "5.60", nullptr, nullptr, nullptr, nullptr}},
        {"estimate price from release prices, overwrite",
         Command::C1ByCena2,
         true,
         "C5_R",
         {"0.00", "0.00", "5.60", "0.00", "2.00", "0.00", "5.60"}},
        {"estimate price from the reference region, zeros only",
         Command::C1ByEtal,
         false,
         "C5_R",
         {nullptr, nullptr, "20.00", nullptr, nullptr, nullptr, nullptr}},
        {"estimate price from the reference region, overwrite",
         Command::C1ByEtal,
         true,
         "C5_R",
         {"20.00", nullptr, "20.00", "2.67", "0.00", "2.50", "20.00"}},
    };
    etalDialog.answer = listedRegion(QStringLiteral("52"));
    std::vector<PositionKey> keys;
    ASSERT_TRUE(TForm1CalcCenaMaterial(*form).MaterialKeys(keys));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        set(sets);
        const Rows before = rows();
        const int changes = state.ChangeCount;
        // The reference command does not ask for this confirmation; its dialog takes that place.
        // The question about nonzero prices comes with all three.
        if (c.command != Command::C1ByEtal)
            ui.messages.expect(QStringLiteral("Рассчитать"), Y::Yes);
        ui.messages.expect(QStringLiteral("Перезаписывать ненулевые"), c.overwrite ? Y::Yes : Y::No);
        const int count = run(*form, c.command, etalDialog);
        const Rows after = rows();
        ASSERT_EQ(after.size(), before.size());
        int written = 0;
        for (size_t i = 0; i < sets.size(); ++i) {
            SCOPED_TRACE(i);
            const quint32 recno = recnoOf(materials[i]);
            const Changes got = changed(before, after, recno);
            // The whole map is compared, so a second changed field in the record fails the test as
            // surely as a wrong price does.
            EXPECT_EQ(got, c.texts[i] ? stored(c.component, c.texts[i]) : Changes{});
            written += c.texts[i] ? 1 : 0;
        }
        // The other materials: at most the computed field, of region 51.
        for (const auto& [r, fields] : after) {
            const Changes got = changed(before, after, r);
            EXPECT_LE(got.size(), 1u) << r;
            if (!got.empty()) {
                // Only the field name matters here; the text "0" is a filler to get the name from
                // stored().
                EXPECT_EQ(got.begin()->first, stored(c.component, "0").begin()->first);
            }
        }
        // The count takes in materials beyond the chosen ones and prices written back unchanged,
        // so it can only be at least the visible number. With overwriting it has to equal the
        // number of all materials.
        EXPECT_GE(count, written);
        if (c.overwrite) {
            EXPECT_EQ(count, int(keys.size()));
        }
        // However many prices are written, the pass is one change; a pass that wrote nothing is
        // none.
        EXPECT_EQ(state.ChangeCount, changes + (count > 0 ? 1 : 0));
        ASSERT_FALSE(ui.messages.shown().isEmpty());
        EXPECT_TRUE(ui.messages.shown().back().text.endsWith(QStringLiteral(": ") + QString::number(count)))
            << ui.messages.shown().back().text.toStdString();
    }
    // Once for each of the two cases that use the reference region.
    EXPECT_EQ(etalDialog.shown.size(), 2);
    EXPECT_EQ(ui.messages.pending(), 0);
}

// A command that is refused returns -1, which sets it apart from 0 for a pass that ran and wrote
// nothing. The three parts refuse with No, with Cancel and in the reference dialog, and the files
// have to stay as they were through all of them.
TEST_F(RatioCena, TheQuestionNamesTheBasePriceRegionAndNoDoesNothing)
{
    RegionState& regions = part<RegionState>();
    const FileBytes before = baseFiles();
    ui.messages.expect(QStringLiteral("Рассчитать отпускные цены материалов для района \"") +
                           listedRegion(QStringLiteral("51")).Naim.trimmed() +
                           QStringLiteral("\" по соотношению сметная/отпускная используя район с базисными ценами \"") +
                           listedRegion(QStringLiteral("01")).Naim.trimmed() + QStringLiteral("\"?"),
                       Y::No);
    EXPECT_EQ(TForm1CalcCenaMaterial(*form).CalcCena2ForMaterialItem1Click(), -1);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(baseFiles(), before);

    // A region that names no base-price region is paired with the first of the list.
    regions.CurRayon.RAYON_BASE.clear();
    // The current region is a copy of its list entry, so the base-region code is cleared in both;
    // otherwise one of them would still name region 01.
    regions.RayonList[size_t(TForm1Rayon(*form).GetRayonIndex(regions.CurRayon))].RAYON_BASE.clear();
    ui.messages.expect(QStringLiteral("используя район с базисными ценами \"") +
                           regions.RayonList.front().Naim.trimmed() + u'"',
                       Y::Cancel);
    EXPECT_EQ(TForm1CalcCenaMaterial(*form).CalcCena1ForMaterialItem2Click(), -1);
    EXPECT_EQ(ui.messages.pending(), 0);

    // Cancel in the reference dialog.
    etalDialog.answer.reset();
    EXPECT_EQ(TForm1CalcCenaMaterial(*form).CalcCena1ForMaterialItem1Click(etalDialog), -1);
    EXPECT_EQ(etalDialog.shown,
              QStringList{part<MainWindowState>().Install.PathNB + u'|' + regions.CurRayon.Naim.trimmed()});
    EXPECT_EQ(baseFiles(), before);
}

// Cancelling is not a failure: the prices already computed stay, count as one change and can be
// undone together.
TEST_F(RatioCena, CancelAtHalfKeepsThePositionsDoneAsOneUndoStep)
{
    useUndo();
    std::vector<PositionKey> keys;
    ASSERT_TRUE(TForm1CalcCenaMaterial(*form).MaterialKeys(keys));
    const FileBytes before = baseFiles();
    // Half of the total is reached only after some positions are done, so the count must be above
    // zero and at most that half.
    ui.progress.cancelNextAt(qint64(keys.size() / 2));
    ui.messages.expect(QStringLiteral("Рассчитать"), Y::Yes);
    ui.messages.expect(QStringLiteral("Перезаписывать"), Y::Yes);
    const int count = TForm1CalcCenaMaterial(*form).CalcCena2ForMaterialItem1Click();
    EXPECT_GT(count, 0);
    EXPECT_LE(count, int(keys.size() / 2));
    ASSERT_FALSE(ui.progress.runs().isEmpty());
    EXPECT_EQ(ui.progress.runs().back().texts.value(0), QStringLiteral("Расчет цен. Ждите..."));
    EXPECT_EQ(ui.progress.runs().back().total, qint64(keys.size()));
    EXPECT_NE(baseFiles(), before);
    ASSERT_EQ(undo->ListUndoSnapshots().size(), 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: ") + TForm1CalcCenaMaterial::kCaption2ByBase);
    undo->UndoItem1Click();
    // Comparing every file of the base, not just the price table, shows that the undo leaves no
    // trace elsewhere.
    EXPECT_EQ(baseFiles(), before);
}

TEST_F(RatioCena, EveryFailedWriteLeavesTheBaseAsItWas)
{
    set({{10, 0, 4, 5}, {20, 0, 4, 5}});
    // Calls the pass itself instead of the menu command, so no question has to be scripted for
    // each repeated attempt. Only zero release prices are filled: 10 x 5/4 = 12.50 and 20 x 5/4 =
    // 25.00, which gives the two writes the helper asks for.
    failEachWriteOf([this](ui::Feedback& feedback) {
        return TForm1CalcCenaMaterial(*form).CalcCena2ByBaseRatio(
            TForm1Rayon(*form).GetBaseRayonIndex(part<RegionState>().CurRayon.RAYON), false, feedback);
    });
}

// Represented materials of region 51 priced from base-price region 01.
TEST_F(RatioCena, ARepresentedMaterialTakesItsRepresentativesRatio)
{
    // 0 by 1; 2 blank; 3 (negative) by 4, which is itself represented by 5;
    // 6 by a code that does not split.
    setRep({{0, codes[1]},
            {1, {}},
            {2, QStringLiteral("   ")},
            {3, codes[4]},
            {4, codes[5]},
            {5, {}},
            {6, QStringLiteral("XYZ")}});
    set({{0, 0, 10, 20}, {6, 9, 4, 3}, {0, 0, 7, 7}, {-5, 0, 8, 8}, {3, 1, 2, 1}, {100, 100, 1, 1}, {0, 0, 5, 5}});
    // Counts by the stored field, so a code that names no material, such as "XYZ", is included and
    // a blank one is not. The overwriting pass has to report the same number.
    dbf::Table& t = table();
    int represented = 0;
    for (t.First(); !t.Eof(); t.Next())
        represented += t.FieldByName("REP_KOD_TR").AsString().trimmed().isEmpty() ? 0 : 1;
    // Switched on after the representatives and prices are in place, so that the undo steps below
    // belong to the passes alone.
    useUndo();

    // The price is the representative's own times the ratio of the base prices. Estimate: material
    // 0 gets 6 x 10/4 = 15.00, material 3 gets 3 x 8/2 = 12.00. Release: material 0 gets 9 x 20/3
    // = 60.00, material 4 gets 100 x 1/1 = 100.00. Material 3 gets 1 x 8/1 = 8.00, from the price
    // 4 had before the pass and not from its new 100. Without overwriting a negative price is
    // replaced like a zero.
    const struct {
        const char* name;
        int mode;
        bool overwrite;
        const char* component;
        std::vector<const char*> texts; // per chosen material
        int count;                      // -1: every represented material
    } cases[] = {
        {"estimate price, zeros and negatives only",
         1,
         false,
         "C5_R",
         {"15.00", nullptr, nullptr, "12.00", nullptr, nullptr, nullptr},
         3},
        {"release price, overwrite",
         2,
         true,
         "TN5_R",
         {"60.00", nullptr, nullptr, "8.00", "100.00", nullptr, nullptr},
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case; since each case ends with an undo, the second one starts from
        // the same prices as the first.
        const FileBytes files = baseFiles();
        const Rows before = rows();
        ui.messages.expect(QStringLiteral("ресурсам-представителям для района \"") +
                               listedRegion(QStringLiteral("51")).Naim.trimmed() + u'"',
                           Y::Yes);
        ui.messages.expect(QStringLiteral("Перезаписывать ненулевые"), c.overwrite ? Y::Yes : Y::No);
        // The mode chooses the price: 1 for the estimate price, 2 for the release price. It also
        // decides which caption the undo item shows.
        const int count = TForm1CalcCenaPredstavitel(*form).CalcCenaForResursPredstavitelItemClick(c.mode, dialogs);
        EXPECT_EQ(count, c.count < 0 ? represented : c.count);
        const Rows after = rows();
        for (size_t i = 0; i < c.texts.size(); ++i)
            EXPECT_EQ(changed(before, after, recnoOf(materials[i])),
                      c.texts[i] ? stored(c.component, c.texts[i]) : Changes{})
                << i;
        EXPECT_EQ(ui.messages.pending(), 0);
        EXPECT_EQ(view.texts.value("UndoItem1"),
                  QStringLiteral("Отменить: ") +
                      (c.mode == 1 ? TForm1CalcCenaPredstavitel::kCaption1 : TForm1CalcCenaPredstavitel::kCaption2));
        undo->UndoItem1Click();
        EXPECT_EQ(baseFiles(), files);
    }
}

// A base-price region has no other base region to be compared with, so the command asks for one.
// Choosing the current region itself is refused with a message and the chooser comes back; region
// 02 is then taken into the question.
TEST_F(RatioCena, ABasePriceRegionAsksForAnotherRegionAndRefusesItself)
{
    RegionState& regions = part<RegionState>();
    setRep({{0, codes[1]}});
    const RegionState::sRayon first = listedRegion(QStringLiteral("01"));
    regions.CurRayon = first;
    const FileBytes before = baseFiles();
    const auto choose = [this](const QString& code) {
        // The first member is the chooser's result, 1 for a choice and 0 for Back. The action
        // changes the current region as the real chooser would, so the command has to restore it
        // afterwards.
        return ScriptedDialogs::ChooserAnswer{1, [this, code] { part<RegionState>().CurRayon = listedRegion(code); }};
    };
    dialogs.rayonAnswers << choose(QStringLiteral("01")) << choose(QStringLiteral("01"))
                         << choose(QStringLiteral("02"));
    ui.messages.expect(QStringLiteral("Нельзя использовать текущий район!"));
    ui.messages.expect(QStringLiteral("Нельзя использовать текущий район!"));
    ui.messages.expect(QStringLiteral(" по соотношению сметная (тек.)/сметная (баз.) используя район \"") +
                           listedRegion(QStringLiteral("02")).Naim.trimmed() + QStringLiteral("\"?"),
                       Y::No);
    EXPECT_EQ(TForm1CalcCenaPredstavitel(*form).CalcCenaForResursPredstavitelItemClick(1, dialogs), -1);
    EXPECT_EQ(ui.messages.pending(), 0);
    // The region picked in the chooser serves the calculation only; the user's region is current
    // again even though the question was answered with No.
    EXPECT_EQ(regions.CurRayon.RAYON, first.RAYON);

    // Back in the chooser ends the command.
    dialogs.rayonAnswers << ScriptedDialogs::ChooserAnswer{
        0, [this] { part<RegionState>().CurRayon = listedRegion("02"); }};
    EXPECT_EQ(TForm1CalcCenaPredstavitel(*form).CalcCenaForResursPredstavitelItemClick(2, dialogs), -1);
    EXPECT_EQ(regions.CurRayon.RAYON, first.RAYON);
    EXPECT_EQ(baseFiles(), before);
}

// A code of spaces counts as no representative: the current code is empty, the command returns
// false and the navigator is not called at all.
TEST_F(RatioCena, TheRepresentativeOfTheRowShownIsGoneToWithABookmark)
{
    setRep({{0, codes[1]}, {2, QStringLiteral("  ")}});
    TForm1CalcCenaPredstavitel reps(*form);
    testing_support::RecordingNavigator views;
    goToPosition(materials[2].Stored());
    EXPECT_EQ(reps.CurrentKodPredstavitel(view), QString());
    EXPECT_FALSE(reps.GotoResursPredstavitelItem1Click(view, views));
    EXPECT_EQ(views.calls, QStringList{});
    goToPosition(materials[0].Stored());
    EXPECT_EQ(reps.CurrentKodPredstavitel(view), codes[1]);
    // The place left is marked first; a representative not in the base is named.
    EXPECT_TRUE(reps.GotoResursPredstavitelItem1Click(view, views));
    // The list is compared in order: the bookmark must come before the jump, or it would mark the
    // place arrived at.
    EXPECT_EQ(views.calls, (QStringList{QStringLiteral("MakeBookmark"), QStringLiteral("GotoKod %1 1").arg(codes[1])}));
}

TEST_F(RatioCena, EveryFailedWriteOfTheRepresentativePassLeavesTheBaseAsItWas)
{
    // Two materials share one representative, which gives two writes: 6 x 10/4 = 15.00 and 6 x 5/4
    // = 7.50. Material 1 has a price of its own and is only read.
    setRep({{0, codes[1]}, {2, codes[1]}});
    set({{0, 0, 10, 20}, {6, 9, 4, 3}, {0, 0, 5, 5}});
    failEachWriteOf([this](ui::Feedback& feedback) {
        return TForm1CalcCenaPredstavitel(*form).CalcCenaForResursPredstavitel(1, listedRegion(QStringLiteral("01")),
                                                                               false, feedback);
    });
}

// The bases of other kinds: "M" stores no release price of materials (the
// reader gives -1), "4" has no material positions.
class RatioCenaOtherKinds : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        // Boxes a test does not script, such as the closing report, are let through; their text is
        // read afterwards from the list of messages shown.
        ui.messages.onUnexpected = [](const QString&) {};
    }
    dbf::Table& materials() { return *part<MainWindowState>().PriceTables[0]; }
};

// With no release prices stored there is no ratio to apply, so each estimate price becomes the
// base region's, rounded to two decimals. That holds for every material, as overwriting is on.
TEST_F(RatioCenaOtherKinds, WithoutReleasePricesTheEstimatePriceIsTheBaseRegionsOne)
{
    RegionState& regions = part<RegionState>();
    make('M');
    openInRegion(QStringLiteral("51"), 'c');
    dbf::Table& t = materials();
    const QString c5 = QString::fromLatin1(prices::RegionFieldName(regions.CurRayon, "C5_R"));
    // Looked up through the same index function the commands are given, so the test follows the
    // base region the program would use.
    const RegionState::sRayon base =
        regions.RayonList[size_t(TForm1Rayon(*form).GetBaseRayonIndex(regions.CurRayon.RAYON))];
    const QString c5base = QString::fromLatin1(prices::RegionFieldName(base, "C5_R"));
    // The first material's base price made 10.005, a half kopeck: 10.01.
    t.First();
    t.Edit();
    // Three decimals are stored on purpose: the half must survive in the base region's field, and
    // the rounding must show only in the price written to region 51.
    t.FieldByName(c5base).SetAsString(packedField("10.005", t.FieldByName(c5base).Size()));
    t.Post();
    ui.messages.expect(QStringLiteral("Рассчитать"), Y::Yes);
    ui.messages.expect(QStringLiteral("Перезаписывать"), Y::Yes);
    const int count = TForm1CalcCenaMaterial(*form).CalcCena1ForMaterialItem2Click();
    EXPECT_GT(count, 0);
    t.First();
    EXPECT_NEAR(double(TForm1Normativ(*form).ReadFloatField(t, c5, true)), 10.01, 1e-9);
    int checked = 0;
    for (t.First(); !t.Eof(); t.Next(), ++checked) {
        const long double own = TForm1Normativ(*form).ReadFloatField(t, c5, true);
        // The expected value is rounded with a tolerance, since 10.005 has no exact binary form
        // and a plain comparison with the half could fall on either side.
        const long double expected =
            rounding::halfAwayTolerant(TForm1Normativ(*form).ReadFloatField(t, c5base, true), 2);
        EXPECT_NEAR(double(own), double(expected), 1e-9) << t.RecNo();
    }
    // The loop visits every record of the table, so equality means that the pass wrote each of
    // them once.
    EXPECT_EQ(checked, count);
}

// The answer to both questions is Yes, so the pass does run; it finds no release price to write.
// It returns 0 and not -1, still reports its result, and leaves the change counter alone.
TEST_F(RatioCenaOtherKinds, WithoutReleasePricesTheReleasePassWritesNothingAndReportsZero)
{
    MainWindowState& state = part<MainWindowState>();
    make('M');
    openInRegion(QStringLiteral("51"), 'c');
    const int changes = state.ChangeCount;
    ui.messages.expect(QStringLiteral("Рассчитать"), Y::Yes);
    ui.messages.expect(QStringLiteral("Перезаписывать"), Y::Yes);
    EXPECT_EQ(TForm1CalcCenaMaterial(*form).CalcCena2ForMaterialItem1Click(), 0);
    EXPECT_TRUE(ui.messages.shown().back().text.endsWith(QStringLiteral("у материалов: 0")));
    EXPECT_EQ(state.ChangeCount, changes);
}

TEST_F(RatioCenaOtherKinds, ABaseWithoutMaterialsWritesNothingAndReportsZero)
{
    MainWindowState& state = part<MainWindowState>();
    make('4');
    // Demo base 4 without its one material, С1.
    {
        // The record is removed through a separate table before the collection is opened; the
        // inner block closes that table first, so the program reads the file already without the
        // material.
        dbf::Table positions;
        testing_support::openTableFile(positions, root + QStringLiteral("/NB/DEMO_4/ZEN/o_poz.dbf"));
        int deleted = 0;
        // The loop has no step of its own: after Delete() the cursor is taken to be on the
        // following record, so Next() is called only when nothing was deleted. Calling it in both
        // cases would skip a record.
        for (positions.First(); !positions.Eof();) {
            if (positions.FieldByName("TIP").AsString() == CodePage::toOem(u"С")) {
                positions.Delete();
                ++deleted;
            } else {
                positions.Next();
            }
        }
        // Exactly one record must go; with none deleted the pass would still have a material to
        // work on.
        ASSERT_EQ(deleted, 1);
    }
    openCollection(0);
    std::vector<PositionKey> keys;
    // An empty list is a success: MaterialKeys() returns true and leaves the vector empty, and the
    // command then runs over no positions and reports zero.
    ASSERT_TRUE(TForm1CalcCenaMaterial(*form).MaterialKeys(keys));
    ASSERT_TRUE(keys.empty());
    const int changes = state.ChangeCount;
    ui.messages.expect(QStringLiteral("Рассчитать"), Y::Yes);
    ui.messages.expect(QStringLiteral("Перезаписывать"), Y::Yes);
    EXPECT_EQ(TForm1CalcCenaMaterial(*form).CalcCena2ForMaterialItem1Click(), 0);
    EXPECT_TRUE(ui.messages.shown().back().text.endsWith(QStringLiteral("у материалов: 0")));
    EXPECT_EQ(state.ChangeCount, changes);
}

} // namespace
