// The width grid of "Настройки выходной формы": the six rows from the
// parameters, the check of typed widths and their mapping back.

#include "reports/collections/WorkHorizWidths.h"

#include "platform/base/Exceptions.h"
#include "reportengine/CtFrmParameters.h"
#include "support/TestUi.h"

#include <gtest/gtest.h>

using namespace PrintSbor;
using testing_support::u8;

namespace {

// The registered defaults of the workbook form.
CtFrmParameters defaults()
{
    CtFrmParameters p;
    const WorkHorizWidths::Keys keys;
    // Widths as stored, one for each column of the form. The grid shows sums instead: its second
    // row is columns 1 and 2 together, 1.5 + 3.0, and its fourth is columns 3 and 4, 0.4 + 2.5.
    const long double cm[6] = {1.5L, 1.5L, 3.0L, 0.4L, 2.5L, 1.2L};
    for (int i = 0; i < 6; ++i)
        p.Widths().Set(keys.Columns[size_t(i)], CtFrmParamRow_Width(keys.Columns[size_t(i)], "c", cm[i]));
    p.Params().Set(keys.Sheet, CtFrmParam(keys.Sheet, 25));
    return p;
}

// The messages quote the row captions with their two leading spaces, so a change to a caption has
// to be made here too.
const char* const kNameGroup =
    "Ширина столбца \"  в т.ч. идентификатор единицы измерения\" превышает ширину группы \"Наименование норматива\"";
const char* const kCostGroup = "Ширина столбца \"  в т.ч. идентификатор группы элементов составляющих ПЗ\" превышает "
                               "ширину группы \"Наименование элементов затрат\"";
const char* const kBad = "Недопустимые значения ширины столбцов выходной формы";

} // namespace

TEST(WorkHorizWidths, TheGridOfTheDefaultsAndBackUnchanged)
{
    CtFrmParameters p = defaults();
    const WorkHorizWidths::Values v = WorkHorizWidths::Load(p, {});
    EXPECT_EQ(v.SheetCount, 25);
    // Rows 1 and 3 are group totals, 4.5 and 2.9, and rows 2 and 4 repeat the first column of each
    // group. The second column of a group is not shown: it is the difference.
    EXPECT_EQ(v.Texts, (QStringList{"1.5", "4.5", "1.5", "2.9", "0.4", "1.2"}));
    EXPECT_EQ(WorkHorizWidths::Captions().size(), 7);
    // The captions run one ahead of the texts: caption 3 belongs to Texts[2], the 1.5 of the unit
    // column.
    EXPECT_EQ(WorkHorizWidths::Captions()[3], u8("  в т.ч. идентификатор единицы измерения"));

    ASSERT_TRUE(WorkHorizWidths::Check(v.Texts).isEmpty());
    WorkHorizWidths::Apply(p, {}, v.Texts, v.SheetCount);
    const double expected[6] = {1.5, 1.5, 3.0, 0.4, 2.5, 1.2};
    const WorkHorizWidths::Keys keys;
    // The second column of each group comes back by subtraction, 4.5 - 1.5 and 2.9 - 0.4, which is
    // not exact in binary, hence the tolerance.
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(double(p.Widths().Get(keys.Columns[size_t(i)]).GetWidth()), expected[i], 1e-12) << i;
    EXPECT_EQ(p.Params().Get("WSheetRayonCount").AsText(), u8("25"));
}

TEST(WorkHorizWidths, TypedWidthsAreCheckedAndMapped)
{
    // A part may equal its group, which leaves 0 for the other column, but 4.6 out of 4.5 is
    // refused. The upper limit of 100 is itself accepted. A comma reads as a decimal point, blank
    // text as 0, and a list of five texts is refused as a whole.
    const struct {
        QStringList texts;
        const char* message; // "" accepted
        std::vector<double> widths;
    } cases[] = {
        // Rows: code, name group, of it the first column, cost group, of it the first, a region.
        {{"1.5", "4.5", "4.5", "2.9", "0.4", "1.2"}, "", {1.5, 4.5, 0, 0.4, 2.5, 1.2}},
        {{"1.5", "4.5", "4.6", "2.9", "0.4", "1.2"}, kNameGroup, {}},
        {{"1.5", "4.5", "1.5", "2.9", "3", "1.2"}, kCostGroup, {}},
        {{"100", "100", "50", "100", "100", "100"}, "", {100, 50, 50, 100, 0, 100}},
        {{"100.5", "4.5", "1.5", "2.9", "0.4", "1.2"}, kBad, {}},
        {{"1,5", "4,5", "1.5", "2,9", "0,4", "1,25"}, "", {1.5, 1.5, 3, 0.4, 2.5, 1.25}},
        {{"1.5.5", "4.5", "1.5", "2.9", "0.4", "1.2"}, kBad, {}},
        {{"", " ", "", "", "", ""}, "", {0, 0, 0, 0, 0, 0}},
        {{"1.5", "4.5", "1.5", "2.9", "0.4"}, kBad, {}},
    };
    const WorkHorizWidths::Keys keys;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texts.join(u'|').toStdString());
        EXPECT_EQ(WorkHorizWidths::Check(c.texts), u8(c.message));
        // Refused texts have no expected widths, so Apply runs just on texts that passed Check.
        if (c.widths.empty())
            continue;
        // Fresh parameters for each case keep the widths of an earlier case from hiding one that
        // was not written.
        CtFrmParameters p = defaults();
        WorkHorizWidths::Apply(p, keys, c.texts, 25);
        for (int i = 0; i < 6; ++i)
            EXPECT_NEAR(double(p.Widths().Get(keys.Columns[size_t(i)]).GetWidth()), c.widths[size_t(i)], 1e-12) << i;
    }
}

TEST(WorkHorizWidths, TheRegionsASheetStayBetweenOneAndTwoHundred)
{
    // Apply brings the count into range instead of refusing it: 0 is stored as 1 and 201 as 200,
    // while both ends are kept as typed.
    for (const auto& [typed, stored] : {std::pair{0, "1"}, {1, "1"}, {200, "200"}, {201, "200"}}) {
        CtFrmParameters p = defaults();
        WorkHorizWidths::Apply(p, {}, {"1", "1", "1", "1", "1", "1"}, typed);
        EXPECT_EQ(p.Params().Get("WSheetRayonCount").AsText(), u8(stored)) << typed;
    }
}

TEST(WorkHorizWidths, OnlyDigitsAndSeparatorsMayBeTyped)
{
    // Empty text has to pass, since a cell is empty while being cleared and Check reads it as 0. A
    // sign, a space and an exponent are refused even where the text would read as a number.
    for (const auto& [text, allowed] : {std::pair{"1,5", true},
                                        {"1.5", true},
                                        {"", true},
                                        {"-1", false},
                                        {"1a", false},
                                        {"1 5", false},
                                        {"1e2", false}})
        EXPECT_EQ(WorkHorizWidths::CellTextAllowed(u8(text)), allowed) << text;
}

TEST(WorkHorizWidths, AKeyMissingFromTheSetIsNamed)
{
    CtFrmParameters p = defaults();
    // One key goes and the other five stay: a partly filled set is an error, unlike the set with
    // no widths at all at the end of this test.
    p.Widths().Remove("03_EI");
    try {
        WorkHorizWidths::Load(p, {});
        // Reached when Load does not throw; without it the test would pass with no message
        // checked.
        ADD_FAILURE() << "no error";
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), u8("Не определен параметр 03_EI"));
    }
    CtFrmParameters noSheet = defaults();
    // Another parameter keeps the set from being empty once the sheet key is removed, so the error
    // is about the key itself.
    noSheet.Params().Set("Other", CtFrmParam("Other", 1));
    noSheet.Params().Remove("WSheetRayonCount");
    try {
        WorkHorizWidths::Load(noSheet, {});
        ADD_FAILURE() << "no error";
    } catch (const EBaseLocExcept& e) {
        EXPECT_EQ(e.Message(), u8("Не определен параметр WSheetRayonCount"));
    }
    // No widths at all: the grid stays empty.
    CtFrmParameters none;
    EXPECT_TRUE(WorkHorizWidths::Load(none, {}).Texts.isEmpty());
}
