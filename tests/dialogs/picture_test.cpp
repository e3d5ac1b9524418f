// The type picture and the image button: the top-left cut, load errors in
// the status bar, choosing a file, a main window without a game folder, and
// pictures read only from regular files and decoded only when their size
// and contents bound the toolkit's work, in both dialogs.
#include "dialogfixture.h"
#include "filefixture.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include <wx/display.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/imagxpm.h>
#include <wx/mstream.h>

#include "picturebytes.h"
#include "picturefile.h"
#include "platform.h"

namespace
{
sb::Save PictureSave()
{
    sb::Save s;
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"), sb::MakeType(5, "Tiger", "tiger.png"),
               sb::MakeType(7, "Sherman", "sherman.png"), sb::MakeType(9, "Ghost", "missing.png"),
               sb::MakeType(10, "Broken", "broken.png"), sb::MakeType(11, "Blank", ""),
               sb::MakeType(12, "Odd", "odd.png")};
    return s;
}

enum TypeIndex : size_t { Wehrmacht, Tiger, Sherman, Ghost, Broken, Blank, Odd };
}

class Pictures : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        Units = UseGameFolder();
        D = Frame->PTypeDialog;
        LoadSave(PictureSave());
    }
    // What the picture control shows: its size, or (0, 0) for an empty bitmap.
    wxSize Shown() const
    {
        const wxBitmap b = D->PStaticBitmap->GetBitmap();
        return b.IsOk() ? b.GetSize() : wxSize();
    }

    wxString Units;
    CTypeDialog* D = nullptr;
};

TEST_F(Pictures, TheTopLeftCornerOrTheWholeSmallerPicture)
{
    const struct
    {
        size_t Type;
        wxSize Size;
        bool Error;
    } cases[] = {
        {Tiger, wxSize(125, 135), false},   // 200 x 300
        {Sherman, wxSize(100, 80), false},  // smaller: shown whole
        {Odd, wxSize(125, 135), false},     // exactly the size
        {Blank, wxSize(), false},           // no name: empty, no message
        {Ghost, wxSize(), true},            // no such file
        {Broken, wxSize(), true},           // not a picture
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Type);
        Frame->SetStatusText("before");
        ShowType(c.Type);
        EXPECT_EQ(Shown(), c.Size);
        EXPECT_EQ(Status(), c.Error ? "Image file load error." : "before");
        // The control keeps its place whatever it shows.
        EXPECT_EQ(D->PStaticBitmap->GetSize(), wxSize(125, 135));
    }

    // The cut is the top-left corner, pixel for pixel.
    ShowType(Tiger);
    const wxImage shown = D->PStaticBitmap->GetBitmap().ConvertToImage();
    for (const wxPoint p : {wxPoint(0, 0), wxPoint(124, 0), wxPoint(0, 134), wxPoint(124, 134)})
    {
        EXPECT_EQ(shown.GetRed(p.x, p.y), p.x) << p.x << "," << p.y;
        EXPECT_EQ(shown.GetGreen(p.x, p.y), p.y) << p.x << "," << p.y;
    }

    // A load error stays in the status bar after a later good load.
    ShowType(Ghost);
    ShowType(Sherman);
    EXPECT_EQ(Status(), "Image file load error.");
}

TEST_F(Pictures, TheImageButtonChoosesAFileByItsName)
{
    const wxString other = Dir / "other";
    ASSERT_TRUE(wxFileName::Mkdir(other, 0755, wxPATH_MKDIR_FULL));
    WritePicture(other + "/sherman.png", 30, 30);
    WritePicture(other + "/elsewhere.png", 30, 30);
    ShowType(Tiger);
    D->PNameTextCtrl->SetValue("Tiger II");   // the caption takes the typed text
    Click(D->PResetButton);

    // Cancel, and the file already named: nothing changes.
    const wxString same = Units + "/tiger.png";
    for (const wxString& answer : {wxString(), same})
    {
        SCOPED_TRACE(Text(answer));
        wxTEST_DIALOG(Click(D->PImageButton),
                      ExpectFile("Select an image file for Tiger", answer)
                          .Showing(ImageWildcard)
                          .OpensIn(Units, "tiger.png"));
        EXPECT_EQ(Text(D->ImageName), "tiger.png");
        EXPECT_EQ(Text(D->PImageButton->GetLabel()), "tiger.png");
        EXPECT_FALSE(D->PApplyButton->IsEnabled());
        EXPECT_FALSE(D->PResetButton->IsEnabled());
        EXPECT_EQ(Shown(), wxSize(125, 135));
    }

    // A file of another folder is kept by its name and looked for in the
    // standard folder.
    ChooseImage(D, other, "sherman.png");
    EXPECT_EQ(Text(D->ImageName), "sherman.png");
    EXPECT_EQ(Shown(), wxSize(100, 80));
    EXPECT_TRUE(D->PApplyButton->IsEnabled());
    EXPECT_TRUE(D->PResetButton->IsEnabled());

    Frame->SetStatusText("before");
    wxTEST_DIALOG(Click(D->PImageButton),
                  ExpectFile("Select an image file for Tiger", other + "/elsewhere.png")
                      .Showing(ImageWildcard)
                      .OpensIn(Units, "sherman.png"));
    EXPECT_EQ(Text(D->PImageButton->GetLabel()), "elsewhere.png");
    EXPECT_EQ(Shown(), wxSize());
    EXPECT_EQ(Status(), "Image file load error.");

    // Apply takes the name the button shows.
    Apply(D);
    EXPECT_EQ(Text(D->ImageName), "elsewhere.png");
}

TEST_F(Pictures, AnImageNameIsShownAndTakenBackAsItIs)
{
    // Characters the toolkit reads as mnemonics on a label.
    ShowType(Tiger);
    D->ImageName = "M3 Lee & Grant_2.png";
    D->LoadImage();
    EXPECT_EQ(Text(D->PImageButton->GetLabelText()), "M3 Lee & Grant_2.png");
    EXPECT_EQ(Status(), "Image file load error.");
    D->PApplyButton->Enable();   // as a chosen file does
    Apply(D);
    EXPECT_EQ(Text(D->ImageName), "M3 Lee & Grant_2.png");
    EXPECT_EQ(Status(), "Type attributes changed");
}

// The fixture's main window has no game folder.
using NoGameFolder = DialogTest;

TEST_F(NoGameFolder, NoPictureControlButTheImageNameWorks)
{
    CTypeDialog* d = Frame->PTypeDialog;
    EXPECT_EQ(d->PStaticBitmap, nullptr);
    EXPECT_EQ(d->PUnitListCtrl->GetContainingSizer()->GetContainingWindow(), d->PArea);
    // The units row holds the units column alone.
    wxSizer* column = d->PUnitListCtrl->GetContainingSizer();
    wxSizer* row = nullptr;
    for (wxSizerItem* inner : d->PArea->GetSizer()->GetChildren())
        if (inner->IsSizer() && inner->GetSizer()->GetItem(column))
            row = inner->GetSizer();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetItemCount(), 1u);

    LoadSave(PictureSave());
    Frame->SetStatusText("before");
    ShowType(Ghost);
    EXPECT_EQ(Text(d->PImageButton->GetLabel()), "missing.png");
    EXPECT_EQ(Status(), "before");

    const wxString file = Dir / "chosen.png";
    WritePicture(file, 10, 10);
    ChooseImage(d, Dir.Path(), "chosen.png");
    EXPECT_TRUE(d->PApplyButton->IsEnabled());
    Apply(d);
    EXPECT_EQ(Text(d->ImageName), "chosen.png");
}

// A picture is read only from a regular file, and a file that is no
// picture, or none at all, is reported at once as a load error in both
// dialogs.
class PictureFiles : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        UseGameFolder();
        Folders[0] = Dir / "Ironvale/Graphics/Units";
        Folders[1] = Dir / "Ironvale/UI/Heroes";
        WritePicture(Dir / "fine.png", 30, 40);
        // A picture with zeros after its end, which the reader ignores.
        for (const auto& [name, length] : {std::pair<const char*, uint64_t>{"atlimit.png", Max},
                                           {"overlimit.png", Max + 1}})
        {
            WritePicture(Dir / name, 30, 40);
            ASSERT_EQ(truncate((Dir / name).fn_str(), off_t(length)), 0);
        }
    }

    // Opens a save of a type and a hero whose image name is `name`.
    void LoadNamed(const wxString& name)
    {
        sb::Save s;
        s.Types = {sb::MakeType(0, "Wehrmacht Inf", Text(name))};
        sb::Unit unit("Kampfgruppe", 0);
        unit.Heroes = {sb::MakeHero("Zeller", Text(name))};
        sb::Side axis;
        axis.List1 = {unit};
        s.Sides = {axis};
        LoadSave(s);
    }
    // The type and then the hero shown as the user opens them: the picture
    // each dialog then shows, and the status text.
    struct Seen
    {
        wxSize Type, Hero;
        std::string TypeStatus, HeroStatus;
    };
    Seen ShowBoth()
    {
        Seen seen;
        CTypeDialog* t = Frame->PTypeDialog;
        CHeroDialog* h = Frame->PHeroDialog;
        {
            HangGuard guard(2);
            Frame->SetStatusText("before");
            Activate(Frame->PTypeListCtrl, 0);
            EXPECT_TRUE(t->IsShown());
            seen.Type = ShownIn(t);
            seen.TypeStatus = Status();
            Frame->SetStatusText("before");
            Activate(Frame->PHeroListCtrl, IndexOf(Frame->PHeroListCtrl, Built.Sides[0].Units[0].Heroes[0].Name));
            EXPECT_TRUE(h->IsShown());
            seen.Hero = ShownIn(h);
            seen.HeroStatus = Status();
        }
        EXPECT_EQ(t->PImageButton->GetLabel(), h->PImageButton->GetLabel());
        return seen;
    }
    static wxSize ShownIn(CPictureDialog* d)
    {
        const wxBitmap b = d->PStaticBitmap->GetBitmap();
        return b.IsOk() ? b.GetSize() : wxSize();
    }

    static constexpr uint64_t Max = CPictureDialog::MaxPictureBytes;
    // The two dialogs' picture folders, each three below the temp folder.
    wxString Folders[2];
};

TEST_F(PictureFiles, OnlyARegularFileIsRead)
{
    chmod(Dir.Path().fn_str(), 0755);
    const SpecialFiles outside(Dir.Path(), "folder.png");
    ASSERT_TRUE(outside.Made);
    for (const wxString& folder : Folders)
    {
        const SpecialFiles inside(folder, "folder.png");
        ASSERT_TRUE(inside.Made);
        ASSERT_EQ(symlink("fifo.irvx", (folder + "/fifolink.png").fn_str()), 0);
    }
    // Up from the picture folders to the root, and on to a device.
    wxString root;
    for (size_t i = 0, n = size_t(std::count(Folders[1].begin(), Folders[1].end(), '/')); i < n; ++i)
        root += "../";

    const struct
    {
        wxString Name;
        wxSize Shown;   // (0, 0): nothing, with the load error
    } cases[] = {
        {"../../../fifo.irvx", wxSize()},
        {"fifo.irvx", wxSize()},
        {"fifolink.png", wxSize()},
        {"socket.irvx", wxSize()},
        {"folder.png", wxSize()},
        {"../../../folder.png", wxSize()},
        {root + "dev/null", wxSize()},
        {root + "dev/zero", wxSize()},
        {"../../../fine.png", wxSize(30, 40)},
        {"../../../atlimit.png", wxSize(30, 40)},
        {"../../../overlimit.png", wxSize()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(Text(c.Name));
        LoadNamed(c.Name);
        const Seen seen = ShowBoth();
        EXPECT_EQ(Text(Frame->PTypeDialog->PImageButton->GetLabel()), Text(c.Name));
        const char* status = c.Shown == wxSize() ? "Image file load error." : "before";
        EXPECT_EQ(seen.Type, c.Shown);
        EXPECT_EQ(seen.TypeStatus, status);
        EXPECT_EQ(seen.Hero, c.Shown);
        EXPECT_EQ(seen.HeroStatus, status);
    }
    // The special files are where they were, and of their kind.
    struct stat st;
    ASSERT_EQ(lstat(outside.Fifo.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(PictureFiles, EachFailedStepOfTheReadIsALoadError)
{
    using Step = Platform::EFileStep;
    const struct
    {
        Step Failing;
        unsigned Skip;
    } cases[] = {
        {Step::Open, 0}, {Step::Seek, 0}, {Step::Seek, 1}, {Step::Read, 0}, {Step::Close, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.Failing) << " after " << c.Skip);
        LoadNamed("../../../fine.png");
        // The type's read meets the failure; the hero's reads the same file whole.
        Platform::FailFileStep(c.Failing, c.Skip);
        const Seen seen = ShowBoth();
        EXPECT_FALSE(Platform::FileStepFailurePending()) << "the step was not reached";
        EXPECT_EQ(seen.Type, wxSize());
        EXPECT_EQ(seen.TypeStatus, "Image file load error.");
        EXPECT_EQ(seen.Hero, wxSize(30, 40));
        EXPECT_EQ(seen.HeroStatus, "before");
    }
    Platform::ClearFileStepFailure();
}

namespace
{
// The fixture's Bytes is the save's.
using Pic = picturebytes::Bytes;

// A toolkit handler that counts the pictures it is asked to decode.
template <class Handler>
class Counting : public Handler
{
public:
    explicit Counting(int& count) : Count(count) {}
    bool LoadFile(wxImage* image, wxInputStream& stream, bool verbose, int index) override
    {
        ++Count;
        return Handler::LoadFile(image, stream, verbose, index);
    }

private:
    int& Count;
};

// While it lives, the toolkit's PNG and BMP handlers, and a GIF and an XPM
// one, count the pictures they decode; then the handlers that were there
// come back.
class CountedDecodes
{
public:
    CountedDecodes()
    {
        Swap<wxPNGHandler>(Png);
        Swap<wxBMPHandler>(Bmp);
        Swap<wxGIFHandler>(Gif);
        Swap<wxXPMHandler>(Xpm);
    }
    ~CountedDecodes()
    {
        for (const auto& restore : Restore)
            restore();
    }
    CountedDecodes(const CountedDecodes&) = delete;
    CountedDecodes& operator=(const CountedDecodes&) = delete;

    int All() const { return Png + Bmp + Gif + Xpm; }
    void Clear() { Png = Bmp = Gif = Xpm = 0; }

    int Png = 0, Bmp = 0, Gif = 0, Xpm = 0;

private:
    template <class Handler>
    void Swap(int& count)
    {
        const wxString name = Handler().GetName();
        const bool had = wxImage::FindHandler(name) != nullptr;
        wxImage::RemoveHandler(name);
        wxImage::InsertHandler(new Counting<Handler>(count));
        Restore.push_back([name, had] {
            wxImage::RemoveHandler(name);
            if (had)
                wxImage::AddHandler(new Handler);
        });
    }

    std::vector<std::function<void()>> Restore;
};

// A black picture of w x h as the toolkit writes it in this format.
picturebytes::Bytes Written(int w, int h, wxBitmapType type)
{
    wxImage image(w, h);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type)) << w << " x " << h << " of type " << int(type);
    picturebytes::Bytes b(size_t(out.GetLength()));
    out.CopyTo(b.data(), b.size());
    return b;
}
}

// Pictures whose decoding would take far more than their files, or read
// past the end of their palettes, refused in both dialogs before the
// toolkit decodes anything; pictures up to 4096
// pixels each way still shown, and files the toolkit refuses still its own.
TEST_F(PictureFiles, APictureIsDecodedOnlyWhenItsSizeAndContentsBoundTheWork)
{
    using namespace picturebytes;
    // First: the GIF and XPM handlers are there while the table is made.
    CountedDecodes decodes;
    const uint64_t slack = PngInflateSlack;
    const Pic stop = {0, 1};
    // Pictures the toolkit decodes when asked.
    const Pic gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff,
                     0x2c, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3b};
    const Pic xpm = Str("/* XPM */\nstatic const char *p[] = {\n\"2 2 1 1\",\n\"a c #000000\",\n\"aa\",\n\"aa\"};\n");
    for (const auto& [file, type] : {std::pair(gif, wxBITMAP_TYPE_GIF), std::pair(xpm, wxBITMAP_TYPE_XPM)})
    {
        wxMemoryInputStream in(file.data(), file.size());
        EXPECT_TRUE(wxImage().LoadFile(in, type)) << int(type);
    }
    EXPECT_EQ(decodes.Gif, 1);
    EXPECT_EQ(decodes.Xpm, 1);
    // The side of the hero dialog's room for its picture.
    constexpr int Room = -1;
    const wxSize refused;
    const struct
    {
        const char* Name;
        Pic File;
        wxSize Type, Hero;   // shown; (0, 0): the load error
        bool Decoded;        // handed to the toolkit
    } cases[] = {
        {"1-bit PNG of 26,700 x 26,700", Png(26700, 26700, 1, 0, PngRows(26700, 1, 1)), refused, refused, false},
        {"grey-and-alpha PNG of 26,700 x 26,700", Png(26700, 26700, 8, 4, PngRows(26700, 1, 16)), refused,
         refused, false},
        {"RLE8 BMP of 26,000 x 26,000", Rle8(26000, 26000, stop), refused, refused, false},
        {"core BMP of 30,000 x 30,000", CoreBmp(30000, 30000, Pic(90000, 0)), refused, refused, false},
        {"top-down BMP of 26,000 x 26,000", InfoBmp(26000, -26000, 78000), refused, refused, false},
        {"BMP of height INT_MIN", InfoBmp(1, INT_MIN, 4), refused, refused, false},
        {"PNG of 4,097 x 1", Written(4097, 1, wxBITMAP_TYPE_PNG), refused, refused, false},
        {"PNG of 1 x 4,097", Written(1, 4097, wxBITMAP_TYPE_PNG), refused, refused, false},
        {"BMP of 4,097 x 1", Written(4097, 1, wxBITMAP_TYPE_BMP), refused, refused, false},
        {"BMP of 1 x 4,097", Written(1, 4097, wxBITMAP_TYPE_BMP), refused, refused, false},
        {"top-down BMP of 1 x 4,097", InfoBmp(1, -4097, 4 * 4097), refused, refused, false},
        {"RLE8 BMP whose codes move below its last line", Rle8(4, 4, Pic{0, 2, 0, 4, 1, 7} + stop), refused,
         refused, false},
        {"RLE8 BMP whose absolute run leaves its last line",
         Rle8(4, 1, Pic{0, 255} + Pic(255, 7) + Pic{0} + stop), refused, refused, false},
        {"BMP of 2 colours whose pixel names entry 255", PaletteBmp(8, 0, 2, 2, 1, Pic{1, 255, 0, 0}), refused,
         refused, false},
        {"RLE4 BMP of 3 colours whose run names entry 15", PaletteBmp(4, 2, 3, 2, 1, Pic{2, 0x1f} + stop), refused,
         refused, false},
        {"PNG whose image data inflates more than the slack past its rows", Png(1, 1, 8, 0, 2, slack + 1),
         refused, refused, false},
        {"PNG of 17 zTXt", Png(1, 1, 8, 0, 2, 0, std::vector<Pic>(17, PngZtxt())), refused, refused, false},
        {"GIF", gif, refused, refused, false},
        {"XPM", xpm, refused, refused, false},
        {"JPEG", Pic{0xff, 0xd8, 0xff, 0xe0, 0, 16} + Str("JFIF"), refused, refused, false},
        {"TIFF", Str("II*") + Pic{0, 8, 0, 0, 0}, refused, refused, false},
        {"PNG whose image data is no zlib stream",
         PngSignature() + PngIhdr(3, 2, 8, 0) + PngChunk("IDAT", Pic(100, 0xff)) + PngChunk("IEND", {}), refused,
         refused, true},

        {"PNG of 4,096 x 1", Written(4096, 1, wxBITMAP_TYPE_PNG), wxSize(125, 1), wxSize(Room, 1), true},
        {"PNG of 1 x 4,096", Written(1, 4096, wxBITMAP_TYPE_PNG), wxSize(1, 135), wxSize(1, Room), true},
        {"BMP of 4,096 x 1", Written(4096, 1, wxBITMAP_TYPE_BMP), wxSize(125, 1), wxSize(Room, 1), true},
        {"BMP of 1 x 4,096", Written(1, 4096, wxBITMAP_TYPE_BMP), wxSize(1, 135), wxSize(1, Room), true},
        {"top-down BMP of 1 x 4,096", InfoBmp(1, -4096, 4 * 4096), wxSize(1, 135), wxSize(1, Room), true},
        {"core BMP of 2 x 3", CoreBmp(2, 3, Pic(3 * 8, 0)), wxSize(2, 3), wxSize(2, 3), true},
        {"RLE8 BMP whose codes stay inside", Rle8(4, 2, Pic{4, 1, 0, 0, 0, 4, 1, 2, 3, 4} + stop),
         wxSize(4, 2), wxSize(4, 2), true},
        {"BMP of 2 colours whose pixels name both", PaletteBmp(8, 0, 2, 2, 1, Pic{1, 0, 0, 0}), wxSize(2, 1),
         wxSize(2, 1), true},
        {"PNG whose image data inflates the slack past its rows", Png(1, 1, 8, 0, 2, slack), wxSize(1, 1),
         wxSize(1, 1), true},
        {"interlaced PNG", Png(33, 33, 8, 0, 1153, 0, {}, 1), wxSize(33, 33), wxSize(33, 33), true},
        {"PNG of 16 zTXt", Png(1, 1, 8, 0, 2, 0, std::vector<Pic>(16, PngZtxt())), wxSize(1, 1), wxSize(1, 1), true},
        {"PNG of no width", Png(0, 4, 8, 0, 4), refused, refused, false},
        {"BMP of no height", InfoBmp(4, 0, 0), refused, refused, false},
    };
    EXPECT_EQ(Rle8(26000, 26000, stop).size(), 1080u);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        WriteFileBytes(Dir / "picture.png", c.File);
        LoadNamed("../../../picture.png");
        decodes.Clear();
        const Seen seen = ShowBoth();
        const wxSize room = wxDisplay(Frame->PHeroDialog).GetClientArea().GetSize() / 2;
        const wxSize hero(c.Hero.x == Room ? room.x : c.Hero.x, c.Hero.y == Room ? room.y : c.Hero.y);
        EXPECT_EQ(seen.Type, c.Type);
        EXPECT_EQ(seen.Hero, hero);
        const char* status = c.Type == refused ? "Image file load error." : "before";
        EXPECT_EQ(seen.TypeStatus, status);
        EXPECT_EQ(seen.HeroStatus, status);
        // Each dialog hands the picture to its format's own handler, and
        // nothing else to any.
        const EPictureFormat format = ReadPictureHeader(c.File.data(), c.File.size()).Format;
        EXPECT_EQ(decodes.All(), c.Decoded ? 2 : 0);
        EXPECT_EQ(decodes.Png, c.Decoded && format == EPictureFormat::Png ? 2 : 0);
        EXPECT_EQ(decodes.Bmp, c.Decoded && format == EPictureFormat::Bmp ? 2 : 0);
    }
}

TEST_F(PictureFiles, APictureOf4096x4096IsShownCutAndScaled)
{
    WritePicture(Dir / "large.png", 4096, 4096);
    LoadNamed("../../../large.png");
    CountedDecodes decodes;
    const Seen seen = ShowBoth();
    EXPECT_EQ(decodes.Png, 2);
    EXPECT_EQ(seen.Type, wxSize(125, 135));
    EXPECT_EQ(seen.TypeStatus, "before");
    const wxImage cut = Frame->PTypeDialog->PStaticBitmap->GetBitmap().ConvertToImage();
    EXPECT_EQ(cut.GetRed(124, 134), 124);
    EXPECT_EQ(cut.GetGreen(124, 134), 134);
    // Square, as large as half the work area lets it be.
    const wxSize room = wxDisplay(Frame->PHeroDialog).GetClientArea().GetSize() / 2;
    const int side = std::min(room.x, room.y);
    EXPECT_EQ(seen.Hero, wxSize(side, side));
    EXPECT_EQ(seen.HeroStatus, "before");
    ExpectOnScreen(Frame->PHeroDialog);
}
