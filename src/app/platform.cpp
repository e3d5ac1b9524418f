// The platform layer's parts that are the same everywhere; each system's own
// are in platform_unix.cpp and platform_msw.cpp.
#include "platform_private.h"

#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/stdpaths.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace
{
// A failure that a test asked for, waiting for its call.
struct TPlannedFailure
{
    Platform::EFileStep Step;
    unsigned Skip;
    int Error;
};
std::vector<TPlannedFailure> Planned;
std::function<void(Platform::EFileStep, int)> Watch;
} // namespace

namespace Platform
{

bool Private::PlannedToFail(EFileStep step, int fd)
{
    if (Watch)
        Watch(step, fd);
    // The first failure planned for the step meets its calls.
    const auto at = std::find_if(Planned.begin(), Planned.end(),
                                 [step](const TPlannedFailure& p) { return p.Step == step; });
    if (at == Planned.end())
        return false;
    if (at->Skip > 0)
    {
        --at->Skip;
        return false;
    }
    errno = at->Error;
    Planned.erase(at);
    return true;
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
    Planned.push_back(TPlannedFailure{step, skip, error});
}

bool FileStepFailurePending()
{
    return !Planned.empty();
}

void ClearFileStepFailure()
{
    Planned.clear();
}

void WatchFileSteps(std::function<void(EFileStep step, int fd)> watch)
{
    Watch = std::move(watch);
}

CFile::~CFile()
{
    if (Fp)
        std::fclose(Fp);
    Discard();
}

bool ReadRegularFile(const wxString& path, uint64_t most, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    CFile in;
    uint64_t length = 0;
    if (!in.OpenForReading(path) || !in.Length(length))
        return false;
    if (length > most)
    {
        errno = EFBIG;
        return false;
    }
    if (!in.Rewind())
        return false;
    // The length the system tells is a first guess: a file of its own may
    // hold less (sysfs tells 4096, /proc 0) or, being written, more. Read
    // to the end, one byte past `most` at the most.
    const size_t bound = most < bytes.max_size() ? size_t(most) + 1 : bytes.max_size();
    size_t got = 0;
    bytes.resize(std::min(size_t(length) + 1, bound));
    for (;;)
    {
        if (Private::PlannedToFail(EFileStep::Read, fileno(in.Fp)))
            break;
        const size_t want = bytes.size() - got;
        errno = 0;
        const size_t n = std::fread(bytes.data() + got, 1, want, in.Fp);
        got += n;
        if (n < want)
        {
            if (std::ferror(in.Fp))
                break;
            bytes.resize(got);
            if (!in.Close())
                break;
            return true;
        }
        if (got == bound)
        {
            errno = EFBIG;
            break;
        }
        bytes.resize(std::min(std::max<size_t>(got * 2, 4096), bound));
    }
    // The system's reason; a stream that failed without one failed reading.
    if (errno == 0)
        errno = EIO;
    const int error = errno;
    bytes.clear();
    in.Close();
    errno = error;
    return false;
}

// The toolkit's native list on Windows lays out and shows its entries
// itself; the generic one, used elsewhere, needs the calls below.
#if defined(__WXMSW__) && !defined(__WXUNIVERSAL__)
void RemeasureList(wxListCtrl*)
{
}

void LayOutList(wxListCtrl*)
{
}

void ShowListEntry(wxListCtrl* list, long item)
{
    if (item >= 0 && item < list->GetItemCount())
        list->EnsureVisible(item);
}
#else
void RemeasureList(wxListCtrl* list)
{
    // The generic list measures its entries only when it lays them out, and
    // a changed text does not ask for that. Setting the spacing it has does,
    // at its next idle time or when an entry's place is asked for.
    list->SetItemSpacing(list->GetItemSpacing().x, list->HasFlag(wxLC_SMALL_ICON));
}

void LayOutList(wxListCtrl* list)
{
    // A paint that finds the generic list's entries not laid out lays them
    // out, draws nothing and asks for another paint. Its size handler lays
    // them out and asks for one paint.
    list->SendSizeEvent();
}

void ShowListEntry(wxListCtrl* list, long item)
{
    if (item < 0 || item >= list->GetItemCount())
        return;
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
}
#endif

} // namespace Platform
