/*
 * Checks how pictures are packed onto atlas pages in shelves, and how places and pages are given
 * back. A table drives exact sequences of allocate and release and compares place, page list and
 * result after each step. A long pseudo-random run then checks rules that hold for any sequence:
 * no overlap, nothing outside the page, an exact count of the area used. The last test follows the
 * height a page needs as shelves come and go. A place is a plain value, and the one that allocate
 * returned is what release takes.
 */
#include "engine/text/AtlasAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

using namespace engine;

namespace engine {
// Stands in the namespace of Place so that GoogleTest finds it by argument-dependent lookup and
// prints a place readably when a comparison fails.
void PrintTo(const AtlasAllocator::Place& p, std::ostream* out)
{
    *out << "page " << p.page << " at " << p.x << "," << p.y << " " << p.width << "x" << p.height;
}
}

namespace {

// Pages of 64 × 32 with one pixel kept around each place: a 10 × 8 picture takes a 12 × 10 cell.
constexpr int pageWidth = 64;
constexpr int pageHeight = 32;

// One call on the allocator and what must hold after it. Steps are built with take and giveBack,
// which fill in the fields the other kind does not use.
struct Step {
    bool allocate = true;
    int width = 0;
    int height = 0;
    // Empty when the allocator must refuse the picture.
    std::optional<AtlasAllocator::Place> placed; // what an allocation gives
    // An index into the same case's steps, which must name an earlier allocation that succeeded.
    int placedBy = -1; // for a release: the step whose place goes
    bool pageGone = false;
    std::vector<int> pages; // the pages after the step
};

Step take(int width, int height, std::optional<AtlasAllocator::Place> placed, std::vector<int> pages)
{
    return { true, width, height, placed, -1, false, std::move(pages) };
}

Step giveBack(int placedBy, bool pageGone, std::vector<int> pages)
{
    return { false, 0, 0, std::nullopt, placedBy, pageGone, std::move(pages) };
}

struct Case {
    const char* name;
    std::vector<Step> steps;
};

TEST(AtlasAllocatorTest, PlacesReusesOpensAndClosesPages)
{
    using P = AtlasAllocator::Place;
    // With its border a 30 × 14 picture takes 32 × 16, so four fill a page and the fifth opens
    // another. Two neighbours of 10 × 8 free 2 × 12 = 24 pixels of width, just enough for 22 + 2.
    // A width of 63 needs 65 and a height of 31 needs 33, one too many each, while 62 × 30 fits
    // exactly. Beside a 40-wide picture the next cell starts at 42, so its place is at 43.
    const Case cases[] = {
        { "fits at the corner, the next beside it",
            { take(10, 8, P { 0, 1, 1, 10, 8 }, { 0 }), take(10, 8, P { 0, 13, 1, 10, 8 }, { 0 }) } },
        { "a much lower picture opens a shelf of its own below",
            { take(10, 8, P { 0, 1, 1, 10, 8 }, { 0 }), take(10, 4, P { 0, 1, 11, 10, 4 }, { 0 }) } },
        { "a place given back is taken again",
            { take(10, 8, P { 0, 1, 1, 10, 8 }, { 0 }), take(10, 8, P { 0, 13, 1, 10, 8 }, { 0 }), giveBack(0, false, { 0 }),
                take(10, 8, P { 0, 1, 1, 10, 8 }, { 0 }) } },
        { "neighbours given back join for a wider picture",
            { take(10, 8, P { 0, 1, 1, 10, 8 }, { 0 }), take(10, 8, P { 0, 13, 1, 10, 8 }, { 0 }),
                take(10, 8, P { 0, 25, 1, 10, 8 }, { 0 }), giveBack(1, false, { 0 }), giveBack(0, false, { 0 }),
                take(22, 8, P { 0, 1, 1, 22, 8 }, { 0 }) } },
        { "a shelf that empties leaves its height to another",
            { take(10, 8, P { 0, 1, 1, 10, 8 }, { 0 }), take(10, 4, P { 0, 1, 11, 10, 4 }, { 0 }), giveBack(0, false, { 0 }),
                take(20, 6, P { 0, 1, 1, 20, 6 }, { 0 }) } },
        { "a full page opens a new one, which goes once empty; its number is not given again",
            { take(30, 14, P { 0, 1, 1, 30, 14 }, { 0 }), take(30, 14, P { 0, 33, 1, 30, 14 }, { 0 }),
                take(30, 14, P { 0, 1, 17, 30, 14 }, { 0 }), take(30, 14, P { 0, 33, 17, 30, 14 }, { 0 }),
                take(30, 14, P { 1, 1, 1, 30, 14 }, { 0, 1 }), giveBack(4, true, { 0 }),
                take(30, 14, P { 2, 1, 1, 30, 14 }, { 0, 2 }) } },
        { "the first page goes too once empty",
            { take(10, 8, P { 0, 1, 1, 10, 8 }, { 0 }), giveBack(0, true, {}), take(10, 8, P { 1, 1, 1, 10, 8 }, { 1 }) } },
        { "a shelf full of pictures higher than needed still takes one when the page has no other room",
            { take(40, 14, P { 0, 1, 1, 40, 14 }, { 0 }), take(40, 14, P { 0, 1, 17, 40, 14 }, { 0 }),
                take(10, 4, P { 0, 43, 1, 10, 4 }, { 0 }) } },
        { "too big for a page, or empty: refused, with no page opened",
            { take(63, 8, std::nullopt, {}), take(10, 31, std::nullopt, {}), take(0, 5, std::nullopt, {}),
                take(62, 30, P { 0, 1, 1, 62, 30 }, { 0 }) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AtlasAllocator allocator(pageWidth, pageHeight, 1);
        // Gets one entry per step, empty for a release, so that placedBy can index it directly.
        std::vector<std::optional<AtlasAllocator::Place>> places;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            SCOPED_TRACE("step " + std::to_string(i));
            if (step.allocate) {
                places.push_back(allocator.allocate(step.width, step.height));
                EXPECT_EQ(places.back(), step.placed);
            } else {
                // Pushed before the reference below is taken, because growing the vector could
                // move its elements and leave that reference dangling.
                places.push_back(std::nullopt);
                const auto& place = places[static_cast<std::size_t>(step.placedBy)];
                ASSERT_TRUE(place);
                EXPECT_EQ(allocator.release(*place), step.pageGone);
            }
            EXPECT_EQ(allocator.pages(), step.pages);
        }
    }
}

// Many pictures coming and going: no two places, with the pixel kept around each, ever share a
// pixel or leave their page, and when all are given back nothing is held.
TEST(AtlasAllocatorTest, PlacesNeverTouchAndAllComeBack)
{
    AtlasAllocator allocator(128, 128, 1);
    std::vector<AtlasAllocator::Place> live;
    // A fixed seed makes each run the same, so a failing round can be repeated.
    std::uint32_t seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. Its lowest bits repeat
    // after short cycles, so 8 are shifted out before the remainder is taken. The result lies in 0
    // to below - 1, and below must not be 0.
    auto next = [&](std::uint32_t below) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % below);
    };
    const int heights[] = { 6, 9, 14, 23 };
    // The area with one pixel on every side: a 10 × 8 place counts as 12 × 10 = 120.
    auto cell = [](const AtlasAllocator::Place& p) {
        return static_cast<std::size_t>(p.width + 2) * static_cast<std::size_t>(p.height + 2);
    };
    for (int round = 0; round < 2000; ++round) {
        // Four rounds in ten release and six allocate, so the live places grow by about 0.2 a
        // round, to some 400 at the end. The check for an empty list comes first, as next(0) would
        // divide by zero.
        if (!live.empty() && next(10) < 4) {
            const std::size_t at = static_cast<std::size_t>(next(static_cast<std::uint32_t>(live.size())));
            allocator.release(live[at]);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            // At most 60 + 2 wide and 23 + 2 high, so every request fits a 128 × 128 page and none
            // may be refused.
            std::optional<AtlasAllocator::Place> place = allocator.allocate(1 + next(60), heights[next(4)]);
            ASSERT_TRUE(place);
            live.push_back(*place);
        }
        std::size_t used = 0;
        for (std::size_t i = 0; i < live.size(); ++i) {
            const AtlasAllocator::Place& a = live[i];
            used += cell(a);
            ASSERT_TRUE(a.x >= 1 && a.y >= 1 && a.x + a.width + 1 <= 128 && a.y + a.height + 1 <= 128) << round;
            for (std::size_t j = 0; j < i; ++j) {
                const AtlasAllocator::Place& b = live[j];
                // Two cells are apart if they are on different pages or one ends where the other
                // begins, or before. Places 10 wide at x 1 and 13 just pass: 1 + 10 + 1 = 12 and
                // 13 - 1 = 12.
                const bool apart = a.page != b.page || a.x + a.width + 1 <= b.x - 1 || b.x + b.width + 1 <= a.x - 1
                    || a.y + a.height + 1 <= b.y - 1 || b.y + b.height + 1 <= a.y - 1;
                ASSERT_TRUE(apart) << "round " << round;
            }
        }
        ASSERT_EQ(allocator.usedArea(), used);
    }
    EXPECT_GT(allocator.pages().size(), 1u) << "the churn should have needed more than one page";
    for (const AtlasAllocator::Place& place : live)
        allocator.release(place);
    EXPECT_EQ(allocator.usedArea(), 0u);
    EXPECT_TRUE(allocator.pages().empty());
}

// A page need only be as high as its lowest shelf reaches.
TEST(AtlasAllocatorTest, APageExtendsDownToItsLowestShelf)
{
    AtlasAllocator allocator(pageWidth, 64, 1);
    const auto top = allocator.allocate(10, 8);
    ASSERT_TRUE(top);
    EXPECT_EQ(allocator.pageExtent(top->page), 10);
    const auto below = allocator.allocate(10, 20);
    ASSERT_TRUE(below);
    // The first shelf takes 8 + 2 = 10 rows and the second 20 + 2 = 22, so the page reaches down
    // to 32.
    EXPECT_EQ(allocator.pageExtent(top->page), 32);
    allocator.release(*below);
    EXPECT_EQ(allocator.pageExtent(top->page), 10);
    allocator.release(*top);
    // Its last place has been given back, so the page is gone, and asking for its number gives 0.
    EXPECT_EQ(allocator.pageExtent(top->page), 0);
}

} // namespace
