// The type picture and the image button: the top-left cut, load errors in
// the status bar, choosing a file, and a main window without a game folder.
#include "dialogfixture.h"

#include <wx/image.h>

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
