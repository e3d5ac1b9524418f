// Everything that differs between Windows and the other platforms: path
// separator, default game folders, command-line switches, the settings
// file's place, file replacement, the help controller and how a list
// learns that an entry's text changed.
#pragma once

#include <wx/arrstr.h>
#include <wx/cmdline.h>
#include <wx/ffile.h>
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

// Pushes what was written to the file down to the disk; false when it failed.
bool FlushToDisk(wxFFile& file);
// Gives `to` the permission bits of `from`, when `from` exists.
void CopyPermissions(const wxString& from, const wxString& to);
// Puts `from` in the place of `to`, replacing it; false when not done, and
// then `to` is as it was.
bool ReplaceFile(const wxString& from, const wxString& to);

// After an entry's text changed: the list measures its entries again, so
// that each is drawn at its new width.
void RemeasureList(wxListCtrl* list);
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
