#include "DrawingFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Log.h"

#include <cmath>
#include <cstdint>

using namespace engine;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string wav(double seconds)
{
    const std::uint32_t rate = 22050;
    auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::string out;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](std::uint16_t v) { out.push_back(static_cast<char>(v & 0xFF)); out.push_back(static_cast<char>(v >> 8)); };
    out += "RIFF";
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(1000 * std::sin(i * 0.1))));
    return out;
}

class AudioEngineTest : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        setLogSink([this](LogPriority, const std::string&, const std::string& message) { logged.push_back(message); });
    }
    void TearDown() override
    {
        AudioEngine::get().end();
        setLogSink({});
        DrawingFixture::TearDown();
    }
    std::vector<std::string> logged;
};

TEST_F(AudioEngineTest, MusicPlaysUntilStoppedAndPausesAndResumes)
{
    writeText("mp3/tone.wav", wav(2));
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
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(AudioEngine::get().isEffectPlaying(id));
    AudioEngine::get().pauseAllEffects();
    EXPECT_FALSE(AudioEngine::get().isEffectPlaying(id));
    AudioEngine::get().resumeAllEffects();
    EXPECT_TRUE(AudioEngine::get().isEffectPlaying(id));
    AudioEngine::get().stopEffect(id);
    EXPECT_FALSE(AudioEngine::get().isEffectPlaying(id));
}

TEST_F(AudioEngineTest, AMissingOrUnreadableFilePlaysNothingAndIsLogged)
{
    writeText("mp3/garbage.ogg", "this is not a sound");
    for (const char* name : { "mp3/none.ogg", "mp3/garbage.ogg", "/sdcard/.tovilo_alarm/none.mp3" }) {
        logged.clear();
        AudioEngine::get().playBackgroundMusic(name, true);
        EXPECT_FALSE(AudioEngine::get().isBackgroundMusicPlaying()) << name;
        EXPECT_EQ(AudioEngine::get().playEffect(name), 0u) << name;
        ASSERT_FALSE(logged.empty()) << name;
        EXPECT_NE(logged.front().find(name), std::string::npos) << logged.front();
    }
}

} // namespace
