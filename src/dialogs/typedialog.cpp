#include "typedialog.h"

#include <wx/stattext.h>

#include "editor.h"
#include "validate.h"

namespace
{
const CAttrDialog::TKind TypeKind = {
    "TypeDialogBox", "", "Type dialog", Id_Types,
    "This button reopens this dialog with the previous type.",
    "This button reopens this dialog with the next type.",
    Id_Type, "Change Type",
    "This button changes the unit type for the unit currently displayed in the unit dialog.", true,
    "/TypeWindow"};
}

CTypeDialog::CTypeDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style)
    : CAttrDialog(frame, TypeKind, pos, size, style)
{
    PChangeTypeButton = CreateButtonColumn();
    wxBoxSizer* attributes = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, -1, "Name:"), 0, wxLEFT, 10);
    PNameTextCtrl = new wxTextCtrl(this, Id_Name, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                   CTextValidator("Name", VALIDATE_TRIM | VALIDATE_NOT_BLANK, &Name, 255));
    Connect(Id_Name, wxEVT_COMMAND_TEXT_UPDATED, wxCommandEventHandler(CAttrDialog::OnChange));
    row->Add(PNameTextCtrl, 1, 0, 0);
    attributes->Add(row, 0, wxEXPAND, 0);
    const wxRect main = PFrame->GetRect();
    FinishLayout(attributes, wxPoint(main.x + main.width, main.y));
}

void CTypeDialog::Load(const TTypeAttr& attr)
{
    TypeAttr = attr;
    ++Loads;
    LoadFrame(TypeAttr.Item);
}

void CTypeDialog::FillUnitList()
{
    ++UnitListFills;
}

void CTypeDialog::LoadValues()
{
    Name = BufferText(TypeAttr.OfsTypeName);
}
