// A save cut at every byte: each walk that needs a byte past the cut fails,
// lists only records that lie wholly before it, and reads nothing beyond it
// (the buffer is exactly the cut's size, so the sanitizers would see a read).
#include <gtest/gtest.h>

#include "asserts.h"
#include "irvlse.h"
#include "memlister.h"

namespace sb = savebuilder;

namespace
{
TEST(Truncation, EveryCutFailsTheWalksThatReachIt)
{
    const sb::Built full = sb::Build(sb::SmallSave());
    ASSERT_EQ(full.Sides.size(), 2u);
    const uint32_t typesEnd = full.Types.back().End;
    AssertCatcher asserts;   // failed bounds are expected here

    for (uint32_t cut = 0; cut < full.Data.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        const sb::Bytes bytes(full.Data.begin(), full.Data.begin() + cut);
        CBuffer buffer;
        LoadBytes(buffer, bytes);
        MemLister lists;
        CWalker walker(buffer, lists);

        // A walk ends on a byte of the file: its last record must end before
        // the cut. A table whose first name is whole is found, and then
        // fails its walk.
        const bool found = cut >= TypeTableFoundFrom(full);
        EXPECT_EQ(walker.LoadTypes(), cut > typesEnd ? 0 : found ? -1 : 1);
        for (const MemEntry& e : lists.Types)
            EXPECT_LT(e.Ofs, cut);
        for (size_t i = 0; i < lists.Types.size(); ++i)
            EXPECT_LT(full.Types[i].End, cut);

        for (const char* side : {"Axis", "Allied"})
        {
            lists.Clear();
            const size_t s = std::string(side) == "Axis" ? 0 : 1;
            const uint32_t sideEnd = full.Sides[s].Units.back().End;
            const int result = walker.LoadSide(side);
            if (cut > sideEnd)
                EXPECT_EQ(result, 0) << side;
            else
                EXPECT_NE(result, 0) << side;
            // Whatever was listed lies wholly before the cut.
            for (size_t i = 0; i < lists.Units.size(); ++i)
            {
                EXPECT_EQ(lists.Units[i].Ofs, full.Sides[s].Units[i].Name) << side;
                EXPECT_LT(full.Sides[s].Units[i].End, cut) << side;
            }
            for (const MemEntry& h : lists.Heroes)
                EXPECT_LT(h.Ofs, cut) << side;
        }
    }
}
}
