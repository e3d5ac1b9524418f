// Speed of the save builder, which makes the saves of the tests and of the
// other benchmarks: a large save built at several sizes, and the growth per
// doubling of its size measured side by side.
#include <benchmark/benchmark.h>

#include <chrono>

#include "savebuilder.h"

namespace sb = savebuilder;

namespace
{
// n units with a tenth as many types and twice as many heroes: the large
// save of the tests and benchmarks is n = 20000.
size_t BuildLarge(uint32_t n)
{
    return sb::Build(sb::LargeSave(n / 10, n, 2 * n)).Data.size();
}

double Records(uint32_t n)
{
    return double(n / 10 + n + 2 * n);
}

void BuildLargeSave(benchmark::State& state)
{
    const uint32_t n = uint32_t(state.range(0));
    size_t bytes = 0;
    for (auto _ : state)
    {
        bytes = BuildLarge(n);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["records"] = Records(n);
    state.counters["ns/record"] = benchmark::Counter(Records(n) * double(state.iterations()),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BuildLargeSave)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

template <class F>
double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration builds the save of n units and then that of 2n: a builder
// linear in the save's size gives 2.
void BuildLargeSaveDoubling(benchmark::State& state)
{
    const uint32_t n = uint32_t(state.range(0));
    double once = 0, twice = 0;
    for (auto _ : state)
    {
        const double a = Seconds([&] { benchmark::DoNotOptimize(BuildLarge(n)); });
        const double b = Seconds([&] { benchmark::DoNotOptimize(BuildLarge(2 * n)); });
        once += a;
        twice += b;
        state.SetIterationTime(a + b);
    }
    const double iterations = double(state.iterations());
    state.counters["ns/record at n"] = 1e9 * once / (Records(n) * iterations);
    state.counters["ns/record at 2n"] = 1e9 * twice / (Records(2 * n) * iterations);
    state.counters["growth per doubling"] = once > 0 ? twice / once : 0;
}
BENCHMARK(BuildLargeSaveDoubling)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
