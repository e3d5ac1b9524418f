// The windows as a user meets them on the demo save (irv_make_demo's, or
// the one in the folder IRV_DEMO names), on a save of long names and on one
// of numbers outside their ranges: every window whole inside the work area,
// as the X server tells where it can, and every shown control inside its
// window at no less than its minimum size. With IRV_SCREENSHOT naming a PNG
// file, the part of the screen shown is written there for a person to look
// at.
#include "dialogfixture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include <wx/display.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "xplace.h"

namespace
{
class Screenshot : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Shot = std::getenv("IRV_SCREENSHOT");
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }

    // The demo save, or `save` when given, opened with the demo's game
    // folder in a new main window.
    void OpenDemo(const sb::Save* save = nullptr)
    {
        wxString demo = std::getenv("IRV_DEMO") ? wxString(std::getenv("IRV_DEMO")) : wxString();
        if (demo.empty())
        {
            demo = Dir / "demo";
            const std::string made = std::string(IRV_MAKE_DEMO) + " '" + Text(demo) + "' '" +
                                     Text(demo + "/irvlse.ini") + "' >/dev/null";
            ASSERT_EQ(std::system(made.c_str()), 0) << made;
        }
        (*App)->MainFolder = demo + "/Ironvale";
        MakeFrame();
        WaitForWindowManager(Frame);
        if (save)
            LoadSave(*save);
        else
            EXPECT_FALSE(Open(demo + "/demo.irvx"));
    }

    // Each shown window whole inside the work area, on the X server's
    // side too, with its controls whole inside it.
    void ExpectShownOnScreen()
    {
        for (wxTopLevelWindow* w : {static_cast<wxTopLevelWindow*>(Frame), static_cast<wxTopLevelWindow*>(Frame->PTypeDialog),
                                    static_cast<wxTopLevelWindow*>(Frame->PUnitDialog),
                                    static_cast<wxTopLevelWindow*>(Frame->PHeroDialog)})
        {
            if (!w->IsShown())
                continue;
            WaitForWindowManager(w);
            ExpectOnScreen(w);
            if (XPlaceAvailable())
            {
                const wxRect outer = OuterFrame(w), area = XWorkArea();
                EXPECT_TRUE(area.Contains(outer)) << Text(w->GetName()) << " at " << outer.x << "," << outer.y
                                                  << " " << outer.width << "x" << outer.height;
            }
        }
    }

    // A window moved by the test to `at`, or as near as it can be whole
    // inside the work area.
    static void MoveInside(wxWindow* w, wxPoint at)
    {
        const wxRect area = wxDisplay(w).GetClientArea();
        const wxSize size = w->GetSize();
        w->Move(std::clamp(at.x, area.x, std::max(area.x, area.GetRight() + 1 - size.x)),
                std::clamp(at.y, area.y, std::max(area.y, area.GetBottom() + 1 - size.y)));
    }

    // The entry named by the variable, or the default name.
    static long Entry(wxListCtrl* list, const char* variable, const char* name)
    {
        const char* chosen = std::getenv(variable);
        return list->FindItem(-1, chosen ? chosen : name);
    }

    // Lets the windows draw, checks them, then writes the screen's
    // rectangle r when a picture is asked for.
    void Save(const wxRect& r)
    {
        Look();
        Grab(r);
    }

    // Lets the windows draw, with no tip over them, and checks them.
    void Look()
    {
        wxUIActionSimulator().MouseMove(wxGetDisplaySize().x - 1, wxGetDisplaySize().y - 1);
        for (int i = 0; i < 20; ++i)
        {
            RunPending();
            wxMilliSleep(20);
        }
        ExpectShownOnScreen();
    }

    // Writes the screen's rectangle r as it is now, when a picture is asked
    // for; with a part, to the picture's name with "-part" before ".png".
    void Grab(const wxRect& r, const std::string& part = {})
    {
        if (!Shot)
            return;
        std::string file = Shot;
        if (!part.empty())
            file.insert(file.size() - (wxString(file).Lower().EndsWith(".png") ? 4 : 0), "-" + part);
        EXPECT_TRUE(GrabScreen(r).SaveFile(file, wxBITMAP_TYPE_PNG));
    }

    // The main window, then each shown dialog alone in front of it,
    // checked and written.
    void SaveEach()
    {
        std::vector<wxTopLevelWindow*> dialogs;
        for (wxTopLevelWindow* d : {static_cast<wxTopLevelWindow*>(Frame->PTypeDialog),
                                    static_cast<wxTopLevelWindow*>(Frame->PUnitDialog),
                                    static_cast<wxTopLevelWindow*>(Frame->PHeroDialog)})
            if (d->IsShown())
                dialogs.push_back(d);
        for (wxTopLevelWindow* shown : dialogs)
            shown->Hide();
        Look();
        Grab(Frame->GetScreenRect(), "main");
        for (wxTopLevelWindow* d : dialogs)
        {
            d->Show();
            WaitForWindowManager(d);
            Look();
            Grab(d->GetScreenRect(), Text(d->GetName()));
            d->Hide();
        }
    }

    // The whole screen.
    void SaveScreen()
    {
        Save(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    }

    // Two dialogs side by side, or the second below the first, as far as
    // the work area has room.
    void SavePair(wxTopLevelWindow* first, wxTopLevelWindow* second, bool below = false)
    {
        first->Move(0, 0);
        WaitForWindowManager(first);
        const wxRect r = first->GetRect();
        MoveInside(second, wxPoint(below ? 0 : r.GetRight() + 20, below ? r.GetBottom() + 20 : 0));
        WaitForWindowManager(second);
        Save(first->GetScreenRect().Union(second->GetScreenRect()));
    }

    const char* Shot = nullptr;
};

TEST_F(Screenshot, TypeDialog)
{
    OpenDemo();
    const long item = Entry(Frame->PTypeListCtrl, "IRV_TYPE", "Panzer IV");
    ASSERT_GE(item, 0);
    Activate(Frame->PTypeListCtrl, item);
    Save(Frame->PTypeDialog->GetScreenRect());
}

// The unit dialog and its first hero side by side.
TEST_F(Screenshot, UnitAndHeroDialogs)
{
    OpenDemo();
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
    OpenDemo();
    Save(Frame->GetScreenRect());
}

// A main window left 900 wide, and the three dialogs opened beside it.
TEST_F(Screenshot, WideMainWindowWithTheDialogs)
{
    wxFileConfig* config = (*App)->PConfig;
    config->Write("/MainWindow/w", 900L);
    config->Write("/MainWindow/h", 600L);
    OpenDemo();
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
    OpenDemo(&s);
    Activate(Frame->PUnitListCtrl, 0);
    Activate(Frame->PUnitDialog->PHeroListCtrl, 0);
    RunPending();
    // One above the other, as a user would lay them.
    CUnitDialog* u = Frame->PUnitDialog;
    u->Move(0, 0);
    WaitForWindowManager(u);
    MoveInside(Frame->PHeroDialog, wxPoint(0, u->GetRect().GetBottom() + 20));
    WaitForWindowManager(Frame->PHeroDialog);
    SaveScreen();
}

// A save of 1,000 types and 20,000 units, one type and one unit named with
// 255 characters, that unit holding 300 heroes: the main window's counts
// and the three dialogs, each count's label whole.
TEST_F(Screenshot, LongNamesAndBigCounts)
{
    sb::Save save = sb::LargeSave(1000, 20000, 20000);
    save.Types[1].Name = Repeat("Pz.Kpfw. & Jagdpanzer W ", 255);
    sb::Unit& unit = save.Sides[0].List1[0];
    unit = sb::Unit(Repeat("1st Kampfgruppe Wittmann W ", 255), 1).Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    for (int h = 0; h < 300; ++h)
        unit.Heroes.push_back(sb::MakeHero("Hero of the first " + std::to_string(h + 1), "adler.png"));
    OpenDemo(&save);
    EXPECT_EQ(Text(Frame->PUnitStaticText->GetLabel()), "Units:10000");
    Activate(Frame->PUnitListCtrl, IndexOf(Frame->PUnitListCtrl, Built.Sides[0].Units[0].Name));
    CUnitDialog* u = Frame->PUnitDialog;
    EXPECT_EQ(Text(u->PHeroStaticText->GetLabel()), "Heroes:300");
    Activate(u->PHeroListCtrl, 0);
    Click(u->PTypeButton);
    RunPending();
    EXPECT_EQ(Text(Frame->PTypeDialog->PUnitStaticText->GetLabel()), "Units:11");
    for (wxStaticText* count : {Frame->PTypeStaticText, Frame->PUnitStaticText, Frame->PHeroStaticText,
                                u->PHeroStaticText, Frame->PTypeDialog->PUnitStaticText})
        EXPECT_GE(count->GetSize().x, count->GetBestSize().x) << Text(count->GetLabel());
    SaveEach();
}

// Nine types and nine units, one of each named with 255 characters and
// chosen with Next: the main window's lists.
TEST_F(Screenshot, LongEntriesChosenWithNext)
{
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
    OpenDemo(&save);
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
    sb::Save save;
    save.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"), sb::MakeType(1, "Panzer IV", "pz4.png"),
                  sb::MakeType(2, Repeat("JagdpanzerElefant", 255), "sherman.png")};
    save.Types[1].Description = save.Types[2].Description = "A tank";
    sb::Unit unit(Repeat("KampfgruppeWittmann", 255), 1);
    unit.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    sb::Side axis;
    axis.List1 = {unit};
    save.Sides = {axis};
    OpenDemo(&save);
    Activate(Frame->PUnitListCtrl, 0);
    ShowType(2);
    Settle();
    ShownWindow seen, grabbed;
    int looks = 0, still = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const ShownWindow now = FindShownWindow("Changing unit type");
        still = now.Id && now.Frame == seen.Frame ? still + 1 : 0;
        seen = now;
        if (still == 5)
        {
            Grab(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
            grabbed = seen;
        }
        // Asked to close at each look until it is gone: a request to this
        // box alone, which no other program's focus can take. A box never
        // found is answered wherever the focus is, so that the test ends.
        if (still >= 5)
            CloseShownWindow(seen);
        else if (++looks > 1500 && looks % 50 == 0)
            wxUIActionSimulator().Char(WXK_ESCAPE);
    });
    timer.Start(20);
    {
        RealDialogs real;
        Click(Frame->PTypeDialog->PChangeTypeButton);
    }
    timer.Stop();
    if (!XPlaceAvailable())
        return;
    ASSERT_NE(grabbed.Id, 0u);
    const wxRect area = XWorkArea();
    EXPECT_TRUE(area.Contains(grabbed.Frame))
        << grabbed.Frame.x << "," << grabbed.Frame.y << " " << grabbed.Frame.width << "x" << grabbed.Frame.height;
}
}
