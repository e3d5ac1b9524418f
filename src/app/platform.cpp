#include "platform.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#ifdef __WINDOWS__
#include <io.h>
#else
#include <unistd.h>
#endif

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

bool FlushToDisk(wxFFile& file)
{
    if (!file.Flush())
        return false;
#ifdef __WINDOWS__
    return _commit(_fileno(file.fp())) == 0;
#else
    return fsync(fileno(file.fp())) == 0;
#endif
}

void CopyPermissions(const wxString& from, const wxString& to)
{
#ifdef __WINDOWS__
    (void)from;
    (void)to;
#else
    wxStructStat st;
    if (wxStat(from, &st) == 0)
        wxChmod(to, st.st_mode & 07777);
#endif
}

bool ReplaceFile(const wxString& from, const wxString& to)
{
#ifdef __WINDOWS__
    // A rename does not replace a file here: the old one moves aside first
    // and comes back when the new one cannot take its place.
    if (!wxFileExists(to))
        return wxRename(from, to) == 0;
    const wxString aside = wxFileName::CreateTempFileName(to + ".");
    if (aside.empty() || !wxRemoveFile(aside) || wxRename(to, aside) != 0)
        return false;
    if (wxRename(from, to) != 0)
    {
        wxRename(aside, to);
        return false;
    }
    wxRemoveFile(aside);
    return true;
#else
    // One step: the target is either the old file or the new one.
    return wxRename(from, to) == 0;
#endif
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
