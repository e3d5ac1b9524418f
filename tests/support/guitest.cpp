#include "guitest.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#if defined(__WXGTK__) && defined(IRV_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

class GuiTestApp : public wxApp
{
public:
    bool OnInit() override
    {
        // Log messages go to stderr: a log box would wait for a user.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        return true;
    }
};

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

namespace
{
std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}

// Last in the chain of modal hooks: any dialog that no wxTEST_DIALOG took is
// a failure, and is cancelled instead of shown.
bool ShowForReal = false;

class UnexpectedDialogGuard : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dlg) override
    {
        if (ShowForReal)
            return wxID_NONE;
        wxString what = dlg->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dlg))
            what = box->GetTitle() + ": " + box->GetMessage();
        ADD_FAILURE() << "unexpected modal dialog: " << Utf8(what);
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

bool Deliver(wxWindow* win, wxKeyEvent& event)
{
    event.SetEventObject(win);
    event.SetId(win->GetId());
    bool reached = false;
    auto mark = [&reached](wxKeyEvent& e) {
        reached = true;
        e.Skip();
    };
    win->Bind(wxEVT_CHAR, mark);
    win->GetEventHandler()->ProcessEvent(event);
    win->Unbind(wxEVT_CHAR, mark);
    return reached;
}
}

RealDialogs::RealDialogs()
{
    ShowForReal = true;
}

RealDialogs::~RealDialogs()
{
    ShowForReal = false;
}

bool RealDialogs::Active()
{
    return ShowForReal;
}

void GtestModalHook::ReportFailure(const wxString& msg)
{
    ADD_FAILURE_AT(File ? File : __FILE__, Line) << Utf8(msg);
}

int ExpectMessageBox::OnInvoked(wxMessageDialog* dlg) const
{
    EXPECT_EQ(Utf8(dlg->GetMessage()), Utf8(Message));
    EXPECT_EQ(Utf8(dlg->GetTitle()), Utf8(Caption));
    if (Seen)
    {
        Seen->Shown = true;
        Seen->Message = dlg->GetMessage();
        Seen->Caption = dlg->GetTitle();
        Seen->Style = dlg->GetMessageDialogStyle();
        Seen->Parent = dlg->GetParent();
        Seen->Focus = wxWindow::FindFocus();
    }
    return Answer;
}

wxString ExpectMessageBox::GetDefaultDescription() const
{
    return "message box \"" + Message + "\"";
}

void RunPending()
{
    if (!wxTheApp)
        return;
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    // Idle time: windows closed with Destroy() are deleted here.
    wxTheApp->ProcessIdle();
}

void Click(wxButton* button)
{
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->IsEnabled()) << Utf8(button->GetLabel());
    EXPECT_TRUE(button->IsShown()) << Utf8(button->GetLabel());
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

bool SendChar(wxWindow* win, wxChar ch)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_uniChar = ch;
    event.m_keyCode = ch < 256 ? static_cast<long>(ch) : static_cast<long>(WXK_NONE);
    return Deliver(win, event);
}

bool SendKey(wxWindow* win, int keyCode)
{
    wxKeyEvent event(wxEVT_CHAR);
    event.m_uniChar = WXK_NONE;
    event.m_keyCode = keyCode;
    return Deliver(win, event);
}

#if defined(__WXGTK__) && defined(IRV_HAVE_X11)

// wxBell on an X11 display rings the XKB bell, which every client that asks
// for it hears as an XkbBellNotify event.
BellCounter::BellCounter()
{
    if (wxGetDisplayInfo().type != wxDisplayX11)
        return;
    Display* conn = XOpenDisplay(nullptr);
    if (!conn)
        return;
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(conn, &opcode, &EventBase, &error, &major, &minor) ||
        !XkbSelectEvents(conn, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask))
    {
        XCloseDisplay(conn);
        return;
    }
    XSync(conn, False);
    Conn = conn;
    Take();
}

BellCounter::~BellCounter()
{
    if (Conn)
        XCloseDisplay(static_cast<Display*>(Conn));
}

int BellCounter::Take()
{
    if (!Conn)
        return 0;
    // The toolkit's own connection first, so its bell requests have been
    // handled before ours asks for the events.
    XSync(static_cast<Display*>(wxGetDisplayInfo().dpy), False);
    auto* conn = static_cast<Display*>(Conn);
    XSync(conn, False);
    int bells = 0;
    while (XPending(conn))
    {
        XEvent event;
        XNextEvent(conn, &event);
        if (event.type == EventBase)
            ++bells;
    }
    return bells;
}

namespace
{
// The window's title, as a window manager reads it: _NET_WM_NAME in UTF-8,
// else WM_NAME.
wxString TitleOf(Display* dpy, Window w)
{
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    wxString title;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8)
        title = wxString::FromUTF8(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    char* name = nullptr;
    if (title.empty() && XFetchName(dpy, w, &name) && name)
    {
        title = wxString(name);
        XFree(name);
    }
    return title;
}

Window FindTitled(Display* dpy, Window w, const wxString& title)
{
    XWindowAttributes a;
    if (XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable && TitleOf(dpy, w) == title)
        return w;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &count))
    {
        for (unsigned i = 0; i < count && !found; ++i)
            found = FindTitled(dpy, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

wxRect ScreenRect(Display* dpy, Window w)
{
    XWindowAttributes a;
    Window child = 0;
    int x = 0, y = 0;
    if (!XGetWindowAttributes(dpy, w, &a) ||
        !XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), -a.border_width, -a.border_width, &x, &y, &child))
        return wxRect();
    return wxRect(x, y, a.width + 2 * a.border_width, a.height + 2 * a.border_width);
}
}

ShownWindow FindShownWindow(const wxString& title)
{
    ShownWindow shown;
    if (wxGetDisplayInfo().type != wxDisplayX11)
        return shown;
    auto* dpy = static_cast<Display*>(wxGetDisplayInfo().dpy);
    XSync(dpy, False);
    const Window rootWindow = DefaultRootWindow(dpy);
    const Window w = FindTitled(dpy, rootWindow, title);
    if (!w)
        return shown;
    shown.Id = w;
    shown.Client = ScreenRect(dpy, w);
    // The frame: the window's ancestor that is a child of the root.
    Window top = w;
    for (;;)
    {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(dpy, top, &root, &parent, &children, &count))
            break;
        if (children)
            XFree(children);
        if (!parent || parent == rootWindow)
            break;
        top = parent;
    }
    shown.Frame = ScreenRect(dpy, top);
    XSizeHints hints;
    long supplied = 0;
    if (XGetWMNormalHints(dpy, w, &hints, &supplied) && (hints.flags & PMinSize))
        shown.Least = wxSize(hints.min_width, hints.min_height);
    return shown;
}

bool PressKeyIn(const ShownWindow& window, int keyCode)
{
    if (!window.Id || wxGetDisplayInfo().type != wxDisplayX11)
        return false;
    auto* dpy = static_cast<Display*>(wxGetDisplayInfo().dpy);
    XSetInputFocus(dpy, Window(window.Id), RevertToParent, CurrentTime);
    XSync(dpy, False);
    wxUIActionSimulator keys;
    return keys.Char(keyCode);
}

#else

ShownWindow FindShownWindow(const wxString&)
{
    return ShownWindow();
}

bool PressKeyIn(const ShownWindow&, int)
{
    return false;
}

BellCounter::BellCounter() = default;
BellCounter::~BellCounter() = default;
int BellCounter::Take()
{
    return 0;
}

#endif

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    if (!wxEntryStart(argc, argv))
    {
        std::fprintf(stderr, "cannot start the toolkit (is there a display?)\n");
        return 1;
    }
    int rc = 1;
    if (wxTheApp->CallOnInit())
    {
        UnexpectedDialogGuard guard;
        guard.Register();
        rc = RUN_ALL_TESTS();
        guard.Unregister();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return rc;
}
