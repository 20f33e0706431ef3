#pragma once
// Helpers of the engine's tests: decimal texts of long doubles and numbers read
// from texts as the engine reads stored numbers.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace pricing_test {

// A text in the C locale as a long double (never through double).
inline long double parse(const char* text)
{
    return std::strtold(text, nullptr);
}

// The value with 18 significant digits: equal texts for values a few units of
// the last bit apart, different texts for a wrong decimal digit.
inline std::string decimal(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.17Le", value);
    return text;
}

}  // namespace pricing_test
