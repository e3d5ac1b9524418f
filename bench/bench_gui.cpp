// Speed of what needs windows, on a real display:
//   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" build/bench/irv_bench_gui
// The toolkit is started here. A row that needs a bare window is defined on
// FrameFixture, which gives it a fresh top-level frame to build them on.
//
// The rows named User/... time what a user waits for in the main window on a
// large save: 1x is 2,000 types, 20,000 units and 40,000 heroes, one Axis
// unit of which has 2,002 heroes; 2x and 4x double every count. Each action
// is timed until its windows are drawn (a synchronous paint), and beside it,
// in the same iteration:
//   - the same action on the save of half the size ("growth" is the ratio of
//     the two medians: a little over 2 for n log n, 4 for n squared);
//   - an anchor of the same size: a full repaint of the lists the action
//     changes ("x repaint"), for an edit also a memmove of the whole buffer
//     plus one pass over every list entry ("x model"), for the unit dialog
//     the filling of its heroes list with the same entries ("x fill");
//   - the paints of each list that the action caused ("paints/list", the
//     most of any list in any iteration).
// Times are medians over the iterations; run with repetitions on a shared
// machine.
//
// GTK's overlay scroll bars are turned off unless GTK_OVERLAY_SCROLLING is
// set: when a list's scroll range changes, their indicator fades in and out
// on its own clock, and each frame of that repaints the strip of the list
// under it, which draws every entry; how many frames fall into a row's time
// is chance. Run with GTK_OVERLAY_SCROLLING=1 to see them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/radiobox.h>
#include <wx/utils.h>

#include "dialogs.h"
#include "editor.h"
#include "herolist.h"
#include "listactions.h"
#include "savebuilder.h"

namespace sb = savebuilder;

namespace
{
unsigned AssertsSeen = 0;

class BenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
    // A failed check is counted and shown; the row that met it reports an error.
    void OnAssertFailure(const wxChar* file, int line, const wxChar*, const wxChar* cond,
                         const wxChar*) override
    {
        ++AssertsSeen;
        std::fprintf(stderr, "assertion \"%s\" failed at %s(%d)\n",
                     static_cast<const char*>(wxString(cond).utf8_str()),
                     static_cast<const char*>(wxString(file).utf8_str()), line);
    }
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

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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

// ---------------------------------------------------------------------------
// The main window on large saves.

// A fresh folder for the saves, removed at the end.
std::string SaveFolder()
{
    static std::string folder;
    if (folder.empty())
    {
        char pattern[] = "/tmp/irv_bench_XXXXXX";
        if (const char* made = mkdtemp(pattern))
            folder = made;
    }
    return folder;
}

// A main window with an application object of its own, a save of one scale
// opened in it, on screen.
struct TWindow
{
    int Scale = 0;
    wxString Path;
    std::unique_ptr<CEditorApp> App;
    CEditorFrame* Frame = nullptr;
    uint32_t FirstUnit = 0;   // the Axis unit first in the file
    // Types, Units, Heroes; the type dialog's units, the unit dialog's heroes.
    std::unique_ptr<CPaintCounter> Paints[5];
    // Set by an action that does more than it times: the paints of the part timed.
    int NotedPaints = -1;

    wxListCtrl* List(int i) const
    {
        wxListCtrl* const lists[] = {Frame->PTypeListCtrl, Frame->PUnitListCtrl, Frame->PHeroListCtrl,
                                     Frame->PTypeDialog->PUnitListCtrl, Frame->PUnitDialog->PHeroListCtrl};
        return lists[i];
    }
    void ResetPaints()
    {
        for (auto& p : Paints)
            p->Count = 0;
    }
    unsigned MostPaints() const
    {
        unsigned most = 0;
        for (const auto& p : Paints)
            most = std::max(most, p->Count);
        return most;
    }
};

sb::Save ScaledSave(int k)
{
    const uint32_t n = uint32_t(k);
    sb::Save s = sb::LargeSave(2000 * n, 20000 * n, 40000 * n);
    // Its own two heroes and 2,000 per 1x more.
    sb::Unit& big = s.Sides[0].List1[1];
    for (uint32_t i = 2; i < 2002 * n; ++i)
        big.Heroes.push_back(sb::MakeHero("Guard " + std::to_string(i), "hero.png"));
    return s;
}

// Waits in DrawNow for a paint that did not come.
unsigned DrawsMissed = 0;

// What the event loop does after an action: the toolkit's events (its
// layout, then its paint when the frame is due), the program's pending
// events and idle time; until each of the lists `painted` (indices into
// TWindow::List) has been painted since its count was reset, within
// bounds. Then whatever is left is painted at once and the display waited
// for; twice, since a paint may ask for another.
void DrawNow(TWindow& w, std::initializer_list<int> painted, std::initializer_list<wxWindow*> windows)
{
    const auto done = [&] {
        for (int i : painted)
            if (w.Paints[i]->Count == 0)
                return false;
        return true;
    };
    for (int round = 0; !done(); ++round)
    {
        if (round == 5000)
        {
            ++DrawsMissed;
            break;
        }
        wxTheApp->Yield(true);
        wxMicroSleep(200);
    }
    for (int round = 0; round < 2; ++round)
    {
        wxTheApp->Yield(true);
        for (wxWindow* win : windows)
            if (win->IsShown())
                win->Update();
    }
}

// The lists refreshed whole and drawn.
void Repaint(TWindow& w, std::initializer_list<int> lists, std::initializer_list<wxWindow*> windows)
{
    w.ResetPaints();
    for (int i : lists)
        w.List(i)->Refresh();
    DrawNow(w, lists, windows);
}

std::map<int, std::unique_ptr<TWindow>> Windows;

// The windows go before the toolkit does.
void DropWindows()
{
    for (auto& [k, w] : Windows)
    {
        delete w->Frame;
        w->Frame = nullptr;
        wxAppConsole* running = wxApp::GetInstance();
        w->App.reset();
        wxApp::SetInstance(running);
    }
    Windows.clear();
}

TWindow& Window(int k)
{
    std::unique_ptr<TWindow>& w = Windows[k];
    if (w)
        return *w;
    w = std::make_unique<TWindow>();
    w->Scale = k;
    const sb::Built built = sb::Build(ScaledSave(k));
    w->Path = wxString(SaveFolder()) + wxString::Format("/large%d.irvx", k);
    {
        wxFFile out(w->Path, "wb");
        out.Write(built.Data.data(), built.Data.size());
    }
    w->FirstUnit = built.Sides[0].Units[0].Name;

    // The application object is not the running one.
    wxAppConsole* running = wxApp::GetInstance();
    w->App.reset(new CEditorApp);
    wxApp::SetInstance(running);
    w->Frame = new CEditorFrame(w->App.get(), wxString());
    w->App->PFrame = w->Frame;
    // Side by side on the screen, each at a size a user might give it.
    const int place = k == 1 ? 0 : k == 2 ? 1 : 2;
    w->Frame->SetSize((place % 2) * 640, (place / 2) * 512, 640, 500);
    w->Frame->Show();
    for (int i = 0; i < 5; ++i)
        w->Paints[i] = std::make_unique<CPaintCounter>(w->List(i));
    w->Frame->OpenFile(&w->Path);
    DrawNow(*w, {0, 1, 2}, {w->Frame});
    return *w;
}

// The Axis side listed, the unit dialog on the first unit.
void Prepare(TWindow& w)
{
    if (w.Frame->PSideRadioBox->GetSelection() != 0)
        ChooseSide(w.Frame, 0);
    CUnitDialog* unit = w.Frame->PUnitDialog;
    if (!unit->IsShown() || unit->UnitAttr.OfsUnitName != w.FirstUnit)
        Activate(w.Frame->PUnitListCtrl, IndexOf(w.Frame->PUnitListCtrl, w.FirstUnit));
    w.Frame->PHeroDialog->Hide();
    DrawNow(w, {}, {w.Frame, unit});
}

// What a row measures, given a window: the action, and its anchors.
struct TRow
{
    // The action, drawn; its time.
    std::function<double(TWindow&)> Action;
    // A full repaint of what the action changes.
    std::function<double(TWindow&)> RepaintAnchor;
    // Optional: the model's plainest equivalent, or the fill of the same entries.
    std::function<double(TWindow&)> OtherAnchor;
    const char* OtherName = nullptr;
};

void RunRow(benchmark::State& state, const TRow& row)
{
    const int k = int(state.range(0));
    TWindow& w = Window(k);
    TWindow* half = k > 1 ? &Window(k / 2) : nullptr;
    Prepare(w);
    if (half)
        Prepare(*half);
    const unsigned asserts = AssertsSeen, missed = DrawsMissed;

    const auto act = [&](TWindow& x) {
        x.ResetPaints();
        x.NotedPaints = -1;
        return row.Action(x);
    };
    std::vector<double> times, halves, repaints, others;
    unsigned paints = 0;
    for (auto _ : state)
    {
        const double t = act(w);
        paints = std::max(paints, w.NotedPaints >= 0 ? unsigned(w.NotedPaints) : w.MostPaints());
        times.push_back(t);
        state.SetIterationTime(t);
        if (half)
            halves.push_back(act(*half));
        repaints.push_back(row.RepaintAnchor(w));
        if (row.OtherAnchor)
            others.push_back(row.OtherAnchor(w));
    }
    if (AssertsSeen != asserts)
        state.SkipWithError("a check failed");
    if (DrawsMissed != missed)
        state.SkipWithError("a list that the action changes was not painted");
    const double m = Median(times);
    state.counters["ms"] = 1e3 * m;
    state.counters["repaint ms"] = 1e3 * Median(repaints);
    state.counters["x repaint"] = m / Median(repaints);
    if (row.OtherAnchor)
    {
        state.counters[std::string(row.OtherName) + " ms"] = 1e3 * Median(others);
        state.counters[std::string("x ") + row.OtherName] = m / Median(others);
    }
    if (half)
        state.counters["growth"] = m / Median(halves);
    state.counters["paints/list"] = paints;
}

double RepaintAll(TWindow& w)
{
    return Seconds([&] { Repaint(w, {0, 1, 2}, {w.Frame}); });
}

double RepaintHeroes(TWindow& w)
{
    return Seconds([&] { Repaint(w, {2}, {w.Frame}); });
}

// The plainest work of an edit that moves bytes: the buffer moved once and
// every entry's item data read once.
double MoveAndPass(TWindow& w)
{
    CBuffer& buffer = w.Frame->Buffer;
    std::vector<uint8_t> copy(buffer.GetLen() + 4);
    uint64_t sum = 0;
    const double t = Seconds([&] {
        std::memmove(copy.data() + 4, buffer.GetPtr(), buffer.GetLen());
        for (int i = 0; i < 3; ++i)
        {
            wxListCtrl* list = w.List(i);
            for (long e = 0, n = list->GetItemCount(); e < n; ++e)
                sum += list->GetItemData(e);
        }
    });
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(copy.data());
    return t;
}

// Opening the file until the three lists are drawn.
void OpenToDrawn(benchmark::State& state)
{
    TRow row;
    row.Action = [](TWindow& w) {
        return Seconds([&] {
            w.Frame->OpenFile(&w.Path);
            DrawNow(w, {0, 1, 2}, {w.Frame});
        });
    };
    row.RepaintAnchor = RepaintAll;
    RunRow(state, row);
}

// The other side, until its lists are drawn; back and forth.
void SideSwitch(benchmark::State& state)
{
    TRow row;
    row.Action = [](TWindow& w) {
        const int side = 1 - w.Frame->PSideRadioBox->GetSelection();
        return Seconds([&] {
            ChooseSide(w.Frame, side);
            DrawNow(w, {1, 2}, {w.Frame});
        });
    };
    row.RepaintAnchor = [](TWindow& w) {
        return Seconds([&] { Repaint(w, {1, 2}, {w.Frame}); });
    };
    RunRow(state, row);
}

// One entry of the Heroes list selected, as a click does; two in turn.
void SelectEntry(benchmark::State& state)
{
    TRow row;
    row.Action = [](TWindow& w) {
        wxListCtrl* heroes = w.List(2);
        const long item = heroes->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == 1 ? 2 : 1;
        return Seconds([&] {
            heroes->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            DrawNow(w, {2}, {w.Frame});
        });
    };
    row.RepaintAnchor = RepaintHeroes;
    RunRow(state, row);
}

// The unit first in the file renamed in the unit dialog and applied: two
// characters more, then fewer again, so that every later offset moves.
void ApplyRename(benchmark::State& state)
{
    TRow row;
    row.Action = [](TWindow& w) {
        CUnitDialog* d = w.Frame->PUnitDialog;
        d->PNameTextCtrl->SetValue(d->Name == "Unit 1" ? "Unit 1bb" : "Unit 1");
        return Seconds([&] {
            wxCommandEvent apply(wxEVT_BUTTON, wxID_OK);
            apply.SetEventObject(d->PApplyButton);
            d->GetEventHandler()->ProcessEvent(apply);
            DrawNow(w, {1, 2}, {w.Frame, d});
        });
    };
    row.RepaintAnchor = RepaintAll;
    row.OtherAnchor = MoveAndPass;
    row.OtherName = "model";
    RunRow(state, row);
}

// A hero created for the unit first in the file, which the unit dialog shows,
// and deleted again; the row times one of the two.
void CreateOrDelete(benchmark::State& state, bool create)
{
    TRow row;
    row.Action = [create](TWindow& w) {
        CHeroDialog* d = w.Frame->PHeroDialog;
        d->HeroAttr = THeroAttr();
        d->HeroAttr.OfsUnitName = w.FirstUnit;
        d->Name = "Hero made";
        d->ImageName = "hero.png";
        d->HeroData = THeroData();
        const double made = Seconds([&] {
            w.Frame->CreateHero();
            DrawNow(w, {1, 2, 4}, {w.Frame, w.Frame->PUnitDialog});
        });
        if (create)
            w.NotedPaints = int(w.MostPaints());
        w.ResetPaints();
        const double deleted = Seconds([&] {
            w.Frame->DeleteHero();
            DrawNow(w, {1, 2, 4}, {w.Frame, w.Frame->PUnitDialog});
        });
        return create ? made : deleted;
    };
    row.RepaintAnchor = RepaintHeroes;
    row.OtherAnchor = MoveAndPass;
    row.OtherName = "model";
    RunRow(state, row);
}

void HeroCreate(benchmark::State& state)
{
    CreateOrDelete(state, true);
}

void HeroDelete(benchmark::State& state)
{
    CreateOrDelete(state, false);
}

// The unit dialog opened on the unit with 2,002 heroes per 1x, until drawn.
void UnitDialog(benchmark::State& state)
{
    TRow row;
    row.Action = [](TWindow& w) {
        CUnitDialog* d = w.Frame->PUnitDialog;
        wxListCtrl* units = w.Frame->PUnitListCtrl;
        // "Unit 2", the second in the file, selected before: only the
        // dialog changes.
        const long item = units->FindItem(-1, "Unit 2");
        units->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        DrawNow(w, {}, {w.Frame});
        w.ResetPaints();
        return Seconds([&] {
            Activate(units, item);
            DrawNow(w, {4}, {w.Frame, d});
        });
    };
    row.RepaintAnchor = [](TWindow& w) {
        CUnitDialog* d = w.Frame->PUnitDialog;
        return Seconds([&] { Repaint(w, {4}, {d}); });
    };
    // The dialog's list emptied and filled with the entries it shows.
    row.OtherAnchor = [](TWindow& w) {
        CUnitDialog* d = w.Frame->PUnitDialog;
        wxListCtrl* list = d->PHeroListCtrl;
        std::vector<std::pair<wxString, wxUIntPtr>> entries;
        for (long i = 0, n = list->GetItemCount(); i < n; ++i)
            entries.emplace_back(list->GetItemText(i), list->GetItemData(i));
        w.ResetPaints();
        return Seconds([&] {
            list->DeleteAllItems();
            long i = 0;
            for (const auto& e : entries)
            {
                const long item = list->InsertItem(i++, e.first);
                list->SetItemData(item, e.second);
            }
            DrawNow(w, {4}, {d});
        });
    };
    row.OtherName = "fill";
    RunRow(state, row);
}

// 1x, 2x and 4x; an even count of iterations leaves every save as it was.
void Scales(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(2)->Arg(4)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK(OpenToDrawn)->Name("User/OpenToDrawn")->Apply(Scales);
BENCHMARK(SideSwitch)->Name("User/SideSwitch")->Apply(Scales);
BENCHMARK(SelectEntry)->Name("User/SelectEntry")->Apply(Scales);
BENCHMARK(ApplyRename)->Name("User/ApplyRename")->Apply(Scales);
BENCHMARK(HeroCreate)->Name("User/HeroCreate")->Apply(Scales);
BENCHMARK(HeroDelete)->Name("User/HeroDelete")->Apply(Scales);
BENCHMARK(UnitDialog)->Name("User/UnitDialog")->Apply(Scales);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
#ifdef __WXGTK__
    setenv("GTK_OVERLAY_SCROLLING", "0", 0);
#endif
    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "cannot start the toolkit (is there a display?)\n");
        return 1;
    }
    int rc = 1;
    if (wxTheApp->CallOnInit())
    {
        benchmark::RunSpecifiedBenchmarks();
        DropWindows();
        wxTheApp->OnExit();
        rc = 0;
    }
    wxEntryCleanup();
    benchmark::Shutdown();
    if (!SaveFolder().empty())
        std::system(("rm -rf '" + SaveFolder() + "'").c_str());
    return rc;
}
