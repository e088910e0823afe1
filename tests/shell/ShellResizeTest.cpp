/*
 * Checks what a change of window size does to the picture, to screenshots and to pointer
 * positions. The 615 × 800 design area is scaled to fit the window and centred, with bars filling
 * the rest, and window points are mapped back through that frame. Each test calls `resize` first
 * and then looks at the frame, a saved picture or the place of a wheel event. Window points count
 * y from the top, design points from the bottom.
 */
#include "ShellFixture.h"

#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <filesystem>
#include <vector>

using namespace engine;
using shell::Shell;

namespace {

// Keeps the design point and the notches of each wheel event that the dispatcher passes on.
struct Wheel : TouchDelegate {
    std::vector<std::pair<Vec2, float>> seen;
    bool wheelScrolled(Vec2 location, float notches) override
    {
        seen.push_back({ location, notches });
        return true;
    }
};

// Fills in both the exact and the whole-number amount. For -0.5 the cast gives 0, so only
// `preciseY` still carries the half notch.
SDL_Event wheel(int x, int y, float notches, SDL_MouseWheelDirection direction)
{
    SDL_Event event {};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    event.wheel.preciseY = notches;
    event.wheel.y = static_cast<Sint32>(notches);
    event.wheel.direction = direction;
    return event;
}

// The window's size as the window manager would change it.
void resize(int width, int height)
{
    // The shell's window is found through the GL context, which therefore has to be current on
    // this thread.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, width, height);
    SDL_Event event {};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.data1 = width;
    event.window.data2 = height;
    // Given to the shell directly, so the new size is in force when this returns and no event loop
    // has to run.
    Shell::get().handleEvent(event);
}

using ShellResizeTest = ShellFixture;

}

TEST_F(ShellResizeTest, AResizedWindowShowsTheWholeSceneAtItsAspectWithBars)
{
    struct Row {
        int width, height;
        Rect frame; // origin from the bottom left
        // A click at the frame's top left corner and in its middle.
        Vec2 corner, middle;
    };
    // The scale is the smaller of the two ratios. For 1230 × 800 that is min(2, 1) = 1, which
    // leaves 615 pixels across and a bar of 307 on the left, half of it rounded down. For 615 ×
    // 1000 the bars are 200 / 2 = 100 high. For 1230 × 1600 both ratios are 2 and there are no
    // bars.
    const std::vector<Row> rows = {
        { 1230, 800, { 307, 0, 615, 800 }, { 307, 0 }, { 614.5f, 400 } },
        { 615, 1000, { 0, 100, 615, 800 }, { 0, 100 }, { 307.5f, 500 } },
        { 1230, 1600, { 0, 0, 1230, 1600 }, { 0, 0 }, { 615, 800 } },
    };
    Shell& host = Shell::get();
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height);
        resize(row.width, row.height);
        EXPECT_EQ(view->getFrameSize(), row.frame.size);
        EXPECT_EQ(view->getFrameOrigin(), row.frame.origin);
        // Nothing is cropped: the design area is what shows.
        EXPECT_EQ(Director::get().getVisibleSize(), Size(615, 800));
        // The top left of the frame is y = 800 in the design, because the two spaces count y in
        // opposite directions.
        Vec2 corner = host.windowToDesign(row.corner.x, row.corner.y);
        EXPECT_NEAR(corner.x, 0, 0.01);
        EXPECT_NEAR(corner.y, 800, 0.01);
        Vec2 middle = host.windowToDesign(row.middle.x, row.middle.y);
        EXPECT_NEAR(middle.x, 307.5, 0.6);
        EXPECT_NEAR(middle.y, 400, 0.6);
    }
}

TEST_F(ShellResizeTest, TheScreenshotOfAResizedWindowIsTheSceneWithoutTheBars)
{
    // Drawn on the offscreen driver, whose surface keeps its first size: a
    // narrower window puts its bars above and below, inside that surface.
    auto scene = Scene::create();
    scene->addChild(ColorLayer::create({ 255, 0, 0, 255 }));
    Director::get().runWithScene(scene);
    resize(400, 800);
    // The scale is 400 / 615, about 0.65, so the scene is 520 pixels high and (800 - 520) / 2 =
    // 140 remain below it and above it.
    ASSERT_EQ(view->getFrameOrigin(), Vec2(0, 140));
    Shell::get().frame(1.0f / 60);
    std::filesystem::path shot = std::filesystem::path(std::getenv("HOME")) / "resized.png";
    ASSERT_TRUE(Shell::get().saveScreenshot(shot.string()));
    RefPtr<Texture2D> picture = Texture2D::createWithFile(shot.string());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), Size(400, 520));
    // One pixel in from each edge of the 400 × 520 picture, whose last column is 399 and last row
    // 519. A bar left in the picture would show up here.
    for (Vec2 corner : { Vec2(1, 1), Vec2(398, 1), Vec2(1, 518), Vec2(398, 518) }) {
        Color4B pixel = picture->pixelAt(static_cast<int>(corner.x), static_cast<int>(corner.y));
        // Red alone would also match white, so green is checked as well.
        EXPECT_EQ(pixel.r, 255) << corner.x << "," << corner.y;
        EXPECT_EQ(pixel.g, 0) << corner.x << "," << corner.y;
    }
    std::filesystem::remove(shot);
}

TEST_F(ShellResizeTest, TheWheelReachesTheEngineAtTheDesignPointUnderThePointer)
{
    // Puts the frame 307 pixels from the left. A pointer at 307 + 100 is then at x = 100 in the
    // design, and 50 from the top becomes y = 800 - 50 = 750.
    resize(1230, 800);
    Wheel delegate;
    Director::get().getTouchDispatcher().addTargetedDelegate(&delegate, 0, false);
    Shell& host = Shell::get();
    host.handleEvent(wheel(307 + 100, 50, 1, SDL_MOUSEWHEEL_NORMAL));
    host.handleEvent(wheel(307 + 100, 50, -0.5f, SDL_MOUSEWHEEL_NORMAL));
    // "Natural" scrolling: the same turn of the content comes with the other sign.
    host.handleEvent(wheel(307 + 100, 50, -2, SDL_MOUSEWHEEL_FLIPPED));
    ASSERT_EQ(delegate.seen.size(), 3u);
    EXPECT_NEAR(delegate.seen[0].first.x, 100, 0.01);
    EXPECT_NEAR(delegate.seen[0].first.y, 750, 0.01);
    EXPECT_FLOAT_EQ(delegate.seen[0].second, 1);
    EXPECT_FLOAT_EQ(delegate.seen[1].second, -0.5f);
    // The flipped event came in as -2 and has to arrive as 2.
    EXPECT_FLOAT_EQ(delegate.seen[2].second, 2);
    // The delegate lives on this test's stack, so the dispatcher must let go of it before the test
    // returns.
    Director::get().getTouchDispatcher().removeDelegate(&delegate);
}
