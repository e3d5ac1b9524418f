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
//
// The toolkit's failed checks are caught: a row that meets one reports an
// error naming the first.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

#include "appsupport.h"
#include "asserts.h"
#include "dialogs.h"
#include "editor.h"
#include "herolist.h"
#include "listactions.h"
#include "paired.h"
#include "repeat.h"
#include "savebuilder.h"

namespace sb = savebuilder;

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
using Lists = CListPaints;

// The toolkit's failed checks, over the whole run.
const AssertCatcher* Asserts = nullptr;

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

// The Heroes list filled in reverse order, n and then 2n entries side by
// side. At 5000 and 20000: the time per entry at 5000, 10000, 20000 and 40000.
BENCHMARK_DEFINE_F(FrameFixture, HeroListFillDoubling)(benchmark::State& state)
{
    CHeroListCtrl* list = MakeHeroList(Frame);
    const int n = int(state.range(0));
    Doubling(
        state, "entry", double(n), 2.0 * double(n), [&] { FillReversed(list, n); },
        [&] { FillReversed(list, 2 * n); });
    if (list->GetItemCount() != 2 * n)
        state.SkipWithError("entries missing");
}
BENCHMARK_REGISTER_F(FrameFixture, HeroListFillDoubling)
    ->Arg(5000)
    ->Arg(20000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// The main window on large saves.

// A fresh folder for the saves, removed at the end.
const TempDir& SaveFolder()
{
    static const TempDir folder;
    return folder;
}

// A main window with an application object of its own, a save of one scale
// opened in it, on screen.
struct TWindow
{
    int Scale = 0;
    wxString Path;
    std::unique_ptr<AppHolder> App;
    CEditorFrame* Frame = nullptr;
    uint32_t FirstUnit = 0;   // the Axis unit first in the file
    // Outlives the frame, whose lists call it.
    std::unique_ptr<CListPaints> Paints;
    // Set by an action that does more than it times: the paints of the part timed.
    int NotedPaints = -1;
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
// Actions that could not set up what they time.
unsigned ActionsFailed = 0;

// What the event loop does after an action: the toolkit's events (its
// layout, then its paint when the frame is due), the program's pending
// events and idle time; until each of the lists `painted` has been painted
// since its count was reset, within bounds. Then whatever is left is painted
// at once and the display waited for; twice, since a paint may ask for
// another.
void DrawNow(TWindow& w, const std::vector<Lists::EList>& painted, std::initializer_list<wxWindow*> windows)
{
    if (!w.Paints->WaitPainted(painted, 5000, [] {
            wxTheApp->Yield(true);
            wxMicroSleep(200);
        }))
        ++DrawsMissed;
    for (int round = 0; round < 2; ++round)
    {
        wxTheApp->Yield(true);
        for (wxWindow* win : windows)
            if (win->IsShown())
                win->Update();
    }
}

// The lists refreshed whole and drawn.
void Repaint(TWindow& w, const std::vector<Lists::EList>& lists, std::initializer_list<wxWindow*> windows)
{
    w.Paints->Reset();
    for (Lists::EList i : lists)
        w.Paints->List(i)->Refresh();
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
        w->App.reset();
    }
    Windows.clear();
}

// The window of scale k; none when its save could not be written.
TWindow* Window(int k)
{
    if (const auto it = Windows.find(k); it != Windows.end())
        return it->second.get();
    const sb::Built built = sb::Build(ScaledSave(k));
    const wxString path = SaveFolder() / wxString::Format("large%d.irvx", k);
    if (SaveFolder().Path().empty() || !WriteBytesTo(path, built.Data))
        return nullptr;
    std::unique_ptr<TWindow>& w = Windows[k];
    w = std::make_unique<TWindow>();
    w->Scale = k;
    w->Path = path;
    w->FirstUnit = built.Sides[0].Units[0].Name;

    w->App = std::make_unique<AppHolder>();
    w->Frame = new CEditorFrame(w->App->get(), wxString());
    (*w->App)->PFrame = w->Frame;
    // Side by side on the screen, each at a size a user might give it.
    const int place = k == 1 ? 0 : k == 2 ? 1 : 2;
    w->Frame->SetSize((place % 2) * 640, (place / 2) * 512, 640, 500);
    w->Frame->Show();
    w->Paints = std::make_unique<CListPaints>(w->Frame);
    w->Frame->OpenFile(&w->Path);
    DrawNow(*w, {Lists::Types, Lists::Units, Lists::Heroes}, {w->Frame});
    return w.get();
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
    TWindow* w = Window(k);
    TWindow* half = k > 1 ? Window(k / 2) : nullptr;
    if (!w || (k > 1 && !half))
    {
        state.SkipWithError("the save could not be written");
        return;
    }
    Prepare(*w);
    if (half)
        Prepare(*half);
    const size_t asserts = Asserts->Count();
    const unsigned missed = DrawsMissed;
    const unsigned failed = ActionsFailed;

    const auto act = [&](TWindow& x) {
        x.Paints->Reset();
        x.NotedPaints = -1;
        return row.Action(x);
    };
    // The action first: its time is the iteration's.
    unsigned paints = 0;
    std::vector<std::function<double()>> parts{[&] {
        const double t = act(*w);
        paints = std::max(paints, w->NotedPaints >= 0 ? unsigned(w->NotedPaints) : w->Paints->Most());
        return t;
    }};
    if (half)
        parts.push_back([&] { return act(*half); });
    parts.push_back([&] { return row.RepaintAnchor(*w); });
    if (row.OtherAnchor)
        parts.push_back([&] { return row.OtherAnchor(*w); });
    const std::vector<std::vector<double>> times = InTurn(state, parts);

    if (Asserts->Count() != asserts)
    {
        const FiredAssert& first = Asserts->All()[asserts];
        std::string what = "a check failed at " + first.File + "(" + std::to_string(first.Line) + "): " + first.Cond;
        if (!first.Msg.empty())
            what += ": " + first.Msg;
        state.SkipWithError(what.c_str());
    }
    if (DrawsMissed != missed)
        state.SkipWithError("a list that the action changes was not painted");
    if (ActionsFailed != failed)
        state.SkipWithError("the action could not be set up");
    size_t next = 0;
    const double m = Median(times[next++]);
    const double halved = half ? Median(times[next++]) : 0;
    const double repaint = Median(times[next++]);
    state.counters["ms"] = 1e3 * m;
    state.counters["repaint ms"] = 1e3 * repaint;
    state.counters["x repaint"] = m / repaint;
    if (row.OtherAnchor)
    {
        const double other = Median(times[next++]);
        state.counters[std::string(row.OtherName) + " ms"] = 1e3 * other;
        state.counters[std::string("x ") + row.OtherName] = m / other;
    }
    if (half)
        state.counters["growth"] = m / halved;
    state.counters["paints/list"] = paints;
}

double RepaintAll(TWindow& w)
{
    return Seconds([&] { Repaint(w, {Lists::Types, Lists::Units, Lists::Heroes}, {w.Frame}); });
}

double RepaintHeroes(TWindow& w)
{
    return Seconds([&] { Repaint(w, {Lists::Heroes}, {w.Frame}); });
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
        for (Lists::EList i : {Lists::Types, Lists::Units, Lists::Heroes})
        {
            wxListCtrl* list = w.Paints->List(i);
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
            DrawNow(w, {Lists::Types, Lists::Units, Lists::Heroes}, {w.Frame});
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
            DrawNow(w, {Lists::Units, Lists::Heroes}, {w.Frame});
        });
    };
    row.RepaintAnchor = [](TWindow& w) {
        return Seconds([&] { Repaint(w, {Lists::Units, Lists::Heroes}, {w.Frame}); });
    };
    RunRow(state, row);
}

// One entry of the Heroes list selected, as a click does; two in turn.
void SelectEntry(benchmark::State& state)
{
    TRow row;
    row.Action = [](TWindow& w) {
        wxListCtrl* heroes = w.Paints->List(Lists::Heroes);
        const long item = heroes->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == 1 ? 2 : 1;
        return Seconds([&] {
            heroes->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            DrawNow(w, {Lists::Heroes}, {w.Frame});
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
            DrawNow(w, {Lists::Units, Lists::Heroes}, {w.Frame, d});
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
            DrawNow(w, {Lists::Units, Lists::Heroes, Lists::UnitHeroes}, {w.Frame, w.Frame->PUnitDialog});
        });
        if (create)
            w.NotedPaints = int(w.Paints->Most());
        w.Paints->Reset();
        const double deleted = Seconds([&] {
            w.Frame->DeleteHero();
            DrawNow(w, {Lists::Units, Lists::Heroes, Lists::UnitHeroes}, {w.Frame, w.Frame->PUnitDialog});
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

// A hero's Apply, its Attack changed to and fro between an even value and
// the next, so that no byte moves and an even count of Applies leaves the
// save as it was; for a hero whose unit has the last entry of the Units list
// while the unit dialog shows another: the owner is found from the list. Its
// anchor is a repaint of the Units list, the list that the lookup reads.
void HeroApply(benchmark::State& state)
{
    TRow row;
    row.Action = [](TWindow& w) {
        CHeroDialog* d = w.Frame->PHeroDialog;
        wxListCtrl* units = w.Frame->PUnitListCtrl;
        const long last = units->GetItemCount() - 1;
        const uint32_t owner = uint32_t(units->GetItemData(last));
        if (!d->IsShown() || d->HeroAttr.OfsUnitName != owner)
        {
            // Its first hero follows the count of its heroes.
            TUnitAttr unit;
            w.Frame->Buffer.SetOfs(owner);
            if (!w.Frame->ParseUnit(&unit, last))
            {
                ++ActionsFailed;
                return 0.0;
            }
            Activate(w.Frame->PHeroListCtrl, IndexOf(w.Frame->PHeroListCtrl, unit.OfsHeroList + 4));
            DrawNow(w, {}, {w.Frame, d});
        }
        auto* attack = dynamic_cast<wxSpinCtrl*>(wxWindow::FindWindowByName("Attack", d));
        if (!attack || d->HeroAttr.OfsUnitName != owner || w.Frame->PUnitDialog->UnitAttr.OfsUnitName == owner)
        {
            ++ActionsFailed;
            return 0.0;
        }
        const int value = attack->GetValue();
        attack->SetValue(value % 2 == 0 ? value + 1 : value - 1);
        w.Paints->Reset();
        return Seconds([&] {
            wxCommandEvent apply(wxEVT_BUTTON, wxID_OK);
            apply.SetEventObject(d->PApplyButton);
            d->GetEventHandler()->ProcessEvent(apply);
            DrawNow(w, {}, {w.Frame, d});
        });
    };
    row.RepaintAnchor = [](TWindow& w) {
        return Seconds([&] { Repaint(w, {Lists::Units}, {w.Frame}); });
    };
    RunRow(state, row);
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
        w.Paints->Reset();
        return Seconds([&] {
            Activate(units, item);
            DrawNow(w, {Lists::UnitHeroes}, {w.Frame, d});
        });
    };
    row.RepaintAnchor = [](TWindow& w) {
        CUnitDialog* d = w.Frame->PUnitDialog;
        return Seconds([&] { Repaint(w, {Lists::UnitHeroes}, {d}); });
    };
    // The dialog's list emptied and filled with the entries it shows.
    row.OtherAnchor = [](TWindow& w) {
        CUnitDialog* d = w.Frame->PUnitDialog;
        wxListCtrl* list = d->PHeroListCtrl;
        std::vector<std::pair<wxString, wxUIntPtr>> entries;
        for (long i = 0, n = list->GetItemCount(); i < n; ++i)
            entries.emplace_back(list->GetItemText(i), list->GetItemData(i));
        w.Paints->Reset();
        return Seconds([&] {
            list->DeleteAllItems();
            long i = 0;
            for (const auto& e : entries)
            {
                const long item = list->InsertItem(i++, e.first);
                list->SetItemData(item, e.second);
            }
            DrawNow(w, {Lists::UnitHeroes}, {d});
        });
    };
    row.OtherName = "fill";
    RunRow(state, row);
}

// ---------------------------------------------------------------------------
// The dialogs' Load stepping between two records, with names of 255
// characters (types, units, heroes and image names) and, beside it in the
// same iteration, with short ones ("x short"): Load alone ("load ms") and
// until drawn ("ms").

// Two types, each with a unit of its own, each unit with a hero.
sb::Save NamesSave(bool longNames)
{
    sb::Save s;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png")};
    sb::Side axis;
    for (uint32_t n = 1; n <= 2; ++n)
    {
        const std::string k = std::to_string(n);
        s.Types.push_back(longNames ? sb::MakeType(n, Repeat("Pz.Kpfw. & Jagdpanzer " + k + " ", 255),
                                                   Repeat("jagdpanzer_" + k + "_", 251) + ".png")
                                    : sb::MakeType(n, "Panzer " + k, "pz" + k + ".png"));
        s.Types.back().Description = longNames ? Repeat("A tank hunter " + k + " ", 255) : "A tank " + k;
        sb::Unit unit(longNames ? Repeat(k + "st Kampfgruppe Wittmann W ", 255) : "Kampfgruppe " + k, n);
        unit.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
        unit.Heroes = {sb::MakeHero(longNames ? Repeat("Oberst & Graf von W " + k + " ", 255) : "Adler " + k,
                                    longNames ? Repeat("hero_" + k + "_", 251) + ".png" : "adler.png")};
        axis.List1.push_back(unit);
    }
    s.Sides = {axis};
    return s;
}

// A main window with a save of long or short names; no game folder, so no
// pictures.
struct TNamesWindow
{
    std::unique_ptr<AppHolder> App;
    CEditorFrame* Frame = nullptr;
    sb::Built Built;
    int Step = 0;
};

std::unique_ptr<TNamesWindow> NamesWindows[2];

void DropNamesWindows()
{
    for (auto& w : NamesWindows)
        if (w)
        {
            delete w->Frame;
            w->App.reset();
            w.reset();
        }
}

TNamesWindow* NamesWindow(bool longNames)
{
    std::unique_ptr<TNamesWindow>& w = NamesWindows[longNames];
    if (w)
        return w.get();
    const wxString path = SaveFolder() / (longNames ? "long.irvx" : "short.irvx");
    const sb::Built built = sb::Build(NamesSave(longNames));
    if (SaveFolder().Path().empty() || !WriteBytesTo(path, built.Data))
        return nullptr;
    w = std::make_unique<TNamesWindow>();
    w->Built = built;
    w->App = std::make_unique<AppHolder>();
    w->Frame = new CEditorFrame(w->App->get(), wxString());
    (*w->App)->PFrame = w->Frame;
    w->Frame->SetSize(0, 0, 640, 500);
    w->Frame->Show();
    wxString opened = path;
    w->Frame->OpenFile(&opened);
    wxTheApp->Yield(true);
    return w.get();
}

// The dialog of `kind` (0 type, 1 unit, 2 hero) loaded with the next of its
// two records; the time of the Load and that until drawn.
std::pair<double, double> StepDialog(TNamesWindow& w, int kind)
{
    const int n = 1 + w.Step++ % 2;
    wxListCtrl* list = kind == 0 ? w.Frame->PTypeListCtrl : kind == 1 ? w.Frame->PUnitListCtrl : w.Frame->PHeroListCtrl;
    const sb::UnitAt& unit = w.Built.Sides[0].Units[size_t(n - 1)];
    const uint32_t ofs = kind == 0 ? w.Built.Types[size_t(n)].Id : kind == 1 ? unit.Name : unit.Heroes[0].Name;
    wxWindow* dialog = kind == 0 ? static_cast<wxWindow*>(w.Frame->PTypeDialog)
                       : kind == 1 ? static_cast<wxWindow*>(w.Frame->PUnitDialog)
                                   : static_cast<wxWindow*>(w.Frame->PHeroDialog);
    const long item = IndexOf(list, ofs);
    double load = 0;
    const double drawn = Seconds([&] {
        load = Seconds([&] { Activate(list, item); });
        for (int round = 0; round < 2; ++round)
        {
            wxTheApp->Yield(true);
            dialog->Update();
        }
    });
    return {load, drawn};
}

void DialogLoad(benchmark::State& state)
{
    const int kind = int(state.range(0));
    TNamesWindow* longer = NamesWindow(true);
    TNamesWindow* shorter = NamesWindow(false);
    if (!longer || !shorter)
    {
        state.SkipWithError("the save could not be written");
        return;
    }
    // Each dialog shown once before.
    for (TNamesWindow* w : {longer, shorter})
        for (int i = 0; i < 2; ++i)
            StepDialog(*w, kind);
    const size_t asserts = Asserts->Count();
    std::vector<double> loads[2];
    const std::vector<std::vector<double>> times = InTurn(state, {[&] {
                                                                      const auto t = StepDialog(*longer, kind);
                                                                      loads[1].push_back(t.first);
                                                                      return t.second;
                                                                  },
                                                                  [&] {
                                                                      const auto t = StepDialog(*shorter, kind);
                                                                      loads[0].push_back(t.first);
                                                                      return t.second;
                                                                  }});
    if (Asserts->Count() != asserts)
        state.SkipWithError(("a check failed: " + Asserts->All()[asserts].Cond).c_str());
    const double drawn = Median(times[0]), shortDrawn = Median(times[1]);
    const double load = Median(loads[1]), shortLoad = Median(loads[0]);
    state.counters["load ms"] = 1e3 * load;
    state.counters["short load ms"] = 1e3 * shortLoad;
    state.counters["x short load"] = load / shortLoad;
    state.counters["ms"] = 1e3 * drawn;
    state.counters["short ms"] = 1e3 * shortDrawn;
    state.counters["x short"] = drawn / shortDrawn;
}

BENCHMARK(DialogLoad)
    ->Name("LongNames/DialogLoad")
    ->ArgName("type0unit1hero2")
    ->DenseRange(0, 2)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
BENCHMARK(HeroApply)->Name("User/HeroApply")->Apply(Scales);
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CListPaints::OverlayScrollBarsOff(true);
    const AssertCatcher asserts;
    Asserts = &asserts;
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
        DropNamesWindows();
        wxTheApp->OnExit();
        rc = 0;
    }
    wxEntryCleanup();
    benchmark::Shutdown();
    return rc;
}
