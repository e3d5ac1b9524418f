// The three lists: the walks that fill them, their order, the side shown
// and what an activated entry shows.
#include "editor.h"

#include <algorithm>
#include <vector>

#include <wx/msgdlg.h>

#include "dialogs.h"
#include "listbatch.h"

namespace
{
// The first place in `order`, entries of `list` ordered by the offsets they
// hold, whose entry holds an offset not below ofs.
size_t FirstNotBelow(wxListCtrl* list, const std::vector<long>& order, uint32_t ofs)
{
    const auto at = std::partition_point(order.begin(), order.end(),
                                         [&](long item) { return uint32_t(list->GetItemData(item)) < ofs; });
    return size_t(at - order.begin());
}

// The name record at ofs in the main window's buffer, as 8-bit text.
const char* NameAt(wxIntPtr sortData, wxIntPtr ofs)
{
    CBuffer& buffer = reinterpret_cast<CEditorFrame*>(sortData)->Buffer;
    const uint8_t* at = buffer.At(uint32_t(ofs));
    return at ? TextToAnsi(TTextData::View(at)) : "";
}

int CompareItems(wxIntPtr data1, wxIntPtr data2, wxIntPtr sortData, wxIntPtr skip)
{
    wxASSERT(data1 && data2 && sortData);
    // An entry whose record an edit took apart has no name to read: it
    // comes after every other, and ties with any other such entry.
    const bool gone1 = uint32_t(data1) == TShift::Gone;
    const bool gone2 = uint32_t(data2) == TShift::Gone;
    if (gone1 || gone2)
        return int(gone1) - int(gone2);
    const char* a = NameAt(sortData, data1 + skip);
    const char* b = NameAt(sortData, data2 + skip);
    const int order = CompareNatural(a, b);
    if (order)
        return order;
    // Equal names: the earlier record first.
    return data1 < data2 ? -1 : data1 > data2 ? 1 : 0;
}

// Sorts a list with `compare`, always from file order (the entries' item
// data). The natural order is not transitive on some names: sorted from
// another starting order, the same names could come out otherwise, and the
// toolkit's sort (std::sort) may then even read past the list's ends; the
// merges of a stable sort stay within it. Texts and item data are written
// back in place; as after the toolkit's sort, no entry is selected.
void SortList(wxListCtrl* list, wxListCtrlCompare compare, wxIntPtr frame)
{
    struct TEntry
    {
        wxIntPtr Data;
        wxString Text;
    };
    const long count = list->GetItemCount();
    std::vector<TEntry> entries;
    entries.reserve(size_t(count));
    for (long i = 0; i < count; ++i)
        entries.push_back({wxIntPtr(list->GetItemData(i)), list->GetItemText(i)});
    // Offsets are unique, but for entries taken apart (Gone), which keep the
    // order they had: this order is one and the same for any start.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TEntry& a, const TEntry& b) { return uint32_t(a.Data) < uint32_t(b.Data); });
    std::stable_sort(entries.begin(), entries.end(), [&](const TEntry& a, const TEntry& b) {
        return compare(a.Data, b.Data, frame) < 0;
    });

    bool moved = false;
    for (long i = 0; i < count; ++i)
    {
        const TEntry& e = entries[size_t(i)];
        if (wxIntPtr(list->GetItemData(i)) == e.Data)
            continue;
        if (!moved)
            CListBatch::Reshape(list);
        list->SetItemText(i, e.Text);
        list->SetItemData(i, e.Data);
        moved = true;
    }
    if (count)
        list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
}
}

int wxCALLBACK CompareTypeItems(wxIntPtr data1, wxIntPtr data2, wxIntPtr sortData)
{
    // The name follows the 4-byte type id.
    return CompareItems(data1, data2, sortData, 4);
}

int wxCALLBACK CompareNameItems(wxIntPtr data1, wxIntPtr data2, wxIntPtr sortData)
{
    return CompareItems(data1, data2, sortData, 0);
}

long CEditorFrame::ListType(const char* name, uint32_t ofs)
{
    const long item = PTypeListCtrl->InsertItem(PTypeListCtrl->GetItemCount(), AnsiToString(name));
    PTypeListCtrl->SetItemData(item, ofs);
    return item;
}

long CEditorFrame::ListUnit(const char* name, uint32_t ofs)
{
    const long item = PUnitListCtrl->InsertItem(PUnitListCtrl->GetItemCount(), AnsiToString(name));
    PUnitListCtrl->SetItemData(item, ofs);
    return item;
}

long CEditorFrame::ListHero(const char* name, uint32_t ofs)
{
    return PHeroListCtrl->InsertSorted(AnsiToString(name), ofs);
}

int CEditorFrame::LoadTypes()
{
    return CWalker(Buffer, *this).LoadTypes();
}

bool CEditorFrame::ParseTypeList()
{
    return CWalker(Buffer, *this).ParseTypeList();
}

bool CEditorFrame::ParseType(TTypeAttr* attr, long item)
{
    return CWalker(Buffer, *this).ParseType(attr, item);
}

int CEditorFrame::LoadSide(const char* side)
{
    return CWalker(Buffer, *this).LoadSide(side);
}

bool CEditorFrame::ParseUnitList()
{
    return CWalker(Buffer, *this).ParseUnitList();
}

bool CEditorFrame::ParseUnit(TUnitAttr* attr, long item)
{
    return CWalker(Buffer, *this).ParseUnit(attr, item);
}

bool CEditorFrame::SkipTextList()
{
    return CWalker(Buffer, *this).SkipTextList();
}

bool CEditorFrame::SkipText()
{
    return CWalker(Buffer, *this).SkipText();
}

bool CEditorFrame::ParseHeroList(const TUnitAttr& owner)
{
    return CWalker(Buffer, *this).ParseHeroList(owner);
}

bool CEditorFrame::ParseHero(const TUnitAttr& owner, THeroAttr* hero, long item)
{
    return CWalker(Buffer, *this).ParseHero(owner, hero, item);
}

void CEditorFrame::OnSideSelected(wxCommandEvent& event)
{
    CListBatch batch;
    CListBatch::Reshape(PUnitListCtrl);
    CListBatch::Reshape(PHeroListCtrl);
    PUnitListCtrl->DeleteAllItems();
    // Stale from here: the error box below lets events in before the sort.
    UnitsByOffsetStale = true;
    PHeroListCtrl->DeleteAllItems();

    PHeroListCtrl->BeginFill();
    const int result = LoadSide(event.GetInt() == 0 ? "Axis" : "Allied");
    PHeroListCtrl->EndFill();
    // A load that reported its type table says nothing more.
    if (result < 0 && !event.GetExtraLong())
    {
        CListBatch::Show();
        wxMessageBox("There was an error processing the input file.", "Side selected",
                     wxOK | wxICON_ERROR);
    }

    SortList(PTypeListCtrl, CompareTypeItems, wxIntPtr(this));
    SortList(PUnitListCtrl, CompareNameItems, wxIntPtr(this));
    UnitsByOffsetStale = true;
    PUnitStaticText->SetLabel(wxString::Format("Units:%u", unsigned(PUnitListCtrl->GetItemCount())));
    ShowHeroCount();

    if (PTypeDialog->IsShown())
    {
        CListBatch::Reshape(PTypeDialog->PUnitListCtrl);
        PTypeDialog->FillUnitList();
    }
    if (PUnitDialog->IsShown())
        PUnitDialog->Hide();
    if (PHeroDialog->IsShown())
        PHeroDialog->Hide();
    // Their records lie in the side or file listed before.
    PUnitDialog->ClearRecord();
    PHeroDialog->ClearRecord();
    // What they hold of the sorted lists follows the entries.
    PTypeDialog->FollowList();
    PUnitDialog->FollowList();
    PHeroDialog->FollowList();
}

void CEditorFrame::OnItemActivated(wxListEvent& event)
{
    event.Skip();
    const int id = event.GetId();
    wxListCtrl* list = id == Id_Types ? PTypeListCtrl
                     : id == Id_Units ? PUnitListCtrl
                     : id == Id_Heros ? PHeroListCtrl : nullptr;
    if (!list)
        return;
    const long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (item < 0)
        return;
    // The entry shows from its start, however it was chosen.
    Platform::ShowListEntry(list, item);
    const uint32_t ofs = uint32_t(list->GetItemData(item));
    // An entry whose record an edit took apart shows nothing.
    if (ofs == TShift::Gone)
    {
        CAttrDialog* shower = id == Id_Types ? static_cast<CAttrDialog*>(PTypeDialog)
                            : id == Id_Units ? static_cast<CAttrDialog*>(PUnitDialog)
                                             : static_cast<CAttrDialog*>(PHeroDialog);
        shower->TellRefused();
        return;
    }

    if (id == Id_Types)
    {
        TTypeAttr type;
        Buffer.SetOfs(ofs);
        if (ParseType(&type, item))
            PTypeDialog->Load(type);
    }
    else if (id == Id_Units)
    {
        TUnitAttr unit;
        Buffer.SetOfs(ofs);
        if (!ParseUnit(&unit, item))
            return;
        const uint8_t* data = Buffer.At(unit.OfsUnitData, TUnitData::Size);
        if (!data)
            return;
        unit.OfsTypeId = PUnitDialog->TypeEntry(ReadU32LE(data + TUnitData::TypeId));
        PUnitDialog->Load(unit);
    }
    else
    {
        // The owner is the unit whose record starts last before the hero's,
        // when its hero list holds the hero: a unit cut short by the end of
        // the file has no entry, and the one before it holds none of its
        // heroes.
        const long owner = FindUnitBefore(ofs);
        TUnitAttr unit;
        if (owner >= 0)
        {
            Buffer.SetOfs(uint32_t(PUnitListCtrl->GetItemData(owner)));
            // A walk that fails has said why.
            if (!ParseUnit(&unit, owner))
                return;
        }
        if (owner < 0 || ofs <= unit.OfsHeroList || ofs >= unit.OfsUnitTail)
        {
            PHeroDialog->TellRefused();
            return;
        }
        THeroAttr hero;
        Buffer.SetOfs(ofs);
        if (ParseHero(unit, &hero, item))
            PHeroDialog->Load(hero);
    }
}

long CEditorFrame::FindTypeItem(uint32_t typeId)
{
    for (long i = PTypeListCtrl->GetItemCount() - 1; i >= 0; --i)
    {
        const uint32_t ofs = uint32_t(PTypeListCtrl->GetItemData(i));
        const uint8_t* at = ofs == TShift::Gone ? nullptr : Buffer.At(ofs, Layout::TypeIdSize);
        if (at && ReadU32LE(at) == typeId)
            return i;
    }
    return -1;
}

void CEditorFrame::IndexUnits()
{
    const long count = PUnitListCtrl->GetItemCount();
    if (!UnitsByOffsetStale && UnitsByOffset.size() == size_t(count))
        return;
    // Equal offsets, which only overlapping records have, in entry order.
    std::vector<std::pair<uint32_t, long>> entries;
    entries.reserve(size_t(count));
    for (long i = 0; i < count; ++i)
        entries.emplace_back(uint32_t(PUnitListCtrl->GetItemData(i)), i);
    std::sort(entries.begin(), entries.end());
    UnitsByOffset.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        UnitsByOffset[i] = entries[i].second;
    UnitsByOffsetStale = false;
}

long CEditorFrame::FindUnitItem(uint32_t ofs)
{
    IndexUnits();
    const size_t at = FirstNotBelow(PUnitListCtrl, UnitsByOffset, ofs);
    if (at < UnitsByOffset.size() && uint32_t(PUnitListCtrl->GetItemData(UnitsByOffset[at])) == ofs)
        return UnitsByOffset[at];
    return -1;
}

long CEditorFrame::FindUnitBefore(uint32_t ofs)
{
    IndexUnits();
    const size_t at = FirstNotBelow(PUnitListCtrl, UnitsByOffset, ofs);
    return at > 0 ? UnitsByOffset[at - 1] : -1;
}
