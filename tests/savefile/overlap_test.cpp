// Saves whose records overlap: the walks list them, but an edit that takes
// out bytes another record's offsets pointed into leaves that record Gone,
// and nothing is written through it afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "asserts.h"
#include "irvlse.h"
#include "memlister.h"

namespace sb = savebuilder;

namespace
{
// SideInsideAnImage loaded as the main window holds it: the type dialog holds
// the type whose image name holds the Axis side, the unit dialog the side's
// first unit, the hero dialog that unit's first hero.
struct Overlap : ::testing::Test
{
    sb::Nested N = sb::SideInsideAnImage();
    LoadedSave Loaded{N.Outer};
    EntryOffsets TypesHolder{Loaded.Lists.Types}, UnitsHolder{Loaded.Lists.Units}, HeroesHolder{Loaded.Lists.Heroes};
    TTypeAttr TypeAttr;
    TUnitAttr UnitAttr;
    THeroAttr HeroAttr;
    TOffsetHolders Holders{&TypesHolder, &TypeAttr, &UnitsHolder, &UnitAttr, &HeroesHolder, &HeroAttr};

    void SetUp() override
    {
        CWalker& w = Loaded.Walker;
        ASSERT_EQ(w.LoadTypes(), 0);
        ASSERT_EQ(w.LoadSide("Axis"), 0);
        ASSERT_EQ(Loaded.Lists.Units.size(), N.Axis.Units.size());
        Loaded.Buffer.SetOfs(Loaded.Lists.Types.back().Ofs);
        ASSERT_TRUE(w.ParseType(&TypeAttr, long(Loaded.Lists.Types.size() - 1)));
        const sb::UnitAt& unit = N.Axis.Units[0];
        Loaded.Buffer.SetOfs(unit.Name);
        ASSERT_TRUE(w.ParseUnit(&UnitAttr, 0));
        ExpectUnitAt(UnitAttr, unit);
        Loaded.Buffer.SetOfs(unit.Heroes[0].Name);
        ASSERT_TRUE(w.ParseHero(UnitAttr, &HeroAttr, 0));
        // The whole side lies inside the type's image name.
        ASSERT_GT(unit.Name, TypeAttr.OfsImageName);
        ASSERT_LT(N.Axis.Units.back().End, TypeAttr.OfsImageName + TypeAttr.LenImageName);
    }

    CEditor Editor() { return CEditor(Loaded.Buffer, Holders); }
    sb::Bytes Bytes() const { return BufferBytes(Loaded.Buffer); }

    // The type dialog applies a shorter image name and longer texts: the
    // bytes that held the side are gone.
    void ApplyShorterImage()
    {
        CEditor editor = Editor();
        TTypeData data;
        data.CopyFrom(Loaded.Buffer.At(TypeAttr.OfsTypeData, TTypeData::Size));
        const unsigned changed = editor.ApplyType(&TypeAttr, 77, "A much longer type name than before",
                                                  "A much longer description", "A longer series", "x.png", data);
        ASSERT_EQ(changed, unsigned(ChangedImage | ChangedName | ChangedOther));
        ASSERT_FALSE(editor.Refused());
    }
};
}

TEST_F(Overlap, EveryOffsetIntoTheRemovedBytesIsGone)
{
    ApplyShorterImage();
    EXPECT_EQ(Offsets(Loaded.Lists.Units), std::vector<uint32_t>(N.Axis.Units.size(), TShift::Gone));
    EXPECT_EQ(Offsets(Loaded.Lists.Heroes), std::vector<uint32_t>(Loaded.Lists.Heroes.size(), TShift::Gone));
    for (uint32_t ofs : {UnitAttr.OfsUnitName, UnitAttr.OfsUnitData, UnitAttr.OfsHeroList, UnitAttr.OfsUnitTail,
                         HeroAttr.OfsUnitName, HeroAttr.OfsHeroName, HeroAttr.OfsImageName, HeroAttr.OfsHeroData})
        EXPECT_EQ(ofs, TShift::Gone);
    // The type itself stays whole, and a later shift does not bring a Gone
    // offset back.
    EXPECT_TRUE(IsWhole(TypeAttr, Loaded.Buffer.GetLen()));
    AdjustOffsets(Holders, 0, 0x100);
    EXPECT_EQ(UnitAttr.OfsUnitName, TShift::Gone);
}

// Create Hero used to insert the record at the unit's old tail, by then
// inside the file's first bytes, and count it in an unrelated word.
TEST_F(Overlap, NoHeroIsCreatedOnAUnitAnEditTookApart)
{
    ApplyShorterImage();
    const sb::Bytes before = Bytes();
    AssertCatcher asserts;
    CEditor editor = Editor();
    THeroAttr made;
    EXPECT_FALSE(editor.CreateHero(UnitAttr, "Neu", "neu.png", THeroData(), &made));
    EXPECT_TRUE(editor.Refused());
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(asserts.Conds().empty());
}

TEST_F(Overlap, NothingIsWrittenThroughAUnitOrHeroAnEditTookApart)
{
    ApplyShorterImage();
    const sb::Bytes before = Bytes();
    AssertCatcher asserts;
    const auto refused = [&](const std::function<bool(CEditor&)>& edit) {
        CEditor editor = Editor();
        EXPECT_FALSE(edit(editor));
        EXPECT_TRUE(editor.Refused());
    };
    TUnitData unitData;
    unitData.Set(TUnitData::Strength, 9);
    refused([&](CEditor& e) { return e.ApplyUnit(&UnitAttr, "Renamed", unitData); });
    THeroData heroData;
    heroData.Set(THeroData::Attack, 3);
    refused([&](CEditor& e) { return e.ApplyHero(UnitAttr, &HeroAttr, "Renamed", "r.png", heroData); });
    refused([&](CEditor& e) { return e.DeleteHero(UnitAttr, HeroAttr); });
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(asserts.Conds().empty());
}

// Without the edit that took them apart, the overlapping records take edits
// like any others.
TEST_F(Overlap, RecordsInsideAnotherTakeEditsWhileWhole)
{
    CEditor editor = Editor();
    THeroAttr made;
    ASSERT_TRUE(editor.CreateHero(UnitAttr, "Neu", "neu.png", THeroData(), &made));
    EXPECT_FALSE(editor.Refused());
    const sb::Bytes bytes = Bytes();
    EXPECT_EQ(bytes[UnitAttr.OfsHeroList], N.Axis.Units[0].Heroes.size() + 1);
    EXPECT_TRUE(editor.DeleteHero(UnitAttr, made));
    EXPECT_EQ(Bytes(), Loaded.Built.Data);
}

// A type whose description lies inside a hero's block: a shorter description
// moves the unit's tail, which lies after it, but not the hero's block, which
// starts before it. The hero then reaches past its owner's tail; deleting it
// would take bytes of what follows with it.
TEST(OverlapTail, AHeroLeftReachingPastItsOwnersTailIsNeitherWrittenNorDeleted)
{
    const sb::Nested n = sb::TypeInsideAHero();
    LoadedSave loaded(n.Outer);
    ASSERT_EQ(loaded.Walker.LoadTypes(), 0);
    ASSERT_EQ(loaded.Lists.Types.size(), 1u);
    ASSERT_EQ(loaded.Walker.LoadSide("Axis"), 0);
    const sb::UnitAt& at = n.Axis.Units[0];
    const uint32_t block = at.Heroes.back().Data;

    EntryOffsets types{loaded.Lists.Types}, units{loaded.Lists.Units}, heroes{loaded.Lists.Heroes};
    TTypeAttr type;
    TUnitAttr unit;
    THeroAttr hero;
    const TOffsetHolders holders{&types, &type, &units, &unit, &heroes, &hero};
    loaded.Buffer.SetOfs(loaded.Lists.Types[0].Ofs);
    ASSERT_TRUE(loaded.Walker.ParseType(&type, 0));
    ASSERT_EQ(type.OfsDescription, block + 4);
    loaded.Buffer.SetOfs(at.Name);
    ASSERT_TRUE(loaded.Walker.ParseUnit(&unit, 0));
    ASSERT_EQ(unit.OfsUnitTail, block + 24);
    loaded.Buffer.SetOfs(at.Heroes.back().Name);
    ASSERT_TRUE(loaded.Walker.ParseHero(unit, &hero, 0));

    TTypeData data;
    data.CopyFrom(loaded.Buffer.At(type.OfsTypeData, TTypeData::Size));
    CEditor typeEdit(loaded.Buffer, holders);
    ASSERT_EQ(typeEdit.ApplyType(&type, 0, nullptr, "", nullptr, nullptr, data), unsigned(ChangedOther));
    // Nothing held pointed inside the old description: nothing is Gone.
    EXPECT_EQ(unit.OfsUnitTail, block + 10);
    EXPECT_EQ(hero.OfsHeroData, block);
    EXPECT_TRUE(IsWhole(unit, loaded.Buffer.GetLen()));
    EXPECT_TRUE(IsWhole(hero, loaded.Buffer.GetLen()));

    const sb::Bytes before = BufferBytes(loaded.Buffer);
    AssertCatcher asserts;
    CEditor deleting(loaded.Buffer, holders);
    EXPECT_FALSE(deleting.DeleteHero(unit, hero));
    EXPECT_TRUE(deleting.Refused());
    THeroData mods;
    mods.Set(THeroData::Attack, 5);
    CEditor applying(loaded.Buffer, holders);
    EXPECT_EQ(applying.ApplyHero(unit, &hero, "Adlerhorst", nullptr, mods), ChangedNothing);
    EXPECT_TRUE(applying.Refused());
    EXPECT_EQ(BufferBytes(loaded.Buffer), before);
    EXPECT_TRUE(asserts.Conds().empty());

    // The hero before it still lies in the list, and is deleted.
    THeroAttr first;
    loaded.Buffer.SetOfs(at.Heroes[0].Name);
    ASSERT_TRUE(loaded.Walker.ParseHero(unit, &first, 0));
    EXPECT_TRUE(CEditor(loaded.Buffer, holders).DeleteHero(unit, first));
}
