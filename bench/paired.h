// Rows that measure several things side by side: every iteration runs each
// in turn, so that all see the same load of the machine, and the row reports
// their ratios, which a shared machine disturbs far less than the times.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

template <class F>
double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline double Sum(const std::vector<double>& v)
{
    double sum = 0;
    for (double x : v)
        sum += x;
    return sum;
}

// Runs the parts in turn in every iteration; each gives the seconds it took.
// The first `counted` parts make the iteration's time of a row with manual
// time. Returns each part's times, one per iteration.
inline std::vector<std::vector<double>> InTurn(benchmark::State& state,
                                               const std::vector<std::function<double()>>& parts,
                                               size_t counted = 1)
{
    std::vector<std::vector<double>> times(parts.size());
    for (auto _ : state)
    {
        double counts = 0;
        for (size_t i = 0; i < parts.size(); ++i)
        {
            const double t = parts[i]();
            times[i].push_back(t);
            if (i < counted)
                counts += t;
        }
        state.SetIterationTime(counts);
    }
    return times;
}

// The measured work beside its anchors: the mean ns per iteration of each,
// and the work's ratio to each ("ratio" for the first anchor).
struct Anchor
{
    const char* Name;
    std::function<void()> Run;
};

inline void Paired(benchmark::State& state, const std::function<void()>& work, const std::vector<Anchor>& anchors)
{
    std::vector<std::function<double()>> parts{[&] { return Seconds(work); }};
    for (const Anchor& a : anchors)
        parts.push_back([&] { return Seconds(a.Run); });
    const std::vector<std::vector<double>> times = InTurn(state, parts);
    const double n = double(state.iterations());
    const double worked = Sum(times[0]);
    state.counters["ns"] = 1e9 * worked / n;
    for (size_t i = 0; i < anchors.size(); ++i)
    {
        const std::string name = anchors[i].Name;
        const double anchored = Sum(times[i + 1]);
        state.counters[name + " ns"] = 1e9 * anchored / n;
        state.counters[i == 0 ? std::string("ratio") : name + " ratio"] = worked / anchored;
    }
}

// The growth per doubling: each iteration does the work at n and then at 2n
// (`atN` over `countN` of `per`, `at2N` over `count2N`), and the row reports
// the time per one at each and the ratio of the two times: 2 for linear work,
// a little over 2 for n log n, 4 for n squared. The iteration's time of a
// row with manual time is that of both.
inline void Doubling(benchmark::State& state, const char* per, double countN, double count2N,
                     const std::function<void()>& atN, const std::function<void()>& at2N)
{
    const std::vector<std::vector<double>> times =
        InTurn(state, {[&] { return Seconds(atN); }, [&] { return Seconds(at2N); }}, 2);
    const double once = Sum(times[0]), twice = Sum(times[1]);
    const double iterations = double(state.iterations());
    const std::string ns = std::string("ns/") + per;
    state.counters[ns + " at n"] = 1e9 * once / (countN * iterations);
    state.counters[ns + " at 2n"] = 1e9 * twice / (count2N * iterations);
    state.counters["growth per doubling"] = once > 0 ? twice / once : 0;
}
