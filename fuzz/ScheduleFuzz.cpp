// A record's time fields come from the database file, which may hold any
// integers: every rule and text that reads them must take them.

#include "schedule/Expiry.h"
#include "schedule/NextRing.h"
#include "schedule/TimeTexts.h"
#include "schedule/TimerArithmetic.h"
#include "schedule/ToastDecision.h"

#include "engine/platform/Clock.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Fields are taken four bytes at a time; the two low bits make small values
// and years likely, since the rules branch on markers (98, 99), on ranges near
// them and on real dates; otherwise the value is used as it is.
class Fields {
public:
    Fields(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    int next()
    {
        std::int32_t value = 0;
        if (m_offset + sizeof value <= m_size) {
            std::memcpy(&value, m_data + m_offset, sizeof value);
            m_offset += sizeof value;
        }
        const auto rest = static_cast<std::uint32_t>(value) >> 2;
        switch (value & 0x3) {
        case 1:
            return static_cast<int>(rest % 128);
        case 2:
            return 1990 + static_cast<int>(rest % 100);
        default:
            return value;
        }
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_offset = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace schedule;
    Fields in(data, size);
    // Now: somewhere within a few years of 2026, so clock changes come up.
    engine::Clock::pin(1767225600 + static_cast<std::time_t>(static_cast<std::uint32_t>(in.next()) % (3 * 366 * 86400)));
    const WallMoment now = nowMoment();

    AlarmTime t;
    t.altimer = in.next();
    t.weekOn = in.next();
    t.year = in.next();
    t.month = in.next();
    t.day = in.next();
    t.hour24 = in.next();
    t.minute = in.next();
    t.second = in.next();
    t.ampm = in.next();
    t.hour12 = in.next();
    for (int& flag : t.weekdays)
        flag = in.next() & 1;
    t.onoff = in.next();
    t.offDay = in.next();
    t.offHour = in.next();
    t.offMinute = in.next();
    t.offSecond = in.next();
    const int language = in.next();

    (void)isExpiredOneShot(t, now);
    RingRequest ring { t.altimer, t.weekOn, t.moment(), t.weekdays, in.next() };
    (void)forecastRing(ring, now);
    ToastRequest toast { t.year, t.month, t.day, t.hour24, t.minute, t.second, t.altimer, t.weekOn, t.offDay / 100,
        (t.offDay / 10) % 10, t.offDay % 10, t.offHour, t.offMinute, std::vector<int>(t.weekdays.begin(), t.weekdays.end()) };
    (void)decideToast(toast, now, language);
    (void)alarmRowTexts(t, language);
    (void)timerRowTexts(t, language);
    (void)currentWeekText(t.year, t.month, t.day, language);
    (void)pauseTimer(t.moment());
    (void)resumeTimer({ t.offDay, t.offHour, t.offMinute, t.offSecond });
    (void)timerEndFromDuration(t.offDay / 100, (t.offDay / 10) % 10, t.offDay % 10, t.offHour, t.offMinute);
    (void)afterTimeText(in.next(), t.moment(), language);
    return 0;
}
