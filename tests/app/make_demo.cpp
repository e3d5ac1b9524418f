// Makes the demo: a save file and a game folder with pictures, all made
// here, and the settings entry that points the editor at that folder.
//   irv_make_demo <folder> <settings file>
#include <cstdio>

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/init.h>

#include "savebuilder.h"

namespace sb = savebuilder;

namespace
{
// A picture of w by h in two colours, striped so that a cut shows.
bool Picture(const wxString& path, int w, int h, unsigned char r, unsigned char g, unsigned char b)
{
    wxImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const bool stripe = ((x + y) / 8) % 2 == 0;
            image.SetRGB(x, y, stripe ? r : 255, stripe ? g : 255, stripe ? b : 255);
        }
    return image.SaveFile(path, wxBITMAP_TYPE_PNG);
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: irv_make_demo <folder> <settings file>\n");
        return 2;
    }
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxImage::AddHandler(new wxPNGHandler);

    // Absolute: the editor may start in another folder, and the toolkit puts a
    // relative settings file under the home folder.
    wxFileName rootName = wxFileName::DirName(wxString::FromUTF8(argv[1]));
    rootName.MakeAbsolute();
    const wxString root = rootName.GetPath();
    wxFileName settings(wxString::FromUTF8(argv[2]));
    settings.MakeAbsolute();
    const wxString game = root + "/Ironvale";
    const wxString units = game + "/Graphics/Units";
    const wxString heroes = game + "/UI/Heroes";
    if (!wxFileName::Mkdir(units, 0755, wxPATH_MKDIR_FULL) ||
        !wxFileName::Mkdir(heroes, 0755, wxPATH_MKDIR_FULL))
        return 1;

    // Pictures named as the small save's types and heroes name them.
    const struct
    {
        const char* Folder;
        const char* Name;
        int W, H;
        unsigned char R, G, B;
    } pictures[] = {
        {"units", "inf.png", 100, 80, 90, 110, 60},
        {"units", "pz4.png", 160, 150, 70, 70, 70},   // larger than the picture area
        {"units", "sherman.png", 100, 80, 60, 90, 40},
        {"heroes", "keller.png", 64, 80, 120, 80, 40},
        {"heroes", "adler.png", 64, 80, 40, 80, 120},
        {"heroes", "miller.png", 64, 80, 140, 40, 40},
    };
    for (const auto& p : pictures)
    {
        const wxString folder = wxString(p.Folder) == "units" ? units : heroes;
        if (!Picture(folder + "/" + p.Name, p.W, p.H, p.R, p.G, p.B))
            return 1;
    }

    const sb::Built built = sb::Build(sb::SmallSave());
    const wxString savePath = root + "/demo.irvx";
    FILE* out = std::fopen(savePath.utf8_str(), "wb");
    if (!out || std::fwrite(built.Data.data(), 1, built.Data.size(), out) != built.Data.size() ||
        std::fclose(out) != 0)
        return 1;

    // The editor reads its game folder from its settings file.
    wxFileConfig config("IrvlSE", "Kelbo", settings.GetFullPath(), wxString(),
                        wxCONFIG_USE_LOCAL_FILE);
    config.Write("/MainFolder", game);
    config.Write("/SaveFolder", root);
    // Room for the three lists: the first-start default is narrower.
    config.Write("/MainWindow/w", 640L);
    config.Write("/MainWindow/h", 480L);
    std::printf("%s\n", static_cast<const char*>(savePath.utf8_str()));
    return 0;
}
