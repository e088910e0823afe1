#include "AudioFixture.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <thread>

using namespace engine;

namespace {

// Holds the opener thread before it opens the device until the test lets it go.
class OpenerGate {
public:
    OpenerGate()
    {
        AudioEngine::get().setOpenerHook([this] {
            if (m_passes++ == 0)
                m_held.set_value();
            m_open.wait();
        });
    }
    ~OpenerGate()
    {
        release();
        // Waits for an opener still at work before the hook's owner goes.
        AudioEngine::get().setOpenerHook({});
    }
    void waitUntilHeld() { m_held.get_future().wait(); }
    void release()
    {
        if (!m_released)
            m_release.set_value();
        m_released = true;
    }
    int passes() const { return m_passes; }

private:
    std::atomic<int> m_passes = 0;
    std::promise<void> m_held;
    std::promise<void> m_release;
    std::shared_future<void> m_open = m_release.get_future().share();
    bool m_released = false;
};

class AudioOpenerTest : public AudioFixture {
protected:
    void removeFile(const std::string& name) { ASSERT_TRUE(std::filesystem::remove(m_folder / name)) << name; }
    AudioEngine& audio = AudioEngine::get();
};

TEST_F(AudioOpenerTest, PreloadsAskedForWhileItOpensDoNotWaitAndPlayOnceItIsDone)
{
    writeText("mp3/click.wav", wav(2));
    writeText("mp3/tone.wav", wav(2));
    OpenerGate gate;
    audio.openInBackground();
    gate.waitUntilHeld();
    // The gate is shut: a preload that waited for the opener would not come back.
    EXPECT_TRUE(audio.preloadEffect("mp3/click.wav"));
    EXPECT_TRUE(audio.preloadBackgroundMusic("mp3/tone.wav"));
    EXPECT_FALSE(audio.preloadEffect("mp3/none.ogg"));
    EXPECT_EQ(loggedWith("mp3/none.ogg"), 1);
    gate.release();

    ASSERT_TRUE(audio.isAvailable());
    // Off the disk now: only what the opener loaded can play.
    removeFile("mp3/click.wav");
    removeFile("mp3/tone.wav");
    unsigned id = audio.playEffect("mp3/click.wav", true);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.playBackgroundMusic("mp3/tone.wav", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(gate.passes(), 1);
}

TEST_F(AudioOpenerTest, ACallThatNeedsTheDeviceWaitsForTheOpener)
{
    struct Case {
        const char* what;
        std::function<bool()> call; // true when it found the device open and the queued sounds loaded
    };
    const Case cases[] = {
        { "isAvailable", [&] { return audio.isAvailable(); } },
        { "playEffect",
            [&] {
                unsigned id = audio.playEffect("mp3/click.wav", true);
                return id != 0 && audio.isEffectPlaying(id);
            } },
        { "playBackgroundMusic",
            [&] {
                audio.playBackgroundMusic("mp3/tone.wav", true);
                return audio.isBackgroundMusicPlaying() && audio.getBackgroundMusicPath() == "mp3/tone.wav";
            } },
        // After the opener's load, or the opener would load it again behind its back.
        { "unloadEffect",
            [&] {
                audio.unloadEffect("mp3/click.wav");
                std::filesystem::remove(m_folder / "mp3/click.wav");
                return audio.playEffect("mp3/click.wav") == 0;
            } },
    };
    for (const Case& c : cases) {
        writeText("mp3/click.wav", wav(2));
        writeText("mp3/tone.wav", wav(2));
        OpenerGate gate;
        audio.openInBackground();
        gate.waitUntilHeld();
        ASSERT_TRUE(audio.preloadEffect("mp3/click.wav"));
        ASSERT_TRUE(audio.preloadBackgroundMusic("mp3/tone.wav"));

        std::atomic<bool> returned = false;
        bool sawTheOpener = false;
        std::thread caller([&] {
            sawTheOpener = c.call();
            returned = true;
        });
        // Held at the gate, the opener has opened nothing: the call cannot be back.
        EXPECT_FALSE(returned) << c.what;
        gate.release();
        caller.join();
        EXPECT_TRUE(sawTheOpener) << c.what;
        audio.end();
    }
}

TEST_F(AudioOpenerTest, StoppingPausingOrAskingWhatPlaysDoesNotWaitForTheOpener)
{
    writeText("mp3/click.wav", wav(2));
    OpenerGate gate;
    audio.openInBackground();
    gate.waitUntilHeld();
    ASSERT_TRUE(audio.preloadEffect("mp3/click.wav"));
    // The gate is shut: a call that waited would not come back. Nothing plays yet.
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FALSE(audio.isEffectPlaying(1));
    audio.stopBackgroundMusic(true);
    audio.pauseBackgroundMusic();
    audio.resumeBackgroundMusic();
    audio.rewindBackgroundMusic();
    audio.pauseAllEffects();
    audio.resumeAllEffects();
    audio.stopAllEffects();
    audio.pauseEffect(1);
    audio.resumeEffect(1);
    audio.stopEffect(1);
    gate.release();

    // None of them undid the preload, nor paused what plays next.
    ASSERT_TRUE(audio.isAvailable());
    removeFile("mp3/click.wav");
    unsigned id = audio.playEffect("mp3/click.wav", true);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio.isEffectPlaying(id));
}

TEST_F(AudioOpenerTest, EndWhileItOpensWaitsForItAndDropsWhatItHasNotLoaded)
{
    writeText("mp3/click.wav", wav(2));
    OpenerGate gate;
    audio.openInBackground();
    audio.openInBackground(); // one opener at a time
    gate.waitUntilHeld();
    ASSERT_TRUE(audio.preloadEffect("mp3/click.wav"));
    removeFile("mp3/click.wav");

    std::atomic<bool> ended = false;
    std::thread ender([&] {
        audio.end();
        ended = true;
    });
    EXPECT_FALSE(ended);
    gate.release();
    ender.join();

    // Closed: the next use opens the device again, on its own thread, and the sound is gone.
    EXPECT_TRUE(audio.isAvailable());
    EXPECT_EQ(audio.playEffect("mp3/click.wav"), 0u);
    EXPECT_EQ(gate.passes(), 1);
    audio.end();
    audio.openInBackground();
    EXPECT_TRUE(audio.isAvailable());
    EXPECT_EQ(gate.passes(), 2);
    audio.openInBackground(); // open already: nothing to do
    EXPECT_TRUE(audio.isAvailable());
    EXPECT_EQ(gate.passes(), 2);
}

TEST_F(AudioOpenerTest, WithoutADeviceOrWithoutTheMixerLibraryEveryCallIsHarmless)
{
    struct Case {
        const char* what;
        const char* driver; // SDL_AUDIODRIVER; null keeps the tests' dummy device
        std::string library; // empty: SDL2_mixer's own
        std::string logged; // what the log names
    };
    // A fresh name per run: a library is tried, and logged, once per process.
    static int run = 0;
    const std::string missing = "libSDL2_mixer-missing-" + std::to_string(++run) + ".so.0";
    const Case causes[] = {
        { "no such driver", "nosuchdriver", "", "nosuchdriver" },
        { "no mixer library", nullptr, missing, missing },
    };
    for (const Case& c : causes) {
        for (bool background : { false, true }) {
            SCOPED_TRACE(std::string(c.what) + (background ? ", opened in the background" : ", opened on first use"));
            writeText("mp3/click.wav", wav(1));
            if (c.driver)
                setenv("SDL_AUDIODRIVER", c.driver, 1);
            audio.setMixerLibraryName(c.library);
            if (background) {
                OpenerGate gate;
                audio.openInBackground();
                gate.waitUntilHeld();
                // Queued: only the file is known to be there yet.
                EXPECT_TRUE(audio.preloadEffect("mp3/click.wav"));
            }
            EXPECT_FALSE(audio.isAvailable());
            EXPECT_FALSE(audio.preloadEffect("mp3/click.wav"));
            EXPECT_FALSE(audio.preloadBackgroundMusic("mp3/click.wav"));
            EXPECT_EQ(audio.playEffect("mp3/click.wav", true), 0u);
            audio.playBackgroundMusic("mp3/click.wav", true);
            EXPECT_FALSE(audio.isBackgroundMusicPlaying());
            EXPECT_EQ(audio.getBackgroundMusicPath(), "");
            audio.pauseBackgroundMusic();
            audio.resumeBackgroundMusic();
            audio.rewindBackgroundMusic();
            audio.stopBackgroundMusic(true);
            audio.pauseEffect(1);
            audio.resumeEffect(1);
            audio.stopEffect(1);
            audio.pauseAllEffects();
            audio.resumeAllEffects();
            audio.stopAllEffects();
            audio.unloadEffect("mp3/click.wav");
            EXPECT_FALSE(audio.isEffectPlaying(1));
            audio.setEffectsVolume(0.25f);
            audio.setBackgroundMusicVolume(0.5f);
            EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0.25f);
            EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
            EXPECT_GE(loggedWith(c.logged), 1);
            audio.end();

            audio.setEffectsVolume(1);
            audio.setBackgroundMusicVolume(1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            audio.setMixerLibraryName({});
        }
    }
    // Both opens without the library said so, once.
    EXPECT_EQ(loggedWith(missing), 1);
}

} // namespace
