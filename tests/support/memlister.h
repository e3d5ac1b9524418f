// The lists of the main window, in memory: types and units in the order
// listed, heroes kept sorted by name as the Heroes list keeps itself.
#pragma once

#include <string>
#include <vector>

#include "irvlse.h"
#include "savebuilder.h"

struct MemEntry
{
    std::string Name;
    uint32_t Ofs = 0;
    bool operator==(const MemEntry& o) const { return Name == o.Name && Ofs == o.Ofs; }
};

class MemLister : public CLister
{
public:
    long ListType(const char* name, uint32_t ofs) override;
    long ListUnit(const char* name, uint32_t ofs) override;
    long ListHero(const char* name, uint32_t ofs) override;
    void Clear();

    std::vector<MemEntry> Types, Units, Heroes;
};

// A list of entries presented as holders of offsets.
class EntryOffsets : public COffsetList
{
public:
    explicit EntryOffsets(std::vector<MemEntry>& entries) : Entries(entries) {}
    long GetOffsetCount() const override { return long(Entries.size()); }
    uint32_t GetOffset(long item) const override { return Entries[size_t(item)].Ofs; }
    void SetOffset(long item, uint32_t ofs) override { Entries[size_t(item)].Ofs = ofs; }

private:
    std::vector<MemEntry>& Entries;
};

std::vector<uint32_t> Offsets(const std::vector<MemEntry>& entries);

// Fills the buffer with exactly these bytes: a read past them leaves the block.
void LoadBytes(CBuffer& buffer, const savebuilder::Bytes& bytes);
savebuilder::Bytes BufferBytes(const CBuffer& buffer);

// A builder-made save loaded into a buffer, with the walker over in-memory lists.
struct LoadedSave
{
    savebuilder::Built Built;
    CBuffer Buffer;
    MemLister Lists;
    CWalker Walker{Buffer, Lists};

    explicit LoadedSave(const savebuilder::Save& save) : Built(savebuilder::Build(save))
    {
        LoadBytes(Buffer, Built.Data);
    }
};

// The walk finds the type table of a save cut short once the table's first
// name is whole: the shortest such cut.
inline uint32_t TypeTableFoundFrom(const savebuilder::Built& built)
{
    return built.Types[0].Name + built.Types[0].NameSize;
}

// The attribute record describes the record where the builder put it (the
// type offset of a unit and the owner of a hero are the caller's to check).
void ExpectTypeAt(const TTypeAttr& a, const savebuilder::TypeAt& t);
void ExpectUnitAt(const TUnitAttr& a, const savebuilder::UnitAt& u);
void ExpectHeroAt(const THeroAttr& a, const savebuilder::HeroAt& h);
