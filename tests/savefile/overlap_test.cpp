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
    refused([&](CEditor& e) { return e.ApplyHero(&HeroAttr, "Renamed", "r.png", heroData); });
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
