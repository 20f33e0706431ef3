// The editor's "Расчет НР и СП от трудозатрат" on the enlarged norms of demo
// base G: overhead from the workers' and machinists' labour times the wage,
// profit from C2 + C3 + overhead times the profit norm, the percentages
// emptied; machines get nothing; each write failed in turn.

#include "basefiles/TForm1ResursParty.h"
#include "calculation/InstallCalculation.h"
#include "calculation/TForm1CardPricing.h"
#include "core/OpenBase.h"
#include "core/TCommonDLL.h"
#include "core/WDbfFile.h"
#include "core/WString.h"
#include "editor/TAddResursBulk.h"
#include "edits/NormaPricing.h"
#include "ground/MainWindowState.h"
#include "ground/PortTable.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "platform/dbf/Table.h"
#include "regions/model/RayonFields.h"
#include "support/DemoBaseFixture.h"
#include "support/FailEachWrite.h"
#include "support/NoCalculationDialogs.h"

#include <QDirIterator>

using namespace testing_support;

namespace {

// Runs the bulk command on a copy of demo base G and compares what it stored with amounts worked
// out separately from the resource rows and the price card. stored() reads back single price
// fields, and files() takes a picture of the whole base for the runs that must leave it alone.
class NRSPFromTrud : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // The calculation goes into the world once base G is open; bulk() then takes it from the
        // port table.
        InstallCalculation(*world, calculationDialogs);
    }
    // The bulk commands handed the installed calculation, as the editor is.
    TAddResursBulk bulk() { return TAddResursBulk(*form, kCaption, &part<PortTable>().Get<NormaPricing>()); }
    static inline const QString kCaption = QStringLiteral("Редактирование норматива");
    // Cuts a ten-byte key into parts of 1, 3, 3 and 3 bytes: byte 0, bytes 1-3, 4-6 and 7-9.
    // stored() cuts its key the same way for the index search.
    static PositionKey keyOf(const QByteArray& k) { return {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}; }

    // A stored number of the enlarged norm's price row for the current region.
    long double stored(const QByteArray& key, const char* component)
    {
        // Opens the price file on its own handle and looks the row up through TSTP_IND. The column
        // name depends on the current region, and the packed content is unpacked to at most twice
        // the field size before it is parsed.
        MainWindowState& state = part<MainWindowState>();
        WDbfFile::TablePtr t;
        OpenBase::Options o;
        o.index = QStringLiteral("TSTP_IND");
        EXPECT_TRUE(OpenBase::OpenFile(t, state.Base.File(schema::TableId::ZPozU).str(), o));
        EXPECT_TRUE(t->FindKey({key.left(1), key.mid(1, 3), key.mid(4, 3), key.mid(7, 3)}));
        const dbf::Field& f =
            t->FieldByName(QLatin1String(prices::RegionFieldName(part<RegionState>().CurRayon, component)));
        const QByteArray text = state.CommonDll->Upacks_r(f.AsString(), 2 * f.Size()).trimmed();
        WDbfFile().Close(t);
        // An empty field comes back as -1, which keeps an emptied percentage apart from a stored
        // zero.
        return text.isEmpty() ? -1 : WString::StrToFloat(text);
    }
    // Maps the path of each .dbf file under the base folder, subfolders included, to its full
    // content, so comparing two maps shows a changed byte as well as an added or removed table.
    FileBytes files() const
    {
        FileBytes bytes;
        QDirIterator it(part<MainWindowState>().Base.BaseFolder().str(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.fileName().endsWith(QStringLiteral(".dbf"), Qt::CaseInsensitive) && f.open(QIODevice::ReadOnly))
                bytes[f.fileName()] = f.readAll();
        }
        return bytes;
    }

    NoCalculationDialogs calculationDialogs;
};

TEST_F(NRSPFromTrud, OverheadAndProfitOfAnEnlargedNormFromItsLabour)
{
    MainWindowState& state = part<MainWindowState>();
    RegionState& regions = part<RegionState>();
    // An enlarged norm with workers' and machinists' labour, worked by hand from its rows.
    const basegen::Position* norm = nullptr;
    long double workers = 0, machinists = 0;
    for (const basegen::Position& p : plan.positions) {
        if (p.role != basegen::Role::Norm || p.priceKind != 'u')
            continue;
        // Fills PositionState::ResursRows2 with the resources of this norm; the loop below depends
        // on that call having just been made.
        TForm1ResursParty(*form).ReadResursParty(keyOf(p.key), false, true, false);
        // Reset for each candidate, because the sums left at the break are the ones the expected
        // overhead is built from.
        workers = machinists = 0;
        for (const PositionRecords::RV& rv : part<PositionState>().ResursRows2) {
            const QString kod = rv.Kod.trimmed();
            // Machinists' labour is the machine quantity times its labour per unit: a Rashod of 2
            // with a TRUD_4 of 1.5 adds 3. A worker row adds its Rashod directly, and code
            // З1000-0001 is left out of that sum.
            if (kod.startsWith(u'Х') || kod.startsWith(u'х'))
                machinists += rv.Rashod * rv.TRUD_4;
            else if ((kod.startsWith(u'З') || kod.startsWith(u'з')) && kod != u"З1000-0001")
                workers += rv.Rashod;
        }
        // Both sums must be positive, or a run that ignored one kind of labour would still give
        // the expected amount.
        if (workers > 0 && machinists > 0) {
            norm = &p;
            break;
        }
    }
    ASSERT_NE(norm, nullptr) << "an enlarged norm of demo G with workers and machines";
    PositionPricing::Row card;
    // The card is priced before the run, so C2 and C3 are inputs to the expected profit and not
    // results of the write being tested.
    ASSERT_TRUE(TForm1CardPricing(*form).CalcCardRow(keyOf(norm->key), norm->code, 0, card));
    const long double c2 = WString::StrToFloat(card[PositionPricing::C2]);
    const long double c3 = WString::StrToFloat(card[PositionPricing::C3]);

    TAddResursBulk bulk = this->bulk();
    bulk.SetStepName(QStringLiteral("Расчет НР и СП от трудозатрат"));
    TAddResursBulk::NrSpRun run;
    run.Kind = TAddResursBulk::FromLabour;
    // Procent carries the wage that multiplies the labour and Procent2 the profit norm in percent.
    // With labour 3, C2 100 and C3 150, overhead is 3 * 250 = 750 and profit (100 + 150 + 750) *
    // 0.12 = 120.
    run.Procent = QStringLiteral("250");
    run.Procent2 = QStringLiteral("12");
    const int changes = state.ChangeCount;
    ASSERT_TRUE(bulk.WriteProcentNRSP('u', run, {regions.CurRayon}));
    EXPECT_GT(bulk.RowsWritten(), 0);
    // The run counts as one change to the base, however many rows it wrote.
    EXPECT_EQ(state.ChangeCount, changes + 1);
    const long double nr = (workers + machinists) * 250;
    EXPECT_NEAR(double(stored(norm->key, "NR_R")), double(nr), 1e-6);
    EXPECT_NEAR(double(stored(norm->key, "SP_R")), double((c2 + c3 + nr) * 0.12L), 1e-6);
    EXPECT_EQ(stored(norm->key, "NR_PRC_R"), -1) << "emptied";
    EXPECT_EQ(stored(norm->key, "SP_PRC_R"), -1) << "emptied";

    // The picture is taken after the successful run, so the refused one is compared with the base
    // as that run left it.
    const FileBytes before = files();
    EXPECT_FALSE(bulk.WriteProcentNRSP('x', run, {regions.CurRayon})) << "machines have no overhead from labour";
    EXPECT_EQ(files(), before);
}

// The editor of a smaller world, not handed the calculation: nothing is written.
TEST_F(NRSPFromTrud, WithoutTheCalculationTheRunFromLabourWritesNothing)
{
    TAddResursBulk::NrSpRun run;
    run.Kind = TAddResursBulk::FromLabour;
    run.Procent = QStringLiteral("250");
    run.Procent2 = QStringLiteral("12");
    const int changes = part<MainWindowState>().ChangeCount;
    const FileBytes before = files();
    // The null pricing port is the one difference from bulk(); the calculation itself is still
    // installed in the world.
    TAddResursBulk bulk(*form, kCaption, nullptr);
    EXPECT_FALSE(bulk.WriteProcentNRSP('u', run, {part<RegionState>().CurRayon}));
    EXPECT_EQ(bulk.RowsWritten(), 0);
    EXPECT_EQ(files(), before);
    EXPECT_EQ(part<MainWindowState>().ChangeCount, changes);
}

TEST_F(NRSPFromTrud, EachFailedWriteLeavesTheBaseAsItWas)
{
    ui.messages.onUnexpected = [](const QString&) {}; // the one box of each failure
    TAddResursBulk::NrSpRun run;
    run.Kind = TAddResursBulk::FromLabour;
    run.Procent = QStringLiteral("100");
    run.Procent2 = QStringLiteral("10");
    // The first function supplies the state to compare, the second is the action to repeat with a
    // write failing.
    failEachWrite([this] { return files(); },
                  [&] {
                      MainWindowState& state = part<MainWindowState>();
                      // Closing and reopening the base tables makes a run start from the files
                      // rather than from tables held open by the run before; bulk() likewise gives
                      // it a new command object.
                      state.Base.ReopenBaseTables(state.Base.CloseBaseTables());
                      return bulk().WriteProcentNRSP('u', run, {part<RegionState>().CurRayon});
                  });
}

} // namespace
