// Request and basket positions on the demo base G: the lists of one status,
// and the basket status for resources without a price in any region (its
// cases, its protocol against a golden file, a cancel half-way, each write
// failed in turn).

#include "ground/MainWindowState.h"
#include "ground/PositionRecords.h"
#include "ground/PositionState.h"
#include "ground/RegionState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"

#include "basefiles/TForm1Normativ.h"
#include "core/DeclaredTable.h"
#include "core/WResurs.h"
#include "domain/KeyParts.h"
#include "domain/TForm1KodNormativa.h"
#include "platform/base/CodePage.h"
#include "platform/dbf/Table.h"
#include "platform/sql/Quote.h"
#include "positions/status/TForm1StatusPoz.h"
#include "regions/model/RayonFields.h"
#include "regions/model/RayonScope.h"
#include "regions/model/TForm1Rayon.h"
#include "support/FailEachWrite.h"
#include "support/ScriptedProtocols.h"

using namespace testing_support;
using core_test::oem;

namespace {

// The demo plan supplies the keys, setStatus and editPrice change the tables through handles of
// their own, and the command object from status works on the form. Results are read back from the
// file by statusOf or snapshot, so those checks do not depend on what the form's tables hold in
// memory.
class StatusPoz : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        protocol = root + "/protocol.txt";
        regions = TForm1Rayon(*form).GetRayonList();
        // Two regions are the least that allow a resource priced in one and not in another; tests
        // blank the price of regions[1] for that.
        ASSERT_GE(regions.size(), 2u);
    }

    TForm1StatusPoz status() { return TForm1StatusPoz(*form, view); }
    QString positionsPath() const { return part<MainWindowState>().Base.File(schema::TableId::OPoz).str(); }
    QString materialsPath() const { return part<MainWindowState>().Base.File(schema::TableId::ZPozC).str(); }

    // The first row of a key: STATUS decoded and trimmed.
    QString statusOf(const QByteArray& key)
    {
        WDbfFile::TablePtr t;
        EXPECT_TRUE(WDbfFile().Open(t, positionsPath(), 0));
        // "?" stands for a key that was not found, which must not be mistaken for an empty status.
        QString found = "?";
        for (t->First(); !t->Eof(); t->Next())
            if (keyOf(*t) == key && t->FieldByName("ROST").AsString() == part<MainWindowState>().RowLetterFirst)
                found = t->FieldByName("STATUS").AsText().trimmed();
        WDbfFile().Close(t);
        return found;
    }
    // By default the letter goes to the first row alone, the one statusOf looks at; continuation
    // rows get it when firstRowOnly is false.
    void setStatus(const QByteArray& key, const QString& letter, bool firstRowOnly = true)
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, positionsPath(), 0));
        for (t->First(); !t->Eof(); t->Next())
            if (keyOf(*t) == key &&
                (!firstRowOnly || t->FieldByName("ROST").AsString() == part<MainWindowState>().RowLetterFirst)) {
                t->Edit();
                t->FieldByName("STATUS").SetAsString(oem(letter));
                t->Post();
            }
        WDbfFile().Close(t);
    }
    static QByteArray keyOf(dbf::Table& t)
    {
        QByteArray k = t.FieldByName("TIP").AsString();
        for (const char* f : {"SBOR", "TABL", "POZ"})
            k += t.FieldByName(f).AsString().leftJustified(3, ' ');
        return k;
    }
    // Edits the materials price row of a key; false when it is not there.
    bool editPrice(const QByteArray& key, const std::function<void(dbf::Table&)>& edit)
    {
        WDbfFile::TablePtr t;
        if (!WDbfFile().Open(t, materialsPath(), 0))
            return false;
        bool found = false;
        for (t->First(); !t->Eof(); t->Next())
            if (keyOf(*t) == key) {
                // The callback does its own Edit and Post, or deletes the row. The walk ends right
                // after it, so it does not have to move on from a deleted record.
                edit(*t);
                found = true;
                break;
            }
        WDbfFile().Close(t);
        return found;
    }
    QString codeOf(const QByteArray& k)
    {
        return TForm1KodNormativa(*form).MakeKodNormativa({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)});
    }
    // Materials the command looks at (no "-9..." code).
    std::vector<QByteArray> materials()
    {
        std::vector<QByteArray> keys;
        // Keys come in plan order, which the callers do not take for key order: those that check a
        // sorted list sort the expected keys themselves.
        for (const basegen::Position& p : plan.positions)
            if (p.priceKind == 'c' && !WResurs::IsGesnMaterial9(codeOf(p.key), "G"))
                keys.push_back(p.key);
        return keys;
    }
    // The regions without a price the slow way: each region made current and
    // the position read.
    int slowCount(const QByteArray& k)
    {
        int without = 0;
        for (const RegionState::sRayon& r : regions) {
            // Each round switches the region in the form and reads the position anew; the test
            // that calls this checks that CurRayon is the same afterwards.
            prices::CurRayonScope scope(*form, r);
            // A fresh record per region, so a price read for one region cannot be taken for the
            // next one's.
            PositionRecords::stNormativRead scratch;
            TForm1Normativ(*form, scratch).ReadNormativ({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}, false);
            // Zero counts as no price; the small bound replaces an exact comparison of
            // floating-point values. Prices 0, 12.5 and 0 in three regions give 2.
            if (scratch.Values[6] < 1e-10L)
                ++without;
        }
        return without;
    }
    FileBytes snapshot() const { return {{positionsPath(), readFile(positionsPath())}}; }

    QString protocol;
    RecordingProtocols protocols;
    std::vector<RegionState::sRayon> regions;
};

TEST_F(StatusPoz, ListsOfOneStatusInKeyOrder)
{
    const std::vector<QByteArray> keys = materials();
    ASSERT_GE(keys.size(), 3u);
    const basegen::Position& machine = *std::find_if(plan.positions.begin(), plan.positions.end(),
                                                     [](const basegen::Position& p) { return p.priceKind == 'x'; });
    // Two letters are in play: the machine and one material must be listed, and the "К" one must
    // stay out of the "З" list.
    setStatus(machine.key, "З");
    setStatus(keys[1], "З");
    setStatus(keys[2], "К");
    std::vector<TZayavkaList::Row> rows;
    ASSERT_TRUE(status().ReadStatusPozList("З", rows));
    ASSERT_EQ(rows.size(), 2u);
    QByteArray first = keys[1], second = machine.key;
    if (second < first)
        std::swap(first, second);
    EXPECT_EQ(rows[0].Kod, codeOf(first));
    EXPECT_EQ(rows[1].Kod, codeOf(second));
    EXPECT_TRUE(rows[0].Naim.contains(planned(first)->name.trimmed().left(10))) << rows[0].Naim.toStdString();
    EXPECT_FALSE(rows[0].EdIzm.isEmpty());

    std::vector<TZayavkaList::Row> shown;
    EXPECT_TRUE(status().ViewStatusPozList("К", [&shown](std::vector<TZayavkaList::Row>&& r) { shown = r; }));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Kod, codeOf(keys[2]));
}

// The list reads the positions table by a bound statement, also in a base
// folder whose name holds a quote.
class StatusPozQuotedFolder : public StatusPoz {
protected:
    void SetUp() override
    {
        // Calls the base fixture past StatusPoz::SetUp, which would open the base before the
        // folder name below is set. protocol and regions therefore stay empty in this fixture, and
        // slowCount would loop over nothing.
        DemoBaseFixture::SetUp();
        // The name has to be set before make is called, and chooseBase below has to give its last
        // part, ending in a backslash.
        options.baseFolder = QStringLiteral("NB\\DE\"MO_G");
        make('G');
        chooseBase(QStringLiteral("DE\"MO_G\\"));
        chooseRayon(0);
        const basegen::Collection c = plan.collections.at(0);
        // The answer is queued now and needed once OpenNormBase1Click asks for a collection; c is
        // captured by copy, so the lambda does not depend on this scope.
        dialogs.sbornikAnswers.append([this, c] { return TForm1Sbornik(*form).SelectSbornik(c.tip, c.sbor); });
        opening().OpenNormBase1Click(dialogs, rayons());
        ASSERT_TRUE(baseOpen()) << dialogs.choosers.join(u',').toStdString();
        // If the quote were lost on the way, the tests would pass without meeting the case they
        // are for.
        ASSERT_TRUE(positionsPath().contains(u'"')) << positionsPath().toStdString();
    }
};

TEST_F(StatusPozQuotedFolder, ListsTheRequestPositions)
{
    const std::vector<QByteArray> keys = materials();
    ASSERT_GE(keys.size(), 3u);
    setStatus(keys[2], "З");
    setStatus(keys[0], "З");
    std::vector<TZayavkaList::Row> rows;
    ASSERT_TRUE(status().ReadStatusPozList("З", rows));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Kod, codeOf(std::min(keys[0], keys[2])));
    EXPECT_EQ(rows[1].Kod, codeOf(std::max(keys[0], keys[2])));
}

TEST_F(StatusPoz, OnlyContinuationRowsWithTheLetterListNothing)
{
    // A position with continuation rows, its first row without the letter.
    QByteArray key;
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, positionsPath(), 0));
        for (t->First(); !t->Eof() && key.isEmpty(); t->Next())
            if (t->FieldByName("ROST").AsString() != part<MainWindowState>().RowLetterFirst) {
                // A filled key ends the loop, so exactly one continuation row gets the letter, and
                // the first row of its position is not touched.
                key = keyOf(*t);
                t->Edit();
                t->FieldByName("STATUS").SetAsString(oem("З"));
                t->Post();
            }
        WDbfFile().Close(t);
    }
    ASSERT_FALSE(key.isEmpty());
    ui.messages.expect("В текущей нормативной базе нет ни одной заявочной позиции!");
    bool shown = false;
    // The letter is in the table but not on a first row, so the outcome is the message, a false
    // result and a callback that is not called.
    EXPECT_FALSE(status().ViewStatusPozList("З", [&shown](auto&&) { shown = true; }));
    EXPECT_FALSE(shown);
    ui.messages.expect("В текущей нормативной базе нет ни одной корзиночной позиции!");
    EXPECT_FALSE(status().ViewStatusPozList("К", {}));
}

TEST_F(StatusPoz, OneReadPerResourceAnswersAsSwitchingTheRegion)
{
    RegionState& regionState = part<RegionState>();
    // Some prices taken away so that every answer occurs.
    const std::vector<QByteArray> keys = materials();
    ASSERT_GE(keys.size(), 2u);
    // keys[0] loses its whole price row, so no region has a price; keys[1] loses the field of one
    // region, which gives the answer in between.
    ASSERT_TRUE(editPrice(keys[0], [](dbf::Table& t) { t.Delete(); }));
    const QByteArray field = prices::RegionFieldName(regions[1], "C5_R");
    ASSERT_TRUE(editPrice(keys[1], [&field](dbf::Table& t) {
        t.Edit();
        t.FieldByName(QString::fromLatin1(field)).SetAsString("");
        t.Post();
    }));
    // Made after the edits, so its reads meet the changed prices.
    TForm1StatusPoz::PriceCounter counter(*form, regions);
    const RegionState::sRayon current = regionState.CurRayon;
    QSet<int> answers;
    int compared = 0;
    for (const basegen::Position& p : plan.positions) {
        const QString letter = CodePage::fromOem(p.key.left(1));
        if (!WResurs::IsTrud(letter) && !WResurs::IsMaterial(letter) && !WResurs::IsMashina(letter))
            continue;
        const QByteArray k = p.key;
        const int fast = counter.RegionsWithoutPrice({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)});
        EXPECT_EQ(fast, slowCount(k)) << codeOf(k).toStdString();
        // Folds the count into three cases: with 5 regions, 0 gives 0, 2 gives 1 and 5 gives 2.
        // The size check below then proves that all three came up, so the two ways were not
        // compared on fully priced resources alone.
        answers.insert(fast == 0 ? 0 : fast == int(regions.size()) ? 2 : 1);
        ++compared;
    }
    EXPECT_GT(compared, 50);
    EXPECT_EQ(answers.size(), 3) << "none, some and every region without a price";
    EXPECT_EQ(regionState.CurRayon.RAYON, current.RAYON);
}

// Prepares one resource for each outcome. The price rows of unpriced, exempt and request are
// deleted, so all three lack a price; exempt differs by its entry in fsnb_res.dbf and request by
// its "З". partly lacks the price of one region, and wasKorzina keeps its prices but starts with
// "К", which the command has to clear. The codes of these resources reach the protocol, so picking
// other ones means another golden file.
class Korzina : public StatusPoz {
protected:
    void SetUp() override
    {
        StatusPoz::SetUp();
        const std::vector<QByteArray> keys = materials();
        ASSERT_GE(keys.size(), 5u);
        unpriced = keys[0];
        exempt = keys[1];
        partly = keys[2];
        wasKorzina = keys[3];
        request = keys[4];
        for (const QByteArray& k : {unpriced, exempt, request})
            ASSERT_TRUE(editPrice(k, [](dbf::Table& t) { t.Delete(); }));
        const QByteArray field = prices::RegionFieldName(regions[1], "C5_R");
        ASSERT_TRUE(editPrice(partly, [&field](dbf::Table& t) {
            t.Edit();
            t.FieldByName(QString::fromLatin1(field)).SetAsString("");
            t.Post();
        }));
        setStatus(wasKorzina, "К");
        setStatus(request, "З");
        const QString list = StoredPath::resolve(part<MainWindowState>().Install.PathNB) + "/fsnb_res.dbf";
        core_test::makeDeclaredTable(list, schema::TableId::FsnbRes,
                                     {{{"TIP", exempt.left(1)},
                                       {"SBOR", exempt.mid(1, 3)},
                                       {"TABL", exempt.mid(4, 3)},
                                       {"POZ", exempt.mid(7, 3)}}});
    }

    QByteArray unpriced, exempt, partly, wasKorzina, request;
};

TEST_F(Korzina, TheCasesAndTheProtocol)
{
    RegionState& regions = part<RegionState>();
    MainWindowState& state = part<MainWindowState>();
    const RegionState::sRayon current = regions.CurRayon;
    ui.messages.expect("Установить всем непривязанным ресурсам (без цен) статус \"Корзиночный\"?", ui::MsgResult::Yes);
    const QString path = state.ProgramFolder + "Kalmora/protocol.txt";
    status().SetStatusKorzinaItem1Click(protocols);
    EXPECT_EQ(statusOf(unpriced), "К") << "no price anywhere";
    EXPECT_EQ(statusOf(exempt), "") << "listed in fsnb_res.dbf";
    EXPECT_EQ(statusOf(partly), "") << "priced in some regions";
    EXPECT_EQ(statusOf(wasKorzina), "") << "priced everywhere: cleared";
    EXPECT_EQ(statusOf(request), "З") << "a request position is never changed";
    // Several rows changed, at least those of unpriced and wasKorzina, yet the whole command
    // counts once.
    EXPECT_EQ(state.ChangeCount, 1);
    EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);
    EXPECT_EQ(protocols.shown.value(0), path);

    const QString text = CodePage::fromAnsi(readFile(path));
    EXPECT_TRUE(
        text.contains(": " + codeOf(partly) + " имеет ненулевую цену в одном из районов, статус не изменён\r\n"));
    const QByteArray golden = readFile(sourceDir() + "/tests/positions/status/golden/korzina_protocol.txt");
    // Raw bytes are compared, so encoding and line ends count too; the decoded text is there for
    // the failure message.
    EXPECT_EQ(readFile(path), golden) << text.toStdString();
}

TEST_F(Korzina, ARefusedQuestionChangesNothing)
{
    const FileBytes before = snapshot();
    ui.messages.expect("статус \"Корзиночный\"?", ui::MsgResult::No);
    status().SetStatusKorzinaItem1Click(protocols);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(part<MainWindowState>().ChangeCount, 0);
}

TEST_F(Korzina, ACancelHalfWayKeepsWhatWasWrittenAndTheRegion)
{
    RegionState& regions = part<RegionState>();
    // The unpriced resource's row comes before the cancel, the one set to be
    // cleared after it, or the other way round: find which rows come when.
    WDbfFile::TablePtr t;
    ASSERT_TRUE(WDbfFile().Open(t, positionsPath(), 0));
    // Continuation rows are filtered out, so that one index stands for one position; counting them
    // as well would place the cancel later than intended.
    t->SetFilter("ROST = " + sql::quoteLiteral(part<MainWindowState>().RowLetterFirst));
    t->SetFiltered(true);
    qint64 at = 0, unpricedAt = -1, steps = t->RecordCount();
    for (t->First(); !t->Eof(); t->Next(), ++at)
        if (keyOf(*t) == unpriced)
            unpricedAt = at;
    WDbfFile().Close(t);
    ASSERT_GE(unpricedAt, 0);
    // One step after the resource: if it is at 4, the cancel comes at 5, when its status has been
    // written. The step must also lie below the row count, or the run would end before the cancel.
    const qint64 cancelAt = unpricedAt + 1;
    ASSERT_LT(cancelAt, steps);

    const RegionState::sRayon current = regions.CurRayon;
    ui.progress.cancelNextAt(cancelAt);
    const TForm1StatusPoz::KorzinaResult r = status().SetStatusKorzina(protocol, *ui::progress().begin(QString()));
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(statusOf(unpriced), "К") << "written before the cancel";
    EXPECT_EQ(regions.CurRayon.RAYON, current.RAYON);
    // The line with the totals belongs to a finished run; a cancelled protocol has to end without
    // it.
    EXPECT_FALSE(CodePage::fromAnsi(readFile(protocol)).contains("Количество ресурсов"));
}

TEST_F(Korzina, EachFailedWriteLeavesTheTableAsItWas)
{
    MainWindowState& state = part<MainWindowState>();
    ui.messages.onUnexpected = [](const QString&) {}; // the failure's box
    // The file is opened afresh under the failing file system.
    state.O_POZ_Table.Close();
    state.O_POZ_Table2.Close();
    part<PositionState>().Lookups.reset();
    failEachWrite([this] { return snapshot(); },
                  [&] {
                      const TForm1StatusPoz::KorzinaResult r =
                          status().SetStatusKorzina(protocol, *ui::progress().begin(QString()));
                      // A run counts as done only if it wrote something: otherwise a command that
                      // found nothing to change would pass as a success.
                      return !r.failed && r.written > 0;
                  });
}

} // namespace
