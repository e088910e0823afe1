/*
 * Plays real files through the audio engine and asks it what is sounding after each step. Music is
 * a single track without an id, while effects are addressed by the id that playEffect returns.
 * Sounds are written into the scratch folder first and named relative to it.
 */
#include "AudioFixture.h"

using namespace engine;

namespace {

using AudioEngineTest = AudioFixture;

TEST_F(AudioEngineTest, MusicPlaysUntilStoppedAndPausesAndResumes)
{
    writeText("mp3/tone.wav", wav(2));
    // Stops here if there is no working audio, as the checks below could then only fail.
    ASSERT_TRUE(AudioEngine::get().isAvailable());
    EXPECT_FALSE(AudioEngine::get().isBackgroundMusicPlaying());
    EXPECT_TRUE(AudioEngine::get().preloadBackgroundMusic("mp3/tone.wav"));
    AudioEngine::get().playBackgroundMusic("mp3/tone.wav", true);
    EXPECT_TRUE(AudioEngine::get().isBackgroundMusicPlaying());
    AudioEngine::get().pauseBackgroundMusic();
    EXPECT_FALSE(AudioEngine::get().isBackgroundMusicPlaying());
    AudioEngine::get().resumeBackgroundMusic();
    EXPECT_TRUE(AudioEngine::get().isBackgroundMusicPlaying());
    AudioEngine::get().stopBackgroundMusic();
    EXPECT_FALSE(AudioEngine::get().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, EffectsPlayAndStopByTheirId)
{
    writeText("mp3/click.wav", wav(2));
    unsigned id = AudioEngine::get().playEffect("mp3/click.wav", true);
    // 0 is the id for "nothing was played", as the test with bad files shows.
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(AudioEngine::get().isEffectPlaying(id));
    AudioEngine::get().pauseAllEffects();
    // A paused effect counts as not playing, yet its id stays good for the resume.
    EXPECT_FALSE(AudioEngine::get().isEffectPlaying(id));
    AudioEngine::get().resumeAllEffects();
    EXPECT_TRUE(AudioEngine::get().isEffectPlaying(id));
    AudioEngine::get().stopEffect(id);
    EXPECT_FALSE(AudioEngine::get().isEffectPlaying(id));
}

TEST_F(AudioEngineTest, AMissingOrUnreadableFilePlaysNothingAndIsLogged)
{
    writeText("mp3/garbage.ogg", "this is not a sound");
    // Three ways to fail: a relative name that does not exist, a file that is there but holds no
    // sound, and an absolute path.
    for (const char* name : { "mp3/none.ogg", "mp3/garbage.ogg", "/sdcard/.tovilo_alarm/none.mp3" }) {
        // Without this the first line could still be about the file before.
        clearLog();
        AudioEngine::get().playBackgroundMusic(name, true);
        EXPECT_FALSE(AudioEngine::get().isBackgroundMusicPlaying()) << name;
        EXPECT_EQ(AudioEngine::get().playEffect(name), 0u) << name;
        // An ASSERT, because front() on an empty vector is undefined.
        ASSERT_FALSE(logged().empty()) << name;
        EXPECT_NE(logged().front().find(name), std::string::npos) << logged().front();
    }
}

} // namespace
