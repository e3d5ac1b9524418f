// What the main window's tests and the GUI benchmarks both need around the
// program's windows (irv_appsupport; no main, no test framework): an
// application object that is not the running one, a fresh folder, whole
// files, and a Heroes list filled in reverse order.
#pragma once

#include <wx/string.h>
#include <wx/window.h>

#include "editor.h"
#include "herolist.h"
#include "savebuilder.h"

// A CEditorApp that is not the running application: the toolkit's instance
// pointer is put back after construction and destruction.
class AppHolder
{
public:
    AppHolder();
    ~AppHolder();
    AppHolder(const AppHolder&) = delete;
    AppHolder& operator=(const AppHolder&) = delete;
    CEditorApp& operator*() { return *App; }
    CEditorApp* operator->() { return App; }
    CEditorApp* get() { return App; }

private:
    wxAppConsole* Running;
    CEditorApp* App;
};

// A fresh folder, removed with everything in it.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const wxString& Path() const { return Dir; }
    // The folder and a name joined.
    wxString operator/(const wxString& name) const;

private:
    wxString Dir;
};

// The whole file; empty when it cannot be read.
savebuilder::Bytes ReadFileBytes(const wxString& path);
// The file made of exactly these bytes; false when it could not be written.
bool WriteBytesTo(const wxString& path, const savebuilder::Bytes& bytes);

// A Heroes list as the main window makes it, on a window of its own.
CHeroListCtrl* MakeHeroList(wxWindow* parent);
// The text of entry i of a fill: "Hero 00000001" and on.
wxString FilledHero(int i);
// The list emptied and filled with n entries in reverse order (the worst
// case of any insertion into an array), entry i's item data i, as a side
// switch fills it.
void FillReversed(CHeroListCtrl* list, int n);
