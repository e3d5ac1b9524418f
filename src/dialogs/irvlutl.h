// Controls made one way for the main window and the dialogs.
#pragma once

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/validate.h>

// Sizer flags of the toolkit's different kinds (stretch, alignment, border
// sides) joined into the int a sizer takes: a plain | between two of these
// enumerations is deprecated.
template <class... Flags>
constexpr int SizerFlags(Flags... flags)
{
    return (0 | ... | static_cast<int>(flags));
}

// A push button with its tooltip, optionally disabled, added to the sizer
// when one is given (border 10 on top in a column, at the left in a row),
// its click connected to `function` on `handler`, or hidden without one;
// `name` is its window name.
wxButton* CreateButton(wxEvtHandler* handler, wxWindow* parent, wxBoxSizer* sizer, int id,
                       wxObjectEventFunction function, const wxString& label,
                       const wxString& tooltip, long style, bool disabled,
                       const wxString& name = wxASCII_STR(wxButtonNameStr));

// A label and a value text in a row; the row goes into `sizer` when given.
wxStaticText* CreateStaticTextRow(wxWindow* parent, wxSizer* sizer, int id,
                                  const wxString& value, const wxString& label,
                                  const wxString& tooltip, long style, bool disabled);

// A label and a text control taking the row's spare width.
wxTextCtrl* CreateTextCtrlRow(wxWindow* parent, wxSizer* sizer, int id,
                              const wxString& text, const wxString& label,
                              const wxValidator& validator, const wxString& tooltip,
                              bool disabled);

// Gives a label that shows a count through `format` ("Heroes:%u") the room
// of the widest count a 32-bit number can hold, or the size it was made
// with when that is larger; its size then holds whatever count it shows.
void FitCountLabel(wxStaticText* label, const wxString& format);

// A row holding one label; the caller places it.
wxBoxSizer* CreateLabelRow(wxWindow* parent, const wxString& label);

// A log target that appends each line to a list box and keeps the newest in
// view; trace messages go to a second target when there is one.
class CLogListBox : public wxLog
{
public:
    explicit CLogListBox(wxListBox* listBox, wxLog* traceLog = nullptr)
        : PListBox(listBox), PTraceLog(traceLog)
    {
    }

    wxListBox* PListBox;   // not owned
    wxLog* PTraceLog;      // not owned, may be null

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg,
                     const wxLogRecordInfo& info) override;
    void DoLogText(const wxString& msg) override;
};
