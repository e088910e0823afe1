// The screen metrics for devices of several shapes.

#include "app/AppGlobals.h"

#include <gtest/gtest.h>

TEST(ScreenMetricsTest, AspectWidthIsTheDesignWidthAtTheDeviceProportions)
{
    // For 1080x1920 the proportion is 1920 / 1080 = 1.7777778, and 800 / 1.7777778 gives 450. The
    // 615x800 row has the design's own proportions and so returns its width, 615.
    struct Case {
        float width;
        float height;
        float winAspect;
        float aspectWidth;
    };
    // winAspect is height / width; aspectWidth = 800 / winAspect, worked out by hand.
    const Case cases[] = {
        { 1080, 1920, 1.7777778f, 450 },
        { 1536, 2048, 1.3333334f, 600 },
        { 615, 800, 1.3008130f, 615 },
        { 720, 1280, 1.7777778f, 450 },
        { 1440, 3200, 2.2222223f, 360 },
        // A landscape device keeps the portrait design's orientation: 800 / 0.5625.
        { 1920, 1080, 0.5625f, 1422.2222f },
    };
    for (const Case& c : cases) {
        app::computeScreenMetrics(c.width, c.height);
        EXPECT_EQ(winWidth, c.width);
        EXPECT_EQ(winHeight, c.height);
        // The design size and its proportion, 800 / 615 = 1.3008130, must stay the same whatever
        // the device.
        EXPECT_EQ(desWidth, 615);
        EXPECT_EQ(desHeight, 800);
        EXPECT_FLOAT_EQ(desAspect, 1.3008130f);
        EXPECT_FLOAT_EQ(winAspect, c.winAspect) << c.width << "x" << c.height;
        // The tolerance leaves room for float rounding in the two divisions, as with 1422.2222.
        EXPECT_NEAR(aspect.width, c.aspectWidth, 1e-3) << c.width << "x" << c.height;
        EXPECT_EQ(aspect.height, 0);
    }
}

TEST(ScreenMetricsTest, ASurfaceWithoutASizeGetsTheDesignWidth)
{
    // Either side being zero is enough for the fallback: a zero width would divide by zero in
    // height / width, and a zero height would make the proportion 0 and break 800 / winAspect.
    for (auto [w, h] : { std::pair { 0.0f, 0.0f }, std::pair { 0.0f, 800.0f }, std::pair { 600.0f, 0.0f } }) {
        app::computeScreenMetrics(w, h);
        EXPECT_EQ(aspect.width, 615) << w << "x" << h;
        EXPECT_EQ(aspect.height, 0);
    }
}
