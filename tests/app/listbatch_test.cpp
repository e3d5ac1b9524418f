// Each action that changes the lists' entries has each list painted at most
// once, and a list it changes painted exactly once, when the event loop has
// run after it; no list stays frozen, and none is frozen while a message box
// of the action is shown.
#include "appfixture.h"
#include "heaplimit.h"

#include <functional>

#include <wx/listctrl.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

namespace
{
// Entries enough for every list to scroll; two heroes to each unit.
sb::Save PaintSave()
{
    return sb::LargeSave(50, 400, 800);
}

using Lists = CListPaints;

// Once for the whole program, before the toolkit starts.
[[maybe_unused]] const bool OverlayOff = (Lists::OverlayScrollBarsOff(false), true);

// A message box whose lists must all be free to be drawn while it is shown.
class ExpectBoxOverDrawnLists : public ExpectMessageBox
{
public:
    ExpectBoxOverDrawnLists(const wxString& message, const wxString& caption,
                            std::vector<wxListCtrl*> lists, int* frozen)
        : ExpectMessageBox(message, caption), Lists(std::move(lists)), Frozen(frozen)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        for (wxListCtrl* list : Lists)
            *Frozen += list->IsFrozen();
        return ExpectMessageBox::OnInvoked(dlg);
    }

private:
    std::vector<wxListCtrl*> Lists;
    int* Frozen;
};
}

class ListPaints : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // A size at which the lists show many entries, and the dialogs beside
        // the main window: one that is shown or hidden uncovers nothing.
        Frame->SetSize(0, 0, 640, 500);
        Frame->PTypeDialog->Move(660, 0);
        Frame->PUnitDialog->Move(660, 520);
        Frame->PHeroDialog->Move(980, 520);
        Counts = std::make_unique<CListPaints>(Frame);
    }
    void TearDown() override
    {
        // The counters go after the windows that call them.
        FrameTest::TearDown();
        Counts.reset();
    }

    // The event loop after an action, as long as it takes the lists that
    // must be painted to be painted (within bounds), and then a while more
    // for any paint that a paint asks for. Nothing here paints by itself:
    // a forced paint could come before the toolkit's layout.
    void Drawn(const std::vector<Lists::EList>& painted)
    {
        Counts->WaitPainted(painted, 1000, [] {
            RunPending();
            wxMilliSleep(5);
        });
        for (int round = 0; round < 20; ++round)
        {
            RunPending();
            wxMilliSleep(5);
        }
    }
    // Before an action: the event loop run and then everything still to be
    // drawn drawn at once, so that no paint is left over for the action.
    void Settled()
    {
        for (int round = 0; round < 20; ++round)
        {
            RunPending();
            wxMilliSleep(5);
        }
        for (wxWindow* w : wxTopLevelWindows)
            if (w->IsShown())
                w->Update();
        RunPending();
    }

    std::unique_ptr<CListPaints> Counts;
};

TEST_F(ListPaints, EachActionPaintsEachListItChangesOnce)
{
    const sb::Built built = sb::Build(PaintSave());
    const wxString path = WriteSave(built);
    CUnitDialog* unit = Frame->PUnitDialog;
    CHeroDialog* hero = Frame->PHeroDialog;
    CTypeDialog* type = Frame->PTypeDialog;
    // The unit first in the file.
    const uint32_t first = built.Sides[0].Units[0].Name;
    const auto showUnit = [&] { Activate(Frame->PUnitListCtrl, IndexOf(Frame->PUnitListCtrl, first)); };
    const auto rename = [&](CAttrDialog* d, const wxString& name) {
        d->PNameTextCtrl->SetValue(name);
        Click(d->PApplyButton);
    };

    struct Case
    {
        const char* Name;
        std::function<void()> Before;   // not counted
        std::function<void()> Action;
        std::vector<Lists::EList> Changed;   // painted once; every other list not at all
    };
    const Case cases[] = {
        {"open", [] {}, [&] { ASSERT_FALSE(Open(path)); }, {Lists::Types, Lists::Units, Lists::Heroes}},
        {"open again, the type dialog shown", [&] { Activate(Frame->PTypeListCtrl, 3); },
         [&] { ASSERT_FALSE(Open(path)); }, {Lists::Types, Lists::Units, Lists::Heroes}},
        {"side switch", [] {}, [&] { ChooseSide(Frame, 1); }, {Lists::Units, Lists::Heroes}},
        // The sort leaves no Types entry selected.
        {"side switch back, the type dialog shown", [&] { Activate(Frame->PTypeListCtrl, 0); },
         [&] { ChooseSide(Frame, 0); }, {Lists::Types, Lists::Units, Lists::Heroes, Lists::TypeUnits}},
        // The type dialog shows a type of some units after the first.
        {"unit renamed", showUnit, [&] { rename(unit, "Unit 1 renamed"); },
         {Lists::Units, Lists::Heroes, Lists::TypeUnits, Lists::UnitHeroes}},
        {"unit's block changed", showUnit,
         [&] {
             unit->UnitData.Set(TUnitData::Kills, 7);
             ASSERT_TRUE(Frame->ApplyUnit());
         },
         {}},
        {"hero created",
         [&] {
             showUnit();
             hero->HeroAttr = THeroAttr();
             hero->HeroAttr.OfsUnitName = first;
             hero->Name = "Made";
             hero->ImageName = "made.png";
         },
         [&] { Frame->CreateHero(); }, {Lists::Units, Lists::Heroes, Lists::TypeUnits, Lists::UnitHeroes}},
        {"hero renamed", [&] { hero->Load(hero->HeroAttr); },
         [&] { rename(hero, "Made again"); }, {Lists::Units, Lists::Heroes, Lists::TypeUnits, Lists::UnitHeroes}},
        {"hero deleted", [&] { hero->Hide(); }, [&] { Frame->DeleteHero(); },
         {Lists::Units, Lists::Heroes, Lists::TypeUnits, Lists::UnitHeroes}},
        {"type renamed", [&] { Activate(Frame->PTypeListCtrl, 0); },
         [&] { rename(type, "Renamed type"); },
         {Lists::Types, Lists::Units, Lists::Heroes, Lists::TypeUnits, Lists::UnitHeroes}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        c.Before();
        Settled();
        Counts->Reset();
        c.Action();
        Drawn(c.Changed);
        for (size_t i = 0; i < Lists::ListCount; ++i)
        {
            SCOPED_TRACE(Lists::Names[i]);
            const bool changed =
                std::find(c.Changed.begin(), c.Changed.end(), Lists::EList(i)) != c.Changed.end();
            EXPECT_EQ(Counts->Paints(i), changed ? 1u : 0u);
            EXPECT_FALSE(Counts->List(i)->IsFrozen());
        }
    }
    EXPECT_EQ(Text(Frame->PHeroStaticText->GetLabel()), "Heroes:400");
}

TEST_F(ListPaints, AnActionsMessageBoxShowsTheListsUnfrozen)
{
    const char* const Failed = "There was an error processing the input file.";
    std::vector<wxListCtrl*> lists;
    for (size_t i = 0; i < Lists::ListCount; ++i)
        lists.push_back(Counts->List(i));

    // A type table that ends early, then a side section that does.
    sb::Save types = PaintSave();
    types.TypeCountOverride = uint32_t(types.Types.size() + 3);
    sb::Save side = PaintSave();
    side.Sides[0].RepeatName = false;
    for (const sb::Save* save : {&types, &side})
    {
        SCOPED_TRACE(save == &types ? "type table" : "side");
        int frozen = 0;
        bool failed = true;
        const wxString path = WriteSave(sb::Build(*save), "broken.irvx");
        wxTEST_DIALOG(failed = Open(path),
                      ExpectBoxOverDrawnLists(Failed, "Side selected", lists, &frozen));
        EXPECT_FALSE(failed);
        EXPECT_EQ(frozen, 0);
        for (wxListCtrl* list : lists)
            EXPECT_FALSE(list->IsFrozen());
    }

    // A rename that the buffer cannot grow for, and a hero it has no room for.
    const sb::Built built = sb::Build(PaintSave());
    ASSERT_FALSE(Open(WriteSave(built)));
    CUnitDialog* unit = Frame->PUnitDialog;
    CHeroDialog* hero = Frame->PHeroDialog;
    Activate(Frame->PUnitListCtrl, IndexOf(Frame->PUnitListCtrl, built.Sides[0].Units[0].Name));
    ASSERT_TRUE(unit->IsShown());
    {
        int frozen = 0;
        HeapLimit limit(Frame->Buffer.GetLen());
        unit->Name = "A longer name than it had";
        unit->NameEdited = true;
        unit->UnitData.Set(TUnitData::Kills, 7);
        wxTEST_DIALOG(Frame->ApplyUnit(),
                      ExpectBoxOverDrawnLists("Unable to allocate buffer.", unit->GetTitle(), lists, &frozen));
        EXPECT_EQ(frozen, 0);
    }
    {
        int frozen = 0;
        HeapLimit limit(Frame->Buffer.GetLen());
        hero->HeroAttr = THeroAttr();
        hero->HeroAttr.OfsUnitName = built.Sides[0].Units[0].Name;
        hero->Name = "Made";
        hero->ImageName = "made.png";
        wxTEST_DIALOG(Frame->CreateHero(),
                      ExpectBoxOverDrawnLists("Unable to allocate buffer.", "Hero dialog", lists, &frozen));
        EXPECT_EQ(frozen, 0);
    }
    Asserts.Clear();
    EXPECT_EQ(Status(), "Unit data changed");
    for (wxListCtrl* list : lists)
        EXPECT_FALSE(list->IsFrozen());
}
