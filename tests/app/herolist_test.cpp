// The Heroes list puts each entry it is given in order of the texts.
#include <gtest/gtest.h>

#include <wx/frame.h>

#include "appsupport.h"
#include "herolist.h"

namespace
{
std::vector<std::string> Texts(wxListCtrl* list)
{
    std::vector<std::string> texts;
    for (long i = 0; i < list->GetItemCount(); ++i)
        texts.push_back(std::string(list->GetItemText(i).utf8_str()));
    return texts;
}

struct HeroListTest : ::testing::Test
{
    void SetUp() override
    {
        Frame = new wxFrame(nullptr, -1, "heroes");
        List = MakeHeroList(Frame);
    }
    void TearDown() override { delete Frame; }

    wxFrame* Frame = nullptr;
    CHeroListCtrl* List = nullptr;
};

// Insertions and the index each must return, in the order made.
struct Insertion
{
    const char* Label;
    long Index;
};
const Insertion Insertions[] = {
    {"Vogel", 0}, {"adler", 0}, {"Keller", 1}, {"Adler", 1},   // equal: after
    {"ADLER", 2}, {"", 0}, {"Zander", 6}, {"keller", 5},
    {"\xC9mile", 8}, {"\xE9mile", 9},                              // Latin-1 case pair
    {"Ad", 1},
    {"\xDEorn", 11}, {"\xFEorn", 12},                           // thorn: the last capital folded
};
const std::vector<std::string> Sorted = {
    "", "Ad", "adler", "Adler", "ADLER", "Keller", "keller", "Vogel", "Zander",
    "\xC3\x89mile", "\xC3\xA9mile", "\xC3\x9Eorn", "\xC3\xBEorn"};
}

TEST_F(HeroListTest, EachInsertionGoesWhereTheOrderPutsIt)
{
    for (const Insertion& in : Insertions)
    {
        const wxString label(in.Label, wxConvISO8859_1);
        EXPECT_EQ(List->InsertSorted(label, 0), in.Index) << in.Label;
    }
    EXPECT_EQ(Texts(List), Sorted);
}

TEST_F(HeroListTest, AFillGivesTheSameOrderIndicesAndData)
{
    // Entries already there join the fill.
    List->InsertSorted("Keller", 1000);
    List->BeginFill();
    uint32_t data = 0;
    for (const Insertion& in : Insertions)
    {
        const wxString label(in.Label, wxConvISO8859_1);
        // One more than without "Keller" for everything after it.
        const long expected = in.Index + (CHeroListCtrl::Compare(label, "Keller") >= 0 ? 1 : 0);
        EXPECT_EQ(List->InsertSorted(label, ++data), expected) << in.Label;
    }
    List->EndFill();
    std::vector<std::string> sorted = Sorted;
    sorted.insert(sorted.begin() + 5, "Keller");
    EXPECT_EQ(Texts(List), sorted);
    // Data followed their entries: the old Keller first of the equal ones.
    EXPECT_EQ(List->GetItemData(5), 1000u);
    EXPECT_EQ(List->GetItemData(6), 3u);
    EXPECT_EQ(List->GetItemData(0), 6u);
}

// The list's speed at this size is measured in bench/bench_gui.cpp.
TEST_F(HeroListTest, ALargeFillInReverseOrderComesOutInOrderWithItsData)
{
    const int n = 40000;
    FillReversed(List, n);
    ASSERT_EQ(List->GetItemCount(), n);
    for (int i = 0; i < n; ++i)
    {
        ASSERT_EQ(List->GetItemText(i), FilledHero(i + 1)) << i;
        ASSERT_EQ(List->GetItemData(i), wxUIntPtr(i + 1)) << i;
    }
}
