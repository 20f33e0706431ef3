// The criteria of the priority within a group, as tables of cases worked out
// by hand.

#include "correspondence/Priority.h"

#include <gtest/gtest.h>

namespace {

using soot::PriorityCandidate;

// Checks two functions over tables of cases: GradeTarget, which turns a labour code into the code
// of the record to look for, and ChoosePriority, which returns the index of the record to mark.
// Grade is the one criterion where the two meet, and a code for which GradeTarget gives an empty
// text leaves the mark on the first record.
TEST(Priority, TheGradePatternsOfLabourCodes)
{
    const struct {
        const char *code, *target;
    } cases[] = {
        {"З1-100-32", "З1-1032"}, {"З2-100-45", "З0-0045"}, {"З3-100-45", "З3-0014"}, {"З3-200-45", "З2-0014"},
        {"З4-100-45", ""},        {"С101-0001", ""},        {"З1-100", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(soot::GradeTarget(QString::fromUtf8(c.code)), QString::fromUtf8(c.target));
    }
}

// Criterion 0 takes the smallest distance, 1 the lowest price, 2 the highest positive price and 3
// the grade's code. Where nothing fits, or the criterion is unknown, the result is index 0.
TEST(Priority, EachCriterionMarksItsRecordAndTiesKeepTheEarlierOne)
{
    // Source prices 10, 12, 15 against an open-base price of 11: distances 1, 1, 4.
    const std::vector<PriorityCandidate> three = {{"A", 10, 1}, {"B", 12, 1}, {"C", 15, 4}};
    // A record without DA_NET "*" and one the source lacks: price and distance 0.
    const std::vector<PriorityCandidate> zeros = {{"A", 10, 2}, {"", 0, 0}, {"C", 0, 0}};
    const std::vector<PriorityCandidate> none = {{"", 0, 0}, {"B", 0, 0}};
    // З1-100-32 leads to З1-1032, which is at index 1. For З1-100-39 no record fits, so index 0 is
    // returned.
    const std::vector<PriorityCandidate> grades = {{"З1-1031", 5, 0}, {"З1-1032", 6, 0}, {"З1-1033", 7, 0}};
    const struct {
        const char* what;
        int criterion;
        const std::vector<PriorityCandidate>* candidates;
        const char* code;
        int marked;
    } cases[] = {
        {"closest: the tie keeps the first", 0, &three, "С101-0001", 0},
        {"minimum", 1, &three, "С101-0001", 0},
        {"maximum", 2, &three, "С101-0001", 2},
        {"closest: a zero wins", 0, &zeros, "С101-0001", 1},
        {"minimum: a zero wins", 1, &zeros, "С101-0001", 1},
        {"maximum: the positive price", 2, &zeros, "С101-0001", 0},
        {"maximum without a positive price: the first", 2, &none, "С101-0001", 0},
        {"grade: the target", 3, &grades, "З1-100-32", 1},
        {"grade: no such record", 3, &grades, "З1-100-39", 0},
        {"grade: no pattern", 3, &grades, "З4-100-32", 0},
        {"out of range", 7, &three, "С101-0001", 0},
        {"negative", -1, &three, "С101-0001", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(soot::ChoosePriority(c.criterion, *c.candidates, QString::fromUtf8(c.code)), c.marked);
    }
}

} // namespace
