// The width a text needs in a cell, through a measurer of a fixed advance
// per character: 100 twips each, so every width below is worked by hand.

#include "reportengine/CtPage.h"
#include "reportengine/CtPageOutput.h"
#include "reportengine/TextMeasurer.h"

#include <gtest/gtest.h>

namespace {

// Counts its calls so that tests can see the cache at work, and answers -1 to play a measurer that
// fails.
class FixedAdvance final : public TextMeasurer {
public:
    double TextWidthTwips(const CtFont&, const QString& text) override
    {
        ++calls;
        return failing ? -1 : 100.0 * text.size();
    }
    int calls = 0;
    bool failing = false;
};

// Takes the measurer out again when the test ends, also after a failed ASSERT. Declare it after
// the measurer it installs, so that it is destroyed first and no pointer to a dead object stays
// installed.
struct Installed {
    explicit Installed(TextMeasurer* m) { installTextMeasurer(m); }
    ~Installed() { installTextMeasurer(nullptr); }
};

TEST(TextMeasure, TheNeededWidthAddsTheCellsSideIndentsOnly)
{
    struct Case {
        const char* text;
        long double widthCm;
        unsigned left, right, before, after;
        bool wider;
        long double needed;
    };
    // 1 cm = 567 twips (fraction dropped).
    const Case cases[] = {
        {"ABCD", 1.0L, 0, 0, 0, 0, false, 0},         // 400 <= 567
        {"ABCDEF", 1.0L, 0, 0, 0, 0, true, 1.06L},    // 600 / 567 = 1.0582
        {"ABCDE", 1.0L, 50, 30, 0, 0, true, 1.02L},   // 500 + 80 = 580; 580 / 567 = 1.0229
        {"ABCDE", 1.0L, 0, 0, 200, 200, false, 0},    // space before and after is vertical: 500
        {"ABCDEF", 1.06L, 0, 0, 0, 0, false, 0},      // 601.02 -> 601 >= 600
        {"ABCDEF", 1.0583L, 0, 0, 0, 0, false, 0},    // 600.06 -> 600: an equal width fits
        {"ABCDEF", 1.0581L, 0, 0, 0, 0, true, 1.06L}, // 599.94 -> 599 < 600
        {"", 0.0L, 0, 0, 0, 0, false, 0},
    };
    FixedAdvance measurer;
    Installed on(&measurer);
    for (const Case& c : cases) {
        CtPage page;
        CtCell& cell = page.Cell(0, 0);
        cell.Spacing().SetLeft(c.left);
        cell.Spacing().SetRight(c.right);
        cell.Spacing().SetBefore(c.before);
        cell.Spacing().SetAfter(c.after);
        // No case expects -5, so an output that was never written shows up as a failure.
        long double needed = -5;
        EXPECT_EQ(CtPageOutput::MeasureTextWidth(c.widthCm, cell, c.text, &needed), c.wider) << c.text << c.left;
        EXPECT_NEAR(double(needed), double(c.needed), 1e-9) << c.text << c.left;
    }
}

TEST(TextMeasure, FailuresAnswerFalseWithNothingNeeded)
{
    CtPage page;
    const CtCell& cell = page.Cell(0, 0);
    long double needed = -5;
    // Has to run before Installed below, while there is no measurer at all.
    EXPECT_FALSE(CtPageOutput::MeasureTextWidth(0.1L, cell, "ABCDEF", &needed)) << "no measurer installed";
    EXPECT_EQ(needed, 0);

    FixedAdvance measurer;
    Installed on(&measurer);
    measurer.failing = true;
    needed = -5;
    EXPECT_FALSE(CtPageOutput::MeasureTextWidth(0.1L, cell, "ABCDEF", &needed));
    EXPECT_EQ(needed, 0);
    measurer.failing = false;
    // Same font and text as the failed call, so a cached failure would be returned here. The call
    // also leaves out the output pointer.
    EXPECT_TRUE(CtPageOutput::MeasureTextWidth(0.1L, cell, "ABCDEF")) << "a failure is not kept";

    measurer.calls = 0;
    EXPECT_FALSE(CtPageOutput::MeasureTextWidth(0.1L, cell, "", &needed));
    EXPECT_EQ(measurer.calls, 0) << "an empty text is not measured";
}

TEST(TextMeasure, EachFaceSizeStyleAndTextIsMeasuredOnce)
{
    FixedAdvance measurer;
    Installed on(&measurer);
    CtFont base;
    base.Set(0, "Arial", 16, false, false, false, false, false, false);
    auto with = [&](auto change) {
        CtFont f = base;
        change(f);
        return f;
    };
    const CtFont fonts[] = {
        base,
        with([](CtFont& f) { f.SetName("Verdana"); }),
        with([](CtFont& f) { f.SetSize(20); }),
        with([](CtFont& f) { f.SetBold(true); }),
        with([](CtFont& f) { f.Italic() = true; }),
    };
    // The second round repeats the same ten pairs and has to be answered from the cache; without
    // one the count would be 20.
    for (int round = 0; round < 2; ++round)
        for (const CtFont& f : fonts) {
            EXPECT_EQ(MeasuredTwips(f, "12,50"), 500);
            EXPECT_EQ(MeasuredTwips(f, "12,5"), 400);
        }
    EXPECT_EQ(measurer.calls, 10) << "five fonts, two texts, each once";
    FixedAdvance other;
    installTextMeasurer(&other);
    // This pair is already cached from the first measurer, so the new one is called only if
    // installing it dropped the cache.
    EXPECT_EQ(MeasuredTwips(base, "12,50"), 500);
    EXPECT_EQ(other.calls, 1) << "a new measurer starts with an empty cache";
}

} // namespace
