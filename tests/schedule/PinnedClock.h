/*
 * Test fixture base that lets a test fix the local clock and the time zone, and undoes both
 * afterwards. A derived fixture that overrides SetUp must call this one, or TearDown would remove
 * a TZ value that was set before the test.
 */
#pragma once
// A test fixture with a pinned local clock, optionally in another time zone.

#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

class PinnedClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* zone = std::getenv("TZ"))
            m_savedZone = zone;
    }
    void TearDown() override
    {
        engine::Clock::unpin();
        if (m_savedZone)
            setenv("TZ", m_savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    static void at(int year, int month, int day, int hour, int minute, int second)
    {
        engine::Clock::pinLocal(year, month, day, hour, minute, second);
    }
    static void zone(const char* tz)
    {
        setenv("TZ", tz, 1);
        // The C library takes up a changed TZ variable when tzset runs.
        tzset();
    }

private:
    // Empty means TZ was not set, and it is then unset again instead of being left as an empty
    // string.
    std::optional<std::string> m_savedZone;
};
