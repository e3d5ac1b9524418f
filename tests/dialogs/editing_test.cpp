// Edits made through the real dialogs and saved through the main window: the
// written file must be byte for byte the save that the builder makes with the
// edit already in it, and every offset the program holds (the three lists,
// the dialogs' records and their own lists) must be where a fresh walk of the
// new bytes finds the record.
#include "unitherofixture.h"

#include <algorithm>
#include <ostream>
#include <utility>

#include <wx/stattext.h>

namespace
{
const char* const Unchanged = nullptr;

// What the dialogs hold, as the builder's indices (Axis units in file order,
// heroes in their unit's order); -1 for none.
struct Held
{
    long Type = -1;
    long Unit = -1;
    long HeroUnit = -1;              // the hero dialog's unit, also of the create form
    long Hero = -1;                  // -1 with a HeroUnit: the create form
    std::vector<size_t> TypeUnits;   // the type dialog's own list
};

sb::Unit& AxisUnit(sb::Save& s, size_t u)
{
    sb::Side& axis = s.Sides[0];
    return u < axis.List1.size() ? axis.List1[u] : axis.List2[u - axis.List1.size()];
}

// A list entry as offset and text; lists in name order are compared sorted.
using Entry = std::pair<uint32_t, std::string>;

std::vector<Entry> Sorted(std::vector<Entry> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

std::vector<Entry> Entries(wxListCtrl* list)
{
    std::vector<Entry> entries;
    for (long i = 0; i < list->GetItemCount(); ++i)
        entries.emplace_back(uint32_t(list->GetItemData(i)), Text(list->GetItemText(i)));
    return entries;
}

std::vector<Entry> Entries(const std::vector<MemEntry>& walked)
{
    std::vector<Entry> entries;
    for (const MemEntry& e : walked)
        entries.emplace_back(e.Ofs, Text(wxString(e.Name.c_str(), wxConvISO8859_1)));
    return entries;
}

long Selected(wxListCtrl* list)
{
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}
}

class Editing;

namespace
{
struct EditCase
{
    const char* Name;
    void (*Show)(Editing&);             // brings up the records the edit needs
    void (*Edit)(Editing&);             // sets fields and presses the dialogs' buttons
    void (*Expect)(sb::Save&, Held&);   // the save and the held records afterwards
    const char* Status;                 // Unchanged: nothing may be written
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.Name;
}
}

class Editing : public UnitHeroTest, public ::testing::WithParamInterface<EditCase>
{
public:
    static const std::vector<EditCase>& Cases();

protected:
    void SetUp() override
    {
        UnitHeroTest::SetUp();
        T = Frame->PTypeDialog;
        TypeFolder = Dir / "Ironvale/Graphics/Units";
    }

    wxTextCtrl* TypeTextField(const char* field) { return Named<wxTextCtrl>(T, field); }
    void SpinType(const char* spin, int value) { SpinTo(Named<wxSpinCtrl>(T, spin), value); }
    void SetUnitField(const char* field, const char* value) { Named<wxTextCtrl>(U, field)->SetValue(value); }
    void SpinHero(const char* spin, int value) { SpinTo(Named<wxSpinCtrl>(H, spin), value); }
    void Rename(CAttrDialog* d, const char* name)
    {
        d->PNameTextCtrl->SetValue(wxString::FromUTF8(name));
        Apply(d);
    }
    // Fills the hero dialog's create form and applies it.
    void FillCreateForm(const char* name, const char* image, const char* spin, int value)
    {
        ASSERT_EQ(H->HeroAttr.OfsHeroName, 0u);
        H->PNameTextCtrl->SetValue(name);
        ChooseImage(H, HeroFolder, image);
        SpinHero(spin, value);
        Apply(H);
    }
    void DeleteShownHero()
    {
        wxTEST_DIALOG(Click(H->PDeleteButton),
                      ExpectMessageBox("Are you sure that you want to delete the hero?", "Deleting hero", wxID_OK));
    }

    Held Snapshot();
    void ExpectRecords(const sb::Save& expected, const Held& held);

    CTypeDialog* T = nullptr;
    wxString TypeFolder;
};

namespace
{
void ExpectEntry(wxListCtrl* list, long item, uint32_t ofs)
{
    ASSERT_GE(item, 0);
    ASSERT_LT(item, list->GetItemCount());
    EXPECT_EQ(uint32_t(list->GetItemData(item)), ofs);
}

// The type record a unit's block names, and its name; 0 and "" for none.
std::pair<uint32_t, std::string> TypeOf(const sb::Save& save, const sb::Built& built, const sb::Unit& unit)
{
    for (size_t i = 0; i < save.Types.size(); ++i)
        if (int32_t(save.Types[i].Id) == unit.Get(sb::TypeId))
            return {built.Types[i].Id, Text(Latin1(save.Types[i].Name))};
    return {0, ""};
}
}

Held Editing::Snapshot()
{
    const std::vector<sb::UnitAt>& units = Built.Sides[0].Units;
    const auto unitAt = [&](uint32_t ofs) {
        for (size_t i = 0; i < units.size(); ++i)
            if (units[i].Name == ofs)
                return long(i);
        EXPECT_EQ(ofs, 0u) << "no unit there";
        return -1L;
    };
    Held h;
    for (size_t i = 0; i < Built.Types.size(); ++i)
        if (Built.Types[i].Id == T->TypeAttr.OfsTypeId)
            h.Type = long(i);
    EXPECT_TRUE(h.Type >= 0 || T->TypeAttr.OfsTypeId == 0);
    h.Unit = unitAt(U->UnitAttr.OfsUnitName);
    h.HeroUnit = unitAt(H->HeroAttr.OfsUnitName);
    if (h.HeroUnit >= 0)
    {
        const std::vector<sb::HeroAt>& heroes = units[size_t(h.HeroUnit)].Heroes;
        for (size_t i = 0; i < heroes.size(); ++i)
            if (heroes[i].Name == H->HeroAttr.OfsHeroName)
                h.Hero = long(i);
        EXPECT_TRUE(h.Hero >= 0 || H->HeroAttr.OfsHeroName == 0);
    }
    for (uint32_t ofs : Datas(T->PUnitListCtrl))
    {
        const long u = unitAt(ofs);
        if (u >= 0)
            h.TypeUnits.push_back(size_t(u));
    }
    return h;
}

void Editing::ExpectRecords(const sb::Save& save, const Held& held)
{
    sb::Save expected = save;
    const sb::Built built = sb::Build(expected);
    ASSERT_EQ(BufferBytes(Frame->Buffer), built.Data);

    // The main lists against a fresh walk of a copy of the new bytes.
    CBuffer copy;
    LoadBytes(copy, BufferBytes(Frame->Buffer));
    MemLister fresh;
    CWalker walker(copy, fresh);
    ASSERT_EQ(walker.LoadTypes(), 0);
    ASSERT_EQ(walker.LoadSide("Axis"), 0);
    EXPECT_EQ(Sorted(Entries(Frame->PTypeListCtrl)), Sorted(Entries(fresh.Types)));
    EXPECT_EQ(Sorted(Entries(Frame->PUnitListCtrl)), Sorted(Entries(fresh.Units)));
    EXPECT_EQ(Sorted(Entries(Frame->PHeroListCtrl)), Sorted(Entries(fresh.Heroes)));
    EXPECT_EQ(Text(Frame->PHeroStaticText->GetLabel()), "Heroes:" + std::to_string(fresh.Heroes.size()));

    // The type dialog's record, and its own list: the units it listed, at
    // their new offsets, with their names.
    const TTypeAttr& ta = T->TypeAttr;
    if (held.Type < 0)
        EXPECT_EQ(ta.OfsTypeId, 0u);
    else
    {
        SCOPED_TRACE("type dialog");
        const sb::TypeAt& at = built.Types[size_t(held.Type)];
        ExpectTypeAt(ta, at);
        ExpectEntry(Frame->PTypeListCtrl, ta.Item, at.Id);
    }
    std::vector<Entry> typeUnits;
    for (size_t u : held.TypeUnits)
        typeUnits.emplace_back(built.Sides[0].Units[u].Name, Text(Latin1(AxisUnit(expected, u).Name)));
    EXPECT_EQ(Sorted(Entries(T->PUnitListCtrl)), Sorted(typeUnits));

    // The unit dialog's record, its type button and its own heroes list,
    // which always lists the unit's heroes in file order.
    const TUnitAttr& ua = U->UnitAttr;
    if (held.Unit < 0)
        EXPECT_EQ(ua.OfsUnitName, 0u);
    else
    {
        SCOPED_TRACE("unit dialog");
        const sb::UnitAt& at = built.Sides[0].Units[size_t(held.Unit)];
        const sb::Unit& unit = AxisUnit(expected, size_t(held.Unit));
        const std::pair<uint32_t, std::string> type = TypeOf(expected, built, unit);
        EXPECT_EQ(ua.OfsTypeId, type.first);
        EXPECT_EQ(Text(U->PTypeButton->GetLabelText()), type.second);
        ExpectUnitAt(ua, at);
        ExpectEntry(Frame->PUnitListCtrl, ua.Item, at.Name);
        std::vector<Entry> heroes;
        for (size_t i = 0; i < unit.Heroes.size(); ++i)
            heroes.emplace_back(at.Heroes[i].Name, Text(Latin1(unit.Heroes[i].Name)));
        EXPECT_EQ(Entries(U->PHeroListCtrl), heroes);
        EXPECT_EQ(Text(U->PHeroStaticText->GetLabel()), "Heroes:" + std::to_string(heroes.size()));
    }

    // The hero dialog's record and its unit button; a shown hero's entry is
    // the one selected.
    const THeroAttr& ha = H->HeroAttr;
    if (held.HeroUnit < 0)
    {
        EXPECT_EQ(ha.Item, -1);
        EXPECT_EQ(ha.OfsUnitName, 0u);
        EXPECT_EQ(ha.OfsHeroName, 0u);
        EXPECT_EQ(ha.OfsImageName, 0u);
        EXPECT_EQ(ha.OfsHeroData, 0u);
        return;
    }
    SCOPED_TRACE("hero dialog");
    const sb::UnitAt& owner = built.Sides[0].Units[size_t(held.HeroUnit)];
    EXPECT_EQ(ha.OfsUnitName, owner.Name);
    EXPECT_EQ(Text(H->PUnitButton->GetLabelText()), Text(Latin1(AxisUnit(expected, size_t(held.HeroUnit)).Name)));
    if (held.Hero < 0)
    {
        EXPECT_EQ(ha.OfsHeroName, 0u);
        return;
    }
    const sb::HeroAt& at = owner.Heroes[size_t(held.Hero)];
    ExpectHeroAt(ha, at);
    ExpectEntry(Frame->PHeroListCtrl, ha.Item, at.Name);
    EXPECT_EQ(Selected(Frame->PHeroListCtrl), long(ha.Item));
}

const std::vector<EditCase>& Editing::Cases()
{
    // What the cases show on top of the baseline (the test's first lines).
    // A type with the shown unit of that type and one of its heroes, so that
    // a rename relabels the other dialogs.
    const auto forType = [](Editing& t) {
        t.ShowHero(Kampfgruppe, 1);
        t.ShowUnit(Kampfgruppe);
        t.ShowType(PanzerIV);
    };
    const auto forUnit = [](Editing& t) {
        t.ShowType(PanzerIV);
        t.ShowHero(Kampfgruppe, 1);
        t.ShowUnit(Kampfgruppe);
    };
    // A middle hero of the shown unit.
    const auto forHero = [](Editing& t) { t.ShowHero(Reserve, 1); };
    const auto nothing = [](sb::Save&, Held&) {};

    static const std::vector<EditCase> cases = {
        // Types.
        {"TypeRenamedShorter", forType, [](Editing& t) { t.Rename(t.T, "Pz"); },
         [](sb::Save& s, Held&) { s.Types[PanzerIV].Name = "Pz"; }, "Type attributes changed"},
        {"TypeRenamedEqualLength", forType, [](Editing& t) { t.Rename(t.T, "PANZER iv"); },
         [](sb::Save& s, Held&) { s.Types[PanzerIV].Name = "PANZER iv"; }, "Type attributes changed"},
        {"TypeRenamedLonger", forType, [](Editing& t) { t.Rename(t.T, "Panzerkampfwagen IV"); },
         [](sb::Save& s, Held&) { s.Types[PanzerIV].Name = "Panzerkampfwagen IV"; }, "Type attributes changed"},
        {"TypeRenamedTwiceWithoutReloading", forType,
         [](Editing& t) {
             t.Rename(t.T, "Panzerkampfwagen IV Ausf. H");
             t.Rename(t.T, "P4");
         },
         [](sb::Save& s, Held&) { s.Types[PanzerIV].Name = "P4"; }, "Type attributes changed"},
        {"TypeDescription", forType,
         [](Editing& t) {
             t.TypeTextField("Description")->SetValue("Medium tank, long gun");
             Apply(t.T);
         },
         [](sb::Save& s, Held&) { s.Types[PanzerIV].Description = "Medium tank, long gun"; }, "Type attributes changed"},
        {"TypeSeries", forType,
         [](Editing& t) {
             t.TypeTextField("Series")->SetValue("");
             Apply(t.T);
         },
         [](sb::Save& s, Held&) { s.Types[PanzerIV].Series = ""; }, "Type attributes changed"},
        {"TypeImage", forType,
         [](Editing& t) {
             ChooseImage(t.T, t.TypeFolder, "sherman.png");
             Apply(t.T);
         },
         [](sb::Save& s, Held&) { s.Types[PanzerIV].Image = "sherman.png"; }, "Type attributes changed"},
        {"TypeCost", forType,
         [](Editing& t) {
             t.TypeTextField("Cost")->SetValue("250");
             Apply(t.T);
         },
         [](sb::Save& s, Held&) { s.Types[PanzerIV].Words[3] = 250; }, "Type attributes changed"},
        {"TypeSpinValue", forType,
         [](Editing& t) {
             t.SpinType("HardAttack", -7);
             Apply(t.T);
         },
         [](sb::Save& s, Held&) { s.Types[PanzerIV].Words[13] = -7; }, "Type attributes changed"},
        {"TypeDate", forType,
         [](Editing& t) {
             t.TypeTextField("UntilYear")->SetValue("1946");
             t.TypeTextField("UntilMonth")->SetValue("1");
             t.TypeTextField("UntilDay")->SetValue("15");
             Apply(t.T);
         },
         [](sb::Save& s, Held&) { s.Types[PanzerIV].Words[24] = 19460115; }, "Type attributes changed"},
        {"TypeApplyWithNothingChanged", forType,
         [](Editing& t) {
             t.T->PNameTextCtrl->SetValue("Tiger");
             t.Rename(t.T, "Panzer IV");
         },
         nothing, Unchanged},

        // Units.
        {"UnitRenamedShorter", forUnit, [](Editing& t) { t.Rename(t.U, "KG 7"); },
         [](sb::Save& s, Held&) { AxisUnit(s, Kampfgruppe).Name = "KG 7"; }, "Unit name changed"},
        {"UnitRenamedEqualLength", forUnit, [](Editing& t) { t.Rename(t.U, "KAMPFGRUPPE 7"); },
         [](sb::Save& s, Held&) { AxisUnit(s, Kampfgruppe).Name = "KAMPFGRUPPE 7"; }, "Unit name changed"},
        {"UnitRenamedLonger", forUnit, [](Editing& t) { t.Rename(t.U, "Kampfgruppe 7 (reinforced)"); },
         [](sb::Save& s, Held&) { AxisUnit(s, Kampfgruppe).Name = "Kampfgruppe 7 (reinforced)"; },
         "Unit name changed"},
        // The file's texts are Latin-1.
        {"UnitRenamedWithLatin1Letters", forUnit, [](Editing& t) { t.Rename(t.U, "Kampfgruppe S\u00fcd"); },
         [](sb::Save& s, Held&) { AxisUnit(s, Kampfgruppe).Name = "Kampfgruppe S\xFC" "d"; }, "Unit name changed"},
        {"UnitNumbers", forUnit,
         [](Editing& t) {
             t.SetUnitField("Experience", "250");
             t.SetUnitField("Strength", "9");
             t.SetUnitField("Kills", "100");
             Apply(t.U);
         },
         [](sb::Save& s, Held&) {
             AxisUnit(s, Kampfgruppe).Set(sb::Experience, 250).Set(sb::Strength, 9).Set(sb::Kills, 100);
         },
         "Unit data changed"},
        {"UnitNameAndNumbers", forUnit,
         [](Editing& t) {
             t.SetUnitField("Kills", "0");
             t.Rename(t.U, "Kampfgruppe Sieben");
         },
         [](sb::Save& s, Held&) {
             sb::Unit& u = AxisUnit(s, Kampfgruppe);
             u.Name = "Kampfgruppe Sieben";
             u.Set(sb::Kills, 0);
         },
         "Unit name and data changed"},
        // The type dialog shows the new type, whose own list is not refilled
        // by a change of the block alone.
        {"UnitTypeChanged", [](Editing& t) { t.ShowUnit(Grenadier); },
         [](Editing& t) {
             t.ChangeShownUnitsType();
             Apply(t.U);
         },
         [](sb::Save& s, Held&) { AxisUnit(s, Grenadier).Set(sb::TypeId, 2); }, "Unit data changed"},
        {"UnitApplyWithNothingChanged", forUnit,
         [](Editing& t) {
             t.U->PNameTextCtrl->SetValue("x");
             t.Rename(t.U, "Kampfgruppe 7");
         },
         nothing, Unchanged},

        // Heroes.
        {"HeroRenamedShorter", forHero, [](Editing& t) { t.Rename(t.H, "Bra"); },
         [](sb::Save& s, Held&) { AxisUnit(s, Reserve).Heroes[1].Name = "Bra"; }, "Hero name changed"},
        {"HeroRenamedEqualLength", forHero, [](Editing& t) { t.Rename(t.H, "Brown"); },
         [](sb::Save& s, Held&) { AxisUnit(s, Reserve).Heroes[1].Name = "Brown"; }, "Hero name changed"},
        {"HeroRenamedLonger", forHero, [](Editing& t) { t.Rename(t.H, "Braun the Elder"); },
         [](sb::Save& s, Held&) { AxisUnit(s, Reserve).Heroes[1].Name = "Braun the Elder"; }, "Hero name changed"},
        {"HeroModifiers", forHero,
         [](Editing& t) {
             t.SpinHero("Attack", -9);
             t.SpinHero("Range", 4);
             Apply(t.H);
         },
         [](sb::Save& s, Held&) { AxisUnit(s, Reserve).Heroes[1].Mods = {-9, 0, 0, 0, 0, 4}; }, "Hero data changed"},
        {"HeroImage", forHero,
         [](Editing& t) {
             ChooseImage(t.H, t.HeroFolder, "big.png");
             Apply(t.H);
         },
         [](sb::Save& s, Held&) { AxisUnit(s, Reserve).Heroes[1].Image = "big.png"; }, "Hero image changed"},
        {"HeroNameImageAndModifiers", forHero,
         [](Editing& t) {
             t.SpinHero("Spotting", 3);
             ChooseImage(t.H, t.HeroFolder, "adler.png");
             t.Rename(t.H, "Braun II");
         },
         [](sb::Save& s, Held&) {
             sb::Hero& h = AxisUnit(s, Reserve).Heroes[1];
             h.Name = "Braun II";
             h.Image = "adler.png";
             h.Mods[4] = 3;
         },
         "Hero name, image and data changed"},
        {"HeroApplyWithNothingChanged", forHero,
         [](Editing& t) {
             t.H->PNameTextCtrl->SetValue("Braun ");
             t.SpinHero("Move", 1);
             t.SpinHero("Move", 0);
             t.Rename(t.H, "Braun");
         },
         nothing, Unchanged},

        // Creating heroes: twice in a row for the shown unit, once past the
        // question at three heroes, and for a unit the unit dialog no longer
        // shows, lying after or before the one it shows.
        {"HeroCreatedTwiceForTheShownUnit", [](Editing& t) { t.ShowUnit(Grenadier); },
         [](Editing& t) {
             Click(t.U->PCreateHeroButton);
             t.FillCreateForm("Hartmann", "adler.png", "Attack", 4);
             Click(t.U->PCreateHeroButton);
             t.FillCreateForm("Vogt", "zeller.png", "Range", -3);
         },
         [](sb::Save& s, Held& h) {
             AxisUnit(s, Grenadier).Heroes = {sb::MakeHero("Hartmann", "adler.png", {4, 0, 0, 0, 0, 0}),
                                              sb::MakeHero("Vogt", "zeller.png", {0, 0, 0, 0, 0, -3})};
             h.HeroUnit = Grenadier;
             h.Hero = 1;
         },
         "Hero created"},
        {"HeroCreatedForAUnitWithThree", [](Editing& t) { t.ShowUnit(Kampfgruppe); },
         [](Editing& t) {
             wxTEST_DIALOG(Click(t.U->PCreateHeroButton),
                           ExpectMessageBox("Three heroes already exist for this unit\r\n"
                                            "Are you sure that you want to create the new hero?",
                                            "Creating hero", wxID_YES));
             t.FillCreateForm("Zimmer", "big.png", "Defend", -1);
         },
         [](sb::Save& s, Held& h) {
             AxisUnit(s, Kampfgruppe).Heroes.push_back(sb::MakeHero("Zimmer", "big.png", {0, -1, 0, 0, 0, 0}));
             h.HeroUnit = Kampfgruppe;
             h.Hero = 3;
         },
         "Hero created"},
        {"HeroCreatedForAUnitBeforeTheShownOne",
         [](Editing& t) {
             t.ShowUnit(Grenadier);
             Click(t.U->PCreateHeroButton);
             t.ShowUnit(Reserve);
         },
         [](Editing& t) { t.FillCreateForm("Neumann", "zeller.png", "Initiative", 2); },
         [](sb::Save& s, Held& h) {
             AxisUnit(s, Grenadier).Heroes = {sb::MakeHero("Neumann", "zeller.png", {0, 0, 2, 0, 0, 0})};
             h.Hero = 0;
         },
         "Hero created"},
        {"HeroCreatedForAUnitAfterTheShownOne",
         [](Editing& t) {
             Click(t.U->PCreateHeroButton);   // the baseline's Panzer Reserve
             t.ShowUnit(Kampfgruppe);
         },
         [](Editing& t) { t.FillCreateForm("Neumann", "zeller.png", "Move", -2); },
         [](sb::Save& s, Held& h) {
             AxisUnit(s, Reserve).Heroes.push_back(sb::MakeHero("Neumann", "zeller.png", {0, 0, 0, -2, 0, 0}));
             h.Hero = 4;
         },
         "Hero created"},

        // Deleting heroes.
        {"OnlyHeroDeleted",
         [](Editing& t) {
             t.ShowUnit(Orphan);
             t.ShowHero(Orphan, 0);
         },
         [](Editing& t) { t.DeleteShownHero(); },
         [](sb::Save& s, Held& h) {
             AxisUnit(s, Orphan).Heroes.clear();
             h.HeroUnit = h.Hero = -1;
         },
         "Hero deleted"},
        {"MiddleHeroDeleted", forHero, [](Editing& t) { t.DeleteShownHero(); },
         [](sb::Save& s, Held& h) {
             auto& heroes = AxisUnit(s, Reserve).Heroes;
             heroes.erase(heroes.begin() + 1);
             h.HeroUnit = h.Hero = -1;
         },
         "Hero deleted"},
        {"MiddleHeroOfAUnitNotShownDeleted",
         [](Editing& t) {
             t.ShowUnit(Grenadier);
             t.ShowHero(Kampfgruppe, 1);
         },
         [](Editing& t) { t.DeleteShownHero(); },
         [](sb::Save& s, Held& h) {
             auto& heroes = AxisUnit(s, Kampfgruppe).Heroes;
             heroes.erase(heroes.begin() + 1);
             h.HeroUnit = h.Hero = -1;
         },
         "Hero deleted"},
    };
    return cases;
}

TEST_P(Editing, SavesTheBuildersBytesAndKeepsEveryOffset)
{
    const EditCase& c = GetParam();
    // Every dialog holds a record late in the side, so that most edits move
    // what it holds; the case shows what it needs over these.
    ShowType(Firefly);
    ShowUnit(Reserve);
    ShowHero(Reserve, 3);
    c.Show(*this);
    Held held = Snapshot();
    const std::string before = Status();
    ASSERT_FALSE(Frame->PSaveButton->IsEnabled());

    c.Edit(*this);

    sb::Save expected = UnitHeroSave();
    c.Expect(expected, held);
    ExpectRecords(expected, held);
    if (HasFatalFailure())
        return;
    if (!c.Status)
    {
        // The buffer was compared with the unedited save above.
        EXPECT_EQ(Status(), before);
        EXPECT_FALSE(Frame->PSaveButton->IsEnabled());
        return;
    }
    EXPECT_EQ(Status(), c.Status);

    // Saved by the main window's Save button into the file it opened.
    Click(Frame->PSaveButton);
    EXPECT_EQ(Status(), "File saved");
    EXPECT_FALSE(Frame->PSaveButton->IsEnabled());
    EXPECT_EQ(ReadFileBytes(Dir / "game.irvx"), sb::Build(expected).Data);
}

INSTANTIATE_TEST_SUITE_P(Edits, Editing, ::testing::ValuesIn(Editing::Cases()),
                         [](const ::testing::TestParamInfo<EditCase>& p) { return std::string(p.param.Name); });
