// Edits that need the buffer to grow when the heap gives no more: each
// dialog's Apply and hero creation say "Unable to allocate buffer." in a box
// of their own, and the status names only what went into the file.
#include "unitherofixture.h"

#include "heaplimit.h"

namespace
{
const char* const NoRoom = "Unable to allocate buffer.";
}

class Growth : public UnitHeroTest
{
protected:
    // Apply with no room to grow: the box, from the dialog, with its title.
    void ApplyWithoutRoom(CAttrDialog* dialog)
    {
        MessageBoxSeen seen;
        {
            HeapLimit limit(Frame->Buffer.GetLen());
            wxTEST_DIALOG(Apply(dialog),
                          ExpectMessageBox(NoRoom, dialog->GetTitle(), wxID_OK, &seen));
        }
        EXPECT_EQ(seen.Style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
        EXPECT_EQ(seen.Parent, dialog);
        EXPECT_EQ(Asserts.Conds(), std::vector<std::string>{"!Ptr == !Len"});
        Asserts.Clear();
    }
};

TEST_F(Growth, AUnitRenamedWithItsDataKeepsTheDataAndSaysTheNameFailed)
{
    const char* const name = "Kampfgruppe 77";
    for (bool data : {true, false})
    {
        SCOPED_TRACE(data);
        ASSERT_FALSE(Open(Frame->Path));
        Frame->SetStatusText("");
        ShowUnit(Kampfgruppe);
        U->PNameTextCtrl->SetValue(name);
        if (data)
            Named<wxTextCtrl>(U, "Strength")->SetValue("42");
        ApplyWithoutRoom(U);
        // Without the data nothing was written.
        EXPECT_EQ(Status(), data ? "Unit data changed" : "");
        EXPECT_EQ(Frame->PSaveButton->IsEnabled(), data);

        sb::Save expected = UnitHeroSave();
        if (data)
            expected.Sides[0].List1[0].Set(sb::Strength, 42);
        EXPECT_EQ(Bytes(), sb::Build(expected).Data);
        EXPECT_EQ(Text(Frame->PUnitListCtrl->GetItemText(UnitItem(Kampfgruppe))), "Kampfgruppe 7");

        // The name is still to be applied: with room again, Apply writes it.
        EXPECT_TRUE(U->PApplyButton->IsEnabled());
        EXPECT_TRUE(U->PResetButton->IsEnabled());
        Apply(U);
        EXPECT_EQ(Status(), "Unit name changed");
        expected.Sides[0].List1[0].Name = name;
        EXPECT_EQ(Bytes(), sb::Build(expected).Data);
        EXPECT_EQ(Text(Frame->PUnitListCtrl->GetItemText(UnitItem(Kampfgruppe))), name);
    }
}

TEST_F(Growth, ATypeAndAHeroRenamedWithTheirDataKeepTheData)
{
    wxLogNull quiet;   // the type's picture is not in the game folder
    ShowType(Wehrmacht);
    CTypeDialog* t = Frame->PTypeDialog;
    t->PNameTextCtrl->SetValue("Wehrmacht Infantry");
    Named<wxTextCtrl>(t, "Cost")->SetValue("260");
    ApplyWithoutRoom(t);
    EXPECT_EQ(Status(), "Type attributes changed");
    EXPECT_TRUE(t->PApplyButton->IsEnabled());
    EXPECT_EQ(Text(Frame->PTypeListCtrl->GetItemText(IndexOf(Frame->PTypeListCtrl, TypeOfs(Wehrmacht)))),
              "Wehrmacht Inf");

    ShowHero(Kampfgruppe, 1);
    H->PNameTextCtrl->SetValue("Adlerhorst");
    SpinTo(Named<wxSpinCtrl>(H, "Attack"), 7);
    ApplyWithoutRoom(H);
    EXPECT_EQ(Status(), "Hero data changed");
    EXPECT_TRUE(H->PApplyButton->IsEnabled());

    sb::Save expected = UnitHeroSave();
    expected.Types[0].Words[TTypeData::Cost / 4] = 260;
    expected.Sides[0].List1[0].Heroes[1].Mods[0] = 7;
    EXPECT_EQ(Bytes(), sb::Build(expected).Data);
    EXPECT_TRUE(Frame->PSaveButton->IsEnabled());
}

TEST_F(Growth, AHeroThatCannotBeCreatedWritesNothingAndKeepsTheForm)
{
    ShowUnit(Grenadier);
    Click(U->PCreateHeroButton);
    ASSERT_TRUE(H->IsShown());
    H->PNameTextCtrl->SetValue("Hartmann");
    ChooseImage(H, HeroFolder, "adler.png");
    Frame->SetStatusText("before");
    const wxString heroes = Frame->PHeroStaticText->GetLabel();
    ApplyWithoutRoom(H);
    EXPECT_EQ(Text(H->GetTitle()), "Hero dialog - create new hero");
    EXPECT_EQ(H->HeroAttr.OfsHeroName, 0u);
    EXPECT_TRUE(H->IsShown());
    EXPECT_TRUE(H->PApplyButton->IsEnabled());
    EXPECT_EQ(Bytes(), Built.Data);
    EXPECT_EQ(Status(), "before");
    EXPECT_FALSE(Frame->PSaveButton->IsEnabled());
    EXPECT_EQ(Frame->PHeroStaticText->GetLabel(), heroes);

    // With room again, the same form creates it.
    Apply(H);
    EXPECT_NE(H->HeroAttr.OfsHeroName, 0u);
    EXPECT_EQ(Status(), "Hero created");
}
