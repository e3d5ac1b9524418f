// A shown dialog that holds the text controls under test. Debug assertions
// are caught; a test that provokes none must end with none.
#pragma once

#include "guitest.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include <wx/dialog.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include "asserts.h"
#include "validate.h"

inline std::string Std(const wxString& s)
{
    return std::string(s.utf8_str());
}

using Bytes4 = std::array<std::uint8_t, 4>;

// A bound variable at an odd offset between guard bytes, as a word of a
// record's block may lie.
struct Word
{
    static constexpr std::uint8_t Guard = 0xAA;
    std::array<std::uint8_t, 8> Bytes;

    Word() { Bytes.fill(Guard); }
    void* Var() { return &Bytes[1]; }
    // The first n bytes of b, as they are.
    void Set(const Bytes4& b, size_t n = 4) { std::memcpy(&Bytes[1], b.data(), n); }
    // The low n bytes of value, in the host's order.
    void Put(std::uint32_t value, size_t n) { std::memcpy(&Bytes[1], &value, n); }
    Bytes4 Get() const
    {
        Bytes4 b{};
        std::memcpy(b.data(), &Bytes[1], 4);
        return b;
    }
    // The first n bytes read in the host's order.
    std::uint32_t Get(size_t n) const
    {
        std::uint32_t value = 0;
        std::memcpy(&value, &Bytes[1], n);
        return value;
    }
    // Nothing written outside the variable's n bytes.
    bool GuardsIntact(size_t n = 4) const
    {
        for (size_t i = 0; i < Bytes.size(); ++i)
            if ((i < 1 || i > n) && Bytes[i] != Guard)
                return false;
        return true;
    }
};

// Names the cases of a parameterised test after their Title.
template <typename Case>
std::string TitleOf(const ::testing::TestParamInfo<Case>& param)
{
    return param.param.Title;
}

class FieldTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dlg = new wxDialog(nullptr, wxID_ANY, "Fields");
        Dlg->Show();
        RunPending();
    }

    void TearDown() override
    {
        Dlg->Destroy();
        RunPending();
        EXPECT_EQ(Asserts.Count(), 0u) << "first: " << (Asserts.Count() ? Asserts.All()[0].Msg : "");
    }

    wxTextCtrl* AddText(const wxValidator& validator = wxDefaultValidator,
                        const wxString& text = wxString())
    {
        return new wxTextCtrl(Dlg, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0,
                              validator);
    }

    // A spin control of this range, bound after it is made as the dialogs
    // bind theirs.
    wxSpinCtrl* AddSpin(const wxValidator& validator, int low, int high)
    {
        auto* spin = new wxSpinCtrl(Dlg, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxSP_ARROW_KEYS, low, high, 0);
        spin->SetValidator(validator);
        return spin;
    }

    // Validate through the control's own copy of the validator, expecting the
    // refusal box with this message; checks the box and the focus.
    void ExpectRefused(wxTextCtrl* ctrl, const std::string& message)
    {
        AddText()->SetFocus(); // the focus starts elsewhere
        MessageBoxSeen seen;
        bool ok = true;
        wxTEST_DIALOG(ok = ctrl->GetValidator()->Validate(Dlg),
                      ExpectMessageBox(wxString::FromUTF8(message), "Validation conflict",
                                       wxID_OK, &seen));
        EXPECT_FALSE(ok);
        ASSERT_TRUE(seen.Shown);
        EXPECT_EQ(seen.Style & (wxOK | wxCANCEL | wxYES_NO | wxICON_MASK),
                  wxOK | wxICON_EXCLAMATION);
        EXPECT_EQ(seen.Parent, Dlg);
        EXPECT_EQ(seen.Focus, ctrl) << "the refused control should have the focus";
    }

    // Validate expecting no box at all (the test main fails any box shown).
    void ExpectAccepted(wxTextCtrl* ctrl)
    {
        EXPECT_TRUE(ctrl->GetValidator()->Validate(Dlg));
    }

    AssertCatcher Asserts;
    wxDialog* Dlg = nullptr;
};

// Key filter tests: they count bells, so they hold the display's bell (see
// BellCounter) and let every bell they rang reach the display before they
// end.
class KeyFilter : public FieldTest
{
protected:
    void TearDown() override
    {
        Bells.Take();
        FieldTest::TearDown();
    }

    BellCounter Bells;
};
