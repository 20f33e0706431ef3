// The price transfer on demo base G from a copy of it as the source base,
// whose prices the test sets for region 01 (so every expected price below is
// the source's figure, times the coefficient where one was accepted), through
// the base folder's sootetal.dbf.
//
// The pairs, by material of the open base (record order of the file):
//   0 <- 0  same unit: 12.34 / 10, transport 2.14, storage 0.2 taken over
//   1 <- 1  the source's unit changed: the dialog, Accept with 1000 on
//           1.23456 / 1.2 / 0.02 / 0.01 -> 1234.56, 1200, 20, 10; KV_ 1000
//   2 <- 2  the source's unit changed: the dialog, Skip -> a protocol line
//   3 <- 3  a source price of 0 -> "N"
//   4 <- 4  missing in the source base -> passed over, the mark stays empty
// Material 5 has no row and keeps its prices.

#include "correspondence/PriceTransfer.h"

#include "SootPairFixture.h"
#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Normativ.h"
#include "correspondence/PriceTransferStep.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "priceimport/SootFileList.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "undo/RunCommand.h"

using namespace correspondence_test;

namespace {

// Fixture that prepares both sides of the transfer: rows of sootetal.dbf in the open base, and
// prices and units in the source base. Each test then adjusts bases and options, calls run and
// reads the results back from the files.
class PriceTransferTest : public SootPairFixture {
protected:
    void SetUp() override
    {
        SootPairFixture::SetUp();
        ui.messages.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        rayon.KOD_RAYON = QStringLiteral("01");
        rayon.Naim = QStringLiteral("Первый");
        path = part<MainWindowState>().Base.BaseFile(soot::kBaseFile).str();
        // The third value is the coefficient and the fourth the mark of an earlier run. Several
        // marks differ from what the run will give: row 4 starts with "N" and must end empty,
        // which shows that a run not continued clears the old marks.
        write({{0, 0, "1", "R", "база", ""},
               {1, 1, "", "К", "база", ""},
               {2, 2, "1", "", "база", ""},
               {3, 3, "1", "R", "база", ""},
               {4, 4, "1", "N", "база", ""}});
        const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
        const QString prices = other + QStringLiteral("/ZEN/z_poz_c.dbf");
        const struct {
            int i;
            const char *c5, *tn5, *tr, *store;
        } set[] = {{0, "12.34", "10", "2.14", "0.2"},
                   {1, "1.23456", "1.2", "0.02", "0.01"},
                   {2, "50", "40", "1", "1"},
                   {3, "0", "0", "0", "0"}};
        for (const auto& s : set)
            ASSERT_EQ(setPackedFields(dll, prices, materials[s.i].key,
                                      {{"C5_R01", s.c5}, {"TN5_R01", s.tn5}, {"TR_R01", s.tr}, {"STORE_R01", s.store}}),
                      1);
        // Materials 1 and 2 of the source measured in the unit of a position
        // whose unit is another.
        QByteArray otherKei;
        // The unit has to differ from those of both materials, or one of the pairs would match and
        // never reach the dialog. The loop has no break, so the last suitable position wins.
        for (const basegen::Position& p : plan.positions)
            if (!p.kei.trimmed().isEmpty() && p.kei != materials[1].kei && p.kei != materials[2].kei)
                otherKei = p.kei;
        ASSERT_FALSE(otherKei.isEmpty());
        for (int i : {1, 2})
            ASSERT_EQ(forEachRowOfKey(other + QStringLiteral("/ZEN/o_poz.dbf"), materials[i].key,
                                      [&](dbf::Table& t) {
                                          t.Edit();
                                          t.FieldByName("KEI").SetAsString(otherKei);
                                          t.Post();
                                      }),
                      1);
        bases.source.base = source;
        bases.source.rayon = rayon;
        bases.useReference = false;
        options.mashine = false;
        options.zatratyTruda = false;
        // With names not compared, a difference of units is what brings up the dialog for
        // materials 1 and 2.
        options.compareName = false;
        // Transport and storage come from the source instead of being calculated from the open
        // base's percent.
        options.perenosTrZsr = true;
        protocol = root + QStringLiteral("/Kalmora/protocol.txt");
    }

    // Accept 1000 for material 1, Skip for 2; the pairs asked kept.
    PriceTransfer::Answer answer(PriceTransfer::Pair& pair)
    {
        // The pair is copied before the coefficient is set, so asked shows what the dialog was
        // given: koef is 0 for material 1, not 1000.
        asked << pair;
        if (pair.kod == codeOf(1)) {
            // The pair comes by reference, and the accepted coefficient goes back to the transfer
            // through it.
            pair.koef = 1000;
            return PriceTransfer::Answer::Accept;
        }
        return PriceTransfer::Answer::Skip;
    }

    PriceTransfer::Result run(bool continueRun, ui::Feedback& progress,
                              std::function<void(PriceTransfer::Pair&)> also = {})
    {
        // also runs before the answer is given, so a test can cancel while the question for a pair
        // is still open.
        return PriceTransfer(*form).Run(bases, options, continueRun, protocol, progress, [&](PriceTransfer::Pair& p) {
            if (also)
                also(p);
            return answer(p);
        });
    }

    QString price(int i, const char* field)
    {
        dbf::Table& t = *TForm1Normativ(*form).PriceTable('c');
        const QByteArray& k = materials[i].key;
        // The search goes by this tag, with the key cut into 1, 3, 3 and 3 characters.
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}));
        // Six significant digits are written, just enough for 1234.56; a longer expected figure
        // would come back rounded.
        return QString::number(double(TForm1Normativ(*form).ReadFloatFieldDef(t, QLatin1String(field), -7, true)));
    }
    QStringList statuses()
    {
        QStringList out;
        // A table of its own on the path reads the marks from the file, in record order, so entry
        // n belongs to row n of write().
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            out << CodePage::fromOem(t.FieldByName("STATUS").AsString()).trimmed();
        t.Close();
        return out;
    }
    QByteArray protocolBytes() const
    {
        QFile f(protocol);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    QString folder() const { return part<MainWindowState>().Base.BaseFolder().str(); }

    SootBases bases;
    CompareNameParams options;
    QString protocol;
    // Grows with every question and is not emptied by run, so tests that run more than once clear
    // it in between.
    QList<PriceTransfer::Pair> asked;
};

TEST_F(PriceTransferTest, ThePairsGetTheirPricesMarksAndProtocol)
{
    // Material 5 has no row in the correspondence file, so its prices are compared with what they
    // were before the run.
    const QStringList mat5 = {price(5, "C5_R01"), price(5, "TN5_R01")};
    const BaseSnapshot before = BaseSnapshot::Take(folder());
    const BaseSnapshot sourceBefore = BaseSnapshot::Take(other);
    const qsizetype steps = undo->ListUndoSnapshots().size();
    const QString region = part<RegionState>().CurRayon.RAYON;
    ui::Feedback progress;
    const PriceTransfer::Result r = run(false, progress);
    EXPECT_EQ(r.outcome, PriceTransfer::Outcome::Done);
    // Materials 0 and 1 are written. The skipped material 2 gives the one protocol line; the zero
    // price of 3 and the missing 4 count in neither figure.
    EXPECT_EQ(r.written, 2);
    EXPECT_EQ(r.lines, 1);

    // The dialog saw materials 1 and 2: the blank KV_ of 1 as 0, the source's
    // price, no reference price.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].kod, codeOf(1));
    EXPECT_EQ(asked[0].sourceKod, codeOf(1));
    EXPECT_EQ(double(asked[0].koef), 0.0);
    EXPECT_EQ(double(asked[0].sourcePrice), 1.23456);
    // -1000 stands for no reference price, which keeps it apart from a real price of 0.
    EXPECT_EQ(double(asked[0].referencePrice), -1000.0);
    EXPECT_EQ(asked[0].sourceBaseName, QStringLiteral("Вторая база"));
    EXPECT_NE(asked[0].unit, asked[0].sourceUnit);
    EXPECT_EQ(asked[1].kod, codeOf(2));
    EXPECT_EQ(double(asked[1].koef), 1.0);
    EXPECT_EQ(double(asked[1].sourcePrice), 50.0);

    const QStringList got = {price(0, "C5_R01"), price(0, "TN5_R01"), price(0, "TR_R01"), price(0, "STORE_R01"),
                             price(1, "C5_R01"), price(1, "TN5_R01"), price(1, "TR_R01"), price(1, "STORE_R01")};
    EXPECT_EQ(got, QStringList({"12.34", "10", "2.14", "0.2", "1234.56", "1200", "20", "10"}));
    EXPECT_EQ(QStringList({price(5, "C5_R01"), price(5, "TN5_R01")}), mat5);
    // "R" marks a pair whose prices were written, "К" a skipped one and "N" a zero price in the
    // source. The row of a material missing there stays unmarked.
    EXPECT_EQ(statuses(), QStringList({"R", "R", "К", "N", ""}));
    // The accepted 1000 is stored in the row, in place of the blank the dialog showed as 0.
    EXPECT_EQ(storedKoefs(), QStringList({"1", "1000", "1", "1", "1"}));
    EXPECT_EQ(part<RegionState>().CurRayon.RAYON, region);

    const PriceTransfer::Pair& skipped = asked[1];
    // Without a reference base its line stays in the heading with empty values, which leaves two
    // blanks after НБ. Both codes are %4 because the material is paired with itself.
    const QString expected =
        QStringLiteral("Протокол внесения цен ресурсов\r\n"
                       "из исходной НБ Вторая база район 01: Первый\r\n"
                       "в текущую НБ %1 район %2: %3\r\n"
                       "с контролем по НБ  район : \r\n"
                       "\r\n"
                       "1: Ресурс со старым кодом %4\r\n"
                       "\tс единицей измерения: %5\r\n"
                       "\tи новым кодом %4\r\n"
                       "\tс единицей измерения: %6\r\n"
                       "\tпропущен при замене.\r\n")
            .arg(part<MainWindowState>().Install.NameNB.trimmed(), part<RegionState>().CurRayon.KOD_RAYON,
                 part<RegionState>().CurRayon.Naim.trimmed(), codeOf(2), skipped.sourceUnit, skipped.unit);
    EXPECT_EQ(CodePage::fromAnsi(protocolBytes()), expected);

    // The price file's four fields and the file's two, and the labour prices
    // the tariff grid recalculates at the end; the source as it was.
    QStringList fields = ChangedFields(CompareSnapshots(before, BaseSnapshot::Take(folder())));
    EXPECT_EQ(fields, QStringList({"sootetal.dbf KV_", "sootetal.dbf STATUS", "zen/z_poz_c.dbf C5_R01",
                                   "zen/z_poz_c.dbf STORE_R01", "zen/z_poz_c.dbf TN5_R01", "zen/z_poz_c.dbf TR_R01",
                                   "zen/z_poz_l.dbf C2_R01"}));
    EXPECT_TRUE(CompareSnapshots(sourceBefore, BaseSnapshot::Take(other)).empty());
    // Prices, marks and coefficients make one undo step, so one undo has to bring back both the
    // price files and sootetal.dbf.
    ASSERT_EQ(undo->ListUndoSnapshots().size(), steps + 1);
    undo->UndoItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder())).empty());
}

TEST_F(PriceTransferTest, ACancelThenAContinuedRunGiveWhatOneRunGives)
{
    const BaseSnapshot before = BaseSnapshot::Take(folder());
    ui::Feedback progress;
    ASSERT_EQ(run(false, progress).outcome, PriceTransfer::Outcome::Done);
    // The result of an uninterrupted run is kept for comparison and then undone, so that the
    // interrupted one starts from the same base.
    const BaseSnapshot whole = BaseSnapshot::Take(folder());
    undo->UndoItem1Click();
    ASSERT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder())).empty());

    // Cancel once material 1 was accepted: what was done stays.
    asked.clear();
    ui::Feedback first;
    // The cancel arrives during the question for material 1, which is then still accepted with
    // 1000. The pair is finished before the run stops, so its price and its mark are both there.
    const PriceTransfer::Result a = run(false, first, [&](PriceTransfer::Pair& p) {
        if (p.kod == codeOf(1))
            first.cancel();
    });
    EXPECT_EQ(a.outcome, PriceTransfer::Outcome::Stopped);
    EXPECT_EQ(statuses().mid(0, 2), QStringList({"R", "R"}));
    EXPECT_EQ(price(1, "C5_R01"), "1234.56");
    // The continued run passes over the marked rows: material 1 is not asked again.
    asked.clear();
    // A new Feedback, because the first one stays cancelled and would stop this run as well.
    ui::Feedback second;
    const PriceTransfer::Result b = run(true, second);
    EXPECT_EQ(b.outcome, PriceTransfer::Outcome::Done);
    for (const PriceTransfer::Pair& p : asked)
        EXPECT_NE(p.kod, codeOf(1));
    // Both prices were written before the cancel, so the continued run adds none and the sum is
    // that of a single run.
    EXPECT_EQ(a.written + b.written, 2);
    EXPECT_TRUE(CompareSnapshots(whole, BaseSnapshot::Take(folder())).empty());
    // Two undos for two runs: the stopped run and the continued one each left a step of their own.
    undo->UndoItem1Click();
    undo->UndoItem1Click();
    EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder())).empty());
}

TEST_F(PriceTransferTest, AbortKeepsThePricesBeforeItAndAContinuedRunStartsThere)
{
    ui::Feedback progress;
    const PriceTransfer::Result r =
        PriceTransfer(*form).Run(bases, options, false, protocol, progress, [&](PriceTransfer::Pair& p) {
            // Returns before answer is called, so the aborted pair is not recorded in asked.
            if (p.kod == codeOf(2))
                return PriceTransfer::Answer::Abort;
            return answer(p);
        });
    EXPECT_EQ(r.outcome, PriceTransfer::Outcome::Stopped);
    EXPECT_EQ(r.written, 2);
    // An abort writes no protocol line, unlike a skip of the same pair.
    EXPECT_EQ(r.lines, 0);
    // The aborted pair is not marked, nor anything after it.
    EXPECT_EQ(statuses(), QStringList({"R", "R", "", "", ""}));
    asked.clear();
    ui::Feedback again;
    // What is left is the skip of material 2, the zero price of 3 and the missing 4, so nothing is
    // written. Material 2 is asked because its row was left unmarked.
    EXPECT_EQ(run(true, again).written, 0);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].kod, codeOf(2));
    EXPECT_EQ(statuses(), QStringList({"R", "R", "К", "N", ""}));
}

TEST_F(PriceTransferTest, OnlyZeroPricesAndAReferenceBaseLimitTheRun)
{
    // Material 0 keeps its price when only zero prices are replaced.
    options.replaceZeroPrice = true;
    const QString kept = price(0, "C5_R01");
    // With a price of 0 the material would be replaced after all, and the check below would mean
    // nothing.
    ASSERT_NE(kept, "0");
    ui::Feedback progress;
    PriceTransfer::Result r = run(false, progress);
    EXPECT_EQ(price(0, "C5_R01"), kept);
    // Passing over a price that is already filled leaves no mark, although the row started with
    // "R".
    EXPECT_EQ(statuses().first(), "");

    // The source as the reference: material 3 has a zero price there, 4 and
    // 5 are missing; the reference price is shown in the dialog.
    options.replaceZeroPrice = false;
    bases.useReference = true;
    // With the same base on both sides, the reference price of a pair equals its source price:
    // 1.23456 for material 1.
    bases.reference = bases.source;
    asked.clear();
    ui::Feedback second;
    r = run(false, second);
    const QString text = CodePage::fromAnsi(protocolBytes());
    // Material 5 gets a line although the correspondence file has no row for it, so the check
    // against the reference is not limited to the rows.
    for (int i : {4, 5})
        EXPECT_TRUE(text.contains(QStringLiteral(": Ресурс %1 не найден в базе Ruvudoduv\r\n").arg(codeOf(i)))) << i;
    EXPECT_TRUE(text.contains(QStringLiteral(": Ресурс %1 имеет нулевую цену в базе Ruvudoduv\r\n").arg(codeOf(3))));
    EXPECT_TRUE(text.contains(QStringLiteral("с контролем по НБ Вторая база район 01: Первый\r\n")));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(double(asked[0].referencePrice), 1.23456);
    // Material 3 never reached the source: its row is not marked.
    EXPECT_EQ(statuses(), QStringList({"R", "R", "К", "", ""}));
}

TEST_F(PriceTransferTest, AMachineGetsBothPricesInItsOwnFileAndNothingOfTheMaterialSplit)
{
    // A machine of the plan paired with itself, its source prices in region 01 set here.
    for (const basegen::Position& p : plan.positions)
        if (p.priceKind == 'x' && p.key.left(1) == CodePage::toOem(u"Х") && materials.size() < 7)
            materials << p;
    // The fixture fills indexes 0 to 5, so the machine has to land at 6, the index used from here
    // on.
    ASSERT_EQ(materials.size(), 7);
    // The new rows replace those of SetUp, which is why a single mark is expected at the end.
    write({{6, 6, "1", "", "база", ""}});
    // A machine's prices lie in z_poz_x.dbf under C3_X and C4_X, with the region number at the
    // end.
    ASSERT_EQ(setPackedFields(*part<MainWindowState>().CommonDll, other + QStringLiteral("/ZEN/z_poz_x.dbf"),
                              materials[6].key, {{"C3_X01", "55.5"}, {"C4_X01", "7.25"}}),
              1);
    options.mashine = true;
    options.material = false;
    const BaseSnapshot before = BaseSnapshot::Take(folder());
    ui::Feedback progress;
    const PriceTransfer::Result r = run(false, progress);
    EXPECT_EQ(r.written, 1);
    dbf::Table& t = *TForm1Normativ(*form).PriceTable('x');
    const QByteArray& k = materials[6].key;
    TagScope tag(t, QStringLiteral("TSTP_IND"));
    ASSERT_TRUE(t.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}));
    EXPECT_EQ(double(TForm1Normativ(*form).ReadFloatFieldDef(t, QLatin1String("C3_X01"), -7, true)), 55.5);
    EXPECT_EQ(double(TForm1Normativ(*form).ReadFloatFieldDef(t, QLatin1String("C4_X01"), -7, true)), 7.25);
    EXPECT_EQ(statuses(), QStringList({"R"}));
    // Other files may change, as the labour prices do at the end of a run; what must not appear is
    // a field of the material price file.
    for (const QString& f : ChangedFields(CompareSnapshots(before, BaseSnapshot::Take(folder()))))
        EXPECT_FALSE(f.startsWith(QStringLiteral("zen/z_poz_c.dbf"))) << f.toStdString();
}

TEST_F(PriceTransferTest, WithoutTakingTransportOverAMaterialIsSplitByTheOpenBasesPercent)
{
    // Material 0 from 104 / 80 with the open base's percent 2: the worked
    // example of the split, transport 21.96 and storage 2.04, 104 adding up.
    write({{0, 0, "1", "", "база", ""}});
    // Transport 2.14 and storage 0.2 from SetUp remain in the source. They do not fit 104 / 80, so
    // taking them over by mistake would show in the result.
    ASSERT_EQ(setPackedFields(*part<MainWindowState>().CommonDll, other + QStringLiteral("/ZEN/z_poz_c.dbf"),
                              materials[0].key, {{"C5_R01", "104"}, {"TN5_R01", "80"}}),
              1);
    // The percent is set in the open base, since the split uses that one and not the source's. An
    // ASSERT inside the lambda leaves only the lambda.
    ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
        dbf::Table& t = *TForm1Normativ(*form).PriceTable('c');
        const QByteArray& k = materials[0].key;
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        ASSERT_TRUE(t.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}));
        t.Edit();
        dbf::Field& prc = t.FieldByName("STORE_PRC");
        prc.SetAsString(TForm1CenaWriter(*form).PackFieldText(QStringLiteral("2"), 2 * prc.Size()));
        t.Post();
    }));
    options.perenosTrZsr = false;
    ui::Feedback progress;
    EXPECT_EQ(run(false, progress).written, 1);
    // Storage is 104 * 0.02 / 1.02 = 2.039 -> 2.04 and transport 104 - 80 - 2.04 = 21.96.
    // Forwards, 101.96 * 0.02 gives 2.04 again, so the price of 104 stays.
    EXPECT_EQ(QStringList({price(0, "C5_R01"), price(0, "TN5_R01"), price(0, "TR_R01"), price(0, "STORE_R01")}),
              QStringList({"104", "80", "21.96", "2.04"}));
}

TEST_F(PriceTransferTest, AMissingCorrespondenceFileIsNamed)
{
    QFile::remove(path);
    // The box names the full path, and the run ends before it creates a protocol.
    ui.messages.expect(QStringLiteral("В текущей НБ не найден файл соответствия ресурсов: ") + path, ui::MsgResult::Ok);
    ui::Feedback progress;
    EXPECT_EQ(run(false, progress).outcome, PriceTransfer::Outcome::NotStarted);
    EXPECT_EQ(protocolBytes(), "<none>");
}

TEST_F(PriceTransferTest, AFailedWriteLeavesTheBaseAsItWas)
{
    ui.messages.onUnexpected = [](const QString&) {}; // the failure boxes
    // A run writes prices to one file and marks to the other, so both are watched: prices restored
    // without their marks, or the reverse, would also be a failure.
    const QStringList files = {TForm1Normativ(*form).PriceTable('c')->FilePath(), path};
    auto bytes = [&] {
        FileBytes out;
        for (const QString& file : files) {
            QFile f(file);
            out[file] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return out;
    };
    failEachWrite(bytes, [&] {
        // A fresh Feedback for each run; the answers come from the fixture, so the dialog pairs
        // are accepted and skipped as in a normal run.
        ui::Feedback progress;
        return run(false, progress).outcome == PriceTransfer::Outcome::Done;
    });
}

} // namespace
