// The net replacements of a position in two bases' histories: equal or not.

#include "secondbase/ZamenaCompare.h"
#include "core/OpenBase.h"
#include "openbase/WZamenaResurs.h"
#include "support/TablesFixture.h"

#include "core/DeclaredTable.h"

#include <set>

using namespace testing_support;

namespace {

// Checks how the replacement histories of one norm in two bases are judged: Same, Different or
// NotComparable. Each Rec becomes a row of an r_zamena table; compare builds two bases from such
// lists and passes their histories to CompareZamenaPoz, together with lookups telling which
// resources each base holds. Records with one id form a chain in the order of poryadok, and a
// chain counts by its net effect. The last test calls the functions on chains directly, without
// tables.
struct Rec {
    const char* id;
    const char* poryadok;
    char old; // a resource letter of the fixture, 0 none
    const char* rashOld;
    char added;
    const char* rashNew;
};

class ZamenaCompare : public TablesFixture {
protected:
    void SetUp() override
    {
        TablesFixture::SetUp();
        norm = split(key("Е01-01-001-01"));
        // The letter gives the last character of the code: 'A' gives С101-0001 and 'D' gives
        // С101-0004. 'Z' gives С101-000J ('1' + 25) and stands for a resource that neither base
        // holds.
        for (char c : QByteArray("ABCDZ"))
            codes[c] = split(key(QStringLiteral("С101-000%1").arg(QChar(c - 'A' + '1'))));
        codes['a'] = {CodePage::toOem(u8("с")), codes['A'].sbor, codes['A'].tabl, codes['A'].poz}; // lower-case A
    }

    static PositionKey split(const QByteArray& k) { return {k.left(1), k.mid(1, 3), k.mid(4, 3), k.mid(7, 3)}; }

    // Writes the records to a new table and gives it to the base. All rows belong to the one norm
    // and carry the same status, so only the resources, consumptions, ids and order can differ.
    void open(OpenBase& base, const QList<Rec>& records)
    {
        QList<core_test::Row> rows;
        for (const Rec& r : records) {
            core_test::Row row{{"TIP", norm.tip}, {"SBOR", norm.sbor},      {"TABL", norm.tabl}, {"POZ", norm.poz},
                               {"ID", r.id},      {"PORYADOK", r.poryadok}, {"STATUS", "\x87"}};
            auto side = [&](const char* suffix, char c, const char* rash) {
                // Without a letter the fields of this side are left out of the row.
                if (!c)
                    return;
                const PositionKey& k = codes[c];
                row[QByteArray("TIP_R_") + suffix] = k.tip;
                row[QByteArray("SBOR_R_") + suffix] = k.sbor;
                row[QByteArray("TABL_R_") + suffix] = k.tabl;
                row[QByteArray("POZ_R_") + suffix] = k.poz;
                row[QByteArray("RASH_") + suffix] = pack(rash, 6);
            };
            side("OLD", r.old, r.rashOld);
            side("NEW", r.added, r.rashNew);
            rows << row;
        }
        // Each call gets a numbered folder, since compare makes two tables of the same name within
        // one test.
        const QString path = dir.file(QStringLiteral("ZEN/%1/r_zamena.dbf").arg(++m_tables));
        QDir().mkpath(QFileInfo(path).path());
        core_test::makeDeclaredTable(path, schema::TableId::RZamena, rows);
        WDbfFile::TablePtr t;
        // Both tags are declared: TSTP_IND finds the rows of a norm, while TSTPIP_IND goes on by
        // ID and PORYADOK, the order of the steps within the chains.
        ASSERT_TRUE(WDbfFile().OpenEx(
            t, path, 0, true,
            {{"TSTP_IND", "TIP+SBOR+TABL+POZ", ""}, {"TSTPIP_IND", "TIP+SBOR+TABL+POZ+ID+PORYADOK", ""}}, "TSTP_IND"));
        // The table is handed over by move, so t must not be used after this.
        base.Adopt({schema::TableId::RZamena, 0}, std::move(t));
    }

    // A base holding the resources named, each with its unit.
    zamena::ResursLookup lookup(const char* present, std::map<char, QByteArray> units = {})
    {
        zamena::ResursLookup l;
        std::set<QByteArray> keys;
        std::map<QByteArray, QByteArray> kei;
        for (const char* p = present; *p; ++p) {
            keys.insert(codes[*p].WithUpperTip().Stored());
            // Resources get the same unit unless the caller names another, so units make no
            // difference in tests that are not about them.
            kei[codes[*p].WithUpperTip().Stored()] = units.count(*p) ? units[*p] : QByteArray("\x01\x02");
        }
        // The set holds keys with an upper-case type letter, but the key asked for is taken as it
        // comes. The comparison must therefore raise the letter itself, or 'a' would count as
        // missing. The set is captured by value because the local one ends with this call.
        l.exists = [keys](const PositionKey& k) { return keys.count(k.Stored()) > 0; };
        l.unit = [kei](const PositionKey& k) {
            const auto it = kei.find(k.Stored());
            return it == kei.end() ? QByteArray() : it->second;
        };
        return l;
    }

    // Runs one comparison on two fresh bases. They are declared before the histories that read
    // them, so they are destroyed after those. The offending text is copied out only if the caller
    // wants it.
    zamena::Comparison compare(const QList<Rec>& one, const QList<Rec>& two, const zamena::ResursLookup& l1,
                               const zamena::ResursLookup& l2, QString* bad = nullptr)
    {
        OpenBase first, second;
        open(first, one);
        open(second, two);
        WZamenaResurs h1(first, part<MainWindowState>().CommonDll.get());
        WZamenaResurs h2(second, part<MainWindowState>().CommonDll.get());
        QString b;
        const zamena::Comparison c = zamena::CompareZamenaPoz(h1, l1, h2, l2, norm, b);
        if (bad)
            *bad = b;
        return c;
    }

    PositionKey norm;
    std::map<char, PositionKey> codes;
};

TEST_F(ZamenaCompare, NetReplacementsOfTwoHistories)
{
    using C = zamena::Comparison;
    // In the first case A 1→B 1 and B 1→C 2 shrink to A 1→C 2, the single record on the other
    // side. In the no-op case C 2→D 1→C 2.0 ends where it began, as 2 and 2.0 are one number. A→B,
    // A→C does not shrink, because the second step does not start from B.
    const struct Case {
        const char* what;
        QList<Rec> one, two;
        C expected;
    } cases[] = {
        {"A→B then B→C equals A→C",
         {{"0001", "0001", 'A', "1", 'B', "1"}, {"0001", "0002", 'B', "1", 'C', "2"}},
         {{"0001", "0001", 'A', "1", 'C', "2"}},
         C::Same},
        {"A→B then B→C is not A→B",
         {{"0001", "0001", 'A', "1", 'B', "1"}, {"0001", "0002", 'B', "1", 'C', "2"}},
         {{"0001", "0001", 'A', "1", 'B', "1"}},
         C::Different},
        {"A→B, B→A back to the same consumption drops out",
         {{"0001", "0001", 'A', "1", 'B', "1"}, {"0001", "0002", 'B', "1", 'A', "1"}},
         {},
         C::Same},
        {"only no-op chains on both sides",
         {{"0001", "0001", 'A', "1", 'B', "1"}, {"0001", "0002", 'B', "1", 'A', "1"}},
         {{"0003", "0001", 'C', "2", 'D', "1"}, {"0003", "0002", 'D', "1", 'C', "2.0"}},
         C::Same},
        {"a chain ending in a resource the base lacks drops out", {{"0001", "0001", 'A', "1", 'Z', "1"}}, {}, C::Same},
        {"A→B and A→C in one chain stay and match in any order",
         {{"0001", "0001", 'A', "1", 'B', "1"}, {"0001", "0002", 'A', "1", 'C', "1"}},
         {{"0007", "0001", 'A', "1", 'C', "1"}, {"0007", "0002", 'A', "1", 'B', "1"}},
         C::Same},
        {"A→B and A→C in one chain is not A→C",
         {{"0001", "0001", 'A', "1", 'B', "1"}, {"0001", "0002", 'A', "1", 'C', "1"}},
         {{"0001", "0001", 'A', "1", 'C', "1"}},
         C::Different},
        {"the case of a type letter does not count",
         {{"0001", "0001", 'a', "1", 'B', "1"}},
         {{"0001", "0001", 'A', "1", 'B', "1"}},
         C::Same},
        {"a consumption in another form is the same number",
         {{"0001", "0001", 'A', "1.50", 'B', "002"}},
         {{"0001", "0001", 'A', "1.5", 'B', "2"}},
         C::Same},
        {"another consumption differs",
         {{"0001", "0001", 'A', "1", 'B', "1"}},
         {{"0001", "0001", 'A', "1", 'B', "3"}},
         C::Different},
        {"two equal chains against one",
         {{"0001", "0001", 'A', "1", 'B', "1"}, {"0002", "0001", 'A', "1", 'B', "1"}},
         {{"0001", "0001", 'A', "1", 'B', "1"}},
         C::Different},
        {"chains matched whatever their numbers and order",
         {{"0001", "0001", 'A', "1", 'B', "1"}, {"0002", "0001", 'C', "1", 'D', "1"}},
         {{"0005", "0001", 'C', "1", 'D', "1"}, {"0009", "0001", 'A', "1", 'B', "1"}},
         C::Same},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Neither lookup names Z, so the chain that ends in it is dropped and equals an empty
        // history.
        EXPECT_EQ(compare(c.one, c.two, lookup("ABCD"), lookup("ABCD")), c.expected);
    }
}

TEST_F(ZamenaCompare, TheUnitOfAResourceInItsBaseCounts)
{
    const QList<Rec> h = {{"0001", "0001", 'A', "1", 'B', "1"}};
    // The control: the same history and the same units are Same, so the differences below come
    // from the lookups alone.
    EXPECT_EQ(compare(h, h, lookup("AB"), lookup("AB")), zamena::Comparison::Same);
    // Codes and consumptions are equal here; the other unit of B in the second base is enough for
    // Different.
    EXPECT_EQ(compare(h, h, lookup("AB"), lookup("AB", {{'B', "\x05\x05"}})), zamena::Comparison::Different);
    EXPECT_EQ(compare(h, h, lookup("AB"), lookup("A")), zamena::Comparison::Different)
        << "B missing from the second base drops its chain there";
}

TEST_F(ZamenaCompare, AConsumptionThatIsNotANumberMakesThePositionNotComparable)
{
    QString bad;
    // "1.2.3" has two points and cannot be read as a number. The answer is neither Same nor
    // Different, and the text comes back for the caller to show.
    EXPECT_EQ(compare({{"0001", "0001", 'A', "1", 'B', "1.2.3"}}, {{"0001", "0001", 'A', "1", 'B', "1"}}, lookup("AB"),
                      lookup("AB"), &bad),
              zamena::Comparison::NotComparable);
    EXPECT_EQ(bad, "1.2.3");
}

TEST_F(ZamenaCompare, AHistoryThatIsNotOpenComparesAsTheSame)
{
    // No table is ever given to closed, so its history has nothing to read.
    OpenBase first, closed;
    open(first, {{"0001", "0001", 'A', "1", 'B', "1"}});
    WZamenaResurs h1(first, part<MainWindowState>().CommonDll.get());
    WZamenaResurs h2(closed, part<MainWindowState>().CommonDll.get());
    // Checked in both orders, as either base may be the one without a history. Same is therefore
    // no proof that both histories were read.
    EXPECT_EQ(zamena::CompareZamenaPoz(h1, lookup("AB"), h2, lookup("AB"), norm), zamena::Comparison::Same);
    EXPECT_EQ(zamena::CompareZamenaPoz(h2, lookup("AB"), h1, lookup("AB"), norm), zamena::Comparison::Same);
}

TEST(ZamenaChains, CollapseOnlyWhatMovesFromOneResourceToAnother)
{
    // Builds one side of a replacement. Only the type letter and the consumption vary, so two
    // sides are equal when these two are.
    auto side = [](const char* code, const char* rash) {
        return zamena::TResTzr{PositionKey(code, "001", "001", "001"), rash, "k", true};
    };
    zamena::Chain moves = {{side("A", "1"), side("B", "1")}, {side("B", "1"), side("C", "2")}};
    zamena::CollapseChain(moves);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], (zamena::TReplaceRes{side("A", "1"), side("C", "2")}));

    // Both records start from A; the second does not take up the B where the first ended, so there
    // is nothing to join.
    zamena::Chain sameOld = {{side("A", "1"), side("B", "1")}, {side("A", "1"), side("C", "1")}};
    zamena::CollapseChain(sameOld);
    EXPECT_EQ(sameOld.size(), 2u);
    // Ending in the same resource is no link either: the second record starts from B, not from C.
    zamena::Chain sameNew = {{side("A", "1"), side("C", "1")}, {side("B", "1"), side("C", "1")}};
    zamena::CollapseChain(sameNew);
    EXPECT_EQ(sameNew.size(), 2u);

    // A record of b may serve several of a; lists remove what they matched.
    const zamena::Chain twice = {{side("A", "1"), side("B", "1")}, {side("A", "1"), side("B", "1")}};
    const zamena::Chain mixed = {{side("A", "1"), side("B", "1")}, {side("A", "1"), side("C", "1")}};
    // The comparison has a direction. Both records of twice find A→B in mixed, but the other way
    // round A→C of mixed finds no partner in twice.
    EXPECT_TRUE(zamena::EqualChains(twice, mixed));
    EXPECT_FALSE(zamena::EqualChains(mixed, twice));
    zamena::ChainList b = {twice, mixed};
    // The second list is used up by the match: mixed passes over twice and takes its equal, then
    // twice takes the other. A caller who still needs the list must pass a copy.
    EXPECT_TRUE(zamena::EqualChainLists({mixed, twice}, b));
    EXPECT_TRUE(b.empty());
    // The first mixed removes the only entry, so the second finds none.
    zamena::ChainList one = {mixed};
    EXPECT_FALSE(zamena::EqualChainLists({mixed, mixed}, one)) << "the counts differ";
}

} // namespace
