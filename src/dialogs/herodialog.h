// The hero dialog: one hero of the side the main window lists, its name,
// picture, six modifiers and unit; or the form that creates a new hero for
// a unit (a record without a name offset).
#pragma once

#include "irvlse.h"
#include "picturedialog.h"

class CHeroDialog : public CPictureDialog
{
public:
    CHeroDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style);

    void Load(const THeroAttr& attr);
    // The unit button's label: the name of the unit at HeroAttr.OfsUnitName.
    void ShowUnitName();
    // Drops the record: the main window lists another side or file.
    void ClearRecord();

    wxButton* PDeleteButton = nullptr;
    wxButton* PUnitButton = nullptr;

    wxString Name;
    bool NameEdited = false;   // the name field differs from the record's name as last shown or applied
    THeroData HeroData;
    THeroAttr HeroAttr;

protected:
    void LoadValues() override;
    void LoadRelated() override;
    void LoadButtons() override;
    wxString LoadTitle() const override;
    void Reload() override;
    bool ApplyRecord() override;
    void OnOwnButton(wxCommandEvent& event) override;
    uint32_t EntryOffset() const override { return HeroAttr.OfsHeroName; }
    void SetEntryItem(long item) override { HeroAttr.Item = int32_t(item); }

private:
    void OnUnitButton();
    void OnDelete();
};
