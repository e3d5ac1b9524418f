// The type dialog: one unit type of the loaded save, its values, its dates,
// its picture and the shown side's units of that type.
#pragma once

#include <cstdint>

#include <wx/listctrl.h>
#include <wx/stattext.h>

#include "irvlse.h"
#include "picturedialog.h"

// A date as the dialog edits it; the file stores it as yyyymmdd.
struct TDate
{
    uint16_t Year = 0;
    uint8_t Month = 0;
    uint8_t Day = 0;

    TDate() = default;
    explicit TDate(uint32_t yyyymmdd)
        : Year(uint16_t(yyyymmdd / 10000)), Month(uint8_t(yyyymmdd / 100 % 100)),
          Day(uint8_t(yyyymmdd % 100))
    {
    }
    uint32_t Value() const { return uint32_t(Year) * 10000 + uint32_t(Month) * 100 + Day; }
};

static_assert(sizeof(TDate) == 4, "a date is four bytes");

class CTypeDialog : public CPictureDialog
{
public:
    CTypeDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style);

    void Load(const TTypeAttr& attr);
    // Lists the units of the main window's Units list that have this type.
    void FillUnitList();
    void OnUnitActivated(wxListEvent& rListEvent);

    wxButton* PChangeTypeButton = nullptr;   // enabled while the unit dialog shows a unit
    wxStaticText* PIdStaticText = nullptr;
    wxStaticText* PUnitStaticText = nullptr;
    wxListCtrl* PUnitListCtrl = nullptr;     // the dialog's own units list

    uint32_t TypeId = 0;
    wxString Name;
    wxString Series;
    wxString Description;
    // Each text field differs from what its record held when shown or last applied.
    bool NameEdited = false;
    bool SeriesEdited = false;
    bool DescriptionEdited = false;
    TTypeData TypeData;
    TTypeAttr TypeAttr;
    TDate AvailDate;
    TDate UntilDate;

protected:
    void LoadValues() override;
    void LoadRelated() override;
    void Reload() override;
    bool ApplyRecord() override;
    void OnOwnButton(wxCommandEvent& event) override;
    uint32_t EntryOffset() const override { return TypeAttr.OfsTypeId; }
    void SetEntryItem(long item) override { TypeAttr.Item = int32_t(item); }

private:
    int Cw(double n) const { return CharUnits(n, cw); }
    void ChangeType();
};
