#include "dialogfixture.h"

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
