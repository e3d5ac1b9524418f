// The unit and hero dialogs under test: a save whose units and heroes cover
// both dialogs' cases, hero pictures in the game folder, and the unit or hero
// shown as the main window's lists show them.
#pragma once

#include "dialogfixture.h"

#include <string>
#include <vector>

#include <wx/spinctrl.h>

// The Axis units of UnitHeroSave in file order. Their heroes, in file order:
//   Kampfgruppe 7  type "Panzer IV": Zeller, Adler, Mayer
//   Grenadier 12   type "Wehrmacht Inf": none
//   Orphan         type id 99, which no type has: Solo (no image name)
//   Panzer Reserve type "Sherman Firefly VC": Dietrich, Braun, Wolf, Engel
// The Allied side has "1st Armored" with the hero Miller.
enum UnitIndex : size_t { Kampfgruppe, Grenadier, Orphan, Reserve };
enum TypeIndex : size_t { Wehrmacht, PanzerIV, Firefly };
sb::Save UnitHeroSave();

// The hero dialog's spin controls in creation order: the modifier each shows
// (its offset in the hero's block), its label and its tip.
struct THeroSpin
{
    const char* Name;
    const char* Label;
    uint32_t Word;
    const char* Tip;
    // The builder's modifier of that word.
    size_t Mod() const { return Word / 4; }
};
inline constexpr THeroSpin HeroSpins[] = {
    {"Attack", "Attack:", THeroData::Attack, "This is the hero's offense modifier (-9 to +9)."},
    {"Initiative", "Initiative:", THeroData::Initiative, "This is the hero's initiative modifier (-9 to +9)."},
    {"Spotting", "Spotting:", THeroData::Spotting, "This is the hero's recconnaisance modifier (-9 to +9)."},
    {"Defend", "Defend:", THeroData::Defence, "This is the hero's defence modifier (-9 to +9)."},
    {"Move", "Move:", THeroData::Movement, "This is the hero's movement modifier (-9 to +9)."},
    {"Range", "Range:", THeroData::Range, "This is the hero's range modifier (-9 to +9)."},
};


class UnitHeroTest : public DialogTest
{
protected:
    // A game folder with hero pictures ("zeller.png" 64 x 80, "adler.png"
    // 125 x 125, "big.png" 200 x 150), then UnitHeroSave opened.
    void SetUp() override;

    // Entries of the main window's lists.
    long UnitItem(size_t unit) const;
    long HeroItem(size_t unit, size_t hero) const;
    // Activates the entry as the user does.
    void ShowUnit(size_t unit);
    void ShowHero(size_t unit, size_t hero);
    // Offsets of the builder's records.
    uint32_t UnitOfs(size_t unit) const { return Built.Sides[0].Units[unit].Name; }
    uint32_t HeroOfs(size_t unit, size_t hero) const
    {
        return Built.Sides[0].Units[unit].Heroes[hero].Name;
    }
    uint32_t TypeOfs(size_t type) const { return Built.Types[type].Id; }

    wxString HeroFolder;
    CUnitDialog* U = nullptr;
    CHeroDialog* H = nullptr;
};
