// What a save writes to, through the main window's Save and Save As after a
// real edit: the file a symbolic link leads to, a file with other names,
// another account's file, its mode, a new file's mode, its extended
// attributes and ACLs, names and paths as long as the system takes, a
// writable file in a folder the user may not write, a full disk, files
// written in place on a disk that cannot reserve room (ext3), what another
// account may do with the new file while it is written, files written in
// place where no new file can take their place (an append-only folder, a
// bind mount, no free inode), a target made while the save makes it, a save
// killed half-way, and targets that are no regular file.
#include "filefixture.h"
#include "mounts.h"

#include <climits>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sys/xattr.h>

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

// Links `prefix`1.irvx to `prefix`n.irvx in `dir`, the first leading to
// `to` and each other to the one before.
void MakeChain(const wxString& dir, const char* prefix, int n, const std::string& to)
{
    for (int i = 1; i <= n; ++i)
    {
        const std::string link = Text(dir) + "/" + prefix + std::to_string(i) + ".irvx";
        const std::string from = i == 1 ? to : prefix + std::to_string(i - 1) + ".irvx";
        ASSERT_EQ(symlink(from.c_str(), link.c_str()), 0) << link;
    }
}

// A file's extended attributes, names and values.
std::map<std::string, std::string> AttributesOf(const wxString& path)
{
    std::map<std::string, std::string> attributes;
    const wxCharBuffer name = path.fn_str();
    char list[4096];
    const ssize_t n = listxattr(name, list, sizeof list);
    EXPECT_GE(n, 0) << Text(path);
    for (ssize_t at = 0; at < n; at += ssize_t(std::strlen(list + at)) + 1)
    {
        char value[4096];
        const ssize_t size = getxattr(name, list + at, value, sizeof value);
        EXPECT_GE(size, 0) << list + at;
        attributes[list + at] = std::string(value, size_t(std::max<ssize_t>(size, 0)));
    }
    return attributes;
}

// An ACL as the system stores it in system.posix_acl_access (or _default):
// the owner may read and write, the account `uid`, the owning group and the
// others as their permission bits (4 read, 2 write) say.
std::string AclFor(uid_t uid, uint16_t user, uint16_t group, uint16_t other)
{
    const uint32_t any = 0xFFFFFFFF;
    const struct
    {
        uint16_t Tag, Perm;
        uint32_t Id;
    } entries[] = {{0x01, 6, any}, {0x02, user, uint32_t(uid)}, {0x04, group, any},
                   {0x10, uint16_t(user | group), any}, {0x20, other, any}};
    std::string acl;
    const auto put = [&acl](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += char((v >> (8 * i)) & 0xFF);
    };
    put(2, 4);   // the version
    for (const auto& e : entries)
    {
        put(e.Tag, 2);
        put(e.Perm, 2);
        put(e.Id, 4);
    }
    return acl;
}

// The owner and the account `uid` may read and write, the owning group and
// the others only read.
std::string AclLettingWrite(uid_t uid)
{
    return AclFor(uid, 6, 4, 4);
}

// The permission bits of the first entry of an ACL with this tag (0x10 the
// mask, 0x20 the others); -1 when it has none.
int AclPermission(const std::string& acl, uint16_t tag)
{
    for (size_t at = 4; at + 8 <= acl.size(); at += 8)
        if ((uint8_t(acl[at]) | uint8_t(acl[at + 1]) << 8) == tag)
            return uint8_t(acl[at + 2]) | uint8_t(acl[at + 3]) << 8;
    return -1;
}

// What the account `nobody` may do with a file: open it to read, to write.
// The account is taken through its user id alone (see AsUser).
struct Access
{
    bool Read, Write;
    bool operator<=(const Access& a) const { return (!Read || a.Read) && (!Write || a.Write); }
};
std::ostream& operator<<(std::ostream& out, const Access& a)
{
    return out << (a.Read ? "r" : "-") << (a.Write ? "w" : "-");
}
Access NobodysAccess(const std::string& path)
{
    AsUser user;
    EXPECT_TRUE(user.Ok());
    const auto can = [&path](int flags) {
        const int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0)
            close(fd);
        return fd >= 0;
    };
    return {can(O_RDONLY), can(O_WRONLY)};
}

// Stops a watch of the file steps when it goes.
struct StepWatch
{
    explicit StepWatch(std::function<void(Platform::EFileStep, int)> watch)
    {
        Platform::WatchFileSteps(std::move(watch));
    }
    ~StepWatch() { Platform::WatchFileSteps(nullptr); }
    StepWatch(const StepWatch&) = delete;
    StepWatch& operator=(const StepWatch&) = delete;
};

// Writes to `path` until the disk is full.
void FillDisk(const wxString& path)
{
    const int fd = open(path.fn_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0)
    {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
}

// A folder made below `root` whose path is exactly `length` bytes long.
wxString FolderOfLength(const wxString& root, size_t length)
{
    wxString path = root;
    EXPECT_TRUE(wxMkdir(root));
    while (path.length() < length)
    {
        // No name longer than the system's limit, and none left too short
        // for the last.
        const size_t left = length - path.length() - 1;
        const size_t take = left > NAME_MAX ? std::min<size_t>(200, left - 10) : left;
        path += "/" + wxString('d', take);
        if (!wxMkdir(path))
        {
            ADD_FAILURE() << "could not make a folder " << path.length() << " bytes long";
            return root;
        }
    }
    return path;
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
        // As many links as opening the file follows.
        {"a chain of 40 links", links + "/c40.irvx", "c39.irvx", file, false},
    };
    MakeChain(links, "c", 39, "../real/game.irvx");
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
    // One link more than opening a file follows, to a file not there yet.
    MakeChain(Dir.Path(), "l", 41, "made.irvx");
    const wxString tooLong = Dir / "l41.irvx";

    Edit();
    const sb::Bytes edited = Bytes();
    const std::vector<std::string> before = FilesIn(Dir.Path());
    for (const wxString& path : {folder, fifo, socketPath, toFolder, loop, tooLong})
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
    const AsUser::Account nobody = AsUser::Nobody();
    const gid_t users = 100;   // a group that is not the account's
    enum TSaver { Root, Nobody, NobodyAndItsGroup };
    struct Case
    {
        const char* Name;
        uid_t Uid;
        gid_t Gid;
        mode_t Mode;
        gid_t FolderGid;
        mode_t FolderMode;
        TSaver Saver;
        bool Replaced;   // else written in place
    };
    const Case cases[] = {
        // Root may give the new file the owner: replaced as usual.
        {"root saves it", nobody.Uid, nobody.Gid, 0640, 0, 0777, Root, true},
        // One who may write the file but cannot give it away: in place.
        {"an account that cannot give it away", 0, 0, 0666, 0, 0777, Nobody, false},
        // New files there take the folder's group; the owner gives its own back.
        {"its owner saves it in a set-group-ID folder", nobody.Uid, nobody.Gid, 0640, users, 02777,
         NobodyAndItsGroup, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(chown(Dir.Path().fn_str(), 0, c.FolderGid), 0);
        chmod(Dir.Path().fn_str(), c.FolderMode);
        ASSERT_EQ(chown(GamePath.fn_str(), c.Uid, c.Gid), 0);
        chmod(GamePath.fn_str(), c.Mode);
        const ino_t inode = StatOf(GamePath).st_ino;
        Edit();
        {
            std::unique_ptr<AsUser> user(c.Saver == Root ? nullptr : new AsUser(c.Saver == NobodyAndItsGroup));
            if (user)
            {
                ASSERT_TRUE(user->Ok());
            }
            Save();
        }
        const struct stat st = StatOf(GamePath);
        EXPECT_EQ(st.st_uid, c.Uid);
        EXPECT_EQ(st.st_gid, c.Gid);
        EXPECT_EQ(st.st_mode & 07777, c.Mode);
        EXPECT_EQ(st.st_ino != inode, c.Replaced);
        EXPECT_EQ(ReadFileBytes(GamePath), Bytes());
        EXPECT_EQ(FilesIn(Dir.Path()), std::vector<std::string>{"game.irvx"});
    }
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

TEST_F(SaveTarget, NamesAndPathsAsLongAsTheSystemTakesAreSaved)
{
    chmod(Dir.Path().fn_str(), 0755);
    const size_t longest = PATH_MAX - 1;
    const wxString deep = FolderOfLength(Dir / "deep", longest - 1 - 100);
    const wxString deepest = FolderOfLength(Dir / "deepest", longest - 2);
    struct Case
    {
        const char* Name;
        wxString Path;
        bool Exists;   // saved over with Save; else made by Save As
    };
    const Case cases[] = {
        {"a 250-byte name", Dir / wxString('n', 249) + "x", true},
        {"a 255-byte name, new", Dir / wxString('m', 250) + ".irvx", false},
        {"the longest path, a 100-byte name", deep + "/" + wxString('p', 95) + ".irvx", true},
        {"the longest path, a 1-byte name, new", deepest + "/q", false},
        {"the longest path, a 1-byte name", deepest + "/q", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const wxCharBuffer native = c.Path.fn_str();
        ASSERT_LE(std::strlen(native), longest);
        const wxString folder = Platform::FolderOf(c.Path);
        ino_t inode = 0;
        if (c.Exists)
        {
            WriteFileBytes(c.Path, Built.Data);
            inode = StatOf(c.Path).st_ino;
            ASSERT_FALSE(Open(c.Path));
        }
        else
        {
            ASSERT_FALSE(Open(GamePath));
        }
        const std::vector<std::string> before = FilesIn(folder);
        Edit();
        // A failure leaves no new file behind, whatever its name.
        Platform::FailFileStep(Platform::EFileStep::Write);
        {
            wxTEST_DIALOG(EXPECT_TRUE(Frame->SaveFile(&c.Path)),
                          ExpectMessageBox("Unable to write output file.", "Save error"));
        }
        EXPECT_EQ(FilesIn(folder), before);
        EXPECT_EQ(ReadFileBytes(c.Path), c.Exists ? Built.Data : sb::Bytes());

        if (c.Exists)
            Save();
        else
            SaveAs(c.Path);
        EXPECT_EQ(ReadFileBytes(c.Path), Bytes());
        // Replaced by a new file, not written over.
        if (c.Exists)
        {
            EXPECT_NE(StatOf(c.Path).st_ino, inode);
        }
        std::vector<std::string> after = before;
        if (!c.Exists)
        {
            after.push_back(Text(Platform::FileNameOf(c.Path)));
            std::sort(after.begin(), after.end());
        }
        EXPECT_EQ(FilesIn(folder), after);
    }
}

TEST_F(SaveTarget, TheFileKeepsItsExtendedAttributesAndACLs)
{
    chmod(Dir.Path().fn_str(), 0777);
    const AsUser::Account nobody = AsUser::Nobody();
    const bool root = geteuid() == 0;
    const std::string acl = AclLettingWrite(nobody.Uid);
    const wxString path = Dir / "kept.irvx";
    struct Case
    {
        const char* Name;
        const char* Attribute;   // set on the file before the save
        std::string Value;
        bool FolderAcl;   // the folder gives new files an ACL
        bool ByNobody;    // the file is nobody's, saved by that account
        bool Replaced;    // a new file takes its place
    };
    const Case cases[] = {
        {"a user attribute", "user.irvlse.note", "kept", false, false, true},
        {"an ACL that lets another account write", "system.posix_acl_access", acl, false, false, true},
        {"a folder's default ACL, a file without one", nullptr, "", true, false, true},
        {"a user attribute, saved by its owner", "user.irvlse.note", "kept", false, true, true},
        // Only root may set it: the file is written in place.
        {"an attribute that its owner cannot copy", "security.irvlse", "kept", false, true, false},
    };
    std::vector<std::string> notRun;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        if (c.ByNobody && !root)
        {
            notRun.push_back(std::string(c.Name) + " (needs root)");
            continue;
        }
        std::remove(path.fn_str());
        WriteFileBytes(path, Built.Data);
        chmod(path.fn_str(), 0644);
        if (c.ByNobody)
        {
            ASSERT_EQ(chown(path.fn_str(), nobody.Uid, getegid()), 0);
        }
        if (c.Attribute &&
            setxattr(path.fn_str(), c.Attribute, c.Value.data(), c.Value.size(), 0) != 0)
        {
            notRun.push_back(std::string(c.Name) + " (" + std::strerror(errno) + ")");
            continue;
        }
        const wxCharBuffer folderName = Dir.Path().fn_str();
        if (c.FolderAcl && setxattr(folderName, "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        {
            notRun.push_back(std::string(c.Name) + " (" + std::strerror(errno) + ")");
            continue;
        }
        const std::map<std::string, std::string> before = AttributesOf(path);
        const ino_t inode = StatOf(path).st_ino;
        const mode_t mode = StatOf(path).st_mode;
        ASSERT_FALSE(Open(path));
        Edit();
        {
            std::unique_ptr<AsUser> user(c.ByNobody ? new AsUser : nullptr);
            if (user)
            {
                ASSERT_TRUE(user->Ok());
            }
            Save();
        }
        if (c.FolderAcl)
        {
            EXPECT_EQ(removexattr(folderName, "system.posix_acl_default"), 0);
        }
        EXPECT_EQ(ReadFileBytes(path), Bytes());
        EXPECT_EQ(AttributesOf(path), before);
        EXPECT_EQ(StatOf(path).st_ino != inode, c.Replaced);
        EXPECT_EQ(StatOf(path).st_mode, mode);
        EXPECT_EQ(FilesIn(Dir.Path()), (std::vector<std::string>{"game.irvx", "kept.irvx"}));
        if (c.Attribute && std::string(c.Attribute) == "system.posix_acl_access" && root)
        {
            // The account may still write the file, and through the ACL alone.
            AsUser user;
            EXPECT_EQ(faccessat(AT_FDCWD, path.fn_str(), W_OK, AT_EACCESS), 0);
            EXPECT_NE(faccessat(AT_FDCWD, GamePath.fn_str(), W_OK, AT_EACCESS), 0);
        }
    }
    if (!notRun.empty())
    {
        std::string list;
        for (const std::string& n : notRun)
            list += "\n  " + n;
        GTEST_SKIP() << "the file system or the account refused:" << list;
    }
}

TEST_F(SaveTarget, AFullDiskIsFoundBeforeAnyOldByteIsOverwritten)
{
    // tmpfs reserves room; ext3, whose files have no extents, cannot.
    const SmallDisk tmpfs(Dir / "tmpfs", "size=256k");
    const LoopDisk ext3(Dir / "ext3", "ext3", 4096, {"-m", "0"});
    struct Disk
    {
        const char* Name;
        const TestMount& Mount;
        wxString Path;
    };
    const Disk disks[] = {{"tmpfs", tmpfs, Dir / "tmpfs"}, {"ext3", ext3, Dir / "ext3"}};
    // Much longer than the file it replaces, which is sure to fit.
    const sb::Built large = sb::Build(sb::LargeSave(40, 80, 80));
    ASSERT_GT(large.Data.size(), Built.Data.size() + 16384);

    std::string notRun;
    for (const Disk& d : disks)
    {
        SCOPED_TRACE(d.Name);
        if (!d.Mount.Ok())
        {
            notRun += std::string("\n  ") + d.Name + ": " + d.Mount.Why();
            continue;
        }
        const wxString target = d.Path + "/game.irvx";
        const wxString second = d.Path + "/second.irvx";
        const wxString filler = d.Path + "/filler";
        for (const bool linked : {true, false})
        {
            SCOPED_TRACE(linked ? "written in place, having a second name" : "replaced");
            std::remove(target.fn_str());
            std::remove(second.fn_str());
            WriteFileBytes(target, Built.Data);
            if (linked)
            {
                ASSERT_EQ(link(target.fn_str(), second.fn_str()), 0);
            }
            const ino_t inode = StatOf(target).st_ino;
            ASSERT_FALSE(Open(WriteSave(large, "large.irvx")));
            Edit();
            FillDisk(filler);
            const std::vector<std::string> before = FilesIn(d.Path);

            {
                wxTEST_DIALOG(Click(Frame, wxID_SAVEAS), ExpectFile(SaveCaption, target),
                              ExpectMessageBox("Unable to write output file.", "Save error"));
            }
            EXPECT_EQ(Status(), "Save failed");
            EXPECT_TRUE(Frame->PSaveButton->IsEnabled());
            EXPECT_EQ(ReadFileBytes(target), Built.Data);
            EXPECT_EQ(StatOf(target).st_ino, inode);
            EXPECT_EQ(StatOf(target).st_nlink, linked ? 2u : 1u);
            EXPECT_EQ(FilesIn(d.Path), before);

            // With room again the same save goes through.
            std::remove(filler.fn_str());
            Save();
            EXPECT_EQ(ReadFileBytes(target), Bytes());
            if (linked)
            {
                EXPECT_EQ(ReadFileBytes(second), Bytes());
                EXPECT_EQ(StatOf(target).st_ino, inode);
            }
        }
    }
    if (!notRun.empty())
        GTEST_SKIP() << "not mounted:" << notRun;
}

TEST_F(SaveTarget, InPlaceSavesWhereTheDiskCannotReserveRoom)
{
    // ext3's files have no extents: the file system reserves no room.
    const LoopDisk disk(Dir / "ext3", "ext3", 4096, {"-m", "0"});
    if (!disk.Ok())
        GTEST_SKIP() << "an ext3 image: " << disk.Why();
    const wxString target = Dir / "ext3/game.irvx";
    const wxString second = Dir / "ext3/second.irvx";
    WriteFileBytes(target, sb::Build(sb::LargeSave(40, 80, 80)).Data);
    ASSERT_EQ(link(target.fn_str(), second.fn_str()), 0);
    const ino_t inode = StatOf(target).st_ino;
    ASSERT_FALSE(Open(target));
    const std::vector<std::string> files = FilesIn(Dir / "ext3");

    // What the file holds before the save, against the buffer's bytes.
    struct Case
    {
        const char* Name;
        std::function<sb::Bytes(const sb::Bytes&)> Before;
    };
    const Case cases[] = {
        {"growing by many blocks", [this](const sb::Bytes&) { return Built.Data; }},
        {"of the same length", [](const sb::Bytes& b) { return sb::Bytes(b.rbegin(), b.rend()); }},
        {"shrinking", [](const sb::Bytes& b) {
             sb::Bytes longer = b;
             longer.resize(b.size() + 20000, 0x5A);
             return longer;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        Edit();
        WriteFileBytes(target, c.Before(Bytes()));
        Save();
        for (const wxString& name : {target, second})
        {
            EXPECT_EQ(ReadFileBytes(name), Bytes());
            EXPECT_EQ(StatOf(name).st_ino, inode);
        }
        EXPECT_EQ(StatOf(target).st_nlink, 2u);
        EXPECT_EQ(FilesIn(Dir / "ext3"), files);
    }

    // Another account's file in a folder that account may not write.
    chmod(Dir.Path().fn_str(), 0755);
    const wxString locked = Dir / "ext3/locked";
    const wxString path = locked + "/game.irvx";
    ASSERT_TRUE(wxMkdir(locked));
    WriteFileBytes(path, Built.Data);
    ASSERT_EQ(chown(path.fn_str(), AsUser::Nobody().Uid, gid_t(-1)), 0);
    chmod(path.fn_str(), 0644);
    chmod(locked.fn_str(), 0555);
    ASSERT_FALSE(Open(WriteSave(sb::Build(sb::LargeSave(20, 40, 40)), "larger.irvx")));
    Edit();
    {
        AsUser user;
        ASSERT_TRUE(user.Ok());
        EXPECT_FALSE(Frame->SaveFile(&path));
    }
    EXPECT_EQ(Status(), "File saved");
    EXPECT_EQ(ReadFileBytes(path), Bytes());
    EXPECT_EQ(FilesIn(locked), std::vector<std::string>{"game.irvx"});
}

TEST_F(SaveTarget, TheNewFileGrantsNoOneMoreThanTheOldOneWhileItIsWritten)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to look at the new file as another account";
    chmod(Dir.Path().fn_str(), 0755);
    const wxString shared = Dir / "shared";
    ASSERT_TRUE(wxMkdir(shared));
    chmod(shared.fn_str(), 01777);
    const wxString path = shared + "/kept.irvx";
    const AsUser::Account nobody = AsUser::Nobody();
    // The files' group is one that the account, taken through its user id
    // alone, is not in.
    const gid_t group = nobody.Gid;
    const wxCharBuffer folderName = shared.fn_str();
    struct Case
    {
        const char* Name;
        mode_t Mode;
        std::string FileAcl;   // the old file's, if any
        bool FolderAcl;        // new files in the folder get one letting the account write
        bool Named;            // the file system makes no unnamed files
        Access Old;            // what the account may do with the old file
    };
    const std::string letsRead = AclFor(nobody.Uid, 4, 4, 0);
    const Case cases[] = {
        {"a 0600 file in a shared folder", 0600, "", false, false, {false, false}},
        {"a 0600 file in a shared folder, named", 0600, "", false, true, {false, false}},
        {"a 0640 file, a default ACL letting the account write", 0640, "", true, false, {false, false}},
        {"a 0640 file, a default ACL letting the account write, named", 0640, "", true, true, {false, false}},
        {"an ACL letting the account read, a default ACL letting it write", 0640, letsRead, true, false,
         {true, false}},
        {"an ACL letting the account read, a default ACL letting it write, named", 0640, letsRead, true, true,
         {true, false}},
    };
    std::vector<std::string> notRun;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        std::remove(path.fn_str());
        WriteFileBytes(path, Built.Data);
        ASSERT_EQ(chown(path.fn_str(), 0, group), 0);
        chmod(path.fn_str(), c.Mode);
        removexattr(folderName, "system.posix_acl_default");
        if ((!c.FileAcl.empty() &&
             setxattr(path.fn_str(), "system.posix_acl_access", c.FileAcl.data(), c.FileAcl.size(), 0) != 0) ||
            (c.FolderAcl && setxattr(folderName, "system.posix_acl_default", AclLettingWrite(nobody.Uid).data(),
                                     AclLettingWrite(nobody.Uid).size(), 0) != 0))
        {
            notRun.push_back(std::string(c.Name) + " (" + std::strerror(errno) + ")");
            continue;
        }
        ASSERT_EQ(NobodysAccess(Text(path)).Read, c.Old.Read);
        const std::map<std::string, std::string> attributes = AttributesOf(path);
        const struct stat old = StatOf(path);
        const std::vector<std::string> before = FilesIn(shared);
        ASSERT_FALSE(Open(path));
        Edit();

        // Each step that the new file lives through, as the account sees it.
        struct Seen
        {
            Platform::EFileStep Step;
            Access Account;
            std::vector<std::string> Files;
            struct stat St;
            std::string Acl;
        };
        std::vector<Seen> seen;
        const auto watch = [&](Platform::EFileStep step, int fd) {
            if (step == Platform::EFileStep::Open)
                return;
            Seen s{step, {}, FilesIn(shared), {}, {}};
            std::string file = "/proc/self/fd/" + std::to_string(fd);
            if (fd < 0)
            {
                // A named file, closed: the name that the folder did not have.
                std::vector<std::string> made;
                std::set_difference(s.Files.begin(), s.Files.end(), before.begin(), before.end(),
                                    std::back_inserter(made));
                ASSERT_EQ(made.size(), 1u);
                file = Text(shared) + "/" + made[0];
            }
            s.Account = NobodysAccess(file);
            EXPECT_EQ(stat(file.c_str(), &s.St), 0);
            char acl[256];
            const ssize_t n = getxattr(file.c_str(), "system.posix_acl_access", acl, sizeof acl);
            s.Acl = n > 0 ? std::string(acl, size_t(n)) : std::string();
            seen.push_back(s);
        };
        if (c.Named)
            Platform::FailFileStep(Platform::EFileStep::Open, 0, EOPNOTSUPP);
        {
            const StepWatch watching(watch);
            Save();
        }
        removexattr(folderName, "system.posix_acl_default");

        // Made for its owner alone: mode 0600 (an ACL's mask, its group
        // bits, masks off the folder's entries), nothing for the others.
        ASSERT_GE(seen.size(), 2u);
        const Seen& made = seen.front();
        EXPECT_EQ(made.Step, Platform::EFileStep::CopyAttributes) << StepName(made.Step);
        EXPECT_EQ(made.St.st_mode & 07777, 0600u);
        EXPECT_EQ(made.St.st_uid, 0u);
        EXPECT_EQ(made.Acl.empty() ? 0 : AclPermission(made.Acl, 0x10), 0);
        EXPECT_EQ(made.Acl.empty() ? 0 : AclPermission(made.Acl, 0x20), 0);
        EXPECT_EQ(made.Acl.empty(), !c.FolderAcl);
        // At the rename, the old file's attributes: the account's access
        // as to the old file (this also shows that the look can see it).
        EXPECT_EQ(seen.back().Step, Platform::EFileStep::Rename);
        EXPECT_TRUE(seen.back().Account <= c.Old && c.Old <= seen.back().Account) << seen.back().Account;
        EXPECT_EQ(seen.back().Files.size(), before.size() + 1);
        for (const Seen& s : seen)
        {
            SCOPED_TRACE(StepName(s.Step));
            EXPECT_TRUE(s.Account <= c.Old) << s.Account;
            // Unnamed until it is whole: nowhere to be opened before the
            // step that names it, the first of Rename's.
            if (!c.Named && &s != &seen.back())
            {
                EXPECT_EQ(s.Files, before);
            }
            else
            {
                EXPECT_EQ(s.Files.size(), before.size() + 1);
            }
        }
        // Exactly the old file's ACL and mode, owner and group after.
        EXPECT_EQ(AttributesOf(path), attributes);
        const struct stat now = StatOf(path);
        EXPECT_NE(now.st_ino, old.st_ino);
        EXPECT_EQ(now.st_mode, old.st_mode);
        EXPECT_EQ(now.st_uid, 0u);
        EXPECT_EQ(now.st_gid, group);
        const Access after = NobodysAccess(Text(path));
        EXPECT_EQ(after.Read, c.Old.Read);
        EXPECT_EQ(after.Write, c.Old.Write);
        EXPECT_EQ(ReadFileBytes(path), Bytes());
        EXPECT_EQ(FilesIn(shared), before);
    }
    if (!notRun.empty())
    {
        std::string list;
        for (const std::string& n : notRun)
            list += "\n  " + n;
        GTEST_SKIP() << "the file system refused:" << list;
    }
}

TEST_F(SaveTarget, WhereNoNewFileCanTakeItsPlaceTheFileIsWrittenInPlace)
{
    // Where the file is, what holds it so while the object lives, and why
    // that could not be made.
    struct Place
    {
        wxString Folder, Target;
        std::shared_ptr<void> Hold;
        std::string Refused;
    };
    enum TNewFile { NotTried, Made, Refused };
    struct Case
    {
        const char* Name;
        std::function<Place()> Make;
        unsigned NewFileWrites;   // writes of a new file before the target's own
        TNewFile NewFile;         // Save As a new name in the same folder
    };
    const auto fileIn = [this](const wxString& folder) {
        EXPECT_TRUE(wxDirExists(folder) || wxMkdir(folder));
        WriteFileBytes(folder + "/game.irvx", Built.Data);
        return folder + "/game.irvx";
    };
    const Case cases[] = {
        // A name once given cannot be taken away, nor replaced; a new
        // target is made whole before it is named.
        {"an append-only folder",
         [&] {
             Place p{Dir / "appendonly", fileIn(Dir / "appendonly"), nullptr, ""};
             const auto flags = std::make_shared<FileFlags>(p.Folder, FS_APPEND_FL);
             p.Hold = flags;
             p.Refused = flags->Ok() ? "" : flags->Why();
             return p;
         },
         0, Made},
        // The rename meets a mount point: the new file goes, the target is
        // written through the mount.
        {"a file bound onto the target",
         [&] {
             Place p{Dir / "bound", fileIn(Dir / "bound"), nullptr, ""};
             const auto bound = std::make_shared<BindMount>(fileIn(Dir / "source"), p.Target);
             p.Hold = bound;
             p.Refused = bound->Ok() ? "" : bound->Why();
             return p;
         },
         1, NotTried},
        {"a file system with no free inode",
         [&] {
             Place p{Dir / "noinode", "", nullptr, ""};
             const auto disk = std::make_shared<SmallDisk>(p.Folder, "size=1m,nr_inodes=16");
             p.Hold = disk;
             if (!disk->Ok())
             {
                 p.Refused = disk->Why();
                 return p;
             }
             p.Target = fileIn(p.Folder);
             for (int i = 0; i < 32; ++i)
             {
                 const int fd = open((p.Folder + wxString::Format("/filler%d", i)).fn_str(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                 if (fd < 0)
                 {
                     EXPECT_EQ(errno, ENOSPC);
                     break;
                 }
                 close(fd);
             }
             return p;
         },
         0, Refused},
    };
    std::string notRun;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const Place place = c.Make();
        if (!place.Refused.empty())
        {
            notRun += std::string("\n  ") + c.Name + ": " + place.Refused;
            continue;
        }
        const ino_t inode = StatOf(place.Target).st_ino;
        const std::vector<std::string> before = FilesIn(place.Folder);
        ASSERT_FALSE(Open(place.Target));
        Edit();

        // A failure in place leaves the old bytes and nothing beside them.
        Platform::FailFileStep(Platform::EFileStep::Write, c.NewFileWrites);
        {
            wxTEST_DIALOG(EXPECT_TRUE(Frame->SaveFile(&place.Target)),
                          ExpectMessageBox("Unable to write output file.", "Save error"));
        }
        EXPECT_FALSE(Platform::FileStepFailurePending()) << "the step was not reached";
        EXPECT_EQ(ReadFileBytes(place.Target), Built.Data);
        EXPECT_EQ(FilesIn(place.Folder), before);

        Save();
        EXPECT_EQ(ReadFileBytes(place.Target), Bytes());
        EXPECT_EQ(StatOf(place.Target).st_ino, inode);
        EXPECT_EQ(FilesIn(place.Folder), before);
        if (c.NewFileWrites > 0)
        {
            EXPECT_EQ(ReadFileBytes(Dir / "source/game.irvx"), Bytes());
        }

        const wxString fresh = place.Folder + "/new.irvx";
        std::vector<std::string> withNew = before;
        withNew.push_back("new.irvx");
        std::sort(withNew.begin(), withNew.end());
        if (c.NewFile == Made)
        {
            SaveAs(fresh);
            EXPECT_EQ(ReadFileBytes(fresh), Bytes());
            EXPECT_EQ(FilesIn(place.Folder), withNew);
        }
        else if (c.NewFile == Refused)
        {
            wxTEST_DIALOG(EXPECT_TRUE(Frame->SaveFile(&fresh)),
                          ExpectMessageBox("Unable to open output file.", "Save error"));
            EXPECT_EQ(FilesIn(place.Folder), before);
        }
    }
    if (!notRun.empty())
        GTEST_SKIP() << "not made:" << notRun;
}

TEST_F(SaveTarget, ATargetMadeWhileTheSaveMakesItTakesTheNewBytes)
{
    using Step = Platform::EFileStep;
    // Save As a name not there yet, which another program gives a file of
    // its own in the meantime: at the close of the new file, before the
    // save looks whether the name is free, or at the first rename step, as
    // the unnamed new file is linked to it.
    struct Case
    {
        const char* Name;
        bool AppendOnly;
        Step MadeAt;
    };
    const Case cases[] = {
        // Replaced, as any other target.
        {"an ordinary folder, made before the look", false, Step::Close},
        {"an ordinary folder, made before the link", false, Step::Rename},
        // A short name for the rename would stay there for good: the
        // target is written in place.
        {"an append-only folder, made before the look", true, Step::Close},
        {"an append-only folder, made before the link", true, Step::Rename},
    };
    // Longer than the buffer, so that a file not cut to length shows.
    const sb::Bytes theirs = sb::Build(sb::LargeSave(20, 40, 40)).Data;
    std::string notRun;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const wxString folder = Dir / wxString::Format("folder%d", int(&c - cases));
        ASSERT_TRUE(wxMkdir(folder));
        const std::unique_ptr<FileFlags> flags(c.AppendOnly ? new FileFlags(folder, FS_APPEND_FL) : nullptr);
        if (flags && !flags->Ok())
        {
            notRun += std::string("\n  ") + c.Name + ": " + flags->Why();
            continue;
        }
        const wxString target = folder + "/new.irvx";
        ino_t made = 0;
        Edit();
        ASSERT_GT(theirs.size(), Bytes().size());
        {
            const StepWatch watching([&](Step step, int fd) {
                if (step == c.MadeAt && fd >= 0 && made == 0)
                {
                    WriteFileBytes(target, theirs);
                    made = StatOf(target).st_ino;
                }
            });
            SaveAs(target);
        }
        ASSERT_NE(made, 0u) << "the step was not reached";
        EXPECT_EQ(ReadFileBytes(target), Bytes());
        EXPECT_EQ(StatOf(target).st_ino == made, c.AppendOnly);
        EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"new.irvx"});
    }
    if (!notRun.empty())
        GTEST_SKIP() << "not made:" << notRun;
}

TEST_F(SaveTarget, ASaveKilledHalfWayLeavesNothingBehind)
{
    using Step = Platform::EFileStep;
    // The new file lives through these steps before it has a name; the
    // first call of Rename is the one that gives it its name.
    const Step steps[] = {Step::CopyAttributes, Step::Reserve, Step::Write, Step::Flush,
                          Step::Sync,           Step::Close,   Step::Rename};
    Edit();
    const sb::Bytes edited = Bytes();
    const std::vector<std::string> before = FilesIn(Dir.Path());
    for (const Step step : steps)
    {
        SCOPED_TRACE(StepName(step));
        // A process of its own runs the save's steps and is killed at the
        // step, before the step is done.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            alarm(20);
            Platform::WatchFileSteps([step](Step at, int) {
                if (at == step)
                    raise(SIGKILL);
            });
            Platform::CFile out;
            const bool saved = out.OpenForSaving(GamePath) && out.Reserve(edited.size()) &&
                               out.Write(edited.data(), edited.size()) && out.Flush() && out.Sync() &&
                               out.Close() && out.Replace();
            _exit(saved ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        EXPECT_EQ(ReadFileBytes(GamePath), Built.Data);
        EXPECT_EQ(FilesIn(Dir.Path()), before);
    }
    // Not killed, the same steps save.
    Save();
    EXPECT_EQ(ReadFileBytes(GamePath), edited);
    EXPECT_EQ(FilesIn(Dir.Path()), before);
}
