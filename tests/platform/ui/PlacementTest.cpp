// A window placed beside a control stays wholly on the screen: moved the
// least back inside, never off its top left edge.

#include "platform/ui/Placement.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    QRect wanted;
    QPoint expected;
};

TEST(KeptOnScreen, MovesAWindowTheLeastBackOntoTheScreen)
{
    const QRect screen(0, 0, 1280, 1000);
    const Case cases[] = {
        {"inside stays", {100, 200, 260, 262}, {100, 200}},
        // The machinists' dialog 10 pixels below the F8 button near the bottom:
        // 815 + 262 passes 1000 by 77, so its top goes to 1000 - 262 = 738.
        {"below the bottom", {900, 815, 260, 262}, {900, 738}},
        {"past the right edge", {1200, 100, 260, 262}, {1020, 100}},
        {"left of the screen", {-40, 100, 260, 262}, {0, 100}},
        {"above the screen", {100, -30, 260, 262}, {100, 0}},
        {"past the corner", {1270, 990, 100, 50}, {1180, 950}},
        {"taller than the screen keeps its top", {10, 500, 260, 1200}, {10, 0}},
        {"wider than the screen keeps its left", {300, 10, 1400, 100}, {0, 10}},
    };
    for (const Case& c : cases) {
        const QRect placed = ui::keptOnScreen(c.wanted, screen);
        EXPECT_EQ(placed.topLeft(), c.expected) << c.what;
        EXPECT_EQ(placed.size(), c.wanted.size()) << c.what;
    }
    // A second screen to the right of the first, its own coordinates.
    EXPECT_EQ(ui::keptOnScreen({2500, 900, 260, 262}, QRect(1280, 0, 1280, 1024)).topLeft(), QPoint(2300, 762));
}

} // namespace
