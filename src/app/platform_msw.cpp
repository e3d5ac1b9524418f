// The platform layer on Windows: the save file's reading and writing, the
// game's folders and the command line.
#include "platform_private.h"

#include <random>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <wx/msw/wrapwin.h>

using Platform::Private::PlannedToFail;

namespace
{
void CloseDescriptor(int fd)
{
    const int error = errno;
    _close(fd);
    errno = error;
}

// What a save needs to know of the file it replaces.
struct TFileState
{
    bool Exists = false;
    unsigned long Links = 0;
};

// The file a name leads to.
bool FinalTarget(const wxString& name, wxString& target)
{
    target = name;
    return true;
}

// Whether the target exists and, when it does, that it is a regular file
// that the user may write.
bool LookAt(const wxString& target, TFileState& state)
{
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
}

// A new file in the target's folder, which no other file may already be,
// with a short name that fits wherever the target's name does. `temp` is
// set when it was made; `name` is the target's path (see CFile's members).
int CreateBeside(const wxString& target, int& folder, wxString& temp, wxString& name)
{
    if (PlannedToFail(Platform::EFileStep::Open))
        return -1;
    (void)folder;
    const size_t sep = target.find_last_of("\\/");
    const wxString prefix = sep == wxString::npos ? wxString() : target.Left(sep + 1);
    name = target;
    static std::mt19937 draw{std::random_device{}()};
    for (int tries = 0; tries < 100; ++tries)
    {
        const wxString made = wxString::Format(".irvlse.%06x", unsigned(draw() & 0xFFFFFF));
        const wxString path = prefix + made;
        int fd = -1;
        const errno_t error = _wsopen_s(&fd, path.wc_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY,
                                        _SH_DENYNO, _S_IREAD | _S_IWRITE);
        if (error)
            errno = error;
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

// The new file takes the old one's owner, group, extended attributes and
// mode; nothing here.
bool KeepAttributes(int fd, const TFileState& old, const wxString& target)
{
    (void)fd;
    (void)old;
    (void)target;
    return true;
}

// The target itself, for writing over its bytes: not truncated.
int OpenInPlace(const wxString& target)
{
    if (PlannedToFail(Platform::EFileStep::Open))
        return -1;
    int fd = -1;
    const errno_t error = _wsopen_s(&fd, target.wc_str(), _O_WRONLY | _O_BINARY, _SH_DENYNO, 0);
    if (error)
        errno = error;
    return fd;
}
} // namespace

namespace Platform
{

const wxString& PathSep()
{
    static const wxString sep("\\");
    return sep;
}

wxArrayString DefaultGameFolders()
{
    wxArrayString folders;
    folders.Add("C:\\Program Files\\Quillmark\\Ironvale");
    folders.Add("C:\\Program Files (x86)\\Quillmark\\Ironvale");
    folders.Add("C:\\Program Files\\Ironvale");
    folders.Add("C:\\Program Files (x86)\\Ironvale");
    return folders;
}

void SetSwitchChars(wxCmdLineParser& parser)
{
    parser.SetSwitchChars("-/");
}

bool MovesTakeEffectAtOnce()
{
    return true;
}

void CFile::Discard()
{
    const int error = errno;
    if (!Temp.empty())
        _wunlink(Temp.wc_str());
    Temp.clear();
    Target.clear();
    Folder = -1;
    errno = error;
}

bool CFile::OpenForReading(const wxString& path)
{
    if (Fp)
        return false;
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
            // path too long for one more file (which may be called missing)
            // may hold this one.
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
        else if (!(Fp = _fdopen(fd, "wb")))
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
    // Opening a stream on a descriptor never truncates the file.
    if (!(Fp = _fdopen(fd, "wb")))
    {
        CloseDescriptor(fd);
        return false;
    }
    return true;
}

bool CFile::Length(uint64_t& length)
{
    if (!Fp || PlannedToFail(EFileStep::Seek) || _fseeki64(Fp, 0, SEEK_END) != 0)
        return false;
    const int64_t at = _ftelli64(Fp);
    if (at < 0)
        return false;
    length = uint64_t(at);
    return true;
}

bool CFile::Rewind()
{
    return Fp && !PlannedToFail(EFileStep::Seek) && _fseeki64(Fp, 0, SEEK_SET) == 0;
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
    return Fp && !PlannedToFail(EFileStep::Truncate) && _chsize_s(_fileno(Fp), __int64(length)) == 0;
}

bool CFile::Sync()
{
    return Fp && !PlannedToFail(EFileStep::Sync) && _commit(_fileno(Fp)) == 0;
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
    // A plain rename does not replace a file here; this one does, leaving
    // the target as it was when it fails.
    if (!MoveFileExW(Temp.wc_str(), Target.wc_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return false;
    Temp.clear();
    return true;
}

bool CFile::OpenTargetInstead()
{
    // A failed replace is not followed by writing the target here.
    return false;
}

} // namespace Platform
