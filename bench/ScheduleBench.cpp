// The next ring of every entry, which the alarm service works out for all of them when the
// program starts: 10,000 daily alarms spread over the day, as bench/startup's fixtures, in the
// machine's own zone (the zone file is where the C library's conversions can spend their time).

#include "engine/platform/Clock.h"
#include "schedule/NextRingAfter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace schedule;

void BM_NextRingOfEveryEntry(benchmark::State& state)
{
    engine::Clock::pinLocal(2026, 3, 2, 7, 30, 0);
    std::vector<AlarmTime> entries(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        AlarmTime& alarm = entries[i];
        alarm.year = alarm.month = alarm.day = everyMarker;
        alarm.hour24 = static_cast<int>(i / 60 % 24);
        alarm.minute = static_cast<int>(i % 60);
        alarm.onoff = 1;
    }
    const WallMoment after { 2026, 3, 2, 7, 30, 0 };
    for (auto _ : state) {
        int ringing = 0;
        for (const AlarmTime& alarm : entries)
            ringing += nextRingAfter(alarm, after).has_value();
        benchmark::DoNotOptimize(ringing);
    }
    engine::Clock::unpin();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_NextRingOfEveryEntry)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
