/*
 * Helpers that build the controls used by the main window and the dialogs, plus a log target that
 * feeds a list box. The row builders put a label and a value control on `parent` inside a
 * horizontal sizer. They add the row to the given sizer or else delete it, and the controls stay
 * owned by their parent either way. FitCountLabel sizes a count label for its widest possible
 * value. CLogListBox sends trace messages to a second log and appends every other line to the list
 * box.
 */
#include "irvlutl.h"

#include <algorithm>

#include <wx/debug.h>

wxButton* CreateButton(wxEvtHandler* handler, wxWindow* parent, wxBoxSizer* sizer, int id,
                       wxObjectEventFunction function, const wxString& label,
                       const wxString& tooltip, long style, bool disabled, const wxString& name)
{
    wxButton* pButton = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, style,
                                     wxDefaultValidator, name);
    // If the button pointer is null, wxCHECK makes CreateButton return null before any setup.
    wxCHECK(pButton, nullptr);
    pButton->SetToolTip(tooltip);
    if (disabled)
        pButton->Disable();
    if (sizer)
        sizer->Add(pButton, 0, sizer->GetOrientation() == wxVERTICAL ? wxTOP : wxLEFT, 10);
    if (function)
        handler->Connect(pButton->GetId(), wxEVT_COMMAND_BUTTON_CLICKED, function);
    else
        pButton->Hide();
    return pButton;
}

wxStaticText* CreateStaticTextRow(wxWindow* parent, wxSizer* sizer, int id,
                                  const wxString& value, const wxString& label,
                                  const wxString& tooltip, long style, bool disabled)
{
    wxBoxSizer* pHorSizer = new wxBoxSizer(wxHORIZONTAL);
    wxCHECK(pHorSizer, nullptr);
    wxStaticText* pStaticText = new wxStaticText(parent, -1, label);
    wxCHECK(pStaticText, nullptr);
    pHorSizer->Add(pStaticText, 0, 0, 0);
    // The second static text, carrying the id, style and tooltip, is the one returned; the label
    // before it has id -1.
    pStaticText = new wxStaticText(parent, id, value, wxDefaultPosition, wxDefaultSize, style);
    wxCHECK(pStaticText, nullptr);
    pStaticText->SetToolTip(tooltip);
    if (disabled)
        pStaticText->Disable();
    pHorSizer->Add(pStaticText, 0, 0, 0);
    if (sizer)
        sizer->Add(pHorSizer, 0, 0, 0);
    else
        delete pHorSizer;   // the controls stay with their parent
    return pStaticText;
}

wxTextCtrl* CreateTextCtrlRow(wxWindow* parent, wxSizer* sizer, int id,
                              const wxString& text, const wxString& label,
                              const wxValidator& validator, const wxString& tooltip,
                              bool disabled)
{
    wxBoxSizer* pHorSizer = new wxBoxSizer(wxHORIZONTAL);
    wxCHECK(pHorSizer, nullptr);
    wxStaticText* pStaticText = new wxStaticText(parent, -1, label);
    wxCHECK(pStaticText, nullptr);
    pHorSizer->Add(pStaticText, 0, 0, 0);
    wxTextCtrl* pTextCtrl = new wxTextCtrl(parent, id, text, wxDefaultPosition, wxDefaultSize,
                                           0, validator);
    wxCHECK(pTextCtrl, nullptr);
    pTextCtrl->SetToolTip(tooltip);
    if (disabled)
        pTextCtrl->Disable();
    // Proportion 1 lets the text control take the row's spare width; the row itself expands across
    // `sizer`.
    pHorSizer->Add(pTextCtrl, 1, 0, 0);
    if (sizer)
        sizer->Add(pHorSizer, 0, wxEXPAND, 0);
    else
        delete pHorSizer;
    return pTextCtrl;
}

void FitCountLabel(wxStaticText* label, const wxString& format)
{
    // Ten digits, as in 4294967295, each the font's widest.
    wxString widest;
    int width = -1;
    // Each digit repeated ten times is tried; for example, format "Heroes:%u" with digit 8 gives
    // "Heroes:8888888888". The widest text is kept, and on a tie the earlier digit wins.
    for (wxChar digit = '0'; digit <= '9'; ++digit)
    {
        wxString text(format);
        text.Replace("%u", wxString(digit, 10));
        const int w = label->GetTextExtent(text).x;
        if (w > width)
        {
            width = w;
            widest = text;
        }
    }
    const wxString shown = label->GetLabel();
    // The widest text is set only long enough to measure its best size; the label shown before is
    // then put back.
    label->SetLabel(widest);
    const wxSize needed = label->GetBestSize();
    label->SetLabel(shown);
    const wxSize made = label->GetMinSize();
    // Each dimension keeps the larger of the minimum it was made with and the measured need; for
    // example, made (40,-1) and needed (95,15) give (95,15).
    label->SetMinSize(wxSize(std::max(made.x, needed.x), std::max(made.y, needed.y)));
}

wxBoxSizer* CreateLabelRow(wxWindow* parent, const wxString& label)
{
    wxBoxSizer* pHorSizer = new wxBoxSizer(wxHORIZONTAL);
    wxCHECK(pHorSizer, nullptr);
    wxStaticText* pStaticText = new wxStaticText(parent, -1, label);
    // If the label cannot be made, the empty row is still returned.
    wxCHECK(pStaticText, pHorSizer);
    pHorSizer->Add(pStaticText, 0, 0, 0);
    return pHorSizer;
}

void CLogListBox::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info)
{
    // Trace lines never reach the list box; with no trace log they are dropped.
    if (level == wxLOG_Trace)
    {
        if (PTraceLog)
            PTraceLog->LogRecord(level, msg, info);
        return;
    }
    // The base adds the time stamp and passes the line to DoLogText.
    wxLog::DoLogRecord(level, msg, info);
}

void CLogListBox::DoLogText(const wxString& msg)
{
    PListBox->Append(msg);
    // The newly appended last line becomes the first visible one, which keeps the newest line in
    // view.
    PListBox->SetFirstItem(int(PListBox->GetCount()) - 1);
}
