// Start-up and exit of the application: settings, the game's folder, the
// main window and the file named on the command line.
#include "appfixture.h"

#include <algorithm>
#include <string>

#include <wx/sstream.h>

#include "screenfit.h"
#include "xplace.h"

#include <wx/cshelp.h>
#include <wx/dirdlg.h>
#include <wx/utils.h>

namespace
{
const char* const LocateMessage =
    "Unable to locate \"...\\Ironvale\" folder,\r\n"
    "\tDo you want to locate it manually?\r\n"
    "If you click the 'no' button, you will have to manually\r\n"
    "\tlocate any image file names as required.\r\n"
    "If you click the 'yes' button, you will be prompted for the folder\r\n"
    "\tlocation which will then be saved in \"IrvlSE.ini\".";
const char* const LocateCaption = "Locating the \"...\\Ironvale\" install folder";

// A directory selector answered with `path` (empty: Cancel).
class ExpectDir : public wxExpectModalBase<wxDirDialog, ExpectDir>
{
public:
    explicit ExpectDir(const wxString& path) : Path(path) {}

protected:
    int OnInvoked(wxDirDialog* dlg) const override
    {
        EXPECT_EQ(Text(dlg->GetMessage()), "Locate the \"...\\Ironvale\" install folder");
        if (Path.empty())
            return wxID_CANCEL;
        dlg->SetPath(Path);
#ifdef __WXGTK__
        // The native selector hands over its folder only when accepted.
        for (int i = 0; i < 200 && dlg->GetPath() != Path; ++i)
        {
            wxMilliSleep(10);
            wxTheApp->Yield(true);
            dlg->GTKOnAccept();
        }
#endif
        EXPECT_EQ(Text(dlg->GetPath()), Text(Path));
        return wxID_OK;
    }

private:
    wxString Path;
};

bool AnyDefaultFolder()
{
    for (const wxString& folder : Platform::DefaultGameFolders())
        if (wxDirExists(folder))
            return true;
    return false;
}

// Runs the application's start and exit with the settings file beside this
// test program, which it leaves as it found it.
class StartUp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Ini = Platform::SettingsPath();
        ASSERT_FALSE(wxFileExists(Ini)) << "left over: " << Text(Ini);
    }
    void TearDown() override
    {
        if (App && (*App)->PFrame)
            Exit();
        App.reset();
        wxRemoveFile(Ini);
        EXPECT_EQ(Asserts.Count(), 0u);
    }
    void WriteSettings(const std::string& text)
    {
        WriteFileBytes(Ini, sb::Bytes(text.begin(), text.end()));
    }
    std::string Settings() const
    {
        const sb::Bytes bytes = ReadFileBytes(Ini);
        return std::string(bytes.begin(), bytes.end());
    }
    void Init()
    {
        App = std::make_unique<AppHolder>();
        (*App)->InputFile = Input;
        ASSERT_TRUE((*App)->OnInit());
    }
    // As the toolkit ends the program: the window goes, then OnExit.
    void Exit()
    {
        delete (*App)->PFrame;
        (*App)->PFrame = nullptr;
        EXPECT_EQ((*App)->OnExit(), 0);
    }

    AssertCatcher Asserts;
    TempDir Dir;
    wxString Ini;
    wxString Input;
    std::unique_ptr<AppHolder> App;
};
}

TEST_F(StartUp, AStoredGameFolderIsUsedWithoutAQuestion)
{
    WriteSettings("SaveFolder=/somewhere\nMainFolder=" + Text(Dir.Path()) + "\n");
    Init();
    EXPECT_EQ(Text((*App)->MainFolder), Text(Dir.Path()));
    EXPECT_EQ(Text((*App)->SaveFolder), "/somewhere");
    CEditorFrame* frame = (*App)->PFrame;
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(Text(frame->GetTitle()), "Kelbo's Ironvale Save Editor");
    EXPECT_EQ(frame->PTypeListCtrl->GetItemCount(), 0);
    EXPECT_FALSE(frame->PSaveButton->IsEnabled());
    EXPECT_FALSE(frame->PSaveAsButton->IsEnabled());
    EXPECT_TRUE(wxImage::FindHandler(wxBITMAP_TYPE_PNG));
    EXPECT_EQ(Text(frame->HelpController.GetFile()), "IrvlSE");
    EXPECT_TRUE(dynamic_cast<wxHelpControllerHelpProvider*>(wxHelpProvider::Get()));

    // The window was placed from the settings defaults; moved, it is stored.
    const wxSize size = frame->GetSize();
    frame->Move(12, 34);
    Exit();
    EXPECT_FALSE((*App)->PConfig);
    EXPECT_FALSE(wxHelpProvider::Get());
    const std::string written = Settings();
    const std::string group = "[MainWindow]\nx=12\ny=34\nw=" + std::to_string(size.x) + "\nh=" +
                              std::to_string(size.y);
    EXPECT_NE(written.find(group), std::string::npos) << written;
    EXPECT_NE(written.find("SaveFolder=/somewhere"), std::string::npos);
}

TEST_F(StartUp, TheFileNamedOnTheCommandLineIsOpenedAtOnce)
{
    WriteSettings("MainFolder=" + Text(Dir.Path()) + "\n");
    Input = Dir / "start.irvx";
    WriteFileBytes(Input, sb::Build(sb::SmallSave()).Data);
    Init();
    CEditorFrame* frame = (*App)->PFrame;
    EXPECT_EQ(Text(frame->GetTitle()), "start.irvx, Kelbo's Ironvale Save Editor");
    EXPECT_EQ(Text(frame->GetStatusBar()->GetStatusText()), "start.irvx loaded");
    EXPECT_GT(frame->PUnitListCtrl->GetItemCount(), 0);
    // Not chosen in a selector: no folder recorded.
    EXPECT_TRUE((*App)->SaveFolder.empty());
}

TEST_F(StartUp, WithoutAGameFolderTheUserIsAsked)
{
    if (AnyDefaultFolder())
        GTEST_SKIP() << "a default game folder exists on this machine";
    const wxString picked = Dir / "Ironvale";
    ASSERT_TRUE(wxMkdir(picked));
    struct Case
    {
        const char* Name;
        int Answer;
        wxString Picked;   // empty: the selector cancelled
        bool Stored;
    };
    const Case cases[] = {
        {"no", wxID_NO, "", false},
        {"yes, cancelled", wxID_YES, "", false},
        {"yes, picked", wxID_YES, picked, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // A stored folder that no longer exists is searched past.
        WriteSettings("MainFolder=" + Text(Dir / "gone") + "\n");
        if (c.Answer == wxID_NO)
        {
            wxTEST_DIALOG(Init(), ExpectMessageBox(LocateMessage, LocateCaption, wxID_NO));
        }
        else
        {
            wxTEST_DIALOG(Init(), ExpectMessageBox(LocateMessage, LocateCaption, wxID_YES),
                          ExpectDir(c.Picked));
        }
        EXPECT_EQ(Text((*App)->MainFolder), Text(c.Picked));
        Exit();
        App.reset();
        const std::string written = Settings();
        EXPECT_EQ(written.find("MainFolder=" + Text(picked)) != std::string::npos, c.Stored) << written;
    }
}

namespace
{
// Starts of the program on its settings file, each closed through the window
// manager (or as one would close it), checked on the X server's side.
class OnScreenStartUp : public StartUp
{
protected:
    void SetUp() override
    {
        StartUp::SetUp();
        if (!XPlaceAvailable())
            GTEST_SKIP() << "no X11 display";
    }

    // The main window's outer frame once placed, whole inside the work area.
    wxRect Placed()
    {
        CEditorFrame* frame = (*App)->PFrame;
        EXPECT_TRUE(WaitUntilPlaced(frame));
        const wxRect outer = OuterFrame(frame), area = XWorkArea();
        EXPECT_TRUE(area.Contains(outer)) << Describe(outer) << " in " << Describe(area);
        EXPECT_EQ(Describe(outer), Describe(frame->GetRect()));
        // Its controls have the room they ask for.
        const wxSize least = frame->PPanel->GetEffectiveMinSize(), client = frame->PPanel->GetSize();
        EXPECT_GE(client.x, least.x);
        EXPECT_GE(client.y, least.y);
        return outer;
    }

    // Closed from outside, then the program ends as the toolkit ends it.
    void CloseAndExit()
    {
        CEditorFrame* frame = (*App)->PFrame;
        bool gone = false;
        frame->Bind(wxEVT_DESTROY, [&gone, frame](wxWindowDestroyEvent& event) {
            gone = gone || event.GetEventObject() == frame;
            event.Skip();
        });
        CloseFromOutside(frame);
        // Closed, the window is deleted at idle time: carried out here.
        for (int look = 0; look < 300 && !gone; ++look)
        {
            RunPending();
            if (wxTheApp->IsScheduledForDestruction(frame))
                wxTheApp->ProcessIdle();
            else
                wxMilliSleep(10);
        }
        for (int look = 0; look < 10 && wxTheApp->IsScheduledForDestruction(frame); ++look)
            wxTheApp->ProcessIdle();
        ASSERT_TRUE(gone) << "the main window was not closed";
        ASSERT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
        (*App)->PFrame = nullptr;
        EXPECT_EQ((*App)->OnExit(), 0);
        App.reset();
    }

    static std::string Describe(const wxRect& r)
    {
        return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
               std::to_string(r.height);
    }
};
}

TEST_F(OnScreenStartUp, FourStartsInARowOpenAtTheSamePlace)
{
    const struct
    {
        const char* Name;
        const char* Stored;   // the main window's group
        wxPoint Asked;        // where it asks to be
    } cases[] = {
        {"first start", "", wxPoint(0, 0)},
        {"stored at 100, 50", "[MainWindow]\nx=100\ny=50\n", wxPoint(100, 50)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        WriteSettings("MainFolder=" + Text(Dir.Path()) + "\n" + c.Stored);
        wxRect first;
        for (int start = 1; start <= 4; ++start)
        {
            SCOPED_TRACE("start " + std::to_string(start));
            Init();
            const wxRect outer = Placed();
            if (start == 1)
            {
                first = outer;
                const wxRect area = XWorkArea();
                EXPECT_EQ(outer.GetPosition(),
                          wxPoint(std::clamp(c.Asked.x, area.x, area.GetRight() + 1 - outer.width),
                                  std::clamp(c.Asked.y, area.y, area.GetBottom() + 1 - outer.height)));
            }
            EXPECT_EQ(Describe(outer), Describe(first));
            CloseAndExit();
            // What is stored, if anything, is where it was.
            wxStringInputStream ini(wxString::FromUTF8(Settings()));
            wxFileConfig config(ini);
            const wxRect stored = ReadPlace(&config, "/MainWindow", outer);
            EXPECT_EQ(Describe(stored), Describe(outer));
        }
    }
}
