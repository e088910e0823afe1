#include "engine/audio/VolumeRamp.h"

#include <gtest/gtest.h>

namespace {

struct RampCase {
    float seconds;
    float full;
    float elapsed;
    float expected;
};

class VolumeRampTest : public testing::TestWithParam<RampCase> { };

TEST_P(VolumeRampTest, VolumeAtAMomentOfTheFade)
{
    const RampCase& c = GetParam();
    const engine::VolumeRamp ramp(c.seconds, c.full);
    EXPECT_NEAR(ramp.at(c.elapsed), c.expected, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Fades, VolumeRampTest,
    testing::Values(RampCase { 30, 1, 0, 0 }, // quiet at the start
        RampCase { 30, 1, 15, 0.25f }, // half the time, a quarter of the level
        RampCase { 30, 1, 30, 1 }, // full at the end
        RampCase { 30, 1, 90, 1 }, // and stays there
        RampCase { 30, 0.5f, 15, 0.125f }, // up to a lower full volume
        RampCase { 30, 1, -1, 0 }, // a moment before the start is the start
        RampCase { 0, 1, 0, 1 }, // no fade: full at once
        RampCase { 0, 0.8f, 0, 0.8f }, RampCase { 30, 3, 30, 1 })); // a volume over 1 is 1

TEST(VolumeRamp, RisesWithoutGoingBack)
{
    const engine::VolumeRamp ramp(30, 1);
    float before = -1;
    for (float t = 0; t <= 31; t += 0.5f) {
        EXPECT_GE(ramp.at(t), before) << t;
        before = ramp.at(t);
    }
    EXPECT_FALSE(ramp.done(29.9f));
    EXPECT_TRUE(ramp.done(30));
}

} // namespace
