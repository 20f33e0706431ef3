// Taking a listed source resource's prices over on demo base G from a copy of
// it as the source base. Material 3 of the source (104 / 80 in region 01,
// set here) goes to material 3 of the open base, whose storage percent is 2:
// the worked example of the split gives transport 21.96 and storage 2.04,
// 104 and 80 staying as they are.

#include "correspondence/SootResTakeover.h"

#include "SootPairFixture.h"
#include "basefiles/TForm1CenaWriter.h"
#include "basefiles/TForm1Lookups.h"
#include "basefiles/TForm1Normativ.h"
#include "core/WIniFile.h"
#include "correspondence/SootResProtocol.h"
#include "platform/dbf/TagScope.h"
#include "platform/ui/Feedback.h"
#include "positions/TForm1PozNames.h"
#include "priceimport/SootFileList.h"
#include "support/BaseSnapshot.h"
#include "support/FailEachWrite.h"
#include "undo/RunCommand.h"

#include <set>

using namespace correspondence_test;

namespace {

// SetUp prepares material 3 on both sides and a list that holds it; run then calls the takeover
// and records each question it asks. The results are read back from the price table, the
// correspondence file and the list, so the tests do not rely on the returned value alone.
class SootResTakeoverTest : public SootPairFixture {
protected:
    void SetUp() override
    {
        SootPairFixture::SetUp();
        ui.messages.onUnexpected = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
        path = part<MainWindowState>().Base.BaseFile(soot::kBaseFile).str();
        folder = part<MainWindowState>().Base.BaseFolder().str();
        second.base = source;
        second.rayon = rayon;
        // One pair for material 0 stands in the file from the start. Tests can then tell a row
        // that was added from one that was there, and material 3 is still without a pair, as the
        // list requires.
        write({{0, 0, "1", "", "база", ""}});
        const TCommonDLL& dll = *part<MainWindowState>().CommonDll;
        // The source prices have to be set before Make runs below, as a resource without a price
        // is not listed.
        ASSERT_EQ(setPackedFields(dll, other + QStringLiteral("/ZEN/z_poz_c.dbf"), materials[3].key,
                                  {{"C5_R01", "104"}, {"TN5_R01", "80"}}),
                  1);
        // This change goes through RunCommand and may leave an undo step, so tests take their own
        // count of steps before they act.
        ASSERT_TRUE(RunCommand(*form, QStringLiteral("set"), [&] {
            dbf::Table& t = *TForm1Normativ(*form).PriceTable('c');
            const QByteArray& k = materials[3].key;
            // FindKey searches by the table's current index. This one takes the key in four parts,
            // which is why the stored key is cut up below.
            TagScope tag(t, QStringLiteral("TSTP_IND"));
            ASSERT_TRUE(t.FindKey({k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}));
            t.Edit();
            dbf::Field& prc = t.FieldByName("STORE_PRC");
            prc.SetAsString(TForm1CenaWriter(*form).PackFieldText(QStringLiteral("2"), 2 * prc.Size()));
            t.Post();
        }));
        SootResProtocol::Kinds kinds;
        kinds.mashine = kinds.labour = kinds.cxxx9xxx = false;
        ui::Feedback progress;
        ASSERT_EQ(SootResProtocol(*form).Make(second, kinds, progress).outcome, SootResProtocol::Outcome::Made);
        ASSERT_TRUE(listed().count(materials[3].key));
        target.kod = materials[3].code;
        target.key = PositionKey(k3().left(1), k3().mid(1, 3), k3().mid(4, 3), k3().mid(7, 3));
        // Unit and name are read from the open base and so agree with the source, its copy. The
        // takeover then has no reason to ask; a test that wants the question changes the unit.
        target.unit = TForm1PozNames(*form).GetEdIzmPoz(target.key);
        bool found = false;
        QByteArray kei;
        target.naim = TForm1Lookups(*form).GetPositionNaim(target.key, kei, found).trimmed();
        // Matches none of the prices set above, so it can be recognised when it turns up in a
        // recorded question.
        target.price = 5;
    }
    const QByteArray& k3() const { return materials[3].key; }
    PositionKey sourceKey() const { return target.key; }

    bool run(bool add, long double koef = 0)
    {
        return SootResTakeover(*form).Run(second, sourceKey(), target, add, QStringLiteral("Иванов"),
                                          [&](PriceTransfer::Pair& p) {
                                              // The pair is recorded before its coefficient is
                                              // changed, so the tests see it as it was offered. A
                                              // negative `koef` declines the question, while 0
                                              // accepts it with a zero coefficient.
                                              asked << p;
                                              p.koef = koef;
                                              return koef >= 0;
                                          });
    }
    std::set<QByteArray> listed()
    {
        std::set<QByteArray> keys;
        dbf::Table t;
        t.SetTableName(SootResProtocol::TablePath(folder));
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            keys.insert(storedKeyOf(t));
        t.Close();
        return keys;
    }
    QStringList prices()
    {
        dbf::Table& t = *TForm1Normativ(*form).PriceTable('c');
        TagScope tag(t, QStringLiteral("TSTP_IND"));
        EXPECT_TRUE(t.FindKey({k3().left(1), k3().mid(1, 3), k3().mid(4, 3), k3().mid(7, 3)}));
        QStringList out;
        // The default of -7 is no possible result of these tests, so a field without a value
        // cannot pass for a price. QString::number writes six significant digits at most, which
        // gives plain texts such as "21.96".
        for (const char* f : {"C5_R01", "TN5_R01", "TR_R01", "STORE_R01"})
            out << QString::number(double(TForm1Normativ(*form).ReadFloatFieldDef(t, QLatin1String(f), -7, true)));
        return out;
    }
    // The records of sootetal.dbf: old key, new key, STATUS, USERNAME.
    QStringList rows()
    {
        // One text per row: the hex form of old key, bar and new key, then status, user and
        // DA_NET, again with bars between them. An empty status leaves two bars side by side, as
        // in the row of material 0.
        QStringList out;
        dbf::Table t;
        t.SetTableName(path);
        t.Open();
        for (t.First(); !t.Eof(); t.Next())
            out << QString::fromLatin1(
                       (PositionKey::StoredOf(t.FieldByName("TIP_OLD").Bytes(), t.FieldByName("SBOR_OLD").Bytes(),
                                              t.FieldByName("TABL_OLD").Bytes(), t.FieldByName("POZ_OLD").Bytes()) +
                        "|" + storedKeyOf(t))
                           .toHex()) +
                       u'|' + CodePage::fromOem(t.FieldByName("STATUS").AsString()).trimmed() + u'|' +
                       CodePage::fromOem(t.FieldByName("USERNAME").AsString()).trimmed() + u'|' +
                       t.FieldByName("DA_NET").AsText().trimmed();
        t.Close();
        return out;
    }
    QString rowOf(const QByteArray& oldKey, const QByteArray& newKey, const QString& rest)
    {
        return QString::fromLatin1((oldKey + "|" + newKey).toHex()) + u'|' + rest;
    }

    QString newestStep()
    {
        QString name;
        // The first entry of the list is the newest step, and its caption is kept in the undo.ini
        // of its folder.
        WIniFile().ReadString(undo->ListUndoSnapshots().first() + "/undo.ini", "Undo", "UndoName", name);
        return name;
    }

    QString folder;
    SecondBase second;
    SootResTakeover::Target target;
    QList<PriceTransfer::Pair> asked;
};

// The four prices fit together: 104 less 80 leaves 24, which is 21.96 and 2.04. The 2.04 is 2
// percent of 80 plus 21.96, that is of 101.96, after rounding.
TEST_F(SootResTakeoverTest, ThePricesAndThePairAreWrittenAndTheListRowGoes)
{
    const QStringList before = prices();
    const BaseSnapshot snapshot = BaseSnapshot::Take(folder);
    const qsizetype steps = undo->ListUndoSnapshots().size();
    ASSERT_TRUE(run(true));
    EXPECT_TRUE(asked.isEmpty()) << "the same unit and name need no confirmation";
    EXPECT_EQ(prices(), QStringList({"104", "80", "21.96", "2.04"}));
    // The old row comes first and unchanged, the new one after it with the user name passed to
    // run. Source and target are the same position here, so both halves of the new row hold one
    // key.
    EXPECT_EQ(rows(), QStringList({rowOf(materials[0].key, materials[0].key, QStringLiteral("|база|*")),
                                   rowOf(k3(), k3(), QStringLiteral("H|Иванов|*"))}));
    EXPECT_EQ(storedKoefs(), QStringList({"1", "1"}));
    EXPECT_FALSE(listed().count(k3()));
    ASSERT_EQ(undo->ListUndoSnapshots().size(), steps + 1);
    EXPECT_EQ(newestStep(), SootResTakeover::kAddCaption);

    // Again with the pair there: the warning, false, nothing written.
    const BaseSnapshot after = BaseSnapshot::Take(folder);
    ui.messages.expect(SootResTakeover::kPairExists, ui::MsgResult::Ok);
    EXPECT_FALSE(run(true));
    EXPECT_TRUE(CompareSnapshots(after, BaseSnapshot::Take(folder)).empty());
    EXPECT_EQ(undo->ListUndoSnapshots().size(), steps + 1);

    // One undo puts the prices and the file back; the list stays as it is.
    undo->UndoItem1Click();
    EXPECT_EQ(prices(), before);
    const QStringList changed = ChangedFields(CompareSnapshots(snapshot, BaseSnapshot::Take(folder)));
    for (const QString& f : changed)
        EXPECT_TRUE(f.startsWith(QStringLiteral("protocol_soot_res.dbf"))) << f.toStdString();
    // The row does not come back with the undo, so the resource is off the list although its pair
    // is gone; it takes a new Make to list it again.
    EXPECT_FALSE(listed().count(k3()));
}

// With coefficient 2 the prices 104 and 80 become 208 and 160, and the same 2 is stored with the
// new pair. The question carries the source price before scaling, together with the target's own
// price of 5.
TEST_F(SootResTakeoverTest, APairWhoseUnitsDisagreeIsAskedAndItsCoefficientScalesBothPrices)
{
    // The target measured in another unit than the source.
    target.unit = QStringLiteral("кг-не-то");
    ASSERT_TRUE(run(true, 2));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].sourcePrice, 104);
    EXPECT_EQ(asked[0].price, 5);
    EXPECT_EQ(asked[0].referencePrice, -1000);
    EXPECT_EQ(prices().mid(0, 2), QStringList({"208", "160"}));
    // The new pair is appended, so its coefficient is the last one.
    EXPECT_EQ(storedKoefs().last(), QStringLiteral("2"));
}

// The two values take different paths: -1 makes the callback return false, while 0 makes it return
// true and leaves the takeover itself to turn the coefficient down. Neither may change a file in
// the folder, and the resource stays listed.
TEST_F(SootResTakeoverTest, ADeclinedDialogOrAZeroCoefficientChangesNothing)
{
    target.unit = QStringLiteral("кг-не-то");
    const BaseSnapshot before = BaseSnapshot::Take(folder);
    for (long double koef : {-1.0L, 0.0L}) {
        EXPECT_FALSE(run(true, koef));
        EXPECT_TRUE(CompareSnapshots(before, BaseSnapshot::Take(folder)).empty());
    }
    EXPECT_TRUE(listed().count(k3()));
}

// The prices are taken over all the same. The one row left in the correspondence file is the pair
// of material 0 from SetUp, and the undo step bears a caption of its own.
TEST_F(SootResTakeoverTest, WithoutAddingNoPairIsWrittenAndTheListRowStillGoes)
{
    ASSERT_TRUE(run(false));
    EXPECT_EQ(prices().mid(0, 2), QStringList({"104", "80"}));
    EXPECT_EQ(rows().size(), 1);
    EXPECT_FALSE(listed().count(k3()));
    EXPECT_EQ(newestStep(), SootResTakeover::kNoAddCaption);
}

TEST_F(SootResTakeoverTest, AFailedWriteLeavesTheBaseAsItWas)
{
    ui.messages.onUnexpected = [](const QString&) {}; // the failure boxes
    // The two files that a takeover with a new pair has to change together: the prices and the
    // correspondence. Prices without their pair, or a pair without its prices, would show as a
    // difference here.
    const QStringList files = {TForm1Normativ(*form).PriceTable('c')->FilePath(), path};
    failEachWrite(
        [&] {
            FileBytes out;
            for (const QString& file : files) {
                QFile f(file);
                out[file] = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }
            return out;
        },
        [&] { return run(true); });
}

} // namespace
