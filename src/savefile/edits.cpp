// Edits of the loaded file: blocks in place, texts replaced, hero records
// inserted and removed, every stored offset shifted by one rule.
#include "irvlse.h"

#include <algorithm>
#include <vector>

#include "check.h"

namespace
{
// Each entry's offset passes through the shift, and an entry is written back only when its offset
// moved. A null list is skipped.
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

// Every field is replaced by its shifted value; a field already Gone stays Gone.
void ShiftFields(std::initializer_list<uint32_t*> fields, const TShift& shift)
{
    for (uint32_t* f : fields)
        *f = shift(*f);
}

// Appends the bytes of the text record that AnsiToText builds, 2 * length + 6 of them. For
// example, "ab" adds 10 bytes. The copy is taken at once because AnsiToText reuses one static
// record on its next call.
void AppendText(std::vector<uint8_t>& out, const char* text)
{
    const TTextData* t = AnsiToText(text);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(t);
    out.insert(out.end(), p, p + t->Size());
}
}

// A removal always cuts at least the bytes removed. For example, pos 100 and delta -30 give Cut
// 30: offset 110 becomes Gone, 130 becomes 100, and 100 itself stays. The 64-bit negation keeps
// delta INT32_MIN from overflowing.
void AdjustOffsets(const TOffsetHolders& h, uint32_t pos, int32_t delta, uint32_t cut)
{
    const TShift shift{pos, delta, delta < 0 ? std::max(cut, uint32_t(-int64_t(delta))) : cut};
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

// Only a size whose text offset equals ofs is changed. A replaced text keeps its offset, because
// the shift leaves pos itself in place.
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

// The bytes must lie in the buffer, size must cover at least the header and terminator, and the
// record's own length must give exactly size. For example, size 10 needs length 2.
bool CEditor::HoldsText(uint32_t ofs, uint32_t size)
{
    const uint8_t* p = Buffer.At(ofs, size);
    return p && IRV_CHECK(size >= Layout::TextOverhead && TextSize64(ReadU32LE(p)) == size,
                          "Size() == size");
}

namespace
{
// One part of a held record: where it starts and how many bytes it takes. A size of 0 marks a
// position only.
struct TPart
{
    uint32_t Ofs;
    uint32_t Size;
};

// Parts that follow one another without overlapping, none Gone, the last
// ending inside len bytes.
bool InOrder(std::initializer_list<TPart> parts, uint32_t len)
{
    // Parts may touch: a part may start exactly where the previous one ended. For example, {10, 6}
    // then {16, 209} passes, but {10, 6} then {15, 1} fails.
    uint64_t end = 0;
    for (const TPart& p : parts)
    {
        if (p.Ofs == TShift::Gone || p.Ofs < end)
            return false;
        // The end is kept in 64 bits so that an offset near 2^32 plus a size cannot wrap and slip
        // under len.
        end = uint64_t(p.Ofs) + p.Size;
    }
    return end <= len;
}
}

bool IsWhole(const TTypeAttr& a, uint32_t len)
{
    return InOrder({{a.OfsTypeId, Layout::TypeIdSize}, {a.OfsTypeName, a.LenTypeName},
                    {a.OfsDescription, a.LenDescription}, {a.OfsSeries, a.LenSeries},
                    {a.OfsTypeData, Layout::TypeDataSize}, {a.OfsImageName, a.LenImageName}},
                   len);
}

// The tail is a zero-size part, so it may equal len and must not lie before the end of the
// hero-list word.
bool IsWhole(const TUnitAttr& a, uint32_t len)
{
    return InOrder({{a.OfsUnitName, a.LenUnitName}, {a.OfsUnitData, Layout::UnitDataSize},
                    {a.OfsHeroList, Layout::WordSize}, {a.OfsUnitTail, 0}},
                   len);
}

// The gap and the third text between the image name and the block are not checked part by part;
// only their order is.
bool IsWhole(const THeroAttr& a, uint32_t len)
{
    return InOrder({{a.OfsHeroName, a.LenHeroName}, {a.OfsImageName, a.LenImageName},
                    {a.OfsHeroData, Layout::HeroDataSize}},
                   len);
}

// Refuse() sets NotWhole and yields false, so any failing check makes the whole expression false
// and records the refusal.
bool CEditor::HoldsType(const TTypeAttr& a)
{
    return (IsWhole(a, Buffer.GetLen()) && HoldsText(a.OfsTypeName, a.LenTypeName) &&
            HoldsText(a.OfsDescription, a.LenDescription) && HoldsText(a.OfsSeries, a.LenSeries) &&
            HoldsText(a.OfsImageName, a.LenImageName)) ||
           Refuse();
}

bool CEditor::HoldsUnit(const TUnitAttr& a)
{
    return (IsWhole(a, Buffer.GetLen()) && HoldsText(a.OfsUnitName, a.LenUnitName)) || Refuse();
}

bool CEditor::HoldsHero(const THeroAttr& a)
{
    return (IsWhole(a, Buffer.GetLen()) && HoldsText(a.OfsHeroName, a.LenHeroName) &&
            HoldsText(a.OfsImageName, a.LenImageName)) ||
           Refuse();
}

// The hero name is a zero-size part here, so it need only start at or after the end of the count
// word. The block must end at or before the owner's tail.
bool CEditor::HoldsOwnedHero(const TUnitAttr& owner, const THeroAttr& hero)
{
    if (!HoldsUnit(owner) || !HoldsHero(hero))
        return false;
    // The whole hero record inside the owner's hero list.
    return InOrder({{owner.OfsHeroList, Layout::WordSize}, {hero.OfsHeroName, 0},
                    {hero.OfsHeroData, Layout::HeroDataSize}, {owner.OfsUnitTail, 0}},
                   Buffer.GetLen()) ||
           Refuse();
}

// Applied holds the record under apply only when it is not a holder (see CApplying), so no record
// is shifted twice.
void CEditor::Shift(uint32_t pos, int32_t delta, uint32_t cut)
{
    ::AdjustOffsets(Holders, pos, delta, cut);
    ::AdjustOffsets(Applied, pos, delta, cut);
}

// CompareText returns false for an equal text, so an unchanged text writes nothing.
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
    // The old record now starts n bytes further on, just after the new one.
    Buffer.Remove(ofs + n, size);
    // Whatever pointed inside the old record names nothing now, even when
    // the new one is as long.
    Shift(ofs, int32_t(n) - int32_t(size), size);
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
    // Applied is cleared on entry and again on exit, so a record is shifted as an extra holder
    // only while its own apply runs.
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

// The parts are written from the last to the first: a shift moves only offsets past its position,
// so the parts still to be written keep their offsets.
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
    // The id precedes every replaced text, so its offset is unchanged here. It is written only
    // when it differs.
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

unsigned CEditor::ApplyHero(const TUnitAttr& owner, THeroAttr* a, const char* name, const char* image,
                            const THeroData& data)
{
    if (!IRV_CHECK(a != nullptr, "attr") || !HoldsOwnedHero(owner, *a))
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

// Layout of the new record: name text, image text, eight 0xFF bytes, an empty text (6 bytes), then
// the block. For example, name "Ann" and image "" give lenName 12, lenImage 6, ofsData 32 and 56
// bytes in all.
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

    // The owner's tail is just after its last hero, so the new hero goes last in the list.
    const uint32_t at = owner.OfsUnitTail;
    const uint32_t len = uint32_t(record.size());
    if (Buffer.Insert(at, len, record.data()) == CBuffer::npos)
    {
        NoRoom = true;
        return false;
    }
    // The cut is 0: nothing is taken out, and only offsets past at move by len.
    Shift(at, int32_t(len), 0);
    // The tail stood at the insertion point and did not move.
    if (Holders.UnitAttr && Holders.UnitAttr->OfsUnitName == owner.OfsUnitName)
        Holders.UnitAttr->OfsUnitTail = at + len;
    // The count word lies before at and was not shifted, so owner's offset still names it.
    uint8_t* count = Buffer.At(owner.OfsHeroList, Layout::WordSize);
    WriteU32LE(count, ReadU32LE(count) + 1);

    // Item keeps its default of -1; every offset is at plus the place of that part in the record.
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

// Example: a hero at 1000 with its block at 1032 spans 1032 + 24 - 1000 = 56 bytes. The shift
// makes 1001 to 1055 Gone and moves 1056 to 1000.
bool CEditor::DeleteHero(const TUnitAttr& owner, const THeroAttr& hero)
{
    if (!HoldsOwnedHero(owner, hero))
        return false;
    // Taken now: hero may be a holder, whose offsets the shift changes.
    const uint32_t at = hero.OfsHeroName;
    const uint32_t len = hero.OfsHeroData + Layout::HeroDataSize - at;
    // The pointer stays valid after the removal, because Remove does not move the block and the
    // count word lies before the removed bytes.
    uint8_t* count = Buffer.At(owner.OfsHeroList, Layout::WordSize);
    if (!IRV_CHECK(ReadU32LE(count) > 0, "count > 0") || Buffer.Remove(at, len) == CBuffer::npos)
        return Refuse();
    Shift(at, -int32_t(len), len);
    WriteU32LE(count, ReadU32LE(count) - 1);
    return true;
}

// Only the name and data bits matter; no other bit changes the text. The result is an empty string
// when neither is set.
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
    // The three bits index the table directly: name 1, image 2, data 4. For example, 5 gives "Hero
    // name and data changed". ChangedOther is masked out.
    return texts[changed & (ChangedName | ChangedImage | ChangedData)];
}
