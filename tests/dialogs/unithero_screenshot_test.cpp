// Not a check: with IRV_DEMO naming a folder made by irv_make_demo and
// IRV_SCREENSHOT naming a PNG file, shows the unit dialog and the hero
// dialog side by side on the demo save and writes that part of the screen
// to the file, for a person to look at.
#include "dialogfixture.h"

#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/utils.h>

TEST_F(DialogTest, ScreenshotOfTheUnitAndHeroDialogs)
{
    const char* demo = std::getenv("IRV_DEMO");
    const char* shot = std::getenv("IRV_SCREENSHOT");
    if (!demo || !shot)
        GTEST_SKIP() << "IRV_DEMO and IRV_SCREENSHOT not set";
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    (*App)->MainFolder = wxString(demo) + "/Ironvale";
    MakeFrame();
    ASSERT_FALSE(Open(wxString(demo) + "/demo.irvx"));
    const char* unit = std::getenv("IRV_UNIT");
    const long item = Frame->PUnitListCtrl->FindItem(-1, unit ? unit : "Kampfgruppe 7");
    ASSERT_GE(item, 0);
    Activate(Frame->PUnitListCtrl, item);
    CUnitDialog* u = Frame->PUnitDialog;
    CHeroDialog* h = Frame->PHeroDialog;
    // The unit's first hero, through the dialog's own list.
    ASSERT_GT(u->PHeroListCtrl->GetItemCount(), 0);
    Activate(u->PHeroListCtrl, 0);
    RunPending();
    ASSERT_TRUE(h->IsShown());
    u->Move(0, 0);
    h->Move(u->GetRect().GetRight() + 20, 0);
    for (int i = 0; i < 20; ++i)
    {
        RunPending();
        wxMilliSleep(20);
    }
    const wxRect r = u->GetScreenRect().Union(h->GetScreenRect());
    wxScreenDC screen;
    wxBitmap bitmap(r.width, r.height);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    dc.SelectObject(wxNullBitmap);
    EXPECT_TRUE(bitmap.SaveFile(shot, wxBITMAP_TYPE_PNG));
}
