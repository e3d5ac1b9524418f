// The control-making functions and the list-box log.
#include "guitest.h"

#include <wx/button.h>
#include <wx/frame.h>

#include "asserts.h"
#include "irvlutl.h"

namespace
{
// UTF-8 std::string lets gtest compare and print the wx strings directly.
std::string Text(const wxString& s)
{
    return std::string(s.utf8_str());
}

// A window that handles its buttons' clicks and notes the ids.
class Clicks : public wxFrame
{
public:
    Clicks() : wxFrame(nullptr, -1, "buttons") {}
    // CreateButton connects this handler when asked; it records each clicked button's id in
    // arrival order.
    void OnButton(wxCommandEvent& event) { Ids.push_back(event.GetId()); }
    std::vector<int> Ids;
};

struct Utl : ::testing::Test
{
    void SetUp() override { Window = new Clicks; }
    void TearDown() override
    {
        delete Window;
        // Checked after the window is destroyed, so a wx assertion raised anywhere in the test,
        // teardown included, fails it.
        EXPECT_EQ(Asserts.Count(), 0u);
    }
    // Every button made here gets the label "Label", the tip "Tip" and style 0; withHandler
    // chooses OnButton or a null handler.
    wxButton* Make(wxBoxSizer* sizer, int id, bool withHandler, bool disabled)
    {
        return CreateButton(Window, Window, sizer, id,
                            withHandler ? wxCommandEventHandler(Clicks::OnButton) : nullptr,
                            "Label", "Tip", 0, disabled);
    }

    Clicks* Window = nullptr;
    AssertCatcher Asserts;
};
}

TEST_F(Utl, AButtonsBorderFollowsItsSizer)
{
    struct Case
    {
        int Orientation;
        int Flag;
    };
    // A vertical sizer expects a top border and a horizontal one a left border, so the 10-pixel
    // gap always falls before the button along the sizer.
    for (const Case& c : {Case{wxVERTICAL, wxTOP}, Case{wxHORIZONTAL, wxLEFT}})
    {
        wxBoxSizer* sizer = new wxBoxSizer(c.Orientation);
        // SetSizer replaces the previous case's sizer, so each case inspects a fresh one.
        Window->SetSizer(sizer);
        // 5000 plus the orientation gives each case its own id.
        wxButton* button = Make(sizer, 5000 + c.Orientation, true, false);
        wxSizerItem* item = sizer->GetItem(button);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->GetFlag(), c.Flag);
        EXPECT_EQ(item->GetBorder(), 10);
        EXPECT_EQ(item->GetProportion(), 0);
        EXPECT_EQ(Text(button->GetLabel()), "Label");
        EXPECT_EQ(Text(button->GetToolTipText()), "Tip");
        EXPECT_TRUE(button->IsEnabled());
        EXPECT_TRUE(button->IsShown());
    }
}

TEST_F(Utl, AButtonWithoutSizerOrHandler)
{
    wxButton* loose = Make(nullptr, 7001, true, false);
    EXPECT_FALSE(loose->GetContainingSizer());
    wxButton* dead = Make(nullptr, 7002, false, false);
    // A button made without a handler is expected to start hidden.
    EXPECT_FALSE(dead->IsShown());
    // Shown after all, it still reaches no handler.
    dead->Show();
    Click(dead);
    EXPECT_TRUE(Window->Ids.empty());
}

TEST_F(Utl, AButtonKeepsTheToolkitsNameUnlessGivenOne)
{
    // Without a name argument the button keeps wx's default name.
    EXPECT_EQ(Text(Make(nullptr, 7006, true, false)->GetName()), wxButtonNameStr);
    wxButton* named = CreateButton(Window, Window, nullptr, 7007, wxCommandEventHandler(Clicks::OnButton),
                                   "Label", "Tip", 0, false, "Image");
    EXPECT_EQ(Text(named->GetName()), "Image");
    EXPECT_EQ(Text(named->GetLabel()), "Label");
    Click(named);
    EXPECT_EQ(Window->Ids, std::vector<int>{7007});
}

TEST_F(Utl, ADisabledButtonIsReadyOnceEnabled)
{
    wxButton* button = Make(nullptr, 7003, true, true);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_EQ(Text(button->GetToolTipText()), "Tip");
    button->Enable();
    Click(button);
    EXPECT_EQ(Window->Ids, std::vector<int>{7003});
}

TEST_F(Utl, ButtonsSharingAHandlerArriveWithTheirOwnIds)
{
    wxButton* a = Make(nullptr, 7004, true, false);
    wxButton* b = Make(nullptr, 7005, true, false);
    // wxID_ANY lets wx pick the id, so the expected value is read back from the button.
    wxButton* c = Make(nullptr, wxID_ANY, true, false);   // an id of the toolkit's
    Click(b);
    Click(a);
    Click(c);
    // Ids follow click order, not creation order, and each click reports its own button's id.
    EXPECT_EQ(Window->Ids, (std::vector<int>{7005, 7004, c->GetId()}));
}

TEST_F(Utl, RowsHoldALabelAndTheirControl)
{
    wxBoxSizer* outer = new wxBoxSizer(wxVERTICAL);
    Window->SetSizer(outer);
    // The final true is expected to leave the static text disabled.
    wxStaticText* value = CreateStaticTextRow(Window, outer, 9001, "12", "Count:", "a tip", 0, true);
    wxTextCtrl* text = CreateTextCtrlRow(Window, outer, 9002, "abc", "Name:", wxDefaultValidator,
                                         "name tip", false);
    ASSERT_EQ(outer->GetItemCount(), 2u);
    // The static-text row goes in with no flags, the text-control row with wxEXPAND so it spans
    // the outer sizer's width.
    EXPECT_EQ(outer->GetItem(size_t(0))->GetFlag(), 0);
    EXPECT_EQ(outer->GetItem(size_t(1))->GetFlag(), wxEXPAND);

    // Each row is its own sizer holding the label first and the control second.
    wxSizer* row = value->GetContainingSizer();
    ASSERT_EQ(row->GetItemCount(), 2u);
    EXPECT_EQ(Text(row->GetItem(size_t(0))->GetWindow()->GetLabel()), "Count:");
    EXPECT_EQ(row->GetItem(size_t(1))->GetWindow(), value);
    EXPECT_EQ(value->GetId(), 9001);
    EXPECT_EQ(Text(value->GetLabel()), "12");
    EXPECT_EQ(Text(value->GetToolTipText()), "a tip");
    EXPECT_FALSE(value->IsEnabled());

    row = text->GetContainingSizer();
    // Proportion 1 gives the text box the row's spare width.
    EXPECT_EQ(row->GetItem(text)->GetProportion(), 1);
    EXPECT_EQ(Text(text->GetValue()), "abc");
    EXPECT_EQ(Text(text->GetToolTipText()), "name tip");

    // Without an outer sizer the controls are in none.
    wxTextCtrl* alone = CreateTextCtrlRow(Window, nullptr, 9003, "", "X:", wxDefaultValidator, "", false);
    EXPECT_FALSE(alone->GetContainingSizer());

    wxBoxSizer* label = CreateLabelRow(Window, "Heading");
    ASSERT_EQ(label->GetItemCount(), 1u);
    EXPECT_EQ(Text(label->GetItem(size_t(0))->GetWindow()->GetLabel()), "Heading");
    // The label row is returned loose, so it is added here to give it an owner.
    outer->Add(label);
}

TEST_F(Utl, TheLogAppendsLinesAndPassesTraceOn)
{
    // Records what reaches it.
    class Lines : public wxLog
    {
    public:
        std::vector<std::string> Got;
    protected:
        void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
        {
            // Records the numeric level before the text, so trace arrives as "7 traced".
            Got.push_back(std::to_string(level) + " " + Text(msg));
        }
    };
    wxListBox* box = new wxListBox(Window, -1, wxDefaultPosition, wxSize(200, 60));
    Lines trace;
    CLogListBox log(box, &trace);
    // The global timestamp is saved and cleared so lines compare exactly, then restored before the
    // checks so other tests see the old format.
    const wxString stamp = wxLog::GetTimestamp();
    wxLog::SetTimestamp("");
    const wxLogRecordInfo info;
    for (int i = 1; i <= 8; ++i)
        log.LogRecord(wxLOG_Message, wxString::Format("line %d", i), info);
    // Trace records go to the trace target only, so the box ends with eight lines plus the stamped
    // warning.
    log.LogRecord(wxLOG_Trace, "traced", info);
    wxLog::SetTimestamp("[%H] ");
    log.LogRecord(wxLOG_Warning, "stamped", info);
    wxLog::SetTimestamp(stamp);

    ASSERT_EQ(box->GetCount(), 9u);
    EXPECT_EQ(Text(box->GetString(0)), "line 1");
    EXPECT_EQ(Text(box->GetString(7)), "line 8");
    // "[%H] " writes a two-digit hour after the bracket, so "] " starts at index 3.
    EXPECT_EQ(box->GetString(8).Find("] "), 3);
    EXPECT_TRUE(box->GetString(8).EndsWith("stamped"));
    EXPECT_EQ(trace.Got, std::vector<std::string>{"7 traced"});

    // Without a trace target trace lines are dropped.
    log.PTraceLog = nullptr;
    // The box count stays at 9, so the dropped line was not appended either.
    log.LogRecord(wxLOG_Trace, "gone", info);
    EXPECT_EQ(box->GetCount(), 9u);
}

// The flags of each kind joined bit for bit, as | joins them.
TEST(SizerFlags, JoinsFlagsOfEveryKind)
{
    // SizerFlags is usable in constant expressions, and with no arguments it gives 0.
    static_assert(SizerFlags() == 0);
    static_assert(SizerFlags(wxEXPAND) == int(wxEXPAND));
    static_assert(SizerFlags(wxEXPAND, wxALL) == (int(wxEXPAND) | int(wxALL)));
    static_assert(SizerFlags(wxALIGN_CENTER, wxLEFT, wxTOP) ==
                  (int(wxALIGN_CENTER) | int(wxLEFT) | int(wxTOP)));
    static_assert(SizerFlags(wxEXPAND, wxLEFT, wxRIGHT, wxBOTTOM) ==
                  (int(wxEXPAND) | int(wxLEFT | wxRIGHT | wxBOTTOM)));
    wxBoxSizer sizer(wxVERTICAL);
    // This Add overload makes a 10-by-10 spacer with proportion 0 and a 10-pixel border, carrying
    // the joined flags.
    wxSizerItem* item = sizer.Add(10, 10, 0, SizerFlags(wxALIGN_RIGHT, wxTOP), 10);
    EXPECT_EQ(item->GetFlag(), int(wxALIGN_RIGHT) | int(wxTOP));
}
