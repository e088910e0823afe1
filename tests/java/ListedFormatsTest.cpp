// The audio engine plays every kind of file the sound lists offer: the app's
// own tones (Ogg Vorbis) and MP3, FLAC and WAV from the music folder, and the
// WAV the recorder writes. The small files here are written byte by byte.

#include "MediaProbe.h"
#include "app/JavaEvents.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "support/JavaPart.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

void put16(std::string& out, unsigned v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void put32(std::string& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// A tenth of a second of silence, 8 kHz 16-bit mono.
std::string wav()
{
    std::string out = "RIFF";
    put32(out, 36 + 1600);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, 1);
    put32(out, 8000);
    put32(out, 16000);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, 1600);
    out.append(1600, '\0');
    return out;
}

// MPEG-1 Layer III frames at 128 kbit/s, 44.1 kHz, mono (header FF FB 90 C0,
// 417 bytes each): side information and main data all zero, which decodes as silence.
std::string mp3()
{
    std::string frame = "\xFF\xFB\x90\xC0";
    frame.resize(417, '\0');
    std::string out;
    for (int i = 0; i < 40; ++i)
        out += frame;
    return out;
}

std::uint8_t crc8(const std::string& bytes)
{
    std::uint8_t crc = 0;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
    }
    return crc;
}

std::uint16_t crc16(const std::string& bytes)
{
    std::uint16_t crc = 0;
    for (unsigned char byte : bytes) {
        crc = static_cast<std::uint16_t>(crc ^ (byte << 8));
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1);
    }
    return crc;
}

// One FLAC frame of 4096 samples of a constant zero, 44.1 kHz 16-bit mono.
std::string flac()
{
    std::string out = "fLaC";
    // STREAMINFO, the last metadata block, 34 bytes.
    out += std::string("\x80\x00\x00\x22", 4);
    out += std::string("\x10\x00\x10\x00", 4); // block sizes 4096..4096
    out += std::string(6, '\0'); // frame sizes unknown
    // 44100 Hz (20 bits), 1 channel (3 bits: 0), 16 bits (5 bits: 15), 4096 samples (36 bits).
    out += std::string("\x0A\xC4\x40\xF0\x00\x00\x10\x00", 8);
    out += std::string(16, '\0'); // no MD5
    std::string frame = std::string("\xFF\xF8\xC9\x08\x00", 5); // 4096 samples, 44.1 kHz, mono, 16 bits, frame 0
    frame.push_back(static_cast<char>(crc8(frame)));
    frame += std::string("\x00\x00\x00", 3); // a constant subframe of the value 0
    std::uint16_t check = crc16(frame);
    frame.push_back(static_cast<char>(check >> 8));
    frame.push_back(static_cast<char>(check & 0xFF));
    return out + frame;
}

class ListedFormatsTest : public javapart::Test {
protected:
    void SetUp() override
    {
        javapart::Test::SetUp();
        std::string pattern = ::testing::TempDir() + "listed-formats-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        // The recorder's toasts go to the overlay rather than to desktop notifications.
        mediaprobe::call("showWindow", "(Z)V", "Z", 1);
        ASSERT_TRUE(engine::AudioEngine::get().isAvailable());
    }
    void TearDown() override
    {
        mediaprobe::call("showWindow", "(Z)V", "Z", 0);
        engine::AudioEngine::get().end();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
        javapart::Test::TearDown();
    }
    std::string write(const std::string& name, const std::string& bytes)
    {
        std::string path = m_folder + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string m_folder;
};

} // namespace

TEST_F(ListedFormatsTest, EveryListedKindOfFileLoads)
{
    const std::string files[] = {
        "mp3/normal.ogg",
        "mp3/tone_sunrise.ogg",
        "mp3/tone_chime.ogg",
        "mp3/tone_beeper.ogg",
        write("silence.mp3", mp3()),
        write("silence.flac", flac()),
        write("silence.wav", wav()),
    };
    for (const std::string& file : files)
        EXPECT_TRUE(engine::AudioEngine::get().preloadBackgroundMusic(file)) << file;
}

TEST_F(ListedFormatsTest, WhatIsNotSoundIsRefused)
{
    EXPECT_FALSE(engine::AudioEngine::get().preloadBackgroundMusic(write("cover.mp3", "not a sound at all")));
}

TEST_F(ListedFormatsTest, ARecordingLoadsUnderItsPhonePath)
{
    const char* recording = "recordOneSecond";
    if (std::getenv("MEDIA_TEST_MICROPHONE")) {
        // MEDIA_TEST_MICROPHONE=1 on a machine with a microphone: record from it for real.
        if (!mediaprobe::ask("hasMicrophone"))
            GTEST_SKIP() << "no capture line on this machine";
        recording = "recordTwoSecondsFromTheMicrophone";
    }
    mediaprobe::call(recording, "()V", "");
    // The recorder's reports wait in the queue; the files are on disk already.
    EXPECT_TRUE(app::runJavaEvents());
    fs::path folder = engine::FileUtils::get().mapDevicePath("/sdcard/.tovilo_alarm/");
    int found = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("voice_", 0) != 0)
            continue;
        ++found;
        EXPECT_TRUE(engine::AudioEngine::get().preloadBackgroundMusic("/sdcard/.tovilo_alarm/" + name)) << name;
        fs::remove(entry.path());
    }
    EXPECT_EQ(found, 1);
}
