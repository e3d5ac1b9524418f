// Speed of what needs windows, on a real display:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/irv_bench_gui
// The toolkit is started here. A row that needs windows is defined on
// FrameFixture, which gives it a fresh top-level frame to build them on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include "herolist.h"

namespace
{
class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};
}

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

namespace
{
// A hidden top-level frame for one row, destroyed after it.
class FrameFixture : public benchmark::Fixture
{
public:
    void SetUp(benchmark::State&) override { Frame = new wxFrame(nullptr, wxID_ANY, "bench"); }
    void TearDown(benchmark::State&) override
    {
        delete Frame;
        Frame = nullptr;
    }

protected:
    wxFrame* Frame = nullptr;
};

template <class F>
double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

CHeroListCtrl* MakeHeroList(wxWindow* parent)
{
    return new CHeroListCtrl(parent, wxID_ANY, wxDefaultPosition, wxSize(200, 300),
                             wxLC_LIST | wxLC_SINGLE_SEL | wxLC_SORT_ASCENDING);
}

// n entries in reverse order, the worst case of any insertion into an array,
// as a side switch fills the list.
void FillReversed(CHeroListCtrl* list, int n)
{
    list->DeleteAllItems();
    list->BeginFill();
    for (int i = n; i > 0; --i)
        list->InsertSorted(wxString::Format("Hero %08d", i), wxUIntPtr(i));
    list->EndFill();
}

// The Heroes list filled at several sizes: the time per entry of each.
BENCHMARK_DEFINE_F(FrameFixture, HeroListFill)(benchmark::State& state)
{
    CHeroListCtrl* list = MakeHeroList(Frame);
    const int n = int(state.range(0));
    for (auto _ : state)
        FillReversed(list, n);
    if (list->GetItemCount() != n)
        state.SkipWithError("entries missing");
    state.counters["entries"] = n;
    state.counters["ns/entry"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_REGISTER_F(FrameFixture, HeroListFill)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond);

// Growth per doubling, measured side by side: each iteration fills n and then
// 2n entries. n log n gives a little over 2, a quadratic fill 4.
BENCHMARK_DEFINE_F(FrameFixture, HeroListFillDoubling)(benchmark::State& state)
{
    CHeroListCtrl* list = MakeHeroList(Frame);
    const int n = int(state.range(0));
    double once = 0, twice = 0;
    for (auto _ : state)
    {
        const double a = Seconds([&] { FillReversed(list, n); });
        const double b = Seconds([&] { FillReversed(list, 2 * n); });
        once += a;
        twice += b;
        state.SetIterationTime(a + b);
    }
    if (list->GetItemCount() != 2 * n)
        state.SkipWithError("entries missing");
    const double iterations = double(state.iterations());
    state.counters["ns/entry at n"] = 1e9 * once / (double(n) * iterations);
    state.counters["ns/entry at 2n"] = 1e9 * twice / (2.0 * double(n) * iterations);
    state.counters["growth per doubling"] = once > 0 ? twice / once : 0;
}
BENCHMARK_REGISTER_F(FrameFixture, HeroListFillDoubling)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "cannot start the toolkit (is there a display?)\n");
        return 1;
    }
    int rc = 1;
    if (wxTheApp->CallOnInit())
    {
        benchmark::RunSpecifiedBenchmarks();
        wxTheApp->OnExit();
        rc = 0;
    }
    wxEntryCleanup();
    benchmark::Shutdown();
    return rc;
}
