// The type dialog: one unit type of the loaded save.
#pragma once

#include "attrdialog.h"
#include "irvlse.h"

class CTypeDialog : public CAttrDialog
{
public:
    CTypeDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style);

    void Load(const TTypeAttr& attr);
    // Refills the dialog's own units list from the main window's.
    void FillUnitList();

    wxButton* PChangeTypeButton;
    wxString Name;
    TTypeAttr TypeAttr;
    int Loads = 0;
    int UnitListFills = 0;

protected:
    void LoadValues() override;
    void Reload() override { Load(TypeAttr); }
    bool ApplyRecord() override { return false; }
};
