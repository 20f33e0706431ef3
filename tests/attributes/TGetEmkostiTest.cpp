// The runs of free codes of both layouts, the decisions for the next free
// code, and the keys built without parsing against the parsed ones.

#include "attributes/FreeKodsFixture.h"

using namespace testing_support;

namespace {

using Runs = std::vector<TGetEmkosti::stEmkosti>;

// Both ends belong to the run, so a run from 0011 to 0014 has a count of 4.
struct Span {
    QString from, to;
    int count;
};

// A test sets up the positions table, describes the search in a query and calls find, which
// returns the runs, their number and the first free code. Expected runs are written as shown
// codes; the keys inside a run are checked apart, by parsing the same code as text and comparing.
// GetNextFreeKod and GetKodPrefix are tested directly.
class TGetEmkostiTest : public FreeKodsFixture {
protected:
    // The result is the number of runs, or one of the codes SymbolAfterFiveDigits and
    // TableNotOpened when the search is not carried out.
    int find(const TGetEmkosti::Query& q, Runs& runs, QString& first) const
    {
        return TGetEmkosti(*dll).FindFreeKods(q, runs, first);
    }
};

void expectRuns(const Runs& runs, const std::vector<Span>& expected, const char* name)
{
    // Protects the indexing below. A fatal failure leaves only this helper, so the calling test
    // goes on with its next check.
    ASSERT_EQ(runs.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(runs[i].kodFrom.showKod, expected[i].from) << name << " run " << i;
        EXPECT_EQ(runs[i].kodTo.showKod, expected[i].to) << name << " run " << i;
        EXPECT_EQ(runs[i].count, expected[i].count) << name << " run " << i;
        // count and the list of keys are filled separately and have to agree.
        EXPECT_EQ(int(runs[i].kods.size()), expected[i].count) << name << " run " << i;
    }
}

// A complete prefix: free numbers are appended directly behind it.
const QString P = QStringLiteral("С12.3-45.67");

} // namespace

TEST_F(TGetEmkostiTest, LayoutG)
{
    struct Case {
        const char* name;
        QStringList present;
        QString start;
        // A block is the number of digits in the last group. With -1 the search picks it: three
        // for a machine code when KodAlter is on, otherwise four.
        int block = -1, min = 0;
        bool kodAlter = false;
        QString symbol;
        QStringList taken;
        std::vector<Span> runs;
        QString first;
    };
    const QString X = QStringLiteral("Х12-34.56");
    // With 1 to 10 present and 15 taken, the runs are 11 to 14 and 16 to 9999, the latter 9999 -
    // 16 + 1 = 9984 codes. A minimum of 5 drops the short run, yet the first free code stays 0011.
    // With end symbol "А", С101-2А blocks number 2 but a plain С101-3 does not block 3А. A free
    // start code 0004 opens the run, while the first free code is the one after it, 0005.
    const std::vector<Case> cases = {
        {"empty prefix, block 4", {}, P, 4, 0, false, {}, {}, {{P + "-0001", P + "-9999", 9999}}, P + "-0001"},
        {"present and taken",
         numbered(P, 1, 10),
         P,
         4,
         0,
         false,
         {},
         {P + "-0015"},
         {{P + "-0011", P + "-0014", 4}, {P + "-0016", P + "-9999", 9984}},
         P + "-0011"},
        {"minimum length 5",
         numbered(P, 1, 10),
         P,
         4,
         5,
         false,
         {},
         {P + "-0015"},
         {{P + "-0016", P + "-9999", 9984}},
         P + "-0011"},
        {"trailing dash without prefix",
         numbered("С101", 1, 3, 2),
         "С101-",
         2,
         0,
         false,
         {},
         {},
         {{"С101-04", "С101-99", 96}},
         "С101-04"},
        {"machine, KodAlter 1, not given: 3 digits",
         numbered(X, 1, 2, 3),
         X,
         -1,
         0,
         true,
         {},
         {},
         {{X + "-003", X + "-999", 997}},
         X + "-003"},
        {"machine, KodAlter 0, not given: 4 digits",
         {},
         X,
         -1,
         0,
         false,
         {},
         {},
         {{X + "-0001", X + "-9999", 9999}},
         X + "-0001"},
        {"material, KodAlter 1, not given: 4 digits",
         {},
         "С101",
         -1,
         0,
         true,
         {},
         {},
         {{"С101-0001", "С101-9999", 9999}},
         "С101-0001"},
        {"a given block size wins", {}, X, 2, 0, true, {}, {}, {{X + "-01", X + "-99", 99}}, X + "-01"},
        {"end symbol",
         {"С101-2А", "С101-3"},
         "С101",
         1,
         0,
         false,
         "А",
         {},
         {{"С101-1А", "С101-1А", 1}, {"С101-3А", "С101-9А", 7}},
         "С101-1А"},
        {"start code of an existing position",
         numbered(P, 1, 5),
         P + "-0003",
         4,
         0,
         false,
         {},
         {},
         {{P + "-0006", P + "-9999", 9994}},
         P + "-0006"},
        {"start code free: the first free follows it",
         numbered(P, 1, 2),
         P + "-0004",
         4,
         0,
         false,
         {},
         {},
         {{P + "-0004", P + "-9999", 9996}},
         P + "-0005"},
        {"only first rows count", {}, "С101", 1, 0, false, {}, {}, {{"С101-1", "С101-9", 9}}, "С101-1"},
        {"two groups without prefix give three",
         {},
         "С101-0005",
         1,
         0,
         false,
         {},
         {},
         {{"С101-0005-1", "С101-0005-9", 9}},
         "С101-0005-1"},
        {"other letter", {}, "Е01", 4, 0, false, {}, {}, {}, ""},
        {"empty start", {}, "", 4, 0, false, {}, {}, {}, ""},
    };
    for (const Case& c : cases) {
        // С101-2 is put in as a continuation row in every case; the case named "only first rows
        // count" expects 1 to 9 to be free in spite of it.
        positions('G', c.present, QStringList{"С101-2"});
        kodAlter(c.kodAlter);
        auto q = query('G', c.start, c.block);
        q.minCount = c.min;
        q.addSymbol = !c.symbol.isEmpty();
        q.symbol = c.symbol;
        // Taken codes are not in the table; they come with the query as parsed keys and split a
        // run just as stored ones do.
        for (const QString& t : c.taken)
            q.taken.push_back(parts(t, 'G'));
        Runs runs;
        QString first;
        // Another letter or an empty start is no error: the result is 0, with no runs and an empty
        // first code.
        EXPECT_EQ(find(q, runs, first), int(c.runs.size())) << c.name;
        expectRuns(runs, c.runs, c.name);
        EXPECT_EQ(first, c.first) << c.name;
    }
}

TEST_F(TGetEmkostiTest, LayoutGKodsAreTheParsedKeysInOrder)
{
    positions('G', {});
    for (int block = 1; block <= 5; ++block)
        for (const QString& symbol : {QString(), QStringLiteral("А"), QStringLiteral("b"), QStringLiteral("7")}) {
            // Five digits with a symbol are refused, which the next test covers.
            if (block == 5 && !symbol.isEmpty())
                continue;
            auto q = query('G', P, block);
            q.addSymbol = !symbol.isEmpty();
            q.symbol = symbol;
            Runs runs;
            QString first;
            ASSERT_EQ(find(q, runs, first), 1) << block;
            const auto& kods = runs[0].kods;
            // The step samples long runs: 9 codes give a step of 1 and all are compared, while
            // 9999 give a step of 200 and 50 comparisons.
            for (size_t i = 0; i < kods.size(); i += 1 + kods.size() / 50) {
                // The table is empty, so the run starts at number 1 and index i stands for i + 1,
                // padded to the block: index 0 in block 4 is 0001.
                const QString text = P + u'-' + QStringLiteral("%1").arg(i + 1, block, 10, QLatin1Char('0')) + symbol;
                EXPECT_EQ(kods[i], parts(text, 'G')) << text.toStdString();
            }
            // The sampling can step over the end of the run, so the last key is compared on its
            // own.
            EXPECT_EQ(kods.back(), parts(runs[0].kodTo.showKod, 'G'));
        }
}

TEST_F(TGetEmkostiTest, FiveDigitsWithAnEndSymbolAreRefused)
{
    positions('G', {});
    auto q = query('G', P, 5);
    q.addSymbol = true;
    q.symbol = QStringLiteral("А");
    // Both results start filled, so the checks prove that a refusal clears them.
    Runs runs(1);
    QString first = "x";
    EXPECT_EQ(find(q, runs, first), TGetEmkosti::SymbolAfterFiveDigits);
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(first.isEmpty());
    // The same query without the symbol runs through all five-digit numbers, so the refusal came
    // from the combination alone.
    q.addSymbol = false;
    EXPECT_EQ(find(q, runs, first), 1);
    EXPECT_EQ(runs[0].count, 99999);
    EXPECT_EQ(runs[0].kodTo.showKod, P + "-99999");
}

TEST_F(TGetEmkostiTest, LayoutM)
{
    struct Case {
        const char* name;
        QStringList present;
        QString start;
        QStringList taken;
        QString symbol;
        // The total number of runs; firstRuns lists only the leading ones, since up to 999 may
        // come back.
        int runs;
        std::vector<Span> firstRuns;
        QString first;
    };
    const QString S = QStringLiteral("С1.99");
    // Here the last two groups are a table and a number without leading zeros, and a run never
    // crosses into the next table. For С codes there are 99 tables of 9999. Table 1 full leaves 98
    // runs. With С1.99-1-1 present and 2-5 taken, table 1 gives one run, table 2 two and the other
    // 97 one each: 100. A start in table 3 skips the two before it, leaving 97.
    const std::vector<Case> cases = {
        {"a full table, then empty ones",
         numbered(S + "-1", 1, 9999, 1),
         S,
         {},
         {},
         98,
         {{S + "-2-1", S + "-2-9999", 9999}},
         S + "-2-1"},
        {"runs end with their table",
         numbered(S + "-1", 1, 9998, 1),
         S + "-",
         {},
         {},
         99,
         {{S + "-1-9999", S + "-1-9999", 1}, {S + "-2-1", S + "-2-9999", 9999}},
         S + "-1-9999"},
        {"a taken code in an empty table",
         {S + "-1-1"},
         S + "-1-1",
         {S + "-2-5"},
         {},
         100,
         {{S + "-1-2", S + "-1-9999", 9998}, {S + "-2-1", S + "-2-4", 4}, {S + "-2-6", S + "-2-9999", 9994}},
         S + "-1-2"},
        {"end symbol",
         {S + "-1-2А", S + "-1-3"},
         S,
         {},
         "А",
         100,
         {{S + "-1-1А", S + "-1-1А", 1}, {S + "-1-3А", S + "-1-9999А", 9997}},
         S + "-1-1А"},
        {"machines: 99 tables of 999, from table 3",
         {},
         "Х1.2-3",
         {},
         {},
         97,
         {{"Х1.2-3-1", "Х1.2-3-999", 999}},
         "Х1.2-3-1"},
        {"machines Х15.: 999 tables", {}, "Х15.1", {}, {}, 999, {{"Х15.1-1-1", "Х15.1-1-999", 999}}, "Х15.1-1-1"},
        {"machines х15. in lower case", {}, "х15.1", {}, {}, 999, {{"х15.1-1-1", "х15.1-1-999", 999}}, "х15.1-1-1"},
        {"price list", {}, "П2.1", {}, {}, 99, {{"П2.1-1-1", "П2.1-1-9999", 9999}}, "П2.1-1-1"},
        {"other letter", {}, "Е1.1", {}, {}, 0, {}, ""},
    };
    for (const Case& c : cases) {
        positions('M', c.present);
        auto q = query('M', c.start, 4);
        q.addSymbol = !c.symbol.isEmpty();
        q.symbol = c.symbol;
        for (const QString& t : c.taken)
            q.taken.push_back(parts(t, 'M'));
        Runs runs;
        QString first;
        EXPECT_EQ(find(q, runs, first), c.runs) << c.name;
        // Makes sure that the slice taken next stays within the list.
        ASSERT_GE(runs.size(), c.firstRuns.size()) << c.name;
        expectRuns(Runs(runs.begin(), runs.begin() + qsizetype(c.firstRuns.size())), c.firstRuns, c.name);
        EXPECT_EQ(first, c.first) << c.name;
        if (!runs.empty()) {
            // The last run is sampled because firstRuns does not reach it; its keys come from the
            // highest tables.
            const auto& kods = runs.back().kods;
            for (size_t i = 0; i < kods.size(); i += 1 + kods.size() / 20) {
                TGetEmkosti::stTSTP parsed = parts(kods[i].showKod, 'M');
                // The shown text is copied over, so the comparison rests on the remaining members
                // of the key.
                parsed.showKod = kods[i].showKod;
                EXPECT_EQ(kods[i], parsed) << c.name << ' ' << kods[i].showKod.toStdString();
            }
        }
    }
}

TEST_F(TGetEmkostiTest, NextFreeKod)
{
    struct Case {
        char kind;
        QStringList present;
        QString kod, expected;
    };
    // A code in use moves to the first free one of its group, 0003 to 0006. A code not yet in use
    // moves to the next after itself, 0009 to 0010, though 0006 is free. A bare с101 gets its
    // first number and keeps its small letter. A code with the letter Е, an empty one or an
    // unknown kind comes back unchanged.
    const std::vector<Case> cases = {
        {'G', numbered(P, 1, 5), P + "-0003", P + "-0006"},
        {'G', numbered(P, 1, 5), P + "-0009", P + "-0010"},
        {'G', {}, "с101", "с101-0001"},
        {'M', {"С1.99-1-1", "С1.99-1-2"}, "С1.99-1-1", "С1.99-1-3"},
        {'G', {}, "Е01-01-001-01", "Е01-01-001-01"},
        {'G', {}, "", ""},
        {'1', {}, "С101", "С101"},
    };
    for (const Case& c : cases) {
        // Kind '1' has no layout of its own here, so its case runs on a G table; only the kind
        // passed to the call differs.
        positions(c.kind == '1' ? 'G' : c.kind, c.present);
        EXPECT_EQ(TGetEmkosti(*dll).GetNextFreeKod(folder, QString(QChar::fromLatin1(c.kind)), c.kod), c.expected)
            << c.kod.toStdString();
    }
}

TEST_F(TGetEmkostiTest, AMissingPositionsTableIsAFailure)
{
    ui.messages.expect(QStringLiteral("не найден"));
    // No positions table was made in this test. The list starts with two runs to show that the
    // failure empties it.
    Runs runs(2);
    QString first;
    EXPECT_EQ(find(query('G', P, 4), runs, first), TGetEmkosti::TableNotOpened);
    EXPECT_TRUE(runs.empty());
}

// A plain test without the fixture: GetKodPrefix is static and works on the text alone.
TEST(TGetEmkostiPrefix, Prefixes)
{
    struct Case {
        const char* kod;
        const char* prefix; // null: none
    };
    // С and П need two digits, a point, one digit, a dash and two pairs joined by a point; Х needs
    // two digits, a dash and such a pair. Small letters are accepted and kept. What follows the
    // prefix is cut off, so С12.3-45.67-0001 gives С12.3-45.67. One digit too few, a point in
    // place of the dash or the letter З gives no prefix.
    const Case cases[] = {
        {"С12.3-45.67", "С12.3-45.67"},
        {"С12.3-45.67-0001", "С12.3-45.67"},
        {"п12.3-45.67", "п12.3-45.67"},
        {"С12.3-45.6", nullptr},
        {"С1.23-45.67", nullptr},
        {"Х12-34.56", "Х12-34.56"},
        {"х12-34.56-001", "х12-34.56"},
        {"Х12-34.5", nullptr},
        {"Х12.34.56", nullptr},
        {"З12-34.56", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        QString prefix;
        const bool has = TGetEmkosti::GetKodPrefix(QString::fromUtf8(c.kod), prefix);
        EXPECT_EQ(has, c.prefix != nullptr) << c.kod;
        // Without a prefix the output must be empty, not a partly matched text.
        EXPECT_EQ(prefix, c.prefix ? QString::fromUtf8(c.prefix) : QString()) << c.kod;
    }
}
