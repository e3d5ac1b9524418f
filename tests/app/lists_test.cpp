// Loading a save: the three lists, their order and counts, the side switch
// and what an activated entry hands to its dialog.
#include "appfixture.h"

#include <wx/radiobox.h>

namespace
{
// Types and units whose natural order differs from file order, equal names
// (kept in file order), and heroes spread over units with names that differ
// only in case.
sb::Save OrderSave()
{
    sb::Save s;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf"), sb::MakeType(7, "Tank 10"),
               sb::MakeType(8, "tank 9"), sb::MakeType(9, "Tank 09"),
               sb::MakeType(3, "Tank-9")};
    sb::Side axis;
    axis.Name = "Axis";
    sb::Unit u1("Gren 12", 7), u2("Gren 9", 8), u3("gren 9", 99), u4("Alpha", 0);
    u1.Heroes = {sb::MakeHero("Zed"), sb::MakeHero("adler")};
    u2.Heroes = {sb::MakeHero("Adler"), sb::MakeHero("Bauer")};
    u4.Heroes = {sb::MakeHero("ADLER")};
    axis.List1 = {u1, u2};
    axis.List2 = {u3, u4};
    sb::Side allied;
    allied.Name = "Allied";
    allied.FillerWords = 1;
    sb::Unit b1("Rangers", 3);
    b1.Heroes = {sb::MakeHero("Miller")};
    allied.List1 = {b1};
    allied.List2 = {sb::Unit("1st Armored", 7)};
    s.Sides = {axis, allied};
    return s;
}

}

class Lists : public FrameTest
{
protected:
    void Load(const sb::Save& save, const wxString& name = "game.irvx")
    {
        Built = sb::Build(save);
        ASSERT_FALSE(Open(WriteSave(Built, name)));
    }
    sb::Built Built;
};

TEST_F(Lists, ALoadListsTypesAndAxisInOrderWithCounts)
{
    ChooseSide(Frame, 1);
    Load(OrderSave());
    const auto& t = Built.Types;
    const auto& axis = Built.Sides[0].Units;

    // Natural order; "tank 9", "Tank 09" and "Tank-9" are equal and keep file order.
    EXPECT_EQ(Texts(Frame->PTypeListCtrl),
              (std::vector<std::string>{"tank 9", "Tank 09", "Tank-9", "Tank 10", "Wehrmacht Inf"}));
    EXPECT_EQ(Datas(Frame->PTypeListCtrl),
              (std::vector<uint32_t>{t[2].Id, t[3].Id, t[4].Id, t[1].Id, t[0].Id}));
    EXPECT_EQ(Texts(Frame->PUnitListCtrl),
              (std::vector<std::string>{"Alpha", "Gren 9", "gren 9", "Gren 12"}));
    EXPECT_EQ(Datas(Frame->PUnitListCtrl),
              (std::vector<uint32_t>{axis[3].Name, axis[1].Name, axis[2].Name, axis[0].Name}));
    // Heroes by name without case; equal names in file order.
    EXPECT_EQ(Texts(Frame->PHeroListCtrl),
              (std::vector<std::string>{"adler", "Adler", "ADLER", "Bauer", "Zed"}));
    EXPECT_EQ(Datas(Frame->PHeroListCtrl),
              (std::vector<uint32_t>{axis[0].Heroes[1].Name, axis[1].Heroes[0].Name,
                                     axis[3].Heroes[0].Name, axis[1].Heroes[1].Name,
                                     axis[0].Heroes[0].Name}));

    EXPECT_EQ(Text(Frame->PTypeStaticText->GetLabel()), "Types:5");
    EXPECT_EQ(Text(Frame->PUnitStaticText->GetLabel()), "Units:4");
    EXPECT_EQ(Text(Frame->PHeroStaticText->GetLabel()), "Heroes:5");
    EXPECT_EQ(Text(Frame->GetTitle()), "game.irvx, Kelbo's Ironvale Save Editor");
    EXPECT_EQ(Status(), "game.irvx loaded");
    EXPECT_FALSE(Frame->PSaveButton->IsEnabled());
    EXPECT_TRUE(Frame->PSaveAsButton->IsEnabled());
    EXPECT_EQ(Frame->PSideRadioBox->GetSelection(), 0);
    EXPECT_EQ(Text(Frame->Path), Text(Dir / "game.irvx"));
    EXPECT_EQ(Frame->Buffer.GetLen(), Built.Data.size());
}

TEST_F(Lists, ASecondLoadReplacesEverything)
{
    Load(OrderSave());
    sb::Save other;
    other.Types = {sb::MakeType(0, "Wehrmacht Inf"), sb::MakeType(1, "Kuebelwagen")};
    sb::Side axis;
    axis.List1 = {sb::Unit("Solo", 1)};
    other.Sides = {axis};
    Load(other, "other.irvx");
    EXPECT_EQ(Texts(Frame->PTypeListCtrl), (std::vector<std::string>{"Kuebelwagen", "Wehrmacht Inf"}));
    EXPECT_EQ(Texts(Frame->PUnitListCtrl), (std::vector<std::string>{"Solo"}));
    EXPECT_EQ(Frame->PHeroListCtrl->GetItemCount(), 0);
    EXPECT_EQ(Text(Frame->PHeroStaticText->GetLabel()), "Heroes:0");
    EXPECT_EQ(Text(Frame->GetTitle()), "other.irvx, Kelbo's Ironvale Save Editor");
}

TEST_F(Lists, AFileWithoutTypeTableOrSidesStillLoads)
{
    sb::Save bare;
    bare.HasTypes = false;
    Load(bare);
    EXPECT_EQ(Text(Frame->PTypeStaticText->GetLabel()), "Types:0");
    EXPECT_EQ(Text(Frame->PUnitStaticText->GetLabel()), "Units:0");
    EXPECT_EQ(Text(Frame->PHeroStaticText->GetLabel()), "Heroes:0");
    EXPECT_TRUE(Frame->PSaveAsButton->IsEnabled());
}

TEST_F(Lists, SwitchingSidesListsOnlyThatSide)
{
    Load(OrderSave());
    const auto& allied = Built.Sides[1].Units;
    for (int round = 0; round < 2; ++round)
    {
        ChooseSide(Frame, 1);
        EXPECT_EQ(Texts(Frame->PUnitListCtrl), (std::vector<std::string>{"1st Armored", "Rangers"}));
        EXPECT_EQ(Datas(Frame->PUnitListCtrl), (std::vector<uint32_t>{allied[1].Name, allied[0].Name}));
        EXPECT_EQ(Texts(Frame->PHeroListCtrl), (std::vector<std::string>{"Miller"}));
        EXPECT_EQ(Text(Frame->PUnitStaticText->GetLabel()), "Units:2");
        EXPECT_EQ(Text(Frame->PHeroStaticText->GetLabel()), "Heroes:1");
        EXPECT_EQ(Frame->PTypeListCtrl->GetItemCount(), 5);

        ChooseSide(Frame, 0);
        EXPECT_EQ(Frame->PUnitListCtrl->GetItemCount(), 4);
        EXPECT_EQ(Frame->PHeroListCtrl->GetItemCount(), 5);
        EXPECT_EQ(Text(Frame->PUnitStaticText->GetLabel()), "Units:4");
    }
}

TEST_F(Lists, TheAlliedSideMayBeNamedAllies)
{
    sb::Save save = OrderSave();
    save.Sides[1].Name = "Allies";
    Load(save);
    ChooseSide(Frame, 1);
    EXPECT_EQ(Texts(Frame->PUnitListCtrl), (std::vector<std::string>{"1st Armored", "Rangers"}));
}

TEST_F(Lists, AMissingSideListsNothingSilently)
{
    sb::Save save = OrderSave();
    save.Sides.pop_back();
    Load(save);
    ChooseSide(Frame, 1);
    EXPECT_EQ(Frame->PUnitListCtrl->GetItemCount(), 0);
    EXPECT_EQ(Frame->PHeroListCtrl->GetItemCount(), 0);
    EXPECT_EQ(Text(Frame->PUnitStaticText->GetLabel()), "Units:0");
    EXPECT_EQ(Text(Frame->PHeroStaticText->GetLabel()), "Heroes:0");
}

TEST_F(Lists, AMalformedSectionIsReportedAndKeepsWhatWasListed)
{
    // The second list claims more units than the file holds.
    sb::Save save = OrderSave();
    save.Sides[0].Count2Override = 40;
    save.Sides.pop_back();
    save.After = sb::Zeros(4);
    Built = sb::Build(save);
    const wxString path = WriteSave(Built);
    {
        wxTEST_DIALOG(EXPECT_FALSE(Open(path)),
                      ExpectMessageBox("There was an error processing the input file.", "Side selected"));
    }
    Asserts.Clear();   // the walk's failed bound
    // The first list and whatever of the second fitted, sorted and counted.
    const std::vector<std::string> units = Texts(Frame->PUnitListCtrl);
    ASSERT_GE(units.size(), 2u);
    EXPECT_TRUE(std::is_sorted(units.begin(), units.end(), [](const std::string& a, const std::string& b) {
        return CompareNatural(a.c_str(), b.c_str()) < 0;
    }));
    EXPECT_EQ(Text(Frame->PUnitStaticText->GetLabel()),
              "Units:" + std::to_string(units.size()));
    EXPECT_EQ(Status(), "game.irvx loaded");

    // A section whose name does not come again: the box, nothing listed.
    save = OrderSave();
    save.Sides[1].RepeatName = false;
    Built = sb::Build(save);
    ASSERT_FALSE(Open(WriteSave(Built)));
    {
        wxTEST_DIALOG(ChooseSide(Frame, 1),
                      ExpectMessageBox("There was an error processing the input file.", "Side selected"));
    }
    Asserts.Clear();
    EXPECT_EQ(Frame->PUnitListCtrl->GetItemCount(), 0);
    EXPECT_EQ(Text(Frame->PUnitStaticText->GetLabel()), "Units:0");
}

TEST_F(Lists, ALoadOrASideSwitchHidesTheDialogsThatHoldOldRecords)
{
    Load(OrderSave());
    // "Tank 10": a unit of each side has its id.
    Activate(Frame->PTypeListCtrl, IndexOf(Frame->PTypeListCtrl, Built.Types[1].Id));
    wxListCtrl* typeUnits = Frame->PTypeDialog->PUnitListCtrl;
    EXPECT_EQ(Texts(typeUnits), (std::vector<std::string>{"Gren 12"}));
    Frame->PUnitDialog->Show();
    Frame->PHeroDialog->Show();
    ChooseSide(Frame, 1);
    EXPECT_TRUE(Frame->PTypeDialog->IsShown());
    EXPECT_EQ(Texts(typeUnits), (std::vector<std::string>{"1st Armored"}));
    EXPECT_FALSE(Frame->PUnitDialog->IsShown());
    EXPECT_FALSE(Frame->PHeroDialog->IsShown());

    // A hidden type dialog is not refilled.
    Frame->PTypeDialog->Hide();
    ChooseSide(Frame, 0);
    EXPECT_EQ(Texts(typeUnits), (std::vector<std::string>{"1st Armored"}));

    // A new file: the type dialog's record belongs to the old one.
    Frame->PTypeDialog->Show();
    Frame->PUnitDialog->Show();
    Load(OrderSave(), "again.irvx");
    EXPECT_FALSE(Frame->PTypeDialog->IsShown());
    EXPECT_FALSE(Frame->PUnitDialog->IsShown());
}

TEST_F(Lists, ActivatingATypeLoadsItsRecord)
{
    Load(OrderSave());
    const sb::TypeAt& at = Built.Types[1];   // "Tank 10"
    const long item = IndexOf(Frame->PTypeListCtrl, at.Id);
    ASSERT_GE(item, 0);
    Activate(Frame->PTypeListCtrl, item);
    const TTypeAttr& a = Frame->PTypeDialog->TypeAttr;
    EXPECT_TRUE(Frame->PTypeDialog->IsShown());
    EXPECT_EQ(a.Item, item);
    ExpectTypeAt(a, at);
    // Nothing was added to the list.
    EXPECT_EQ(Frame->PTypeListCtrl->GetItemCount(), 5);
}

TEST_F(Lists, ActivatingAUnitFindsItsTypeEntry)
{
    Load(OrderSave());
    const auto& units = Built.Sides[0].Units;
    struct Case
    {
        const char* Name;
        size_t Unit;
        uint32_t TypeOfs;   // 0: no entry has the unit's type id
    };
    const Case cases[] = {
        {"type 7", 0, Built.Types[1].Id},
        {"type 0", 3, Built.Types[0].Id},
        {"type 99, not listed", 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const sb::UnitAt& at = units[c.Unit];
        const long item = IndexOf(Frame->PUnitListCtrl, at.Name);
        Frame->PUnitDialog->Hide();
        Activate(Frame->PUnitListCtrl, item);
        const TUnitAttr& a = Frame->PUnitDialog->UnitAttr;
        EXPECT_TRUE(Frame->PUnitDialog->IsShown());
        EXPECT_EQ(a.Item, item);
        EXPECT_EQ(a.OfsTypeId, c.TypeOfs);
        ExpectUnitAt(a, at);
    }
    EXPECT_EQ(Frame->PHeroListCtrl->GetItemCount(), 5);
}

TEST_F(Lists, ActivatingAHeroFindsTheUnitThatHoldsIt)
{
    Load(OrderSave());
    const auto& units = Built.Sides[0].Units;
    struct Case
    {
        const char* Name;
        size_t Unit, Hero;
    };
    // The last unit of the side too.
    const Case cases[] = {{"Zed", 0, 0}, {"Bauer", 1, 1}, {"ADLER", 3, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const sb::HeroAt& at = units[c.Unit].Heroes[c.Hero];
        const long item = IndexOf(Frame->PHeroListCtrl, at.Name);
        Activate(Frame->PHeroListCtrl, item);
        const THeroAttr& a = Frame->PHeroDialog->HeroAttr;
        EXPECT_EQ(a.Item, item);
        EXPECT_EQ(a.OfsUnitName, units[c.Unit].Name);
        ExpectHeroAt(a, at);
    }
    EXPECT_EQ(Frame->PHeroListCtrl->GetItemCount(), 5);
}

TEST_F(Lists, ActivationsThatShowNothing)
{
    Load(OrderSave());
    // No entry selected.
    for (wxListCtrl* list : {Frame->PTypeListCtrl, Frame->PUnitListCtrl,
                             static_cast<wxListCtrl*>(Frame->PHeroListCtrl)})
        Activate(list, -1);
    EXPECT_FALSE(Frame->PTypeDialog->IsShown());
    EXPECT_FALSE(Frame->PUnitDialog->IsShown());
    EXPECT_FALSE(Frame->PHeroDialog->IsShown());
    EXPECT_EQ(Frame->PUnitDialog->UnitAttr.OfsUnitName, 0u);
    EXPECT_EQ(Frame->PHeroDialog->HeroAttr.OfsUnitName, 0u);

    // A hero below every unit entry.
    Frame->PHeroListCtrl->SetItemData(0, 1);
    Activate(Frame->PHeroListCtrl, 0);
    EXPECT_FALSE(Frame->PHeroDialog->IsShown());
    EXPECT_EQ(Frame->PHeroDialog->HeroAttr.OfsUnitName, 0u);

    // Records that no longer lie in the buffer fail their walk.
    const uint32_t cut = Built.Sides[0].Units[1].Name + 8;
    LoadBytes(Frame->Buffer, sb::Bytes(Built.Data.begin(), Built.Data.begin() + cut));
    Activate(Frame->PTypeListCtrl, IndexOf(Frame->PTypeListCtrl, Built.Types[1].Id));
    EXPECT_TRUE(Frame->PTypeDialog->IsShown());   // still before the cut
    Asserts.Clear();
    Activate(Frame->PUnitListCtrl, IndexOf(Frame->PUnitListCtrl, Built.Sides[0].Units[1].Name));
    Activate(Frame->PHeroListCtrl, IndexOf(Frame->PHeroListCtrl, Built.Sides[0].Units[1].Heroes[0].Name));
    EXPECT_FALSE(Frame->PUnitDialog->IsShown());
    EXPECT_FALSE(Frame->PHeroDialog->IsShown());
    EXPECT_EQ(Frame->PUnitDialog->UnitAttr.OfsUnitName, 0u);
    EXPECT_EQ(Frame->PHeroDialog->HeroAttr.OfsUnitName, 0u);
    EXPECT_GT(Asserts.Count(), 0u);
    Asserts.Clear();
}

TEST_F(Lists, FindTypeItemTakesTheLastEntryWithTheId)
{
    EXPECT_EQ(Frame->FindTypeItem(0), -1);   // empty list
    sb::Save save = OrderSave();
    save.Types.push_back(sb::MakeType(7, "Another 7"));
    Load(save);
    // "Another 7" sorts before "Tank 10": the entry of "Tank 10" is the later.
    const long another = IndexOf(Frame->PTypeListCtrl, Built.Types[5].Id);
    const long tank = IndexOf(Frame->PTypeListCtrl, Built.Types[1].Id);
    ASSERT_LT(another, tank);
    EXPECT_EQ(Frame->FindTypeItem(7), tank);
    EXPECT_EQ(Frame->FindTypeItem(3), IndexOf(Frame->PTypeListCtrl, Built.Types[4].Id));
    EXPECT_EQ(Frame->FindTypeItem(12345), -1);
}

TEST_F(Lists, SortCallbacksOrderNamesNaturallyThenByOffset)
{
    Load(OrderSave());
    const wxIntPtr frame = wxIntPtr(Frame);
    const auto& t = Built.Types;
    EXPECT_LT(CompareTypeItems(t[2].Id, t[1].Id, frame), 0);   // 9 before 10
    EXPECT_LT(CompareTypeItems(t[2].Id, t[3].Id, frame), 0);   // equal names: file order
    EXPECT_GT(CompareTypeItems(t[3].Id, t[2].Id, frame), 0);
    EXPECT_EQ(CompareTypeItems(t[3].Id, t[3].Id, frame), 0);
    const auto& u = Built.Sides[0].Units;
    EXPECT_GT(CompareNameItems(u[0].Name, u[1].Name, frame), 0);   // 12 after 9
    EXPECT_LT(CompareNameItems(u[1].Name, u[2].Name, frame), 0);
    EXPECT_EQ(Asserts.Count(), 0u);
    CompareNameItems(0, u[1].Name, frame);
    EXPECT_TRUE(Asserts.Has("data1 && data2 && sortData"));
    Asserts.Clear();
}

// A unit is found by its offset, and a hero's owner by the hero's, without a
// scan of the Units list, through every change of that list's entries and
// offsets: each lookup agrees with a scan of every entry.
TEST_F(Lists, UnitsAreFoundByOffsetThroughEveryChangeOfTheirEntries)
{
    sb::Save save = OrderSave();
    // As many units on each side: a switch keeps the count of entries.
    save.Sides[1].List2.push_back(sb::Unit("Able", 3));
    save.Sides[1].List1.push_back(sb::Unit("Zulu", 3));
    for (sb::Side& side : save.Sides)
        for (auto* list : {&side.List1, &side.List2})
            for (sb::Unit& unit : *list)
                unit.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    Load(save);
    wxListCtrl* units = Frame->PUnitListCtrl;
    CUnitDialog* u = Frame->PUnitDialog;
    // withHeroes: the buffer holds what the offsets say, so heroes can be shown.
    const auto check = [&](const char* state, bool withHeroes) {
        SCOPED_TRACE(state);
        for (long i = 0; i < units->GetItemCount(); ++i)
        {
            const uint32_t ofs = uint32_t(units->GetItemData(i));
            if (ofs == TShift::Gone)
                continue;
            EXPECT_EQ(Frame->FindUnitItem(ofs), i);
            EXPECT_EQ(Frame->FindUnitItem(ofs + 1), -1);
        }
        EXPECT_EQ(Frame->FindUnitItem(0), -1);
        if (!withHeroes)
            return;
        // Each hero's owner: the unit whose record starts last before it.
        wxListCtrl* heroes = Frame->PHeroListCtrl;
        for (long h = 0; h < heroes->GetItemCount(); ++h)
        {
            const uint32_t ofs = uint32_t(heroes->GetItemData(h));
            uint32_t owner = 0;
            for (long i = 0; i < units->GetItemCount(); ++i)
            {
                const uint32_t at = uint32_t(units->GetItemData(i));
                if (at < ofs && at >= owner)
                    owner = at;
            }
            Frame->PHeroDialog->HeroAttr = THeroAttr();
            Activate(heroes, h);
            EXPECT_EQ(Frame->PHeroDialog->HeroAttr.OfsUnitName, owner) << Text(heroes->GetItemText(h));
        }
    };
    check("loaded", true);

    // The unit first in the file renamed longer: every later offset moves.
    Activate(units, IndexOf(units, Built.Sides[0].Units[0].Name));
    u->PNameTextCtrl->SetValue("Gren 12 with a longer name");
    Click(u->PApplyButton);
    ASSERT_EQ(Status(), "Unit name changed");
    check("renamed", true);

    // The other side listed, and back.
    ChooseSide(Frame, 1);
    check("Allied", true);
    ChooseSide(Frame, 0);
    check("Axis again", true);

    // The offsets of bytes taken out over a unit's name (the buffer left as it
    // is): that entry names nothing, the later ones move back.
    const std::vector<std::string> names = Texts(units);
    const long gone = long(std::find(names.begin(), names.end(), "Gren 9") - names.begin());
    ASSERT_LT(gone, units->GetItemCount());
    const uint32_t second = uint32_t(units->GetItemData(gone));
    Frame->AdjustOffsets(second - 1, -4);
    ASSERT_EQ(uint32_t(units->GetItemData(gone)), TShift::Gone);
    EXPECT_EQ(Frame->FindUnitItem(second), -1);
    check("a record taken apart", false);

    // An entry less.
    units->DeleteItem(0);
    check("an entry deleted", false);
    Asserts.Clear();
}
