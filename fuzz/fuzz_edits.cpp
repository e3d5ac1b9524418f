// Scripts of edits on arbitrary saves. The input is a short script followed by
// the save's bytes (editscript.h). Each step does what a user can make the
// program do: show any type, unit or hero in its dialog, apply a type, unit or
// hero edit with names of 0 to 511 characters (or none: the text is left
// alone) and new blocks, create a hero on any unit, delete any listed hero,
// switch sides.
// Offsets are held where the program holds them: the three lists, the three
// dialogs' records and the dialogs' own lists.
//
// After every edit, against what is computed here from the bytes and the
// records taken before it (with a reading of the layout of its own, and the
// records that it writes made by the save builder, which does not use the
// model either):
// - the buffer holds exactly the bytes the edit implies;
// - every held offset moved by the rule, every held size is right;
// - every record that the edit left whole walks again, in the model and in
//   the reading here, to what it was, moved;
// - an edit fails only where the computation here says that it must.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "editscript.h"
#include "fuzzcommon.h"
#include "irvlse.h"
#include "memlister.h"
#include "savebuilder.h"

namespace
{
using Bytes = std::vector<uint8_t>;
using editscript::Op;
using editscript::Step;
using editscript::TextOf;

template <class T>
bool Same(const T& a, const T& b)
{
    static_assert(std::has_unique_object_representations_v<T>, "compared bytewise");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// ---------------------------------------------------------------------------
// The layout, read here on its own.

uint32_t U32(const Bytes& b, uint64_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

void PutU32(Bytes& b, uint64_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

bool Inside(const Bytes& b, uint32_t ofs, uint64_t len)
{
    return ofs <= b.size() && len <= b.size() - ofs;
}

// A text of size bytes at ofs, its length field saying so.
bool TextHolds(const Bytes& b, uint32_t ofs, uint32_t size)
{
    return size >= 6 && Inside(b, ofs, size) && 2 * uint64_t(U32(b, ofs)) + 6 == size;
}

// The text record of a Latin-1 string.
Bytes Encode(const std::string& s)
{
    return savebuilder::Text(s).Encode();
}

// What a dialog shows of the text at ofs.
std::string Shown(const Bytes& b, uint32_t ofs)
{
    std::string s;
    if (!Inside(b, ofs, 4))
        return s;
    const uint32_t len = std::min<uint32_t>(U32(b, ofs), 255);
    for (uint32_t i = 0; i < len && Inside(b, ofs, 4 + 2 * uint64_t(i) + 2); ++i)
    {
        const char c = char(b[ofs + 4 + 2 * uint64_t(i)]);
        if (!c)
            break;
        s += c;
    }
    return s;
}

// The pieces a walk reads or steps over, in order: texts (stepped over by
// their own length), counts (read) and bytes it does not read.
enum TokKind : uint8_t { TText, TOpaque, TCount, THeroCount };

struct Tok
{
    uint32_t Start, Len;
    TokKind Kind;
    bool operator==(const Tok& o) const { return Start == o.Start && Len == o.Len && Kind == o.Kind; }
};

struct Shape
{
    std::vector<Tok> Toks;
    std::vector<std::pair<uint32_t, uint32_t>> Heroes;   // a unit's hero records, [start, end)

    uint32_t Start() const { return Toks.front().Start; }
    uint32_t End() const { return Toks.back().Start + Toks.back().Len; }
    bool operator==(const Shape& o) const { return Toks == o.Toks && Heroes == o.Heroes; }
};

enum class Kind { Type, Unit, Hero };

// The record of this kind at ofs, as a walk goes over it; false when it does
// not lie whole in the file with a byte after it (a walk's last step must
// land on a byte).
bool Tokenize(const Bytes& b, Kind kind, uint32_t ofs, Shape& s)
{
    s = Shape();
    uint64_t c = ofs;
    const auto put = [&](uint64_t len, TokKind k) {
        if (c + len > b.size())
            return false;
        s.Toks.push_back({uint32_t(c), uint32_t(len), k});
        c += len;
        return true;
    };
    const auto text = [&] { return c + 4 <= b.size() && put(2 * uint64_t(U32(b, c)) + 6, TText); };
    const auto count = [&](TokKind k, uint32_t& n) {
        if (c + 4 > b.size())
            return false;
        n = U32(b, c);
        return put(4, k);
    };
    const auto texts = [&] {
        uint32_t n = 0;
        if (!count(TCount, n))
            return false;
        for (uint32_t i = 0; i < n; ++i)
            if (!text())
                return false;
        return true;
    };
    const auto hero = [&] { return text() && text() && put(8, TOpaque) && text() && put(24, TOpaque); };

    bool ok = false;
    switch (kind)
    {
    case Kind::Type:
        ok = put(4, TOpaque) && text() && text() && text() && put(100, TOpaque) && text() && put(16, TOpaque);
        break;
    case Kind::Hero:
        ok = hero();
        break;
    case Kind::Unit:
    {
        uint32_t heroes = 0;
        ok = text() && text() && put(209, TOpaque) && texts() && put(12, TOpaque) && count(THeroCount, heroes);
        for (uint32_t i = 0; ok && i < heroes; ++i)
        {
            const uint32_t start = uint32_t(c);
            ok = hero();
            if (ok)
                s.Heroes.push_back({start, uint32_t(c)});
        }
        ok = ok && put(9, TOpaque) && texts() && put(20, TOpaque);
        break;
    }
    }
    return ok && c < b.size();
}

TTypeAttr TypeFields(const Shape& s, long item)
{
    TTypeAttr a;
    a.Item = int32_t(item);
    a.OfsTypeId = s.Toks[0].Start;
    a.OfsTypeName = s.Toks[1].Start;
    a.LenTypeName = s.Toks[1].Len;
    a.OfsDescription = s.Toks[2].Start;
    a.LenDescription = s.Toks[2].Len;
    a.OfsSeries = s.Toks[3].Start;
    a.LenSeries = s.Toks[3].Len;
    a.OfsTypeData = s.Toks[4].Start;
    a.OfsImageName = s.Toks[5].Start;
    a.LenImageName = s.Toks[5].Len;
    return a;
}

size_t HeroCountTok(const Shape& s)
{
    for (size_t i = 0; i < s.Toks.size(); ++i)
        if (s.Toks[i].Kind == THeroCount)
            return i;
    return s.Toks.size();
}

// The nine bytes after the last hero.
size_t TailTok(const Shape& s)
{
    return HeroCountTok(s) + 1 + 5 * s.Heroes.size();
}

TUnitAttr UnitFields(const Shape& s, long item)
{
    TUnitAttr a;
    a.Item = int32_t(item);
    a.OfsUnitName = s.Toks[0].Start;
    a.LenUnitName = s.Toks[0].Len;
    a.OfsUnitData = s.Toks[2].Start;
    a.OfsHeroList = s.Toks[HeroCountTok(s)].Start;
    a.OfsUnitTail = s.Toks[TailTok(s)].Start;
    return a;
}

THeroAttr HeroFields(const Shape& s, long item, uint32_t owner)
{
    THeroAttr a;
    a.Item = int32_t(item);
    a.OfsUnitName = owner;
    a.OfsHeroName = s.Toks[0].Start;
    a.LenHeroName = s.Toks[0].Len;
    a.OfsImageName = s.Toks[1].Start;
    a.LenImageName = s.Toks[1].Len;
    a.OfsHeroData = s.Toks[4].Start;
    return a;
}

// ---------------------------------------------------------------------------
// What an edit does to the bytes, one change after another.

struct Change
{
    enum What { Replace, Write, Create, Delete } Kind;
    uint32_t Pos;       // where bytes are replaced, written, inserted or removed
    uint32_t Old, New;  // sizes before and after (Write: equal; Create: Old 0; Delete: New 0)
    uint32_t Count = 0; // Create and Delete: the owner's hero count, before the change
    uint32_t LenName = 0, LenImage = 0;   // Create: the new hero's two texts
};

// An offset that names nothing: it pointed inside bytes an edit took out.
constexpr uint32_t Gone = 0xFFFFFFFFu;

// Where ofs is after delta bytes went in at pos or out from pos on, of which
// the cut bytes from pos on were taken out.
uint32_t Moved(uint32_t ofs, uint32_t pos, int64_t delta, uint64_t cut = 0)
{
    if (ofs == Gone || (ofs > pos && ofs < pos + cut))
        return Gone;
    return ofs > pos ? uint32_t(int64_t(ofs) + delta) : ofs;
}

bool Overlaps(const Shape& s, uint64_t pos, uint64_t len)
{
    return pos < s.End() && pos + len > s.Start();
}

void ShiftShape(Shape& s, uint32_t pos, int64_t delta)
{
    for (Tok& t : s.Toks)
        t.Start = Moved(t.Start, pos, delta);
    for (auto& h : s.Heroes)
        h = {Moved(h.first, pos, delta), Moved(h.second, pos, delta)};
}

// Carries the shape through one change: false when the change cuts into the
// record other than by replacing a text it steps over, writing bytes it does
// not read, or (as its owner) adding a hero at its tail or taking one away.
bool Carry(Shape& s, const Change& c)
{
    const int64_t delta = int64_t(c.New) - int64_t(c.Old);
    switch (c.Kind)
    {
    case Change::Replace:
    {
        Tok* hit = nullptr;
        if (Overlaps(s, c.Pos, c.Old))
        {
            for (Tok& t : s.Toks)
                if (t.Start == c.Pos && t.Kind == TText && t.Len == c.Old)
                    hit = &t;
            if (!hit)
                return false;
        }
        ShiftShape(s, c.Pos, delta);
        if (hit)
            hit->Len = c.New;
        return true;
    }
    case Change::Write:
        if (!Overlaps(s, c.Pos, c.Old))
            return true;
        return std::any_of(s.Toks.begin(), s.Toks.end(), [&](const Tok& t) {
            return t.Kind == TOpaque && t.Start <= c.Pos && uint64_t(c.Pos) + c.Old <= uint64_t(t.Start) + t.Len;
        });
    case Change::Create:
    {
        const size_t hc = HeroCountTok(s), tail = TailTok(s);
        if (hc < s.Toks.size() && s.Toks[hc].Start == c.Count && tail < s.Toks.size() &&
            s.Toks[tail].Start == c.Pos)
        {
            for (Tok& t : s.Toks)
                if (t.Start >= c.Pos)
                    t.Start += c.New;
            uint32_t at = c.Pos;
            const Tok added[] = {{at, c.LenName, TText},
                                 {at + c.LenName, c.LenImage, TText},
                                 {at + c.LenName + c.LenImage, 8, TOpaque},
                                 {at + c.LenName + c.LenImage + 8, 6, TText},
                                 {at + c.New - 24, 24, TOpaque}};
            s.Toks.insert(s.Toks.begin() + long(tail), std::begin(added), std::end(added));
            s.Heroes.push_back({at, at + c.New});
            return true;
        }
        if (Overlaps(s, c.Count, 4) || (c.Pos >= s.Start() && c.Pos < s.End()))
            return false;
        ShiftShape(s, c.Pos, delta);
        return true;
    }
    case Change::Delete:
    {
        const size_t hc = HeroCountTok(s);
        const auto gone = std::find(s.Heroes.begin(), s.Heroes.end(), std::make_pair(c.Pos, c.Pos + c.Old));
        if (hc < s.Toks.size() && s.Toks[hc].Start == c.Count && gone != s.Heroes.end())
        {
            s.Heroes.erase(gone);
            s.Toks.erase(std::remove_if(s.Toks.begin(), s.Toks.end(),
                                        [&](const Tok& t) { return t.Start >= c.Pos && t.Start < c.Pos + c.Old; }),
                         s.Toks.end());
            ShiftShape(s, c.Pos, delta);
            return true;
        }
        if (Overlaps(s, c.Count, 4) || Overlaps(s, c.Pos, c.Old))
            return false;
        ShiftShape(s, c.Pos, delta);
        return true;
    }
    }
    return false;
}

// Every offset the program holds, as values.
struct Holdings
{
    std::vector<uint32_t> Lists[5];   // Types, Units, Heroes, type dialog's units, unit dialog's heroes
    TTypeAttr Type;
    TUnitAttr Unit;
    THeroAttr Hero;

    bool operator==(const Holdings& o) const
    {
        for (int i = 0; i < 5; ++i)
            if (Lists[i] != o.Lists[i])
                return false;
        return Same(Type, o.Type) && Same(Unit, o.Unit) && Same(Hero, o.Hero);
    }

    void Shift(uint32_t pos, int64_t delta, uint32_t cut)
    {
        for (auto& list : Lists)
            for (uint32_t& v : list)
                v = Moved(v, pos, delta, cut);
        for (uint32_t* f : {&Type.OfsTypeId, &Type.OfsTypeName, &Type.OfsDescription, &Type.OfsSeries,
                            &Type.OfsTypeData, &Type.OfsImageName, &Unit.OfsTypeId, &Unit.OfsUnitName,
                            &Unit.OfsUnitData, &Unit.OfsHeroList, &Unit.OfsUnitTail, &Hero.OfsUnitName,
                            &Hero.OfsHeroName, &Hero.OfsImageName, &Hero.OfsHeroData})
            *f = Moved(*f, pos, delta, cut);
    }

    // The text at pos is now size bytes.
    void Resize(uint32_t pos, uint32_t size)
    {
        const std::pair<uint32_t*, uint32_t*> texts[] = {
            {&Type.OfsTypeName, &Type.LenTypeName}, {&Type.OfsDescription, &Type.LenDescription},
            {&Type.OfsSeries, &Type.LenSeries},     {&Type.OfsImageName, &Type.LenImageName},
            {&Unit.OfsUnitName, &Unit.LenUnitName}, {&Hero.OfsHeroName, &Hero.LenHeroName},
            {&Hero.OfsImageName, &Hero.LenImageName}};
        for (const auto& [ofs, len] : texts)
            if (*ofs == pos)
                *len = size;
    }
};

// An edit computed from the bytes and holdings before it.
struct Expected
{
    Bytes B;
    Holdings H;
    std::vector<Change> Changes;
    bool Ok = true;          // the edit must be done (false: it must do nothing)
    unsigned Changed = 0;
    THeroAttr Made;

    Expected(Bytes bytes, Holdings holdings) : B(std::move(bytes)), H(std::move(holdings)) {}

    bool Replace(uint32_t* ofs, uint32_t* size, const std::optional<std::string>& text)
    {
        if (!text || !TextHolds(B, *ofs, *size))
            return false;
        const Bytes full = Encode(*text);
        if (full.size() == *size && std::equal(full.begin(), full.end(), B.begin() + *ofs))
            return false;
        const Bytes record = Encode(text->substr(0, 255));
        const uint32_t pos = *ofs, old = *size, now = uint32_t(record.size());
        B.erase(B.begin() + pos, B.begin() + pos + old);
        B.insert(B.begin() + pos, record.begin(), record.end());
        Changes.push_back({Change::Replace, pos, old, now});
        H.Shift(pos, int64_t(now) - int64_t(old), old);
        H.Resize(pos, now);
        return true;
    }

    bool Write(uint32_t ofs, const uint8_t* bytes, uint32_t len)
    {
        if (!Inside(B, ofs, len) || std::equal(bytes, bytes + len, B.begin() + ofs))
            return false;
        std::copy(bytes, bytes + len, B.begin() + ofs);
        Changes.push_back({Change::Write, ofs, len, len});
        return true;
    }

    // Each part starts at or after the end of the one before; none is Gone
    // (the file never reaches that far).
    static bool Ordered(std::initializer_list<std::pair<uint32_t, uint32_t>> parts)
    {
        uint64_t end = 0;
        for (const auto& [ofs, size] : parts)
        {
            if (ofs == Gone || ofs < end)
                return false;
            end = uint64_t(ofs) + size;
        }
        return true;
    }

    bool HoldsUnit(const TUnitAttr& a) const
    {
        return Ordered({{a.OfsUnitName, a.LenUnitName}, {a.OfsUnitData, 209}, {a.OfsHeroList, 4},
                        {a.OfsUnitTail, 0}}) &&
               TextHolds(B, a.OfsUnitName, a.LenUnitName) && Inside(B, a.OfsUnitData, 209) &&
               Inside(B, a.OfsHeroList, 4) && Inside(B, a.OfsUnitTail, 0);
    }

    bool HoldsHero(const THeroAttr& a) const
    {
        return Ordered({{a.OfsHeroName, a.LenHeroName}, {a.OfsImageName, a.LenImageName}, {a.OfsHeroData, 24}}) &&
               TextHolds(B, a.OfsHeroName, a.LenHeroName) && TextHolds(B, a.OfsImageName, a.LenImageName) &&
               Inside(B, a.OfsHeroData, 24);
    }

    void ApplyType(const std::optional<std::string> (&t)[4], uint32_t id, const TTypeData& data)
    {
        TTypeAttr& a = H.Type;
        Ok = Ordered({{a.OfsTypeId, 4}, {a.OfsTypeName, a.LenTypeName}, {a.OfsDescription, a.LenDescription},
                      {a.OfsSeries, a.LenSeries}, {a.OfsTypeData, 100}, {a.OfsImageName, a.LenImageName}}) &&
             Inside(B, a.OfsTypeId, 4) && TextHolds(B, a.OfsTypeName, a.LenTypeName) &&
             TextHolds(B, a.OfsDescription, a.LenDescription) && TextHolds(B, a.OfsSeries, a.LenSeries) &&
             Inside(B, a.OfsTypeData, 100) && TextHolds(B, a.OfsImageName, a.LenImageName);
        if (!Ok)
            return;
        if (Replace(&a.OfsImageName, &a.LenImageName, t[3]))
            Changed |= ChangedImage;
        if (Write(a.OfsTypeData, data.Bytes, 100))
            Changed |= ChangedData;
        if (Replace(&a.OfsSeries, &a.LenSeries, t[2]))
            Changed |= ChangedOther;
        if (Replace(&a.OfsDescription, &a.LenDescription, t[1]))
            Changed |= ChangedOther;
        if (Replace(&a.OfsTypeName, &a.LenTypeName, t[0]))
            Changed |= ChangedName;
        uint8_t le[4];
        for (int i = 0; i < 4; ++i)
            le[i] = uint8_t(id >> (8 * i));
        if (Write(a.OfsTypeId, le, 4))
            Changed |= ChangedOther;
    }

    void ApplyUnit(const std::optional<std::string>& name, const TUnitData& data)
    {
        TUnitAttr& a = H.Unit;
        Ok = HoldsUnit(a);
        if (!Ok)
            return;
        if (Write(a.OfsUnitData, data.Bytes, 209))
            Changed |= ChangedData;
        if (Replace(&a.OfsUnitName, &a.LenUnitName, name))
            Changed |= ChangedName;
    }

    // Both whole, and all of the hero's record inside the owner's hero list.
    bool HoldsOwnedHero(const TUnitAttr& owner, const THeroAttr& hero) const
    {
        return HoldsUnit(owner) && HoldsHero(hero) && uint64_t(owner.OfsHeroList) + 4 <= hero.OfsHeroName &&
               hero.OfsHeroName < hero.OfsHeroData && uint64_t(hero.OfsHeroData) + 24 <= owner.OfsUnitTail;
    }

    void ApplyHero(const TUnitAttr& owner, const std::optional<std::string>& name,
                   const std::optional<std::string>& image, const THeroData& data)
    {
        THeroAttr& a = H.Hero;
        Ok = HoldsOwnedHero(owner, a);
        if (!Ok)
            return;
        if (Write(a.OfsHeroData, data.Bytes, 24))
            Changed |= ChangedData;
        if (Replace(&a.OfsImageName, &a.LenImageName, image))
            Changed |= ChangedImage;
        if (Replace(&a.OfsHeroName, &a.LenHeroName, name))
            Changed |= ChangedName;
    }

    // A hero record inserted at the owner's tail, the owner's count one more.
    void CreateHero(const TUnitAttr& owner, const std::string& name, const std::string& image,
                    const THeroData& data)
    {
        Ok = HoldsUnit(owner);
        if (!Ok)
            return;
        const Bytes block(data.Bytes, data.Bytes + 24);
        std::array<int32_t, 6> mods;
        for (size_t i = 0; i < mods.size(); ++i)
            mods[i] = int32_t(U32(block, 4 * i));
        const savebuilder::Hero made = savebuilder::MakeHero(name.substr(0, 255), image.substr(0, 255), mods);
        const Bytes record = made.Encode();
        const uint32_t lenName = made.Name.Size(), lenImage = made.Image.Size();

        const uint32_t at = owner.OfsUnitTail, len = uint32_t(record.size());
        B.insert(B.begin() + at, record.begin(), record.end());
        H.Shift(at, len, 0);
        if (H.Unit.OfsUnitName == owner.OfsUnitName)
            H.Unit.OfsUnitTail = at + len;
        const uint32_t count = Moved(owner.OfsHeroList, at, len);
        PutU32(B, count, U32(B, count) + 1);
        Changes.push_back({Change::Create, at, 0, len, owner.OfsHeroList, lenName, lenImage});

        Made = THeroAttr();
        Made.OfsUnitName = owner.OfsUnitName;
        Made.OfsHeroName = at;
        Made.LenHeroName = lenName;
        Made.OfsImageName = at + lenName;
        Made.LenImageName = lenImage;
        Made.OfsHeroData = at + len - 24;
    }

    // The hero record taken out of the owner's hero list, the count one less.
    void DeleteHero(const TUnitAttr& owner, const THeroAttr& hero)
    {
        Ok = HoldsOwnedHero(owner, hero) && U32(B, owner.OfsHeroList) > 0;
        if (!Ok)
            return;
        const uint32_t pos = hero.OfsHeroName, len = hero.OfsHeroData + 24 - pos;
        B.erase(B.begin() + pos, B.begin() + pos + len);
        H.Shift(pos, -int64_t(len), len);
        PutU32(B, owner.OfsHeroList, U32(B, owner.OfsHeroList) - 1);
        Changes.push_back({Change::Delete, pos, len, 0, owner.OfsHeroList});
    }
};

// ---------------------------------------------------------------------------
// The program's state, held as the main window and its dialogs hold it.

std::vector<size_t> FileOrder(const std::vector<MemEntry>& list)
{
    std::vector<size_t> order(list.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return list[a].Ofs < list[b].Ofs; });
    return order;
}

// A record held somewhere, as it walked before an edit.
struct Held
{
    Kind K;
    std::vector<MemEntry>* List;   // null: the dialog's record of this kind
    size_t Index;
    Shape S;
};

struct Program
{
    CBuffer Buffer;
    MemLister Lists;
    CWalker Walker{Buffer, Lists};
    std::vector<MemEntry> TypeUnits, UnitHeroes;
    EntryOffsets TypesHolder{Lists.Types}, UnitsHolder{Lists.Units}, HeroesHolder{Lists.Heroes},
        TypeUnitsHolder{TypeUnits}, UnitHeroesHolder{UnitHeroes};
    TTypeAttr TypeAttr;
    TUnitAttr UnitAttr;
    THeroAttr HeroAttr;
    uint32_t TypeId = 0;   // the type dialog's id field
    bool TypeShown = false;

    TOffsetHolders Holders()
    {
        return {&TypesHolder, &TypeAttr, &UnitsHolder, &UnitAttr, &HeroesHolder, &HeroAttr, &TypeUnitsHolder,
                &UnitHeroesHolder};
    }

    Holdings Hold() const
    {
        Holdings h;
        const std::vector<MemEntry>* lists[5] = {&Lists.Types, &Lists.Units, &Lists.Heroes, &TypeUnits, &UnitHeroes};
        for (int i = 0; i < 5; ++i)
            h.Lists[i] = Offsets(*lists[i]);
        h.Type = TypeAttr;
        h.Unit = UnitAttr;
        h.Hero = HeroAttr;
        return h;
    }

    // ---- The program's own steps around the edits.

    // The type dialog's units: CTypeDialog::FillUnitList.
    void FillUnitList()
    {
        TypeUnits.clear();
        for (size_t i = 0; i < Lists.Units.size(); ++i)
        {
            TUnitAttr unit;
            Buffer.SetOfs(Lists.Units[i].Ofs);
            if (!Walker.ParseUnit(&unit, long(i)))
                continue;
            const uint8_t* id = Buffer.At(unit.OfsUnitData + TUnitData::TypeId, 4);
            if (id && ReadU32LE(id) == TypeId)
                TypeUnits.push_back(Lists.Units[i]);
        }
    }

    // The unit dialog's heroes: CUnitDialog::FillHeroList.
    void FillHeroList()
    {
        UnitHeroes.clear();
        Buffer.SetOfs(UnitAttr.OfsHeroList);
        const uint32_t count = Buffer.ReadU32LE();
        Buffer.Skip(Layout::WordSize);
        for (uint32_t i = 0; i < count && !Buffer.Failed(); ++i)
        {
            THeroAttr hero;
            if (!Walker.ParseHero(UnitAttr, &hero, 0))
                break;
            UnitHeroes.push_back({"", hero.OfsHeroName});
        }
    }

    void ShowSide(int side)
    {
        Lists.Units.clear();
        Lists.Heroes.clear();
        Walker.LoadSide(side ? "Allied" : "Axis");
        SortNames(Lists.Types);
        SortNames(Lists.Units);
        if (TypeShown)
            FillUnitList();
        UnitAttr = TUnitAttr();
        UnitHeroes.clear();
        HeroAttr = THeroAttr();
    }

    void Open()
    {
        Walker.LoadTypes();
        ShowSide(0);
    }

    void ShowType(uint8_t sel)
    {
        if (Lists.Types.empty())
            return;
        const size_t i = FileOrder(Lists.Types)[sel % Lists.Types.size()];
        TTypeAttr type;
        Buffer.SetOfs(Lists.Types[i].Ofs);
        if (!Walker.ParseType(&type, long(i)))
            return;
        TypeAttr = type;
        TypeId = ReadU32LE(Buffer.At(type.OfsTypeId, 4));
        TypeShown = true;
        FillUnitList();
    }

    // A Units entry activated: CEditorFrame::OnItemActivated (src/app/lists.cpp).
    void ShowUnit(uint8_t sel)
    {
        if (Lists.Units.empty())
            return;
        const size_t i = FileOrder(Lists.Units)[sel % Lists.Units.size()];
        TUnitAttr unit;
        Buffer.SetOfs(Lists.Units[i].Ofs);
        if (!Walker.ParseUnit(&unit, long(i)))
            return;
        const uint8_t* data = Buffer.At(unit.OfsUnitData, TUnitData::Size);
        if (!data)
            return;
        const uint32_t id = ReadU32LE(data + TUnitData::TypeId);
        for (size_t t = Lists.Types.size(); t-- > 0;)
        {
            const uint8_t* at = Buffer.At(Lists.Types[t].Ofs, 4);
            if (at && ReadU32LE(at) == id)
            {
                unit.OfsTypeId = Lists.Types[t].Ofs;
                break;
            }
        }
        UnitAttr = unit;
        FillHeroList();
    }

    // A Heroes entry activated: CEditorFrame::OnItemActivated (src/app/lists.cpp).
    void ShowHero(uint8_t sel)
    {
        if (Lists.Heroes.empty())
            return;
        const size_t i = FileOrder(Lists.Heroes)[sel % Lists.Heroes.size()];
        const uint32_t ofs = Lists.Heroes[i].Ofs;
        // The owner: the unit whose record starts last before the hero's.
        TUnitAttr owner;
        for (size_t u = 0; u < Lists.Units.size(); ++u)
        {
            const uint32_t at = Lists.Units[u].Ofs;
            if (at < ofs && (owner.Item < 0 || at > owner.OfsUnitName))
            {
                owner.Item = int32_t(u);
                owner.OfsUnitName = at;
            }
        }
        if (owner.Item < 0)
            return;
        THeroAttr hero;
        Buffer.SetOfs(ofs);
        if (Walker.ParseHero(owner, &hero, long(i)))
            HeroAttr = hero;
    }

    // The unit that a hero edit works on: the unit dialog's, or parsed again
    // from its Units entry.
    bool FindOwner(uint32_t ofs, TUnitAttr* owner)
    {
        if (ofs == Gone)
            return false;
        if (UnitAttr.OfsUnitName == ofs)
        {
            *owner = UnitAttr;
            return true;
        }
        const auto it = std::find_if(Lists.Units.begin(), Lists.Units.end(),
                                     [&](const MemEntry& e) { return e.Ofs == ofs; });
        if (it == Lists.Units.end())
            return false;
        Buffer.SetOfs(ofs);
        return Walker.ParseUnit(owner, long(it - Lists.Units.begin()));
    }


    // ---- Checks around an edit.

    // The record of this kind at ofs, read here and walked by the model, which
    // must agree; false when it does not walk.
    bool WalkAt(const Bytes& b, Kind k, uint32_t ofs, long item, uint32_t owner, Shape& s)
    {
        const bool shaped = Tokenize(b, k, ofs, s);
        bool walked = false, same = true;
        Buffer.SetOfs(ofs);
        switch (k)
        {
        case Kind::Type:
        {
            TTypeAttr a;
            walked = Walker.ParseType(&a, item);
            same = !walked || !shaped || Same(a, TypeFields(s, item));
            break;
        }
        case Kind::Unit:
        {
            TUnitAttr a;
            walked = Walker.ParseUnit(&a, item);
            same = !walked || !shaped || Same(a, UnitFields(s, item));
            break;
        }
        case Kind::Hero:
        {
            TUnitAttr unit;
            unit.Item = 0;
            unit.OfsUnitName = owner;
            THeroAttr a;
            walked = Walker.ParseHero(unit, &a, item);
            same = !walked || !shaped || Same(a, HeroFields(s, item, owner));
            break;
        }
        }
        Require(walked == shaped, "a record walks exactly when it is read whole here");
        Require(same, "a record walks to the offsets read here");
        return walked;
    }

    static TUnitAttr Untyped(TUnitAttr a)
    {
        a.OfsTypeId = 0;
        return a;
    }

    // The dialog's record matches the shape.
    bool DialogIs(Kind k, const Shape& s) const
    {
        switch (k)
        {
        case Kind::Type: return Same(TypeFields(s, TypeAttr.Item), TypeAttr);
        case Kind::Unit: return Same(UnitFields(s, UnitAttr.Item), Untyped(UnitAttr));
        case Kind::Hero: return Same(HeroFields(s, HeroAttr.Item, HeroAttr.OfsUnitName), HeroAttr);
        }
        return false;
    }

    uint32_t DialogOfs(Kind k) const
    {
        return k == Kind::Type ? TypeAttr.OfsTypeId : k == Kind::Unit ? UnitAttr.OfsUnitName : HeroAttr.OfsHeroName;
    }

    // Every held record that walks, with its shape; a dialog's record only
    // when it is what a walk at its offset gives.
    std::vector<Held> Walkable()
    {
        std::vector<Held> held;
        const Bytes b = BufferBytes(Buffer);
        const std::pair<Kind, std::vector<MemEntry>*> lists[] = {{Kind::Type, &Lists.Types},
                                                                 {Kind::Unit, &Lists.Units},
                                                                 {Kind::Hero, &Lists.Heroes},
                                                                 {Kind::Unit, &TypeUnits},
                                                                 {Kind::Hero, &UnitHeroes}};
        for (const auto& [k, list] : lists)
            for (size_t i = 0; i < list->size(); ++i)
            {
                Held h{k, list, i, {}};
                if (WalkAt(b, k, (*list)[i].Ofs, long(i), 0, h.S))
                    held.push_back(std::move(h));
            }
        for (Kind k : {Kind::Type, Kind::Unit, Kind::Hero})
        {
            Held h{k, nullptr, 0, {}};
            const uint32_t ofs = DialogOfs(k);
            if (ofs && WalkAt(b, k, ofs, 0, HeroAttr.OfsUnitName, h.S) && DialogIs(k, h.S))
                held.push_back(std::move(h));
        }
        return held;
    }

    // After an edit: the bytes and the holdings are those computed here, and
    // every held record that the edit left whole walks as before, moved.
    void Check(const Expected& e, std::vector<Held>& held)
    {
        static const bool strict = std::getenv("IRV_FUZZ_STRICT") != nullptr;
        const Bytes b = BufferBytes(Buffer);
        Require(b == e.B, "the buffer holds the bytes the edit implies");
        Require(Hold() == e.H, "every held offset moved by the rule");
        for (Held& h : held)
        {
            const uint32_t before = h.S.Start();
            bool whole = true;
            for (const Change& c : e.Changes)
                if (!(whole = Carry(h.S, c)))
                    break;
            if (!whole)
            {
                // Without records that overlap, only the deleted hero is cut.
                const bool deleted = h.K == Kind::Hero && e.Changes.size() == 1 &&
                                     e.Changes[0].Kind == Change::Delete && e.Changes[0].Pos == before;
                if (strict && !deleted)
                    Fail("a record that overlaps no other was cut");
                continue;
            }
            const uint32_t start = h.S.Start();
            Shape now;
            Require(WalkAt(b, h.K, start, h.List ? long(h.Index) : 0, h.List ? 0 : HeroAttr.OfsUnitName, now) &&
                        now == h.S,
                    "a record the edit left whole walks as before, moved");
            if (h.List)
                Require((*h.List)[h.Index].Ofs == start, "a list entry follows its record");
            else
                Require(DialogIs(h.K, h.S), "a dialog's record follows its record");
        }
    }
};

// ---------------------------------------------------------------------------
// The steps of the script (editscript.h).

const char* CStr(const std::optional<std::string>& s)
{
    return s ? s->c_str() : nullptr;
}

// The block at ofs as a dialog holds it, with the step's two bytes changed.
template <class Block>
Block BlockOf(const Bytes& b, uint32_t ofs, const Step& step)
{
    Block d;
    if (Inside(b, ofs, Block::Size))
        d.CopyFrom(b.data() + ofs);
    d.Bytes[step.Block[0] % Block::Size] ^= step.Block[1];
    d.Bytes[step.Block[2] % Block::Size] ^= step.Block[3];
    return d;
}

void RunStep(Program& p, const Step& s)
{
    const Bytes b = BufferBytes(p.Buffer);
    switch (s.What)
    {
    case Op::ShowType:
        p.ShowType(s.Which);
        break;
    case Op::ShowUnit:
        p.ShowUnit(s.Which);
        break;
    case Op::ShowHero:
        p.ShowHero(s.Which);
        break;
    case Op::ApplyType:
    {
        const TTypeAttr& a = p.TypeAttr;
        if (!a.OfsTypeId)
            return;
        const std::optional<std::string> texts[4] = {
            TextOf(s.Texts[0], Shown(b, a.OfsTypeName)), TextOf(s.Texts[1], Shown(b, a.OfsDescription)),
            TextOf(s.Texts[2], Shown(b, a.OfsSeries)), TextOf(s.Texts[3], Shown(b, a.OfsImageName))};
        const TTypeData data = BlockOf<TTypeData>(b, a.OfsTypeData, s);
        p.TypeId = (Inside(b, a.OfsTypeId, 4) ? U32(b, a.OfsTypeId) : 0) ^ s.IdXor;
        std::vector<Held> held = p.Walkable();
        Expected e{b, p.Hold()};
        e.ApplyType(texts, p.TypeId, data);
        CEditor editor(p.Buffer, p.Holders());
        const unsigned changed = editor.ApplyType(&p.TypeAttr, p.TypeId, CStr(texts[0]), CStr(texts[1]),
                                                  CStr(texts[2]), CStr(texts[3]), data);
        Require(!editor.GrowthFailed(), "the buffer grows");
        Require(changed == e.Changed, "the type's parts changed are those that differed");
        Require(editor.Refused() == !e.Ok, "a type is refused exactly when it is not whole");
        p.Check(e, held);
        break;
    }
    case Op::ApplyUnit:
    {
        const TUnitAttr& a = p.UnitAttr;
        if (!a.OfsUnitName)
            return;
        const std::optional<std::string> name = TextOf(s.Texts[0], Shown(b, a.OfsUnitName));
        const TUnitData data = BlockOf<TUnitData>(b, a.OfsUnitData, s);
        std::vector<Held> held = p.Walkable();
        Expected e{b, p.Hold()};
        e.ApplyUnit(name, data);
        CEditor editor(p.Buffer, p.Holders());
        const unsigned changed = editor.ApplyUnit(&p.UnitAttr, CStr(name), data);
        Require(!editor.GrowthFailed(), "the buffer grows");
        Require(changed == e.Changed, "the unit's parts changed are those that differed");
        Require(editor.Refused() == !e.Ok, "a unit is refused exactly when it is not whole");
        p.Check(e, held);
        if ((changed & ChangedName) && p.TypeAttr.OfsTypeId == p.UnitAttr.OfsTypeId)
            p.FillUnitList();
        break;
    }
    case Op::ApplyHero:
    {
        const THeroAttr& a = p.HeroAttr;
        if (a.OfsHeroName)
        {
            // Written only while it lies in its owner's hero list.
            TUnitAttr owner;
            if (!p.FindOwner(a.OfsUnitName, &owner))
                return;
            const std::optional<std::string> name = TextOf(s.Texts[0], Shown(b, a.OfsHeroName));
            const std::optional<std::string> image = TextOf(s.Texts[1], Shown(b, a.OfsImageName));
            const THeroData data = BlockOf<THeroData>(b, a.OfsHeroData, s);
            std::vector<Held> held = p.Walkable();
            Expected e{b, p.Hold()};
            e.ApplyHero(owner, name, image, data);
            CEditor editor(p.Buffer, p.Holders());
            const unsigned changed = editor.ApplyHero(owner, &p.HeroAttr, CStr(name), CStr(image), data);
            Require(!editor.GrowthFailed(), "the buffer grows");
            Require(changed == e.Changed, "the hero's parts changed are those that differed");
            Require(editor.Refused() == !e.Ok, "a hero is refused exactly when it is not whole");
            p.Check(e, held);
            if ((changed & ChangedName) && p.UnitAttr.OfsUnitName == p.HeroAttr.OfsUnitName)
                p.FillHeroList();
            return;
        }
        if (!a.OfsUnitName)
            return;
        // Create mode.
        TUnitAttr owner;
        if (!p.FindOwner(a.OfsUnitName, &owner))
            return;
        const std::string name = TextOf(s.Texts[0], "").value_or("");
        const std::string image = TextOf(s.Texts[1], "").value_or("");
        const THeroData data = BlockOf<THeroData>(Bytes(), 0, s);
        std::vector<Held> held = p.Walkable();
        Expected e{b, p.Hold()};
        e.CreateHero(owner, name, image, data);
        CEditor editor(p.Buffer, p.Holders());
        THeroAttr made;
        const bool ok = editor.CreateHero(owner, name.c_str(), image.c_str(), data, &made);
        Require(!editor.GrowthFailed(), "the buffer grows");
        Require(ok == e.Ok, "a hero is created exactly when its owner lies whole in the file");
        Require(editor.Refused() == !ok, "a creation is refused exactly when it is not done");
        Require(!ok || Same(made, e.Made), "the created hero is where it was inserted");
        p.Check(e, held);
        if (!ok)
            return;
        made.Item = int32_t(p.Lists.ListHero(name.c_str(), made.OfsHeroName));
        p.HeroAttr = made;
        if (p.UnitAttr.OfsUnitName == made.OfsUnitName)
            p.FillHeroList();
        break;
    }
    case Op::StartHero:
        p.ShowUnit(s.Which);
        if (p.UnitAttr.OfsUnitName)
        {
            p.HeroAttr = THeroAttr();
            p.HeroAttr.OfsUnitName = p.UnitAttr.OfsUnitName;
        }
        break;
    case Op::DeleteHero:
    {
        if (!(s.Flags & 1))
            p.ShowHero(s.Which);
        const THeroAttr hero = p.HeroAttr;
        if (!hero.OfsHeroName)
            return;
        TUnitAttr owner;
        if (!p.FindOwner(hero.OfsUnitName, &owner))
            return;
        auto& heroes = p.Lists.Heroes;
        auto entry = heroes.end();
        if (hero.Item >= 0 && size_t(hero.Item) < heroes.size() && heroes[size_t(hero.Item)].Ofs == hero.OfsHeroName)
            entry = heroes.begin() + hero.Item;
        else
            entry = std::find_if(heroes.begin(), heroes.end(),
                                 [&](const MemEntry& m) { return m.Ofs == hero.OfsHeroName; });
        std::vector<Held> held = p.Walkable();
        Expected e{b, p.Hold()};
        e.DeleteHero(owner, hero);
        CEditor editor(p.Buffer, p.Holders());
        const bool ok = editor.DeleteHero(owner, hero);
        Require(ok == e.Ok, "a hero is deleted exactly when it lies whole in its owner's list");
        Require(editor.Refused() == !ok, "a deletion is refused exactly when it is not done");
        p.Check(e, held);
        if (!ok)
            return;
        if (entry != heroes.end())
            heroes.erase(entry);
        if (p.UnitAttr.OfsUnitName == hero.OfsUnitName)
            p.FillHeroList();
        p.HeroAttr = THeroAttr();
        break;
    }
    case Op::Side:
    case Op::Ops:
        p.ShowSide(s.Flags & 1);
        Require(BufferBytes(p.Buffer) == b, "a side switch changes no byte");
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietAsserts();
    if (size == 0)
        return 0;
    const size_t steps = editscript::StepCount(data[0]);
    const size_t script = 1 + steps * editscript::StepSize;
    if (size < script || size - script > 0xFFFF0000u)
        return 0;

    Program p;
    LoadBytes(p.Buffer, Bytes(data + script, data + size));
    p.Open();
    for (size_t i = 0; i < steps; ++i)
        RunStep(p, Step::Read(data + 1 + i * editscript::StepSize));
    return 0;
}
