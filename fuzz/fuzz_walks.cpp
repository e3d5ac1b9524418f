// Arbitrary bytes as a save: list the types and both sides, then re-read every
// listed record at its item data; then rename the first unit, give it a hero
// and take the hero away again. No crash, no read outside the buffer, no hang;
// every listed record reads again, also at its shifted offset after the edits,
// and the hero's removal gives back the bytes from before its creation.
// The text search and the name comparison agree with their plain versions:
// the search for records taken from the input and for the listed names, the
// comparison on the listed names and on names cut from the input.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "fuzzcommon.h"
#include "irvlse.h"
#include "memlister.h"
#include "plainmodel.h"

namespace
{
// Every listed record reads again at its (shifted) offset. Arbitrary bytes may
// make a type record overlap a unit, so types are checked before any edit only.
void RequireListed(CBuffer& buffer, CWalker& walker, const MemLister& lists, bool types)
{
    for (size_t i = 0; types && i < lists.Types.size(); ++i)
    {
        TTypeAttr attr;
        buffer.SetOfs(lists.Types[i].Ofs);
        Require(walker.ParseType(&attr, long(i)), "a listed type reads again");
    }
    for (size_t i = 0; i < lists.Units.size(); ++i)
    {
        TUnitAttr unit;
        buffer.SetOfs(lists.Units[i].Ofs);
        Require(walker.ParseUnit(&unit, long(i)) && unit.OfsUnitName == lists.Units[i].Ofs,
                "a listed unit reads again");
    }
    TUnitAttr owner;
    owner.Item = 0;
    for (size_t i = 0; i < lists.Heroes.size(); ++i)
    {
        THeroAttr hero;
        buffer.SetOfs(lists.Heroes[i].Ofs);
        Require(walker.ParseHero(owner, &hero, long(i)) && hero.OfsHeroName == lists.Heroes[i].Ofs,
                "a listed hero reads again");
    }
}

void EditFirstUnit(CBuffer& buffer, CWalker& walker, MemLister& lists, const uint8_t* data, size_t size)
{
    TUnitAttr unit;
    buffer.SetOfs(lists.Units[0].Ofs);
    Require(walker.ParseUnit(&unit, 0), "the unit to edit reads");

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

    const savebuilder::Bytes before = BufferBytes(buffer);
    THeroData mods;
    for (size_t i = 0; i < Layout::HeroDataSize && i < size; ++i)
        mods.Bytes[i] = data[i];
    THeroAttr hero;
    Require(editor.CreateHero(unit, "New hero", "new.png", mods, &hero), "the hero is created");
    RequireListed(buffer, walker, lists, false);
    Require(editor.DeleteHero(unit, hero), "the hero is deleted");
    Require(before == BufferBytes(buffer), "the deletion gives back the bytes from before the creation");
    RequireListed(buffer, walker, lists, false);
}

// The search in the unedited input from `start` for the record in `pattern`
// (a block of exactly its size) finds what the plain search finds and moves
// the cursor only then.
void CheckFind(CBuffer& buffer, const std::vector<uint8_t>& pattern, uint32_t start)
{
    const size_t size = buffer.GetLen();
    if (pattern.size() < Layout::TextOverhead || start > size)
        return;
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[pattern.size()]);
    std::copy(pattern.begin(), pattern.end(), exact.get());
    const TTextData* text = TTextData::View(exact.get());

    buffer.SetOfs(start);
    const uint8_t* found = buffer.FindText(text);
    const long expected = plain::FindText(buffer.GetPtr(), size, start, text);
    Require((found ? long(found - buffer.GetPtr()) : -1) == expected,
            "the text search finds what the plain one does");
    Require(buffer.GetOfs() == (expected < 0 ? start : uint32_t(expected)),
            "the text search leaves the cursor where the plain one says");
}

// `buffer` holds the input, unedited.
void CheckFinds(CBuffer& buffer, const uint8_t* data, size_t size, const MemLister& lists)
{
    // Records that lie in the input: at a few offsets that the input names,
    // the bytes there taken as a record of the length found there, with a
    // length cut down to a few characters and a terminator 0 put in.
    for (size_t i = 0; i + 1 < size && i < 8; i += 2)
    {
        const size_t at = (size_t(data[i]) << 8 | data[i + 1]) % size;
        const uint32_t len = at + 4 <= size ? ReadU32LE(data + at) : 0;
        for (const uint32_t use : {len, 1 + len % 5})
        {
            const size_t recordSize = 2 * size_t(use) + Layout::TextOverhead;
            if (use == 0 || use > Layout::TextMaxLen || at + recordSize > size)
                continue;
            std::vector<uint8_t> pattern(data + at, data + at + recordSize);
            WriteU32LE(pattern.data(), use);
            if (use != len)
                pattern[recordSize - 2] = pattern[recordSize - 1] = 0;
            for (const size_t start : {size_t(0), at, at + 1, size_t(data[i]) % size, size})
                CheckFind(buffer, pattern, uint32_t(start));
        }
    }
    // The listed names as the walks search for names.
    for (const std::vector<MemEntry>* list : {&lists.Types, &lists.Units, &lists.Heroes})
    {
        for (size_t i = 0; i < list->size() && i < 4; ++i)
        {
            const TTextData* text = AnsiToText((*list)[i].Name.c_str());
            const uint8_t* record = reinterpret_cast<const uint8_t*>(text);
            const std::vector<uint8_t> pattern(record, record + text->Size());
            CheckFind(buffer, pattern, 0);
            CheckFind(buffer, pattern, (*list)[i].Ofs + 1);
        }
    }
}

// Each name in a block of exactly its own size: a read past its terminator
// leaves the block.
void CheckCompare(const std::string& a, const std::string& b)
{
    const std::unique_ptr<char[]> x(new char[a.size() + 1]), y(new char[b.size() + 1]);
    std::copy(a.c_str(), a.c_str() + a.size() + 1, x.get());
    std::copy(b.c_str(), b.c_str() + b.size() + 1, y.get());
    Require(plain::Sign(CompareNatural(x.get(), y.get())) == plain::Sign(plain::CompareNatural(x.get(), y.get())),
            "the name comparison agrees with the plain one");
}

void CheckCompares(const uint8_t* data, size_t size, const MemLister& lists)
{
    std::vector<std::string> names;
    for (const std::vector<MemEntry>* list : {&lists.Types, &lists.Units, &lists.Heroes})
    {
        for (size_t i = 0; i < list->size() && i < 16; ++i)
            names.push_back((*list)[i].Name);
    }
    // Two names cut from the input at its first 0 bytes.
    const uint8_t* end = data + std::min<size_t>(size, 512);
    const uint8_t* p = data;
    for (int n = 0; n < 2; ++n)
    {
        const uint8_t* q = std::find(p, end, 0);
        names.emplace_back(p, q);
        p = q == end ? q : q + 1;
    }
    for (size_t i = 0; i < names.size(); ++i)
    {
        for (size_t j = i; j < names.size() && j < i + 8; ++j)
        {
            CheckCompare(names[i], names[j]);
            CheckCompare(names[j], names[i]);
        }
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietAsserts();
    if (size > 0xFFFFFFF0u)
        return 0;

    CBuffer buffer;
    LoadBytes(buffer, savebuilder::Bytes(data, data + size));
    MemLister lists;
    CWalker walker(buffer, lists);

    walker.LoadTypes();
    RequireListed(buffer, walker, lists, true);

    const char* const sides[] = {"Axis", "Allied"};
    for (const char* side : sides)
    {
        lists.Units.clear();
        lists.Heroes.clear();
        walker.LoadSide(side);
        RequireListed(buffer, walker, lists, false);
        if (side == sides[0])
        {
            // Before any edit, with the types in file order.
            CheckFinds(buffer, data, size, lists);
            CheckCompares(data, size, lists);
            SortNames(lists.Types);
        }
        if (!lists.Units.empty())
            EditFirstUnit(buffer, walker, lists, data, size);
        SortNames(lists.Units);
    }
    return 0;
}
