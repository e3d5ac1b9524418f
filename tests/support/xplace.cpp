/*
 * Test support that places, moves, closes and inspects top-level windows under X11 from outside
 * the toolkit, talking Xlib directly over one extra display connection opened on first use.
 * Private helpers read 32-bit window properties, climb to the window just under the root, search
 * the tree by title and owning process, and measure rectangles in root coordinates. The public
 * functions build on these to read the work area and frame, send window-manager client messages or
 * synthetic events, wait until a window's place settles, and grab screen pixels. Without GTK on
 * X11 each function is a stub that does or reports nothing.
 */
#include "xplace.h"

#include "guitest.h"

#include <vector>

#include <wx/utils.h>

#if defined(__WXGTK__) && defined(IRV_HAVE_X11)
#include <dlfcn.h>
#include <unistd.h>

#include <wx/uiaction.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
Display* Conn()
{
    // Opened once, and only when the toolkit's display is X11; every helper shares it, separate
    // from the toolkit's own connection, and nothing here closes it. A null result makes each
    // public function fall back to its empty answer.
    static Display* conn = wxGetDisplayInfo().type == wxDisplayX11 ? XOpenDisplay(nullptr) : nullptr;
    return conn;
}

// The X window of a top-level window: GDK is loaded with the toolkit, so
// its functions are looked up there rather than built against.
Window XidOf(wxTopLevelWindow* window)
{
    using GetWindow = void* (*)(void*);
    using GetXid = unsigned long (*)(void*);
    static const auto getWindow = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto getXid = reinterpret_cast<GetXid>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    // Yields 0 when either symbol is missing or the window has no native handle yet; every caller
    // treats 0 as "no window".
    void* gdkWindow = getWindow && window->GetHandle() ? getWindow(window->GetHandle()) : nullptr;
    return gdkWindow && getXid ? Window(getXid(gdkWindow)) : 0;
}

// A property of 32-bit items (longs in Xlib's hands); empty when missing.
std::vector<long> Property(Window w, const char* name, Atom type)
{
    std::vector<long> items;
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 items from offset 0, so longer properties are cut short. Xlib hands
    // format-32 data back as longs, so each item fills a long even where that is 8 bytes.
    if (XGetWindowProperty(Conn(), w, XInternAtom(Conn(), name, False), 0, 64, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == 32)
    {
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return items;
}

// The window just below the root that holds w.
Window TopOf(Window w)
{
    // Climbs one parent per pass until the parent is the root. For a client reparented into a
    // frame, the first pass moves to the frame and the second returns it; an unreparented window
    // is returned as is. A failed query yields 0.
    for (;;)
    {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(Conn(), w, &root, &parent, &children, &count))
            return 0;
        if (children)
            XFree(children);
        if (parent == root || !parent)
            return w;
        w = parent;
    }
}

// The window's title as a window manager reads it: _NET_WM_NAME in UTF-8,
// else WM_NAME.
wxString TitleOf(Window w)
{
    const Atom utf8 = XInternAtom(Conn(), "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    wxString title;
    // 1024 is counted in 32-bit units, so up to 4096 bytes of title; for 8-bit data, count is the
    // byte length. WM_NAME is used only when this yields an empty title.
    if (XGetWindowProperty(Conn(), w, XInternAtom(Conn(), "_NET_WM_NAME", False), 0, 1024, False, utf8, &type,
                           &format, &count, &after, &data) == Success &&
        data && type == utf8)
        title = wxString::FromUTF8(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    char* name = nullptr;
    if (title.empty() && XFetchName(Conn(), w, &name) && name)
    {
        title = wxString(name);
        XFree(name);
    }
    return title;
}

// The viewable window of this process titled `title` at or below w; 0 for
// none. Other test programs on the same display may show the same box.
Window FindTitled(Window w, const wxString& title)
{
    XWindowAttributes a;
    // A match must be viewable, carry exactly this title, and have _NET_WM_PID equal to this
    // process; the search is depth-first, checks w itself first and stops at the first match.
    if (XGetWindowAttributes(Conn(), w, &a) && a.map_state == IsViewable && TitleOf(w) == title &&
        Property(w, "_NET_WM_PID", XA_CARDINAL) == std::vector<long>{long(getpid())})
        return w;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(Conn(), w, &root, &parent, &children, &count))
    {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindTitled(children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

// A window's place in root coordinates, its border included.
wxRect RootRect(Window w)
{
    XWindowAttributes a;
    Window child = 0;
    int x = 0, y = 0;
    // Translating the point one border width outside the origin gives the border's outer corner,
    // matching the border-inclusive size below.
    if (!XGetWindowAttributes(Conn(), w, &a) ||
        !XTranslateCoordinates(Conn(), w, DefaultRootWindow(Conn()), -a.border_width, -a.border_width, &x, &y,
                               &child))
        return wxRect();
    return wxRect(x, y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
}

void SendToRoot(Window about, const char* message, long l0, long l1)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = about;
    e.xclient.message_type = XInternAtom(Conn(), message, False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = l0;
    e.xclient.data.l[1] = l1;
    // Sending to the root with these masks is how client messages meant for the window manager
    // reach it.
    XSendEvent(Conn(), DefaultRootWindow(Conn()), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}
}

bool XPlaceAvailable()
{
    return Conn() != nullptr;
}

bool WindowManagerRunning()
{
    if (!Conn())
        return false;
    const std::vector<long> check = Property(DefaultRootWindow(Conn()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    // Only checks for a nonzero window id; the checked window itself is not inspected.
    return !check.empty() && check[0] != 0;
}

wxRect XWorkArea()
{
    if (!Conn())
        return wxRect();
    const Window root = DefaultRootWindow(Conn());
    const std::vector<long> area = Property(root, "_NET_WORKAREA", XA_CARDINAL);
    const std::vector<long> desktop = Property(root, "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    // _NET_WORKAREA holds x, y, width, height per desktop, so desktop 2 reads items 8 to 11. If
    // the list is too short, including past the 64-item read limit, the full screen is returned.
    const size_t at = 4 * size_t(desktop.empty() ? 0 : desktop[0]);
    if (area.size() >= at + 4)
        return wxRect(int(area[at]), int(area[at + 1]), int(area[at + 2]), int(area[at + 3]));
    const Screen* screen = DefaultScreenOfDisplay(Conn());
    return wxRect(0, 0, WidthOfScreen(screen), HeightOfScreen(screen));
}

wxRect OuterFrame(wxTopLevelWindow* window)
{
    const Window w = Conn() ? XidOf(window) : 0;
    XWindowAttributes own;
    // An unknown or unmapped window gives an empty rectangle.
    if (!w || !XGetWindowAttributes(Conn(), w, &own) || own.map_state != IsViewable)
        return wxRect();
    XWindowAttributes top;
    if (!XGetWindowAttributes(Conn(), TopOf(w), &top))
        return wxRect();
    // The top window's parent is the root, so its x and y are already root coordinates and mark
    // the outer corner of its border.
    return wxRect(top.x, top.y, top.width + 2 * top.border_width, top.height + 2 * top.border_width);
}

bool WaitUntilPlaced(wxTopLevelWindow* window)
{
    if (!Conn())
        return false;
    const bool managed = WindowManagerRunning();
    wxRect last;
    int still = 0;
    // Polls at most 400 times with 10 ms sleeps. A reading counts only when it is nonempty,
    // matches the toolkit's own rectangle and, under a manager, frame extents are set; success
    // needs six identical ready readings in a row, since the first one compares against the
    // previous value.
    for (int look = 0; look < 400 && still < 5; ++look)
    {
        RunPending();
        // XSync makes the server finish earlier requests before the frame is read.
        XSync(Conn(), False);
        const wxRect now = OuterFrame(window);
        // Where the toolkit believes it is, too: no report of a place is
        // on its way.
        const bool ready = !now.IsEmpty() && now == window->GetRect() &&
                           (!managed || !Property(XidOf(window), "_NET_FRAME_EXTENTS", XA_CARDINAL).empty());
        still = ready && now == last ? still + 1 : 0;
        last = now;
        wxMilliSleep(10);
    }
    RunPending();
    return still >= 5;
}

void MoveFromOutside(wxTopLevelWindow* window, wxPoint at)
{
    const Window w = Conn() ? XidOf(window) : 0;
    if (!w)
        return;
    if (WindowManagerRunning())
    {
        // North-west gravity, x and y given, from a pager (source 2).
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(Conn(), "_NET_MOVERESIZE_WINDOW", False);
        e.xclient.format = 32;
        // The gravity sits in the low byte, bits 8 and 9 mark x and y as given, and bits 12 to 15
        // hold the source. NorthWestGravity is 1, so this is 1 + 256 + 512 + 8192 = 8961; with the
        // size bits clear, the size is left unchanged.
        e.xclient.data.l[0] = NorthWestGravity | 1 << 8 | 1 << 9 | 2 << 12;
        e.xclient.data.l[1] = at.x;
        e.xclient.data.l[2] = at.y;
        XSendEvent(Conn(), DefaultRootWindow(Conn()), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }
    else
    {
        // With no manager the top window is moved directly; TopOf returns w itself when nothing
        // reparented it.
        XMoveWindow(Conn(), TopOf(w), at.x, at.y);
    }
    XSync(Conn(), False);
}

void ReportPlace(wxTopLevelWindow* window, wxPoint at)
{
    const Window w = Conn() ? XidOf(window) : 0;
    if (!w)
        return;
    // The window's own place inside its frame stays as it is.
    const wxRect own = RootRect(w), outer = OuterFrame(window);
    XEvent e{};
    e.xconfigure.type = ConfigureNotify;
    e.xconfigure.event = w;
    e.xconfigure.window = w;
    // A synthetic ConfigureNotify that claims a new place without moving anything. The offset of
    // the window inside its frame is kept: own at (110,130), frame at (100,100) and at = (300,200)
    // give (310,230).
    e.xconfigure.x = at.x + own.x - outer.x;
    e.xconfigure.y = at.y + own.y - outer.y;
    e.xconfigure.width = own.width;
    e.xconfigure.height = own.height;
    e.xconfigure.above = None;
    XSendEvent(Conn(), w, False, StructureNotifyMask, &e);
    XSync(Conn(), False);
}

namespace
{
// A close request for the top-level window w, as its close box makes one.
void RequestClose(Window w)
{
    if (WindowManagerRunning())
    {
        // Source 2: a pager or the like, which managers obey.
        SendToRoot(w, "_NET_CLOSE_WINDOW", CurrentTime, 2);
    }
    else
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(Conn(), "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        // With no manager the WM_DELETE_WINDOW protocol message goes straight to the window; an
        // empty mask delivers it to the window's owner.
        e.xclient.data.l[0] = long(XInternAtom(Conn(), "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(Conn(), w, False, NoEventMask, &e);
    }
    // XFlush sends the request without waiting for a reply, so the close happens later.
    XFlush(Conn());
}
}

void CloseFromOutside(wxTopLevelWindow* window)
{
    if (const Window w = Conn() ? XidOf(window) : 0)
        RequestClose(w);
}

void CloseShownWindow(const ShownWindow& window)
{
    // An Id of 0 means no window was found, and nothing is sent.
    if (window.Id && Conn())
        RequestClose(Window(window.Id));
}

ShownWindow FindShownWindow(const wxString& title)
{
    ShownWindow shown;
    if (!Conn())
        return shown;
    // Syncing first lets windows mapped by earlier requests appear in the tree search.
    XSync(Conn(), False);
    const Window w = FindTitled(DefaultRootWindow(Conn()), title);
    if (!w)
        return shown;
    shown.Id = w;
    shown.Client = RootRect(w);
    // Frame equals Client when no manager reparented the window.
    shown.Frame = RootRect(TopOf(w));
    XSizeHints hints;
    long supplied = 0;
    // Least keeps its default unless the normal hints supply a minimum size.
    if (XGetWMNormalHints(Conn(), w, &hints, &supplied) && (hints.flags & PMinSize))
        shown.Least = wxSize(hints.min_width, hints.min_height);
    return shown;
}

bool PressKeyIn(const ShownWindow& window, int keyCode)
{
    if (!window.Id || !Conn())
        return false;
    // Focus is moved first because the simulated key goes to whichever window holds focus.
    XSetInputFocus(Conn(), Window(window.Id), RevertToParent, CurrentTime);
    XSync(Conn(), False);
    wxUIActionSimulator keys;
    return keys.Char(keyCode);
}


wxImage GrabScreen(const wxRect& r)
{
    wxImage shot(r.width, r.height);
    if (!Conn() || r.IsEmpty())
        return shot;
    XSync(Conn(), False);
    XImage* image = XGetImage(Conn(), DefaultRootWindow(Conn()), r.x, r.y, unsigned(r.width), unsigned(r.height),
                              AllPlanes, ZPixmap);
    if (!image)
        return shot;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Red, green and blue are read from bits 16, 8 and 0 of each pixel value.
            shot.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
        }
    XDestroyImage(image);
    return shot;
}
#else

bool XPlaceAvailable()
{
    return false;
}
bool WindowManagerRunning()
{
    return false;
}
wxRect XWorkArea()
{
    return wxRect();
}
wxRect OuterFrame(wxTopLevelWindow*)
{
    return wxRect();
}
bool WaitUntilPlaced(wxTopLevelWindow*)
{
    return false;
}
void MoveFromOutside(wxTopLevelWindow*, wxPoint) {}
void ReportPlace(wxTopLevelWindow*, wxPoint) {}
void CloseFromOutside(wxTopLevelWindow*) {}
ShownWindow FindShownWindow(const wxString&)
{
    return ShownWindow();
}
bool PressKeyIn(const ShownWindow&, int)
{
    return false;
}
void CloseShownWindow(const ShownWindow&) {}
wxImage GrabScreen(const wxRect& r)
{
    // Callers still get an image of the requested size.
    return wxImage(r.width, r.height);
}

#endif

void WaitForWindowManager(wxTopLevelWindow* window)
{
    if (WindowManagerRunning())
    {
        // Runs only under a manager; a timeout fails the expectation, naming the window, without
        // stopping the test.
        EXPECT_TRUE(WaitUntilPlaced(window)) << window->GetName().utf8_string();
    }
}
