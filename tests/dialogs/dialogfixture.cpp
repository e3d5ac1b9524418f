#include "dialogfixture.h"

#include <wx/image.h>

void Click(wxButton* button)
{
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsEnabled()) << Text(button->GetLabel());
    EXPECT_TRUE(button->IsShown()) << Text(button->GetLabel());
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

void SendHookKey(wxWindow* win, int keyCode)
{
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = keyCode;
    event.SetEventObject(win);
    win->GetEventHandler()->ProcessEvent(event);
}

void DialogTest::LoadSave(const sb::Save& save)
{
    Built = sb::Build(save);
    ASSERT_FALSE(Open(WriteSave(Built)));
}

void DialogTest::ShowType(size_t i)
{
    ASSERT_LT(i, Built.Types.size());
    const long item = IndexOf(Frame->PTypeListCtrl, Built.Types[i].Id);
    ASSERT_GE(item, 0);
    Activate(Frame->PTypeListCtrl, item);
}

void WritePicture(const wxString& path, int w, int h)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y), 200);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << Text(path);
}

wxString DialogTest::UseGameFolder()
{
    const wxString game = Dir / "Ironvale";
    const wxString units = game + "/Graphics/Units";
    EXPECT_TRUE(wxFileName::Mkdir(units, 0755, wxPATH_MKDIR_FULL));
    EXPECT_TRUE(wxFileName::Mkdir(game + "/UI/Heroes", 0755, wxPATH_MKDIR_FULL));
    WritePicture(units + "/tiger.png", 200, 300);
    WritePicture(units + "/sherman.png", 100, 80);
    WritePicture(units + "/odd.png", 125, 135);
    WriteFileBytes(units + "/broken.png", sb::Bytes(64, 0x5a));
    (*App)->MainFolder = game;
    MakeFrame();
    return units;
}
