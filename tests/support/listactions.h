// What a user does to the main window's lists, for the tests and the GUI
// benchmarks alike, and a count of a list's paints.
#pragma once

#include <cstdint>

#include <wx/listctrl.h>
#include <wx/radiobox.h>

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
