/*
 * Test helpers built around the program's windows. AppHolder keeps an extra CEditorApp without
 * replacing the running application. TempDir makes a folder and deletes it with its contents. Two
 * functions read and write whole files, and others fill a Heroes list in reverse order.
 */
#include "appsupport.h"

#include <cstdio>
#include <cstdlib>

#include <wx/ffile.h>
#include <wx/log.h>

// Running is taken before the CEditorApp is built, then put back as the instance.
AppHolder::AppHolder() : Running(wxApp::GetInstance()), App(new CEditorApp)
{
    wxApp::SetInstance(Running);
}

AppHolder::~AppHolder()
{
    // The config is deleted and cleared before the app itself.
    delete App->PConfig;
    App->PConfig = nullptr;
    delete App;
    wxApp::SetInstance(Running);
}

TempDir::TempDir()
{
    char pattern[] = "/tmp/irv_app_XXXXXX";
    // mkdtemp replaces the X's in place. On failure Dir stays empty, and the destructor then does
    // nothing.
    const char* made = mkdtemp(pattern);
    Dir = made ? wxString(made) : wxString();
}

TempDir::~TempDir()
{
    if (Dir.empty())
        return;
    // Folders a test made read-only are made writable again first.
    wxString cmd = "chmod -R u+rwx '" + Dir + "' 2>/dev/null; rm -rf '" + Dir + "'";
    if (std::system(cmd.mb_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", static_cast<const char*>(Dir.mb_str()));
}

wxString TempDir::operator/(const wxString& name) const
{
    return Dir + "/" + name;
}

savebuilder::Bytes ReadFileBytes(const wxString& path)
{
    wxLogNull quiet;
    wxFFile f(path, "rb");
    savebuilder::Bytes bytes;
    if (!f.IsOpened())
        return bytes;
    const wxFileOffset length = f.Length();
    if (length <= 0)
        return bytes;
    bytes.resize(size_t(length));
    // Shrinking to the count Read returns keeps a short read from leaving zero bytes at the end.
    bytes.resize(f.Read(bytes.data(), bytes.size()));
    return bytes;
}

bool WriteBytesTo(const wxString& path, const savebuilder::Bytes& bytes)
{
    wxFFile f(path, "wb");
    if (!f.IsOpened())
        return false;
    // An empty file writes nothing and still counts as written if Close succeeds.
    const bool written = bytes.empty() || f.Write(bytes.data(), bytes.size()) == bytes.size();
    return f.Close() && written;
}

CHeroListCtrl* MakeHeroList(wxWindow* parent)
{
    return new CHeroListCtrl(parent, Id_Heros, wxDefaultPosition, wxSize(200, 300),
                             wxLC_LIST | wxLC_SINGLE_SEL | wxLC_SORT_ASCENDING);
}

wxString FilledHero(int i)
{
    return wxString::Format("Hero %08d", i);
}

void FillReversed(CHeroListCtrl* list, int n)
{
    list->DeleteAllItems();
    list->BeginFill();
    // Counts down from n to 1, so each insert arrives before every entry already in the list.
    for (int i = n; i > 0; --i)
        list->InsertSorted(FilledHero(i), wxUIntPtr(i));
    list->EndFill();
}
