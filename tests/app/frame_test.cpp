// The main window as built: controls, layout, dialogs and geometry.
#include "appfixture.h"

#include <algorithm>

#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/tooltip.h>

using FrameBuild = FrameTest;

// Walks the panel's children in the order the panel lists them, which this test takes as the tab
// order, and matches each child against the row at the same position; a control that is added,
// removed or moved shifts every later row.
TEST_F(FrameBuild, ControlsInTabOrderWithTheirTextsTipsAndStates)
{
    struct Row
    {
        const char* Class;
        int Id;
        const char* Label;
        const char* Tip;
        bool Enabled;
    };
    const Row rows[] = {
        {"wxButton", wxID_EXIT, "Exit", "This exits the program.", true},
        {"wxButton", wxID_OPEN, "Open", "This opens a save file.", true},
        {"wxButton", wxID_SAVE, "Save", "This saves the file.", false},
        {"wxButton", wxID_SAVEAS, "SaveAs", "This saves the file to specified file.", false},
        {"wxStaticText", -1, "Version:0.0", "<none>", true},
        {"wxRadioBox", Id_Side, "Side", "Click to change which side's units and heroes are displayed.", true},
        {"wxStaticText", -1, "Types:", "<none>", true},
        {"wxListCtrl", Id_Types, "", "Double-click or select+enter to display type attributes.", true},
        {"wxStaticText", -1, "Units:", "<none>", true},
        {"wxListCtrl", Id_Units, "", "Double-click or select+enter to display unit attributes.", true},
        {"wxStaticText", -1, "Heroes:", "<none>", true},
        {"wxListCtrl", Id_Heros, "", "Double-click or select+enter to display hero attributes.", true},
    };
    const wxWindowList& children = Frame->PPanel->GetChildren();
    // ASSERT rather than EXPECT because the loop indexes rows by child position and would read
    // past the array if the panel had more children.
    ASSERT_EQ(children.size(), std::size(rows));
    size_t i = 0;
    for (wxWindow* w : children)
    {
        const Row& row = rows[i++];
        SCOPED_TRACE(row.Label);
        // FindClass looks the wx class up by its name, and IsKindOf also accepts subclasses, so a
        // control derived from wxListCtrl still matches its row.
        EXPECT_TRUE(w->IsKindOf(wxClassInfo::FindClass(row.Class)));
        if (row.Id != -1)
        {
            EXPECT_EQ(w->GetId(), row.Id);
        }
        EXPECT_EQ(Text(w->GetLabel()), row.Label);
        EXPECT_EQ(TipOf(w), row.Tip);
        // Save and SaveAs are expected disabled, in line with the empty buffer and path checked at
        // the end of this test.
        EXPECT_EQ(w->IsEnabled(), row.Enabled);
    }

    EXPECT_EQ(Frame->PSaveButton->GetId(), wxID_SAVE);
    EXPECT_EQ(Frame->PSaveAsButton->GetId(), wxID_SAVEAS);
    EXPECT_EQ(Text(Frame->PTypeStaticText->GetLabel()), "Types:");
    EXPECT_EQ(Text(Frame->PUnitStaticText->GetLabel()), "Units:");
    EXPECT_EQ(Text(Frame->PHeroStaticText->GetLabel()), "Heroes:");

    wxRadioBox* side = Frame->PSideRadioBox;
    // ASSERT because the next two lines read both strings; selection 0 means Axis is the side
    // shown at start.
    ASSERT_EQ(side->GetCount(), 2u);
    EXPECT_EQ(Text(side->GetString(0)), "Axis");
    EXPECT_EQ(Text(side->GetString(1)), "Allied");
    EXPECT_EQ(side->GetSelection(), 0);

    // Only the type, sort and single-selection bits are compared, so border or other style bits
    // may differ; these two lists must be unsorted, while the hero list below alone sorts
    // ascending.
    for (wxListCtrl* list : {Frame->PTypeListCtrl, Frame->PUnitListCtrl})
        EXPECT_EQ(list->GetWindowStyleFlag() & (wxLC_MASK_TYPE | wxLC_SINGLE_SEL | wxLC_MASK_SORT),
                  wxLC_LIST | wxLC_SINGLE_SEL);
    EXPECT_EQ(Frame->PHeroListCtrl->GetWindowStyleFlag() &
                  (wxLC_MASK_TYPE | wxLC_SINGLE_SEL | wxLC_MASK_SORT),
              wxLC_LIST | wxLC_SINGLE_SEL | wxLC_SORT_ASCENDING);
    // Label and list sizes in character units.
    const int cw = Frame->GetCharWidth(), ch = Frame->GetCharHeight();
    // Only the type list's minimum size is pinned, at 15 character widths by 20 character heights.
    EXPECT_EQ(Frame->PTypeListCtrl->GetMinSize(), wxSize(15 * cw, 20 * ch));
    // Count labels: at least their character units, and room for any count.
    const std::pair<wxStaticText*, const char*> counts[] = {
        {Frame->PTypeStaticText, "Types:4294967295"}, {Frame->PUnitStaticText, "Units:4294967295"},
        {Frame->PHeroStaticText, "Heroes:4294967295"}};
    for (const auto& c : counts)
    {
        SCOPED_TRACE(c.second);
        // Three lower bounds: ten character widths, the measured width of the label with the
        // longest count the test uses, and one line of height.
        EXPECT_GE(c.first->GetMinSize().x, 10 * cw);
        EXPECT_GE(c.first->GetMinSize().x, c.first->GetTextExtent(c.second).x);
        EXPECT_GE(c.first->GetMinSize().y, ch);
    }

    // ASSERT because the following lines dereference the status bar.
    ASSERT_TRUE(Frame->GetStatusBar());
    EXPECT_EQ(Frame->GetStatusBar()->GetFieldsCount(), 1);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(Text(Frame->GetTitle()), "");
    EXPECT_EQ(Frame->Buffer.GetLen(), 0u);
    EXPECT_TRUE(Frame->Path.empty());
}

TEST_F(FrameBuild, ButtonsStackInTheirColumnAndListsStretch)
{
    // The Exit button's sizer is taken to be the button column, and the other three buttons must
    // be in it too.
    wxSizer* buttons = Frame->FindWindow(wxID_EXIT)->GetContainingSizer();
    ASSERT_TRUE(buttons);
    int n = 0;
    for (int id : {wxID_EXIT, wxID_OPEN, wxID_SAVE, wxID_SAVEAS})
    {
        wxSizerItem* item = buttons->GetItem(Frame->FindWindow(id));
        ASSERT_TRUE(item);
        // A 10-pixel top border and no other flag stacks the buttons with a gap above each.
        EXPECT_EQ(item->GetFlag(), wxTOP);
        EXPECT_EQ(item->GetBorder(), 10);
        // The index lookup checks order as well as membership: Exit at 0, Open at 1, Save at 2,
        // SaveAs at 3.
        EXPECT_EQ(buttons->GetItem(size_t(n++))->GetWindow(), Frame->FindWindow(id));
    }
    wxSizer* typeColumn = Frame->PTypeListCtrl->GetContainingSizer();
    // Proportion 1 with wxEXPAND lets the list take the sizer's spare space and full cross width,
    // while its label stays centred.
    EXPECT_EQ(typeColumn->GetItem(Frame->PTypeListCtrl)->GetProportion(), 1);
    EXPECT_EQ(typeColumn->GetItem(Frame->PTypeListCtrl)->GetFlag(), wxEXPAND);
    EXPECT_EQ(typeColumn->GetItem(Frame->PTypeStaticText)->GetFlag(), wxALIGN_CENTER_HORIZONTAL);
    EXPECT_EQ(Frame->PPanel->GetParent(), Frame);
    // Masking to the border bits lets wxNO_BORDER be compared exactly.
    EXPECT_EQ(Frame->PPanel->GetWindowStyleFlag() & (wxTAB_TRAVERSAL | wxBORDER_MASK),
              wxTAB_TRAVERSAL | wxNO_BORDER);
}

TEST_F(FrameBuild, DialogsAreMadeHiddenInTypeUnitHeroOrder)
{
    // ASSERT because the loop dereferences all three pointers.
    ASSERT_TRUE(Frame->PTypeDialog && Frame->PUnitDialog && Frame->PHeroDialog);
    const std::pair<wxDialog*, const char*> dialogs[] = {
        {Frame->PTypeDialog, "TypeDialogBox"},
        {Frame->PUnitDialog, "UnitDialogBox"},
        {Frame->PHeroDialog, "HeroDialogBox"},
    };
    std::vector<wxWindow*> order;
    // The frame's children also include the panel and status bar; wxDynamicCast gives null for
    // those, so only dialogs are kept, in creation order.
    for (wxWindow* w : Frame->GetChildren())
        if (wxDynamicCast(w, wxDialog))
            order.push_back(w);
    ASSERT_EQ(order.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(order[i], dialogs[i].first);
        EXPECT_EQ(Text(dialogs[i].first->GetName()), dialogs[i].second);
        EXPECT_FALSE(dialogs[i].first->IsShown());
        EXPECT_EQ(dialogs[i].first->GetParent(), Frame);
    }
}

TEST_F(FrameBuild, GeometryComesFromTheSettingsWithDefaults)
{
    // Empty settings: (0, 0), 300 by 400, or what the controls need when
    // that is more.
    const wxSize least = Frame->GetMinSize();
    // With empty settings the rect sits at the origin at 300 by 400, each dimension raised to the
    // frame's minimum if larger; a minimum of 320 by 380 gives 320 by 400.
    EXPECT_EQ(Frame->GetRect(), wxRect(0, 0, std::max(300, least.x), std::max(400, least.y)));

    // Geometry is read when the frame is made, so the frame is destroyed, the settings written,
    // and a new frame made.
    DestroyFrame();
    wxFileConfig* config = (*App)->PConfig;
    // 40 by 60 above the minimum, so the stored size is used as it stands.
    const wxSize stored = least + wxSize(40, 60);
    config->Write("/MainWindow/w", long(stored.x));
    config->Write("/MainWindow/h", long(stored.y));
    // Only w and h are stored at this point, so the position still defaults to (0, 0).
    MakeFrame();
    EXPECT_EQ(Frame->GetRect(), wxRect(wxPoint(0, 0), stored));

    DestroyFrame();
    config->Write("/MainWindow/x", 40L);
    config->Write("/MainWindow/y", 30L);
    MakeFrame();
    EXPECT_EQ(Frame->GetRect(), wxRect(wxPoint(40, 30), stored));
}

TEST_F(FrameBuild, GeometryIsWrittenOnlyWhenTheWindowMovedOrResized)
{
    wxFileConfig* config = (*App)->PConfig;
    const wxSize first = Frame->GetSize();
    DestroyFrame();
    // The fixture's frame was made from empty settings and never moved or resized, so destroying
    // it must leave every key absent.
    for (const char* key : {"x", "y", "w", "h"})
        EXPECT_FALSE(config->HasEntry(wxString("/MainWindow/") + key)) << key;
    // After flushing, the INI file on disk must not hold the group either.
    config->Flush();
    const sb::Bytes ini = ReadFileBytes(IniPath);
    EXPECT_EQ(std::string(ini.begin(), ini.end()).find("MainWindow"), std::string::npos);

    struct Case
    {
        const char* Name;
        wxPoint Move;
        wxSize Size;
    };
    // One case changes only the position and the other only the size, each starting from the
    // default geometry captured above.
    const Case cases[] = {
        {"moved", wxPoint(25, 35), first},
        {"resized", wxPoint(0, 0), first + wxSize(30, 20)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Clearing the group makes each case start from defaults; ReadLong's -1 then shows any key
        // that was not written.
        config->DeleteGroup("/MainWindow");
        MakeFrame();
        Frame->SetSize(wxRect(c.Move, c.Size));
        DestroyFrame();
        // All four keys, the unchanged ones too.
        EXPECT_EQ(config->ReadLong("/MainWindow/x", -1), c.Move.x);
        EXPECT_EQ(config->ReadLong("/MainWindow/y", -1), c.Move.y);
        EXPECT_EQ(config->ReadLong("/MainWindow/w", -1), c.Size.x);
        EXPECT_EQ(config->ReadLong("/MainWindow/h", -1), c.Size.y);
    }

    // A window placed by the settings and left alone writes nothing.
    config->Write("/MainWindow/x", 7L);
    // Settings now give x 7 and no y; the frame made from them and left unchanged must write
    // nothing, so y stays missing.
    config->DeleteEntry("/MainWindow/y");
    MakeFrame();
    DestroyFrame();
    EXPECT_FALSE(config->HasEntry("/MainWindow/y"));
}

TEST_F(FrameBuild, WithoutSettingsNothingIsReadOrWritten)
{
    DestroyFrame();
    wxFileConfig* config = (*App)->PConfig;
    config->Write("/MainWindow/x", 50L);
    (*App)->PConfig = nullptr;
    MakeFrame();
    EXPECT_NE(Frame->GetPosition().x, 50);
    Frame->SetSize(wxRect(60, 70, 310, 410));
    DestroyFrame();
    (*App)->PConfig = config;
    EXPECT_EQ(config->ReadLong("/MainWindow/x", -1), 50);
    EXPECT_FALSE(config->HasEntry("/MainWindow/w"));
}

TEST_F(FrameBuild, StartWithoutAFileGivesTheBareWindow)
{
    const wxString none;
    Frame->SetStatusText("something");
    // An empty path opens nothing and returns false, leaving the start state: the status text set
    // above cleared, title set, save buttons disabled, type list empty.
    EXPECT_FALSE(Frame->OpenFile(&none));
    EXPECT_EQ(Text(Frame->GetTitle()), "Kelbo's Ironvale Save Editor");
    EXPECT_EQ(Status(), "");
    EXPECT_FALSE(Frame->PSaveButton->IsEnabled());
    EXPECT_FALSE(Frame->PSaveAsButton->IsEnabled());
    EXPECT_EQ(Frame->PTypeListCtrl->GetItemCount(), 0);
}

TEST_F(FrameBuild, AFailedCheckIsReportedAndTheProgramGoesOn)
{
    // No box: the catch-all hook would fail the test on one.
    testing::internal::CaptureStderr();
    // Arguments are file, line, function, condition and message; the expected output is
    // file(line), the quoted condition, the function with parentheses, then ": message" only when
    // a message is given.
    App->get()->OnAssertFailure(wxT("buffer.cpp"), 12, wxT("Skip"), wxT("Ofs + ofs < Len"), wxT(""));
    App->get()->OnAssertFailure(wxT("lists.cpp"), 7, wxT("Find"), wxT("item >= 0"), wxT("no entry"));
    const std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("buffer.cpp(12): assertion \"Ofs + ofs < Len\" failed in Skip()\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find("lists.cpp(7): assertion \"item >= 0\" failed in Find(): no entry"), std::string::npos)
        << out;
}
