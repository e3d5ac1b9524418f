/*
 * Starts the program through wxWidgets' entry point, which creates and runs a CEditorApp.
 */
#include "editor.h"

wxIMPLEMENT_APP(CEditorApp);
