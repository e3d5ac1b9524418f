// Records the dialogs cannot show exactly: numbers outside a spin control's
// range, texts of 256 characters and more, characters beyond Latin-1, a text
// record whose terminator is not 0. Each is loaded into its real dialog, which
// must show the stored number as it is; one other field is changed and
// applied, the main window saves, and the file must be the builder's save of
// the loaded one with exactly that change: what the user left alone stays.
// Numbers outside a text field's range are shown whole, with the room beside
// them that the field keeps for its range, and Apply refuses them by name.
#include "unitherofixture.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <utility>
#include <vector>


namespace
{
const int32_t Int32Max = 2147483647;
const int32_t Int32Min = -2147483647 - 1;
const char* const LongTextAssert = "Len < sizeof(*b)";

sb::Type& Subject(sb::Save& s) { return s.Types[PanzerIV]; }
const sb::Type& Subject(const sb::Save& s) { return s.Types[PanzerIV]; }
// Not the side's first unit, which the side's walk finds by its well-formed name.
sb::Unit& SubjectUnit(sb::Save& s) { return s.Sides[0].List1[Grenadier]; }
sb::Hero& SubjectHero(sb::Save& s) { return s.Sides[0].List1[Kampfgruppe].Heroes[1]; }   // Adler
const sb::Hero& SubjectHero(const sb::Save& s) { return s.Sides[0].List1[Kampfgruppe].Heroes[1]; }

// The save every case starts from: the unit and hero fixture's, with a type
// that Apply accepts as it stands (a cost and dates in their ranges) and a
// value of its own in every spin-bound word.
sb::Save BaseSave()
{
    sb::Save s = UnitHeroSave();
    sb::Type& t = Subject(s);
    t.Description = "Medium tank";
    t.Series = "Pz IV";
    t.Words[3] = 200;
    for (size_t i = 0; i < std::size(TypeSpins); ++i)
        t.Words[TypeSpins[i].Word] = int32_t(i + 1);
    t.Words[23] = 19390901;
    t.Words[24] = 19450508;
    SubjectHero(s).Mods = {1, -1, 2, -2, 3, -3};
    return s;
}

void TypeSpinsTo(sb::Save& s, int32_t (*value)(int low, int high))
{
    for (const TTypeSpin& w : TypeSpins)
        Subject(s).Words[w.Word] = value(w.Min, w.Max);
}

void HeroSpinsTo(sb::Save& s, int32_t value)
{
    SubjectHero(s).Mods.fill(value);
}

// n characters: a name, then x's.
std::string Long(size_t n)
{
    std::string s = "Panzer IV ";
    s.resize(n, 'x');
    return s;
}

// "Pz" U+0152 "IV": the dialogs show the unit's low byte, 'R'.
sb::Text BeyondLatin1()
{
    return sb::Text::FromUnits({'P', 'z', 0x0152, 'I', 'V'});
}

sb::Text Unterminated(const char* text)
{
    sb::Text t(text);
    t.Terminator = 0x0041;
    return t;
}

enum class Dialog { Type, Unit, Hero };
// The field whose record is odd, and what it must show after Load.
enum class Field { None, Name, Description, Series, Image };
}

class RoundTrip;

namespace
{
struct RoundTripCase
{
    const char* Name;
    Dialog Shows;
    void (*Odd)(sb::Save&);          // what the loaded save holds beyond the base
    void (*Edit)(RoundTrip&);        // one change through the dialog, applied
    void (*Change)(sb::Save&);       // exactly that change
    const char* Status;
    Field OddField;
    std::string OddShown;            // UTF-8
    bool LongText;                   // Load reports a text of 256 characters or more
};

void PrintTo(const RoundTripCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The first byte at which two files differ, -1 when they are equal.
long FirstDifference(const sb::Bytes& a, const sb::Bytes& b)
{
    const auto diff = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return diff.first == a.end() && diff.second == b.end() ? -1 : long(diff.first - a.begin());
}
}

class OddRecords : public UnitHeroTest
{
protected:
    void SetUp() override
    {
        UnitHeroTest::SetUp();
        T = Frame->PTypeDialog;
    }

    wxTextCtrl* TypeField(const char* name) { return Named<wxTextCtrl>(T, name); }
    wxSpinCtrl* TypeSpin(const char* name) { return Named<wxSpinCtrl>(T, name); }
    wxSpinCtrl* HeroSpin(const char* name) { return Named<wxSpinCtrl>(H, name); }
    void SetUnitField(const char* name, const char* text) { Named<wxTextCtrl>(U, name)->SetValue(text); }
    // Apply refused for want of an image name.
    void ApplyRefusedWithoutImage(CAttrDialog* d, const char* caption)
    {
        wxTEST_DIALOG(Apply(d), ExpectMessageBox("Missing image file path.", caption));
    }
    void ChooseTypeImage(const char* file) { ChooseImage(T, Dir / "Ironvale/Graphics/Units", file); }
    void ChooseHeroImage(const char* file) { ChooseImage(H, HeroFolder, file); }

    void Show(Dialog d)
    {
        switch (d)
        {
        case Dialog::Type:
            ShowType(PanzerIV);
            break;
        case Dialog::Unit:
            ShowUnit(Grenadier);
            break;
        case Dialog::Hero:
            ShowHero(Kampfgruppe, 1);
            break;
        }
    }

    // Each spin control shows its stored word, digit for digit, in a range
    // that holds it, drawn whole, apart from the other controls and inside
    // the dialog; no label or button is cut.
    void ExpectSpinsShow(CAttrDialog* d, const std::vector<std::pair<wxSpinCtrl*, int32_t>>& spins)
    {
        for (const auto& [spin, stored] : spins)
        {
            SCOPED_TRACE(LabelOf(spin));
            ASSERT_TRUE(spin);
            EXPECT_EQ(spin->GetValue(), stored);
            EXPECT_EQ(Text(spin->GetTextValue()), std::to_string(stored));
            EXPECT_LE(spin->GetMin(), stored);
            EXPECT_GE(spin->GetMax(), stored);
            EXPECT_GE(spin->GetSize().x, spin->GetBestSize().x);
            ExpectApart(d, spin);
        }
        ExpectWhole(d);
    }

    // The control lies inside the dialog's window that holds it, over no
    // other control.
    static void ExpectApart(CAttrDialog* d, wxWindow* control)
    {
        EXPECT_EQ(wxGetTopLevelParent(control), d);
        wxWindow* parent = control->GetParent();
        const wxRect r = control->GetRect();
        for (wxWindow* other : parent->GetChildren())
        {
            if (other != control && other->IsShown())
            {
                EXPECT_FALSE(r.Intersects(other->GetRect())) << "overlaps " << Text(other->GetLabel());
            }
        }
        EXPECT_TRUE(wxRect(parent->GetClientSize()).Contains(r));
    }

    CTypeDialog* T = nullptr;
};

class RoundTrip : public OddRecords, public ::testing::WithParamInterface<RoundTripCase>
{
public:
    static const std::vector<RoundTripCase>& Cases();

protected:
    void ExpectShown(const sb::Save& loaded, const RoundTripCase& c);
};

void RoundTrip::ExpectShown(const sb::Save& loaded, const RoundTripCase& c)
{
    std::vector<std::pair<wxSpinCtrl*, int32_t>> spins;
    if (c.Shows == Dialog::Type)
        for (const TTypeSpin& w : TypeSpins)
            spins.emplace_back(TypeSpin(w.Name), Subject(loaded).Words[w.Word]);
    if (c.Shows == Dialog::Hero)
        for (const THeroSpin& h : HeroSpins)
            spins.emplace_back(HeroSpin(h.Name), SubjectHero(loaded).Mods[h.Mod()]);
    CAttrDialog* d = c.Shows == Dialog::Type ? static_cast<CAttrDialog*>(T)
                     : c.Shows == Dialog::Unit ? static_cast<CAttrDialog*>(U)
                                                : static_cast<CAttrDialog*>(H);
    ExpectSpinsShow(d, spins);

    std::string shown;
    switch (c.OddField)
    {
    case Field::None:
        return;
    case Field::Name:
        shown = Text(d->PNameTextCtrl->GetValue());
        break;
    case Field::Description:
        shown = Text(TypeField("Description")->GetValue());
        break;
    case Field::Series:
        shown = Text(TypeField("Series")->GetValue());
        break;
    case Field::Image:
        shown = WholeText(d, c.Shows == Dialog::Type ? T->PImageButton : H->PImageButton);
        break;
    }
    EXPECT_EQ(shown, c.OddShown);
}

const std::vector<RoundTripCase>& RoundTrip::Cases()
{
    const std::string shown255 = Long(255);

    // The one change of each kind, and what it does to the save.
    static constexpr auto renameType = [](RoundTrip& t) {
        t.T->PNameTextCtrl->SetValue("Panzer IV H");
        Apply(t.T);
    };
    static constexpr auto typeRenamed = [](sb::Save& s) { Subject(s).Name = "Panzer IV H"; };
    static constexpr auto spinMovement = [](RoundTrip& t) {
        SpinTo(t.TypeSpin("Movement"), 5);
        Apply(t.T);
    };
    static constexpr auto movementSpun = [](sb::Save& s) { Subject(s).Words[8] = 5; };
    static constexpr auto setStrength = [](RoundTrip& t) {
        t.SetUnitField("Strength", "9");
        Apply(t.U);
    };
    static constexpr auto strengthSet = [](sb::Save& s) { SubjectUnit(s).Set(sb::Strength, 9); };
    static constexpr auto spinAttack = [](RoundTrip& t) {
        SpinTo(t.HeroSpin("Attack"), 3);
        Apply(t.H);
    };
    static constexpr auto attackSpun = [](sb::Save& s) { SubjectHero(s).Mods[0] = 3; };
    static constexpr auto renameHero = [](RoundTrip& t) {
        t.H->PNameTextCtrl->SetValue("Adler II");
        Apply(t.H);
    };
    static constexpr auto heroRenamed = [](sb::Save& s) { SubjectHero(s).Name = "Adler II"; };

    const char* const typeChanged = "Type attributes changed";

    static const std::vector<RoundTripCase> cases = {
        // Spin-bound words of a type beyond either end of their ranges and
        // at the ends of 32 bits; another field changed.
        {"TypeSpinsAboveTheirRanges", Dialog::Type,
         [](sb::Save& s) { TypeSpinsTo(s, [](int, int high) { return int32_t(high + 51); }); },
         renameType, typeRenamed, typeChanged, Field::None, "", false},
        {"TypeSpinsBelowTheirRanges", Dialog::Type,
         [](sb::Save& s) { TypeSpinsTo(s, [](int low, int) { return int32_t(low - 51); }); },
         [](RoundTrip& t) {
             t.TypeField("Description")->SetValue("Long gun");
             Apply(t.T);
         },
         [](sb::Save& s) { Subject(s).Description = "Long gun"; }, typeChanged, Field::None, "", false},
        {"TypeSpinsAtTheLargest32BitValue", Dialog::Type,
         [](sb::Save& s) { TypeSpinsTo(s, [](int, int) { return Int32Max; }); },
         [](RoundTrip& t) {
             t.TypeField("Cost")->SetValue("260");
             Apply(t.T);
         },
         [](sb::Save& s) { Subject(s).Words[3] = 260; }, typeChanged, Field::None, "", false},
        {"TypeSpinsAtTheSmallest32BitValue", Dialog::Type,
         [](sb::Save& s) { TypeSpinsTo(s, [](int, int) { return Int32Min; }); },
         [](RoundTrip& t) {
             t.TypeField("UntilYear")->SetValue("1946");
             Apply(t.T);
         },
         [](sb::Save& s) { Subject(s).Words[24] = 19460508; }, typeChanged, Field::None, "", false},
        // A value the user sets is written; the others stay as stored.
        {"TypeOneOfItsOutOfRangeSpinsChanged", Dialog::Type,
         [](sb::Save& s) { TypeSpinsTo(s, [](int, int high) { return int32_t(high + 51); }); },
         [](RoundTrip& t) {
             SpinTo(t.TypeSpin("Movement"), 120);   // stored 150
             SpinTo(t.TypeSpin("SoftAttack"), 7);   // stored 150
             Apply(t.T);
         },
         [](sb::Save& s) {
             Subject(s).Words[8] = 120;
             Subject(s).Words[12] = 7;
         },
         typeChanged, Field::None, "", false},

        // Type texts the dialog cannot show exactly; a number changed.
        {"TypeName256", Dialog::Type, [](sb::Save& s) { Subject(s).Name = Long(256); }, spinMovement,
         movementSpun, typeChanged, Field::Name, shown255, true},
        {"TypeName300", Dialog::Type, [](sb::Save& s) { Subject(s).Name = Long(300); }, spinMovement,
         movementSpun, typeChanged, Field::Name, shown255, true},
        {"TypeDescription256", Dialog::Type, [](sb::Save& s) { Subject(s).Description = Long(256); },
         spinMovement, movementSpun, typeChanged, Field::Description, shown255, true},
        {"TypeDescription300", Dialog::Type, [](sb::Save& s) { Subject(s).Description = Long(300); },
         spinMovement, movementSpun, typeChanged, Field::Description, shown255, true},
        {"TypeImage256", Dialog::Type, [](sb::Save& s) { Subject(s).Image = Long(256); }, spinMovement,
         movementSpun, typeChanged, Field::Image, shown255, true},
        {"TypeImage300", Dialog::Type, [](sb::Save& s) { Subject(s).Image = Long(300); }, spinMovement,
         movementSpun, typeChanged, Field::Image, shown255, true},
        {"TypeNameBeyondLatin1", Dialog::Type, [](sb::Save& s) { Subject(s).Name = BeyondLatin1(); },
         spinMovement, movementSpun, typeChanged, Field::Name, "PzRIV", false},
        {"TypeDescriptionBeyondLatin1", Dialog::Type,
         [](sb::Save& s) { Subject(s).Description = BeyondLatin1(); }, spinMovement, movementSpun,
         typeChanged, Field::Description, "PzRIV", false},
        {"TypeSeriesBeyondLatin1", Dialog::Type, [](sb::Save& s) { Subject(s).Series = BeyondLatin1(); },
         spinMovement, movementSpun, typeChanged, Field::Series, "PzRIV", false},
        {"TypeImageBeyondLatin1", Dialog::Type, [](sb::Save& s) { Subject(s).Image = BeyondLatin1(); },
         spinMovement, movementSpun, typeChanged, Field::Image, "PzRIV", false},
        {"TypeNameUnterminated", Dialog::Type, [](sb::Save& s) { Subject(s).Name = Unterminated("Panzer IV"); },
         spinMovement, movementSpun, typeChanged, Field::Name, "Panzer IV", false},
        {"TypeDescriptionUnterminated", Dialog::Type,
         [](sb::Save& s) { Subject(s).Description = Unterminated("Medium tank"); }, spinMovement,
         movementSpun, typeChanged, Field::Description, "Medium tank", false},
        {"TypeSeriesUnterminated", Dialog::Type, [](sb::Save& s) { Subject(s).Series = Unterminated("Pz IV"); },
         spinMovement, movementSpun, typeChanged, Field::Series, "Pz IV", false},
        {"TypeImageUnterminated", Dialog::Type, [](sb::Save& s) { Subject(s).Image = Unterminated("pz4.png"); },
         spinMovement, movementSpun, typeChanged, Field::Image, "pz4.png", false},
        // Not trimmed while nobody edits it.
        {"TypeNameInBlanks", Dialog::Type, [](sb::Save& s) { Subject(s).Name = "  Panzer IV "; },
         spinMovement, movementSpun, typeChanged, Field::Name, "  Panzer IV ", false},
        // An odd text the user does edit is written; the others stay.
        {"TypeDescription300Edited", Dialog::Type,
         [](sb::Save& s) {
             Subject(s).Description = Long(300);
             Subject(s).Series = Unterminated("Pz IV");
         },
         [](RoundTrip& t) {
             t.TypeField("Description")->SetValue(" Long gun ");
             Apply(t.T);
         },
         [](sb::Save& s) { Subject(s).Description = "Long gun"; }, typeChanged, Field::Description,
         shown255, true},

        // Unit names; a number changed.
        {"UnitName256", Dialog::Unit, [](sb::Save& s) { SubjectUnit(s).Name = Long(256); }, setStrength,
         strengthSet, "Unit data changed", Field::Name, shown255, true},
        {"UnitName300", Dialog::Unit, [](sb::Save& s) { SubjectUnit(s).Name = Long(300); }, setStrength,
         strengthSet, "Unit data changed", Field::Name, shown255, true},
        {"UnitNameBeyondLatin1", Dialog::Unit, [](sb::Save& s) { SubjectUnit(s).Name = BeyondLatin1(); },
         setStrength, strengthSet, "Unit data changed", Field::Name, "PzRIV", false},
        {"UnitNameUnterminated", Dialog::Unit,
         [](sb::Save& s) { SubjectUnit(s).Name = Unterminated("Grenadier 12"); }, setStrength, strengthSet,
         "Unit data changed", Field::Name, "Grenadier 12", false},
        {"UnitNameInBlanks", Dialog::Unit, [](sb::Save& s) { SubjectUnit(s).Name = " Grenadier 12  "; },
         setStrength, strengthSet, "Unit data changed", Field::Name, " Grenadier 12  ", false},
        {"UnitName300Renamed", Dialog::Unit, [](sb::Save& s) { SubjectUnit(s).Name = Long(300); },
         [](RoundTrip& t) {
             t.U->PNameTextCtrl->SetValue("Grenadier 13");
             Apply(t.U);
         },
         [](sb::Save& s) { SubjectUnit(s).Name = "Grenadier 13"; }, "Unit name changed", Field::Name,
         shown255, true},
        // Change Type renames through the name field: that is an edit.
        {"UnitTypeChangedWithItsName", Dialog::Unit, [](sb::Save& s) { SubjectUnit(s).Name = "7th Wehrmacht Inf"; },
         [](RoundTrip& t) {
             t.ShowType(Firefly);
             t.ChangeShownUnitsType();
             Apply(t.U);
         },
         [](sb::Save& s) {
             SubjectUnit(s).Name = "7th Sherman Firefly VC";
             SubjectUnit(s).Set(sb::TypeId, 2);
         },
         "Unit name and data changed", Field::Name, "7th Wehrmacht Inf", false},
        {"UnitTypeChangedKeepsAnOddName", Dialog::Unit, [](sb::Save& s) { SubjectUnit(s).Name = Long(300); },
         [](RoundTrip& t) {
             t.ShowType(Firefly);
             t.ChangeShownUnitsType();
             Apply(t.U);
         },
         [](sb::Save& s) { SubjectUnit(s).Set(sb::TypeId, 2); }, "Unit data changed", Field::Name, shown255,
         true},

        // Hero modifiers beyond -9..9 and at the ends of 32 bits.
        {"HeroSpinsAboveTheirRange", Dialog::Hero, [](sb::Save& s) { HeroSpinsTo(s, 12); }, renameHero,
         heroRenamed, "Hero name changed", Field::None, "", false},
        {"HeroSpinsBelowTheirRange", Dialog::Hero, [](sb::Save& s) { HeroSpinsTo(s, -150); }, renameHero,
         heroRenamed, "Hero name changed", Field::None, "", false},
        {"HeroSpinsAtTheLargest32BitValue", Dialog::Hero, [](sb::Save& s) { HeroSpinsTo(s, Int32Max); },
         renameHero, heroRenamed, "Hero name changed", Field::None, "", false},
        {"HeroSpinsAtTheSmallest32BitValue", Dialog::Hero, [](sb::Save& s) { HeroSpinsTo(s, Int32Min); },
         [](RoundTrip& t) {
             t.ChooseHeroImage("zeller.png");
             Apply(t.H);
         },
         [](sb::Save& s) { SubjectHero(s).Image = "zeller.png"; }, "Hero image changed", Field::None, "", false},
        {"HeroOneOfItsOutOfRangeSpinsChanged", Dialog::Hero, [](sb::Save& s) { HeroSpinsTo(s, 12); },
         [](RoundTrip& t) {
             SpinTo(t.HeroSpin("Attack"), -9);
             Apply(t.H);
         },
         [](sb::Save& s) { SubjectHero(s).Mods[0] = -9; }, "Hero data changed", Field::None, "", false},

        // Hero texts; a modifier changed.
        {"HeroName256", Dialog::Hero, [](sb::Save& s) { SubjectHero(s).Name = Long(256); }, spinAttack,
         attackSpun, "Hero data changed", Field::Name, shown255, true},
        {"HeroName300", Dialog::Hero, [](sb::Save& s) { SubjectHero(s).Name = Long(300); }, spinAttack,
         attackSpun, "Hero data changed", Field::Name, shown255, true},
        {"HeroNameBeyondLatin1", Dialog::Hero, [](sb::Save& s) { SubjectHero(s).Name = BeyondLatin1(); },
         spinAttack, attackSpun, "Hero data changed", Field::Name, "PzRIV", false},
        {"HeroNameUnterminated", Dialog::Hero, [](sb::Save& s) { SubjectHero(s).Name = Unterminated("Adler"); },
         spinAttack, attackSpun, "Hero data changed", Field::Name, "Adler", false},
        {"HeroNameInBlanks", Dialog::Hero, [](sb::Save& s) { SubjectHero(s).Name = " Adler  "; }, spinAttack,
         attackSpun, "Hero data changed", Field::Name, " Adler  ", false},
        {"HeroImage256", Dialog::Hero, [](sb::Save& s) { SubjectHero(s).Image = Long(256); }, spinAttack,
         attackSpun, "Hero data changed", Field::Image, shown255, true},
        {"HeroImage300", Dialog::Hero, [](sb::Save& s) { SubjectHero(s).Image = Long(300); }, spinAttack,
         attackSpun, "Hero data changed", Field::Image, shown255, true},
        {"HeroImageBeyondLatin1", Dialog::Hero, [](sb::Save& s) { SubjectHero(s).Image = BeyondLatin1(); },
         spinAttack, attackSpun, "Hero data changed", Field::Image, "PzRIV", false},
        {"HeroImageUnterminated", Dialog::Hero,
         [](sb::Save& s) { SubjectHero(s).Image = Unterminated("adler.png"); }, spinAttack, attackSpun,
         "Hero data changed", Field::Image, "adler.png", false},
        // An odd record the user does change is written; the odd name stays.
        {"HeroImageUnterminatedChosenAgain", Dialog::Hero,
         [](sb::Save& s) {
             SubjectHero(s).Image = Unterminated("adler.png");
             SubjectHero(s).Name = Long(300);
         },
         [](RoundTrip& t) {
             t.ChooseHeroImage("zeller.png");
             Apply(t.H);
         },
         [](sb::Save& s) { SubjectHero(s).Image = "zeller.png"; }, "Hero image changed", Field::Image,
         "adler.png", true},

        // Applied twice without reloading: a field changed back after an
        // Apply is written back.
        {"TypeRenamedAndBack", Dialog::Type, [](sb::Save&) {},
         [](RoundTrip& t) {
             renameType(t);
             t.T->PNameTextCtrl->SetValue("Panzer IV");
             Apply(t.T);
         },
         [](sb::Save&) {}, typeChanged, Field::Name, "Panzer IV", false},
        {"TypeSpinChangedAndBack", Dialog::Type, [](sb::Save&) {},
         [](RoundTrip& t) {
             spinMovement(t);
             SpinTo(t.TypeSpin("Movement"), 1);
             Apply(t.T);
         },
         [](sb::Save&) {}, typeChanged, Field::None, "", false},
        {"UnitRenamedAndBack", Dialog::Unit, [](sb::Save&) {},
         [](RoundTrip& t) {
             t.U->PNameTextCtrl->SetValue("Grenadier 13");
             Apply(t.U);
             t.U->PNameTextCtrl->SetValue("Grenadier 12");
             Apply(t.U);
         },
         [](sb::Save&) {}, "Unit name changed", Field::Name, "Grenadier 12", false},
        {"HeroImageChosenAndBack", Dialog::Hero, [](sb::Save&) {},
         [](RoundTrip& t) {
             t.ChooseHeroImage("zeller.png");
             Apply(t.H);
             t.ChooseHeroImage("adler.png");
             Apply(t.H);
         },
         [](sb::Save&) {}, "Hero image changed", Field::Image, "adler.png", false},
        // An Apply stopped after the fields were taken over keeps their
        // edits for the next one.
        {"TypeRenamedWhileItHasNoImage", Dialog::Type, [](sb::Save& s) { Subject(s).Image = ""; },
         [](RoundTrip& t) {
             t.T->PNameTextCtrl->SetValue("Panzer IV H");
             SpinTo(t.TypeSpin("Movement"), 5);
             t.ApplyRefusedWithoutImage(t.T, "Type attributes");
             t.ChooseTypeImage("sherman.png");
             Apply(t.T);
         },
         [](sb::Save& s) {
             typeRenamed(s);
             movementSpun(s);
             Subject(s).Image = "sherman.png";
         },
         typeChanged, Field::Image, "", false},
        {"HeroRenamedWhileItHasNoImage", Dialog::Hero, [](sb::Save& s) { SubjectHero(s).Image = ""; },
         [](RoundTrip& t) {
             t.H->PNameTextCtrl->SetValue("Adler II");
             t.ApplyRefusedWithoutImage(t.H, "Hero attributes");
             t.ChooseHeroImage("zeller.png");
             Apply(t.H);
         },
         [](sb::Save& s) {
             heroRenamed(s);
             SubjectHero(s).Image = "zeller.png";
         },
         "Hero name and image changed", Field::Image, "", false},
    };
    return cases;
}

TEST_P(RoundTrip, SavesTheLoadedFileWithExactlyTheChange)
{
    const RoundTripCase& c = GetParam();
    sb::Save loaded = BaseSave();
    c.Odd(loaded);
    LoadSave(loaded);
    Show(c.Shows);
    ExpectShown(loaded, c);
    if (HasFatalFailure())
        return;

    c.Edit(*this);
    EXPECT_EQ(Status(), c.Status);
    ASSERT_TRUE(Frame->PSaveButton->IsEnabled());
    Click(Frame->PSaveButton);
    EXPECT_EQ(Status(), "File saved");

    sb::Save expected = loaded;
    c.Change(expected);
    const sb::Bytes want = sb::Build(expected).Data;
    const sb::Bytes saved = ReadFileBytes(Dir / "game.irvx");
    EXPECT_EQ(saved.size(), want.size());
    EXPECT_EQ(FirstDifference(saved, want), -1) << "the saved file differs from the builder's";

    // A text of 256 characters or more is shown cut, with the conversion's
    // report; nothing else may be reported.
    const std::vector<std::string> fired = Asserts.Conds();
    if (c.LongText)
    {
        EXPECT_FALSE(fired.empty());
    }
    for (const std::string& cond : fired)
        EXPECT_TRUE(c.LongText && cond == LongTextAssert) << cond;
    Asserts.Clear();
}

INSTANTIATE_TEST_SUITE_P(Records, RoundTrip, ::testing::ValuesIn(RoundTrip::Cases()),
                         [](const ::testing::TestParamInfo<RoundTripCase>& p) { return std::string(p.param.Name); });

TEST_F(OddRecords, AWidenedRangeHoldsForItsRecordOnly)
{
    sb::Save s = BaseSave();
    TypeSpinsTo(s, [](int, int high) { return int32_t(high + 51); });
    Subject(s).Words[TypeSpins[1].Word] = Int32Min;   // Spotting
    HeroSpinsTo(s, 12);
    LoadSave(s);

    // A type whose values lie in their ranges: the ranges and sizes it was
    // built with.
    ShowType(Firefly);
    std::vector<wxSize> made;
    for (const TTypeSpin& w : TypeSpins)
    {
        EXPECT_EQ(TypeSpin(w.Name)->GetMin(), w.Min);
        EXPECT_EQ(TypeSpin(w.Name)->GetMax(), w.Max);
        made.push_back(TypeSpin(w.Name)->GetMinSize());
    }

    // Loaded into the dialog already shown, which grows to show them whole.
    ShowType(PanzerIV);
    std::vector<std::pair<wxSpinCtrl*, int32_t>> wide;
    for (size_t i = 0; i < std::size(TypeSpins); ++i)
        wide.emplace_back(TypeSpin(TypeSpins[i].Name), i == 1 ? Int32Min : int32_t(TypeSpins[i].Max + 51));
    ExpectSpinsShow(T, wide);
    EXPECT_EQ(TypeSpin("Movement")->GetMin(), 0);
    EXPECT_EQ(TypeSpin("Movement")->GetMax(), 150);
    EXPECT_EQ(TypeSpin("Spotting")->GetMin(), Int32Min);
    EXPECT_EQ(TypeSpin("Spotting")->GetMax(), 19);
    EXPECT_GT(TypeSpin("Spotting")->GetMinSize().x, made[1].x);
    // Arrows and typing reach the stored value and no further.
    TypeText(TypeSpin("Movement"), "500");
    EXPECT_EQ(TypeSpin("Movement")->GetValue(), 150);
    TypeText(TypeSpin("Movement"), "-5");
    EXPECT_EQ(TypeSpin("Movement")->GetValue(), 0);

    // The next record has the ranges and sizes back.
    ShowType(Firefly);
    for (size_t i = 0; i < std::size(TypeSpins); ++i)
    {
        SCOPED_TRACE(TypeSpins[i].Name);
        EXPECT_EQ(TypeSpin(TypeSpins[i].Name)->GetMin(), TypeSpins[i].Min);
        EXPECT_EQ(TypeSpin(TypeSpins[i].Name)->GetMax(), TypeSpins[i].Max);
        EXPECT_EQ(TypeSpin(TypeSpins[i].Name)->GetMinSize(), made[i]);
    }

    ShowHero(Kampfgruppe, 1);
    for (const THeroSpin& h : HeroSpins)
    {
        EXPECT_EQ(HeroSpin(h.Name)->GetMin(), -9);
        EXPECT_EQ(HeroSpin(h.Name)->GetMax(), 12);
    }
    ShowHero(Kampfgruppe, 0);
    for (const THeroSpin& h : HeroSpins)
    {
        EXPECT_EQ(HeroSpin(h.Name)->GetMin(), -9);
        EXPECT_EQ(HeroSpin(h.Name)->GetMax(), 9);
    }
}

namespace
{
// Stored numbers outside the text fields' ranges: each field named shows the
// whole number, and Apply refuses the first field out of range by name.
struct WideCase
{
    const char* Name;
    Dialog Shows;
    void (*Odd)(sb::Save&);
    std::vector<std::pair<const char*, const char*>> Fields;   // window name, text shown
    const char* Refusal;
};

void PrintTo(const WideCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The unit dialog's numeric fields with the words they show and the widest
// value of each range; the type dialog's numeric text fields.
struct TUnitNumber
{
    const char* Name;
    sb::UnitField Word;
    int32_t Max;
};
const TUnitNumber UnitNumbers[] = {
    {"Experience", sb::Experience, 999}, {"Entrenchment", sb::Entrenchment, 9}, {"Suppression", sb::Suppression, 99},
    {"Strength", sb::Strength, 99},      {"MaxStrength", sb::MaxStrength, 99},  {"Losses", sb::Losses, 999},
    {"Ammo", sb::Ammo, 999},             {"Fuel", sb::Fuel, 999},               {"Kills", sb::Kills, 999},
};
const char* const TypeNumbers[] = {"Cost", "AvailYear", "AvailMonth", "AvailDay", "UntilYear", "UntilMonth",
                                   "UntilDay"};

std::vector<const char*> NumberNames(Dialog d)
{
    std::vector<const char*> names;
    if (d == Dialog::Type)
        names.assign(std::begin(TypeNumbers), std::end(TypeNumbers));
    else
        for (const TUnitNumber& n : UnitNumbers)
            names.push_back(n.Name);
    return names;
}

void UnitNumbersTo(sb::Save& s, int32_t value)
{
    for (const TUnitNumber& n : UnitNumbers)
        SubjectUnit(s).Set(n.Word, value);
}

std::vector<std::pair<const char*, const char*>> AllUnitNumbers(const char* shown)
{
    std::vector<std::pair<const char*, const char*>> fields;
    for (const TUnitNumber& n : UnitNumbers)
        fields.emplace_back(n.Name, shown);
    return fields;
}

const std::vector<WideCase> WideCases = {
    {"UnitValuesAboveTheirRanges", Dialog::Unit,
     [](sb::Save& s) {
         SubjectUnit(s).Set(sb::Experience, 5000).Set(sb::Entrenchment, 77).Set(sb::Suppression, -1)
             .Set(sb::Losses, 123456);
     },
     {{"Experience", "5000"}, {"Entrenchment", "77"}, {"Suppression", "4294967295"}, {"Losses", "123456"}},
     "Experience > 999."},
    {"UnitValuesBelowTheirRanges", Dialog::Unit,
     [](sb::Save& s) { SubjectUnit(s).Set(sb::Strength, 0).Set(sb::MaxStrength, 0).Set(sb::Ammo, -5); },
     {{"Strength", "0"}, {"MaxStrength", "0"}, {"Ammo", "4294967291"}}, "Strength < 1."},
    {"UnitAtTheLargest32BitValue", Dialog::Unit, [](sb::Save& s) { UnitNumbersTo(s, Int32Max); },
     AllUnitNumbers("2147483647"), "Experience > 999."},
    {"UnitAtTheSmallest32BitValue", Dialog::Unit, [](sb::Save& s) { UnitNumbersTo(s, Int32Min); },
     AllUnitNumbers("2147483648"), "Experience < 0."},
    {"TypeValuesAboveTheirRanges", Dialog::Type,
     [](sb::Save& s) {
         Subject(s).Words[3] = 12000;
         Subject(s).Words[23] = 194500101;
         Subject(s).Words[24] = 19461399;
     },
     {{"Cost", "12000"}, {"AvailYear", "19450"}, {"AvailMonth", "1"}, {"UntilYear", "1946"},
      {"UntilMonth", "13"}, {"UntilDay", "99"}},
     "Cost > 9999."},
    {"TypeYearAtItsWidest", Dialog::Type, [](sb::Save& s) { Subject(s).Words[24] = 655351231; },
     {{"Cost", "200"}, {"UntilYear", "65535"}, {"UntilMonth", "12"}, {"UntilDay", "31"}}, "Until year > 1946."},
    // A date word's year keeps its low 16 bits.
    {"TypeAtTheLargest32BitValue", Dialog::Type,
     [](sb::Save& s) { Subject(s).Words[3] = Subject(s).Words[23] = Subject(s).Words[24] = Int32Max; },
     {{"Cost", "2147483647"}, {"AvailYear", "18140"}, {"AvailMonth", "36"}, {"AvailDay", "47"},
      {"UntilYear", "18140"}},
     "Cost > 9999."},
    {"TypeAtTheSmallest32BitValue", Dialog::Type,
     [](sb::Save& s) {
         Subject(s).Words[3] = Int32Min;
         Subject(s).Words[23] = Int32Min;
         Subject(s).Words[24] = -1;
     },
     {{"Cost", "2147483648"}, {"AvailYear", "18140"}, {"AvailDay", "48"}, {"UntilYear", "36280"},
      {"UntilMonth", "72"}, {"UntilDay", "95"}},
     "Cost < 0."},
};

class WideFields : public OddRecords, public ::testing::WithParamInterface<WideCase>
{
protected:
    CAttrDialog* Shown(Dialog d) { return d == Dialog::Unit ? static_cast<CAttrDialog*>(U) : T; }
    wxTextCtrl* Field(Dialog d, const char* name) { return Named<wxTextCtrl>(Shown(d), name); }
    // The room the field's text leaves it as drawn.
    static int Room(wxTextCtrl* f) { return f->GetSize().x - f->GetTextExtent(f->GetValue()).x; }
};
}

TEST_P(WideFields, AStoredNumberIsShownWholeWithItsFieldsRoom)
{
    const WideCase& c = GetParam();
    const std::vector<const char*> names = NumberNames(c.Shows);
    // Each field at the widest value of its range: the size it was made
    // with and the room that value leaves.
    sb::Save widest = BaseSave();
    for (const TUnitNumber& n : UnitNumbers)
        SubjectUnit(widest).Set(n.Word, n.Max);
    Subject(widest).Words[3] = 9999;
    Subject(widest).Words[23] = Subject(widest).Words[24] = 19461231;
    LoadSave(widest);
    Show(c.Shows);
    std::map<std::string, std::pair<wxSize, int>> made;
    for (const char* name : names)
    {
        wxTextCtrl* f = Field(c.Shows, name);
        made[name] = {f->GetMinSize(), Room(f)};
    }

    sb::Save loaded = BaseSave();
    c.Odd(loaded);
    LoadSave(loaded);
    Show(c.Shows);
    CAttrDialog* d = Shown(c.Shows);
    for (const auto& [name, text] : c.Fields)
    {
        SCOPED_TRACE(name);
        wxTextCtrl* f = Field(c.Shows, name);
        EXPECT_EQ(Text(f->GetValue()), text);
        EXPECT_GE(Room(f), made[name].second);
        EXPECT_GE(f->GetSize().x, made[name].first.x);
        ExpectApart(d, f);
    }
    ExpectWhole(d);

    // With another field edited, Apply names one that shows what it holds,
    // and writes nothing.
    TypeText(d->PNameTextCtrl, "Renamed");
    wxTEST_DIALOG(Apply(d), ExpectMessageBox(c.Refusal, "Validation conflict"));
    EXPECT_FALSE(Frame->PSaveButton->IsEnabled());

    // A record in range: every field as it was made.
    if (c.Shows == Dialog::Unit)
        ShowUnit(Kampfgruppe);
    else
        ShowType(Firefly);
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Field(c.Shows, name)->GetMinSize(), made[name].first);
        EXPECT_EQ(Field(c.Shows, name)->GetSize().x, made[name].first.x);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, WideFields, ::testing::ValuesIn(WideCases),
                         [](const ::testing::TestParamInfo<WideCase>& p) { return std::string(p.param.Name); });
