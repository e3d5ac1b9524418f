// The application object and the main window.
#pragma once

#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/cmdline.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

#include "herolist.h"
#include "irvlse.h"
#include "platform.h"
#include "screenfit.h"

class CEditorFrame;
class CTypeDialog;
class CUnitDialog;
class CHeroDialog;

// Control ids shared with the dialogs.
enum
{
    Id_Delete = 100,
    Id_CreateHero = 101,
    Id_Types = 102,
    Id_Type = 103,
    Id_Side = 104,
    Id_Units = 105,
    Id_Unit = 106,
    Id_Heros = 107,
    Id_Name = 111,
    Id_Image = 112,
    Id_Data = 113
};

class CEditorApp : public wxApp
{
public:
    CEditorApp();
    ~CEditorApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    // A failed check reports its file, line and condition to the debug
    // output and the program goes on: no box offers to stop it.
    void OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                         const wxChar* msg) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Asks before unsaved changes are lost; nothing routes a close here.
    void QueryExit(wxCloseEvent& event);

    wxFileConfig* PConfig = nullptr;   // owned; null once OnExit has run
    CEditorFrame* PFrame = nullptr;
    wxString MainFolder;               // the game's folder; empty: no pictures
    wxString SaveFolder;               // folder of the save file last chosen
    wxString InputFile;                // from the command line

    // Settles MainFolder: the stored one, a default one, or one the user picks.
    void FindMainFolder();
};

class CEditorFrame : public TPlaceAskingWindow<wxFrame>, public CLister
{
public:
    CEditorFrame(CEditorApp* app, const wxString& title);
    ~CEditorFrame() override;

    // Opening and saving: true when it failed or was cancelled. A null name
    // asks with the file selector; an empty one keeps Path and, for opening,
    // reads nothing.
    bool OpenFile(const wxString* name);
    bool SaveFile(const wxString* name);
    bool ReadWriteFile(const wxString* name, bool save);
    // true when the current action must be abandoned.
    bool QuerySave();

    // The walks over Buffer, listing into the frame's lists.
    int LoadTypes();
    bool ParseTypeList();
    bool ParseType(TTypeAttr* attr, long item);
    int LoadSide(const char* side);
    bool ParseUnitList();
    bool ParseUnit(TUnitAttr* attr, long item);
    bool SkipTextList();
    bool SkipText();
    bool ParseHeroList(const TUnitAttr& owner);
    bool ParseHero(const TUnitAttr& owner, THeroAttr* hero, long item);

    // Index of the Types entry whose record starts with this id; -1 for none.
    long FindTypeItem(uint32_t typeId);
    // Index of the Units entry that holds ofs, found without a scan; -1 for none.
    long FindUnitItem(uint32_t ofs);

    void OnButton(wxCommandEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnSideSelected(wxCommandEvent& event);
    void OnItemActivated(wxListEvent& event);

    // CLister: the walks fill the three lists through these.
    long ListType(const char* name, uint32_t ofs) override;
    long ListUnit(const char* name, uint32_t ofs) override;
    long ListHero(const char* name, uint32_t ofs) override;

    CEditorApp* PApp;
    CHelpController HelpController;
    CTypeDialog* PTypeDialog = nullptr;
    CUnitDialog* PUnitDialog = nullptr;
    CHeroDialog* PHeroDialog = nullptr;
    CBuffer Buffer;
    wxString Path;
    wxButton* PSaveButton = nullptr;
    wxButton* PSaveAsButton = nullptr;
    wxPanel* PPanel = nullptr;
    wxRadioBox* PSideRadioBox = nullptr;
    wxStaticText* PTypeStaticText = nullptr;
    wxStaticText* PUnitStaticText = nullptr;
    wxStaticText* PHeroStaticText = nullptr;
    wxListCtrl* PTypeListCtrl = nullptr;
    wxListCtrl* PUnitListCtrl = nullptr;
    CHeroListCtrl* PHeroListCtrl = nullptr;
    wxRect SavedRect;

    // Applying the dialogs' edits: each writes what differs from the buffer,
    // keeps every stored offset right and refreshes what shows the record.
    void AdjustOffsets(uint32_t pos, int32_t delta);
    // False when the buffer could not grow for a text: that edit is not in
    // the file (the user has been told), the dialog's fields stay unapplied.
    bool ApplyType();
    bool ApplyUnit();
    bool ApplyHero();
    void CreateHero();
    void DeleteHero();

private:
    struct THolders;
    // Save enabled, the change named in the status bar.
    void Changed(const wxString& status);
    // The hero's unit: the unit dialog's record, or parsed again from its
    // Units entry; false (nothing parsed) when it has none.
    bool FindOwner(uint32_t ofsUnitName, TUnitAttr* owner);
    void ShowHeroCount();
    // The Units entry of the unit whose record starts last before ofs; -1 for none.
    long FindUnitBefore(uint32_t ofs);
    // The Units entries in the order of the offsets they hold, for finding a
    // unit by its offset without a scan. An edit moves every offset after a
    // point alike, which keeps that order; a new listing, or an entry whose
    // record an edit took apart (Gone), makes it stale.
    std::vector<long> UnitsByOffset;
    bool UnitsByOffsetStale = true;
    // Orders UnitsByOffset anew when it is stale or the list's count changed.
    void IndexUnits();
    // After a failed load: nothing listed, no dialog shown, nothing to save.
    void ClearFile();

    wxDECLARE_EVENT_TABLE();
};

// List sort callbacks: natural order of the names, file order for equal ones.
// sortData is the main window.
int wxCALLBACK CompareTypeItems(wxIntPtr data1, wxIntPtr data2, wxIntPtr sortData);
int wxCALLBACK CompareNameItems(wxIntPtr data1, wxIntPtr data2, wxIntPtr sortData);
