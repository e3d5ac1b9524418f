#include "platform.h"

#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#ifdef __WINDOWS__
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <wx/msw/wrapwin.h>
#else
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/xattr.h>
#else
#include <sys/param.h>
#endif
#endif

namespace
{
// A failure that a test asked for, waiting for its call.
struct TPlannedFailure
{
    bool Armed = false;
    Platform::EFileStep Step = Platform::EFileStep::Open;
    unsigned Skip = 0;
    int Error = 0;
};
TPlannedFailure Planned;

// True (errno set) when this call of the step is the one to fail.
bool PlannedToFail(Platform::EFileStep step)
{
    if (!Planned.Armed || Planned.Step != step)
        return false;
    if (Planned.Skip > 0)
    {
        --Planned.Skip;
        return false;
    }
    Planned.Armed = false;
    errno = Planned.Error;
    return true;
}

int SeekTo(FILE* fp, int64_t ofs, int whence)
{
#ifdef __WINDOWS__
    return _fseeki64(fp, ofs, whence);
#else
    return fseeko(fp, off_t(ofs), whence);
#endif
}

int64_t TellAt(FILE* fp)
{
#ifdef __WINDOWS__
    return _ftelli64(fp);
#else
    return int64_t(ftello(fp));
#endif
}

FILE* OpenStream(int fd)
{
    // Opening a stream on a descriptor never truncates the file.
#ifdef __WINDOWS__
    return _fdopen(fd, "wb");
#else
    return fdopen(fd, "wb");
#endif
}

void CloseDescriptor(int fd)
{
    const int error = errno;
#ifdef __WINDOWS__
    _close(fd);
#else
    close(fd);
#endif
    errno = error;
}

// What a save needs to know of the file it replaces.
struct TFileState
{
    bool Exists = false;
    unsigned long Links = 0;
#ifndef __WINDOWS__
    struct stat St;
#endif
};

#ifndef __WINDOWS__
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
#endif

// The file a name leads to: symbolic links followed, a relative one from
// its own folder. A link to a file that does not exist leads to that name.
bool FinalTarget(const wxString& name, wxString& target)
{
#ifdef __WINDOWS__
    target = name;
    return true;
#else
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
#endif
}

// Whether the target exists and, when it does, that it is a regular file
// that the user may write.
bool LookAt(const wxString& target, TFileState& state)
{
#ifdef __WINDOWS__
    struct _stat64 st;
    if (_wstat64(target.wc_str(), &st) != 0)
        return errno == ENOENT;
    state.Exists = true;
    state.Links = 1;
    if ((st.st_mode & _S_IFMT) != _S_IFREG)
    {
        errno = EACCES;
        return false;
    }
    return _waccess(target.wc_str(), 2) == 0;
#else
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
#endif
}

// A new file in the target's folder, which no other file may already be,
// with a short name that fits wherever the target's name does. `folder`
// and `temp` are set as far as they were made, also on failure; `name` is
// the target's name beside `temp` (see CFile's members).
int CreateBeside(const wxString& target, int& folder, wxString& temp, wxString& name)
{
    if (PlannedToFail(Platform::EFileStep::Open))
        return -1;
#ifdef __WINDOWS__
    (void)folder;
    const size_t sep = target.find_last_of("\\/");
    const wxString prefix = sep == wxString::npos ? wxString() : target.Left(sep + 1);
    name = target;
#else
    const size_t sep = target.rfind('/');
    const wxString dir = sep == wxString::npos ? wxString(".") : target.Left(sep + 1);
#ifdef O_PATH
    folder = open(dir.fn_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
    folder = open(dir.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    if (folder < 0)
        return -1;
    name = sep == wxString::npos ? target : target.Mid(sep + 1);
#endif
    static std::mt19937 draw{std::random_device{}()};
    for (int tries = 0; tries < 100; ++tries)
    {
        const wxString made = wxString::Format(".irvlse.%06x", unsigned(draw() & 0xFFFFFF));
#ifdef __WINDOWS__
        const wxString path = prefix + made;
        int fd = -1;
        const errno_t error = _wsopen_s(&fd, path.wc_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                                        _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (error)
            errno = error;
#else
        const wxString& path = made;
        // The mode that creating the file gives, the umask taken off.
        const int fd = openat(folder, path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
        if (fd >= 0)
        {
            temp = path;
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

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

#ifndef __WINDOWS__
// The new file gets the extended attributes of `from`, ACLs among them,
// and loses those that it was given on creation and `from` lacks (such as
// a folder's default ACL). False when one cannot be copied or dropped.
bool CopyAttributes(const wxString& from, int to)
{
    if (PlannedToFail(Platform::EFileStep::CopyAttributes))
        return false;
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
#endif

// The new file takes the old one's owner, group, extended attributes and
// mode; false when one of them cannot be kept.
bool KeepAttributes(int fd, const TFileState& old, const wxString& target)
{
#ifdef __WINDOWS__
    (void)fd;
    (void)old;
    (void)target;
    return true;
#else
    if ((old.St.st_uid != geteuid() || old.St.st_gid != getegid()) &&
        fchown(fd, old.St.st_uid, old.St.st_gid) != 0)
        return false;
    if (!CopyAttributes(target, fd))
        return false;
    // Last: a new owner may have cleared the set-id bits, an ACL set the
    // group's.
    return fchmod(fd, old.St.st_mode & 07777) == 0;
#endif
}

// The target itself, for writing over its bytes: not truncated.
int OpenInPlace(const wxString& target)
{
    if (PlannedToFail(Platform::EFileStep::Open))
        return -1;
#ifdef __WINDOWS__
    int fd = -1;
    const errno_t error = _wsopen_s(&fd, target.wc_str(), _O_WRONLY | _O_BINARY, _SH_DENYNO, 0);
    if (error)
        errno = error;
    return fd;
#else
    const int fd = open(target.fn_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0 && !StillRegular(fd))
    {
        CloseDescriptor(fd);
        return -1;
    }
    return fd;
#endif
}
} // namespace

namespace Platform
{

const wxString& PathSep()
{
#ifdef __WINDOWS__
    static const wxString sep("\\");
#else
    static const wxString sep("/");
#endif
    return sep;
}

wxString FileNameOf(const wxString& path)
{
    const size_t at = path.rfind(PathSep());
    return at == wxString::npos ? path : path.Mid(at + PathSep().length());
}

wxString FolderOf(const wxString& path)
{
    const size_t at = path.rfind(PathSep());
    return at == wxString::npos ? wxString() : path.Left(at);
}

wxArrayString DefaultGameFolders()
{
    wxArrayString folders;
#ifdef __WINDOWS__
    folders.Add("C:\\Program Files\\Quillmark\\Ironvale");
    folders.Add("C:\\Program Files (x86)\\Quillmark\\Ironvale");
    folders.Add("C:\\Program Files\\Ironvale");
    folders.Add("C:\\Program Files (x86)\\Ironvale");
#else
    folders.Add("/opt/Quillmark/Ironvale");
    folders.Add("/usr/local/games/Quillmark/Ironvale");
    folders.Add("/opt/Ironvale");
    folders.Add("/usr/local/games/Ironvale");
#endif
    return folders;
}

void SetSwitchChars(wxCmdLineParser& parser)
{
#ifdef __WINDOWS__
    parser.SetSwitchChars("-/");
#else
    // A path that starts with "/" is a file name.
    parser.SetSwitchChars("-");
#endif
}

wxString SettingsPathFor(const wxString& program)
{
    wxFileName name(program);
    // Only a dot in the file's own name is cut, never one in a folder.
    const wxString full = name.GetFullName();
    const int dot = full.Find('.', true);
    name.SetFullName((dot == wxNOT_FOUND ? full : full.Left(size_t(dot))) + ".ini");
    return name.GetFullPath();
}

wxString SettingsPath()
{
    return SettingsPathFor(wxStandardPaths::Get().GetExecutablePath());
}

void FailFileStep(EFileStep step, unsigned skip, int error)
{
    Planned = TPlannedFailure{true, step, skip, error};
}

bool FileStepFailurePending()
{
    return Planned.Armed;
}

void ClearFileStepFailure()
{
    Planned = TPlannedFailure();
}

CFile::~CFile()
{
    if (Fp)
        std::fclose(Fp);
    Discard();
}

void CFile::Discard()
{
    const int error = errno;
    if (!Temp.empty())
    {
#ifdef __WINDOWS__
        _wunlink(Temp.wc_str());
#else
        unlinkat(Folder, Temp.fn_str(), 0);
#endif
    }
    Temp.clear();
    Target.clear();
#ifndef __WINDOWS__
    if (Folder >= 0)
        close(Folder);
#endif
    Folder = -1;
    errno = error;
}

bool CFile::OpenForReading(const wxString& path)
{
    if (Fp)
        return false;
#ifdef __WINDOWS__
    struct _stat64 st;
    if (_wstat64(path.wc_str(), &st) != 0)
        return false;
    if ((st.st_mode & _S_IFMT) != _S_IFREG)
    {
        errno = EACCES;
        return false;
    }
    if (PlannedToFail(EFileStep::Open))
        return false;
    Fp = _wfopen(path.wc_str(), L"rb");
    return Fp != nullptr;
#else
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
#endif
}

bool CFile::OpenForSaving(const wxString& name)
{
    wxString target;
    if (Fp || !Temp.empty() || !FinalTarget(name, target))
        return false;
    TFileState old;
    if (!LookAt(target, old))
        return false;
    // Other names of the file see new bytes only when it is written in place.
    bool inPlace = old.Exists && old.Links > 1;
    if (!inPlace)
    {
        const int fd = CreateBeside(target, Folder, Temp, Target);
        if (fd < 0)
        {
            Discard();
            // A folder the user may not write may hold a writable file; a
            // path too long for one more file (Windows, which may call it
            // missing) may hold this one.
            if (!old.Exists ||
                (errno != EACCES && errno != EPERM && errno != ENAMETOOLONG && errno != ENOENT))
                return false;
            inPlace = true;
        }
        else if (old.Exists && !KeepAttributes(fd, old, target))
        {
            CloseDescriptor(fd);
            Discard();
            inPlace = true;
        }
        else if (!(Fp = OpenStream(fd)))
        {
            CloseDescriptor(fd);
            Discard();
            return false;
        }
    }
    if (!inPlace)
        return true;
    const int fd = OpenInPlace(target);
    if (fd < 0)
        return false;
    if (!(Fp = OpenStream(fd)))
    {
        CloseDescriptor(fd);
        return false;
    }
    return true;
}

bool CFile::Length(uint64_t& length)
{
    if (!Fp || PlannedToFail(EFileStep::Seek) || SeekTo(Fp, 0, SEEK_END) != 0)
        return false;
    const int64_t at = TellAt(Fp);
    if (at < 0)
        return false;
    length = uint64_t(at);
    return true;
}

bool CFile::Rewind()
{
    return Fp && !PlannedToFail(EFileStep::Seek) && SeekTo(Fp, 0, SEEK_SET) == 0;
}

bool CFile::Read(void* bytes, size_t n)
{
    return Fp && !PlannedToFail(EFileStep::Read) && std::fread(bytes, 1, n, Fp) == n;
}

bool CFile::Reserve(uint64_t length)
{
    if (!Fp || PlannedToFail(EFileStep::Reserve))
        return false;
    if (length == 0)
        return true;
#ifdef __WINDOWS__
    const int fd = _fileno(Fp);
    const __int64 now = _filelengthi64(fd);
    if (now < 0)
        return false;
    // Less than the length it has would cut the file.
    if (uint64_t(now) >= length)
        return true;
    FILE_ALLOCATION_INFO info;
    info.AllocationSize.QuadPart = LONGLONG(length);
    if (SetFileInformationByHandle(HANDLE(_get_osfhandle(fd)), FileAllocationInfo, &info, sizeof info))
        return true;
    errno = ENOSPC;
    return false;
#else
    const int fd = fileno(Fp);
#ifdef __linux__
    // The room is taken and the length kept.
    if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(length)) == 0)
        return true;
    if (errno != EOPNOTSUPP && errno != ENOSYS)
        return false;
#endif
    struct stat st;
    if (fstat(fd, &st) != 0)
        return false;
    // This one lengthens the file, with zeros, to `length`.
    const int error = posix_fallocate(fd, 0, off_t(length));
    if (error == 0)
        return true;
    if (error == EOPNOTSUPP || error == ENOSYS || error == EINVAL)
        return true;
    // What it added goes again.
    const int cut = ftruncate(fd, st.st_size);
    (void)cut;
    errno = error;
    return false;
#endif
}

bool CFile::Write(const void* bytes, size_t n)
{
    return Fp && !PlannedToFail(EFileStep::Write) && (n == 0 || std::fwrite(bytes, 1, n, Fp) == n);
}

bool CFile::Flush()
{
    return Fp && !PlannedToFail(EFileStep::Flush) && std::fflush(Fp) == 0;
}

bool CFile::Truncate(uint64_t length)
{
    if (!Fp || PlannedToFail(EFileStep::Truncate))
        return false;
#ifdef __WINDOWS__
    return _chsize_s(_fileno(Fp), __int64(length)) == 0;
#else
    return ftruncate(fileno(Fp), off_t(length)) == 0;
#endif
}

bool CFile::Sync()
{
    if (!Fp || PlannedToFail(EFileStep::Sync))
        return false;
#ifdef __WINDOWS__
    return _commit(_fileno(Fp)) == 0;
#else
    return fsync(fileno(Fp)) == 0;
#endif
}

bool CFile::Close()
{
    if (!Fp)
        return true;
    // Closed once, whatever the result: the stream is gone either way.
    FILE* fp = Fp;
    Fp = nullptr;
    const bool closed = std::fclose(fp) == 0;
    const bool planned = PlannedToFail(EFileStep::Close);
    return closed && !planned;
}

bool CFile::Replace()
{
    if (Fp || Temp.empty() || PlannedToFail(EFileStep::Rename))
        return false;
#ifdef __WINDOWS__
    // A plain rename does not replace a file here; this one does, leaving
    // the target as it was when it fails.
    if (!MoveFileExW(Temp.wc_str(), Target.wc_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
#else
    // One step: the target is either the old file or the new one.
    if (renameat(Folder, Temp.fn_str(), Folder, Target.fn_str()) != 0)
        return false;
#endif
    Temp.clear();
    return true;
}

bool ReadRegularFile(const wxString& path, uint64_t most, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    CFile in;
    uint64_t length = 0;
    if (!in.OpenForReading(path) || !in.Length(length))
        return false;
    if (length > most || length > bytes.max_size())
    {
        errno = EFBIG;
        return false;
    }
    bytes.resize(size_t(length));
    if (!in.Rewind() || (length > 0 && !in.Read(bytes.data(), bytes.size())) || !in.Close())
    {
        bytes.clear();
        return false;
    }
    return true;
}

void RemeasureList(wxListCtrl* list)
{
#if defined(__WXMSW__) && !defined(__WXUNIVERSAL__)
    // The native list lays out its entries itself.
    (void)list;
#else
    // The generic list measures its entries only when it lays them out, and
    // a changed text does not ask for that. Setting the spacing it has does,
    // at its next idle time or when an entry's place is asked for.
    list->SetItemSpacing(list->GetItemSpacing().x, list->HasFlag(wxLC_SMALL_ICON));
#endif
}

void LayOutList(wxListCtrl* list)
{
#if defined(__WXMSW__) && !defined(__WXUNIVERSAL__)
    (void)list;
#else
    // A paint that finds the generic list's entries not laid out lays them
    // out, draws nothing and asks for another paint. Its size handler lays
    // them out and asks for one paint.
    list->SendSizeEvent();
#endif
}

void ShowListEntry(wxListCtrl* list, long item)
{
    if (item < 0 || item >= list->GetItemCount())
        return;
#if defined(__WXMSW__) && !defined(__WXUNIVERSAL__)
    list->EnsureVisible(item);
#else
    if (!list->HasFlag(wxLC_LIST))
    {
        list->EnsureVisible(item);
        return;
    }
    // Entries lie in columns side by side, and the list scrolls sideways
    // only. Places are in the client area, as the list is scrolled now.
    wxRect entry;
    if (!list->GetItemRect(item, entry))
        return;
    const int width = list->GetClientSize().x;
    const int margin = 5;
    int unit = 0, unitY = 0;
    list->GetScrollPixelsPerUnit(&unit, &unitY);
    if (unit <= 0 || width <= 0)
        return;
    int view = 0, viewY = 0;
    list->GetViewStart(&view, &viewY);
    const int at = view * unit;   // where the client area starts
    // Where the client area is to start: in whole scroll units, rounded down
    // so that the entry's start stays in view.
    int units = view;
    if (entry.width + 2 * margin <= width)
    {
        // Whole, moved as little as it must.
        if (entry.x < 0)
            units = std::max(at + entry.x - margin, 0) / unit;
        else if (entry.GetRight() >= width)
        {
            const int start = at + entry.GetRight() + 1 + margin - width;
            units = (start + unit - 1) / unit;
            if (units * unit > at + entry.x)
                units = start / unit;
        }
    }
    else if (entry.x < 0 || entry.x > width / 2)
    {
        // From its start, at the left edge while entries above or below it
        // share its column; alone there, after the column before it, so far
        // as that takes no more than half the list.
        wxRect other;
        const auto shares = [&](long i) {
            return i >= 0 && i < list->GetItemCount() && list->GetItemRect(i, other) && other.x == entry.x;
        };
        int offset = margin;
        if (!shares(item - 1) && !shares(item + 1) && item > 0 && list->GetItemRect(item - 1, other))
            offset += std::clamp(entry.x - other.x, 0, width / 2);
        units = std::max(at + entry.x - offset, 0) / unit;
    }
    if (units != view)
        list->Scroll(units, -1);
#endif
}

} // namespace Platform

#ifndef __WINDOWS__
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
#endif
