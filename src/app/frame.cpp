// The main window: its controls, their layout, the dialogs, its geometry.
#include "editor.h"

#include <algorithm>

#include "dialogs.h"
#include "irvlutl.h"
#include "screenfit.h"

// Activations in all three lists reach one handler, which tells them apart by the event id.
wxBEGIN_EVENT_TABLE(CEditorFrame, wxFrame)
    EVT_CHAR_HOOK(CEditorFrame::OnCharHook)
    EVT_CLOSE(CEditorFrame::OnClose)
    EVT_MOVE(CEditorFrame::OnMove)
    EVT_SIZE(CEditorFrame::OnSize)
    EVT_LIST_ITEM_ACTIVATED(Id_Types, CEditorFrame::OnItemActivated)
    EVT_LIST_ITEM_ACTIVATED(Id_Units, CEditorFrame::OnItemActivated)
    EVT_LIST_ITEM_ACTIVATED(Id_Heros, CEditorFrame::OnItemActivated)
    EVT_RADIOBOX(Id_Side, CEditorFrame::OnSideSelected)
wxEND_EVENT_TABLE()

namespace
{
// A list column: its label over its list.
wxBoxSizer* ListColumn(wxStaticText* label, wxListCtrl* list)
{
    // The label takes no stretch and is centred. The list has proportion 1 and wxEXPAND, so it
    // takes all the height given to the column.
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    column->Add(label, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    column->Add(list, 1, wxEXPAND, 0);
    return column;
}
}

CEditorFrame::CEditorFrame(CEditorApp* app, const wxString& title)
    : TPlaceAskingWindow<wxFrame>(nullptr, -1, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE),
      PApp(app)
{
    // Sizes are in character units so they follow the font: a list is 15 characters wide and 20
    // lines tall.
    const int cw = GetCharWidth();
    const int ch = GetCharHeight();

    CreateStatusBar(1, wxSTB_SIZEGRIP);
    PPanel = new wxPanel(this, -1, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);

    wxBoxSizer* topSizer = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* leftColumn = new wxBoxSizer(wxVERTICAL);
    wxBoxSizer* buttonColumn = new wxBoxSizer(wxVERTICAL);
    const wxObjectEventFunction onButton = wxCommandEventHandler(CEditorFrame::OnButton);

    CreateButton(this, PPanel, buttonColumn, wxID_EXIT, onButton, "Exit",
                 "This exits the program.", 0, false);
    CreateButton(this, PPanel, buttonColumn, wxID_OPEN, onButton, "Open",
                 "This opens a save file.", 0, false);
    // Only Save and SaveAs are kept in fields. QueryExit reads whether the Save button is enabled
    // as the sign of unsaved changes.
    PSaveButton = CreateButton(this, PPanel, buttonColumn, wxID_SAVE, onButton, "Save",
                               "This saves the file.", 0, true);
    PSaveAsButton = CreateButton(this, PPanel, buttonColumn, wxID_SAVEAS, onButton, "SaveAs",
                                 "This saves the file to specified file.", 0, true);

    wxStaticText* version = new wxStaticText(PPanel, -1, "Version:0.0");
    const wxString sides[] = {"Axis", "Allied"};
    // Selection 0 is Axis and 1 is Allied, matching how OnSideSelected maps the event's int to a
    // side name.
    PSideRadioBox = new wxRadioBox(PPanel, Id_Side, "Side", wxDefaultPosition, wxDefaultSize,
                                   2, sides, 0, wxRA_SPECIFY_COLS);
    PSideRadioBox->SetToolTip("Click to change which side's units and heroes are displayed.");

    const wxSize labelSize(10 * cw, ch);
    const wxSize listSize(15 * cw, 20 * ch);
    PTypeStaticText = new wxStaticText(PPanel, -1, "Types:", wxDefaultPosition, labelSize);
    PTypeListCtrl = new wxListCtrl(PPanel, Id_Types, wxDefaultPosition, listSize,
                                   wxLC_LIST | wxLC_SINGLE_SEL);
    PTypeListCtrl->SetToolTip("Double-click or select+enter to display type attributes.");
    PUnitStaticText = new wxStaticText(PPanel, -1, "Units:", wxDefaultPosition, labelSize);
    PUnitListCtrl = new wxListCtrl(PPanel, Id_Units, wxDefaultPosition, listSize,
                                   wxLC_LIST | wxLC_SINGLE_SEL);
    PUnitListCtrl->SetToolTip("Double-click or select+enter to display unit attributes.");
    PHeroStaticText = new wxStaticText(PPanel, -1, "Heroes:", wxDefaultPosition, labelSize);
    // Heroes use CHeroListCtrl, which places each entry through InsertSorted. Types and units are
    // appended in file order and sorted afterwards by SortList.
    PHeroListCtrl = new CHeroListCtrl(PPanel, Id_Heros, wxDefaultPosition, listSize,
                                      wxLC_LIST | wxLC_SINGLE_SEL | wxLC_SORT_ASCENDING);
    PHeroListCtrl->SetToolTip("Double-click or select+enter to display hero attributes.");
    // The formats match the labels that are written later, for example Units:12 for twelve units.
    FitCountLabel(PTypeStaticText, "Types:%u");
    FitCountLabel(PUnitStaticText, "Units:%u");
    FitCountLabel(PHeroStaticText, "Heroes:%u");

    wxBoxSizer* headerRow = new wxBoxSizer(wxHORIZONTAL);
    headerRow->Add(version, 0, wxALIGN_CENTER_VERTICAL, 0);
    headerRow->Add(PSideRadioBox, 0, wxLEFT, 10);

    wxBoxSizer* listsRow = new wxBoxSizer(wxHORIZONTAL);
    listsRow->Add(ListColumn(PTypeStaticText, PTypeListCtrl), 1, wxEXPAND, 0);
    listsRow->Add(ListColumn(PUnitStaticText, PUnitListCtrl), 1, wxEXPAND, 0);
    listsRow->Add(ListColumn(PHeroStaticText, PHeroListCtrl), 1, wxEXPAND, 0);

    // The header row keeps its natural size, is centred, and has a 10-pixel top border.
    leftColumn->Add(headerRow, 0, SizerFlags(wxTOP, wxALIGN_CENTER_HORIZONTAL), 10);
    // Stretched across the column, so a centring would have no effect.
    leftColumn->Add(listsRow, 1, SizerFlags(wxEXPAND, wxTOP), 10);

    // The left column takes all spare width with a 10-pixel border on every side. The button
    // column keeps its own width and has no top border.
    topSizer->Add(leftColumn, 1, SizerFlags(wxEXPAND, wxALL), 10);
    topSizer->Add(buttonColumn, 0, SizerFlags(wxEXPAND, wxLEFT, wxRIGHT, wxBOTTOM), 10);

    // Never smaller than its controls need, nor larger than the display's work
    // area, which wins when the two disagree.
    wxSize least = ClientToWindowSize(topSizer->GetMinSize());
    // With settings, the saved rectangle (by default 300 by 400 at the origin) is grown to the
    // minimum and then fitted to the work area. The minimum is cut to the fitted size: if least is
    // 500 by 450 and the place comes out 500 by 380, least becomes 500 by 380.
    if (PApp && PApp->PConfig)
    {
        wxRect wanted = ReadPlace(PApp->PConfig, "/MainWindow", wxRect(0, 0, 300, 400));
        wanted.width = std::max(wanted.width, least.x);
        wanted.height = std::max(wanted.height, least.y);
        const wxRect place = FitToWorkArea(wanted);
        least.DecTo(place.GetSize());
        SetMinSize(least);
        SetSize(place);
    }
    else
    {
        // Without settings, the minimum is bounded by the work area around the current rectangle.
        // The default size is then grown to at least that minimum.
        least.DecTo(WorkAreaOf(GetRect()).GetSize());
        SetMinSize(least);
        wxSize size = GetSize();
        size.IncTo(least);
        SetSize(size);
    }

    PPanel->SetSizerAndFit(topSizer);
    // The destructor writes the geometry only when it differs from this rectangle, so an untouched
    // window leaves the settings file unchanged.
    SavedRect = GetRect();
    // A window manager would put it where it likes.
    HoldPlaceWhenShown(this, Platform::MovesTakeEffectAtOnce());
    // An entry reached with the keys shows from its start, as a chosen one
    // does: after the list's own scrolling, which shows a long entry's end.
    for (wxListCtrl* list : {PTypeListCtrl, PUnitListCtrl, static_cast<wxListCtrl*>(PHeroListCtrl)})
        list->Bind(wxEVT_LIST_KEY_DOWN, [this, list](wxListEvent& event) {
            // Skip lets the list act on the key first, moving its focus. CallAfter defers the
            // scroll until that is done, so the focused entry read is the new one.
            event.Skip();
            CallAfter([list] {
                Platform::ShowListEntry(list, list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
            });
        });

    // The dialogs are children of the frame and are not shown until an entry is activated.
    PTypeDialog = new CTypeDialog(this, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    PUnitDialog = new CUnitDialog(this, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    PHeroDialog = new CHeroDialog(this, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
}

CEditorFrame::~CEditorFrame()
{
    const wxRect rect = GetRect();
    if (PApp && PApp->PConfig && rect != SavedRect)
    {
        wxFileConfig* config = PApp->PConfig;
        config->SetPath("/MainWindow");
        // Written as x, y, w and h under the same /MainWindow group that the constructor passes to
        // ReadPlace.
        config->Write("x", long(rect.x));
        config->Write("y", long(rect.y));
        config->Write("w", long(rect.width));
        config->Write("h", long(rect.height));
        // Restores the root path so that later relative reads and writes are not placed under
        // /MainWindow.
        config->SetPath("/");
    }
}
