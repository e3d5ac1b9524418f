// Makes the demo: a save file and a game folder with pictures, all made
// here, and the settings entry that points the editor at that folder.
//   irv_make_demo <folder> <settings file>
#include <cstdio>
#include <utility>
#include <vector>

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/init.h>

#include "savebuilder.h"

namespace sb = savebuilder;

namespace
{
// A text of the save as the editor shows it: one Latin-1 character a unit.
wxString Latin1(const sb::Text& text)
{
    wxString s;
    for (uint16_t u : text.Units)
        s += wxUniChar(u);
    return s;
}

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

    // A picture for every one that the save names: the looks below for some,
    // one in colours made from its name for the rest.
    const struct
    {
        const char* Name;
        int W, H;
        unsigned char R, G, B;
    } looks[] = {
        {"inf.png", 100, 80, 90, 110, 60},
        {"pz4.png", 160, 150, 70, 70, 70},   // larger than the picture area
        {"sherman.png", 100, 80, 60, 90, 40},
        {"keller.png", 64, 80, 120, 80, 40},
        {"adler.png", 64, 80, 40, 80, 120},
        {"miller.png", 64, 80, 140, 40, 40},
    };
    const sb::Save save = sb::SmallSave();
    std::vector<std::pair<wxString, wxString>> named;   // folder, file
    for (const sb::Type& t : save.Types)
        named.emplace_back(units, Latin1(t.Image));
    for (const sb::Side& side : save.Sides)
        for (const auto* list : {&side.List1, &side.List2})
            for (const sb::Unit& u : *list)
                for (const sb::Hero& h : u.Heroes)
                    named.emplace_back(heroes, Latin1(h.Image));
    for (const auto& [folder, file] : named)
    {
        if (file.empty())
            continue;
        int w = folder == heroes ? 64 : 100, h = 80;
        unsigned rgb[3] = {0, 0, 0};
        for (size_t i = 0; i < file.length(); ++i)
            rgb[i % 3] = rgb[i % 3] * 31 + unsigned(file[i].GetValue());
        for (unsigned& c : rgb)
            c = 40 + c % 120;
        for (const auto& look : looks)
            if (file == look.Name)
            {
                w = look.W;
                h = look.H;
                rgb[0] = look.R;
                rgb[1] = look.G;
                rgb[2] = look.B;
            }
        if (!Picture(folder + "/" + file, w, h, static_cast<unsigned char>(rgb[0]),
                     static_cast<unsigned char>(rgb[1]), static_cast<unsigned char>(rgb[2])))
            return 1;
    }

    const sb::Built built = sb::Build(save);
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
