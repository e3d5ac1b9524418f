// The dialogs as a window manager and a small display leave them: the first
// opening as large as the next, and every control whole and reachable on
// work areas smaller than a dialog.
#include "unitherofixture.h"

#include <string>

#include <wx/utils.h>

namespace
{
// Names long enough to make each dialog grow for its record.
sb::Save GrowingSave()
{
    sb::Save s;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"),
               sb::MakeType(1, Repeat("Pz.Kpfw. & Jagdpanzer W ", 255), Repeat("jagdpanzer_", 250) + ".png")};
    s.Types[1].Description = "A tank hunter";
    sb::Unit unit(Repeat("1st Kampfgruppe Wittmann W ", 255), 1);
    unit.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    unit.Heroes = {sb::MakeHero("Adler", "adler.png"), sb::MakeHero("Zeller", "zeller.png")};
    sb::Unit grenadier("Grenadier 12", 0);
    grenadier.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    grenadier.Heroes = {sb::MakeHero("Mayer", "big.png")};
    sb::Side axis;
    axis.List1 = {unit, grenadier};
    s.Sides = {axis};
    return s;
}

class OnScreenDialogs : public UnitHeroTest
{
protected:
    // Lets the window manager frame and show the window: the toolkit's
    // events in turn until the window is on screen and its size has held
    // for a few looks.
    static void Await(wxWindow* w)
    {
        wxSize last;
        int same = 0;
        for (int look = 0; look < 200 && same < 5; ++look)
        {
            RunPending();
            wxMilliSleep(5);
            const wxSize now = w->GetClientSize();
            same = w->IsShownOnScreen() && now == last ? same + 1 : 0;
            last = now;
        }
    }
};
}

TEST_F(OnScreenDialogs, TheFirstOpeningIsAsLargeAsTheSecond)
{
    const struct
    {
        const char* Name;
        int Dialog;        // 0 type, 1 unit, 2 hero
        size_t Record;     // the type, or the Axis unit whose first hero is shown
    } cases[] = {
        {"type of long names", 0, 1}, {"type", 0, 0},
        {"unit of a long type", 1, 0}, {"unit", 1, 1},
        {"hero of a long unit", 2, 0}, {"hero", 2, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        wxLogNull noPictures;   // the type pictures are not in the folder
        MakeFrame();
        LoadSave(GrowingSave());
        CAttrDialog* const dialogs[] = {Frame->PTypeDialog, Frame->PUnitDialog, Frame->PHeroDialog};
        CAttrDialog* d = dialogs[c.Dialog];
        ASSERT_FALSE(d->IsShown());
        const auto show = [&] {
            if (c.Dialog == 0)
                ShowType(c.Record);
            else if (c.Dialog == 1)
                Activate(Frame->PUnitListCtrl, IndexOf(Frame->PUnitListCtrl, Built.Sides[0].Units[c.Record].Name));
            else
                Activate(Frame->PHeroListCtrl,
                         IndexOf(Frame->PHeroListCtrl, Built.Sides[0].Units[c.Record].Heroes[0].Name));
            Await(d);
        };
        show();
        ASSERT_TRUE(d->IsShown());
        const wxSize first = d->GetClientSize();
        const wxSize needed = d->GetSizer()->GetMinSize();
        EXPECT_GE(first.x, needed.x);
        EXPECT_GE(first.y, needed.y);
        ExpectWhole(d);
        show();
        EXPECT_EQ(d->GetClientSize(), first);
    }
}
