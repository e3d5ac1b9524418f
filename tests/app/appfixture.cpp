/*
 * Helpers for the editor-frame tests: a file-selector expectation that checks and answers the
 * dialog, byte writing, text conversion, and the frame's lifecycle. FrameTest::SetUp builds the
 * application holder with a file config in the test folder, then makes and shows a frame. TearDown
 * destroys the frame before the application and fails the test if any assertion was collected.
 * FrameGone and DestroyFrame share the Frame pointer and the Destroyed flag, so a frame is deleted
 * at most once. SmallSaveTest adds a built small save, opened before each test.
 */
#include "appfixture.h"

#include <wx/tooltip.h>

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/utils.h>

const char* const OpenCaption = "Select a file to open";
const char* const SaveCaption = "Enter the file name (or select the file) to save as";
const char* const ChangedMessage =
    "Changes have been made, do you want to save?\r\n"
    "If you click the 'no' button, all changes will be discarded.\r\n"
    "If you click the 'yes' button, all changes will be saved.\r\n"
    "If you click the 'cancel' button, the current action will be cancelled.";

int ExpectFile::OnInvoked(wxFileDialog* dlg) const
{
    EXPECT_EQ(Text(dlg->GetMessage()), Text(Caption));
    EXPECT_EQ(Text(dlg->GetWildcard()), Text(Wildcard));
    // The save selector takes new names and asks nothing.
    const bool save = Caption == SaveCaption;
    // Of these three flags only wxFD_SAVE is expected, and only for the save caption, so neither
    // selector prompts or requires an existing file.
    EXPECT_EQ(dlg->GetWindowStyleFlag() & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_FILE_MUST_EXIST),
              save ? wxFD_SAVE : 0);
    if (CheckPlace)
    {
        EXPECT_EQ(Text(dlg->GetDirectory()), Text(Folder));
        EXPECT_EQ(Text(dlg->GetFilename()), Text(File));
    }
    // An empty Path stands for the user cancelling the selector.
    if (Path.empty())
        return wxID_CANCEL;
    // The native selector takes the path in its own time.
    dlg->SetPath(Path);
    // Polls at most 200 times, 10 ms apart (about 2 s), yielding so the selector can take the
    // path; the check below catches a timeout.
    for (int i = 0; i < 200 && dlg->GetPath() != Path; ++i)
    {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
    EXPECT_EQ(Text(dlg->GetPath()), Text(Path));
    return wxID_OK;
}

void WriteFileBytes(const wxString& path, const sb::Bytes& bytes)
{
    ASSERT_TRUE(WriteBytesTo(path, bytes)) << Text(path);
}

std::string Text(const wxString& s)
{
    return std::string(s.utf8_str());
}

wxString Latin1(const sb::Text& t)
{
    wxString s;
    // Each 16-bit unit becomes one character with that code; units are never combined.
    for (uint16_t u : t.Units)
        s += wxUniChar(u);
    return s;
}

void FrameTest::SetUp()
{
    ASSERT_FALSE(Dir.Path().empty());
    IniPath = Dir / "irvlse.ini";
    App = std::make_unique<AppHolder>();
    (*App)->PConfig = new wxFileConfig("IrvlSE", "Kelbo", IniPath, wxString(),
                                       wxCONFIG_USE_LOCAL_FILE);
    MakeFrame();
}

void FrameTest::TearDown()
{
    DestroyFrame();
    App.reset();
    EXPECT_EQ(Asserts.Count(), 0u) << "first: " << (Asserts.Count() ? Asserts.All()[0].Cond : "");
}

void FrameTest::MakeFrame()
{
    // Any earlier frame goes first, so there is only ever one frame.
    DestroyFrame();
    Frame = new CEditorFrame(App->get(), wxString());
    Destroyed = false;
    Frame->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        // Child windows' destroy events are ignored; only the frame's own destruction sets the
        // flag.
        if (event.GetEventObject() == Frame)
            Destroyed = true;
        event.Skip();
    });
    Frame->Show();
}

void FrameTest::DestroyFrame()
{
    if (!Frame)
        return;
    delete Frame;
    Frame = nullptr;
}

bool FrameTest::FrameGone()
{
    // A frame closed by Destroy is only scheduled; idle processing deletes it and fires the
    // destroy event.
    if (Frame && !Destroyed && wxTheApp->IsScheduledForDestruction(Frame))
        wxTheApp->ProcessIdle();
    // Clearing the pointer keeps DestroyFrame from deleting the frame a second time.
    if (Destroyed)
        Frame = nullptr;
    return Destroyed;
}

void FrameTest::ReloadConfig()
{
    // Deleting the config writes it to the ini file, and the new one reads it back, as at a fresh
    // start.
    delete (*App)->PConfig;
    (*App)->PConfig = new wxFileConfig("IrvlSE", "Kelbo", IniPath, wxString(),
                                       wxCONFIG_USE_LOCAL_FILE);
}

wxString FrameTest::WriteSave(const sb::Built& built, const wxString& name)
{
    const wxString path = Dir / name;
    WriteFileBytes(path, built.Data);
    return path;
}

bool FrameTest::Open(const wxString& path)
{
    // Callers assert this is false after a successful open.
    return Frame->OpenFile(&path);
}

std::vector<std::string> FrameTest::Texts(wxListCtrl* list) const
{
    std::vector<std::string> texts;
    for (long i = 0; i < list->GetItemCount(); ++i)
        texts.push_back(Text(list->GetItemText(i)));
    return texts;
}

std::vector<uint32_t> FrameTest::Datas(wxListCtrl* list) const
{
    std::vector<uint32_t> datas;
    for (long i = 0; i < list->GetItemCount(); ++i)
        datas.push_back(uint32_t(list->GetItemData(i)));
    return datas;
}

std::string FrameTest::Status() const
{
    return Text(Frame->GetStatusBar()->GetStatusText(0));
}

void SmallSaveTest::SetUp()
{
    FrameTest::SetUp();
    Built = sb::Build(sb::SmallSave());
    GamePath = WriteSave(Built);
    ASSERT_FALSE(Open(GamePath));
}

std::string TipOf(wxWindow* w)
{
    return w->GetToolTip() ? Text(w->GetToolTip()->GetTip()) : std::string("<none>");
}

void Click(CEditorFrame* frame, int id)
{
    wxButton* button = wxDynamicCast(frame->FindWindow(id), wxButton);
    // A failed ASSERT here only returns from this helper, not from the test.
    ASSERT_TRUE(button) << "no button " << id;
    Click(button);
}
