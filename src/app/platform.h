// Everything that differs between Windows and the other platforms: path
// separator, default game folders, command-line switches, the settings
// file's place, the save file's reading and writing, reading a picture file,
// the help controller and how a list learns that an entry's text changed.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/cmdline.h>
#include <wx/string.h>

class wxListCtrl;

#ifdef __WINDOWS__
#include <wx/msw/helpwin.h>
#else
#include <wx/helpbase.h>
#endif

namespace Platform
{
// "\" on Windows, "/" elsewhere.
const wxString& PathSep();
// The part of a path after its last separator (all of it when it has none).
wxString FileNameOf(const wxString& path);
// The part before its last separator (empty when it has none).
wxString FolderOf(const wxString& path);

// Where the game is looked for when no folder is stored, in this order.
wxArrayString DefaultGameFolders();

// Characters that start an option on the command line.
void SetSwitchChars(wxCmdLineParser& parser);

// The settings file beside the program: its real path up to the last "." of
// its own name, then ".ini".
wxString SettingsPathFor(const wxString& program);
wxString SettingsPath();

// The steps of reading and writing a save file through CFile, each of
// which a test can make fail.
enum class EFileStep
{
    Open,
    Seek,
    Read,
    Write,
    Flush,
    Truncate,
    Sync,
    Close,
    Rename,
    CopyAttributes,   // the target's owner, extended attributes and mode to the new file
    Reserve
};

// Makes one later call of `step` fail as the system would, with `error` in
// errno: the call after `skip` calls of it that succeed. A close that fails
// has closed the file all the same. Failures planned for different steps
// wait side by side; those for one step meet its calls one after another.
// For tests.
void FailFileStep(EFileStep step, unsigned skip = 0, int error = EIO);
// True while a failure asked for has met no call yet.
bool FileStepFailurePending();
// Drops the failures that met no call.
void ClearFileStepFailure();
// Calls `watch` at each later call of a step, before it is done (or made to
// fail), with the descriptor of the file it works on: the new file at
// CopyAttributes, at once after it was made; -1 where there is none (Open,
// and Rename of a file that has a name). For tests; an empty one stops.
void WatchFileSteps(std::function<void(EFileStep step, int fd)> watch);

// A save file open for reading or writing. It is closed exactly once: a
// failed Close leaves nothing for the destructor to close again.
class CFile
{
public:
    CFile() = default;
    // Closes a file still open; a failure then is not reported.
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    bool IsOpened() const { return Fp != nullptr; }

    // A regular file (links followed), opened without waiting: a FIFO, a
    // socket, a device or a folder is refused before it is opened.
    bool OpenForReading(const wxString& path);
    // Opens what a save of `name` writes. The target is the file that the
    // name leads to, symbolic links followed as opening it follows them (one
    // whose file does not exist yet creates it). Normally a new file is
    // opened in the target's folder, unnamed where the system allows (else
    // with a short name), made for its owner alone and then given the
    // target's owner, group, extended attributes, ACLs among them, and mode
    // (a new target's mode from the umask), for Replace to put in its place
    // once written whole. The target itself is opened (InPlace) when other
    // names share it, when one of those cannot be kept, or when no new file
    // can be made or take its place there (a folder the user may not write,
    // one that keeps every name, no free inode). False when neither can be
    // opened, or the target exists and is no regular file the user may
    // write.
    bool OpenForSaving(const wxString& name);
    // The target itself is written.
    bool InPlace() const { return Temp.empty() && Unnamed < 0; }

    // The steps; each is false when it failed. Read and Write move all n
    // bytes or fail.
    bool Length(uint64_t& length);   // seeks to the end
    bool Rewind();                   // seeks back to the start
    bool Read(void* bytes, size_t n);
    // Room on the disk for `length` bytes, taken before any is written, so
    // that a full disk is found while the file still holds its old bytes;
    // those stay as they were either way. Where the file system has no way
    // to reserve room, a file written in place takes it in Write, and a new
    // file needs none.
    bool Reserve(uint64_t length);
    // After a Reserve that could not take the room: the bytes that go past
    // the file's old end are written and put on the disk first; when that
    // fails the file is cut back to its old length, before any old byte
    // was overwritten.
    bool Write(const void* bytes, size_t n);
    bool Flush();                    // the stream's buffer to the system
    bool Truncate(uint64_t length);
    bool Sync();                     // the system's buffers to the disk
    bool Close();
    // After Close, when not InPlace: the new file takes the target's place;
    // false when not done, and then the target is as it was. A new file
    // that was not put in place is removed with this object; one made
    // unnamed gets a name only here, now that it is whole.
    bool Replace();
    // After a Replace that failed for a reason that writing the target
    // itself gets past (the folder refuses the new name, the target is a
    // mount point): the new file goes and the target itself is opened, as
    // when InPlace, for the steps again. False otherwise, or when it cannot
    // be opened.
    bool OpenTargetInstead();

private:
    // Reads until the end, whatever length the file tells.
    friend bool ReadRegularFile(const wxString& path, uint64_t most, std::vector<unsigned char>& bytes);

    // Removes a new file not put in place; forgets the target's folder.
    void Discard();
    // A file written in place cut back to OldEnd; errno kept. False.
    bool CutBack();
    // Links the unnamed new file: to the target's name when that is free,
    // else to a short name of its own for the rename; in a folder that
    // Keeps its names, fails then as the rename would (EPERM).
    bool NameNewFile();

    FILE* Fp = nullptr;
    // The new file (empty when the target itself is written, or while the
    // new file has no name) and the target: names in the folder that
    // `Folder` holds open, so that no path length limits them; whole paths
    // on Windows, which has no `Folder`.
    int Folder = -1;
    wxString Temp, Target;
    // A descriptor of the new file while it has no name; -1 otherwise.
    int Unnamed = -1;
    // The target's folder keeps every name given in it (append-only) or
    // takes none (immutable).
    bool Keeps = false;
    // Replace failed for a reason that writing the target itself gets past.
    bool TargetInstead = false;
    // The old length of a file written in place whose room Reserve could
    // not take; none (the largest value) otherwise.
    uint64_t OldEnd = UINT64_MAX;
};

// The whole of a file opened as CFile::OpenForReading opens it, so never
// anything but a regular file, when it holds at most `most` bytes: read to
// its end, also when that comes before or after the length it tells. False
// when it cannot be opened or read (errno the system's reason), or is
// longer (errno EFBIG).
bool ReadRegularFile(const wxString& path, uint64_t most, std::vector<unsigned char>& bytes);

// After an entry's text changed: the list measures its entries again, so
// that each is drawn at its new width.
void RemeasureList(wxListCtrl* list);
// The list lays its entries out now, rather than at its next idle time or
// paint.
void LayOutList(wxListCtrl* list);
// Scrolls a list of wxLC_LIST style so that entry `item` shows: whole when
// it fits, else from its start, with entries beside it in view. (The generic
// list's EnsureVisible shows the end of an entry wider than the list, and of
// every entry in its column, and so little else.)
void ShowListEntry(wxListCtrl* list, long item);

// Whether a top-level window stands where the program moved it once the
// move returns (Windows), or only once the window system reports it there,
// perhaps after reporting places it has left (X11 under a window manager).
bool MovesTakeEffectAtOnce();
} // namespace Platform

#ifdef __WINDOWS__
using CHelpController = wxWinHelpController;
#else
// Nothing opens help here: keeps the file name and succeeds.
class CHelpController : public wxHelpControllerBase
{
public:
    bool Initialize(const wxString& file) override;
    bool Initialize(const wxString& file, int server) override;
    bool LoadFile(const wxString& file = wxEmptyString) override;
    bool DisplayContents() override { return false; }
    bool DisplaySection(int) override { return false; }
    bool DisplayBlock(long) override { return false; }
    bool KeywordSearch(const wxString&, wxHelpSearchMode = wxHELP_SEARCH_ALL) override { return false; }
    bool Quit() override { return true; }

    const wxString& GetFile() const { return File; }

private:
    wxString File;
};
#endif
