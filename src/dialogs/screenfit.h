// Windows kept whole on the display: the work area a place lies on, a place
// moved inside it, a place read from the settings, a place held when a
// window manager first shows the window, and a button's text cut to the room
// it has. Shared by the main window and the dialogs.
#pragma once

#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/confbase.h>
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

// From now on, each time `window` comes on screen it is put back at the
// place it was given while hidden; the first time at `first()` instead,
// when given. A window manager may place a window as it likes when it shows
// it, and honours a move asked for after that. Decorations that first show
// then (their sizes are not known before) add to the window's minimum size,
// which holds its client area, and the window is fitted to the work area
// with them.
void HoldPlaceWhenShown(wxTopLevelWindow* window, std::function<wxPoint()> first = {});

// x, y, w and h of a settings group; a key that is missing, not a whole
// number or beyond an int's range gives the value of `defaults`.
wxRect ReadPlace(wxConfigBase* config, const wxString& group, const wxRect& defaults);

// Shows `whole` on the button as it stands ("&" too), cut with an ellipsis
// at its end when its text is wider than `room` pixels; a cut label's
// tooltip holds the whole text, then `tip`, an uncut one's `tip` alone.
// Returns the text the button shows.
wxString SetCutLabel(wxButton* button, const wxString& whole, const wxString& tip, int room);
