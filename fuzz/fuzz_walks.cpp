// Arbitrary bytes as a save: list the types and both sides, then re-read every
// listed record at its item data; then rename the first unit, give it a hero
// and take the hero away again. No crash, no read outside the buffer, no hang;
// every listed record reads again, also at its shifted offset after the edits,
// and the hero's removal gives back the bytes from before its creation.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "irvlse.h"
#include "memlister.h"

namespace
{
void IgnoreAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
}

void Require(bool ok, const char* what)
{
    if (!ok)
    {
        std::fprintf(stderr, "listed record does not read again: %s\n", what);
        std::abort();
    }
}

// Every listed record reads again at its (shifted) offset. Arbitrary bytes may
// make a type record overlap a unit, so types are checked before any edit only.
void RequireListed(CBuffer& buffer, CWalker& walker, const MemLister& lists, bool types)
{
    for (size_t i = 0; types && i < lists.Types.size(); ++i)
    {
        TTypeAttr attr;
        buffer.SetOfs(lists.Types[i].Ofs);
        Require(walker.ParseType(&attr, long(i)), "type");
    }
    for (size_t i = 0; i < lists.Units.size(); ++i)
    {
        TUnitAttr unit;
        buffer.SetOfs(lists.Units[i].Ofs);
        Require(walker.ParseUnit(&unit, long(i)) && unit.OfsUnitName == lists.Units[i].Ofs, "unit");
    }
    TUnitAttr owner;
    owner.Item = 0;
    for (size_t i = 0; i < lists.Heroes.size(); ++i)
    {
        THeroAttr hero;
        buffer.SetOfs(lists.Heroes[i].Ofs);
        Require(walker.ParseHero(owner, &hero, long(i)) && hero.OfsHeroName == lists.Heroes[i].Ofs, "hero");
    }
}

void EditFirstUnit(CBuffer& buffer, CWalker& walker, MemLister& lists, const uint8_t* data, size_t size)
{
    TUnitAttr unit;
    buffer.SetOfs(lists.Units[0].Ofs);
    Require(walker.ParseUnit(&unit, 0), "unit to edit");

    EntryOffsets types(lists.Types), units(lists.Units), heroes(lists.Heroes);
    TOffsetHolders holders;
    holders.Types = &types;
    holders.Units = &units;
    holders.UnitAttr = &unit;
    holders.Heroes = &heroes;
    CEditor editor(buffer, holders);

    // A name and modifiers from the input's first bytes.
    const std::string name = "Zz" + std::to_string(size % 1000);
    TUnitData block;
    block.CopyFrom(buffer.At(unit.OfsUnitData, Layout::UnitDataSize));
    block.Bytes[size % Layout::UnitDataSize] ^= 0x5A;
    editor.ApplyUnit(&unit, name.c_str(), block);
    RequireListed(buffer, walker, lists, false);

    const savebuilder::Bytes before(buffer.GetPtr(), buffer.GetPtr() + buffer.GetLen());
    THeroData mods;
    for (size_t i = 0; i < Layout::HeroDataSize && i < size; ++i)
        mods.Bytes[i] = data[i];
    THeroAttr hero;
    Require(editor.CreateHero(unit, "New hero", "new.png", mods, &hero), "hero creation");
    RequireListed(buffer, walker, lists, false);
    Require(editor.DeleteHero(unit, hero), "hero deletion");
    Require(before == savebuilder::Bytes(buffer.GetPtr(), buffer.GetPtr() + buffer.GetLen()), "bytes after deletion");
    RequireListed(buffer, walker, lists, false);
}

void SortNames(std::vector<MemEntry>& list)
{
    std::sort(list.begin(), list.end(), [](const MemEntry& a, const MemEntry& b) {
        const int c = CompareNatural(a.Name.c_str(), b.Name.c_str());
        return c != 0 ? c < 0 : a.Ofs < b.Ofs;
    });
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (wxSetAssertHandler(IgnoreAssert), true);
    (void)quiet;
    if (size > 0xFFFFFFF0u)
        return 0;

    CBuffer buffer;
    LoadBytes(buffer, savebuilder::Bytes(data, data + size));
    MemLister lists;
    CWalker walker(buffer, lists);

    walker.LoadTypes();
    RequireListed(buffer, walker, lists, true);
    SortNames(lists.Types);

    for (const char* side : {"Axis", "Allied"})
    {
        lists.Units.clear();
        lists.Heroes.clear();
        walker.LoadSide(side);
        RequireListed(buffer, walker, lists, false);
        if (!lists.Units.empty())
            EditFirstUnit(buffer, walker, lists, data, size);
        SortNames(lists.Units);
    }
    return 0;
}
