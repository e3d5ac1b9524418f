// The main window's buttons, the Esc key and closing.
#include "editor.h"

#include <wx/msgdlg.h>

// Open passes null so the file selector asks; Save passes Path, which SaveFile sends to the
// selector when it is empty. Exit and Cancel close without forcing, so OnClose may veto.
void CEditorFrame::OnButton(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case wxID_OPEN:
        OpenFile(nullptr);
        break;
    case wxID_SAVE:
        SaveFile(&Path);
        break;
    case wxID_SAVEAS:
        SaveFile(nullptr);
        break;
    case wxID_EXIT:
    case wxID_CANCEL:
        Close(false);
        break;
    default:
        event.Skip();
        break;
    }
}

void CEditorFrame::OnCharHook(wxKeyEvent& event)
{
    // Only a bare Esc, with no modifier held, acts as the Cancel button and so asks to close;
    // every other key goes on to default handling.
    if (!event.AltDown() && !event.ControlDown() && !event.ShiftDown() && !event.MetaDown() &&
        event.GetKeyCode() == WXK_ESCAPE)
    {
        wxCommandEvent cancel(wxEVT_COMMAND_BUTTON_CLICKED, wxID_CANCEL);
        OnButton(cancel);
        return;
    }
    event.Skip();
}

void CEditorFrame::OnClose(wxCloseEvent& event)
{
    // QuerySave is true when the user cancelled or the save failed; a close that cannot be vetoed
    // destroys the window even then.
    if (QuerySave() && event.CanVeto())
    {
        event.Veto();
        return;
    }
    Destroy();
}

void CEditorFrame::OnMove(wxMoveEvent& event)
{
    event.Skip();
}

void CEditorFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

bool CEditorFrame::QuerySave()
{
    if (PSaveButton && PSaveButton->IsEnabled())
    {
        const int answer = wxMessageBox(
            "Changes have been made, do you want to save?\r\n"
            "If you click the 'no' button, all changes will be discarded.\r\n"
            "If you click the 'yes' button, all changes will be saved.\r\n"
            "If you click the 'cancel' button, the current action will be cancelled.",
            "Data has changed", wxYES_NO | wxCANCEL | wxICON_QUESTION);
        if (answer == wxYES)
        {
            // SaveFile returns true when saving failed or was cancelled, so the action is
            // abandoned and the changes stay.
            if (SaveFile(&Path))
                return true;
        }
        else if (answer == wxCANCEL)
            return true;
    }
    // Reached on No, a successful save, or nothing unsaved.
    Path.clear();
    SetStatusText("File closed");
    return false;
}
