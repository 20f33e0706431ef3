// The display's measurer against advances summed from the font files'
// tables (cmap and hmtx, read by a separate script; units per em 2048):
// "Итого по разделу" is 15145 units in Liberation Serif, 15909 in its bold,
// 19042 in DejaVu Sans. At 8 pt (160 twips an em): 15145 x 160 / 2048 =
// 1183.2, 15909 x 160 / 2048 = 1242.9, 19042 x 160 / 2048 = 1487.7 twips.

#include "reportengine/ui/QtTextMeasurer.h"

#include "reportengine/CtPage.h"
#include "reportengine/CtPageOutput.h"
#include "support/TestUi.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

using testing_support::u8;

namespace {

TEST(QtTextMeasurer, MeasuresWithinTwoPercentOfTheFontFilesAdvance)
{
    struct Case {
        const char* face;
        bool bold;
        const char* measuredWith;
        double twips;
    };
    const Case cases[] = {
        {"Liberation Serif", false, "Liberation Serif", 1183.2},
        {"Times New Roman", false, "Liberation Serif", 1183.2},
        {"Times New Roman", true, "Liberation Serif", 1242.9},
        {"Verdana", false, "DejaVu Sans", 1487.7},
    };
    QtTextMeasurer measurer;
    for (const Case& c : cases) {
        if (!QFontDatabase::families().contains(QString::fromLatin1(c.measuredWith)))
            FAIL() << c.measuredWith << " is not installed";
        EXPECT_EQ(QtTextMeasurer::MeasuredFace(c.face), c.measuredWith);
        CtFont font;
        font.Set(0, c.face, 16, c.bold, false, false, false, false, false);
        const double width = measurer.TextWidthTwips(font, u8("Итого по разделу"));
        EXPECT_NEAR(width, c.twips, c.twips * 0.02) << c.face << (c.bold ? " bold" : "");
    }
}

TEST(QtTextMeasurer, AColumnGrowsToTheMeasuredText)
{
    installQtTextMeasurer();
    CtPage page;
    CtCell& cell = page.Cell(0, 0);
    cell.Font().Set(0, "Liberation Serif", 16, false, false, false, false, false, false);
    cell.Spacing().SetLeft(57);
    cell.Spacing().SetRight(57);
    long double needed = 0;
    // 1183 + 114 = 1297 twips; 2 cm = 1134.
    EXPECT_TRUE(CtPageOutput::MeasureTextWidth(2.0L, cell, u8("Итого по разделу"), &needed));
    EXPECT_NEAR(double(needed), 1297 / 567.0, 0.03);
    EXPECT_FALSE(CtPageOutput::MeasureTextWidth(2.5L, cell, u8("Итого по разделу"), &needed)) << "1417 twips";
    installTextMeasurer(nullptr);
}

} // namespace
