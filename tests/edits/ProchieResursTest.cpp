// Other and price-forming resources of an enlarged norm of demo base G (NCS
// on): two materials made other leave the resource part for prochie.dbf with
// their prices, determinant and equipment mark, and "Н11" becomes
// (F + F·e/100 − M)/M·100 of the engine's materials; an already-other one is
// warned about and stays; one made price-forming comes back; a norm without
// "Н11" is refused whole; each write of both commands failed in turn.

#include "basefiles/TForm1Normativ.h"
#include "basefiles/TForm1ResursParty.h"
#include "calculation/InstallCalculation.h"
#include "calculation/PricingCore.h"
#include "calculation/TForm1Pricing.h"
#include "core/ClGetKod.h"
#include "core/DeclaredTable.h"
#include "core/WString.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "edits/EditingDialogPort.h"
#include "edits/EditingFixture.h"
#include "edits/NormaPricing.h"
#include "edits/TForm1ProchieResurs.h"
#include "edits/TForm1ResursWriter.h"
#include "ground/CalcState.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/StateParts.h"
#include "positions/TForm1ResursGrid.h"
#include "support/FailEachWrite.h"
#include "support/NoCalculationDialogs.h"
#include "support/NoticeRecorder.h"

using namespace testing_support;

namespace {

// Fixture for the two commands that move a resource between a norm's resource part and its list of
// others. setPart() writes the part and shows the grid, select() marks rows, command() runs, then
// partOf() and others() read both sides back. materialCosts() gives the engine's figures from
// which the tests work out the expected "Н11".
class ProchieResursTest : public EditingFixture {
protected:
    void SetUp() override
    {
        EditingFixture::SetUp();
        make('G');
        const int sbornik = collectionOfKind('u');
        ASSERT_GE(sbornik, 0);
        openCollection(sbornik);
        // Installed before any test calls command(), which takes the NormaPricing port from the
        // port table.
        InstallCalculation(*world, calculation);
        part<CalcState>().CalcParams.NCS = true;
        // Takes the first enlarged norm and the first three materials of kind c from the plan. The
        // tests need three: two to move and one that stays, so that the norm keeps a material cost
        // to divide by.
        for (const basegen::Position& p : plan.positions) {
            if (p.priceKind == 'u' && p.role == basegen::Role::Norm && norm.isEmpty())
                norm = p.key;
            if (p.role == basegen::Role::Material && p.priceKind == 'c' && materials.size() < 3)
                materials << p.code;
        }
        ASSERT_FALSE(norm.isEmpty());
        ASSERT_EQ(materials.size(), 3);
        // The recorder adds to captions from here on, also while a test prepares its data, so
        // tests clear the list before the command they examine.
        world->keep(std::make_unique<NoticeRecorder>(part<MainWindowState>().Base, captions));
    }

    // Splits a display code into the key form used here: one byte of tip and three bytes each of
    // sbor, tabl and poz, ten in all. A code that cannot be split is reported as a test failure,
    // but the function still returns.
    QByteArray keyOf(const QString& code) const
    {
        ClGetKod::Parts p;
        EXPECT_TRUE(ClGetKod(*part<MainWindowState>().CommonDll, QStringLiteral("G")).SplitKod(code, 'G', false, p))
            << code.toStdString();
        return p.tip + p.sbor + p.tabl + p.poz;
    }
    // Cuts a ten-byte key at offsets 0, 1, 4 and 7, the reverse of the joining in keyOf().
    static PositionKey keyParts(const QByteArray& k) { return {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}; }

    // The norm's resource part made of these lines, the grid shown on it.
    void setPart(const std::vector<std::pair<QString, QString>>& lines)
    {
        MainWindowState& state = part<MainWindowState>();
        // The position comes first: WriteResursParty below is handed O_POZ_Table, which must stand
        // on this norm.
        goToPosition(norm);
        dbf::Table& parts = *state.R_POZ_C_Table;
        TForm1ResursWriter writer(*form, view);
        // Narrows the table to the norm's own records. Without this range the loop below would
        // delete the resource parts of other norms too.
        writer.SetRangeResursParty(keyParts(norm));
        // There is no Next in this loop: deleting a record brings the following one up, until the
        // range is empty.
        for (parts.First(); !parts.Eof();)
            parts.Delete();
        for (const auto& [code, rash] : lines) {
            TForm1ResursWriter::NewResurs r;
            r.key = keyParts(keyOf(code));
            r.rash = rash;
            QByteArray id;
            writer.WriteResursParty(*state.O_POZ_Table, r, id);
        }
        // Shown last, because gridRow() and select() work on the grid and would otherwise see the
        // old lines.
        showGrid();
    }
    void showGrid() { TForm1ResursGrid(*form, view).ShowResursParty(keyParts(norm)); }
    // Reads the part back from the tables, not from the grid, as "code=consumption" in reading
    // order. It refills the shared ResursRows2, so rows read there earlier are lost.
    QStringList partOf()
    {
        TForm1ResursParty(*form).ReadResursParty(keyParts(norm), false, false, false);
        QStringList list;
        for (const PositionRecords::RV& rv : part<PositionState>().ResursRows2)
            list << rv.Kod.trimmed() + u'=' + rv.RashodText;
        return list;
    }
    // Searches the first column from row 1, as row 0 is the heading. Returns -1 when the code is
    // not shown.
    int gridRow(const QString& code) const
    {
        for (int r = 1; r < view.rowCount(kGrid); ++r)
            if (view.cellText(kGrid, 0, r).trimmed() == code)
                return r;
        return -1;
    }
    std::vector<TProchieResurs::stResurs> others()
    {
        std::vector<TProchieResurs::stResurs> list;
        TProchieResurs(part<MainWindowState>().Base).LoadProchieResurs(keyParts(norm), list);
        return list;
    }
    // Materials of the engine's component 5 with all lines, and without those listed.
    std::pair<long double, long double> materialCosts(const QStringList& without)
    {
        // Goes through the same gathering step as the calculation, so the figures reflect the norm
        // as it is stored at the time of the call.
        TForm1Pricing::Request request;
        request.key = keyParts(norm);
        request.kod = TForm1KodNormativa(*form).MakeKodNormativa(request.key);
        PricingInput in = TForm1Pricing(*form).Gather(request);
        // The lines priced apart: the set the calculation prices the materials at.
        const long double all = PricingCore::CalcNormaCost(in).prices[1].GetValue(5);
        // Works on the same input, so the full cost has to be taken first. The codes to leave out
        // are compared without their padding.
        std::erase_if(in.rows, [&](const PricingRow& r) { return without.contains(r.rv.Kod.trimmed()); });
        return {all, PricingCore::CalcNormaCost(in).prices[1].GetValue(5)};
    }
    // Sets focus, selection and current row together, since the command does nothing while the
    // grid lacks the focus. Both top and bottom belong to the selection.
    void select(int top, int bottom)
    {
        view.focused = kGrid;
        view.selections[kGrid] = {top, bottom};
        view.setCurrentRow(kGrid, top);
    }
    // The bytes of the dbf files under the base folder; two equal results mean that a command
    // wrote nothing or undid all it wrote.
    FileBytes files() const { return dbfFilesUnder(part<MainWindowState>().Base.BaseFolder().str()); }
    // A new object for each call, so nothing is carried over from one command to the next except
    // through the shared state and the tables.
    TForm1ProchieResurs command() { return TForm1ProchieResurs(*form, view, part<PortTable>().Get<NormaPricing>()); }

    NoCalculationDialogs calculation;
    QByteArray norm;
    QStringList materials, captions;
};

TEST_F(ProchieResursTest, TwoMaterialsMadeOtherAndOneBroughtBack)
{
    MainWindowState& state = part<MainWindowState>();
    PositionState& position = part<PositionState>();
    setPart({{materials[0], "2"}, {materials[1], "3"}, {materials[2], "1.5"}, {u8("Н11"), "5"}});
    // Taken before the command, while the two materials are still in the part: f is the cost of
    // all materials, m the cost without these two.
    const auto [f, m] = materialCosts({materials[0], materials[1]});
    // m is the divisor of the formula.
    ASSERT_GT(m, 0);
    ASSERT_NE(f, m) << "the two materials cost something";
    // The percentage keeps the total the same although the base gets smaller. With F = 200, M =
    // 150 and 5 percent, the total is 210, so the new value is (200 + 10 - 150) / 150 * 100 = 40,
    // and 150 plus 40 percent is 210 again.
    const QString expected = WString::FloatToStr((f + f * 5 / 100 - m) / m * 100);
    // The norm may have others already, so the checks below compare against this list and not
    // against an empty one.
    const std::vector<TProchieResurs::stResurs> had = others();
    captions.clear();
    const int changes = state.ChangeCount;
    select(gridRow(materials[0]), gridRow(materials[1]));
    // The rows must be neighbours, or the selection would take in a further line.
    ASSERT_EQ(gridRow(materials[1]), gridRow(materials[0]) + 1);
    ui.messages.expect(u8("Сделать ресурсы прочими?"), ui::MsgResult::Yes);
    command().MakeResursProchieItem1Click();

    // Stored as far as the consumption slice (12 digits) takes it.
    EXPECT_EQ(partOf(), (QStringList{materials[2] + u8("=1.5"), u8("Н11=") + expected.left(12)}));
    std::vector<TProchieResurs::stResurs> list = others();
    ASSERT_EQ(list.size(), had.size() + 2);
    EXPECT_TRUE(std::equal(had.begin(), had.end(), list.begin())) << "the norm's others stay";
    // Drops the records that were there before, so that index i matches materials[i].
    list.erase(list.begin(), list.begin() + std::ptrdiff_t(had.size()));
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].kod, materials[int(i)]);
        EXPECT_EQ(list[i].rash, i == 0 ? QStringLiteral("2") : QStringLiteral("3"));
        // Loads the material's own prices into CurValues, which the next two checks read. It has
        // to be done anew for each material.
        TForm1Normativ(*form).ReadNormativ(keyParts(keyOf(materials[int(i)])), true);
        EXPECT_EQ(list[i].c1, WString::FloatToStr(position.CurValues[0]));
        EXPECT_EQ(list[i].c2, WString::FloatToStr(position.CurValues[1]));
        EXPECT_EQ(list[i].opr, TForm1KodNormativa(*form).GetOprPosition(keyParts(keyOf(materials[int(i)]))));
        EXPECT_FALSE(list[i].isOborud);
    }
    // Two resources moved, but one notice and one step of the change counter for the whole
    // command.
    EXPECT_EQ(captions, QStringList{TForm1ProchieResurs::kProchieCaption});
    EXPECT_EQ(state.ChangeCount, changes + 1);

    // The first back: in the resource part again, out of the other list, and
    // "Н11" = (G·e/100 − (Q − G))/Q·100 with e the percentage before.
    captions.clear();
    // Read before the command replaces it. This is the stored text, already cut to 12 characters,
    // and so the figure the command itself has to start from.
    const long double e = WString::StrToFloat(partOf().last().section(u'=', 1));
    EXPECT_TRUE(command().MakeResursCenaObraz({list[0]}));
    const QStringList part = partOf();
    EXPECT_TRUE(part.contains(materials[0] + u8("=2"))) << part.join(u',').toStdString();
    // Taken after the command this time: q includes the returned material, g leaves it out.
    const auto [q, g] = materialCosts({materials[0]});
    ASSERT_GT(q, 0);
    // The way back of the formula above. With G = 150, Q = 200 and 40 percent, (60 - 50) / 200 *
    // 100 = 5, the percentage the example there began with.
    const QString back = WString::FloatToStr((g * e / 100 - (q - g)) / q * 100);
    EXPECT_TRUE(part.contains(u8("Н11=") + back.left(12)))
        << part.join(u',').toStdString() << " " << back.toStdString();
    ASSERT_EQ(others().size(), had.size() + 1);
    // The first record went back, so the second material is now the last one.
    EXPECT_EQ(others().back().kod, materials[1]);
    EXPECT_EQ(captions, QStringList{TForm1ProchieResurs::kCenaObrazCaption});
    EXPECT_EQ(state.ChangeCount, changes + 2);
}

// Checks ProchieRecord on its own, without storing anything: the mark must depend on the pair of
// norm and resource.
TEST_F(ProchieResursTest, TheRecordOfAResourceCarriesItsEquipmentMark)
{
    MainWindowState& state = part<MainWindowState>();
    // The second material is equipment of the norm.
    const QString oborud = state.Base.BaseFolder().str() + QStringLiteral("/UKRUP/Oborud.dbf");
    const QByteArray second = keyOf(materials[1]);
    // One row that ties the second material to the norm: the plain columns hold the norm's key
    // parts, those ending in _R the resource's.
    core_test::makeDeclaredTable(oborud, schema::TableId::Oborud,
                                 {{{"TIP", norm.left(1)},
                                   {"SBOR", norm.mid(1, 3)},
                                   {"TABL", norm.mid(4, 3)},
                                   {"POZ", norm.mid(7, 3)},
                                   {"TIP_R", second.left(1)},
                                   {"SBOR_R", second.mid(1, 3)},
                                   {"TABL_R", second.mid(4, 3)},
                                   {"POZ_R", second.mid(7, 3)}}});
    // Put in place before ProchieRecord is called, as the mark expected below comes from this
    // single row.
    state.OborudTable1.Adopt(openAt(oborud, QStringLiteral("TSTP_R_IND")));
    const TProchieResurs::stResurs r =
        command().ProchieRecord(keyParts(norm), materials[1].toLower(), u8("Имя"), QStringLiteral("3"), u8("т"));
    EXPECT_EQ(r.kod, materials[1]) << "the letter in upper case";
    EXPECT_TRUE(r.isOborud);
    // The key parts in the record are those of the norm; the resource appears as kod.
    EXPECT_EQ(QByteArray(r.tip + r.sbor + r.tabl + r.poz), norm);
    EXPECT_EQ(r.rash, QStringLiteral("3"));
    // The first material has no row in the table, so its record carries no mark.
    EXPECT_FALSE(command().ProchieRecord(keyParts(norm), materials[0], {}, {}, {}).isOborud);
}

// A resource can be found on both sides at once. Each command must then warn and leave it alone,
// while the other selected resources are still moved.
TEST_F(ProchieResursTest, AnAlreadyOtherMaterialIsWarnedAboutAndStays)
{
    setPart({{materials[0], "2"}, {materials[1], "3"}, {u8("Н11"), "5"}});
    // The first is other already (and still in the resource part).
    TProchieResurs::stResurs first;
    first.kod = materials[0];
    first.rash = QStringLiteral("2");
    // Stored directly and not through the command, which would have taken the material out of the
    // resource part.
    ASSERT_TRUE(TProchieResurs(part<MainWindowState>().Base).StoreProchieResurs(keyParts(norm), {first}));
    select(gridRow(materials[0]), gridRow(materials[1]));
    ui.messages.expect(u8("Сделать ресурсы прочими?"), ui::MsgResult::Yes);
    ui.messages.expect(u8("Ресурс ") + materials[0] + u8(" уже является прочим."));
    command().MakeResursProchieItem1Click();
    const QStringList part = partOf();
    EXPECT_TRUE(part.contains(materials[0] + u8("=2")));
    EXPECT_FALSE(part.join(u',').contains(materials[1]));
    EXPECT_EQ(others().size(), 2u) << "the first once, the second added";

    // Brought back while it is still in the resource part: a warning, nothing written.
    const FileBytes before = files();
    ui.messages.expect(u8("Ресурс ") + materials[0] + u8(" уже является ценообразующим."));
    EXPECT_FALSE(command().MakeResursCenaObraz({first}));
    EXPECT_EQ(files(), before);
}

// "Н11" takes up the cost difference, so without that line neither command may write anything, not
// even the move itself.
TEST_F(ProchieResursTest, ANormWithoutH11IsRefusedWhole)
{
    setPart({{materials[0], "2"}, {materials[1], "3"}});
    const FileBytes before = files();
    captions.clear();
    select(gridRow(materials[0]), gridRow(materials[0]));
    // A single resource is asked about by its code; the plural question is used for several. The
    // refusal comes after the answer Yes.
    ui.messages.expect(u8("Сделать ресурс ") + materials[0], ui::MsgResult::Yes);
    ui.messages.expect(u8("нет ресурса Н11"));
    command().MakeResursProchieItem1Click();
    TProchieResurs::stResurs r;
    // A material that is not in the part, so the missing "Н11" is the reason for the refusal and
    // not the warning about an existing line.
    r.kod = materials[2];
    r.rash = QStringLiteral("1");
    ui.messages.expect(u8("нет ресурса Н11"));
    EXPECT_FALSE(command().MakeResursCenaObraz({r}));
    // One comparison covers both refused commands, since the first snapshot was taken before
    // either ran.
    EXPECT_EQ(files(), before);
    EXPECT_TRUE(captions.isEmpty());

    // Without the grid's focus, or answered No: nothing at all.
    setPart({{materials[0], "2"}, {u8("Н11"), "5"}});
    // A new snapshot, because setPart() has just written the tables.
    const FileBytes ready = files();
    select(gridRow(materials[0]), gridRow(materials[0]));
    // No message is expected here: without the focus the command must stop before it asks.
    view.focused.clear();
    command().MakeResursProchieItem1Click();
    view.focused = kGrid;
    ui.messages.expect(u8("Сделать ресурс"), ui::MsgResult::No);
    command().MakeResursProchieItem1Click();
    EXPECT_EQ(files(), ready);
}

// Each attempt lets a write fail, and the tables must then equal the snapshot; this goes on until
// an attempt gets through. The forward command is run first, as the way back needs the record it
// stores.
TEST_F(ProchieResursTest, EachFailedWriteOfBothCommandsLeavesTheTablesAsTheyWere)
{
    setPart({{materials[0], "2"}, {materials[1], "3"}, {u8("Н11"), "5"}});
    const size_t had = others().size();
    ui.messages.onUnexpected = [](const QString&) {}; // the one box of each failure
    testing_support::failEachWrite([this] { return files(); },
                                   [this] {
                                       MainWindowState& state = part<MainWindowState>();
                                       // Closed and reopened so that an attempt starts from what
                                       // is on the disk and not from what the failed one left in
                                       // memory. The position and the grid must be set up again
                                       // after this.
                                       state.Base.ReopenBaseTables(state.Base.CloseBaseTables());
                                       goToPosition(norm);
                                       showGrid();
                                       select(gridRow(materials[0]), gridRow(materials[0]));
                                       ui.messages.expect(u8("Сделать ресурс"), ui::MsgResult::Yes);
                                       // The menu command returns nothing, so a higher change
                                       // count is what tells a finished attempt from a failed one.
                                       const int before = state.ChangeCount;
                                       command().MakeResursProchieItem1Click();
                                       return state.ChangeCount > before;
                                   });
    // One record more, although the command was tried many times: the failed attempts left none
    // behind.
    ASSERT_EQ(others().size(), had + 1);
    const TProchieResurs::stResurs back = others().back();
    EXPECT_EQ(back.kod, materials[0]);
    testing_support::failEachWrite([this] { return files(); },
                                   [&] {
                                       MainWindowState& state = part<MainWindowState>();
                                       state.Base.ReopenBaseTables(state.Base.CloseBaseTables());
                                       goToPosition(norm);
                                       // Works from the record and not from the grid, so no
                                       // selection is needed, and its own result says whether it
                                       // succeeded.
                                       return command().MakeResursCenaObraz({back});
                                   });
    EXPECT_EQ(others().size(), had);
}

} // namespace
