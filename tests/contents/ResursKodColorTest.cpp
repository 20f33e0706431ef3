/*
 * Runs a table of resource codes through GetResursKodColor and compares the colours, with leading
 * letters in both cases.
 */
#include "contents/ResursKodColor.h"

#include <gtest/gtest.h>

TEST(ResursKodColor, ByTheKindOfTheCode)
{
    // Х1699-1 and Х91-0001 begin alike but differ in colour, so the letter alone does not decide.
    const struct {
        const char16_t* code;
        unsigned color;
    } cases[] = {
        {u"", clWindow},          {u"З1-0040", 0xF0CAA6},  {u"з1000-0001", 0xF0CAA6},
        {u"С101-0001", 0xC0DCC0}, {u"с1650", 0xC0DCC0},    {u"э1650", 0x0080FF},
        {u"Х1699-1", 0x0080FF},   {u"Х91-0001", 0xDADADA}, {u"О3611000004", 0x0080FF},
        {u"А004512", 0xC0DCC0},   {u"к1500", 0xA8A8D5},    {u"Е01-01-001-01", 0xA8A8D5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetResursKodColor(QString::fromUtf16(c.code)), c.color) << QString::fromUtf16(c.code).toStdString();
}
