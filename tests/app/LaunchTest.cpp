// The first start through the GL surface entry, the database placement and a lost context.

#include "app/App.h"
#include "app/AppGlobals.h"
#include "app/GLSurface.h"
#include "engine/app/Director.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "widgets/SceneFileGlobals.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Plays starts of the process without a Java part, on a temporary tree with a package side and a
// user side. FileUtils and the Director outlive a test, so the paths are saved and put back and
// the runner is reset. start() counts as a new process, while a bare surfaceCreated() on a running
// app counts as a lost context.
class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "launch-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern + "/";
        engine::FileUtils& files = engine::FileUtils::get();
        // Read before the two setters below overwrite them; TearDown restores these values.
        m_savedWritable = files.writablePath();
        m_savedResources = files.resourceRoot();
        files.setWritablePath(m_root + "user/files/");
        files.setResourceRoot(m_root + "package/");
        ASSERT_TRUE(files.createDirectory(m_root + "package/ccb/"));
        // Plain text and no real database: the tests compare the copied bytes with it.
        write(m_root + "package/ccb/zarvid.sqlite", packaged);
        engine::Director::get().reset();
        engine::Director::get().setOpenGLView(nullptr);
    }
    void TearDown() override
    {
        engine::Director::get().reset();
        // The restorer set by a test refers to one of its local variables, so it must not outlast
        // the test.
        app::setContextRestorer({});
        engine::FileUtils::get().setWritablePath(m_savedWritable);
        engine::FileUtils::get().setResourceRoot(m_savedResources);
        std::system(("rm -rf '" + m_root + "'").c_str());
    }

    // A start of the process: the runner has no view yet.
    static void start(int width, int height)
    {
        // Clearing the runner and its view is what makes the next surfaceCreated() a launch. The
        // application object and the timeline cache are left in place.
        engine::Director::get().reset();
        engine::Director::get().setOpenGLView(nullptr);
        app::surfaceCreated(width, height);
        engine::Director::get().mainLoop(0);
    }

    static void write(const std::string& path, const std::string& text)
    {
        ASSERT_TRUE(engine::FileUtils::get().writeFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end())));
    }
    static std::string read(const std::string& path)
    {
        // A missing file reads as "(none)", which keeps it apart from an empty one.
        return engine::FileUtils::get().getStringFromFile(path).value_or("(none)");
    }

    // The database lives in a folder beside the writable path: user/files/ leads to
    // user/databases/.
    std::string database() const { return m_root + "user/databases/zarvid.sqlite"; }

    static constexpr const char* packaged = "packaged empty database";
    std::string m_root;
    std::string m_savedWritable;
    std::string m_savedResources;
};

class Counter : public engine::Ref {
public:
    void heard(engine::Ref* object)
    {
        ++count;
        lastObject = object;
    }
    int count = 0;
    // Starts as a made-up address that is never followed, so that a null found later must have
    // come from the notification.
    engine::Ref* lastObject = reinterpret_cast<engine::Ref*>(1);
};

} // namespace

TEST_F(LaunchTest, AFirstStartSetsUpTheRunnerAndTheMetrics)
{
    start(1080, 1920);
    engine::Director& director = engine::Director::get();
    ASSERT_NE(app::application(), nullptr);
    EXPECT_EQ(engine::Application::get(), app::application());
    ASSERT_EQ(director.getOpenGLView(), app::surfaceView());
    engine::GLView* view = director.getOpenGLView();
    EXPECT_EQ(view->getFrameSize().width, 1080);
    EXPECT_EQ(view->getFrameSize().height, 1920);
    EXPECT_EQ(view->getDesignResolutionSize().width, 615);
    EXPECT_EQ(view->getDesignResolutionSize().height, 800);
    EXPECT_EQ(view->getResolutionPolicy(), engine::ResolutionPolicy::NoBorder);
    EXPECT_TRUE(director.isProjection2D());
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    EXPECT_EQ(winWidth, 1080);
    EXPECT_EQ(winHeight, 1920);
    // The larger of the two scales fills the frame: 1080/615 is about 1.76 and 1920/800 is 2.4, so
    // 2.4 is used, and 1080/2.4 leaves 450 design units of the width visible.
    EXPECT_NEAR(aspect.width, 450, 1e-3);
    EXPECT_EQ(whatCcbMode, -1);
    ASSERT_NE(aniDic, nullptr);
    EXPECT_EQ(timelineCache(), aniDic) << "scene files share the app's timeline cache";
    EXPECT_EQ(ccbAssetMode(), -1);
    ASSERT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getRunningScene()->getTag(), 1) << "no Java part: the main screen";
}

TEST_F(LaunchTest, EveryStartOfTheProcessUsesTheOneApplicationAndTimelineCache)
{
    start(1080, 1920);
    App* first = app::application();
    engine::Dictionary* cache = aniDic;
    start(1536, 2048);
    EXPECT_EQ(app::application(), first);
    EXPECT_EQ(aniDic, cache);
    // The objects are kept but the metrics are worked out anew: 1536/615 is about 2.50 and
    // 2048/800 is 2.56, so 1536/2.56 gives 600.
    EXPECT_NEAR(aspect.width, 600, 1e-3);
}

TEST_F(LaunchTest, AFirstStartCopiesThePackagedDatabase)
{
    // Without this check, a file already there could pass for the copy.
    ASSERT_FALSE(engine::FileUtils::get().isFileExist(database()));
    start(1080, 1920);
    EXPECT_EQ(read(database()), packaged);
}

TEST_F(LaunchTest, ALaterStartLeavesTheExistingDatabaseAlone)
{
    start(1080, 1920);
    // A real database, since a file that is none is set aside at start; the build's packaged one will do.
    const char* resources = std::getenv("ZARVID_RESOURCES");
    ASSERT_NE(resources, nullptr);
    const std::string usersDatabase = read(std::string(resources) + "/ccb/zarvid.sqlite");
    // If the packaged file could not be read, the marker text itself would be written as the
    // user's database.
    ASSERT_NE(usersDatabase, "(none)");
    write(database(), usersDatabase);
    start(1080, 1920);
    EXPECT_EQ(read(database()), usersDatabase);
}

TEST_F(LaunchTest, AFileThatIsNoDatabaseIsKeptAsideAndReplacedAtStart)
{
    start(1080, 1920);
    write(database(), "not a database");
    // The name of the file set aside carries the local time, with each part padded, so 1:02:03
    // becomes 010203. Pinning the clock makes that name predictable.
    engine::Clock::pinLocal(2026, 12, 24, 1, 2, 3);
    start(1080, 1920);
    engine::Clock::unpin();
    EXPECT_EQ(read(database()), packaged);
    EXPECT_EQ(read(database() + ".unusable-20261224-010203"), "not a database");
}

TEST_F(LaunchTest, ALostContextIsRestoredWithoutLaunchingAgain)
{
    start(1080, 1920);
    engine::Scene* scene = engine::Director::get().getRunningScene();
    engine::Node* layer = scene->getChildByTag(1);
    int restored = 0;
    app::setContextRestorer([&restored] { ++restored; });
    Counter foreground;
    engine::NotificationCenter::get().addObserver(&foreground, engine::selectorRef(&Counter::heard), "event_come_to_foreground");
    // This text is no database either, so a real launch would set it aside and copy the packaged
    // one. Finding it untouched at the end shows that the launch steps did not run again.
    write(database(), "the user's alarms");

    // The view and scene are still in place here, so this call restores instead of launching.
    app::surfaceCreated(1080, 1920);
    engine::Director::get().mainLoop(0);

    // The observer is a local object and has to be taken off the centre before it goes out of
    // scope.
    engine::NotificationCenter::get().removeAllObservers(&foreground);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(foreground.count, 1);
    EXPECT_EQ(foreground.lastObject, nullptr);
    // The same scene and layer objects remain, so whatever the user had open is still there after
    // the context returns.
    EXPECT_EQ(engine::Director::get().getRunningScene(), scene);
    EXPECT_EQ(scene->getChildByTag(1), layer);
    EXPECT_EQ(read(database()), "the user's alarms");
}

TEST_F(LaunchTest, ASurfaceWithoutPixelsIsRefused)
{
    // One side of zero is enough for a refusal. SetUp removed the view, so null afterwards means
    // that the refused surface never installed one.
    for (auto [w, h] : { std::pair { 0, 1920 }, std::pair { 1080, 0 }, std::pair { -5, -5 } }) {
        app::surfaceCreated(w, h);
        EXPECT_EQ(engine::Director::get().getOpenGLView(), nullptr) << w << "x" << h;
        EXPECT_EQ(engine::Director::get().getRunningScene(), nullptr) << w << "x" << h;
    }
}
