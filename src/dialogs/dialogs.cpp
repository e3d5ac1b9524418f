/*
 * Builds the unit and hero dialogs on the shared attribute frame. Each constructor makes the
 * button column first, then a vertical attribute sizer holding a name row, and ends with
 * FinishLayout placing the dialog below a neighbouring one. Load copies the given record into the
 * dialog, counts the load and passes the record's list index to LoadFrame. LoadFrame's LoadValues
 * hook then reads the name text out of the main window's buffer, and for units also the data
 * block.
 */
#include "dialogs.h"

#include "editor.h"
#include "irvlutl.h"
#include "validate.h"

namespace
{
// The unit kind has one title before and after the first Load, the Id_Units list, an enabled
// Create Hero extra button, and /UnitWindow as the settings group of its place.
const CAttrDialog::TKind UnitKind = {
    "UnitDialogBox", "Unit dialog", "Unit dialog", Id_Units,
    "This button reopens this dialog with the previous unit.",
    "This button reopens this dialog with the next unit.",
    Id_CreateHero, "Create Hero",
    "This button opens the hero dialog where you can create a new hero for this unit.", false,
    "/UnitWindow"};

// The hero kind has an empty first title until Load sets "Hero dialog", and an enabled Delete
// extra button.
const CAttrDialog::TKind HeroKind = {
    "HeroDialogBox", "", "Hero dialog", Id_Heros,
    "This button reopens this dialog with the previous hero.",
    "This button reopens this dialog with the next hero.",
    Id_Delete, "Delete", "This button deletes the hereo and exits the dialog.", false,
    "/HeroWindow"};

// A name row in a vertical attributes sizer.
wxTextCtrl* NameRow(CAttrDialog* dialog, wxSizer* attributes, wxString* name)
{
    wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(dialog, -1, "Name:"), 0, wxLEFT, 10);
    // The validator is given the trim and not-blank options with `name` as its variable, so a
    // transfer moves the text between the field and *name.
    wxTextCtrl* field = new wxTextCtrl(dialog, Id_Name, wxString(), wxDefaultPosition,
                                       wxDefaultSize, 0,
                                       CTextValidator("Name", VALIDATE_TRIM | VALIDATE_NOT_BLANK,
                                                      name, 255));
    // Every text edit of the name field reaches OnChange, which enables Apply and Reset.
    dialog->Connect(Id_Name, wxEVT_COMMAND_TEXT_UPDATED,
                    wxCommandEventHandler(CAttrDialog::OnChange));
    row->Add(field, 1, 0, 0);
    attributes->Add(row, 0, wxEXPAND | wxTOP, 10);
    return field;
}

// The bottom-left corner of w in the coordinates GetRect uses; for example, a rect at (10,20)
// sized 300x400 gives (10,420).
wxPoint Below(wxWindow* w)
{
    const wxRect r = w->GetRect();
    return wxPoint(r.x, r.y + r.height);
}
}

CUnitDialog::CUnitDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style)
    : CAttrDialog(frame, UnitKind, pos, size, style)
{
    // The column comes before the attributes, in the order the frame's constructor needs, and
    // returns this kind's extra button, Create Hero.
    PCreateHeroButton = CreateButtonColumn();
    wxBoxSizer* attributes = new wxBoxSizer(wxVERTICAL);
    PNameTextCtrl = NameRow(this, attributes, &Name);
    // With no sizer the caller places the button; it has no label yet, and its click goes to the
    // dialog's button handler.
    PTypeButton = CreateButton(this, this, nullptr, Id_Type, ButtonHandler(), wxString(),
                               wxString(), wxBU_EXACTFIT | wxBU_LEFT, false);
    attributes->Add(PTypeButton, 0, wxTOP, 10);
    FinishLayout(attributes, Below(PFrame->PTypeDialog));
}

void CUnitDialog::Load(const TUnitAttr& attr)
{
    // The record is copied first, because LoadFrame's hooks read UnitAttr and not attr.
    UnitAttr = attr;
    ++Loads;
    LoadFrame(UnitAttr.Item);
}

void CUnitDialog::LoadValues()
{
    // An offset of 0 or one outside the buffer gives an empty name and an all-zero data block.
    Name = BufferText(UnitAttr.OfsUnitName);
    BufferBlock(UnitAttr.OfsUnitData, UnitData);
}

CHeroDialog::CHeroDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style)
    : CAttrDialog(frame, HeroKind, pos, size, style)
{
    PDeleteButton = CreateButtonColumn();
    wxBoxSizer* attributes = new wxBoxSizer(wxVERTICAL);
    PNameTextCtrl = NameRow(this, attributes, &Name);
    FinishLayout(attributes, Below(PFrame->PUnitDialog));
}

void CHeroDialog::Load(const THeroAttr& attr)
{
    HeroAttr = attr;
    ++Loads;
    LoadFrame(HeroAttr.Item);
}

void CHeroDialog::LoadValues()
{
    Name = BufferText(HeroAttr.OfsHeroName);
}
