// Writes the fuzz target's seed saves, all made by the save builder.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "savebuilder.h"

namespace sb = savebuilder;

namespace
{
void Write(const std::filesystem::path& dir, const std::string& name, const sb::Save& save)
{
    const sb::Bytes bytes = sb::Build(save).Data;
    std::ofstream out(dir / (name + ".irvx"), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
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
    return 0;
}
