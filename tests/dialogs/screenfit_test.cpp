// Every window whole on the display: the fitting of a place into the work
// area, places read from the settings, buttons whose texts are cut, and the
// real main window and dialogs at their first start, with a wide main window,
// with long names and with hostile stored places.
#include "unitherofixture.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/evtloop.h>
#include <wx/sstream.h>
#include <wx/utils.h>

#include "screenfit.h"
#include "xplace.h"

namespace
{
wxRect Area()
{
    return wxDisplay(0u).GetClientArea();
}

// Where a window of this size asked to be at `at` must be: the nearest
// place whole inside the work area.
wxPoint Nearest(wxPoint at, wxSize size)
{
    const wxRect area = Area();
    return wxPoint(std::clamp(at.x, area.x, area.GetRight() + 1 - size.x),
                   std::clamp(at.y, area.y, area.GetBottom() + 1 - size.y));
}

std::string Describe(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}
}

TEST(FitToWorkArea, MovesAndShrinksAPlaceOnlyAsFarAsItMust)
{
    const wxRect area = Area();
    const int right = area.GetRight() + 1, bottom = area.GetBottom() + 1;
    const struct
    {
        const char* Name;
        wxRect Wanted;
        wxRect Fitted;
    } cases[] = {
        {"inside", wxRect(area.x + 10, area.y + 20, 300, 200), wxRect(area.x + 10, area.y + 20, 300, 200)},
        {"filling it", area, area},
        {"over the right edge", wxRect(right - 100, area.y + 5, 300, 200), wxRect(right - 300, area.y + 5, 300, 200)},
        {"over the bottom edge", wxRect(area.x + 5, bottom - 10, 300, 200),
         wxRect(area.x + 5, bottom - 200, 300, 200)},
        {"above and left", wxRect(area.x - 50, area.y - 70, 300, 200), wxRect(area.x, area.y, 300, 200)},
        {"far off", wxRect(100000, -100000, 300, 200), wxRect(right - 300, area.y, 300, 200)},
        {"wider and taller", wxRect(area.x + 30, area.y + 40, 5000, 4000), area},
        {"at the ends of an int", wxRect(INT_MAX, INT_MIN, INT_MAX, INT_MAX), area},
        {"no size", wxRect(INT_MAX, INT_MAX, -5, -7), wxRect(right, bottom, 0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const wxRect fitted = FitToWorkArea(c.Wanted);
        EXPECT_EQ(fitted, c.Fitted) << Describe(fitted);
        EXPECT_EQ(WorkAreaOf(c.Wanted), area);
    }
}

TEST(ReadPlace, AKeyThatIsNoIntGivesItsDefault)
{
    const struct
    {
        const char* Name;
        const char* Stored;   // the group's lines
        wxRect Read;
    } cases[] = {
        {"all four", "x=12\ny=-34\nw=500\nh=0\n", wxRect(12, -34, 500, 0)},
        {"none", "", wxRect(1, 2, 3, 4)},
        {"some", "y=7\nh=9\n", wxRect(1, 7, 3, 9)},
        {"blanks around", "x= 15 \n", wxRect(15, 2, 3, 4)},
        {"the ends of an int", "x=2147483647\ny=-2147483648\n", wxRect(INT_MAX, INT_MIN, 3, 4)},
        {"beyond an int", "x=2147483648\ny=-2147483649\nw=99999999999\n", wxRect(1, 2, 3, 4)},
        {"beyond a long", "x=999999999999999999999999\n", wxRect(1, 2, 3, 4)},
        {"no number", "x=abc\ny=12px\nw=\nh=0x10\n", wxRect(1, 2, 3, 4)},
        {"a fraction", "w=1.5\nh=1e3\n", wxRect(1, 2, 3, 4)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        wxStringInputStream ini("[MainWindow]\n" + wxString(c.Stored) + "[Other]\nx=99\n");
        wxFileConfig config(ini);
        EXPECT_EQ(ReadPlace(&config, "/MainWindow", wxRect(1, 2, 3, 4)), c.Read);
        EXPECT_EQ(config.GetPath(), "");
    }
}

namespace
{
// `whole` measured and cut to `room` on the button, as the dialogs cut their
// labels; the width the measures give for the cut is no more than the room.
wxString SetCutLabel(wxButton* button, const wxString& whole, const wxString& tip, int room)
{
    wxScreenDC dc;
    dc.SetFont(button->GetFont());
    const TMeasuredText measured = MeasureText(dc, whole);
    const wxString shown = CutText(dc, measured, room);
    EXPECT_LE(CutWidth(measured, room), std::max(room, measured.Dots));
    EXPECT_EQ(CutWidth(measured, room) == measured.Width, shown == whole);
    ShowCutLabel(button, whole, shown, tip);
    return shown;
}
}

TEST(SetCutLabel, ALongTextIsCutWithAnEllipsisAndWholeInTheTooltip)
{
    wxFrame* frame = new wxFrame(nullptr, -1, "labels");
    wxButton* button = new wxButton(frame, -1, "start", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    const wxString tip = "This button opens the type dialog.";
    const wxString whole = "Pz.Kpfw. & Jagdpanzer " + wxString('W', 60);
    const int wide = button->GetTextExtent(whole).x;
    const struct
    {
        const char* Name;
        wxString Text;
        int Room;
        bool Cut;
    } cases[] = {
        {"with room", whole, wide, false},
        {"one pixel short", whole, wide - 1, true},
        {"half", whole, wide / 2, true},
        {"no room", whole, 0, true},
        {"no room left", whole, -50, true},
        {"empty", "", 0, false},
        {"whole again", "a & b", wide, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const wxString shown = SetCutLabel(button, c.Text, tip, c.Room);
        // "&" shown as it stands, not taken as a mnemonic.
        EXPECT_EQ(button->GetLabelText(), shown);
        if (!c.Cut)
        {
            EXPECT_EQ(shown, c.Text);
            EXPECT_EQ(TipOf(button), Text(tip));
            continue;
        }
        EXPECT_TRUE(shown.EndsWith("...")) << Text(shown);
        EXPECT_TRUE(c.Text.StartsWith(shown.Left(shown.length() - 3))) << Text(shown);
        EXPECT_LE(button->GetTextExtent(shown).x, std::max(c.Room, button->GetTextExtent("...").x));
        EXPECT_EQ(TipOf(button), Text(c.Text + "\n" + tip));
    }
    // Cut far enough to keep the "&", which is shown, not underlined.
    SetCutLabel(button, whole, tip, button->GetTextExtent("Pz.Kpfw. & Jagd...").x);
    EXPECT_EQ(Text(button->GetLabelText()), "Pz.Kpfw. & Jagd...");
    EXPECT_EQ(Text(button->GetLabel()), "Pz.Kpfw. && Jagd...");
    // Without a tooltip of its own, the whole text alone.
    SetCutLabel(button, whole, wxString(), 10);
    EXPECT_EQ(TipOf(button), Text(whole));
    delete frame;
}

namespace
{
// The shown windows as a user meets them: the main window with a save open
// and the type, unit and hero dialogs each showing a record.
class OnScreen : public UnitHeroTest
{
protected:
    CTypeDialog* T() const { return Frame->PTypeDialog; }

    // A new main window with these groups in the settings (each line
    // "/Group/key=value"), the save opened, and all three dialogs shown.
    void Start(const std::vector<std::pair<std::string, std::string>>& stored, const sb::Save& save)
    {
        DestroyFrame();
        wxFileConfig* config = (*App)->PConfig;
        for (const char* group : {"/MainWindow", "/TypeWindow", "/UnitWindow", "/HeroWindow"})
            config->DeleteGroup(group);
        for (const auto& [key, value] : stored)
            config->Write(wxString(key), wxString(value));
        MakeFrame();
        WaitForWindowManager(Frame);
        U = Frame->PUnitDialog;
        H = Frame->PHeroDialog;
        LoadSave(save);
    }
    // Each dialog shown once the one before is on screen, as a user
    // opens them.
    void ShowAll(size_t type, size_t unit, size_t hero)
    {
        wxLogNull noPictures;   // not every picture named is in the folder
        ShowType(type);
        WaitForWindowManager(T());
        ShowUnit(unit);
        WaitForWindowManager(U);
        ShowHero(unit, hero);
        WaitForWindowManager(H);
        Settle();
    }
    void ExpectAllOnScreen()
    {
        for (wxWindow* w : {static_cast<wxWindow*>(Frame), static_cast<wxWindow*>(T()),
                            static_cast<wxWindow*>(U), static_cast<wxWindow*>(H)})
        {
            ASSERT_TRUE(w->IsShown()) << Text(w->GetName());
            ExpectOnScreen(w);
        }
    }
};
}

TEST_F(OnScreen, AtTheFirstStartAndBesideAWideMainWindowEveryWindowIsWhole)
{
    const struct
    {
        const char* Name;
        std::vector<std::pair<std::string, std::string>> Stored;
        wxPoint Main;   // where the main window asks to be
    } cases[] = {
        {"first start", {}, wxPoint(0, 0)},
        {"900 by 600", {{"/MainWindow/x", "0"}, {"/MainWindow/y", "0"}, {"/MainWindow/w", "900"},
                        {"/MainWindow/h", "600"}}, wxPoint(0, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Start(c.Stored, UnitHeroSave());
        // The main window holds its controls from the start.
        const wxSize least = Frame->ClientToWindowSize(Frame->PPanel->GetSizer()->GetMinSize());
        EXPECT_EQ(Frame->GetMinSize(), least);
        EXPECT_GE(Frame->GetSize().x, least.x);
        EXPECT_GE(Frame->GetSize().y, least.y);
        EXPECT_EQ(Frame->GetPosition(), c.Main);
        Settle();
        ExpectOnScreen(Frame);
        EXPECT_GE(Frame->PHeroListCtrl->GetSize().x, Frame->PHeroListCtrl->GetMinSize().x);

        // Each dialog where it asks to be, or as near as it can be.
        const wxRect main = Frame->GetRect();
        const wxRect type = T()->GetRect(), unit = U->GetRect(), hero = H->GetRect();
        EXPECT_EQ(type.GetPosition(), Nearest(wxPoint(main.GetRight() + 1, main.y), type.GetSize()));
        EXPECT_EQ(unit.GetPosition(), Nearest(wxPoint(type.x, type.GetBottom() + 1), unit.GetSize()));
        EXPECT_EQ(hero.GetPosition(), Nearest(wxPoint(unit.x, unit.GetBottom() + 1), hero.GetSize()));

        ShowAll(PanzerIV, Kampfgruppe, 0);
        ExpectAllOnScreen();
    }

    // The user cannot make the main window smaller than its controls.
    const wxSize least = Frame->GetMinSize();
    Frame->SetSize(120, 90);
    Settle();
    EXPECT_EQ(Frame->GetSize(), least);
    ExpectOnScreen(Frame);
}

TEST_F(OnScreen, LongNamesAreCutOnTheirButtonsAndTheDialogsStayOnTheDisplay)
{
    const sb::Save save = LongNamesSave();
    Start({}, save);
    const wxString typeName = Latin1(save.Types[1].Name), unitName = Latin1(save.Sides[0].List1[0].Name);
    const wxRect area = wxDisplay(Frame).GetClientArea();

    // A unit of a short type first, placed by the user near the right edge.
    ShowUnit(1);
    EXPECT_EQ(WholeText(U, U->PTypeButton), "Wehrmacht Inf");
    EXPECT_EQ(TipOf(U->PTypeButton), "This button opens the type dialog.");
    const wxPoint asked(area.GetRight() + 1 - U->GetSize().x - 20, area.y + 30);
    ASSERT_TRUE(WaitUntilPlaced(U));
    MoveFromOutside(U, asked);
    ASSERT_TRUE(WaitUntilPlaced(U));
    const wxPoint user = U->GetPosition();
    ASSERT_EQ(user, asked);

    // The long type: the dialog grows up to the work area, moving as little
    // as it must, and every control stays inside it.
    ShowUnit(0);
    Settle();
    WaitForWindowManager(U);
    EXPECT_EQ(WholeText(U, U->PTypeButton), Text(typeName));
    EXPECT_NE(U->PTypeButton->GetLabelText(), typeName);
    EXPECT_NE(U->PTypeButton->GetLabelText().Find("&"), wxNOT_FOUND);
    EXPECT_EQ(TipOf(U->PTypeButton), Text(typeName + "\nThis button opens the type dialog."));
    EXPECT_GT(U->GetSize().x, area.width - 3 * U->GetCharWidth());
    EXPECT_LT(U->GetPosition().x, user.x);
    EXPECT_EQ(U->GetPosition(), Nearest(user, U->GetSize()));
    ExpectOnScreen(U);

    // The long unit on the hero dialog's unit button.
    ShowHero(0, 0);
    Settle();
    WaitForWindowManager(H);
    EXPECT_EQ(WholeText(H, H->PUnitButton), Text(unitName));
    EXPECT_NE(H->PUnitButton->GetLabelText(), unitName);
    EXPECT_EQ(TipOf(H->PUnitButton), Text(unitName + "\nThis button opens the unit dialog."));
    EXPECT_GT(H->GetSize().x, area.width - 3 * H->GetCharWidth());
    ExpectOnScreen(H);
    // A short name again: whole, with the button's own tooltip.
    ShowHero(1, 0);
    EXPECT_EQ(Text(H->PUnitButton->GetLabelText()), "Grenadier 12");
    EXPECT_EQ(TipOf(H->PUnitButton), "This button opens the unit dialog.");

    // Change Type puts the long name on the shown unit's button the same way.
    ShowUnit(1);
    {
        wxLogNull noPicture;
        ShowType(1);
    }
    ChangeShownUnitsType();
    Settle();
    EXPECT_EQ(WholeText(U, U->PTypeButton), Text(typeName));
    EXPECT_NE(U->PTypeButton->GetLabelText(), typeName);
    ExpectAllOnScreen();

    // The button still opens its type.
    wxLogNull noPicture;
    ShowType(0);
    Click(U->PTypeButton);
    RunPending();
    EXPECT_EQ(Text(T()->Name), Text(typeName));
}

TEST_F(OnScreen, HostileStoredPlacesOpenEveryWindowWholeInsideTheWorkArea)
{
    const struct
    {
        const char* Name;
        const char *X, *Y, *W, *H;
        wxPoint Main;   // where the main window asks to be, after defaults
    } cases[] = {
        {"negative", "-5000", "-3000", "-300", "-400", wxPoint(-5000, -3000)},
        {"zero", "0", "0", "0", "0", wxPoint(0, 0)},
        {"huge", "2147483647", "2147483647", "2147483647", "2147483647", wxPoint(INT_MAX, INT_MAX)},
        {"least", "-2147483648", "-2147483648", "-2147483648", "-2147483648", wxPoint(INT_MIN, INT_MIN)},
        {"beyond an int", "99999999999", "-99999999999", "4294967296", "4294967396", wxPoint(0, 0)},
        {"no numbers", "abc", "12px", "", "1e3", wxPoint(0, 0)},
        {"off the display", "5000", "4000", "600", "500", wxPoint(5000, 4000)},
        {"at its last pixel", "1279", "1023", "300", "300", wxPoint(1279, 1023)},
        {"larger than the display", "100", "100", "5000", "4000", wxPoint(100, 100)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        std::vector<std::pair<std::string, std::string>> stored;
        for (const char* group : {"/MainWindow", "/TypeWindow", "/UnitWindow", "/HeroWindow"})
            for (const auto& [key, value] : {std::pair("x", c.X), {"y", c.Y}, {"w", c.W}, {"h", c.H}})
                stored.emplace_back(std::string(group) + "/" + key, value);
        Start(stored, UnitHeroSave());
        EXPECT_EQ(Frame->GetPosition(), Nearest(c.Main, Frame->GetSize()));
        EXPECT_GE(Frame->GetSize().x, Frame->GetMinSize().x);
        EXPECT_GE(Frame->GetSize().y, Frame->GetMinSize().y);
        ShowAll(PanzerIV, Kampfgruppe, 0);
        ExpectAllOnScreen();
        EXPECT_EQ(Asserts.Count(), 0u);
    }
}

namespace
{
// Where the windows are on screen, as the X server tells, with or without a
// window manager: each outer frame at its place and whole inside the work
// area.
class OnScreenPlacement : public OnScreen
{
protected:
    void SetUp() override
    {
        OnScreen::SetUp();
        if (!XPlaceAvailable())
            GTEST_SKIP() << "no X11 display";
    }

    // The outer frame once placed; it agrees with what the toolkit holds.
    wxRect Placed(wxTopLevelWindow* w)
    {
        EXPECT_TRUE(WaitUntilPlaced(w)) << Text(w->GetName());
        const wxRect outer = OuterFrame(w);
        EXPECT_EQ(Describe(outer), Describe(w->GetRect())) << Text(w->GetName());
        const wxRect area = XWorkArea();
        EXPECT_TRUE(area.Contains(outer)) << Text(w->GetName()) << " at " << Describe(outer) << " in "
                                          << Describe(area);
        return outer;
    }

    // Where a window of this size asked to be at `at` must be.
    static wxPoint Fitted(wxPoint at, wxSize size)
    {
        const wxRect area = XWorkArea();
        return wxPoint(std::clamp(at.x, area.x, area.GetRight() + 1 - size.x),
                       std::clamp(at.y, area.y, area.GetBottom() + 1 - size.y));
    }
};
}

TEST_F(OnScreenPlacement, EveryWindowIsWhereItBelongsAndWholeInsideTheWorkArea)
{
    using Stored = std::vector<std::pair<std::string, std::string>>;
    const struct
    {
        const char* Name;
        Stored Settings;
        wxPoint Main;                 // where the main window asks to be
        std::vector<wxPoint> Dialogs; // where type, unit and hero dialogs ask; none: beside each other
    } cases[] = {
        {"first start", {}, wxPoint(0, 0), {}},
        {"stored at 100, 50", {{"/MainWindow/x", "100"}, {"/MainWindow/y", "50"}}, wxPoint(100, 50), {}},
        {"stored 900 by 600",
         {{"/MainWindow/x", "10"}, {"/MainWindow/y", "20"}, {"/MainWindow/w", "900"}, {"/MainWindow/h", "600"}},
         wxPoint(10, 20), {}},
        {"stored larger than the display",
         {{"/MainWindow/x", "100"}, {"/MainWindow/y", "100"}, {"/MainWindow/w", "5000"}, {"/MainWindow/h", "4000"}},
         wxPoint(100, 100), {}},
        {"dialogs stored",
         {{"/TypeWindow/x", "100"}, {"/TypeWindow/y", "50"}, {"/UnitWindow/x", "150"}, {"/UnitWindow/y", "100"},
          {"/HeroWindow/x", "5000"}, {"/HeroWindow/y", "5000"}},
         wxPoint(0, 0), {wxPoint(100, 50), wxPoint(150, 100), wxPoint(5000, 5000)}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Start(c.Settings, UnitHeroSave());
        const wxRect main = Placed(Frame);
        EXPECT_EQ(main.GetPosition(), Fitted(c.Main, main.GetSize()));
        // A stored size within the work area is kept, decorations included.
        const long w = (*App)->PConfig->ReadLong("/MainWindow/w", 0), h = (*App)->PConfig->ReadLong("/MainWindow/h", 0);
        if (w > 0 && w <= XWorkArea().width && h > 0 && h <= XWorkArea().height)
        {
            EXPECT_EQ(main.GetSize(), wxSize(int(w), int(h)));
        }
        ExpectOnScreen(Frame);

        ShowAll(PanzerIV, Kampfgruppe, 0);
        const wxRect type = Placed(T()), unit = Placed(U), hero = Placed(H);
        const std::vector<wxPoint> asked =
            c.Dialogs.empty() ? std::vector<wxPoint>{wxPoint(main.GetRight() + 1, main.y)} : c.Dialogs;
        EXPECT_EQ(type.GetPosition(), Fitted(asked[0], type.GetSize()));
        EXPECT_EQ(unit.GetPosition(),
                  Fitted(c.Dialogs.empty() ? wxPoint(type.x, type.GetBottom() + 1) : asked[1], unit.GetSize()));
        EXPECT_EQ(hero.GetPosition(),
                  Fitted(c.Dialogs.empty() ? wxPoint(unit.x, unit.GetBottom() + 1) : asked[2], hero.GetSize()));

        // Hidden and shown again, a dialog comes back where it was.
        U->Move(Fitted(wxPoint(40, 60), unit.GetSize()));
        const wxRect moved = Placed(U);
        // Closed by its close box.
        CloseFromOutside(U);
        for (int look = 0; look < 200 && U->IsShown(); ++look)
        {
            RunPending();
            wxMilliSleep(10);
        }
        EXPECT_FALSE(U->IsShown());
        ShowUnit(Grenadier);
        EXPECT_EQ(Placed(U).GetPosition(), moved.GetPosition());
    }
}

TEST_F(OnScreenPlacement, AReportOfAPlaceTheWindowHasLeftDoesNotTakeItThere)
{
    if (!WindowManagerRunning())
        GTEST_SKIP() << "without a window manager a window stands where it is asked to at once";
    Start({}, UnitHeroSave());
    const wxRect before = Placed(Frame);
    const wxPoint to = Fitted(before.GetPosition() + wxPoint(60, 40), before.GetSize());
    ASSERT_NE(to, before.GetPosition());
    // The program moves the main window; a report of a place it stood at
    // before, sent before the manager heard of the move, comes first: as
    // the manager's first place, half off the display, can come. Then the
    // window's minimum changes, which fits it again, before the move is
    // reported.
    const wxRect area = XWorkArea();
    const wxPoint left(area.GetRight() + 1 - before.width / 2, before.y);
    ReportPlace(Frame, left);
    Frame->Move(to);
    bool refitted = false;
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    for (int look = 0; look < 300 && !refitted; ++look)
    {
        if (!loop.Pending())
        {
            wxMilliSleep(10);
            continue;
        }
        loop.Dispatch();
        if (Frame->GetPosition() == left)
        {
            Frame->SetMinSize(Frame->GetMinSize() - wxSize(1, 1));
            wxSizeEvent size(Frame->GetSize());
            Frame->ProcessWindowEvent(size);
            refitted = true;
        }
    }
    ASSERT_TRUE(refitted) << "the report did not arrive";
    EXPECT_EQ(Placed(Frame).GetPosition(), to);
}
