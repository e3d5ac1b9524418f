/*
 * Runs the GUI tests inside a wx application started without its main loop. Log output goes to
 * stderr. A modal hook, registered around RUN_ALL_TESTS, fails and cancels any dialog that no
 * expectation took. The helpers here click buttons, send characters, flush pending events, and
 * count X11 bells through an XKB connection of their own.
 */
#include "guitest.h"

#include <cstdio>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#if defined(__WXGTK__) && defined(IRV_HAVE_X11)
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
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
        // Returning wxID_NONE lets the dialog run normally while a RealDialogs exists.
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
    // Bound only for this one call. It skips, so the window's other handlers still run, and it
    // reports whether the event reached it.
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

void GtestModalHook::ReportFailure(const wxString& msg)
{
    // Falls back to this file when no source file was given.
    ADD_FAILURE_AT(File ? File : __FILE__, Line) << Utf8(msg);
}

int ExpectMessageBox::OnInvoked(wxMessageDialog* dlg) const
{
    EXPECT_EQ(Utf8(dlg->GetMessage()), Utf8(Message));
    EXPECT_EQ(Utf8(dlg->GetTitle()), Utf8(Caption));
    // Seen also records the style, parent and focused window for later checks. The returned Answer
    // becomes the dialog's result.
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
    // Pending events first, then a yield, then idle processing.
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    // Idle time: windows closed with Destroy() are deleted here.
    wxTheApp->ProcessIdle();
}

void Click(wxButton* button)
{
    // ASSERT_TRUE returns from this function on a null button, before any dereference.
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
    // Characters up to 255 also fill the key code. Others get WXK_NONE, as in a real character
    // event.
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
    // Any failed step leaves Conn null, and Take then always gives 0.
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
    // Drains bells already pending, so counting starts at zero.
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
        // Only bell notifications were selected, and XKB events arrive with the extension's event
        // base as their type.
        if (event.type == EventBase)
            ++bells;
    }
    return bells;
}

#else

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
        // The guard comes last in the chain, so wxTEST_DIALOG expectations see dialogs before it
        // does. It is unregistered before OnExit and cleanup.
        UnexpectedDialogGuard guard;
        guard.Register();
        rc = RUN_ALL_TESTS();
        guard.Unregister();
        wxTheApp->OnExit();
    }
    wxEntryCleanup();
    return rc;
}
