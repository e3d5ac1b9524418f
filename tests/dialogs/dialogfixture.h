// The attribute dialogs under test: the main window's fixture with a save
// loaded, and clicks and keys as a user gives them.
#pragma once

#include "appfixture.h"

#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/spinctrl.h>

// Sends a key to the dialog as its character hook sees it (Esc, Enter).
void SendHookKey(wxWindow* win, int keyCode);

// A PNG of w by h whose pixel (x, y) has red x and green y (modulo 256).
void WritePicture(const wxString& path, int w, int h);

// The window's children with this id, in creation order.
std::vector<wxWindow*> ChildrenWithId(wxWindow* parent, int id);

// The window's children with this window name, in creation order.
std::vector<wxWindow*> ChildrenNamed(wxWindow* parent, const char* name);
// The window names of the children, in creation order, of those that have
// one of their own (not the toolkit's default for their class).
std::vector<std::string> NamesInOrder(wxWindow* parent);
// Fails the test for a lookup by name that found `found`, and throws.
[[noreturn]] void FailNamed(wxWindow* parent, const char* name, const std::vector<wxWindow*>& found);

// The child control of this window name. A control missing, named twice or
// of another class than T fails the test and throws, so that the test stops
// there instead of going on with the wrong control or none.
template <class T>
T* Named(wxWindow* parent, const char* name)
{
    const std::vector<wxWindow*> found = ChildrenNamed(parent, name);
    T* control = found.size() == 1 ? dynamic_cast<T*>(found.front()) : nullptr;
    if (!control)
        FailNamed(parent, name, found);
    return control;
}
// The label made just before a control.
std::string LabelOf(wxWindow* w);
// A text field's text, or a spin control's value.
std::string Shown(wxWindow* w);
// Sets a spin control as its arrows do, with the toolkit's own event.
void SpinTo(wxSpinCtrl* spin, int value);
// Sets a control's text as typing or pasting does, with its text event.
void TypeText(wxWindow* w, const wxString& text);

class DialogTest : public FrameTest
{
protected:
    // A game folder in the temp folder with these pictures: "tiger.png"
    // 200 x 300, "sherman.png" 100 x 80, "odd.png" 125 x 135, and
    // "broken.png", which is no picture; then a new main window that
    // knows the folder. Returns the type pictures' folder.
    wxString UseGameFolder();

    // Writes the save and opens it.
    void LoadSave(const sb::Save& save);
    // Activates the Types entry of the builder's type i.
    void ShowType(size_t i);

    sb::Built Built;
};
