// A walk's progress moves, and its cancel is asked, only at each new whole
// percentage of its steps.
#include "platform/ui/Feedback.h"

#include <gtest/gtest.h>

namespace {

class CountingFeedback final : public ui::Feedback {
public:
    void setValue(qint64 done) override
    {
        values.push_back(done);
        Feedback::setValue(done);
    }
    std::vector<qint64> values;
};

TEST(PercentPoll, MovesAtEachNewWholePercentage)
{
    const struct {
        qint64 count;
        size_t moves;   // steps 1..count-1 that start a new whole percentage
        qint64 firstAt; // the first such step
    } cases[] = {{250, 99, 3}, {100, 99, 1}, {50, 49, 1}, {1, 0, 0}};
    for (const auto& c : cases) {
        CountingFeedback progress;
        ui::PercentPoll poll(progress, c.count);
        for (qint64 i = 0; i < c.count; ++i)
            ASSERT_TRUE(poll.Continue(i));
        EXPECT_EQ(progress.values.size(), c.moves) << c.count;
        if (c.moves) {
            EXPECT_EQ(progress.values.front(), c.firstAt) << c.count;
        }
    }
}

TEST(PercentPoll, AWalkOfSlowStepsMayBePolledInThousandths)
{
    CountingFeedback progress;
    ui::PercentPoll poll(progress, 2500, 1000);
    for (qint64 i = 0; i < 2500; ++i)
        ASSERT_TRUE(poll.Continue(i));
    EXPECT_EQ(progress.values.size(), 999u);
    EXPECT_EQ(progress.values.front(), 3) << "3 * 1000 / 2500 = 1";
}

TEST(PercentPoll, ACancelIsSeenAtTheNextWholePercentage)
{
    // 250 steps: step i is at (i * 100 / 250) %, so 10 starts 4 %, 13 starts 5 %.
    CountingFeedback progress;
    ui::PercentPoll poll(progress, 250);
    for (qint64 i = 0; i <= 10; ++i)
        ASSERT_TRUE(poll.Continue(i));
    progress.cancel();
    EXPECT_TRUE(poll.Continue(11));
    EXPECT_TRUE(poll.Continue(12));
    EXPECT_FALSE(poll.Continue(13));
    EXPECT_EQ(progress.values.back(), 10) << "a cancelled step does not move the bar";
}

} // namespace
