// The one check of typed numbers: what each kind of field takes and stores.

#include "core/TypedNumber.h"

#include <gtest/gtest.h>

namespace {

using Why = ETypedNumber::Why;

// One typed text with its outcome. When stored is set, Check has to return exactly that text and
// why is not looked at; when it is nullptr, Check has to throw with the reason in why. The default
// reason lets malformed texts such as "12a" leave it out.
struct NumberCase {
    const char16_t* typed;
    const char16_t* stored; // nullptr: refused
    Why why = Why::NotNumber;
};

// Runs Check on each typed text and compares either the returned text or the parts of the thrown
// ETypedNumber. The rule is the same for the whole list, so a test sets its options before the
// call.
void checkRule(const TypedNumber& rule, std::initializer_list<NumberCase> cases)
{
    for (const NumberCase& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        // The cases share the same expectation lines, so a failure is told apart by this trace
        // alone.
        SCOPED_TRACE(typed.toStdString());
        if (c.stored) {
            EXPECT_EQ(rule.Check(typed), QString::fromUtf16(c.stored));
            continue;
        }
        try {
            rule.Check(typed);
            // Reached when Check returned although a refusal was expected. ADD_FAILURE records
            // this without leaving the function, so the remaining cases still run.
            ADD_FAILURE() << "taken";
        } catch (const ETypedNumber& e) {
            EXPECT_EQ(e.Reason(), c.why);
            EXPECT_EQ(e.Field(), rule.field);
            // The exception carries the text as it was typed, not trimmed: for "   " the value is
            // three blanks.
            EXPECT_EQ(e.Value(), typed);
            EXPECT_TRUE(e.Message().contains(rule.field)) << e.Message().toStdString();
            // An empty or blank text gives the message nothing to quote, so there it has to name
            // just the field.
            if (c.why != Why::Empty) {
                EXPECT_TRUE(e.Message().contains(typed)) << e.Message().toStdString();
            }
        }
    }
}

} // namespace

// Text that fits keeps its form, even ".5" or "0.00". Longer text loses decimals by rounding:
// "1.123456789" has eleven characters, ten leave room for eight decimals, hence "1.12345679".
// Zeros at the end of a rounded fraction go too, so "0.000000004" ends as "0". A whole part that
// is too long is refused, since digits before the point cannot be dropped.
TEST(TypedNumber, APackedPercentageOfFiveBytes)
{
    // Ten characters, no minus, no meaning for the empty text.
    checkRule(TypedNumber::Packed(QStringLiteral("NR_PRC_X01"), 5),
              {
                  {u"12", u"12"},
                  {u"  12.5 ", u"12.5"},
                  {u"12,5", u"12.5"},
                  {u".5", u".5"},
                  {u"0", u"0"},
                  {u"abc", nullptr},
                  {u"12a", nullptr},
                  {u"1e5", nullptr},
                  {u"1 000", nullptr},
                  {u"1,2,3", nullptr},
                  {u".", nullptr},
                  {u"-", nullptr},
                  {u"+5", nullptr},
                  {u"", nullptr, Why::Empty},
                  {u"   ", nullptr, Why::Empty},
                  {u"-5", nullptr, Why::Negative},
                  {u"-0", u"0"}, // a minus before a zero is no negative number
                  {u"-0.00", u"0.00"},
                  {u"-0.01", nullptr, Why::Negative},
                  {u"-abc", nullptr},
                  {u"1234567890", u"1234567890"},
                  {u"12345678901", nullptr, Why::TooLong},
                  {u"123456789.123", u"123456789"}, // no room for a decimal: rounded, no bare point
                  {u"123456789.5", u"123456790"},
                  {u"9999999999.4", u"9999999999"},
                  {u"9999999999.5", nullptr, Why::TooLong}, // the rounding needs an eleventh digit
                  {u"1.123456789", u"1.12345679"},
                  {u"0.000000004", u"0"},
                  {u"1.99999999999", u"2"},
              });
}

// Seven bytes give fourteen characters, the sign included. In "-12345678901.995" the sign, eleven
// digits and the point take thirteen, which leaves one decimal; rounding gives -12345678902.0,
// stored without its zero fraction.
TEST(TypedNumber, ASignedCostWithTheEmptyTextAllowed)
{
    // The third argument admits negative numbers, which the rule of the test above refuses with
    // Why::Negative.
    TypedNumber rule = TypedNumber::Packed(QStringLiteral("C3_R01"), 7, true);
    rule.empty = true;
    checkRule(rule, {
                        {u"", u""},
                        {u" ", u""},
                        {u"-3.", u"-3."},
                        {u"-12345678901.995", u"-12345678902"},
                        {u"-1234567890123", u"-1234567890123"},
                        {u"-12345678901234", nullptr, Why::TooLong}, // the sign takes a character
                        {u"-0", u"0"},
                        {u"--1", nullptr},
                        {u"1-", nullptr},
                    });
}

// Decimals are rounded when the text does not fit, but the first two must survive.
// "12345678901.234" becomes "12345678901.23", exactly fourteen characters, while "123456789012.34"
// would need fifteen and is refused. "99999999999.999" rounds to 100000000000.00, and zero cents
// may go. "12.3456789" fits as it is, so it is not cut to cents.
TEST(TypedNumber, APriceKeepsItsCentsOrIsRefused)
{
    // Seven bytes: fourteen characters, the point and the sign among them.
    TypedNumber rule = TypedNumber::Price(QStringLiteral("C5_R01"), 7);
    rule.empty = true;
    checkRule(rule, {
                        {u"123456789012.34", nullptr, Why::TooLong}, // 15 characters: the 4 would be cut
                        {u"123456789012.3", u"123456789012.3"},
                        {u"123456789012.30", u"123456789012.3"}, // only a zero goes
                        {u"123456789012.03", nullptr, Why::TooLong},
                        {u"1234567890123.4", nullptr, Why::TooLong},
                        {u"1234567890123", u"1234567890123"},
                        {u"-12345678901.23", nullptr, Why::TooLong},
                        {u"12345678901.234", u"12345678901.23"}, // beyond the cents: rounded as before
                        {u"12345678901.235", u"12345678901.24"},
                        {u"12.3456789", u"12.3456789"},
                        {u"99999999999.999", u"100000000000"},
                        {u"-12345678901.995", u"-12345678902"}, // its cents are .00
                        {u"", u""},
                    });
}

// The room is ten characters, measured with all three decimals written out: "123456.000" fits,
// "-123456.000" does not. Rounding comes before the measuring, so "999999.9996" turns into
// 1000000.000, eleven characters, and is refused. The returned text drops the zero decimals again.
TEST(TypedNumber, ANumberFieldKeepsItsDecimals)
{
    checkRule(TypedNumber::Numeric(QStringLiteral("VOLUME"), 10, 3, true),
              {
                  {u"1.2345", u"1.235"},
                  {u"1.2344", u"1.234"},
                  {u"123456", u"123456"},
                  {u"-12345", u"-12345"},
                  {u"1234567", nullptr, Why::TooLong}, // "1234567.000" is eleven characters
                  {u"-123456", nullptr, Why::TooLong},
                  {u"123456.9996", u"123457"},
                  {u"999999.9996", nullptr, Why::TooLong},
              });
}

// Leading zeros stay, while a bare point or a zero fraction is removed. "7,5" is a proper number
// and so gets its own reason, NotWhole, unlike "7x".
TEST(TypedNumber, WholeNumbers)
{
    checkRule(TypedNumber::Whole(QStringLiteral("Определитель")), {
                                                                      {u"7", u"7"},
                                                                      {u"007", u"007"},
                                                                      {u"7.", u"7"},
                                                                      {u"7,0", u"7"},
                                                                      {u"7,5", nullptr, Why::NotWhole},
                                                                      {u"-1", nullptr, Why::Negative},
                                                                      {u"7x", nullptr},
                                                                      {u"", nullptr, Why::Empty},
                                                                  });
}

// Value goes through the same rounding as Check and reads the comma as a decimal point.
TEST(TypedNumber, TheValueIsTheStoredText)
{
    EXPECT_EQ(TypedNumber::Packed(QStringLiteral("X"), 5).Value(QStringLiteral("12,25")), 12.25L);
    // Two bytes give four characters, so "1.256" is cut to "1.26". The exact comparison below
    // would fail if the number came from the typed text.
    TypedNumber rule = TypedNumber::Packed(QStringLiteral("X"), 2);
    rule.empty = true;
    // With empty allowed, a null string counts as zero instead of raising Why::Empty.
    EXPECT_EQ(rule.Value(QString()), 0.0L);
    EXPECT_EQ(rule.Value(QStringLiteral("1.256")), 1.26L) << "rounded to the room of four characters";
}
