// Arbitrary bytes as a save: list the types and both sides, then re-read every
// listed record at its item data. No crash, no read outside the buffer, no
// hang, and every record that was listed reads again.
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
    for (size_t i = 0; i < lists.Types.size(); ++i)
    {
        TTypeAttr attr;
        buffer.SetOfs(lists.Types[i].Ofs);
        Require(walker.ParseType(&attr, long(i)) && attr.OfsTypeId == lists.Types[i].Ofs, "type");
    }
    SortNames(lists.Types);

    for (const char* side : {"Axis", "Allied"})
    {
        lists.Units.clear();
        lists.Heroes.clear();
        walker.LoadSide(side);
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
        SortNames(lists.Units);
    }
    return 0;
}
