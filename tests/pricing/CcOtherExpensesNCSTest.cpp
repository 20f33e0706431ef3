/*
 * Checks the per-level expense item, the table of its unit texts and the list that holds such
 * items by code. The item tests write one of two price levels and read both back, so a value
 * landing in the wrong level shows up. The list tests fill one list step by step, each step
 * relying on what the earlier ones stored, and end with a walk and a copy.
 */
#include "pricing/CcOtherExpensesNCS.h"

#include "core/CcExc.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace LocalSmetaCalculation;

// The name is built from the id, so two items with different codes also differ in name and a
// mix-up shows in either field.
CcOtherExpensesNCS item(const char* id)
{
    CcOtherExpensesNCS i;
    i.SetId(id);
    i.SetNaim(Str::CStr("Затрата ") + id);
    return i;
}

TEST(CcOtherExpensesNCS, LevelsAddressTheirOwnMembers)
{
    CcOtherExpensesNCS i;
    EXPECT_EQ(i.GetUnit(1), 0);
    // The setters take the value first and the level second: this stores 5 at level 2, and level 1
    // must still read 0.
    i.SetValue(5, 2);
    EXPECT_EQ(i.GetValue(2), 5.0L);
    EXPECT_EQ(i.GetValue(1), 0.0L);
    i.SetUnit(kUnitPercent, 1);
    i.SetPrice(12.5L, 1);
    i.SetFormula("A*B", 2);
    EXPECT_EQ(i.GetUnit(1), kUnitPercent);
    EXPECT_EQ(i.GetUnit(2), 0);
    EXPECT_EQ(i.GetPrice(1), 12.5L);
    EXPECT_EQ(i.GetPrice(2), 0.0L);
    EXPECT_EQ(i.GetFormula(2), "A*B");
    EXPECT_TRUE(i.GetFormula(1).isEmpty());
    i.Clear();
    EXPECT_EQ(i, CcOtherExpensesNCS());
}

// A level other than 1 or 2 throws before anything changes, naming the operation.
TEST(CcOtherExpensesNCS, WrongLevelsThrowNamingTheOperation)
{
    CcOtherExpensesNCS i = item("0008");
    i.SetValue(3, 1);
    // The item has an id, a name and a value at level 1 by now, so a failed call that changed or
    // cleared one of them would break the comparison with this copy.
    const CcOtherExpensesNCS before = i;
    const struct {
        const char* operation;
        std::function<void()> call;
    } cases[] = {
        {"CcOtherExpensesNCS::SetUnit", [&] { i.SetUnit(1, 3); }},
        {"CcOtherExpensesNCS::GetUnit", [&] { i.GetUnit(0); }},
        {"CcOtherExpensesNCS::SetValue", [&] { i.SetValue(9, 0); }},
        {"CcOtherExpensesNCS::GetValue", [&] { i.GetValue(100); }},
        {"CcOtherExpensesNCS::SetPrice", [&] { i.SetPrice(9, 3); }},
        {"CcOtherExpensesNCS::GetPrice", [&] { i.GetPrice(0); }},
        {"CcOtherExpensesNCS::SetFormula", [&] { i.SetFormula("x", 255); }},
        {"CcOtherExpensesNCS::GetFormula", [&] { i.GetFormula(3); }},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // ADD_FAILURE records the miss and lets the loop go on to the remaining operations;
            // FAIL would leave the test here.
            ADD_FAILURE() << "nothing thrown by " << c.operation;
        } catch (const CcExc_CalcWrongPriceLevel& e) {
            EXPECT_EQ(e.GetText(), QString::fromUtf8("Некорректный уровень цен."));
            EXPECT_EQ(e.GeneralText(), QString::fromUtf8("Ошибка в расчетном модуле локальной сметы!"));
            const QStringList place = e.PlaceText().split(u'\n');
            // An ASSERT, because the three elements are indexed right below and a shorter list
            // must not get that far.
            ASSERT_EQ(place.size(), 3) << c.operation;
            EXPECT_TRUE(place[0].startsWith(QString::fromUtf8("Дата сборки: "))) << c.operation;
            EXPECT_EQ(place[1], c.operation);
            EXPECT_TRUE(place[2].startsWith("CcOtherExpensesNCS.cpp:")) << place[2].toStdString();
        }
        EXPECT_EQ(i, before) << c.operation;
    }
}

TEST(CcOtherExpensesNCS, UnitCodesByExactText)
{
    const struct {
        const char* text;
        unsigned char code;
    } cases[] = {{"%", 1},        {"руб.", 2}, {"тыс. руб.", 3}, {"индекс", 4}, {"коэф.", 5},
                 {"тыс.руб.", 0}, {"руб", 0},  {" %", 0},        {"", 0},       {"Индекс", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(OtherExpensesUnitCode(c.text), c.code) << c.text;
        // Code 0 stands for every text that is not matched exactly, so it has no single text to be
        // turned back into.
        if (c.code != 0) {
            EXPECT_EQ(OtherExpensesUnitText(c.code), QString::fromUtf8(c.text));
        }
    }
    EXPECT_TRUE(OtherExpensesUnitText(0).isEmpty());
    EXPECT_TRUE(OtherExpensesUnitText(6).isEmpty());
}

TEST(CcOtherExpensesNCS_List, ItemsByCodeInOrder)
{
    CcOtherExpensesNCS_List list;
    list.Add(item("0014"));
    list.Add(item("0008"));
    CcOtherExpensesNCS replaced = item("0011");
    list.Add(replaced);
    replaced.SetNaim("второй");
    // The same code again replaces the stored item instead of adding a second one, which is why
    // the count stays 3.
    list.Add(replaced);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get("0011").GetNaim(), "второй");

    // Get of a missing code stores nothing; GetOrCreate stores an item without a code.
    EXPECT_EQ(list.Get("0020"), CcOtherExpensesNCS());
    EXPECT_FALSE(list.Exists("0020"));
    list.GetOrCreate("0020").SetValue(4, 1);
    EXPECT_TRUE(list.Exists("0020"));
    EXPECT_TRUE(list.Get("0020").GetId().isEmpty());
    EXPECT_EQ(list.Get("0020").GetValue(1), 4.0L);

    // The key is the first argument, not the item's own id: "0001" now holds an item whose id is
    // another text.
    list.Set("0001", item("другой"));
    EXPECT_EQ(list.Get("0001").GetId(), "другой");

    std::vector<Str::CStr> codes;
    Str::CStr code;
    CcOtherExpensesNCS visited;
    // First puts the walk at the start, and each Next then fills both arguments. The codes come
    // out in ascending order, not in the order of adding.
    list.First();
    while (list.Next(code, visited))
        codes.push_back(code);
    EXPECT_EQ(codes, (std::vector<Str::CStr>{"0001", "0008", "0011", "0014", "0020"}));
    EXPECT_FALSE(list.Next(code, visited));
    // A Next that finds nothing leaves the code as it was, here the last one visited.
    EXPECT_EQ(code, "0020");

    CcOtherExpensesNCS_List copy = list;
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(copy.Count(), 5);
}

} // namespace
