// The machine collection's model: its kind, the price sets by region and
// their copies, the region codes, and the messages of what is missing.
#include "reports/enlarged/machines/SbornikMech.h"

#include <gtest/gtest.h>

using namespace PrintSbor;

namespace {

CPriceMach allKinds(long double base)
{
    CPriceMach p;
    for (int k = 0; k < kPriceTypeMachCount; ++k)
        p[EPriceTypeMach(k)] = base + k;
    return p;
}

QString failure(const std::function<void()>& f)
{
    try {
        f();
    } catch (const ModelError& e) {
        return e.Text();
    }
    return QStringLiteral("(none)");
}

} // namespace

TEST(SbornikMech, NewCollectionIsOfKindThreeAndEmpty)
{
    CSbornikMech m;
    EXPECT_EQ(m.GetTypeSbornik(), 3);
    EXPECT_TRUE(m.GetElementsCopy().empty());
}

TEST(SbornikMech, ElementsInOrderWithTheirKindsAndParent)
{
    CSbornikMech m;
    m.AddOglav('G');
    CGeneralPartName* head = m.AddGeneralPartName();
    CMachine* machine = m.AddMachine();
    const VElementSbor e = m.GetElementsCopy();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->GetType(), 0);
    EXPECT_EQ(e[1], head);
    EXPECT_EQ(e[1]->GetType(), 2);
    EXPECT_EQ(e[2], machine);
    EXPECT_EQ(e[2]->GetType(), 5);
    EXPECT_EQ(machine->GetParent(), &m);
}

// What is missing, as a table: the machine's region 2, the collection's region 2.
TEST(SbornikMech, MissingRegionsGiveTheirMessages)
{
    CSbornikMech m;
    m.GetRayons()[0] = {QStringLiteral("Первый"), QStringLiteral("01")};
    m.GetRayons()[1] = {QStringLiteral("Второй"), QStringLiteral("01-Т")};
    CMachine* machine = m.AddMachine();
    machine->SetRegionPrices(0, allKinds(1));
    machine->SetRegionPrices(1, allKinds(100));
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { machine->GetRegionPricesCopy(2); }, "Цены по району 2 отсутствуют"},
        {[&] { m.GetRayonKod(2); }, "В списке с районами нет района с номером 2"},
        {[&] { machine->GetRegionPricesCopy(-1); }, "Цены по району -1 отсутствуют"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure(c.call), QString::fromUtf8(c.message));
    EXPECT_EQ(m.GetRayonKod(1), QStringLiteral("01-Т"));
    EXPECT_EQ(m.GetRayonKod(0), QStringLiteral("01"));
}

TEST(SbornikMech, SetRegionPricesReplacesTheWholeSet)
{
    CMachine machine;
    machine.SetRegionPrices(0, allKinds(1));
    machine.SetRegionPrices(0, {{EPriceTypeMach::ptmAmort, 5}, {EPriceTypeMach::ptmSmetPrice, 7}});
    const CPriceMach p = machine.GetRegionPricesCopy(0);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p.at(EPriceTypeMach::ptmAmort), 5);
    EXPECT_EQ(p.at(EPriceTypeMach::ptmSmetPrice), 7);
}

TEST(SbornikMech, CopiesDoNotReachTheMachine)
{
    CMachine machine;
    machine.SetRegionPrices(1, {{EPriceTypeMach::ptmAmort, 5}});
    CPriceMach copy = machine.GetRegionPricesCopy(1);
    EXPECT_EQ(copy[EPriceTypeMach::ptmPerabaz], 0); // a missing kind reads 0 and is added to the copy
    copy[EPriceTypeMach::ptmAmort] = 9;
    EXPECT_EQ(copy.size(), 2u);
    const CPriceMach again = machine.GetRegionPricesCopy(1);
    EXPECT_EQ(again.size(), 1u);
    EXPECT_EQ(again.at(EPriceTypeMach::ptmAmort), 5);
}
