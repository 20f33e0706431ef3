// The operators of a machine and their wage from the rank table: the ranks
// read from the tariff row up to the first missing field, the totals, and
// the machine's row written (appended when missing) all or nothing.

#include "attributes/TCalcTrud4.h"
#include "attributes/SideTablesFixture.h"

#include "platform/base/CodePage.h"
#include "platform/dbf/DbfFixture.h"

using namespace testing_support;

namespace {

// The tests work on the file meh_rzrd.dbf from two sides: TCalcTrud4 goes through the base, while
// openRanks and field read the file through a handle of their own. For that reason calc is closed
// before a result is checked. makeRanks replaces the generated table when a test needs certain
// fields or tariffs.
class CalcTrud4 : public SideTablesFixture {
protected:
    QString path() const { return file(QStringLiteral("meh_rzrd.dbf")); }

    // The generated machines: the first three have rows, the fourth none.
    PositionKey machine(int i) const
    {
        // plan.machines holds indexes into plan.positions. The ten-byte key is cut into the letter
        // and three parts of three bytes.
        const QByteArray k = plan.positions[size_t(plan.machines[size_t(i)])].key;
        return PositionKey(k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3));
    }

    // A rank table of its own: the rank fields named, the tariff row given,
    // and the optional totals when asked.
    void makeRanks(const QStringList& ranks, const QList<QByteArray>& tariffs, bool totals = true)
    {
        // The base must let go of the table before the file is removed; its folders are set again
        // once the new one is in place.
        base.Forget();
        QFile::remove(path());
        QStringList specs = {"TIP:C:1", "SBOR:C:3", "TABL:C:3", "POZ:C:3", "NORM:C:30"};
        for (const QString& r : ranks)
            specs << r + QStringLiteral(":C:10");
        if (totals)
            specs << "TRUD_4:C:10"
                  << "TR4_RZRD:C:10"
                  << "TR4_FER:C:10"
                  << "C4_00_B:C:12";
        // The tariff row is known by TIP "К" and SBOR "1". These five values fill TIP to NORM, so
        // the first tariff lands in the first rank field.
        QList<QByteArray> row = {CodePage::toOem(u"К"), "1", "", "", ""};
        // Values meet fields by position alone. With R01, R02, R04 and six tariffs, the last three
        // go into the first total fields, so there must be no more tariffs than rank and total
        // fields together.
        row += tariffs;
        while (row.size() < specs.size())
            row << QByteArray();
        dbf_test::makeTable(path(), specs, {row});
        base.SetFolders(folder, root + QStringLiteral("/NB"));
    }

    std::unique_ptr<dbf::Table> openRanks() const
    {
        auto t = std::make_unique<dbf::Table>();
        t->SetDatabaseName(folder);
        t->SetTableName(QStringLiteral("meh_rzrd.dbf"));
        t->Open();
        return t;
    }

    QByteArray field(const PositionKey& key, const char* name)
    {
        auto t = openRanks();
        // A plain scan without an index. The parts are padded to three bytes because the key has
        // them at full width, and an unpadded "1" would never match.
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("TIP").AsString() + t->FieldByName("SBOR").AsString().leftJustified(3, ' ') +
                    t->FieldByName("TABL").AsString().leftJustified(3, ' ') +
                    t->FieldByName("POZ").AsString().leftJustified(3, ' ') ==
                key.Stored())
                return t->FieldByName(name).AsString();
        // Tells a missing row from a row whose field is empty.
        return "<none>";
    }
};

} // namespace

TEST_F(CalcTrud4, AGeneratedMachineReadsItsOperatorsByRankAndLoadingWritesNothing)
{
    const FileBytes before = files();
    TCalcTrud4 calc(base);
    TCalcTrud4::Ranks ranks;
    ASSERT_TRUE(calc.LoadRazryady(machine(1), ranks));
    ASSERT_EQ(ranks.tariffs.size(), 10);
    EXPECT_TRUE(ranks.machineRow);
    // The lists start at R01, so index 3 is R04 and index 5 is R06.
    EXPECT_EQ(ranks.counts.value(3), QStringLiteral("1"));
    EXPECT_EQ(ranks.counts.value(5), QStringLiteral("1"));
    EXPECT_EQ(ranks.counts.value(0), QString());

    // A machine without a row still loads, because the tariffs come from the tariff row; its
    // counts are then one empty text for each of the ten ranks.
    ASSERT_TRUE(calc.LoadRazryady(machine(3), ranks));
    EXPECT_FALSE(ranks.machineRow);
    EXPECT_EQ(ranks.counts, QStringList(10, QString()));
    calc.Close();
    EXPECT_EQ(files(), before) << "a machine without a row gets none by loading";
}

TEST_F(CalcTrud4, TheRanksRunFromR01ToTheFirstMissingField)
{
    const struct {
        QStringList fields;
        int ranks;
    } cases[] = {
        {{"R01", "R02", "R03", "R04", "R05", "R06"}, 6},
        {{"R01", "R02", "R04"}, 2},
        {{"R02", "R03"}, -1}, // no R01: nothing to show
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields.join(u',').toStdString());
        makeRanks(c.fields, {"10", "20", "30", "40", "50", "60"});
        TCalcTrud4 calc(base);
        TCalcTrud4::Ranks ranks;
        const bool loaded = calc.LoadRazryady(machine(0), ranks);
        EXPECT_EQ(loaded, c.ranks > 0);
        if (loaded) {
            // With R01, R02 and R04 the reading stops at the missing R03 and gives 10 and 20; the
            // value under R04 is not taken.
            EXPECT_EQ(ranks.tariffs, QStringList({"10", "20", "30", "40", "50", "60"}).mid(0, c.ranks));
        }
        calc.Close();
    }
}

TEST_F(CalcTrud4, ATableWithoutTheTariffRowShowsNothingAndWritesNothing)
{
    makeRanks({"R01"}, {"10"});
    {
        auto t = openRanks();
        t->First();
        t->Edit();
        // The row stays in the table but no longer has the tariff row's SBOR "1", so loading finds
        // no tariffs. The snapshot is taken after this change.
        t->FieldByName("SBOR").SetAsString("2");
        t->Post();
    }
    const FileBytes before = files();
    TCalcTrud4 calc(base);
    TCalcTrud4::Ranks ranks;
    EXPECT_FALSE(calc.LoadRazryady(machine(0), ranks));
    calc.Close();
    EXPECT_EQ(files(), before);
}

TEST_F(CalcTrud4, TheWageRoundsEachRankToCentsHalfAwayFromZero)
{
    // Traced: 2 × 101.005 = 202.01; 50.505 goes up to 50.51; "1,5" is read as 1.5 and gives 15 at
    // tariff 10, while "" and "x" count as zero. Two ranks of 0.005 give 0.01 each and so 0.02,
    // where rounding the sum would give 0.01.
    const struct {
        QStringList counts, tariffs;
        long double number, wage;
    } cases[] = {
        {{"2"}, {"101.005"}, 2, 202.01L},
        {{"1"}, {"50.505"}, 1, 50.51L},
        {{"1,5", "", "x"}, {"10", "20", "30"}, 1.5L, 15},
        {{"1", "1"}, {"0.005", "0.005"}, 2, 0.02L}, // rounded per rank, not on the sum
        {{}, {"10"}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counts.join(u'|').toStdString());
        // Starting at -1 shows that both results are set even when there are no counts.
        long double number = -1, wage = -1;
        TCalcTrud4::CalcItog(c.counts, c.tariffs, number, wage);
        EXPECT_NEAR(double(number), double(c.number), 1e-12);
        EXPECT_NEAR(double(wage), double(c.wage), 1e-9);
    }
}

TEST_F(CalcTrud4, SavingAppendsAMissingMachineWithItsCodeAndTotals)
{
    // The new table holds the tariff row alone, so the save has to append the machine.
    makeRanks({"R01", "R02", "R03"}, {"50.505", "101.005", "10"});
    TCalcTrud4 calc(base);
    TCalcTrud4::Ranks ranks;
    ASSERT_TRUE(calc.LoadRazryady(machine(0), ranks));
    ASSERT_TRUE(calc.SaveRazryady(machine(0), QStringLiteral("Х91-0001"), {"1", "2", "1,5"}));
    calc.Close();
    EXPECT_EQ(CodePage::fromOem(field(machine(0), "NORM")), QStringLiteral("Х91-0001"));
    EXPECT_EQ(field(machine(0), "R01"), "1");
    EXPECT_EQ(field(machine(0), "R02"), "2");
    // The comma typed by the user is stored as a point.
    EXPECT_EQ(field(machine(0), "R03"), "1.5");
    for (const char* total : {"TRUD_4", "TR4_RZRD", "TR4_FER"})
        EXPECT_EQ(field(machine(0), total), "4.5") << total;
    EXPECT_EQ(field(machine(0), "C4_00_B"), "267.52"); // 50.51 + 202.01 + 15
}

TEST_F(CalcTrud4, SavingChangesTheMachinesRowInPlaceAndKeepsCountsWithoutTotalFields)
{
    TCalcTrud4 calc(base, nullptr);
    TCalcTrud4::Ranks ranks;
    ASSERT_TRUE(calc.LoadRazryady(machine(0), ranks));
    // The loaded counts are changed in two places only. The total of 3 checked below shows that no
    // other rank of this machine had a count.
    QStringList counts = ranks.counts;
    counts[4] = QString();
    counts[0] = QStringLiteral("3");
    ASSERT_TRUE(calc.SaveRazryady(machine(0), QStringLiteral("unused"), counts));
    calc.Close();
    EXPECT_EQ(field(machine(0), "R01"), "3");
    EXPECT_EQ(field(machine(0), "R05"), "") << "0 is stored empty";
    EXPECT_EQ(field(machine(0), "TRUD_4"), "3");
    EXPECT_NE(CodePage::fromOem(field(machine(0), "NORM")), QStringLiteral("unused")) << "the code was there";

    // The same calc goes on after Close with a table that lacks the total fields; the save must
    // still succeed and store the count.
    makeRanks({"R01"}, {"10"}, false);
    ASSERT_TRUE(calc.LoadRazryady(machine(0), ranks));
    ASSERT_TRUE(calc.SaveRazryady(machine(0), QStringLiteral("Х"), {"2"}));
    calc.Close();
    EXPECT_EQ(field(machine(0), "R01"), "2");
}

TEST_F(CalcTrud4, AFailedWriteLeavesTheTableAsItWas)
{
    // The counter lives outside the action and adds up over all attempts. It must end at 1, so
    // attempts that failed may not have counted as changes.
    int32_t changes = 0;
    ui.messages.onUnexpected = [](const QString&) {}; // the failure's box
    failEachWrite([this] { return files(); },
                  [&] {
                      reopen();
                      TCalcTrud4 calc(base, &changes);
                      TCalcTrud4::Ranks ranks;
                      // Loading can fail as well; the attempt is then reported as failed and
                      // nothing is saved.
                      if (!calc.LoadRazryady(machine(3), ranks))
                          return false;
                      const bool ok = calc.SaveRazryady(machine(3), QStringLiteral("Х"), {"1", "2"});
                      calc.Close();
                      return ok;
                  });
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(field(machine(3), "R02"), "2");
}
