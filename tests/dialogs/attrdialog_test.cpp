// The frame the three dialogs share, driven through the type dialog: where
// the dialogs are placed, Previous and Next, the close box and Esc, Apply
// and Reset following the edits, and the names their controls are found by.
#include "dialogfixture.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <gtest/gtest-spi.h>
#include <wx/display.h>
#include <wx/stattext.h>

namespace
{
std::string NameOf(CTypeDialog* d)
{
    return Text(d->PNameTextCtrl->GetValue());
}
}

using Frame_ = DialogTest;

TEST_F(Frame_, DialogsArePlacedFromTheirGroupsOrBesideTheMainWindow)
{
    wxFileConfig* config = (*App)->PConfig;
    // No groups: the type dialog right of the main window, tops level; the
    // unit dialog below it and the hero dialog below that, left edges level;
    // each moved only as far as it must to lie whole on the display.
    {
        const wxRect area = wxDisplay(Frame).GetClientArea();
        const auto inside = [&area](const wxRect& r, wxPoint at) {
            return wxPoint(std::min(at.x, area.GetRight() + 1 - r.width),
                           std::min(at.y, area.GetBottom() + 1 - r.height));
        };
        const wxRect main = Frame->GetRect();
        const wxRect type = Frame->PTypeDialog->GetRect();
        const wxRect unit = Frame->PUnitDialog->GetRect();
        const wxRect hero = Frame->PHeroDialog->GetRect();
        EXPECT_EQ(type.GetPosition(), inside(type, wxPoint(main.x + main.width, main.y)));
        EXPECT_EQ(unit.GetPosition(), inside(unit, wxPoint(type.x, type.y + type.height)));
        EXPECT_EQ(hero.GetPosition(), inside(hero, wxPoint(unit.x, unit.y + unit.height)));
    }
    // Stored x and y place each dialog; a stored size gives way to the fitted one.
    const struct
    {
        const char* Group;
        int X, Y;
    } stored[] = {{"/TypeWindow", 410, 20}, {"/UnitWindow", 30, 500}, {"/HeroWindow", 600, 350}};
    for (const auto& s : stored)
    {
        config->Write(wxString(s.Group) + "/x", long(s.X));
        config->Write(wxString(s.Group) + "/y", long(s.Y));
        config->Write(wxString(s.Group) + "/w", 999L);
        config->Write(wxString(s.Group) + "/h", 5L);
    }
    MakeFrame();
    const CAttrDialog* dialogs[] = {Frame->PTypeDialog, Frame->PUnitDialog, Frame->PHeroDialog};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(stored[i].Group);
        const CAttrDialog* d = dialogs[i];
        EXPECT_EQ(d->GetPosition(), wxPoint(stored[i].X, stored[i].Y));
        EXPECT_EQ(d->GetSize(), d->GetSizer()->GetMinSize() + (d->GetSize() - d->GetClientSize()));
        EXPECT_NE(d->GetSize().x, 999);
        EXPECT_FALSE(d->IsShown());
    }
    // Nothing writes the dialogs' groups.
    DestroyFrame();
    EXPECT_EQ(config->ReadLong("/TypeWindow/w", 0), 999);
    EXPECT_EQ(config->ReadLong("/UnitWindow/x", 0), 30);
    MakeFrame();
}

TEST_F(Frame_, WithoutSettingsTheDialogsKeepTheToolkitsPlace)
{
    wxFileConfig* config = (*App)->PConfig;
    config->Write("/TypeWindow/x", 410L);
    (*App)->PConfig = nullptr;
    MakeFrame();
    EXPECT_NE(Frame->PTypeDialog->GetPosition().x, 410);
    DestroyFrame();
    (*App)->PConfig = config;
}

TEST_F(Frame_, LoadShowsTheRecordWithApplyAndResetDisabled)
{
    CTypeDialog* d = Frame->PTypeDialog;
    EXPECT_EQ(Text(d->GetTitle()), "");
    EXPECT_EQ(Text(d->GetName()), "TypeDialogBox");
    LoadSave(sb::SmallSave());
    ShowType(2);   // "Sherman", second in the list
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(Text(d->GetTitle()), "Type dialog");
    EXPECT_EQ(NameOf(d), "Sherman");
    EXPECT_EQ(d->TypeAttr.Item, 1);
    EXPECT_EQ(d->TypeAttr.OfsTypeId, Built.Types[2].Id);
    EXPECT_FALSE(d->PApplyButton->IsEnabled());
    EXPECT_FALSE(d->PResetButton->IsEnabled());
    EXPECT_EQ(wxWindow::FindFocus(), d->PNameTextCtrl);
    EXPECT_EQ(d->PrevItem, 0);
    EXPECT_EQ(d->NextItem, 2);

    // A Load on a shown dialog leaves it where the user put it.
    d->Move(123, 45);
    ShowType(4);
    EXPECT_EQ(d->GetPosition(), wxPoint(123, 45));
    EXPECT_EQ(NameOf(d), "Unit 9");
}

TEST_F(Frame_, PreviousAndNextFollowTheListsOrder)
{
    LoadSave(sb::SmallSave());
    CTypeDialog* d = Frame->PTypeDialog;
    wxListCtrl* types = Frame->PTypeListCtrl;
    const std::vector<std::string> order = Texts(types);
    ASSERT_EQ(order.size(), 5u);
    Activate(types, 0);
    EXPECT_FALSE(d->PPrevButton->IsEnabled());
    EXPECT_TRUE(d->PNextButton->IsEnabled());

    // Next to the end: each Load makes Next the default button again.
    for (long item = 1; item < 5; ++item)
    {
        SCOPED_TRACE(item);
        Click(d->PNextButton);
        EXPECT_EQ(d->PDefaultButton, d->PNextButton);
        RunPending();
        EXPECT_EQ(d->TypeAttr.Item, item);
        EXPECT_EQ(NameOf(d), order[size_t(item)]);
        EXPECT_EQ(types->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), item);
        EXPECT_EQ(d->GetDefaultItem(), d->PNextButton);
        EXPECT_TRUE(d->PPrevButton->IsEnabled());
        EXPECT_EQ(d->PNextButton->IsEnabled(), item < 4);
    }
    EXPECT_EQ(d->NextItem, -1);

    Click(d->PPrevButton);
    RunPending();
    EXPECT_EQ(d->TypeAttr.Item, 3);
    EXPECT_EQ(d->GetDefaultItem(), d->PPrevButton);
    EXPECT_EQ(NameOf(d), order[3]);

    // Another button clears the default: Reset loads without one.
    d->PNameTextCtrl->SetValue("x");
    Click(d->PResetButton);
    EXPECT_EQ(d->PDefaultButton, nullptr);

    // Next posted after the list shrank selects nothing new: the main
    // window shows the entry that is selected.
    Click(d->PPrevButton);
    types->DeleteItem(4);
    types->DeleteItem(3);
    RunPending();
    EXPECT_EQ(d->TypeAttr.Item, 2);
    EXPECT_EQ(Asserts.Count(), 0u);
}

TEST_F(Frame_, ARecordAloneOrWithoutAnEntryHasNoNeighbours)
{
    sb::Save one;
    one.Types = {sb::MakeType(0, "Wehrmacht Inf")};
    LoadSave(one);
    CTypeDialog* d = Frame->PTypeDialog;
    ShowType(0);
    EXPECT_FALSE(d->PPrevButton->IsEnabled());
    EXPECT_FALSE(d->PNextButton->IsEnabled());

    LoadSave(sb::SmallSave());
    TTypeAttr attr;
    Frame->Buffer.SetOfs(Built.Types[1].Id);
    ASSERT_TRUE(Frame->ParseType(&attr, 2));
    attr.Item = -1;
    d->Load(attr);
    EXPECT_EQ(NameOf(d), "Panzer IV");
    EXPECT_FALSE(d->PPrevButton->IsEnabled());
    EXPECT_FALSE(d->PNextButton->IsEnabled());
}

TEST_F(Frame_, TheCloseBoxHidesAndEscDoesNothing)
{
    LoadSave(sb::SmallSave());
    CTypeDialog* d = Frame->PTypeDialog;
    ShowType(1);
    Click(d->PNextButton);
    RunPending();
    d->PNameTextCtrl->SetValue("Panzer V");

    // Esc: no Apply, no closing, the edit stays.
    SendHookKey(d->PNameTextCtrl, WXK_ESCAPE);
    SendHookKey(d, WXK_ESCAPE);
    RunPending();
    EXPECT_TRUE(d->IsShown());
    EXPECT_TRUE(d->PApplyButton->IsEnabled());
    EXPECT_EQ(Text(d->Name), "Sherman");
    EXPECT_EQ(NameOf(d), "Panzer V");

    // The close box: hidden, the record and the fields kept.
    const wxPoint at = d->GetPosition();
    EXPECT_TRUE(d->Close());
    RunPending();
    EXPECT_FALSE(d->IsShown());
    EXPECT_EQ(d->PDefaultButton, nullptr);
    EXPECT_EQ(d->TypeAttr.OfsTypeId, Built.Types[2].Id);
    EXPECT_EQ(NameOf(d), "Panzer V");
    EXPECT_EQ(Text(d->Name), "Sherman");

    // Shown again where it was closed.
    ShowType(3);
    EXPECT_TRUE(d->IsShown());
    EXPECT_EQ(d->GetPosition(), at);
}

TEST_F(Frame_, EditsEnableApplyAndResetAndResetDropsThem)
{
    LoadSave(sb::SmallSave());
    CTypeDialog* d = Frame->PTypeDialog;
    ShowType(1);
    d->PNameTextCtrl->SetValue("Panzer V");
    EXPECT_TRUE(d->PApplyButton->IsEnabled());
    EXPECT_TRUE(d->PResetButton->IsEnabled());
    Click(d->PResetButton);
    EXPECT_EQ(NameOf(d), "Panzer IV");
    EXPECT_FALSE(d->PApplyButton->IsEnabled());
    EXPECT_FALSE(d->PResetButton->IsEnabled());
    EXPECT_EQ(Frame->Buffer.GetLen(), Built.Data.size());
}

TEST_F(Frame_, ThePostedActivationAndFindItem)
{
    LoadSave(sb::SmallSave());
    wxListCtrl* units = Frame->PUnitListCtrl;
    const uint32_t ofs = Built.Sides[0].Units[2].Name;   // "Grenadier 9"
    const long item = CAttrDialog::FindItem(units, ofs);
    ASSERT_GE(item, 0);
    CAttrDialog::PostActivation(units, item);
    // Nothing happens before the event loop's next turn.
    EXPECT_FALSE(Frame->PUnitDialog->IsShown());
    RunPending();
    EXPECT_TRUE(Frame->PUnitDialog->IsShown());
    EXPECT_EQ(Frame->PUnitDialog->UnitAttr.OfsUnitName, ofs);

    EXPECT_EQ(CAttrDialog::FindItem(units, 3), -1);
    EXPECT_TRUE(Asserts.Has("item >= 0"));
    Asserts.Clear();
}

TEST_F(Frame_, ALookupByNameFailsOnAControlMissingDoubledOrOfAnotherClass)
{
    CTypeDialog* d = Frame->PTypeDialog;
    EXPECT_EQ(Named<wxTextCtrl>(d, "Cost")->GetId(), Id_Data);
    const struct
    {
        const char* Name;
        std::function<void()> Lookup;
        const char* Says;
    } cases[] = {
        {"missing", [&] { Named<wxTextCtrl>(d, "Costs"); }, "control \"Costs\" of TypeDialogBox: none"},
        {"of another class", [&] { Named<wxSpinCtrl>(d, "Cost"); },
         "control \"Cost\" of TypeDialogBox: of another class, wxTextCtrl"},
        {"doubled", [&] {
             wxStaticText second(d, -1, "", wxDefaultPosition, wxDefaultSize, 0, "Cost");
             Named<wxTextCtrl>(d, "Cost");
         },
         "control \"Cost\" of TypeDialogBox: 2 of that name"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        bool thrown = false;
        EXPECT_NONFATAL_FAILURE(
            {
                try
                {
                    c.Lookup();
                }
                catch (const std::runtime_error&)
                {
                    thrown = true;
                }
            },
            c.Says);
        EXPECT_TRUE(thrown);
    }
}
