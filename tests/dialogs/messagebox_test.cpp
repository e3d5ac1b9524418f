// Message boxes that quote records' texts fit the work area: a name is
// quoted whole where it fits and cut with an ellipsis where it does not, and
// the rest of the text stands as it is. The type dialog's "Changing unit
// type" question is the box that quotes names.
#include "dialogfixture.h"

#include <wx/display.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include "messagebox.h"
#include "xplace.h"

namespace
{
// Any message box with this caption, answered with `answer`; `seen` gets
// what it showed.
class ExpectBoxCaptioned : public wxExpectModalBase<wxMessageDialog, ExpectBoxCaptioned>
{
public:
    ExpectBoxCaptioned(const wxString& caption, int answer, MessageBoxSeen* seen)
        : Caption(caption), Answer(answer), Seen(seen)
    {
    }

protected:
    int OnInvoked(wxMessageDialog* dlg) const override
    {
        EXPECT_EQ(Text(dlg->GetTitle()), Text(Caption));
        Seen->Shown = true;
        Seen->Message = dlg->GetMessage();
        Seen->Caption = dlg->GetTitle();
        return Answer;
    }
    wxString GetDefaultDescription() const override { return "message box captioned \"" + Caption + "\""; }

private:
    wxString Caption;
    int Answer;
    MessageBoxSeen* Seen;
};

// Runs of a text: what lies between blanks and line ends.
std::vector<wxString> Runs(const wxString& text)
{
    std::vector<wxString> runs;
    wxString run;
    for (wxUniChar c : text)
    {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            if (!run.empty())
                runs.push_back(run);
            run.clear();
        }
        else
            run += c;
    }
    if (!run.empty())
        runs.push_back(run);
    return runs;
}

// Ten pixels a character.
int Tens(const wxString& s)
{
    return int(10 * s.length());
}


TEST(QuotingMessage, NamesAreWholeWhereTheyFitAndCutWhereTheyDoNot)
{
    const wxString w20(20, 'W'), m30(30, 'M');
    const struct
    {
        const char* Name;
        wxString Unit, Type;
        int Room;
        wxString Expected;   // the unit's and the type's text as shown
        wxString ExpectedType;
    } cases[] = {
        {"short names", "Kampfgruppe 7", "Panzer IV", 300, "Kampfgruppe 7", "Panzer IV"},
        {"long lines of short words stay whole", "a b c d e f g h i j k l m n o p q r s t u v w x y z",
         "Pz. Kpfw. IV Ausf. H mit Schuerzen und langer Kanone", 100,
         "a b c d e f g h i j k l m n o p q r s t u v w x y z",
         "Pz. Kpfw. IV Ausf. H mit Schuerzen und langer Kanone"},
        // "\"" + 20 + "\"" is 220 wide; "\"" + 30 + "\"?" 330.
        {"runs with their quotes just fit", w20, m30, 330, w20, m30},
        {"a run one character too wide", w20, m30, 329, w20, wxString(26, 'M') + "..."},
        {"both cut", w20, m30, 120, wxString(7, 'W') + "...", wxString(6, 'M') + "..."},
        // The rest of a name after its cut run goes: the ellipsis meets the quote.
        {"words before a long one kept", "1st Kampfgruppe " + w20 + " Nord", "Tiger", 150,
         "1st Kampfgruppe " + wxString(11, 'W') + "...", "Tiger"},
        {"a cut at a word's start", "Kg " + w20, "T", 45, "Kg ...", "T"},
        {"no room even for a letter", w20, "", 40, "...", ""},
        {"empty names", "", "", 10, "", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        const CQuotingMessage message = ChangeTypeQuestion(c.Unit, c.Type);
        const wxString fitted = message.Fit(c.Room, Tens);
        EXPECT_EQ(Text(fitted), Text(ChangeTypeQuestion(c.Expected, c.ExpectedType).Whole()));
        if (c.Expected == c.Unit && c.ExpectedType == c.Type)
        {
            EXPECT_EQ(Text(fitted), Text(message.Whole()));
        }
    }
}

// What the type dialog's question holds of the names it quotes.
struct TAsked
{
    wxString Unit, Type;
};

// The question's names; the test fails when it is not the question.
TAsked Parse(const wxString& message)
{
    const wxString head = "Are you sure that you want to change the type of\r\nunit \"";
    const wxString middle = "\" to \"";
    const wxString end = "\"?";
    TAsked asked;
    EXPECT_TRUE(message.StartsWith(head)) << Text(message);
    EXPECT_TRUE(message.EndsWith(end)) << Text(message);
    const wxString names = message.Mid(head.length(), message.length() - head.length() - end.length());
    const size_t at = names.find(middle);
    EXPECT_NE(at, wxString::npos) << Text(message);
    if (at != wxString::npos)
    {
        asked.Unit = names.Left(at);
        asked.Type = names.Mid(at + middle.length());
    }
    return asked;
}

// A name as quoted: whole, or its start and an ellipsis.
void ExpectQuoted(const wxString& quoted, const wxString& name, bool cut)
{
    if (!cut)
    {
        EXPECT_EQ(Text(quoted), Text(name));
        return;
    }
    ASSERT_TRUE(quoted.EndsWith("...")) << Text(quoted);
    const wxString start = quoted.Left(quoted.length() - 3);
    EXPECT_TRUE(name.StartsWith(start)) << Text(quoted);
    EXPECT_LT(start.length(), name.length());
}

// Names of 255 characters, with blanks or without.
struct TNames
{
    const char* Name;
    std::string Unit, Type;
    bool Cut;
};
const TNames LongNames[] = {
    {"without blanks", Repeat("KampfgruppeWittmann", 255), Repeat("JagdpanzerElefant", 255), true},
    {"with blanks", Repeat("Kampfgruppe Wittmann ", 255), Repeat("Jagdpanzer Elefant ", 255), false},
};

sb::Save NamesSave(const TNames& names)
{
    sb::Save s;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"), sb::MakeType(1, "Panzer IV"),
               sb::MakeType(2, names.Type)};
    s.Types[1].Description = s.Types[2].Description = "A tank";
    sb::Unit unit(names.Unit, 1);
    unit.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    sb::Side axis;
    axis.List1 = {unit};
    s.Sides = {axis};
    return s;
}

class MessageBoxes : public DialogTest
{
protected:
    // The unit dialog on the save's unit, the type dialog on its long type.
    void ShowBoth(const TNames& names)
    {
        LoadSave(NamesSave(names));
        Activate(Frame->PUnitListCtrl, 0);
        ShowType(2);
        ASSERT_TRUE(Frame->PUnitDialog->IsShown());
        ASSERT_TRUE(Frame->PTypeDialog->IsShown());
    }

    // The box's answer took: the unit dialog shows the long type.
    void ExpectTypeChanged(const TNames& names)
    {
        CUnitDialog* u = Frame->PUnitDialog;
        EXPECT_EQ(u->UnitData.Get(TUnitData::TypeId), 2);
        EXPECT_EQ(WholeText(u, u->PTypeButton), names.Type);
        EXPECT_TRUE(u->PApplyButton->IsEnabled());
    }
};

TEST_F(MessageBoxes, TheChangingUnitTypeQuestionQuotesNamesThatFitWholeAndCutsTheRest)
{
    for (const TNames& names : LongNames)
    {
        SCOPED_TRACE(names.Name);
        ShowBoth(names);
        CTypeDialog* t = Frame->PTypeDialog;
        MessageBoxSeen seen;
        wxTEST_DIALOG(Click(t->PChangeTypeButton), ExpectBoxCaptioned("Changing unit type", wxID_OK, &seen));
        ASSERT_TRUE(seen.Shown);
        const TAsked asked = Parse(seen.Message);
        ExpectQuoted(asked.Unit, Latin1(names.Unit), names.Cut);
        ExpectQuoted(asked.Type, Latin1(names.Type), names.Cut);
        // Every run fits the room a box has on the display; a cut name
        // keeps as much as fits: one character more would not.
        const int room = MessageRoom(t);
        EXPECT_GT(room, wxDisplay(t).GetClientArea().width / 2);
        for (const wxString& run : Runs(seen.Message))
            EXPECT_LE(MessageTextWidth(run), room) << Text(run);
        if (names.Cut)
        {
            const wxString unitStart = asked.Unit.Left(asked.Unit.length() - 3);
            EXPECT_GT(MessageTextWidth("\"" + Latin1(names.Unit).Left(unitStart.length() + 1) + "...\""), room);
        }
        ExpectTypeChanged(names);
    }
}

// The real box on the display, as a mouse user meets it: inside the work
// area, at no less than its least size, so that its buttons show; then
// answered with the keyboard, and the answer takes.
class OnScreenMessageBox : public MessageBoxes
{
};

TEST_F(OnScreenMessageBox, ChangingUnitTypeWithLongNamesFitsTheWorkArea)
{
    if (!XPlaceAvailable())
        GTEST_SKIP() << "needs an X11 display";
    for (const TNames& names : LongNames)
    {
        SCOPED_TRACE(names.Name);
        ShowBoth(names);
        CTypeDialog* t = Frame->PTypeDialog;
        const wxRect area = XWorkArea();

        // Looks at the display from the box's own modal loop until the box
        // stands still, then answers it, again each second while it stays
        // (a key the window manager's focus took never reached it).
        ShownWindow seen, last;
        int looks = 0, still = 0;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            ++looks;
            const ShownWindow now = FindShownWindow("Changing unit type");
            still = now.Id && now.Frame == last.Frame && now.Client.width > 1 ? still + 1 : 0;
            last = now;
            if (now.Id)
                seen = now;
            if (still >= 3 && (still - 3) % 50 == 0)
                PressKeyIn(now, WXK_RETURN);
            else if (looks > 1500 && looks % 50 == 0 && !PressKeyIn(now, WXK_ESCAPE))
                wxUIActionSimulator().Char(WXK_ESCAPE);
        });
        timer.Start(20);
        {
            RealDialogs real;
            Click(t->PChangeTypeButton);
        }
        timer.Stop();
        ASSERT_NE(seen.Id, 0u);
        ASSERT_LE(looks, 1500) << "the box never stood still";
        EXPECT_TRUE(area.Contains(seen.Frame))
            << seen.Frame.x << "," << seen.Frame.y << " " << seen.Frame.width << "x" << seen.Frame.height
            << " on a work area of " << area.width << "x" << area.height << " at " << area.x << "," << area.y;
        EXPECT_GE(seen.Client.width, seen.Least.x);
        EXPECT_GE(seen.Client.height, seen.Least.y);
        ExpectTypeChanged(names);
    }
}
}
