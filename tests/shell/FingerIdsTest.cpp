#include "FingerIds.h"

#include <gtest/gtest.h>

#include <algorithm>

using shell::FingerIds;

namespace {

// One step of a hand on the screen and the id the map answers (0: none).
struct Step {
    enum { Press, Lift } what;
    std::int64_t device;
    std::int64_t finger;
    int id;
};

} // namespace

TEST(FingerIds, EachFingerDownHasItsOwnIdAndALiftedOnesIdIsGivenAgain)
{
    const Step steps[] = {
        { Step::Press, 7, 100, 1 },
        { Step::Press, 7, 101, 2 },
        { Step::Press, 7, 100, 1 }, // a repeated press of a finger already down keeps its id
        { Step::Press, 9, 100, 3 }, // the same finger number on another screen is another finger
        { Step::Lift, 7, 100, 1 },
        { Step::Lift, 7, 100, 0 }, // lifted twice: the second is nothing
        { Step::Press, 7, 102, 1 }, // the lowest free id
        { Step::Press, 7, 103, 4 },
        { Step::Lift, 5, 101, 0 }, // never down
        { Step::Lift, 7, 101, 2 },
        { Step::Press, 7, 101, 2 },
    };
    FingerIds ids;
    int row = 0;
    for (const Step& s : steps) {
        std::optional<int> got = s.what == Step::Press ? ids.press(s.device, s.finger) : ids.lift(s.device, s.finger);
        EXPECT_EQ(got.value_or(0), s.id) << "step " << row;
        ++row;
    }
    EXPECT_EQ(ids.find(7, 103), 4);
    EXPECT_FALSE(ids.find(7, 100));
}

TEST(FingerIds, NoFingerTakesTheMousesIdAndAnEleventhFingerIsIgnoredUntilOneLifts)
{
    FingerIds ids;
    for (int finger = 0; finger < 10; ++finger) {
        std::optional<int> id = ids.press(1, finger);
        ASSERT_TRUE(id);
        EXPECT_EQ(*id, FingerIds::firstFingerId + finger);
        EXPECT_NE(*id, 0);
    }
    EXPECT_FALSE(ids.press(1, 10));
    EXPECT_FALSE(ids.find(1, 10));
    EXPECT_EQ(ids.lift(1, 4), 5);
    EXPECT_EQ(ids.press(1, 10), 5);
}

TEST(FingerIds, ReleasingAllGivesEveryIdDownOnceAndLeavesNone)
{
    FingerIds ids;
    ids.press(1, 50);
    ids.press(1, 51);
    ids.press(2, 50);
    ids.lift(1, 51);
    std::vector<int> released = ids.releaseAll();
    std::sort(released.begin(), released.end());
    EXPECT_EQ(released, (std::vector<int> { 1, 3 }));
    EXPECT_TRUE(ids.empty());
    EXPECT_FALSE(ids.lift(1, 50));
    EXPECT_EQ(ids.press(2, 50), 1);
}
