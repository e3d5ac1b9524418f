#include "screenfit.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

namespace
{
const char* const Ellipsis = "...";

// How far a point lies from a rectangle, squared; 0 inside it. In double:
// the square of a distance between 64-bit coordinates overflows any integer.
double Distance2(const wxRect& r, int64_t x, int64_t y)
{
    const int64_t right = int64_t(r.x) + r.width - 1, bottom = int64_t(r.y) + r.height - 1;
    const double dx = double(x < r.x ? r.x - x : x > right ? x - right : 0);
    const double dy = double(y < r.y ? r.y - y : y > bottom ? y - bottom : 0);
    return dx * dx + dy * dy;
}

// A rectangle's edges in 64 bits: x + width may pass an int's end.
struct TSpan
{
    int64_t Left, Top, Right, Bottom;   // right and bottom exclusive

    explicit TSpan(const wxRect& r)
        : Left(r.x), Top(r.y), Right(int64_t(r.x) + std::max(r.width, 0)),
          Bottom(int64_t(r.y) + std::max(r.height, 0))
    {
    }
    bool Holds(int64_t x, int64_t y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

// True when every pixel of `r` lies in one of `areas`; a rectangle without
// pixels when its corner does. The areas' edges cut `r` into cells that
// each lie wholly inside or outside any area, so one corner tells per cell.
bool Covered(const wxRect& r, const std::vector<wxRect>& areas)
{
    const TSpan s(r);
    std::vector<TSpan> spans;
    for (const wxRect& a : areas)
        spans.emplace_back(a);
    const auto inAny = [&spans](int64_t x, int64_t y) {
        return std::any_of(spans.begin(), spans.end(), [x, y](const TSpan& a) { return a.Holds(x, y); });
    };
    if (s.Left == s.Right || s.Top == s.Bottom)
        return inAny(s.Left, s.Top);
    std::vector<int64_t> xs{s.Left, s.Right}, ys{s.Top, s.Bottom};
    for (const TSpan& a : spans)
    {
        for (int64_t x : {a.Left, a.Right})
            if (x > s.Left && x < s.Right)
                xs.push_back(x);
        for (int64_t y : {a.Top, a.Bottom})
            if (y > s.Top && y < s.Bottom)
                ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j)
            if (xs[i] < xs[i + 1] && ys[j] < ys[j + 1] && !inAny(xs[i], ys[j]))
                return false;
    return true;
}
}

namespace
{
// What the client area must hold: the window's sizer's minimum, or that of
// the one window it holds besides its status bar.
wxSize ContentsMin(wxWindow* window)
{
    if (wxSizer* sizer = window->GetSizer())
        return sizer->GetMinSize();
    wxWindow* only = nullptr;
    for (wxWindow* child : window->GetChildren())
    {
        if (child->IsTopLevel() || wxDynamicCast(child, wxStatusBar))
            continue;
        if (only)
            return wxSize();
        only = child;
    }
    return only ? only->GetEffectiveMinSize() : wxSize();
}
}

std::vector<wxRect> WorkAreas()
{
    std::vector<wxRect> areas;
    for (unsigned n = 0; n < wxDisplay::GetCount(); ++n)
        areas.push_back(wxDisplay(n).GetClientArea());
    if (areas.empty())
        areas.push_back(wxDisplay().GetClientArea());
    return areas;
}

wxRect WorkAreaOf(const wxRect& place, const std::vector<wxRect>& areas)
{
    // In 64 bits: a place read from the settings may lie anywhere.
    const int64_t cx = int64_t(place.x) + std::max(place.width, 0) / 2;
    const int64_t cy = int64_t(place.y) + std::max(place.height, 0) / 2;
    const wxRect* found = nullptr;
    double nearest = 0;
    for (const wxRect& a : areas)
    {
        const double d = Distance2(a, cx, cy);
        if (!found || d < nearest)
        {
            nearest = d;
            found = &a;
        }
    }
    return found ? *found : wxRect();
}

wxRect WorkAreaOf(const wxRect& place)
{
    return WorkAreaOf(place, WorkAreas());
}

wxRect FitToWorkArea(const wxRect& wanted, const std::vector<wxRect>& areas)
{
    wxRect r(wanted.GetPosition(), wxSize(std::max(wanted.width, 0), std::max(wanted.height, 0)));
    if (areas.empty() || Covered(r, areas))
        return r;
    const wxRect area = WorkAreaOf(wanted, areas);
    r.width = std::min(r.width, std::max(area.width, 0));
    r.height = std::min(r.height, std::max(area.height, 0));
    r.x = std::clamp(wanted.x, area.x, area.x + area.width - r.width);
    r.y = std::clamp(wanted.y, area.y, area.y + area.height - r.height);
    return r;
}

wxRect FitToWorkArea(const wxRect& wanted)
{
    return FitToWorkArea(wanted, WorkAreas());
}

void HoldPlaceWhenShown(wxTopLevelWindow* window, const CPlaceAsker& asker, bool movesAtOnce,
                        std::function<wxPoint()> first)
{
    // What the manager does between Show and the window's coming on screen
    // is not taken.
    struct THeld
    {
        // The place last given while hidden; once on screen, where it is
        // meant to be.
        wxRect Place;
        wxSize Border;   // the decorations' and bars' share of the size
        bool Placed = false;
        // It stood where the program last asked it to be: since then the
        // places the window system reports are where the user put it.
        bool Arrived = false;
        std::function<wxPoint()> First;
    };
    auto held = std::make_shared<THeld>();
    held->First = std::move(first);
    held->Place = window->GetRect();
    const CPlaceAsker* asking = &asker;
    const auto note = [window, held, asking, movesAtOnce](bool moved) {
        if (!window->IsShown())
        {
            held->Place = window->GetRect();
            return;
        }
        if (!held->Placed)
            return;
        THeld& h = *held;
        const wxRect now = window->GetRect();
        if (asking->Asking() && moved)
        {
            // Where a window manager puts it later, after reporting where
            // it was before.
            h.Arrived = movesAtOnce;
            h.Place = now;
        }
        else if (asking->Asking())
        {
            // A new size at the place it is meant to be at.
            h.Place.SetSize(now.GetSize());
        }
        else if (h.Arrived || (moved && now.GetPosition() == h.Place.GetPosition()))
        {
            h.Arrived = true;
            h.Place = now;
        }
    };
    window->Bind(wxEVT_MOVE, [note](wxMoveEvent& event) {
        note(true);
        event.Skip();
    });
    window->Bind(wxEVT_SIZE, [window, held, note](wxSizeEvent& event) {
        note(false);
        event.Skip();
        const wxSize border = window->GetSize() - window->GetClientSize();
        const bool bordered = border != held->Border;
        held->Border = border;
        if (!held->Placed)
            return;
        // The decorations are known once the window is on screen: the
        // minimum grows by them where it held the contents before, and the
        // window, larger by them, stays whole inside the work area, which
        // wins over the minimum. What stands meanwhile may be the manager's
        // first place and size, reported late: the place asked for counts.
        const wxSize least = window->GetMinSize();
        wxSize needed = least;
        needed.IncTo(window->ClientToWindowSize(ContentsMin(window)));
        needed.DecTo(WorkAreaOf(held->Place).GetSize());
        if (needed != least)
            window->SetMinSize(needed);
        else if (!bordered)
            return;
        wxRect r = held->Place;
        r.width = std::max(r.width, needed.x);
        r.height = std::max(r.height, needed.y);
        held->Place = FitToWorkArea(r);
        window->SetSize(held->Place);
    });
    window->Bind(wxEVT_SHOW, [window, held, note](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown())
        {
            if (!held->Placed)
                held->Place = window->GetRect();
            held->Placed = held->Arrived = false;
            return;
        }
        wxRect place = held->Place;
        if (held->First)
        {
            place.SetPosition(held->First());
            held->First = nullptr;
        }
        place = FitToWorkArea(place);
        held->Place = place;
        held->Placed = true;
        // The toolkit asks for no move to where it believes the window is,
        // and it may not have heard yet where the manager put it: a step
        // aside first makes both moves go out.
        window->Move(place.GetPosition() + wxPoint(1, 0));
        window->SetSize(place);
    });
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

TMeasuredText MeasureText(wxDC& dc, const wxString& text)
{
    TMeasuredText m;
    m.Text = text;
    if (!text.empty())
    {
        dc.GetPartialTextExtents(text, m.Starts);
        m.Width = dc.GetTextExtent(text).x;
    }
    m.Dots = dc.GetTextExtent(Ellipsis).x;
    return m;
}

namespace
{
// How many characters of the text fit in the room before an ellipsis.
size_t StartThatFits(const TMeasuredText& m, int room)
{
    const int letters = room - m.Dots;
    return size_t(std::upper_bound(m.Starts.begin(), m.Starts.end(), letters) - m.Starts.begin());
}
}

int CutWidth(const TMeasuredText& m, int room)
{
    if (m.Text.empty() || m.Width <= room)
        return m.Width;
    const size_t n = StartThatFits(m, room);
    return (n ? m.Starts[n - 1] : 0) + m.Dots;
}

wxString CutText(wxDC& dc, const TMeasuredText& m, int room)
{
    if (m.Text.empty() || m.Width <= room)
        return m.Text;
    // The starts' widths may round apart from the cut text's own.
    size_t n = StartThatFits(m, room);
    while (n > 0 && dc.GetTextExtent(m.Text.Left(n) + Ellipsis).x > room)
        --n;
    // With no room for a letter, the ellipsis alone still tells of a text.
    return m.Text.Left(n) + Ellipsis;
}

void ShowCutLabel(wxButton* button, const wxString& whole, const wxString& shown, const wxString& tip)
{
    // Shown as it stands: an "&" is no mnemonic.
    if (button->GetLabelText() != shown)
        button->SetLabelText(shown);
    wxString tooltip = tip;
    if (shown != whole)
        tooltip = tip.empty() ? whole : whole + "\n" + tip;
    if (button->GetToolTipText() != tooltip)
        button->SetToolTip(tooltip);
}
