// The unit dialog's heroes list against the main window's Heroes list: each
// hero in file order, with the text of the first main entry that holds its
// offset, whatever the number of heroes and wherever their entries stand;
// the order of the main window's Heroes list across a rename.
#include "unitherofixture.h"

#include <functional>

#include "listactions.h"

namespace
{
class HeroEntries : public UnitHeroTest
{
protected:
    std::vector<uint32_t> Heroes(size_t side, size_t unit) const
    {
        std::vector<uint32_t> offsets;
        for (const sb::HeroAt& h : Built.Sides[side].Units[unit].Heroes)
            offsets.push_back(h.Name);
        return offsets;
    }
};

// A unit with many heroes whose names sort in another order than the file's,
// among units whose heroes take entries before, between and after them.
sb::Save ManyHeroes(size_t count)
{
    sb::Save s;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf")};
    sb::Side axis;
    sb::Unit before("Before", 0), many("Many", 0), after("After", 0);
    for (size_t i = 0; i < count; ++i)
    {
        // 7 is prime to the count: every name once, out of order.
        const size_t n = (i * 7) % count;
        many.Heroes.push_back(sb::MakeHero("Hero " + std::to_string(n)));
        if (i % 3 == 0)
            before.Heroes.push_back(sb::MakeHero("Hero " + std::to_string(n) + "a"));
        if (i % 5 == 0)
            after.Heroes.push_back(sb::MakeHero("Hero " + std::to_string(n)));   // equal names
    }
    axis.List1 = {before, many};
    axis.List2 = {after};
    sb::Side allied;
    allied.Name = "Allied";
    allied.List1 = {sb::Unit("Alone", 0)};
    s.Sides = {axis, allied};
    return s;
}
}

TEST_F(HeroEntries, AUnitWithManyHeroesListsEachInFileOrderWithItsEntrysText)
{
    const size_t count = 600;
    const sb::Save save = ManyHeroes(count);
    LoadSave(save);
    const std::vector<uint32_t> heroes = Heroes(0, 1);
    ASSERT_EQ(heroes.size(), count);
    Activate(Frame->PUnitListCtrl, IndexOf(Frame->PUnitListCtrl, Built.Sides[0].Units[1].Name));
    ASSERT_TRUE(U->IsShown());

    EXPECT_EQ(Datas(U->PHeroListCtrl), heroes);
    // Each hero's own entry gives its name.
    std::vector<std::string> names;
    for (const sb::Hero& h : save.Sides[0].List1[1].Heroes)
        names.push_back(Text(Latin1(h.Name)));
    const std::vector<std::string> texts = Texts(U->PHeroListCtrl);
    EXPECT_EQ(texts, names);
    ASSERT_EQ(texts.size(), count);
    EXPECT_EQ(texts[0], "Hero 0");
    EXPECT_EQ(texts[1], "Hero 7");
    EXPECT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:600");
}

TEST_F(HeroEntries, TheFirstMainEntryHoldingAHerosOffsetGivesItsText)
{
    struct Case
    {
        const char* Name;
        std::function<void(wxListCtrl* main, uint32_t ofs)> Change;
        const char* Shown;   // for Adler, Kampfgruppe's second hero
        bool Asserts;
    };
    const Case cases[] = {
        {"as listed", [](wxListCtrl*, uint32_t) {}, "Adler", false},
        {"an entry before it with its offset",
         [](wxListCtrl* main, uint32_t ofs) {
             main->InsertItem(0, "Twin");
             main->SetItemData(0, ofs);
         },
         "Twin", false},
        {"an entry after it with its offset",
         [](wxListCtrl* main, uint32_t ofs) {
             const long at = main->InsertItem(main->GetItemCount(), "Twin");
             main->SetItemData(at, ofs);
         },
         "Adler", false},
        {"no entry with its offset",
         [](wxListCtrl* main, uint32_t ofs) { main->DeleteItem(IndexOf(main, ofs)); }, "", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        LoadSave(UnitHeroSave());
        c.Change(Frame->PHeroListCtrl, HeroOfs(Kampfgruppe, 1));
        ShowUnit(Kampfgruppe);
        EXPECT_EQ(Asserts.Has("tHeroAttr.Item >= 0"), c.Asserts);
        Asserts.Clear();
        EXPECT_EQ(Texts(U->PHeroListCtrl), (std::vector<std::string>{"Zeller", c.Shown, "Mayer"}));
        EXPECT_EQ(Datas(U->PHeroListCtrl),
                  (std::vector<uint32_t>{HeroOfs(Kampfgruppe, 0), HeroOfs(Kampfgruppe, 1),
                                         HeroOfs(Kampfgruppe, 2)}));
        EXPECT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:3");
    }
}

// The Heroes list is put in order when it is filled: a rename relabels the
// hero's entry where it stands, and the next listing of the side sorts it.
TEST_F(HeroEntries, ARenamedHeroKeepsItsPlaceUntilTheSideIsListedAgain)
{
    wxListCtrl* main = Frame->PHeroListCtrl;
    const std::vector<std::string> listed = {"Adler", "Braun", "Dietrich", "Engel", "Mayer", "Solo", "Wolf", "Zeller"};
    ASSERT_EQ(Texts(main), listed);
    const uint32_t zeller = HeroOfs(Kampfgruppe, 0);
    ShowHero(Kampfgruppe, 0);
    TypeText(H->PNameTextCtrl, "Aaron");
    Apply(H);
    std::vector<std::string> renamed = listed;
    renamed.back() = "Aaron";
    EXPECT_EQ(Texts(main), renamed);
    EXPECT_EQ(IndexOf(main, zeller), 7);

    ChooseSide(Frame, 1);
    ChooseSide(Frame, 0);
    EXPECT_EQ(Texts(main), (std::vector<std::string>{"Aaron", "Adler", "Braun", "Dietrich", "Engel", "Mayer",
                                                     "Solo", "Wolf"}));
    EXPECT_EQ(IndexOf(main, zeller), 0);
}
