// Edits of the loaded file: blocks in place, texts replaced, hero records
// inserted and removed, every stored offset shifted by one rule.
#include "irvlse.h"

#include <vector>

#include "check.h"

namespace
{
void ShiftList(COffsetList* list, const TShift& shift)
{
    if (!list)
        return;
    for (long i = list->GetOffsetCount(); i-- > 0;)
    {
        const uint32_t ofs = list->GetOffset(i);
        const uint32_t moved = shift(ofs);
        if (moved != ofs)
            list->SetOffset(i, moved);
    }
}

void ShiftFields(std::initializer_list<uint32_t*> fields, const TShift& shift)
{
    for (uint32_t* f : fields)
        *f = shift(*f);
}

void AppendText(std::vector<uint8_t>& out, const char* text)
{
    const TTextData* t = AnsiToText(text);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(t);
    out.insert(out.end(), p, p + t->Size());
}
}

void AdjustOffsets(const TOffsetHolders& h, uint32_t pos, int32_t delta)
{
    const TShift shift{pos, delta};
    ShiftList(h.Types, shift);
    if (TTypeAttr* a = h.TypeAttr)
        ShiftFields({&a->OfsTypeId, &a->OfsTypeName, &a->OfsDescription, &a->OfsSeries,
                     &a->OfsTypeData, &a->OfsImageName}, shift);
    ShiftList(h.Units, shift);
    if (TUnitAttr* a = h.UnitAttr)
        ShiftFields({&a->OfsTypeId, &a->OfsUnitName, &a->OfsUnitData, &a->OfsHeroList,
                     &a->OfsUnitTail}, shift);
    ShiftList(h.Heroes, shift);
    if (THeroAttr* a = h.HeroAttr)
        ShiftFields({&a->OfsUnitName, &a->OfsHeroName, &a->OfsImageName, &a->OfsHeroData}, shift);
    ShiftList(h.TypeUnits, shift);
    ShiftList(h.UnitHeroes, shift);
}

void ResizeText(const TOffsetHolders& h, uint32_t ofs, uint32_t size)
{
    const auto resize = [&](uint32_t at, uint32_t& len) {
        if (at == ofs)
            len = size;
    };
    if (TTypeAttr* a = h.TypeAttr)
    {
        resize(a->OfsTypeName, a->LenTypeName);
        resize(a->OfsDescription, a->LenDescription);
        resize(a->OfsSeries, a->LenSeries);
        resize(a->OfsImageName, a->LenImageName);
    }
    if (TUnitAttr* a = h.UnitAttr)
        resize(a->OfsUnitName, a->LenUnitName);
    if (THeroAttr* a = h.HeroAttr)
    {
        resize(a->OfsHeroName, a->LenHeroName);
        resize(a->OfsImageName, a->LenImageName);
    }
}

bool CEditor::HoldsText(uint32_t ofs, uint32_t size)
{
    const uint8_t* p = Buffer.At(ofs, size);
    return p && IRV_CHECK(size >= Layout::TextOverhead && TextSize64(ReadU32LE(p)) == size,
                          "Size() == size");
}

bool CEditor::HoldsType(const TTypeAttr& a)
{
    return Buffer.At(a.OfsTypeId, Layout::TypeIdSize) && HoldsText(a.OfsTypeName, a.LenTypeName) &&
           HoldsText(a.OfsDescription, a.LenDescription) && HoldsText(a.OfsSeries, a.LenSeries) &&
           Buffer.At(a.OfsTypeData, Layout::TypeDataSize) && HoldsText(a.OfsImageName, a.LenImageName);
}

bool CEditor::HoldsUnit(const TUnitAttr& a)
{
    return HoldsText(a.OfsUnitName, a.LenUnitName) && Buffer.At(a.OfsUnitData, Layout::UnitDataSize) &&
           Buffer.At(a.OfsHeroList, Layout::WordSize) && Buffer.At(a.OfsUnitTail, 0);
}

bool CEditor::HoldsHero(const THeroAttr& a)
{
    return HoldsText(a.OfsHeroName, a.LenHeroName) && HoldsText(a.OfsImageName, a.LenImageName) &&
           Buffer.At(a.OfsHeroData, Layout::HeroDataSize);
}

void CEditor::Shift(uint32_t pos, int32_t delta)
{
    ::AdjustOffsets(Holders, pos, delta);
    ::AdjustOffsets(Applied, pos, delta);
}

bool CEditor::ReplaceText(uint32_t ofs, uint32_t& size, const char* text)
{
    if (!text || !HoldsText(ofs, size) || !CompareText(TTextData::View(Buffer.At(ofs)), text))
        return false;
    const TTextData* record = AnsiToText(text);
    const uint32_t n = record->Size();
    // The new record goes in before the old one leaves: a failed growth
    // changes nothing.
    if (Buffer.Insert(ofs, n, record) == CBuffer::npos)
    {
        NoRoom = true;
        return false;
    }
    Buffer.Remove(ofs + n, size);
    if (n != size)
        Shift(ofs, int32_t(n) - int32_t(size));
    size = n;
    ResizeText(Holders, ofs, n);
    ResizeText(Applied, ofs, n);
    return true;
}

namespace
{
// The record under apply joins the holders for as long as the apply runs,
// unless it is a holder already.
template <class Attr>
class CApplying
{
public:
    CApplying(TOffsetHolders& applied, Attr* TOffsetHolders::*slot, Attr* attr, Attr* holder)
        : Applied(applied)
    {
        Applied = TOffsetHolders();
        if (attr != holder)
            Applied.*slot = attr;
    }
    ~CApplying() { Applied = TOffsetHolders(); }

private:
    TOffsetHolders& Applied;
};
}

unsigned CEditor::ApplyType(TTypeAttr* a, uint32_t typeId, const char* name, const char* description,
                            const char* series, const char* image, const TTypeData& data)
{
    if (!IRV_CHECK(a != nullptr, "attr") || !HoldsType(*a))
        return ChangedNothing;
    CApplying<TTypeAttr> applying(Applied, &TOffsetHolders::TypeAttr, a, Holders.TypeAttr);
    unsigned changed = ChangedNothing;
    if (ReplaceText(a->OfsImageName, a->LenImageName, image))
        changed |= ChangedImage;
    if (WriteBlock(a->OfsTypeData, data))
        changed |= ChangedData;
    if (ReplaceText(a->OfsSeries, a->LenSeries, series))
        changed |= ChangedOther;
    if (ReplaceText(a->OfsDescription, a->LenDescription, description))
        changed |= ChangedOther;
    if (ReplaceText(a->OfsTypeName, a->LenTypeName, name))
        changed |= ChangedName;
    uint8_t* id = Buffer.At(a->OfsTypeId, Layout::TypeIdSize);
    if (id && ReadU32LE(id) != typeId)
    {
        WriteU32LE(id, typeId);
        changed |= ChangedOther;
    }
    return changed;
}

unsigned CEditor::ApplyUnit(TUnitAttr* a, const char* name, const TUnitData& data)
{
    if (!IRV_CHECK(a != nullptr, "attr") || !HoldsUnit(*a))
        return ChangedNothing;
    CApplying<TUnitAttr> applying(Applied, &TOffsetHolders::UnitAttr, a, Holders.UnitAttr);
    unsigned changed = ChangedNothing;
    if (WriteBlock(a->OfsUnitData, data))
        changed |= ChangedData;
    if (ReplaceText(a->OfsUnitName, a->LenUnitName, name))
        changed |= ChangedName;
    return changed;
}

unsigned CEditor::ApplyHero(THeroAttr* a, const char* name, const char* image, const THeroData& data)
{
    if (!IRV_CHECK(a != nullptr, "attr") || !HoldsHero(*a))
        return ChangedNothing;
    CApplying<THeroAttr> applying(Applied, &TOffsetHolders::HeroAttr, a, Holders.HeroAttr);
    unsigned changed = ChangedNothing;
    if (WriteBlock(a->OfsHeroData, data))
        changed |= ChangedData;
    if (ReplaceText(a->OfsImageName, a->LenImageName, image))
        changed |= ChangedImage;
    if (ReplaceText(a->OfsHeroName, a->LenHeroName, name))
        changed |= ChangedName;
    return changed;
}

bool CEditor::CreateHero(const TUnitAttr& owner, const char* name, const char* image,
                         const THeroData& data, THeroAttr* hero)
{
    if (!HoldsUnit(owner))
        return false;

    // The whole record, inserted at once.
    std::vector<uint8_t> record;
    AppendText(record, name);
    const uint32_t lenName = uint32_t(record.size());
    AppendText(record, image);
    const uint32_t lenImage = uint32_t(record.size()) - lenName;
    record.insert(record.end(), Layout::HeroGapSize, 0xFF);
    AppendText(record, "");
    const uint32_t ofsData = uint32_t(record.size());
    record.insert(record.end(), data.Bytes, data.Bytes + Layout::HeroDataSize);

    const uint32_t at = owner.OfsUnitTail;
    const uint32_t len = uint32_t(record.size());
    if (Buffer.Insert(at, len, record.data()) == CBuffer::npos)
    {
        NoRoom = true;
        return false;
    }
    Shift(at, int32_t(len));
    // The tail stood at the insertion point and did not move.
    if (Holders.UnitAttr && Holders.UnitAttr->OfsUnitName == owner.OfsUnitName)
        Holders.UnitAttr->OfsUnitTail = at + len;
    uint8_t* count = Buffer.At(owner.OfsHeroList, Layout::WordSize);
    WriteU32LE(count, ReadU32LE(count) + 1);

    THeroAttr h;
    h.OfsUnitName = owner.OfsUnitName;
    h.OfsHeroName = at;
    h.LenHeroName = lenName;
    h.OfsImageName = at + lenName;
    h.LenImageName = lenImage;
    h.OfsHeroData = at + ofsData;
    *hero = h;
    return true;
}

bool CEditor::DeleteHero(const TUnitAttr& owner, const THeroAttr& hero)
{
    if (!HoldsUnit(owner) || !HoldsHero(hero) ||
        !IRV_CHECK(hero.OfsHeroName > owner.OfsHeroList && hero.OfsHeroData < owner.OfsUnitTail,
                   "OfsHeroList < OfsHeroName && OfsHeroData < OfsUnitTail"))
        return false;
    const uint32_t len = hero.OfsHeroData + Layout::HeroDataSize - hero.OfsHeroName;
    uint8_t* count = Buffer.At(owner.OfsHeroList, Layout::WordSize);
    if (!IRV_CHECK(ReadU32LE(count) > 0, "count > 0") ||
        Buffer.Remove(hero.OfsHeroName, len) == CBuffer::npos)
        return false;
    Shift(hero.OfsHeroName, -int32_t(len));
    WriteU32LE(count, ReadU32LE(count) - 1);
    return true;
}

const char* UnitChangeText(unsigned changed)
{
    switch (changed & (ChangedName | ChangedData))
    {
    case ChangedData: return "Unit data changed";
    case ChangedName: return "Unit name changed";
    case ChangedName | ChangedData: return "Unit name and data changed";
    default: return "";
    }
}

const char* HeroChangeText(unsigned changed)
{
    static const char* const texts[8] = {
        "",
        "Hero name changed",
        "Hero image changed",
        "Hero name and image changed",
        "Hero data changed",
        "Hero name and data changed",
        "Hero data and image changed",
        "Hero name, image and data changed",
    };
    return texts[changed & (ChangedName | ChangedImage | ChangedData)];
}
