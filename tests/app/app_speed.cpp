// Time from OpenFile to the sorted, counted lists for a large builder-made
// save, beside the model's walk alone on the same bytes. Run by hand:
//   xvfb-run -a build/tests/app/app_speed
#include "appfixture.h"

#include <chrono>
#include <cstdio>

#include "memlister.h"

namespace
{
// Lists nothing: what is left is the walk itself.
class CountLister : public CLister
{
public:
    long ListType(const char*, uint32_t) override { return Count++; }
    long ListUnit(const char*, uint32_t) override { return Count++; }
    long ListHero(const char*, uint32_t) override { return Count++; }
    long Count = 0;
};

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}

using Speed = FrameTest;

TEST_F(Speed, OpenLargeSave)
{
    struct Size
    {
        uint32_t Types, Units, Heroes;
    };
    const Size sizes[] = {{500, 5000, 10000}, {1000, 10000, 20000}, {2000, 20000, 40000}};
    for (const Size& n : sizes)
    {
        const sb::Built built = sb::Build(sb::LargeSave(n.Types, n.Units, n.Heroes));
        const wxString path = WriteSave(built, "large.irvx");

        double open = 1e9, walk = 1e9, sideSwitch = 1e9;
        for (int run = 0; run < 3; ++run)
        {
            auto start = std::chrono::steady_clock::now();
            ASSERT_FALSE(Open(path));
            open = std::min(open, Seconds(start));

            Frame->PSideRadioBox->SetSelection(1);
            wxCommandEvent side(wxEVT_RADIOBOX, Id_Side);
            side.SetInt(1);
            start = std::chrono::steady_clock::now();
            Frame->OnSideSelected(side);
            sideSwitch = std::min(sideSwitch, Seconds(start));

            // The model alone: read the file, walk the types and the Axis side.
            CBuffer buffer;
            CountLister lists;
            CWalker walker(buffer, lists);
            start = std::chrono::steady_clock::now();
            const sb::Bytes bytes = ReadFileBytes(path);
            LoadBytes(buffer, bytes);
            ASSERT_EQ(walker.LoadTypes(), 0);
            ASSERT_EQ(walker.LoadSide("Axis"), 0);
            walk = std::min(walk, Seconds(start));
        }
        EXPECT_EQ(Text(Frame->PTypeStaticText->GetLabel()), "Types:" + std::to_string(n.Types));
        std::printf("%u types, %u units, %u heroes (%zu bytes): OpenFile to sorted lists %.3f s, "
                    "switch to Allied %.3f s, model walk alone %.3f s\n",
                    n.Types, n.Units, n.Heroes, built.Data.size(), open, sideSwitch, walk);
    }
}
