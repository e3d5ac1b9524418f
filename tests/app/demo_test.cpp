// The demo that scripts/run opens: made by irv_make_demo, it ships a picture
// for every type and hero its save names, and the editor shows each.
#include "appfixture.h"

#include <cstdio>
#include <cstdlib>
#include <set>

#include <wx/fileconf.h>
#include <wx/image.h>

namespace
{
// The pictures a save names, read by the model's walks: the folder under the
// game folder and the file name.
struct TNamed
{
    wxString Folder;
    wxString File;
    bool operator<(const TNamed& o) const { return Folder != o.Folder ? Folder < o.Folder : File < o.File; }
};

wxString TextAt(CBuffer& buffer, uint32_t ofs)
{
    const uint8_t* at = buffer.At(ofs);
    return at ? AnsiToString(TextToAnsi(TTextData::View(at))) : wxString();
}

std::set<TNamed> PicturesNamed(const sb::Bytes& bytes)
{
    std::set<TNamed> named;
    CBuffer buffer;
    LoadBytes(buffer, bytes);
    MemLister lists;
    CWalker walker(buffer, lists);
    EXPECT_EQ(walker.LoadTypes(), 0);
    for (size_t i = 0; i < lists.Types.size(); ++i)
    {
        TTypeAttr type;
        buffer.SetOfs(lists.Types[i].Ofs);
        EXPECT_TRUE(walker.ParseType(&type, long(i)));
        named.insert({"Graphics/Units", TextAt(buffer, type.OfsImageName)});
    }
    for (const char* side : {"Axis", "Allied"})
    {
        lists.Clear();
        EXPECT_EQ(walker.LoadSide(side), 0) << side;
        EXPECT_FALSE(lists.Heroes.empty()) << side;
        for (size_t i = 0; i < lists.Heroes.size(); ++i)
        {
            // An owner with an entry: the hero is read, not listed again.
            TUnitAttr owner;
            owner.Item = 0;
            THeroAttr hero;
            buffer.SetOfs(lists.Heroes[i].Ofs);
            EXPECT_TRUE(walker.ParseHero(owner, &hero, long(i)));
            named.insert({"UI/Heroes", TextAt(buffer, hero.OfsImageName)});
        }
    }
    // A record without a picture names none.
    named.erase({"Graphics/Units", wxString()});
    named.erase({"UI/Heroes", wxString()});
    return named;
}

class Demo : public FrameTest
{
protected:
    // Runs irv_make_demo into a folder of the temp folder; false when it failed.
    bool MakeDemo()
    {
        Root = Dir / "demo";
        Settings = Dir / "irvlse_demo.ini";
        const std::string cmd = "timeout 60 '" IRV_MAKE_DEMO "' '" + Text(Root) + "' '" + Text(Settings) +
                                "' >/dev/null 2>&1";
        return std::system(cmd.c_str()) == 0;
    }
    wxString Root, Settings;
};

TEST_F(Demo, ShipsAPictureForEveryOneItsSaveNames)
{
    ASSERT_TRUE(MakeDemo());
    const sb::Bytes bytes = ReadFileBytes(Root + "/demo.irvx");
    ASSERT_FALSE(bytes.empty());
    const std::set<TNamed> named = PicturesNamed(bytes);
    // Types and heroes of both sides name pictures.
    EXPECT_GE(named.size(), 10u);

    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    const wxString game = Root + "/Ironvale";
    for (const TNamed& n : named)
    {
        const wxString path = game + "/" + n.Folder + "/" + n.File;
        SCOPED_TRACE(Text(path));
        ASSERT_TRUE(wxFileExists(path));
        wxImage image;
        {
            wxLogNull quiet;
            EXPECT_TRUE(image.LoadFile(path, wxBITMAP_TYPE_PNG));
        }
        EXPECT_TRUE(image.IsOk());
    }

    // The settings point the editor at that game folder.
    wxFileConfig config("IrvlSE", "Kelbo", Settings, wxString(), wxCONFIG_USE_LOCAL_FILE);
    EXPECT_EQ(Text(config.Read("/MainFolder", wxString())), Text(game));
}

// What a newcomer does first: every type and hero of both sides opened in the
// editor on the demo shows its picture and no load error.
TEST_F(Demo, TheEditorShowsEveryPictureOfTheDemo)
{
    ASSERT_TRUE(MakeDemo());
    // As the application's start-up does.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    (*App)->MainFolder = Root + "/Ironvale";
    MakeFrame();
    ASSERT_FALSE(Open(Root + "/demo.irvx"));
    int shown = 0;
    const auto showAll = [&](wxListCtrl* list, CPictureDialog* d, const wxString& folder) {
        for (long i = 0; i < list->GetItemCount(); ++i)
        {
            SCOPED_TRACE(Text(list->GetItemText(i)));
            Frame->SetStatusText(wxString());
            Activate(list, i);
            EXPECT_NE(Status(), "Image file load error.");
            if (d->ImageName.empty())
                continue;
            EXPECT_TRUE(wxFileExists(folder + "/" + d->ImageName));
            ASSERT_TRUE(d->PStaticBitmap);
            EXPECT_TRUE(d->PStaticBitmap->GetBitmap().IsOk());
            ++shown;
        }
    };
    showAll(Frame->PTypeListCtrl, Frame->PTypeDialog, Root + "/Ironvale/Graphics/Units");
    for (int side : {0, 1})
    {
        ChooseSide(Frame, side);
        showAll(Frame->PHeroListCtrl, Frame->PHeroDialog, Root + "/Ironvale/UI/Heroes");
    }
    EXPECT_GE(shown, 10);
}
}
