// What the type and hero dialogs share about pictures: the record's image
// file name, the image button that shows it and chooses another file, the
// picture control, and the check Apply makes of the name.
//
// A dialog on this class makes its image button with CreateImageButton and
// its picture with CreatePicture (null without a game folder) and places
// both in its attribute area; its Load takes the record's name with
// LoadImageName and calls LoadImage, and its own apply step takes the name
// with TakeImageName and hands it on only when ImageEdited. Other buttons go
// to OnOwnButton, which a dialog overrides and ends by calling this class's.
#pragma once

#include <cstdint>

#include <wx/statbmp.h>

#include "attrdialog.h"

class CPictureDialog : public CAttrDialog
{
public:
    struct TPictureKind
    {
        const char* Folder[2];   // below the game folder
        int Width;               // of the picture control
        int Height;
        bool Cut;                // shows only the top-left Width x Height
        const char* Caption;     // of the "Missing image file path." box
    };

    // A longer picture file is not read.
    static constexpr uint64_t MaxPictureBytes = 64u << 20;

    // Puts ImageName on the button and shows its picture.
    void LoadImage();
    // The game folder's picture folder; empty without a game folder.
    wxString PictureFolder() const;

    wxString ImageName;
    // ImageName is not the name its record held when loaded or last applied.
    bool ImageEdited() const { return ImageName != RecordImageName; }
    wxButton* PImageButton = nullptr;
    wxStaticBitmap* PStaticBitmap = nullptr;

protected:
    CPictureDialog(wxWindow* frame, const TKind& kind, const TPictureKind& picture,
                   const wxPoint& pos, const wxSize& size, long style);

    wxButton* CreateImageButton(const wxString& tooltip);
    wxStaticBitmap* CreatePicture();
    // The record's image name, as Load read it.
    void LoadImageName(const wxString& name) { ImageName = RecordImageName = name; }
    // ImageName as the button shows it (the whole name of a cut label).
    void TakeImageName();

    bool CheckApply() override;
    void SettleFields() override;
    void OnOwnButton(wxCommandEvent& event) override;

    const TPictureKind& Picture;

private:
    wxString RecordImageName;
    wxString MainFolder() const;
    // The picture control shows ImageName's picture, or none.
    void ShowPicture();
    void OnImageButton();
};
