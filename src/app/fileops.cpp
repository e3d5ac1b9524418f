// Reading the save file into the buffer and writing it back.
#include "editor.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "dialogs.h"
#include "listbatch.h"

namespace
{
const char* const Title = "Kelbo's Ironvale Save Editor";

// The steps that put the bytes in the file that `out` opened: a new file
// whole, or the target itself, whose room is reserved for the whole buffer
// first, so that a full disk is found before any old byte is overwritten,
// and which is cut to length only after. The message of the step that
// failed, or null.
const char* WriteSteps(Platform::CFile& out, const uint8_t* bytes, uint32_t len)
{
    const bool inPlace = out.InPlace();
    if (!out.Reserve(len) || !out.Write(bytes, len) || !out.Flush() || (inPlace && !out.Truncate(len)) ||
        !out.Sync())
        return "Unable to write output file.";
    if (!out.Close())
        return "Unable to close output file.";
    return nullptr;
}

// Writes the bytes to a new file beside the target and puts it in the
// target's place only when all of them are on disk: a failure leaves the
// old file as it was. A file that must be written in place (see
// CFile::OpenForSaving) is written over, and so is one that the new file
// could not replace for a reason that writing it in place gets past.
// Returns the message of the step that failed, or null.
const char* WriteWhole(const wxString& path, const uint8_t* bytes, uint32_t len)
{
    if (path.empty())
        return "Unable to open output file.";
    // A new file not put in place goes with `out`.
    Platform::CFile out;
    if (!out.OpenForSaving(path))
        return "Unable to open output file.";
    const bool inPlace = out.InPlace();
    if (const char* failed = WriteSteps(out, bytes, len))
        return failed;
    if (inPlace || out.Replace())
        return nullptr;
    if (!out.OpenTargetInstead())
        return "Unable to close output file.";
    return WriteSteps(out, bytes, len);
}

// Reads the whole file into the buffer; the message of the failed step, or null.
const char* ReadWhole(const wxString& path, CBuffer& buffer)
{
    Platform::CFile in;
    if (!in.OpenForReading(path))
        return "Unable to open input file.";
    uint64_t length = 0;
    if (!in.Length(length))
        return "Unable to seek input file.";
    // Lengths are 32-bit: a larger file cannot be held.
    if (length > 0xFFFFFFFFu)
        return "Unable to allocate buffer.";
    buffer.SetSize(uint32_t(length));
    if (!buffer.GetPtr())
        return "Unable to allocate buffer.";
    if (!in.Rewind())
        return "Unable to seek input file.";
    if (!in.Read(buffer.GetPtr(), buffer.GetLen()))
        return "Unable to read input file.";
    if (!in.Close())
        return "Unable to close input file.";
    return nullptr;
}
}

bool CEditorFrame::OpenFile(const wxString* name)
{
    return ReadWriteFile(name, false);
}

bool CEditorFrame::SaveFile(const wxString* name)
{
    return ReadWriteFile(name && name->empty() ? nullptr : name, true);
}

bool CEditorFrame::ReadWriteFile(const wxString* name, bool save)
{
    SetStatusText(wxString());

    if (name)
    {
        if (!name->empty())
            Path = *name;
    }
    else
    {
        const wxString file = Platform::FileNameOf(Path);
        if (PApp->SaveFolder.empty())
            PApp->SaveFolder = Platform::FolderOf(Path);
        // Saving may name a file that does not exist yet, which only a save
        // selector lets the user enter here; it asks nothing about replacing.
        const wxString answer = wxFileSelector(
            save ? "Enter the file name (or select the file) to save as" : "Select a file to open",
            PApp->SaveFolder, file, "irvx", "Ironvale save files (*.irvx)|*.irvx",
            save ? wxFD_SAVE : 0, this);
        if (answer.empty())
            return true;
        if (!save && QuerySave())
            return true;
        Path = answer;
        const wxString folder = Platform::FolderOf(Path);
        if (folder != PApp->SaveFolder)
        {
            PApp->SaveFolder = folder;
            if (PApp->PConfig)
                PApp->PConfig->Write("/SaveFolder", folder);
        }
    }

    if (save)
    {
        wxASSERT(!Path.empty());
        if (const char* message = WriteWhole(Path, Buffer.GetPtr(), Buffer.GetLen()))
        {
            wxMessageBox(message, "Save error", wxOK | wxICON_ERROR);
            SetStatusText("Save failed");
            return true;
        }
        SetTitle(Platform::FileNameOf(Path) + ", " + Title);
        SetStatusText("File saved");
        PSaveButton->Disable();
        return false;
    }

    if (Path.empty())
    {
        SetTitle(Title);
        SetStatusText(wxString());
        PSaveButton->Disable();
        return false;
    }

    if (const char* message = ReadWhole(Path, Buffer))
    {
        wxMessageBox(message, "Load error", wxOK | wxICON_ERROR);
        SetStatusText("Load failed");
        Buffer.SetSize(0);
        ClearFile();
        return true;
    }

    const wxString file = Platform::FileNameOf(Path);
    SetTitle(file + ", " + Title);
    SetStatusText(file + " loaded");
    PSaveAsButton->Enable();
    // Its record belongs to the file before.
    PTypeDialog->Hide();
    // The three lists are filled anew and drawn once, when all are.
    CListBatch batch;
    CListBatch::Reshape(PTypeListCtrl);
    PTypeListCtrl->DeleteAllItems();
    // A table that was found but not walked whole keeps what was listed.
    const bool typesFailed = LoadTypes() < 0;
    PTypeStaticText->SetLabel(wxString::Format("Types:%u", unsigned(PTypeListCtrl->GetItemCount())));
    if (typesFailed)
    {
        CListBatch::Show();
        wxMessageBox("There was an error processing the input file.", "Side selected", wxOK | wxICON_ERROR);
    }
    PSideRadioBox->SetSelection(0);
    wxCommandEvent side(wxEVT_COMMAND_RADIOBOX_SELECTED, Id_Side);
    side.SetInt(0);
    // One box for one file.
    side.SetExtraLong(typesFailed);
    side.SetEventObject(PSideRadioBox);
    OnSideSelected(side);
    PSaveButton->Disable();
    return false;
}

void CEditorFrame::ClearFile()
{
    PTypeListCtrl->DeleteAllItems();
    PUnitListCtrl->DeleteAllItems();
    UnitsByOffsetStale = true;
    PHeroListCtrl->DeleteAllItems();
    PTypeStaticText->SetLabel("Types:0");
    PUnitStaticText->SetLabel("Units:0");
    PHeroStaticText->SetLabel("Heroes:0");
    PTypeDialog->Hide();
    PUnitDialog->Hide();
    PHeroDialog->Hide();
    PSaveButton->Disable();
    PSaveAsButton->Disable();
}
