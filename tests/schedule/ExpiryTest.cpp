/*
 * Tests which stored alarms count as expired at a fixed moment, 10:00 on 1 March 2014. A small
 * builder fills an AlarmTime per row, and the moment is passed in, so no clock is pinned.
 */
#include "schedule/Expiry.h"

#include <gtest/gtest.h>

namespace {

using namespace schedule;

AlarmTime entry(int altimer, int weekOn, int year, int month, int day, int hour, int onoff)
{
    // Minute, second and the weekday set keep the defaults of AlarmTime.
    AlarmTime t;
    t.altimer = altimer;
    t.weekOn = weekOn;
    t.year = year;
    t.month = month;
    t.day = day;
    t.hour24 = hour;
    t.onoff = onoff;
    return t;
}

TEST(Expiry, OnlySwitchedOnOneShotAlarmsInThePast)
{
    const WallMoment now { 2014, 3, 1, 10, 0, 0 };
    struct Case {
        const char* what;
        AlarmTime alarm;
        bool expired;
    };
    // Being due exactly now already counts as expired. A 99 in year, month, day or hour makes the
    // alarm repeat, so past values in its other fields do not expire it. Day 98 means the last day
    // only beside month 99; with month 5 it is a date no calendar has, and so passed.
    for (const Case& c : {
             Case { "one-shot yesterday", entry(1, 0, 2014, 2, 28, 10, 1), true },
             Case { "one-shot at now", entry(1, 0, 2014, 3, 1, 10, 1), true },
             Case { "one-shot later today", entry(1, 0, 2014, 3, 1, 11, 1), false },
             Case { "already off", entry(1, 0, 2014, 2, 28, 10, 0), false },
             Case { "daily with a past year and month", entry(1, 0, 2013, 1, 99, 10, 1), false },
             Case { "monthly", entry(1, 0, 2013, 99, 5, 10, 1), false },
             Case { "annual", entry(1, 0, 99, 1, 5, 10, 1), false },
             Case { "hourly", entry(1, 0, 2013, 1, 5, 99, 1), false },
             Case { "weekdays", entry(1, 1, 2013, 1, 5, 10, 1), false },
             Case { "timer past its end", entry(2, 0, 2013, 1, 5, 10, 1), false },
             Case { "no moment stored", entry(1, 0, 0, 0, 0, 0, 1), false },
             // Moments the calendar rejects count as passed.
             Case { "31 February", entry(1, 0, 2014, 2, 31, 10, 1), true },
             Case { "month 13", entry(1, 0, 2014, 13, 1, 10, 1), true },
             Case { "last-day marker without the monthly marker", entry(1, 0, 2020, 5, 98, 10, 1), true },
         })
        EXPECT_EQ(isExpiredOneShot(c.alarm, now), c.expired) << c.what;
}

} // namespace
