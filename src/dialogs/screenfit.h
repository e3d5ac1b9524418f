// Windows kept whole on the display: the work area a place lies on, a place
// moved inside it, a place read from the settings, a place held when a
// window manager first shows the window, and a button's text cut to the room
// it has. Shared by the main window and the dialogs.
#pragma once

#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/dc.h>
#include <wx/dynarray.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/toplevel.h>

// The work areas (each display less its task bars and docks) of all
// displays, in the toolkit's order.
std::vector<wxRect> WorkAreas();

// The work area of `areas` that holds the centre of `place`, or the one
// nearest to it when none does; an empty rectangle when there is none.
wxRect WorkAreaOf(const wxRect& place, const std::vector<wxRect>& areas);
wxRect WorkAreaOf(const wxRect& place);

// `wanted` as it is when it lies whole inside the work areas taken
// together, even spread over several. Otherwise made no wider and no taller
// than the work area of its display (WorkAreaOf) and then moved, as little
// as it must, inside that work area. A negative width or height counts as 0.
wxRect FitToWorkArea(const wxRect& wanted, const std::vector<wxRect>& areas);
wxRect FitToWorkArea(const wxRect& wanted);

// Tells the moves the program asks of a window (its SetSize, Move,
// SetClientSize and the like are under way) from those the window system
// reports. Under a window manager a report may come late, of a place the
// window has already left for one the program asked for since.
class CPlaceAsker
{
public:
    bool Asking() const { return Depth > 0; }

protected:
    int Depth = 0;
};

// A top-level window of kind TWindow that knows when the program moves it.
template <class TWindow>
class TPlaceAskingWindow : public TWindow, public CPlaceAsker
{
public:
    using TWindow::TWindow;

protected:
    void DoSetSize(int x, int y, int width, int height, int flags) override
    {
        ++Depth;
        TWindow::DoSetSize(x, y, width, height, flags);
        --Depth;
    }
};

// From now on, each time `window` comes on screen it is put back at the
// place it was given while hidden; the first time at `first()` instead,
// when given. A window manager may place a window as it likes when it shows
// it, and honours a move asked for after that. Decorations that first show
// then (their sizes are not known before) add to the window's minimum size,
// which holds its client area, and the window is fitted to the work area
// with them. A place the window system reports counts once the window stood
// where the program last asked it to be (the user moved it since); until
// then the program's place counts, whatever earlier places are reported;
// under a manager that never puts it exactly where asked, for as long as it
// is shown.
// `movesAtOnce`: the window system moves a window before a move returns
// (see Platform::MovesTakeEffectAtOnce).
void HoldPlaceWhenShown(wxTopLevelWindow* window, const CPlaceAsker& asker, bool movesAtOnce,
                        std::function<wxPoint()> first = {});
template <class TWindow>
void HoldPlaceWhenShown(TPlaceAskingWindow<TWindow>* window, bool movesAtOnce, std::function<wxPoint()> first = {})
{
    HoldPlaceWhenShown(window, *window, movesAtOnce, std::move(first));
}

// x, y, w and h of a settings group; a key that is missing, not a whole
// number or beyond an int's range gives the value of `defaults`.
wxRect ReadPlace(wxConfigBase* config, const wxString& group, const wxRect& defaults);

// A text measured once on a DC with its font: the width of each of its
// starts (Starts[i] of the first i + 1 characters), of the whole and of
// the ellipsis, so that it can be cut to any room without measuring again.
struct TMeasuredText
{
    wxString Text;
    wxArrayInt Starts;
    int Width = 0;
    int Dots = 0;
};
TMeasuredText MeasureText(wxDC& dc, const wxString& text);

// What the text shows in `room` pixels: the whole text when it fits, else
// its longest start that fits with an ellipsis after it, or the ellipsis
// alone. CutWidth is its width from the measures; CutText makes the text,
// measuring its last candidate on `dc` so that it never exceeds the room.
int CutWidth(const TMeasuredText& text, int room);
wxString CutText(wxDC& dc, const TMeasuredText& text, int room);

// Shows `shown` on the button as it stands ("&" too); when it is not
// `whole`, the tooltip holds the whole text, then `tip`, else `tip` alone.
void ShowCutLabel(wxButton* button, const wxString& whole, const wxString& shown, const wxString& tip);

