// What a save writes to, through the main window's Save and Save As after a
// real edit: the file a symbolic link leads to, a file with other names,
// another account's file, its mode, a new file's mode, a writable file in a
// folder the user may not write, and targets that are no regular file.
#include "filefixture.h"


namespace
{
std::string LinkText(const wxString& path)
{
    char text[4096];
    const ssize_t n = readlink(path.fn_str(), text, sizeof text);
    return n < 0 ? std::string("<no link>") : std::string(text, size_t(n));
}

mode_t CurrentUmask()
{
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}
}

class SaveTarget : public FileTest
{
protected:
    // Saves with the Save button; the result as the status shows it.
    void Save()
    {
        Click(Frame, wxID_SAVE);
        EXPECT_EQ(Status(), "File saved");
        EXPECT_FALSE(Frame->PSaveButton->IsEnabled());
    }
    void SaveAs(const wxString& path)
    {
        wxTEST_DIALOG(Click(Frame, wxID_SAVEAS), ExpectFile(SaveCaption, path));
        EXPECT_EQ(Status(), "File saved");
        EXPECT_EQ(Text(Frame->Path), Text(path));
    }
};

TEST_F(SaveTarget, ALinkStaysALinkAndTheFileItLeadsToTakesTheBytes)
{
    const wxString real = Dir / "real";
    const wxString links = Dir / "links";
    ASSERT_TRUE(wxMkdir(real));
    ASSERT_TRUE(wxMkdir(links));
    const wxString file = real + "/game.irvx";
    const wxString created = real + "/new.irvx";
    struct Case
    {
        const char* Name;
        wxString Link;
        std::string To;
        wxString Target;
        bool SaveAs;
    };
    const Case cases[] = {
        {"absolute", links + "/abs.irvx", Text(file), file, false},
        {"relative, same folder", real + "/rel.irvx", "game.irvx", file, false},
        {"relative, another folder", links + "/up.irvx", "../real/game.irvx", file, false},
        {"a link to a link", links + "/chain.irvx", "up.irvx", file, false},
        {"absolute, by Save As", links + "/abs.irvx", Text(file), file, true},
        {"to a file not there yet", links + "/dangling.irvx", "../real/new.irvx", created, true},
    };
    for (const Case& c : cases)
        if (LinkText(c.Link) != c.To)
        {
            ASSERT_EQ(symlink(c.To.c_str(), c.Link.fn_str()), 0) << c.Name;
        }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        WriteFileBytes(file, Built.Data);
        chmod(file.fn_str(), 0640);
        std::remove(created.fn_str());
        const std::vector<std::string> inReal = FilesIn(real), inLinks = FilesIn(links);
        ASSERT_FALSE(Open(c.SaveAs ? GamePath : c.Link));
        Edit();
        if (c.SaveAs)
            SaveAs(c.Link);
        else
            Save();
        EXPECT_TRUE(S_ISLNK(LstatOf(c.Link).st_mode));
        EXPECT_EQ(LinkText(c.Link), c.To);
        EXPECT_EQ(ReadFileBytes(c.Target), Bytes());
        if (c.Target == file)
        {
            EXPECT_EQ(StatOf(file).st_mode & 07777, 0640u);
            EXPECT_EQ(FilesIn(real), inReal);
        }
        else
        {
            // Created as creating it through the link would.
            EXPECT_EQ(StatOf(created).st_mode & 07777, 0666u & ~CurrentUmask());
            std::vector<std::string> withNew = inReal;
            withNew.push_back("new.irvx");
            std::sort(withNew.begin(), withNew.end());
            EXPECT_EQ(FilesIn(real), withNew);
        }
        EXPECT_EQ(FilesIn(links), inLinks);
    }

    // A failed save through a chain of links changes nothing in either folder.
    WriteFileBytes(file, Built.Data);
    const std::vector<std::string> inReal = FilesIn(real), inLinks = FilesIn(links);
    ASSERT_FALSE(Open(links + "/chain.irvx"));
    Edit();
    Platform::FailFileStep(Platform::EFileStep::Write);
    {
        wxTEST_DIALOG(Click(Frame, wxID_SAVE), ExpectMessageBox("Unable to write output file.", "Save error"));
    }
    EXPECT_EQ(ReadFileBytes(file), Built.Data);
    EXPECT_EQ(FilesIn(real), inReal);
    EXPECT_EQ(FilesIn(links), inLinks);
    EXPECT_EQ(LinkText(links + "/chain.irvx"), "up.irvx");
    EXPECT_TRUE(Frame->PSaveButton->IsEnabled());
}

TEST_F(SaveTarget, WhatIsNoRegularFileIsRefusedAtTheOpenStep)
{
    const SpecialFiles special(Dir.Path(), "folder");
    ASSERT_TRUE(special.Made);
    const wxString& folder = special.Folder;
    const wxString& fifo = special.Fifo;
    const wxString& socketPath = special.Socket;
    const wxString toFolder = Dir / "tofolder.irvx";
    ASSERT_EQ(symlink("folder", toFolder.fn_str()), 0);
    const wxString loop = Dir / "loop.irvx";
    ASSERT_EQ(symlink("loop2.irvx", loop.fn_str()), 0);
    ASSERT_EQ(symlink("loop.irvx", (Dir / "loop2.irvx").fn_str()), 0);

    Edit();
    const sb::Bytes edited = Bytes();
    const std::vector<std::string> before = FilesIn(Dir.Path());
    for (const wxString& path : {folder, fifo, socketPath, toFolder, loop})
    {
        SCOPED_TRACE(Text(path));
        Frame->SetTitle("unsaved");
        HangGuard guard(2);
        wxTEST_DIALOG(EXPECT_TRUE(Frame->SaveFile(&path)),
                      ExpectMessageBox("Unable to open output file.", "Save error"));
        EXPECT_EQ(Status(), "Save failed");
        EXPECT_TRUE(Frame->PSaveButton->IsEnabled());
        EXPECT_EQ(Text(Frame->GetTitle()), "unsaved");
        EXPECT_EQ(Text(Frame->Path), Text(path));
        EXPECT_EQ(Bytes(), edited);
        EXPECT_EQ(FilesIn(Dir.Path()), before);
    }
    EXPECT_TRUE(wxDirExists(folder));
    EXPECT_TRUE(S_ISFIFO(LstatOf(fifo).st_mode));
    EXPECT_TRUE(S_ISSOCK(LstatOf(socketPath).st_mode));
    EXPECT_TRUE(FilesIn(folder).empty());
}

TEST_F(SaveTarget, EveryNameOfAFileSeesTheNewBytes)
{
    const wxString sub = Dir / "sub";
    ASSERT_TRUE(wxMkdir(sub));
    const wxString second = Dir / "second.irvx";
    const wxString third = sub + "/third.irvx";
    ASSERT_EQ(link(GamePath.fn_str(), second.fn_str()), 0);
    ASSERT_EQ(link(GamePath.fn_str(), third.fn_str()), 0);
    chmod(GamePath.fn_str(), 0604);
    const ino_t inode = StatOf(GamePath).st_ino;

    Edit();
    Save();
    for (const wxString& name : {GamePath, second, third})
    {
        SCOPED_TRACE(Text(name));
        EXPECT_EQ(ReadFileBytes(name), Bytes());
        EXPECT_EQ(StatOf(name).st_ino, inode);
    }
    EXPECT_EQ(StatOf(GamePath).st_nlink, 3u);
    EXPECT_EQ(StatOf(GamePath).st_mode & 07777, 0604u);
    EXPECT_EQ(FilesIn(Dir.Path()), (std::vector<std::string>{"game.irvx", "second.irvx", "sub"}));
    EXPECT_EQ(FilesIn(sub), std::vector<std::string>{"third.irvx"});

    // A shorter file is cut to its length.
    const sb::Bytes longer = sb::Build(sb::LargeSave(20, 40, 40)).Data;
    WriteFileBytes(GamePath, longer);
    Edit();
    Save();
    EXPECT_EQ(ReadFileBytes(third), Bytes());
}

TEST_F(SaveTarget, AFileKeepsItsModeAndANewOneTakesTheUmask)
{
    struct ModeCase
    {
        mode_t Mode;
        bool RootOnly;   // only root may write it
    };
    const ModeCase modes[] = {{0640, false}, {0444, true}, {0600, false}, {0755, false}, {0604, false}};
    for (const ModeCase& c : modes)
    {
        SCOPED_TRACE(c.Mode);
        if (c.RootOnly && geteuid() != 0)
            continue;
        chmod(GamePath.fn_str(), c.Mode);
        Edit();
        Save();
        EXPECT_EQ(StatOf(GamePath).st_mode & 07777, c.Mode);
        EXPECT_EQ(ReadFileBytes(GamePath), Bytes());
    }

    const mode_t saved = umask(0);
    for (mode_t mask : {mode_t(022), mode_t(027), mode_t(077), mode_t(002)})
    {
        SCOPED_TRACE(mask);
        umask(mask);
        const wxString fresh = Dir / wxString::Format("new%o.irvx", unsigned(mask));
        Edit();
        SaveAs(fresh);
        EXPECT_EQ(StatOf(fresh).st_mode & 07777, 0666u & ~mask);
        EXPECT_EQ(ReadFileBytes(fresh), Bytes());
    }
    umask(saved);
}

TEST_F(SaveTarget, AnotherAccountsFileKeepsItsOwner)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give files to another account";
    chmod(Dir.Path().fn_str(), 0777);
    const AsUser::Account nobody = AsUser::Nobody();

    // Root may give the new file the owner: replaced as usual.
    ASSERT_EQ(chown(GamePath.fn_str(), nobody.Uid, nobody.Gid), 0);
    chmod(GamePath.fn_str(), 0640);
    const ino_t before = StatOf(GamePath).st_ino;
    Edit();
    Save();
    struct stat st = StatOf(GamePath);
    EXPECT_EQ(st.st_uid, nobody.Uid);
    EXPECT_EQ(st.st_gid, nobody.Gid);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_NE(st.st_ino, before);
    EXPECT_EQ(ReadFileBytes(GamePath), Bytes());

    // Another user who may write the file but cannot give it away: in place.
    ASSERT_EQ(chown(GamePath.fn_str(), 0, 0), 0);
    chmod(GamePath.fn_str(), 0666);
    const ino_t inode = StatOf(GamePath).st_ino;
    Edit();
    {
        AsUser user;
        ASSERT_TRUE(user.Ok());
        Save();
    }
    st = StatOf(GamePath);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, 0u);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
    EXPECT_EQ(st.st_ino, inode);
    EXPECT_EQ(ReadFileBytes(GamePath), Bytes());
    EXPECT_EQ(FilesIn(Dir.Path()), std::vector<std::string>{"game.irvx"});
}

TEST_F(SaveTarget, AWritableFileInAFolderTheUserMayNotWriteIsWrittenInPlace)
{
    chmod(Dir.Path().fn_str(), 0755);
    const wxString locked = Dir / "locked";
    ASSERT_TRUE(wxMkdir(locked));
    const wxString path = locked + "/game.irvx";
    WriteFileBytes(path, Built.Data);
    const bool root = geteuid() == 0;
    if (root)
    {
        ASSERT_EQ(chown(path.fn_str(), AsUser::Nobody().Uid, gid_t(-1)), 0);
    }
    chmod(path.fn_str(), 0644);
    chmod(locked.fn_str(), 0555);
    const ino_t inode = StatOf(path).st_ino;

    ASSERT_FALSE(Open(path));
    Edit();
    {
        std::unique_ptr<AsUser> user(root ? new AsUser : nullptr);
        if (user)
        {
            ASSERT_TRUE(user->Ok());
        }
        Save();
    }
    EXPECT_EQ(ReadFileBytes(path), Bytes());
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0644u);
    EXPECT_EQ(FilesIn(locked), std::vector<std::string>{"game.irvx"});

    // A new file cannot be made there.
    const wxString fresh = locked + "/new.irvx";
    Edit();
    {
        std::unique_ptr<AsUser> user(root ? new AsUser : nullptr);
        wxTEST_DIALOG(EXPECT_TRUE(Frame->SaveFile(&fresh)),
                      ExpectMessageBox("Unable to open output file.", "Save error"));
    }
    EXPECT_EQ(FilesIn(locked), std::vector<std::string>{"game.irvx"});
}
