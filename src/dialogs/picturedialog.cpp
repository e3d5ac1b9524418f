#include "picturedialog.h"

#include <algorithm>
#include <vector>

#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>

#include "editor.h"
#include "irvlutl.h"
#include "picturefile.h"
#include "platform.h"
#include "screenfit.h"

CPictureDialog::CPictureDialog(wxWindow* frame, const TKind& kind, const TPictureKind& picture,
                               const wxPoint& pos, const wxSize& size, long style)
    : CAttrDialog(frame, kind, pos, size, style), Picture(picture)
{
}

wxString CPictureDialog::MainFolder() const
{
    return PFrame && PFrame->PApp ? PFrame->PApp->MainFolder : wxString();
}

wxString CPictureDialog::PictureFolder() const
{
    const wxString main = MainFolder();
    if (main.empty())
        return main;
    const wxString& sep = Platform::PathSep();
    return main + sep + Picture.Folder[0] + sep + Picture.Folder[1];
}

namespace
{
// The picture in the file at `path`. The file is read whole first, and only
// when it is a regular file: a FIFO or a device named there would keep the
// toolkit's own open or read waiting for ever. The toolkit decodes it only
// as the format its bytes show, and only when its header and contents keep
// the decoder's work to what a picture of at most MaxPictureSide each way
// needs.
bool LoadPicture(const wxString& path, wxImage& image)
{
    std::vector<unsigned char> bytes;
    if (!Platform::ReadRegularFile(path, CPictureDialog::MaxPictureBytes, bytes))
        wxLogSysError("Cannot read the file \"%s\"", path);
    else if (MayDecodePicture(bytes.data(), bytes.size()))
    {
        const bool png = ReadPictureHeader(bytes.data(), bytes.size()).Format == EPictureFormat::Png;
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        if (image.LoadFile(stream, png ? wxBITMAP_TYPE_PNG : wxBITMAP_TYPE_BMP))
            return true;
    }
    wxLogError("Failed to load image from file \"%s\".", path);
    return false;
}
}

wxButton* CPictureDialog::CreateImageButton(const wxString& tooltip)
{
    PImageButton = CreateButton(this, PArea, nullptr, Id_Image, ButtonHandler(), wxString(),
                                tooltip, 0, false, "Image");
    return PImageButton;
}

wxStaticBitmap* CPictureDialog::CreatePicture()
{
    if (!MainFolder().empty())
        PStaticBitmap = new wxStaticBitmap(PArea, -1, wxNullBitmap, wxDefaultPosition,
                                           wxSize(Picture.Width, Picture.Height), 0, "Picture");
    return PStaticBitmap;
}

void CPictureDialog::LoadImage()
{
    // Apply takes the name back from the button: whole, also when its label
    // is cut.
    ShowButtonText(PImageButton, ImageName);
    if (PStaticBitmap)
        ShowPicture();
    Refit();
}

void CPictureDialog::ShowPicture()
{
    // A picture shown whole takes a place of its own size when it is larger
    // than the starting one.
    wxSize place(Picture.Width, Picture.Height);
    wxImage image;
    if (!ImageName.empty() && !MainFolder().empty() &&
        !LoadPicture(PictureFolder() + Platform::PathSep() + ImageName, image))
        PFrame->SetStatusText("Image file load error.");
    if (image.IsOk() && Picture.Cut)
    {
        // A smaller picture is shown whole.
        const wxRect corner(0, 0, std::min(image.GetWidth(), Picture.Width),
                            std::min(image.GetHeight(), Picture.Height));
        if (corner.GetSize() != image.GetSize())
            image = image.GetSubImage(corner);
    }
    else if (image.IsOk())
    {
        // Whole, but no larger than half the work area each way, so that the
        // dialog keeps room for its controls on the display.
        const wxSize room = WorkAreaOf(GetRect()).GetSize() / 2;
        const wxSize size = image.GetSize();
        if (size.x > room.x || size.y > room.y)
        {
            const double scale = std::min(double(room.x) / size.x, double(room.y) / size.y);
            image.Rescale(std::max(1, int(size.x * scale)), std::max(1, int(size.y * scale)),
                          wxIMAGE_QUALITY_HIGH);
        }
        place.IncTo(image.GetSize());
    }
    PStaticBitmap->SetBitmap(image.IsOk() ? wxBitmap(image) : wxNullBitmap);
    PStaticBitmap->SetMinSize(place);
}

void CPictureDialog::TakeImageName()
{
    ImageName = ButtonText(PImageButton);
}

void CPictureDialog::SettleFields()
{
    RecordImageName = ImageName;
    CAttrDialog::SettleFields();
}

bool CPictureDialog::CheckApply()
{
    ImageName.Trim(true);
    if (!ImageName.empty())
        return true;
    wxMessageBox("Missing image file path.", Picture.Caption, wxOK | wxICON_EXCLAMATION, this);
    return false;
}

void CPictureDialog::OnOwnButton(wxCommandEvent& event)
{
    if (event.GetId() == Id_Image)
        OnImageButton();
    else
        event.Skip();
}

void CPictureDialog::OnImageButton()
{
    const wxString chosen = wxFileSelector("Select an image file for " + PNameTextCtrl->GetValue(),
                                           PictureFolder(), ImageName, "png",
                                           "Image files (*.png)|*.png", 0, this);
    if (chosen.empty())
        return;
    // Only the name is kept: the picture is looked for in the standard folder.
    const wxString name = Platform::FileNameOf(chosen);
    if (name == ImageName)
        return;
    ImageName = name;
    LoadImage();
    PApplyButton->Enable();
    PResetButton->Enable();
}
