// The attribute dialogs under test: the main window's fixture with a save
// loaded, and clicks and keys as a user gives them.
#pragma once

#include "appfixture.h"

#include <wx/button.h>

// Clicks an enabled, shown button: its click event from the button itself.
void Click(wxButton* button);
// Sends a key to the dialog as its character hook sees it (Esc, Enter).
void SendHookKey(wxWindow* win, int keyCode);

class DialogTest : public FrameTest
{
protected:
    // Writes the save and opens it.
    void LoadSave(const sb::Save& save);
    // Activates the Types entry of the builder's type i.
    void ShowType(size_t i);

    sb::Built Built;
};
