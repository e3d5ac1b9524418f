// The type picture and the image button: the top-left cut, load errors in
// the status bar, choosing a file, a main window without a game folder, and
// pictures read only from regular files, in both dialogs.
#include "dialogfixture.h"
#include "filefixture.h"

#include <algorithm>
#include <utility>

#include <wx/image.h>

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
    EXPECT_EQ(d->PUnitListCtrl->GetContainingSizer()->GetContainingWindow(), d);
    // The units row holds the units column alone.
    wxSizer* column = d->PUnitListCtrl->GetContainingSizer();
    wxSizer* row = nullptr;
    for (wxSizerItem* item : d->GetSizer()->GetChildren())
        if (item->IsSizer())
            for (wxSizerItem* inner : item->GetSizer()->GetChildren())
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
