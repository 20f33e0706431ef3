// The collection types of the where-used index by the code ranges of each
// base kind: the rows taken in their order, bounds compared in natural order
// (digit runs as numbers). Expected types read off the lists by hand: the
// first row whose bounds hold the code.
#include "whereused/TNormResBase.h"

#include "support/TestUi.h"

#include <gtest/gtest.h>

namespace {

using testing_support::u8;

struct Case {
    char kind;
    const char* code;
    int type;
    const char* why;
};

TEST(TNormResBase, NormCodesByKind)
{
    const Case cases[] = {
        // Kind G.
        {'G', "Е80-01-001-01", 11, "row 1, before row 3 (Е81..Е100) and row 2"},
        {'G', "Е50-01-001-01", 5, "row 2 holds its upper bound"},
        {'G', "Е51-01-001-01", 6, "row 7 (Е51..Е79)"},
        {'G', "Е60-01-001-01", 6, "row 7; as plain text it would fall in row 6 (Е550..)"},
        {'G', "Е100-01-001-01", 5, "row 3 holds its upper bound"},
        {'G', "Е101-01-001-01", 15, "row 14 (Е101..Е130)"},
        {'G', "Е300-01-001-01", 10, "row 29 (Е300..Е349)"},
        {'G', "Е1000-01-001-01", 5, "1000 lies between 550 and 999999 as numbers (row 6)"},
        {'G', "Ц41-01-001-01", 17, "row 15 (Ц41..Ц49)"},
        {'G', "Ц100-01-001-01", 8, "row 13"},
        {'G', "Ц150-01-001-01", 8, "row 13 holds its upper bound"},
        {'G', "Ц151-01-001-01", 7, "row 12"},
        {'G', "С450-0001", 4, "row 22, after rows 19 to 21 fail"},
        {'G', "Е01-01-001-01", 5, "01 compares as the number 1"},
        {'G', "Е5А-01-001", 5, "the digit run 5 already lies in row 2"},
        {'G', "Х310-05001-1", 10, "row 28 (Х300..Х549)"},
        {'G', "Т02-01-001", 10, "row 31"},
        {'G', "*12-1", 21, "row 32"},
        {'G', "Б1-0001", 19, "row 33"},
        {'G', "Ю1-0001", 0, "no row"},
        // Kind M.
        {'M', "Е3.15-1-1", 5, "15 < 9999 as numbers"},
        {'M', "Е3-1-1", 0, "Е3 sorts before Е3.0"},
        {'M', "Ц14.2-1", 17, "row 7"},
        {'M', "Х15.1-1", 10, "row 17"},
        // The general list, for any other kind letter.
        {'4', "Е12-1", 5, "row 1, before any row with -Р or -А"},
        {'4', "Е2201-1", 5, "row 1"},
        {'4', "Ц41-1", 7, "row 29 holds it before row 68"},
        {'4', "Х310-1", 10, "row 81"},
        {'4', "Х200-1", 3, "row 76"},
        {'4', "Х25-1", 0, "Х25 sorts before Х25-М"},
        {'9', "С145-1", 4, "row 72 before row 73"},
        {0, "Е12-1", 5, "kind 0 takes the general list too"},
        // Any kind.
        {'G', "З1000-0001", 23, "the labour of the machinists' grade, without the table"},
        {'4', "З1000-0001", 23, ""},
        {'G', "З1000-0002", 9, "row 18"},
        {'G', "-12", 0, "a dash in first place"},
        {'G', "Е01", 0, "no dash"},
        {'G', "", 0, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TNormResBase(c.kind).GetSbornicType(u8(c.code)), c.type) << c.kind << " " << c.code << ": " << c.why;
}

// The printable codes of collections, whole: in the general list the part
// letter of a base of kind "4" reaches the rows whose bounds hold a "-"
// where nothing before them holds the code.
TEST(TNormResBase, CollectionCodesWithTheirPart)
{
    const Case cases[] = {
        {'4', "Х0-М", 10, "row 77"},
        {'4', "Х1-М", 10, "row 78"},
        {'4', "Х25-М", 10, "row 79"},
        {'4', "Х44-М", 10, "row 80"},
        {'4', "Х0", 0, "Х0 sorts before Х0-М"},
        {'4', "Х200-М", 3, "row 76 runs to Х200-ЯЯЯЯ"},
        {'4', "Х310-М", 10, "row 81"},
        // Row 1 (Е0..Е999999) and row 29 (Ц0..Ц999999) hold every part of their
        // letter: a digit run decides before the part letter is compared.
        {'4', "Е5-Р", 5, "row 1 before row 8"},
        {'4', "Е7-А", 5, "row 1 before row 49"},
        {'4', "Ц3-П", 7, "row 29 before row 33"},
        {'G', "Е60", 6, "row 7"},
        {'G', "", 0, "empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TNormResBase(c.kind).GetCollectionType(u8(c.code)), c.type)
            << c.kind << " " << c.code << ": " << c.why;
}

} // namespace
