// Applying the dialogs' edits to the buffer: the model writes, the main
// window refreshes its lists and the dialogs that hold related records.
#include "editor.h"

#include <string>


#include "dialogs.h"
#include "listbatch.h"

namespace
{
// An edit that was refused, or that needed more room than the heap gave, is
// not in the file: the dialog that asked for it says so. True when
// everything went in.
bool Report(const CEditor& editor, CAttrDialog* dialog)
{
    if (editor.Refused())
        dialog->TellRefused();
    else if (editor.GrowthFailed())
        dialog->Tell("Unable to allocate buffer.");
    else
        return true;
    return false;
}

// A dialog field's text as the file stores it, for the editor: null for a
// field the user left alone, whose record then stays exactly as it is (the
// field may not show it exactly).
class CFieldText
{
public:
    CFieldText(const wxString& text, bool edited)
        : Edited(edited), Ansi(edited ? StringToAnsi(text) : std::string())
    {
    }
    const char* Get() const { return Edited ? Ansi.c_str() : nullptr; }

private:
    bool Edited;
    std::string Ansi;
};

// A list control whose entries carry buffer offsets as item data. The
// first offset written holds the list in the action's batch; an entry made
// Gone sets *gone, when given.
class CListOffsets : public COffsetList
{
public:
    explicit CListOffsets(wxListCtrl* list, bool* gone = nullptr) : List(list), Gone(gone) {}
    long GetOffsetCount() const override { return List ? List->GetItemCount() : 0; }
    uint32_t GetOffset(long item) const override { return uint32_t(List->GetItemData(item)); }
    void SetOffset(long item, uint32_t ofs) override
    {
        if (!Held)
        {
            CListBatch::Hold(List);
            Held = true;
        }
        if (Gone && ofs == TShift::Gone)
            *Gone = true;
        List->SetItemData(item, long(ofs));
    }

private:
    wxListCtrl* List;
    bool* Gone;
    bool Held = false;
};

// The entry that shows the record at ofs takes the record's new name, drawn
// whole at once. The entry is found by its item data: its index may have
// changed since the dialog took it.
void Relabel(wxListCtrl* list, uint32_t ofs, const wxString& name)
{
    const long item = list->FindItem(-1, wxUIntPtr(ofs));
    if (item < 0)
        return;
    CListBatch::Reshape(list);
    list->SetItemText(item, name);
}
}

// Every holder of buffer offsets in the program, in the order they are shifted.
struct CEditorFrame::THolders
{
    CListOffsets Types, Units, Heroes, TypeUnits, UnitHeroes;
    TOffsetHolders All;

    explicit THolders(CEditorFrame& f)
        : Types(f.PTypeListCtrl), Units(f.PUnitListCtrl, &f.UnitsByOffsetStale), Heroes(f.PHeroListCtrl),
          TypeUnits(f.PTypeDialog->PUnitListCtrl), UnitHeroes(f.PUnitDialog->PHeroListCtrl)
    {
        All.Types = &Types;
        All.TypeAttr = &f.PTypeDialog->TypeAttr;
        All.Units = &Units;
        All.UnitAttr = &f.PUnitDialog->UnitAttr;
        All.Heroes = &Heroes;
        All.HeroAttr = &f.PHeroDialog->HeroAttr;
        All.TypeUnits = &TypeUnits;
        All.UnitHeroes = &UnitHeroes;
    }
};

void CEditorFrame::AdjustOffsets(uint32_t pos, int32_t delta)
{
    THolders holders(*this);
    ::AdjustOffsets(holders.All, pos, delta, 0);
}

void CEditorFrame::Changed(const wxString& status)
{
    PSaveButton->Enable();
    SetStatusText(status);
}

bool CEditorFrame::ApplyType()
{
    CTypeDialog* d = PTypeDialog;
    wxASSERT(PTypeDialog->TypeAttr.Item >= 0);
    CListBatch batch;
    THolders holders(*this);
    const CFieldText name(d->Name, d->NameEdited), description(d->Description, d->DescriptionEdited);
    const CFieldText series(d->Series, d->SeriesEdited), image(d->ImageName, d->ImageEdited());
    CEditor editor(Buffer, holders.All);
    const unsigned changed = editor.ApplyType(&d->TypeAttr, d->TypeId, name.Get(), description.Get(),
                                              series.Get(), image.Get(), d->TypeData);
    if (changed & ChangedName)
    {
        Relabel(PTypeListCtrl, d->TypeAttr.OfsTypeId, d->Name);
        if (PUnitDialog->UnitAttr.OfsTypeId == d->TypeAttr.OfsTypeId)
            PUnitDialog->ShowTypeName();
    }
    batch.End();
    if (changed)
        Changed("Type attributes changed");
    return Report(editor, d);
}

bool CEditorFrame::ApplyUnit()
{
    CUnitDialog* d = PUnitDialog;
    wxASSERT(PUnitDialog->UnitAttr.Item >= 0);
    CListBatch batch;
    THolders holders(*this);
    const CFieldText name(d->Name, d->NameEdited);
    CEditor editor(Buffer, holders.All);
    const unsigned changed = editor.ApplyUnit(&d->UnitAttr, name.Get(), d->UnitData);
    if (changed & ChangedName)
    {
        Relabel(PUnitListCtrl, d->UnitAttr.OfsUnitName, d->Name);
        if (PTypeDialog->TypeAttr.OfsTypeId == d->UnitAttr.OfsTypeId)
        {
            CListBatch::Reshape(PTypeDialog->PUnitListCtrl);
            PTypeDialog->FillUnitList();
        }
        if (PHeroDialog->HeroAttr.OfsUnitName == d->UnitAttr.OfsUnitName)
            PHeroDialog->ShowUnitName();
    }
    batch.End();
    if (changed)
        Changed(UnitChangeText(changed));
    return Report(editor, d);
}

bool CEditorFrame::ApplyHero()
{
    CHeroDialog* d = PHeroDialog;
    // The hero is written only while it lies in its unit's hero list.
    TUnitAttr owner;
    if (!FindOwner(d->HeroAttr.OfsUnitName, &owner))
    {
        d->TellRefused();
        return false;
    }
    CListBatch batch;
    THolders holders(*this);
    const CFieldText name(d->Name, d->NameEdited), image(d->ImageName, d->ImageEdited());
    CEditor editor(Buffer, holders.All);
    const unsigned changed = editor.ApplyHero(owner, &d->HeroAttr, name.Get(), image.Get(), d->HeroData);
    if (changed & ChangedImage)
        d->LoadImage();
    if (changed & ChangedName)
    {
        Relabel(PHeroListCtrl, d->HeroAttr.OfsHeroName, d->Name);
        if (PUnitDialog->UnitAttr.OfsUnitName == d->HeroAttr.OfsUnitName)
            PUnitDialog->FillHeroList();
    }
    batch.End();
    if (changed)
        Changed(HeroChangeText(changed));
    return Report(editor, d);
}

bool CEditorFrame::FindOwner(uint32_t ofsUnitName, TUnitAttr* owner)
{
    // An owner that an edit took apart is none.
    if (ofsUnitName == TShift::Gone)
        return false;
    if (PUnitDialog->UnitAttr.OfsUnitName == ofsUnitName)
    {
        *owner = PUnitDialog->UnitAttr;
        return true;
    }
    const long item = FindUnitItem(ofsUnitName);
    wxASSERT(item >= 0);
    // Parsing a unit without an entry would list it and its heroes again.
    if (item < 0)
        return false;
    Buffer.SetOfs(ofsUnitName);
    return ParseUnit(owner, item);
}

void CEditorFrame::ShowHeroCount()
{
    PHeroStaticText->SetLabel(wxString::Format("Heroes:%u", unsigned(PHeroListCtrl->GetItemCount())));
}

void CEditorFrame::CreateHero()
{
    CHeroDialog* d = PHeroDialog;
    wxASSERT(PHeroDialog->HeroAttr.OfsUnitName);
    TUnitAttr owner;
    if (!FindOwner(d->HeroAttr.OfsUnitName, &owner))
    {
        d->TellRefused();
        return;
    }
    CListBatch batch;
    // It gets an entry: measured again anyway, so the shift asks for no paint.
    CListBatch::Reshape(PHeroListCtrl);
    THolders holders(*this);
    THeroAttr made;
    CEditor editor(Buffer, holders.All);
    if (!editor.CreateHero(owner, StringToAnsi(d->Name).c_str(), StringToAnsi(d->ImageName).c_str(),
                           d->HeroData, &made))
    {
        batch.End();
        Report(editor, d);
        return;
    }

    // The entry goes where its name sorts among the entries as they stand;
    // renamed ones kept their places.
    made.Item = int32_t(PHeroListCtrl->InsertSorted(d->Name, made.OfsHeroName));
    PHeroListCtrl->SetItemState(made.Item, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    ShowHeroCount();
    d->HeroAttr = made;
    if (PUnitDialog->UnitAttr.OfsUnitName == d->HeroAttr.OfsUnitName)
        PUnitDialog->FillHeroList();
    batch.End();
    SetStatusText("Hero created");
    PSaveButton->Enable();
}

void CEditorFrame::DeleteHero()
{
    CHeroDialog* d = PHeroDialog;
    wxASSERT(PHeroDialog->HeroAttr.OfsUnitName);
    TUnitAttr owner;
    if (!FindOwner(d->HeroAttr.OfsUnitName, &owner))
    {
        d->TellRefused();
        return;
    }
    // The entry, found while offsets are still unique: after the shift the
    // next hero's entry holds the same offset.
    long entry = d->HeroAttr.Item;
    if (entry < 0 || entry >= PHeroListCtrl->GetItemCount() ||
        uint32_t(PHeroListCtrl->GetItemData(entry)) != d->HeroAttr.OfsHeroName)
        entry = PHeroListCtrl->FindItem(-1, wxUIntPtr(d->HeroAttr.OfsHeroName));
    CListBatch batch;
    // It loses an entry: measured again anyway, so the shift asks for no paint.
    CListBatch::Reshape(PHeroListCtrl);
    THolders holders(*this);
    CEditor editor(Buffer, holders.All);
    if (!editor.DeleteHero(owner, d->HeroAttr))
    {
        batch.End();
        Report(editor, d);
        return;
    }
    if (entry >= 0)
        PHeroListCtrl->DeleteItem(entry);
    ShowHeroCount();
    if (PUnitDialog->UnitAttr.OfsUnitName == d->HeroAttr.OfsUnitName)
        PUnitDialog->FillHeroList();
    batch.End();
    d->HeroAttr = THeroAttr();
    SetStatusText("Hero deleted");
    PSaveButton->Enable();
}
