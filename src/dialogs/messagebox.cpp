#include "messagebox.h"

#include <algorithm>

#include <wx/dcscreen.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/window.h>

#include "screenfit.h"

namespace
{
const char* const Ellipsis = "...";

// What a box's frame, margins and icon take beside its text, in character
// widths of its font: GTK's message box takes about ten.
const int FrameChars = 20;

bool IsBreak(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

wxFont MessageFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}
}

CQuotingMessage& CQuotingMessage::Fixed(const wxString& text)
{
    Parts.push_back({text, false});
    return *this;
}

CQuotingMessage& CQuotingMessage::Quoted(const wxString& record)
{
    Parts.push_back({record, true});
    return *this;
}

wxString CQuotingMessage::Whole() const
{
    wxString all;
    for (const TPart& p : Parts)
        all += p.Text;
    return all;
}

wxString CQuotingMessage::Fit(int room, const std::function<int(const wxString&)>& width) const
{
    std::vector<wxString> shown;
    for (const TPart& p : Parts)
        shown.push_back(p.Text);
    for (size_t k = 0; k < Parts.size(); ++k)
    {
        const wxString& record = Parts[k].Text;
        if (!Parts[k].Record || record.empty())
            continue;
        // The run that ends the text before the record goes on into it, and
        // the one that starts the text after it goes on from it.
        wxString before, after;
        for (size_t j = 0; j < shown.size(); ++j)
            (j < k ? before : after) += j == k ? wxString() : shown[j];
        size_t lead = before.length();
        while (lead > 0 && !IsBreak(before[lead - 1]))
            --lead;
        size_t trail = 0;
        while (trail < after.length() && !IsBreak(after[trail]))
            ++trail;
        const wxString tail = after.Left(trail);
        const wxString text = before.Mid(lead) + record + tail;
        const size_t from = before.length() - lead;   // where the record starts in text
        const size_t to = from + record.length();

        // The first run over the record that is too wide: [start, end).
        size_t start = 0, end = 0;
        for (size_t i = 0; i <= text.length() && !end; ++i)
        {
            if (i < text.length() && !IsBreak(text[i]))
                continue;
            if (i > start && i > from && start < to && width(text.Mid(start, i - start)) > room)
                end = i;
            else
                start = i + 1;
        }
        if (!end)
            continue;
        // As much of the record's part of that run as fits before the
        // ellipsis and the tail.
        size_t keep = std::max(start, from);
        size_t most = std::min(end, to);
        while (keep < most)
        {
            const size_t mid = keep + (most - keep + 1) / 2;
            if (width(text.Mid(start, mid - start) + Ellipsis + tail) <= room)
                keep = mid;
            else
                most = mid - 1;
        }
        shown[k] = record.Left(keep - from) + Ellipsis;
    }
    wxString all;
    for (const wxString& s : shown)
        all += s;
    return all;
}

int MessageTextWidth(const wxString& text)
{
    wxScreenDC dc;
    dc.SetFont(MessageFont());
    return dc.GetTextExtent(text).x;
}

int MessageRoom(wxWindow* parent)
{
    const wxRect area = WorkAreaOf(parent ? parent->GetScreenRect() : wxRect());
    wxScreenDC dc;
    dc.SetFont(MessageFont());
    return area.width - FrameChars * dc.GetCharWidth();
}

int FittedMessageBox(const CQuotingMessage& message, const wxString& caption, long style, wxWindow* parent)
{
    return wxMessageBox(message.Fit(MessageRoom(parent), MessageTextWidth), caption, style, parent);
}
