// The application object: command line, settings, the game's folder, help,
// and the main window.
#include "editor.h"

#include <wx/cshelp.h>
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/msgout.h>

CEditorApp::CEditorApp()
{
    SetAppName("IrvlSE");
    // Release builds of the toolkit's entry point switch the checks off;
    // they stay on and are reported by OnAssertFailure. A handler already
    // installed (a test's) is kept.
    if (!wxTheAssertHandler)
        wxSetDefaultAssertHandler();
}

CEditorApp::~CEditorApp() = default;

void CEditorApp::OnAssertFailure(const wxChar* file, int line, const wxChar* func, const wxChar* cond,
                                 const wxChar* msg)
{
    // The report reads like file(line): assertion "cond" failed in func(), with the message
    // appended. It goes to debug output instead of a dialog, and the program carries on.
    wxString report = wxString::Format("%s(%d): assertion \"%s\" failed in %s()", file, line, cond, func);
    if (msg && *msg)
        report << ": " << msg;
    wxMessageOutputDebug().Output(report);
}

void CEditorApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    // One optional string parameter, the file to open, followed by the terminating entry.
    static const wxCmdLineEntryDesc desc[] = {
        {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING,
         wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0},
    };
    parser.SetDesc(desc);
    Platform::SetSwitchChars(parser);
}

bool CEditorApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    // Only the first parameter is used. With none, InputFile stays empty and is still passed to
    // OpenFile.
    if (parser.GetParamCount() > 0)
        InputFile = parser.GetParam(0);
    return true;
}

bool CEditorApp::OnInit()
{
    // The base OnInit parses the command line, which calls OnInitCmdLine and then OnCmdLineParsed.
    // A parse failure returns false and ends startup.
    if (!wxApp::OnInit())
        return false;

    // The config must exist before FindMainFolder and the frame, because both read it.
    PConfig = new wxFileConfig("IrvlSE", "Kelbo", Platform::SettingsPath(), wxString(),
                               wxCONFIG_USE_LOCAL_FILE);
    SaveFolder = PConfig->Read("/SaveFolder", wxString());
    FindMainFolder();

    wxImage::AddHandler(new wxPNGHandler);
    wxHelpProvider::Set(new wxHelpControllerHelpProvider);

    PFrame = new CEditorFrame(this, wxString());
    // The cast holds because the provider set above is of this type. It can only run once the
    // frame exists, since the controller is a member of the frame.
    static_cast<wxHelpControllerHelpProvider*>(wxHelpProvider::Get())
        ->SetHelpController(&PFrame->HelpController);
    PFrame->Show(true);
    SetTopWindow(PFrame);

    // A failed help setup is only logged, and startup goes on.
    if (!PFrame->HelpController.Initialize("IrvlSE"))
        wxLogError("Cannot initialize the help system.");

    PFrame->OpenFile(&InputFile);
    return true;
}

void CEditorApp::FindMainFolder()
{
    // The saved folder is used if it still exists. Otherwise the first existing platform default
    // is used, and if none exists the user is asked.
    if (PConfig && PConfig->Read("/MainFolder", &MainFolder) && wxDirExists(MainFolder))
        return;
    for (const wxString& folder : Platform::DefaultGameFolders())
    {
        MainFolder = folder;
        if (wxDirExists(MainFolder))
            return;
    }
    const int answer = wxMessageBox(
        "Unable to locate \"...\\Ironvale\" folder,\r\n"
        "\tDo you want to locate it manually?\r\n"
        "If you click the 'no' button, you will have to manually\r\n"
        "\tlocate any image file names as required.\r\n"
        "If you click the 'yes' button, you will be prompted for the folder\r\n"
        "\tlocation which will then be saved in \"IrvlSE.ini\".",
        "Locating the \"...\\Ironvale\" install folder", wxYES_NO | wxICON_QUESTION);
    // Answering No leaves MainFolder empty and saves nothing.
    if (answer == wxNO)
    {
        MainFolder.clear();
        return;
    }
    // A cancelled selector yields an empty string, so nothing is written.
    MainFolder = wxDirSelector("Locate the \"...\\Ironvale\" install folder", wxString(), 0);
    if (!MainFolder.empty() && PConfig)
        PConfig->Write("/MainFolder", MainFolder);
}

int CEditorApp::OnExit()
{
    // Set returns the previous provider, which is deleted here.
    delete wxHelpProvider::Set(nullptr);
    if (PConfig)
    {
        delete PConfig;
        PConfig = nullptr;
    }
    return 0;
}

void CEditorApp::QueryExit(wxCloseEvent& event)
{
    // No frame, or a disabled Save button, means there is nothing to save, so the close goes
    // ahead.
    if (!PFrame || !PFrame->PSaveButton || !PFrame->PSaveButton->IsEnabled())
        return;
    // Yes saves to the current Path, No closes without saving, and Cancel vetoes the close.
    const int answer = wxMessageBox("Data has changed. Do you wish to save the data before exiting?",
                                    "Exit program", wxYES_NO | wxCANCEL | wxICON_QUESTION);
    if (answer == wxYES)
    {
        if (PFrame->SaveFile(&PFrame->Path) && event.CanVeto())
            event.Veto();
    }
    else if (answer == wxCANCEL)
        event.Veto();
}
