/*
 * Checks how sprite frames get from a sheet file into the shared cache and from there into
 * sprites. The tests write a plist, and where needed its picture, through the fixture, load it by
 * path and look the frames up by name. Loading needs both files: the plist gives the rectangles
 * and names the picture, which is looked for in the plist's own folder. Damaged, missing and
 * extremely nested input is covered as well.
 */
#include "engine/scene/SpriteFrameCache.h"
#include "DrawingFixture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

using SpriteFrameCacheTest = DrawingFixture;

// A frame with offset and margins, a rotated one, and one whose rectangle has a position but no
// size. The picture is named without a folder.
const char* sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
        <key>button.png</key>
        <dict>
            <key>frame</key><string>{{2,3},{40,20}}</string>
            <key>offset</key><string>{1,-2}</string>
            <key>rotated</key><false/>
            <key>sourceSize</key><string>{44,26}</string>
        </dict>
        <key>arrow.png</key>
        <dict>
            <key>frame</key><string>{{50,0},{12,30}}</string>
            <key>offset</key><string>{0,0}</string>
            <key>rotated</key><true/>
            <key>sourceSize</key><string>{12,30}</string>
        </dict>
        <key>broken.png</key>
        <dict>
            <key>frame</key><string>{{1,2}}</string>
        </dict>
    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>textureFileName</key><string>Sheet.png</string>
    </dict>
</dict>
</plist>
)";

TEST_F(SpriteFrameCacheTest, ReadsFramesAndThePictureBesideThePlist)
{
    writePicture("ccb/Sheet.png", 64, 64);
    writeText("ccb/Sheet.plist", sheet);
    ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("ccb/Sheet.plist"));
    SpriteFrame* button = SpriteFrameCache::get().spriteFrameByName("button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getRect(), Rect(2, 3, 40, 20));
    EXPECT_EQ(button->getOffset(), Vec2(1, -2));
    EXPECT_EQ(button->getOriginalSize(), Size(44, 26));
    EXPECT_FALSE(button->isRotated());
    // The same texture object that the texture cache holds under the full path, not a second copy.
    EXPECT_EQ(button->getTexture(), TextureCache::get().textureForKey("ccb/Sheet.png"));
    SpriteFrame* arrow = SpriteFrameCache::get().spriteFrameByName("arrow.png");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->isRotated());
    // The size stays as the sheet gives it, 12 by 30, although the frame is marked as rotated.
    EXPECT_EQ(arrow->getRect().size, Size(12, 30));
    // A frame without a usable rectangle is left out.
    EXPECT_EQ(SpriteFrameCache::get().spriteFrameByName("broken.png"), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrameName("button.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the source size of 44 by 26 and not the smaller 40 by 20 rectangle cut from
    // the sheet.
    EXPECT_EQ(sprite->getContentSize(), Size(44, 26));
}

TEST_F(SpriteFrameCacheTest, AMissingPlistOrPictureAddsNothing)
{
    EXPECT_FALSE(SpriteFrameCache::get().addSpriteFramesWithFile("ccb/none.plist"));
    writeText("ccb/Sheet.plist", sheet);
    // The plist is good here but its picture was never written, so the load fails as a whole and
    // leaves no frames behind, as the count below confirms.
    EXPECT_FALSE(SpriteFrameCache::get().addSpriteFramesWithFile("ccb/Sheet.plist"));
    // The elements are never closed, so this is not a complete document.
    writeText("ccb/Bad.plist", "<plist><dict><key>frames</key>");
    EXPECT_FALSE(SpriteFrameCache::get().addSpriteFramesWithFile("ccb/Bad.plist"));
    EXPECT_EQ(SpriteFrameCache::get().count(), 0u);
}

// The sheet comes from a file: elements nested far past any real sheet's depth neither crash the read
// nor hide the frames beside them.
TEST_F(SpriteFrameCacheTest, ASheetNestedDeepStillGivesItsGoodFrames)
{
    // 100000 elements opened and closed again: well-formed text, but a reader that calls itself
    // for each level could run out of stack.
    std::string deep;
    for (int i = 0; i < 100000; ++i)
        deep += "<dict><key>a</key>";
    for (int i = 0; i < 100000; ++i)
        deep += "</dict>";
    std::string text = sheet;
    // Replacing zero characters inserts the text. The first goes among the frames, before
    // "broken.png". The second goes into the metadata ahead of the picture's name, so the reader
    // has to get past it to find that name.
    text.replace(text.find("<key>broken.png</key>"), 0, "<key>deep.png</key>" + deep);
    text.replace(text.find("<key>format</key>"), 0, "<key>nested</key>" + deep);
    writePicture("ccb/Sheet.png", 64, 64);
    writeText("ccb/Sheet.plist", text);
    EXPECT_EQ(SpriteFrameCache::pictureOf("ccb/Sheet.plist"), "ccb/Sheet.png");
    ASSERT_TRUE(SpriteFrameCache::get().addSpriteFramesWithFile("ccb/Sheet.plist"));
    EXPECT_NE(SpriteFrameCache::get().spriteFrameByName("button.png"), nullptr);
    EXPECT_NE(SpriteFrameCache::get().spriteFrameByName("arrow.png"), nullptr);
    // The nested entry holds no frame rectangle, so it is left out while its neighbours load.
    EXPECT_EQ(SpriteFrameCache::get().spriteFrameByName("deep.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesAddedByHandAreFoundAndRemoved)
{
    Texture2D* texture = Texture2D::createFilled(8, 8, { 1, 2, 3, 4 });
    SpriteFrameCache::get().addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 4, 4)), "mine.png");
    EXPECT_NE(SpriteFrameCache::get().spriteFrameByName("mine.png"), nullptr);
    // Takes no name and needs no sheet: a frame added by hand goes as well.
    SpriteFrameCache::get().removeSpriteFrames();
    EXPECT_EQ(SpriteFrameCache::get().spriteFrameByName("mine.png"), nullptr);
}

} // namespace
