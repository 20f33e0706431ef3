/*
 * Exercises the collection print model through its public calls: elements made from a selector, a
 * tree with its parent links, the errors for broken links and absent regions, ownership, and the
 * order of resources. Tests that expect a failure wrap the call in a lambda and hand it to one
 * helper, which turns the thrown ModelError into text that can be compared in a table. Ownership
 * is checked with subclasses that add to one shared counter as they die, and the test that reads
 * the counter sets it to zero first. Otherwise the tests share no state.
 */
#include "reports/collections/PrintSborModel.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeinfo>

using namespace PrintSbor;

namespace {

// Turns a throw into a comparable value. A call that returns normally gives "no error", so a
// missing throw shows up as a plain text mismatch. Exceptions of other types pass through to
// gtest.
Str::CStr ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ModelError& e) {
        return e.Text();
    }
    return "no error";
}

// Elements that count their destruction.
int destroyed = 0;
// The destructor overrides a virtual one, so a delete through a base pointer still reaches the
// counter.
struct CountedNorma : CNorma {
    ~CountedNorma() override { ++destroyed; }
};
struct CountedName : CGeneralPartName {
    ~CountedName() override { ++destroyed; }
};
struct CountedTable : CTable {
    ~CountedTable() override { ++destroyed; }
    // Makes a counted norm, links it to this table and puts it in the element list. Without this
    // override the norms of the destruction test would be plain ones, and the count would stop at
    // 3 instead of 6.
    CNorma* AddNorma() override
    {
        auto* norma = new CountedNorma;
        norma->SetTable(this);
        GetElements().push_back(norma);
        return norma;
    }
};
struct CountedOglav : COglav {
    ~CountedOglav() override { ++destroyed; }
};

} // namespace

TEST(PrintSborModel, FactoryBySelector)
{
    struct Row {
        // Signed, so that -1 can stand in the table as a selector below the valid range.
        signed char selector;
        const char* type; // typeid name of the class made, or the error
        // A negative kind marks a row that must throw; its type field then holds the error text.
        int kind;
    };
    const Row rows[] = {
        {0, typeid(COglav).name(), 0},
        {1, typeid(CTable).name(), 1},
        {2, typeid(CGeneralPartName).name(), 2},
        {3, typeid(CNorma).name(), 3},
        {4, typeid(CResource).name(), 4},
        {6, "Ошибочная попытка создать сборник", -1},
        {9, "Неверный тип элемента сборника", -1},
        {-1, "Неверный тип элемента сборника", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.selector));
        if (row.kind < 0) {
            // The delete runs only if no error is thrown; it then frees the element, and the row
            // fails on "no error".
            EXPECT_EQ(ErrorOf([&] { delete CreateElement(row.selector); }), Str::CStr(row.type));
            continue;
        }
        CBaseElement* element = CreateElement(row.selector);
        // The dereferenced pointer gives typeid the class actually made, not CBaseElement.
        EXPECT_STREQ(typeid(*element).name(), row.type);
        EXPECT_EQ(element->GetType(), row.kind);
        EXPECT_EQ(element->GetParent(), nullptr);
        delete element;
    }
}

TEST(PrintSborModel, BuildsTheTreeWithParents)
{
    CSbornik sbornik;
    EXPECT_EQ(sbornik.GetType(), 9);
    EXPECT_EQ(sbornik.GetTypeSbornik(), 0);
    // The collection kind is separate from the element type 9 checked above: it starts at 0 and
    // reads back as 1 below.
    sbornik.SetTypeSbornik(1);
    sbornik.GetRayons()[0] = {"Москва", "77"};
    sbornik.GetRayons()[1] = {"Тверь", "69"};
    CBaseElement* oglav = sbornik.AddOglav('S');
    CTable* table = sbornik.AddTable();
    table->SetIzmeritel("100 м3");
    CGeneralPartName* head = table->AddGeneralPartName();
    CNorma* norma = table->AddNorma();
    // Region 1 goes in before region 0, so the ascending walk checked below cannot be the order of
    // insertion.
    norma->SetRegionPrices(1, {{EPriceType::PrPZ, 12.5L}});
    norma->SetRegionPrices(0, {{EPriceType::PrZtm, 3}});
    CResource* resource = norma->AddResource();
    resource->SetKod("101-0001");

    EXPECT_EQ(sbornik.GetTypeSbornik(), 1);
    EXPECT_EQ(sbornik.GetRayonCount(), 2);
    EXPECT_EQ(static_cast<COglav*>(oglav)->GetTypeOglav(), 'S');
    EXPECT_EQ(oglav->GetParent(), &sbornik);
    EXPECT_EQ(table->GetSbornik(), &sbornik);
    EXPECT_EQ(sbornik.GetElements(), (VElementSbor{oglav, table}));
    EXPECT_EQ(table->GetElements(), (VTableElements{head, norma}));
    EXPECT_EQ(head->GetTable(), table);
    EXPECT_EQ(norma->GetTable(), table);
    EXPECT_EQ(resource->GetNorma(), norma);
    // A resource knows its norm through GetNorma only; its general parent stays null, while the
    // heading above has the collection as parent.
    EXPECT_EQ(resource->GetParent(), nullptr);
    // The norm holds no region names itself: they come from the collection's region list, reached
    // through the table.
    EXPECT_EQ(norma->GetRayonName(1), Str::CStr("Тверь"));
    EXPECT_EQ(norma->GetRayonKod(0), Str::CStr("77"));
    // Prices walk in ascending region index.
    std::vector<int> regions;
    for (const auto& [i, prices] : norma->GetPrices())
        regions.push_back(i);
    EXPECT_EQ(regions, (std::vector<int>{0, 1}));
    EXPECT_EQ(norma->GetRegionPrices(1).at(EPriceType::PrPZ), 12.5L);
    EXPECT_FALSE(norma->HasMassa());
    norma->SetMassa("1,2");
    EXPECT_TRUE(norma->HasMassa());

    // The copy is a separate list holding the same pointers, hence equal content at a different
    // address.
    VElementSbor* copy = new VElementSbor(sbornik.GetElementsCopy());
    EXPECT_EQ(*copy, sbornik.GetElements());
    EXPECT_NE(copy, &sbornik.GetElements());
    delete copy; // the elements stay the collection's
    EXPECT_EQ(sbornik.GetElements().size(), 2u);
}

TEST(PrintSborModel, ErrorTexts)
{
    CSbornik sbornik;
    CTable* table = sbornik.AddTable();
    CNorma* norma = table->AddNorma();
    // Prices stored for a region do not add it to the collection's region list. The norm has
    // entries 0 and 1 here, yet asking for the name of region 0 still fails.
    norma->SetRegionPrices(0, {});
    norma->SetRegionPrices(1, {});
    // The next objects break the chain at one link each: this norm has no table, and the table
    // after it has no collection, so the norm under it fails one step later.
    CNorma loose;
    CTable lone;
    CNorma* underLone = lone.AddNorma();
    struct Row {
        const char* what;
        std::function<void()> call;
        Str::CStr text;
    };
    const Row rows[] = {
        {"no region chosen", [&] { norma->GetRayonName(0); }, "В списке с районами нет района с номером 0"},
        {"unknown region", [&] { norma->GetRayonKod(5); }, "В списке с районами нет района с номером 5"},
        {"norm without a table", [&] { loose.GetRayonName(0); }, "Норма не связана с таблицей"},
        {"table without a collection", [&] { underLone->GetRayonName(0); }, "Таблица не связана со сборником"},
        {"prices of an absent region", [&] { norma->GetRegionPrices(5); }, "Out Of Range"},
        {"copy of an absent region", [&] { norma->GetRegionPricesCopy(5); }, "Out Of Range"},
        {"contents kind 9", [&] { COglav().SetTypeOglav(9); }, "Неверно задано оглавление"},
        {"contents kind 1", [&] { COglav().SetTypeOglav(1); }, "Неверно задано оглавление"},
        {"contents kind 3", [&] { COglav().SetTypeOglav(3); }, "Неверно задано оглавление"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ErrorOf(row.call), row.text) << row.what;
    // A failed lookup must not create the region it missed, as operator[] of a std::map would.
    EXPECT_EQ(sbornik.GetRayonCount(), 0);
}

TEST(PrintSborModel, RefusedContentsKindLeavesTheListAsItWas)
{
    CSbornik sbornik;
    // The error must leave no half-made heading behind in the list.
    EXPECT_EQ(ErrorOf([&] { sbornik.AddOglav(9); }), Str::CStr("Неверно задано оглавление"));
    // A null element is ignored: no throw and no empty slot in the list.
    sbornik.AddElement(nullptr);
    EXPECT_TRUE(sbornik.GetElements().empty());
}

TEST(PrintSborModel, EveryElementIsDestroyedOnce)
{
    // The counter is global and keeps its value between runs in one process.
    destroyed = 0;
    {
        CSbornik sbornik;
        sbornik.AddElement(new CountedOglav);
        auto* table = new CountedTable;
        table->SetParent(&sbornik);
        sbornik.AddElement(table);
        auto* name = new CountedName;
        name->SetTable(table);
        table->GetElements().push_back(name);
        // The resources are plain objects and do not count; only the norm of each round does.
        for (int i = 0; i < 3; ++i)
            table->AddNorma()->AddResource();
        // Nothing may die while the tree is built, so the count after the block comes from the
        // collection's end alone. An element left alive would give fewer than 6.
        EXPECT_EQ(destroyed, 0);
    }
    // A node, a table, a general-part line and three norms.
    EXPECT_EQ(destroyed, 6);
}

TEST(PrintSborCResource, OrdersByTheBytesOfTheCodes)
{
    std::vector<PrintSbor::CResource> r = {{"а1"}, {"Я1"}, {"№5"}, {"C1"}, {"ё2"}, {"я2"}, {"А1"}, {"А"}};
    // Sorting by Unicode values would give another order: "ё" (U+0451) would follow "я" (U+044F),
    // and "№" (U+2116) would come last.
    std::sort(r.begin(), r.end());
    QStringList codes;
    for (const auto& x : r)
        codes << x.Kod;
    // 1251: Latin < "ё" (0xB8) < "№" (0xB9) < capitals < small letters; a prefix first.
    EXPECT_EQ(codes, QStringList({"C1", "ё2", "№5", "А", "А1", "Я1", "а1", "я2"}));
}
