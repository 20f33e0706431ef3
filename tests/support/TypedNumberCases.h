#pragma once
// The typed numbers every command that takes one is tried with. A test of a
// command pairs each with what its field makes of it: the text stored, or
// nullptr when the command refuses it and writes nothing.

#include <QString>

#include <array>

namespace testing_support {

enum TypedNumberCase {
    Letters,     // "abc"
    Comma,       // "12,5"
    Exponent,    // "1e5"
    LongInteger, // an integer part of twenty digits
    Surplus,     // more decimals than any field keeps
    Empty,       // ""
    InnerBlank,  // "1 2"
    OuterBlanks, // "  7  "
    LetterP,     // "П"
    Minus,       // "-5"
    TypedNumberCaseCount
};

inline QString typedNumber(TypedNumberCase c)
{
    static const std::array<const char16_t*, TypedNumberCaseCount> texts = {
        u"abc", u"12,5", u"1e5", u"12345678901234567890", u"1.123456789012345678", u"", u"1 2", u"  7  ", u"П", u"-5"};
    return QString::fromUtf16(texts[size_t(c)]);
}

// What a command's field makes of each case, in the order above.
using TypedNumberOutcomes = std::array<const char*, TypedNumberCaseCount>;

} // namespace testing_support
