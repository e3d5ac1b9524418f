/*
 * Tests how the walker loads one side of a save. LoadSide finds the side by its name and lists
 * every unit and hero through a MemLister. ParseUnit and ParseHero reread single records at a
 * buffer offset. The expected lists come from the savebuilder model and from the offsets that
 * Build reports in Built.Sides. Each built SideAt indexes its units in the same order as UnitsOf.
 * A fault table pairs deformed saves with the LoadSide result they should give and with how many
 * units stay listed.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "asserts.h"
#include "irvlse.h"
#include "memlister.h"

namespace sb = savebuilder;

namespace
{
// Gives one char per 16-bit unit, so it matches a listed name only while every unit stays at or
// below 0xFF.
std::string Latin1(const sb::Text& t)
{
    return std::string(t.Units.begin(), t.Units.end());
}

std::vector<const sb::Unit*> UnitsOf(const sb::Side& side)
{
    std::vector<const sb::Unit*> all;
    for (const sb::Unit& u : side.List1)
        all.push_back(&u);
    for (const sb::Unit& u : side.List2)
        all.push_back(&u);
    return all;
}

// Gives Sides.size() for an unknown name. Callers index with the result directly, so only names
// present in the save are passed.
size_t SideIndex(const sb::Save& save, const char* name)
{
    for (size_t i = 0; i < save.Sides.size(); ++i)
        if (Latin1(save.Sides[i].Name) == name)
            return i;
    return save.Sides.size();
}

// The lists a correct walk of one side gives: units in file order, heroes
// in name order (stable for equal names).
void ExpectSideListed(const LoadedSave& f, const sb::Save& save, size_t side)
{
    // These pointers point into save, which must outlive this call.
    const std::vector<const sb::Unit*> units = UnitsOf(save.Sides[side]);
    const sb::SideAt& at = f.Built.Sides[side];
    // ASSERT rather than EXPECT, so the indexed loop below never reads past Lists.Units.
    ASSERT_EQ(f.Lists.Units.size(), units.size());
    std::vector<MemEntry> heroes;
    for (size_t i = 0; i < units.size(); ++i)
    {
        // Each listed unit pairs its model name with the offset of its name record in the built
        // data.
        EXPECT_EQ(f.Lists.Units[i], (MemEntry{Latin1(units[i]->Name), at.Units[i].Name}));
        for (size_t h = 0; h < units[i]->Heroes.size(); ++h)
            heroes.push_back({Latin1(units[i]->Heroes[h].Name), at.Units[i].Heroes[h].Name});
    }
    std::stable_sort(heroes.begin(), heroes.end(), [](const MemEntry& a, const MemEntry& b) {
        return strcasecmp(a.Name.c_str(), b.Name.c_str()) < 0;
    });
    EXPECT_EQ(f.Lists.Heroes, heroes);
}

// Each side gets a fresh LoadedSave. A side walk is expected to list no types and to fire no
// assertion.
TEST(SideWalk, ListsBothSidesOfASmallSave)
{
    const sb::Save save = sb::SmallSave();
    for (const char* side : {"Axis", "Allied"})
    {
        SCOPED_TRACE(side);
        AssertCatcher asserts;
        LoadedSave f(save);
        ASSERT_EQ(f.Walker.LoadSide(side), 0);
        ExpectSideListed(f, save, SideIndex(save, side));
        EXPECT_TRUE(f.Lists.Types.empty());
        EXPECT_EQ(asserts.Count(), 0u);
    }
}

// Positions the buffer at each listed unit's name and parses it again with index i. Afterwards the
// buffer must sit at the unit's end and the lists must be unchanged.
TEST(SideWalk, ParseUnitAndHeroRereadListedRecords)
{
    const sb::Save save = sb::SmallSave();
    LoadedSave f(save);
    ASSERT_EQ(f.Walker.LoadSide("Axis"), 0);
    const sb::SideAt& at = f.Built.Sides[SideIndex(save, "Axis")];
    const MemLister before = f.Lists;
    for (size_t i = 0; i < at.Units.size(); ++i)
    {
        const sb::UnitAt& u = at.Units[i];
        TUnitAttr unit;
        f.Buffer.SetOfs(u.Name);
        ASSERT_TRUE(f.Walker.ParseUnit(&unit, long(i)));
        EXPECT_EQ(unit.Item, int32_t(i));
        EXPECT_EQ(unit.OfsTypeId, 0u);
        ExpectUnitAt(unit, u);
        EXPECT_EQ(f.Buffer.GetOfs(), u.End);
        if (u.Heroes.empty())
        {
            // With no heroes, the tail starts right after the 4-byte hero list field.
            EXPECT_EQ(unit.OfsUnitTail, unit.OfsHeroList + 4);
        }

        for (const sb::HeroAt& h : u.Heroes)
        {
            THeroAttr hero;
            f.Buffer.SetOfs(h.Name);
            // The index 3 passed in comes back in hero.Item, and the hero records its owner's name
            // offset.
            ASSERT_TRUE(f.Walker.ParseHero(unit, &hero, 3));
            EXPECT_EQ(hero.Item, 3);
            EXPECT_EQ(hero.OfsUnitName, u.Name);
            ExpectHeroAt(hero, h);
        }
    }
    // Compared against the copy taken before, so rereading must list nothing.
    EXPECT_EQ(f.Lists.Units, before.Units);
    EXPECT_EQ(f.Lists.Heroes, before.Heroes);
}

TEST(SideWalk, HeroOfAListedOwnerIsNotListedAgain)
{
    const sb::Save save = sb::SmallSave();
    LoadedSave f(save);
    const sb::SideAt& at = f.Built.Sides[SideIndex(save, "Axis")];
    const auto withHeroes = std::find_if(at.Units.begin(), at.Units.end(),
                                         [](const sb::UnitAt& u) { return !u.Heroes.empty(); });
    ASSERT_NE(withHeroes, at.Units.end());
    TUnitAttr owner;
    // An owner whose Item is 0 counts as already listed. Parsing its first hero with -1 must leave
    // Item at -1 and add no list entry.
    owner.Item = 0;
    owner.OfsUnitName = withHeroes->Name;
    THeroAttr hero;
    f.Buffer.SetOfs(withHeroes->Heroes[0].Name);
    ASSERT_TRUE(f.Walker.ParseHero(owner, &hero, -1));
    EXPECT_EQ(hero.Item, -1);
    EXPECT_TRUE(f.Lists.Heroes.empty());
}

// Records the order of the listing calls.
class OrderLister : public MemLister
{
public:
    long ListUnit(const char* name, uint32_t ofs) override
    {
        Calls.push_back(std::string("unit ") + name);
        return MemLister::ListUnit(name, ofs);
    }
    long ListHero(const char* name, uint32_t ofs) override
    {
        Calls.push_back(std::string("hero ") + name);
        return MemLister::ListHero(name, ofs);
    }
    std::vector<std::string> Calls;
};

// Each unit's heroes are listed in file order before the unit itself (zed, Bob, amy, then Alpha),
// while the final Heroes list ends up sorted.
TEST(SideWalk, HeroesEnterBeforeTheirUnitAndInNameOrder)
{
    sb::Save save;
    save.Types = {sb::MakeType(0, "Wehrmacht Inf")};
    sb::Side axis;
    sb::Unit a("Alpha", 0);
    a.Heroes = {sb::MakeHero("zed"), sb::MakeHero("Bob"), sb::MakeHero("amy")};
    sb::Unit b("Beta", 0);
    b.Heroes = {sb::MakeHero("Bob")};
    axis.List1 = {a};
    axis.List2 = {b};
    save.Sides = {axis};
    const sb::Built built = sb::Build(save);

    // Built by hand instead of through LoadedSave, so OrderLister can take the lister's place.
    CBuffer buffer;
    LoadBytes(buffer, built.Data);
    OrderLister lists;
    CWalker walker(buffer, lists);
    ASSERT_EQ(walker.LoadSide("Axis"), 0);
    EXPECT_EQ(lists.Calls, (std::vector<std::string>{"hero zed", "hero Bob", "hero amy", "unit Alpha",
                                                     "hero Bob", "unit Beta"}));
    const sb::UnitAt& ua = built.Sides[0].Units[0];
    const sb::UnitAt& ub = built.Sides[0].Units[1];
    EXPECT_EQ(lists.Heroes, (std::vector<MemEntry>{{"amy", ua.Heroes[2].Name}, {"Bob", ua.Heroes[1].Name},
                                                   {"Bob", ub.Heroes[0].Name}, {"zed", ua.Heroes[0].Name}}));
}

// Adds the type "Wehrmacht Inf" with id 0 beside the one side.
sb::Save OneSide(sb::Side side)
{
    sb::Save save;
    save.Types = {sb::MakeType(0, "Wehrmacht Inf")};
    save.Sides = {std::move(side)};
    return save;
}

// Builds three units: two in List1 (one with a hero, one with texts including an empty one) and
// one in List2. A full walk therefore lists 3.
sb::Side SideWithUnits(const char* name)
{
    sb::Side side;
    side.Name = name;
    sb::Unit u1("Grenadiers", 0);
    u1.Heroes = {sb::MakeHero("Hans", "hans.png", {1, 2, 3, -1, 0, 1})};
    sb::Unit u2("Pioneers", 0);
    u2.FirstTexts = {"one", "two"};
    u2.SecondTexts = {""};
    side.List1 = {u1, u2};
    side.List2 = {sb::Unit("Reserve", 0)};
    return side;
}

// Expected follows the table below: 0 when the side is found and walked, 1 when the name is not
// found, and -1 when the name is found but the walk fails.
struct SideFault
{
    const char* What;
    sb::Save Save;
    const char* Side;
    int Expected;
    size_t Units;     // entries left in the Units list
};

std::vector<SideFault> SideFaults()
{
    std::vector<SideFault> cases;
    cases.push_back({"well-formed", OneSide(SideWithUnits("Axis")), "Axis", 0, 3});
    cases.push_back({"no Axis", OneSide(SideWithUnits("Allied")), "Axis", 1, 0});
    cases.push_back({"Allied", OneSide(SideWithUnits("Allied")), "Allied", 0, 3});
    // "Allies" is accepted when "Allied" is asked for, but no such fallback exists for "Axis"
    // (next-but-one case).
    cases.push_back({"Allies for Allied", OneSide(SideWithUnits("Allies")), "Allied", 0, 3});
    cases.push_back({"no Allied nor Allies", OneSide(SideWithUnits("Axis")), "Allied", 1, 0});
    cases.push_back({"no fallback for Axis", OneSide(SideWithUnits("Axes")), "Axis", 1, 0});

    sb::Side alliesConfirmAllied = SideWithUnits("Allies");
    alliesConfirmAllied.Confirm = sb::Text("Allied");
    // A side named "Allies" whose confirming record reads "Allied" is found and then fails.
    cases.push_back({"Allies confirmed by Allied", OneSide(alliesConfirmAllied), "Allied", -1, 0});

    sb::Side noRepeat = SideWithUnits("Axis");
    noRepeat.RepeatName = false;
    noRepeat.Confirm = sb::Text("Other");
    cases.push_back({"no second occurrence", OneSide(noRepeat), "Axis", -1, 0});

    sb::Side wrongConfirm = SideWithUnits("Axis");
    wrongConfirm.Confirm = sb::Text("AXIS");
    // The confirming record is compared exactly, so "AXIS" does not confirm "Axis".
    cases.push_back({"record after it not the name", OneSide(wrongConfirm), "Axis", -1, 0});

    for (uint32_t k : {1u, 2u, 5u})
    {
        sb::Side filler = SideWithUnits("Axis");
        filler.FillerWords = k;
        cases.push_back({"filler words before the first unit", OneSide(filler), "Axis", 0, 3});
    }

    sb::Save odd = OneSide(SideWithUnits("Axis"));
    // Five zero bytes in front move every record to an odd offset.
    odd.Before = sb::Zeros(5);
    cases.push_back({"records at odd offsets", odd, "Axis", 0, 3});

    sb::Side strange = SideWithUnits("Axis");
    strange.List1[0].Second = sb::Text::FromUnits({0x01, 0x0400});
    strange.List1[0].FirstTexts = {sb::Text::FromUnits({'a'}, 0x0909)};
    strange.List1[0].Heroes[0].Third = sb::Text::FromUnits({0x1F});
    cases.push_back({"control characters stepped over", OneSide(strange), "Axis", 0, 3});

    sb::Side heroesPast = SideWithUnits("Axis");
    // The override is on Reserve, the third unit. The first two stay listed and the failing unit
    // does not.
    heroesPast.List2[0].HeroCountOverride = 4;
    cases.push_back({"hero count past the end", OneSide(heroesPast), "Axis", -1, 2});

    sb::Side unitsPast = SideWithUnits("Axis");
    // All three real units are listed before the huge List2 count runs the walk past the end.
    unitsPast.Count2Override = 0x7FFFFFFF;
    cases.push_back({"unit count past the end", OneSide(unitsPast), "Axis", -1, 3});

    sb::Side textsPast = SideWithUnits("Axis");
    textsPast.List1[1].FirstTexts.push_back(sb::Text("x"));
    textsPast.List1[1].FirstTexts.back().LenOverride = 0x80000000u;   // 2 * Len + 6 wraps to 6
    // The overflow is in Pioneers, the second unit, so only Grenadiers stays listed.
    cases.push_back({"text length that wraps", OneSide(textsPast), "Axis", -1, 1});

    sb::Save ends = OneSide(SideWithUnits("Axis"));
    ends.After.clear();
    // A walk needs a byte after its last record, so a unit that ends the file fails and is not
    // listed: only 2 of 3 remain.
    cases.push_back({"last unit ends the file", ends, "Axis", -1, 2});

    // No well-formed text after the gap: the scan runs to the end.
    sb::Side empty = SideWithUnits("Axis");
    empty.List1.clear();
    empty.List2.clear();
    cases.push_back({"no unit at all", OneSide(empty), "Axis", -1, 0});

    return cases;
}

// Only successful cases get the full comparison and the no-assertion check. The heroes check
// covers found-but-empty and not-found rows.
TEST(SideWalk, FaultTable)
{
    for (const SideFault& c : SideFaults())
    {
        AssertCatcher asserts;
        LoadedSave f(c.Save);
        EXPECT_EQ(f.Walker.LoadSide(c.Side), c.Expected) << c.What;
        EXPECT_EQ(f.Lists.Units.size(), c.Units) << c.What;
        if (c.Expected == 0)
        {
            EXPECT_EQ(asserts.Count(), 0u) << c.What;
            ExpectSideListed(f, c.Save, 0);
        }
        if (c.Expected >= 0 && c.Units == 0)
        {
            EXPECT_TRUE(f.Lists.Heroes.empty()) << c.What;
        }
    }
}

TEST(SideWalk, CountIsReadFromTheGapWhenTheFirstUnitFollowsIt)
{
    sb::Save save = OneSide(SideWithUnits("Axis"));
    save.Sides[0].Gap.fill(0xEE);
    LoadedSave f(save);
    // Confirms the layout first: the 4-byte count ends exactly where the first unit's name begins.
    // Filling the gap with 0xEE then shows the walk takes its count from there.
    EXPECT_EQ(f.Built.Sides[0].Count1 + 4, f.Built.Sides[0].Units[0].Name);
    ASSERT_EQ(f.Walker.LoadSide("Axis"), 0);
    EXPECT_EQ(f.Lists.Units.size(), 3u);
}

TEST(SideWalk, AFailedUnitIsNotHandedOut)
{
    AssertCatcher asserts;
    sb::Save save = OneSide(SideWithUnits("Axis"));
    save.After.clear();
    LoadedSave f(save);
    TUnitAttr unit;
    // 77 is a sentinel. A failed parse must leave the output record untouched.
    unit.OfsUnitName = 77;
    f.Buffer.SetOfs(f.Built.Sides[0].Units[2].Name);
    EXPECT_FALSE(f.Walker.ParseUnit(&unit, 2));
    EXPECT_EQ(unit.OfsUnitName, 77u);
    // Units[2] ends the file because After is cleared, so the only assertion expected is the
    // bounds check.
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"Ofs + ofs < Len"});
}
}
