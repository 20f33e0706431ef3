/*
 * Checks the text helpers of the region workbook, mostly as tables of input and expected output:
 * region names, table titles, norm codes and names, prices, and the split of regions into sheets.
 * The price lookup is also checked for the difference between a price that is missing, which gives
 * empty text, and a region that is missing, which is an error. The sheet tests generate region
 * codes and compare the index range and name of the sheets that come back.
 */
#include "reports/collections/RegionWorkbookTexts.h"

#include <gtest/gtest.h>

using namespace PrintSbor;
using namespace PrintSbor::RegionWorkbook;

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

} // namespace

TEST(RegionWorkbookTexts, ShortRayonName)
{
    // In these cases the part up to the colon and the part from the comma are cut, then the outer
    // blanks: "01: Москва, 1 зона" loses "01:" and ", 1 зона".
    const TextCase cases[] = {
        {"01: Москва, 1 зона", "Москва"},
        {"  Тверь  ", "Тверь"},
        {"Район:  Ржев ", "Ржев"},
        {"Клин, II зона", "Клин"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortRayonName(c.in), Str::CStr(c.out)) << c.in;
}

TEST(RegionWorkbookTexts, NormalizeTableTitle)
{
    // The letter in "Таблица А." stays because no digit follows it, while the double blank later
    // in that title shrinks to one.
    const TextCase cases[] = {
        // A letter before the digits goes; "~" is shown as ".".
        {"Таблица Т01-001. Бетон~1", "Таблица 01-001. Бетон.1"},
        // A code that starts with a digit loses the blank before it.
        {"Таблица 01-001. Бетон", "Таблица01-001. Бетон"},
        {"Таблица А. Бетон  тяжелый", "Таблица А. Бетон тяжелый"},
        {"5 шт", "5 шт"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeTableTitle(c.in), Str::CStr(c.out)) << c.in;
}

TEST(RegionWorkbookTexts, NormaCodeAndName)
{
    EXPECT_EQ(NormaCodeText("Е01-01-001-01"), Str::CStr("01-01-001-01"));
    EXPECT_EQ(NormaCodeText("01-01-001-01"), Str::CStr("01-01-001-01"));
    EXPECT_EQ(NormaCodeText(""), Str::CStr(""));
    // Both angle brackets become a straight double quote, and the tab goes without leaving a
    // blank.
    EXPECT_EQ(NormaNameText("Бетон <тяжелый>\tB15"), Str::CStr("Бетон \"тяжелый\"B15"));
}

TEST(RegionWorkbookTexts, PriceTexts)
{
    // Zero prints as empty text, not "0,00". Other values get two decimals after a comma and
    // blanks between thousands. The fractions used are exact in binary, so rounding plays no part.
    const struct {
        long double value;
        const char* text;
    } cases[] = {{0, ""}, {1234.5L, "1 234,50"}, {1234567.5L, "1 234 567,50"}, {0.5L, "0,50"}, {7, "7,00"}};
    for (const auto& c : cases)
        EXPECT_EQ(PriceText(c.value), Str::CStr(c.text)) << double(c.value);

    // Region 0 has a single price type, and region 1 is present without prices. Both gaps read as
    // empty text; only region 7, absent from the map, throws.
    const CRayonPrice prices{{0, {{EPriceType::PrPZ, 1234.5L}}}, {1, {}}};
    EXPECT_EQ(GetPriceText(prices, EPriceType::PrPZ, 0), Str::CStr("1 234,50"));
    EXPECT_EQ(GetPriceText(prices, EPriceType::PrZtm, 0), Str::CStr(""));
    EXPECT_EQ(GetPriceText(prices, EPriceType::PrPZ, 1), Str::CStr(""));
    try {
        GetPriceText(prices, EPriceType::PrPZ, 7);
        FAIL() << "no error";
    } catch (const ModelError& e) {
        EXPECT_EQ(e.Text(), Str::CStr("Ошибка при чтении стоимостных показателей по району 7"));
    }
}

TEST(RegionWorkbookTexts, SheetSplit)
{
    // Codes count from 1 but sheet bounds from 0, so the sheet 0 to 24 is named "R1 ... R25".
    auto codes = [](int n) {
        std::vector<Str::CStr> out;
        for (int i = 1; i <= n; ++i)
            out.push_back("R" + QString::number(i));
        return out;
    };
    struct Case {
        int regions;
        int perSheet;
        // First region index, last region index (inclusive) and sheet name.
        std::vector<std::tuple<int, int, const char*>> sheets;
    };
    // A single sheet gets the general name; several are named by their first and last codes, or by
    // one code if they hold one region. 60 regions by 25 leave 10 for the third sheet, 50 to 59.
    const Case cases[] = {
        {25, 25, {{0, 24, "Расценки"}}},
        {26, 25, {{0, 24, "R1 ... R25"}, {25, 25, "R26"}}},
        {60, 25, {{0, 24, "R1 ... R25"}, {25, 49, "R26 ... R50"}, {50, 59, "R51 ... R60"}}},
        // Below 1 reads as 25.
        {26, 0, {{0, 24, "R1 ... R25"}, {25, 25, "R26"}}},
        {3, -4, {{0, 2, "Расценки"}}},
        {3, 1, {{0, 0, "R1"}, {1, 1, "R2"}, {2, 2, "R3"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regions);
        const auto sheets = SplitSheets(codes(c.regions), c.perSheet);
        // Must stop the test on a mismatch, as the loop below indexes both lists by the same
        // number.
        ASSERT_EQ(sheets.size(), c.sheets.size());
        for (size_t i = 0; i < sheets.size(); ++i) {
            EXPECT_EQ(sheets[i].First, std::get<0>(c.sheets[i]));
            EXPECT_EQ(sheets[i].Last, std::get<1>(c.sheets[i]));
            EXPECT_EQ(sheets[i].Name, Str::CStr(std::get<2>(c.sheets[i])));
        }
    }
}

TEST(RegionWorkbookTexts, SheetNameMetAgainKeepsBothSheets)
{
    // One region per sheet makes the name equal the code. Repeats are counted per name, not per
    // position: the fourth sheet is the third "77" and gets "(3)".
    const auto sheets = SplitSheets({"77", "77", "50", "77"}, 1);
    std::vector<Str::CStr> names;
    for (const auto& s : sheets)
        names.push_back(s.Name);
    EXPECT_EQ(names, (std::vector<Str::CStr>{"77", "77 (2)", "50", "77 (3)"}));
}
