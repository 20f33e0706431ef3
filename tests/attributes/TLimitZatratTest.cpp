// The limited other expenses of enlarged norms: reading, rewriting, the
// replacement rules, the switch of a group and the bulk commands, each
// write failed in turn.

#include "attributes/TLimitZatrat.h"
#include "attributes/SideTablesFixture.h"
#include "schema/Schema.h"
#include "support/GeneratedBaseOnce.h"
#include "tools/TableWriter.h"

#include <QFileInfo>

namespace {

using namespace testing_support;
using Row = TLimitZatrat::stLimitZatrat;

// The helpers make a new TLimitZatrat for each call, so what they report is read through the base
// and not from the object that has just written it.
class LimitZatrat : public SideTablesFixture {
protected:
    std::vector<Row> load(const PositionKey& key)
    {
        std::vector<Row> rows;
        // The result code isn't looked at: tests that need it call LoadLimits themselves.
        TLimitZatrat(base).LoadLimits(key, rows);
        return rows;
    }
    // The record numbers of a position's rows, in order.
    std::vector<quint32> recNos(const PositionKey& key)
    {
        std::vector<quint32> recs;
        dbf::Table* t = TLimitZatrat(base).Table();
        // The range confines the table to the rows of the key in TSTP_IND order for as long as it
        // lives. The loop below has no key test of its own and depends on it.
        attributes::PositionRange range(*t, QStringLiteral("TSTP_IND"), attributes::KeyParts(key));
        for (t->First(); !t->Eof(); t->Next())
            recs.push_back(t->RecNo());
        return recs;
    }
    QString field(quint32 rec, const char* name)
    {
        // Jumps by record number, so it reads the same physical row whatever happened to the order
        // of the rows; the numbers come from recNos.
        dbf::Table* t = TLimitZatrat(base).Table();
        EXPECT_TRUE(t->GotoBookmark({rec}));
        return t->FieldByName(QLatin1String(name)).AsText(dbf::TextCodec::Ansi);
    }
};

// A row whose units and values are fixed and whose id and name tell it apart. LIMVAL_TEK differs
// from LIMITVALUE, so a mix-up of the two fields shows.
Row row(const char* id, const char* name)
{
    Row r;
    r.ID_LIMIT = QString::fromUtf8(id);
    r.NAIM_W = QString::fromUtf8(name);
    r.ED_IZ_W = QStringLiteral("%");
    r.LIMITVALUE = QStringLiteral("2.5");
    r.LIMVAL_TEK = QStringLiteral("3");
    r.COMMENT_W = QStringLiteral("примечание");
    return r;
}

TEST_F(LimitZatrat, AGeneratedNormReadsItsRowsInTableOrderWithEveryAlternative)
{
    const std::vector<Row> rows = load(norms[0]);
    ASSERT_EQ(rows.size(), 7u);
    QStringList ids;
    for (const Row& r : rows)
        ids << r.ID_LIMIT;
    // Later tests count on these places: rows 1 to 3 are the alternatives of 0011, rows 4 and 5
    // those of 0014, and row 6 is the single 0019 with a current value of 300 roubles.
    EXPECT_EQ(ids.join(u','), QStringLiteral("0008,0011,0011,0011,0014,0014,0019"));
    EXPECT_EQ(rows[6].ED_IZ_W, QStringLiteral("руб."));
    EXPECT_EQ(rows[6].LIMVAL_TEK, QStringLiteral("300"));
    EXPECT_TRUE(load(PositionKey("\x93", "zzz", "zzz", "zzz")).empty()); // no rows
}

// A base without the table (and without its folder): no rows, no box, no
// file, no folder.
TEST_F(LimitZatrat, AMissingTableReadsAsNoRowsAndMakesNothing)
{
    ASSERT_TRUE(QDir(file(QStringLiteral("UKRUP"))).removeRecursively());
    std::vector<Row> rows{row("0001", "kept")};
    EXPECT_EQ(TLimitZatrat(base).LoadLimits(norms[0], rows), 1);
    // Reading must not create the folder as a side effect; the removed folder has to be still
    // absent after the load.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("UKRUP"))));
    EXPECT_TRUE(ui.messages.shown().isEmpty());
}

TEST_F(LimitZatrat, StoringReplacesThePositionsRowsAndLeavesTheOthers)
{
    // The neighbour's rows are read before the first store and compared after both stores, so a
    // rewriting that reaches past its own key is noticed.
    const std::vector<Row> other = load(norms[1]);
    const std::vector<Row> rows = {row("0001", "первая"), row("0002", "вторая")};
    ASSERT_TRUE(TLimitZatrat(base).StoreLimits(norms[0], rows));
    EXPECT_EQ(load(norms[0]), rows);
    EXPECT_EQ(load(norms[1]), other);
    // An empty list is a valid set of rows: it removes what the position had and adds nothing.
    ASSERT_TRUE(TLimitZatrat(base).StoreLimits(norms[0], {}));
    EXPECT_TRUE(load(norms[0]).empty());
    EXPECT_EQ(load(norms[1]), other);
}

// A key byte 0x27 selects exactly its rows, beside a key that differs only there.
TEST_F(LimitZatrat, AnApostropheInAKeySelectsExactlyItsRows)
{
    // The second parts are "1'1" and "111", the same but for the middle byte. A selection that
    // takes the apostrophe for the end of a quoted text would find the wrong rows or none.
    const PositionKey quoted("\x93", "1'1", "1", "1"), plain("\x93", "111", "1", "1");
    ASSERT_TRUE(TLimitZatrat(base).StoreLimits(quoted, {row("0001", "с апострофом")}));
    ASSERT_TRUE(TLimitZatrat(base).StoreLimits(plain, {row("0002", "без")}));
    ASSERT_EQ(load(quoted).size(), 1u);
    EXPECT_EQ(load(quoted)[0].ID_LIMIT, QStringLiteral("0001"));
    // Emptying the quoted key must leave the single row of the plain one.
    ASSERT_TRUE(TLimitZatrat(base).StoreLimits(quoted, {}));
    EXPECT_TRUE(load(quoted).empty());
    EXPECT_EQ(load(plain).size(), 1u);
}

// A table of the earlier layout: the reader leaves it as it is; the first
// rewriting adds the three fields.
TEST_F(LimitZatrat, AnOlderTableGainsTheCurrentFieldsOnItsFirstRewriting)
{
    const QString path = file(QStringLiteral("UKRUP/Limit.dbf"));
    ASSERT_TRUE(QFile::remove(path));
    // The table is made from the field list without the current fields, which gives the earlier
    // layout.
    basegen::createEmptyTable(path, schema::table(schema::TableId::Limit).fieldsFor(u"G", false));
    EXPECT_TRUE(load(norms[0]).empty());
    // Checked after a load and before a store, so it shows that reading alone doesn't alter the
    // layout.
    EXPECT_FALSE(TLimitZatrat(base).Table()->FindField("LIMVAL_TEK"));
    ASSERT_TRUE(TLimitZatrat(base).StoreLimits(norms[0], {row("0001", "новая")}));
    // The table is asked for again after the store, because adding fields changes its structure
    // and a pointer from before can't be relied on.
    dbf::Table* t = TLimitZatrat(base).Table();
    for (auto [name, width] : {std::pair{"EDIZ_TEK_W", 10}, {"LIMVAL_TEK", 14}, {"LIMFRM_TEK", 254}}) {
        ASSERT_TRUE(t->FindField(QLatin1String(name))) << name;
        EXPECT_EQ(t->FieldByName(QLatin1String(name)).Size(), width);
    }
    EXPECT_EQ(load(norms[0])[0].LIMVAL_TEK, QStringLiteral("3"));
}

TEST_F(LimitZatrat, ReplacingFollowsTheUnitsOfTheRowAndOfTheCatalogue)
{
    struct Case {
        const char* name;
        const char* unit;
        const char* unitTek;
        const char* value;
        const char* valueTek;
        const char* cUnit;
        const char* cUnitTek;
        const char* wantTek; // LIMVAL_TEK and LIMFRM_TEK after
        const char* wantCalc;
    };
    // From roubles to an index the current value is divided by the base value, 300 / 200 = 1.5; a
    // base of 0 can't divide and empties it. From an index to roubles it is multiplied, 200 * 1.5
    // = 300. Equal units, compared without case, keep the value, and other pairs empty it.
    const Case cases[] = {
        {"roubles to an index", "руб.", "руб.", "200", "300", "руб.", "индекс", "1.5", ""},
        {"roubles to an index, no base", "руб.", "руб.", "0", "300", "руб.", "индекс", "", ""},
        {"an index to roubles", "руб.", "индекс", "200", "1.5", "руб.", "руб.", "300", ""},
        {"same units, case aside", "руб.", "руб.", "200", "300", "Руб.", "РУБ.", "300", "1260"},
        {"other units", "%", "%", "2", "3", "%", "руб.", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Row r;
        r.ED_IZ_W = QString::fromUtf8(c.unit);
        r.EDIZ_TEK_W = QString::fromUtf8(c.unitTek);
        r.LIMITVALUE = QString::fromUtf8(c.value);
        r.LIMVAL_TEK = r.LIMFRM_TEK = QString::fromUtf8(c.valueTek);
        // The calculated value survives just where the units stay the same; once the unit changes,
        // it no longer belongs to the value beside it.
        r.LIMCAL_TEK = QStringLiteral("1260");
        TLimitZatrat::stAttr a;
        a.NAIM_W = QStringLiteral("из каталога");
        a.ED_IZ_W = QString::fromUtf8(c.cUnit);
        a.EDIZ_TEK_W = QString::fromUtf8(c.cUnitTek);
        TLimitZatrat::ReplaceRow(r, a);
        EXPECT_EQ(r.LIMVAL_TEK, QString::fromUtf8(c.wantTek));
        EXPECT_EQ(r.LIMFRM_TEK, QString::fromUtf8(c.wantTek));
        EXPECT_EQ(r.LIMCAL_TEK, QString::fromUtf8(c.wantCalc));
        // The name and the current unit come from the catalogue even when the units match, so
        // "РУБ." replaces "руб."; the base unit of the row stays as it was.
        EXPECT_EQ(r.NAIM_W, a.NAIM_W);
        EXPECT_EQ(r.EDIZ_TEK_W, a.EDIZ_TEK_W);
        EXPECT_EQ(r.ED_IZ_W, QString::fromUtf8(c.unit));
    }
}

TEST_F(LimitZatrat, SwitchingARowOnTurnsTheOtherRowOfItsGroupOff)
{
    const std::vector<quint32> recs = recNos(norms[0]);
    ASSERT_EQ(recs.size(), 7u);
    // Rows 1..3: group 1, the first on.
    TLimitZatrat limits(base);
    // The switch has two effects in group 1: row 2 gets its mark and row 1 loses the one it had.
    // Row 3 was off and stays off.
    ASSERT_TRUE(limits.SwitchOn(recs[2]));
    EXPECT_EQ(field(recs[1], "DA_NET"), QString());
    EXPECT_EQ(field(recs[2], "DA_NET"), QStringLiteral("*"));
    EXPECT_EQ(field(recs[3], "DA_NET"), QString());
    EXPECT_EQ(field(recs[5], "DA_NET"), QStringLiteral("*")); // group 2 untouched
    // A row that is on already, and a row without a group: nothing written.
    const FileBytes before = files();
    // The snapshot was taken after the first switch, so equal bytes mean that these two calls
    // succeed without touching a file.
    ASSERT_TRUE(limits.SwitchOn(recs[2]));
    ASSERT_TRUE(limits.SwitchOn(recs[0]));
    EXPECT_EQ(files(), before);
    // The same group of another position is its own.
    EXPECT_EQ(load(norms[1])[1].NAIM_W, load(norms[0])[1].NAIM_W);
    // The other norm has the same expense at row 1, and its mark must survive: a group is found by
    // position and group together.
    std::vector<quint32> others = recNos(norms[1]);
    EXPECT_EQ(field(others[1], "DA_NET"), QStringLiteral("*"));
}

TEST_F(LimitZatrat, ScopesReachTheirRowsOnly)
{
    TLimitZatrat limits(base);
    const QString id = QStringLiteral("0019");
    // Reads row 6, the row of expense 0019, and so needs a position with its seven generated rows.
    auto current = [&](const PositionKey& key) { return load(key)[6].LIMVAL_TEK; };
    // Selected positions: the first row of the expense of each; a position without one gets none.
    const PositionKey empty("\x93", "zzz", "zzz", "zzz");
    // norms[0] is passed as the current position but isn't in the list, so it keeps 300. The
    // position without rows is passed over, and the command still succeeds.
    ASSERT_TRUE(
        limits.SetCurrentValue(id, QStringLiteral("7"), TLimitZatrat::ScopeSelected, 0, norms[0], {norms[1], empty}));
    EXPECT_EQ(current(norms[0]), QStringLiteral("300"));
    EXPECT_EQ(current(norms[1]), QStringLiteral("7"));
    EXPECT_TRUE(load(empty).empty());
    // The current row only.
    ASSERT_TRUE(
        limits.SetCurrentValue(id, QStringLiteral("1.25"), TLimitZatrat::ScopeRow, recNos(norms[0])[6], norms[0], {}));
    // The row scope finds its row by record number, and the value goes to LIMFRM_TEK as well as
    // LIMVAL_TEK.
    EXPECT_EQ(current(norms[0]), QStringLiteral("1.25"));
    EXPECT_EQ(load(norms[0])[6].LIMFRM_TEK, QStringLiteral("1.25"));
    // Every position of the base.
    ASSERT_TRUE(limits.SetCurrentValue(id, QStringLiteral("9"), TLimitZatrat::ScopeAll, 0, norms[0], {}));
    // The scope of the whole base overwrites both values set before, 1.25 and 7, with 9.
    for (const PositionKey& key : norms)
        EXPECT_EQ(current(key), QStringLiteral("9"));
    EXPECT_EQ(load(norms[0])[0].LIMVAL_TEK, QStringLiteral("2.5")); // another expense
}

TEST_F(LimitZatrat, EveryFailedWriteLeavesTheTablesAsTheyWere)
{
    ui.messages.onUnexpected = [](const QString&) {};
    // Turns the rouble rows of 0019 into an index, so the replacement below rewrites values and
    // not just names.
    TLimitZatrat::stAttr index;
    index.NAIM_W = QStringLiteral("по индексу");
    index.ED_IZ_W = QStringLiteral("руб.");
    index.EDIZ_TEK_W = QStringLiteral("индекс");
    const struct {
        const char* name;
        std::function<bool(TLimitZatrat&)> command;
    } commands[] = {
        {"store",
         [&](TLimitZatrat& l) {
             // Storing both removes the generated rows and adds two new ones, so a failure between
             // these steps would lose rows if nothing took them back.
             return l.StoreLimits(norms[0], {row("0001", "a"), row("0002", "b")});
         }},
        {"switch", [&](TLimitZatrat& l) { return l.SwitchOn(recNos(norms[0])[3]); }},
        {"replace everywhere",
         [&](TLimitZatrat& l) {
             // This command goes through the rows of many positions; a failure midway must not
             // leave some of them with the index and others in roubles.
             return l.ApplyReplacement(QStringLiteral("0019"), TLimitZatrat::ScopeAll, index, 0, norms[0], {});
         }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        failEachWrite([this] { return files(); },
                      [&] {
                          // A run begins with reopened tables and a new object, so nothing
                          // remembered from the failed run before can hide what is on disk.
                          reopen();
                          TLimitZatrat limits(base);
                          return c.command(limits);
                      });
        reopen();
        // Put the base back for the next command.
        base.Forget();
        ui::SilentFeedback feedback;
        // The generator is told to replace the existing base. The commands therefore start from
        // the same rows, and the row numbers used above stay valid.
        options.replace = true;
        testing_support::generateBaseOnce(options, feedback);
        base.SetFolders(folder, root + QStringLiteral("/NB"));
    }
}

} // namespace
