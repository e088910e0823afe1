// What rings: the entry's own sound in a loop, or the default sound when the entry's
// file is gone or cannot be played.

#include "RingingFixture.h"

#include "bridge/CommandCode.h"

#include <algorithm>
#include <fstream>

namespace {

class RingingSoundTest : public RingingFixture {
protected:
    // A file on the phone's storage, given as the phone path.
    void putOnPhone(const std::string& phonePath, const std::string& resourceToCopy, const std::string& bytes = {})
    {
        // The phone path is mapped to a file for the test. Its folder has to exist first, as
        // opening a stream for writing creates none and would fail without a word. copy_file
        // throws when the target is already there, so a path can be filled from a resource only
        // once.
        std::filesystem::path target = engine::FileUtils::get().mapDevicePath(phonePath);
        std::filesystem::create_directories(target.parent_path());
        if (!resourceToCopy.empty())
            std::filesystem::copy_file(engine::FileUtils::get().fullPathForFilename(resourceToCopy), target);
        else
            std::ofstream(target, std::ios::binary) << bytes;
    }
};

} // namespace

TEST_F(RingingSoundTest, TheEntrysSoundOrTheDefaultPlays)
{
    // Without a device no case could play, and the failures would point at the choice of sound
    // instead.
    ASSERT_TRUE(engine::AudioEngine::get().isAvailable()) << "the tests run with SDL's dummy sound device";
    putOnPhone("/sdcard/Music/wake up.ogg", "mp3/tic.ogg");
    putOnPhone("/sdcard/Music/broken.mp3", "", "this is not a sound");
    putOnPhone("/sdcard/Music/empty.mp3", "", "");
    struct Case {
        const char* stored;
        const char* played;
    };
    // The second case shows that the entry's own sound is used, as its path differs from the
    // default's. The later ones all have to end at the default, whether the file is missing,
    // unreadable as sound or of zero length.
    const Case cases[] = {
        { "mp3/normal.ogg", "mp3/normal.ogg" },
        { "/sdcard/Music/wake up.ogg", "/sdcard/Music/wake up.ogg" },
        // Deleted since it was chosen.
        { "/sdcard/Music/gone.mp3", "mp3/normal.ogg" },
        { "/sdcard/.tovilo_alarm/rec 3.mp4", "mp3/normal.ogg" },
        // There, but not a sound.
        { "/sdcard/Music/broken.mp3", "mp3/normal.ogg" },
        { "/sdcard/Music/empty.mp3", "mp3/normal.ogg" },
        // A record without a sound path.
        { "", "mp3/normal.ogg" },
    };
    for (const Case& c : cases) {
        const int rowid = addEntry(1, "", c.stored);
        mainGame* ringing = show(rowid);
        ASSERT_NE(ringing, nullptr);
        engine::AudioEngine& audio = engine::AudioEngine::get();
        EXPECT_EQ(audio.getBackgroundMusicPath(), c.played) << "stored \"" << c.stored << "\"";
        EXPECT_TRUE(audio.isBackgroundMusicLooped()) << "stored \"" << c.stored << "\"";
        EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "stored \"" << c.stored << "\"";
        // The screen reports the path that plays, not the stored one, so after a fallback both
        // agree on the default.
        EXPECT_EQ(ringing->getSoundPath(), c.played);
    }
}

TEST_F(RingingSoundTest, ARingThatCannotBeHeardSaysSoInAToast)
{
    // In the fixture's language, Korean.
    const std::string toast = std::string("toast ") + text::catalogue().noSoundMessage[0];
    auto toasts = [&] { return std::count(FakeJavaPart::calls().begin(), FakeJavaPart::calls().end(), toast); };
    // A first entry is added so that the ring under test has another rowid than the first, and a
    // report naming the wrong entry would show.
    addEntry(1, "", "mp3/normal.ogg");
    const int rowid = addEntry(1, "", "mp3/normal.ogg");
    // The service is told which ring is silent, for that ring's desktop notice.
    const std::string code = " " + std::to_string(bridge::codeValue(bridge::CommandCode::ringingUnheard));
    const std::string unheard = "register " + std::to_string(rowid) + code;
    // Counts this code for any rowid. The space at the front of the code keeps a longer number
    // that merely ends in the same digits from matching.
    auto told = [&] {
        return std::count_if(FakeJavaPart::calls().begin(), FakeJavaPart::calls().end(),
            [&](const std::string& call) { return call.rfind("register ", 0) == 0 && call.ends_with(code); });
    };

    ASSERT_NE(show(rowid), nullptr);
    EXPECT_EQ(toasts(), 0) << "with the dummy sound device the ring is heard";
    EXPECT_EQ(told(), 0);

    // A mixer that cannot load leaves the engine without a device, as a machine without sound does.
    engine::AudioEngine& audio = engine::AudioEngine::get();
    audio.end();
    audio.setMixerLibraryName("libzarvid-no-such-mixer.so");
    FakeJavaPart::calls().clear();
    // The outcome is kept and asserted only after the mixer's name is back. A failing ASSERT
    // leaves the test at once and would hand the unusable name to the tests that follow.
    const bool shown = show(rowid) != nullptr;
    audio.end();
    audio.setMixerLibraryName("");
    ASSERT_TRUE(shown);
    EXPECT_EQ(toasts(), 1);
    EXPECT_EQ(told(), 1);
    // With told() also at 1, the one report made was for this entry and no other.
    EXPECT_EQ(std::count(FakeJavaPart::calls().begin(), FakeJavaPart::calls().end(), unheard), 1);
}

// The expected volumes fit the square of the elapsed share: 150 frames of 0.1 s are 15 of 30
// seconds, and 0.5 squared is 0.25, where a straight rise would give 0.5. Another 15 seconds reach
// 1, and ten more must not go past it.
TEST_F(RingingSoundTest, AGentleStartRisesFromQuietToFullOverItsSeconds)
{
    engine::AudioEngine& audio = engine::AudioEngine::get();
    const int rowid = addEntry(1, "", "mp3/normal.ogg");

    ASSERT_NE(show(rowid), nullptr);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1) << "off: the ring starts at its full volume";

    FakeJavaPart::fadeSeconds() = 30;
    ASSERT_NE(show(rowid), nullptr);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_NEAR(audio.getBackgroundMusicVolume(), 0, 0.01) << "it starts quiet";
    frames(150, 0.1f);
    EXPECT_NEAR(audio.getBackgroundMusicVolume(), 0.25, 0.01) << "after 15 s";
    frames(150, 0.1f);
    EXPECT_NEAR(audio.getBackgroundMusicVolume(), 1, 0.01) << "after 30 s";
    frames(100, 0.1f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1) << "and stays full";
}

TEST_F(RingingSoundTest, LeavingDuringTheGentleStartPutsTheFullVolumeBack)
{
    engine::AudioEngine& audio = engine::AudioEngine::get();
    FakeJavaPart::fadeSeconds() = 30;
    ASSERT_NE(show(addEntry(1, "", "mp3/normal.ogg")), nullptr);
    frames(50, 0.1f);
    // Makes sure the ring is still quiet when it is left: 5 of 30 seconds squared is about 0.03.
    ASSERT_LT(audio.getBackgroundMusicVolume(), 0.1);

    back();
    frames(5);
    // The volume belongs to the shared audio engine, not to the screen, so a rise cut short would
    // otherwise stay in force for whatever plays next.
    engine::Director::get().reset();
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1) << "the next sound plays at its own volume";
}
