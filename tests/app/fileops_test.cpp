// Opening and saving: the selector, the question, every failure and what
// stays of the old file.
#include "appfixture.h"

#include <csignal>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/ffile.h>

namespace
{
void Click(CEditorFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(frame->FindWindow(id));
    frame->FindWindow(id)->GetEventHandler()->ProcessEvent(event);
}

// Runs as an ordinary user for a while when the tests run as root, so that
// permissions are enforced.
class AsUser
{
public:
    AsUser()
    {
        if (geteuid() != 0)
            return;
        const passwd* nobody = getpwnam("nobody");
        Uid = nobody ? nobody->pw_uid : 65534;
        Switched = seteuid(Uid) == 0;
    }
    ~AsUser()
    {
        if (Switched && seteuid(0) != 0)
            std::abort();
    }
    bool Ok() const { return geteuid() != 0; }

private:
    uid_t Uid = 0;
    bool Switched = false;
};

std::vector<std::string> FilesIn(const wxString& dir)
{
    std::vector<std::string> names;
    wxDir d(dir);
    wxString name;
    for (bool more = d.GetFirst(&name); more; more = d.GetNext(&name))
        if (name != "irvlse.ini")
            names.push_back(Text(name));
    std::sort(names.begin(), names.end());
    return names;
}
}

class FileOps : public SmallSaveTest
{
protected:
    // The state a failed load leaves.
    void ExpectEmptied(const wxString& failedPath)
    {
        EXPECT_EQ(Status(), "Load failed");
        EXPECT_EQ(Frame->Buffer.GetLen(), 0u);
        EXPECT_EQ(Frame->PTypeListCtrl->GetItemCount() + Frame->PUnitListCtrl->GetItemCount() +
                      Frame->PHeroListCtrl->GetItemCount(), 0);
        EXPECT_EQ(Text(Frame->PTypeStaticText->GetLabel()), "Types:0");
        EXPECT_EQ(Text(Frame->PUnitStaticText->GetLabel()), "Units:0");
        EXPECT_EQ(Text(Frame->PHeroStaticText->GetLabel()), "Heroes:0");
        EXPECT_FALSE(Frame->PSaveButton->IsEnabled());
        EXPECT_FALSE(Frame->PSaveAsButton->IsEnabled());
        EXPECT_FALSE(Frame->PTypeDialog->IsShown() || Frame->PUnitDialog->IsShown() ||
                     Frame->PHeroDialog->IsShown());
        // The title still names the file before; Path the one that failed.
        EXPECT_EQ(Text(Frame->GetTitle()), "game.irvx, Kelbo's Ironvale Save Editor");
        EXPECT_EQ(Text(Frame->Path), Text(failedPath));
    }

};

TEST_F(FileOps, LoadFailuresAreReportedAndEmptyEverything)
{
    chmod(Dir.Path().mb_str(), 0755);
    const wxString empty = Dir / "empty.irvx";
    WriteFileBytes(empty, {});
    const wxString locked = Dir / "locked.irvx";
    WriteFileBytes(locked, Built.Data);
    chmod(locked.mb_str(), 0);
    // 4 GiB, sparse: its length does not fit in 32 bits.
    const wxString huge = Dir / "huge.irvx";
    {
        wxFFile f(huge, "wb");
        ASSERT_TRUE(f.Seek(wxFileOffset(1) << 32) && f.Write("x", 1) == 1);
    }

    struct Case
    {
        const char* Name;
        wxString Path;
        const char* Message;
        bool AsUser = false;
    };
    std::vector<Case> cases = {
        {"0 bytes", empty, "Unable to allocate buffer."},
        {"missing", Dir / "missing.irvx", "Unable to open input file."},
        {"unreadable", locked, "Unable to open input file.", true},
        {"4 GiB", huge, "Unable to allocate buffer."},
    };
    // A system file that gives less than the length it claims.
    if (wxFileExists("/sys/devices/system/cpu/online"))
        cases.push_back({"short read", "/sys/devices/system/cpu/online", "Unable to read input file."});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ASSERT_FALSE(Open(GamePath));
        Frame->PTypeDialog->Show();
        Frame->PUnitDialog->Show();
        Frame->PHeroDialog->Show();
        std::unique_ptr<AsUser> user(c.AsUser ? new AsUser : nullptr);
        {
            wxTEST_DIALOG(EXPECT_TRUE(Open(c.Path)), ExpectMessageBox(c.Message, "Load error"));
        }
        user.reset();
        ExpectEmptied(c.Path);
    }
}

TEST_F(FileOps, OpenAsksForTheFileThenAboutChanges)
{
    const wxString other = WriteSave(sb::Build(sb::SmallSave()), "other.irvx");

    // Cancel in the selector: nothing changes, no question.
    Frame->PSaveButton->Enable();
    Frame->SetStatusText("before");
    {
        wxTEST_DIALOG(Click(Frame, wxID_OPEN), ExpectFile(OpenCaption, ""));
    }
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Text(Frame->Path), Text(GamePath));
    EXPECT_TRUE(Frame->PSaveButton->IsEnabled());

    // A file chosen, then Cancel to the question: nothing read.
    {
        wxTEST_DIALOG(Click(Frame, wxID_OPEN), ExpectFile(OpenCaption, other),
                      ExpectMessageBox(ChangedMessage, "Data has changed", wxID_CANCEL));
    }
    EXPECT_EQ(Text(Frame->Path), Text(GamePath));
    EXPECT_EQ(Text(Frame->GetTitle()), "game.irvx, Kelbo's Ironvale Save Editor");

    // No: the chosen file is loaded and its status replaces "File closed".
    {
        wxTEST_DIALOG(Click(Frame, wxID_OPEN), ExpectFile(OpenCaption, other),
                      ExpectMessageBox(ChangedMessage, "Data has changed", wxID_NO));
    }
    EXPECT_EQ(Text(Frame->Path), Text(other));
    EXPECT_EQ(Status(), "other.irvx loaded");
    EXPECT_FALSE(Frame->PSaveButton->IsEnabled());

    // Without changes there is no question.
    {
        wxTEST_DIALOG(Click(Frame, wxID_OPEN), ExpectFile(OpenCaption, GamePath));
    }
    EXPECT_EQ(Status(), "game.irvx loaded");
}

TEST_F(FileOps, TheSelectorStartsInTheSaveFolderAndRecordsANewOne)
{
    wxFileConfig* config = (*App)->PConfig;
    // Empty SaveFolder: the current file's folder, with its name.
    (*App)->SaveFolder.clear();
    {
        wxTEST_DIALOG(Click(Frame, wxID_OPEN),
                      ExpectFile(OpenCaption, GamePath).OpensIn(Dir.Path(), "game.irvx"));
    }
    // The same folder again: nothing written.
    EXPECT_EQ(Text((*App)->SaveFolder), Text(Dir.Path()));
    EXPECT_FALSE(config->HasEntry("/SaveFolder"));

    // Another folder: written at the root.
    const wxString sub = Dir / "sub";
    ASSERT_TRUE(wxMkdir(sub));
    const wxString moved = sub + "/moved.irvx";
    WriteFileBytes(moved, Built.Data);
    config->SetPath("/MainWindow");
    {
        wxTEST_DIALOG(Click(Frame, wxID_OPEN), ExpectFile(OpenCaption, moved));
    }
    config->SetPath("/");
    EXPECT_EQ(Text((*App)->SaveFolder), Text(sub));
    EXPECT_EQ(Text(config->Read("/SaveFolder", "")), Text(sub));
    EXPECT_FALSE(config->HasEntry("/MainWindow/SaveFolder"));
}

TEST_F(FileOps, SavingAnUneditedFileWritesTheSameBytes)
{
    // Save: the same file.
    Frame->PSaveButton->Enable();
    Frame->SetTitle("x");
    Click(Frame, wxID_SAVE);
    EXPECT_EQ(ReadFileBytes(GamePath), Built.Data);
    EXPECT_EQ(Status(), "File saved");
    EXPECT_EQ(Text(Frame->GetTitle()), "game.irvx, Kelbo's Ironvale Save Editor");
    EXPECT_FALSE(Frame->PSaveButton->IsEnabled());

    // SaveAs: a new file, which becomes Path.
    const wxString copy = Dir / "copy.irvx";
    {
        wxTEST_DIALOG(Click(Frame, wxID_SAVEAS), ExpectFile(SaveCaption, copy));
    }
    EXPECT_EQ(ReadFileBytes(copy), Built.Data);
    EXPECT_EQ(Text(Frame->Path), Text(copy));
    EXPECT_EQ(Text(Frame->GetTitle()), "copy.irvx, Kelbo's Ironvale Save Editor");
    // Nothing left beside them.
    EXPECT_EQ(FilesIn(Dir.Path()), (std::vector<std::string>{"copy.irvx", "game.irvx"}));

    // Cancel in the selector: nothing written, status empty.
    {
        wxTEST_DIALOG(EXPECT_TRUE(Frame->SaveFile(nullptr)), ExpectFile(SaveCaption, ""));
    }
    EXPECT_EQ(Status(), "");
}

TEST_F(FileOps, SaveWithoutACurrentFileAsksForOne)
{
    Frame->Path.clear();
    const wxString named = Dir / "named.irvx";
    {
        wxTEST_DIALOG(Click(Frame, wxID_SAVE), ExpectFile(SaveCaption, named));
    }
    EXPECT_EQ(ReadFileBytes(named), Built.Data);
}

TEST_F(FileOps, ASavedFileKeepsItsPermissions)
{
    chmod(GamePath.mb_str(), 0640);
    EXPECT_FALSE(Frame->SaveFile(&GamePath));
    struct stat st;
    ASSERT_EQ(stat(GamePath.mb_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FileOps, SaveFailuresLeaveTheOldFileAsItWas)
{
    // The buffer differs from the file on disk, so a partial write would show.
    const sb::Bytes old = sb::Build(sb::LargeSave(20, 40, 40)).Data;
    const wxString readOnly = Dir / "ro";
    ASSERT_TRUE(wxMkdir(readOnly));
    const wxString inReadOnly = readOnly + "/game.irvx";
    WriteFileBytes(inReadOnly, old);
    chmod(readOnly.mb_str(), 0555);
    chmod(Dir.Path().mb_str(), 0755);
    const wxString folderTarget = Dir / "folder.irvx";
    ASSERT_TRUE(wxMkdir(folderTarget));
    const wxString big = Dir / "big.irvx";
    WriteFileBytes(big, old);
    ASSERT_GT(old.size(), Built.Data.size());

    struct Case
    {
        const char* Name;
        wxString Path;
        const char* Message;
        bool AsUser = false;
        rlim_t FileLimit = RLIM_INFINITY;
    };
    const Case cases[] = {
        {"missing folder", Dir / "none/game.irvx", "Unable to open output file."},
        {"read-only folder", inReadOnly, "Unable to open output file.", true},
        {"write cut short", big, "Unable to write output file.", false, 100},
        {"target is a folder", folderTarget, "Unable to close output file."},
    };
    signal(SIGXFSZ, SIG_IGN);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Frame->PSaveButton->Enable();
        Frame->SetTitle("unsaved");
        const std::vector<std::string> before = FilesIn(Dir.Path());
        rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limit = saved;
        limit.rlim_cur = c.FileLimit;
        setrlimit(RLIMIT_FSIZE, &limit);
        {
            std::unique_ptr<AsUser> user(c.AsUser ? new AsUser : nullptr);
            if (user)
            {
                ASSERT_TRUE(user->Ok());
            }
            wxTEST_DIALOG(EXPECT_TRUE(Frame->SaveFile(&c.Path)), ExpectMessageBox(c.Message, "Save error"));
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(Status(), "Save failed");
        EXPECT_TRUE(Frame->PSaveButton->IsEnabled());
        EXPECT_EQ(Text(Frame->GetTitle()), "unsaved");
        EXPECT_EQ(Text(Frame->Path), Text(c.Path));
        EXPECT_EQ(Frame->Buffer.GetLen(), Built.Data.size());
        // No partial file left anywhere.
        EXPECT_EQ(FilesIn(Dir.Path()), before);
        EXPECT_EQ(FilesIn(readOnly), (std::vector<std::string>{"game.irvx"}));
    }
    EXPECT_EQ(ReadFileBytes(inReadOnly), old);
    EXPECT_EQ(ReadFileBytes(big), old);
    EXPECT_TRUE(wxDirExists(folderTarget));
    signal(SIGXFSZ, SIG_DFL);
}
