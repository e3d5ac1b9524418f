// Support for tests that drive real windows. Linking irv_guitest gives the
// test executable a main() that starts a wxApp (needs a display: run under
// xvfb-run) and answers every modal dialog that a test did not expect with a
// test failure instead of waiting for a user. The wxApp is irv_guitest's
// own: an executable with an application object of its own cannot link it.
//
// Expected message boxes are answered with wxTEST_DIALOG:
//   MessageBoxSeen seen;
//   wxTEST_DIALOG(ok = v->Validate(dlg),
//                 ExpectMessageBox("Name is blank.", "Validation conflict", wxID_OK, &seen));
// A mismatch of message or caption, an unexpected box or a missing one fails
// the current test.
#pragma once

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/window.h>

class wxButton;

#ifdef _WX_TESTING_H_
#error "include guitest.h before <wx/testing.h>"
#endif
class GtestModalHook;
#define wxTEST_DIALOG_HOOK_CLASS GtestModalHook
#include <wx/testing.h>

// Hook installed by wxTEST_DIALOG: reports failures to gtest.
class GtestModalHook : public wxTestingModalHook
{
public:
    GtestModalHook(const char* file = nullptr, int line = 0, const char* func = nullptr)
        : wxTestingModalHook(file, line, func), File(file), Line(line)
    {
    }

protected:
    void ReportFailure(const wxString& msg) override;

private:
    const char* File;
    int Line;
};

// What a message box looked like when it was shown.
struct MessageBoxSeen
{
    bool Shown = false;
    wxString Message;
    wxString Caption;
    long Style = 0;
    wxWindow* Parent = nullptr;
    wxWindow* Focus = nullptr; // the window with the keyboard focus at that moment
};

// Expects a message box with exactly this message and caption and answers it.
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox>
{
public:
    ExpectMessageBox(const wxString& message, const wxString& caption, int answer = wxID_OK,
                     MessageBoxSeen* seen = nullptr)
        : Message(message), Caption(caption), Answer(answer), Seen(seen)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override;
    wxString GetDefaultDescription() const override;

private:
    wxString Message;
    wxString Caption;
    int Answer;
    MessageBoxSeen* Seen;
};

// Handles pending events, lets the toolkit run its queue once and runs idle
// time (which deletes destroyed windows).
void RunPending();

// Clicks a button as a user does: it must be there, enabled and shown; its
// click event comes from the button itself.
void Click(wxButton* button);

// Sends a character event to win as typing ch would (key code and Unicode
// value both set; the key code is WXK_NONE beyond Latin-1). Returns true when
// the event got past every filter to the window's own handlers.
bool SendChar(wxWindow* win, wxChar ch);

// Same for a key without a character (cursor, function keys...): only the key
// code is set.
bool SendKey(wxWindow* win, int keyCode);

// While one lives, a modal dialog that no wxTEST_DIALOG takes is shown for
// real instead of failing the test: the test answers it on the display.
class RealDialogs
{
public:
    RealDialogs();
    ~RealDialogs();
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;
};

// Counts bells rung on the display (wxBell). Only available with an X11
// display; elsewhere Available() is false. Every process on the display is
// heard: tests that count or ring bells hold the ctest resource lock
// "display-bell" so that they do not run side by side.
class BellCounter
{
public:
    BellCounter();
    ~BellCounter();
    BellCounter(const BellCounter&) = delete;
    BellCounter& operator=(const BellCounter&) = delete;

    bool Available() const { return Conn != nullptr; }
    // Bells since the last call (or since construction).
    int Take();

private:
    void* Conn = nullptr;
    int EventBase = 0;
};
