// The printed collection tree and its level sets, by the cases the tree's
// description lists.

#include "reports/pricelists/CcSbornik.h"

#include "core/CcExc.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace LocalSmetaCalculation;

namespace {

// Builds a resource with fixed position fields and one region for each key/price pair. Price 1 of
// a region is the given price, price 2 is half of it, and its code is the key plus one in two
// digits: the pair {2, 300} gives the region under key 2 with prices 300 and 150 and code "03".
CcSbornikResource makeResource(CcSbornik* owner, const char* kod, std::vector<std::pair<int, long double>> c1)
{
    CcSbornikResource res(owner);
    res.SetKod(kod);
    res.SetNaim("Цемент");
    res.SetEdIzm("т");
    res.SetNomerPP("1");
    res.SetMassa("1000");
    for (const auto& [key, price] : c1) {
        // A new region for each pair, so no price or code carries over from the pair before.
        CcRayon rayon;
        rayon.GetPrices().SetValue(1, price);
        rayon.GetPrices().SetValue(2, price / 2);
        rayon.SetKod(QString::number(key + 1).rightJustified(2, QLatin1Char('0')));
        res.GetRayons().Set(key, rayon);
    }
    return res;
}

// Names in index order, so one vector comparison checks the count, the order and the content of a
// tree at once.
std::vector<QString> names(const CcSbornik& tree)
{
    std::vector<QString> out;
    for (unsigned i = 0; i < tree.GetElements().Count(); ++i)
        out.push_back(tree.GetElements().At(i)->GetNaim());
    return out;
}

} // namespace

TEST(CcSbornikTest, EmptyTreeAsTheRequirementListsGetIt)
{
    const CcSbornik tree;
    EXPECT_EQ(tree.GetElements().Count(), 0u);
    EXPECT_EQ(tree.GetRayonCount(), 0);
    EXPECT_EQ(tree.GetLetter(), 'N');
    // The valid indices end one below the count, so with a count of 0 even index 0 throws.
    EXPECT_THROW(tree.GetElements().At(0), CcExc_CcSbornikElementsOutOfRange);
}

TEST(CcSbornikTest, NewElementsStartAsTheDescriptionSays)
{
    CcSbornik tree;
    const CcSbornikTable table(&tree);
    EXPECT_EQ(table.GetKind(), kSbornikTable);
    EXPECT_EQ(table.GetOwner(), &tree);
    EXPECT_EQ(table.GetLetter(), 'N');
    // -1 is the level of an element that has not been given one; Clear() on a resource brings it
    // back too.
    EXPECT_EQ(table.GetLevel(), -1);

    // The resource gets the same tree pointer as the table above, yet reports no owner.
    const CcSbornikResource res(&tree);
    EXPECT_EQ(res.GetKind(), kSbornikResource);
    EXPECT_EQ(res.GetOwner(), nullptr) << "only headings hold their tree";
    EXPECT_FALSE(res.IsMarked());
    EXPECT_EQ(res.GetRayons().Count(), 0);
}

TEST(CcSbornikTest, AddingTheSameHeadingTwiceGivesIndependentCopies)
{
    CcSbornik tree;
    {
        // The inner block destroys the heading before the checks, so the tree can only pass with
        // elements of its own, not with the caller's pointer.
        CcSbornikRazdel razdel(&tree);
        razdel.SetNaim("Раздел 1");
        razdel.SetLevel(1);
        tree.AddElement(&razdel);
        tree.AddElement(&razdel);
        // Changed after both additions: the copy has to be taken when the element is added, or
        // these values would show up in the tree.
        razdel.SetNaim("изменён");
        razdel.SetLevel(5);
    }
    ASSERT_EQ(tree.GetElements().Count(), 2u);
    EXPECT_NE(tree.GetElements().At(0), tree.GetElements().At(1));
    for (unsigned i = 0; i < 2; ++i) {
        EXPECT_EQ(tree.GetElements().At(i)->GetNaim(), QString("Раздел 1"));
        EXPECT_EQ(tree.GetElements().At(i)->GetLevel(), 1);
        // AddElement takes headings, tables and resources alike, and the copy keeps the kind of
        // the element passed in.
        EXPECT_EQ(tree.GetElements().At(i)->GetKind(), kSbornikRazdel);
    }
    // The two copies share nothing with each other either: renaming the first leaves the second as
    // it was.
    tree.GetElements().At(0)->SetNaim("первая");
    EXPECT_EQ(tree.GetElements().At(1)->GetNaim(), QString("Раздел 1"));
}

TEST(CcSbornikTest, AddAtAnIndexMovesTheLaterOnesBack)
{
    // The index is the place the new element takes. An index equal to the count (3 here) appends,
    // and so does -1. With index 1, "b" and "c" move from places 1 and 2 to 2 and 3.
    struct Case {
        int index;
        std::vector<QString> expected;
    };
    const Case cases[] = {
        {0, {"new", "a", "b", "c"}},
        {1, {"a", "new", "b", "c"}},
        {3, {"a", "b", "c", "new"}},
        {-1, {"a", "b", "c", "new"}},
    };
    for (const Case& c : cases) {
        CcSbornik tree;
        for (const char* name : {"a", "b", "c"}) {
            CcSbornikGroup group(&tree);
            group.SetNaim(name);
            tree.AddElement(&group);
        }
        // A table among groups: one tree holds elements of different kinds.
        CcSbornikTable added(&tree);
        added.SetNaim("new");
        tree.AddElement(&added, c.index);
        EXPECT_EQ(names(tree), c.expected) << "index " << c.index;
        EXPECT_EQ(tree.GetElements().At(tree.GetElements().Count() - 1)->GetNaim(), c.expected.back());
    }
}

TEST(CcSbornikTest, NothingIsAddedForNoElementAClearedOneOrAnIndexBeyondTheEnd)
{
    CcSbornik tree;
    // One real element first, so that an addition that is ignored can be told from a tree that was
    // emptied.
    CcSbornikVolume volume(&tree);
    volume.SetNaim("Том 1");
    tree.AddElement(&volume);

    // A null pointer is skipped without an exception.
    tree.AddElement(nullptr);
    CcSbornikBook cleared(&tree);
    // Clear() turns the kind into kSbornikCleared, and an element of that kind is skipped as
    // silently as a null one.
    cleared.Clear();
    EXPECT_EQ(cleared.GetKind(), kSbornikCleared);
    tree.AddElement(&cleared);
    EXPECT_EQ(tree.GetElements().Count(), 1u);

    // Unlike the two cases above, a bad index throws. With one element, index 1 would still
    // append; 2 is the first one refused. The throw leaves the tree as it was.
    EXPECT_THROW(tree.AddElement(&volume, 2), CcExc_CcSbornikElementsOutOfRange);
    EXPECT_EQ(names(tree), std::vector<QString>{"Том 1"});
}

TEST(CcSbornikTest, AtTheEndThrowsWithItsMessageAndOneBelowIsTheLast)
{
    CcSbornik tree;
    for (const char* name : {"a", "b"}) {
        CcSbornikOtdel otdel(&tree);
        otdel.SetNaim(name);
        tree.AddElement(&otdel);
    }
    EXPECT_EQ(tree.GetElements().At(1)->GetNaim(), QString("b"));
    // A catch block instead of EXPECT_THROW, because the texts of the exception are checked as
    // well. FAIL() leaves the test if At(2) returns.
    try {
        tree.GetElements().At(2);
        FAIL() << "no exception";
    } catch (const CcExc_CcSbornikElementsOutOfRange& e) {
        EXPECT_EQ(e.GetText(), QString("Выход за границы массива элементов сборника."));
        EXPECT_EQ(e.GeneralText(), QString("Ошибка в расчетном модуле локальной сметы!"));
        EXPECT_TRUE(e.PlaceText().isEmpty());
    }
}

TEST(CcSbornikTest, ACopiedResourceKeepsItsRegionsInKeyOrder)
{
    CcSbornik tree;
    {
        // The keys come in the order 2, 0, 1, so the sorted order read back below is the work of
        // the container. Region 1 holds a stored price of 0, and it must still come up in the
        // iteration.
        CcSbornikResource res = makeResource(&tree, "101-0001", {{2, 300.0L}, {0, 1234.5L}, {1, 0.0L}});
        res.SetMarked();
        res.SetLetter(kLetterMaterials);
        tree.AddElement(&res);
    }
    // At() gives the base type; the cast succeeds only if the tree copied the whole resource and
    // not just its base part.
    const auto* copy = dynamic_cast<const CcSbornikResource*>(tree.GetElements().At(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetKod(), QString("101-0001"));
    EXPECT_EQ(copy->GetEdIzm(), QString("т"));
    EXPECT_EQ(copy->GetNomerPP(), QString("1"));
    EXPECT_EQ(copy->GetMassa(), QString("1000"));
    EXPECT_TRUE(copy->IsMarked());
    // The literal pins the numeric value of kLetterMaterials, which the setter above took by name.
    EXPECT_EQ(copy->GetLetter(), 0xD1);

    // A local copy that is not const, for the walk with First() and Next(). First() goes to the
    // start, and Next() fills the key and the region pointer until it returns false.
    CcRayons rayons = copy->GetRayons();
    std::vector<int> keys;
    std::vector<long double> c1, c2;
    std::vector<QString> kods;
    int key = 0;
    CcRayon* rayon = nullptr;
    rayons.First();
    while (rayons.Next(key, rayon)) {
        keys.push_back(key);
        c1.push_back(rayon->GetPrices().GetValue(1));
        c2.push_back(rayon->GetPrices().GetValue(2));
        kods.push_back(rayon->GetKod());
    }
    EXPECT_EQ(keys, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(c1, (std::vector<long double>{1234.5L, 0.0L, 300.0L}));
    // Half of each price 1: 1234.5 / 2 = 617.25 and 300 / 2 = 150. These values are exact in
    // binary, so plain equality holds.
    EXPECT_EQ(c2, (std::vector<long double>{617.25L, 0.0L, 150.0L}));
    EXPECT_EQ(kods, (std::vector<QString>{"01", "02", "03"}));
    EXPECT_EQ(rayons.Get(0).GetPrices().GetValue(5), 0.0L) << "a missing price key reads 0";
}

TEST(CcSbornikTest, AMissingRegionThrowsWithItsMessage)
{
    CcSbornik tree;
    CcSbornikResource res = makeResource(&tree, "1", {{0, 1.0L}});
    try {
        // Only key 0 exists. A missing region throws, whereas a missing price key inside a region
        // reads as 0.
        res.GetRayons().Get(1);
        FAIL() << "no exception";
    } catch (const CcExc_RayonsOutOfRange& e) {
        EXPECT_EQ(e.GetText(), QString("Выход за границы массива районов."));
        EXPECT_TRUE(e.PlaceText().isEmpty());
    }
}

TEST(CcSbornikTest, RemoveAndClear)
{
    CcSbornik tree;
    // The count, the letter and the region all get values other than those of a new tree, so the
    // checks after Clear() can fail.
    tree.SetRayonCount(3);
    tree.SetLetter(kLetterMachines);
    tree.GetSmetaInfo().SetRayon("77");
    // One object serves for all three additions, since the tree keeps a copy of each state.
    CcSbornikParty party(&tree);
    for (const char* name : {"a", "b", "c"}) {
        party.SetNaim(name);
        tree.AddElement(&party);
    }
    CcSbornikResource res = makeResource(&tree, "1", {{0, 1.0L}});
    tree.AddElement(&res);

    // The gap closes: "c" moves from index 2 to 1 and the resource from 3 to 2, which makes 3 the
    // first index out of range below.
    tree.RemoveElement(1);
    EXPECT_EQ(names(tree), (std::vector<QString>{"a", "c", "Цемент"}));
    EXPECT_THROW(tree.RemoveElement(3), CcExc_CcSbornikElementsOutOfRange);

    tree.Clear();
    EXPECT_EQ(tree.GetElements().Count(), 0u);
    EXPECT_EQ(tree.GetRayonCount(), 0);
    EXPECT_EQ(tree.GetLetter(), 'N');
    EXPECT_TRUE(tree.GetSmetaInfo().GetRayon().isEmpty());
}

TEST(CcSbornikTest, ClearingAResourceEmptiesItsPositionFields)
{
    CcSbornik tree;
    CcSbornikResource res = makeResource(&tree, "1", {{0, 1.0L}});
    res.SetMarked();
    res.SetLevel(4);
    // Clear() leaves the object usable for reading but with the cleared kind, so a tree would no
    // longer accept it.
    res.Clear();
    EXPECT_TRUE(res.GetKod().isEmpty());
    EXPECT_TRUE(res.GetNaim().isEmpty());
    EXPECT_TRUE(res.GetEdIzm().isEmpty());
    EXPECT_TRUE(res.GetMassa().isEmpty());
    EXPECT_EQ(res.GetRayons().Count(), 0);
    EXPECT_FALSE(res.IsMarked());
    EXPECT_EQ(res.GetKind(), kSbornikCleared);
    EXPECT_EQ(res.GetLevel(), -1);
}

TEST(RazdelInfoTest, KindTextsAndKeys)
{
    // The number in the key comes from the level, not from the kind: kind 7 at level 8 gives
    // "08_Book". In these cases a "0" stands before levels up to 8, so -1 gives "0-1", while 9, 10
    // and 11 stand as they are.
    struct Case {
        unsigned char kind;
        int level;
        const char* caption;
        const char* key;
    };
    const Case cases[] = {
        {1, 1, "Раздел", "01_Razdel"},
        {2, 2, "Подраздел", "02_SubRazdel"},
        {3, -1, "Группа", "0-1_Group"},
        {4, 3, "подгруппа", "03_SubGroup"},
        {5, 0, "Том", "00_Volume"},
        {6, 2, "Таблица", "02_Table"},
        {7, 8, "Книга", "08_Book"},
        {8, 4, "Отдел", "04_Otdel"},
        {9, 9, "Часть", "9_Party"},
        {10, 10, "Сборники", "10_Sborniks"},
        {11, 11, "Группа сборников", "11_SborniksGroup"},
    };
    for (const Case& c : cases) {
        RazdelInfo info;
        info.SetKind(c.kind);
        info.SetLevel(c.level);
        EXPECT_EQ(info.GetCaption(), QString(c.caption)) << int(c.kind);
        EXPECT_EQ(info.MakeKey(), QString(c.key)) << int(c.kind);
    }
}

TEST(RazdelInfoTest, AKindOutsideTheHeadingsKeepsTheTexts)
{
    RazdelInfo info;
    EXPECT_EQ(info.GetFontSize(), 9);
    EXPECT_EQ(info.GetLevel(), 0);
    info.SetKind(6);
    // 12 lies past the last heading kind, 11. The kind itself is taken over, but the caption and
    // the key name stay those of kind 6.
    info.SetKind(12);
    EXPECT_EQ(info.GetKind(), 12);
    EXPECT_EQ(info.GetCaption(), QString("Таблица"));
    EXPECT_EQ(info.GetKeyName(), QString("Table"));
}

namespace {

RazdelInfo level(unsigned char kind, int lvl)
{
    RazdelInfo info;
    info.SetKind(kind);
    info.SetLevel(lvl);
    return info;
}

// Global because a Qt message handler is a plain function pointer and cannot carry state of its
// own.
QString g_trace;
void recordTrace(QtMsgType, const QMessageLogContext& context, const QString& text)
{
    // Messages of other categories are dropped. The kept ones are joined without a separator,
    // which is why the expected trace runs them together.
    if (QByteArray(context.category) == "kalmora.pricelists.levels")
        g_trace += text;
}

} // namespace

TEST(LevelSetTest, TheFirstDescriptorOfALevelStays)
{
    LevelSet set;
    set.insert(level(kSbornikTable, 2));
    // The set compares by level alone, so the group counts as a duplicate of the table at level 2
    // and is not inserted. The lookups then answer as for an absent kind: an empty key and level
    // -1.
    set.insert(level(kSbornikGroup, 2));
    ASSERT_EQ(set.size(), 1u);
    EXPECT_EQ(set.begin()->GetKind(), kSbornikTable);
    EXPECT_EQ(FindKeyByKind(set, kSbornikGroup), QString());
    EXPECT_EQ(FindLevelByKind(set, kSbornikGroup), -1);
    EXPECT_EQ(FindKeyByKind(set, kSbornikTable), QString("02_Table"));
    EXPECT_EQ(FindLevelByKind(set, kSbornikTable), 2);
}

TEST(LevelSetTest, FontSizesByLevel)
{
    LevelSet set;
    // Inserted out of order; the set yields the levels ascending, with -1 first.
    for (int lvl : {4, 3, -1, 2, 1})
        set.insert(level(kSbornikRazdel, lvl));
    AssignLevelFontSizes(set);
    std::vector<std::pair<int, int>> sizes;
    for (const RazdelInfo& info : set)
        sizes.emplace_back(info.GetLevel(), info.GetFontSize());
    // Levels 1, 2 and 3 get 12, 11 and 10; the others here, 4 and -1, get 9.
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{-1, 9}, {1, 12}, {2, 11}, {3, 10}, {4, 9}}));
}

TEST(LevelSetTest, TheFirstEntryOfAKindInLevelOrderAnswers)
{
    LevelSet set;
    // The table of level 3 goes in before that of level 2, so the answer 2 shows that the level
    // decides and not the order of insertion.
    set.insert(level(kSbornikTable, 3));
    set.insert(level(kSbornikRazdel, 1));
    set.insert(level(kSbornikTable, 2));
    EXPECT_EQ(FindKeyByKind(set, kSbornikTable), QString("02_Table"));
    EXPECT_EQ(FindLevelByKind(set, kSbornikTable), 2);
    EXPECT_EQ(FindKeyByKind(set, kSbornikRazdel), QString("01_Razdel"));
    EXPECT_EQ(FindKeyByKind(set, kSbornikVolume), QString());
}

TEST(LevelSetTest, TheSizingTracesTheSetToItsCategory)
{
    QLoggingCategory::setFilterRules("kalmora.pricelists.levels.debug=true");
    g_trace.clear();
    // The handler and the filter rules are global to the process, so both are put back before the
    // check, and later tests log as usual.
    const QtMessageHandler previous = qInstallMessageHandler(recordTrace);
    LevelSet set;
    set.insert(level(kSbornikTable, 2));
    set.insert(level(kSbornikRazdel, 1));
    AssignLevelFontSizes(set);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // The heading of level 1 comes first in both parts although it was inserted second: the set is
    // already in level order before the sizing.
    EXPECT_EQ(g_trace, QString("---unique---\nРаздел 1Таблица 2\n---sort---\nРаздел 1Таблица 2"));
}
