/*
 * Checks the sprite-sheet frames that the code asks for by name: that they are present, lie inside
 * their texture, do not overlap, hold something visible, and differ or match in size where the
 * screens depend on it. The names come from the inventory, with lettered ones expanded by language
 * suffix, and are looked up in the shared SpriteFrameCache. The pixel checks read a frame's
 * rectangle straight from its texture, which relies on the unrotated storage that the first test
 * demands.
 */
#include "ResourceFixture.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdint>

namespace {

// Every name the code asks the sprite-frame cache for, lettered ones in all three language versions.
std::vector<std::string> codeFrameNames()
{
    std::vector<std::string> names;
    for (const auto& name : inventory()["codeFrames"]["plain"])
        names.push_back(name.get<std::string>());
    // A lettered entry is stored without suffix or extension: "alarm" yields one name per suffix,
    // each ending in ".png".
    for (const auto& base : inventory()["codeFrames"]["lettered"]) {
        for (const std::string& suffix : pictureSuffixes())
            names.push_back(base.get<std::string>() + suffix + ".png");
    }
    return names;
}

// The far edges may coincide with the texture's: x 100 with width 28 ends at 128 and is inside a
// texture 128 wide.
bool inside(const engine::Rect& r, const engine::Texture2D* t)
{
    return r.origin.x >= 0 && r.origin.y >= 0 && r.origin.x + r.size.width <= t->getPixelsWide()
        && r.origin.y + r.size.height <= t->getPixelsHigh();
}

// The comparisons are strict, so frames that only share an edge do not overlap: one spanning x 0
// to 10 and one starting at 10 fail the test 10 < 10.
bool overlaps(const engine::Rect& a, const engine::Rect& b)
{
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width
        && a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// The frame's pixels, rows from the top (frames are stored upright).
std::vector<engine::Color4B> pixelsOf(const engine::SpriteFrame* frame)
{
    std::vector<engine::Color4B> out;
    const engine::Rect& r = frame->getRect();
    // Width and height are used as stored, so a rotated frame would be read over the wrong area.
    // The far bounds are exclusive: origin 4 with height 3 reads rows 4, 5 and 6.
    for (int y = int(r.origin.y); y < int(r.origin.y + r.size.height); ++y) {
        for (int x = int(r.origin.x); x < int(r.origin.x + r.size.width); ++x)
            out.push_back(frame->getTexture()->pixelAt(x, y));
    }
    return out;
}

bool samePixels(const std::vector<engine::Color4B>& a, const std::vector<engine::Color4B>& b)
{
    // Different counts settle the answer at once and keep the index below within both lists.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a)
            return false;
    }
    return true;
}

using SpriteSheetTest = ResourceFixture;

TEST_F(SpriteSheetTest, HoldsEveryFrameTheCodeNamesInItsPicture)
{
    for (const std::string& name : codeFrameNames()) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::get().spriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name << " is not in " << sheetPlist();
        EXPECT_FALSE(frame->isRotated()) << name;
        EXPECT_GT(frame->getRect().size.width, 0) << name;
        EXPECT_GT(frame->getRect().size.height, 0) << name;
        EXPECT_TRUE(inside(frame->getRect(), frame->getTexture())) << name;
    }
}

TEST_F(SpriteSheetTest, FramesDoNotOverlapAndNoneIsBlank)
{
    std::vector<std::pair<std::string, engine::SpriteFrame*>> frames;
    // Each name has to appear once in the inventory and own its area of the sheet. A repeated
    // name, or two names for one area, would be reported as an overlap.
    for (const std::string& name : codeFrameNames())
        frames.emplace_back(name, engine::SpriteFrameCache::get().spriteFrameByName(name));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_NE(frames[i].second, nullptr) << frames[i].first;
        bool drawn = false;
        // A single pixel with alpha above 200 of 255 is enough; a frame holding only faint traces
        // counts as blank.
        for (const engine::Color4B& p : pixelsOf(frames[i].second))
            drawn = drawn || p.a > 200;
        EXPECT_TRUE(drawn) << frames[i].first << " has no opaque pixel";
        // Starting at i + 1 compares each pair once and keeps a frame from being compared with
        // itself; four frames make six comparisons.
        for (std::size_t j = i + 1; j < frames.size(); ++j)
            EXPECT_FALSE(overlaps(frames[i].second->getRect(), frames[j].second->getRect()))
                << frames[i].first << " and " << frames[j].first;
    }
}

// A lettered picture shows its words in each language, so its versions differ.
TEST_F(SpriteSheetTest, LanguageVersionsOfLetteredPicturesDiffer)
{
    for (const char* base :
        { "alarm", "timer", "character_txt", "add_rec", "snooze10", "snooze5", "done", "arm_mon_1", "arm_sun_2" }) {
        std::vector<std::vector<engine::Color4B>> versions;
        for (const std::string& suffix : pictureSuffixes()) {
            engine::SpriteFrame* frame = engine::SpriteFrameCache::get().spriteFrameByName(base + suffix + ".png");
            ASSERT_NE(frame, nullptr) << base << suffix;
            versions.push_back(pixelsOf(frame));
        }
        // The indices follow the order of pictureSuffixes(), which must give Korean, English and
        // Japanese in that order for these messages to be right. All three pairs are compared
        // because two versions that each differ from a third may still equal each other. Versions
        // of unequal pixel count also pass as different.
        EXPECT_FALSE(samePixels(versions[0], versions[1])) << base << ": Korean and English look the same";
        EXPECT_FALSE(samePixels(versions[1], versions[2])) << base << ": English and Japanese look the same";
        EXPECT_FALSE(samePixels(versions[0], versions[2])) << base << ": Korean and Japanese look the same";
    }
}

// The sound-mode button swaps these two pictures in place, the row switch and
// the weekday marks too: each pair must have one size.
TEST_F(SpriteSheetTest, PicturesThatReplaceEachOtherHaveOneSize)
{
    // Pairs that share a name chain together: the rec and mp3 rows tie rec.png, rec_2.png, mp3.png
    // and mp3_2.png to one size, so resizing one of them means resizing all four.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        { "add_rec.png", "add_mp3.png" },
        { "lst_play.png", "lst_stop.png" },
        { "lst_alarmoff.png", "lst_alarmon.png" },
        { "lst_delete.png", "lst_delete_ok.png" },
        { "change_rec.png", "change_mp3.png" },
        { "dow_nonSelected.png", "dow_selected.png" },
        { "rec.png", "rec_2.png" },
        { "mp3.png", "mp3_2.png" },
        { "rec.png", "mp3.png" },
        { "arm_sun_1.png", "arm_sun_2.png" },
        { "arm_sun_11.png", "arm_sat_22.png" },
    };
    for (const auto& [a, b] : pairs) {
        engine::SpriteFrame* fa = engine::SpriteFrameCache::get().spriteFrameByName(a);
        engine::SpriteFrame* fb = engine::SpriteFrameCache::get().spriteFrameByName(b);
        // Fatal, because both pointers are dereferenced just below; the first missing picture
        // therefore ends the test before the later pairs are looked at.
        ASSERT_TRUE(fa && fb) << a << " " << b;
        // The comparison uses getOriginalSize() and not the rectangle in the sheet, which the
        // other tests here use for bounds and pixels.
        EXPECT_EQ(fa->getOriginalSize().width, fb->getOriginalSize().width) << a << " " << b;
        EXPECT_EQ(fa->getOriginalSize().height, fb->getOriginalSize().height) << a << " " << b;
    }
}

} // namespace
