// The Types list keeps one order for the same names, also where the natural
// order goes round in a cycle, and a dialog's hold on the list follows its
// entry when a side switch sorts the list again.
#include "dialogfixture.h"

#include <algorithm>
#include <set>

namespace
{
// "1st5" < "1st 6" < "1st O'Brien" < "1st5", twice over, among names in a
// plain order; units of their types on both sides.
sb::Save CycleSave()
{
    sb::Save s;
    const char* const names[] = {"Wehrmacht Inf", "1st5", "Tiger", "1st 6", "1st O'Brien", "2nd5",
                                 "2nd O'Brien", "Panther", "2nd 6", "1st5", "Alpha", "1st 6"};
    for (uint32_t i = 0; i < sizeof names / sizeof *names; ++i)
        s.Types.push_back(sb::MakeType(i == 0 ? 0 : 100 + i, names[i], "tiger.png"));
    sb::Side axis, allied;
    allied.Name = "Allied";
    for (uint32_t i = 0; i < 6; ++i)
    {
        sb::Unit u("Unit " + std::to_string(i), 100 + 2 * i);
        u.Set(sb::Strength, 5).Set(sb::MaxStrength, 5);
        axis.List1.push_back(u);
        sb::Unit v("Allied " + std::to_string(i), 101 + 2 * i);
        v.Set(sb::Strength, 5).Set(sb::MaxStrength, 5);
        allied.List1.push_back(v);
    }
    s.Sides = {axis, allied};
    return s;
}

class ListOrder : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        UseGameFolder();
        LoadSave(CycleSave());
        T = Frame->PTypeDialog;
        Types = Frame->PTypeListCtrl;
    }

    // Shows the entry after (or before) the shown one, as its button does.
    void Step(wxButton* button)
    {
        Click(button);
        RunPending();
    }

    // Walks with `button` from the shown type until it is disabled: the
    // offsets shown, the first included.
    std::vector<uint32_t> Walk(wxButton* button)
    {
        std::vector<uint32_t> shown{T->TypeAttr.OfsTypeId};
        while (button->IsEnabled() && shown.size() <= size_t(Types->GetItemCount()))
        {
            Step(button);
            shown.push_back(T->TypeAttr.OfsTypeId);
        }
        return shown;
    }

    CTypeDialog* T = nullptr;
    wxListCtrl* Types = nullptr;
};
}

TEST_F(ListOrder, TheSameNamesKeepOneOrderThroughEverySideSwitch)
{
    // The names really go round.
    ASSERT_LT(CompareNatural("1st5", "1st 6"), 0);
    ASSERT_LT(CompareNatural("1st 6", "1st O'Brien"), 0);
    ASSERT_LT(CompareNatural("1st O'Brien", "1st5"), 0);

    const std::vector<std::string> texts = Texts(Types);
    const std::vector<uint32_t> datas = Datas(Types);
    ASSERT_EQ(datas.size(), Built.Types.size());
    // Each entry still shows its own record's name.
    const sb::Save save = CycleSave();
    for (size_t i = 0; i < datas.size(); ++i)
    {
        const auto at = std::find_if(Built.Types.begin(), Built.Types.end(),
                                     [&](const sb::TypeAt& t) { return t.Id == datas[i]; });
        ASSERT_NE(at, Built.Types.end());
        EXPECT_EQ(texts[i], Text(Latin1(save.Types[size_t(at - Built.Types.begin())].Name))) << i;
    }
    // The names outside the cycles in their natural order after them.
    const std::vector<std::string> tail(texts.end() - 4, texts.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Alpha", "Panther", "Tiger", "Wehrmacht Inf"}));

    for (int round = 0; round < 4; ++round)
    {
        SCOPED_TRACE(round);
        Types->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        ChooseSide(Frame, round % 2 ? 0 : 1);
        EXPECT_EQ(Texts(Types), texts);
        EXPECT_EQ(Datas(Types), datas);
        // As after every sort, no entry is selected.
        EXPECT_EQ(Types->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), -1);
    }
    // Opening the file again gives that order too.
    LoadSave(CycleSave());
    EXPECT_EQ(Texts(Types), texts);
}

TEST_F(ListOrder, PreviousAndNextVisitEveryEntryOnce)
{
    const std::vector<uint32_t> datas = Datas(Types);
    Activate(Types, 0);
    ChooseSide(Frame, 1);
    EXPECT_EQ(Walk(T->PNextButton), datas);
    ChooseSide(Frame, 0);
    std::vector<uint32_t> back = Walk(T->PPrevButton);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, datas);
}

TEST_F(ListOrder, AShownTypeFollowsItsEntryWhenASwitchSortsTheList)
{
    // "Tiger" renamed to sort first: its entry stays where it was until a
    // side switch sorts the list again.
    const uint32_t tiger = Built.Types[2].Id;
    Activate(Types, IndexOf(Types, tiger));
    const long before = T->TypeAttr.Item;
    TypeText(T->PNameTextCtrl, "0 Tiger");
    Apply(T);
    EXPECT_EQ(IndexOf(Types, tiger), before);
    ChooseSide(Frame, 1);
    ASSERT_EQ(IndexOf(Types, tiger), 0);

    // The dialog's hold on the list went with the entry.
    EXPECT_EQ(T->TypeAttr.Item, 0);
    EXPECT_EQ(T->PrevItem, -1);
    EXPECT_EQ(T->NextItem, 1);
    EXPECT_FALSE(T->PPrevButton->IsEnabled());
    EXPECT_TRUE(T->PNextButton->IsEnabled());

    // A second rename changes the type's own entry and no other.
    std::vector<std::string> texts = Texts(Types);
    TypeText(T->PNameTextCtrl, "0 Tiger II");
    Apply(T);
    texts[0] = "0 Tiger II";
    EXPECT_EQ(Texts(Types), texts);

    // From there Next visits every entry once, in the list's order.
    EXPECT_EQ(Walk(T->PNextButton), Datas(Types));
}
