// The save-file model: the loaded file as a byte buffer, its text records,
// the fixed blocks of type, unit and hero records, where each record lies, and
// the walks that find and list them. wxBase only: no window, no control.
//
// Failures: every bound of the buffer is a toolkit debug assertion that names
// its condition and never ends the program. A failed bound puts the buffer in
// a failed state: every later cursor step does nothing until the next
// `SetOfs`, which starts a new walk. The walks return their result (`bool`
// true for success, or the int codes of `LoadTypes` and `LoadSide`) and fill
// the attribute record they are given only when the whole record was walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <wx/string.h>

// ---------------------------------------------------------------------------
// Little-endian reads and writes at any byte address.

inline uint16_t ReadU16LE(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

inline uint32_t ReadU32LE(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline int32_t ReadI32LE(const uint8_t* p)
{
    return int32_t(ReadU32LE(p));
}

inline void WriteU16LE(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void WriteU32LE(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

inline void WriteI32LE(uint8_t* p, int32_t v)
{
    WriteU32LE(p, uint32_t(v));
}

// ---------------------------------------------------------------------------
// The file's layout, in one place.

namespace Layout
{
// Text record: u32 length, that many u16 units, a u16 terminator.
constexpr uint32_t TextHeader = 4;
constexpr uint32_t TextOverhead = 6;   // header and terminator
constexpr uint32_t TextMaxLen = 255;   // longest well-formed text

// Type record: u32 id, name, description, series, block, image name, tail.
constexpr uint32_t TypeIdSize = 4;
constexpr uint32_t TypeDataSize = 100;
constexpr uint32_t TypeTailSize = 16;
constexpr const char* FirstTypeName = "Wehrmacht Inf";

// Unit record: name, second text, block, text list, three words, hero list,
// nine bytes, text list, five words.
constexpr uint32_t UnitDataSize = 209;
constexpr uint32_t UnitMidWords = 3;
constexpr uint32_t UnitTailBytes = 9;
constexpr uint32_t UnitEndWords = 5;

// Hero record: name, image name, eight bytes, third text, block.
constexpr uint32_t HeroGapSize = 8;
constexpr uint32_t HeroDataSize = 24;

// Side section: bytes stepped over after its texts before the unit scan.
constexpr uint32_t SideGapSize = 55;
constexpr uint32_t WordSize = 4;
} // namespace Layout

// ---------------------------------------------------------------------------
// Text records. A `TTextData` pointer is a view onto bytes where a record
// lies (any byte offset); only `rTextData` has room for a whole record.

struct TTextData
{
    uint8_t LenLE[4];
    uint8_t TextLE[2 * (Layout::TextMaxLen + 1)];

    uint32_t Len() const { return ReadU32LE(LenLE); }
    uint16_t Unit(uint32_t i) const { return ReadU16LE(TextLE + 2 * size_t(i)); }
    // 2 * Len + 6, in 32-bit arithmetic like the file's own sizes.
    uint32_t Size() const { return 2 * Len() + Layout::TextOverhead; }

    static const TTextData* View(const uint8_t* p) { return reinterpret_cast<const TTextData*>(p); }
};

static_assert(sizeof(TTextData) == 4 + 2 * 256, "text record storage");

// Size of a record with `len` characters, without 32-bit wrap.
inline uint64_t TextSize64(uint32_t len)
{
    return 2 * uint64_t(len) + Layout::TextOverhead;
}

// -1 when not well-formed, else its character count. The whole record must
// lie in readable memory.
int CheckText(const TTextData* text);
// false when the record holds exactly `s`, true when it differs.
bool CompareText(const TTextData* text, const char* s);
// Latin-1 string in one of two static buffers used in turn. A record of 256 or
// more characters asserts and gives its first 255.
const char* TextToAnsi(const TTextData* text);
// The string as a record in the one static record. A string of 256 or more
// characters asserts and gives its first 255.
const TTextData* AnsiToText(const char* s);
// Returns the record at *p and moves *p past it.
const TTextData* NextText(const TTextData** p);

// The file's texts are Latin-1: conversions at the boundary with the toolkit's
// strings. A character beyond Latin-1 becomes '?'.
wxString AnsiToString(const char* s);
std::string StringToAnsi(const wxString& s);

// ---------------------------------------------------------------------------
// The loaded file.

class CBuffer
{
public:
    // Returned by Insert and Remove when nothing was done.
    static constexpr uint32_t npos = 0xFFFFFFFFu;

    // The largest block asked of the heap: a larger one is refused as the
    // heap refuses one. Tests lower it to make a growth fail.
    static uint32_t BlockLimit;

    explicit CBuffer(uint32_t size = 0);
    ~CBuffer();
    CBuffer(const CBuffer&) = delete;
    CBuffer& operator=(const CBuffer&) = delete;

    // Resizes the block (bytes up to the smaller size survive), cursor to 0.
    // When the block cannot be had, the old one is released and the buffer is
    // left empty with a null Ptr, which the caller tests.
    CBuffer& SetSize(uint32_t size);

    // First record equal to the pattern (terminator included) at or after the
    // cursor; moves the cursor there. Null when none, or for an empty pattern.
    const uint8_t* FindText(const TTextData* pattern);
    // 0 when the record at the cursor would reach past the end, else CheckText.
    int CheckTextAtOfs() const;

    // Inserts len bytes at ofs (at most Len); returns ofs + len, or npos when
    // the block cannot grow. The cursor does not change.
    uint32_t Insert(uint32_t ofs, uint32_t len, const void* bytes);
    // Removes len bytes at ofs; returns ofs, or npos when they are not all in
    // the file. The block is not shrunk; the cursor does not change.
    uint32_t Remove(uint32_t ofs, uint32_t len);

    // Cursor steps. SetOfs starts a walk: it clears the failed state first.
    CBuffer& SetOfs(uint32_t ofs);   // ofs <= Len
    CBuffer& Back(uint32_t ofs);     // ofs <= Ofs
    CBuffer& Skip(uint32_t ofs);     // Ofs + ofs < Len: the cursor stays on a byte

    // Reads at the cursor, failing the walk when the bytes are not all there.
    uint32_t ReadU32LE();            // the u32 at the cursor, cursor unchanged
    uint32_t TextSizeAtOfs();        // size of the record at the cursor, which must fit
    bool SkipText();                 // steps over the record at the cursor
    // Notes where the record at the cursor lies and steps over it.
    bool TakeText(uint32_t& ofs, uint32_t& size);

    uint8_t* Cur() const { return Ptr + Ofs; }
    uint8_t* End() const { return Ptr + Len; }
    // Address of a kept offset; null when ofs < Len fails.
    uint8_t* At(uint32_t ofs);
    // Address of len bytes at ofs; null unless all of them lie in the file.
    uint8_t* At(uint32_t ofs, uint32_t len);

    bool Failed() const { return Fail; }
    explicit operator bool() const { return !Fail; }

    uint8_t* GetPtr() const { return Ptr; }
    uint32_t GetLen() const { return Len; }
    uint32_t GetOfs() const { return Ofs; }
    // Bytes from the cursor to the end.
    uint32_t Left() const { return Ofs <= Len ? Len - Ofs : 0; }

private:
    // Marks the walk failed; the check that failed has reported itself.
    bool Stop() { Fail = true; return false; }

    uint8_t* Ptr = nullptr;
    uint32_t Len = 0;
    uint32_t Cap = 0;    // size of the block: Remove does not shrink it
    uint32_t Ofs = 0;
    bool Fail = false;
};

// ---------------------------------------------------------------------------
// Fixed blocks, kept as the file's bytes and copied whole: bytes that are not
// interpreted keep their values through every edit.

template <uint32_t N>
struct TBlock
{
    uint8_t Bytes[N] = {};

    static constexpr uint32_t Size = N;
    int32_t Get(uint32_t ofs) const { return ReadI32LE(Bytes + ofs); }
    void Set(uint32_t ofs, int32_t v) { WriteI32LE(Bytes + ofs, v); }
    void* Ptr(uint32_t ofs) { return Bytes + ofs; }
    void CopyFrom(const uint8_t* p) { std::memcpy(Bytes, p, N); }
    void CopyTo(uint8_t* p) const { std::memcpy(p, Bytes, N); }
    bool Equals(const uint8_t* p) const { return std::memcmp(Bytes, p, N) == 0; }
};

// 25 signed 32-bit words; byte offsets of the shown ones.
struct TTypeData : TBlock<Layout::TypeDataSize>
{
    enum Word : uint32_t
    {
        Cost = 12, MaxAmmo = 20, MaxFuel = 24, MoveType = 28, Movement = 32,
        Spotting = 36, Range = 40, Initiative = 44, SoftAttack = 48, HardAttack = 52,
        AirAttack = 56, NavalAttack = 60, GroundDefence = 64, AirDefence = 68,
        CloseDefence = 72, RateOfFire = 76, FirstDate = 92, LastDate = 96
    };
};

// 209 bytes with 32-bit fields at unaligned byte offsets.
struct TUnitData : TBlock<Layout::UnitDataSize>
{
    enum Field : uint32_t
    {
        TypeId = 12, Strength = 35, MaxStrength = 39, Suppression = 43, Experience = 51,
        Entrenchment = 59, Fuel = 67, Ammo = 71, Kills = 81, Losses = 85
    };
};

// Six signed modifiers; default-constructed all zero.
struct THeroData : TBlock<Layout::HeroDataSize>
{
    enum Modifier : uint32_t
    {
        Attack = 0, Defence = 4, Initiative = 8, Movement = 12, Spotting = 16, Range = 20
    };
};

static_assert(sizeof(TTypeData) == 100 && sizeof(TUnitData) == 209 && sizeof(THeroData) == 24,
              "blocks are the file's bytes");

// ---------------------------------------------------------------------------
// Where one record lies in the buffer. Offsets are byte offsets, sizes record
// sizes in bytes; Item is the record's list index, -1 for none.

struct TTypeAttr
{
    int32_t Item = -1;
    uint32_t OfsTypeId = 0;
    uint32_t OfsTypeName = 0;
    uint32_t LenTypeName = 0;
    uint32_t OfsDescription = 0;
    uint32_t LenDescription = 0;
    uint32_t OfsSeries = 0;
    uint32_t LenSeries = 0;
    uint32_t OfsTypeData = 0;
    uint32_t OfsImageName = 0;
    uint32_t LenImageName = 0;
};

struct TUnitAttr
{
    int32_t Item = -1;
    uint32_t OfsTypeId = 0;     // the walk leaves 0; the caller that knows the type fills it
    uint32_t OfsUnitName = 0;
    uint32_t LenUnitName = 0;
    uint32_t OfsUnitData = 0;
    uint32_t OfsHeroList = 0;
    uint32_t OfsUnitTail = 0;   // just after the last hero: where a new one goes
};

struct THeroAttr
{
    int32_t Item = -1;
    uint32_t OfsUnitName = 0;
    uint32_t OfsHeroName = 0;   // 0 while a hero is being created
    uint32_t LenHeroName = 0;
    uint32_t OfsImageName = 0;
    uint32_t LenImageName = 0;
    uint32_t OfsHeroData = 0;
};

// ---------------------------------------------------------------------------
// The lists the walks fill. Each call adds one entry with its text and item
// data (the record's offset) and returns the entry's index. Types and units
// go at the end; a hero goes where a list sorted by text puts it.

class CLister
{
public:
    virtual ~CLister() = default;
    virtual long ListType(const char* name, uint32_t ofs) = 0;
    virtual long ListUnit(const char* name, uint32_t ofs) = 0;
    virtual long ListHero(const char* name, uint32_t ofs) = 0;
};

// The walks over one buffer, listing into one lister. Each starts at the
// buffer's cursor, except LoadTypes and LoadSide, which search from 0.
class CWalker
{
public:
    CWalker(CBuffer& buffer, CLister& lister) : Buffer(buffer), Lister(lister) {}

    // 0 when the type table was found and walked, 1 when there is none (no
    // first type's name, or a word other than 0 before it), -1 when a bound
    // failed on the way: the types walked before stay listed.
    int LoadTypes();
    bool ParseTypeList();
    // item < 0 lists the type; item >= 0 re-reads a listed one.
    bool ParseType(TTypeAttr* attr, long item);

    // 0 when both unit lists were walked, 1 when the side's name is nowhere in
    // the file, -1 for a malformed section or a failed walk. "Allied" falls
    // back to "Allies".
    int LoadSide(const char* side);
    bool ParseUnitList();
    // item < 0 lists the unit and its heroes; item >= 0 re-reads a listed one.
    bool ParseUnit(TUnitAttr* attr, long item);
    bool SkipTextList();
    bool SkipText();
    bool ParseHeroList(const TUnitAttr& owner);
    // Lists the hero only when item < 0 and the owner is being listed.
    bool ParseHero(const TUnitAttr& owner, THeroAttr* hero, long item);

private:
    // A counted list at the cursor: reads the u32 count, steps over it and
    // walks each element until one fails.
    template <class WalkOne>
    bool WalkList(WalkOne walkOne)
    {
        const uint32_t count = Buffer.ReadU32LE();
        Buffer.Skip(Layout::WordSize);
        for (uint32_t i = 0; i < count && !Buffer.Failed(); ++i)
            walkOne();
        return !Buffer.Failed();
    }

    CBuffer& Buffer;
    CLister& Lister;
};

// ---------------------------------------------------------------------------
// Edits. Every offset the program stores (list item data, the dialogs'
// attribute records) is presented to the model as a holder, so that one rule
// shifts them all after bytes are inserted or removed.

// A list whose entries carry buffer offsets as item data.
class COffsetList
{
public:
    virtual ~COffsetList() = default;
    virtual long GetOffsetCount() const = 0;
    virtual uint32_t GetOffset(long item) const = 0;
    virtual void SetOffset(long item, uint32_t ofs) = 0;
};

// Every holder of offsets, in the order they are shifted. Any may be null.
struct TOffsetHolders
{
    COffsetList* Types = nullptr;
    TTypeAttr* TypeAttr = nullptr;      // the type dialog's record
    COffsetList* Units = nullptr;
    TUnitAttr* UnitAttr = nullptr;      // the unit dialog's record
    COffsetList* Heroes = nullptr;
    THeroAttr* HeroAttr = nullptr;      // the hero dialog's record
    COffsetList* TypeUnits = nullptr;   // the type dialog's own units list
    COffsetList* UnitHeroes = nullptr;  // the unit dialog's own heroes list
};

// delta bytes were inserted at pos (delta > 0) or removed from pos on: every
// offset greater than pos moves by delta, modulo 2^32; pos itself and 0 stay.
// The Cut bytes from pos on were taken out (removed, or replaced by others):
// an offset that pointed inside them names nothing any more and becomes Gone,
// which no later shift moves and no buffer holds.
struct TShift
{
    static constexpr uint32_t Gone = 0xFFFFFFFFu;

    uint32_t Pos;
    int32_t Delta;
    uint32_t Cut = 0;

    uint32_t operator()(uint32_t ofs) const
    {
        if (ofs == Gone || (ofs > Pos && ofs - Pos < Cut))
            return Gone;
        return ofs > Pos ? ofs + uint32_t(Delta) : ofs;
    }
};

// cut as for TShift; bytes removed (delta < 0) are cut whatever it says.
void AdjustOffsets(const TOffsetHolders& holders, uint32_t pos, int32_t delta, uint32_t cut = 0);

// A held record is whole when no part of it is Gone and its parts follow one
// another in the record's order without overlapping, the last ending inside
// a buffer of len bytes. Quiet: a record that an edit took apart is no fault
// of the program.
bool IsWhole(const TTypeAttr& attr, uint32_t len);
bool IsWhole(const TUnitAttr& attr, uint32_t len);
bool IsWhole(const THeroAttr& attr, uint32_t len);
// The text record at ofs is now size bytes: every record that holds that
// text's offset takes the new size.
void ResizeText(const TOffsetHolders& holders, uint32_t ofs, uint32_t size);

// Parts an apply wrote.
enum EChanged : unsigned
{
    ChangedNothing = 0,
    ChangedName = 1,
    ChangedImage = 2,
    ChangedData = 4,
    ChangedOther = 8    // a type's description, series or id
};

// The edits of one buffer. Each first checks that the record it was given is
// whole: no part of it was cut by an earlier edit (Gone), its parts lie in
// their order inside the buffer, a hero inside its owner's hero list; then
// that each text's length gives the size held for it (that check reports
// through an assertion). A record that fails either is refused: nothing is
// written.
//
// The record an apply is given is kept right like every holder: its offsets
// are shifted and the sizes of replaced texts updated, whether or not it is
// one of the holders (a holder given itself moves once). A null text leaves
// that text record as it is.
class CEditor
{
public:
    CEditor(CBuffer& buffer, const TOffsetHolders& holders) : Buffer(buffer), Holders(holders) {}

    // IsWhole, then each text's size checked with an assertion.
    bool HoldsType(const TTypeAttr& attr);
    bool HoldsUnit(const TUnitAttr& attr);
    bool HoldsHero(const THeroAttr& attr);

    // Copies the block over the bytes at ofs when they differ.
    template <uint32_t N>
    bool WriteBlock(uint32_t ofs, const TBlock<N>& block)
    {
        uint8_t* p = Buffer.At(ofs, N);
        if (!p || block.Equals(p))
            return false;
        block.CopyTo(p);
        return true;
    }

    // Write the parts that differ, from the end of the record towards its
    // start. Return the EChanged bits.
    unsigned ApplyType(TTypeAttr* attr, uint32_t typeId, const char* name, const char* description,
                       const char* series, const char* image, const TTypeData& data);
    unsigned ApplyUnit(TUnitAttr* attr, const char* name, const TUnitData& data);
    // The hero must lie whole inside its owner's hero list.
    unsigned ApplyHero(const TUnitAttr& owner, THeroAttr* attr, const char* name, const char* image,
                       const THeroData& data);

    // Appends a hero record to the owner's hero list and counts it; fills
    // hero with where it lies (Item -1). The unit dialog's record, when it
    // holds the owner, ends after the new hero again.
    bool CreateHero(const TUnitAttr& owner, const char* name, const char* image,
                    const THeroData& data, THeroAttr* hero);
    // Removes the hero record, which must lie whole inside the owner's hero
    // list, and uncounts it.
    bool DeleteHero(const TUnitAttr& owner, const THeroAttr& hero);

    // True once an edit of this editor found that the buffer could not grow:
    // the text or hero it would have inserted is not in the file.
    bool GrowthFailed() const { return NoRoom; }
    // True once an edit of this editor was refused for a record that is not
    // whole: it wrote nothing.
    bool Refused() const { return NotWhole; }

private:
    bool HoldsText(uint32_t ofs, uint32_t size);
    // HoldsUnit, HoldsHero, and the hero's whole record inside the owner's
    // hero list.
    bool HoldsOwnedHero(const TUnitAttr& owner, const THeroAttr& hero);
    // Replaces the text record of size bytes at ofs by text and shifts every
    // offset; size takes the new record's size. False when text is null or
    // equal, or when the new record cannot be inserted (nothing changed).
    bool ReplaceText(uint32_t ofs, uint32_t& size, const char* text);
    // Every holder, and the record being applied when it is none of them.
    void Shift(uint32_t pos, int32_t delta, uint32_t cut);
    // Notes a refusal; false.
    bool Refuse() { NotWhole = true; return false; }

    CBuffer& Buffer;
    TOffsetHolders Holders;
    TOffsetHolders Applied;   // the record of the apply under way, unless a holder
    bool NoRoom = false;
    bool NotWhole = false;
};

// The status texts of the unit and hero applies, by their EChanged bits.
const char* UnitChangeText(unsigned changed);
const char* HeroChangeText(unsigned changed);

// ---------------------------------------------------------------------------
// Natural order: numbers by value, letters without case, some separators
// ignored. Only the sign of the result means anything.

int CompareNatural(const char* a, const char* b);
int CompareNaturalStrings(const wxString& a, const wxString& b);
