// Where top-level windows really are, as the X server tells: their outer
// frames (a window manager's decorations included), the work area, whether
// a window manager runs, a window found by its title, a close request from
// outside the program, as a window manager's close box sends it, and a key
// pressed in a window. For tests of what the user sees,
// not of what the toolkit believes. Needs wxGTK on an X11 display;
// elsewhere XPlaceAvailable() is false and the rest tells nothing.
#pragma once

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/toplevel.h>

bool XPlaceAvailable();

// A window manager has taken the display (it names its check window on the
// root window).
bool WindowManagerRunning();

// The work area of the current desktop as the window manager announces it
// (_NET_WORKAREA), or the whole screen when none does.
wxRect XWorkArea();

// The outer frame of a shown top-level window in root coordinates: the
// manager's frame window that holds it, or the window itself when nothing
// holds it. An empty rectangle while the window is not on screen.
wxRect OuterFrame(wxTopLevelWindow* window);

// Handles the toolkit's events until the window is on screen, managed when
// a manager runs, and its outer frame has stayed put over several looks
// where the toolkit believes it to be.
// False when that does not happen within a few seconds.
bool WaitUntilPlaced(wxTopLevelWindow* window);

// The screen's rectangle r as the X server holds it now (the toolkit's
// screen DC keeps showing its first picture); black without X11.
wxImage GrabScreen(const wxRect& r);
// Under a window manager, WaitUntilPlaced, a failure of the test where it
// is false; nothing without one.
void WaitForWindowManager(wxTopLevelWindow* window);

// Moves the window's outer frame to `at` as the user does: through the
// window manager (_NET_MOVERESIZE_WINDOW, as a pager asks) when one runs,
// else on the X server itself. The toolkit hears of it as it hears of a
// user's move; its events are not handled here.
void MoveFromOutside(wxTopLevelWindow* window, wxPoint at);

// Tells the window, as a window manager does when it has moved the window's
// frame, that its outer frame stands at `at` (a synthetic ConfigureNotify,
// ICCCM 4.1.5), whether or not it does; sent before this returns.
void ReportPlace(wxTopLevelWindow* window, wxPoint at);

// Asks for the window to be closed as a window manager's close box does:
// through the manager (_NET_CLOSE_WINDOW) when one runs, else with the
// WM_DELETE_WINDOW message a manager would send. The toolkit's events are
// not handled here.
void CloseFromOutside(wxTopLevelWindow* window);

// A shown window found by its title, which need not be one of the toolkit's
// own (a native message box): its outer frame, its own window inside that,
// and the least size it asked the window manager for (0 x 0: none). Id 0
// when no such window is on screen.
struct ShownWindow
{
    unsigned long Id = 0;
    wxRect Frame;
    wxRect Client;
    wxSize Least;
};
// This process's own: another on the same display may show the same title.
ShownWindow FindShownWindow(const wxString& title);

// Gives the window the keyboard focus and presses the key there, as a user
// does; false when that cannot be done.
bool PressKeyIn(const ShownWindow& window, int keyCode);
// Asks the window to close, as its close box does: a message box answers
// as to Cancel. Goes to that window alone, wherever the focus is.
void CloseShownWindow(const ShownWindow& window);
