/*
 * Builds a save with three types, four axis units over two lists and one allied unit, and writes
 * three hero pictures into the game folder. The fixture then loads that save into the frame from
 * DialogTest. The base SetUp must run first, because it provides Frame, whose dialogs become U and
 * H. The helpers turn unit and hero indices into main-window list items by offset and open a
 * dialog by activating that item.
 */
#include "unitherofixture.h"

#include <wx/stattext.h>
#include <wx/tooltip.h>

sb::Save UnitHeroSave()
{
    sb::Save s;
    // The ids are 0 to 2; Orphan's 99 matches none of them.
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"), sb::MakeType(1, "Panzer IV", "pz4.png"),
               sb::MakeType(2, "Sherman Firefly VC", "firefly.png")};

    // Every shown value of its own, so that a field bound to the wrong
    // offset shows.
    sb::Unit kampfgruppe("Kampfgruppe 7", 1);
    kampfgruppe.Set(sb::Experience, 123).Set(sb::Entrenchment, 4).Set(sb::Suppression, 17)
        .Set(sb::Strength, 8).Set(sb::MaxStrength, 10).Set(sb::Losses, 321)
        .Set(sb::Ammo, 45).Set(sb::Fuel, 67).Set(sb::Kills, 89);
    // These bytes are marked so that Apply can be shown to keep bytes the dialog does not edit.
    for (size_t i : {0, 5, 20, 31, 47, 63, 75, 100, 150, 208})
        kampfgruppe.Block[i] = 0xA5;   // bytes nothing shows
    // Zeller comes before Adler in the file but after it by name, so file order and name order
    // differ.
    kampfgruppe.Heroes = {sb::MakeHero("Zeller", "zeller.png", {1, -2, 3, -4, 5, -6}),
                          sb::MakeHero("Adler", "adler.png", {9, -9, 0, 0, 0, 0}),
                          sb::MakeHero("Mayer", "big.png")};
    sb::Unit grenadier("Grenadier 12", 0);
    grenadier.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    sb::Unit orphan("Orphan", 99);
    orphan.Set(sb::Strength, 5).Set(sb::MaxStrength, 10);
    orphan.Heroes = {sb::MakeHero("Solo")};
    sb::Unit reserve("Panzer Reserve", 2);
    reserve.Set(sb::Strength, 12).Set(sb::MaxStrength, 15);
    reserve.Heroes = {sb::MakeHero("Dietrich", "zeller.png"), sb::MakeHero("Braun", "zeller.png"),
                      sb::MakeHero("Wolf", "zeller.png"), sb::MakeHero("Engel", "zeller.png")};

    sb::Side axis;
    axis.List1 = {kampfgruppe, grenadier, orphan};
    axis.List2 = {reserve};
    sb::Side allied;
    allied.Name = "Allied";
    sb::Unit armored("1st Armored", 2);
    armored.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    armored.Heroes = {sb::MakeHero("Miller", "adler.png")};
    allied.List1 = {armored};
    s.Sides = {axis, allied};
    return s;
}


void UnitHeroTest::SetUp()
{
    DialogTest::SetUp();
    UseGameFolder();
    HeroFolder = Dir / "Ironvale/UI/Heroes";
    WritePicture(HeroFolder + "/zeller.png", 64, 80);
    WritePicture(HeroFolder + "/adler.png", 125, 125);
    WritePicture(HeroFolder + "/big.png", 200, 150);
    U = Frame->PUnitDialog;
    H = Frame->PHeroDialog;
    LoadSave(UnitHeroSave());
}

long UnitHeroTest::UnitItem(size_t unit) const
{
    return IndexOf(Frame->PUnitListCtrl, UnitOfs(unit));
}

long UnitHeroTest::HeroItem(size_t unit, size_t hero) const
{
    return IndexOf(Frame->PHeroListCtrl, HeroOfs(unit, hero));
}

void UnitHeroTest::ShowUnit(size_t unit)
{
    const long item = UnitItem(unit);
    // In a void helper, a failing ASSERT returns only from the helper, so the calling test goes
    // on.
    ASSERT_GE(item, 0);
    Activate(Frame->PUnitListCtrl, item);
    ASSERT_TRUE(U->IsShown());
}

void UnitHeroTest::ShowHero(size_t unit, size_t hero)
{
    const long item = HeroItem(unit, hero);
    ASSERT_GE(item, 0);
    Activate(Frame->PHeroListCtrl, item);
    ASSERT_TRUE(H->IsShown());
}
