// Edits checked against the builder: the edited buffer must be byte for byte
// the save that the builder makes with the edit already in it, and every
// stored offset must be what a fresh walk of the new bytes finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "asserts.h"
#include "irvlse.h"
#include "memlister.h"

namespace sb = savebuilder;

namespace
{
// Returns a sorted copy. Hero lists can hold the same offsets in another order: a created hero is
// appended to the end, while a walk lists it in file order.
std::vector<uint32_t> Sorted(std::vector<uint32_t> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

// The Axis side of a save loaded as the main window holds it, with the three
// dialogs holding a type, a unit and a hero.
struct Editing
{
    // The save as given. Each test copies it, applies its edit to the copy and so makes the
    // expected save.
    sb::Save Save;
    // Holds the loaded buffer, its walker, the main window's lists and the builder's offsets for
    // the save.
    LoadedSave Loaded;
    std::vector<MemEntry> TypeUnits, UnitHeroes;   // the dialogs' own lists
    // These holders take references to the lists above. Members are set up in declaration order,
    // so the lists already exist when the holders are made.
    EntryOffsets TypesHolder{Loaded.Lists.Types}, UnitsHolder{Loaded.Lists.Units},
        HeroesHolder{Loaded.Lists.Heroes}, TypeUnitsHolder{TypeUnits}, UnitHeroesHolder{UnitHeroes};
    TTypeAttr TypeAttr;
    TUnitAttr UnitAttr;
    THeroAttr HeroAttr;
    // Points at this object's own members. A copied Editing would still point at the original's
    // members.
    TOffsetHolders Holders;
    // Each call makes a new editor, so its Refused and GrowthFailed state starts fresh for every
    // edit.
    CEditor Editor() { return CEditor(Loaded.Buffer, Holders); }

    // The dialogs hold type t, unit u (of the Axis side, file order) and hero h of unit hu.
    Editing(const sb::Save& save, size_t t, size_t u, size_t hu, size_t h) : Save(save), Loaded(save)
    {
        // The lists must be filled before the parses below. Those parses start from the entries'
        // offsets.
        CWalker& w = Loaded.Walker;
        EXPECT_EQ(w.LoadTypes(), 0);
        EXPECT_EQ(w.LoadSide("Axis"), 0);
        // Each parse reads at the cursor, so the cursor is moved to the record first.
        Loaded.Buffer.SetOfs(Loaded.Lists.Types[t].Ofs);
        EXPECT_TRUE(w.ParseType(&TypeAttr, long(t)));
        Loaded.Buffer.SetOfs(Loaded.Lists.Units[u].Ofs);
        EXPECT_TRUE(w.ParseUnit(&UnitAttr, long(u)));
        // The unit dialog is made to hold the type that the type dialog holds, as Expect checks.
        UnitAttr.OfsTypeId = TypeAttr.OfsTypeId;
        // The hero's owner can be a different unit from u. It is built from the builder's offsets
        // with Item 0 and the owner's name offset.
        const sb::UnitAt& owner = Loaded.Built.Sides[0].Units[hu];
        TUnitAttr ownerAttr;
        ownerAttr.Item = 0;
        ownerAttr.OfsUnitName = owner.Name;
        Loaded.Buffer.SetOfs(owner.Heroes[h].Name);
        EXPECT_TRUE(w.ParseHero(ownerAttr, &HeroAttr, 0));
        TypeUnits = Loaded.Lists.Units;
        // The hero names are left empty because only the offsets are ever compared.
        for (const sb::HeroAt& at : Loaded.Built.Sides[0].Units[u].Heroes)
            UnitHeroes.push_back({"", at.Name});
        Holders = {&TypesHolder, &TypeAttr, &UnitsHolder, &UnitAttr, &HeroesHolder, &HeroAttr,
                   &TypeUnitsHolder, &UnitHeroesHolder};
    }

    // The buffer is the expected save; every held offset is where the
    // expected save has the record. The dialogs hold type t, unit u, hero h of hu.
    void Expect(const sb::Save& expected, size_t t, size_t u, size_t hu, long h) const
    {
        // The check has two steps. First, the edited buffer must equal the builder's bytes. Then a
        // fresh walk of those bytes must find every offset that the shifted lists and records
        // hold.
        const sb::Built built = sb::Build(expected);
        ASSERT_EQ(BufferBytes(Loaded.Buffer), built.Data);

        LoadedSave fresh(expected);
        ASSERT_EQ(fresh.Walker.LoadTypes(), 0);
        ASSERT_EQ(fresh.Walker.LoadSide("Axis"), 0);
        EXPECT_EQ(Offsets(Loaded.Lists.Types), Offsets(fresh.Lists.Types));
        EXPECT_EQ(Offsets(Loaded.Lists.Units), Offsets(fresh.Lists.Units));
        EXPECT_EQ(Sorted(Offsets(Loaded.Lists.Heroes)), Sorted(Offsets(fresh.Lists.Heroes)));
        EXPECT_EQ(Offsets(TypeUnits), Offsets(fresh.Lists.Units));

        const sb::TypeAt& ta = built.Types[t];
        ExpectTypeAt(TypeAttr, ta);

        const sb::UnitAt& ua = built.Sides[0].Units[u];
        EXPECT_EQ(UnitAttr.OfsTypeId, ta.Id);
        ExpectUnitAt(UnitAttr, ua);
        std::vector<uint32_t> unitHeroes;
        for (const sb::HeroAt& at : ua.Heroes)
            unitHeroes.push_back(at.Name);
        EXPECT_EQ(Sorted(Offsets(UnitHeroes)), Sorted(unitHeroes));

        // A negative h means the hero was deleted and the dialog reset, so no hero name offset is
        // held.
        if (h < 0)
        {
            EXPECT_EQ(HeroAttr.OfsHeroName, 0u);
            return;
        }
        const sb::HeroAt& ha = built.Sides[0].Units[hu].Heroes[size_t(h)];
        // The hero record must still point at its own owner's name after the shifts.
        EXPECT_EQ(HeroAttr.OfsUnitName, built.Sides[0].Units[hu].Name);
        ExpectHeroAt(HeroAttr, ha);
    }

    // The hero's owner as the buffer holds it now.
    TUnitAttr Owner()
    {
        // Parses the owner again where the buffer now has it, so ApplyHero gets the owner's
        // current offsets and not ones taken before earlier edits.
        TUnitAttr owner;
        Loaded.Buffer.SetOfs(HeroAttr.OfsUnitName);
        EXPECT_TRUE(Loaded.Walker.ParseUnit(&owner, 0));
        return owner;
    }

    // The index runs in file order, through List1 and then List2. For example, with two units in
    // List1, index 3 is List2[1].
    sb::Unit& AxisUnit(sb::Save& s, size_t u) const
    {
        sb::Side& axis = s.Sides[0];
        return u < axis.List1.size() ? axis.List1[u] : axis.List2[u - axis.List1.size()];
    }
};

// Word i is set at byte offset 4 * i, which is where the editor finds it in the type's block.
TTypeData TypeBlock(const sb::Type& t)
{
    TTypeData d;
    for (size_t i = 0; i < t.Words.size(); ++i)
        d.Set(uint32_t(4 * i), t.Words[i]);
    return d;
}

TUnitData UnitBlock(const sb::Unit& u)
{
    TUnitData d;
    std::copy(u.Block.begin(), u.Block.end(), d.Bytes);
    return d;
}

// Modifier i goes at byte offset 4 * i, the same layout as HeroSpins' Word / 4.
THeroData HeroBlock(const sb::Hero& h)
{
    THeroData d;
    for (size_t i = 0; i < h.Mods.size(); ++i)
        d.Set(uint32_t(4 * i), h.Mods[i]);
    return d;
}

// Each 16-bit unit of the builder's text becomes one char.
std::string Str(const sb::Text& t)
{
    return std::string(t.Units.begin(), t.Units.end());
}

// SmallSave's Axis units: 0 "Kampfgruppe 7" (2 heroes), 1 "Grenadier 12",
// 2 "Grenadier 9", 3 "Panzer Reserve" (3 heroes).

struct TypeEdit
{
    const char* What;
    void (*Edit)(sb::Type&);
    // The flags ApplyType must return, combined with bitwise or.
    unsigned Changed;
};

// Every row edits type 1 of the expected save and passes the edited values to ApplyType. A shorter
// or longer name moves every later record, so Expect also checks that the held unit and hero,
// which lie after it, were shifted. Changing the id or clearing the series counts as ChangedOther.
TEST(Edits, ApplyTypeWritesWhatDiffers)
{
    const TypeEdit edits[] = {
        {"shorter name", [](sb::Type& t) { t.Name = "Pz"; }, ChangedName},
        {"same length name", [](sb::Type& t) { t.Name = "PANZER IV"; }, ChangedName},
        {"longer name", [](sb::Type& t) { t.Name = "Panzerkampfwagen IV"; }, ChangedName},
        {"description", [](sb::Type& t) { t.Description = "Medium tank, long gun"; }, ChangedOther},
        {"series", [](sb::Type& t) { t.Series = ""; }, ChangedOther},
        {"image", [](sb::Type& t) { t.Image = "panzer4_late.png"; }, ChangedImage},
        {"cost", [](sb::Type& t) { t.Words[3] = 333; }, ChangedData},
        {"last date", [](sb::Type& t) { t.Words[24] = 19441231; }, ChangedData},
        {"id", [](sb::Type& t) { t.Id = 42; }, ChangedOther},
        {"everything", [](sb::Type& t) {
             t.Name = "P4";
             t.Description = "";
             t.Series = "Medium tanks of the war";
             t.Image = "p.png";
             t.Words[8] = 7;
         }, ChangedName | ChangedOther | ChangedImage | ChangedData},
        {"nothing", [](sb::Type&) {}, ChangedNothing},
    };
    for (const TypeEdit& e : edits)
    {
        SCOPED_TRACE(e.What);
        // Each row starts from a freshly loaded save, so edits from one row never carry into the
        // next.
        Editing f(sb::SmallSave(), 1, 3, 3, 1);
        sb::Save expected = f.Save;
        e.Edit(expected.Types[1]);
        const sb::Type& t = expected.Types[1];
        const unsigned changed = f.Editor().ApplyType(&f.TypeAttr, t.Id, Str(t.Name).c_str(), Str(t.Description).c_str(),
                                                    Str(t.Series).c_str(), Str(t.Image).c_str(), TypeBlock(t));
        EXPECT_EQ(changed, e.Changed);
        f.Expect(expected, 1, 3, 3, 1);
    }
}

TEST(Edits, RenamingTwiceWithoutReloadingLeavesTheSecondName)
{
    Editing f(sb::SmallSave(), 2, 0, 0, 0);
    sb::Save expected = f.Save;
    const sb::Type t = expected.Types[2];
    const auto apply = [&](const char* name) {
        return f.Editor().ApplyType(&f.TypeAttr, t.Id, name, Str(t.Description).c_str(), Str(t.Series).c_str(),
                                  Str(t.Image).c_str(), TypeBlock(t));
    };
    // The second apply writes through TypeAttr as the first apply left it. Applying the same name
    // a third time finds nothing different.
    EXPECT_EQ(apply("M4 Sherman Firefly"), ChangedName);
    EXPECT_EQ(apply("M4"), ChangedName);
    EXPECT_EQ(apply("M4"), ChangedNothing);
    expected.Types[2].Name = "M4";
    f.Expect(expected, 2, 0, 0, 0);
}

// The record given to an apply is kept right whether it is the holder
// itself, a copy of it, or held by nobody: a second apply through it then
// writes where the record now lies.
TEST(Edits, TheAppliedRecordFollowsItsOwnEdits)
{
    enum class Given { Holder, CopyOfHolder, NoHolders };
    for (const Given given : {Given::Holder, Given::CopyOfHolder, Given::NoHolders})
    {
        SCOPED_TRACE(int(given));
        Editing f(sb::SmallSave(), 1, 0, 0, 0);
        TTypeAttr copy = f.TypeAttr;
        // applied is either the held record itself or a copy that no holder knows about.
        TTypeAttr* applied = given == Given::Holder ? &f.TypeAttr : &copy;
        TOffsetHolders none;
        // With no holders the editor has nothing to shift. The applied record must still follow
        // the edit, as the check below shows.
        CEditor editor(f.Loaded.Buffer, given == Given::NoHolders ? none : f.Holders);

        sb::Save expected = f.Save;
        sb::Type& t = expected.Types[1];
        // This long name makes the record grow, so the second apply has to write its description
        // and cost at the moved offsets.
        t.Name = "Panzerkampfwagen IV Ausf. H mit Schuerzen";
        EXPECT_EQ(editor.ApplyType(applied, t.Id, Str(t.Name).c_str(), Str(t.Description).c_str(),
                                   Str(t.Series).c_str(), Str(t.Image).c_str(), TypeBlock(t)),
                  ChangedName);
        t.Description = "Second apply through the same record";
        t.Words[3] = 444;
        EXPECT_EQ(editor.ApplyType(applied, t.Id, Str(t.Name).c_str(), Str(t.Description).c_str(),
                                   Str(t.Series).c_str(), Str(t.Image).c_str(), TypeBlock(t)),
                  ChangedOther | ChangedData);

        const sb::Built built = sb::Build(expected);
        EXPECT_EQ(BufferBytes(f.Loaded.Buffer), built.Data);
        ExpectTypeAt(*applied, built.Types[1]);
        // With holders given, the held record is shifted too, even though a copy was applied.
        if (given == Given::CopyOfHolder)
            ExpectTypeAt(f.TypeAttr, built.Types[1]);
    }
}

// A null text leaves its record as it is, also one that no string can
// stand for: longer than 255 characters, beyond Latin-1, without its 0.
TEST(Edits, ANullTextLeavesItsRecordAlone)
{
    AssertCatcher asserts;   // the long names meet the conversions' limit when listed
    sb::Save save = sb::SmallSave();
    sb::Type& type = save.Types[1];
    type.Name = std::string(300, 'N');
    type.Description = sb::Text::FromUnits({'D', 0x0141, 'x'});
    type.Series = sb::Text::FromUnits({'S', 'e'}, 0x2020);
    // Not the first unit: the side walk finds its list by a well-formed name.
    save.Sides[0].List1[1].Name = std::string(256, 'U');
    sb::Hero& hero = save.Sides[0].List1[0].Heroes[0];
    hero.Name = sb::Text::FromUnits({'H', 0x0100, 'h'});
    hero.Image = std::string(260, 'i');

    Editing f(save, 1, 1, 0, 0);
    sb::Save expected = save;
    expected.Types[1].Words[3] = 123;
    expected.Types[1].Image = "new.png";
    f.AxisUnit(expected, 1).Set(sb::Strength, 9);
    f.AxisUnit(expected, 0).Heroes[0].Mods[0] = 3;

    const sb::Type& t = expected.Types[1];
    // The null name, description and series are kept even though no string could stand for them.
    // Only the image and the cost are written.
    EXPECT_EQ(f.Editor().ApplyType(&f.TypeAttr, t.Id, nullptr, nullptr, nullptr, "new.png", TypeBlock(t)),
              ChangedImage | ChangedData);
    // The unit's overlong name is passed as null, so only its block is written; its strength was
    // set to 9.
    EXPECT_EQ(f.Editor().ApplyUnit(&f.UnitAttr, nullptr, UnitBlock(f.AxisUnit(expected, 1))), ChangedData);
    EXPECT_EQ(f.Editor().ApplyHero(f.Owner(), &f.HeroAttr, nullptr, nullptr, HeroBlock(f.AxisUnit(expected, 0).Heroes[0])),
              ChangedData);
    f.Expect(expected, 1, 1, 0, 0);
}

struct UnitEdit
{
    const char* What;
    void (*Edit)(sb::Unit&);
    // The text that UnitChangeText makes from the returned flags; it is empty when nothing
    // changed.
    const char* Status;
};

// Unit 1 is edited while the hero dialog holds a hero of unit 3, which lies after it, so a name of
// another length shifts that hero. A name differing only in case still counts as a change. The
// type id lies inside the unit's block, so changing it is a data change.
TEST(Edits, ApplyUnitWritesWhatDiffers)
{
    const UnitEdit edits[] = {
        {"shorter name", [](sb::Unit& u) { u.Name = "Gr"; }, "Unit name changed"},
        {"same length, other case", [](sb::Unit& u) { u.Name = "GRENADIER 12"; }, "Unit name changed"},
        {"longer name", [](sb::Unit& u) { u.Name = "Grenadier Regiment 12"; }, "Unit name changed"},
        {"numbers", [](sb::Unit& u) { u.Set(sb::Strength, 7).Set(sb::Experience, 250).Set(sb::Losses, 3); },
         "Unit data changed"},
        {"type", [](sb::Unit& u) { u.Set(sb::TypeId, 2); }, "Unit data changed"},
        {"name and data", [](sb::Unit& u) { u.Name = "G"; u.Set(sb::Fuel, 12); }, "Unit name and data changed"},
        {"nothing", [](sb::Unit&) {}, ""},
    };
    for (const UnitEdit& e : edits)
    {
        SCOPED_TRACE(e.What);
        Editing f(sb::SmallSave(), 0, 1, 3, 2);
        sb::Save expected = f.Save;
        sb::Unit& u = f.AxisUnit(expected, 1);
        e.Edit(u);
        EXPECT_STREQ(UnitChangeText(f.Editor().ApplyUnit(&f.UnitAttr, Str(u.Name).c_str(), UnitBlock(u))), e.Status);
        f.Expect(expected, 0, 1, 3, 2);
    }
}

struct HeroEdit
{
    const char* What;
    void (*Edit)(sb::Hero&);
    const char* Status;
};

TEST(Edits, ApplyHeroWritesWhatDiffers)
{
    const HeroEdit edits[] = {
        {"modifiers", [](sb::Hero& h) { h.Mods = {-9, 9, 0, 1, 2, 3}; }, "Hero data changed"},
        {"image", [](sb::Hero& h) { h.Image = "b.png"; }, "Hero image changed"},
        {"data and image", [](sb::Hero& h) { h.Mods[0] = 5; h.Image = "becker2.png"; }, "Hero data and image changed"},
        {"name", [](sb::Hero& h) { h.Name = "Beck"; }, "Hero name changed"},
        {"name and data", [](sb::Hero& h) { h.Name = "Becker der Alte"; h.Mods[5] = -1; }, "Hero name and data changed"},
        {"name and image", [](sb::Hero& h) { h.Name = "B"; h.Image = "x.png"; }, "Hero name and image changed"},
        {"everything", [](sb::Hero& h) { h.Name = "Bk"; h.Image = "bk.png"; h.Mods[2] = 4; },
         "Hero name, image and data changed"},
        {"nothing", [](sb::Hero&) {}, ""},
    };
    for (const HeroEdit& e : edits)
    {
        SCOPED_TRACE(e.What);
        Editing f(sb::SmallSave(), 1, 3, 3, 1);   // "Becker", with an empty image name
        sb::Save expected = f.Save;
        sb::Hero& h = f.AxisUnit(expected, 3).Heroes[1];
        e.Edit(h);
        EXPECT_STREQ(HeroChangeText(f.Editor().ApplyHero(f.Owner(), &f.HeroAttr, Str(h.Name).c_str(), Str(h.Image).c_str(),
                                                       HeroBlock(h))), e.Status);
        f.Expect(expected, 1, 3, 3, 1);
    }
}

TEST(Edits, CreateHeroTwiceForTheHeldUnit)
{
    Editing f(sb::SmallSave(), 0, 0, 3, 0);
    // The hero dialog in create mode for the held unit.
    f.HeroAttr = THeroAttr();
    f.HeroAttr.OfsUnitName = f.UnitAttr.OfsUnitName;
    sb::Save expected = f.Save;
    const sb::Hero one = sb::MakeHero("Rot", "rot.p", {1, 2, 3, 4, 5, 6});
    const sb::Hero two = sb::MakeHero("Zweiter", "z.png", {-1, 0, 0, 0, 0, -9});
    THeroAttr made;
    ASSERT_TRUE(f.Editor().CreateHero(f.UnitAttr, "Rot", "rot.p", HeroBlock(one), &made));
    // The program appends a created hero to the main list. The test does the same so that Expect's
    // sorted comparison covers it.
    f.Loaded.Lists.Heroes.push_back({"Rot", made.OfsHeroName});   // as the program lists it
    // "Rot" takes 12 bytes (a 4-byte length, 2 bytes per unit and a 2-byte end) and "rot.p" takes
    // 16. With 8, 6 and the 24-byte block, the record comes to 66 bytes.
    EXPECT_EQ(made.LenHeroName + made.LenImageName + 8 + 6 + 24, 66u);
    ASSERT_TRUE(f.Editor().CreateHero(f.UnitAttr, "Zweiter", "z.png", HeroBlock(two), &made));
    f.Loaded.Lists.Heroes.push_back({"Zweiter", made.OfsHeroName});
    // Offset 0 is never shifted, so the dialog stays in create mode.
    EXPECT_EQ(f.HeroAttr.OfsHeroName, 0u);   // create mode stays 0 through the shifts
    f.AxisUnit(expected, 0).Heroes.push_back(one);
    f.AxisUnit(expected, 0).Heroes.push_back(two);
    const sb::Built built = sb::Build(expected);
    // Unit 0 had two heroes, so the second one created is its fourth, at index 3.
    EXPECT_EQ(made.OfsHeroName, built.Sides[0].Units[0].Heroes[3].Name);
    EXPECT_EQ(made.OfsHeroData, built.Sides[0].Units[0].Heroes[3].Data);
    EXPECT_EQ(made.OfsUnitName, f.UnitAttr.OfsUnitName);
    // The dialog's own list is refilled by the program; compare the rest.
    f.UnitHeroes.clear();
    for (const sb::HeroAt& at : built.Sides[0].Units[0].Heroes)
        f.UnitHeroes.push_back({"", at.Name});
    f.HeroAttr = made;
    f.Expect(expected, 0, 0, 0, 3);
}

TEST(Edits, CreateHeroForAUnitTheUnitDialogDoesNotHold)
{
    Editing f(sb::SmallSave(), 0, 3, 3, 2);
    sb::Save expected = f.Save;
    // The owner as the program parses it again from its Units entry.
    TUnitAttr owner;
    // Unit 2 is parsed from its list entry, apart from the unit dialog, which holds unit 3.
    f.Loaded.Buffer.SetOfs(f.Loaded.Lists.Units[2].Ofs);
    ASSERT_TRUE(f.Loaded.Walker.ParseUnit(&owner, 2));
    const TUnitAttr held = f.UnitAttr;
    const sb::Hero hero = sb::MakeHero("Neu", "neu.png", {0, 0, 0, 0, 0, 1});
    THeroAttr made;
    ASSERT_TRUE(f.Editor().CreateHero(owner, "Neu", "neu.png", HeroBlock(hero), &made));
    f.Loaded.Lists.Heroes.push_back({"Neu", made.OfsHeroName});
    f.AxisUnit(expected, 2).Heroes.push_back(hero);
    // The held unit lies after the insertion: shifted, not retargeted.
    EXPECT_EQ(f.UnitAttr.OfsUnitName, held.OfsUnitName + 12 + 20 + 8 + 6 + 24);
    f.Expect(expected, 0, 3, 3, 2);
}

TEST(Edits, DeleteHeroes)
{
    struct DeleteCase
    {
        const char* What;
        size_t Unit, Hero;
    } cases[] = {
        {"middle hero", 3, 1},
        {"last hero", 3, 2},
        {"first hero", 0, 0},
    };
    for (const DeleteCase& c : cases)
    {
        SCOPED_TRACE(c.What);
        Editing f(sb::SmallSave(), 1, c.Unit, c.Unit, c.Hero);
        sb::Save expected = f.Save;
        auto& heroes = f.AxisUnit(expected, c.Unit).Heroes;
        heroes.erase(heroes.begin() + long(c.Hero));
        // The program removes the hero's entries and resets the dialog.
        const uint32_t gone = f.HeroAttr.OfsHeroName;
        for (auto* list : {&f.Loaded.Lists.Heroes, &f.UnitHeroes})
            list->erase(std::remove_if(list->begin(), list->end(), [&](const MemEntry& e) { return e.Ofs == gone; }),
                        list->end());
        // The dialog still holds the hero at this point; only afterwards is its record reset, as
        // the program does.
        ASSERT_TRUE(f.Editor().DeleteHero(f.UnitAttr, f.HeroAttr));
        f.HeroAttr = THeroAttr();
        f.Expect(expected, 1, c.Unit, c.Unit, -1);
    }
}

TEST(Edits, DeleteTheOnlyHero)
{
    sb::Save save = sb::SmallSave();
    sb::Side& axis = save.Sides[0];
    axis.List1[1].Heroes = {sb::MakeHero("Solo", "solo.png", {1, 1, 1, 1, 1, 1})};
    Editing f(save, 0, 1, 1, 0);
    sb::Save expected = save;
    expected.Sides[0].List1[1].Heroes.clear();
    const uint32_t gone = f.HeroAttr.OfsHeroName;
    auto& heroes = f.Loaded.Lists.Heroes;
    heroes.erase(std::remove_if(heroes.begin(), heroes.end(), [&](const MemEntry& e) { return e.Ofs == gone; }),
                 heroes.end());
    f.UnitHeroes.clear();
    ASSERT_TRUE(f.Editor().DeleteHero(f.UnitAttr, f.HeroAttr));
    f.HeroAttr = THeroAttr();
    f.Expect(expected, 0, 1, 1, -1);
    // Once the list is empty, the unit's tail lies 4 bytes after the start of its hero list.
    EXPECT_EQ(f.UnitAttr.OfsUnitTail, f.UnitAttr.OfsHeroList + 4);
}

// Only offsets strictly beyond 100 move. 100 itself stays, and 0, the mark of a record never
// loaded, stays too. 0xFFFFFFF0 + 0x20 wraps round to 0x10, and on the way back 0x10 is not beyond
// 100, so it keeps its wrapped value.
TEST(Edits, AdjustOffsetsMovesOnlyWhatLiesBeyond)
{
    std::vector<MemEntry> types = {{"", 0}, {"", 99}, {"", 100}, {"", 101}, {"", 0xFFFFFFF0u}};
    EntryOffsets holder(types);
    TTypeAttr typeAttr;            // never loaded: all 0
    THeroAttr hero;                // a hero being created
    hero.OfsUnitName = 150;
    TUnitAttr unit;
    unit.OfsUnitName = 100;
    unit.OfsUnitTail = 200;
    TOffsetHolders holders;
    holders.Types = &holder;
    holders.TypeAttr = &typeAttr;
    holders.UnitAttr = &unit;
    holders.HeroAttr = &hero;

    AdjustOffsets(holders, 100, 0x20);
    EXPECT_EQ(Offsets(types), (std::vector<uint32_t>{0, 99, 100, 101 + 0x20, 0x10}));   // modulo 2^32
    EXPECT_EQ(typeAttr.OfsTypeId, 0u);
    EXPECT_EQ(hero.OfsHeroName, 0u);
    EXPECT_EQ(hero.OfsUnitName, 150u + 0x20);
    EXPECT_EQ(unit.OfsUnitName, 100u);
    EXPECT_EQ(unit.OfsUnitTail, 200u + 0x20);
    EXPECT_EQ(unit.Item, -1);

    AdjustOffsets(holders, 100, -0x20);
    EXPECT_EQ(Offsets(types), (std::vector<uint32_t>{0, 99, 100, 101, 0x10}));
    EXPECT_EQ(unit.OfsUnitTail, 200u);
}

// A record that is not whole: each row breaks the records the dialogs hold in
// one way. Every edit through such a record writes nothing and is refused.
struct BrokenRecords
{
    const char* Name;
    // The break function gets the file's length, so that it can place parts past the end.
    std::function<void(TTypeAttr&, TUnitAttr&, THeroAttr&, uint32_t len)> Break;
    // Only the row with the wrong size is reported by an assertion. In the other rows the editor
    // refuses without one.
    const char* Assert;   // the check that reports it, when one does
};

TEST(Edits, ARecordThatIsNotWholeWritesNothing)
{
    const BrokenRecords rows[] = {
        {"past the end of the file",
         [](TTypeAttr& t, TUnitAttr& u, THeroAttr& h, uint32_t len) {
             t.OfsImageName = len - 2;
             u.OfsUnitTail = len + 1;
             h.OfsHeroData = len - 10;
         },
         nullptr},
        {"a part taken out by an earlier edit",
         [](TTypeAttr& t, TUnitAttr& u, THeroAttr& h, uint32_t) {
             // TShift::Gone marks a part that an earlier edit removed.
             t.OfsSeries = TShift::Gone;
             u.OfsUnitData = TShift::Gone;
             h.OfsImageName = TShift::Gone;
         },
         nullptr},
        {"parts out of their order",
         [](TTypeAttr& t, TUnitAttr& u, THeroAttr& h, uint32_t) {
             std::swap(t.OfsDescription, t.OfsSeries);
             u.OfsHeroList = u.OfsUnitData;
             h.OfsHeroData = h.OfsHeroName;
         },
         nullptr},
        {"a size that its record does not have",
         [](TTypeAttr& t, TUnitAttr& u, THeroAttr& h, uint32_t) {
             t.LenSeries -= 2;
             u.LenUnitName += 2;
             h.LenImageName -= 2;
         },
         "Size() == size"},
    };
    for (const BrokenRecords& row : rows)
    {
        SCOPED_TRACE(row.Name);
        AssertCatcher asserts;
        Editing f(sb::SmallSave(), 1, 3, 3, 1);
        const sb::Bytes before = BufferBytes(f.Loaded.Buffer);
        TTypeAttr type = f.TypeAttr;
        TUnitAttr unit = f.UnitAttr;
        THeroAttr hero = f.HeroAttr;
        row.Break(type, unit, hero, f.Loaded.Buffer.GetLen());

        // Each edit runs through its own editor. A broken record must show up as a refusal, not as
        // a failure to grow the buffer.
        const auto refused = [&](const std::function<bool(CEditor&)>& edit) {
            CEditor editor = f.Editor();
            EXPECT_FALSE(edit(editor));
            EXPECT_TRUE(editor.Refused());
            EXPECT_FALSE(editor.GrowthFailed());
        };
        refused([&](CEditor& e) { return e.ApplyType(&type, 5, "X", "Y", "Z", "w.png", TTypeData()); });
        refused([&](CEditor& e) { return e.ApplyUnit(&unit, "Other", TUnitData()); });
        // The edit is tried with a broken hero under a whole owner, and with a whole hero under a
        // broken owner; the deletes below do the same.
        refused([&](CEditor& e) { return e.ApplyHero(f.UnitAttr, &hero, "Other", "o.png", THeroData()); });
        refused([&](CEditor& e) { return e.ApplyHero(unit, &f.HeroAttr, "Other", "o.png", THeroData()); });
        THeroAttr made;
        refused([&](CEditor& e) { return e.CreateHero(unit, "New", "n.png", THeroData(), &made); });
        refused([&](CEditor& e) { return e.DeleteHero(unit, f.HeroAttr); });
        refused([&](CEditor& e) { return e.DeleteHero(f.UnitAttr, hero); });

        EXPECT_EQ(BufferBytes(f.Loaded.Buffer), before);
        if (row.Assert)
            EXPECT_TRUE(asserts.Has(row.Assert));
        else
            EXPECT_TRUE(asserts.Conds().empty());
    }
}

// A hero record is written or deleted only when all of it lies in its
// owner's hero list: one whose block reaches past the owner's tail (as a
// record that overlaps another's can be left after an edit) changes nothing.
TEST(Edits, AHeroThatReachesPastItsOwnersTailIsNeitherWrittenNorDeleted)
{
    Editing f(sb::SmallSave(), 1, 3, 3, 2);
    const sb::Bytes before = BufferBytes(f.Loaded.Buffer);
    TUnitAttr owner = f.UnitAttr;
    // Hero 2 is unit 3's last hero, so its 24-byte block ends exactly at the owner's tail.
    ASSERT_EQ(owner.OfsUnitTail, f.HeroAttr.OfsHeroData + 24);   // the last hero
    // Each of these tails cuts the hero's block: 16 bytes short, 1 byte short, and at the block's
    // start.
    const uint32_t tails[] = {owner.OfsUnitTail - 16, owner.OfsUnitTail - 1, f.HeroAttr.OfsHeroData};
    for (uint32_t tail : tails)
    {
        owner.OfsUnitTail = tail;
        CEditor editor = f.Editor();
        EXPECT_FALSE(editor.DeleteHero(owner, f.HeroAttr));
        EXPECT_TRUE(editor.Refused());
        THeroData data;
        data.Set(THeroData::Range, 7);
        CEditor applying = f.Editor();
        // The refused apply reports no change, even though its name and range differ from the
        // hero's.
        EXPECT_EQ(applying.ApplyHero(owner, &f.HeroAttr, "Vogt", nullptr, data), ChangedNothing);
        EXPECT_TRUE(applying.Refused());
        EXPECT_EQ(BufferBytes(f.Loaded.Buffer), before);
    }
    // Its owner's real tail: deleted.
    CEditor editor = f.Editor();
    // With the owner's real tail the same hero is whole again, and it is deleted.
    EXPECT_TRUE(editor.DeleteHero(f.UnitAttr, f.HeroAttr));
    EXPECT_FALSE(editor.Refused());
}
}
