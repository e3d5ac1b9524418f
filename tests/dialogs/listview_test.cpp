// What the main window's lists show after a long entry is chosen: the entry
// from its start, and entries beside it, however it was chosen (a double
// click, Next, Previous, a link from another dialog).
#include "dialogfixture.h"

#include <climits>

#include <wx/uiaction.h>
#include <wx/utils.h>

namespace
{
const std::string LongType = Repeat("Type 4 Sturmgeschuetz & Jagdpanzer W ", 255);

// Types "Type 1" to "Type 7" with the long one between 4 and 5, and
// "Wehrmacht Inf"; units "Unit 1" to "Unit <units>" and `longUnit`, of the
// long type, with the hero "Adler".
sb::Save LongEntries(long units, const std::string& longUnit)
{
    sb::Save s;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png")};
    for (uint32_t i = 1; i <= 7; ++i)
        s.Types.push_back(sb::MakeType(i, "Type " + std::to_string(i)));
    s.Types.push_back(sb::MakeType(40, LongType));
    s.Types.back().Description = "A tank hunter";
    sb::Side axis;
    for (long i = 1; i <= units; ++i)
    {
        sb::Unit u("Unit " + std::to_string(i), 1);
        u.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
        axis.List1.push_back(u);
    }
    sb::Unit u(longUnit, 40);
    u.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    u.Heroes = {sb::MakeHero("Adler", "adler.png")};
    axis.List2 = {u};
    s.Sides = {axis};
    return s;
}

// Types "Type 1" to "Type <n>" and "Wehrmacht Inf"; units "Unit 1" to
// "Unit <n>": short entries, in more columns than a list shows.
sb::Save ShortEntries(uint32_t n)
{
    sb::Save s;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png")};
    sb::Side axis;
    for (uint32_t i = 1; i <= n; ++i)
    {
        s.Types.push_back(sb::MakeType(i, "Type " + std::to_string(i)));
        sb::Unit u("Unit " + std::to_string(i), 1);
        u.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
        axis.List1.push_back(u);
    }
    s.Sides = {axis};
    return s;
}

// Part of an entry lies in the list's client area; its first pixel does;
// all of it does.
bool PartInView(wxListCtrl* list, long item)
{
    wxRect r;
    return list->GetItemRect(item, r) && r.Intersects(wxRect(list->GetClientSize()));
}

bool StartInView(wxListCtrl* list, long item)
{
    wxRect r;
    return list->GetItemRect(item, r) && wxRect(list->GetClientSize()).Contains(r.GetTopLeft());
}

bool WholeInView(wxListCtrl* list, long item)
{
    wxRect r;
    return list->GetItemRect(item, r) && wxRect(list->GetClientSize()).Contains(r);
}

// Entries in the same column as the first entry.
long RowsPerColumn(wxListCtrl* list)
{
    wxRect first, r;
    list->GetItemRect(0, first);
    long rows = 1;
    while (rows < list->GetItemCount() && list->GetItemRect(rows, r) && r.x == first.x)
        ++rows;
    return rows;
}

class OnScreenLists : public DialogTest
{
protected:
    // Runs the event loop until `done`, at most `rounds` turns.
    template <class Done>
    static bool WaitFor(Done done, int rounds = 200)
    {
        for (int i = 0; i < rounds && !done(); ++i)
        {
            RunPending();
            wxMilliSleep(5);
        }
        return done();
    }

    void HideDialogs()
    {
        for (wxWindow* d : {static_cast<wxWindow*>(Frame->PTypeDialog), static_cast<wxWindow*>(Frame->PUnitDialog),
                            static_cast<wxWindow*>(Frame->PHeroDialog)})
            d->Hide();
        Settle();
    }

    // Scrolls the list as far right as it goes: a long entry's start out of view.
    static void ScrollToEnd(wxListCtrl* list)
    {
        list->Scroll(INT_MAX / 1000, -1);
        RunPending();
    }

    long TypeItem() { return IndexOf(Frame->PTypeListCtrl, Built.Types.back().Id); }
    long UnitItem() { return IndexOf(Frame->PUnitListCtrl, Built.Sides[0].Units.back().Name); }

    // Double-clicks the entry as a user does, with the mouse, where the list
    // shows it after being scrolled past the entry's start.
    void DoubleClick(wxListCtrl* list, long item)
    {
        HideDialogs();
        Frame->Raise();
        wxRect r;
        ASSERT_TRUE(list->GetItemRect(item, r));
        int unit = 0, unused = 0, view = 0;
        list->GetScrollPixelsPerUnit(&unit, &unused);
        list->GetViewStart(&view, &unused);
        ASSERT_GT(unit, 0);
        list->Scroll(view + (r.x + 60) / unit, -1);
        Settle();
        ASSERT_TRUE(list->GetItemRect(item, r));
        ASSERT_LT(r.x, 0);
        ASSERT_TRUE(PartInView(list, item));
        wxUIActionSimulator mouse;
        mouse.MouseMove(list->ClientToScreen(wxPoint(10, r.y + r.height / 2)));
        Settle();
        mouse.MouseDblClick();
    }

    // Every way of choosing the long entry of `list`, the Types or the Units.
    struct TWay
    {
        const char* Name;
        std::function<void()> Choose;
        CAttrDialog* (*Shower)(CEditorFrame*);
    };
    void ExpectEachWayShowsTheEntry(wxListCtrl* list, const std::function<long()>& entry, const std::vector<TWay>& ways,
                                    const std::function<bool(CAttrDialog*)>& holdsEntry)
    {
        for (const TWay& way : ways)
        {
            SCOPED_TRACE(way.Name);
            // As a new user finds the list: at its start, no dialog shown.
            HideDialogs();
            list->Scroll(0, -1);
            way.Choose();
            CAttrDialog* shower = way.Shower(Frame);
            EXPECT_TRUE(WaitFor([&] { return shower->IsShown() && holdsEntry(shower); }));
            Settle();
            const long item = entry();
            EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), item);
            EXPECT_TRUE(StartInView(list, item));
            long others = 0;
            for (long i = 0; i < list->GetItemCount(); ++i)
                others += i != item && StartInView(list, i);
            EXPECT_GT(others, 0);
        }
    }
};

CAttrDialog* TypeShower(CEditorFrame* f)
{
    return f->PTypeDialog;
}
CAttrDialog* UnitShower(CEditorFrame* f)
{
    return f->PUnitDialog;
}

TEST_F(OnScreenLists, ALongTypeShowsFromItsStartHoweverChosen)
{
    LoadSave(LongEntries(8, Repeat("Unit 4 Kampfgruppe Wittmann W ", 255)));
    Frame->Raise();
    Settle();
    wxListCtrl* types = Frame->PTypeListCtrl;
    ASSERT_EQ(Text(Frame->PTypeStaticText->GetLabel()), "Types:9");
    const auto holds = [this](CAttrDialog*) { return Frame->PTypeDialog->TypeAttr.OfsTypeId == Built.Types.back().Id; };
    const std::vector<TWay> ways = {
        {"double click", [this] { DoubleClick(Frame->PTypeListCtrl, TypeItem()); }, TypeShower},
        {"Next",
         [this] {
             Activate(Frame->PTypeListCtrl, TypeItem() - 1);
             Click(Frame->PTypeDialog->PNextButton);
         },
         TypeShower},
        {"Previous",
         [this] {
             Activate(Frame->PTypeListCtrl, TypeItem() + 1);
             Click(Frame->PTypeDialog->PPrevButton);
         },
         TypeShower},
        {"the unit dialog's type",
         [this] {
             Activate(Frame->PUnitListCtrl, UnitItem());
             ScrollToEnd(Frame->PTypeListCtrl);
             Click(Frame->PUnitDialog->PTypeButton);
         },
         TypeShower},
    };
    ExpectEachWayShowsTheEntry(types, [this] { return TypeItem(); }, ways, holds);
}

TEST_F(OnScreenLists, ALongUnitShowsFromItsStartHoweverChosen)
{
    // Once between entries, once last and alone in the last column: columns
    // of short entries before it, filled.
    const std::string between = Repeat("Unit 4 Kampfgruppe Wittmann & Jagdpanzer W ", 255);
    const std::string last = Repeat("Zug Kampfgruppe Wittmann & Jagdpanzer W ", 255);
    for (const bool alone : {false, true})
    {
        SCOPED_TRACE(alone ? "alone in the last column" : "between entries");
        LoadSave(LongEntries(alone ? 200 : 8, alone ? last : between));
        Settle();
        if (alone)
        {
            LoadSave(LongEntries(2 * RowsPerColumn(Frame->PUnitListCtrl), last));
            Settle();
            wxListCtrl* units = Frame->PUnitListCtrl;
            wxRect before, r;
            ASSERT_TRUE(units->GetItemRect(UnitItem() - 1, before));
            ASSERT_TRUE(units->GetItemRect(UnitItem(), r));
            ASSERT_EQ(UnitItem(), units->GetItemCount() - 1);
            ASSERT_GT(r.x, before.x);
        }
        wxListCtrl* units = Frame->PUnitListCtrl;
        const auto holds = [this](CAttrDialog*) {
            return Frame->PUnitDialog->UnitAttr.OfsUnitName == Built.Sides[0].Units.back().Name;
        };
        std::vector<TWay> ways = {
            {"double click", [this] { DoubleClick(Frame->PUnitListCtrl, UnitItem()); },
             UnitShower},
            {"Next",
             [this] {
                 Activate(Frame->PUnitListCtrl, UnitItem() - 1);
                 Click(Frame->PUnitDialog->PNextButton);
             },
             UnitShower},
            {"the hero dialog's unit",
             [this] {
                 HideDialogs();
                 Activate(Frame->PHeroListCtrl, 0);
                 ScrollToEnd(Frame->PUnitListCtrl);
                 Click(Frame->PHeroDialog->PUnitButton);
             },
             UnitShower},
            {"the type dialog's units",
             [this] {
                 HideDialogs();
                 Activate(Frame->PTypeListCtrl, TypeItem());
                 ScrollToEnd(Frame->PUnitListCtrl);
                 Activate(Frame->PTypeDialog->PUnitListCtrl, 0);
             },
             UnitShower},
        };
        if (!alone)
            ways.push_back({"Previous",
                            [this] {
                                Activate(Frame->PUnitListCtrl, UnitItem() + 1);
                                Click(Frame->PUnitDialog->PPrevButton);
                            },
                            UnitShower});
        ExpectEachWayShowsTheEntry(units, [this] { return UnitItem(); }, ways, holds);
    }
}

// Reached with the arrow keys, before any dialog shows it: the long entry
// from its start, with the entries beside it, once the keys have moved the
// selection onto it from either side.
TEST_F(OnScreenLists, ALongEntryReachedWithTheArrowKeysShowsFromItsStart)
{
    LoadSave(LongEntries(8, Repeat("Unit 4 Kampfgruppe Wittmann & Jagdpanzer W ", 255)));
    HideDialogs();
    Frame->Raise();
    Settle();
    const struct
    {
        const char* Name;
        wxListCtrl* List;
        std::function<long()> Entry;
    } lists[] = {
        {"Types", Frame->PTypeListCtrl, [this] { return TypeItem(); }},
        {"Units", Frame->PUnitListCtrl, [this] { return UnitItem(); }},
    };
    for (const auto& l : lists)
    {
        for (const int key : {WXK_DOWN, WXK_UP})
        {
            SCOPED_TRACE(std::string(l.Name) + (key == WXK_DOWN ? " down" : " up"));
            const long item = l.Entry();
            const long from = key == WXK_DOWN ? item - 1 : item + 1;
            ASSERT_GE(from, 0);
            ASSERT_LT(from, l.List->GetItemCount());
            l.List->SetFocus();
            l.List->SetItemState(from, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                 wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            l.List->Scroll(0, -1);
            Settle();
            wxUIActionSimulator keys;
            keys.Char(key);
            EXPECT_TRUE(WaitFor([&] { return l.List->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) == item; }));
            Settle();
            EXPECT_TRUE(StartInView(l.List, item));
            long others = 0;
            for (long i = 0; i < l.List->GetItemCount(); ++i)
                others += i != item && StartInView(l.List, i);
            EXPECT_GT(others, 0);
        }
    }
    EXPECT_FALSE(Frame->PTypeDialog->IsShown());
    EXPECT_FALSE(Frame->PUnitDialog->IsShown());
}

// A short entry that Next or Previous reaches past an edge of the list shows
// whole, the list moved no further than that: no column beyond the entry's on
// that side is wholly shown.
TEST_F(OnScreenLists, AShortEntryPastAnEdgeShowsWholeMovedAsLittleAsItMust)
{
    LoadSave(ShortEntries(600));
    HideDialogs();
    Frame->Raise();
    Settle();
    const struct
    {
        const char* Name;
        wxListCtrl* (*List)(CEditorFrame*);
        CAttrDialog* (*Shower)(CEditorFrame*);
        uint32_t (*Shown)(CEditorFrame*);   // the item data of the entry it shows
        bool Right;                         // Next past the right edge, else Previous past the left
    } cases[] = {
        {"Types, Next", [](CEditorFrame* f) { return f->PTypeListCtrl; }, TypeShower,
         [](CEditorFrame* f) { return f->PTypeDialog->TypeAttr.OfsTypeId; }, true},
        {"Types, Previous", [](CEditorFrame* f) { return f->PTypeListCtrl; }, TypeShower,
         [](CEditorFrame* f) { return f->PTypeDialog->TypeAttr.OfsTypeId; }, false},
        {"Units, Next", [](CEditorFrame* f) { return f->PUnitListCtrl; }, UnitShower,
         [](CEditorFrame* f) { return f->PUnitDialog->UnitAttr.OfsUnitName; }, true},
        {"Units, Previous", [](CEditorFrame* f) { return f->PUnitListCtrl; }, UnitShower,
         [](CEditorFrame* f) { return f->PUnitDialog->UnitAttr.OfsUnitName; }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        wxListCtrl* list = c.List(Frame);
        HideDialogs();
        list->Scroll(0, -1);
        Settle();
        wxRect r;
        if (!c.Right)
        {
            // The column of the middle entry at the left edge.
            int unit = 0, unused = 0;
            list->GetScrollPixelsPerUnit(&unit, &unused);
            ASSERT_GT(unit, 0);
            ASSERT_TRUE(list->GetItemRect(list->GetItemCount() / 2, r));
            list->Scroll(r.x / unit, -1);
            Settle();
        }
        // The first entry not wholly shown on the right, or the last on the left.
        const int width = list->GetClientSize().x;
        long target = -1;
        for (long i = 0; i < list->GetItemCount(); ++i)
        {
            ASSERT_TRUE(list->GetItemRect(i, r));
            if (c.Right ? r.GetRight() >= width && target < 0 : r.x < 0)
                target = i;
        }
        ASSERT_GT(target, 0);
        ASSERT_LT(target, list->GetItemCount() - 1);
        // Chosen from its neighbour on this side of the edge, shown whole where the list stands.
        const long from = c.Right ? target - 1 : target + 1;
        ASSERT_TRUE(WholeInView(list, from));
        Activate(list, from);
        CAttrDialog* shower = c.Shower(Frame);
        ASSERT_TRUE(WaitFor([&] { return shower->IsShown() && c.Shown(Frame) == list->GetItemData(from); }));
        Settle();
        ASSERT_FALSE(WholeInView(list, target));

        Click(c.Right ? shower->PNextButton : shower->PPrevButton);
        EXPECT_TRUE(WaitFor([&] { return c.Shown(Frame) == list->GetItemData(target); }));
        Settle();
        EXPECT_EQ(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), target);
        EXPECT_TRUE(WholeInView(list, target));
        ASSERT_TRUE(list->GetItemRect(target, r));
        long beyond = 0;
        wxRect other;
        for (long i = 0; i < list->GetItemCount(); ++i)
            beyond += list->GetItemRect(i, other) && (c.Right ? other.x > r.x : other.x < r.x) &&
                      WholeInView(list, i);
        EXPECT_EQ(beyond, 0);
    }
}
}
