// The queue of headings before the next resource, as a table of heading
// levels and what is written before the resource.

#include "reports/pricelists/CcSbornik.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using LocalSmetaCalculation::PendingHeadings;

// The expected lists follow one rule: a pushed heading drops the queued ones whose level is equal
// or greater, then joins the end. For R 1, S 2, G 3, S2 2 the last push drops G and S, which
// leaves R and S2. With -1 on all three each push drops the one before it, so only G remains.
TEST(PendingHeadingsTest, WhatIsWrittenBeforeTheNextResource)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> pushed;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {"nothing queued", {}, {}},
        {"section, subsection, group: section first", {{"R", 1}, {"S", 2}, {"G", 3}}, {"R", "S", "G"}},
        {"two of one level: the second", {{"T1", 2}, {"T2", 2}}, {"T2"}},
        {"back to a middle level", {{"R", 1}, {"S", 2}, {"G", 3}, {"S2", 2}}, {"R", "S2"}},
        {"a lower level drops the deeper ones", {{"R", 1}, {"G", 3}, {"S", 2}}, {"R", "S"}},
        {"a new top level drops everything", {{"R", 1}, {"S", 2}, {"R2", 1}}, {"R2"}},
        {"up from a deeper start", {{"S", 2}, {"R", 1}}, {"R"}},
        {"no levels (all -1): the last one", {{"R", -1}, {"S", -1}, {"G", -1}}, {"G"}},
    };
    for (const Case& c : cases) {
        PendingHeadings<std::string> queue;
        for (const auto& [name, lvl] : c.pushed)
            queue.Push(name, lvl);
        // Take both returns the headings and clears the queue, so the IsEmpty check has to come
        // after it.
        EXPECT_EQ(queue.Take(), c.written) << c.what;
        EXPECT_TRUE(queue.IsEmpty()) << c.what;
    }
}

TEST(PendingHeadingsTest, AfterAResourceOnlyNewHeadingsAreWritten)
{
    PendingHeadings<std::string> queue;
    queue.Push("R", 1);
    queue.Push("S", 2);
    EXPECT_EQ(queue.Take(), (std::vector<std::string>{"R", "S"}));
    // R and S were handed out by the first Take, so G comes alone although its level lies below
    // theirs. A third Take with no push in between gives an empty list.
    queue.Push("G", 3);
    EXPECT_EQ(queue.Take(), (std::vector<std::string>{"G"}));
    EXPECT_TRUE(queue.Take().empty());
}
