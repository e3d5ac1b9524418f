// The unit dialog on a real main window: what a unit shows, its heroes list
// and its links, Create Hero, Reset after Change Type, Apply's checks and
// its own steps, the layout, and what a side switch leaves of it.
#include "unitherofixture.h"

#include <wx/stattext.h>

namespace
{
// The nine fields in creation order, with the byte offset each is bound to.
struct TField
{
    const char* Name;
    const char* Label;
    uint32_t Offset;
    int Width;   // in character widths
    const char* Shown;   // Kampfgruppe 7's value
};
// The nine rows are in the order the dialog creates its Id_Data fields, so index i here is the
// i-th field in the tab-order check. Each Shown value is the one UnitHeroSave sets for Kampfgruppe
// 7; for example, Losses is set to 321 and must read back as "321". A field bound to a
// neighbouring offset would therefore show another row's number.
const TField Nine[] = {
    {"Experience", "Experience:", TUnitData::Experience, 4, "123"},
    {"Entrenchment", "Entrenchment:", TUnitData::Entrenchment, 2, "4"},
    {"Suppression", "Suppression:", TUnitData::Suppression, 2, "17"},
    {"Strength", "Strength:", TUnitData::Strength, 3, "8"},
    {"MaxStrength", "Max-Str:", TUnitData::MaxStrength, 3, "10"},
    {"Losses", "Losses:", TUnitData::Losses, 4, "321"},
    {"Ammo", "Ammo:", TUnitData::Ammo, 3, "45"},
    {"Fuel", "Fuel:", TUnitData::Fuel, 3, "67"},
    {"Kills", "Kills:", TUnitData::Kills, 4, "89"},
};
}

class UnitDialog : public UnitHeroTest
{
protected:
    // Looks a field up by the same name Nine carries, so Nine's Name column must match the names
    // the dialog gives its controls, as NamesInOrder checks further down.
    wxTextCtrl* Field(const char* name) { return Named<wxTextCtrl>(U, name); }
    // Empty when the unit's type id matches no listed type, as with Orphan.
    std::string TypeLabel() { return Text(U->PTypeButton->GetLabelText()); }
    // The entry selected in a main-window list, -1 for none.
    static long Selected(wxListCtrl* list)
    {
        // Starting from -1 makes the search begin at the first item, so this returns the first
        // selected entry or -1.
        return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }
};

TEST_F(UnitDialog, ShowsTheUnitItsValuesTypeAndHeroesInFileOrder)
{
    ShowUnit(Kampfgruppe);
    EXPECT_EQ(Text(U->GetTitle()), "Unit dialog");
    EXPECT_EQ(Text(U->PNameTextCtrl->GetValue()), "Kampfgruppe 7");
    // All nine value fields share Id_Data, so counting that id counts the fields.
    EXPECT_EQ(ChildrenWithId(U, Id_Data).size(), std::size(Nine));
    for (const TField& f : Nine)
    {
        SCOPED_TRACE(f.Name);
        EXPECT_EQ(LabelOf(Field(f.Name)), f.Label);
        EXPECT_EQ(Shown(Field(f.Name)), f.Shown);
    }
    EXPECT_EQ(TypeLabel(), "Panzer IV");
    // OfsTypeId is the offset of the type's record in the loaded file, not the type id itself.
    EXPECT_EQ(U->UnitAttr.OfsTypeId, TypeOfs(PanzerIV));

    // File order, not the main window's name order; item data the records.
    EXPECT_EQ(Texts(U->PHeroListCtrl), (std::vector<std::string>{"Zeller", "Adler", "Mayer"}));
    // Item data is each hero record's offset, so the rows can be matched to HeroOfs by position.
    EXPECT_EQ(Datas(U->PHeroListCtrl),
              (std::vector<uint32_t>{HeroOfs(Kampfgruppe, 0), HeroOfs(Kampfgruppe, 1),
                                     HeroOfs(Kampfgruppe, 2)}));
    EXPECT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:3");
    // Adler sorts before Zeller in the main window, so a dialog list that copied the main window's
    // order would start with Adler and fail the check above.
    EXPECT_LT(HeroItem(Kampfgruppe, 1), HeroItem(Kampfgruppe, 0));

    EXPECT_FALSE(U->PApplyButton->IsEnabled());
    EXPECT_FALSE(U->PResetButton->IsEnabled());
    EXPECT_EQ(wxWindow::FindFocus(), U->PNameTextCtrl);
    // Loading a unit enables the type dialog's Change Type, shown or not.
    EXPECT_FALSE(Frame->PTypeDialog->IsShown());
    EXPECT_TRUE(Frame->PTypeDialog->PChangeTypeButton->IsEnabled());

    // A unit without heroes, then one with four.
    ShowUnit(Grenadier);
    // Grenadier 12 is built with no heroes, so this covers an empty walk.
    EXPECT_EQ(U->PHeroListCtrl->GetItemCount(), 0);
    EXPECT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:0");
    EXPECT_EQ(TypeLabel(), "Wehrmacht Inf");
    ShowUnit(Reserve);
    EXPECT_EQ(Texts(U->PHeroListCtrl),
              (std::vector<std::string>{"Dietrich", "Braun", "Wolf", "Engel"}));
    EXPECT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:4");
}

TEST_F(UnitDialog, AHeroTheMainWindowDoesNotListHasAnEmptyEntry)
{
    // Removing the second hero from the main list leaves its record in the file but gives it no
    // main-window item.
    Frame->PHeroListCtrl->DeleteItem(HeroItem(Kampfgruppe, 1));
    ShowUnit(Kampfgruppe);
    // The failed lookup raises this assertion, and the row still gets added with empty text and
    // the record's offset as its data.
    EXPECT_TRUE(Asserts.Has("tHeroAttr.Item >= 0"));
    Asserts.Clear();
    EXPECT_EQ(Texts(U->PHeroListCtrl), (std::vector<std::string>{"Zeller", "", "Mayer"}));
    EXPECT_EQ(U->PHeroListCtrl->GetItemData(1), HeroOfs(Kampfgruppe, 1));
}

TEST_F(UnitDialog, AHeroCountBeyondTheRecordsListsOnlyWhatCanBeWalked)
{
    // The walk that fills the list starts from the count stored at OfsHeroList.
    ShowUnit(Kampfgruppe);
    // A count that the bytes cannot hold: the walk fails at the end of the
    // file and the list stops there instead of counting on.
    WriteU32LE(Frame->Buffer.GetPtr() + U->UnitAttr.OfsHeroList, 0xFFFFFFFFu);
    // Refills the list from the changed bytes in the main window's buffer.
    U->FillHeroList();
    Asserts.Clear();
    const std::vector<std::string> texts = Texts(U->PHeroListCtrl);
    ASSERT_GE(texts.size(), 3u);
    // Each hero record has at least 50 bytes, so a file of N bytes holds fewer than N/50 of them.
    // Reaching that bound would mean the list kept counting past the records.
    EXPECT_LT(texts.size(), Built.Data.size() / 50);   // a hero record has 50 bytes at least
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 3),
              (std::vector<std::string>{"Zeller", "Adler", "Mayer"}));
    // The label prints the stored count as unsigned, even though the list is shorter. This is also
    // the widest label the layout test makes room for.
    EXPECT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:4294967295");
}

TEST_F(UnitDialog, AUnitWhoseTypeIsNotListedHasNoTypeAndItsButtonOnlyAsserts)
{
    // Orphan's type id is 99, and UnitHeroSave lists only types 0 to 2.
    ShowUnit(Orphan);
    EXPECT_EQ(U->UnitAttr.OfsTypeId, 0u);
    EXPECT_EQ(TypeLabel(), "");
    // Kept so the check after the click can show the type list's selection did not move.
    const long selected = Selected(Frame->PTypeListCtrl);
    Click(U->PTypeButton);
    // The button asks the main window for a type item that does not exist; that raises this
    // assertion and posts nothing.
    EXPECT_TRUE(Asserts.Has("item >= 0"));
    Asserts.Clear();
    RunPending();
    EXPECT_FALSE(Frame->PTypeDialog->IsShown());
    EXPECT_EQ(Selected(Frame->PTypeListCtrl), selected);
}

TEST_F(UnitDialog, PreviousAndNextAtTheEndsOfTheUnitsList)
{
    // Natural order: Grenadier 12, Kampfgruppe 7, Orphan, Panzer Reserve.
    const struct
    {
        // Index of a unit in the save, with whether Prev and Next should be enabled for it.
        size_t Unit;
        bool Prev, Next;
    } cases[] = {{Grenadier, false, true}, {Kampfgruppe, true, true}, {Reserve, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Unit);
        ShowUnit(c.Unit);
        EXPECT_EQ(U->PPrevButton->IsEnabled(), c.Prev);
        EXPECT_EQ(U->PNextButton->IsEnabled(), c.Next);
    }
    // Panzer Reserve is the last unit, so Prev moves one step back to Orphan. The move is posted,
    // hence RunPending.
    Click(U->PPrevButton);
    RunPending();
    EXPECT_EQ(U->UnitAttr.OfsUnitName, UnitOfs(Orphan));
    // After navigating, the button that was used becomes the default, so Enter repeats the step.
    EXPECT_EQ(U->GetDefaultItem(), U->PPrevButton);
}

TEST_F(UnitDialog, CreateHeroAsksOnlyAtExactlyThreeHeroes)
{
    const struct
    {
        const char* Name;
        size_t Unit;
        bool Asked;
        int Answer;
        bool Opens;
    } cases[] = {
        {"no hero", Grenadier, false, 0, true},
        {"one hero", Orphan, false, 0, true},
        {"three heroes, Yes", Kampfgruppe, true, wxID_YES, true},
        {"three heroes, No", Kampfgruppe, true, wxID_NO, false},
        {"four heroes", Reserve, false, 0, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Hidden first, so that IsShown reflects only this case's click.
        H->Hide();
        ShowUnit(c.Unit);
        if (c.Asked)
        {
            MessageBoxSeen seen;
            wxTEST_DIALOG(Click(U->PCreateHeroButton),
                          ExpectMessageBox("Three heroes already exist for this unit\r\n"
                                           "Are you sure that you want to create the new hero?",
                                           "Creating hero", c.Answer, &seen));
            // Masked, so that other style bits the box may carry do not fail the check.
            EXPECT_EQ(seen.Style & (wxYES_NO | wxICON_QUESTION), wxYES_NO | wxICON_QUESTION);
            EXPECT_EQ(seen.Parent, U);
        }
        else
            Click(U->PCreateHeroButton);
        EXPECT_EQ(H->IsShown(), c.Opens);
        if (!c.Opens)
            continue;
        // The create form for this unit; nothing written yet.
        EXPECT_EQ(Text(H->GetTitle()), "Hero dialog - create new hero");
        // Item -1 and a zero hero offset mark a hero that has no record yet.
        EXPECT_EQ(H->HeroAttr.Item, -1);
        EXPECT_EQ(H->HeroAttr.OfsUnitName, UnitOfs(c.Unit));
        EXPECT_EQ(H->HeroAttr.OfsHeroName, 0u);
        EXPECT_EQ(Text(H->PUnitButton->GetLabelText()), Text(U->Name));
        // Opening the create form must not grow the file.
        EXPECT_EQ(Frame->Buffer.GetLen(), Built.Data.size());
    }
}

TEST_F(UnitDialog, TheTypeButtonAndAHeroOpenTheirDialogsThroughTheMainWindow)
{
    ShowUnit(Kampfgruppe);
    Click(U->PTypeButton);
    // The dialog is opened through a posted event, so it shows only after pending events run.
    EXPECT_FALSE(Frame->PTypeDialog->IsShown());   // posted, not yet handled
    RunPending();
    EXPECT_TRUE(Frame->PTypeDialog->IsShown());
    EXPECT_EQ(Frame->PTypeDialog->TypeAttr.OfsTypeId, TypeOfs(PanzerIV));
    // The main window's type list also selects the shown type.
    EXPECT_EQ(Frame->PTypeListCtrl->GetItemData(Selected(Frame->PTypeListCtrl)), TypeOfs(PanzerIV));

    // The second hero in file order, whose name comes first.
    Activate(U->PHeroListCtrl, 1);
    EXPECT_FALSE(H->IsShown());
    RunPending();
    EXPECT_TRUE(H->IsShown());
    EXPECT_EQ(H->HeroAttr.OfsHeroName, HeroOfs(Kampfgruppe, 1));
    // Item is the hero's index in the main window's list, not the row in the dialog.
    EXPECT_EQ(H->HeroAttr.Item, HeroItem(Kampfgruppe, 1));
    EXPECT_EQ(Text(H->Name), "Adler");

    // Nothing selected: the box and nothing else.
    H->Hide();
    // Activating with no row selected shows this box instead of posting an event.
    wxTEST_DIALOG(Activate(U->PHeroListCtrl, -1), ExpectMessageBox("Hero not found", "Hero"));
    RunPending();
    EXPECT_FALSE(H->IsShown());
}

TEST_F(UnitDialog, LinksToAMissingEntrySelectAndPostNothing)
{
    ShowUnit(Kampfgruppe);
    wxListCtrl* heroes = Frame->PHeroListCtrl;
    wxListCtrl* types = Frame->PTypeListCtrl;
    // Both main lists are cleared of any selection first, so -1 afterwards proves that nothing was
    // selected by the links.
    Activate(heroes, -1);
    Activate(types, -1);

    // A hero of the dialog's list and the unit's type gone from the main lists.
    heroes->DeleteItem(HeroItem(Kampfgruppe, 0));
    // IndexOf finds the entry by its item data, here the Panzer IV record's offset.
    types->DeleteItem(IndexOf(types, TypeOfs(PanzerIV)));
    Activate(U->PHeroListCtrl, 0);
    Click(U->PTypeButton);
    // One assertion comes from the hero row and one from the type button, in that order.
    EXPECT_EQ(Asserts.Conds(), (std::vector<std::string>{"item >= 0", "item >= 0"}));
    Asserts.Clear();
    RunPending();
    EXPECT_EQ(Selected(heroes), -1);
    EXPECT_EQ(Selected(types), -1);
    EXPECT_FALSE(H->IsShown());
    EXPECT_FALSE(Frame->PTypeDialog->IsShown());
}

TEST_F(UnitDialog, ResetAfterChangeTypeBringsBackTheStoredType)
{
    ShowUnit(Kampfgruppe);
    ShowType(Firefly);
    // Change Type needs a unit shown in the unit dialog, and after the confirmation it writes the
    // new type into the dialog's copy only.
    wxTEST_DIALOG(Click(Frame->PTypeDialog->PChangeTypeButton),
                  ExpectMessageBox("Are you sure that you want to change the type of\r\n"
                                   "unit \"Kampfgruppe 7\" to \"Sherman Firefly VC\"?",
                                   "Changing unit type"));
    EXPECT_EQ(TypeLabel(), "Sherman Firefly VC");
    // 2 is the id MakeType gave Sherman Firefly VC; Panzer IV has 1.
    EXPECT_EQ(U->UnitData.Get(TUnitData::TypeId), 2);
    EXPECT_TRUE(U->PApplyButton->IsEnabled());
    EXPECT_TRUE(U->PResetButton->IsEnabled());

    // An edited field is also undone by Reset, not just the type.
    Field("Strength")->SetValue("50");
    Click(U->PResetButton);
    EXPECT_EQ(TypeLabel(), "Panzer IV");
    EXPECT_EQ(U->UnitAttr.OfsTypeId, TypeOfs(PanzerIV));
    EXPECT_EQ(U->UnitData.Get(TUnitData::TypeId), 1);
    EXPECT_EQ(Shown(Field("Strength")), "8");
    EXPECT_FALSE(U->PApplyButton->IsEnabled());
    EXPECT_FALSE(U->PResetButton->IsEnabled());
    // The type button opens the stored type again.
    Click(U->PTypeButton);
    RunPending();
    EXPECT_EQ(Frame->PTypeDialog->TypeAttr.OfsTypeId, TypeOfs(PanzerIV));
}

TEST_F(UnitDialog, TheCloseBoxDisablesChangeType)
{
    // With no unit dialog loaded yet, the type dialog's Change Type starts disabled.
    ShowType(PanzerIV);
    wxButton* changeType = Frame->PTypeDialog->PChangeTypeButton;
    EXPECT_FALSE(changeType->IsEnabled());
    ShowUnit(Grenadier);
    EXPECT_TRUE(changeType->IsEnabled());
    RunPending();   // the window is mapped before the user can close it
    // Close returns true when the close is not vetoed; the dialog is then hidden, not destroyed.
    EXPECT_TRUE(U->Close());
    RunPending();
    EXPECT_FALSE(U->IsShown());
    EXPECT_FALSE(changeType->IsEnabled());
    // The record is kept.
    EXPECT_EQ(U->UnitAttr.OfsUnitName, UnitOfs(Grenadier));
    ShowUnit(Orphan);
    EXPECT_TRUE(changeType->IsEnabled());
}

TEST_F(UnitDialog, ApplyTakesTheNineValuesAtTheirOffsetsAndTheTrimmedName)
{
    ShowUnit(Kampfgruppe);
    // Every value is inside the ranges the refusal test checks; for example, 999 is Experience's
    // maximum and 1 is Strength's minimum.
    const char* values[] = {"999", "9", "99", "1", "99", "0", "999", "0", "7"};
    for (size_t i = 0; i < std::size(Nine); ++i)
        Field(Nine[i].Name)->SetValue(values[i]);
    // Leading and trailing spaces are trimmed before the name is written.
    U->PNameTextCtrl->SetValue("  Kampfgruppe 8 ");
    EXPECT_TRUE(U->PApplyButton->IsEnabled());
    Apply(U);

    EXPECT_EQ(Text(U->Name), "Kampfgruppe 8");
    // The copy differs from the stored block exactly in the nine words.
    std::vector<uint8_t> expected(Frame->Buffer.GetPtr() + U->UnitAttr.OfsUnitData,
                                  Frame->Buffer.GetPtr() + U->UnitAttr.OfsUnitData + TUnitData::Size);
    for (size_t i = 0; i < std::size(Nine); ++i)
        WriteI32LE(expected.data() + Nine[i].Offset, std::stoi(values[i]));
    EXPECT_EQ(std::vector<uint8_t>(U->UnitData.Bytes, U->UnitData.Bytes + TUnitData::Size), expected);
    // Written: the record holds the new name, Apply and Reset end disabled.
    EXPECT_STREQ(TextToAnsi(TTextData::View(Frame->Buffer.At(U->UnitAttr.OfsUnitName))), "Kampfgruppe 8");
    EXPECT_FALSE(U->PApplyButton->IsEnabled());
    EXPECT_FALSE(U->PResetButton->IsEnabled());
    // A written change enables the main window's Save.
    EXPECT_TRUE(Frame->PSaveButton->IsEnabled());
    EXPECT_EQ(Status(), "Unit name and data changed");
}

TEST_F(UnitDialog, RefusedValuesStopApplyAndLeaveTheCopyAsItWas)
{
    ShowUnit(Kampfgruppe);
    const struct
    {
        const char* Field;
        const char* Text;
        const char* Message;
    } cases[] = {
        {"Strength", "0", "Strength < 1."},
        {"Strength", "100", "Strength > 99."},
        {"MaxStrength", "0", "Max-Str < 1."},
        {"Experience", "1000", "Experience > 999."},
        {"Entrenchment", "10", "Entrenchment > 9."},
        {"Kills", "-5", "Kills < 0."},   // pasted past the key filter
        {"Ammo", "", "Ammo is not a valid unsigned number."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Message);
        ShowUnit(Kampfgruppe);
        // A renamed unit that still keeps "Kampfgruppe 7" shows that a refused value stops the
        // name as well.
        U->PNameTextCtrl->SetValue("Renamed");
        Field(c.Field)->SetValue(c.Text);
        MessageBoxSeen seen;
        wxTEST_DIALOG(Apply(U),
                      ExpectMessageBox(c.Message, "Validation conflict", wxID_OK, &seen));
        // The box is shown with the refused field focused.
        EXPECT_EQ(seen.Focus, Field(c.Field));
        EXPECT_TRUE(U->PApplyButton->IsEnabled());
        EXPECT_EQ(Text(U->Name), "Kampfgruppe 7");
        // The dialog's copy of the data block still equals the stored bytes.
        EXPECT_TRUE(U->UnitData.Equals(Frame->Buffer.GetPtr() + U->UnitAttr.OfsUnitData));
    }

    // The name: blank, or longer than 255 characters.
    ShowUnit(Kampfgruppe);
    U->PNameTextCtrl->SetValue("   ");
    wxTEST_DIALOG(Apply(U), ExpectMessageBox("Name is blank.", "Validation conflict"));
    // 256 characters, one over the 255 allowed.
    U->PNameTextCtrl->SetValue(wxString('x', 256));
    wxTEST_DIALOG(Apply(U), ExpectMessageBox("Name is too long.", "Validation conflict"));
    EXPECT_EQ(Text(U->Name), "Kampfgruppe 7");

    // The key filter lets no sign into any of the nine fields.
    for (const TField& f : Nine)
    {
        SCOPED_TRACE(f.Name);
        // SendChar reports whether the key filter let the character through.
        EXPECT_FALSE(SendChar(Field(f.Name), '-'));
        EXPECT_FALSE(SendChar(Field(f.Name), '+'));
        EXPECT_TRUE(SendChar(Field(f.Name), '7'));
    }
}

TEST_F(UnitDialog, EveryFieldEnablesApplyAndReset)
{
    ShowUnit(Kampfgruppe);
    std::vector<wxWindow*> fields;
    for (const TField& f : Nine)
        fields.push_back(Field(f.Name));
    fields.push_back(U->PNameTextCtrl);
    for (wxWindow* f : fields)
    {
        SCOPED_TRACE(LabelOf(f));
        // Each field starts from an unchanged dialog, so a field that enabled nothing cannot hide
        // behind an earlier one.
        if (U->PResetButton->IsEnabled())
            Click(U->PResetButton);
        ASSERT_FALSE(U->PApplyButton->IsEnabled());
        // Typing, not SetValue, so the test goes through the same events a user's keys cause.
        TypeText(f, "5");
        EXPECT_TRUE(U->PApplyButton->IsEnabled());
        EXPECT_TRUE(U->PResetButton->IsEnabled());
    }
    // Reset gives back the stored values.
    Click(U->PResetButton);
    for (const TField& f : Nine)
        EXPECT_EQ(Shown(Field(f.Name)), f.Shown) << f.Name;
    EXPECT_EQ(Text(U->PNameTextCtrl->GetValue()), "Kampfgruppe 7");
}

TEST_F(UnitDialog, BuiltHiddenAndEmptyWithItsSizesAndTips)
{
    // Built directly rather than taken from the frame, so it shows the state before any unit is
    // loaded; it is destroyed at the end.
    CUnitDialog* fresh = new CUnitDialog(Frame, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    EXPECT_FALSE(fresh->IsShown());
    EXPECT_EQ(Text(fresh->GetTitle()), "Unit dialog");
    EXPECT_EQ(Text(fresh->GetName()), "UnitDialogBox");
    EXPECT_EQ(Text(fresh->PTypeButton->GetLabel()), "");
    EXPECT_EQ(Text(fresh->PHeroStaticText->GetLabel()), "");
    EXPECT_EQ(fresh->PHeroListCtrl->GetItemCount(), 0);
    EXPECT_EQ(fresh->UnitAttr.Item, -1);
    EXPECT_EQ(Text(fresh->PCreateHeroButton->GetLabel()), "Create Hero");
    EXPECT_EQ(fresh->PCreateHeroButton->GetId(), Id_CreateHero);
    EXPECT_TRUE(fresh->PCreateHeroButton->IsEnabled());

    // Tab order: the buttons, the name, the nine fields, the type button,
    // the heroes list.
    std::vector<int> ids;
    // Static texts and controls with ids not above zero are skipped, leaving only the controls
    // that take part in tab order.
    for (wxWindow* w : Controls(fresh))
        if (w->GetId() > 0 && !wxDynamicCast(w, wxStaticText))
            ids.push_back(w->GetId());
    std::vector<int> expected = {wxID_EXIT, wxID_OK, wxID_BACKWARD, wxID_FORWARD, Id_CreateHero, Id_Name};
    // One Id_Data entry for each of the nine fields.
    expected.insert(expected.end(), 9, Id_Data);
    expected.push_back(Id_Type);
    expected.push_back(Id_Heros);
    EXPECT_EQ(ids, expected);
    // The same order by the controls' names.
    EXPECT_EQ(NamesInOrder(fresh),
              (std::vector<std::string>{"Name", "Experience", "Entrenchment", "Suppression", "Strength",
                                        "MaxStrength", "Losses", "Ammo", "Fuel", "Kills", "Type", "HeroCount",
                                        "Heroes"}));
    EXPECT_EQ(Named<wxTextCtrl>(fresh, "Name"), fresh->PNameTextCtrl);
    EXPECT_EQ(Named<wxButton>(fresh, "Type"), fresh->PTypeButton);
    EXPECT_EQ(Named<wxStaticText>(fresh, "HeroCount"), fresh->PHeroStaticText);
    EXPECT_EQ(Named<wxListCtrl>(fresh, "Heroes"), fresh->PHeroListCtrl);

    EXPECT_EQ(TipOf(fresh->PNameTextCtrl), "This is the unit's name.");
    EXPECT_EQ(TipOf(fresh->PTypeButton), "This button opens the type dialog.");
    EXPECT_EQ(TipOf(fresh->PHeroListCtrl), "Double-click or select+enter to display hero dialog.");
    EXPECT_EQ(TipOf(fresh->PPrevButton), "This button reopens this dialog with the previous unit.");
    EXPECT_EQ(TipOf(fresh->PCreateHeroButton),
              "This button opens the hero dialog where you can create a new hero for this unit.");
    EXPECT_TRUE(fresh->PHeroListCtrl->HasFlag(wxLC_LIST));
    EXPECT_TRUE(fresh->PHeroListCtrl->HasFlag(wxLC_SINGLE_SEL));

    // Sizes: at least their character units, and room for the widest value.
    const int cw = fresh->GetCharWidth(), ch = fresh->GetCharHeight();
    for (const TField& n : Nine)
    {
        SCOPED_TRACE(n.Name);
        wxTextCtrl* f = Named<wxTextCtrl>(fresh, n.Name);
        EXPECT_GE(f->GetMinSize().x, n.Width * cw);
        EXPECT_GE(f->GetMinSize().y, ch);
        EXPECT_TRUE(f->HasFlag(wxTE_RIGHT));
        EXPECT_EQ(TipOf(f), "<none>");
    }
    wxTextCtrl* experience = Named<wxTextCtrl>(fresh, "Experience");
    // 999 is the largest Experience accepted, so the field must fit it.
    EXPECT_GE(experience->GetMinSize().x, experience->GetSizeFromText("999").x);
    EXPECT_GE(fresh->PNameTextCtrl->GetMinSize().x, 15 * cw);
    // The list's minimum is exactly 15 by 4 characters, not just at least that.
    EXPECT_EQ(fresh->PHeroListCtrl->GetMinSize(), wxSize(15 * cw, 4 * ch));
    EXPECT_GE(fresh->PHeroStaticText->GetMinSize().x, 7 * cw);
    // The widest count label, which the unsigned hero count can produce.
    EXPECT_GE(fresh->PHeroStaticText->GetMinSize().x, fresh->PHeroStaticText->GetTextExtent("Heroes:4294967295").x);
    EXPECT_GE(fresh->PHeroStaticText->GetMinSize().y, ch);
    fresh->Destroy();
}

TEST_F(UnitDialog, TheTypeButtonFollowsItsLabelAndGrowingWidensTheNameAndHeroes)
{
    ShowUnit(Kampfgruppe);
    const int narrow = U->PTypeButton->GetSize().x;
    // Panzer Reserve's type name is longer than "Panzer IV", so the button must grow.
    ShowUnit(Reserve);   // "Sherman Firefly VC"
    const int wide = U->PTypeButton->GetSize().x;
    EXPECT_GT(wide, narrow);
    EXPECT_GE(wide, U->PTypeButton->GetBestSize().x);
    // The heroes label shows its count whole.
    EXPECT_GE(U->PHeroStaticText->GetSize().x, U->PHeroStaticText->GetBestSize().x);
    EXPECT_GE(U->PHeroStaticText->GetSize().x, 7 * U->GetCharWidth());

    const wxSize name = U->PNameTextCtrl->GetSize();
    const wxSize list = U->PHeroListCtrl->GetSize();
    const wxSize field = Field("Experience")->GetSize();
    // Growing by 80 by 60 must widen the name field, widen and heighten the heroes list, and leave
    // the fields and the type button as they were.
    U->SetSize(U->GetSize() + wxSize(80, 60));
    U->Layout();
    EXPECT_EQ(U->PNameTextCtrl->GetSize().x, name.x + 80);
    EXPECT_EQ(U->PHeroListCtrl->GetSize(), list + wxSize(80, 60));
    EXPECT_EQ(Field("Experience")->GetSize(), field);
    EXPECT_EQ(U->PTypeButton->GetSize().x, wide);
}

TEST_F(UnitDialog, ASideSwitchHidesBothDialogsAndDropsTheirRecords)
{
    ShowUnit(Kampfgruppe);
    ShowHero(Kampfgruppe, 0);
    // Switching to side 1, the allied side, drops both dialogs' records.
    ChooseSide(Frame, 1);
    EXPECT_FALSE(U->IsShown());
    EXPECT_FALSE(H->IsShown());
    // No offset of the other side is kept, in the records or the heroes list.
    const TUnitAttr& u = U->UnitAttr;
    EXPECT_EQ(u.Item, -1);
    // A bitwise OR of the offsets is zero only if every one of them is zero.
    EXPECT_EQ(u.OfsTypeId | u.OfsUnitName | u.LenUnitName | u.OfsUnitData | u.OfsHeroList | u.OfsUnitTail, 0u);
    EXPECT_EQ(U->PHeroListCtrl->GetItemCount(), 0);
    const THeroAttr& h = H->HeroAttr;
    EXPECT_EQ(h.Item, -1);
    EXPECT_EQ(h.OfsUnitName | h.OfsHeroName | h.LenHeroName | h.OfsImageName | h.LenImageName | h.OfsHeroData, 0u);
    // Change Type stays enabled but finds no unit shown.
    EXPECT_TRUE(Frame->PTypeDialog->PChangeTypeButton->IsEnabled());

    // The same after another file is opened, also for the create form.
    ChooseSide(Frame, 0);
    ShowUnit(Grenadier);
    Click(U->PCreateHeroButton);
    ASSERT_TRUE(H->IsShown());
    // Reopening a file clears the records the same way, even while the create-hero form is open.
    ASSERT_FALSE(Open(WriteSave(Built, "again.irvx")));
    EXPECT_FALSE(U->IsShown());
    EXPECT_FALSE(H->IsShown());
    EXPECT_EQ(U->UnitAttr.OfsUnitName, 0u);
    EXPECT_EQ(H->HeroAttr.OfsUnitName, 0u);

    // The dialogs show the side now listed.
    Activate(Frame->PUnitListCtrl, 0);
    EXPECT_EQ(Text(U->Name), "Grenadier 12");
}
