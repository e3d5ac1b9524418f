// Opening and saving with real files: the main window with the small save
// opened, a real edit made through the unit dialog, and helpers for what a
// save leaves on the disk.
#pragma once

#include "appfixture.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <wx/dir.h>

#include "platform.h"

// A socket bound at `path`, which makes it a file of that kind; closed
// with the object.
class BoundSocket
{
public:
    explicit BoundSocket(const wxString& path)
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const wxCharBuffer name = path.fn_str();
        if (std::strlen(name) >= sizeof address.sun_path)
            return;
        std::strcpy(address.sun_path, name);
        Fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (Fd >= 0 && bind(Fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        {
            close(Fd);
            Fd = -1;
        }
    }
    ~BoundSocket()
    {
        if (Fd >= 0)
            close(Fd);
    }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool Ok() const { return Fd >= 0; }

private:
    int Fd = -1;
};

// The files that are no regular file, made in a folder: a FIFO
// "fifo.irvx", a socket "socket.irvx" and a folder of the name given.
struct SpecialFiles
{
    SpecialFiles(const wxString& dir, const wxString& folderName)
        : Fifo(dir + "/fifo.irvx"), Socket(dir + "/socket.irvx"), Folder(dir + "/" + folderName),
          Bound(Socket)
    {
        Made = mkfifo(Fifo.fn_str(), 0644) == 0 && Bound.Ok() && wxMkdir(Folder);
    }
    const wxString Fifo, Socket, Folder;
    BoundSocket Bound;
    bool Made = false;
};

// Runs as an ordinary user for a while when the tests run as root, so that
// permissions are enforced: its user id, and its group as the effective
// group when asked (the groups besides stay root's).
class AsUser
{
public:
    explicit AsUser(bool withItsGroup = false)
    {
        if (geteuid() != 0)
            return;
        Group = withItsGroup && setegid(Nobody().Gid) == 0;
        Switched = seteuid(Nobody().Uid) == 0;
    }
    ~AsUser()
    {
        if ((Switched && seteuid(0) != 0) || (Group && setegid(0) != 0))
            std::abort();
    }
    AsUser(const AsUser&) = delete;
    AsUser& operator=(const AsUser&) = delete;
    bool Ok() const { return geteuid() != 0; }

    // The ordinary user's account and its group.
    struct Account
    {
        uid_t Uid;
        gid_t Gid;
    };
    static Account Nobody()
    {
        const passwd* nobody = getpwnam("nobody");
        return nobody ? Account{nobody->pw_uid, nobody->pw_gid} : Account{65534, 65534};
    }

private:
    bool Switched = false;
    bool Group = false;
};

// Ends the test program with a message when what it guards takes longer
// than `seconds`: a call that blocks fails the test instead of hanging it.
class HangGuard
{
public:
    explicit HangGuard(unsigned seconds)
    {
        Previous = std::signal(SIGALRM, &HangGuard::Hung);
        alarm(seconds);
    }
    ~HangGuard()
    {
        alarm(0);
        std::signal(SIGALRM, Previous);
    }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

private:
    static void Hung(int)
    {
        static const char message[] = "\nblocked: the guarded call did not return\n";
        const ssize_t written = write(2, message, sizeof message - 1);
        (void)written;
        _exit(3);
    }
    void (*Previous)(int) = nullptr;
};

// The names in a folder, sorted, the settings file left out.
inline std::vector<std::string> FilesIn(const wxString& dir)
{
    std::vector<std::string> names;
    wxDir d(dir);
    wxString name;
    for (bool more = d.IsOpened() && d.GetFirst(&name); more; more = d.GetNext(&name))
        if (name != "irvlse.ini")
            names.push_back(Text(name));
    std::sort(names.begin(), names.end());
    return names;
}

// A step's name, for traces.
inline const char* StepName(Platform::EFileStep step)
{
    static const char* const names[] = {"open",  "seek",  "read",   "write",           "flush",  "truncate",
                                        "sync",  "close", "rename", "copy attributes", "reserve"};
    static_assert(sizeof names / sizeof *names == size_t(Platform::EFileStep::Reserve) + 1, "a name per step");
    return names[int(step)];
}

inline struct stat StatOf(const wxString& path)
{
    struct stat st = {};
    EXPECT_EQ(stat(path.fn_str(), &st), 0) << Text(path);
    return st;
}

inline struct stat LstatOf(const wxString& path)
{
    struct stat st = {};
    EXPECT_EQ(lstat(path.fn_str(), &st), 0) << Text(path);
    return st;
}

// The small save opened; Edit makes a real change through the unit dialog.
class FileTest : public SmallSaveTest
{
protected:
    void TearDown() override
    {
        Platform::ClearFileStepFailure();
        SmallSaveTest::TearDown();
    }

    // Renames the first unit of the Units list through its dialog and
    // applies it: the buffer differs from the file, Save is enabled.
    void Edit()
    {
        Activate(Frame->PUnitListCtrl, 0);
        CUnitDialog* u = Frame->PUnitDialog;
        ASSERT_TRUE(u->IsShown());
        u->PNameTextCtrl->SetValue(u->PNameTextCtrl->GetValue() + " bis");
        ASSERT_TRUE(u->PApplyButton->IsEnabled());
        Click(u->PApplyButton);
        ASSERT_EQ(Status(), "Unit name changed");
        ASSERT_TRUE(Frame->PSaveButton->IsEnabled());
        ASSERT_NE(Bytes(), Built.Data);
    }
};
