// Opening and saving: the selector, the question, every failure and what
// stays of the old file; what opening refuses and what a load that cannot
// walk its type table shows.
#include "filefixture.h"

#include <sys/resource.h>

#include <wx/ffile.h>

class FileOps : public FileTest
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
    Edit();
    Frame->Path.clear();
    const wxString named = Dir / "named.irvx";
    {
        wxTEST_DIALOG(Click(Frame, wxID_SAVE), ExpectFile(SaveCaption, named));
    }
    EXPECT_EQ(ReadFileBytes(named), Bytes());
    EXPECT_EQ(ReadFileBytes(GamePath), Built.Data);
}

TEST_F(FileOps, SaveFailuresLeaveTheOldFileAsItWas)
{
    // The buffer differs from the file on disk, so a partial write would show.
    const sb::Bytes old = sb::Build(sb::LargeSave(20, 40, 40)).Data;
    const wxString readOnly = Dir / "ro";
    ASSERT_TRUE(wxMkdir(readOnly));
    const wxString inReadOnly = readOnly + "/game.irvx";
    WriteFileBytes(inReadOnly, old);
    chmod(inReadOnly.mb_str(), 0444);
    chmod(readOnly.mb_str(), 0555);
    chmod(Dir.Path().mb_str(), 0755);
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
        {"read-only file in a read-only folder", inReadOnly, "Unable to open output file.", true},
        {"write cut short", big, "Unable to write output file.", false, 100},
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
    signal(SIGXFSZ, SIG_DFL);
}

TEST_F(FileOps, EveryFailingStepIsReportedAndTheProgramGoesOn)
{
    using Step = Platform::EFileStep;
    const char* const Opening = "Unable to open output file.";
    const char* const Writing = "Unable to write output file.";
    const char* const Closing = "Unable to close output file.";
    // What the target holds after the failure. A file written in place has
    // no safety net, but it is cut only after the whole buffer went in, and
    // the room for that is taken before any old byte is overwritten. New
    // bytes are in the same file, written in place, unless Replaced.
    enum THolds { OldBytes, NewOverOld, NewBytes, Replaced };
    struct SaveCase
    {
        Step Failing;
        bool InPlace;   // the target has a second name
        const char* Message;   // null: no failure shown
        THolds Holds;
        bool Named = false;   // the file system makes no unnamed files
        int Error = EIO;
        unsigned Skip = 0;    // calls of the step that succeed first
    };
    const SaveCase saves[] = {
        {Step::Open, false, Opening, OldBytes},
        // What the file keeps cannot be copied to a new one: in place.
        {Step::CopyAttributes, false, nullptr, NewBytes},
        {Step::Reserve, false, Writing, OldBytes},
        {Step::Write, false, Writing, OldBytes},
        {Step::Flush, false, Writing, OldBytes},
        // Not on the disk: the old file is not replaced.
        {Step::Sync, false, Writing, OldBytes},
        {Step::Close, false, Closing, OldBytes},
        // The new file is named, then renamed over the target.
        {Step::Rename, false, Closing, OldBytes},
        {Step::Rename, false, Closing, OldBytes, false, EIO, 1},
        // Linking through the descriptor refused: through /proc.
        {Step::Rename, false, nullptr, Replaced, false, ENOENT},
        // No new file can be made (no free inode), or take the target's
        // place (a mount point): written in place.
        {Step::Open, false, nullptr, NewBytes, false, ENOSPC},
        {Step::Rename, false, nullptr, NewBytes, false, EBUSY, 1},
        {Step::Rename, false, nullptr, NewBytes, false, EXDEV, 1},
        // No unnamed files: a named one, which goes on failure.
        {Step::Open, false, nullptr, Replaced, false, EOPNOTSUPP},
        {Step::Open, false, Opening, OldBytes, true},
        {Step::Open, false, nullptr, NewBytes, true, EACCES},
        {Step::CopyAttributes, false, nullptr, NewBytes, true},
        {Step::Reserve, false, Writing, OldBytes, true},
        {Step::Write, false, Writing, OldBytes, true},
        {Step::Flush, false, Writing, OldBytes, true},
        {Step::Sync, false, Writing, OldBytes, true},
        {Step::Close, false, Closing, OldBytes, true},
        {Step::Rename, false, Closing, OldBytes, true},
        {Step::Rename, false, nullptr, NewBytes, true, EBUSY},
        {Step::Open, true, Opening, OldBytes},
        {Step::Reserve, true, Writing, OldBytes},
        {Step::Write, true, Writing, OldBytes},
        {Step::Flush, true, Writing, NewOverOld},
        {Step::Truncate, true, Writing, NewOverOld},
        {Step::Sync, true, Writing, NewBytes},
        {Step::Close, true, Closing, NewBytes},
    };
    Edit();
    const sb::Bytes edited = Bytes();
    // Longer than the buffer, so that a file not cut to length shows.
    const sb::Bytes old = sb::Build(sb::LargeSave(20, 40, 40)).Data;
    ASSERT_GT(old.size(), edited.size());
    sb::Bytes newOverOld = edited;
    newOverOld.insert(newOverOld.end(), old.begin() + long(edited.size()), old.end());
    const wxString target = Dir / "target.irvx";
    const wxString other = Dir / "other.irvx";
    for (const SaveCase& c : saves)
    {
        SCOPED_TRACE(testing::Message() << "save, " << StepName(c.Failing) << " after " << c.Skip << ", "
                                        << std::strerror(c.Error) << (c.InPlace ? ", in place" : "")
                                        << (c.Named ? ", named" : ""));
        WriteFileBytes(target, old);
        if (c.InPlace)
        {
            ASSERT_EQ(link(target.fn_str(), other.fn_str()), 0);
        }
        const std::vector<std::string> before = FilesIn(Dir.Path());
        const ino_t inode = StatOf(target).st_ino;
        Frame->SetTitle("unsaved");
        Frame->PSaveButton->Enable();
        if (c.Named)
            Platform::FailFileStep(Step::Open, 0, EOPNOTSUPP);
        Platform::FailFileStep(c.Failing, c.Skip, c.Error);
        if (c.Message)
        {
            wxTEST_DIALOG(EXPECT_TRUE(Frame->SaveFile(&target)), ExpectMessageBox(c.Message, "Save error"));
        }
        else
        {
            EXPECT_FALSE(Frame->SaveFile(&target));
        }
        EXPECT_FALSE(Platform::FileStepFailurePending()) << "the step was not reached";
        EXPECT_EQ(Status(), c.Message ? "Save failed" : "File saved");
        EXPECT_EQ(Frame->PSaveButton->IsEnabled(), c.Message != nullptr);
        EXPECT_EQ(Text(Frame->GetTitle()), c.Message ? "unsaved" : "target.irvx, Kelbo's Ironvale Save Editor");
        EXPECT_EQ(Text(Frame->Path), Text(target));
        EXPECT_EQ(Bytes(), edited);
        const sb::Bytes& holds = c.Holds == OldBytes ? old : c.Holds == NewOverOld ? newOverOld : edited;
        EXPECT_EQ(ReadFileBytes(target), holds);
        EXPECT_EQ(StatOf(target).st_ino != inode, c.Holds == Replaced);
        if (c.InPlace)
        {
            EXPECT_EQ(StatOf(other).st_ino, inode);
            EXPECT_EQ(StatOf(target).st_nlink, 2u);
        }
        // No temporary file left.
        EXPECT_EQ(FilesIn(Dir.Path()), before);
        Platform::ClearFileStepFailure();
        std::remove(other.fn_str());
    }
    // Still running, and saving.
    EXPECT_FALSE(Frame->SaveFile(&target));
    EXPECT_EQ(ReadFileBytes(target), edited);
    EXPECT_EQ(Status(), "File saved");

    struct LoadCase
    {
        Step Failing;
        unsigned Skip;   // calls of the step that succeed first
        const char* Message;
    };
    const LoadCase loads[] = {
        {Step::Open, 0, "Unable to open input file."},
        {Step::Seek, 0, "Unable to seek input file."},   // to the end
        {Step::Seek, 1, "Unable to seek input file."},   // back to the start
        {Step::Read, 0, "Unable to read input file."},
        {Step::Close, 0, "Unable to close input file."},
    };
    for (const LoadCase& c : loads)
    {
        SCOPED_TRACE(testing::Message() << "load, " << StepName(c.Failing) << " after " << c.Skip);
        ASSERT_FALSE(Open(GamePath));
        Platform::FailFileStep(c.Failing, c.Skip);
        {
            wxTEST_DIALOG(EXPECT_TRUE(Open(GamePath)), ExpectMessageBox(c.Message, "Load error"));
        }
        EXPECT_FALSE(Platform::FileStepFailurePending()) << "the step was not reached";
        ExpectEmptied(GamePath);
        EXPECT_EQ(ReadFileBytes(GamePath), Built.Data);
    }
    // Still running, and loading.
    EXPECT_FALSE(Open(GamePath));
    EXPECT_EQ(Status(), "game.irvx loaded");
}

TEST_F(FileOps, OnlyARegularFileIsOpened)
{
    chmod(Dir.Path().fn_str(), 0755);
    const SpecialFiles special(Dir.Path(), "folder.irvx");
    ASSERT_TRUE(special.Made);
    const wxString linkToFifo = Dir / "fifolink.irvx";
    ASSERT_EQ(symlink("fifo.irvx", linkToFifo.fn_str()), 0);

    const wxString refused[] = {special.Fifo, special.Socket, "/dev/null", special.Folder, linkToFifo};
    for (const wxString& path : refused)
    {
        SCOPED_TRACE(Text(path));
        // Named on the command line, then chosen after Open.
        for (bool selector : {false, true})
        {
            ASSERT_FALSE(Open(GamePath));
            HangGuard guard(2);
            if (selector)
            {
                wxTEST_DIALOG(Click(Frame, wxID_OPEN), ExpectFile(OpenCaption, path),
                              ExpectMessageBox("Unable to open input file.", "Load error"));
            }
            else
            {
                wxTEST_DIALOG(EXPECT_TRUE(Open(path)),
                              ExpectMessageBox("Unable to open input file.", "Load error"));
            }
            ExpectEmptied(path);
        }
    }
}

TEST_F(FileOps, ATypeTableCutShortIsReportedOnceAndKeepsWhatWasListed)
{
    const wxString path = Dir / "cut.irvx";
    // The table's first name, whole, is what finds the table.
    const uint32_t found = TypeTableFoundFrom(Built);
    for (uint32_t cut = Built.TypeTable; cut <= Built.Types[1].End; ++cut)
    {
        SCOPED_TRACE(cut);
        WriteFileBytes(path, sb::Bytes(Built.Data.begin(), Built.Data.begin() + cut));
        if (cut >= found)
        {
            wxTEST_DIALOG(EXPECT_FALSE(Open(path)),
                          ExpectMessageBox("There was an error processing the input file.", "Side selected"));
        }
        else
        {
            EXPECT_FALSE(Open(path));
        }
        EXPECT_EQ(Status(), "cut.irvx loaded");
        // Listed: the records that end before the cut.
        std::vector<uint32_t> whole;
        for (const sb::TypeAt& t : Built.Types)
            if (t.End < cut)
                whole.push_back(t.Id);
        std::vector<uint32_t> listed = Datas(Frame->PTypeListCtrl);
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, whole);
        EXPECT_EQ(Text(Frame->PTypeStaticText->GetLabel()), "Types:" + std::to_string(whole.size()));
        EXPECT_FALSE(Frame->PSaveButton->IsEnabled());
        Asserts.Clear();   // the failed bounds
    }

    // A side that fails too: still one box for the file.
    sb::Save both = sb::SmallSave();
    both.TypeCountOverride = 1000;
    both.Sides[0].List2[0].HeroCountOverride = 0x7FFFFFFF;
    const wxString bad = WriteSave(sb::Build(both), "both.irvx");
    {
        wxTEST_DIALOG(EXPECT_FALSE(Open(bad)),
                      ExpectMessageBox("There was an error processing the input file.", "Side selected"));
    }
    EXPECT_EQ(Status(), "both.irvx loaded");
    EXPECT_GT(Frame->PTypeListCtrl->GetItemCount(), 0);
    Asserts.Clear();
}
