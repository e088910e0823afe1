// What a call into the Java part costs when every call looks its method up anew.

#include "bridge/JniBridge.h"
#include "support/JavaPart.h"

#include <benchmark/benchmark.h>

namespace {

void prepare()
{
    javapart::install();
    testjvm::hostCall("reset");
}

void BM_getCurrentActivityJni(benchmark::State& state)
{
    prepare();
    for (auto _ : state)
        benchmark::DoNotOptimize(getCurrentActivityJni());
}
BENCHMARK(BM_getCurrentActivityJni);

void BM_registerJni(benchmark::State& state)
{
    prepare();
    int rowid = 5;
    int code = 1;
    for (auto _ : state) {
        registerJni(rowid, code);
        // The double keeps every call; start afresh now and then.
        if (state.iterations() % 4096 == 0)
            testjvm::hostCall("reset");
    }
}
BENCHMARK(BM_registerJni);

void BM_getVersionJni(benchmark::State& state)
{
    prepare();
    testjvm::hostCallString("setVersion", "1.0.0");
    for (auto _ : state)
        benchmark::DoNotOptimize(getVersionJni());
}
BENCHMARK(BM_getVersionJni);

} // namespace
