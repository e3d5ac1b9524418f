/*
 * Builds and runs the dialog for one unit type. The constructor lays out text, number and spin
 * fields whose validators are bound to the dialog's members and to the TypeData block, along with
 * an image button, a units list and a picture. LoadValues reads the record's id, texts, data block
 * and dates from the frame's buffer, and LoadRelated loads the image and lists the main window's
 * units that carry this type id. Change Type works on the unit dialog: it writes the type into
 * that dialog's copy of the unit, may rename the unit, and leaves applying to that dialog.
 * ApplyRecord folds the edited dates back into TypeData before the frame applies the type.
 */
#include "typedialog.h"

#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

#include "dialogs.h"
#include "editor.h"
#include "irvlutl.h"
#include "messagebox.h"
#include "validate.h"

namespace
{
// The names, tooltips and own button (Id_Type, "Change Type") from which CAttrDialog builds this
// dialog.
const CAttrDialog::TKind TypeKind = {
    "TypeDialogBox", "", "Type dialog", Id_Types,
    "This button reopens this dialog with the previous type.",
    "This button reopens this dialog with the next type.",
    Id_Type, "Change Type",
    "This button changes the unit type for the unit currently displayed in the unit dialog.", true,
    "/TypeWindow"};

const CPictureDialog::TPictureKind TypePicture = {
    {"Graphics", "Units"}, 125, 135, true, "Type attributes"};

// The value block, column by column.
struct TSpin
{
    const char* Name;   // the control's window name
    const char* Label;
    uint32_t Word;
    int Min, Max;
    double Width;   // in character widths
    const char* Tip;
};

// Each spin's Min and Max bound both the control and its validator, so a typed value outside them
// cannot reach TypeData. The attack ratings alone are signed.
const TSpin Spins[3][5] = {
    {
        {"Movement", "Movement:", TTypeData::Movement, 0, 99, 5,
         "This is the type's maximum movement."},
        {"Spotting", "Spotting:", TTypeData::Spotting, 0, 19, 5,
         "This is the type's maximum spotting radius."},
        {"FiringRange", "Firing range:", TTypeData::Range, 0, 9, 5,
         "This is the type's maximum firing range."},
        {"Initiative", "Initiative:", TTypeData::Initiative, 0, 99, 5,
         "This is the type's combat initiative."},
        {"MaxFuel", "Max Fuel:", TTypeData::MaxFuel, 0, 999, 6.5,
         "This is the type's maximum fuel."},
    },
    {
        {"SoftAttack", "Soft attack:", TTypeData::SoftAttack, -99, 99, 6,
         "This is the type's soft attack rating."},
        {"HardAttack", "Hard attack:", TTypeData::HardAttack, -99, 99, 6,
         "This is the type's hard attack rating."},
        {"AirAttack", "Air attack:", TTypeData::AirAttack, -99, 99, 6,
         "This is the type's air attack rating."},
        {"NavalAttack", "Naval attack:", TTypeData::NavalAttack, -99, 99, 6,
         "This is the type's naval attack rating."},
        {"MaxAmmo", "Max Ammo:", TTypeData::MaxAmmo, 0, 999, 6.5,
         "This is the type's maximum ammo."},
    },
    {
        {"GroundDefense", "Ground def:", TTypeData::GroundDefence, 0, 99, 5,
         "This is the type's ground defense attack rating."},
        {"AirDefense", "Air defense:", TTypeData::AirDefence, 0, 99, 5,
         "This is the type's air defense rating."},
        {"CloseDefense", "Close def:", TTypeData::CloseDefence, 0, 99, 5,
         "This is the type's close defense rating."},
        {"RateOfFire", "Rate of Fire:", TTypeData::RateOfFire, 0, 99, 5,
         "This is the type's rate of Fire."},
        {"MoveType", "Move type:", TTypeData::MoveType, 0, 99, 5,
         "This is the type's movement type."},
    },
};
}

CTypeDialog::CTypeDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style)
    : CPictureDialog(frame, TypeKind, TypePicture, pos, size, style)
{
    // One handler serves the name field, every Id_Data text field and every Id_Data spin control.
    const wxObjectEventFunction onChange = wxCommandEventHandler(CAttrDialog::OnChange);
    Connect(Id_Data, wxEVT_COMMAND_SPINCTRL_UPDATED, onChange);
    Connect(Id_Units, wxEVT_COMMAND_LIST_ITEM_ACTIVATED,
            wxListEventHandler(CTypeDialog::OnUnitActivated));

    // The button column's own button is Change Type. ChangeType acts only while the unit dialog is
    // shown.
    PChangeTypeButton = CreateButtonColumn();

    // Name row.
    wxBoxSizer* nameRow = new wxBoxSizer(wxHORIZONTAL);
    PIdStaticText = new wxStaticText(PArea, -1, "Id:19999", wxDefaultPosition, wxDefaultSize, 0, "Id");
    // The size of this text whatever id it shows: the name field stays put.
    PIdStaticText->SetMinSize(PIdStaticText->GetBestSize());
    nameRow->Add(PIdStaticText, 0, wxLEFT, 10);
    nameRow->Add(new wxStaticText(PArea, -1, "Name:"), 0, wxLEFT, 10);
    // The validator trims the text, refuses a blank name, caps it at 255 characters and sets
    // NameEdited when the text differs.
    PNameTextCtrl = new wxTextCtrl(PArea, Id_Name, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                   CTextValidator("Name", VALIDATE_TRIM | VALIDATE_NOT_BLANK, &Name, 255,
                                                  &NameEdited),
                                   "Name");
    Connect(Id_Name, wxEVT_COMMAND_TEXT_UPDATED, onChange);
    PNameTextCtrl->SetToolTip("This is the type's name.");
    nameRow->Add(PNameTextCtrl, 1, 0, 0);

    wxBoxSizer* attributes = new wxBoxSizer(wxVERTICAL);
    attributes->Add(nameRow, 0, wxEXPAND, 0);

    // Description row: this connection serves every Id_Data text field.
    wxBoxSizer* descriptionRow = new wxBoxSizer(wxHORIZONTAL);
    descriptionRow->Add(new wxStaticText(PArea, -1, "Description:"), 0, wxLEFT, 10);
    wxTextCtrl* field = new wxTextCtrl(PArea, Id_Data, wxString(), wxDefaultPosition,
                                       wxSize(25 * cw, ch), 0,
                                       CTextValidator("Description", VALIDATE_TRIM, &Description, 255,
                                                      &DescriptionEdited),
                                       "Description");
    Connect(Id_Data, wxEVT_COMMAND_TEXT_UPDATED, onChange);
    field->SetToolTip("This is the type's description.");
    FitField(field, wxString());
    descriptionRow->Add(field, 0, wxEXPAND, 0);
    descriptionRow->Add(new wxStaticText(PArea, -1, "Series:"), 0, wxLEFT, 10);
    field = new wxTextCtrl(PArea, Id_Data, wxString(), wxDefaultPosition, wxSize(10 * cw, ch), 0,
                           CTextValidator("Series", VALIDATE_TRIM, &Series, 25, &SeriesEdited), "Series");
    field->SetToolTip("This is the type's series.");
    FitField(field, wxString());
    descriptionRow->Add(field, 0, 0, 0);
    attributes->Add(descriptionRow, 0, SizerFlags(wxEXPAND, wxTOP), 10);

    // Cost row.
    wxBoxSizer* costRow = new wxBoxSizer(wxHORIZONTAL);
    costRow->Add(new wxStaticText(PArea, -1, "Prestige cost:"), 0, SizerFlags(wxALIGN_CENTER, wxLEFT), 10);
    // The cost is a 4-byte little-endian word inside TypeData, kept between 0 and 9999.
    field = new wxTextCtrl(PArea, Id_Data, wxString(), wxDefaultPosition, wxSize(5 * cw, ch),
                           wxTE_RIGHT,
                           CNumbValidator("Cost", TypeData.Ptr(TTypeData::Cost), 4, 0, 9999,
                                          EByteOrder::Little),
                           "Cost");
    field->SetToolTip("This is the type's prestige cost.");
    // "9999" is the widest value the field must show.
    FitField(field, "9999");
    costRow->Add(field, 0, wxALIGN_CENTER, 0);
    costRow->Add(new wxStaticText(PArea, -1, "Image:"), 0, SizerFlags(wxALIGN_CENTER, wxLEFT), 10);
    // This sets PImageButton, which the next line adds to the row.
    CreateImageButton("This button opens a file dialog where you can select an image file for this type.");
    costRow->Add(PImageButton, 1, 0, 0);
    attributes->Add(costRow, 0, SizerFlags(wxEXPAND, wxTOP), 10);

    // Value block: three columns whose spin controls end at one right edge.
    wxBoxSizer* valueBlock = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& column : Spins)
    {
        wxBoxSizer* columnSizer = new wxBoxSizer(wxVERTICAL);
        bool first = true;
        for (const TSpin& s : column)
        {
            wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(new wxStaticText(PArea, -1, s.Label), 0, wxLEFT, 10);
            // Cw turns the table's fractional character widths into pixels. For example, 6.5 gives
            // room for "-99" or "999" plus the arrows.
            wxSpinCtrl* spin = new wxSpinCtrl(PArea, Id_Data, wxString(), wxDefaultPosition,
                                              wxSize(Cw(s.Width), ch), wxSP_ARROW_KEYS,
                                              s.Min, s.Max, 0, s.Name);
            // The spin writes straight into its word of TypeData, little-endian, within the same
            // bounds as the control.
            spin->SetValidator(CSpinValidator(TypeData.Ptr(s.Word), s.Min, s.Max, EByteOrder::Little));
            spin->SetToolTip(s.Tip);
            // The sample is the widest text the spin can show: for -99..99, -(-99) >= 99 picks
            // "-99" over "99"; for 0..999 it picks "999".
            FitField(spin, wxString::Format("%d", s.Min < 0 && -s.Min >= s.Max ? s.Min : s.Max));
            row->Add(spin, 0, 0, 0);
            // Only the first row of a column has no top border, so each column starts level with
            // the block's top.
            columnSizer->Add(row, 0, first ? wxALIGN_RIGHT : SizerFlags(wxALIGN_RIGHT, wxTOP), first ? 0 : 10);
            first = false;
        }
        // The columns stand side by side with 10 pixels before each.
        valueBlock->Add(columnSizer, 0, SizerFlags(wxALIGN_CENTER_VERTICAL, wxLEFT), 10);
    }
    // A vertical alignment has no effect in the vertical attributes sizer.
    attributes->Add(valueBlock, 0, wxTOP, 10);

    // Date row.
    wxBoxSizer* dateRow = new wxBoxSizer(wxHORIZONTAL);
    // Size is the byte count of each TDate member: 2 for the uint16_t year and 1 for the uint8_t
    // month and day. It also tells years from the other fields in the loop below.
    struct
    {
        const char* Name;
        const char* Label;
        const char* Field;
        void* Value;
        int Size;
        long Min, Max;
        double Width;
    } const dates[] = {
        {"AvailYear", "Avail: Y:", "Avail year", &AvailDate.Year, 2, 1939, 1946, 4.5},
        {"AvailMonth", "M:", "Avail month", &AvailDate.Month, 1, 1, 12, 2.5},
        {"AvailDay", "D:", "Avail day", &AvailDate.Day, 1, 1, 31, 2.7},
        {"UntilYear", "Until: Y:", "Until year", &UntilDate.Year, 2, 1939, 1946, 4.5},
        {"UntilMonth", "M:", "Until month", &UntilDate.Month, 1, 1, 12, 2.5},
        {"UntilDay", "D:", "Until day", &UntilDate.Day, 1, 1, 31, 2.7},
    };
    // The validators write into AvailDate and UntilDate, not into TypeData. ApplyRecord packs both
    // into their words only when applying.
    for (const auto& d : dates)
    {
        // The month and day labels sit closer, a character width away.
        const bool year = d.Size == 2;
        dateRow->Add(new wxStaticText(PArea, -1, d.Label), 0,
                     year ? wxLEFT : SizerFlags(wxALIGN_CENTER, wxLEFT), year ? 10 : cw);
        field = new wxTextCtrl(PArea, Id_Data, wxString(), wxDefaultPosition,
                               wxSize(Cw(d.Width), ch), wxTE_RIGHT,
                               CNumbValidator(d.Field, d.Value, d.Size, d.Min, d.Max), d.Name);
        // The widest value is the maximum, for example "1946" or "31".
        FitField(field, wxString::Format("%ld", d.Max));
        dateRow->Add(field, 0, 0, 0);
    }
    attributes->Add(dateRow, 0, SizerFlags(wxALIGN_CENTER, wxLEFT, wxTOP), 10);

    // Units row: the label over the list, and the picture beside them.
    PUnitStaticText = new wxStaticText(PArea, -1, wxString(), wxDefaultPosition, wxSize(8 * cw, ch), 0,
                                       "UnitCount");
    // The format must stay the one FillUnitList writes, so the label is sized for the text it will
    // show.
    FitCountLabel(PUnitStaticText, "Units:%u");
    PUnitListCtrl = new wxListCtrl(PArea, Id_Units, wxDefaultPosition, wxSize(15 * cw, 4 * ch),
                                   wxLC_LIST | wxLC_SINGLE_SEL, wxDefaultValidator, "Units");
    PUnitListCtrl->SetToolTip("Double-click or select+enter to display unit dialog.");
    // CreatePicture may leave PStaticBitmap null, and the picture is added only when it exists.
    CreatePicture();
    wxBoxSizer* unitsColumn = new wxBoxSizer(wxVERTICAL);
    unitsColumn->Add(PUnitStaticText, 0, wxALIGN_CENTER, 0);
    unitsColumn->Add(PUnitListCtrl, 1, wxEXPAND, 0);
    wxBoxSizer* unitsRow = new wxBoxSizer(wxHORIZONTAL);
    unitsRow->Add(unitsColumn, 1, wxEXPAND, 0);
    if (PStaticBitmap)
        unitsRow->Add(PStaticBitmap, 0, wxLEFT, 10);
    // Stretched across the area, so a centring would have no effect.
    attributes->Add(unitsRow, 1, SizerFlags(wxEXPAND, wxLEFT, wxTOP), 10);

    FinishLayout(attributes, PFrame, false);
}

// The dialog keeps its own copy of the record, which Reload, ChangeType and ApplyRecord use later.
// Its Item is passed to LoadFrame.
void CTypeDialog::Load(const TTypeAttr& attr)
{
    TypeAttr = attr;
    LoadFrame(TypeAttr.Item);
}

// The kept TypeAttr is checked against the buffer's current length, because edits since loading
// may have moved or cut it.
void CTypeDialog::Reload()
{
    // A type that an edit took apart has nothing to load.
    if (!IsWhole(TypeAttr, PFrame->Buffer.GetLen()))
    {
        TellRefused();
        return;
    }
    Load(TypeAttr);
}

void CTypeDialog::LoadValues()
{
    // A zero offset, or four bytes that BufferAt cannot give, leaves TypeId at 0.
    const uint8_t* id = TypeAttr.OfsTypeId ? BufferAt(TypeAttr.OfsTypeId, 4) : nullptr;
    TypeId = id ? ReadU32LE(id) : 0;
    Name = BufferText(TypeAttr.OfsTypeName);
    LoadImageName(BufferText(TypeAttr.OfsImageName));
    Series = BufferText(TypeAttr.OfsSeries);
    Description = BufferText(TypeAttr.OfsDescription);
    BufferBlock(TypeAttr.OfsTypeData, TypeData);
    // The stored yyyymmdd word is split into parts. For example, 19410622 becomes Year 1941, Month
    // 6 and Day 22.
    AvailDate = TDate(uint32_t(TypeData.Get(TTypeData::FirstDate)));
    UntilDate = TDate(uint32_t(TypeData.Get(TTypeData::LastDate)));
    // The label's minimum size came from "Id:19999", so the name field beside it does not move.
    PIdStaticText->SetLabel(wxString::Format("Id:%u", unsigned(TypeId)));
}

void CTypeDialog::LoadRelated()
{
    LoadImage();
    FillUnitList();
}

// The main window's Units list is the source. Its item data are unit offsets in the buffer.
void CTypeDialog::FillUnitList()
{
    PUnitListCtrl->ClearAll();
    long count = 0;
    wxListCtrl* units = PFrame->PUnitListCtrl;
    for (long i = 0; i < units->GetItemCount(); ++i)
    {
        const uint32_t ofs = uint32_t(units->GetItemData(i));
        // A Gone offset marks an entry whose unit no longer has a place in the buffer.
        if (ofs == TShift::Gone)
            continue;
        TUnitAttr unit;
        // ParseUnit is given the shared buffer set to this entry's offset. The buffer stays there
        // afterwards.
        PFrame->Buffer.SetOfs(ofs);
        if (!PFrame->ParseUnit(&unit, i))
            continue;
        const uint8_t* typeId = BufferAt(unit.OfsUnitData + TUnitData::TypeId, 4);
        // A unit whose type-id bytes lie out of reach is skipped like one of another type.
        if (!typeId || ReadU32LE(typeId) != TypeId)
            continue;
        const long item = PUnitListCtrl->InsertItem(count, units->GetItemText(i));
        // The dialog's list keeps the same offsets as item data, so an activated entry can be
        // matched in the main list.
        PUnitListCtrl->SetItemData(item, ofs);
        ++count;
    }
    PUnitStaticText->SetLabel(wxString::Format("Units:%u", unsigned(count)));
}

// Skip lets other handlers see the activation. ActivateSelected gets both lists, whose item data
// both hold unit offsets.
void CTypeDialog::OnUnitActivated(wxListEvent& rListEvent)
{
    rListEvent.Skip();
    wxASSERT(rListEvent.GetId() == Id_Units);
    ActivateSelected(PUnitListCtrl, PFrame->PUnitListCtrl, "Unit not found", "Unit");
}

void CTypeDialog::OnOwnButton(wxCommandEvent& event)
{
    // Only Change Type is handled here. All other buttons go to the picture dialog.
    if (event.GetId() == Id_Type)
        ChangeType();
    else
        CPictureDialog::OnOwnButton(event);
}

void CTypeDialog::ChangeType()
{
    // Nothing happens unless the unit dialog shows a unit to change.
    CUnitDialog* unit = PFrame->PUnitDialog;
    if (!unit->IsShown())
        return;
    // Neither record may be one that an edit took apart.
    const uint32_t len = PFrame->Buffer.GetLen();
    if (!IsWhole(TypeAttr, len) || !IsWhole(unit->UnitAttr, len))
    {
        TellRefused();
        return;
    }
    // Names too long for the display are cut in the question.
    const CQuotingMessage question = CQuotingMessage()
                                         .Fixed("Are you sure that you want to change the type of\r\nunit \"")
                                         .Quoted(unit->Name)
                                         .Fixed("\" to \"")
                                         .Quoted(Name)
                                         .Fixed("\"?");
    // Cancel or closing the box leaves both dialogs untouched.
    if (FittedMessageBox(question, "Changing unit type", wxOK | wxCANCEL | wxICON_EXCLAMATION, this) != wxOK)
        return;

    // This changes the unit dialog's copy of the block only. The buffer still holds the old type
    // id until that dialog applies, and its Reload goes back to the stored type.
    unit->UnitData.Set(TUnitData::TypeId, int32_t(TypeId));
    unit->UnitAttr.OfsTypeId = TypeAttr.OfsTypeId;
    unit->ShowButtonText(unit->PTypeButton, Name);
    // The type button has no minimum size, so the dialog is refitted to the new label.
    unit->Refit();

    // "12th Old type" becomes "12th New type": digits, a two-letter ordinal
    // and one blank in front of exactly the name of the type the buffer holds.
    const wxString& old = unit->Name;
    size_t digits = 0;
    while (digits < old.length() && old[digits] >= '0' && old[digits] <= '9')
        ++digits;
    // For "12th Panzer" the digits are 2 and the ordinal is "th ".
    const wxString ordinal = old.Mid(digits, 3);
    const uint8_t* stored = BufferAt(unit->UnitAttr.OfsUnitData + TUnitData::TypeId, 4);
    if (digits > 0 && stored &&
        (ordinal == "st " || ordinal == "nd " || ordinal == "rd " || ordinal == "th "))
    {
        const long typeItem = PFrame->FindTypeItem(ReadU32LE(stored));
        const wxString oldType = typeItem >= 0 ? PFrame->PTypeListCtrl->GetItemText(typeItem) : wxString();
        // With the old type "Panzer" and the new Name "Tiger", "12th Panzer" becomes "12th Tiger".
        // Any other name is kept as it is.
        if (old.Mid(digits + 3) == oldType)
        {
            unit->Name = old.Left(digits + 3) + Name;
            unit->PNameTextCtrl->SetValue(unit->Name);
        }
    }
    // The change waits in the unit dialog until its Apply, and Reset can drop it.
    unit->PApplyButton->Enable();
    unit->PResetButton->Enable();
}

// The wxASSERT flags a record with no name in debug builds, and the check after it still refuses
// when assertions are off.
bool CTypeDialog::ApplyRecord()
{
    wxASSERT(TypeAttr.OfsTypeName);
    if (!TypeAttr.OfsTypeName)
        return false;
    TakeImageName();
    // The edited dates join TypeData only here. For example, 1941, 6 and 22 are stored as
    // 19410622.
    TypeData.Set(TTypeData::FirstDate, int32_t(AvailDate.Value()));
    TypeData.Set(TTypeData::LastDate, int32_t(UntilDate.Value()));
    return PFrame->ApplyType();
}
