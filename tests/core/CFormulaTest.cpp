/*
 * Checks the formula calculator through Calc and the getters that report on its last call: value,
 * formula or plain number, error text, position and length. A call replaces the whole result of
 * the one before, so one object can serve many texts, failing and good in turn. Further tests
 * cover the mode that demands a leading "=", the mode where numbers are indexes into a value
 * table, and independence from the locale and from floating-point flags.
 */
#include "core/CFormula.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

#include "support/CommaLocale.h"

#include <cfenv>

namespace {

using testing_support::u8;

const char* const kIncorrect = "Некорректный символ '%1'!";

QString incorrect(QChar c)
{
    return u8(kIncorrect).arg(c);
}

TEST(CFormula, ValuesAndPrecedence)
{
    struct Case {
        const char* text;
        long double value;
        bool isFormula;
    };
    // Powers group from the left, so "2^3^2" is 8^2 = 64, and a sign binds to its number before
    // the power, so "-2^2" is (-2)^2 = 4. Blanks go before numbers are read, which makes "1 2" the
    // number 12. A lone number, signed or not, is no formula, but brackets make it one: "(5)".
    const Case cases[] = {
        {"2+3*4", 14, true},       {"2^3^2", 64, true},     {"-2^2", 4, true},         {"2*-3", -6, true},
        {"10/4", 2.5L, true},      {"1,5+1.5", 3, true},    {" 2 + 3 * 4 ", 14, true}, {"\t2\r^\n3 ^ 2", 64, true},
        {"1 2", 12, false},        {"-5", -5, false},       {"+5", 5, false},          {"5", 5, false},
        {"(5)", 5, true},          {"5-1", 4, true},        {".5", 0.5L, false},       {"5.", 5, false},
        {"8/2/2", 2, true},        {"8-2-2", 4, true},      {"2*3^2", 18, true},       {"2^3*2", 16, true},
        {"1+2^2*3-4/2", 11, true}, {"-(2+3)*2", -10, true}, {"+(2)", 2, true},         {"((1+2)*(3+4))", 21, true},
        {"2*(3+4)^2", 98, true},   {"4^0.5", 2, true},      {"1-(-1)", 2, true},       {"0/5", 0, true},
    };
    for (const Case& c : cases) {
        CFormula f;
        EXPECT_TRUE(f.Calc(u8(c.text))) << c.text << ": " << f.GetErrorText().toStdString();
        EXPECT_DOUBLE_EQ(static_cast<double>(f.GetValue()), static_cast<double>(c.value)) << c.text;
        EXPECT_EQ(f.IsFormula(), c.isFormula) << c.text;
        EXPECT_TRUE(f.GetErrorText().isEmpty());
        // Position -1 with length 0 means there is nothing to mark. An empty expression also gives
        // this pair, so the error text or the result of Calc must decide.
        EXPECT_EQ(f.GetErrorPos(), -1);
        EXPECT_EQ(f.GetErrorLen(), 0);
    }
}

// The position counts characters of the text as typed, blanks included: "1 / 0" fails at 2, the
// slash. Length 0 marks a place rather than a character.
struct ErrorCase {
    const char* text;
    QString message;
    int position;
    int length;
};

// The cases run on the caller's one object, so each failure must overwrite the error of the
// previous one and set the value to 0. Without a value table the numbers stand for themselves.
void expectErrors(CFormula& f, const std::vector<ErrorCase>& cases, const CFormulaVals* values = nullptr)
{
    for (const ErrorCase& c : cases) {
        EXPECT_FALSE(f.Calc(u8(c.text), values)) << c.text;
        EXPECT_EQ(f.GetErrorText(), c.message) << c.text;
        EXPECT_EQ(f.GetErrorPos(), c.position) << c.text;
        EXPECT_EQ(f.GetErrorLen(), c.length) << c.text;
        EXPECT_EQ(f.GetValue(), 0.0L) << c.text;
    }
}

// Numbers keep every digit of the extended type: 1.15 is not the double 1.15.
TEST(CFormula, NumbersAreReadAsLongDouble)
{
    const struct {
        const char* text;
        long double value;
    } cases[] = {{"1.15", 1.15L}, {"0,1", 0.1L}, {"7.97*1", 7.97L}, {"-2.675", -2.675L}};
    // The comparison is exact on purpose. Where long double is wider than double, reading through
    // a double would already change 1.15 in its last digits.
    for (const auto& c : cases) {
        CFormula f;
        ASSERT_TRUE(f.Calc(c.text)) << c.text;
        EXPECT_EQ(f.GetValue(), c.value) << c.text;
    }
}

TEST(CFormula, ErrorsWithPositionAndLength)
{
    // The first error met from the left wins, with calculation and syntax checked in one go:
    // "1/0+(2*)" reports the division, "(2*)+1/0" the unfinished bracket. Errors of calculation
    // point at the operator, as in "10^400" at 2, and an unclosed bracket at its opening, as in
    // "(1+(2*3)" at 0.
    const std::vector<ErrorCase> cases = {
        {"1/0", u8("Деление на ноль!"), 1, 1},
        {"1 / 0", u8("Деление на ноль!"), 2, 1},
        {"(1+2", u8("Нет закрывающей скобки!"), 0, 1},
        {"1+2)", u8("Нет открывающей скобки!"), 3, 1},
        {"()", u8("В скобках - пустое выражение!"), 1, 0},
        {"2*( )", u8("В скобках - пустое выражение!"), 4, 0}, // mapped onto the ")"
        {"2+", u8("Неоконченное выражение!"), 2, 0},
        {"1 + 2 +", u8("Неоконченное выражение!"), 4, 0}, // the end of the blank-free text stays as it is
        {"2*", u8("Неоконченное выражение!"), 2, 0},
        {"2*-", u8("Неоконченное выражение!"), 3, 0},
        {"2**3", incorrect(u'*'), 2, 1},
        {"*2", incorrect(u'*'), 0, 1},
        {" *2", incorrect(u'*'), 1, 1},
        {"2+*3", incorrect(u'*'), 2, 1},
        {"2a", incorrect(u'a'), 1, 1},
        {"2 x", incorrect(u'x'), 2, 1},
        {"1.2.3", incorrect(u'.'), 3, 1},
        {"1,2.3", incorrect(u'.'), 3, 1},
        {"--5", incorrect(u'-'), 1, 1},
        {"2*+-5", incorrect(u'-'), 3, 1},
        {".", incorrect(u'.'), 0, 1},
        {",", incorrect(u','), 0, 1},
        {"=5", incorrect(u'='), 0, 1},
        {"2(3)", incorrect(u'('), 1, 1},
        {"(1)(2)", u8("Нет открывающей скобки!"), 2, 1},
        {"1/0+(2*)", u8("Деление на ноль!"), 1, 1},
        {"(2*)+1/0", u8("Неоконченное выражение!"), 3, 0},
        {"(1+(2*3)", u8("Нет закрывающей скобки!"), 0, 1},
        {"(-8)^0.5", u8("Неверные параметры!"), 4, 1},
        {"10^400", u8("Переполнение!"), 2, 1},
        {"0^-1", u8("Деление на ноль!"), 1, 1},
        {QByteArray(400, '9').constData(), u8("Переполнение!"), 0, 0},
        {"1+ 99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "99999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999",
         u8("Переполнение!"), 3, 0},
        {"", u8("Пустое выражение!"), -1, 0},
        {" \t ", u8("Пустое выражение!"), -1, 0},
    };
    CFormula f;
    expectErrors(f, cases);
    // A later success clears the error.
    EXPECT_TRUE(f.Calc("1+1"));
    EXPECT_TRUE(f.GetErrorText().isEmpty());
    EXPECT_EQ(f.GetErrorPos(), -1);
    EXPECT_EQ(f.GetErrorLen(), 0);
    EXPECT_EQ(f.GetValue(), 2.0L);
}

TEST(CFormula, EqualsRequired)
{
    // The "=" must be the very first character, so " =5" is refused. Positions count from the
    // character after it: in "= 1 / 0" the slash is 3, not 4. An empty string and an "=" with
    // nothing behind it have different messages.
    CFormula f(true);
    expectErrors(f, {
                        {"5", u8("Первым знаком формулы должно быть '='."), 0, 0},
                        {" =5", u8("Первым знаком формулы должно быть '='."), 0, 0},
                        {"", u8("Пустая строка!"), -1, 0},
                        {"  ", u8("Пустая строка!"), -1, 0},
                        {"=", u8("Пустое выражение!"), -1, 0},
                        {"= ", u8("Пустое выражение!"), -1, 0},
                        {"=1/0", u8("Деление на ноль!"), 1, 1}, // counted after the "="
                        {"= 1 / 0", u8("Деление на ноль!"), 3, 1},
                    });
    EXPECT_TRUE(f.Calc("=2*3"));
    EXPECT_EQ(f.GetValue(), 6.0L);
    EXPECT_TRUE(f.IsFormula());
    // With the "=" even a single number counts as a formula, unlike the plain "5" in the default
    // mode.
    EXPECT_TRUE(f.Calc("=5"));
    EXPECT_TRUE(f.IsFormula());
}

TEST(CFormula, NumbersIndexTheValueTable)
{
    CFormulaVals values;
    // Index 1 holds 10, index 2 holds 4 and index 0 holds 7; the values differ from their indexes,
    // so a number taken literally would show.
    values.SetValue(1, 10);
    values.SetValue(2, 4);
    values.SetValue(0, 7);
    struct Case {
        const char* text;
        long double value;
    };
    // Each number is cut to a whole index and replaced by its value: "1.9" reads index 1 and gives
    // 10, "2^2" is 4^4 = 256, "(1+2)/2" is 14/4 = 3.5. A sign applies to the value, not the index,
    // so "-1" is -10. A lone "." is an error without the table but reads index 0 here.
    const Case cases[] = {
        {"1-2", 6}, {"1.9", 10}, {"-1", -10}, {"1*2", 40}, {"(1+2)/2", 3.5L}, {".", 7}, {"-0", -7}, {"2^2", 256},
    };
    CFormula f;
    for (const Case& c : cases) {
        EXPECT_TRUE(f.Calc(u8(c.text), &values)) << c.text << ": " << f.GetErrorText().toStdString();
        EXPECT_EQ(f.GetValue(), c.value) << c.text;
    }
    // The position is that of the first character that is not blank, even if the missing index
    // comes later: "1+3" gives 0. The long number must fail in the same way as any other index the
    // table lacks.
    expectErrors(f,
                 {
                     {"3", u8("Выход за границы диапазона!"), 0, 0},
                     {"   3", u8("Выход за границы диапазона!"), 3, 0},
                     {"1+3", u8("Выход за границы диапазона!"), 0, 0},
                     {"99999999999", u8("Выход за границы диапазона!"), 0, 0},
                 },
                 &values);
    EXPECT_EQ(values.Count(), 3) << "a missing index is not added";

    // Without the table the same object reads numbers again.
    EXPECT_TRUE(f.Calc("3"));
    EXPECT_EQ(f.GetValue(), 3.0L);
}

TEST(CFormula, ReadsAPointWhateverTheLocale)
{
    // Under a decimal comma a locale-bound conversion would stop at the point and read "1.25" as
    // 1.
    testing_support::ScopedCommaLocale comma;
    // A failure and not a skip, so the test cannot pass without having run under the comma locale.
    if (!comma.active())
        FAIL() << "localedef could not build a test locale";
    CFormula f;
    EXPECT_TRUE(f.Calc("1.25+1,25"));
    EXPECT_EQ(f.GetValue(), 2.5L);
}

TEST(CFormula, LeavesNoFloatingPointFlagsBehind)
{
    CFormula f;
    EXPECT_FALSE(f.Calc("10^400"));
    // Floating-point flags stay set until cleared, so an overflow left by Calc would show up in a
    // later, unrelated check. The second Calc shows that the object still works after it.
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
    EXPECT_TRUE(f.Calc("2*3"));
    EXPECT_EQ(f.GetValue(), 6.0L);
}

} // namespace
