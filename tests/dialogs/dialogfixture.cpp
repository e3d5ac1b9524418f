/*
 * Helpers for the dialog tests: they send keys, spins and typed text the way the toolkit does,
 * check that windows and controls lie whole on screen, look up controls by window name, and build
 * saves and picture files. Controls flattens a dialog's attribute area into the dialog's own
 * children, ChildrenWhere filters that list, and the header's Named rests on it through FailNamed.
 * LoadSave fills Built, which ShowType reads, so a save must be loaded before a type is shown.
 * UseGameFolder sets the main folder before it makes a new main window.
 */
#include "dialogfixture.h"

#include <wx/tooltip.h>

#include <wx/image.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include <wx/display.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include "messagebox.h"

void SendHookKey(wxWindow* win, int keyCode)
{
    // The event goes straight to the window's handler and is handled before this returns, as the
    // character hook sees a key before any control does.
    wxKeyEvent event(wxEVT_CHAR_HOOK);
    event.m_keyCode = keyCode;
    event.SetEventObject(win);
    win->GetEventHandler()->ProcessEvent(event);
}

void Apply(CAttrDialog* d)
{
    Click(d->PApplyButton);
}

void ChooseImage(CPictureDialog* d, const wxString& folder, const wxString& file)
{
    // The selector is modal, so wxTEST_DIALOG answers it while the click runs; its expected title
    // carries the name field's text.
    wxTEST_DIALOG(Click(d->PImageButton),
                  ExpectFile("Select an image file for " + d->PNameTextCtrl->GetValue(), folder + "/" + file)
                      .Showing(ImageWildcard));
    EXPECT_EQ(Text(d->PImageButton->GetLabel()), Text(file));
}

bool InsideItsWindow(wxWindow* w)
{
    // Child positions are relative to the parent's client area, so the area starts at 0,0.
    wxRect inside(wxPoint(0, 0), w->GetParent()->GetClientSize());
    wxRect at = w->GetRect();
    // A dialog's attribute area holds its controls in its scrolled size.
    if (auto* scrolled = wxDynamicCast(w->GetParent(), wxScrolledWindow))
    {
        // Children of a scrolled window sit at scrolled positions; a child at y -20 with the view
        // scrolled 50 down lies at 30 in the virtual size it is checked against.
        inside.SetSize(scrolled->GetVirtualSize());
        at.SetPosition(scrolled->CalcUnscrolledPosition(at.GetPosition()));
    }
    return inside.Contains(at);
}

void ExpectWhole(wxWindow* top, wxWindow* fixed, wxSize fixedSize)
{
    SCOPED_TRACE(Text(top->GetName()));
    // A stack walk in depth-first order; top-level children, the other dialogs, are skipped
    // together with their controls.
    std::vector<wxWindow*> todo(top->GetChildren().begin(), top->GetChildren().end());
    int checked = 0;
    while (!todo.empty())
    {
        wxWindow* w = todo.back();
        todo.pop_back();
        if (w->IsTopLevel())
            continue;
        todo.insert(todo.end(), w->GetChildren().begin(), w->GetChildren().end());
        // Hidden or other controls are not checked, but their children were already queued above.
        if (!w->IsShown() || !(wxDynamicCast(w, wxStaticText) || wxDynamicCast(w, wxButton)))
            continue;
        ++checked;
        const std::string label = Text(w->GetLabel()).substr(0, 40);
        if (w == fixed)
        {
            EXPECT_EQ(w->GetSize(), fixedSize) << label;
            continue;
        }
        const wxSize size = w->GetSize(), best = w->GetBestSize();
        EXPECT_GE(size.x, best.x) << label;
        EXPECT_GE(size.y, best.y) << label;
        // Inside its window: nothing drawn over by the window's edge.
        EXPECT_TRUE(InsideItsWindow(w)) << label;
    }
    // More than three checks, so a window whose labels were not found at all fails too.
    EXPECT_GT(checked, 3);
}

void ExpectOnScreen(wxWindow* top)
{
    SCOPED_TRACE(Text(top->GetName()));
    const wxRect area = wxDisplay(top).GetClientArea();
    const wxRect rect = top->GetRect();
    EXPECT_TRUE(area.Contains(rect)) << "at " << rect.x << "," << rect.y << " " << rect.width << "x"
                                     << rect.height << " on a work area of " << area.width << "x"
                                     << area.height << " at " << area.x << "," << area.y;
    EXPECT_GE(rect.width, top->GetMinSize().x);
    EXPECT_GE(rect.height, top->GetMinSize().y);
    std::vector<wxWindow*> todo(top->GetChildren().begin(), top->GetChildren().end());
    int checked = 0;
    while (!todo.empty())
    {
        wxWindow* w = todo.back();
        todo.pop_back();
        // The status bar lies below the client area.
        if (w->IsTopLevel() || !w->IsShown() || wxDynamicCast(w, wxStatusBar))
            continue;
        // Only plain panels (the exact class) and scrolled areas are opened; the inner windows of
        // other controls are not checked.
        if (w->GetClassInfo() == wxCLASSINFO(wxPanel) || wxDynamicCast(w, wxScrolledWindow))
            todo.insert(todo.end(), w->GetChildren().begin(), w->GetChildren().end());
        ++checked;
        const std::string what = Text(w->GetClassInfo()->GetClassName()) + " " + Text(w->GetName()) + " \"" +
                                 Text(w->GetLabel()).substr(0, 30) + "\"";
        const wxSize size = w->GetSize(), least = w->GetEffectiveMinSize();
        EXPECT_GE(size.x, least.x) << what;
        EXPECT_GE(size.y, least.y) << what;
        EXPECT_TRUE(InsideItsWindow(w)) << what;
    }
    EXPECT_GT(checked, 10);
}

std::string WholeText(CAttrDialog* d, wxButton* button)
{
    // When the label is cut, e.g. whole "Jagdpanzer IV" shown as "Jagdpa...", the label less its
    // three dots must start the whole text, and the tooltip must start with the whole text and a
    // line break.
    const wxString whole = d->ButtonText(button);
    const wxString label = button->GetLabelText();
    if (label == whole)
        return Text(whole);
    const wxString ellipsis = "...";
    EXPECT_TRUE(label.EndsWith(ellipsis)) << Text(label);
    EXPECT_TRUE(whole.StartsWith(label.Left(label.length() - ellipsis.length()))) << Text(label);
    EXPECT_EQ(TipOf(button).substr(0, Text(whole).size() + 1), Text(whole) + "\n");
    return Text(whole);
}

void DialogTest::Settle()
{
    // Three turns, since placing and sizing may post further events.
    for (int i = 0; i < 3; ++i)
        RunPending();
}

void DialogTest::ChangeShownUnitsType()
{
    CUnitDialog* u = Frame->PUnitDialog;
    CTypeDialog* t = Frame->PTypeDialog;
    // Names too wide for the display are cut as the box's own fitting cuts
    // them (its tests are messagebox_test's).
    const wxString question = ChangeTypeQuestion(u->Name, t->Name).Fit(MessageRoom(t), MessageTextWidth);
    wxTEST_DIALOG(Click(t->PChangeTypeButton), ExpectMessageBox(question, "Changing unit type", wxID_OK));
}

void DialogTest::LoadSave(const sb::Save& save)
{
    // Kept so that tests and ShowType can find the ids of the built records; an ASSERT here only
    // leaves this helper, and the calling test goes on.
    Built = sb::Build(save);
    ASSERT_FALSE(Open(WriteSave(Built)));
}

void DialogTest::ShowType(size_t i)
{
    ASSERT_LT(i, Built.Types.size());
    // The list need not keep the builder's order: type 2, "Sherman", is the list's item 1, found
    // by its id.
    const long item = IndexOf(Frame->PTypeListCtrl, Built.Types[i].Id);
    ASSERT_GE(item, 0);
    Activate(Frame->PTypeListCtrl, item);
}

// A type named with 255 characters and an "&", a unit named with 255, its
// hero, and a unit of a short type.
CQuotingMessage ChangeTypeQuestion(const wxString& unit, const wxString& type)
{
    // The line break is fixed text; only the two names are quoted and may be cut.
    return CQuotingMessage()
        .Fixed("Are you sure that you want to change the type of\r\nunit \"")
        .Quoted(unit)
        .Fixed("\" to \"")
        .Quoted(type)
        .Fixed("\"?");
}

sb::Save LongNamesSave()
{
    sb::Save s;
    // Type 1 gets the long name with its "&"; type 0 keeps a short name for the grenadier.
    s.Types = {sb::MakeType(0, "Wehrmacht Inf", "inf.png"),
               sb::MakeType(1, Repeat("Pz.Kpfw. & Jagdpanzer W ", 255), "pz4.png")};
    s.Types[1].Description = "A tank hunter";
    sb::Unit unit(Repeat("1st Kampfgruppe Wittmann W ", 255), 1);
    unit.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    unit.Heroes = {sb::MakeHero("Adler", "adler.png")};
    sb::Unit grenadier("Grenadier 12", 0);
    grenadier.Set(sb::Strength, 10).Set(sb::MaxStrength, 10);
    grenadier.Heroes = {sb::MakeHero("Zeller", "zeller.png")};
    sb::Side axis;
    // The long unit comes first, ahead of the grenadier.
    axis.List1 = {unit, grenadier};
    s.Sides = {axis};
    return s;
}

void WritePicture(const wxString& path, int w, int h)
{
    // The handler is added only when missing, so repeated calls add no duplicate.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x), static_cast<unsigned char>(y), 200);
    ASSERT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG)) << Text(path);
}

wxString DialogTest::UseGameFolder()
{
    const wxString game = Dir / "Ironvale";
    const wxString units = game + "/Graphics/Units";
    EXPECT_TRUE(wxFileName::Mkdir(units, 0755, wxPATH_MKDIR_FULL));
    EXPECT_TRUE(wxFileName::Mkdir(game + "/UI/Heroes", 0755, wxPATH_MKDIR_FULL));
    WritePicture(units + "/tiger.png", 200, 300);
    WritePicture(units + "/sherman.png", 100, 80);
    WritePicture(units + "/odd.png", 125, 135);
    // 64 bytes that are not a PNG, for the failing load.
    WriteFileBytes(units + "/broken.png", sb::Bytes(64, 0x5a));
    (*App)->MainFolder = game;
    MakeFrame();
    return units;
}

std::vector<wxWindow*> Controls(wxWindow* parent)
{
    auto* dialog = dynamic_cast<CAttrDialog*>(parent);
    std::vector<wxWindow*> all;
    for (wxWindow* w : parent->GetChildren())
    {
        // The area's children stand where the area stands among the dialog's children, one level
        // deep only.
        if (dialog && w == dialog->PArea)
            all.insert(all.end(), w->GetChildren().begin(), w->GetChildren().end());
        else
            all.push_back(w);
    }
    return all;
}

std::vector<wxWindow*> ChildrenWhere(wxWindow* parent, const std::function<bool(wxWindow*)>& which)
{
    std::vector<wxWindow*> found;
    for (wxWindow* w : Controls(parent))
        if (which(w))
            found.push_back(w);
    return found;
}

std::vector<std::string> NamesInOrder(wxWindow* parent)
{
    // What the toolkit calls the controls that the dialogs make without a name.
    const wxString defaults[] = {wxStaticTextNameStr, wxTextCtrlNameStr, wxButtonNameStr, "wxSpinCtrl",
                                 wxListCtrlNameStr, wxStaticBitmapNameStr};
    std::vector<std::string> names;
    for (wxWindow* w : Controls(parent))
        if (std::find(std::begin(defaults), std::end(defaults), w->GetName()) == std::end(defaults))
            names.push_back(Text(w->GetName()));
    return names;
}

void FailNamed(wxWindow* parent, const char* name, const std::vector<wxWindow*>& found)
{
    // These texts are what the lookup tests expect: none, a count, or the found control's class.
    std::string what = "control \"" + std::string(name) + "\" of " + Text(parent->GetName()) + ": ";
    if (found.empty())
        what += "none";
    else if (found.size() > 1)
        what += std::to_string(found.size()) + " of that name";
    else
        what += "of another class, " + Text(found.front()->GetClassInfo()->GetClassName());
    // The failure is recorded as nonfatal and the throw ends the lookup, so Named never returns a
    // null or wrong control.
    ADD_FAILURE() << what;
    throw std::runtime_error(what);
}

std::string LabelOf(wxWindow* w)
{
    // The first child has no previous sibling and gets an empty label.
    wxWindow* label = w->GetPrevSibling();
    return label ? Text(label->GetLabel()) : std::string();
}

std::string Shown(wxWindow* w)
{
    if (auto* spin = wxDynamicCast(w, wxSpinCtrl))
        return std::to_string(spin->GetValue());
    // Any control that is not a spin control is taken to be a text field.
    return Text(static_cast<wxTextCtrl*>(w)->GetValue());
}

void SpinTo(wxSpinCtrl* spin, int value)
{
    // SetValue sends no event, so the spin event is made and handled at once, as an arrow click
    // sends it.
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
    event.SetEventObject(spin);
    event.SetPosition(value);
    spin->GetEventHandler()->ProcessEvent(event);
}

void TypeText(wxWindow* w, const wxString& text)
{
    if (auto* spin = wxDynamicCast(w, wxSpinCtrl))
    {
        // Typed text reaches the program as a text event of the spin control.
        spin->SetValue(text);
        wxCommandEvent typed(wxEVT_TEXT, spin->GetId());
        typed.SetEventObject(spin);
        typed.SetString(text);
        spin->GetEventHandler()->ProcessEvent(typed);
        return;
    }
    // A text field's SetValue sends its own text event, so no event is made here.
    static_cast<wxTextCtrl*>(w)->SetValue(text);
}
