/*
 * Tests the seasonal screen animation without a screen, mouse or timer. WSnow gets its date,
 * milliseconds, random numbers and input through functions that read the fixture's fields, so a
 * test changes a field and then calls a tick, step or frame itself. The fake screen reports chosen
 * sizes and failures and records what it was asked to load, show and close. With fixed random
 * draws, particle positions can be worked out exactly.
 */
#include "desk/WSnow.h"

#include "ChatFixture.h"

#include <gtest/gtest.h>

#include <deque>

using testing_support::ensureCoreApp;

namespace {

// A screen of a given size that records what it was asked.
struct FakeScreen : SnowScreen {
    bool screenReadable = true;
    bool pictureReadable = true;
    QSize screen{1280, 1024};
    QSize picture{40, 40};
    QStringList loaded;
    int frames = 0;
    int closed = 0;
    std::vector<QPoint> lastFrame;

    // The size is filled in even when the result is false, so the caller has to go by the result.
    bool GrabScreen(QSize& size) override
    {
        size = screen;
        return screenReadable;
    }
    bool LoadPicture(const QString& file, quint32, QSize& size) override
    {
        loaded.append(file);
        size = picture;
        return pictureReadable;
    }
    void ShowFrame(const QPoint* particles, int count) override
    {
        ++frames;
        // The points are copied because the pointer is only used during the call.
        lastFrame.assign(particles, particles + count);
    }
    void Close() override { ++closed; }
};

struct Snow : ::testing::Test {
    void SetUp() override { ensureCoreApp(); }
    QDate today{2024, 12, 31};
    qint64 ticks = 1000;
    std::deque<quint32> randoms; // then `fallback`
    quint32 fallback = 0;
    SnowInput input;
    FakeScreen screen;

    std::unique_ptr<WSnow> Make()
    {
        // The functions capture the fixture and read its fields at each call, so changes made
        // after Make still reach the animation.
        WSnow::Services s{[this] { return today; }, [this] { return ticks; },
                          [this] {
                              // Queued draws are used up in order, then `fallback` repeats.
                              // Positions therefore depend on the order in which WSnow draws: x
                              // before y, particle by particle.
                              if (randoms.empty())
                                  return fallback;
                              const quint32 r = randoms.front();
                              randoms.pop_front();
                              return r;
                          },
                          [this] { return input; }};
        return std::make_unique<WSnow>(s, screen, "/prog/Back/");
    }
    // Ticks until the animation starts (first tick takes the cursor).
    void IdleUntilStart(WSnow& snow)
    {
        for (int i = 0; i < WSnow::kIdleSeconds; ++i)
            snow.IdleTimerTick();
    }
};

// The table sits at the edges of the seasons. Kind 1 runs over the new year, from 15 December to
// 15 January, so it cannot be tested as one range within a year. 2 and 3 May are a gap between two
// periods of kind 3, and kind 0 means no animation.
TEST(WSnowSeason, KindByDate)
{
    const struct {
        int month, day, kind;
    } cases[] = {
        {2, 14, 2}, {5, 2, 0},  {5, 3, 0},  {1, 15, 1}, {1, 16, 0}, {12, 31, 1}, {12, 15, 1}, {12, 14, 0},
        {1, 1, 1},  {2, 13, 0}, {2, 18, 3}, {2, 23, 3}, {2, 24, 0}, {3, 3, 4},   {3, 8, 4},   {3, 9, 0},
        {4, 25, 0}, {4, 26, 3}, {5, 1, 3},  {5, 4, 3},  {5, 9, 3},  {5, 10, 0},  {7, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WSnow::SeasonKind(QDate(2024, c.month, c.day)), c.kind) << c.day << "." << c.month;
    EXPECT_EQ(WSnow::PictureName(1), "flake.bmp");
    EXPECT_EQ(WSnow::PictureName(2), "heart.bmp");
    EXPECT_EQ(WSnow::PictureName(3), "star.bmp");
    EXPECT_EQ(WSnow::PictureName(4), "flower.bmp");
    EXPECT_EQ(WSnow::BrushColor(1), 0x86D2E6u);
    EXPECT_EQ(WSnow::BrushColor(4), 0xFFC90Eu);
}

TEST_F(Snow, StartsOnThe180thIdleSecond)
{
    auto snow = Make();
    ASSERT_EQ(snow->Kind(), 1);
    // Differs from the position the object starts with, so the first tick counts as input and
    // leaves the count at 0. The next 179 ticks bring it to 179 and one more starts the animation.
    input.cursor = QPoint(5, 5);
    snow->IdleTimerTick(); // the cursor moved: counting starts
    for (int i = 0; i < 179; ++i)
        snow->IdleTimerTick();
    EXPECT_EQ(snow->IdleSeconds(), 179);
    EXPECT_FALSE(snow->Animating());
    EXPECT_TRUE(screen.loaded.isEmpty());
    snow->IdleTimerTick();
    EXPECT_TRUE(snow->Animating());
    EXPECT_EQ(screen.loaded, QStringList{"/prog/Back/flake.bmp"});
    snow->IdleTimerTick();
    EXPECT_EQ(screen.loaded.size(), 1) << "one animation at a time";
}

TEST_F(Snow, InputSetsTheIdleSecondsBack)
{
    auto snow = Make();
    for (int i = 0; i < 100; ++i)
        snow->IdleTimerTick();
    input.anyDown = true; // a key held down
    // 300 ticks are well over the 180 needed, so a held key must reset the count at each tick, not
    // just when it goes down.
    for (int i = 0; i < 300; ++i)
        snow->IdleTimerTick();
    EXPECT_EQ(snow->IdleSeconds(), 0);
    EXPECT_FALSE(snow->Animating());
    input.anyDown = false;
    snow->IdleTimerTick();
    // After one quiet tick the count is no longer 0; a move by a single pixel clears it again.
    input.cursor += QPoint(1, 0);
    snow->IdleTimerTick();
    EXPECT_EQ(snow->IdleSeconds(), 0);
}

TEST_F(Snow, OtherDatesDoNothing)
{
    today = QDate(2024, 5, 2);
    auto snow = Make();
    EXPECT_EQ(snow->Kind(), 0);
    snow->StartAnimation(snow->Kind());
    EXPECT_FALSE(snow->Animating());
    EXPECT_TRUE(screen.loaded.isEmpty());
}

TEST_F(Snow, ParticlesStartInsideTheirRangesAndRestartAboveTheTop)
{
    auto snow = Make();
    // A 40-pixel picture on 1280 x 1024: the extremes of the remainders.
    randoms = {0, 0, 1239, 1023, 1240, 1024};
    snow->StartAnimation(1);
    ASSERT_TRUE(snow->Animating());
    const auto& p = snow->Particles();
    EXPECT_EQ(p[0], QPoint(0, 0));
    EXPECT_EQ(p[1], QPoint(1239, -1023));
    EXPECT_EQ(p[2], QPoint(0, 0));

    // Every draw 255: start at (255, -255), steps -1 and 2, restart at -(255 % 256).
    fallback = 255;
    auto falling = Make();
    falling->StartAnimation(1);
    EXPECT_EQ(falling->Particles()[0], QPoint(255, -255));
    // 639 steps of 2 lead from -255 to -255 + 1278 = 1023, the last row. The next step leaves the
    // screen.
    for (int frame = 0; frame < 639; ++frame)
        falling->StepParticles();
    EXPECT_EQ(falling->Particles()[0].y(), 1023);
    falling->StepParticles();
    EXPECT_EQ(falling->Particles()[0].y(), -255) << "fell below the bottom: restarts above the top";
}

TEST_F(Snow, HeartsAndStarsDriftByIndexAndWrapAround)
{
    today = QDate(2024, 2, 14);
    auto snow = Make();
    fallback = 2; // vertical step 0
    snow->StartAnimation(2);
    ASSERT_TRUE(snow->Animating());
    // Start: x = 2 % 1240 = 2, y = -(2 % 1024) = -2.
    snow->StepParticles();
    EXPECT_EQ(snow->Particles()[0], QPoint(3, -2)) << "even index drifts right";
    EXPECT_EQ(snow->Particles()[1], QPoint(1, -2)) << "odd index drifts left";
    // With the step above, that makes 42 steps to the left: 2 - 42 = -40, exactly the picture's
    // width outside.
    for (int i = 0; i < 41; ++i)
        snow->StepParticles();
    EXPECT_EQ(snow->Particles()[1].x(), -40) << "a picture wide off the left edge still stays";
    snow->StepParticles();
    EXPECT_EQ(snow->Particles()[1].x(), 1280) << "past the left edge: to the right edge";
    // Particle 0 has made 43 steps and stands at 45, so 1235 more bring it to 1280. One further
    // gives 1281, less the width of 1280 is 1.
    for (int i = 0; i < 1235; ++i)
        snow->StepParticles();
    EXPECT_EQ(snow->Particles()[0].x(), 1280);
    snow->StepParticles();
    EXPECT_EQ(snow->Particles()[0].x(), 1) << "past the right edge: the screen width less";
}

// The start takes the time and the cursor as reference. A frame is shown once 10 ms have passed
// and the input is unchanged; a moved cursor ends the animation instead of drawing, closes the
// screen and sets the idle count to 0.
TEST_F(Snow, FramesStopAtInputAndAreThrottled)
{
    auto snow = Make();
    input.cursor = QPoint(10, 10);
    snow->StartAnimation(1);
    ASSERT_TRUE(snow->Animating());
    snow->DrawFrame();
    EXPECT_EQ(screen.frames, 0) << "less than 10 ms after the start";
    ticks += 10;
    snow->DrawFrame();
    EXPECT_EQ(screen.frames, 1);
    EXPECT_EQ(screen.lastFrame.size(), std::size_t(WSnow::kParticles));
    ticks += 10;
    input.cursor = QPoint(11, 10);
    snow->DrawFrame();
    EXPECT_EQ(screen.frames, 1);
    EXPECT_FALSE(snow->Animating());
    EXPECT_EQ(screen.closed, 1);
    EXPECT_EQ(snow->IdleSeconds(), 0);
}

// A screen that cannot be grabbed may be available later, so it does not stop further attempts.
// The other failures hold for the whole run. A picture as wide as the screen leaves a range of 40
// - 40 = 0 for x, and a remainder by zero is undefined.
TEST_F(Snow, WhatCannotBeDrawn)
{
    const struct {
        const char* name;
        bool screenReadable, pictureReadable;
        QSize screenSize, pictureSize;
        bool stoppedForRun;
    } cases[] = {
        {"no screen", false, true, {1280, 1024}, {40, 40}, false},
        {"picture unreadable", true, false, {1280, 1024}, {40, 40}, true},
        {"picture as wide as the screen", true, true, {40, 1024}, {40, 40}, true},
        {"screen under 4 pixels high", true, true, {1280, 3}, {40, 40}, true},
    };
    for (const auto& c : cases) {
        screen.screenReadable = c.screenReadable;
        screen.pictureReadable = c.pictureReadable;
        screen.screen = c.screenSize;
        screen.picture = c.pictureSize;
        screen.loaded.clear();
        auto snow = Make();
        snow->StartAnimation(1);
        EXPECT_FALSE(snow->Animating()) << c.name;
        EXPECT_EQ(snow->StoppedForRun(), c.stoppedForRun) << c.name;
        IdleUntilStart(*snow);
        // The screen is grabbed before the picture is loaded, so without a screen nothing is
        // loaded. In the other cases the one load comes from the direct start, and the full idle
        // time after it adds none.
        EXPECT_EQ(screen.loaded.size(), c.stoppedForRun ? 1 : 0) << c.name << ": tries again only without a screen";
    }
}

} // namespace
