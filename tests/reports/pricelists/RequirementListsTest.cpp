// The requirement lists "PotrebResurs" and "PotrebResursEh" over resource
// calculations made by hand with the price types of a base of kind "G": the
// price texts and grades as tables, documents read back row by row.

#include "reports/pricelists/CtOutResPotreb.h"
#include "reports/pricelists/CtOutResPotrebEx.h"
#include "reports/pricelists/RtfText.h"

#include "platform/ui/Feedback.h"
#include "pricing/CcResCalc.h"
#include "pricing/PricingTestSupport.h"
#include "support/TestUi.h"

#include <functional>

#include <gtest/gtest.h>

using namespace LocalSmetaCalculation;
using pricelist_test::rowWith;
using pricelist_test::RtfCell;
using pricelist_test::tableRows;
using testing_support::u8;

namespace {

using ReqRows = std::vector<std::vector<RtfCell>>;

QStringList rowTexts(const std::vector<RtfCell>& row)
{
    return pricelist_test::texts(row);
}

// One resource to put into a calculation. The code is the text given to the resource, while tip,
// sbor, tabl and poz make the key it is stored under, so two lines may share a code and still be
// two resources. The values c1, c2 and c6 become price components 1, 2 and 6.
struct Line {
    const char* code; // letter, collection, "-", table (and "-" position)
    const char* tip;
    const char* sbor;
    const char* tabl;
    const char* poz;
    const char* name;
    long double c1, c2, c6;
    bool equipment = false;
};

// Fills a calculation with the given lines under the price types of the pricing test support. With
// apart set, equipment is listed under its own heading; otherwise it stays among the materials. An
// empty list still sets the price types and flags, which is how the test of an empty calculation
// uses it.
void fill(CcResCalc& calc, std::initializer_list<Line> lines, bool apart = false)
{
    calc.SetResourcePriceTypes(pricing_test::gesnPriceTypes());
    calc.GetDefPriceTypes() = pricing_test::defaultPriceTypes();
    calc.SetResCalcFlags(false, apart);
    for (const Line& l : lines) {
        const CcKodSplit key = pricing_test::split(l.tip, l.sbor, l.tabl, l.poz);
        CcResource r;
        r.SetResCalc(&calc);
        r.Set(u8(l.code), key, "т", "", 1, false, 0);
        r.SetNaim(u8(l.name));
        r.SetEquipmentFlag(l.equipment);
        // The prices are written through the reference SetResource returns, the stored resource,
        // because r is a local that ends with this pass of the loop.
        CcResource& stored = calc.SetResource(key, r);
        CcPrices& prices = stored.EditCalcPrices(1);
        prices.SetValue(1, l.c1);
        prices.SetValue(2, l.c2);
        prices.SetValue(6, l.c6);
    }
}

// A list form whose parameter step is answered by the test: EditParams applies the edit function
// to the form's parameters and returns true. The form's own constructors are inherited, so the
// template fits both requirement lists.
template <class Form> class EditedList final : public Form {
public:
    using Form::Form;
    bool EditParams() override
    {
        // The function is optional, and calling an empty std::function would throw.
        if (edit)
            edit(this->Params);
        return true;
    }
    std::function<void(CtFrmParameters&)> edit;
};

// Everything one printed list needs, with the result kept for checks after the run. The order of
// the members matters: doc is built from dir, so dir must be declared before it. A test that
// prints two lists to compare uses two of these, because a second print on the same object writes
// to the same path and replaces text.
struct ListRun {
    testing_support::TempDir dir;
    testing_support::ScopedScriptedUi ui;
    ui::Feedback feedback;
    CcSmeta smeta;
    QString doc = dir.file("potreb.rtf");
    QString text;

    // Runs the form on the calculation and reads the saved document back. The table rows are
    // returned, and the whole text stays in the member text for what lies outside the cells, such
    // as titles. A failed Run is recorded as a test failure, but the reading still goes on.
    template <class Form> ReqRows print(CcResCalc& calc, const std::function<void(CtFrmParameters&)>& edit = {})
    {
        smeta.GetSmetaInfo().SetRayon(u8("Район 01"));
        EditedList<Form> form(feedback, doc, &calc, &smeta);
        form.edit = edit;
        EXPECT_TRUE(form.Run());
        text = pricelist_test::documentText(doc);
        return tableRows(text);
    }
};

void setFlag(CtFrmParameters& p, const char* key)
{
    p.Params().Get(key).SetBool(true);
}

// Workers' labour, machinists' labour, a machine, two materials (one of them
// equipment by its flag).
void mixed(CcResCalc& calc, bool apart)
{
    fill(calc,
         {{"З1-1", "З", "1", "1", "", "Рабочий", 9.62L, 0, 0},
          {"З1000-2", "З", "1000", "2", "", "Машинист", 12.0L, 0, 0},
          {"Х1-3", "Х", "1", "3", "", "Кран", 150.5L, 40.0L, 0},
          {"С1-4", "С", "1", "4", "", "Цемент", 1234.5L, 1000.0L, 1100.0L},
          {"С1-5", "С", "1", "5", "", "Насос", 0.0L, 0.0L, 0.0L, true}},
         apart);
}

} // namespace

TEST(RequirementList, PriceTextsCodesAndComponents)
{
    // Only an exact zero gives an empty text. The value 0.004 rounds to zero kopecks but is still
    // printed as 0,00, so the choice depends on the value before rounding. Thousands are set apart
    // by a space and the decimal sign is a comma.
    const struct {
        long double value;
        const char* text;
    } prices[] = {
        {0.0L, ""}, {0.004L, "0,00"}, {1234567.891L, "1 234 567,89"}, {123.456L, "123,46"}, {1234.5L, "1 234,50"}};
    for (const auto& c : prices)
        EXPECT_EQ(pricelists::RequirementPriceText(c.value), QString(c.text)) << double(c.value);
    // With the fourth column true the letter is dropped, and for the machine type the dash too:
    // Х1-3 becomes 13, while С1-4 becomes 1-4. With it false the code stays as it is, even for a
    // machine.
    const struct {
        const char* code;
        unsigned char type;
        bool gesn;
        const char* text;
    } codes[] = {{"Х1-3", pricing_test::kTypeI, true, "13"},
                 {"С1-4", pricing_test::kTypeM, true, "1-4"},
                 {"З1-1", pricing_test::kTypeG, true, "1-1"},
                 {"С1-4", 0, true, "1-4"},
                 {"Х1-3", pricing_test::kTypeI, false, "Х1-3"}};
    for (const auto& c : codes)
        EXPECT_EQ(pricelists::RequirementCode(u8(c.code), c.type, c.gesn), u8(c.text)) << c.code;
}

TEST(RequirementList, KindsPricesAndTheRegion)
{
    CcResCalc calc;
    mixed(calc, false);
    ListRun run;
    const ReqRows rows = run.print<CtOutResPotreb>(calc);
    // The rows below are taken by index, so the test has to stop here when the header is
    // incomplete.
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rowTexts(rows[0]),
              QStringList({"Код ресурса", "Наименование", "Единица измерения", "Цены по районам (зонам), руб"}));
    // The first header cell is merged downwards: it opens the merge in row 0 and continues it in
    // rows 1 and 2.
    EXPECT_TRUE(rows[0][0].mergeFirst && rows[1][0].mergeNext && rows[2][0].mergeNext);
    EXPECT_EQ(rows[1].back().text, u8("Район 01"));
    EXPECT_EQ(rowTexts(rows[2]).mid(3), QStringList({"Сметная", "Отпускная"}));
    // Labour, machinists, machines, materials; the machine's release price is component 2, the
    // material's (the default type of kind 4) component 6.
    QStringList order;
    // Row numbers are collected in the order the headings and names should appear, then checked to
    // rise strictly. A text after the first that is not found gives -1, which is not above any
    // earlier number, so a missing row fails the loop as well.
    for (const char* t : {"Затраты труда рабочих-строителей", "Рабочий", "Затраты труда машинистов", "Машинист",
                          "Машины и механизмы", "Кран", "Материальные ресурсы", "Цемент", "Насос"})
        order << QString::number(rowWith(rows, u8(t)));
    const QStringList at = order;
    for (int i = 1; i < at.size(); ++i)
        EXPECT_LT(at[i - 1].toInt(), at[i].toInt()) << order.join(' ').toStdString();
    EXPECT_EQ(rowTexts(rows[size_t(rowWith(rows, "Кран"))]), QStringList({"13", "Кран", "т", "150,50", "40,00"}));
    // The cement has 1000 in component 2 and 1100 in component 6, so the last cell tells which of
    // the two was taken.
    EXPECT_EQ(rowTexts(rows[size_t(rowWith(rows, "Цемент"))]),
              QStringList({"1-4", "Цемент", "т", "1 234,50", "1 100,00"}));
    // The pump's prices are all zero, so both price cells are empty, but the row itself is still
    // printed.
    EXPECT_EQ(rowTexts(rows[size_t(rowWith(rows, "Насос"))]), QStringList({"1-5", "Насос", "т", "", ""}));
    // The flag of the pump has no effect on the layout here, because the calculation was filled
    // with apart false: the pump stands among the materials without a heading of its own.
    EXPECT_EQ(rowWith(rows, "Оборудование"), -1);
}

TEST(RequirementList, EquipmentApartNoPricesAndTheDash)
{
    CcResCalc calc;
    mixed(calc, true);
    ListRun run;
    // Two parameters change the pump's row: its zero prices are shown as dashes instead of empty
    // cells, and its code keeps the letter, С1-5 and not 1-5.
    const ReqRows rows = run.print<CtOutResPotreb>(calc, [](CtFrmParameters& p) {
        setFlag(p, "SbrnShowDeficeInsteadtZero");
        p.Params().Get("UseGESNKodes").SetBool(false);
    });
    const int equipment = rowWith(rows, "Оборудование"), pump = rowWith(rows, "Насос");
    EXPECT_GT(equipment, rowWith(rows, "Цемент"));
    EXPECT_GT(pump, equipment) << "the equipment only under its own heading";
    EXPECT_EQ(run.text.count(u8("Насос")), 1);
    EXPECT_EQ(rowTexts(rows[size_t(pump)]), QStringList({"С1-5", "Насос", "т", "-", "-"}));

    ListRun bare;
    CcResCalc other;
    mixed(other, false);
    // Without the price columns each row has three cells, and the header loses the title over the
    // prices along with them.
    const ReqRows three = bare.print<CtOutResPotreb>(other, [](CtFrmParameters& p) { setFlag(p, "NoShowPricesCols"); });
    ASSERT_GE(three.size(), 3u);
    EXPECT_EQ(rowTexts(three[0]), QStringList({"Код ресурса", "Наименование", "Единица измерения"}));
    EXPECT_EQ(rowTexts(three[size_t(rowWith(three, "Кран"))]), QStringList({"13", "Кран", "т"}));
    EXPECT_FALSE(bare.text.contains(u8("Цены по районам")));
}

TEST(RequirementList, AnEmptyCalculationGivesTheHeaderOnly)
{
    CcResCalc calc;
    fill(calc, {});
    ListRun run;
    const ReqRows rows = run.print<CtOutResPotreb>(calc);
    // Headings of the kinds are printed only with resources under them, so nothing follows the
    // four rows of the header.
    EXPECT_EQ(rows.size(), 4u) << "three header rows and the column numbers";
    EXPECT_EQ(rowWith(rows, "Затраты труда рабочих-строителей"), -1);
}

TEST(ExtendedRequirementList, TheGradeTable)
{
    // Grades are counted in tenths and run down the columns, 17 to each: 10 + 17 * column + row.
    // Row 9 of column 1 gives 10 + 17 + 9 = 36, that is 3,6, and the last cell, row 16 of column
    // 2, gives 60. The key is written with a point and the shown text with a comma.
    const struct {
        int row, column, tenths;
        const char* key;
        const char* text;
    } grades[] = {{0, 0, 10, "1.0", "1,0"},  {0, 1, 27, "2.7", "2,7"},  {0, 2, 44, "4.4", "4,4"},
                  {16, 0, 26, "2.6", "2,6"}, {16, 2, 60, "6.0", "6,0"}, {9, 1, 36, "3.6", "3,6"}};
    for (const auto& g : grades) {
        EXPECT_EQ(CtOutResPotrebEx::TarifGradeTenths(g.row, g.column), g.tenths) << g.row << "," << g.column;
        EXPECT_EQ(CtOutResPotrebEx::GradeKey(g.tenths), QString(g.key));
        EXPECT_EQ(CtOutResPotrebEx::GradeText(g.tenths), QString(g.text));
    }

    CcResCalc calc;
    // Two lines carry the same code text but have tables 1002 and 1012 in their keys, so both are
    // kept and their prices can add up. Grade 7,5 lies above the last grade of the table, 6,0.
    fill(calc, {{"З000-1001-0", "З", "000", "1001", "0", "Разряд 1", 100.0L, 0, 0},
                {"З000-1002-6", "З", "000", "1002", "6", "Разряд 2,6", 150.5L, 0, 0},
                {"З000-1002-6", "З", "000", "1012", "6", "Разряд 2,6 ещё", 10.0L, 0, 0},
                {"З000-1006-0", "З", "000", "1006", "0", "Разряд 6", 600.0L, 0, 0},
                {"З000-1007-5", "З", "000", "1007", "5", "Разряд 7,5", 1.0L, 0, 0}});
    ListRun run;
    const ReqRows rows = run.print<CtOutResPotrebEx>(calc, [](CtFrmParameters& p) { setFlag(p, "ShowTarif"); });
    // One header row and 17 rows of grades.
    ASSERT_GE(rows.size(), 18u);
    const int header = rowWith(rows, u8("Средний разряд работы"));
    ASSERT_GE(header, 0);
    EXPECT_EQ(rowTexts(rows[size_t(header)]),
              QStringList({"Средний разряд работы", "Стоимость чел.-час в рублях", "Средний разряд работы",
                           "Стоимость чел.-час в рублях", "Средний разряд работы", "Стоимость чел.-час в рублях"}));
    const int first = rowWith(rows, "1,0");
    ASSERT_GT(first, header);
    // A grade that no resource has is still listed, with an empty price beside it: 2,7 and 4,4
    // here.
    EXPECT_EQ(rowTexts(rows[size_t(first)]), QStringList({"1,0", "100,00", "2,7", "", "4,4", ""}));
    // 2,6: 150,50 and 10,00 of a second code of that grade added.
    EXPECT_EQ(rowTexts(rows[size_t(first + 16)]), QStringList({"2,6", "160,50", "4,3", "", "6,0", "600,00"}));
    // A grade outside the table is named in a message instead of being dropped silently.
    EXPECT_TRUE(run.text.contains(u8("Разряд вне таблицы: 7,5")));
    EXPECT_TRUE(run.text.contains(u8("ПОКАЗАТЕЛИ ЧАСОВОЙ ОПЛАТЫ ТРУДА")));
}

TEST(ExtendedRequirementList, SubTablesByKind)
{
    CcResCalc calc;
    mixed(calc, true);
    ListRun run;
    const ReqRows rows = run.print<CtOutResPotrebEx>(calc);
    const int labour = rowWith(rows, "Рабочий"), machine = rowWith(rows, "Кран"), cement = rowWith(rows, "Цемент"),
              pump = rowWith(rows, "Насос");
    EXPECT_EQ(rowWith(rows, "Машинист"), -1) << "no table of machinists' labour";
    EXPECT_TRUE(labour > 0 && labour < machine && machine < cement && cement < pump);
    // The crane is the first resource of its table, so the two rows above it are that table's
    // header and its column numbers.
    EXPECT_EQ(rowTexts(rows[size_t(machine - 2)]),
              QStringList({"Код ресурса", "Наименование", "Единица измерения", "Базисная цена/руб.",
                           "Оплата труда рабочих, управляющих машинами"}));
    EXPECT_EQ(rowTexts(rows[size_t(machine - 1)]), QStringList({"1", "2", "3", "4", "5"})) << "the column numbers";
    // The labour table has a single price, so its rows have four cells where those of machines and
    // materials have five.
    EXPECT_EQ(rowTexts(rows[size_t(labour)]), QStringList({"1-1", "Рабочий", "т", "9,62"}));
    EXPECT_EQ(rowTexts(rows[size_t(cement)]), QStringList({"1-4", "Цемент", "т", "1 234,50", "1 100,00"}));
    // The title is searched in the whole text, and its position must fall between the last
    // material and the equipment.
    const qsizetype equipmentTitle = run.text.indexOf(u8("Оборудование"));
    EXPECT_GT(equipmentTitle, run.text.indexOf(u8("Цемент")));
    EXPECT_LT(equipmentTitle, run.text.indexOf(u8("Насос"))) << "equipment apart in a table of its own";
    for (const char* title : {"СМЕТНЫЕ РАСЦЕНКИ НА ЭКСПЛУАТАЦИЮ СТРОИТЕЛЬНЫХ МАШИН И МЕХАНИЗМОВ",
                              "СМЕТНЫЕ ЦЕНЫ НА МАТЕРИАЛЫ, ИЗДЕЛИЯ И КОНСТРУКЦИИ"})
        EXPECT_TRUE(run.text.contains(u8(title))) << title;
    EXPECT_FALSE(run.text.contains(u8("Район 01"))) << "no region anywhere";
}

TEST(ExtendedRequirementList, PriceSwitches)
{
    CcResCalc calc;
    mixed(calc, false);
    ListRun off;
    // All four switches share a prefix and differ in the last four characters. With them off the
    // materials lose their second price column, and the cement row ends after 1 234,50.
    ReqRows rows = off.print<CtOutResPotrebEx>(calc, [](CtFrmParameters& p) {
        for (const char* f : {"A4PT", "A4LS", "A3PT", "A3LS"})
            p.Shows().Get(QStringLiteral("05_ShowPrOtpusknaya") + QString::fromLatin1(f)).SetShown(false);
    });
    EXPECT_EQ(rowTexts(rows[size_t(rowWith(rows, "Цемент"))]), QStringList({"1-4", "Цемент", "т", "1 234,50"}));
    EXPECT_EQ(rowTexts(rows[size_t(rowWith(rows, "Кран"))]), QStringList({"13", "Кран", "т", "150,50", "40,00"}))
        << "the machines keep their second price";

    ListRun bare;
    rows = bare.print<CtOutResPotrebEx>(calc, [](CtFrmParameters& p) { setFlag(p, "NoShowPricesCols"); });
    EXPECT_EQ(rowTexts(rows[size_t(rowWith(rows, "Кран"))]), QStringList({"13", "Кран", "т"}));
    EXPECT_EQ(rowTexts(rows[size_t(rowWith(rows, "Рабочий"))]), QStringList({"1-1", "Рабочий", "т"}));

    CcResCalc machinists;
    // Machinists' labour has no table in this list, so a calculation holding nothing else gives a
    // document without a single table row.
    fill(machinists, {{"З1000-2", "З", "1000", "2", "", "Машинист", 12.0L, 0, 0}});
    ListRun none;
    rows = none.print<CtOutResPotrebEx>(machinists);
    EXPECT_TRUE(rows.empty()) << "machinists only: no table";
}
