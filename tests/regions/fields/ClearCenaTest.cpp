// Emptying prices of regions: the fields a region's group takes, the field of
// each resource component, and both commands on demo base G (what they empty
// and keep, their boxes, all or nothing, one undo step).

#include "PriceFieldsFixture.h"

#include "ground/MainWindowState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/FileOps.h"
#include "regions/TForm1ClearCena.h"

#include <gtest/gtest.h>

namespace {

using namespace region_change;
using namespace price_fields;
using C = PriceFieldsDialogPort::Component;

// RayonFieldsToClear is a plain function over names, so no table is needed here. A field goes into
// `cleared` or `kept` only if the region's first code follows the stem. Any other field is in
// neither list, so a row of the table also fails when an outsider turns up. Both lists are
// compared with their order, which is the order of the incoming fields.
TEST(RayonFieldsToClear, TheTailOfTheCodeAndTheFieldsOthersRead)
{
    struct Case {
        const char* name;
        QStringList fields;
        bool labour;
        RegionState::sRayon region;
        std::vector<RegionState::sRayon> regions;
        // `kept` holds fields of the region's own group that stay because another region reads
        // them. Fields outside the group, and K2_R of the labour file, are not reported there.
        QStringList cleared, kept;
    };
    const RegionState::sRayon r12 = region("12", "12", "12");
    // For region 12 the name C5_R112 also ends in "12", yet it belongs to region 112 and must
    // appear in neither list; C12 is left out as well. In the belt case region 03 has 01 as its
    // third code and so holds C5_P01, while region 02 has 01 as its second code and so holds
    // C3_X01 and C4_X01. AMORT_X01 is cleared all the same, because the second code protects only
    // the two machine prices. With an empty list of regions nothing is kept.
    const QList<Case> cases = {
        {"a code that ends another's",
         {"C5_R12", "C5_R112", "TN5_R12", "NR_PRC_X12", "C5_P12", "C12"},
         false,
         r12,
         {r12, region("112", "112", "112")},
         {"C5_R12", "TN5_R12", "NR_PRC_X12", "C5_P12"},
         {}},
        {"K2_R of the labour file stays", {"C2_R51", "K2_R51"}, true, region("51", "51", "51"), {}, {"C2_R51"}, {}},
        {"K2_R of another file goes", {"K2_R51"}, false, region("51", "51", "51"), {}, {"K2_R51"}, {}},
        {"a belt and machine prices another region reads",
         {"C5_P01", "C3_X01", "C4_X01", "AMORT_X01", "C5_R01"},
         false,
         region("01", "01", "01"),
         {region("01", "01", "01"), region("02", "01", "02"), region("03", "03", "01")},
         {"AMORT_X01", "C5_R01"},
         {"C5_P01", "C3_X01", "C4_X01"}},
        {"the region's own other codes lie outside",
         {"C3_X92", "C3_X02", "C5_P02"},
         false,
         region("02", "92", "02"),
         {region("02", "92", "02")},
         {"C3_X02", "C5_P02"},
         {}},
        {"lower-case names", {"c2_rt1", "k2_rt1"}, true, region("T1", "T1", "T1"), {}, {"c2_rt1"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto f = TForm1ClearCena::RayonFieldsToClear(c.fields, c.labour, c.region, c.regions);
        EXPECT_EQ(f.cleared, c.cleared);
        EXPECT_EQ(f.kept, c.kept);
    }
}

// ComponentField picks one field per component out of those the table really has, and gives an
// empty name when there is none to empty. The lookup ignores case but returns the table's own
// spelling, as c5_r02 shows.
TEST(ComponentField, EachComponentsFieldByKindAndBaseType)
{
    struct Case {
        C component;
        QStringList fields;
        const char* baseType;
        QString field;
    };
    const RegionState::sRayon r = region("02", "92", "02");
    // Region 02 has 92 as its second code, so machine prices resolve to C3_X92 even though C3_X02
    // is present, and C4_X02 alone gives nothing. C1Preyskurant prefers the region's C5_R02 and
    // falls back to the common C5_O; C5_R01 of another region does not count. C2Preyskurant has no
    // such fallback, and base type M gives it no field, while C2Materials does get TN5_R02 there.
    const QList<Case> cases = {
        {C::C1ZatratyTruda, {"C2_R02", "K2_R02"}, "G", "C2_R02"},
        {C::C1Mashine, {"C3_X02", "C3_X92"}, "G", "C3_X92"},
        {C::C2Mashine, {"C4_X02"}, "G", ""},
        {C::C1Materials, {"C5_R02", "TN5_R02"}, "G", "C5_R02"},
        {C::C2Materials, {"TN5_R02"}, "M", "TN5_R02"},
        {C::C1Preyskurant, {"C5_O", "c5_r02"}, "G", "c5_r02"},
        {C::C1Preyskurant, {"C5_O", "C5_R01"}, "G", "C5_O"},
        {C::C2Preyskurant, {"TN5_R02"}, "9", "TN5_R02"},
        {C::C2Preyskurant, {"TN5_R02"}, "1", "TN5_R02"},
        {C::C2Preyskurant, {"TN5_R02"}, "M", ""},
        {C::C2Preyskurant, {"C5_O"}, "G", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.component));
        SCOPED_TRACE(c.baseType);
        EXPECT_EQ(TForm1ClearCena::ComponentField(c.component, c.fields, r, QString::fromLatin1(c.baseType)), c.field);
    }
}

TEST(ClearFields, CharacterFieldsTakeTheEmptyTextAndNumbersBecomeBlank)
{
    // The table has a character field, a numeric one and a neighbour whose name differs by one
    // digit, so both ways of emptying and the exact match of names show in one run.
    testing_support::TempDir dir;
    const QString path = dir.path() + QStringLiteral("/z_poz_c.dbf");
    dbf::FieldDef c{QStringLiteral("C5_R12"), 'C', 7, 0}, n{QStringLiteral("TN5_R12"), 'N', 12, 2},
        other{QStringLiteral("C5_R112"), 'C', 7, 0};
    dbf::createTable(path, {c, n, other});
    {
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        // Two records, so that emptying only the current one would be noticed.
        for (int i = 0; i < 2; ++i) {
            t.Append();
            t.FieldByName(u"C5_R12").SetAsString("abc");
            t.FieldByName(u"TN5_R12").SetAsFloat(12.5);
            t.FieldByName(u"C5_R112").SetAsString("keep");
            t.Post();
        }
        // The table is closed before ClearFields opens the same path.
        t.Close();
    }
    TForm1ClearCena::ClearFields(path, {"C5_R12", "TN5_R12"});
    // The empty text of a character price is the byte 0x11 over the full width of the field, seven
    // here. Blanks would not be equal to it.
    EXPECT_EQ(column(path, "C5_R12"), (QList<QByteArray>(2, QByteArray(7, '\x11'))));
    EXPECT_EQ(column(path, "TN5_R12"), (QList<QByteArray>(2, QByteArray())));
    EXPECT_EQ(column(path, "C5_R112"), (QList<QByteArray>(2, QByteArray("keep   "))));
    // `column` gives an empty value for the number, so the stored bytes are searched too: the
    // field is 12 wide and must hold 12 blanks in a row.
    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains(QByteArray(12, ' '))) << "the number is blank, not 0";
}

class ClearCena : public SixRows {
protected:
    // Places in the array of ticked files: 3 is z_poz_l.dbf, 2 is z_poz_g.dbf and 7 is
    // z_poz_x.dbf.
    static constexpr int kL = 3, kG = 2, kX = 7;

    // Codes are compared without their padding blanks. An unknown code marks the test as failed
    // and yields an empty region, since a fatal assertion cannot be used in a function that
    // returns a value.
    RegionState::sRayon byCode(const char* code) const
    {
        for (const RegionState::sRayon& r : part<RegionState>().RayonList)
            if (r.RAYON.trimmed() == QLatin1String(code))
                return r;
        ADD_FAILURE() << code;
        return {};
    }
    // Every table but the price files named keeps its bytes.
    void expectOnlyChanged(const testing_support::FileBytes& before, const QStringList& changed)
    {
        // The check works both ways: a named file that did not change fails just as an unnamed one
        // that did. Names are compared in lower case without their folder, and `before` must hold
        // each path found now.
        for (const auto& [path, bytes] : tablesUnder(base())) {
            const bool named = changed.contains(QFileInfo(path).fileName().toLower());
            EXPECT_EQ(bytes != before.at(path), named) << path.toStdString();
        }
    }
};

TEST_F(ClearCena, TheCurrentPriceFieldsOfARegionGoInTheTickedFilesOnlyAndUndoPutsEveryByteBack)
{
    const auto before = tablesUnder(base());
    // Taken before the command runs, because K2_R51 carries the region's code too and has to
    // survive in the labour file.
    const QList<QByteArray> k2 = column(priceFile('l'), "K2_R51");
    ScriptedFieldDialogs dialogs;
    dialogs.files[kL] = dialogs.files[kX] = true;
    dialogs.chosen = {byCode("51")};
    // The box has to be announced before the command, which shows it while it runs; pending() then
    // tells whether it came.
    ui.messages.expect(QStringLiteral("Процедура очистки ценовых полей с текущими ценами закончена."),
                       ui::MsgResult::Ok);
    // One scripted object is passed twice because it plays both dialog interfaces. Its single log
    // therefore gives the order across them: files first, then regions.
    TForm1ClearCena(*form).ClearAllTekCenaItem1Click(dialogs, dialogs);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(dialogs.log, (QStringList{"files", "regions"}));
    EXPECT_EQ(dialogs.onlyCurrentShown, QList<bool>{true});

    for (const QByteArray& v : column(priceFile('l'), "C2_R51"))
        EXPECT_EQ(v, QByteArray(7, '\x11'));
    EXPECT_EQ(column(priceFile('l'), "K2_R51"), k2);
    for (const QByteArray& v : column(priceFile('x'), "SP_PRC_X51"))
        EXPECT_EQ(v, QByteArray(7, '\x11'));
    expectOnlyChanged(before, {"z_poz_l.dbf", "z_poz_x.dbf"});
    // Two files were written, but the command counts as one change and one undo step.
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);

    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Очистить ценовые поля текущих цен"));
    undo->UndoItem1Click();
    EXPECT_EQ(tablesUnder(base()), before);
}

TEST_F(ClearCena, FieldsAnotherRegionReadsStayAndAreNamed)
{
    const QList<QByteArray> belt = column(priceFile('g'), "C5_P01");
    // An empty column would make the comparison at the end pass without proving anything.
    ASSERT_FALSE(belt.isEmpty());
    ScriptedFieldDialogs dialogs;
    dialogs.files[kG] = true;
    dialogs.chosen = {byCode("01")};
    // Region 03 takes its belt price from region 01, so C5_P01 stays, and the box names it as file
    // and field.
    ui.messages.expect(QStringLiteral("Процедура очистки ценовых полей с текущими ценами закончена.\n\n"
                                      "Оставлены поля, которые читают другие районы:\nz_poz_g.dbf:C5_P01"),
                       ui::MsgResult::Ok);
    TForm1ClearCena(*form).ClearAllTekCenaItem1Click(dialogs, dialogs);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(column(priceFile('g'), "C5_P01"), belt);
}

TEST_F(ClearCena, AFailedWriteLeavesEveryFileAsItWas)
{
    MainWindowState& state = part<MainWindowState>();
    TForm1ClearCena::FilePlaces files{};
    // With each place ticked, the all-or-nothing rule is tried over the whole set of price files.
    files.fill(true);
    // Boxes shown while writes fail are not the subject here and must not fail the test.
    ui.messages.onUnexpected = [](const QString&) {};
    QStringList kept;
    testing_support::failEachWrite([&] { return tablesUnder(base()); },
                                   [&] {
                                       const int count = state.ChangeCount;
                                       // The change count may rise only when ClearTekCena reports
                                       // success; a failed attempt must leave it alone.
                                       const bool done =
                                           TForm1ClearCena(*form).ClearTekCena(files, {byCode("52")}, kept);
                                       EXPECT_EQ(state.ChangeCount, count + (done ? 1 : 0));
                                       return done;
                                   });
}

TEST_F(ClearCena, ResourcePricesOfEachComponentAndRegion)
{
    const auto before = tablesUnder(base());
    ScriptedFieldDialogs dialogs;
    // Two components live in z_poz_p.dbf and one in z_poz_l.dbf. With two regions that makes four
    // price fields and two labour fields to empty.
    dialogs.components[C::C1Preyskurant] = dialogs.components[C::C2Preyskurant] = true;
    dialogs.components[C::C1ZatratyTruda] = true;
    dialogs.chosen = {byCode("01"), byCode("52")};
    const QList<QByteArray> k2 = column(priceFile('l'), "K2_R01");
    ui.messages.expect(QStringLiteral("Процедура очистки цен ресурсов закончена."), ui::MsgResult::Ok);
    TForm1ClearCena(*form).ClearCenaResursItem1Click(dialogs);
    EXPECT_EQ(ui.messages.pending(), 0);
    // This command offers regions of any kind, while the one for current prices asks for
    // current-price regions only.
    EXPECT_EQ(dialogs.onlyCurrentShown, QList<bool>{false});
    for (const char* field : {"C5_R01", "TN5_R01", "C5_R52", "TN5_R52"})
        for (const QByteArray& v : column(priceFile('p'), field))
            EXPECT_EQ(v, QByteArray(7, '\x11')) << field;
    for (const char* field : {"C2_R01", "C2_R52"})
        for (const QByteArray& v : column(priceFile('l'), field))
            EXPECT_EQ(v, QByteArray(7, '\x11')) << field;
    EXPECT_EQ(column(priceFile('l'), "K2_R01"), k2);
    expectOnlyChanged(before, {"z_poz_l.dbf", "z_poz_p.dbf"});
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 1);
    EXPECT_EQ(view.texts.value("UndoItem1"), QStringLiteral("Отменить: Очистить цены ресурсов"));

    // The choice is kept in the settings.
    ScriptedFieldDialogs again;
    again.componentsAccepted = false;
    // The new command object shows the earlier choice, so it does not live in the object. Refusing
    // the dialog ends the command before regions are asked for.
    TForm1ClearCena(*form).ClearCenaResursItem1Click(again);
    EXPECT_EQ(again.componentsShown, dialogs.components);
    EXPECT_EQ(again.log, QStringList{"components"});
}

TEST_F(ClearCena, AnEmptyChoiceIsStillReportedAndWritesNothing)
{
    const auto before = tablesUnder(base());
    ScriptedFieldDialogs dialogs;
    // A region is chosen but no component is ticked, so there is nothing to write and the change
    // count stays at zero.
    dialogs.chosen = {byCode("01")};
    ui.messages.expect(QStringLiteral("Процедура очистки цен ресурсов закончена."), ui::MsgResult::Ok);
    TForm1ClearCena(*form).ClearCenaResursItem1Click(dialogs);
    EXPECT_EQ(ui.messages.pending(), 0);
    EXPECT_EQ(tablesUnder(base()), before);
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 0);

    // No region chosen: no box.
    dialogs.chosen.clear();
    // With no region both commands must end silently, so the number of boxes shown so far is
    // compared.
    const qsizetype shown = ui.messages.shown().size();
    TForm1ClearCena(*form).ClearCenaResursItem1Click(dialogs);
    TForm1ClearCena(*form).ClearAllTekCenaItem1Click(dialogs, dialogs);
    EXPECT_EQ(ui.messages.shown().size(), shown);
}

} // namespace
