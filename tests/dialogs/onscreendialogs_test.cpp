// The dialogs as a window manager and a small display leave them: the first
// opening as large as the next, and every control whole and reachable on
// work areas smaller than a dialog.
#include "unitherofixture.h"

#include "xplace.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/image.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#if defined(__WXGTK__) && defined(IRV_HAVE_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace
{
// Names long enough to make each dialog grow for its record: the long
// names' save with a long picture name, a second hero on the long unit and
// a large picture on the short one's.
sb::Save GrowingSave()
{
    sb::Save s = LongNamesSave();
    s.Types[1].Image = Repeat("jagdpanzer_", 250) + ".png";
    s.Sides[0].List1[0].Heroes.push_back(sb::MakeHero("Zeller", "zeller.png"));
    s.Sides[0].List1[1].Heroes = {sb::MakeHero("Mayer", "big.png")};
    return s;
}

wxRect WorkArea()
{
    return wxDisplay(0u).GetClientArea();
}

// A window in the display's far corner that reserves its right and bottom
// edges beyond `keep`, as a panel does, for as long as it lives; a window
// manager leaves the rest to the work area.
class ReservedEdges
{
public:
    explicit ReservedEdges(wxSize keep)
    {
#if defined(__WXGTK__) && defined(IRV_HAVE_X11)
        const wxRect screen = wxDisplay(0u).GetGeometry();
        if (wxGetDisplayInfo().type != wxDisplayX11 || keep == screen.GetSize() || !(Conn = XOpenDisplay(nullptr)))
            return;
        if (!WindowManagerRunning())
        {
            XCloseDisplay(Conn);
            Conn = nullptr;
            return;
        }
        Win = XCreateSimpleWindow(Conn, DefaultRootWindow(Conn), screen.width - 1, screen.height - 1, 1, 1, 0, 0, 0);
        const Atom dock = XInternAtom(Conn, "_NET_WM_WINDOW_TYPE_DOCK", False);
        XChangeProperty(Conn, Win, XInternAtom(Conn, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&dock), 1);
        const long right = screen.width - keep.x, bottom = screen.height - keep.y;
        // left, right, top, bottom, then the ranges of each along its edge.
        const long strut[12] = {0, right, 0, bottom, 0, 0, 0, screen.height - 1, 0, 0, 0, screen.width - 1};
        XChangeProperty(Conn, Win, XInternAtom(Conn, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
        XChangeProperty(Conn, Win, XInternAtom(Conn, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(strut), 4);
        XMapWindow(Conn, Win);
        XSync(Conn, False);
        AwaitWorkArea(wxRect(screen.GetPosition(), keep));
#else
        (void)keep;
#endif
    }
    ~ReservedEdges()
    {
#if defined(__WXGTK__) && defined(IRV_HAVE_X11)
        if (!Conn)
            return;
        XDestroyWindow(Conn, Win);
        XCloseDisplay(Conn);
        AwaitWorkArea(wxDisplay(0u).GetGeometry());
#endif
    }
    ReservedEdges(const ReservedEdges&) = delete;
    ReservedEdges& operator=(const ReservedEdges&) = delete;

private:
    static void AwaitWorkArea(const wxRect& area)
    {
        for (int look = 0; look < 200 && WorkArea() != area; ++look)
        {
            RunPending();
            wxMilliSleep(5);
        }
    }
#if defined(__WXGTK__) && defined(IRV_HAVE_X11)
    Display* Conn = nullptr;
    Window Win = 0;
#endif
};

class OnScreenDialogs : public UnitHeroTest
{
protected:
    // Lets the window manager frame and show the window: the toolkit's
    // events in turn until the window is on screen and its client size has
    // held for a few looks.
    static void Await(wxTopLevelWindow* w)
    {
        if (XPlaceAvailable())
        {
            EXPECT_TRUE(WaitUntilPlaced(w)) << Text(w->GetName());
        }
        wxSize last;
        int same = 0;
        for (int look = 0; look < 200 && same < 5; ++look)
        {
            RunPending();
            wxMilliSleep(5);
            const wxSize now = w->GetClientSize();
            same = w->IsShownOnScreen() && now == last ? same + 1 : 0;
            last = now;
        }
    }
};
}

namespace
{
// Whether a new window is sized with a frame that the window manager told
// before: the toolkit keeps the last one it learnt for the next windows, so
// only a process's first windows meet the frame late.
bool FrameKnown()
{
    wxDialog probe(nullptr, wxID_ANY, "probe", wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    return probe.GetSize() != probe.GetClientSize();
}

// This test in a process of its own, on case `which` alone.
void RunAlone(size_t which)
{
    wxExecuteEnv env;
    wxGetEnvMap(&env.env);
    env.env["IRV_FIRST_OPENING"] = std::to_string(which);
    const wxString self = wxStandardPaths::Get().GetExecutablePath();
    wxArrayString out, err;
    const long code =
        wxExecute("\"" + self + "\" --gtest_filter=OnScreenDialogs.TheFirstOpeningIsAsLargeAsTheSecond", out, err,
                  wxEXEC_SYNC | wxEXEC_NOEVENTS, &env);
    std::string said;
    for (const wxString& line : out)
        said += Text(line) + "\n";
    EXPECT_EQ(code, 0) << said;
    EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;
}
}

TEST_F(OnScreenDialogs, TheFirstOpeningIsAsLargeAsTheSecond)
{
    const struct
    {
        const char* Name;
        int Dialog;        // 0 type, 1 unit, 2 hero
        size_t Record;     // the type, or the Axis unit whose first hero is shown
    } cases[] = {
        {"type of long names", 0, 1}, {"type", 0, 0},
        {"unit of a long type", 1, 0}, {"unit", 1, 1},
        {"hero of a long unit", 2, 0}, {"hero", 2, 1},
    };
    // Set in the process that runs one case alone.
    const char* alone = std::getenv("IRV_FIRST_OPENING");
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        if (alone && std::to_string(i) != alone)
            continue;
        SCOPED_TRACE(c.Name);
        wxLogNull noPictures;   // the type pictures are not in the folder
        MakeFrame();
        if (!alone && FrameKnown())
        {
            RunAlone(i);
            continue;
        }
        LoadSave(GrowingSave());
        CAttrDialog* const dialogs[] = {Frame->PTypeDialog, Frame->PUnitDialog, Frame->PHeroDialog};
        CAttrDialog* d = dialogs[c.Dialog];
        ASSERT_FALSE(d->IsShown());
        const auto show = [&] {
            if (c.Dialog == 0)
                ShowType(c.Record);
            else if (c.Dialog == 1)
                Activate(Frame->PUnitListCtrl, IndexOf(Frame->PUnitListCtrl, Built.Sides[0].Units[c.Record].Name));
            else
                Activate(Frame->PHeroListCtrl,
                         IndexOf(Frame->PHeroListCtrl, Built.Sides[0].Units[c.Record].Heroes[0].Name));
            Await(d);
        };
        // Under a window manager the first opening meets decorations not
        // known yet, the case this test is for.
        if (WindowManagerRunning())
        {
            EXPECT_FALSE(FrameKnown());
        }
        show();
        ASSERT_TRUE(d->IsShown());
        const wxSize first = d->GetClientSize();
        const wxSize needed = d->GetSizer()->GetMinSize();
        EXPECT_GE(first.x, needed.x);
        EXPECT_GE(first.y, needed.y);
        // Every control at no less than its minimum size (the Heroes list
        // its four rows, the picture its place), every text whole.
        for (wxWindow* w : d->PArea->GetChildren())
        {
            EXPECT_GE(w->GetSize().x, w->GetEffectiveMinSize().x) << Text(w->GetName());
            EXPECT_GE(w->GetSize().y, w->GetEffectiveMinSize().y) << Text(w->GetName());
        }
        ExpectWhole(d);
        show();
        EXPECT_EQ(d->GetClientSize(), first);
    }
}

namespace
{
// With IRV_SHOTS naming a folder, the screen with the other windows
// hidden as a PNG file of this name in it, for a person to look at; the
// others shown again after.
void SaveScreen(const std::string& name, const std::vector<wxWindow*>& others)
{
    const char* folder = std::getenv("IRV_SHOTS");
    if (!folder)
        return;
    for (wxWindow* w : others)
        w->Hide();
    for (int i = 0; i < 10; ++i)
    {
        RunPending();
        wxMilliSleep(20);
    }
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxImage shot = GrabScreen(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    EXPECT_TRUE(shot.SaveFile(wxString(folder) + "/" + name + ".png", wxBITMAP_TYPE_PNG));
    for (wxWindow* w : others)
        w->Show();
}

// Every shown control of the dialog's attribute area can be brought into
// view: the scroll bars reach each of its corners, and it is whole in view
// where it is not wider or taller than the view less a scroll step; the
// keyboard's focus scrolls to it.
void ExpectReachable(CAttrDialog* d)
{
    SCOPED_TRACE(Text(d->GetName()));
    wxScrolledWindow* area = d->PArea;
    const wxRect view(area->GetClientSize());
    int stepX = 0, stepY = 0;
    area->GetScrollPixelsPerUnit(&stepX, &stepY);
    ASSERT_GT(stepX, 0);
    ASSERT_GT(stepY, 0);
    const auto shown = [area](const wxRect& r) { return wxRect(area->CalcScrolledPosition(r.GetPosition()), r.GetSize()); };
    for (wxWindow* w : area->GetChildren())
    {
        if (!w->IsShown())
            continue;
        const std::string what = Text(w->GetName()) + " \"" + Text(w->GetLabel()).substr(0, 30) + "\"";
        const wxRect at(area->CalcUnscrolledPosition(w->GetPosition()), w->GetSize());
        // Its near corner at the view's, as far as the scroll range goes.
        area->Scroll(at.x / stepX, at.y / stepY);
        RunPending();
        EXPECT_TRUE(view.Contains(shown(at).GetTopLeft())) << what;
        if (at.width + stepX <= view.width && at.height + stepY <= view.height)
        {
            EXPECT_TRUE(view.Contains(shown(at))) << what;
        }
        // Its far corner at the view's.
        area->Scroll((std::max(0, at.GetRight() + 1 - view.width) + stepX - 1) / stepX,
                     (std::max(0, at.GetBottom() + 1 - view.height) + stepY - 1) / stepY);
        RunPending();
        EXPECT_TRUE(view.Contains(shown(at).GetBottomRight())) << what;
    }
    // Focus scrolls to each control that takes it, coming from another one
    // with the view at the far end: whole in view, or its start where it is
    // about as large as the view or larger.
    std::vector<wxWindow*> focusable;
    for (wxWindow* w : area->GetChildren())
        if (w->IsShown() && w->IsEnabled() && w->AcceptsFocus())
            focusable.push_back(w);
    ASSERT_GT(focusable.size(), 1u);
    for (wxWindow* w : focusable)
    {
        const wxRect at(area->CalcUnscrolledPosition(w->GetPosition()), w->GetSize());
        (w == focusable.back() ? focusable.front() : focusable.back())->SetFocus();
        RunPending();
        area->Scroll(area->GetVirtualSize().x / stepX, area->GetVirtualSize().y / stepY);
        w->SetFocus();
        RunPending();
        const wxRect r = shown(at);
        const std::string what = Text(w->GetName()) + " at " + std::to_string(r.x) + "," + std::to_string(r.y);
        EXPECT_TRUE(view.Contains(r.GetTopLeft())) << what;
        if (at.width + stepX <= view.width && at.height + stepY <= view.height)
        {
            EXPECT_TRUE(view.Contains(r)) << what;
        }
    }
    area->Scroll(0, 0);
}
}

TEST_F(OnScreenDialogs, OnWorkAreasSmallerThanADialogEveryControlIsWholeAndReachable)
{
    WritePicture(Dir / "Ironvale/Graphics/Units/pz4.png", 125, 135);
    const wxString imageTip = "This button opens a file dialog where you can select an image file for this type.";
    int sizes = 0;
    for (const wxSize size : {wxSize(800, 600), wxSize(640, 480)})
    {
        SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
        const ReservedEdges edges(size);
        if (WorkArea().GetSize() != size)
            continue;
        ++sizes;
        // The program started on that work area.
        MakeFrame();
        U = Frame->PUnitDialog;
        H = Frame->PHeroDialog;
        LoadSave(LongNamesSave());
        CTypeDialog* t = Frame->PTypeDialog;
        const struct
        {
            const char* Name;
            std::function<void()> Show;
            CAttrDialog* Dialog;
        } cases[] = {
            {"type of long names", [&] { ShowType(1); }, t},
            {"type", [&] { ShowType(0); }, t},
            {"unit of a long type", [&] { ShowUnit(0); }, U},
            {"unit", [&] { ShowUnit(1); }, U},
            {"hero of a long unit", [&] { ShowHero(0, 0); }, H},
            {"hero", [&] { ShowHero(1, 0); }, H},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.Name);
            const bool opening = !c.Dialog->IsShown();
            {
                wxLogNull noPicture;   // inf.png and the hero pictures are not in the folder
                c.Show();
            }
            Await(c.Dialog);
            // A dialog opens on the top left of its attributes, its labels in
            // view, whichever control took the focus.
            if (opening)
            {
                int x = -1, y = -1;
                c.Dialog->PArea->GetViewStart(&x, &y);
                EXPECT_EQ(wxPoint(x, y), wxPoint(0, 0));
            }
            ExpectOnScreen(c.Dialog);
            if (XPlaceAvailable())
            {
                const wxRect outer = OuterFrame(c.Dialog);
                EXPECT_TRUE(XWorkArea().Contains(outer)) << "outer frame at " << outer.x << "," << outer.y << " "
                                                         << outer.width << "x" << outer.height;
            }
            ExpectReachable(c.Dialog);
            std::vector<wxWindow*> others{Frame, t, U, H};
            others.erase(std::find(others.begin(), others.end(), c.Dialog));
            SaveScreen(std::to_string(size.x) + "x" + std::to_string(size.y) + " " + c.Name, others);
        }
        // A name that fits the width its button has is shown whole.
        ShowType(1);
        Await(t);
        EXPECT_EQ(Text(t->PImageButton->GetLabelText()), "pz4.png");
        EXPECT_EQ(TipOf(t->PImageButton), Text(imageTip));
        EXPECT_GE(t->PImageButton->GetSize().x, t->PImageButton->GetBestSize().x);
    }
    if (!sizes)
        GTEST_SKIP() << "no window manager made the work area 800x600 or 640x480";
}
