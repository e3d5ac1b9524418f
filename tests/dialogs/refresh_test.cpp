// What an applied edit refreshes beyond its own dialog, and the edits that
// must write nothing and say so: a hero whose unit has no entry in the Units
// list, and records that an earlier edit took apart.
#include "unitherofixture.h"

#include <functional>

namespace
{
class Refresh : public UnitHeroTest
{
protected:
    std::string EntryText(wxListCtrl* list, long item) const { return Text(list->GetItemText(item)); }
    // Activates the entry of the record at ofs.
    void ShowNested(wxListCtrl* list, uint32_t ofs)
    {
        const long item = IndexOf(list, ofs);
        ASSERT_GE(item, 0);
        Activate(list, item);
    }
};
}

TEST_F(Refresh, RenamingAUnitRelabelsTheHiddenHeroDialogsUnitButton)
{
    ShowHero(Kampfgruppe, 1);
    H->Hide();
    ShowUnit(Kampfgruppe);
    const long item = U->UnitAttr.Item;
    ASSERT_EQ(H->HeroAttr.OfsUnitName, U->UnitAttr.OfsUnitName);
    U->PNameTextCtrl->SetValue("KG 7");
    Apply(U);
    EXPECT_EQ(Status(), "Unit name changed");
    EXPECT_EQ(Text(H->PUnitButton->GetLabelText()), "KG 7");
    EXPECT_EQ(EntryText(Frame->PUnitListCtrl, item), "KG 7");
    // The hidden hero's record moved with the shorter name before it.
    const uint32_t shift = 2 * uint32_t(std::string("Kampfgruppe 7").size() - 4);
    EXPECT_EQ(H->HeroAttr.OfsHeroName, HeroOfs(Kampfgruppe, 1) - shift);
    EXPECT_EQ(H->HeroAttr.OfsUnitName, UnitOfs(Kampfgruppe));
}

TEST_F(Refresh, RenamingATypeRelabelsTheUnitDialogsTypeButton)
{
    ShowUnit(Kampfgruppe);   // of type "Panzer IV"
    ShowType(PanzerIV);
    CTypeDialog* t = Frame->PTypeDialog;
    const long item = t->TypeAttr.Item;
    t->PNameTextCtrl->SetValue("Panzer IV Ausf. H");
    Apply(t);
    EXPECT_EQ(Status(), "Type attributes changed");
    EXPECT_EQ(Text(U->PTypeButton->GetLabelText()), "Panzer IV Ausf. H");
    EXPECT_EQ(EntryText(Frame->PTypeListCtrl, item), "Panzer IV Ausf. H");
    // The entry stays where it was: nothing sorts the list again.
    EXPECT_EQ(t->TypeAttr.Item, item);
}

TEST_F(Refresh, AHeroNameChangeRefillsTheUnitDialogsHeroes)
{
    ShowUnit(Reserve);
    ShowHero(Reserve, 2);   // "Wolf"
    H->PNameTextCtrl->SetValue("Wolfgang");
    Apply(H);
    EXPECT_EQ(Status(), "Hero name changed");
    std::vector<std::string> names;
    for (long i = 0; i < U->PHeroListCtrl->GetItemCount(); ++i)
        names.push_back(EntryText(U->PHeroListCtrl, i));
    EXPECT_EQ(names, (std::vector<std::string>{"Dietrich", "Braun", "Wolfgang", "Engel"}));
}

TEST_F(Refresh, AHeroWhoseUnitHasNoEntryIsNeitherCreatedNorDeleted)
{
    const std::string status = Status();

    // Delete: the hero's unit lost its entry, and the unit dialog holds another.
    ShowHero(Kampfgruppe, 0);
    ShowUnit(Grenadier);
    Frame->PUnitListCtrl->DeleteItem(UnitItem(Kampfgruppe));
    Asserts.Clear();
    wxTEST_DIALOG(Click(H->PDeleteButton),
                  ExpectMessageBox("Are you sure that you want to delete the hero?", "Deleting hero", wxID_OK),
                  ExpectMessageBox("There was an error processing the input file.", "Hero dialog"));
    EXPECT_EQ(Bytes(), Built.Data);
    EXPECT_EQ(Asserts.Conds(), std::vector<std::string>{"item >= 0"});
    Asserts.Clear();
    EXPECT_EQ(Status(), status);
    EXPECT_FALSE(Frame->PSaveButton->IsEnabled());

    // Create: the form for Grenadier 12, then the unit dialog moves on and
    // Grenadier 12 loses its entry.
    ShowUnit(Grenadier);
    Click(U->PCreateHeroButton);
    ASSERT_TRUE(H->IsShown());
    ShowUnit(Orphan);
    Frame->PUnitListCtrl->DeleteItem(UnitItem(Grenadier));
    H->PNameTextCtrl->SetValue("Neumann");
    H->ImageName = "zeller.png";   // as a chosen file leaves it
    H->LoadImage();
    Asserts.Clear();
    wxTEST_DIALOG(Apply(H), ExpectMessageBox("There was an error processing the input file.",
                                             "Hero dialog - create new hero"));
    EXPECT_EQ(Bytes(), Built.Data);
    EXPECT_EQ(Asserts.Conds(), std::vector<std::string>{"item >= 0"});
    Asserts.Clear();
    EXPECT_EQ(H->HeroAttr.OfsHeroName, 0u);
    EXPECT_EQ(Status(), status);
    EXPECT_FALSE(Frame->PSaveButton->IsEnabled());
    // The form keeps what the user typed.
    EXPECT_TRUE(H->PApplyButton->IsEnabled());
}

// A save whose Axis side lies inside a type's image name: once the type
// dialog has applied a shorter image name, the side's units and heroes are
// no records any more. Every hero edit through them writes nothing, says so
// once in a box with its dialog's title, and claims no change.
class TakenApart : public Refresh
{
protected:
    void SetUp() override
    {
        Refresh::SetUp();
        if (HasFatalFailure())
            return;
        Units = Dir / "Ironvale/Graphics/Units";
        LoadSave(N.Outer);
    }

    // The type that holds the side gets a new name and a short picture name.
    void ApplyTheType()
    {
        ShowType(Built.Types.size() - 1);
        CTypeDialog* t = Frame->PTypeDialog;
        t->PNameTextCtrl->SetValue("A type whose image no longer holds a side");
        ChooseImage(t, Units, "tiger.png");
        Apply(t);
        ASSERT_EQ(Status(), "Type attributes changed");
        Applied = Bytes();
        ASSERT_NE(Applied, Built.Data);
        // The only check that fired: the image name that held the side is
        // longer than a dialog shows.
        for (const std::string& cond : Asserts.Conds())
            EXPECT_EQ(cond, "Len < sizeof(*b)");
        Asserts.Clear();
    }

    // Nothing since the type's apply: bytes, status, no assertion.
    void ExpectNothingWritten()
    {
        EXPECT_EQ(Bytes(), Applied);
        EXPECT_EQ(Status(), "Type attributes changed");
        EXPECT_TRUE(Asserts.Conds().empty());
    }

    const sb::Nested N = sb::SideInsideAnImage();
    wxString Units;
    sb::Bytes Applied;
};

TEST_F(TakenApart, CreateHeroOnAUnitTakenApartWritesNothing)
{
    const wxString refused = "There was an error processing the input file.";
    // Create Hero pressed after the type's apply.
    ShowNested(Frame->PUnitListCtrl, N.Axis.Units[0].Name);
    ASSERT_TRUE(U->IsShown());
    ApplyTheType();
    wxTEST_DIALOG(Click(U->PCreateHeroButton), ExpectMessageBox(refused, "Unit dialog"));
    EXPECT_FALSE(H->IsShown());
    ExpectNothingWritten();

    // The form opened before it: its Apply.
    LoadSave(N.Outer);
    ShowNested(Frame->PUnitListCtrl, N.Axis.Units[0].Name);
    Click(U->PCreateHeroButton);
    ASSERT_TRUE(H->IsShown());
    H->PNameTextCtrl->SetValue("Neumann");
    H->ImageName = "zeller.png";   // as a chosen file leaves it
    H->LoadImage();
    ApplyTheType();
    wxTEST_DIALOG(Apply(H), ExpectMessageBox(refused, "Hero dialog - create new hero"));
    ExpectNothingWritten();
    EXPECT_EQ(H->HeroAttr.OfsHeroName, 0u);
    EXPECT_TRUE(H->PApplyButton->IsEnabled());
}

TEST_F(TakenApart, AHeroTakenApartIsNeitherChangedNorDeleted)
{
    const wxString refused = "There was an error processing the input file.";
    ShowNested(Frame->PHeroListCtrl, N.Axis.Units[0].Heroes[0].Name);
    ASSERT_TRUE(H->IsShown());
    ApplyTheType();
    H->PNameTextCtrl->SetValue("Renamed");
    wxTEST_DIALOG(Apply(H), ExpectMessageBox(refused, "Hero dialog"));
    ExpectNothingWritten();
    // Reset has nothing to load either: the fields stay as edited.
    wxTEST_DIALOG(Click(H->PResetButton), ExpectMessageBox(refused, "Hero dialog"));
    EXPECT_EQ(Text(H->PNameTextCtrl->GetValue()), "Renamed");
    ExpectNothingWritten();

    const int heroes = Frame->PHeroListCtrl->GetItemCount();
    wxTEST_DIALOG(Click(H->PDeleteButton),
                  ExpectMessageBox("Are you sure that you want to delete the hero?", "Deleting hero", wxID_OK),
                  ExpectMessageBox(refused, "Hero dialog"));
    ExpectNothingWritten();
    EXPECT_EQ(Frame->PHeroListCtrl->GetItemCount(), heroes);
}

TEST_F(TakenApart, AnEntryTakenApartOpensNothingAndSaysSo)
{
    const wxString refused = "There was an error processing the input file.";
    ShowNested(Frame->PUnitListCtrl, N.Axis.Units[1].Name);
    ASSERT_TRUE(U->IsShown());
    const wxString shown = U->PNameTextCtrl->GetValue();
    ApplyTheType();
    // Showing a type lists its units: those taken apart are passed over.
    ShowType(0);
    EXPECT_EQ(Frame->PTypeDialog->PUnitListCtrl->GetItemCount(), 0);
    Frame->SetStatusText("Type attributes changed");   // its picture is not in the game folder

    wxListCtrl* units = Frame->PUnitListCtrl;
    ASSERT_EQ(uint32_t(units->GetItemData(0)), TShift::Gone);
    wxTEST_DIALOG(Activate(units, 0), ExpectMessageBox(refused, "Unit dialog"));
    ASSERT_TRUE(U->PNextButton->IsEnabled());
    wxTEST_DIALOG({
        Click(U->PNextButton);
        RunPending();
    }, ExpectMessageBox(refused, "Unit dialog"));
    ASSERT_GT(Frame->PHeroListCtrl->GetItemCount(), 0);
    ASSERT_EQ(uint32_t(Frame->PHeroListCtrl->GetItemData(0)), TShift::Gone);
    // The hero dialog was never loaded and has no title yet: the box has
    // the title a hero's Load gives it.
    ASSERT_EQ(Text(H->GetTitle()), "");
    wxTEST_DIALOG(Activate(Frame->PHeroListCtrl, 0), ExpectMessageBox(refused, "Hero dialog"));
    // The unit dialog still shows what it showed, and lists no heroes.
    EXPECT_EQ(U->PNameTextCtrl->GetValue(), shown);
    EXPECT_EQ(U->PHeroListCtrl->GetItemCount(), 0);
    ExpectNothingWritten();
}

TEST_F(TakenApart, ResetAndApplyOnAUnitTakenApartLeaveTheFieldsAsTheyAre)
{
    const wxString refused = "There was an error processing the input file.";
    ShowNested(Frame->PUnitListCtrl, N.Axis.Units[0].Name);
    ASSERT_TRUE(U->IsShown());
    ASSERT_EQ(U->PHeroListCtrl->GetItemCount(), 2);
    ASSERT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:2");
    ApplyTheType();
    // Two fields edited, the others as the unit showed them.
    TypeText(U->PNameTextCtrl, "Kampfgruppe 8");
    TypeText(Named<wxTextCtrl>(U, "Strength"), "3");   // it holds 9
    const auto fields = [this] {
        std::vector<std::string> shown{Text(U->PNameTextCtrl->GetValue())};
        for (wxWindow* w : ChildrenWithId(U, Id_Data))
            shown.push_back(Shown(w));
        return shown;
    };
    const std::vector<std::string> edited = fields();
    ASSERT_EQ(edited[0], "Kampfgruppe 8");

    for (wxButton* button : {U->PResetButton, U->PApplyButton})
    {
        SCOPED_TRACE(Text(button->GetLabel()));
        wxTEST_DIALOG(Click(button), ExpectMessageBox(refused, "Unit dialog"));
        EXPECT_EQ(fields(), edited);
        EXPECT_TRUE(U->PApplyButton->IsEnabled());
        EXPECT_TRUE(U->PResetButton->IsEnabled());
        // The heroes list and its label as they were, and agreeing.
        EXPECT_EQ(U->PHeroListCtrl->GetItemCount(), 2);
        EXPECT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:2");
        ExpectNothingWritten();
    }

    // Filled again, the heroes list of a unit taken apart is empty, and its
    // label says so.
    U->FillHeroList();
    EXPECT_EQ(U->PHeroListCtrl->GetItemCount(), 0);
    EXPECT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:0");
    ExpectNothingWritten();

    // A side switch empties the list of the record it drops: the label follows.
    LoadSave(N.Outer);
    ShowNested(Frame->PUnitListCtrl, N.Axis.Units[0].Name);
    ASSERT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:2");
    ChooseSide(Frame, 1);
    EXPECT_FALSE(U->IsShown());
    EXPECT_EQ(U->PHeroListCtrl->GetItemCount(), 0);
    EXPECT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:0");
    EXPECT_TRUE(Asserts.Conds().empty());
}

// A save whose first type, "Wehrmacht Inf", starts in the last hero of
// Kampfgruppe 7, and whose other two types follow it in that unit's tail.
// Deleting the hero takes the first type apart: its Types entry is Gone,
// and so is the type of the unit dialog's Grenadier 12.
class TypeTakenApart : public Refresh
{
protected:
    void SetUp() override
    {
        Refresh::SetUp();
        if (HasFatalFailure())
            return;
        N = sb::TypeInsideAHero({sb::MakeType(1, "Panzer IV"), sb::MakeType(5, "Zugmaschine")});
        // A text record of 300 characters at offset 3: what a sort that read
        // the name of a Gone entry's offset + 4 would find.
        for (size_t i = 0; i < 4; ++i)
            N.Outer.Before[3 + i] = uint8_t(300 >> (8 * i));
        LoadSave(N.Outer);
        Types = Frame->PTypeListCtrl;
        ASSERT_EQ(Texts(Types), (std::vector<std::string>{"Panzer IV", "Wehrmacht Inf", "Zugmaschine"}));

        ShowNested(Frame->PUnitListCtrl, N.Axis.Units[1].Name);   // Grenadier 12, of type 0
        ASSERT_EQ(Text(U->PTypeButton->GetLabelText()), "Wehrmacht Inf");
        ShowNested(Frame->PHeroListCtrl, N.Axis.Units[0].Heroes.back().Name);
        ASSERT_TRUE(H->IsShown());
        wxTEST_DIALOG(Click(H->PDeleteButton),
                      ExpectMessageBox("Are you sure that you want to delete the hero?", "Deleting hero", wxID_OK));
        ASSERT_EQ(Status(), "Hero deleted");
        ASSERT_EQ(uint32_t(Types->GetItemData(1)), TShift::Gone);
        ASSERT_EQ(U->UnitAttr.OfsTypeId, TShift::Gone);
        ASSERT_TRUE(Asserts.Conds().empty());
        Deleted = Bytes();
    }

    // Nothing since the hero's deletion: bytes, status, no assertion.
    void ExpectNothingWritten()
    {
        EXPECT_EQ(Bytes(), Deleted);
        EXPECT_EQ(Status(), "Hero deleted");
        EXPECT_TRUE(Asserts.Conds().empty());
        Asserts.Clear();
    }

    sb::Nested N;
    wxListCtrl* Types = nullptr;
    sb::Bytes Deleted;
};

TEST_F(TypeTakenApart, TheTypeButtonOfAUnitWhoseTypeWasTakenApartSaysSo)
{
    const wxString refused = "There was an error processing the input file.";
    CTypeDialog* t = Frame->PTypeDialog;
    // The unit dialog held the unit while its type was taken apart; then the
    // unit shown again by Reset, and another unit of that type by its entry.
    const struct
    {
        const char* Name;
        std::function<void()> Show;
    } cases[] = {
        {"held", [] {}},
        {"Reset", [this] { Click(U->PResetButton); }},
        {"entry", [this] { Activate(Frame->PUnitListCtrl, Frame->PUnitListCtrl->FindItem(-1, "Grenadier 9")); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        TypeText(U->PNameTextCtrl, "Grenadier 13");   // enables Reset
        c.Show();
        ASSERT_TRUE(U->IsShown());
        wxTEST_DIALOG(Click(U->PTypeButton), ExpectMessageBox(refused, "Unit dialog"));
        RunPending();
        EXPECT_FALSE(t->IsShown());
        ExpectNothingWritten();
    }
    EXPECT_EQ(Text(U->Name), "Grenadier 9");
    EXPECT_EQ(Text(U->PTypeButton->GetLabelText()), "");

    // A type that is whole still opens.
    ShowNested(Frame->PUnitListCtrl, N.Axis.Units[0].Name);   // Kampfgruppe 7, "Panzer IV"
    Click(U->PTypeButton);
    RunPending();
    ASSERT_TRUE(t->IsShown());
    EXPECT_EQ(Text(t->Name), "Panzer IV");
    ExpectNothingWritten();
}

TEST_F(TypeTakenApart, ItsEntryOpensNothingAndSaysSoUnderTheTypeDialogsTitle)
{
    // The type dialog was never loaded and has no title yet.
    CTypeDialog* t = Frame->PTypeDialog;
    ASSERT_EQ(Text(t->GetTitle()), "");
    wxTEST_DIALOG(Activate(Types, 1),
                  ExpectMessageBox("There was an error processing the input file.", "Type dialog"));
    RunPending();
    EXPECT_FALSE(t->IsShown());
    ExpectNothingWritten();
}

TEST_F(TypeTakenApart, ResetOnATypeTakenApartSaysSoAndLeavesTheFields)
{
    CTypeDialog* t = Frame->PTypeDialog;
    // Shown again before the deletion, the first type held and edited.
    LoadSave(N.Outer);
    Activate(Types, Types->FindItem(-1, "Wehrmacht Inf"));
    ASSERT_EQ(Text(t->Name), "Wehrmacht Inf");
    TypeText(t->PNameTextCtrl, "Wehrmacht Infanterie");
    ShowNested(Frame->PHeroListCtrl, N.Axis.Units[0].Heroes.back().Name);
    wxTEST_DIALOG(Click(H->PDeleteButton),
                  ExpectMessageBox("Are you sure that you want to delete the hero?", "Deleting hero", wxID_OK));
    ASSERT_EQ(t->TypeAttr.OfsTypeId, TShift::Gone);
    ASSERT_EQ(Bytes(), Deleted);
    wxTEST_DIALOG(Click(t->PResetButton),
                  ExpectMessageBox("There was an error processing the input file.", "Type dialog"));
    EXPECT_EQ(Text(t->PNameTextCtrl->GetValue()), "Wehrmacht Infanterie");
    EXPECT_TRUE(t->PResetButton->IsEnabled());
    ExpectNothingWritten();
}

TEST_F(TypeTakenApart, ItsEntrySortsLastAndReadsNothing)
{
    // Each side switch sorts the Types list again: the entry taken apart
    // comes last, and stays there.
    for (int side : {1, 0, 1})
    {
        SCOPED_TRACE(side);
        ChooseSide(Frame, side);
        EXPECT_EQ(Texts(Types), (std::vector<std::string>{"Panzer IV", "Zugmaschine", "Wehrmacht Inf"}));
        EXPECT_EQ(uint32_t(Types->GetItemData(2)), TShift::Gone);
        ExpectNothingWritten();
    }
}

// The type's description lies inside the last hero's block of Kampfgruppe 7:
// a shorter one moves the tail of the unit that the unit dialog holds to
// before the hero's end. Delete and Apply of that hero write nothing and say
// so.
TEST_F(Refresh, AHeroLeftReachingPastItsUnitsTailIsNeitherChangedNorDeleted)
{
    const wxString refused = "There was an error processing the input file.";
    const sb::Nested n = sb::TypeInsideAHero();
    LoadSave(n.Outer);
    ShowNested(Frame->PUnitListCtrl, n.Axis.Units[0].Name);
    ASSERT_TRUE(U->IsShown());
    ShowNested(Frame->PHeroListCtrl, n.Axis.Units[0].Heroes.back().Name);
    ASSERT_TRUE(H->IsShown());
    ShowNested(Frame->PTypeListCtrl, n.Axis.Units[0].Heroes.back().Data - 32);
    CTypeDialog* t = Frame->PTypeDialog;
    ASSERT_TRUE(t->IsShown());
    Named<wxTextCtrl>(t, "Description")->SetValue("x");
    ChooseImage(t, Dir / "Ironvale/Graphics/Units", "tiger.png");   // the type has none
    Apply(t);
    ASSERT_EQ(Status(), "Type attributes changed");
    const sb::Bytes applied = Bytes();

    H->PNameTextCtrl->SetValue("Adlerhorst");
    wxTEST_DIALOG(Apply(H), ExpectMessageBox(refused, "Hero dialog"));
    wxTEST_DIALOG(Click(H->PDeleteButton),
                  ExpectMessageBox("Are you sure that you want to delete the hero?", "Deleting hero", wxID_OK),
                  ExpectMessageBox(refused, "Hero dialog"));
    EXPECT_EQ(Bytes(), applied);
    EXPECT_EQ(Status(), "Type attributes changed");
}
