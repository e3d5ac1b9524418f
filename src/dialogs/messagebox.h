// Message boxes that fit the work area of their display. A box that quotes
// a record's text shows it whole where it fits and cut with an ellipsis where
// it does not; the rest of the box's text stands as it is.
//
// A box breaks its lines at blanks and line ends only: what lies between two
// of them is one run, and the widest run sets the box's width. Each record
// text is cut, where it must be, at the first run of it that is too wide.
#pragma once

#include <functional>
#include <vector>

#include <wx/string.h>

class wxWindow;

// A message made of fixed texts and quoted record texts, in order.
class CQuotingMessage
{
public:
    CQuotingMessage& Fixed(const wxString& text);
    CQuotingMessage& Quoted(const wxString& record);

    // The message with every record text whole.
    wxString Whole() const;
    // The message with each record text whole, or cut and ended with "..."
    // so that no run that holds a part of it is wider than `room` pixels as
    // `width` measures them; with nothing left of it, "..." alone.
    wxString Fit(int room, const std::function<int(const wxString&)>& width) const;

private:
    struct TPart
    {
        wxString Text;
        bool Record;
    };
    std::vector<TPart> Parts;
};

// The widest run, in pixels, that a message box shown over `parent` (over
// the first display for none) can hold inside the work area of its display:
// that area's width less room for the box's frame, margins and icon.
int MessageRoom(wxWindow* parent);

// The width of a message box's text, in pixels, in the font of message boxes.
int MessageTextWidth(const wxString& text);

// wxMessageBox with the message fitted into MessageRoom(parent).
int FittedMessageBox(const CQuotingMessage& message, const wxString& caption, long style, wxWindow* parent);
