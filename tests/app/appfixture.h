// The main window under test: a real CEditorFrame on a real display, with a
// settings file in a fresh folder, message boxes and file selectors
// answered through the toolkit's testing hooks, and any box that no test
// expected answered with Cancel and reported as a failure (irv_guitest).
#pragma once

#include "guitest.h"

#include <memory>
#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "appsupport.h"
#include "asserts.h"
#include "dialogs.h"
#include "editor.h"
#include "listactions.h"
#include "memlister.h"
#include "savebuilder.h"

namespace sb = savebuilder;

// A file selector with this caption, answered with `path` (empty: Cancel).
// `folder` and `file`, when given, are what it must open with.
class ExpectFile : public wxExpectModalBase<wxFileDialog, ExpectFile>
{
public:
    ExpectFile(const wxString& caption, const wxString& path)
        : Caption(caption), Path(path)
    {
    }
    // A copy that also checks the folder and file it opens with.
    ExpectFile OpensIn(const wxString& folder, const wxString& file) const
    {
        ExpectFile e(*this);
        e.Folder = folder;
        e.File = file;
        e.CheckPlace = true;
        return e;
    }
    // A copy for a selector with another file type than save files.
    ExpectFile Showing(const wxString& wildcard) const
    {
        ExpectFile e(*this);
        e.Wildcard = wildcard;
        return e;
    }

protected:
    int OnInvoked(wxFileDialog* dlg) const override;
    wxString GetDefaultDescription() const override
    {
        return "file selector \"" + Caption + "\"";
    }

private:
    wxString Caption, Path, Folder, File;
    wxString Wildcard = "Ironvale save files (*.irvx)|*.irvx";
    bool CheckPlace = false;
};

// Captions of the file selectors.
extern const char* const OpenCaption;
extern const char* const SaveCaption;
extern const char* const ChangedMessage;

// The file made of exactly these bytes; the test fails when it cannot be.
void WriteFileBytes(const wxString& path, const sb::Bytes& bytes);
std::string Text(const wxString& s);
// Clicks the main window's button with this id (see Click(wxButton*)).
void Click(CEditorFrame* frame, int id);
// A window's tooltip, "<none>" without one.
std::string TipOf(wxWindow* w);
wxString Latin1(const sb::Text& t);


// The frame under test with its application and settings.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new frame (the old one destroyed first); the settings are kept.
    void MakeFrame();
    // Destroys the frame at once, as the toolkit does after Destroy.
    void DestroyFrame();
    // True once the frame was destroyed (by its own close handling); a
    // destruction the toolkit put off to idle time is carried out first.
    bool FrameGone();
    // Writes the settings file and opens it again.
    void ReloadConfig();

    // A save made by the builder, written to `name` in the temp folder.
    wxString WriteSave(const sb::Built& built, const wxString& name = "game.irvx");
    // Loads a file by name, as the command line does.
    bool Open(const wxString& path);

    // The texts and the item data of a list, in order.
    std::vector<std::string> Texts(wxListCtrl* list) const;
    std::vector<uint32_t> Datas(wxListCtrl* list) const;
    std::string Status() const;
    // The buffer's bytes: what a save writes.
    sb::Bytes Bytes() const { return BufferBytes(Frame->Buffer); }

    AssertCatcher Asserts;
    TempDir Dir;
    wxString IniPath;
    std::unique_ptr<AppHolder> App;
    CEditorFrame* Frame = nullptr;
    bool Destroyed = false;
};

// The frame with the builder's small save written to a file and opened.
class SmallSaveTest : public FrameTest
{
protected:
    void SetUp() override;

    sb::Built Built;
    wxString GamePath;
};
