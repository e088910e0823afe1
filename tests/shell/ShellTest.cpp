/*
 * Plays hand-built SDL events and parsed scripts into an open offscreen shell and checks what
 * arrives at the other end: touches in design units, key presses at delegates, text in an edit
 * box, application hooks, and screenshots on disk. Small recorders hang on the dispatchers and
 * note what they receive. They live on the test's stack, so each is taken off its dispatcher
 * before the body ends. Tests that need other options close the shell and open it again, then set
 * the view's design size and hand the view to the Director before running.
 */
#include "ShellFixture.h"

#include "engine/app/Application.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"

#include <SDL.h>

#include <filesystem>

using namespace engine;
using shell::Shell;

namespace {

// Records each touch with its phase and design point. Returning true from touchBegan claims the
// touch; a targeted delegate that declines gets no moves and no end.
struct Finger : TouchDelegate {
    std::vector<std::pair<std::string, Vec2>> seen;
    bool touchBegan(Touch* t) override
    {
        seen.push_back({ "down", t->getLocation() });
        return true;
    }
    void touchMoved(Touch* t) override { seen.push_back({ "move", t->getLocation() }); }
    void touchEnded(Touch* t) override { seen.push_back({ "up", t->getLocation() }); }
};

struct BackKey : KeyDelegate {
    int presses = 0;
    void keyBackClicked() override { ++presses; }
};

// Takes the keys it is told to and notes every key it sees: "d5" a digit, "ln" a letter, "tab+" Shift+Tab.
struct KeyTaker : KeyDelegate {
    std::vector<std::string> seen;
    // The answer given for each key: true stops the key here, false lets it go on to the next
    // delegate. The key is noted either way.
    bool takes = true;
    bool keyPressed(const KeyPress& k) override
    {
        // Indexed by the numeric value of Key, so the order has to match the enum. A key added or
        // moved there needs the same change here, or wrong names are noted.
        static const char* names[] = { "up", "down", "tab", "enter", "space", "delete", "d", "l" };
        std::string name = names[static_cast<int>(k.key)];
        if (k.key == Key::Digit)
            name += std::to_string(k.digit);
        if (k.key == Key::Letter)
            name += k.letter;
        // The plus comes last, after any digit or letter: Shift+Tab is "tab+".
        seen.push_back(name + (k.shift ? "+" : ""));
        return takes;
    }
};

struct Hooks : Application {
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

// SDL_Event is a union, and motion and button events keep x and y at different places. The
// position must go into the member that fits the type, or the shell would read zeros.
SDL_Event mouse(Uint32 type, int x, int y)
{
    SDL_Event e {};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Leaves the scancode and modifiers zero, which is enough for keys known by their sym, such as
// Escape and Backspace. Digits need keyAt, as they are read by position.
SDL_Event key(SDL_Keycode code)
{
    SDL_Event e {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    return e;
}

SDL_Event keyAt(SDL_Scancode scancode, SDL_Keycode code, Uint16 mod = KMOD_NONE)
{
    SDL_Event e = key(code);
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    return e;
}

// Type and id are all that is set; the window id stays 0.
SDL_Event window(SDL_WindowEventID id)
{
    SDL_Event e {};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    return e;
}

// Turns a layer green at its second update.
struct TurnsGreen : Node {
    // Not owned: the scene holds the layer, and it must outlive the updates.
    ColorLayer* ground = nullptr;
    int updates = 0;
    void update(float) override
    {
        // Acts on the second update alone, so the first frame is still red. A picture taken too
        // early can then be told from one of the last frame.
        if (++updates == 2)
            ground->setColor({ 0, 255, 0 });
    }
};

// Replaces the fixture's 615 × 800 window with a tall one, so window pixels and design units
// differ and a missing conversion shows.
class PhoneWindow : public ShellFixture {
protected:
    void SetUp() override { open(1080, 1920); }
};

TEST_F(PhoneWindow, AClickLandsOnTheDesignPointUnderItWithNoBorder)
{
    ASSERT_EQ(view->getFrameSize(), Size(1080, 1920));
    // 1920 / 800 = 2.4 > 1080 / 615: the height fits, 450 design units of width show.
    EXPECT_NEAR(Director::get().getVisibleSize().width, 450, 0.01);
    // Worked out with the scale 2.4: of 615 units 450 show, so (615 - 450) / 2 = 82.5 are cropped
    // on each side. Then x is px / 2.4 + 82.5 and y is 800 - py / 2.4, as the window counts down
    // from the top and the design up from the bottom. Pixel (540, 1440) gives 225 + 82.5 = 307.5
    // and 800 - 600 = 200.
    struct Case {
        int x, y;
        Vec2 design;
    } cases[] = {
        { 540, 960, { 307.5f, 400 } }, // centre
        { 0, 0, { 82.5f, 800 } }, // top left of the window: the left strip is cropped
        { 1080, 1920, { 532.5f, 0 } }, // bottom right
        { 540, 1440, { 307.5f, 200 } },
    };
    Shell& host = shell::Shell::get();
    for (const Case& c : cases) {
        Vec2 design = host.windowToDesign(static_cast<float>(c.x), static_cast<float>(c.y));
        EXPECT_NEAR(design.x, c.design.x, 0.01) << c.x << "," << c.y;
        EXPECT_NEAR(design.y, c.design.y, 0.01) << c.x << "," << c.y;
    }
    Finger finger;
    Director::get().getTouchDispatcher().addTargetedDelegate(&finger, 0, true);
    host.handleEvent(mouse(SDL_MOUSEBUTTONDOWN, 540, 960));
    // 24 pixels to the right are 24 / 2.4 = 10 design units, so the move is expected at 317.5.
    host.handleEvent(mouse(SDL_MOUSEMOTION, 564, 960));
    host.handleEvent(mouse(SDL_MOUSEBUTTONUP, 564, 1440));
    host.handleEvent(mouse(SDL_MOUSEMOTION, 0, 0)); // the button is up: no touch
    // Down, move and up. A fourth entry would mean that the pointer's motion with no button held
    // had become a touch.
    ASSERT_EQ(finger.seen.size(), 3u);
    EXPECT_EQ(finger.seen[0].first, "down");
    EXPECT_NEAR(finger.seen[0].second.x, 307.5, 0.01);
    EXPECT_NEAR(finger.seen[1].second.x, 317.5, 0.01);
    EXPECT_EQ(finger.seen[2].first, "up");
    EXPECT_NEAR(finger.seen[2].second.y, 200, 0.01);
    Director::get().getTouchDispatcher().removeDelegate(&finger);
}

using ShellTest = ShellFixture;

TEST_F(ShellTest, EscapeAndBackspaceOutsideAnEditBoxAreTheBackKey)
{
    BackKey back;
    Director::get().getKeyDispatcher().addDelegate(&back);
    Shell& host = shell::Shell::get();
    host.handleEvent(key(SDLK_ESCAPE));
    host.handleEvent(key(SDLK_BACKSPACE));
    // A plain letter with no edit box focused must not count as back, so the total stays at two.
    host.handleEvent(key(SDLK_a));
    EXPECT_EQ(back.presses, 2);
    Director::get().getKeyDispatcher().removeDelegate(&back);
}

TEST_F(ShellTest, TypedTextReachesTheFocusedEditBoxWithinItsMaximumLength)
{
    BackKey back;
    Director::get().getKeyDispatcher().addDelegate(&back);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<EditBox> box = EditBox::create(Size(300, 40), Scale9Sprite::create());
    // The limit counts characters, not bytes. The text typed below has six, so the "!" is cut,
    // although the two Korean letters alone take six bytes in UTF-8.
    box->setMaxLength(5);
    scene->addChild(box.get());
    Director::get().runWithScene(scene.get());
    shell::Shell::get().frame(1.0f / 60);
    box->attachWithIME();
    // Focus on the box switches SDL's text input on, and leaving the box must switch it off again,
    // as checked further down.
    EXPECT_TRUE(SDL_IsTextInputActive());
    Shell& host = shell::Shell::get();
    SDL_Event text {};
    text.type = SDL_TEXTINPUT;
    // SDL keeps the text in a fixed array inside the event; the size given here bounds the copy
    // and ends it with a zero.
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "메모 ok!");
    host.handleEvent(text);
    EXPECT_EQ(box->getText(), "메모 ok");
    host.handleEvent(key(SDLK_BACKSPACE)); // edits, is not the back key
    EXPECT_EQ(box->getText(), "메모 o");
    EXPECT_EQ(back.presses, 0);
    // Return ends the editing, so the same text event sent again below must change nothing.
    host.handleEvent(key(SDLK_RETURN));
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(SDL_IsTextInputActive());
    host.handleEvent(text);
    EXPECT_EQ(box->getText(), "메모 o") << "no focus, no typing";
    Director::get().getKeyDispatcher().removeDelegate(&back);
}

TEST_F(ShellTest, KeysReachTheFirstKeyDelegateThatTakesThem)
{
    KeyTaker first;
    KeyTaker second;
    // The first delegate declines, so every key has to go on to the second. Both lists being equal
    // proves the order and the passing on.
    first.takes = false;
    BackKey back;
    KeyDispatcher& keys = Director::get().getKeyDispatcher();
    keys.addDelegate(&first);
    keys.addDelegate(&second);
    keys.addDelegate(&back);
    Shell& host = shell::Shell::get();
    host.handleEvent(keyAt(SDL_SCANCODE_DOWN, SDLK_DOWN));
    host.handleEvent(keyAt(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT));
    host.handleEvent(keyAt(SDL_SCANCODE_RETURN, SDLK_RETURN));
    host.handleEvent(keyAt(SDL_SCANCODE_5, SDLK_5));
    host.handleEvent(keyAt(SDL_SCANCODE_T, SDLK_t));
    host.handleEvent(keyAt(SDL_SCANCODE_N, SDLK_n, KMOD_LCTRL)); // the desktop's shortcut
    host.handleEvent(keyAt(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE)); // the back key, to every delegate
    // Five entries for seven events: Ctrl+N is left to the desktop, and Escape goes out as the
    // back key rather than as a press.
    const std::vector<std::string> expected { "down", "tab+", "enter", "d5", "lt" };
    EXPECT_EQ(first.seen, expected) << "it sees each key first and lets it go on";
    EXPECT_EQ(second.seen, expected);
    EXPECT_EQ(back.presses, 1);
    // Now nobody takes the key. It must still reach the second delegate and cause no trouble after
    // the last one.
    second.takes = false;
    host.handleEvent(keyAt(SDL_SCANCODE_SPACE, SDLK_SPACE));
    EXPECT_EQ(second.seen.back(), "space");
    // The dispatcher must not keep pointers to these locals once the test returns.
    keys.removeDelegate(&first);
    keys.removeDelegate(&second);
    keys.removeDelegate(&back);
}

TEST_F(ShellTest, AScriptsKeysArriveAsTheKeyboardsDo)
{
    RefPtr<Scene> scene = Scene::create();
    Director::get().runWithScene(scene.get());
    KeyTaker keys;
    BackKey back;
    Director::get().getKeyDispatcher().addDelegate(&keys);
    Director::get().getKeyDispatcher().addDelegate(&back);
    std::string error;
    // The closing "frames 1" gives the loop one more frame after the last key. Escape is there to
    // show that a script reaches the back key by the same path as the keyboard.
    auto script = shell::InputScript::parse("key up\nkey shift+tab\nkey 0\nkey t\nkey delete\nkey escape\nframes 1\n", &error);
    ASSERT_TRUE(script) << error;
    Shell& host = shell::Shell::get();
    host.setScript(*script);
    // Returns by itself once the script has played out; no quit command is needed. 0 is the exit
    // code of a run without errors.
    EXPECT_EQ(host.run(), 0);
    EXPECT_EQ(keys.seen, (std::vector<std::string> { "up", "tab+", "d0", "lt", "delete" }));
    EXPECT_EQ(back.presses, 1);
    Director::get().getKeyDispatcher().removeDelegate(&keys);
    Director::get().getKeyDispatcher().removeDelegate(&back);
}

TEST_F(ShellTest, AFocusedEditBoxKeepsTypedKeysAndTabLeavesIt)
{
    KeyTaker keys;
    Director::get().getKeyDispatcher().addDelegate(&keys);
    RefPtr<Scene> scene = Scene::create();
    RefPtr<EditBox> box = EditBox::create(Size(300, 40), Scale9Sprite::create());
    scene->addChild(box.get());
    Director::get().runWithScene(scene.get());
    shell::Shell::get().frame(1.0f / 60);
    box->attachWithIME();
    Shell& host = shell::Shell::get();
    // Each of these would give a press if no box had focus. Keydown events alone put no text in
    // the box either; that comes with SDL_TEXTINPUT.
    for (SDL_Event typed : { keyAt(SDL_SCANCODE_5, SDLK_5), keyAt(SDL_SCANCODE_N, SDLK_n), keyAt(SDL_SCANCODE_SPACE, SDLK_SPACE),
             keyAt(SDL_SCANCODE_DELETE, SDLK_DELETE) })
        host.handleEvent(typed);
    EXPECT_TRUE(keys.seen.empty()) << "typed into the box, not acted on";
    host.handleEvent(keyAt(SDL_SCANCODE_RETURN, SDLK_RETURN));
    EXPECT_TRUE(keys.seen.empty()) << "the box's return";
    // Return has ended the editing, so the box must take focus again before Tab is tried.
    box->attachWithIME();
    host.handleEvent(keyAt(SDL_SCANCODE_TAB, SDLK_TAB));
    // Tab does two things: it ends the editing and still goes on to the delegates, unlike Return,
    // which the box keeps.
    EXPECT_EQ(keys.seen, std::vector<std::string> { "tab" });
    EXPECT_FALSE(box->isEditing()) << "Tab moves on to the screen's next field";
    host.handleEvent(keyAt(SDL_SCANCODE_5, SDLK_5));
    EXPECT_EQ(keys.seen.back(), "d5") << "with the box left, digits act";
    Director::get().getKeyDispatcher().removeDelegate(&keys);
}

// One change of state can arrive as two SDL events, minimised and hidden on the way out, restored
// and exposed on the way back. The first of each pair runs the hook, and the second finds the
// state already changed.
TEST_F(ShellTest, MinimiseAndRestoreReachTheApplicationHooksOnce)
{
    Hooks app;
    Shell& host = shell::Shell::get();
    host.handleEvent(window(SDL_WINDOWEVENT_MINIMIZED));
    host.handleEvent(window(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(host.isMinimized());
    host.handleEvent(window(SDL_WINDOWEVENT_RESTORED));
    host.handleEvent(window(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_EQ(app.calls, (std::vector<std::string> { "background", "foreground" }));
}

TEST_F(ShellTest, AHeadlessScriptPlaysAndWritesScreenshots)
{
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(ColorLayer::create({ 255, 0, 0, 255 }, 615, 800));
    Director::get().runWithScene(scene.get());
    Finger finger;
    Director::get().getTouchDispatcher().addTargetedDelegate(&finger, 0, true);
    // The process id in the name keeps test runs going on side by side out of each other's folder.
    // It is emptied first in case an earlier run left files behind.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zarvid-shots-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::string error;
    auto script = shell::InputScript::parse("frames 3\n"
                                            "tap 100 200\n"
                                            "toast \"saved\"\n"
                                            "wait 0.1\n"
                                            "screenshot first\n",
        &error);
    ASSERT_TRUE(script) << error;
    Shell& host = shell::Shell::get();
    // Copied before the shell closes; the folder is changed in the copy and takes effect with the
    // new open.
    shell::ShellOptions options = host.options();
    host.close();
    options.screenshotDir = folder.string();
    ASSERT_TRUE(host.open(options));
    // Fetched again after the reopen, since both this test and the fixture go on using the
    // pointer. The design size has to be set again as well.
    view = host.view();
    view->setDesignResolutionSize(615, 800, ResolutionPolicy::NoBorder);
    Director::get().setOpenGLView(view);
    host.setScript(*script);
    EXPECT_EQ(host.run(), 0);
    // A tap is a down and an up at the same point, with no move between them.
    ASSERT_EQ(finger.seen.size(), 2u);
    // Script points are design points with y counted from the bottom. As a window pixel, (100,
    // 200) would have arrived at y = 600 instead.
    EXPECT_EQ(finger.seen[0].second, Vec2(100, 200));
    // The script waits 0.1 seconds after the toast, well inside the two seconds it stays.
    EXPECT_TRUE(host.toast().isShowing());
    EXPECT_EQ(host.toast().text(), "saved");
    std::filesystem::path shot = folder / "first.png";
    ASSERT_TRUE(std::filesystem::exists(shot));
    // Read back from disk through the engine's own loader, so the file is proved to be a whole
    // picture and not just to exist.
    RefPtr<Texture2D> picture = Texture2D::createWithFile(shot.string());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), Size(615, 800));
    EXPECT_TRUE(near(picture->pixelAt(10, 10), { 255, 0, 0, 255 }));
    Director::get().getTouchDispatcher().removeDelegate(&finger);
    std::filesystem::remove_all(folder);
}

TEST_F(ShellTest, AHeadlessRunToldWhereScreenshotsGoKeepsItsLastFrameHowEverItEnds)
{
    struct Case {
        const char* name;
        // The folder is set in every row; this flag alone decides whether the last frame is kept.
        bool screenshotsGiven;
        // The rows with a script give 0 and leave the ending to the script.
        unsigned frameLimit;
        const char* script; // empty: none
    };
    const Case cases[] = {
        { "a frame limit", true, 4, "" },
        { "a script played out", true, 0, "frames 3\n" },
        { "a quit", true, 0, "frames 2\nquit\n" },
        { "no folder asked for", false, 4, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Scene> scene = Scene::create();
        ColorLayer* ground = ColorLayer::create({ 255, 0, 0, 255 }, 615, 800);
        scene->addChild(ground);
        // Green from the second frame on: the picture is of the end, not the start.
        auto* turner = new TurnsGreen;
        // autorelease hands over the reference made by new, and addChild below takes the scene's
        // own, so nothing here deletes the node.
        turner->init();
        turner->autorelease();
        turner->ground = ground;
        scene->addChild(turner);
        // Without this, update would not be called and the layer would stay red.
        turner->scheduleUpdate();
        std::filesystem::path folder = std::filesystem::temp_directory_path() / ("zarvid-last-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        Shell& host = shell::Shell::get();
        shell::ShellOptions options = host.options();
        host.close();
        options.screenshotDir = folder.string();
        options.screenshotsGiven = c.screenshotsGiven;
        options.frameLimit = c.frameLimit;
        ASSERT_TRUE(host.open(options));
        view = host.view();
        view->setDesignResolutionSize(615, 800, ResolutionPolicy::NoBorder);
        Director::get().setOpenGLView(view);
        // Comes after the reopen, and each round runs a scene of its own, so the count of updates
        // starts at zero again.
        Director::get().runWithScene(scene.get());
        if (*c.script) {
            std::string error;
            auto script = shell::InputScript::parse(c.script, &error);
            ASSERT_TRUE(script) << error;
            host.setScript(*script);
        }
        EXPECT_EQ(host.run(), 0);
        const std::filesystem::path shot = folder / "last.png";
        if (!c.screenshotsGiven) {
            // Not even the folder may be made when no screenshots were asked for, which also
            // leaves nothing to clean up in this round.
            EXPECT_FALSE(std::filesystem::exists(folder));
            continue;
        }
        RefPtr<Texture2D> picture = Texture2D::createWithFile(shot.string());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getContentSize(), Size(615, 800));
        // Green means at least two updates came before the picture. The quit row is the tightest,
        // with just two frames before it ends.
        EXPECT_TRUE(near(picture->pixelAt(10, 10), { 0, 255, 0, 255 }));
        // The shell lists the last picture too, as an absolute path and after any others.
        EXPECT_EQ(host.screenshots().back(), std::filesystem::absolute(shot).string());
        std::filesystem::remove_all(folder);
    }
}

TEST_F(ShellTest, TheToastGoesAwayAfterAboutTwoSeconds)
{
    Shell& host = shell::Shell::get();
    host.showToast("hello");
    // 110 frames are 110 / 60 = 1.83 seconds of given time, so the toast must still show. Twenty
    // more make 130 / 60 = 2.17 and it must be gone. The time comes from the argument of frame, so
    // the test does not depend on the clock.
    for (int i = 0; i < 110; ++i)
        host.frame(1.0f / 60);
    EXPECT_TRUE(host.toast().isShowing());
    for (int i = 0; i < 20; ++i)
        host.frame(1.0f / 60);
    EXPECT_FALSE(host.toast().isShowing());
}

} // namespace
