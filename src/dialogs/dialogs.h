// The three attribute dialogs of the main window. The unit and hero dialogs
// are still placeholders on the shared frame: a name field, the record and
// a count of loads.
#pragma once

#include "attrdialog.h"
#include "irvlse.h"
#include "typedialog.h"

class CUnitDialog : public CAttrDialog
{
public:
    CUnitDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style);

    void Load(const TUnitAttr& attr);

    wxButton* PCreateHeroButton;
    wxButton* PTypeButton = nullptr;
    wxString Name;
    TUnitData UnitData;
    TUnitAttr UnitAttr;
    int Loads = 0;

protected:
    void LoadValues() override;
    void Reload() override { Load(UnitAttr); }
    bool ApplyRecord() override { return false; }
};

class CHeroDialog : public CAttrDialog
{
public:
    CHeroDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style);

    void Load(const THeroAttr& attr);

    wxButton* PDeleteButton;
    wxString Name;
    THeroAttr HeroAttr;
    int Loads = 0;

protected:
    void LoadValues() override;
    void Reload() override { Load(HeroAttr); }
    bool ApplyRecord() override { return false; }
};
