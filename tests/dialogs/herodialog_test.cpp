// The hero dialog on a real main window: what a hero shows with its
// picture, the create form and its refusals, Delete's question, the unit
// button, the modifiers' range and edits, Apply's own steps, the layout.
#include "unitherofixture.h"

#include <wx/statbmp.h>
#include <wx/stattext.h>

class HeroDialog : public UnitHeroTest
{
protected:
    // Finds one of H's modifier spin controls through the fixture's Named lookup, by the name a
    // HeroSpins entry gives.
    wxSpinCtrl* Spin(const char* name) { return Named<wxSpinCtrl>(H, name); }
    // The six in the order of HeroSpins.
    std::vector<wxSpinCtrl*> Spins()
    {
        std::vector<wxSpinCtrl*> spins;
        // The order is that of HeroSpins, not of the hero's words, so every vector of six in these
        // tests reads attack, initiative, spotting, defence, movement, range.
        for (const THeroSpin& s : HeroSpins)
            spins.push_back(Spin(s.Name));
        return spins;
    }
    std::vector<int> Values()
    {
        std::vector<int> values;
        // Reading the controls in Spins order lets a single vector comparison check all six
        // modifiers at once.
        for (wxSpinCtrl* s : Spins())
            values.push_back(s->GetValue());
        return values;
    }
    // What the picture control shows: its size, or (0, 0) for an empty bitmap.
    wxSize Picture() const
    {
        const wxBitmap b = H->PStaticBitmap->GetBitmap();
        // Testing IsOk first means an empty bitmap is never measured, so tests can compare against
        // wxSize() to mean "no picture".
        return b.IsOk() ? b.GetSize() : wxSize();
    }
    // The create form for a unit, from the unit dialog's Create Hero.
    void CreateFormFor(size_t unit)
    {
        ShowUnit(unit);
        // Create Hero belongs to the unit dialog, so the unit must be shown first; the form is
        // then for that unit.
        Click(U->PCreateHeroButton);
        // A fatal assertion here only leaves this helper, and the calling test goes on past it.
        ASSERT_TRUE(H->IsShown());
    }
    void ApplyRefused(const char* message, const char* caption = "Validation conflict")
    {
        // wxTEST_DIALOG fails unless exactly this box appears; the caption defaults to the
        // validation one, and the image check passes "Hero attributes" instead.
        wxTEST_DIALOG(Apply(H), ExpectMessageBox(message, caption));
        // A refused Apply leaves the edits pending, so the form can be corrected and applied
        // again.
        EXPECT_TRUE(H->PApplyButton->IsEnabled());
    }
};

TEST_F(HeroDialog, ShowsTheHeroItsModifiersUnitAndWholePicture)
{
    ShowHero(Kampfgruppe, 0);   // Zeller: attack 1, defence -2, initiative 3, movement -4, spotting 5, range -6
    EXPECT_EQ(Text(H->GetTitle()), "Hero dialog");
    EXPECT_EQ(Text(H->PNameTextCtrl->GetValue()), "Zeller");
    EXPECT_EQ(Text(H->PImageButton->GetLabel()), "zeller.png");
    EXPECT_EQ(Text(H->PUnitButton->GetLabelText()), "Kampfgruppe 7");
    // Every modifier control shares the one id Id_Data, so counting that id counts the spin
    // controls.
    EXPECT_EQ(ChildrenWithId(H, Id_Data).size(), std::size(HeroSpins));
    for (const THeroSpin& s : HeroSpins)
        EXPECT_EQ(LabelOf(Spin(s.Name)), s.Label);
    // Zeller's values in HeroSpins order: attack 1, initiative 3, spotting 5, defence -2, movement
    // -4, range -6.
    EXPECT_EQ(Values(), (std::vector<int>{1, 3, 5, -2, -4, -6}));
    EXPECT_EQ(Picture(), wxSize(64, 80));
    EXPECT_FALSE(H->PApplyButton->IsEnabled());
    EXPECT_FALSE(H->PResetButton->IsEnabled());
    EXPECT_TRUE(H->PDeleteButton->IsEnabled());
    // Showing a hero puts the focus in the name field.
    EXPECT_EQ(wxWindow::FindFocus(), H->PNameTextCtrl);

    // A picture larger than the control is kept whole; one without a name
    // shows nothing and says nothing.
    ShowHero(Kampfgruppe, 2);
    // This picture is larger than the control's 125 by 125 minimum and still keeps its own size.
    EXPECT_EQ(Picture(), wxSize(200, 150));
    // The status is cleared first, so the check below shows that a hero without an image writes
    // nothing there.
    Frame->SetStatusText("");
    ShowHero(Orphan, 0);
    EXPECT_EQ(Picture(), wxSize());
    EXPECT_EQ(Text(H->PImageButton->GetLabel()), "");
    EXPECT_EQ(Text(H->PUnitButton->GetLabelText()), "Orphan");
    EXPECT_EQ(Status(), "");
}

TEST_F(HeroDialog, PreviousAndNextFollowTheHeroesListsOrder)
{
    // Adler, Braun, Dietrich, Engel, Mayer, Solo, Wolf, Zeller.
    const struct
    {
        size_t Unit, Hero;
        bool Prev, Next;
    } cases[] = {{Kampfgruppe, 1, false, true}, {Reserve, 1, true, true}, {Kampfgruppe, 0, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Hero);
        ShowHero(c.Unit, c.Hero);
        EXPECT_EQ(H->PPrevButton->IsEnabled(), c.Prev);
        EXPECT_EQ(H->PNextButton->IsEnabled(), c.Next);
    }
    // The move is handled only once pending events run. From Zeller it lands on Wolf, a hero of
    // another unit, so Previous crosses units.
    Click(H->PPrevButton);
    RunPending();
    EXPECT_EQ(Text(H->Name), "Wolf");
    EXPECT_EQ(Text(H->PUnitButton->GetLabelText()), "Panzer Reserve");
}

TEST_F(HeroDialog, TheCreateFormAndItsRefusals)
{
    CreateFormFor(Grenadier);
    EXPECT_EQ(Text(H->GetTitle()), "Hero dialog - create new hero");
    EXPECT_EQ(Text(H->PNameTextCtrl->GetValue()), "");
    EXPECT_EQ(Text(H->PImageButton->GetLabel()), "");
    EXPECT_EQ(Picture(), wxSize());
    // All six modifiers start at zero in the create form.
    EXPECT_EQ(Values(), std::vector<int>(6, 0));
    EXPECT_EQ(Text(H->PUnitButton->GetLabelText()), "Grenadier 12");
    // Nothing exists yet to delete, step from or apply, so each of these buttons starts disabled.
    for (wxButton* b : {H->PDeleteButton, H->PPrevButton, H->PNextButton, H->PApplyButton, H->PResetButton})
        EXPECT_FALSE(b->IsEnabled()) << Text(b->GetLabel());

    // A blank name, then no image.
    SpinTo(Spin("Attack"), 4);
    // A spin edit alone enables Apply, even while the name is still empty.
    EXPECT_TRUE(H->PApplyButton->IsEnabled());
    H->PNameTextCtrl->SetValue("  ");
    ApplyRefused("Name is blank.");
    // The blank-name refusal comes before any field is taken over, so the spun attack has not
    // reached HeroData.
    EXPECT_EQ(H->HeroData.Get(THeroData::Attack), 0);
    H->PNameTextCtrl->SetValue(" Hartmann ");
    ApplyRefused("Missing image file path.", "Hero attributes");
    // The fields were taken over.
    EXPECT_EQ(Text(H->Name), "Hartmann");
    EXPECT_EQ(H->HeroData.Get(THeroData::Attack), 4);

    // An image chosen in the heroes' folder: Apply gets past its checks
    // with the name the button shows and the main window inserts the hero.
    wxTEST_DIALOG(Click(H->PImageButton),
                  ExpectFile("Select an image file for  Hartmann ", HeroFolder + "/adler.png")
                      .Showing(ImageWildcard)
                      .OpensIn(HeroFolder, ""));
    // The button shows only the file's name, not the folder it was chosen in.
    EXPECT_EQ(Text(H->PImageButton->GetLabel()), "adler.png");
    EXPECT_EQ(Picture(), wxSize(125, 125));
    Apply(H);
    EXPECT_EQ(Text(H->ImageName), "adler.png");
    // A nonzero hero-name offset means the record now stands in the buffer, which differs from the
    // built save.
    EXPECT_NE(H->HeroAttr.OfsHeroName, 0u);
    EXPECT_NE(Bytes(), Built.Data);
    EXPECT_EQ(Status(), "Hero created");

    // The dialog now shows the new hero, as read back from the file.
    H->Load(H->HeroAttr);
    // Loading from HeroAttr reads the new record back at its offset: trimmed name, image and
    // attack 4.
    EXPECT_EQ(Text(H->PNameTextCtrl->GetValue()), "Hartmann");
    EXPECT_EQ(Text(H->PImageButton->GetLabel()), "adler.png");
    EXPECT_EQ(Values(), (std::vector<int>{4, 0, 0, 0, 0, 0}));
    // Once created, the hero is an ordinary shown hero: plain title, Delete enabled, nothing
    // pending.
    EXPECT_EQ(Text(H->GetTitle()), "Hero dialog");
    EXPECT_TRUE(H->PDeleteButton->IsEnabled());
    EXPECT_FALSE(H->PApplyButton->IsEnabled());
}

TEST_F(HeroDialog, DeleteAsksAndHidesOnlyOnOk)
{
    ShowHero(Reserve, 2);
    MessageBoxSeen seen;
    wxTEST_DIALOG(Click(H->PDeleteButton),
                  ExpectMessageBox("Are you sure that you want to delete the hero?", "Deleting hero",
                                   wxID_CANCEL, &seen));
    // The box offers OK and Cancel with a warning icon, and it belongs to the hero dialog.
    EXPECT_EQ(seen.Style & (wxOK | wxCANCEL | wxICON_EXCLAMATION), wxOK | wxCANCEL | wxICON_EXCLAMATION);
    EXPECT_EQ(seen.Parent, H);
    EXPECT_TRUE(H->IsShown());
    // Cancel leaves the dialog on the same hero at the same offset.
    EXPECT_EQ(H->HeroAttr.OfsHeroName, HeroOfs(Reserve, 2));

    wxTEST_DIALOG(Click(H->PDeleteButton),
                  ExpectMessageBox("Are you sure that you want to delete the hero?", "Deleting hero",
                                   wxID_OK));
    EXPECT_FALSE(H->IsShown());
    EXPECT_NE(Bytes(), Built.Data);
    // After deleting, the record is cleared to offset 0 and item -1, the same state as a dialog
    // holding no hero.
    EXPECT_EQ(H->HeroAttr.OfsHeroName, 0u);
    EXPECT_EQ(H->HeroAttr.Item, -1);
    EXPECT_EQ(Status(), "Hero deleted");
}

TEST_F(HeroDialog, TheUnitButtonShowsTheHerosUnit)
{
    ShowUnit(Grenadier);
    ShowHero(Reserve, 3);
    Click(H->PUnitButton);
    // Before the pending event runs, the unit dialog still holds Grenadier.
    EXPECT_EQ(U->UnitAttr.OfsUnitName, UnitOfs(Grenadier));   // posted, not yet handled
    RunPending();
    EXPECT_EQ(U->UnitAttr.OfsUnitName, UnitOfs(Reserve));
    wxListCtrl* units = Frame->PUnitListCtrl;
    // Handling the request also selects the unit's entry in the main unit list.
    EXPECT_EQ(units->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), UnitItem(Reserve));

    // Also from the create form.
    Click(U->PCreateHeroButton);
    Activate(units, -1);
    // The unit dialog is hidden so that the check below shows the unit button bringing it back.
    U->Hide();
    Click(H->PUnitButton);
    RunPending();
    EXPECT_TRUE(U->IsShown());
    // The create form is for Reserve, and its unit button reopens that unit.
    EXPECT_EQ(U->UnitAttr.OfsUnitName, UnitOfs(Reserve));
}

TEST_F(HeroDialog, TheUnitButtonOfAUnitNoLongerListedDoesNothing)
{
    ShowHero(Kampfgruppe, 1);
    wxListCtrl* units = Frame->PUnitListCtrl;
    Activate(units, -1);
    // With its entry removed, the hero's unit has no place in the list, so the lookup finds no
    // item.
    units->DeleteItem(UnitItem(Kampfgruppe));
    Click(H->PUnitButton);
    // The failed lookup shows up as a recorded assertion on "item >= 0"; clearing it lets later
    // checks start from none.
    EXPECT_EQ(Asserts.Conds(), std::vector<std::string>{"item >= 0"});
    Asserts.Clear();
    RunPending();
    // No entry selected (an index of -1 would have selected them all) and
    // no unit shown.
    EXPECT_EQ(units->GetSelectedItemCount(), 0);
    EXPECT_FALSE(U->IsShown());
}

TEST_F(HeroDialog, ModifiersStayWithinNineAndEveryEditEnablesApply)
{
    ShowHero(Kampfgruppe, 1);
    for (wxSpinCtrl* spin : Spins())
    {
        SCOPED_TRACE(LabelOf(spin));
        EXPECT_EQ(spin->GetMin(), -9);
        EXPECT_EQ(spin->GetMax(), 9);
        EXPECT_TRUE(spin->HasFlag(wxSP_ARROW_KEYS));
    }
    const struct
    {
        const char* Name;
        std::function<void()> Edit;
    } cases[] = {
        {"name", [&] { H->PNameTextCtrl->SetValue("Adler II"); }},
        {"arrows", [&] { SpinTo(Spin("Spotting"), 3); }},
        {"typed into a spin control", [&] { TypeText(Spin("Move"), "2"); }},
        {"the image button", [&] { ChooseImage(H, HeroFolder, "big.png"); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Each edit starts from a reset dialog with Apply disabled; the first case finds Reset
        // already disabled and skips it.
        if (H->PResetButton->IsEnabled())
            Click(H->PResetButton);
        ASSERT_FALSE(H->PApplyButton->IsEnabled());
        c.Edit();
        EXPECT_TRUE(H->PApplyButton->IsEnabled());
        EXPECT_TRUE(H->PResetButton->IsEnabled());
    }
    // The spin control keeps typed values in its range.
    TypeText(Spin("Attack"), "15");
    // Only an upper bound is checked: typing 15 may not leave the control above 9.
    EXPECT_LE(Spin("Attack")->GetValue(), 9);
}

TEST_F(HeroDialog, ApplyTakesTheModifiersAtTheirWordsTheNameAndTheButtonsImage)
{
    ShowHero(Kampfgruppe, 0);
    // The values alternate in sign and cover the range ends, so two spin controls writing each
    // other's words would show.
    const int values[] = {-9, 8, -7, 6, -5, 4};
    for (size_t i = 0; i < std::size(HeroSpins); ++i)
        SpinTo(Spin(HeroSpins[i].Name), values[i]);
    H->PNameTextCtrl->SetValue(" Zeller II ");
    H->PImageButton->SetLabel("zeller.png ");   // as the button shows it
    Apply(H);
    EXPECT_EQ(Text(H->Name), "Zeller II");
    // Unlike the name, the image is taken exactly as the button shows it, trailing space included.
    EXPECT_EQ(Text(H->ImageName), "zeller.png ");
    for (size_t i = 0; i < std::size(HeroSpins); ++i)
        EXPECT_EQ(H->HeroData.Get(HeroSpins[i].Word), values[i]) << HeroSpins[i].Label;
    EXPECT_FALSE(H->PApplyButton->IsEnabled());
    // All three kinds of change are named in one status line.
    EXPECT_EQ(Status(), "Hero name, image and data changed");

    // Read back: the hero as it now stands in the file.
    H->Load(H->HeroAttr);
    EXPECT_EQ(Values(), (std::vector<int>{-9, 8, -7, 6, -5, 4}));
    EXPECT_EQ(Text(H->PNameTextCtrl->GetValue()), "Zeller II");
    EXPECT_EQ(Text(H->PImageButton->GetLabel()), "zeller.png ");
}

TEST_F(HeroDialog, BuiltHiddenAndEmptyInTabOrder)
{
    // A dialog built directly, not the frame's, shows the state the constructor leaves before any
    // Load; it is destroyed at the end.
    CHeroDialog* fresh = new CHeroDialog(Frame, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    EXPECT_FALSE(fresh->IsShown());
    EXPECT_EQ(Text(fresh->GetTitle()), "");
    EXPECT_EQ(Text(fresh->GetName()), "HeroDialogBox");
    EXPECT_EQ(Text(fresh->PNameTextCtrl->GetValue()), "");
    EXPECT_EQ(Text(fresh->PUnitButton->GetLabel()), "");
    EXPECT_EQ(fresh->HeroAttr.Item, -1);
    EXPECT_EQ(Text(fresh->PDeleteButton->GetLabel()), "Delete");
    EXPECT_EQ(fresh->PDeleteButton->GetId(), Id_Delete);
    for (const THeroSpin& s : HeroSpins)
        EXPECT_EQ(Shown(Named<wxSpinCtrl>(fresh, s.Name)), "0") << s.Name;

    std::vector<int> ids;
    for (wxWindow* w : Controls(fresh))
        if (w->GetId() > 0 && !wxDynamicCast(w, wxStaticText))
            ids.push_back(w->GetId());
    std::vector<int> expected = {wxID_EXIT, wxID_OK, wxID_BACKWARD, wxID_FORWARD, Id_Delete,
                                 Id_Name, Id_Image};
    // The six modifier controls come between the image button and the unit button, all with
    // Id_Data.
    expected.insert(expected.end(), 6, Id_Data);
    expected.push_back(Id_Unit);
    EXPECT_EQ(ids, expected);
    // The same order by the controls' names; the picture comes last.
    EXPECT_EQ(NamesInOrder(fresh), (std::vector<std::string>{"Name", "Image", "Attack", "Initiative", "Spotting",
                                                             "Defend", "Move", "Range", "Unit", "Picture"}));
    ASSERT_TRUE(fresh->PStaticBitmap);
    EXPECT_EQ(Controls(fresh).back(), fresh->PStaticBitmap);
    EXPECT_EQ(Named<wxStaticBitmap>(fresh, "Picture"), fresh->PStaticBitmap);
    EXPECT_EQ(Named<wxButton>(fresh, "Image"), fresh->PImageButton);
    EXPECT_EQ(Named<wxButton>(fresh, "Unit"), fresh->PUnitButton);
    // The picture control reserves 125 by 125 even while it is empty.
    EXPECT_EQ(fresh->PStaticBitmap->GetMinSize(), wxSize(125, 125));

    for (const THeroSpin& s : HeroSpins)
        EXPECT_EQ(TipOf(Named<wxSpinCtrl>(fresh, s.Name)), s.Tip);
    EXPECT_EQ(TipOf(fresh->PNameTextCtrl), "This is the name of the hero.");
    EXPECT_EQ(TipOf(fresh->PUnitButton), "This button opens the unit dialog.");
    EXPECT_EQ(TipOf(fresh->PImageButton),
              "This button opens a file dialog where you can select an image file for this hero.");
    EXPECT_EQ(TipOf(fresh->PDeleteButton), "This button deletes the hereo and exits the dialog.");
    EXPECT_EQ(TipOf(fresh->PNextButton), "This button reopens this dialog with the next hero.");
    const int cw = fresh->GetCharWidth(), ch = fresh->GetCharHeight();
    for (const THeroSpin& s : HeroSpins)
    {
        wxSpinCtrl* spin = Named<wxSpinCtrl>(fresh, s.Name);
        // Each spin control is at least five characters wide and one character high in the
        // dialog's font.
        EXPECT_GE(spin->GetMinSize().x, 5 * cw);
        EXPECT_GE(spin->GetMinSize().y, ch);
    }
    fresh->Destroy();
}

TEST_F(HeroDialog, WithoutAGameFolderThereIsNoPicture)
{
    (*App)->MainFolder.clear();
    // The frame is rebuilt because the hero dialog decides at construction whether it has a
    // picture control.
    MakeFrame();
    CHeroDialog* d = Frame->PHeroDialog;
    EXPECT_EQ(d->PStaticBitmap, nullptr);
    EXPECT_EQ(Controls(d).back(), Named<wxButton>(d, "Unit"));   // the unit button ends it
    LoadSave(UnitHeroSave());
    Activate(Frame->PHeroListCtrl, HeroItem(Kampfgruppe, 0));
    EXPECT_TRUE(d->IsShown());
    // Without a picture control, the hero still shows and its image name still reaches the button.
    EXPECT_EQ(Text(d->PImageButton->GetLabel()), "zeller.png");
}

TEST_F(HeroDialog, TheUnitButtonFollowsTheUnitsName)
{
    ShowHero(Orphan, 0);
    const int narrow = H->PUnitButton->GetSize().x;
    ShowHero(Reserve, 0);   // "Panzer Reserve"
    // Going from Orphan to "Panzer Reserve", the button widens with the longer name and is never
    // narrower than its best size.
    EXPECT_GT(H->PUnitButton->GetSize().x, narrow);
    EXPECT_GE(H->PUnitButton->GetSize().x, H->PUnitButton->GetBestSize().x);
    // The image button takes the row's width beside its label.
    const wxRect image = H->PImageButton->GetRect();
    const wxRect name = H->PNameTextCtrl->GetRect();
    // The image button's right edge lines up with the name field's right edge.
    EXPECT_EQ(image.GetRight(), name.GetRight());
}
