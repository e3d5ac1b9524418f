// The frame shared by the type, unit and hero dialogs: the modeless window,
// its button column (Reset, Apply, Previous, Next, the dialog's extra
// button), its placement from the settings, the common steps of Load and of
// the button handler, the change handler and the posted activation.
//
// How a dialog plugs in:
//
//   Constructor, in this order:
//     1. CAttrDialog(frame, kind, pos, size, style): the window, cw and ch,
//        the close box routed to OnButton as wxID_CANCEL, Esc doing nothing.
//     2. The dialog's own first connections (Connect on the dialog).
//     3. CreateButtonColumn(): returns the extra button of `kind`, and makes
//        PArea, the scrolled window that holds the attributes.
//     4. The attribute area, a vertical sizer, with its controls made on
//        PArea and their validators; OnChange connected to the fields'
//        change events. Each control that shows a value has a window name
//        of its own.
//     5. FinishLayout(attributes, neighbour, below): the top sizer, the
//        placement from the settings group (else beside the neighbour) and
//        the fitting.
//
//   Load(attr): copy attr into the dialog's record, then LoadFrame(Item),
//   which calls the hooks in this order, then grows the dialog when its
//   controls need more room and lays it out:
//     LoadValues     values out of the buffer (before TransferDataToWindow)
//     LoadRelated    pictures, related lists, link labels
//     (Apply and Reset disabled)
//     LoadButtons    after the disabling
//     (title from LoadTitle)
//     LoadLinks      after the title
//
//   OnButton's common cases call:
//     OnCloseBox     the close box, before the dialog is hidden
//     Reload         Reset: Load with the dialog's own record; one that may
//                    not load it says so and leaves the fields as they are
//     CheckApply     Apply, after validation and transfer; false stops it
//     ApplyRecord    Apply's own step; true: the record holds what the
//                    fields show (SettleFields), Apply and Reset disabled
//     OnOwnButton    every other id
//
//   EntryOffset and SetEntryItem: the item data of the record's entry in the
//   main-window list and the record's Item, for FollowList.
//   A control whose text or size changes outside Load calls Refit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "screenfit.h"

class CEditorFrame;

class CAttrDialog : public TPlaceAskingWindow<wxDialog>
{
public:
    // What a dialog puts in the frame's common places.
    struct TKind
    {
        const char* WindowName;    // "TypeDialogBox"
        const char* FirstTitle;    // the title until the first Load
        const char* Title;         // the title Load sets
        int ListId;                // its main-window list: Id_Types, Id_Units or Id_Heros
        const char* PrevTip;
        const char* NextTip;
        int ExtraId;               // the extra button below the spacer
        const char* ExtraLabel;
        const char* ExtraTip;
        bool ExtraDisabled;
        const char* Group;         // settings group of x and y
    };

    ~CAttrDialog() override;

    // The handler of every button and of the close box.
    void OnButton(wxCommandEvent& event);
    // Any edit of an attribute field: Apply and Reset enabled.
    void OnChange(wxCommandEvent& event);

    // Selects entry `item` of one of the main window's lists and queues an
    // activation on it, which the main window handles later as a user's.
    // An index that names no entry selects nothing; the event goes all the same.
    static void PostActivation(wxListCtrl* list, long item);
    // The entry whose item data is ofs; -1 (and an assertion) when none.
    static long FindItem(wxListCtrl* list, uint32_t ofs);
    // The posted activation of the main-window entry of the record that a
    // dialog's own list has selected; with none selected, the box
    // notFound/caption.
    void ActivateSelected(wxListCtrl* own, wxListCtrl* main, const char* notFound, const char* caption);

    // n character widths, fractions truncated.
    static int CharUnits(double n, int charWidth) { return int(n * charWidth); }

    // The main-window list of this kind of record.
    wxListCtrl* MainList() const;

    // After the main-window list was sorted again: the record's Item and the
    // neighbours that Previous and Next go to, found anew from the entry
    // that holds the record's offset. A dialog without a record is left as
    // it is.
    void FollowList();

    // A shown dialog whose controls now need more room than it has grows to
    // its sizer's minimum size, never below the size it has nor beyond the
    // work area of its display, moves inside that work area when it grew,
    // and lays itself out. Where the work area is smaller than that size,
    // the attributes keep their own and PArea scrolls them. Within Load,
    // Load does this at its end.
    void Refit();

    // A message box about what this dialog asked for, with its title as
    // caption (its kind's Title before the first Load); a hidden dialog
    // leaves the box to the main window.
    void Tell(const wxString& text);
    // The record this dialog holds, or an edit it asked for, could not be
    // used: an earlier edit took it apart, or it no longer lies in the file.
    void TellRefused();
    // Shows a record's text on one of the dialog's buttons, whole while the
    // dialog can hold it within the work area, or while the button is that
    // wide anyway; else the next fitting (Refit, or Load's end) cuts it with
    // an ellipsis and puts the whole text in the button's tooltip, before
    // the tooltip it had. Within Load the label is set once, at its end.
    void ShowButtonText(wxButton* button, const wxString& text);
    // The whole text that ShowButtonText gave the button; the label as it
    // stands when something else has set one since.
    wxString ButtonText(wxButton* button) const;

    CEditorFrame* PFrame;
    wxButton* PDefaultButton = nullptr;   // Next or Previous pressed last
    wxButton* PApplyButton = nullptr;
    wxButton* PResetButton = nullptr;
    wxButton* PNextButton = nullptr;
    wxButton* PPrevButton = nullptr;
    wxTextCtrl* PNameTextCtrl = nullptr;  // the name field (Id_Name), made by the dialog
    // The attributes' window, scrolled where the work area is smaller than
    // they are; the button column stays beside it.
    wxScrolledWindow* PArea = nullptr;
    long NextItem = -1;   // main-window list entries after and before the shown one
    long PrevItem = -1;

protected:
    CAttrDialog(wxWindow* frame, const TKind& kind, const wxPoint& pos, const wxSize& size,
                long style);

    wxButton* CreateButtonColumn();
    // The top sizer, the placement and the fitting; with no place stored,
    // the dialog opens right of `beside` at its top, or below it at its
    // left.
    void FinishLayout(wxSizer* attributes, wxWindow* beside, bool below);
    // Load after the record was copied: item is its list index.
    void LoadFrame(long item);

    virtual void LoadValues() = 0;
    virtual void LoadRelated() {}
    virtual void LoadButtons() {}
    virtual wxString LoadTitle() const { return Kind.Title; }
    virtual void LoadLinks() {}
    virtual void OnCloseBox() {}
    virtual void Reload() = 0;
    virtual bool CheckApply() { return true; }
    virtual bool ApplyRecord() = 0;
    // After Apply wrote the record: what each field shows now counts as
    // unedited, so that only a later change is written again.
    virtual void SettleFields();
    virtual void OnOwnButton(wxCommandEvent& event) { event.Skip(); }
    virtual uint32_t EntryOffset() const = 0;
    virtual void SetEntryItem(long item) = 0;

    // The text record at ofs in the main window's buffer; "" for offset 0 or
    // one outside the buffer.
    // Nothing for an offset that is 0 or Gone.
    wxString BufferText(uint32_t ofs) const;
    // A copy of the block at ofs; all zeros for offset 0 or one outside.
    template <class Block>
    void BufferBlock(uint32_t ofs, Block& block) const
    {
        block = Block();
        if (const uint8_t* at = ofs ? BufferAt(ofs, Block::Size) : nullptr)
            block.CopyFrom(at);
    }
    // Null, quietly, for an offset that is Gone.
    const uint8_t* BufferAt(uint32_t ofs, uint32_t len) const;

    // Widens or heightens a field made at its size in character units when
    // this toolkit needs more to show `widest` whole (its borders, a spin
    // control's buttons); otherwise the field keeps its size.
    static void FitField(wxControl* field, const wxString& widest);

    // The handler given to CreateButton for the dialog's buttons.
    static wxObjectEventFunction ButtonHandler();

    const TKind& Kind;
    wxBoxSizer* PButtonSizer = nullptr;
    int cw;
    int ch;

private:
    // PrevItem, NextItem and the two buttons for the record at entry `item`.
    void SetNeighbours(long item);
    // The labels of ShowButtonText whole, or cut so that the attributes are
    // no wider than `room`, or than their other controls make them.
    void CutLongLabels(int room);
    // The long labels cut and PArea's minimum set for the work area `work`
    // and the frame FitFrame: the attributes' own minimum, or less where the
    // client area they leave is smaller. Returns the dialog's least client
    // size.
    wxSize FitContents(const wxRect& work);
    // `reframed`: the window manager's frame changed since the last fitting.
    void GrowToContents(bool reframed = false);
    void LayOut();

    // A button showing a record's text: that text, the button's own
    // tooltip and what its label shows.
    struct TLongLabel
    {
        wxButton* Button;
        wxString Whole;
        wxString Tip;
        wxString Shown;
        // Measured by the fitting, once for each text.
        TMeasuredText Measured;
        // Its font, and its width: Pad more than its text's, and at least
        // Least; measured once.
        bool Sized = false;
        wxFont Font;
        int Pad = 0;
        int Least = 0;
        int Height = 0;
        // The button's width for its text cut to `room`.
        int WidthAt(int room) const { return std::max(Least, Pad + CutWidth(Measured, room)); }
    };
    std::vector<TLongLabel> LongLabels;

    bool Loading = false;
    // The frame's size (window less client) at the last fitting.
    wxSize FitFrame;

    void OnCloseWindow(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    // Scrolls PArea as little as it must to show one of its controls: whole
    // where it fits, else its start.
    void ShowInArea(wxWindow* control);
    void OnInitDialog(wxInitDialogEvent& event);
};
