// The unit dialog: one unit of the side the main window lists, its name,
// nine values of its block, its type and its heroes.
#pragma once

#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "attrdialog.h"
#include "irvlse.h"

class CUnitDialog : public CAttrDialog
{
public:
    CUnitDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style);

    void Load(const TUnitAttr& attr);
    // The unit's heroes in file order, and the count its record stores; a
    // unit that an edit took apart lists none and counts 0.
    void FillHeroList();
    // The item data of the Types entry of the type with this id: 0 when no
    // entry has it, Gone when none has it and an entry was taken apart (the
    // type may have been that one).
    uint32_t TypeEntry(uint32_t typeId) const;
    // The type button's label: the name of the type at UnitAttr.OfsTypeId.
    void ShowTypeName();
    void OnHeroActivated(wxListEvent& rListEvent);
    // Drops the record: the main window lists another side or file.
    void ClearRecord();

    wxButton* PCreateHeroButton = nullptr;
    wxButton* PTypeButton = nullptr;
    wxStaticText* PHeroStaticText = nullptr;
    wxListCtrl* PHeroListCtrl = nullptr;     // the dialog's own heroes list

    wxString Name;
    bool NameEdited = false;   // the name field differs from the record's name as last shown or applied
    TUnitData UnitData;
    TUnitAttr UnitAttr;

protected:
    void LoadValues() override;
    void LoadRelated() override;
    void LoadLinks() override;
    void OnCloseBox() override;
    void Reload() override;
    bool ApplyRecord() override;
    void OnOwnButton(wxCommandEvent& event) override;
    uint32_t EntryOffset() const override { return UnitAttr.OfsUnitName; }
    void SetEntryItem(long item) override { UnitAttr.Item = int32_t(item); }

private:
    void OnTypeButton();
    void OnCreateHero();
};
