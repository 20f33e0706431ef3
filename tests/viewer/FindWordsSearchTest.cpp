// The keyword search over demo base G: the dictionary, the lists, both
// searches and the saved file. Expected rows come from the generator's plan
// (names, units, compositions) and from the position reader of the window.
#include "viewer/TFindWordsSearch.h"

#include "basefiles/TForm1Normativ.h"
#include "calculation/InstallCalculation.h"
#include "copypaste/ClosedRates.h"
#include "copypaste/TForm1CopyNorma.h"
#include "copypaste/TForm1PasteNorma.h"
#include "core/OpenBase.h"
#include "core/TWriteGuard.h"
#include "core/WDbfFile.h"
#include "domain/TForm1KodNormativa.h"
#include "ground/PortTable.h"
#include "ground/PositionState.h"
#include "support/DemoBaseFixture.h"

#include <QFile>

#include <algorithm>
#include <set>

using namespace Qt::StringLiterals;

namespace {

using testing_support::DemoBaseFixture;
using Answer = TFindWordsSearch::Answer;
using DictResult = TFindWordsSearch::DictResult;

// Every test starts from the same state: base G open, the search tied to it and the dictionary
// already built, with no question counted. Expected rows are worked out from the generator's plan
// instead of the tables, so a reading error in the search cannot hide in the expectation too.
class FindWordsSearchTest : public DemoBaseFixture {
protected:
    void SetUp() override
    {
        DemoBaseFixture::SetUp();
        open('G');
        // Follow ties the search to the main window's Base before the first LoadDict. Later tests
        // expect NamesChanged to go up after a write and down after a reopening, although they
        // tell the search of neither.
        search.Follow(part<MainWindowState>().Base);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use
        // Dict() without checking that it was built.
        ASSERT_EQ(search.LoadDict(*form, noQuestion, feedback), DictResult::Ready);
    }

    // The display name the plan gives a position.
    QString plannedName(const basegen::Position& p) const
    {
        // A negative common index means the position has no shared name part. Otherwise both parts
        // are joined by one blank: common part "A" and own name "b" give "A b".
        return p.common < 0 ? p.name : plan.commonNames[p.common] + u' ' + p.name;
    }
    QString plannedUnit(const basegen::Position& p) const
    {
        for (const basegen::Unit& u : plan.units)
            if (u.code == p.kei)
                return u.name;
        // An unknown unit code gives an empty string, so a test that filters by the result has to
        // assert first that it is not empty.
        return {};
    }
    // Codes of the planned positions a predicate takes, sorted.
    QStringList plannedCodes(const std::function<bool(const basegen::Position&)>& takes) const
    {
        // A list and not a set: duplicates survive the sorting, so a comparison with codesOf also
        // fails when a position is listed once too often or once too few.
        QStringList codes;
        for (const basegen::Position& p : plan.positions)
            if (takes(p))
                codes << p.code;
        codes.sort();
        return codes;
    }
    static QStringList codesOf(const std::vector<TFindWordsSearch::Row>& rows)
    {
        QStringList codes;
        for (const auto& r : rows)
            codes << r.code;
        codes.sort();
        return codes;
    }
    // Runs the name search the way a caller has to: CheckPrices first turns the typed bounds into
    // numbers, then SearchNames takes those numbers. Default conditions with mode 0 give the
    // unfiltered list.
    std::vector<TFindWordsSearch::Row> byName(const TFindWordsSearch::Conditions& c, int mode = 0)
    {
        double from = 0, to = 0;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns rows.
        EXPECT_TRUE(TFindWordsSearch::CheckPrices(c, from, to).isEmpty());
        return search.SearchNames(*form, c, mode, from, to);
    }
    // A word of a planned norm's name, long enough to be a word of its own.
    QString someWord() const
    {
        // Takes the first word of six or more characters in plan order. It comes back in lower
        // case because the tests look for it in lower-cased names; an empty result means no norm
        // has such a word, which the caller must check.
        for (const basegen::Position& p : plan.positions)
            if (p.role == basegen::Role::Norm)
                for (const QString& w : p.name.split(u' '))
                    if (w.size() >= 6)
                        return w.toLower();
        return {};
    }

    // Despite its name it answers Yes: an unexpected question does not stop a test but shows in
    // the counter. The counter is declared below, which does no harm, as the lambda touches it
    // only when called, after construction.
    std::function<Answer()> noQuestion = [this] {
        ++questions;
        return Answer::Yes;
    };
    int questions = 0;
    ui::SilentFeedback feedback;
    TFindWordsSearch search;
};

TEST_F(FindWordsSearchTest, TheDictionaryHoldsTheBaseRowOfEveryPosition)
{
    EXPECT_EQ(questions, 0); // the first build does not ask
    QStringList codes;
    for (const auto& e : search.Dict())
        codes << e.code;
    codes.sort();
    // Both sides are sorted with duplicates kept, so a position entered twice in the dictionary,
    // or left out of it, fails here.
    EXPECT_EQ(codes, plannedCodes([](const basegen::Position&) { return true; }));
    // Names are matched by code, as the dictionary's order need not be the plan's.
    for (const auto& e : search.Dict())
        for (const basegen::Position& p : plan.positions)
            if (p.code == e.code) {
                EXPECT_EQ(e.name, plannedName(p)) << e.code.toStdString();
            }
}

TEST_F(FindWordsSearchTest, ANameSearchWithoutConditionsListsEveryPositionInDictionaryOrder)
{
    const auto rows = byName({});
    // Fatal on purpose: the loop below uses one index for both lists and would run past the
    // dictionary if there were more rows than entries.
    ASSERT_EQ(rows.size(), search.Dict().size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].code, search.Dict()[i].code);
}

TEST_F(FindWordsSearchTest, AWordFindsTheNamesHoldingIt)
{
    const QString word = someWord();
    ASSERT_FALSE(word.isEmpty());
    TFindWordsSearch::Conditions c;
    c.words.must[0] = word.toUpper(); // the case does not count
    const auto rows = byName(c);
    // The expectation uses contains, so the word also counts inside a longer word, and the common
    // part of a name counts as much as the position's own part.
    EXPECT_EQ(codesOf(rows),
              plannedCodes([&](const basegen::Position& p) { return plannedName(p).toLower().contains(word); }));
    // Without this the loop below would pass on an empty result and check nothing.
    ASSERT_FALSE(rows.empty());
    // Name and unit shown as the plan has them.
    for (const auto& r : rows)
        for (const basegen::Position& p : plan.positions)
            if (p.code == r.code) {
                EXPECT_EQ(r.name, plannedName(p));
                EXPECT_EQ(r.unit, plannedUnit(p));
            }

    // Excluding the same word again leaves nothing; another must word widens.
    c.words.mustNot[0] = word;
    // The same word is still in must[0], so no name can meet both conditions.
    EXPECT_TRUE(byName(c).empty());
}

TEST_F(FindWordsSearchTest, UnitFilterComparesWithoutCase)
{
    const basegen::Position* material = plannedOfKind('c');
    ASSERT_NE(material, nullptr);
    const QString unit = plannedUnit(*material);
    ASSERT_FALSE(unit.isEmpty());
    TFindWordsSearch::Conditions c;
    // Upper case makes the filter differ from a stored unit that has small letters; an exact
    // comparison would then find nothing.
    c.unit = unit.toUpper();
    EXPECT_EQ(codesOf(byName(c)),
              plannedCodes([&](const basegen::Position& p) { return plannedUnit(p).toLower() == unit.toLower(); }));
}

TEST_F(FindWordsSearchTest, CollectionAndGroupScopes)
{
    const TFindWordsSearch::SbornikLists lists = TFindWordsSearch::FillSbornikLists(*form, QString(), QString());
    ASSERT_TRUE(lists.read);
    // The loop below pairs entry i with planned collection i, so the sizes must agree, and the
    // list must come in the plan's order.
    ASSERT_EQ(lists.collections.size(), plan.collections.size());
    TFindWordsSearch::Conditions c;
    c.scope = 1;
    for (int i = 0; i < plan.collections.size(); ++i) {
        const basegen::Collection& col = plan.collections[i];
        c.collectionEntry = lists.collections[i];
        EXPECT_TRUE(c.collectionEntry.endsWith(u": \""_s + col.name + u'"')) << c.collectionEntry.toStdString();
        // A stored key is one character of type, then three each of collection, table and
        // position. Its first four characters therefore name the collection, which is what scope 1
        // selects by.
        EXPECT_EQ(codesOf(byName(c)),
                  plannedCodes([&](const basegen::Position& p) { return p.key.left(4) == col.tip + col.sbor; }));
    }
    // An entry without ":" takes nothing.
    c.collectionEntry = lists.collections[0].section(u':', 0, 0);
    EXPECT_TRUE(byName(c).empty());

    // The group of materials: every position whose code begins with "С".
    const auto materials =
        std::find_if(lists.groups.begin(), lists.groups.end(), [](const QString& g) { return g.startsWith(u"С"_s); });
    ASSERT_NE(materials, lists.groups.end());
    EXPECT_EQ(*materials, u"С - Материалы"_s);
    c.scope = 2;
    c.groupEntry = *materials;
    EXPECT_EQ(codesOf(byName(c)), plannedCodes([](const basegen::Position& p) { return p.code.startsWith(u"С"_s); }));
    // "Е, Р" stands for both letters.
    const auto rates =
        std::find_if(lists.groups.begin(), lists.groups.end(), [](const QString& g) { return g.startsWith(u"Е"_s); });
    ASSERT_NE(rates, lists.groups.end());
    EXPECT_EQ(*rates, u"Е, Р - Строительные и ремонтные"_s);
    // The letters are taken from before the dash, without the comma and the blank, so one entry
    // can cover two kinds of code.
    EXPECT_EQ(TFindWordsSearch::GroupLetters(*rates), u"ЕР"_s);
    // The lists are sorted; the saved group letter selects its entry.
    EXPECT_TRUE(std::is_sorted(lists.groups.begin(), lists.groups.end()));
    // The saved collection is given as its bare code, the part before the colon, and comes back as
    // the index of the full entry, here 1. The group is likewise restored from its letter alone.
    const auto again = TFindWordsSearch::FillSbornikLists(*form, lists.collections[1].section(u':', 0, 0), u"С"_s);
    EXPECT_EQ(again.collection, 1);
    EXPECT_EQ(again.groups[again.group], u"С - Материалы"_s);
}

TEST_F(FindWordsSearchTest, PriceWarnings)
{
    struct Case {
        const char16_t* from;
        const char16_t* to;
        const char16_t* warning;
    };
    // Blank text counts as a missing bound, but text without a number does not: "abc" to "0" reads
    // as 0 to 0. The order check fires only when the first price is greater, so 2 to 2 passes
    // while 7.5 to 7.25 is refused.
    const Case cases[] = {
        {u"", u"5", u"В диапазоне цен не задана первая цена!"},
        {u"  ", u"5", u"В диапазоне цен не задана первая цена!"},
        {u"1", u"", u"В диапазоне цен не задана вторая цена!"},
        {u"7.5", u"7.25", u"В диапазоне цен первая цена больше чем вторая!"},
        {u"2", u"2", u""},
        {u"abc", u"0", u""}, // no leading number reads as 0
    };
    for (const Case& k : cases) {
        TFindWordsSearch::Conditions c;
        c.priceOn = true;
        c.priceFrom = QString::fromUtf16(k.from);
        c.priceTo = QString::fromUtf16(k.to);
        double from = 0, to = 0;
        EXPECT_EQ(TFindWordsSearch::CheckPrices(c, from, to), QString::fromUtf16(k.warning))
            << c.priceFrom.toStdString();
    }
    // Reading stops at the first character that cannot belong to the number: "12.5x" gives 12.5,
    // and "1/2" gives 1, not a half.
    EXPECT_EQ(TFindWordsSearch::PriceValue(u"12.5x"_s), 12.5);
    EXPECT_EQ(TFindWordsSearch::PriceValue(u"1/2"_s), 1.0);
}

TEST_F(FindWordsSearchTest, PriceRangeKeepsPricesBetweenItsBoundsAndLeavesTheWindowAsItWas)
{
    // The window stands on a position with its values read.
    PositionState& position = part<PositionState>();
    // A copy of the values, not a reference, so the comparison at the end would notice a search
    // that wrote into the window's record.
    const auto valuesBefore = position.CurValues;
    dbf::Table& list = *part<MainWindowState>().O_POZ_Table;
    const quint32 recBefore = list.RecNo();

    const basegen::Position* material = plannedOfKind('c');
    ASSERT_NE(material, nullptr);
    // The reader of the window's own record gives the expected price.
    PositionRecords::stNormativRead read;
    // The reader fills this test's own record, so working out the expected price leaves the
    // window's values alone.
    TForm1Normativ reader(*form, read);
    const PositionKey key(material->key.left(1), material->key.mid(1, 3), material->key.mid(4, 3),
                          material->key.mid(7, 3));
    // Starting from -1, a value the reader does not fill stays below zero and is left out of the
    // sum below.
    read.Values.fill(-1);
    ASSERT_EQ(reader.ReadCena(key), 1);
    long double price = 0;
    // Indexes 1, 2 and 4 are C2, C3 and C5, and values not above zero are skipped: 10, -1 and 5
    // add up to 15.
    for (int i : {1, 2, 4})
        price += read.Values[size_t(i)] > 0 ? read.Values[size_t(i)] : 0;
    ASSERT_GT(price, 0);
    // Bounds half a rouble either side, both taken.
    const double from = double(price) - 0.5, to = double(price) + 0.5;
    TFindWordsSearch::Conditions c;
    c.priceOn = true;
    // Rounding a bound to two decimals moves it by at most 0.005, far less than the half rouble of
    // margin, so the material stays inside the range.
    c.priceFrom = QString::asprintf("%.2f", from);
    c.priceTo = QString::asprintf("%.2f", to);
    const auto rows = byName(c);
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.code == material->code; }));
    for (const auto& r : rows) {
        // The row's price is text, so half a kopeck of tolerance covers its rounding against the
        // bound.
        EXPECT_GE(r.price.toDouble(), c.priceFrom.toDouble() - 0.005) << r.code.toStdString();
        EXPECT_LE(r.price.toDouble(), c.priceTo.toDouble() + 0.005) << r.code.toStdString();
    }

    // 0.00 to 0.00 keeps only the positions without a positive C2, C3, C5.
    c.priceFrom = c.priceTo = u"0.00"_s;
    // A row without a positive price part shows an empty text instead of "0.00", yet it counts as
    // 0 for the range.
    for (const auto& r : byName(c))
        EXPECT_TRUE(r.price.isEmpty()) << r.code.toStdString();

    EXPECT_EQ(position.CurValues, valuesBefore);
    EXPECT_EQ(list.RecNo(), recBefore);
}

TEST_F(FindWordsSearchTest, ModeOneDropsNinthMaterialsAndListedPositions)
{
    const auto all = byName({});
    const auto mode1 = byName({}, 1);
    QStringList expected;
    // The rule is rebuilt from the mode 0 rows. Only the two characters from the first dash on
    // decide: a code like С101-9001 goes, while С109-0001 stays, and codes of other letters are
    // not touched.
    for (const auto& r : all) {
        const qsizetype dash = r.code.indexOf(u'-');
        if (r.code.startsWith(u"С"_s) && dash >= 0 && r.code.mid(dash, 2) == u"-9")
            continue;
        expected << r.code;
    }
    expected.sort();
    EXPECT_EQ(codesOf(mode1), expected);
}

TEST_F(FindWordsSearchTest, ModeOneDropsThePositionsTheCorrespondenceTableLists)
{
    // sootetal.dbf in the base folder, made from its template, listing one norm.
    const basegen::Position* norm = plannedOfKind(plan.positions.front().priceKind);
    ASSERT_NE(norm, nullptr);
    const QString path = part<MainWindowState>().Base.BaseFile(u"sootetal.dbf").str();
    // QFile::copy does not overwrite, so this also proves that the base had no such table before.
    // The mode 1 test above therefore ran without one.
    ASSERT_TRUE(QFile::copy(root + u"/bin/Kalmora/Shablon/SootGESN/sootetal.dbf"_s, path));
    {
        WDbfFile::TablePtr t;
        ASSERT_TRUE(WDbfFile().Open(t, path, 0));
        t->Append();
        // The norm is listed by the four parts of its stored key, not by its displayed code.
        t->FieldByName("TIP").SetAsString(norm->key.left(1));
        t->FieldByName("SBOR").SetAsString(norm->key.mid(1, 3));
        t->FieldByName("TABL").SetAsString(norm->key.mid(4, 3));
        t->FieldByName("POZ").SetAsString(norm->key.mid(7, 3));
        t->Post();
        // Closed before the bytes are read below, so that they are the finished file and the
        // search opens the table afresh.
        WDbfFile().Close(t);
    }
    const QByteArray before = testing_support::readFile(path);
    const auto mode0 = byName({});
    const auto mode1 = byName({}, 1);
    // Mode 0 still lists the norm, which shows that its absence in mode 1 comes from the table and
    // not from a norm that cannot be found.
    EXPECT_TRUE(std::any_of(mode0.begin(), mode0.end(), [&](const auto& r) { return r.code == norm->code; }));
    EXPECT_TRUE(std::none_of(mode1.begin(), mode1.end(), [&](const auto& r) { return r.code == norm->code; }));
    EXPECT_EQ(testing_support::readFile(path), before) << "read only";
}

TEST_F(FindWordsSearchTest, AChangeOfNamesAsksBeforeTheRebuild)
{
    // No change, no question.
    ASSERT_EQ(search.LoadDict(*form, noQuestion, feedback), DictResult::Ready);
    EXPECT_EQ(questions, 0);

    // A command renames the first position.
    const auto first = search.Dict().front();
    // The old name is copied because the dictionary it comes from is replaced later in the test.
    const QString oldName = first.name;
    dbf::Table& positions = *part<MainWindowState>().O_POZ_Table2;
    positions.SetIndexName(u"TSTPR_IND"_s);
    // The key parts are padded with blanks to three characters to match the fixed-width fields,
    // and the row letter completes the key so that the position's first row is found.
    ASSERT_TRUE(positions.FindKey({first.tip, first.sbor.leftJustified(3, ' '), first.tabl.leftJustified(3, ' '),
                                   first.poz.leftJustified(3, ' '), part<MainWindowState>().RowLetterFirst}));
    // The rename goes through the write guard like a user's command. The test does not touch
    // NamesChanged itself, so the flag checked below must come from this write.
    ASSERT_TRUE(TWriteGuard::Run(u"Переименовать"_s, [&] {
        positions.Edit();
        positions.FieldByName("KOD_NAIM").SetAsString(QByteArray("\xFE\xFE\xFE"));
        positions.FieldByName("NAIM").SetAsText(u"Новое имя"_s);
        // The wide name column is optional, so it is written only where the table has it, in the
        // ANSI code page.
        if (dbf::Field* w = positions.FindField("NAIM_W"))
            w->SetAsText(u"Новое имя"_s, dbf::TextCodec::Ansi);
        positions.Post();
    }));
    EXPECT_TRUE(search.NamesChanged);

    // No keeps the old dictionary, and the question comes again.
    const auto answer = [this](Answer a) {
        // Makes a question that gives a chosen answer and counts itself, so the three answers can
        // be told apart from not being asked.
        return [this, a] {
            ++questions;
            return a;
        };
    };
    // No is a valid way to go on: the result is Ready with the old names. NamesChanged stays set,
    // which is why the next call asks again.
    EXPECT_EQ(search.LoadDict(*form, answer(Answer::No), feedback), DictResult::Ready);
    EXPECT_EQ(search.Dict().front().name, oldName);
    // Cancel returns Closed instead of Ready, so a caller can tell giving up the search from
    // working with old names.
    EXPECT_EQ(search.LoadDict(*form, answer(Answer::Cancel), feedback), DictResult::Closed);
    EXPECT_EQ(questions, 2);
    // Yes rebuilds.
    EXPECT_EQ(search.LoadDict(*form, answer(Answer::Yes), feedback), DictResult::Ready);
    EXPECT_EQ(search.Dict().front().name, u"Новое имя"_s);
    EXPECT_FALSE(search.NamesChanged);
    // The rebuild has cleared the flag, so the count stays at three: No, Cancel and the one Yes.
    EXPECT_EQ(search.LoadDict(*form, answer(Answer::Yes), feedback), DictResult::Ready);
    EXPECT_EQ(questions, 3);
}

TEST_F(FindWordsSearchTest, APastedPositionAsksAndTheRebuildListsIt)
{
    // A norm of G copied and pasted under a free code, as the window's paste does it.
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.resources > 0 && !norm)
            norm = &p;
    ASSERT_NE(norm, nullptr);
    CopyPasteState::stCopyNorma copy;
    ASSERT_TRUE(TForm1CopyNorma(*form).CopyNorma(
        {norm->key.left(1), norm->key.mid(1, 3), norm->key.mid(4, 3), norm->key.mid(7, 3)}, copy));
    // The paste needs a code the base does not hold yet; it is derived from the copied norm's own
    // code.
    const QString code = freeCode(norm->code);
    ClGetKod::Parts parts;
    ASSERT_TRUE(TForm1KodNormativa(*form).ParseKod(code, 'G', false, parts));
    // Must come before the paste object is built, because its constructor is handed the
    // ClosedRates port taken from the port table.
    InstallClosedRates(*world);
    TForm1PasteNorma paste(*form, view, *controls, {*navigator, part<PortTable>().Get<ClosedRates>()});
    // Stands in for the code dialog: it ignores the proposed code, hands back the free code with
    // its key parts, and returns true to accept.
    ASSERT_TRUE(paste.PasteNormativ(copy, true, false, [&](const QString&, QString& kod, TForm1PasteNorma::Key& key) {
        kod = code;
        key = {parts.tip, parts.sbor, parts.tabl, parts.poz};
        return true;
    }));
    EXPECT_TRUE(search.NamesChanged);
    ASSERT_EQ(search.LoadDict(*form, noQuestion, feedback), DictResult::Ready);
    // The question was asked once and answered with Yes by noQuestion, so the dictionary read
    // below is the rebuilt one.
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(std::any_of(search.Dict().begin(), search.Dict().end(), [&](const auto& e) { return e.code == code; }));
}

TEST_F(FindWordsSearchTest, OpeningABaseClearsTheChangedNames)
{
    // Set by hand, without a write, so that only the reopening can account for its being cleared.
    search.NamesChanged = true;
    ASSERT_TRUE(reopenOn(plan.positions.front().key));
    EXPECT_FALSE(search.NamesChanged);
    // The same base again: the dictionary is current, no question.
    EXPECT_EQ(search.LoadDict(*form, noQuestion, feedback), DictResult::Ready);
    EXPECT_EQ(questions, 0);
}

TEST_F(FindWordsSearchTest, APositionsTableThatCannotBeOpenedKeepsTheOldDictionaryAndAsksAgain)
{
    const size_t entries = search.Dict().size();
    search.NamesChanged = true;
    const QString file = part<MainWindowState>().Base.File(schema::TableId::OPoz).str();
    ASSERT_TRUE(QFile::rename(file, file + u".away"_s));
    // The expected message is announced before LoadDict, which raises it when it finds the
    // positions file gone.
    ui.messages.expect(u"не найден"_s);
    // The question is answered with Yes and the rebuild then fails. The entries must survive this,
    // so the old dictionary may not be dropped before the new one can be read.
    EXPECT_EQ(search.LoadDict(*form, noQuestion, feedback), DictResult::Failed);
    EXPECT_EQ(search.Dict().size(), entries);
    ASSERT_TRUE(QFile::rename(file + u".away"_s, file));
    // The failed attempt left NamesChanged set, so with the file back the same call asks again and
    // succeeds.
    EXPECT_EQ(search.LoadDict(*form, noQuestion, feedback), DictResult::Ready);
    EXPECT_EQ(questions, 2); // asked both times
}

TEST_F(FindWordsSearchTest, TheCompositionSearchListsThePositionsOfEveryCompositionTaken)
{
    // The words of the norms' own compositions only.
    TFindWordsSearch::Conditions c;
    c.words.must[0] = u"ограждений"_s;
    double from = 0, to = 0;
    std::vector<TFindWordsSearch::Row> rows;
    // The found rows come back through the last argument; the return value says only whether the
    // search ran, so an empty result is still true.
    ASSERT_TRUE(search.SearchSostav(*form, c, from, to, rows));
    const QStringList own = plannedCodes([](const basegen::Position& p) { return p.normComposition; });
    ASSERT_FALSE(own.isEmpty());
    EXPECT_EQ(codesOf(rows), own);
    // The expected ending begins with a blank, and the text is trimmed first, so a composition
    // passes only if other text stands before the addition.
    for (const auto& r : rows)
        EXPECT_TRUE(r.sostav.trimmed().endsWith(u" Дополнительно: установка и снятие ограждений, уборка мусора."_s))
            << r.sostav.toStdString();

    // A word of a table's composition: every position of the table, and a
    // norm with a composition of its own a second time.
    const basegen::Position* norm = nullptr;
    for (const basegen::Position& p : plan.positions)
        if (p.normComposition) {
            norm = &p;
            break;
        }
    ASSERT_NE(norm, nullptr);
    const basegen::Node& node = plan.nodes[size_t(norm->node)];
    // The table's whole composition text serves as one search word; it is matched as a piece of
    // text, blanks included.
    c.words.must[0] = node.composition;
    ASSERT_TRUE(search.SearchSostav(*form, c, from, to, rows));
    QStringList expected;
    for (const basegen::Position& p : plan.positions) {
        const basegen::Node& n = plan.nodes[size_t(p.node)];
        if (p.node >= 0 && n.composition.toLower().contains(node.composition.toLower()))
            expected << p.code << (p.normComposition ? QStringList{p.code} : QStringList{});
    }
    expected.sort();
    EXPECT_EQ(codesOf(rows), expected);
    // One row comes from the table's composition and one from the norm's own, which contains the
    // table's text as well. The search lists matches by composition and does not merge rows of the
    // same code.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [&](const auto& r) { return r.code == norm->code; }), 2);

    // No words: nothing while one word is enough, every composition otherwise.
    c.words = {};
    // The vector still holds the rows of the previous search, so an empty result also shows that
    // the search clears it first.
    ASSERT_TRUE(search.SearchSostav(*form, c, from, to, rows));
    EXPECT_TRUE(rows.empty());
}

TEST(FindWordsSaving, TheSavedFileHasCodeTwoBlanksNameInWindowsTextWithCrLf)
{
    testing_support::TempDir dir;
    const QString path = dir.file(u"found.txt"_s);
    QString error;
    ASSERT_TRUE(TFindWordsSearch::SaveResults(
        path, {{u"Е01-01-001-01"_s, u"Кладка стен"_s}, {u"С101-0001"_s, u"Щебень"_s}}, &error));
    // Bytes of code page 1251, written down by hand: "Е"=C5, "С"=D1, "Кладка"=CA EB E0 E4 EA E0,
    // "стен"=F1 F2 E5 ED, "Щебень"=D9 E5 E1 E5 ED FC.
    const QByteArray golden = "\xC5"
                              "01-01-001-01  \xCA\xEB\xE0\xE4\xEA\xE0 \xF1\xF2\xE5\xED\r\n"
                              "\xD1"
                              "101-0001  \xD9\xE5\xE1\xE5\xED\xFC\r\n";
    // The expected literals are split after \xC5 and \xD1 because a hex escape takes in all hex
    // digits that follow it, and the code's digits would be read as part of the letter.
    EXPECT_EQ(testing_support::readFile(path), golden);

    // Missing folders are not created: the save returns false, and the error text names the full
    // path.
    EXPECT_FALSE(TFindWordsSearch::SaveResults(dir.file(u"no/such/folder/f.txt"_s), {{u"a"_s, u"b"_s}}, &error));
    EXPECT_EQ(error, u"Ошибка при записи в файл:\n"_s + dir.file(u"no/such/folder/f.txt"_s));
}

TEST(FindWordsMessages, EndOfSearchTexts)
{
    EXPECT_EQ(TFindWordsSearch::NameSearchMessage(3), u"Поиск закончен! Найдено позиций: 3"_s);
    // Zero has a sentence of its own instead of the counted form with a 0 at its end.
    EXPECT_EQ(TFindWordsSearch::NameSearchMessage(0), u"Поиск закончен! Найдено 0 позиций."_s);
    WordRules::Words w;
    w.must[0] = u"Бетон  "_s;
    // Without case sensitivity the message shows the word as it is compared: trimmed and in lower
    // case, so "Бетон  " becomes "бетон".
    EXPECT_EQ(TFindWordsSearch::SostavSearchMessage(w, 2),
              u"Поиск для контекстного слова: \"бетон\" закончен! Найдено позиций: 2."_s);
    // Slot 1 stays empty on purpose: the message skips it without a stray comma, and two filled
    // slots switch the wording to the plural.
    w.must[2] = u"Щебень"_s;
    // With case sensitivity on, the words keep their typed capitals, though blanks are still
    // trimmed.
    w.caseSensitive = true;
    EXPECT_EQ(TFindWordsSearch::SostavSearchMessage(w, 0),
              u"Поиск для контекстных слов: \"Бетон\", \"Щебень\" закончен! Найдено 0 позиций."_s);
}

} // namespace
