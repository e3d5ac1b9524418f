#include "attrdialog.h"

#include <wx/msgdlg.h>

#include <algorithm>
#include <climits>
#include <memory>

#include <wx/dcscreen.h>
#include <wx/debug.h>
#include <wx/fileconf.h>
#include <wx/settings.h>

#include "editor.h"
#include "irvlutl.h"
#include "screenfit.h"
#include "validate.h"

namespace
{
// The attributes' scrolled area: ShowInArea alone brings a focused control
// into view, by its own rule.
class CArea : public wxScrolledWindow
{
public:
    using wxScrolledWindow::wxScrolledWindow;
    bool ShouldScrollToChildOnFocus(wxWindow*) override { return false; }
};
}

CAttrDialog::CAttrDialog(wxWindow* frame, const TKind& kind, const wxPoint& pos,
                         const wxSize& size, long style)
    : TPlaceAskingWindow<wxDialog>(frame, -1, kind.FirstTitle, pos, size, style | wxRESIZE_BORDER, kind.WindowName),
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
    Bind(wxEVT_SIZE, &CAttrDialog::OnSize, this);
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
    wxButton* extra = CreateButton(this, this, PButtonSizer, Kind.ExtraId, onButton, Kind.ExtraLabel,
                                   Kind.ExtraTip, 0, Kind.ExtraDisabled);
    // Made after the buttons, so that its controls follow them in the tab order.
    PArea = new CArea(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                      wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, "Attributes");
    return extra;
}

void CAttrDialog::FinishLayout(wxSizer* attributes, wxWindow* beside, bool below)
{
    PArea->SetSizer(attributes);
    PArea->SetScrollRate(cw, ch);
    // Each control that takes the focus, itself or in a window of its own
    // (a list's), is scrolled into view: a list keeps its window's focus
    // event from the area.
    for (wxWindow* control : PArea->GetChildren())
    {
        std::vector<wxWindow*> parts{control};
        for (size_t i = 0; i < parts.size(); ++i)
        {
            parts.insert(parts.end(), parts[i]->GetChildren().begin(), parts[i]->GetChildren().end());
            parts[i]->Bind(wxEVT_CHILD_FOCUS, [this, control](wxChildFocusEvent& event) {
                event.Skip();
                ShowInArea(control);
            });
        }
    }
    wxBoxSizer* topSizer = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(PArea, 1, SizerFlags(wxEXPAND, wxALL), 10);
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
    SetSizer(topSizer);
    // As large as its controls, or scrolling them on a smaller work area.
    const wxPoint at = config ? place : GetPosition();
    FitFrame = GetSize() - GetClientSize();
    FitContents(WorkAreaOf(wxRect(at, ClientToWindowSize(attributes->GetMinSize()))));
    topSizer->SetSizeHints(this);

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
        HoldPlaceWhenShown(this, Platform::MovesTakeEffectAtOnce(), stored);
    else
        HoldPlaceWhenShown(this, Platform::MovesTakeEffectAtOnce());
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
    {
        kept = LongLabels.insert(LongLabels.end(), TLongLabel());
        kept->Button = button;
        kept->Tip = button->GetToolTipText();
        kept->Shown = button->GetLabelText();
    }
    kept->Whole = text;
    // Within Load the fitting at its end sets the label; else it is whole
    // until the next fitting finds it too long.
    if (!Loading)
    {
        ShowCutLabel(button, text, text, kept->Tip);
        kept->Shown = text;
    }
}

wxString CAttrDialog::ButtonText(wxButton* button) const
{
    const wxString label = button->GetLabelText();
    for (const TLongLabel& l : LongLabels)
        if (l.Button == button && l.Shown == label)
            return l.Whole;
    return label;
}

void CAttrDialog::CutLongLabels(int room)
{
    wxSizer* attributes = PArea->GetSizer();
    if (LongLabels.empty() || !attributes)
        return;
    // One DC for every measure, with each button's font, asked for once;
    // each text measured once, each button's own room once.
    std::unique_ptr<wxScreenDC> dc;
    const auto measuring = [&dc](TLongLabel& l) -> wxDC& {
        if (!dc)
            dc = std::make_unique<wxScreenDC>();
        dc->SetFont(l.Font);
        return *dc;
    };
    int widest = 0;
    for (TLongLabel& l : LongLabels)
    {
        if (!l.Sized)
        {
            l.Font = l.Button->GetFont();
            wxDC& on = measuring(l);
            // The button with no text, then with a text wider than any
            // least width a button has.
            l.Button->SetLabelText(wxString());
            l.Least = l.Button->GetBestSize().x;
            const wxString probe('W', 20);
            l.Button->SetLabelText(probe);
            const wxSize best = l.Button->GetBestSize();
            l.Pad = best.x - on.GetTextExtent(probe).x;
            l.Height = best.y;
            l.Shown = probe;
            l.Sized = true;
            l.Measured = MeasureText(on, l.Whole);
        }
        else if (l.Measured.Text != l.Whole)
            l.Measured = MeasureText(measuring(l), l.Whole);
        widest = std::max(widest, l.Measured.Width);
    }

    // The attributes' width with every label cut to `cut`, from the
    // measures: no label is set meanwhile.
    const auto widthAt = [this, attributes](int cut) {
        for (TLongLabel& l : LongLabels)
            l.Button->SetMinSize(wxSize(l.WidthAt(cut), l.Height));
        return attributes->GetMinSize().x;
    };
    // No wider than the room, or than the other controls make the
    // attributes anyway: a label that fits its button's width stays whole.
    int cut = INT_MAX;
    int limit = room;
    if (widthAt(cut) > room)
    {
        limit = std::max(room, widthAt(0));
        int fits = 0;
        int over = widest;
        while (fits < over)
        {
            const int middle = fits + (over - fits + 1) / 2;
            if (widthAt(middle) <= limit)
                fits = middle;
            else
                over = middle - 1;
        }
        cut = fits < widest ? fits : INT_MAX;
    }

    // Each label set once; the buttons follow their labels again. Should
    // the toolkit measure a label wider than the DC did, it is cut by as
    // much more.
    for (int round = 0; round < 3; ++round)
    {
        for (TLongLabel& l : LongLabels)
        {
            l.Button->SetMinSize(wxDefaultSize);
            const wxString shown = cut == INT_MAX ? l.Whole : CutText(measuring(l), l.Measured, cut);
            ShowCutLabel(l.Button, l.Whole, shown, l.Tip);
            l.Shown = shown;
        }
        const int width = attributes->GetMinSize().x;
        if (width > limit && cut == INT_MAX)
        {
            limit = std::max(room, widthAt(0));
            for (TLongLabel& l : LongLabels)
                l.Button->SetMinSize(wxDefaultSize);
        }
        if (width <= limit || cut == 0)
            break;
        cut = std::max(0, std::min(cut, widest) - (width - limit));
    }
}

wxSize CAttrDialog::FitContents(const wxRect& work)
{
    wxSizer* sizer = GetSizer();
    wxSizer* attributes = PArea->GetSizer();
    // The client area's room on the work area, less the button column and
    // the area's border.
    PArea->SetMinSize(wxSize(0, 0));
    const wxSize room = work.GetSize() - FitFrame;
    const wxSize avail(room.x - sizer->GetMinSize().x, room.y - 2 * sizer->GetItem(PArea)->GetBorder());
    CutLongLabels(avail.x);

    const wxSize least = attributes->GetMinSize();
    wxSize size = least;
    // Scrolled one way, the area keeps room for the scroll bar across it
    // where it can.
    if (least.x > avail.x)
        size.y += std::max(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
    if (least.y > avail.y)
        size.x += std::max(0, wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this));
    size.DecTo(avail);
    size.IncTo(wxSize(0, 0));
    PArea->SetMinSize(size);
    return sizer->GetMinSize();
}

void CAttrDialog::GrowToContents(bool reframed)
{
    if (!GetSizer() || !PArea)
        return;
    // No larger than the work area of the display it is on.
    const wxRect area = WorkAreaOf(GetRect());
    FitFrame = GetSize() - GetClientSize();
    wxSize needed = FitContents(area);
    needed.DecTo(area.GetSize() - FitFrame);
    // The user may make it smaller only as far as its controls allow.
    SetMinSize(ClientToWindowSize(needed));
    const wxSize client = GetClientSize();
    const wxSize grown(std::max(client.x, needed.x), std::max(client.y, needed.y));
    // A new frame may take the window over the work area's edge.
    if (grown != client || reframed)
        SetSize(FitToWorkArea(wxRect(GetPosition(), ClientToWindowSize(grown))));
}

void CAttrDialog::LayOut()
{
    Layout();
    // The attributes may have changed within an area that kept its size:
    // its scrolled size, and their layout in it.
    PArea->FitInside();
}

void CAttrDialog::Refit()
{
    if (Loading || !IsShown())
        return;
    GrowToContents();
    LayOut();
}

void CAttrDialog::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The window manager told its frame after the last fitting (at the
    // first showing): fitted again in client sizes with that frame, once the
    // toolkit has taken the frame in.
    if (!Loading && IsShown() && GetSize() - GetClientSize() != FitFrame)
    {
        FitFrame = GetSize() - GetClientSize();
        CallAfter([this] {
            if (!IsShown())
                return;
            GrowToContents(true);
            LayOut();
        });
    }
}

void CAttrDialog::ShowInArea(wxWindow* control)
{
    // The control in view: whole where it takes no more than half the view,
    // else its start (a field as wide as the name's scrolls its own text,
    // and the labels beside it stay in view); the view moves as little as
    // it must, in whole scroll steps.
    int step[2] = {1, 1};
    int start[2] = {0, 0};
    PArea->GetScrollPixelsPerUnit(&step[0], &step[1]);
    PArea->GetViewStart(&start[0], &start[1]);
    const wxPoint at = PArea->CalcUnscrolledPosition(control->GetPosition());
    const int nears[2] = {at.x, at.y};
    const int sizes[2] = {control->GetSize().x, control->GetSize().y};
    const int rooms[2] = {PArea->GetClientSize().x, PArea->GetClientSize().y};
    int view[2] = {start[0], start[1]};
    for (int i = 0; i < 2; ++i)
    {
        if (step[i] <= 0)
            continue;
        const int near = nears[i], far = nears[i] + sizes[i];
        if (sizes[i] <= rooms[i] / 2 && far > start[i] * step[i] + rooms[i])
            view[i] = (far - rooms[i] + step[i] - 1) / step[i];
        if (near < view[i] * step[i] || near >= view[i] * step[i] + rooms[i])
            view[i] = near / step[i];
    }
    if (view[0] != start[0] || view[1] != start[1])
        PArea->Scroll(view[0], view[1]);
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
    LayOut();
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
        PostActivation(MainList(), NextItem);
        break;
    case wxID_BACKWARD:
        PDefaultButton = PPrevButton;
        PostActivation(MainList(), PrevItem);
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
    for (wxWindow* child : PArea->GetChildren())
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

void CAttrDialog::PostActivation(wxListCtrl* list, long item)
{
    if (!list)
        return;
    if (item >= 0 && item < list->GetItemCount())
        list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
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
        PostActivation(main, item);
}
