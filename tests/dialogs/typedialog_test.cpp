// The type dialog on a real main window: what a type shows, which edits
// enable Apply and Reset, Reset, Apply's checks and its own steps, the
// units list and its link, Change Type, the layout and TDate.
#include "dialogfixture.h"

#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>

namespace
{
// Every shown word of the "Tiger" a value of its own, so that a control bound
// to the wrong word shows.
const std::array<int32_t, 25> TigerWords = {-1, 1234, 77, 250, 4444, 505, 606, 7, 8, 9, 5, 11, 12,
                                            -13, 14, 15, 16, 17, 18, 19, 2020, 2121, 2222,
                                            19430601, 19450508};

// Seven types and four units on two sides. "Tiger" (id 5) carries TigerWords. "Ghost" names a
// picture the game folder lacks, and "Blank" has no image name. "Odd" holds a cost of 10000 and
// the dates 19470100 and 19450230, which read back as year 1947, day 0 and as 30 February. "Zero"
// has both dates 0. Two Axis units and one Allied unit have type 5.
sb::Save TypeSave()
{
    sb::Save s;
    sb::Type tiger = sb::MakeType(5, "Tiger", "tiger.png");
    tiger.Description = "Heavy tank";
    tiger.Series = "Panzer VI";
    tiger.Words = TigerWords;
    sb::Type odd = sb::MakeType(12, "Odd", "odd.png");
    odd.Words[3] = 10000;
    odd.Words[23] = 19470100;
    odd.Words[24] = 19450230;
    sb::Type zero = sb::MakeType(13, "Zero", "odd.png");
    zero.Words[23] = zero.Words[24] = 0;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"), tiger, sb::MakeType(7, "Sherman", "sherman.png"),
               sb::MakeType(9, "Ghost", "missing.png"), sb::MakeType(11, "Blank", ""), odd, zero};
    sb::Side axis;
    axis.List1 = {sb::Unit("Tiger Abteilung", 5), sb::Unit("Kampfgruppe", 7)};
    axis.List2 = {sb::Unit("Panzer Lehr", 5)};
    sb::Side allied;
    allied.Name = "Allied";
    allied.List1 = {sb::Unit("Royal Tigers", 5)};
    s.Sides = {axis, allied};
    return s;
}

// Positions in s.Types above, as ShowType and Built.Types take them; they differ from the ids, so
// Tiger is position 1 but id 5.
enum TypeIndex : size_t { Wehrmacht, Tiger, Sherman, Ghost, Blank, Odd, Zero };

// The text fields, their widths in character widths, and which of them are
// the dates' parts.
struct TTextField
{
    // The control's window name, as Named looks it up.
    const char* Name;
    // Compared with CAttrDialog::CharUnits of the dialog's character width when the minimum sizes
    // are checked.
    double Width;
    // True for the six year, month and day parts of the two dates.
    bool Date;
};
// Nine fields: the three texts, then the Avail and Until dates' parts in tab order.
const TTextField TextFields[] = {
    {"Description", 25, false}, {"Series", 10, false},    {"Cost", 5, false},
    {"AvailYear", 4.5, true},   {"AvailMonth", 2.5, true}, {"AvailDay", 2.7, true},
    {"UntilYear", 4.5, true},   {"UntilMonth", 2.5, true}, {"UntilDay", 2.7, true},
};
// The six date part names in TextFields' order, for loops that check each date field alike.
std::vector<const char*> Dates()
{
    std::vector<const char*> dates;
    for (const TTextField& f : TextFields)
        if (f.Date)
            dates.push_back(f.Name);
    return dates;
}
}

// A main window with the game folder's pictures and TypeSave loaded. D is the main window's own
// type dialog, so each check drives it through the frame's lists as a user would.
class TypeDialog : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The folder's path is kept for ChooseImage, which picks "sherman.png" from it.
        Units = UseGameFolder();
        D = Frame->PTypeDialog;
        LoadSave(TypeSave());
    }
    wxSpinCtrl* Spin(const char* name) { return Named<wxSpinCtrl>(D, name); }
    wxTextCtrl* TextField(const char* name) { return Named<wxTextCtrl>(D, name); }
    // Apply expecting this refusal box.
    void ApplyRefused(const char* message, const char* caption = "Validation conflict")
    {
        // Apply must raise exactly this box. The refusal leaves the edit pending, so Apply stays
        // enabled for another try.
        wxTEST_DIALOG(Apply(D), ExpectMessageBox(message, caption));
        EXPECT_TRUE(D->PApplyButton->IsEnabled());
    }

    wxString Units;
    CTypeDialog* D = nullptr;
};

TEST_F(TypeDialog, ShowsTheTypeItsValuesDatesPictureAndUnits)
{
    ShowType(Tiger);
    // The Id label shows the type's id from the save, 5 here, not its position 1.
    EXPECT_EQ(Text(D->PIdStaticText->GetLabel()), "Id:5");
    EXPECT_EQ(D->TypeId, 5u);
    EXPECT_EQ(Text(D->PNameTextCtrl->GetValue()), "Tiger");
    // 24 data controls: Description, Series and Cost, fifteen spin controls and six date parts.
    EXPECT_EQ(ChildrenWithId(D, Id_Data).size(), 24u);

    const struct
    {
        const char* Name;
        const char* Label;
        const char* Shown;
    } values[] = {
        {"Description", "Description:", "Heavy tank"}, {"Series", "Series:", "Panzer VI"},
        {"Cost", "Prestige cost:", "250"},
        {"Movement", "Movement:", "8"}, {"Spotting", "Spotting:", "9"}, {"FiringRange", "Firing range:", "5"},
        {"Initiative", "Initiative:", "11"}, {"MaxFuel", "Max Fuel:", "606"}, {"SoftAttack", "Soft attack:", "12"},
        {"HardAttack", "Hard attack:", "-13"}, {"AirAttack", "Air attack:", "14"},
        {"NavalAttack", "Naval attack:", "15"}, {"MaxAmmo", "Max Ammo:", "505"},
        {"GroundDefense", "Ground def:", "16"}, {"AirDefense", "Air defense:", "17"},
        {"CloseDefense", "Close def:", "18"}, {"RateOfFire", "Rate of Fire:", "19"}, {"MoveType", "Move type:", "7"},
        {"AvailYear", "Avail: Y:", "1943"}, {"AvailMonth", "M:", "6"}, {"AvailDay", "D:", "1"},
        {"UntilYear", "Until: Y:", "1945"}, {"UntilMonth", "M:", "5"}, {"UntilDay", "D:", "8"},
    };
    // The shown values follow TigerWords: Cost is word 3 (250), Max Ammo word 5 (505), Max Fuel
    // word 6 (606), Move type word 7 and Movement word 8, on up to Rate of Fire at word 19. A swap
    // of two bindings therefore changes a shown text.
    for (const auto& v : values)
    {
        SCOPED_TRACE(v.Name);
        wxWindow* field = Named<wxControl>(D, v.Name);
        EXPECT_EQ(LabelOf(field), v.Label);
        EXPECT_EQ(Shown(field), v.Shown);
    }
    // The date members keep the whole yyyymmdd words 23 and 24, so 19430601 is the 1943, 6, 1
    // shown above.
    EXPECT_EQ(D->AvailDate.Value(), 19430601u);
    EXPECT_EQ(D->UntilDate.Value(), 19450508u);

    EXPECT_EQ(Text(D->PImageButton->GetLabel()), "tiger.png");
    ASSERT_TRUE(D->PStaticBitmap);
    EXPECT_TRUE(D->PStaticBitmap->GetBitmap().IsOk());

    // The shown side's units of this type, in the main window's order, with
    // its item data.
    EXPECT_EQ(Texts(D->PUnitListCtrl), (std::vector<std::string>{"Panzer Lehr", "Tiger Abteilung"}));
    const auto& axis = Built.Sides[0].Units;
    // Item data is each unit's name offset, the key the main window's unit list uses as well;
    // axis[2] is "Panzer Lehr" from List2. "Royal Tigers" has the type too but belongs to the
    // Allied side, which is not shown.
    EXPECT_EQ(Datas(D->PUnitListCtrl), (std::vector<uint32_t>{axis[2].Name, axis[0].Name}));
    EXPECT_EQ(Text(D->PUnitStaticText->GetLabel()), "Units:2");

    // A type that no unit of the side has.
    ShowType(Ghost);
    EXPECT_EQ(D->PUnitListCtrl->GetItemCount(), 0);
    EXPECT_EQ(Text(D->PUnitStaticText->GetLabel()), "Units:0");
    Asserts.Clear();   // the missing picture's log is not an assertion, but be sure
}

TEST_F(TypeDialog, StoredValuesOutsideTheRangesAreShownAsStored)
{
    // Odd's words split into year 1947, month 1, day 0 and year 1945, month 2, day 30. Load shows
    // each part, and the cost of 10000, as stored, with no range or calendar check.
    ShowType(Odd);
    EXPECT_EQ(Shown(TextField("Cost")), "10000");
    EXPECT_EQ(Shown(TextField("AvailYear")), "1947");
    EXPECT_EQ(Shown(TextField("AvailDay")), "0");
    EXPECT_EQ(Shown(TextField("UntilMonth")), "2");
    EXPECT_EQ(Shown(TextField("UntilDay")), "30");
    ShowType(Zero);
    // Zero's dates of 0 show "0" in each of the six parts, not an empty field.
    for (const char* date : Dates())
        EXPECT_EQ(Shown(TextField(date)), "0") << date;
}

TEST_F(TypeDialog, ATextWhoseRecordRunsPastTheBufferShowsEmpty)
{
    // The description offset on a word whose value, read as a length, runs
    // far past the end of the file.
    TTypeAttr attr;
    // Parse the Tiger's record from its id offset to get a valid attr. Then point the two text
    // offsets at words whose values, read as lengths, cannot fit.
    Frame->Buffer.SetOfs(Built.Types[Tiger].Id);
    ASSERT_TRUE(Frame->ParseType(&attr, 1));
    attr.OfsDescription = Built.Types[Tiger].Data;       // word 0: -1
    attr.OfsSeries = Built.Types[Tiger].Data + 16;       // word 4: 4444
    // The series record, sized as 2 * 4444 + 6 bytes, reaches past the data's end, so Load must
    // not read it.
    ASSERT_GT(2 * 4444 + 6, int(Built.Data.size() - attr.OfsSeries));
    D->Load(attr);
    EXPECT_EQ(Shown(TextField("Description")), "");
    EXPECT_EQ(Shown(TextField("Series")), "");
    // The name comes from its own offset and still loads.
    EXPECT_EQ(Text(D->PNameTextCtrl->GetValue()), "Tiger");
    Asserts.Clear();   // the buffer's own bound check
}

TEST_F(TypeDialog, EveryKindOfEditEnablesApplyAndReset)
{
    ShowType(Tiger);
    const struct
    {
        const char* Name;
        std::function<void()> Edit;
    } cases[] = {
        {"name", [&] { D->PNameTextCtrl->SetValue("Tiger II"); }},
        {"description", [&] { TextField("Description")->SetValue("Heavier"); }},
        {"series", [&] { TextField("Series")->SetValue("VI B"); }},
        {"cost", [&] { TextField("Cost")->SetValue("260"); }},
        {"a date", [&] { TextField("AvailDay")->SetValue("2"); }},
        {"a spin control's arrows", [&] { SpinTo(Spin("Movement"), 9); }},
        {"text typed into a spin control", [&] {
             wxSpinCtrl* spin = Spin("SoftAttack");
             spin->SetValue("10");
             // SetValue with a string changes the text without the event that typing sends, so the
             // wxEVT_TEXT is sent by hand to the spin control's handler.
             wxCommandEvent typed(wxEVT_TEXT, spin->GetId());
             typed.SetEventObject(spin);
             spin->GetEventHandler()->ProcessEvent(typed);
         }},
        {"the image button", [&] { ChooseImage(D, Units, "sherman.png"); }},
    };
    // Each edit starts from the state right after Reset, so Apply and Reset are off and one edit
    // alone must turn both on.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The first case starts straight from ShowType with both buttons already off.
        if (D->PResetButton->IsEnabled())
            Click(D->PResetButton);
        ASSERT_FALSE(D->PApplyButton->IsEnabled());
        ASSERT_FALSE(D->PResetButton->IsEnabled());
        c.Edit();
        EXPECT_TRUE(D->PApplyButton->IsEnabled());
        EXPECT_TRUE(D->PResetButton->IsEnabled());
    }
}

TEST_F(TypeDialog, ResetDropsEveryUnappliedEdit)
{
    ShowType(Tiger);
    D->PNameTextCtrl->SetValue("Tiger II");
    TextField("Series")->SetValue("VI B");
    TextField("Cost")->SetValue("260");
    TextField("AvailYear")->SetValue("1944");
    SpinTo(Spin("HardAttack"), -50);
    ChooseImage(D, Units, "sherman.png");

    // Reset reloads every field from the type's record: name, texts, dates, spin controls, image
    // name and picture.
    Click(D->PResetButton);
    EXPECT_EQ(Text(D->PNameTextCtrl->GetValue()), "Tiger");
    EXPECT_EQ(Shown(TextField("Series")), "Panzer VI");
    EXPECT_EQ(Shown(TextField("Cost")), "250");
    EXPECT_EQ(Shown(TextField("AvailYear")), "1943");
    EXPECT_EQ(Spin("HardAttack")->GetValue(), -13);
    EXPECT_EQ(Text(D->ImageName), "tiger.png");
    EXPECT_EQ(Text(D->PImageButton->GetLabel()), "tiger.png");
    // The tiger picture is back at the control's 125 by 135 size.
    EXPECT_EQ(D->PStaticBitmap->GetBitmap().GetSize(), wxSize(125, 135));
    EXPECT_FALSE(D->PApplyButton->IsEnabled());
    // Nothing reached the buffer: Reset touches only the dialog.
    EXPECT_EQ(Bytes(), Built.Data);
}

TEST_F(TypeDialog, ApplyTakesTheFieldsJoinsTheDatesAndTheImageName)
{
    // A stored 30 February goes back unchanged.
    ShowType(Odd);
    // Only Cost, AvailYear and AvailDay change; the Until parts go back as loaded.
    TextField("Cost")->SetValue("1");
    TextField("AvailYear")->SetValue("1946");
    TextField("AvailDay")->SetValue("1");
    Apply(D);
    // The stored 1945, 2, 30 is joined back to 19450230 unchanged. Avail takes 1946, the loaded
    // month 1 and day 1, giving 19460101.
    EXPECT_EQ(D->TypeData.Get(TTypeData::LastDate), 19450230);
    EXPECT_EQ(D->TypeData.Get(TTypeData::FirstDate), 19460101);

    ShowType(Tiger);
    // Blanks around the name are trimmed, but not those of the image label, as the expectations
    // below show.
    D->PNameTextCtrl->SetValue("  Tiger II ");
    TextField("Description")->SetValue("");
    TextField("Cost")->SetValue("9999");
    TextField("AvailYear")->SetValue("1944");
    TextField("AvailMonth")->SetValue("2");
    TextField("AvailDay")->SetValue("31");   // no calendar check
    SpinTo(Spin("Movement"), 99);
    SpinTo(Spin("HardAttack"), -99);
    D->PImageButton->SetLabel("tiger.png ");     // as the button shows it
    Apply(D);

    EXPECT_EQ(Text(D->Name), "Tiger II");
    EXPECT_EQ(Text(D->Description), "");
    EXPECT_EQ(Text(D->ImageName), "tiger.png ");
    // Word 3 is the cost 9999, word 8 movement 99 and word 13 hard attack -99. Word 23 is
    // 1944*10000 + 2*100 + 31 = 19440231. Every other word keeps TigerWords' value. TypeData.Get
    // takes a byte offset, 4 per word.
    std::array<int32_t, 25> words = TigerWords;
    words[3] = 9999;
    words[8] = 99;
    words[13] = -99;
    words[23] = 19440231;
    for (uint32_t w = 0; w < 25; ++w)
        EXPECT_EQ(D->TypeData.Get(4 * w), words[w]) << "word " << w;
    // Written: Apply and Reset end disabled, Save enabled.
    EXPECT_FALSE(D->PApplyButton->IsEnabled());
    EXPECT_FALSE(D->PResetButton->IsEnabled());
    EXPECT_TRUE(Frame->PSaveButton->IsEnabled());
    EXPECT_EQ(Text(Frame->GetStatusBar()->GetStatusText()), "Type attributes changed");
}

TEST_F(TypeDialog, RefusedValuesLeaveTheMembersAsTheyWere)
{
    // Odd as loaded fails three checks. Each Apply stops at the first that fails, in the order
    // cost, avail year, avail day, so fixing one field brings up the next refusal.
    ShowType(Odd);
    TextField("Series")->SetValue("changed");
    ApplyRefused("Cost > 9999.");
    TextField("Cost")->SetValue("100");
    ApplyRefused("Avail year > 1946.");
    TextField("AvailYear")->SetValue("1946");
    ApplyRefused("Avail day < 1.");
    // Nothing was taken over by the refused attempts.
    EXPECT_EQ(D->TypeData.Get(TTypeData::Cost), 10000);
    EXPECT_EQ(D->AvailDate.Year, 1947);
    EXPECT_EQ(Text(D->Series), "Series");

    ShowType(Tiger);
    // A blank name is refused before any field is taken, so the changed cost is not stored either.
    D->PNameTextCtrl->SetValue("   ");
    TextField("Cost")->SetValue("1");
    ApplyRefused("Name is blank.");
    EXPECT_EQ(Text(D->Name), "Tiger");
    EXPECT_EQ(D->TypeData.Get(TTypeData::Cost), 250);
    // Twenty-six characters are refused as too long. The name is put back first so that only the
    // series fails.
    TextField("Series")->SetValue(wxString('x', 26));
    D->PNameTextCtrl->SetValue("Tiger");
    ApplyRefused("Series is too long.");
}

TEST_F(TypeDialog, AnEmptyImageNameStopsApply)
{
    // Blank has no image name, so the button's label is empty and Apply refuses with the caption
    // "Type attributes".
    ShowType(Blank);
    EXPECT_EQ(Text(D->PImageButton->GetLabel()), "");
    TextField("Cost")->SetValue("120");
    ApplyRefused("Missing image file path.", "Type attributes");
    // A label and member of blanks only count as missing too.
    D->PImageButton->SetLabel("  ");
    D->ImageName = "  ";
    ApplyRefused("Missing image file path.", "Type attributes");
    // The fields were taken over; the image name was not.
    EXPECT_EQ(D->TypeData.Get(TTypeData::Cost), 120);
}

TEST_F(TypeDialog, TheUnitsListOpensTheUnitInTheMainWindow)
{
    ShowType(Tiger);
    const sb::UnitAt& lehr = Built.Sides[0].Units[2];
    // Activating the first entry, "Panzer Lehr", posts a request to the main window. The unit
    // dialog opens only once pending events run.
    Activate(D->PUnitListCtrl, 0);
    EXPECT_FALSE(Frame->PUnitDialog->IsShown());   // posted, not yet handled
    RunPending();
    wxListCtrl* units = Frame->PUnitListCtrl;
    const long item = units->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    ASSERT_GE(item, 0);
    // The main window selects its own entry with the same name offset and loads that unit into the
    // unit dialog.
    EXPECT_EQ(units->GetItemData(item), lehr.Name);
    EXPECT_TRUE(Frame->PUnitDialog->IsShown());
    EXPECT_EQ(Frame->PUnitDialog->UnitAttr.OfsUnitName, lehr.Name);

    // Nothing selected: the box, nothing posted.
    Frame->PUnitDialog->Hide();
    // Activating item -1 stands for no selection: the box appears and nothing is posted.
    wxTEST_DIALOG(Activate(D->PUnitListCtrl, -1), ExpectMessageBox("Unit not found", "Unit"));
    RunPending();
    EXPECT_FALSE(Frame->PUnitDialog->IsShown());

    // An entry the main window does not list.
    D->PUnitListCtrl->SetItemData(1, 3);
    // Item data 3 matches no name offset the main window lists, so its lookup raises the "item >=
    // 0" assertion and no dialog opens.
    Activate(D->PUnitListCtrl, 1);
    RunPending();
    EXPECT_TRUE(Asserts.Has("item >= 0"));
    EXPECT_FALSE(Frame->PUnitDialog->IsShown());
    Asserts.Clear();
}

TEST_F(TypeDialog, BuiltHiddenAndEmptyInTabOrder)
{
    // Built directly and never loaded, so the labels show their first texts and Change Type is
    // off.
    CTypeDialog* fresh = new CTypeDialog(Frame, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE);
    EXPECT_FALSE(fresh->IsShown());
    EXPECT_EQ(Text(fresh->PIdStaticText->GetLabel()), "Id:19999");
    EXPECT_EQ(Text(fresh->PUnitStaticText->GetLabel()), "");
    EXPECT_EQ(Text(fresh->PImageButton->GetLabel()), "");
    EXPECT_FALSE(fresh->PChangeTypeButton->IsEnabled());
    EXPECT_EQ(Text(fresh->PChangeTypeButton->GetLabel()), "Change Type");
    EXPECT_EQ(fresh->PChangeTypeButton->GetId(), Id_Type);
    for (const TTextField& f : TextFields)
        EXPECT_EQ(Shown(Named<wxTextCtrl>(fresh, f.Name)), "") << f.Name;
    for (const TTypeSpin& s : TypeSpins)
        EXPECT_EQ(Shown(Named<wxSpinCtrl>(fresh, s.Name)), "0") << s.Name;

    // Tab order: the buttons, the name, the texts, cost and image, the
    // spin controls, the dates, the units list, the picture.
    std::vector<int> ids;
    // Controls comes in tab order. Static texts and controls without a positive id are skipped,
    // and the list is then cut to the expected length, so controls after the units list are not
    // compared.
    for (wxWindow* w : Controls(fresh))
        if (w->GetId() > 0 && !wxDynamicCast(w, wxStaticText))
            ids.push_back(w->GetId());
    // Four dialog buttons and Change Type, the name, three data texts, the image button, then 21
    // data controls: fifteen spin controls and six date parts.
    std::vector<int> expected = {wxID_EXIT, wxID_OK, wxID_BACKWARD, wxID_FORWARD, Id_Type, Id_Name,
                                 Id_Data, Id_Data, Id_Data, Id_Image};
    expected.insert(expected.end(), 21, Id_Data);
    expected.push_back(Id_Units);
    ids.resize(std::min(ids.size(), expected.size()));
    EXPECT_EQ(ids, expected);
    // The same order by the controls' names.
    EXPECT_EQ(NamesInOrder(fresh),
              (std::vector<std::string>{"Id", "Name", "Description", "Series", "Cost", "Image",
                                        "Movement", "Spotting", "FiringRange", "Initiative", "MaxFuel",
                                        "SoftAttack", "HardAttack", "AirAttack", "NavalAttack", "MaxAmmo",
                                        "GroundDefense", "AirDefense", "CloseDefense", "RateOfFire", "MoveType",
                                        "AvailYear", "AvailMonth", "AvailDay", "UntilYear", "UntilMonth",
                                        "UntilDay", "UnitCount", "Units", "Picture"}));
    EXPECT_EQ(Named<wxStaticText>(fresh, "Id"), fresh->PIdStaticText);
    EXPECT_EQ(Named<wxStaticText>(fresh, "UnitCount"), fresh->PUnitStaticText);
    EXPECT_EQ(Named<wxListCtrl>(fresh, "Units"), fresh->PUnitListCtrl);
    EXPECT_EQ(Named<wxButton>(fresh, "Image"), fresh->PImageButton);
    EXPECT_EQ(Named<wxStaticBitmap>(fresh, "Picture"), fresh->PStaticBitmap);

    // The spin ranges.
    for (const TTypeSpin& s : TypeSpins)
    {
        wxSpinCtrl* spin = Named<wxSpinCtrl>(fresh, s.Name);
        EXPECT_EQ(std::make_pair(spin->GetMin(), spin->GetMax()), std::make_pair(s.Min, s.Max)) << s.Name;
        // Each spin control carries a tooltip; the date parts carry none.
        EXPECT_NE(TipOf(spin), "<none>");
    }
    for (const char* date : Dates())
        EXPECT_EQ(TipOf(Named<wxTextCtrl>(fresh, date)), "<none>") << date;
    EXPECT_EQ(TipOf(fresh->PUnitListCtrl), "Double-click or select+enter to display unit dialog.");
    EXPECT_EQ(TipOf(fresh->PImageButton),
              "This button opens a file dialog where you can select an image file for this type.");
    // The dialog was made with new here and is a top-level window, so it is destroyed here as
    // well.
    fresh->Destroy();
}

TEST_F(TypeDialog, SizesInCharacterUnitsAndGrowing)
{
    // Fractions truncated.
    const struct
    {
        int Cw;
        int Fuel, Year, Month, Day;
    } units[] = {{7, 45, 31, 17, 18}, {8, 52, 36, 20, 21}, {9, 58, 40, 22, 24}};
    // The width in characters times the character width, truncated: 6.5 * 7 = 45.5 gives 45, 4.5 *
    // 8 = 36, and 2.7 * 9 = 24.3 gives 24.
    for (const auto& u : units)
    {
        SCOPED_TRACE(u.Cw);
        EXPECT_EQ(CAttrDialog::CharUnits(6.5, u.Cw), u.Fuel);
        EXPECT_EQ(CAttrDialog::CharUnits(4.5, u.Cw), u.Year);
        EXPECT_EQ(CAttrDialog::CharUnits(2.5, u.Cw), u.Month);
        EXPECT_EQ(CAttrDialog::CharUnits(2.7, u.Cw), u.Day);
    }

    // Every field at least its size in character units, and wide enough for
    // its widest value on this toolkit.
    const int cw = D->GetCharWidth(), ch = D->GetCharHeight();
    std::vector<std::pair<const char*, double>> widths;
    for (const TTextField& f : TextFields)
        widths.emplace_back(f.Name, f.Width);
    for (const TTypeSpin& s : TypeSpins)
        widths.emplace_back(s.Name, s.Width);
    for (const auto& [name, width] : widths)
    {
        SCOPED_TRACE(name);
        wxWindow* field = Named<wxControl>(D, name);
        EXPECT_GE(field->GetMinSize().x, CAttrDialog::CharUnits(width, cw));
        EXPECT_GE(field->GetMinSize().y, ch);
    }
    // Besides the character rule, Cost must fit its largest accepted value, 9999, as this toolkit
    // measures it.
    EXPECT_GE(TextField("Cost")->GetMinSize().x, TextField("Cost")->GetSizeFromText("9999").x);
    EXPECT_EQ(D->PUnitListCtrl->GetMinSize(), wxSize(15 * cw, 4 * ch));
    EXPECT_GE(D->PUnitStaticText->GetMinSize().x, 8 * cw);
    // The count label must fit the widest count a 32-bit value gives.
    EXPECT_GE(D->PUnitStaticText->GetMinSize().x, D->PUnitStaticText->GetTextExtent("Units:4294967295").x);
    EXPECT_GE(D->PUnitStaticText->GetMinSize().y, ch);
    EXPECT_EQ(D->PStaticBitmap->GetMinSize(), wxSize(125, 135));

    // Growing widens the name field, the image button and the units list and
    // lengthens the list; the value block and the picture keep their sizes.
    ShowType(Tiger);
    const wxSize name = D->PNameTextCtrl->GetSize(), image = D->PImageButton->GetSize();
    const wxSize list = D->PUnitListCtrl->GetSize(), spin = Spin("Movement")->GetSize();
    // The dialog grows by 100 by 80 and is laid out again. All the extra width goes to the name
    // field, the image button and the list, and all the extra height to the list.
    D->SetSize(D->GetSize() + wxSize(100, 80));
    D->Layout();
    EXPECT_EQ(D->PNameTextCtrl->GetSize().x, name.x + 100);
    EXPECT_EQ(D->PImageButton->GetSize().x, image.x + 100);
    EXPECT_EQ(D->PUnitListCtrl->GetSize(), list + wxSize(100, 80));
    EXPECT_EQ(Spin("Movement")->GetSize(), spin);
    EXPECT_EQ(D->PStaticBitmap->GetSize(), wxSize(125, 135));
    // The picture stays top-aligned beside the list.
    EXPECT_EQ(D->PStaticBitmap->GetPosition().y, D->PUnitStaticText->GetPosition().y);
    // A 10 pixel gap lies between the list's right edge and the picture.
    EXPECT_EQ(D->PStaticBitmap->GetPosition().x,
              D->PUnitListCtrl->GetPosition().x + D->PUnitListCtrl->GetSize().x + 10);
}

// Each value splits into its decimal groups yyyy, mm and dd and joins back to the same value.
// Months and days out of calendar range, such as 30 February or 99, pass through unchanged, and
// 655359999 has the largest year that fits 16 bits.
TEST(TDate, SplitsAndJoinsYyyymmdd)
{
    const struct
    {
        uint32_t V;
        unsigned Year, Month, Day;
    } cases[] = {
        {19440606, 1944, 6, 6},
        {19450230, 1945, 2, 30},
        {0, 0, 0, 0},
        {655359999, 65535, 99, 99},
        {19391231, 1939, 12, 31},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.V);
        const TDate d(c.V);
        EXPECT_EQ(d.Year, c.Year);
        EXPECT_EQ(d.Month, c.Month);
        EXPECT_EQ(d.Day, c.Day);
        EXPECT_EQ(d.Value(), c.V);
    }
    // A year beyond 16 bits keeps its low 16 bits.
    EXPECT_EQ(TDate(655360000).Year, 0);
}

// Change Type: units of the "Tiger" whose names do or do not follow the
// renaming rule.
class ChangeType : public DialogTest
{
protected:
    // Ten Axis units of type 5 whose names do or do not follow the renaming rule, plus "7th
    // Sherman" and "2nd " of type 44, which no type entry has.
    void SetUp() override
    {
        DialogTest::SetUp();
        sb::Save s;
        s.Types = {sb::MakeType(0, "Wehrmacht Inf"), sb::MakeType(5, "Tiger"),
                   sb::MakeType(7, "Sherman"), sb::MakeType(9, "Ghost")};
        sb::Side axis;
        for (const char* name : {"1st Tiger", "22nd Tiger", "3th Tiger", "101st Tiger", "Tiger Lehr",
                                 "1st tiger", "1st  Tiger", "1stTiger", "1st", "4th Tiger II"})
            axis.List1.push_back(sb::Unit(name, 5));
        axis.List2 = {sb::Unit("7th Sherman", 7), sb::Unit("2nd ", 44)};
        s.Sides = {axis};
        LoadSave(s);
        T = Frame->PTypeDialog;
        U = Frame->PUnitDialog;
    }
    void ShowUnit(const std::string& name)
    {
        // FindItem ignores case.
        const std::vector<std::string> texts = Texts(Frame->PUnitListCtrl);
        // An exact, case-sensitive match in the list texts, because "1st Tiger" and "1st tiger"
        // both exist.
        const long item = long(std::find(texts.begin(), texts.end(), name) - texts.begin());
        ASSERT_LT(size_t(item), texts.size()) << name;
        Activate(Frame->PUnitListCtrl, item);
        ASSERT_TRUE(U->IsShown());
        // The unit dialog's Load enables the button.
        T->PChangeTypeButton->Enable();
    }
    // Change Type answered with answer; the question it asked.
    std::string Change(int answer)
    {
        MessageBoxSeen seen;
        // The question names the applied Name members of both dialogs, not what their name fields
        // show.
        const wxString question = "Are you sure that you want to change the type of\r\nunit \"" +
                                  U->Name + "\" to \"" + T->Name + "\"?";
        wxTEST_DIALOG(Click(T->PChangeTypeButton),
                      ExpectMessageBox(question, "Changing unit type", answer, &seen));
        // The box must offer OK and Cancel with the exclamation icon and have the type dialog as
        // parent.
        EXPECT_EQ(seen.Style & (wxOK | wxCANCEL | wxICON_EXCLAMATION), wxOK | wxCANCEL | wxICON_EXCLAMATION);
        EXPECT_EQ(seen.Parent, T);
        return Text(seen.Message);
    }

    CTypeDialog* T = nullptr;
    CUnitDialog* U = nullptr;
};

TEST_F(ChangeType, GivesTheUnitTheTypeAndRenamesByTheRule)
{
    // Position 2 in the types, id 7.
    ShowType(2);   // "Sherman"
    const struct
    {
        const char* Unit;
        const char* After;
    } cases[] = {
        {"1st Tiger", "1st Sherman"},
        {"22nd Tiger", "22nd Sherman"},
        {"3th Tiger", "3th Sherman"},        // the ordinal need not fit the number
        {"101st Tiger", "101st Sherman"},
        {"Tiger Lehr", "Tiger Lehr"},        // no digits
        {"1st tiger", "1st tiger"},          // case differs
        {"1st  Tiger", "1st  Tiger"},        // two blanks
        {"1stTiger", "1stTiger"},            // no blank
        {"1st", "1st"},                      // nothing after the digits
        {"4th Tiger II", "4th Tiger II"},    // more than the type's name
        {"7th Sherman", "7th Sherman"},      // the type it already has
        {"2nd ", "2nd Sherman"},             // a type no entry has: its name is ""
    };
    // A name is renamed only when it is digits, an ordinal suffix, one blank and then exactly the
    // old type's name. That tail becomes the new type's name, so "101st Tiger" turns into "101st
    // Sherman".
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Unit);
        ShowUnit(c.Unit);
        ASSERT_EQ(Text(U->Name), c.Unit);
        EXPECT_FALSE(U->PApplyButton->IsEnabled());
        // The change is left pending in the unit dialog, with Apply and Reset on. Nothing is
        // written, as the final Bytes check shows.
        Change(wxID_OK);
        EXPECT_EQ(Text(U->Name), c.After);
        EXPECT_EQ(Text(U->PNameTextCtrl->GetValue()), c.After);
        EXPECT_EQ(U->UnitData.Get(TUnitData::TypeId), 7);
        EXPECT_EQ(U->UnitAttr.OfsTypeId, Built.Types[2].Id);
        EXPECT_EQ(Text(U->PTypeButton->GetLabel()), "Sherman");
        EXPECT_TRUE(U->PApplyButton->IsEnabled());
        EXPECT_TRUE(U->PResetButton->IsEnabled());
    }
    EXPECT_EQ(Bytes(), Built.Data);
}

TEST_F(ChangeType, ASecondChangeComparesWithTheStoredType)
{
    ShowUnit("1st Tiger");
    ShowType(2);
    Change(wxID_OK);
    EXPECT_EQ(Text(U->Name), "1st Sherman");
    // The unit still has "Tiger" in the buffer: "Sherman" after the prefix
    // is not its name, so the second change keeps the name.
    ShowType(3);
    EXPECT_EQ(Change(wxID_OK), "Are you sure that you want to change the type of\r\n"
                               "unit \"1st Sherman\" to \"Ghost\"?");
    EXPECT_EQ(Text(U->Name), "1st Sherman");
    EXPECT_EQ(Text(U->PTypeButton->GetLabel()), "Ghost");
    // The type id still moves to Ghost's 9.
    EXPECT_EQ(U->UnitData.Get(TUnitData::TypeId), 9);
    // Neither change reached the buffer.
    EXPECT_EQ(Bytes(), Built.Data);
}

TEST_F(ChangeType, CancelOrAHiddenUnitDialogChangesNothing)
{
    ShowUnit("1st Tiger");
    ShowType(2);
    // A name typed into the type dialog and not applied is not used.
    T->PNameTextCtrl->SetValue("Firefly");
    // The question uses the applied name "Sherman". Cancel leaves the unit's name, type id, type
    // offset and buttons as loaded.
    EXPECT_EQ(Change(wxID_CANCEL), "Are you sure that you want to change the type of\r\n"
                                   "unit \"1st Tiger\" to \"Sherman\"?");
    EXPECT_EQ(Text(U->Name), "1st Tiger");
    EXPECT_EQ(U->UnitData.Get(TUnitData::TypeId), 5);
    EXPECT_EQ(U->UnitAttr.OfsTypeId, Built.Types[1].Id);
    EXPECT_FALSE(U->PApplyButton->IsEnabled());
    EXPECT_FALSE(U->PResetButton->IsEnabled());

    // Hidden by a side switch, which leaves Change Type enabled: no
    // question, no change.
    ChooseSide(Frame, 1);
    ASSERT_FALSE(U->IsShown());
    // With the unit dialog hidden, the click asks nothing and changes nothing.
    Click(T->PChangeTypeButton);
    EXPECT_EQ(U->UnitData.Get(TUnitData::TypeId), 5);
    EXPECT_EQ(Text(U->Name), "1st Tiger");
}
