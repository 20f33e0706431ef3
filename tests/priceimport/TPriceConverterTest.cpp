// The conversion of price-list cells into price lines: the row filter,
// codes by kind, price-list codes, machine pairs, salary grades and
// patterns, the unit check and its log, and whole workbooks read and
// converted in both modes.

#include "PriceListFiles.h"

#include "priceimport/TOleContainerReader.h"
#include "priceimport/TPriceConverter.h"

#include "platform/ui/Feedback.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using namespace priceimport_test;

namespace {

// Rows from `first` on, every cell of a row present as the reader gives them.
CellRows rows(const std::vector<QStringList>& list, int first = 1)
{
    // Both indices become 1-based: with `first` at 1, list[0][0] lands in cells[1][1]. Empty
    // strings are stored too, so a blank cell is present and empty, not absent.
    CellRows cells;
    for (size_t i = 0; i < list.size(); ++i)
        for (int c = 0; c < list[i].size(); ++c)
            cells[first + int(i)][c + 1] = list[i][c];
    return cells;
}

// "row kind code [excel] name unit c1 c2"
QStringList show(const std::vector<CsPrice>& prices)
{
    // An empty field leaves two bars side by side: "3|С|С101-0001|||м3|12.35|10.00" is row 3 with
    // neither a price-list code nor a name. Refusals, price problems and unit errors are not
    // shown, so tests check them apart.
    QStringList out;
    for (const CsPrice& p : prices)
        out.append(
            QStringList{QString::number(p.Row), p.Kind, p.Code, p.ExcelCode, p.Name, p.Unit, p.C1, p.C2}.join(u'|'));
    return out;
}

QString baseUnit(const QString& code)
{
    // Just these two codes have a base unit. Any other code gives a null string, which the unit
    // log writes as "-".
    if (code == u"С101-0001" || code == u"С101-0003")
        return QStringLiteral("м3");
    return {};
}

// GoogleTest builds a new fixture for each test, so `converter` starts without lines from an
// earlier one. Converters that a test makes itself have to be given the base-unit lookup
// separately.
class Converter : public ::testing::Test {
protected:
    Converter() { converter.EdIzmByKod = baseUnit; }
    TPriceConverter converter;
    ui::SilentFeedback silent;
};

TEST_F(Converter, MaterialsAndEquipmentByKindAndMode)
{
    // Row 2 and the blank row 7 give no line in any case. Row 6 holds 31, one above the range
    // taken for column numbers: the price mode makes it С31 or П31, the new-resource mode drops it
    // for want of a name and unit. The C in row 4 is Latin and looks just like the Cyrillic
    // letter, so retyping it can change the test.
    const CellRows sheet = rows({
        {"Шифр", "Наименование", "Ед.", "Сметная", "Отпускная"},
        {"1", "2", "3", "4", "5"}, // the numbers under the heading
        {"с101-0001", "Песок", "м3", "12,345", "10"},
        {"C101-0002", "Латинская C", "т", "5", "4"},
        {"101-0003", "Щебень", "т", "0", ""},
        {"31", "", "", "", ""},
        {"", "", "", "", ""},
    });
    struct Case {
        const char* what;
        bool replace;
        int kind;
        TPriceConverterColumns columns;
        QStringList lines;
    };
    // The price mode reads the Mat and Equip columns, the new-resource mode the AddMat and
    // AddEquip ones. A column left unset yields an empty field: priceMat sets no name column, so
    // its lines show no name.
    TPriceConverterColumns priceMat;
    priceMat.MatCode = 1, priceMat.MatUnit = 3, priceMat.MatC1 = 4, priceMat.MatC2 = 5;
    TPriceConverterColumns addMat;
    addMat.AddMatCode = 1, addMat.AddMatName = 2, addMat.AddMatUnit = 3, addMat.AddMatC1 = 4, addMat.AddMatC2 = 5;
    TPriceConverterColumns priceEquip;
    priceEquip.EquipCode = 1, priceEquip.EquipC1 = 4;
    TPriceConverterColumns addEquip;
    addEquip.AddEquipCode = 1, addEquip.AddEquipName = 2, addEquip.AddEquipC1 = 4;
    TPriceConverterColumns listCodes = addMat;
    // With this set, the code cell goes unchanged into ExcelCode and Code stays empty. The Latin C
    // and even the heading "Шифр" then pass, as they are not judged as resource codes.
    listCodes.UpdateExcelCode = 1;
    // Prices are read with a decimal comma and rounded to two places, 12,345 to 12.35, and a price
    // of 0 becomes empty. A bare 101-0003 takes the letter of its kind: С101-0003 or П101-0003.
    // The heading row survives as a new material because its name and unit are texts.
    const Case cases[] = {
        // A priced row whose code cell gives no code is kept, refused (below).
        {"materials, prices",
         true,
         1,
         priceMat,
         {"3|С|С101-0001|||м3|12.35|10.00", "4|С|C101-0002|||т|5.00|4.00", "5|С|С101-0003|||т||", "6|С|С31|||||"}},
        {"materials, new resources: a rejected code keeps its line",
         false,
         1,
         addMat,
         {"1|С|||Наименование|Ед.||", "3|С|С101-0001||Песок|м3|12.35|10.00", "4|С|||Латинская C|т|5.00|4.00",
          "5|С|С101-0003||Щебень|т||"}},
        {"equipment, prices",
         true,
         2,
         priceEquip,
         {"3|П|с101-0001||||12.35|", "4|П|C101-0002||||5.00|", "5|П|П101-0003|||||", "6|П|П31|||||"}},
        {"equipment, new resources: a rejected code drops its line", false, 2, addEquip, {"5|П|П101-0003||Щебень|||"}},
        {"price-list codes",
         false,
         1,
         listCodes,
         {"1|С||Шифр|Наименование|Ед.||", "3|С||с101-0001|Песок|м3|12.35|10.00",
          "4|С||C101-0002|Латинская C|т|5.00|4.00", "5|С||101-0003|Щебень|т||"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ConvertSheet appends to Prices, so a converter shared between the cases would carry
        // lines over.
        TPriceConverter conv;
        conv.EdIzmByKod = baseUnit;
        conv.ReplaceMode = c.replace;
        conv.Columns = c.columns;
        conv.ConvertSheet(c.kind, 1, sheet, silent);
        EXPECT_EQ(show(conv.Prices), c.lines);
        // Refused: in the price mode the rows whose code is no code of the sheet's kind.
        QStringList refused;
        for (const CsPrice& p : conv.Prices)
            if (!p.Refused.isEmpty())
                refused << QString::number(p.Row) + u'|' + p.Refused;
        for (const CsPrice& p : conv.Prices)
            if (!p.Refused.isEmpty())
                EXPECT_EQ(p.Reason, p.Refused) << "the grid shows why";
        const QString latin = QStringLiteral("4|\"C101-0002\" не является шифром ресурса");
        const QString material = QStringLiteral("3|\"с101-0001\" не является шифром ресурса");
        QStringList expected;
        // с101-0001 is a good material code, raised to a capital С, so it is refused for equipment
        // alone; the Latin code is refused for both kinds. Row 3 has to come before row 4, as
        // refusals are collected in line order. New-resource cases expect none.
        if (c.replace && c.kind == 2)
            expected << material;
        if (c.replace)
            expected << latin;
        EXPECT_EQ(refused, expected);
    }
}

TEST_F(Converter, NewResourcesTakeTheirFurtherAttributes)
{
    // Column 12 is assigned to no attribute, so its "х" must not turn up in the result.
    const CellRows sheet =
        rows({{"101-0001", "Песок", "м3", "Б", "12,5", "2,50", "3", "1 000,5", "1010", "5711", "Ж/д", "х"}});
    converter.ReplaceMode = false;
    TPriceConverterColumns& c = converter.Columns;
    c.AddMatCode = c.AddEquipCode = 1;
    c.AddMatName = c.AddEquipName = 2;
    c.AddMatQual = c.AddEquipQual = 4;
    c.AddMatTransp = 5;
    c.AddMatStorage = 6;
    c.AddMatCargo = 7;
    // The masses are crossed between the kinds: column 8 is net for materials and gross for
    // equipment. Reading one kind through the other's columns would therefore show.
    c.AddMatNetMass = c.AddEquipGrossMass = 8;
    c.AddMatGrossMass = c.AddEquipNetMass = 9;
    c.AddMatOPK = c.AddEquipOPK = 10;
    c.AddMatTrScheme = 11;
    converter.ConvertSheet(1, 1, sheet, silent);
    converter.ConvertSheet(2, 1, sheet, silent);
    ASSERT_EQ(converter.Prices.size(), 2u);
    const auto attributes = [](const CsPrice& p) {
        return QStringList{p.Qual, p.Transp, p.Storage, p.Cargo, p.NetMass, p.GrossMass, p.OPK, p.TrScheme};
    };
    // Transp keeps "12,5" as typed, while Storage turns "2,50" into 2.5 and the mass "1 000,5"
    // loses its space and becomes 1000.5.
    EXPECT_EQ(attributes(converter.Prices[0]), (QStringList{"Б", "12,5", "2.5", "3", "1000.5", "1010", "5711", "Ж/д"}));
    EXPECT_EQ(attributes(converter.Prices[1]), (QStringList{"Б", "", "", "", "1010", "1000.5", "5711", ""}));

    // ReplaceMode is left at its default, the price mode. The AddMat columns are copied but must
    // have no effect; MatCode is what gives the row a line for at(0) to find.
    TPriceConverter prices;
    prices.Columns = c;
    prices.Columns.MatCode = 1;
    prices.ConvertSheet(1, 1, sheet, silent);
    EXPECT_EQ(attributes(prices.Prices.at(0)), QStringList(8)) << "none in the price mode";
}

TEST_F(Converter, TheRowFilterLooksAtTheUsedColumnsOrTheNameAndUnit)
{
    // A row is data once one examined cell holds something other than a whole number from 1 to 30;
    // blank cells do not count. {"1", "2", "", "31"} passes by its 31 alone, and 0 passes because
    // it lies below the range.
    const struct {
        const char* what;
        bool replace;
        QStringList row;
        bool data;
    } cases[] = {
        {"numbers 1 to 30", true, {"1", "2", "x", "30"}, false}, // column 3 is not used
        {"a 31", true, {"1", "2", "", "31"}, true},
        {"a 0", true, {"0", "", "", ""}, true},
        {"a text", true, {"", "", "", "шт"}, true},
        {"blank", true, {"", "", "", ""}, false},
        {"signed", true, {"+5", "-", "", ""}, true}, // "-" reads as no number: a value
        {"new resources: name and unit only", false, {"Щебень", "", "", ""}, false},
        {"new resources: a name", false, {"", "Щебень", "", ""}, true},
        {"new resources: numbers in name and unit", false, {"x", "12", "7", "x"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // One converter serves all the cases, so the mode and the used columns are set again on
        // each pass.
        converter.ReplaceMode = c.replace;
        converter.UsedColumns = {1, 2, 4};
        const CellRow row = rows({c.row}).at(1);
        // 2 and 3 are the name and unit columns. The new-resource mode looks at these two alone,
        // which is why "Щебень" in column 1 does not make a row data.
        EXPECT_EQ(converter.IsDataRow(row, 2, 3), c.data);
    }
    converter.ReplaceMode = true;
    converter.UsedColumns.clear();
    EXPECT_TRUE(converter.IsDataRow(rows({{"", "", "шт"}}).at(1), 0, 0)) << "every cell without used columns";
}

TEST_F(Converter, MachinePairsTakeTheSecondPriceFromTheFollowingRow)
{
    // A pair is a row with a code followed by a row with a price and no code: rows 1 and 2, rows 4
    // and 5. Row 3 is followed by a row with its own code and row 7 by nothing, so neither gives a
    // line.
    const CellRows sheet = rows({
        {"020129", "Кран", "маш.-ч", "100"},
        {"", "", "", "50,5"},
        {"020130", "Экскаватор", "", "200"},
        {"020131", "Бульдозер", "", "300"},
        {"", "", "", "35"},
        {"1", "2", "3", "4"},
        {"020132", "Каток", "", "400"},
    });
    // The line keeps the row number of the code row, and 020129 becomes Х02-0129. In the
    // new-resource mode row 2 has neither name nor unit, yet it must survive the row filter or the
    // first pair would lose its 50.50.
    const struct {
        const char* what;
        bool replace;
        bool hours;
        int excel;
        QStringList lines;
    } cases[] = {
        {"prices", true, false, 0, {"1|Х|Х02-0129||Кран|маш.-ч|100.00|50.50", "4|Х|Х02-0131||Бульдозер||300.00|35.00"}},
        {"маш.-ч for every line",
         true,
         true,
         0,
         {"1|Х|Х02-0129||Кран|маш.-ч|100.00|50.50", "4|Х|Х02-0131||Бульдозер|маш.-ч|300.00|35.00"}},
        {"new resources: the price rows count by their prices",
         false,
         false,
         0,
         {"1|Х|Х02-0129||Кран|маш.-ч|100.00|50.50", "4|Х|Х02-0131||Бульдозер||300.00|35.00"}},
        {"price-list codes pass the machine rules",
         false,
         false,
         1,
         {"1|Х||Х02-0129|Кран|маш.-ч|100.00|50.50", "4|Х||Х02-0131|Бульдозер||300.00|35.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TPriceConverter conv;
        conv.ReplaceMode = c.replace;
        // The default unit fills the blank unit of row 4, which stays empty in the other cases.
        conv.MashUnitDef = c.hours;
        conv.Columns.MashCode = 1;
        conv.Columns.MashName = 2;
        conv.Columns.MashUnit = 3;
        // Equal first and second price columns select the reading in pairs: the second price then
        // comes from the same column, one row down.
        conv.Columns.MashC1 = conv.Columns.MashC2 = 4;
        conv.Columns.UpdateExcelCode = c.excel;
        conv.ConvertByKind(3, 2, sheet, silent);
        EXPECT_EQ(show(conv.Prices), c.lines);
        for (const CsPrice& p : conv.Prices)
            EXPECT_EQ(p.Sheet, 2);
    }
    // Apart: a machine sheet with two price columns is a plain sheet.
    converter.Columns.MashCode = 1;
    // Read row by row, six of the seven rows give a line; row 6 falls to the filter as column
    // numbers.
    converter.Columns.MashC1 = 4;
    converter.Columns.MashC2 = 3;
    // The price rows of the pairs have no code: refused.
    converter.ConvertByKind(3, 1, sheet, silent);
    EXPECT_EQ(converter.Prices.size(), 6u);
    QStringList refused;
    for (const CsPrice& p : converter.Prices)
        if (!p.Refused.isEmpty())
            refused << QString::number(p.Row) + u'|' + p.Refused;
    EXPECT_EQ(refused, (QStringList{QStringLiteral("2|нет шифра ресурса"), QStringLiteral("5|нет шифра ресурса")}));
}

TEST_F(Converter, EachKindTellsWhyAPriceCellGaveNoPrice)
{
    // "code|C1 problem|C2 problem" of every line.
    const auto problems = [](const std::vector<CsPrice>& prices) {
        QStringList out;
        for (const CsPrice& p : prices)
            out << p.Code + u'|' + p.C1Problem + u'|' + p.C2Problem;
        return out;
    };
    // A cell that gives a price leaves its problem empty, as the 5 does. A blank cell, a written
    // zero and an amount that would round to 0.00, such as 0,004, each have their own message.
    TPriceConverter materials;
    materials.Columns.MatCode = 1, materials.Columns.MatC1 = 2, materials.Columns.MatC2 = 3;
    materials.ConvertSheet(1, 1, rows({{"101-0001", "abc", "5"}, {"101-0002", "", "0,004"}}), silent);
    EXPECT_EQ(problems(materials.Prices),
              (QStringList{QStringLiteral("С101-0001|\"abc\" не число|"),
                           QStringLiteral("С101-0002|цена не задана|цена 0,004 меньше копейки")}));

    TPriceConverter machines;
    // In a pair the first problem comes from the code row and the second from the row below it.
    machines.Columns.MashCode = 1, machines.Columns.MashC1 = machines.Columns.MashC2 = 2;
    machines.ConvertByKind(3, 1, rows({{"020129", "n/a"}, {"", "0"}}), silent);
    EXPECT_EQ(problems(machines.Prices), QStringList{QStringLiteral("Х02-0129|\"n/a\" не число|цена равна нулю")});

    TPriceConverter salaries;
    salaries.Columns.SalCode = 1, salaries.Columns.SalC1 = 2;
    // Salary lines are made for codes of this list, so without it the grade 4 would match nothing.
    // The text "TRUE" also keeps the row past the filter, where 4 alone would count as a column
    // number.
    salaries.SalaryCodes = {QStringLiteral("З0-2004")};
    salaries.ConvertSalaries(rows({{"4", "TRUE"}}), silent);
    EXPECT_EQ(problems(salaries.Prices), QStringList{QStringLiteral("З0-2004|\"TRUE\" не число|")});
}

TEST_F(Converter, SalariesMatchGradesAndCodesOfTheBase)
{
    // Later rows override earlier ones. З1-100-35 first gets 120 by grade 3,5, then 300 from the
    // pattern З1-100-3*; З1-100-31 gets 300 from that pattern, then 310 from its own row. A star
    // in front matches nothing, so З1-100-32 stays at 300 and not 999.
    const CellRows sheet = rows({
        {"Разряд", "Ставка"},
        {"3,5", "120"},
        {"4", "250"},
        {"4", "25"}, // dropped by the filter: both whole numbers from 1 to 30
        {"1-1-45", "145"},
        {"З1-100-3*", "300"},
        {"З1-100-31", "310"},
        {"*1-100-32", "999"},
        {"З", "5"},
        {"123456", "7"},
        {"5.0", "0"},
    });
    converter.ReplaceMode = false;
    converter.Columns.SalCode = 1;
    converter.Columns.SalC1 = 2;
    // The codes are listed out of order, while the lines come out sorted by code and with row 0.
    // Codes that no row reaches, such as З2-100-01, give no line.
    converter.SalaryCodes = {"З1-0035",   "З0-2004",    "З1-100-35", "З1-100-31", "З1-100-30",
                             "З2-100-01", "З1000-0001", "З1-100-45", "З1-100-40", "З1-100-32"};
    converter.ConvertSalaries(sheet, silent);
    EXPECT_EQ(show(converter.Prices),
              (QStringList{"0|З|З0-2004||||250.00|", "0|З|З1-0035||||120.00|", "0|З|З1-100-30||||300.00|",
                           "0|З|З1-100-31||||310.00|", "0|З|З1-100-32||||300.00|", "0|З|З1-100-35||||300.00|",
                           "0|З|З1-100-40||||250.00|", "0|З|З1-100-45||||145.00|"}));
    // Grades are counted in tenths, so 3,5 is 35 and 4 is 40. How the digits are read depends on
    // the code's form: the 35 of З1-100-35 is already tenths, the 01 of З2-100-01 is grade 1 and
    // gives 10. A code that carries no grade gives 0.
    const struct {
        const char16_t* code;
        int grade;
    } grades[] = {{u"З0-2004", 40},  {u"З1-0035", 35},   {u"З1-100-35", 35}, {u"З2-100-01", 10},
                  {u"З3-100-01", 0}, {u"З1000-0001", 0}, {u"З2-0035", 0}};
    for (const auto& g : grades)
        EXPECT_EQ(SalaryGradeOfCode(QString::fromUtf16(g.code)), g.grade) << QString::fromUtf16(g.code).toStdString();
}

TEST_F(Converter, LinesWithoutContentAreDroppedAndZeroPricesEmptied)
{
    converter.ReplaceMode = false;
    // In the new-resource mode a price-list code with zero prices is no content. One further
    // attribute, here the net mass, is enough to keep the line.
    CsPrice onlyCode;
    onlyCode.Kind = QStringLiteral("С");
    onlyCode.ExcelCode = QStringLiteral("A-1");
    onlyCode.C1 = onlyCode.C2 = QStringLiteral("0.00");
    converter.AddPrice(onlyCode, 1);
    EXPECT_TRUE(converter.Prices.empty());
    CsPrice mass = onlyCode;
    mass.NetMass = QStringLiteral("1.5");
    converter.AddPrice(mass, 1);
    ASSERT_EQ(converter.Prices.size(), 1u);
    EXPECT_TRUE(converter.Prices[0].C1.isEmpty());
    EXPECT_TRUE(converter.Prices[0].C2.isEmpty());
}

TEST_F(Converter, UnitMismatchesAreMarkedAndLoggedOncePerRun)
{
    converter.Columns.MatCode = 1;
    converter.Columns.MatUnit = 2;
    // The first three rows differ from the base, the second by a blank source unit and the third
    // by a code without a base unit. The fourth agrees, so the log has its heading and three
    // entries.
    converter.ConvertSheet(
        1, 1, rows({{"С101-0001", "т"}, {"С101-0003", ""}, {"С101-0009", "шт"}, {"С101-0001", "м3"}}), silent);
    const QStringList log = converter.TakeUnitLog();
    EXPECT_EQ(log, (QStringList{"Несоответствие единиц измерения", "С101-0001\tисходная: т; базовая: м3",
                                "С101-0003\tисходная: -; базовая: м3", "С101-0009\tисходная: шт; базовая: -"}));
    EXPECT_TRUE(converter.MismatchMarker());
    // Prices still holds the marked lines of the first conversion. The new mismatch is recorded on
    // its own line, but the log is not given a second time.
    converter.ConvertSheet(1, 1, rows({{"С101-0003", "кг"}}), silent);
    EXPECT_TRUE(converter.TakeUnitLog().isEmpty()) << "one log for two conversions";
    EXPECT_EQ(converter.Prices.back().UnitError, QStringLiteral("С101-0003\tисходная: кг; базовая: м3"));

    // Emptying Prices starts a new run: once the marker is down, the next mismatch is logged
    // again, as a heading and one entry.
    converter.Prices.clear();
    EXPECT_TRUE(converter.TakeUnitLog().isEmpty());
    EXPECT_FALSE(converter.MismatchMarker()) << "no marked line clears the marker";
    converter.ConvertSheet(1, 1, rows({{"С101-0003", "кг"}}), silent);
    EXPECT_EQ(converter.TakeUnitLog().size(), 2);

    // A refused line has no code to check its unit by.
    TPriceConverter refused;
    refused.EdIzmByKod = baseUnit;
    refused.Columns.MatCode = 1;
    refused.Columns.MatUnit = 2;
    refused.Columns.MatC1 = 3;
    // "Песок" is no code, but the price 5 keeps the row as a refused line. Its unit must raise no
    // mismatch although a unit column and a lookup are both set.
    refused.ConvertSheet(1, 1, rows({{"Песок", "т", "5"}}), silent);
    ASSERT_EQ(refused.Prices.size(), 1u);
    EXPECT_FALSE(refused.Prices[0].Refused.isEmpty());
    EXPECT_TRUE(refused.Prices[0].UnitError.isEmpty());
    EXPECT_TRUE(refused.TakeUnitLog().isEmpty());

    TPriceConverter unchecked;
    unchecked.Columns.MatCode = 1;
    unchecked.ConvertSheet(1, 1, rows({{"С101-0001", "т"}}), silent);
    EXPECT_TRUE(unchecked.Prices.at(0).UnitError.isEmpty()) << "no unit column, no check";
}

// A price list of two sheets: materials under a row of heading numbers, and
// machines in pairs; the third sheet has no kind.
std::unique_ptr<workbook::Workbook> priceList()
{
    auto book = std::make_unique<workbook::Workbook>();
    workbook::Sheet& mat = book->addSheet(QStringLiteral("Материалы"));
    const QStringList head{"Шифр", "Наименование", "Ед.", "Цена"};
    for (int c = 0; c < 4; ++c) {
        mat.setText(1, c + 1, head[c]);
        // Row 2 receives the numbers 1 to 4, which the row filter has to drop when they come from
        // numeric cells too.
        mat.setNumber(2, c + 1, c + 1);
    }
    mat.setText(3, 1, QStringLiteral("С101-0001"));
    mat.setText(3, 3, QStringLiteral("м3"));
    // As a double, 2.675 lies slightly below its decimal value, so plain binary rounding could
    // give 2.67. The expected 2.68 holds the converter to rounding the decimal number.
    mat.setNumber(3, 4, 2.675);
    mat.setText(4, 1, QStringLiteral("С101-0003"));
    mat.setText(4, 3, QStringLiteral("м3"));
    mat.setNumber(4, 4, 1234.5);
    workbook::Sheet& mash = book->addSheet(QStringLiteral("Машины"));
    mash.setText(1, 1, QStringLiteral("020129"));
    mash.setNumber(1, 4, 100);
    mash.setNumber(2, 4, 50);
    // The code is a valid one, so a line from this sheet would show that a sheet without a kind
    // had been converted.
    book->addSheet(QStringLiteral("Прочее")).setText(1, 1, QStringLiteral("С101-0005"));
    return book;
}

TEST_F(Converter, EveryWorkbookFormatConvertsTheSame)
{
    // The directory is declared before the loop, so each reader is destroyed before the files it
    // opened are removed.
    testing_support::TempDir dir;
    for (const char* format : {"xlsx", "xls", "xml"}) {
        SCOPED_TRACE(format);
        TOleContainerReader reader;
        // The temporary book lives to the end of this statement, long enough to be written out and
        // opened again.
        reader.OpenWorkbook(writePriceList(*priceList(), dir.path(), QStringLiteral("p"), QString::fromLatin1(format)));
        TPriceConverter conv;
        conv.EdIzmByKod = baseUnit;
        conv.Columns.MatCode = 1;
        conv.Columns.MatUnit = 3;
        conv.Columns.MatC1 = 4;
        conv.Columns.MashCode = 1;
        conv.Columns.MashC1 = conv.Columns.MashC2 = 4;
        // Sheets are numbered from 1, in the order in which the book adds them.
        conv.WorkSheets[1].Kind = 1;
        conv.WorkSheets[2].Kind = 3;
        conv.WorkSheets[3].Kind = 0;
        EXPECT_EQ(conv.ConvertAllSheets(reader, silent), 3);
        // Lines follow the order of the sheets, and row numbers start again on the machine sheet.
        // Both materials have м3 in the file and in the base, hence the empty log below.
        EXPECT_EQ(show(conv.Prices), (QStringList{"3|С|С101-0001|||м3|2.68|", "4|С|С101-0003|||м3|1234.50|",
                                                  "1|Х|Х02-0129||||100.00|50.00"}));
        EXPECT_TRUE(conv.TakeUnitLog().isEmpty());

        // The new-resource mode converts the active sheet, its selection honoured.
        TPriceConverter add;
        add.ReplaceMode = false;
        add.Columns.AddMatCode = 1;
        add.Columns.AddMatC1 = 4;
        add.WorkSheets[1].Kind = 1;
        reader.SetActiveSheetIndex(1);
        // The ranges give row 4, columns 1 to 4, and the single heading cell. Row 3 is priced but
        // not selected, so it must not appear, and the lone heading cell gives no line.
        reader.SetSelection({{4, 1, 4, 4}, {1, 1, 1, 1}});
        EXPECT_EQ(add.ConvertActiveSheet(reader, silent), 1);
        EXPECT_EQ(show(add.Prices), QStringList{"4|С|С101-0003||||1234.50|"});
        // `add` was given a kind for sheet 1 alone, so the active sheet 3 converts nothing.
        reader.SetActiveSheetIndex(3);
        EXPECT_EQ(add.ConvertActiveSheet(reader, silent), 0) << "a sheet without a kind";
    }
}

} // namespace
