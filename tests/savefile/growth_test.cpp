// A buffer that cannot grow: the heap's refusal, made on demand by lowering
// the block limit, reaches the edits, which write what needs no room and
// say that the rest is not in the file.
#include <gtest/gtest.h>

#include "asserts.h"
#include "heaplimit.h"
#include "irvlse.h"
#include "memlister.h"

namespace sb = savebuilder;

namespace
{
TEST(Growth, ARefusedBlockLeavesTheBufferAsItWas)
{
    AssertCatcher asserts;
    const sb::Bytes start = {1, 2, 3, 4, 5};
    const sb::Bytes add = {9, 8};
    CBuffer buffer;
    LoadBytes(buffer, start);
    {
        HeapLimit limit(6);
        EXPECT_EQ(buffer.Insert(2, 2, add.data()), CBuffer::npos);
        EXPECT_EQ(BufferBytes(buffer), start);
        EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"!Ptr == !Len"});
        // Room that a removal left needs nothing of the heap.
        asserts.Clear();
        EXPECT_EQ(buffer.Remove(0, 2), 0u);
        EXPECT_EQ(buffer.Insert(0, 2, add.data()), 2u);
        EXPECT_EQ(BufferBytes(buffer), (sb::Bytes{9, 8, 3, 4, 5}));
        EXPECT_EQ(asserts.Count(), 0u);

        // A load too large for the heap: no block, an empty buffer.
        buffer.SetSize(7);
        EXPECT_EQ(buffer.GetPtr(), nullptr);
        EXPECT_EQ(buffer.GetLen(), 0u);
    }
    EXPECT_EQ(buffer.Insert(0, 2, add.data()), 2u);
    EXPECT_EQ(BufferBytes(buffer), add);
}

// The Axis side walked, the record to edit parsed, no other holder.
struct Edited
{
    sb::Save Save = sb::SmallSave();
    LoadedSave Loaded{Save};
    TUnitAttr Unit;
    THeroAttr Hero;

    Edited()
    {
        EXPECT_EQ(Loaded.Walker.LoadTypes(), 0);
        EXPECT_EQ(Loaded.Walker.LoadSide("Axis"), 0);
        Loaded.Buffer.SetOfs(Loaded.Built.Sides[0].Units[0].Name);
        EXPECT_TRUE(Loaded.Walker.ParseUnit(&Unit, 0));
        TUnitAttr owner;
        owner.Item = 0;
        owner.OfsUnitName = Unit.OfsUnitName;
        Loaded.Buffer.SetOfs(Loaded.Built.Sides[0].Units[0].Heroes[0].Name);
        EXPECT_TRUE(Loaded.Walker.ParseHero(owner, &Hero, 0));
    }
    TUnitData UnitBlock() const
    {
        TUnitData d;
        d.CopyFrom(Loaded.Buffer.GetPtr() + Unit.OfsUnitData);
        return d;
    }
};

TEST(Growth, AnEditWritesWhatNeedsNoRoomAndSaysTheRestFailed)
{
    AssertCatcher asserts;
    struct Case
    {
        const char* Name;
        const char* UnitName;   // null: the name is left alone
        int32_t Strength;       // 0: the block is left alone
        unsigned Changed;
        bool Failed;
    };
    const Case cases[] = {
        {"longer name and data", "Kampfgruppe 77", 42, ChangedData, true},
        {"longer name alone", "Kampfgruppe 77", 0, ChangedNothing, true},
        // The new record goes in before the old one leaves.
        {"name of the same length", "Kampfgruppe 8", 0, ChangedNothing, true},
        {"data alone", nullptr, 42, ChangedData, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        asserts.Clear();
        Edited e;
        TUnitData data = e.UnitBlock();
        if (c.Strength)
            data.Set(TUnitData::Strength, c.Strength);
        const TUnitAttr before = e.Unit;
        CEditor editor(e.Loaded.Buffer, TOffsetHolders());
        unsigned changed;
        {
            HeapLimit limit(e.Loaded.Buffer.GetLen());
            changed = editor.ApplyUnit(&e.Unit, c.UnitName, data);
        }
        EXPECT_EQ(changed, c.Changed);
        EXPECT_EQ(editor.GrowthFailed(), c.Failed);
        EXPECT_EQ(asserts.Count(), c.Failed ? 1u : 0u);

        // Byte for byte the save with only the block's edit in it.
        sb::Save expected = e.Save;
        if (c.Strength)
            expected.Sides[0].List1[0].Set(sb::Strength, c.Strength);
        EXPECT_EQ(BufferBytes(e.Loaded.Buffer), sb::Build(expected).Data);
        EXPECT_EQ(e.Unit.OfsUnitName, before.OfsUnitName);
        EXPECT_EQ(e.Unit.LenUnitName, before.LenUnitName);
    }
}

TEST(Growth, AHeroThatCannotBeInsertedWritesNothing)
{
    AssertCatcher asserts;
    Edited e;
    THeroAttr made;
    made.OfsHeroName = 1234;
    CEditor editor(e.Loaded.Buffer, TOffsetHolders());
    {
        HeapLimit limit(e.Loaded.Buffer.GetLen());
        EXPECT_FALSE(editor.CreateHero(e.Unit, "Vogt", "vogt.png", THeroData(), &made));
    }
    EXPECT_TRUE(editor.GrowthFailed());
    EXPECT_EQ(made.OfsHeroName, 1234u);
    EXPECT_EQ(BufferBytes(e.Loaded.Buffer), e.Loaded.Built.Data);   // the hero count too
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"!Ptr == !Len"});

    // With room, the same editor goes on and inserts it.
    EXPECT_TRUE(editor.CreateHero(e.Unit, "Vogt", "vogt.png", THeroData(), &made));
    EXPECT_EQ(made.OfsHeroName, e.Unit.OfsUnitTail);
}
}
