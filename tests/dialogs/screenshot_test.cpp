// Not a check: with IRV_DEMO naming a folder made by irv_make_demo and
// IRV_SCREENSHOT naming a PNG file, shows the type dialog on the demo save
// and writes the screen to that file, for a person to look at.
#include "dialogfixture.h"

#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/utils.h>

TEST_F(DialogTest, ScreenshotOfTheTypeDialog)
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
    const char* type = std::getenv("IRV_TYPE");
    const long item = Frame->PTypeListCtrl->FindItem(-1, type ? type : "Panzer IV");
    ASSERT_GE(item, 0);
    Activate(Frame->PTypeListCtrl, item);
    for (int i = 0; i < 20; ++i)
    {
        RunPending();
        wxMilliSleep(20);
    }
    const wxRect r = Frame->PTypeDialog->GetScreenRect();
    wxScreenDC screen;
    wxBitmap bitmap(r.width, r.height);
    wxMemoryDC dc(bitmap);
    dc.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    dc.SelectObject(wxNullBitmap);
    EXPECT_TRUE(bitmap.SaveFile(shot, wxBITMAP_TYPE_PNG));
}
