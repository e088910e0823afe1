#include "WindowLayout.h"

#include <gtest/gtest.h>

#include <vector>

using shell::PixelRect;
using shell::PixelSize;
using shell::WindowLayout;

TEST(WindowLayoutTest, TheFrameKeepsTheDesignsAspectWithBarsOnTheFreeSides)
{
    struct Row {
        PixelSize drawable;
        PixelRect frame;
    };
    const std::vector<Row> rows = {
        { { 615, 800 }, { 0, 0, 615, 800 } },
        // Twice as wide: bars left and right.
        { { 1230, 800 }, { 307, 0, 615, 800 } },
        // Taller: bars above and below.
        { { 615, 1000 }, { 0, 100, 615, 800 } },
        // Scaled up and down, never stretched.
        { { 1230, 1600 }, { 0, 0, 1230, 1600 } },
        { { 1920, 1080 }, { 545, 0, 830, 1080 } },
        { { 300, 1000 }, { 0, 305, 300, 390 } },
        // A window made one pixel thin still has a frame.
        { { 1, 800 }, { 0, 399, 1, 1 } },
        { { 0, 800 }, { 0, 0, 0, 0 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.drawable.width << "x" << row.drawable.height);
        EXPECT_EQ(WindowLayout::letterbox({ 615, 800 }, row.drawable), row.frame);
    }
}

TEST(WindowLayoutTest, ADesktopScaleFactorIsADensity)
{
    struct Row {
        const char* scale;
        float dotsPerInch;
    };
    const std::vector<Row> rows = {
        { "2", 192 },
        { "1", 96 },
        { "3", 288 },
        { nullptr, 0 },
        { "", 0 },
        // Fractions, junk and absurd factors are no scale at all.
        { "1.5", 0 },
        { "two", 0 },
        { "0", 0 },
        { "64", 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale ? row.scale : "(unset)");
        EXPECT_EQ(WindowLayout::densityOfScale(row.scale), row.dotsPerInch);
    }
}

TEST(WindowLayoutTest, TheFirstWindowIsSizedForTheDisplay)
{
    struct Row {
        const char* display;
        float dotsPerInch;
        PixelSize usable;
        PixelSize window;
    };
    const std::vector<Row> rows = {
        { "ordinary full HD", 96, { 1920, 1050 }, { 615, 800 } },
        { "density unknown", 0, { 1920, 1050 }, { 615, 800 } },
        // A low-density display is not shrunk below the design size.
        { "low density", 72, { 1920, 1050 }, { 615, 800 } },
        { "HiDPI 4K", 192, { 3840, 2110 }, { 1230, 1600 } },
        // Twice as dense but not tall enough for twice the size: 90 % of its height.
        { "HiDPI laptop", 192, { 2560, 1560 }, { 1079, 1404 } },
        { "small laptop", 96, { 1366, 738 }, { 511, 664 } },
        { "no usable area known", 144, { 0, 0 }, { 923, 1200 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.display);
        EXPECT_EQ(WindowLayout::initialSize({ 615, 800 }, row.dotsPerInch, row.usable), row.window);
    }
}
