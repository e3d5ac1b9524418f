#include "attrdialog.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <climits>

#include <wx/debug.h>
#include <wx/fileconf.h>

#include "editor.h"
#include "irvlutl.h"
#include "screenfit.h"
#include "validate.h"

CAttrDialog::CAttrDialog(wxWindow* frame, const TKind& kind, const wxPoint& pos,
                         const wxSize& size, long style)
    : wxDialog(frame, -1, kind.FirstTitle, pos, size, style | wxRESIZE_BORDER, kind.WindowName),
      PFrame(static_cast<CEditorFrame*>(frame)), Kind(kind)
{
    cw = GetCharWidth();
    ch = GetCharHeight();
    // There is no Cancel button: Esc would press Apply and the close box
    // would too. Esc does nothing; the close box is the wxID_CANCEL case.
    SetEscapeId(wxID_NONE);
    Connect(wxEVT_CLOSE_WINDOW, wxCloseEventHandler(CAttrDialog::OnCloseWindow));
    // Show(true) would transfer the values once more and so enable Apply and
    // Reset again; Load has transferred them already.
    Connect(wxEVT_INIT_DIALOG, wxInitDialogEventHandler(CAttrDialog::OnInitDialog));
    Connect(wxID_CANCEL, wxEVT_COMMAND_BUTTON_CLICKED, ButtonHandler());
}

CAttrDialog::~CAttrDialog() = default;

wxString CAttrDialog::BufferText(uint32_t ofs) const
{
    if (!ofs || ofs == TShift::Gone)
        return wxString();
    // The whole record must lie in the buffer, not only its first byte.
    CBuffer& buffer = PFrame->Buffer;
    const uint8_t* head = buffer.At(ofs, Layout::TextHeader);
    const uint64_t size = head ? TextSize64(ReadU32LE(head)) : 0;
    const uint8_t* at = size && size <= buffer.GetLen() ? buffer.At(ofs, uint32_t(size)) : nullptr;
    return at ? AnsiToString(TextToAnsi(TTextData::View(at))) : wxString();
}

const uint8_t* CAttrDialog::BufferAt(uint32_t ofs, uint32_t len) const
{
    return ofs == TShift::Gone ? nullptr : PFrame->Buffer.At(ofs, len);
}

void CAttrDialog::Tell(const wxString& text)
{
    // Before its first Load a dialog may have no title yet: the one Load gives its kind.
    const wxString title = GetTitle();
    wxMessageBox(text, title.empty() ? wxString(Kind.Title) : title, wxOK | wxICON_ERROR,
                 IsShown() ? this : GetParent());
}

void CAttrDialog::TellRefused()
{
    Tell("There was an error processing the input file.");
}

void CAttrDialog::FitField(wxControl* field, const wxString& widest)
{
    const wxSize made = field->GetMinSize();
    const wxSize needed = field->GetSizeFromText(widest);
    const wxSize size(std::max(made.x, needed.x), std::max(made.y, needed.y));
    if (size != made)
    {
        field->SetMinSize(size);
        field->SetSize(size);
    }
}

wxObjectEventFunction CAttrDialog::ButtonHandler()
{
    return wxCommandEventHandler(CAttrDialog::OnButton);
}

wxButton* CAttrDialog::CreateButtonColumn()
{
    PButtonSizer = new wxBoxSizer(wxVERTICAL);
    const wxObjectEventFunction onButton = ButtonHandler();
    PResetButton = CreateButton(this, this, PButtonSizer, wxID_EXIT, onButton, "Reset",
                                "This button resets all attributes.", 0, false);
    PApplyButton = CreateButton(this, this, PButtonSizer, wxID_OK, onButton, "Apply",
                                "This button applies all changes.", 0, false);
    PPrevButton = CreateButton(this, this, PButtonSizer, wxID_BACKWARD, onButton, "Previous",
                               Kind.PrevTip, 0, false);
    PNextButton = CreateButton(this, this, PButtonSizer, wxID_FORWARD, onButton, "Next",
                               Kind.NextTip, 0, false);
    PButtonSizer->Add(0, 10, 0, 0, 0);
    return CreateButton(this, this, PButtonSizer, Kind.ExtraId, onButton, Kind.ExtraLabel,
                        Kind.ExtraTip, 0, Kind.ExtraDisabled);
}

void CAttrDialog::FinishLayout(wxSizer* attributes, wxWindow* beside, bool below)
{
    wxBoxSizer* topSizer = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(attributes, 1, SizerFlags(wxEXPAND, wxALL), 10);
    topSizer->Add(PButtonSizer, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);

    // Only x and y of a stored group last: the fitted size replaces any other.
    // A key not stored: beside the neighbour's outer frame.
    const auto stored = [this, beside, below]() -> wxPoint {
        wxFileConfig* config = PFrame && PFrame->PApp ? PFrame->PApp->PConfig : nullptr;
        if (!config)
            return wxDefaultPosition;
        const wxRect r = beside->GetRect();
        const wxPoint at = below ? wxPoint(r.x, r.y + r.height) : wxPoint(r.x + r.width, r.y);
        return ReadPlace(config, Kind.Group, wxRect(at, wxSize())).GetPosition();
    };
    const bool config = PFrame && PFrame->PApp && PFrame->PApp->PConfig;
    const wxPoint place = stored();

    SetAutoLayout(true);
    SetSizerAndFit(topSizer);

    // Whole inside the work area of the display it is to open on.
    const wxRect fitted = FitToWorkArea(wxRect(config ? place : GetPosition(), GetSize()));
    wxSize least = GetMinSize();
    least.DecTo(fitted.GetSize());
    SetMinSize(least);
    if (config)
        SetSize(fitted);
    else
        SetSize(fitted.GetSize());
    // There when a window manager shows it, not where the manager likes;
    // the neighbour's outer frame taken as it stands then (a frame's
    // decorations are not known before it is shown).
    if (config)
        HoldPlaceWhenShown(this, stored);
    else
        HoldPlaceWhenShown(this);
}

wxListCtrl* CAttrDialog::MainList() const
{
    if (!PFrame)
        return nullptr;
    switch (Kind.ListId)
    {
    case Id_Types:
        return PFrame->PTypeListCtrl;
    case Id_Units:
        return PFrame->PUnitListCtrl;
    case Id_Heros:
        return PFrame->PHeroListCtrl;
    default:
        return nullptr;
    }
}

void CAttrDialog::SetNeighbours(long item)
{
    // The neighbours in the list's order; none for a record without an entry.
    wxListCtrl* list = MainList();
    const long count = list ? list->GetItemCount() : 0;
    const bool listed = item >= 0 && item < count;
    PrevItem = listed && item > 0 ? item - 1 : -1;
    NextItem = listed && item + 1 < count ? item + 1 : -1;
    PPrevButton->Enable(PrevItem >= 0);
    PNextButton->Enable(NextItem >= 0);
}

void CAttrDialog::FollowList()
{
    const uint32_t ofs = EntryOffset();
    if (!ofs)
        return;
    wxListCtrl* list = MainList();
    const long item = list ? list->FindItem(-1, wxUIntPtr(ofs)) : -1;
    SetEntryItem(item);
    SetNeighbours(item);
}

void CAttrDialog::ShowButtonText(wxButton* button, const wxString& text)
{
    auto kept = std::find_if(LongLabels.begin(), LongLabels.end(),
                             [button](const TLongLabel& l) { return l.Button == button; });
    if (kept == LongLabels.end())
        kept = LongLabels.insert(LongLabels.end(), {button, wxString(), button->GetToolTipText(), wxString()});
    kept->Whole = text;
    // Whole until the next fitting finds it too long.
    kept->Shown = SetCutLabel(button, text, kept->Tip, INT_MAX);
}

wxString CAttrDialog::ButtonText(wxButton* button) const
{
    const wxString label = button->GetLabelText();
    for (const TLongLabel& l : LongLabels)
        if (l.Button == button && l.Shown == label)
            return l.Whole;
    return label;
}

void CAttrDialog::CutLongLabels(int width)
{
    wxSizer* sizer = GetSizer();
    if (LongLabels.empty() || !sizer)
        return;
    const auto cutTo = [this, sizer](int room) {
        for (TLongLabel& l : LongLabels)
            l.Shown = SetCutLabel(l.Button, l.Whole, l.Tip, room);
        return ClientToWindowSize(sizer->GetMinSize()).x;
    };
    if (cutTo(INT_MAX) <= width)
        return;
    // The widest room the labels may take for the dialog to fit: the dialog
    // grows with the room, so halving finds it.
    int fits = 0;
    int over = 0;
    for (const TLongLabel& l : LongLabels)
        over = std::max(over, l.Button->GetTextExtent(l.Whole).x);
    while (fits < over)
    {
        const int room = fits + (over - fits + 1) / 2;
        if (cutTo(room) <= width)
            fits = room;
        else
            over = room - 1;
    }
    cutTo(fits);
}

void CAttrDialog::GrowToContents()
{
    wxSizer* sizer = GetSizer();
    if (!sizer)
        return;
    // No larger than the work area of the display it is on.
    const wxRect area = WorkAreaOf(GetRect());
    CutLongLabels(area.width);
    wxSize needed = ClientToWindowSize(sizer->GetMinSize());
    needed.DecTo(area.GetSize());
    // The user may make it smaller only as far as its controls allow.
    SetMinSize(needed);
    const wxSize size = GetSize();
    const wxSize grown(std::max(size.x, needed.x), std::max(size.y, needed.y));
    if (grown != size)
        SetSize(FitToWorkArea(wxRect(GetPosition(), grown)));
}

void CAttrDialog::Refit()
{
    if (Loading || !IsShown())
        return;
    GrowToContents();
    Layout();
}

void CAttrDialog::LoadFrame(long item)
{
    Loading = true;
    SetNeighbours(item);

    LoadValues();
    const bool transferred = TransferDataToWindow();
    wxASSERT_MSG(transferred, "TransferDataToWindow() failed");
    LoadRelated();
    // Filling the fields enabled them.
    PApplyButton->Disable();
    PResetButton->Disable();
    LoadButtons();
    SetTitle(LoadTitle());
    LoadLinks();

    if (PNameTextCtrl)
        PNameTextCtrl->SetFocus();
    // Longer texts may need more room; a shown dialog keeps its place.
    Loading = false;
    GrowToContents();
    Layout();
    if (!IsShown())
        Show(true);
    if (PDefaultButton)
        PDefaultButton->SetDefault();
}

void CAttrDialog::OnButton(wxCommandEvent& event)
{
    PDefaultButton = nullptr;
    switch (event.GetId())
    {
    case wxID_CANCEL:
        OnCloseBox();
        Show(false);
        break;
    case wxID_EXIT:
        // Load fills the fields; a Reload that refuses leaves them as they are.
        Reload();
        break;
    case wxID_FORWARD:
        PDefaultButton = PNextButton;
        PostActivation(MainList(), NextItem, true);
        break;
    case wxID_BACKWARD:
        PDefaultButton = PPrevButton;
        PostActivation(MainList(), PrevItem, true);
        break;
    case wxID_OK:
    {
        // A refused field has told the user; the values stay as they were.
        if (!Validate())
            return;
        const bool transferred = TransferDataFromWindow();
        wxASSERT_MSG(transferred, "TransferDataFromWindow() failed");
        if (!transferred || !CheckApply())
            return;
        if (ApplyRecord())
        {
            SettleFields();
            PApplyButton->Disable();
            PResetButton->Disable();
        }
        break;
    }
    default:
        OnOwnButton(event);
        break;
    }
}

void CAttrDialog::SettleFields()
{
    for (wxWindow* child : GetChildren())
        if (auto* text = dynamic_cast<CTextValidator*>(child->GetValidator()))
            text->Settle();
}

void CAttrDialog::OnChange(wxCommandEvent& event)
{
    PApplyButton->Enable();
    PResetButton->Enable();
    event.Skip();
}

void CAttrDialog::OnCloseWindow(wxCloseEvent&)
{
    wxCommandEvent cancel(wxEVT_COMMAND_BUTTON_CLICKED, wxID_CANCEL);
    cancel.SetEventObject(this);
    GetEventHandler()->ProcessEvent(cancel);
}

void CAttrDialog::OnInitDialog(wxInitDialogEvent&)
{
}

void CAttrDialog::PostActivation(wxListCtrl* list, long item, bool scroll)
{
    if (!list)
        return;
    if (item >= 0 && item < list->GetItemCount())
    {
        if (scroll)
            Platform::ShowListEntry(list, item);
        list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // No item and no object: the main window takes the selected entry.
    wxListEvent event(wxEVT_COMMAND_LIST_ITEM_ACTIVATED, list->GetId());
    list->GetEventHandler()->AddPendingEvent(event);
}

long CAttrDialog::FindItem(wxListCtrl* list, uint32_t ofs)
{
    const long item = list->FindItem(-1, wxUIntPtr(ofs));
    wxASSERT(item >= 0);
    return item;
}

void CAttrDialog::ActivateSelected(wxListCtrl* own, wxListCtrl* main, const char* notFound,
                                   const char* caption)
{
    const long selected = own->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (selected < 0)
    {
        wxMessageBox(notFound, caption, wxOK, this);
        return;
    }
    const long item = FindItem(main, uint32_t(own->GetItemData(selected)));
    if (item >= 0)
        PostActivation(main, item, false);
}
