// What the windows draw agrees with what they hold: after a Load every label
// and button of the main window and the three dialogs has at least the size
// its text needs, and a renamed list entry is as wide as its new name.
#include "unitherofixture.h"

#include <functional>
#include <string>

#include <wx/display.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

namespace
{
// A type, a unit and a hero to show, with the pictures they name.
struct TShown
{
    size_t Type = 1;
    size_t Unit = 0;   // of the Axis side, in file order
    size_t Hero = 0;   // of that unit, in file order
};

// Names at the 255 characters a name may have, with "&" and Latin-1 letters;
// the Id label's widest id.
sb::Save LongNames()
{
    const std::string name = Repeat("Pz.Kpfw. & Jagdpanzer \xC4\xD6\xDC\xDF W ", 255);
    sb::Save s;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"), sb::MakeType(19999, name, Repeat("w", 250) + ".png")};
    s.Types[1].Description = Repeat("A long description, ", 255).c_str();
    s.Types[1].Series = Repeat("S&eries ", 25).c_str();
    sb::Unit unit(Repeat("1st & 2nd Kampfgruppe WWW ", 255), 19999);
    unit.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    unit.Heroes = {sb::MakeHero(Repeat("Oberst & Graf von W ", 255), Repeat("h", 250) + ".png")};
    sb::Side axis;
    axis.List1 = {unit};
    s.Sides = {axis};
    return s;
}

// 10,000 types, 10,000 units, 40,000 heroes on the Axis side of which 1,000
// belong to the unit shown.
sb::Save BigCounts()
{
    sb::Save s = sb::LargeSave(10000, 0, 0);
    std::vector<sb::Unit> units;
    for (uint32_t n = 0; n < 10000; ++n)
    {
        sb::Unit u("Unit " + std::to_string(n), n % 10000);
        u.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
        units.push_back(u);
    }
    for (uint32_t h = 0; h < 40000; ++h)
        units[h < 1000 ? 0 : 1 + h % 9999].Heroes.push_back(sb::MakeHero("Hero " + std::to_string(h), "zeller.png"));
    sb::Side axis;
    axis.List1.assign(units.begin(), units.begin() + 5000);
    axis.List2.assign(units.begin() + 5000, units.end());
    s.Sides = {axis};
    return s;
}

// Odd values: empty and blank names, numbers outside every range, an id of
// all 32 bits, a picture larger than its place.
sb::Save OddValues()
{
    sb::Save s;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"), sb::MakeType(0xFFFFFFFFu, "", "")};
    for (int32_t& w : s.Types[1].Words)
        w = -2147483647 - 1;
    sb::Unit unit("   ", 0xFFFFFFFFu);
    for (sb::UnitField f : {sb::Experience, sb::Entrenchment, sb::Suppression, sb::Strength, sb::MaxStrength,
                            sb::Losses, sb::Ammo, sb::Fuel, sb::Kills})
        unit.Set(f, -1);
    unit.Heroes = {sb::MakeHero("", "big.png", {2147483647, -2147483647 - 1, 12, -12, 0, 1})};
    sb::Side axis;
    axis.List1 = {unit};
    s.Sides = {axis};
    return s;
}

struct TCase
{
    const char* Name;
    std::function<sb::Save()> Make;
    TShown Shown;
};
}

// The game folder and hero pictures of the unit and hero dialogs' tests; each
// case loads a save of its own.
using ScreenTruth = UnitHeroTest;

TEST_F(ScreenTruth, EveryLabelAndButtonShowsItsWholeText)
{
    const TCase cases[] = {
        {"long names", LongNames, {}},
        {"big counts", BigCounts, {1, 0, 0}},
        {"odd values", OddValues, {}},
    };
    CTypeDialog* t = Frame->PTypeDialog;
    const wxSize idSize = t->PIdStaticText->GetSize();
    int nameAt = -1;   // the type's name field stays put whatever the id
    for (const TCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        wxLogNull noPictures;   // most pictures named are not in the folder
        LoadSave(c.Make());
        const sb::UnitAt& unit = Built.Sides[0].Units[c.Shown.Unit];
        ShowType(c.Shown.Type);
        Activate(Frame->PUnitListCtrl, IndexOf(Frame->PUnitListCtrl, unit.Name));
        Activate(Frame->PHeroListCtrl, IndexOf(Frame->PHeroListCtrl, unit.Heroes[c.Shown.Hero].Name));
        ASSERT_TRUE(t->IsShown() && Frame->PUnitDialog->IsShown() && Frame->PHeroDialog->IsShown());
        // The main window as large as its controls ask. Each window laid out
        // again, as any resize does: what stands until then is no proof.
        Frame->SetClientSize(Frame->PPanel->GetBestSize());
        Settle();
        for (wxWindow* w : {static_cast<wxWindow*>(Frame->PPanel), static_cast<wxWindow*>(t),
                            static_cast<wxWindow*>(Frame->PUnitDialog), static_cast<wxWindow*>(Frame->PHeroDialog)})
            w->Layout();
        ExpectWhole(Frame);
        ExpectWhole(t, t->PIdStaticText, idSize);
        if (nameAt < 0)
            nameAt = t->PNameTextCtrl->GetPosition().x;
        EXPECT_EQ(t->PNameTextCtrl->GetPosition().x, nameAt);
        ExpectWhole(Frame->PUnitDialog);
        ExpectWhole(Frame->PHeroDialog);
    }
}

namespace
{
class ScreenTruthShown : public UnitHeroTest
{
protected:
    CTypeDialog* T() const { return Frame->PTypeDialog; }
    // Shows the entry of this text: renames before it moved the records.
    void ShowNamed(wxListCtrl* list, const wxString& name)
    {
        const long item = list->FindItem(-1, name);
        ASSERT_GE(item, 0) << Text(name);
        Activate(list, item);
    }
    // The window's size holds its sizer's minimum.
    static void ExpectRoom(wxWindow* d)
    {
        const wxSize needed = d->ClientToWindowSize(d->GetSizer()->GetMinSize());
        EXPECT_GE(d->GetSize().x, needed.x);
        EXPECT_GE(d->GetSize().y, needed.y);
    }
};
}

TEST_F(ScreenTruthShown, ARenamedEntryIsDrawnWithItsWholeName)
{
    struct
    {
        const char* Name;
        wxListCtrl* List;
        uint32_t Ofs;
        std::function<void()> Show;
        CAttrDialog* Dialog;
    } const cases[] = {
        // From the file's end back: no rename moves a record shown after it.
        {"hero", Frame->PHeroListCtrl, HeroOfs(Kampfgruppe, 0), [&] { ShowHero(Kampfgruppe, 0); }, H},
        {"unit", Frame->PUnitListCtrl, UnitOfs(Kampfgruppe), [&] { ShowUnit(Kampfgruppe); }, U},
        {"type", Frame->PTypeListCtrl, TypeOfs(PanzerIV), [&] { ShowType(PanzerIV); }, T()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        c.Show();
        RunPending();   // the lists laid out, as a user sees them
        const wxString name = "A much longer name than before, Ausf. H";
        TypeText(c.Dialog->PNameTextCtrl, name);
        Apply(c.Dialog);
        const long item = IndexOf(c.List, c.Ofs);
        ASSERT_GE(item, 0);
        ASSERT_EQ(Text(c.List->GetItemText(item)), Text(name));
        wxRect r;
        ASSERT_TRUE(c.List->GetItemRect(item, r));
        EXPECT_GE(r.width, c.List->GetTextExtent(name).x);
        // Its neighbour below starts after it, not over it.
        if (item + 1 < c.List->GetItemCount())
        {
            wxRect next;
            c.List->GetItemRect(item + 1, next);
            EXPECT_TRUE(next.y >= r.GetBottom() || next.x >= r.GetRight());
        }
    }
}

TEST_F(ScreenTruthShown, AShownDialogGrowsForLongerTextsAndNeverShrinks)
{
    // A type named long enough to need more room than the dialog has; the
    // dialog shows a unit of another type.
    ShowUnit(Reserve);
    ShowType(PanzerIV);
    TypeText(T()->PNameTextCtrl, "Panzerkampfwagen IV " + std::string(80, 'W'));
    Apply(T());
    const wxSize before = U->GetSize();
    ShowNamed(Frame->PUnitListCtrl, "Kampfgruppe 7");   // shown: only laid out again
    EXPECT_GT(U->GetSize().x, before.x);
    ExpectRoom(U);
    EXPECT_GE(U->PTypeButton->GetSize().x, U->PTypeButton->GetBestSize().x);
    EXPECT_GE(U->PHeroListCtrl->GetSize().x, U->PHeroListCtrl->GetMinSize().x);
    EXPECT_GE(U->PHeroListCtrl->GetPosition().x,
              U->PTypeButton->GetPosition().x + U->PTypeButton->GetSize().x);

    // The size the user gave it stays, larger or not.
    const wxSize user = U->GetSize() + wxSize(150, 90);
    U->SetSize(user);
    const wxPoint place = U->GetPosition();
    ShowNamed(Frame->PUnitListCtrl, "Grenadier 12");
    EXPECT_EQ(U->GetSize(), user);
    EXPECT_EQ(U->GetPosition(), place);

    // A rename of the shown unit's type while it is shown: room at once, not
    // at the next Load.
    ShowNamed(Frame->PUnitListCtrl, "Kampfgruppe 7");
    U->SetSize(U->GetMinSize());
    TypeText(T()->PNameTextCtrl, std::string(150, 'M'));
    Apply(T());
    EXPECT_EQ(WholeText(U, U->PTypeButton), std::string(150, 'M'));
    ExpectRoom(U);
    EXPECT_GE(U->PTypeButton->GetSize().x, U->PTypeButton->GetBestSize().x);
}

TEST_F(ScreenTruthShown, AHeroPictureIsShownWhole)
{
    const struct
    {
        const char* Name;
        size_t Hero;       // of Kampfgruppe
        wxSize Picture;    // what the file holds
        wxSize Place;      // the control
    } cases[] = {
        {"larger", 2, wxSize(200, 150), wxSize(200, 150)},
        {"smaller", 0, wxSize(64, 80), wxSize(125, 125)},
        {"as large", 1, wxSize(125, 125), wxSize(125, 125)},
        {"larger again", 2, wxSize(200, 150), wxSize(200, 150)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ShowHero(Kampfgruppe, c.Hero);
        EXPECT_EQ(H->PStaticBitmap->GetBitmap().GetSize(), c.Picture);
        EXPECT_EQ(H->PStaticBitmap->GetSize(), c.Place);
        ExpectRoom(H);
        const wxRect inside(wxPoint(0, 0), H->GetClientSize());
        EXPECT_TRUE(inside.Contains(H->PStaticBitmap->GetRect()));
    }

    // Chosen with the image button: the dialog makes room at once.
    ShowHero(Kampfgruppe, 0);
    H->SetSize(H->GetMinSize());
    ChooseImage(H, HeroFolder, "big.png");
    EXPECT_EQ(H->PStaticBitmap->GetSize(), wxSize(200, 150));
    ExpectRoom(H);

    // One larger than the display is shown whole at no more than half the
    // work area each way, so that every control stays on the display.
    WritePicture(HeroFolder + "/huge.png", 3000, 1000);
    ChooseImage(H, HeroFolder, "huge.png");
    const wxSize room = wxDisplay(H).GetClientArea().GetSize() / 2;
    const wxSize shown = H->PStaticBitmap->GetBitmap().GetSize();
    EXPECT_EQ(shown.x, room.x);
    EXPECT_NEAR(shown.y, room.x / 3, 1);
    EXPECT_EQ(H->PStaticBitmap->GetSize(), shown);
    ExpectRoom(H);
    ExpectOnScreen(H);
}

TEST_F(ScreenTruthShown, RecordTextsOnButtonsShowTheirAmpersands)
{
    // Every record text that labels a button, Change Type's included.
    ShowType(PanzerIV);
    TypeText(T()->PNameTextCtrl, "Panzer & IV");
    Apply(T());
    ShowNamed(Frame->PUnitListCtrl, "Panzer Reserve");
    TypeText(U->PNameTextCtrl, "Reserve & Co");
    Apply(U);
    ShowNamed(Frame->PHeroListCtrl, "Dietrich");
    wxTEST_DIALOG(Click(T()->PChangeTypeButton),
                  ExpectMessageBox("Are you sure that you want to change the type of\r\n"
                                   "unit \"Reserve & Co\" to \"Panzer & IV\"?",
                                   "Changing unit type", wxID_OK));
    const struct
    {
        const char* Name;
        wxButton* Button;
        const char* Shown;
    } cases[] = {
        {"Change Type", U->PTypeButton, "Panzer & IV"},
        {"hero's unit", H->PUnitButton, "Reserve & Co"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Text(c.Button->GetLabelText()), c.Shown);
        EXPECT_GE(c.Button->GetSize().x, c.Button->GetBestSize().x);
    }
    // Load shows it so too.
    ShowNamed(Frame->PUnitListCtrl, "Kampfgruppe 7");
    EXPECT_EQ(Text(U->PTypeButton->GetLabelText()), "Panzer & IV");
}
