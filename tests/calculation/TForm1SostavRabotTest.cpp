/*
 * Checks whether a norm has a composition of works, against a SOSTAV table that each case writes
 * for itself. The fixture takes three norms of one table from the demo base, writeSostav swaps the
 * open table for one holding the given rows, and answers and notLost put the two questions to all
 * three norms. Cases compare both lists. Two further tests look at the state of the table after a
 * question and at the answers when it is closed.
 */
#include "calculation/TForm1SostavRabot.h"

#include "core/DeclaredTable.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/MainWindowState.h"
#include "ground/StateParts.h"
#include "support/DemoBaseFixture.h"

namespace {

using core_test::oem;

class SostavRabot : public testing_support::DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // Three norms of one table.
        for (const basegen::Position& p : plan.positions) {
            if (p.role != basegen::Role::Norm)
                continue;
            // The first seven characters are TIP, SBOR and TABL (1+3+3), so once one norm is
            // taken, norms of other tables are passed over. One SOSTAV row written for table[0]
            // therefore concerns all three.
            if (!table.empty() && p.key.left(7) != table.front().Stored().left(7))
                continue;
            table.push_back(PositionKey(p.key.left(1), p.key.mid(1, 3), p.key.mid(4, 3), p.key.mid(7, 3)));
            if (table.size() == 3)
                break;
        }
        // A fatal failure in SetUp keeps the test body from running, so the tests may index
        // table[0] to table[2] freely.
        ASSERT_EQ(table.size(), 3u);
    }

    // ZEN\sostav.dbf made afresh with the rows (TIP, SBOR, TABL of the table,
    // ROST and NORM given), with or without the field NORM.
    void writeSostav(const QList<std::pair<QString, QString>>& rows, bool withNorm)
    {
        MainWindowState& state = PartOf<MainWindowState>(*form);
        // The table is closed before its file is removed and written again; the Open below puts
        // the new file behind the same state member.
        state.SOSTAV_Table.Close();
        const QString path = testing_support::baseTable(root + QStringLiteral("/NB/DEMO_G"), schema::TableId::Sostav);
        QFile::remove(path);
        QList<core_test::Row> list;
        for (const auto& [rost, norm] : rows)
            list.append({{"TIP", table[0].tip},
                         {"SBOR", table[0].sbor},
                         {"TABL", table[0].tabl},
                         {"ROST", oem(rost)},
                         {"NAIM", oem(QStringLiteral("Состав"))},
                         {"NORM", oem(norm)}});
        // The row must lose its NORM value too when the field is not declared, so that rows and
        // structure agree.
        for (core_test::Row& r : list)
            if (!withNorm)
                r.remove("NORM");
        core_test::makeDeclaredTable(path, schema::TableId::Sostav, list, withNorm);
        OpenBase::Options o;
        o.index = QStringLiteral("TSTR_IND");
        ASSERT_NE(state.SOSTAV_Table.Open(o), nullptr);
    }

    // Trimmed, so that a case adds its own spacing and knows exactly what stands in NORM.
    QString code(int i) const { return TForm1KodNormativa(*form).MakeKodNormativa(table[size_t(i)]).trimmed(); }
    std::vector<bool> answers() const
    {
        std::vector<bool> a;
        for (const PositionKey& k : table)
            a.push_back(TForm1SostavRabot(*form).HasSostavRabot(k));
        return a;
    }
    std::vector<bool> notLost() const
    {
        std::vector<bool> a;
        for (const PositionKey& k : table)
            a.push_back(TForm1SostavRabot(*form).HasSostavRabotNorm(k));
        return a;
    }

    std::vector<PositionKey> table;
};

TEST_F(SostavRabot, TheCasesOfCompositions)
{
    // ROST values: a row with А begins a composition, a row with Б continues one and does not
    // count by itself.
    const QString A = QStringLiteral("А"), B = QStringLiteral("Б");
    struct Case {
        const char* name;
        QList<std::pair<QString, QString>> rows;
        bool withNorm;
        std::vector<bool> expected;
        std::vector<bool> notLost; // HasSostavRabotNorm
    };
    const QString c0 = code(0), c1 = code(1);
    // With NORM present, a row serves the norm it names. In the second group norm 2 is named by a
    // Б row alone and gets false. A trailing space after c0 still matches, while a space put
    // before the hyphen of c1 does not.
    const Case cases[] = {
        // Without NORM and without rows nothing is lost, though there is no composition.
        {"no NORM: a first row serves the table", {{A, {}}}, false, {true, true, true}, {true, true, true}},
        {"no NORM: only a continuation row", {{B, {}}}, false, {false, false, false}, {true, true, true}},
        {"two named positions, the third has none",
         {{A, c0}, {A, c1}, {B, code(2)}},
         true,
         {true, true, false},
         {true, true, false}},
        {"an empty NORM serves every position", {{A, c0}, {A, {}}}, true, {true, true, true}, {true, true, true}},
        {"no rows", {}, true, {false, false, false}, {true, true, true}},
        {"spacing inside the code differs",
         {{A, c0 + u' '}, {A, QString(c1).replace(u'-', QStringLiteral(" -"))}},
         true,
         {true, false, false},
         {true, false, false}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        writeSostav(k.rows, k.withNorm);
        EXPECT_EQ(answers(), k.expected);
        EXPECT_EQ(notLost(), k.notLost);
    }
}

TEST_F(SostavRabot, TheTableIsLeftAsItWasOnEveryAnswer)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    writeSostav({{QStringLiteral("А"), code(1)}, {QStringLiteral("Б"), code(1)}}, true);
    // Taken after writeSostav, which closes and reopens the table. The index and record set next
    // differ from the TSTR_IND order it was opened with, so a question that failed to restore them
    // would show.
    dbf::Table& t = *state.SOSTAV_Table;
    t.SetIndexName(QStringLiteral("NORM_IND"));
    t.Last();
    const quint32 record = t.RecNo();
    // Both answers are asked for, since a search that finds nothing and one that finds a row may
    // leave by different paths.
    EXPECT_FALSE(TForm1SostavRabot(*form).HasSostavRabot(table[0]));
    EXPECT_TRUE(TForm1SostavRabot(*form).HasSostavRabot(table[1]));
    EXPECT_EQ(t.IndexName(), QStringLiteral("NORM_IND"));
    EXPECT_EQ(t.RecNo(), record);
    // Counted last because the walk itself moves the record compared above. A range left on one
    // norm would hide rows from it.
    qint64 visible = 0;
    for (t.First(); !t.Eof(); t.Next())
        ++visible;
    EXPECT_EQ(visible, 2) << "no range is left on the table";
}

TEST_F(SostavRabot, WithoutTheTableNothingHasAComposition)
{
    MainWindowState& state = PartOf<MainWindowState>(*form);
    state.SOSTAV_Table.Close();
    EXPECT_FALSE(TForm1SostavRabot(*form).HasSostavRabot(table[0]));
    // The two questions part here as they do for an empty table: no composition exists, and none
    // is lost.
    EXPECT_TRUE(TForm1SostavRabot(*form).HasSostavRabotNorm(table[0]));
}

} // namespace
