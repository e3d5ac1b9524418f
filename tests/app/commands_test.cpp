// Exit, Esc and the close box, with and without unsaved changes.
#include "appfixture.h"

namespace
{
// A key as the frame's character hook receives it; true when it was skipped.
bool PressKey(CEditorFrame* frame, int code, int modifiers)
{
    // The key goes straight to the frame's own event handler as a char hook event, with each
    // modifier flag set from the mask, so the frame's key handling sees it as it would a real key
    // press.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    key.SetControlDown(modifiers & wxMOD_CONTROL);
    key.SetShiftDown(modifiers & wxMOD_SHIFT);
    key.SetAltDown(modifiers & wxMOD_ALT);
    key.SetMetaDown(modifiers & wxMOD_META);
    key.SetEventObject(frame);
    const bool handled = frame->GetEventHandler()->ProcessEvent(key);
    // A key counts as passed on when no handler took it or the handler called Skip; an Esc that
    // the frame acts on returns false, even when Cancel then keeps the window.
    return !handled || key.GetSkipped();
}
}

class Closing : public SmallSaveTest
{
protected:
    // Makes the buffer differ from the file, as an applied edit does.
    void Edit()
    {
        // XOR with a nonzero constant always changes the byte, so the buffer differs from the
        // file; Save is enabled by hand because this bypasses the dialogs that would enable it.
        Frame->Buffer.GetPtr()[Frame->Buffer.GetLen() - 1] ^= 0x5A;
        Frame->PSaveButton->Enable();
    }
};

TEST_F(Closing, ExitWithoutChangesClosesWithoutAQuestion)
{
    wxString status;
    // The status is read while the frame is being destroyed, since FrameGone leaves nothing to
    // ask; the object check keeps only the frame's own destroy event, and Skip lets other handlers
    // still run.
    Frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& e) {
        if (e.GetEventObject() == Frame)
            status = Frame->GetStatusBar()->GetStatusText();
        e.Skip();
    });
    Click(Frame, wxID_EXIT);
    EXPECT_TRUE(FrameGone());
    EXPECT_EQ(Text(status), "File closed");
}

TEST_F(Closing, EscClosesOnlyWithoutModifiers)
{
    const int held[] = {wxMOD_SHIFT, wxMOD_ALT, wxMOD_CONTROL, wxMOD_META};
    for (int mod : held)
    {
        SCOPED_TRACE(mod);
        // Esc with any single modifier held, and a plain letter, must be passed on and leave the
        // frame open.
        EXPECT_TRUE(PressKey(Frame, WXK_ESCAPE, mod));
        EXPECT_FALSE(FrameGone());
    }
    EXPECT_TRUE(PressKey(Frame, 'A', wxMOD_NONE));
    EXPECT_FALSE(FrameGone());

    // With changes Esc asks first.
    Edit();
    {
        wxTEST_DIALOG(EXPECT_FALSE(PressKey(Frame, WXK_ESCAPE, wxMOD_NONE)),
                      ExpectMessageBox(ChangedMessage, "Data has changed", wxID_CANCEL));
    }
    EXPECT_FALSE(FrameGone());
    {
        wxTEST_DIALOG(PressKey(Frame, WXK_ESCAPE, wxMOD_NONE),
                      ExpectMessageBox(ChangedMessage, "Data has changed", wxID_NO));
    }
    EXPECT_TRUE(FrameGone());
}

TEST_F(Closing, CancelKeepsTheWindowAsItWas)
{
    Edit();
    {
        wxTEST_DIALOG(Frame->Close(false), ExpectMessageBox(ChangedMessage, "Data has changed", wxID_CANCEL));
    }
    EXPECT_FALSE(FrameGone());
    EXPECT_EQ(Text(Frame->Path), Text(GamePath));
    EXPECT_TRUE(Frame->PSaveButton->IsEnabled());
    EXPECT_EQ(ReadFileBytes(GamePath), Built.Data);
}

TEST_F(Closing, NoDiscardsTheChanges)
{
    Edit();
    {
        wxTEST_DIALOG(Frame->Close(false), ExpectMessageBox(ChangedMessage, "Data has changed", wxID_NO));
    }
    EXPECT_TRUE(FrameGone());
    EXPECT_EQ(ReadFileBytes(GamePath), Built.Data);
}

TEST_F(Closing, YesSavesThenCloses)
{
    Edit();
    const sb::Bytes edited = Bytes();
    {
        wxTEST_DIALOG(Frame->Close(false), ExpectMessageBox(ChangedMessage, "Data has changed", wxID_YES));
    }
    EXPECT_TRUE(FrameGone());
    EXPECT_EQ(ReadFileBytes(GamePath), edited);
}

TEST_F(Closing, AFailedSaveKeepsTheWindowOpen)
{
    Edit();
    // A path inside a folder that does not exist makes the save's open fail, so Yes leads to the
    // error box and the close is vetoed.
    Frame->Path = Dir / "gone/game.irvx";
    {
        wxTEST_DIALOG(Frame->Close(false), ExpectMessageBox(ChangedMessage, "Data has changed", wxID_YES),
                      ExpectMessageBox("Unable to open output file.", "Save error"));
    }
    EXPECT_FALSE(FrameGone());
    EXPECT_EQ(Status(), "Save failed");
    EXPECT_TRUE(Frame->PSaveButton->IsEnabled());
    EXPECT_EQ(Text(Frame->Path), Text(Dir / "gone/game.irvx"));

    // Yes with no current file and the selector cancelled: stays open too.
    Frame->Path.clear();
    {
        // An empty Path makes Yes ask for a file; cancelling that selector counts as a failed
        // save, so the frame stays.
        wxTEST_DIALOG(Frame->Close(false), ExpectMessageBox(ChangedMessage, "Data has changed", wxID_YES),
                      ExpectFile(SaveCaption, ""));
    }
    EXPECT_FALSE(FrameGone());
}

TEST_F(Closing, AForcedCloseDestroysEvenAfterCancel)
{
    Edit();
    {
        // Close(true) cannot be vetoed: the question is still asked, but Cancel does not keep the
        // frame.
        wxTEST_DIALOG(Frame->Close(true), ExpectMessageBox(ChangedMessage, "Data has changed", wxID_CANCEL));
    }
    EXPECT_TRUE(FrameGone());
}

TEST_F(Closing, TheApplicationsExitQuestion)
{
    (*App)->PFrame = Frame;
    struct Case
    {
        int Answer;
        bool Vetoed;
    };
    for (const Case& c : {Case{wxID_NO, false}, Case{wxID_CANCEL, true}, Case{wxID_YES, false}})
    {
        SCOPED_TRACE(c.Answer);
        // Edit flips the same byte on each pass, so after three passes the buffer is flipped once;
        // only the last pass, Yes, writes, which is why the file matches Bytes() afterwards.
        Edit();
        wxCloseEvent close(wxEVT_CLOSE_WINDOW);
        // Made vetoable so that a Cancel answer can veto the exit.
        close.SetCanVeto(true);
        {
            wxTEST_DIALOG((*App)->QueryExit(close),
                          ExpectMessageBox("Data has changed. Do you wish to save the data before exiting?",
                                    "Exit program", c.Answer));
        }
        EXPECT_EQ(close.GetVeto(), c.Vetoed);
    }
    EXPECT_EQ(ReadFileBytes(GamePath), Bytes());
    // No changes: no question.
    wxCloseEvent close(wxEVT_CLOSE_WINDOW);
    (*App)->QueryExit(close);
    // With no changes no box is shown, and the fixture would fail the test on any unexpected box.
    EXPECT_FALSE(close.GetVeto());
}
