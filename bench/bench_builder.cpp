// Speed of the save builder, which makes the saves of the tests and of the
// other benchmarks: the growth per doubling of a large save's size, the two
// sizes built side by side.
#include <benchmark/benchmark.h>

#include "paired.h"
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

// A builder linear in the save's size gives 2. At 5000 and 10000: the time
// per record at 5000, 10000 and 20000 units.
void BuildLargeSaveDoubling(benchmark::State& state)
{
    const uint32_t n = uint32_t(state.range(0));
    size_t bytes = 0;
    Doubling(
        state, "record", Records(n), Records(2 * n), [&] { benchmark::DoNotOptimize(bytes += BuildLarge(n)); },
        [&] { benchmark::DoNotOptimize(bytes += BuildLarge(2 * n)); });
    state.SetBytesProcessed(int64_t(bytes));
}
BENCHMARK(BuildLargeSaveDoubling)->Arg(5000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_MAIN();
