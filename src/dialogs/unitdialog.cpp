/*
 * Builds and runs the dialog for one unit. The constructor binds a name field and a grid of nine
 * 4-byte fields to Name and the UnitData block, then adds a type button and a heroes list.
 * LoadValues copies the unit's name and data block from the frame's buffer. LoadRelated labels the
 * type button with the type's name and walks the unit's stored hero list, matching each hero to
 * its entry in the main window's heroes list through FirstEntries. Loading a unit enables the type
 * dialog's Change Type button, and closing this dialog disables it again. Reload rebuilds the type
 * link from the stored block, so an unapplied type change is dropped.
 */
#include "unitdialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/msgdlg.h>

#include "dialogs.h"
#include "editor.h"
#include "irvlutl.h"
#include "listbatch.h"
#include "validate.h"

namespace
{
const CAttrDialog::TKind UnitKind = {
    "UnitDialogBox", "Unit dialog", "Unit dialog", Id_Units,
    "This button reopens this dialog with the previous unit.",
    "This button reopens this dialog with the next unit.",
    Id_CreateHero, "Create Hero",
    "This button opens the hero dialog where you can create a new hero for this unit.", false,
    "/UnitWindow"};

// For each offset, the first entry of the list whose item data it is (-1
// for none): one pass over the list, whatever the number of offsets.
std::vector<long> FirstEntries(wxListCtrl* list, const std::vector<uint32_t>& offsets)
{
    // The pairs are sorted by offset and then by index, so equal offsets sit together in their
    // original order.
    std::vector<std::pair<uint32_t, size_t>> sorted;
    sorted.reserve(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i)
        sorted.emplace_back(offsets[i], i);
    std::sort(sorted.begin(), sorted.end());
    std::vector<long> items(offsets.size(), -1);
    size_t left = offsets.size();
    // Each list entry is looked up once by binary search. The walk ends early once every offset
    // has an entry. For example, offsets {40, 10, 40} against item data [10, 40, 40] give {1, 0,
    // 1} after two entries.
    for (long e = 0, n = list->GetItemCount(); e < n && left; ++e)
    {
        const uint32_t ofs = uint32_t(list->GetItemData(e));
        // Index 0 is the smallest, so lower_bound lands on the first pair holding ofs.
        auto at = std::lower_bound(sorted.begin(), sorted.end(), std::make_pair(ofs, size_t(0)));
        for (; at != sorted.end() && at->first == ofs; ++at)
            if (items[at->second] < 0)
            {
                items[at->second] = e;
                --left;
            }
    }
    return items;
}

// The nine values, column by column: 32-bit fields at unaligned offsets.
struct TNumber
{
    const char* Name;   // the control's window name
    const char* Label;
    const char* Field;
    uint32_t Offset;
    long Min, Max;
    int Width;   // in character widths
};

// Every field is a 4-byte little-endian word in UnitData, bounded by Min and Max in its validator.
// Strength and Max-Str start at 1.
const TNumber Numbers[3][3] = {
    {
        {"Experience", "Experience:", "Experience", TUnitData::Experience, 0, 999, 4},
        {"Entrenchment", "Entrenchment:", "Entrenchment", TUnitData::Entrenchment, 0, 9, 2},
        {"Suppression", "Suppression:", "Suppression", TUnitData::Suppression, 0, 99, 2},
    },
    {
        {"Strength", "Strength:", "Strength", TUnitData::Strength, 1, 99, 3},
        {"MaxStrength", "Max-Str:", "Max-Str", TUnitData::MaxStrength, 1, 99, 3},
        {"Losses", "Losses:", "Losses", TUnitData::Losses, 0, 999, 4},
    },
    {
        {"Ammo", "Ammo:", "Ammo", TUnitData::Ammo, 0, 999, 3},
        {"Fuel", "Fuel:", "Fuel", TUnitData::Fuel, 0, 999, 3},
        {"Kills", "Kills:", "Kills", TUnitData::Kills, 0, 999, 4},
    },
};
}

CUnitDialog::CUnitDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style)
    : CAttrDialog(frame, UnitKind, pos, size, style)
{
    const wxObjectEventFunction onChange = wxCommandEventHandler(CAttrDialog::OnChange);
    Connect(Id_Data, wxEVT_COMMAND_TEXT_UPDATED, onChange);
    Connect(Id_Heros, wxEVT_COMMAND_LIST_ITEM_ACTIVATED,
            wxListEventHandler(CUnitDialog::OnHeroActivated));

    // The button column's own button is Create Hero, which OnOwnButton sends to OnCreateHero.
    PCreateHeroButton = CreateButtonColumn();

    wxBoxSizer* attributes = new wxBoxSizer(wxVERTICAL);

    // Name row.
    wxBoxSizer* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(PArea, -1, "Name:"), 0, wxLEFT, 10);
    PNameTextCtrl = new wxTextCtrl(PArea, Id_Name, wxString(), wxDefaultPosition,
                                   wxSize(15 * cw, ch), 0,
                                   CTextValidator("Name", VALIDATE_TRIM | VALIDATE_NOT_BLANK, &Name, 255,
                                                  &NameEdited),
                                   "Name");
    Connect(Id_Name, wxEVT_COMMAND_TEXT_UPDATED, onChange);
    PNameTextCtrl->SetToolTip("This is the unit's name.");
    FitField(PNameTextCtrl, wxString());
    nameRow->Add(PNameTextCtrl, 1, 0, 0);
    attributes->Add(nameRow, 0, SizerFlags(wxEXPAND, wxTOP), 10);

    // Numbers grid: three columns whose rows end at one right edge.
    wxBoxSizer* grid = new wxBoxSizer(wxHORIZONTAL);
    for (const auto& column : Numbers)
    {
        wxBoxSizer* columnSizer = new wxBoxSizer(wxVERTICAL);
        for (const TNumber& n : column)
        {
            wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(new wxStaticText(PArea, -1, n.Label), 0, wxLEFT, 10);
            wxTextCtrl* field = new wxTextCtrl(PArea, Id_Data, wxString(), wxDefaultPosition,
                                               wxSize(n.Width * cw, ch), wxTE_RIGHT,
                                               CNumbValidator(n.Field, UnitData.Ptr(n.Offset), 4,
                                                              n.Min, n.Max, EByteOrder::Little),
                                               n.Name);
            // The maximum is the widest value, for example "999".
            FitField(field, wxString::Format("%ld", n.Max));
            row->Add(field, 0, 0, 0);
            // Every row here has a 10-pixel top border, the first one included.
            columnSizer->Add(row, 0, SizerFlags(wxALIGN_RIGHT, wxTOP), 10);
        }
        grid->Add(columnSizer, 0, wxALIGN_CENTER_VERTICAL, 0);
    }
    // A vertical alignment has no effect in the vertical attributes sizer.
    attributes->Add(grid, 0, 0, 0);

    // Bottom row: the type column and the heroes column.
    wxBoxSizer* typeColumn = new wxBoxSizer(wxVERTICAL);
    typeColumn->Add(new wxStaticText(PArea, -1, "Type:"), 0, wxALIGN_CENTER_HORIZONTAL, 0);
    // No minimum size is set on the button: it follows its label at every layout.
    PTypeButton = CreateButton(this, PArea, nullptr, Id_Type, ButtonHandler(), wxString(),
                               "This button opens the type dialog.", wxBU_LEFT | wxBU_EXACTFIT,
                               false, "Type");
    typeColumn->Add(PTypeButton, 1, wxEXPAND, 0);
    wxBoxSizer* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    bottomRow->Add(typeColumn, 0, 0, 0);

    PHeroStaticText = new wxStaticText(PArea, -1, wxString(), wxDefaultPosition, wxSize(7 * cw, ch), 0,
                                       "HeroCount");
    FitCountLabel(PHeroStaticText, "Heroes:%u");
    PHeroListCtrl = new wxListCtrl(PArea, Id_Heros, wxDefaultPosition, wxSize(15 * cw, 4 * ch),
                                   wxLC_LIST | wxLC_SINGLE_SEL, wxDefaultValidator, "Heroes");
    PHeroListCtrl->SetToolTip("Double-click or select+enter to display hero dialog.");
    wxBoxSizer* heroColumn = new wxBoxSizer(wxVERTICAL);
    heroColumn->Add(PHeroStaticText, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    heroColumn->Add(PHeroListCtrl, 1, wxEXPAND, 0);
    bottomRow->Add(heroColumn, 1, SizerFlags(wxEXPAND, wxLEFT), 10);
    // Stretched across the area, so a centring would have no effect.
    attributes->Add(bottomRow, 1, SizerFlags(wxEXPAND, wxTOP, wxLEFT), 10);

    FinishLayout(attributes, PFrame->PTypeDialog, true);
}

void CUnitDialog::Load(const TUnitAttr& attr)
{
    UnitAttr = attr;
    LoadFrame(UnitAttr.Item);
}

void CUnitDialog::LoadValues()
{
    Name = BufferText(UnitAttr.OfsUnitName);
    BufferBlock(UnitAttr.OfsUnitData, UnitData);
}

void CUnitDialog::LoadRelated()
{
    ShowTypeName();
    FillHeroList();
}

// Change Type stays enabled from a unit's load until this dialog closes, when OnCloseBox disables
// it.
void CUnitDialog::LoadLinks()
{
    PFrame->PTypeDialog->PChangeTypeButton->Enable();
}

void CUnitDialog::ShowTypeName()
{
    // The type's name follows its 4-byte id.
    const uint32_t type = UnitAttr.OfsTypeId;
    // An offset of 0 or Gone leaves the button blank. Otherwise the name text starts right after
    // the type's id.
    ShowButtonText(PTypeButton, type && type != TShift::Gone ? BufferText(type + Layout::TypeIdSize) : wxString());
    Refit();
}

void CUnitDialog::FillHeroList()
{
    CListBatch batch;
    CListBatch::Reshape(PHeroListCtrl);
    PHeroListCtrl->DeleteAllItems();
    CBuffer& buffer = PFrame->Buffer;
    // A unit that an edit took apart lists no heroes.
    if (!IsWhole(UnitAttr, buffer.GetLen()))
    {
        PHeroStaticText->SetLabel("Heroes:0");
        return;
    }
    // The list starts with a 32-bit count, then one more word that is skipped. The heroes follow,
    // each read by ParseHero from where the buffer stands.
    buffer.SetOfs(UnitAttr.OfsHeroList);
    const uint32_t count = buffer.ReadU32LE();
    buffer.Skip(Layout::WordSize);
    // A walk that fails a bound lists no more: the stored count may be any number.
    std::vector<THeroAttr> heroes;
    std::vector<uint32_t> names;
    for (uint32_t i = 0; i < count && !buffer.Failed(); ++i)
    {
        THeroAttr tHeroAttr;
        // A hero that fails to parse ends the walk, and the heroes read before it are still
        // listed.
        if (!PFrame->ParseHero(UnitAttr, &tHeroAttr, 0))
            break;
        heroes.push_back(tHeroAttr);
        names.push_back(tHeroAttr.OfsHeroName);
    }
    wxListCtrl* main = PFrame->PHeroListCtrl;
    // Name offsets key the main heroes list, so one pass finds each hero's entry there.
    const std::vector<long> items = FirstEntries(main, names);
    for (size_t i = 0; i < heroes.size(); ++i)
    {
        THeroAttr& tHeroAttr = heroes[i];
        tHeroAttr.Item = int32_t(items[i]);
        wxASSERT(tHeroAttr.Item >= 0);
        const long item = PHeroListCtrl->InsertItem(
            long(i), tHeroAttr.Item >= 0 ? main->GetItemText(tHeroAttr.Item) : wxString());
        // The name offset is also the item data, which ActivateSelected matches against the main
        // heroes list.
        PHeroListCtrl->SetItemData(item, tHeroAttr.OfsHeroName);
    }
    PHeroStaticText->SetLabel(wxString::Format("Heroes:%u", unsigned(count)));
}

void CUnitDialog::ClearRecord()
{
    UnitAttr = TUnitAttr();
    PHeroListCtrl->DeleteAllItems();
    PHeroStaticText->SetLabel("Heroes:0");
}

// The type's offset is the item data of its entry in the main types list. For an id with no entry,
// the result is Gone if that list holds a Gone entry, else 0, and ShowTypeName blanks the button
// in both cases.
uint32_t CUnitDialog::TypeEntry(uint32_t typeId) const
{
    wxListCtrl* types = PFrame->PTypeListCtrl;
    const long item = PFrame->FindTypeItem(typeId);
    if (item >= 0)
        return uint32_t(types->GetItemData(item));
    return types->FindItem(-1, wxUIntPtr(TShift::Gone)) >= 0 ? TShift::Gone : 0;
}

void CUnitDialog::OnHeroActivated(wxListEvent& rListEvent)
{
    rListEvent.Skip();
    wxASSERT(rListEvent.GetId() == Id_Heros);
    ActivateSelected(PHeroListCtrl, PFrame->PHeroListCtrl, "Hero not found", "Hero");
}

void CUnitDialog::OnCloseBox()
{
    PFrame->PTypeDialog->PChangeTypeButton->Disable();
}

void CUnitDialog::Reload()
{
    // A unit that an edit took apart has nothing to load.
    if (!IsWhole(UnitAttr, PFrame->Buffer.GetLen()))
    {
        TellRefused();
        return;
    }
    // The type the stored block names, not one Change Type chose.
    const uint8_t* data = BufferAt(UnitAttr.OfsUnitData, TUnitData::Size);
    // A block out of the buffer's reach leaves no type (0).
    UnitAttr.OfsTypeId = data ? TypeEntry(ReadU32LE(data + TUnitData::TypeId)) : 0;
    Load(UnitAttr);
}

bool CUnitDialog::ApplyRecord()
{
    return PFrame->ApplyUnit();
}

void CUnitDialog::OnOwnButton(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case Id_Type:
        OnTypeButton();
        break;
    case Id_CreateHero:
        OnCreateHero();
        break;
    default:
        // Other ids are left to the next handler.
        event.Skip();
        break;
    }
}

void CUnitDialog::OnTypeButton()
{
    // A type that an edit took apart opens nothing.
    if (UnitAttr.OfsTypeId == TShift::Gone)
    {
        TellRefused();
        return;
    }
    wxListCtrl* types = PFrame->PTypeListCtrl;
    const long item = FindItem(types, UnitAttr.OfsTypeId);
    // The type is opened through the main types list's entry, by posting its activation.
    if (item >= 0)
        PostActivation(types, item);
}

void CUnitDialog::OnCreateHero()
{
    // A unit that an edit took apart gets no hero.
    if (!IsWhole(UnitAttr, PFrame->Buffer.GetLen()))
    {
        TellRefused();
        return;
    }
    const uint8_t* count = BufferAt(UnitAttr.OfsHeroList, 4);
    // Only a stored count of exactly 3 asks first. Any other count creates the hero without a
    // question.
    if (ReadU32LE(count) == 3 &&
        wxMessageBox("Three heroes already exist for this unit\r\n"
                     "Are you sure that you want to create the new hero?",
                     "Creating hero", wxYES_NO | wxICON_QUESTION, this) != wxYES)
        return;
    // No name offset: the hero dialog opens its create form for this unit.
    THeroAttr hero;
    hero.OfsUnitName = UnitAttr.OfsUnitName;
    PFrame->PHeroDialog->Load(hero);
}
