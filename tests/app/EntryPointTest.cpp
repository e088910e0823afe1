// The Java part's calls into the core, made through the JVM so that the entry
// points resolve by their JNI names.

#include "app/JavaEvents.h"
#include "engine/app/Director.h"
#include "engine/scene/Scene.h"
#include "screens/main/alarmTitle.h"
#include "screens/ringing/mainGame.h"
#include "support/JavaPart.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// What runs when Java calls in: one of the app's two screens, a scene that belongs to neither, or
// nothing.
enum class Running { Main, Ringing, Other, None };

const char* name(Running running)
{
    switch (running) {
    case Running::Main:
        return "main screen";
    case Running::Ringing:
        return "ringing screen";
    case Running::Other:
        return "another scene";
    case Running::None:
        return "no scene";
    }
    // Reached only by a value outside the enumerators; the switch has no default branch.
    return "";
}

// Puts a chosen scene in place with run(), sends a call from the activity class through the JVM,
// and reads what arrived from the screen's own list of reports. The Director is shared by the
// whole process, so it is reset on both sides of a test.
class EntryPointTest : public javapart::Test {
protected:
    void SetUp() override
    {
        javapart::Test::SetUp();
        engine::Director::get().reset();
    }
    void TearDown() override
    {
        engine::Director::get().reset();
        javapart::Test::TearDown();
    }

    void run(Running running)
    {
        // The loops below call run() several times within a test, so the scene of the previous
        // round has to go first, above all for None, which puts no new one in its place.
        engine::Director::get().reset();
        engine::Scene* scene = nullptr;
        if (running == Running::Main)
            scene = alarmTitle::scene();
        else if (running == Running::Ringing)
            scene = mainGame::scene();
        else if (running == Running::Other) {
            // Another scene whose child 1 is a screen must not pass for that screen.
            scene = engine::Scene::create();
            // The child is a real alarmTitle under tag 1, just as in the main scene; only the
            // scene's tag is different. mainReports() therefore finds this layer and would show a
            // call wrongly delivered to it.
            scene->setTag(3);
            scene->addChild(alarmTitle::create(), 0, 1);
        }
        if (scene)
            engine::Director::get().runWithScene(scene);
        // One pass with no time elapsed, made for None as well, before any call comes in.
        engine::Director::get().mainLoop(0);
    }

    // Empty both when no main screen is found and when it has received nothing, so an empty list
    // alone does not tell the two apart.
    static std::vector<std::string> mainReports()
    {
        auto* screen = layer<alarmTitle>();
        return screen ? screen->reports() : std::vector<std::string>();
    }
    static std::vector<std::string> ringingReports()
    {
        auto* screen = layer<mainGame>();
        return screen ? screen->reports() : std::vector<std::string>();
    }
    // Child 1 of the running scene, whatever the scene's tag.
    template<typename Screen>
    static Screen* layer()
    {
        engine::Scene* scene = engine::Director::get().getRunningScene();
        if (!scene)
            return nullptr;
        // The cast gives null for a missing child and for the other screen's type, so asking for
        // the wrong screen yields no reports instead of a crash.
        return dynamic_cast<Screen*>(scene->getChildByTag(1));
    }

    // A null pointer goes to Java as a null reference and not as an empty string, which the null
    // test depends on. The strings are deleted by hand because this native code does not return to
    // Java, where local references would be freed.
    static void musicComplete(const char* path, const char* name)
    {
        JNIEnv* env = testjvm::env();
        jstring p = path ? env->NewStringUTF(path) : nullptr;
        jstring n = name ? env->NewStringUTF(name) : nullptr;
        testjvm::activityCall("functionMusicComplete", "(Ljava/lang/String;Ljava/lang/String;)V", p, n);
        if (p)
            env->DeleteLocalRef(p);
        if (n)
            env->DeleteLocalRef(n);
    }
    static void insertMusic(const char* name, const char* file, int listNumber)
    {
        JNIEnv* env = testjvm::env();
        jstring n = env->NewStringUTF(name);
        jstring f = env->NewStringUTF(file);
        testjvm::activityCall("functionInsertMusic", "(Ljava/lang/String;Ljava/lang/String;I)V", n, f,
            static_cast<jint>(listNumber));
        env->DeleteLocalRef(n);
        env->DeleteLocalRef(f);
    }
    static void character(const char* name)
    {
        JNIEnv* env = testjvm::env();
        jstring n = name ? env->NewStringUTF(name) : nullptr;
        testjvm::activityCall("functionCharacter", "(Ljava/lang/String;)V", n);
        if (n)
            env->DeleteLocalRef(n);
    }
};

} // namespace

TEST_F(EntryPointTest, AFinishedRecordingReachesOnlyTheMainScreen)
{
    struct Case {
        Running running;
        std::vector<std::string> main;
        std::vector<std::string> ringing;
    };
    // The report is the event's name, the path and the name joined by spaces. The path has a space
    // of its own, so it must arrive whole. The third row expects nothing even though that scene
    // holds an alarmTitle.
    const Case cases[] = {
        { Running::Main, { "musicComplete /sdcard/.tovilo_alarm/rec 1.mp4 rec 1" }, {} },
        { Running::Ringing, {}, {} },
        { Running::Other, {}, {} },
        { Running::None, {}, {} },
    };
    for (const Case& c : cases) {
        run(c.running);
        musicComplete("/sdcard/.tovilo_alarm/rec 1.mp4", "rec 1");
        EXPECT_EQ(mainReports(), c.main) << name(c.running);
        EXPECT_EQ(ringingReports(), c.ringing) << name(c.running);
    }
}

TEST_F(EntryPointTest, SoundListEntriesReachOnlyTheMainScreen)
{
    for (Running running : { Running::Main, Running::Ringing, Running::Other, Running::None }) {
        run(running);
        insertMusic("Morning.mp3", "/sdcard/Music/Morning.mp3", 1);
        // Empty texts are still delivered: "listAdd", a space, nothing, a space, nothing, a space
        // and 3 make the three spaces expected below.
        insertMusic("", "", 3);
        if (running == Running::Main)
            EXPECT_THAT(mainReports(), ElementsAre("listAdd Morning.mp3 /sdcard/Music/Morning.mp3 1", "listAdd   3"));
        else
            EXPECT_THAT(mainReports(), IsEmpty()) << name(running);
        EXPECT_THAT(ringingReports(), IsEmpty()) << name(running);
    }
}

TEST_F(EntryPointTest, AChosenCharacterReachesWhicheverScreenRuns)
{
    struct Case {
        Running running;
        std::vector<std::string> main;
        std::vector<std::string> ringing;
    };
    // Unlike the recording and the sound list, this call has two possible receivers, and it goes
    // to the one that runs, never to both.
    const Case cases[] = {
        { Running::Main, { "initCharacter cat" }, {} },
        { Running::Ringing, {}, { "initCharacter cat" } },
        { Running::Other, {}, {} },
        { Running::None, {}, {} },
    };
    for (const Case& c : cases) {
        run(c.running);
        character("cat");
        EXPECT_EQ(mainReports(), c.main) << name(c.running);
        EXPECT_EQ(ringingReports(), c.ringing) << name(c.running);
    }
}

TEST_F(EntryPointTest, NullStringsArriveEmpty)
{
    run(Running::Main);
    musicComplete(nullptr, nullptr);
    character(nullptr);
    // Two spaces after musicComplete, one before each empty text. The nulls neither stop the call
    // nor show up as words.
    EXPECT_THAT(mainReports(), ElementsAre("musicComplete  ", "initCharacter "));
}

TEST_F(EntryPointTest, EndStopsTheRunnerWhicheverScreenRuns)
{
    for (Running running : { Running::Main, Running::Ringing, Running::None }) {
        run(running);
        testjvm::activityCall("end", "()V");
        // The result is looked at after one more pass of the loop, at an ordinary frame length; by
        // then the runner has ended and holds no scene, including when it had none to begin with.
        engine::Director::get().mainLoop(1.0f / 60);
        EXPECT_TRUE(engine::Director::get().isEnded()) << name(running);
        EXPECT_EQ(engine::Director::get().getRunningScene(), nullptr) << name(running);
    }
}

TEST_F(EntryPointTest, CallsPostedFromAnotherThreadWaitForTheGlThread)
{
    run(Running::Ringing);
    testjvm::hostCallString("postCharacterFromAnotherThread", "fox");
    EXPECT_THAT(ringingReports(), IsEmpty()) << "nothing may touch the scene off the GL thread";
    // This test's thread plays the GL thread: the posted call waits until runJavaEvents() runs it
    // here.
    EXPECT_TRUE(app::runJavaEvents());
    EXPECT_THAT(ringingReports(), ElementsAre("initCharacter fox"));
    // With the posted call already done, a second run still returns true but adds no report.
    EXPECT_TRUE(app::runJavaEvents());
    EXPECT_THAT(ringingReports(), ElementsAre("initCharacter fox")) << "each posted call runs once";
}
