// File systems and file flags that the save tests set up as root: a small
// tmpfs, an ext image on a loop device, a file bound onto another, a file's
// flags. Each is undone with its object, also when the test fails, and says
// why it could not be made, for the test's skip note.
#pragma once

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/loop.h>
#include <spawn.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <wx/filefn.h>
#include <wx/string.h>

extern char** environ;

// A mount on `Path` while the object lives.
class TestMount
{
public:
    TestMount(const TestMount&) = delete;
    TestMount& operator=(const TestMount&) = delete;
    bool Ok() const { return Mounted; }
    // Why it is not there.
    const std::string& Why() const { return Refusal; }

protected:
    explicit TestMount(const wxString& path) : Path(path) {}
    ~TestMount()
    {
        if (!Mounted)
            return;
        const wxCharBuffer native = Path.fn_str();
        if (umount(native) != 0)
        {
            ADD_FAILURE() << "could not unmount " << native.data() << ": " << std::strerror(errno);
            umount2(native, MNT_DETACH);
        }
    }
    // Keeps why `what` was refused, from errno; false.
    bool Refuse(const std::string& what)
    {
        Refusal = what + ": " + std::strerror(errno);
        return false;
    }
    bool Root()
    {
        if (geteuid() == 0)
            return true;
        Refusal = "needs root";
        return false;
    }

    wxString Path;
    bool Mounted = false;
    std::string Refusal;
};

// A tmpfs mounted on a new folder, with mount options such as "size=256k"
// or "nr_inodes=8".
class SmallDisk : public TestMount
{
public:
    SmallDisk(const wxString& path, const std::string& options) : TestMount(path)
    {
        Mounted = Root() && (wxMkdir(path) || Refuse("mkdir")) &&
                  (mount("tmpfs", path.fn_str(), "tmpfs", 0, options.c_str()) == 0 || Refuse("mount tmpfs"));
    }
};

// A file system of `type` ("ext3", ...) made by its mkfs on an image file of
// `kib` KiB beside a new folder, mounted there through a loop device that
// lets go of the image when it is unmounted.
class LoopDisk : public TestMount
{
public:
    LoopDisk(const wxString& path, const std::string& type, unsigned kib, std::vector<std::string> mkfsArgs = {})
        : TestMount(path), Image(path + ".img")
    {
        if (!Root())
            return;
        const wxCharBuffer image = Image.fn_str();
        const int made = open(image, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (made < 0 || ftruncate(made, off_t(kib) * 1024) != 0)
        {
            Refuse("image file");
            if (made >= 0)
                close(made);
            return;
        }
        close(made);
        mkfsArgs.insert(mkfsArgs.begin(), {"-q", "-F"});
        mkfsArgs.push_back(image.data());
        if (!Run("mkfs." + type, mkfsArgs))
            return;
        if (!wxMkdir(path))
        {
            Refuse("mkdir");
            return;
        }
        const int imageFd = open(image, O_RDWR | O_CLOEXEC);
        const int control = open("/dev/loop-control", O_RDWR | O_CLOEXEC);
        if (imageFd < 0 || control < 0)
            Refuse(imageFd < 0 ? "image file" : "/dev/loop-control");
        else
            Attach(control, imageFd, type);
        if (control >= 0)
            close(control);
        if (imageFd >= 0)
            close(imageFd);
    }
    ~LoopDisk()
    {
        // The image after the unmount; the loop device lets go of it then.
        if (Mounted && umount(Path.fn_str()) == 0)
            Mounted = false;
        wxRemoveFile(Image);
    }

private:
    // Runs a system program found in the usual folders, quietly; true when
    // it succeeded.
    bool Run(const std::string& program, const std::vector<std::string>& args)
    {
        std::string found;
        for (const char* dir : {"/usr/sbin/", "/sbin/", "/usr/bin/", "/bin/"})
            if (access((dir + program).c_str(), X_OK) == 0)
            {
                found = dir + program;
                break;
            }
        if (found.empty())
        {
            Refusal = program + " is not installed";
            return false;
        }
        std::vector<char*> argv{const_cast<char*>(found.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&quiet, 1, 2);
        pid_t child = -1;
        const int error = posix_spawn(&child, found.c_str(), &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        int status = 0;
        if (error != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            Refusal = program + " failed";
            return false;
        }
        return true;
    }

    void Attach(int control, int imageFd, const std::string& type)
    {
        // Another program may take the free device first.
        for (int tries = 0; tries < 8; ++tries)
        {
            const int number = ioctl(control, LOOP_CTL_GET_FREE);
            if (number < 0)
            {
                Refuse("no free loop device");
                return;
            }
            const std::string device = "/dev/loop" + std::to_string(number);
            const int loop = open(device.c_str(), O_RDWR | O_CLOEXEC);
            if (loop < 0)
            {
                Refuse(device);
                return;
            }
            loop_config config = {};
            config.fd = unsigned(imageFd);
            config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
            if (ioctl(loop, LOOP_CONFIGURE, &config) != 0)
            {
                const bool taken = errno == EBUSY;
                Refuse("loop device");
                close(loop);
                if (taken)
                    continue;
                return;
            }
            Mounted = mount(device.c_str(), Path.fn_str(), type.c_str(), 0, nullptr) == 0 ||
                      Refuse("mount " + type);
            // Unmounted or never mounted, the device lets go of the image
            // once nothing holds it.
            close(loop);
            return;
        }
    }

    wxString Image;
};

// The file or folder `from` bound onto the file `onto`.
class BindMount : public TestMount
{
public:
    BindMount(const wxString& from, const wxString& onto) : TestMount(onto)
    {
        Mounted = Root() && (mount(from.fn_str(), onto.fn_str(), nullptr, MS_BIND, nullptr) == 0 ||
                             Refuse("bind mount"));
    }
};

// A file's or folder's flags (FS_APPEND_FL, FS_IMMUTABLE_FL, ...) added
// while the object lives; root only.
class FileFlags
{
public:
    FileFlags(const wxString& path, int add) : Path(path)
    {
        if (geteuid() != 0)
        {
            Refusal = "needs root";
            return;
        }
        const int fd = open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        int flags = 0;
        if (fd < 0 || ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0)
            Refusal = std::string("reading the flags: ") + std::strerror(errno);
        else
        {
            Old = flags;
            flags |= add;
            if (ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                Set = true;
            else
                Refusal = std::string("setting the flags: ") + std::strerror(errno);
        }
        if (fd >= 0)
            close(fd);
    }
    ~FileFlags()
    {
        if (!Set)
            return;
        const int fd = open(Path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0 || ioctl(fd, FS_IOC_SETFLAGS, &Old) != 0)
            ADD_FAILURE() << "could not set the flags back: " << std::strerror(errno);
        if (fd >= 0)
            close(fd);
    }
    FileFlags(const FileFlags&) = delete;
    FileFlags& operator=(const FileFlags&) = delete;
    bool Ok() const { return Set; }
    const std::string& Why() const { return Refusal; }

private:
    wxString Path;
    int Old = 0;
    bool Set = false;
    std::string Refusal;
};
