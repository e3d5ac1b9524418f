// Places fitted to the work areas of several displays, given as rectangles:
// a place inside the areas taken together stays as it is, one partly off
// them all goes whole onto the display under its centre. Built with the
// undefined-behaviour sanitizer: places from the settings may lie at the
// ends of an int.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/sstream.h>

#include "screenfit.h"

namespace
{
// Prints a rectangle as "x,y wxh", so a failing comparison shows both places as text; for example
// wxRect(10, 20, 600, 400) prints as "10,20 600x400".
std::string Describe(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Two 1024 x 768 displays side by side. Right starts at x 1024, where Left ends.
const wxRect Left(0, 0, 1024, 768), Right(1024, 0, 1024, 768);
}

// Most rows are worked out from the display under the place's centre. In "spread and below both",
// the bottom edge 1000 lies below both displays' 768 and the centre x 1100 lies on Right, so the
// place moves to x 1024 and y 768 - 400 = 368. In "over a task bar", Left's area ends at 740, so
// the 60-high place moves up from 700 to 680. Negative sizes come back as 0, and an empty display
// list keeps the place.
TEST(FitToWorkAreas, APlaceInsideTheAreasTakenTogetherIsKept)
{
    const std::vector<wxRect> sideBySide{Left, Right};
    const std::vector<wxRect> uneven{Left, wxRect(1024, 0, 1280, 1024)};
    const std::vector<wxRect> gap{wxRect(0, 0, 1000, 768), wxRect(1100, 0, 1000, 768)};
    const std::vector<wxRect> taskBar{wxRect(0, 0, 1024, 740), Right};
    const std::vector<wxRect> stacked{Left, wxRect(0, 768, 1024, 768)};
    const struct
    {
        const char* Name;
        std::vector<wxRect> Areas;
        wxRect Wanted;
        wxRect Fitted;
    } cases[] = {
        {"on the left", sideBySide, wxRect(10, 20, 600, 400), wxRect(10, 20, 600, 400)},
        {"on the right", sideBySide, wxRect(1100, 20, 600, 400), wxRect(1100, 20, 600, 400)},
        {"spread over both", sideBySide, wxRect(800, 100, 600, 400), wxRect(800, 100, 600, 400)},
        {"filling both", sideBySide, wxRect(0, 0, 2048, 768), wxRect(0, 0, 2048, 768)},
        {"spread and below both", sideBySide, wxRect(800, 600, 600, 400), wxRect(1024, 368, 600, 400)},
        {"wider than both", sideBySide, wxRect(0, 0, 3000, 500), wxRect(1024, 0, 1024, 500)},
        {"left of both", sideBySide, wxRect(-500, 10, 600, 400), wxRect(0, 10, 600, 400)},
        {"into the taller one's height", uneven, wxRect(900, 700, 400, 200), wxRect(1024, 700, 400, 200)},
        {"on the taller one alone", uneven, wxRect(1100, 700, 400, 300), wxRect(1100, 700, 400, 300)},
        {"over the gap", gap, wxRect(900, 0, 300, 300), wxRect(1100, 0, 300, 300)},
        {"over a task bar", taskBar, wxRect(100, 700, 300, 60), wxRect(100, 680, 300, 60)},
        {"beside a task bar", taskBar, wxRect(1100, 700, 300, 60), wxRect(1100, 700, 300, 60)},
        {"over both stacked", stacked, wxRect(10, 600, 300, 400), wxRect(10, 600, 300, 400)},
        {"no size inside", sideBySide, wxRect(50, 60, -5, -7), wxRect(50, 60, 0, 0)},
        {"no displays", {}, wxRect(5, 6, -1, 8), wxRect(5, 6, 0, 8)},
        {"at the ends of an int", sideBySide, wxRect(INT_MAX, INT_MIN, INT_MAX, INT_MAX), Right},
    };
    // SCOPED_TRACE puts the row's name on any failure inside the loop.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Describe(FitToWorkArea(c.Wanted, c.Areas)), Describe(c.Fitted));
    }
}

// A place with its centre at x 900 + 100 = 1000 lies on Left. One with its centre at 950 + 100 =
// 1050 lies on Right. Places over no display go to the nearest one, and this also holds for places
// at the ends of an int.
TEST(FitToWorkAreas, TheDisplayOfAPlaceHoldsItsCentreOrIsTheNearest)
{
    const std::vector<wxRect> areas{Left, Right, wxRect(0, 768, 1024, 768)};
    const struct
    {
        const char* Name;
        wxRect Place;
        wxRect Area;
    } cases[] = {
        {"centre on the left", wxRect(900, 0, 200, 100), Left},
        {"centre on the right", wxRect(950, 0, 200, 100), Right},
        {"centre below", wxRect(10, 700, 100, 200), areas[2]},
        {"far right", wxRect(100000, 10, 10, 10), Right},
        {"far below on the left", wxRect(10, 100000, 10, 10), areas[2]},
        {"beyond the empty corner", wxRect(3000, 3000, 10, 10), Right},
        {"far off both ways", wxRect(INT_MAX, INT_MAX, INT_MAX, INT_MAX), Right},
        {"far off the other ways", wxRect(INT_MIN, INT_MIN, 0, 0), Left},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Describe(WorkAreaOf(c.Place, areas)), Describe(c.Area));
    }
    // With no displays there is no area to return, so the result is an empty rectangle.
    EXPECT_EQ(Describe(WorkAreaOf(wxRect(1, 2, 3, 4), {})), Describe(wxRect()));
}

// The largest place the settings can hold: measuring how far its centre lies
// from each display must not overflow.
TEST(FitToWorkAreas, APlaceStoredAtTheEndsOfAnIntIsFittedOntoTheNearestDisplay)
{
    // The wxFileConfig below is used with the library set up, and the test stops if that fails.
    wxInitializer init;
    ASSERT_TRUE(init.IsOk());
    // This display lies above and to the left of Left, so a place stored at INT_MIN on both axes
    // ends up on it.
    const wxRect areasFirst(-2048, -768, 1024, 768);
    const std::vector<wxRect> areas{areasFirst, Left, wxRect(1024, 768, 1024, 768)};
    const struct
    {
        const char* Name;
        const char* Stored;
        wxRect Fitted;
    } cases[] = {
        {"right and below", "x=2147483647\ny=2147483647\nw=2147483647\nh=2147483647\n",
         wxRect(1024, 768, 1024, 768)},
        {"right", "x=2147483647\ny=0\nw=2147483647\nh=100\n", wxRect(1024, 768, 1024, 100)},
        {"left and above", "x=-2147483648\ny=-2147483648\nw=2147483647\nh=2147483647\n", areasFirst},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The stored keys are read as an ini file under a [MainWindow] group. This is the path a
        // place saved by the program takes back in.
        wxStringInputStream ini("[MainWindow]\n" + wxString(c.Stored));
        wxFileConfig config(ini);
        const wxRect wanted = ReadPlace(&config, "/MainWindow", wxRect(0, 0, 300, 400));
        // Fitting what ReadPlace returned checks the whole path, from the stored text to a place
        // on a display.
        EXPECT_EQ(Describe(FitToWorkArea(wanted, areas)), Describe(c.Fitted));
    }
}
