// Windows kept whole on the display: the work area a place lies on, a place
// moved inside it, a place read from the settings, and a button's text cut
// to the room it has. Shared by the main window and the dialogs.
#pragma once

#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// The work area (the display less its task bars and docks) of the display
// that holds the centre of `place`, or of the display nearest to it when
// none does.
wxRect WorkAreaOf(const wxRect& place);

// `wanted` made no wider and no taller than the work area of its display
// and then moved, as little as it must, inside that work area. A negative
// width or height counts as 0.
wxRect FitToWorkArea(const wxRect& wanted);

// x, y, w and h of a settings group; a key that is missing, not a whole
// number or beyond an int's range gives the value of `defaults`.
wxRect ReadPlace(wxConfigBase* config, const wxString& group, const wxRect& defaults);

// Shows `whole` on the button as it stands ("&" too), cut with an ellipsis
// at its end when its text is wider than `room` pixels; a cut label's
// tooltip holds the whole text, then `tip`, an uncut one's `tip` alone.
// Returns the text the button shows.
wxString SetCutLabel(wxButton* button, const wxString& whole, const wxString& tip, int room);
