// Broken bindings: each operation of the three validators reports the binding
// fault as a debug assertion from validate.h, returns false and leaves the
// control and the variable alone.
#include "fieldtest.h"

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

namespace
{
// Which validator a case builds: Text makes a CTextValidator, Numb a CNumbValidator and Spin a
// CSpinValidator.
enum class Kind
{
    Text,
    Numb,
    Spin
};

// How the binding is broken: NoWindow gives the validator no window; Button, ComboBox and TextCtrl
// give it a control of a kind it does not serve; NoStorage gives it the right control but a null
// variable pointer.
enum class Fault
{
    NoWindow,
    Button,
    ComboBox,
    TextCtrl,
    NoStorage
};

struct BindingCase
{
    const char* Title;
    Kind Validator;
    Fault Broken;
    // The exact assertion text expected from each of the three operations of this case.
    const char* Message;
};

// Lets gtest print a case by its title instead of its raw bytes in failure output.
void PrintTo(const BindingCase& c, std::ostream* os)
{
    *os << c.Title;
}

// A wxComboBox is a text entry but not a wxTextCtrl, so it serves as the near miss for Text and
// Numb; a wxTextCtrl serves the same purpose for Spin.
const std::vector<BindingCase> BindingCases = {
    {"TextWithoutWindow", Kind::Text, Fault::NoWindow, "No window associated with validator"},
    {"TextOnButton", Kind::Text, Fault::Button, "wxTextValidator is only for wxTextCtrl's"},
    {"TextOnComboBox", Kind::Text, Fault::ComboBox, "wxTextValidator is only for wxTextCtrl's"},
    {"TextWithoutString", Kind::Text, Fault::NoStorage, "No variable storage for validator"},
    {"NumbWithoutWindow", Kind::Numb, Fault::NoWindow, "No window associated with validator"},
    {"NumbOnButton", Kind::Numb, Fault::Button, "CNumbValidator is only for wxTextCtrl's"},
    {"NumbOnComboBox", Kind::Numb, Fault::ComboBox, "CNumbValidator is only for wxTextCtrl's"},
    {"NumbWithoutVariable", Kind::Numb, Fault::NoStorage, "No variable storage for validator"},
    {"SpinWithoutWindow", Kind::Spin, Fault::NoWindow, "No window associated with validator"},
    {"SpinOnButton", Kind::Spin, Fault::Button, "CSpinValidator is only for wxSpinCtrl's"},
    {"SpinOnTextCtrl", Kind::Spin, Fault::TextCtrl, "CSpinValidator is only for wxSpinCtrl's"},
    {"SpinWithoutVariable", Kind::Spin, Fault::NoStorage, "No variable storage for validator"},
};

class Binding : public FieldTest, public ::testing::WithParamInterface<BindingCase>
{
protected:
    // Expects exactly one assertion with this message, from validate.h.
    void ExpectOneAssertion(const char* operation, const char* message)
    {
        // The same message is checked after each of three calls, so the trace names which call a
        // failure belongs to.
        SCOPED_TRACE(operation);
        // ASSERT leaves the helper when the count is off, so All()[0] is never read from an empty
        // list.
        ASSERT_EQ(Asserts.Count(), 1u);
        const FiredAssert& fired = Asserts.All()[0];
        EXPECT_EQ(fired.Msg, message);
        EXPECT_NE(fired.File.find("validate.h"), std::string::npos) << fired.File;
        // Clearing starts the next operation's count from zero and leaves nothing behind for
        // FieldTest::TearDown, which expects a count of 0.
        Asserts.Clear();
    }
};

TEST_P(Binding, EveryOperationFails)
{
    const BindingCase& c = GetParam();
    wxString bound = "bound";
    std::uint32_t value = 42;
    // Only NoStorage cases pass a null variable; every other case binds real storage, so the
    // window is its only fault.
    const bool storage = c.Broken != Fault::NoStorage;

    // Held through the base class, so the three calls below are made the same way for every kind.
    std::unique_ptr<wxValidator> validator;
    if (c.Validator == Kind::Text)
        validator = std::make_unique<CTextValidator>("Name", VALIDATE_TRIM | VALIDATE_NOT_BLANK,
                                                     storage ? &bound : nullptr, 255);
    else if (c.Validator == Kind::Numb)
        validator =
            std::make_unique<CNumbValidator>("Strength", storage ? &value : nullptr, 4, 1, 99);
    else
        validator = std::make_unique<CSpinValidator>(storage ? &value : nullptr, 0, 99,
                                                     EByteOrder::Little);

    // Stays null for NoWindow; every control made below has Dlg as parent and is destroyed with it
    // in TearDown.
    wxWindow* window = nullptr;
    switch (c.Broken)
    {
    case Fault::NoWindow:
        break;
    case Fault::Button:
        window = new wxButton(Dlg, wxID_ANY, "Tiger");
        break;
    case Fault::ComboBox:
        window = new wxComboBox(Dlg, wxID_ANY, "Tiger");
        break;
    case Fault::TextCtrl:
        window = AddText(wxDefaultValidator, "Tiger");
        break;
    case Fault::NoStorage:
        // For NoStorage the window is the kind the validator serves, so the null variable is the
        // only fault; the spin control starts at 17 in 0 to 99 so that any write to it shows
        // below.
        if (c.Validator == Kind::Spin)
            window = new wxSpinCtrl(Dlg, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, 0, 99, 17);
        else
            window = AddText(wxDefaultValidator, "Tiger");
        break;
    }
    // SetWindow binds this very validator object to the window without the window taking a copy,
    // so the three calls below run on it.
    validator->SetWindow(window);

    // Any message box fails the test: none may be shown.
    EXPECT_FALSE(validator->Validate(Dlg));
    ExpectOneAssertion("Validate", c.Message);
    EXPECT_FALSE(validator->TransferToWindow());
    ExpectOneAssertion("TransferToWindow", c.Message);
    // The button's label is still "Tiger": TransferToWindow wrote nothing to it.
    if (c.Broken == Fault::Button)
    {
        EXPECT_EQ(Std(window->GetLabel()), "Tiger");
    }
    // The spin control is checked first for its value and maximum; any other text entry (text
    // control or combo box) must still read "Tiger".
    if (auto* spin = wxDynamicCast(window, wxSpinCtrl))
    {
        EXPECT_EQ(spin->GetValue(), 17);
        EXPECT_EQ(spin->GetMax(), 99);
    }
    else if (auto* entry = dynamic_cast<wxTextEntry*>(window))
    {
        EXPECT_EQ(Std(entry->GetValue()), "Tiger");
    }
    EXPECT_FALSE(validator->TransferFromWindow());
    ExpectOneAssertion("TransferFromWindow", c.Message);
    // Both variables keep their start values in every case, including the ones where they were
    // never handed to the validator.
    EXPECT_EQ(Std(bound), "bound");
    EXPECT_EQ(value, 42u);
}

INSTANTIATE_TEST_SUITE_P(Cases, Binding, ::testing::ValuesIn(BindingCases),
                         TitleOf<BindingCase>);
}
