// The attribute dialogs under test: the main window's fixture with a save
// loaded, and clicks and keys as a user gives them.
#pragma once

#include "appfixture.h"
#include "messagebox.h"
#include "repeat.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/spinctrl.h>

// Sends a key to the dialog as its character hook sees it (Esc, Enter).
void SendHookKey(wxWindow* win, int keyCode);

// The type dialog's spin controls in creation order: the word of the type's
// block each shows, its range, and its width in character widths.
struct TTypeSpin
{
    const char* Name;
    size_t Word;
    int Min, Max;
    double Width;
};
inline constexpr TTypeSpin TypeSpins[] = {
    {"Movement", 8, 0, 99, 5},        {"Spotting", 9, 0, 19, 5},        {"FiringRange", 10, 0, 9, 5},
    {"Initiative", 11, 0, 99, 5},     {"MaxFuel", 6, 0, 999, 6.5},      {"SoftAttack", 12, -99, 99, 6},
    {"HardAttack", 13, -99, 99, 6},   {"AirAttack", 14, -99, 99, 6},    {"NavalAttack", 15, -99, 99, 6},
    {"MaxAmmo", 5, 0, 999, 6.5},      {"GroundDefense", 16, 0, 99, 5},  {"AirDefense", 17, 0, 99, 5},
    {"CloseDefense", 18, 0, 99, 5},   {"RateOfFire", 19, 0, 99, 5},     {"MoveType", 7, 0, 99, 5},
};

// The file types the image buttons' file selectors offer.
inline constexpr const char* ImageWildcard = "Image files (*.png)|*.png";

// Clicks the dialog's Apply.
void Apply(CAttrDialog* d);
// Clicks the image button and answers its file selector, named after the
// name field's text, with `file` in `folder`; the button then shows the file.
void ChooseImage(CPictureDialog* d, const wxString& folder, const wxString& file);
// The control inside its parent's client area, or inside the scrolled size
// of a dialog's attribute area.
bool InsideItsWindow(wxWindow* w);
// Every shown label and button under `top` at least as large as its text
// needs and inside its window; `fixed` keeps the size `fixedSize` instead.
void ExpectWhole(wxWindow* top, wxWindow* fixed = nullptr, wxSize fixedSize = wxSize());
// The window inside the work area of its display, at no less than its
// minimum size, and every shown control on it (on its panel, for the main
// window, in its attribute area, for a dialog) inside its parent's client
// area, or the area's scrolled size, at no less than its own.
void ExpectOnScreen(wxWindow* top);
// The whole text a dialog's button shows: its label, or, when the label is
// cut, the text its tooltip leads with; a cut label must be the start of
// that text and an ellipsis.
std::string WholeText(CAttrDialog* d, wxButton* button);

// A type named with 255 characters and an "&", a unit named with 255 (the
// first in the Units list), its hero "Adler", and a unit of a short type.
sb::Save LongNamesSave();

// A PNG of w by h whose pixel (x, y) has red x and green y (modulo 256).
void WritePicture(const wxString& path, int w, int h);

// The type dialog's "Changing unit type" question quoting these names.
CQuotingMessage ChangeTypeQuestion(const wxString& unit, const wxString& type);

// The window's controls in creation order, which is their tab order: its
// children, and for a dialog, the controls of its attribute area where the
// area stands.
std::vector<wxWindow*> Controls(wxWindow* parent);
// The window's controls that `which` takes, in creation order.
std::vector<wxWindow*> ChildrenWhere(wxWindow* parent, const std::function<bool(wxWindow*)>& which);
inline std::vector<wxWindow*> ChildrenWithId(wxWindow* parent, int id)
{
    return ChildrenWhere(parent, [id](wxWindow* w) { return w->GetId() == id; });
}
inline std::vector<wxWindow*> ChildrenNamed(wxWindow* parent, const char* name)
{
    return ChildrenWhere(parent, [name](wxWindow* w) { return w->GetName() == name; });
}
// The window names of the controls, in creation order, of those that have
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

    // Lets the toolkit place and size the windows.
    static void Settle();
    // Writes the save and opens it.
    void LoadSave(const sb::Save& save);
    // Activates the Types entry of the builder's type i.
    void ShowType(size_t i);
    // Change Type of the unit dialog's unit to the type dialog's type,
    // answered OK.
    void ChangeShownUnitsType();

    sb::Built Built;
};
