#include "screenfit.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <wx/control.h>
#include <wx/dcscreen.h>
#include <wx/display.h>

namespace
{
const char* const Ellipsis = "...";

int ToInt(int64_t v)
{
    return int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

// How far a point lies from a rectangle, squared; 0 inside it.
int64_t Distance2(const wxRect& r, int64_t x, int64_t y)
{
    const int64_t dx = x < r.x ? r.x - x : x > r.GetRight() ? x - r.GetRight() : 0;
    const int64_t dy = y < r.y ? r.y - y : y > r.GetBottom() ? y - r.GetBottom() : 0;
    return dx * dx + dy * dy;
}
}

wxRect WorkAreaOf(const wxRect& place)
{
    // In 64 bits: a place read from the settings may lie anywhere.
    const int64_t cx = int64_t(place.x) + std::max(place.width, 0) / 2;
    const int64_t cy = int64_t(place.y) + std::max(place.height, 0) / 2;
    int found = wxDisplay::GetFromPoint(wxPoint(ToInt(cx), ToInt(cy)));
    if (found == wxNOT_FOUND)
    {
        int64_t nearest = INT64_MAX;
        for (unsigned n = 0; n < wxDisplay::GetCount(); ++n)
        {
            const int64_t d = Distance2(wxDisplay(n).GetGeometry(), cx, cy);
            if (d < nearest)
            {
                nearest = d;
                found = int(n);
            }
        }
    }
    const wxDisplay display = found == wxNOT_FOUND ? wxDisplay() : wxDisplay(unsigned(found));
    return display.GetClientArea();
}

wxRect FitToWorkArea(const wxRect& wanted)
{
    const wxRect area = WorkAreaOf(wanted);
    wxRect r;
    r.width = std::clamp(wanted.width, 0, std::max(area.width, 0));
    r.height = std::clamp(wanted.height, 0, std::max(area.height, 0));
    r.x = std::clamp(wanted.x, area.x, area.x + area.width - r.width);
    r.y = std::clamp(wanted.y, area.y, area.y + area.height - r.height);
    return r;
}

wxRect ReadPlace(wxConfigBase* config, const wxString& group, const wxRect& defaults)
{
    const wxString old = config->GetPath();
    config->SetPath(group);
    const auto read = [config](const char* key, int value) {
        long stored = 0;
        if (config->Read(key, &stored) && stored >= INT_MIN && stored <= INT_MAX)
            value = int(stored);
        return value;
    };
    const wxRect r(read("x", defaults.x), read("y", defaults.y), read("w", defaults.width),
                   read("h", defaults.height));
    config->SetPath(old);
    return r;
}

wxString SetCutLabel(wxButton* button, const wxString& whole, const wxString& tip, int room)
{
    wxString shown = whole;
    if (!whole.empty() && button->GetTextExtent(whole).x > room)
    {
        wxScreenDC dc;
        dc.SetFont(button->GetFont());
        shown = wxControl::Ellipsize(whole, dc, wxELLIPSIZE_END, std::max(room, 0),
                                     wxELLIPSIZE_FLAGS_NONE);
        // With no room for a letter, the ellipsis alone still tells of a text.
        if (shown.empty())
            shown = Ellipsis;
    }
    // Shown as it stands: an "&" is no mnemonic.
    if (button->GetLabelText() != shown)
        button->SetLabelText(shown);
    wxString tooltip = tip;
    if (shown != whole)
        tooltip = tip.empty() ? whole : whole + "\n" + tip;
    if (button->GetToolTipText() != tooltip)
        button->SetToolTip(tooltip);
    return shown;
}
