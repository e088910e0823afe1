// One acceptance check and announcement (toastOn) of each repeat kind, with the app's outlet to the Java part stood in for.

#include "schedule/ToastOn.h"

#include "engine/platform/Clock.h"
#include "schedule/AcceptanceOutlet.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The Java part's own cost is not the check's; here it only counts.
struct CountingOutlet : schedule::AcceptanceOutlet {
    void toast(const std::string& text) override
    {
        benchmark::DoNotOptimize(text.data());
        ++toasts;
    }
    void arm(int rowid) override
    {
        benchmark::DoNotOptimize(rowid);
        ++armed;
    }
    int toasts = 0;
    int armed = 0;
};

// Filled by position, so the order of the fields must match the braces below: thirteen numbers,
// then the weekdays.
struct Entry {
    int year, month, day, hour24, minute, second, kind, weekOn, hundreds, tens, days, hours, minutes;
    std::vector<int> weekdays;
};

void runToastOn(benchmark::State& state, const Entry& e)
{
    setenv("LANG", "en_US.UTF-8", 1);
    engine::Clock::pinLocal(2014, 3, 5, 9, 0, 0);
    const int rowid = 7;
    CountingOutlet outlet;
    schedule::setAcceptanceOutlet(&outlet);
    for (auto _ : state) {
        int accepted = schedule::toastOn(e.year, e.month, e.day, e.hour24, e.minute, e.second, e.kind, e.weekOn, e.hundreds,
            e.tens, e.days, e.hours, e.minutes, e.weekdays, rowid);
        benchmark::DoNotOptimize(accepted);
    }
    schedule::setAcceptanceOutlet(nullptr);
    engine::Clock::unpin();
}

// Parentheses give seven zeros; braces would make a list of two values, 7 and 0.
const std::vector<int> noDays(7, 0);
const std::vector<int> monWed { 0, 1, 0, 1, 0, 0, 0 };

// The date agrees with the duration: the pinned 09:00 on the 5th plus 1 day, 2 hours and 3 minutes
// is 11:03 on the 6th.
BENCHMARK_CAPTURE(runToastOn, Timer, Entry { 2014, 3, 6, 11, 3, 0, 2, 0, 0, 0, 1, 2, 3, noDays });
BENCHMARK_CAPTURE(runToastOn, Hourly, Entry { 2014, 3, 5, 99, 20, 0, 1, 0, 0, 0, 0, 0, 0, noDays });
// Same date and time as RefusedPast, but with `weekOn` and two weekdays set.
BENCHMARK_CAPTURE(runToastOn, Weekdays, Entry { 2014, 3, 5, 8, 0, 0, 1, 1, 0, 0, 0, 0, 0, monWed });
BENCHMARK_CAPTURE(runToastOn, Daily, Entry { 2014, 3, 99, 7, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays });
BENCHMARK_CAPTURE(runToastOn, MonthlyLastDay, Entry { 2014, 99, 98, 8, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays });
BENCHMARK_CAPTURE(runToastOn, MonthlyFixedDay, Entry { 2014, 99, 31, 8, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays });
// 2014 has no 29 February; the next one falls in 2016.
BENCHMARK_CAPTURE(runToastOn, Annual, Entry { 99, 2, 29, 8, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays });
BENCHMARK_CAPTURE(runToastOn, OneShot, Entry { 2014, 3, 6, 10, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays });
BENCHMARK_CAPTURE(runToastOn, RefusedPast, Entry { 2014, 3, 5, 8, 0, 0, 1, 0, 0, 0, 0, 0, 0, noDays });

} // namespace
