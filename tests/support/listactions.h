// What a user does to the main window's lists, for the tests and the GUI
// benchmarks alike, and the paints of the lists that an action changes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/listctrl.h>
#include <wx/radiobox.h>

#include "dialogs.h"
#include "editor.h"

// Selects only the entry `item` (none for -1) and activates the list, as a
// double click or Enter does.
inline void Activate(wxListCtrl* list, long item)
{
    for (long i = -1; (i = list->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) >= 0;)
    {
        if (i != item)
            list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
    }
    if (item >= 0)
        list->SetItemState(item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    wxListEvent event(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
    event.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(event);
}

// Sends the Side radio box's own selection event, as a click does.
inline void ChooseSide(CEditorFrame* frame, int side)
{
    frame->PSideRadioBox->SetSelection(side);
    wxCommandEvent event(wxEVT_RADIOBOX, Id_Side);
    event.SetInt(side);
    event.SetEventObject(frame->PSideRadioBox);
    frame->PSideRadioBox->GetEventHandler()->ProcessEvent(event);
}

// The entry whose item data is data, -1 for none.
inline long IndexOf(wxListCtrl* list, uint32_t data)
{
    return list->FindItem(-1, wxUIntPtr(data));
}

// Counts the paints of a list's own windows.
class CPaintCounter
{
public:
    explicit CPaintCounter(wxListCtrl* list)
    {
        for (wxWindow* child : list->GetChildren())
            child->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
                ++Count;
                event.Skip();
            });
    }
    unsigned Count = 0;
};

// The five lists whose entries the actions change, each with a count of its
// paints: the main window's Types, Units and Heroes, the type dialog's units
// and the unit dialog's heroes. The lists call the counts as they paint: this
// object must outlive the frame.
class CListPaints
{
public:
    enum EList : size_t { Types, Units, Heroes, TypeUnits, UnitHeroes, ListCount };
    static constexpr const char* Names[ListCount] = {"Types", "Units", "Heroes", "type dialog's units",
                                                     "unit dialog's heroes"};

    explicit CListPaints(CEditorFrame* frame)
        : Lists{frame->PTypeListCtrl, frame->PUnitListCtrl, frame->PHeroListCtrl,
                frame->PTypeDialog->PUnitListCtrl, frame->PUnitDialog->PHeroListCtrl}
    {
        for (size_t i = 0; i < ListCount; ++i)
            Counters[i] = std::make_unique<CPaintCounter>(Lists[i]);
    }
    CListPaints(const CListPaints&) = delete;
    CListPaints& operator=(const CListPaints&) = delete;

    wxListCtrl* List(size_t i) const { return Lists[i]; }
    unsigned Paints(size_t i) const { return Counters[i]->Count; }
    void Reset()
    {
        for (auto& c : Counters)
            c->Count = 0;
    }
    // The paints of the list painted most since Reset.
    unsigned Most() const
    {
        unsigned most = 0;
        for (const auto& c : Counters)
            most = std::max(most, c->Count);
        return most;
    }

    // Runs `turn` (a turn of the event loop) until each of `lists` has been
    // painted since Reset, at most `rounds` times; false when one was not.
    template <class Turn>
    bool WaitPainted(const std::vector<EList>& lists, int rounds, Turn turn) const
    {
        const auto done = [&] {
            return std::all_of(lists.begin(), lists.end(), [&](EList i) { return Counters[i]->Count > 0; });
        };
        for (int round = 0; !done(); ++round)
        {
            if (round == rounds)
                return false;
            turn();
        }
        return true;
    }

    // GTK's overlay scroll bars off, before the toolkit starts: when a list's
    // scroll range changes, their indicator fades in and out on its own clock
    // and repaints the list under it at each step, which no action asked for.
    // `unlessSet`: a value already in the environment is kept.
    static void OverlayScrollBarsOff(bool unlessSet)
    {
#ifdef __WXGTK__
        setenv("GTK_OVERLAY_SCROLLING", "0", unlessSet ? 0 : 1);
#else
        (void)unlessSet;
#endif
    }

private:
    wxListCtrl* Lists[ListCount];
    std::unique_ptr<CPaintCounter> Counters[ListCount];
};
