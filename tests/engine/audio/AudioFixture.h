/*
 * Makes WAV data in memory and collects the engine's log messages under a mutex, so a test can
 * count them while another thread still logs. Tests pass the bytes to a file and then query the
 * captured lines.
 */
#pragma once
// The sound tests' scratch folder, WAV maker and log capture; the engine is closed and its seams reset after each test.

#include "DrawingFixture.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// A mono 16-bit WAV of `seconds` of a quiet tone.
inline std::string wav(double seconds)
{
    // For 2 s this makes 44100 samples, or 88200 bytes of sound.
    const std::uint32_t rate = 22050;
    auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::string out;
    // WAV numbers are little-endian, so bytes go out lowest first whatever the host's order.
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFF));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    // The size of all that follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data
    // header, then the samples.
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

class AudioFixture : public DrawingFixture {
protected:
    void SetUp() override
    {
        DrawingFixture::SetUp();
        // The opener thread logs too.
        engine::setLogSink([this](engine::LogPriority, const std::string&, const std::string& message) {
            std::lock_guard lock(m_logMutex);
            m_logged.push_back(message);
        });
    }
    void TearDown() override
    {
        // Closed first, while the hook and the sink are still in place, because an opener at work
        // may use both. The sink captures this fixture and must go before it does.
        engine::AudioEngine::get().end();
        engine::AudioEngine::get().setOpenerHook({});
        engine::AudioEngine::get().setMixerLibraryName({});
        engine::setLogSink({});
        DrawingFixture::TearDown();
    }

    std::vector<std::string> logged()
    {
        std::lock_guard lock(m_logMutex);
        return m_logged;
    }
    void clearLog()
    {
        std::lock_guard lock(m_logMutex);
        m_logged.clear();
    }
    // Lines that contain `part`.
    long loggedWith(const std::string& part)
    {
        // Works on a copy and takes no lock itself: logged() locks the mutex, which is not
        // recursive.
        std::vector<std::string> lines = logged();
        return std::count_if(lines.begin(), lines.end(),
            [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

private:
    std::mutex m_logMutex;
    std::vector<std::string> m_logged;
};
