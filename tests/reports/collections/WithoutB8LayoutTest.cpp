// The columns and the header rows of the collection form printed from the
// print model, against the column and header tables of the form as laid out
// by hand.

#include "reports/collections/WithoutB8Layout.h"

#include "reports/collections/PrintSborModel.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

using testing_support::u8;
using namespace nsPrintSbor::WithoutB8Layout;

namespace {

// Converts the literals to the string type ColumnList returns, so that whole vectors compare,
// order included.
std::vector<Str::CStr> keys(std::initializer_list<const char*> list)
{
    std::vector<Str::CStr> out;
    for (const char* k : list)
        out.push_back(k);
    return out;
}

} // namespace

TEST(WithoutB8Layout, TheColumnsOfEachKind)
{
    TShown defaults;
    TShown all;
    all.Zones = all.EI = all.Ztr = all.Ztm = all.Mass = true;
    TShown bare;
    // Workers' labour and mass are the two flags that start out on, so this leaves none of the
    // optional columns shown.
    bare.Ztr = bare.Mass = false;
    // Mass needs both its flag and kind 1: with everything shown, kind 0 still ends at 10_PrZtm.
    // Kind 2 has numbered keys of its own, 03_PrPZ where the other kinds have 04_PrPZ. Of the
    // flags Zones alone changes it: labour stays when switched off, and the unit, machinists'
    // labour and mass stay out when switched on.
    const struct {
        const char* what;
        int kind;
        TShown shown;
        std::vector<Str::CStr> columns;
    } cases[] = {
        {"kind 0, defaults", 0, defaults,
         keys({"01_KodOKP", "02_Naim", "04_PrPZ", "05_PrZPR", "06_PrEMVsego", "07_PrEMVTCHZPM", "08_PrNeuchtMat",
               "09_PrZtr"})},
        {"kind 0, everything shown: no mass", 0, all,
         keys({"01_KodOKP", "02_Naim", "02a_Zones", "03_EI", "04_PrPZ", "05_PrZPR", "06_PrEMVsego", "07_PrEMVTCHZPM",
               "08_PrNeuchtMat", "09_PrZtr", "10_PrZtm"})},
        {"kind 1, everything shown", 1, all,
         keys({"01_KodOKP", "02_Naim", "02a_Zones", "03_EI", "04_PrPZ", "05_PrZPR", "06_PrEMVsego", "07_PrEMVTCHZPM",
               "08_PrNeuchtMat", "09_PrZtr", "10_PrZtm", "11_Mass"})},
        {"kind 1, no labour, no mass", 1, bare,
         keys({"01_KodOKP", "02_Naim", "04_PrPZ", "05_PrZPR", "06_PrEMVsego", "07_PrEMVTCHZPM", "08_PrNeuchtMat"})},
        {"kind 2 ignores the show parameters", 2, bare, keys({"01_KodOKP", "02_Naim", "03_PrPZ", "04_PrZtr"})},
        {"kind 2 with zones", 2, all, keys({"01_KodOKP", "02_Naim", "02a_Zones", "03_PrPZ", "04_PrZtr"})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnList(c.kind, c.shown), c.columns) << c.what;
}

TEST(WithoutB8Layout, ThreeHeaderRowsOfAnOrdinaryCollection)
{
    TShown shown;
    shown.Zones = true;
    const std::vector<Str::CStr> columns = ColumnList(0, shown);
    // Each expected cell gives its first column, the number of columns it spans, the keys of those
    // columns run together, its text and a mark for joining downwards. In these three rows a 1
    // stands on a text whose cell goes on below, a 2 on the empty cells that continue it, and a 0
    // on a cell of one row.
    const std::vector<std::vector<THeadCell>> rows = HeadRows(0, columns);
    ASSERT_EQ(rows.size(), 3u);
    // Columns: 0 code, 1 name, 2 zones, 3 direct costs, 4 wages, 5 machines,
    // 6 machinists, 7 materials, 8 workers' labour.
    const std::vector<THeadCell> row1{
        {0, 1, "01_KodOKP", u8("Номера расценок"), 1},
        {1, 1, "02_Naim", u8("Наименование и характеристика строительных работ и конструкций"), 1},
        {2, 1, "02a_Zones", u8("Территориальные районы и подрайоны"), 1},
        {3, 1, "04_PrPZ", u8("Прямые затраты, руб."), 1},
        {4, 4, "05_PrZPR06_PrEMVsego07_PrEMVTCHZPM08_PrNeuchtMat", u8("В том числе, руб."), 0},
        {8, 1, "09_PrZtr", u8("Затраты труда рабочих, чел.-ч"), 1}};
    EXPECT_EQ(rows[0], row1);
    // The group over columns 4 to 7 splits here into 1 + 2 + 1: wages, the two machine columns
    // under one heading, and materials. The columns outside the group repeat their keys with an
    // empty text and the mark 2, so each row still covers all nine columns.
    const std::vector<THeadCell> row2{{0, 1, "01_KodOKP", {}, 2},
                                      {1, 1, "02_Naim", {}, 2},
                                      {2, 1, "02a_Zones", {}, 2},
                                      {3, 1, "04_PrPZ", {}, 2},
                                      {4, 1, "05_PrZPR", u8("оплата труда рабочих"), 1},
                                      {5, 2, "06_PrEMVsego07_PrEMVTCHZPM", u8("эксплуатация машин"), 1},
                                      {7, 1, "08_PrNeuchtMat", u8("материалы"), 0},
                                      {8, 1, "09_PrZtr", {}, 2}};
    EXPECT_EQ(rows[1], row2);
    // The last row has one cell for each column. Code and name do not continue from above: they
    // get a second text, about the materials not counted in the rates, while zones, direct costs,
    // wages and labour run on to the bottom.
    const std::vector<THeadCell> row3{
        {0, 1, "01_KodOKP", u8("Коды неучтенных материалов"), 0},
        {1, 1, "02_Naim", u8("Наименование и характеристика неучтенных расценками материалов, единица измерения"), 0},
        {2, 1, "02a_Zones", {}, 2},
        {3, 1, "04_PrPZ", {}, 2},
        {4, 1, "05_PrZPR", {}, 2},
        {5, 1, "06_PrEMVsego", u8("всего"), 0},
        {6, 1, "07_PrEMVTCHZPM", u8("в т.ч. оплата труда машинистов"), 0},
        {7, 1, "08_PrNeuchtMat", u8("расход неучтенных материалов"), 0},
        {8, 1, "09_PrZtr", {}, 2}};
    EXPECT_EQ(rows[2], row3);
}

TEST(WithoutB8Layout, TheMountingNameAndTheLabourAndMassColumns)
{
    TShown shown;
    shown.Ztm = true;
    // Mass is on by default, so kind 1 with machinists' labour gives ten columns, 0 to 9. Four of
    // them share one cell in the top row, which leaves seven cells and puts machinists' labour at
    // cell 5 though its column is 8.
    const std::vector<std::vector<THeadCell>> rows = HeadRows(1, ColumnList(1, shown));
    ASSERT_EQ(rows.size(), 3u);
    // code, name, direct costs, the joined four, workers' and machinists' labour, mass
    ASSERT_EQ(rows[0].size(), 7u);
    EXPECT_EQ(rows[0][1].Text, u8("Наименование и характеристика монтажных работ и оборудования"));
    EXPECT_EQ(rows[0][5], (THeadCell{8, 1, "10_PrZtm", u8("Затраты труда ма-шинистов,чел.-ч"), 1}));
    EXPECT_EQ(rows[0][6], (THeadCell{9, 1, "11_Mass", u8("Масса оборудования, т"), 1}));
    EXPECT_EQ(rows[2].back(), (THeadCell{9, 1, "11_Mass", {}, 2}));
}

TEST(WithoutB8Layout, OneHeaderRowOfACommissioningCollection)
{
    TShown shown;
    shown.Zones = true;
    // Kind 2 has no group of cost columns, so a single row carries all the texts, one cell for
    // each of the five columns.
    const std::vector<std::vector<THeadCell>> rows = HeadRows(2, ColumnList(2, shown));
    ASSERT_EQ(rows.size(), 1u);
    const std::vector<THeadCell> row{
        {0, 1, "01_KodOKP", u8("Шифр расценки"), 0},
        {1, 1, "02_Naim", u8("Наименование и техническая характеристика оборудования"), 1},
        {2, 1, "02a_Zones", u8("Территориальные районы и подрайоны"), 1},
        {3, 1, "03_PrPZ", u8("Прямые затраты\n(оплта труда пусконаладочного персонала), руб."), 0},
        {4, 1, "04_PrZtr", u8("Затраты труда, чел.-ч"), 0}};
    EXPECT_EQ(rows[0], row);
}

TEST(WithoutB8Layout, TheCodeOfAResourceLine)
{
    // The position of the dash does not decide alone: in "101-0002" it is the fourth character
    // too, yet it stays because the code has no leading letter. "С101-0002" loses its letter and
    // keeps its dash, as its fourth character is "1". A code that is empty or starts with a digit
    // comes back unchanged.
    const struct {
        const char* code;
        const char* printed;
    } cases[] = {{"Х01-0001", "010001"},
                 {"х01-0001", "010001"},
                 {"Х012-0001", "012-0001"},
                 {"Х01", "01"},
                 {"С101-0002", "101-0002"},
                 {"101-0002", "101-0002"},
                 {"", ""},
                 {"Х-1", "-1"}};
    // "Х01-0001": the dash as fourth character goes, then the letter; "Х012-0001":
    // the fourth character is "2", so no dash goes; "Х-1" is too short.
    for (const auto& c : cases)
        EXPECT_EQ(ResourceCodeText(u8(c.code)), u8(c.printed)) << c.code;
}

TEST(WithoutB8Layout, MarkedLinesTheMassAndTheValueColumn)
{
    PrintSbor::CSbornik model;
    PrintSbor::CTable* table = model.AddTable();
    PrintSbor::CNorma* norm = table->AddNorma();
    EXPECT_FALSE(HasResourceLines(*norm, false)) << "no lines";
    // Both lines count as marked, one with a small and one with a capital Cyrillic С. Their
    // amounts differ so that the mass shows which line it came from.
    const struct {
        const char* code;
        const char* rashod;
    } lines[] = {{"с999-9999", "1.5"}, {"С999-0001", "2.5"}};
    for (const auto& l : lines) {
        PrintSbor::CResource* r = norm->AddResource();
        r->SetKod(u8(l.code));
        r->SetRashod(u8(l.rashod));
    }
    EXPECT_TRUE(IsMarkedResource(u8("с999-9999"))) << "any letter case";
    EXPECT_FALSE(IsMarkedResource(u8("C999-9999"))) << "a Latin C is no marker";
    EXPECT_TRUE(HasResourceLines(*norm, false));
    // With true as second argument marked lines do not count, so a norm holding nothing else
    // reports no resource lines. "С999-0001" has to be recognised as well for this to hold, so the
    // part after the dash need not be 9999.
    EXPECT_FALSE(HasResourceLines(*norm, true)) << "every line marked";
    // The amounts are not added up: the mass becomes 1.5 from the first marked line, neither 2.5
    // nor 4.
    MoveMarkedResource(*norm);
    EXPECT_EQ(norm->GetMassa(), u8("1.5")) << "the first marked line";
    // One unmarked line is enough to turn the answer to true, whatever marked lines stand beside
    // it.
    norm->AddResource()->SetKod(u8("С101-0002"));
    EXPECT_TRUE(HasResourceLines(*norm, true));

    PrintSbor::CNorma* plain = table->AddNorma();
    // A mass set beforehand shows that a norm without a marked line keeps its value and is not
    // cleared.
    plain->SetMassa(u8("7"));
    plain->AddResource()->SetKod(u8("С101-0002"));
    MoveMarkedResource(*plain);
    EXPECT_EQ(plain->GetMassa(), u8("7")) << "unchanged without a marked line";

    // Kinds 0 and 2 share the materials column. Kind 4 has no column and gives an empty key, which
    // a caller has to expect.
    const struct {
        unsigned char kind;
        const char* column;
    } columns[] = {{0, "08_PrNeuchtMat"}, {1, "06_PrEMVsego"}, {2, "08_PrNeuchtMat"}, {3, "05_PrZPR"}, {4, ""}};
    // The kind is an unsigned char, so the cast makes a failure print a number and not a
    // character.
    for (const auto& c : columns)
        EXPECT_EQ(ResourceValueColumn(c.kind), u8(c.column)) << int(c.kind);
}
