// Not checks: with IRV_DEMO naming a folder made by irv_make_demo and
// IRV_SCREENSHOT naming a PNG file, these show windows on the demo save (or
// on a save of long names) and write that part of the screen to the file,
// for a person to look at. NumbersOutsideTheirRanges needs IRV_SCREENSHOT
// only: it makes a save of its own.
#include "dialogfixture.h"

#include <cstdlib>
#include <string>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace
{
class Screenshot : public DialogTest
{
protected:
    // The demo save, or `save` when given, opened with the demo's game
    // folder in a new main window; false when not asked for.
    bool OpenDemo(const sb::Save* save = nullptr)
    {
        const char* demo = std::getenv("IRV_DEMO");
        Shot = std::getenv("IRV_SCREENSHOT");
        if (!demo || !Shot)
            return false;
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        (*App)->MainFolder = wxString(demo) + "/Ironvale";
        MakeFrame();
        if (save)
            LoadSave(*save);
        else
            EXPECT_FALSE(Open(wxString(demo) + "/demo.irvx"));
        return true;
    }

    // The entry named by the variable, or the default name.
    static long Entry(wxListCtrl* list, const char* variable, const char* name)
    {
        const char* chosen = std::getenv(variable);
        return list->FindItem(-1, chosen ? chosen : name);
    }

    // Lets the windows draw, then writes the screen's rectangle r.
    void Save(const wxRect& r)
    {
        for (int i = 0; i < 20; ++i)
        {
            RunPending();
            wxMilliSleep(20);
        }
        Grab(r);
    }

    // Writes the screen's rectangle r as it is now.
    void Grab(const wxRect& r)
    {
        wxScreenDC screen;
        wxBitmap bitmap(r.width, r.height);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        dc.SelectObject(wxNullBitmap);
        EXPECT_TRUE(bitmap.SaveFile(Shot, wxBITMAP_TYPE_PNG));
    }

    // The whole screen.
    void SaveScreen()
    {
        Save(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    }

    // Two dialogs side by side, or the second below the first.
    void SavePair(wxWindow* first, wxWindow* second, bool below = false)
    {
        first->Move(0, 0);
        const wxRect r = first->GetRect();
        second->Move(below ? 0 : r.GetRight() + 20, below ? r.GetBottom() + 20 : 0);
        Save(first->GetScreenRect().Union(second->GetScreenRect()));
    }

    const char* Shot = nullptr;
};

TEST_F(Screenshot, TypeDialog)
{
    if (!OpenDemo())
        GTEST_SKIP() << "IRV_DEMO and IRV_SCREENSHOT not set";
    const long item = Entry(Frame->PTypeListCtrl, "IRV_TYPE", "Panzer IV");
    ASSERT_GE(item, 0);
    Activate(Frame->PTypeListCtrl, item);
    Save(Frame->PTypeDialog->GetScreenRect());
}

// The unit dialog and its first hero side by side.
TEST_F(Screenshot, UnitAndHeroDialogs)
{
    if (!OpenDemo())
        GTEST_SKIP() << "IRV_DEMO and IRV_SCREENSHOT not set";
    const long item = Entry(Frame->PUnitListCtrl, "IRV_UNIT", "Kampfgruppe 7");
    ASSERT_GE(item, 0);
    Activate(Frame->PUnitListCtrl, item);
    CUnitDialog* u = Frame->PUnitDialog;
    CHeroDialog* h = Frame->PHeroDialog;
    ASSERT_GT(u->PHeroListCtrl->GetItemCount(), 0);
    Activate(u->PHeroListCtrl, 0);
    RunPending();
    ASSERT_TRUE(h->IsShown());
    SavePair(u, h);
}

// Stored numbers outside their fields' ranges: the unit and type dialogs.
TEST_F(Screenshot, NumbersOutsideTheirRanges)
{
    Shot = std::getenv("IRV_SCREENSHOT");
    if (!Shot)
        GTEST_SKIP() << "IRV_SCREENSHOT not set";
    sb::Type type = sb::MakeType(1, "Panzer IV", "pz4.png");
    type.Words[3] = 12000;
    type.Words[23] = 194500101;
    type.Words[24] = -1;
    sb::Unit unit("Kampfgruppe 7", 1);
    unit.Set(sb::Experience, 5000).Set(sb::Entrenchment, 77).Set(sb::Suppression, -1)
        .Set(sb::Strength, 10).Set(sb::MaxStrength, 10).Set(sb::Losses, 123456)
        .Set(sb::Kills, -2147483647 - 1);
    sb::Side axis;
    axis.List1 = {unit};
    sb::Save save;
    save.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"), type};
    save.Sides = {axis};
    LoadSave(save);
    ShowType(1);
    Activate(Frame->PUnitListCtrl, 0);
    SavePair(Frame->PUnitDialog, Frame->PTypeDialog, true);
}

// The main window as a new user first sees it: no settings at all.
TEST_F(Screenshot, MainWindowAtTheFirstStart)
{
    if (!OpenDemo())
        GTEST_SKIP() << "IRV_DEMO and IRV_SCREENSHOT not set";
    Save(Frame->GetScreenRect());
}

// A main window left 900 wide, and the three dialogs opened beside it.
TEST_F(Screenshot, WideMainWindowWithTheDialogs)
{
    wxFileConfig* config = (*App)->PConfig;
    config->Write("/MainWindow/w", 900L);
    config->Write("/MainWindow/h", 600L);
    if (!OpenDemo())
        GTEST_SKIP() << "IRV_DEMO and IRV_SCREENSHOT not set";
    Activate(Frame->PTypeListCtrl, Entry(Frame->PTypeListCtrl, "IRV_TYPE", "Panzer IV"));
    Activate(Frame->PUnitListCtrl, Entry(Frame->PUnitListCtrl, "IRV_UNIT", "Kampfgruppe 7"));
    Activate(Frame->PUnitDialog->PHeroListCtrl, 0);
    RunPending();
    SaveScreen();
}

// A type and a unit named with 255 characters on the unit and hero dialogs.
TEST_F(Screenshot, LongNamesOnTheUnitAndHeroDialogs)
{
    const sb::Save s = LongNamesSave();
    if (!OpenDemo(&s))
        GTEST_SKIP() << "IRV_DEMO and IRV_SCREENSHOT not set";
    Activate(Frame->PUnitListCtrl, 0);
    Activate(Frame->PUnitDialog->PHeroListCtrl, 0);
    RunPending();
    // One above the other, as a user would lay them.
    CUnitDialog* u = Frame->PUnitDialog;
    u->Move(0, 0);
    Frame->PHeroDialog->Move(0, u->GetRect().GetBottom() + 20);
    SaveScreen();
}

// Nine types and nine units, one of each named with 255 characters and
// chosen with Next: the main window's lists.
TEST_F(Screenshot, LongEntriesChosenWithNext)
{
    Shot = std::getenv("IRV_SCREENSHOT");
    if (!Shot)
        GTEST_SKIP() << "IRV_SCREENSHOT not set";
    sb::Save save;
    save.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png")};
    sb::Side axis;
    for (uint32_t i = 1; i <= 8; ++i)
    {
        const bool longOne = i == 4;
        save.Types.push_back(sb::MakeType(i, longOne ? Repeat("Type 4 Sturmgeschuetz & Jagdpanzer W ", 255)
                                                     : "Type " + std::to_string(i)));
        save.Types.back().Description = "A type";
        sb::Unit unit(longOne ? Repeat("Unit 4 Kampfgruppe Wittmann W ", 255) : "Unit " + std::to_string(i), i);
        unit.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
        axis.List1.push_back(unit);
    }
    axis.List1.push_back(sb::Unit("Unit 9", 1).Set(sb::Strength, 10).Set(sb::MaxStrength, 10));
    save.Sides = {axis};
    LoadSave(save);
    // From "Type 3" and "Unit 3".
    Activate(Frame->PTypeListCtrl, 2);
    Click(Frame->PTypeDialog->PNextButton);
    Activate(Frame->PUnitListCtrl, 2);
    Click(Frame->PUnitDialog->PNextButton);
    RunPending();
    Frame->PTypeDialog->Hide();
    Frame->PUnitDialog->Hide();
    Save(Frame->GetScreenRect());
}

// The real "Changing unit type" box quoting a unit and a type named with
// 255 characters and no blanks: the whole screen while it shows.
TEST_F(Screenshot, ChangingUnitTypeWithLongNames)
{
    Shot = std::getenv("IRV_SCREENSHOT");
    if (!Shot)
        GTEST_SKIP() << "IRV_SCREENSHOT not set";
    sb::Save save;
    save.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"), sb::MakeType(1, "Panzer IV"),
                  sb::MakeType(2, Repeat("JagdpanzerElefant", 255))};
    save.Types[1].Description = save.Types[2].Description = "A tank";
    sb::Unit unit(Repeat("KampfgruppeWittmann", 255), 1);
    unit.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    sb::Side axis;
    axis.List1 = {unit};
    save.Sides = {axis};
    LoadSave(save);
    Activate(Frame->PUnitListCtrl, 0);
    ShowType(2);
    Settle();
    ShownWindow seen;
    int looks = 0, still = 0;
    bool answered = false;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (answered)
            return;
        const ShownWindow now = FindShownWindow("Changing unit type");
        still = now.Id && now.Frame == seen.Frame ? still + 1 : 0;
        seen = now;
        if (still == 5)
            Grab(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
        if (still >= 5 || ++looks > 1500)
            answered = PressKeyIn(seen, WXK_ESCAPE);
    });
    timer.Start(20);
    {
        RealDialogs real;
        Click(Frame->PTypeDialog->PChangeTypeButton);
    }
    timer.Stop();
    EXPECT_NE(seen.Id, 0u);
}
}
