// Writes the fuzz targets' seeds, all made by the save builder: saves for the
// walks, and for the edits scripts of edits in front of saves (editscript.h).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editscript.h"
#include "savebuilder.h"

namespace sb = savebuilder;

namespace
{
using namespace editscript;

void WriteBytes(const std::filesystem::path& path, const sb::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out)
    {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}

void Write(const std::filesystem::path& dir, const std::string& name, const sb::Save& save)
{
    WriteBytes(dir / (name + ".irvx"), sb::Build(save).Data);
}

// ---- Edit scripts ----------------------------------------------------------

void WriteScript(const std::filesystem::path& dir, const std::string& name, const std::vector<Step>& steps,
                 const sb::Save& save)
{
    sb::Bytes out = Script(steps);
    if (StepCount(out[0]) != steps.size())
    {
        std::fprintf(stderr, "%s: more than %zu steps\n", name.c_str(), MaxSteps);
        std::exit(1);
    }
    sb::Append(out, sb::Build(save).Data);
    WriteBytes(dir / (name + ".edits"), out);
}

// SmallSave in file order: types "Wehrmacht Inf", "Panzer IV", "Sherman",
// "Unit 10", "Unit 9"; Axis units "Kampfgruppe 7" (heroes Keller, Adler),
// "Grenadier 12", "Grenadier 9", "Panzer Reserve" (Mueller, Becker, Vogel);
// Allied units "1st Armored", "Rangers" (Miller, Carter, Brooks), "Unit 10"
// (Hayes, Dunn), "Paratroops".
void WriteEditSeeds(const std::filesystem::path& dir, const sb::Save& small)
{
    // Type names, descriptions and series about the 255-character limit,
    // twice through the same record, then its id.
    WriteScript(dir, "types",
                {{ShowType, 1},
                 {ApplyType, 0, 0, {Made(300, 26, 'A'), Made(255, 1, 'd'), None, Shown}, {48, 5, 99, 1}},
                 {ShowUnit, 3},
                 {ApplyType, 0, 0, {Made(256, 3, '\xE0'), Shown, OneChanged(2, 'x'), Made(0, 1, 'a')}},
                 {ApplyType, 0, 0, {Made(255, 7, 'Z'), Made(511, 2, ' '), Made(1, 1, '1'), Shown}, {}, 1},
                 {ShowType, 0},
                 {ApplyType, 0, 0, {Shown, Shown, Shown, Shown}, {92, 1, 96, 1}}},
                small);

    // Heroes on the last unit of the file, then through a unit the unit
    // dialog no longer shows.
    WriteScript(dir, "create",
                {{StartHero, 3},
                 {ApplyHero, 0, 0, {Made(3, 3, 'R'), Made(5, 5, 'r')}, {0, 1, 23, 0x80}},
                 {ApplyHero, 0, 0, {Made(511, 31, 'a'), None}, {4, 2}},
                 {StartHero, 3},
                 {ApplyHero, 0, 0, {Made(7, 7, 'Z'), Made(9, 9, 'z')}},
                 {DeleteHero, 0, 1},
                 {StartHero, 0},
                 {ShowUnit, 1},
                 {ApplyHero, 0, 0, {Made(255, 1, 'x'), Made(12, 12, 'A')}},
                 {ApplyUnit, 0, 0, {Made(20, 20, 'G')}},
                 {ShowUnit, 0},
                 {ApplyUnit, 0, 0, {Made(2, 2, 'K')}, {12, 3, 35, 1}}},
                small);

    // Heroes that were in the file, the unit dialog showing their unit or not.
    WriteScript(dir, "delete",
                {{ShowUnit, 3},
                 {DeleteHero, 4},
                 {DeleteHero, 0},
                 {ShowHero, 1},
                 {ApplyHero, 0, 0, {OneChanged(0, 'b'), Made(256, 4, 'i')}, {20, 7}},
                 {DeleteHero, 0, 1},
                 {ShowUnit, 0},
                 {DeleteHero, 0},
                 {ApplyUnit, 0, 0, {Made(40, 10, 'K')}, {12, 1}}},
                small);

    // The Allied side: its last unit, renames, and back.
    WriteScript(dir, "allied",
                {{Side, 0, 1},
                 {ShowType, 2},
                 {StartHero, 3},
                 {ApplyHero, 0, 0, {Made(4, 4, 'P'), Made(6, 6, 'p')}},
                 {ShowUnit, 3},
                 {ApplyUnit, 0, 0, {Made(511, 9, 'U')}, {200, 9}},
                 {ShowHero, 2},
                 {ApplyHero, 0, 0, {OneChanged(1, 'Q'), None}},
                 {ShowUnit, 1},
                 {ApplyUnit, 0, 0, {Shown}},
                 {Side, 0, 0},
                 {ApplyType, 0, 0, {Made(10, 10, 'S'), None, None, None}}},
                small);

    sb::Save odd = small;
    odd.Before = sb::Zeros(3);
    WriteScript(dir, "odd",
                {{ShowType, 4},
                 {ApplyType, 0, 0, {Made(11, 11, 'o'), None, Made(0, 1, 'a'), None}},
                 {StartHero, 2},
                 {ApplyHero, 0, 0, {Made(1, 1, 'O'), Made(1, 1, 'o')}},
                 {DeleteHero, 2}},
                odd);

    const sb::Save large = sb::LargeSave(20, 60, 90);
    // Axis: units 1-30 in file order, the last 29; heroes of each unit after it.
    WriteScript(dir, "large",
                {{ShowType, 0},
                 {ApplyType, 0, 0, {Made(255, 13, 'W'), None, None, None}},
                 {StartHero, 29},
                 {ApplyHero, 0, 0, {Made(30, 5, 'H'), Made(3, 3, 'h')}},
                 {ShowUnit, 29},
                 {DeleteHero, 5},
                 {ApplyUnit, 0, 0, {Made(100, 10, 'u')}},
                 {ShowHero, 0},
                 {ApplyHero, 0, 0, {None, Made(64, 8, 'i')}},
                 {Side, 0, 1},
                 {StartHero, 29},
                 {ApplyHero, 0, 0, {Made(2, 2, 'A'), Made(2, 2, 'a')}}},
                large);
}
}

// Records that overlap: the Axis side inside the last type's image name. The
// type's apply of a shorter image name takes the side's records apart; every
// later edit through them must be refused.
void WriteOverlapSeeds(const std::filesystem::path& dir)
{
    const sb::Save nested = sb::SideInsideAnImage().Outer;
    const Step cutTheSide = {ApplyType, 0, 0, {Made(40, 40, 'N'), Made(200, 9, 'd'), Made(30, 3, 's'), Made(5, 5, 'x')}};
    WriteScript(dir, "overlap",
                {{ShowUnit, 0},
                 {ShowHero, 1},
                 {ShowType, 4},
                 cutTheSide,
                 {ApplyUnit, 0, 0, {Made(9, 9, 'U')}, {35, 1}},
                 {ApplyHero, 0, 0, {Made(3, 3, 'H'), None}, {0, 1}},
                 {DeleteHero, 0, 1},
                 {ShowUnit, 3},
                 {DeleteHero, 0}},
                nested);
    WriteScript(dir, "overlap_create",
                {{StartHero, 3},
                 {ShowType, 4},
                 cutTheSide,
                 {ApplyHero, 0, 0, {Made(4, 4, 'C'), Made(5, 5, 'c')}},
                 {Side, 0, 1},
                 {StartHero, 0},
                 {ApplyHero, 0, 0, {Made(4, 4, 'A'), Made(5, 5, 'a')}}},
                nested);
    // Before the cut, the records inside the image take edits.
    WriteScript(dir, "overlap_whole",
                {{StartHero, 0},
                 {ApplyHero, 0, 0, {Made(6, 6, 'W'), Made(6, 6, 'w')}},
                 {ShowHero, 0},
                 {DeleteHero, 0, 1},
                 {ShowType, 4},
                 {ApplyType, 0, 0, {Made(20, 20, 'L'), None, None, None}}},
                nested);
}

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 4)
    {
        std::fprintf(stderr, "usage: %s WALK_DIR [EDIT_DIR [OVERLAP_DIR]]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);

    const sb::Save small = sb::SmallSave();
    Write(dir, "small", small);

    sb::Save odd = small;
    odd.Before = sb::Zeros(3);
    Write(dir, "odd", odd);

    sb::Save allies = small;
    for (sb::Side& side : allies.Sides)
        if (side.Name.Units == sb::Text("Allied").Units)
            side.Name = "Allies";
    Write(dir, "allies", allies);

    sb::Save filler = small;
    for (sb::Side& side : filler.Sides)
        side.FillerWords = 3;
    Write(dir, "filler", filler);

    sb::Save counts = small;
    counts.TypeCountOverride = 1000;
    counts.Sides[0].Count2Override = 77;
    Write(dir, "counts", counts);

    sb::Save strange = small;
    strange.Types[1].Description = sb::Text::FromUnits({0x01, 0x0101});
    strange.Sides[0].List1[0].Second = sb::Text::FromUnits({0x1F}, 3);
    Write(dir, "strange", strange);

    Write(dir, "large", sb::LargeSave(20, 60, 90));

    if (argc >= 3)
    {
        const std::filesystem::path edits = argv[2];
        std::filesystem::create_directories(edits);
        WriteEditSeeds(edits, small);
    }
    if (argc == 4)
    {
        const std::filesystem::path overlaps = argv[3];
        std::filesystem::create_directories(overlaps);
        WriteOverlapSeeds(overlaps);
    }
    return 0;
}
