// The platform layer on systems other than Windows: the save file's reading
// and writing, the game's folders, the command line and help.
#include "platform_private.h"

#include <algorithm>
#include <climits>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#else
#include <sys/param.h>
#endif

using Platform::Private::PlannedToFail;

namespace
{
void CloseDescriptor(int fd)
{
    const int error = errno;
    close(fd);
    errno = error;
}

// What a save needs to know of the file it replaces.
struct TFileState
{
    bool Exists = false;
    unsigned long Links = 0;
    struct stat St;
};

// A descriptor opened without waiting still names a regular file; it waits
// again from now on.
bool StillRegular(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        errno = EINVAL;
        return false;
    }
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// The file a name leads to: symbolic links followed, a relative one from
// its own folder. A link to a file that does not exist leads to that name.
bool FinalTarget(const wxString& name, wxString& target)
{
    // As many as the system follows in opening a file.
#ifdef __linux__
    // The kernel's own limit: the C library's MAXSYMLINKS is older and lower.
    const int maxLinks = 40;
#else
    const int maxLinks = MAXSYMLINKS;
#endif
    wxString path = name;
    for (int links = 0;; ++links)
    {
        const wxCharBuffer native = path.fn_str();
        struct stat st;
        if (lstat(native, &st) != 0 || !S_ISLNK(st.st_mode))
        {
            target = path;
            return true;
        }
        if (links == maxLinks)
        {
            errno = ELOOP;
            return false;
        }
        std::vector<char> link(size_t(st.st_size > 0 ? st.st_size : PATH_MAX) + 1);
        const ssize_t n = readlink(native, link.data(), link.size());
        if (n <= 0 || size_t(n) >= link.size())
            return false;
        const wxString to(link.data(), wxConvFile, size_t(n));
        const size_t slash = path.rfind('/');
        path = to.StartsWith("/") || slash == wxString::npos ? to : path.Left(slash + 1) + to;
    }
}

// Whether the target exists and, when it does, that it is a regular file
// that the user may write.
bool LookAt(const wxString& target, TFileState& state)
{
    const wxCharBuffer native = target.fn_str();
    if (stat(native, &state.St) != 0)
        return errno == ENOENT;
    state.Exists = true;
    state.Links = (unsigned long)state.St.st_nlink;
    if (!S_ISREG(state.St.st_mode))
    {
        errno = S_ISDIR(state.St.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    // The effective user's right, which the open would meet.
    return faccessat(AT_FDCWD, native, W_OK, AT_EACCESS) == 0;
}

// A short name for a new file, which fits wherever the target's name does.
wxString ShortName()
{
    static std::mt19937 draw{std::random_device{}()};
    return wxString::Format(".irvlse.%06x", unsigned(draw() & 0xFFFFFF));
}

// Gives a new file in the target's folder a short name through `make`, a
// call that fails with EEXIST when the name is taken: another is tried
// then. False (errno the call's) when one fails otherwise, or when 100 were
// taken; else `name` is the one made.
template <class TMake>
bool MakeShortName(TMake make, wxString& name)
{
    for (int tries = 0; tries < 100; ++tries)
    {
        const wxString made = ShortName();
        if (make(made))
        {
            name = made;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// The folder that holds the target, opened for the calls that work on names
// in it; `name` is the target's name there.
bool OpenFolder(const wxString& target, int& folder, wxString& name)
{
    const size_t sep = target.rfind('/');
    const wxString dir = sep == wxString::npos ? wxString(".") : target.Left(sep + 1);
#ifdef O_PATH
    folder = open(dir.fn_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
    folder = open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    name = sep == wxString::npos ? target : target.Mid(sep + 1);
    return folder >= 0;
}

// A folder that keeps every name it is given (append-only) or takes none
// (immutable): no new file can take the target's place there, and a name
// given to one could not be taken away again. False where it cannot be told.
bool KeepsItsNames(int folder)
{
#ifdef __linux__
    const int error = errno;
    struct statx sx;
    bool keeps = false;
    if (statx(folder, "", AT_EMPTY_PATH, 0, &sx) == 0 && (sx.stx_attributes_mask & STATX_ATTR_APPEND))
        keeps = sx.stx_attributes & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE);
    else
    {
        // A file system that tells its flags only to one who may read the
        // folder.
        const int fd = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        keeps = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_APPEND_FL | FS_IMMUTABLE_FL));
        if (fd >= 0)
            close(fd);
    }
    errno = error;
    return keeps;
#else
    (void)folder;
    return false;
#endif
}

// Errors of making or naming a new file that writing the target itself gets
// past, and never makes worse: no right to add or replace a name in the
// folder, a path too long for one more file, no room for one more file or
// name (no free inode), a target that is a mount point or on another one.
bool InPlaceGetsPast(int error)
{
    switch (error)
    {
    case EACCES:
    case EPERM:
    case ENAMETOOLONG:
    case ENOSPC:
    case EDQUOT:
    case EMLINK:
    case EBUSY:
    case EXDEV:
        return true;
    default:
        return false;
    }
}

// A new file in `folder`, which no other file may already be. Unnamed where
// the file system makes such files (`unnamed` set): no one can open it, and
// it is gone with its last descriptor; else with a short name, where
// `mayName`. One that replaces a file is made for its owner alone, until it
// has the old file's owner, ACL and mode; one for a target not there yet as
// creating that would make it, the umask or the folder's default ACL
// applied. `temp` is set when a name was made.
int CreateBeside(int folder, bool replacing, bool mayName, wxString& temp, bool& unnamed)
{
    const mode_t mode = replacing ? 0600 : 0666;
#ifdef O_TMPFILE
    const int fd = PlannedToFail(Platform::EFileStep::Open)
                       ? -1
                       : openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    unnamed = fd >= 0;
    // Refused by a file system that makes no unnamed files.
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
#else
    unnamed = false;
#endif
    if (!mayName)
    {
        errno = EPERM;
        return -1;
    }
    if (PlannedToFail(Platform::EFileStep::Open))
        return -1;
    int named = -1;
    MakeShortName(
        [&](const wxString& name) {
            return (named = openat(folder, name.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode)) >= 0;
        },
        temp);
    return named;
}

#ifdef O_TMPFILE
// Links the unnamed file open as `fd` to `name` in `folder`.
bool LinkUnnamed(int fd, int folder, const wxString& name)
{
    const wxCharBuffer native = name.fn_str();
    if (!PlannedToFail(Platform::EFileStep::Rename, fd) && linkat(fd, "", folder, native, AT_EMPTY_PATH) == 0)
        return true;
    // Refused without the right to link any descriptor: through its name in
    // /proc, which its owner may follow.
    if (errno != ENOENT && errno != EPERM)
        return false;
    char proc[40];
    std::snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    return linkat(AT_FDCWD, proc, folder, native, AT_SYMLINK_FOLLOW) == 0;
}
#endif

#ifdef __linux__
// Fills `out` through an extended-attribute call, which tells the size it
// needs when given none; asks again when that grew in between.
template <class TCall>
bool Fetch(TCall call, std::vector<char>& out)
{
    for (int tries = 0; tries < 8; ++tries)
    {
        const ssize_t need = call(nullptr, 0);
        if (need < 0)
            return false;
        out.resize(size_t(need));
        if (need == 0)
            return true;
        const ssize_t got = call(out.data(), out.size());
        if (got >= 0)
        {
            out.resize(size_t(got));
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
    return false;
}

// The names in a list of extended attributes: each ends with a 0.
std::vector<std::string> AttributeNames(const std::vector<char>& list)
{
    std::vector<std::string> names;
    for (auto at = list.begin(); at != list.end();)
    {
        const auto end = std::find(at, list.end(), '\0');
        if (end != at)
            names.emplace_back(at, end);
        at = end == list.end() ? end : end + 1;
    }
    return names;
}
#endif

// The new file gets the extended attributes of `from`, ACLs among them,
// and loses those that it was given on creation and `from` lacks (such as
// a folder's default ACL). False when one cannot be copied or dropped.
bool CopyAttributes(const wxString& from, int to)
{
#ifdef __linux__
    const wxCharBuffer path = from.fn_str();
    std::vector<char> list;
    // A file system without them has none to copy.
    if (!Fetch([&](char* b, size_t n) { return listxattr(path, b, n); }, list))
        return errno == ENOTSUP;
    const std::vector<std::string> names = AttributeNames(list);
    std::vector<char> value;
    for (const std::string& name : names)
    {
        if (!Fetch([&](char* b, size_t n) { return getxattr(path, name.c_str(), b, n); }, value))
        {
            // Removed since it was listed.
            if (errno == ENODATA)
                continue;
            return false;
        }
        if (fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0)
            return false;
    }
    if (!Fetch([&](char* b, size_t n) { return flistxattr(to, b, n); }, list))
        return errno == ENOTSUP;
    for (const std::string& name : AttributeNames(list))
        if (std::find(names.begin(), names.end(), name) == names.end() && fremovexattr(to, name.c_str()) != 0)
            return false;
    return true;
#else
    // No other system's attributes are copied.
    (void)from;
    (void)to;
    return true;
#endif
}

// The new file, made for its owner alone, takes the old one's owner, group,
// extended attributes and mode; false when one of them cannot be kept. At
// no moment does it grant anyone more than the old file does: its new owner
// gets no more than the old owner's bits before the owner changes; the
// group, the others and the entries of a folder's default ACL (masked off)
// get nothing until the old ACL, then the old mode, are in place.
bool KeepAttributes(int fd, const TFileState& old, const wxString& target)
{
    if (PlannedToFail(Platform::EFileStep::CopyAttributes, fd))
        return false;
    // The new file's own owner and group: a set-group-ID folder or a grpid
    // mount gives it the folder's group, not the user's.
    struct stat made;
    if (fstat(fd, &made) != 0)
        return false;
    if ((made.st_uid != old.St.st_uid || made.st_gid != old.St.st_gid) &&
        (fchmod(fd, old.St.st_mode & (S_IRUSR | S_IWUSR)) != 0 || fchown(fd, old.St.st_uid, old.St.st_gid) != 0))
        return false;
    if (!CopyAttributes(target, fd))
        return false;
    // Last: a new owner may have cleared the set-id bits, an ACL set the
    // group's.
    return fchmod(fd, old.St.st_mode & 07777) == 0;
}

// The target, `name` in `folder`, itself, for writing over its bytes: a
// stream on it, not truncated; null when it cannot be opened.
FILE* OpenInPlace(int folder, const wxString& name)
{
    if (PlannedToFail(Platform::EFileStep::Open))
        return nullptr;
    const int fd = openat(folder, name.fn_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    // Opening a stream on a descriptor never truncates the file.
    FILE* fp = nullptr;
    if (!StillRegular(fd) || !(fp = fdopen(fd, "wb")))
        CloseDescriptor(fd);
    return fp;
}
} // namespace

namespace Platform
{

const wxString& PathSep()
{
    static const wxString sep("/");
    return sep;
}

wxArrayString DefaultGameFolders()
{
    wxArrayString folders;
    folders.Add("/opt/Quillmark/Ironvale");
    folders.Add("/usr/local/games/Quillmark/Ironvale");
    folders.Add("/opt/Ironvale");
    folders.Add("/usr/local/games/Ironvale");
    return folders;
}

void SetSwitchChars(wxCmdLineParser& parser)
{
    // A path that starts with "/" is a file name.
    parser.SetSwitchChars("-");
}

bool MovesTakeEffectAtOnce()
{
    // A window manager answers a move when it gets round to it.
    return false;
}

void CFile::Discard()
{
    const int error = errno;
    if (!Temp.empty())
        unlinkat(Folder, Temp.fn_str(), 0);
    if (Unnamed >= 0)
        close(Unnamed);
    Unnamed = -1;
    Temp.clear();
    Target.clear();
    Keeps = false;
    if (Folder >= 0)
        close(Folder);
    Folder = -1;
    errno = error;
}

bool CFile::OpenForReading(const wxString& path)
{
    if (Fp)
        return false;
    const wxCharBuffer name = path.fn_str();
    struct stat st;
    if (stat(name, &st) != 0)
        return false;
    // Reading anything else could wait for a writer or never end.
    if (!S_ISREG(st.st_mode))
    {
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return false;
    }
    if (PlannedToFail(EFileStep::Open))
        return false;
    const int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // It may have been replaced between the two looks.
    if (!StillRegular(fd) || !(Fp = fdopen(fd, "rb")))
    {
        close(fd);
        return false;
    }
    return true;
}

bool CFile::OpenForSaving(const wxString& name)
{
    wxString target;
    if (Fp || !InPlace() || !FinalTarget(name, target))
        return false;
    TFileState old;
    if (!LookAt(target, old))
        return false;
    // Other names of the file see new bytes only when it is written in place.
    if (old.Exists && old.Links > 1)
        return (Fp = OpenInPlace(AT_FDCWD, target)) != nullptr;

    // Else a new file, or the target itself where no new file can take its
    // place: a folder the user may not write may hold a writable file, one
    // that keeps every name or has no free inode may hold this one.
    bool inPlace = false, unnamed = false;
    int fd = -1;
    const bool opened = OpenFolder(target, Folder, Target);
    Keeps = opened && KeepsItsNames(Folder);
    if (!opened)
        inPlace = old.Exists && InPlaceGetsPast(errno);
    else if (old.Exists && Keeps)
        inPlace = true;
    else if ((fd = CreateBeside(Folder, old.Exists, !Keeps, Temp, unnamed)) < 0)
        inPlace = old.Exists && InPlaceGetsPast(errno);
    // What the file keeps cannot be given to a new one.
    else if (old.Exists && !KeepAttributes(fd, old, target))
        inPlace = true;
    // An unnamed file is named through a descriptor of its own once the
    // stream is closed.
    else if ((!unnamed || (Unnamed = fcntl(fd, F_DUPFD_CLOEXEC, 0)) >= 0) && (Fp = fdopen(fd, "wb")))
        return true;
    if (fd >= 0)
        CloseDescriptor(fd);
    Discard();
    return inPlace && (Fp = OpenInPlace(AT_FDCWD, target)) != nullptr;
}

bool CFile::Length(uint64_t& length)
{
    if (!Fp || PlannedToFail(EFileStep::Seek, fileno(Fp)) || fseeko(Fp, 0, SEEK_END) != 0)
        return false;
    const off_t at = ftello(Fp);
    if (at < 0)
        return false;
    length = uint64_t(at);
    return true;
}

bool CFile::Rewind()
{
    return Fp && !PlannedToFail(EFileStep::Seek, fileno(Fp)) && fseeko(Fp, 0, SEEK_SET) == 0;
}

bool CFile::Read(void* bytes, size_t n)
{
    return Fp && !PlannedToFail(EFileStep::Read, fileno(Fp)) && std::fread(bytes, 1, n, Fp) == n;
}

bool CFile::Reserve(uint64_t length)
{
    if (!Fp || PlannedToFail(EFileStep::Reserve, fileno(Fp)))
        return false;
    if (length == 0)
        return true;
    const int fd = fileno(Fp);
#ifdef __linux__
    // The room is taken and the length kept.
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(length)) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS && errno != EINVAL)
        return false;
#endif
    // No way to reserve (ext2/ext3 files, FUSE, NFSv3): a new file that
    // fails leaves the old one whole anyway; Write takes the room of a
    // file written in place. The C library's own way reads the file, which
    // is open for writing only.
    struct stat st;
    if (!InPlace() || fstat(fd, &st) != 0)
        return !InPlace();
    if (uint64_t(st.st_size) < length)
        OldEnd = uint64_t(st.st_size);
    return true;
}

bool CFile::Write(const void* bytes, size_t n)
{
    if (!Fp || PlannedToFail(EFileStep::Write, fileno(Fp)))
        return false;
    if (n == 0)
        return true;
    const off_t at = OldEnd == UINT64_MAX ? 0 : ftello(Fp);
    if (at < 0)
        return false;
    if (OldEnd == UINT64_MAX || uint64_t(at) + n <= OldEnd)
        return std::fwrite(bytes, 1, n, Fp) == n;
    // The bytes past the old end first, on the disk.
    const size_t head = uint64_t(at) < OldEnd ? size_t(OldEnd - uint64_t(at)) : 0;
    const int fd = fileno(Fp);
    const char* tail = static_cast<const char*>(bytes) + head;
    for (size_t done = 0; done < n - head;)
    {
        const ssize_t put = pwrite(fd, tail + done, n - head - done, off_t(uint64_t(at) + head + done));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
        {
            if (put == 0)
                errno = ENOSPC;
            return CutBack();
        }
        done += size_t(put);
    }
    if (fdatasync(fd) != 0)
        return CutBack();
    OldEnd = UINT64_MAX;
    return std::fwrite(bytes, 1, head, Fp) == head && fseeko(Fp, off_t(uint64_t(at) + n), SEEK_SET) == 0;
}

bool CFile::CutBack()
{
    const int error = errno;
    const int cut = ftruncate(fileno(Fp), off_t(OldEnd));
    (void)cut;
    errno = error;
    return false;
}

bool CFile::Flush()
{
    return Fp && !PlannedToFail(EFileStep::Flush, fileno(Fp)) && std::fflush(Fp) == 0;
}

bool CFile::Truncate(uint64_t length)
{
    return Fp && !PlannedToFail(EFileStep::Truncate, fileno(Fp)) && ftruncate(fileno(Fp), off_t(length)) == 0;
}

bool CFile::Sync()
{
    return Fp && !PlannedToFail(EFileStep::Sync, fileno(Fp)) && fsync(fileno(Fp)) == 0;
}

bool CFile::Close()
{
    if (!Fp)
        return true;
    // Closed once, whatever the result: the stream is gone either way.
    FILE* fp = Fp;
    Fp = nullptr;
    const bool planned = PlannedToFail(EFileStep::Close, fileno(fp));
    const int error = errno;
    const bool closed = std::fclose(fp) == 0;
    if (planned)
        errno = error;
    return closed && !planned;
}

bool CFile::Replace()
{
    if (Fp || InPlace())
        return false;
    if (Unnamed >= 0 && !NameNewFile())
    {
        TargetInstead = InPlaceGetsPast(errno);
        return false;
    }
    // Named as the target, which was not there.
    if (Temp.empty())
        return true;
    // One step: the target is either the old file or the new one.
    if (PlannedToFail(EFileStep::Rename) || renameat(Folder, Temp.fn_str(), Folder, Target.fn_str()) != 0)
    {
        TargetInstead = InPlaceGetsPast(errno);
        return false;
    }
    Temp.clear();
    return true;
}

bool CFile::OpenTargetInstead()
{
    if (Fp || !TargetInstead)
        return false;
    TargetInstead = false;
    // Through the folder, which Discard closes: the new file goes after.
    Fp = OpenInPlace(Folder, Target);
    Discard();
    return Fp != nullptr;
}

bool CFile::NameNewFile()
{
#ifdef O_TMPFILE
    struct stat st;
    const bool missing = fstatat(Folder, Target.fn_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    if (!missing || !LinkUnnamed(Unnamed, Folder, Target))
    {
        if (missing && errno != EEXIST)
            return false;
        // A target made in the meantime is replaced, as any other, but in a
        // folder that keeps every name: that would keep the short name too,
        // and refuses the rename. This fails as the rename would, and the
        // target is written in place.
        if (Keeps)
        {
            errno = EPERM;
            return false;
        }
        if (!MakeShortName([this](const wxString& name) { return LinkUnnamed(Unnamed, Folder, name); }, Temp))
            return false;
    }
    close(Unnamed);
    Unnamed = -1;
    return true;
#else
    return false;
#endif
}

} // namespace Platform

bool CHelpController::Initialize(const wxString& file)
{
    File = file;
    return true;
}

bool CHelpController::Initialize(const wxString& file, int)
{
    return Initialize(file);
}

bool CHelpController::LoadFile(const wxString& file)
{
    if (!file.empty())
        File = file;
    return true;
}
