/*
 * Checks a header's keyed lines and what they take from the ending the header belongs to: the
 * current price level and a fallback number format. Lines are built by shapLine, stored with Set
 * and read back through the header. Level look-ups through 0 work only while the header is linked
 * to an ending; Reset cuts that link and SetKonzovka restores it.
 */
#include "core/CcExc.h"
#include "pricing/CcKonzovka.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace LocalSmetaCalculation;

CcShapLine shapLine(const char* kod, unsigned char digits)
{
    CcShapLine line;
    line.SetNaim("Сметная стоимость");
    line.SetEdIzm("руб.");
    line.SetKod(kod);
    line.SetDigits(digits);
    return line;
}

TEST(CcShapka, ANewHeaderIsEmptyAndUnlinked)
{
    CcShapka header;
    EXPECT_EQ(header.Count(), 0);
    EXPECT_EQ(header.GetKonzovka(), nullptr);
    EXPECT_EQ(header.GetMainLine(), -1);
    EXPECT_EQ(header.GetLevel(), 0);
    EXPECT_THROW(header.Get(1), CcExc_ShapkaOutOfRange);
}

TEST(CcShapka, LevelsOfALineFollowItsEnding)
{
    CcKonzovka ending;
    CcShapka& header = ending.GetShapka();
    CcShapLine& line = header.Set(3, shapLine("C1", 0));
    ending.SetLevel(2);
    // The line was stored before SetLevel(2), yet the value lands in level 2: the level is read at
    // access, not when the line is set.
    line.Value(1) = 120.5L;
    EXPECT_EQ(line.GetPrices(2).GetValue(1), 120.5L);
    EXPECT_FALSE(line.GetPrices(1).Contains(1));
    for (unsigned char wrong : {3, 100})
        EXPECT_THROW(line.GetPrices(wrong), CcExc_ShapLineWrongPriceLevel) << int(wrong);

    // Reset keeps the lines, empties their values and unlinks the ending.
    header.Reset();
    ASSERT_TRUE(header.Contains(3));
    EXPECT_EQ(header.Get(3).GetKod(), "C1");
    EXPECT_FALSE(header.Get(3).GetPrices(2).Contains(1));
    EXPECT_THROW(header.Get(3).GetPrices(0), CcExc_ShapLineWrongPriceLevel);
    header.SetKonzovka(&ending);
    EXPECT_NO_THROW(header.Get(3).GetPrices(0));
}

TEST(CcShapka, ValueTextByDigitsAndByTheEnding)
{
    CcKonzovka ending;
    ending.SetKonzType(3);
    CcShapka& header = ending.GetShapka();
    struct Case {
        unsigned char digits;
        long double value;
        const char* text;
    };
    // Digits are characters, counted from '0': '>' is 14 places past it and gives 14 decimals.
    // Both 0 and '?', one past '>', fall back to the ending's format. A zero value gives empty
    // text either way.
    const Case cases[] = {
        {'0', 1234.56L, "1 235"},        {'2', 1234.5L, "1 234.50"},
        {'>', 0.5L, "0.50000000000000"}, {'2', 0, ""},
        {0, 1234.5678L, "1 234.568"}, // the ending's three decimals
        {'?', 1234.5678L, "1 234.568"},  {0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.digits));
        const CcShapLine& line = header.Set(1, shapLine("S", c.digits));
        EXPECT_EQ(line.ValueText(c.value, 3, 1), c.text);
    }
    // The last argument drops the group separator: "1234.568", not "1 234.568".
    EXPECT_EQ(ending.ValueText(1234.5678L, 3, 1, true), "1234.568");
}

TEST(CcShapka, ACopyOwnsItsLinesAndTheWalkEnds)
{
    auto header = std::make_unique<CcShapka>();
    header->Set(2, shapLine("A", 0));
    header->Set(1, shapLine("B", 0));
    CcShapka copy;
    copy = *header;
    // Destroying the source first shows that the copied lines name the copy as owner. Keys were
    // set as 2, 1 but are walked in ascending order.
    header.reset();
    int key = 0;
    CcShapLine* line = nullptr;
    copy.First();
    ASSERT_TRUE(copy.Next(key, line));
    EXPECT_EQ(key, 1);
    EXPECT_EQ(line->GetOwner(), &copy);
    ASSERT_TRUE(copy.Next(key, line));
    EXPECT_EQ(line->GetKod(), "A");
    EXPECT_FALSE(copy.Next(key, line));
    EXPECT_EQ(key, 2) << "the outputs stay";
}

} // namespace
