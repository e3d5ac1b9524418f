/*
 * A counter and two lists are static, shared by every batch. Each batch raises Depth when built
 * and lowers it once on End or destruction. Only the outermost end calls Show, which lays out
 * reshaped lists and thaws held ones. Hold freezes a list at most once.
 */
#include "listbatch.h"

#include <algorithm>

#include <wx/listctrl.h>

#include "platform.h"

int CListBatch::Depth = 0;
std::vector<wxListCtrl*> CListBatch::Held;
std::vector<wxListCtrl*> CListBatch::Reshaped;

CListBatch::CListBatch()
{
    ++Depth;
}

CListBatch::~CListBatch()
{
    End();
}

void CListBatch::End()
{
    // Open makes End idempotent, so an early End followed by the destructor lowers Depth only
    // once.
    if (!Open)
        return;
    Open = false;
    if (--Depth == 0)
        Show();
}

void CListBatch::Hold(wxListCtrl* list)
{
    if (!Depth || !list || std::find(Held.begin(), Held.end(), list) != Held.end())
        return;
    list->Freeze();
    Held.push_back(list);
}

void CListBatch::Reshape(wxListCtrl* list)
{
    if (!list)
        return;
    Platform::RemeasureList(list);
    if (!Depth)
        return;
    Hold(list);
    if (std::find(Reshaped.begin(), Reshaped.end(), list) == Reshaped.end())
        Reshaped.push_back(list);
}

void CListBatch::Show()
{
    // Laid out while still frozen: the layout's own refresh is drawn with
    // the thaw's.
    for (wxListCtrl* list : Reshaped)
        if (list->IsShownOnScreen())
            Platform::LayOutList(list);
    Reshaped.clear();
    for (wxListCtrl* list : Held)
        list->Thaw();
    Held.clear();
}
