// The three attribute dialogs of the main window. For now each is a hidden
// dialog that keeps the record it was last given.
#pragma once

#include <wx/dialog.h>

#include "irvlse.h"

class CEditorFrame;

class CTypeDialog : public wxDialog
{
public:
    CTypeDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style);

    void Load(const TTypeAttr& attr);
    // Refills the dialog's own units list from the main window's.
    void FillUnitList();

    CEditorFrame* PFrame;
    TTypeAttr TypeAttr;
    int Loads = 0;
    int UnitListFills = 0;
};

class CUnitDialog : public wxDialog
{
public:
    CUnitDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style);

    void Load(const TUnitAttr& attr);

    CEditorFrame* PFrame;
    TUnitAttr UnitAttr;
    int Loads = 0;
};

class CHeroDialog : public wxDialog
{
public:
    CHeroDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style);

    void Load(const THeroAttr& attr);

    CEditorFrame* PFrame;
    THeroAttr HeroAttr;
    int Loads = 0;
};
