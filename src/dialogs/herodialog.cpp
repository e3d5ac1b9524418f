/*
 * Builds and drives the hero dialog on top of the picture dialog. The constructor connects the
 * change events and makes the button column. It then lays out on PArea the name, the image button,
 * two columns of three modifier spin controls, the unit button and, when a game folder exists, the
 * picture, and places the dialog below the unit dialog. Load copies a hero record and runs
 * LoadFrame, whose hooks read the name, image name and data block, load the image and unit label,
 * enable Delete only for a hero in the file, and choose the title. Apply either writes an existing
 * hero or creates one from the form.
 */
#include "herodialog.h"

#include <wx/msgdlg.h>
#include <wx/spinctrl.h>

#include "dialogs.h"
#include "editor.h"
#include "irvlutl.h"
#include "validate.h"

namespace
{
// The hero kind has no first title, the Id_Heros list, an enabled Delete extra button, and
// /HeroWindow as the settings group of its place.
const CAttrDialog::TKind HeroKind = {
    "HeroDialogBox", "", "Hero dialog", Id_Heros,
    "This button reopens this dialog with the previous hero.",
    "This button reopens this dialog with the next hero.",
    Id_Delete, "Delete", "This button deletes the hereo and exits the dialog.", false,
    "/HeroWindow"};

const CPictureDialog::TPictureKind HeroPicture = {
    {"UI", "Heroes"}, 125, 125, false, "Hero attributes"};

// One modifier's spin control: its window name, label, the THeroData word it edits, and its
// tooltip.
struct TModifier
{
    const char* Name;   // the control's window name
    const char* Label;
    uint32_t Word;
    const char* Tip;
};

// Every modifier's range.
const int LowestModifier = -9;
// Both ends go to each spin control and to its validator, so the arrows and the transfer keep the
// same range.
const int HighestModifier = 9;

// The left column, then the right one.
const TModifier Modifiers[2][3] = {
    {
        {"Attack", "Attack:", THeroData::Attack,
         "This is the hero's offense modifier (-9 to +9)."},
        {"Initiative", "Initiative:", THeroData::Initiative,
         "This is the hero's initiative modifier (-9 to +9)."},
        {"Spotting", "Spotting:", THeroData::Spotting,
         "This is the hero's recconnaisance modifier (-9 to +9)."},
    },
    {
        {"Defend", "Defend:", THeroData::Defence,
         "This is the hero's defence modifier (-9 to +9)."},
        {"Move", "Move:", THeroData::Movement,
         "This is the hero's movement modifier (-9 to +9)."},
        {"Range", "Range:", THeroData::Range,
         "This is the hero's range modifier (-9 to +9)."},
    },
};
}

CHeroDialog::CHeroDialog(wxWindow* frame, const wxPoint& pos, const wxSize& size, long style)
    : CPictureDialog(frame, HeroKind, HeroPicture, pos, size, style)
{
    // A spin control reports its arrows as a spin event and typed text as a
    // text event, both with its own id.
    const wxObjectEventFunction onChange = wxCommandEventHandler(CAttrDialog::OnChange);
    // All six spin controls share Id_Data, so these two connections cover every modifier.
    Connect(Id_Data, wxEVT_COMMAND_SPINCTRL_UPDATED, onChange);
    Connect(Id_Data, wxEVT_COMMAND_TEXT_UPDATED, onChange);

    // The column is made after the first connections and before the attributes, as the frame's
    // constructor order needs; it returns the Delete button.
    PDeleteButton = CreateButtonColumn();

    wxBoxSizer* attributes = new wxBoxSizer(wxVERTICAL);

    // Name row.
    wxBoxSizer* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxStaticText(PArea, -1, "Name:"), 0, 0, 0);
    // Besides moving the text to and from Name, the validator keeps NameEdited, so only a name
    // that changed since the last load or apply counts as edited.
    PNameTextCtrl = new wxTextCtrl(PArea, Id_Name, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                   CTextValidator("Name", VALIDATE_TRIM | VALIDATE_NOT_BLANK, &Name, 255,
                                                  &NameEdited),
                                   "Name");
    Connect(Id_Name, wxEVT_COMMAND_TEXT_UPDATED, onChange);
    PNameTextCtrl->SetToolTip("This is the name of the hero.");
    nameRow->Add(PNameTextCtrl, 1, 0, 0);
    attributes->Add(nameRow, 0, wxEXPAND, 0);

    // Image row.
    wxBoxSizer* imageRow = new wxBoxSizer(wxHORIZONTAL);
    imageRow->Add(new wxStaticText(PArea, -1, "Image:"), 0, wxALIGN_CENTER_VERTICAL, 0);
    // CreateImageButton sets PImageButton, which the next line adds to the row.
    CreateImageButton("This button opens a file dialog where you can select an image file for this hero.");
    imageRow->Add(PImageButton, 1, 0, 0);
    attributes->Add(imageRow, 0, SizerFlags(wxEXPAND, wxTOP), 10);

    // Modifiers: two columns whose spin controls end at one right edge.
    wxBoxSizer* modifiers = new wxBoxSizer(wxHORIZONTAL);
    // Only the right column gets a 10-pixel left border, which separates it from the left one.
    bool leftColumn = true;
    for (const auto& column : Modifiers)
    {
        wxBoxSizer* columnSizer = new wxBoxSizer(wxVERTICAL);
        bool first = true;
        for (const TModifier& m : column)
        {
            wxBoxSizer* row = new wxBoxSizer(wxHORIZONTAL);
            row->Add(new wxStaticText(PArea, -1, m.Label), 0, wxLEFT, 10);
            // The control is made 5 character widths by one character high; FitField below widens
            // it only when the toolkit needs more room to show "-9" whole.
            wxSpinCtrl* spin = new wxSpinCtrl(PArea, Id_Data, wxString(), wxDefaultPosition,
                                              wxSize(5 * cw, ch), wxSP_ARROW_KEYS, LowestModifier,
                                              HighestModifier, 0, m.Name);
            // The validator moves the value to and from the word at m.Word in HeroData in
            // little-endian order, within -9 to 9.
            spin->SetValidator(CSpinValidator(HeroData.Ptr(m.Word), LowestModifier, HighestModifier,
                                              EByteOrder::Little));
            spin->SetToolTip(m.Tip);
            FitField(spin, "-9");
            row->Add(spin, 0, 0, 0);
            // Right alignment within each column puts every spin control at one right edge; rows
            // after the first get 10 pixels above them.
            columnSizer->Add(row, 0, first ? wxALIGN_RIGHT : SizerFlags(wxALIGN_RIGHT, wxTOP), first ? 0 : 10);
            first = false;
        }
        modifiers->Add(columnSizer, 0, leftColumn ? wxALIGN_CENTER_VERTICAL
                                                  : SizerFlags(wxALIGN_CENTER_VERTICAL, wxLEFT),
                       leftColumn ? 0 : 10);
        leftColumn = false;
    }
    // A vertical alignment has no effect in the vertical attributes sizer.
    attributes->Add(modifiers, 0, wxTOP, 10);

    // Unit row. No minimum size is set on the button: it follows its label
    // at every layout.
    wxBoxSizer* unitRow = new wxBoxSizer(wxHORIZONTAL);
    unitRow->Add(new wxStaticText(PArea, -1, "Unit:"), 0, SizerFlags(wxALIGN_CENTER_VERTICAL, wxLEFT), 10);
    // The button is made on PArea but its click is connected on the dialog; it gets no sizer and
    // no label here, and ShowUnitName sets its text.
    PUnitButton = CreateButton(this, PArea, nullptr, Id_Unit, ButtonHandler(), wxString(),
                               "This button opens the unit dialog.", wxBU_LEFT | wxBU_EXACTFIT,
                               false, "Unit");
    unitRow->Add(PUnitButton, 0, 0, 0);
    attributes->Add(unitRow, 0, wxTOP, 10);

    // The picture, only with a game folder.
    if (CreatePicture())
        attributes->Add(PStaticBitmap, 0, SizerFlags(wxALIGN_CENTER_HORIZONTAL, wxLEFT, wxTOP), 10);

    // With true, a dialog with no stored place opens below the unit dialog, at its left edge.
    FinishLayout(attributes, PFrame->PUnitDialog, true);
}

void CHeroDialog::Load(const THeroAttr& attr)
{
    HeroAttr = attr;
    LoadFrame(HeroAttr.Item);
}

void CHeroDialog::Reload()
{
    // A hero that an edit took apart has nothing to load; the form of a
    // new hero has no record yet.
    if (HeroAttr.OfsHeroName && !IsWhole(HeroAttr, PFrame->Buffer.GetLen()))
    {
        // The fields stay as the user left them; only the message tells that Reset did nothing.
        TellRefused();
        return;
    }
    // Any other record, the create form included, is loaded again from HeroAttr, which replaces
    // the edits in the fields.
    Load(HeroAttr);
}

void CHeroDialog::LoadValues()
{
    // With OfsHeroName 0, as on the create form, the name comes out empty.
    Name = BufferText(HeroAttr.OfsHeroName);
    LoadImageName(BufferText(HeroAttr.OfsImageName));
    BufferBlock(HeroAttr.OfsHeroData, HeroData);
}

void CHeroDialog::LoadRelated()
{
    // The image comes first, then the unit label; inside Load, ShowUnitName's Refit is left to
    // Load's end.
    LoadImage();
    ShowUnitName();
}

void CHeroDialog::LoadButtons()
{
    // Delete is enabled only for a hero in the file; the create form has name offset 0.
    PDeleteButton->Enable(HeroAttr.OfsHeroName != 0);
}

wxString CHeroDialog::LoadTitle() const
{
    return HeroAttr.OfsHeroName ? "Hero dialog" : "Hero dialog - create new hero";
}

void CHeroDialog::ShowUnitName()
{
    // Depending on the room, the label shows whole or cut with an ellipsis at the next fitting;
    // Refit then grows the dialog if the new label needs more space.
    ShowButtonText(PUnitButton, BufferText(HeroAttr.OfsUnitName));
    Refit();
}

void CHeroDialog::ClearRecord()
{
    // Replaced by a default-constructed record, so that Reset and Apply no longer work on the
    // previous hero.
    HeroAttr = THeroAttr();
}

bool CHeroDialog::ApplyRecord()
{
    // The image name is taken from the dialog before either path writes the record.
    TakeImageName();
    // For a hero already in the file, the main window writes it, and its result decides whether
    // the fields count as applied.
    if (HeroAttr.OfsHeroName)
        return PFrame->ApplyHero();
    // The create form: the new hero is shown once it is in the file; a
    // creation that wrote nothing keeps the form as the user left it.
    PFrame->CreateHero();
    // A name offset that is still 0 means nothing was written; returning false leaves Apply and
    // Reset enabled.
    if (!HeroAttr.OfsHeroName)
        return false;
    PDeleteButton->Enable(HeroAttr.OfsHeroName != 0);
    // Reloading shows the new hero from the file, with the existing-hero title and Delete enabled.
    Load(HeroAttr);
    return true;
}

void CHeroDialog::OnOwnButton(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case Id_Unit:
        OnUnitButton();
        break;
    case Id_Delete:
        OnDelete();
        break;
    default:
        // Ids this dialog does not own go to the picture dialog's handler.
        CPictureDialog::OnOwnButton(event);
        break;
    }
}

void CHeroDialog::OnUnitButton()
{
    wxListCtrl* units = PFrame->PUnitListCtrl;
    // The unit is looked up by its name offset among the unit list's item data; with no match
    // FindItem gives -1 and nothing is posted.
    const long item = FindItem(units, HeroAttr.OfsUnitName);
    if (item >= 0)
        PostActivation(units, item);
}

void CHeroDialog::OnDelete()
{
    // Anything but OK, whether Cancel or closing the box, leaves the hero and the dialog as they
    // are.
    if (wxMessageBox("Are you sure that you want to delete the hero?", "Deleting hero",
                     wxOK | wxCANCEL | wxICON_EXCLAMATION, this) != wxOK)
        return;
    // The dialog is hidden before the main window deletes the hero, so it is not left showing a
    // removed record.
    Show(false);
    PFrame->DeleteHero();
}
