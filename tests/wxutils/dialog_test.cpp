// Both validators bound to a dialog's fields and driven through the dialog's
// own TransferDataToWindow, Validate and TransferDataFromWindow, as an
// attribute dialog's Load and Apply use them.
#include "fieldtest.h"

#include <cstdint>

namespace
{
// Four text fields whose validators are bound in SetUp; each control keeps its own copy of its
// validator, and the dialog's Validate and transfers go through those copies.
class FieldDialog : public FieldTest
{
protected:
    void SetUp() override
    {
        FieldTest::SetUp();
        // Each temporary validator is copied into its control; the copies keep the addresses of
        // the fixture's members, which live until TearDown destroys the dialog.
        NameCtrl = AddText(CTextValidator("Name", VALIDATE_TRIM | VALIDATE_NOT_BLANK, &Name, 255));
        SeriesCtrl = AddText(CTextValidator("Series", VALIDATE_TRIM, &Series, 25));
        StrengthCtrl = AddText(CNumbValidator("Strength", &Strength, 4, 1, 99));
        MonthCtrl = AddText(CNumbValidator("Avail month", &Month, 1, 1, 12));
    }

    // Validates the whole dialog expecting this one refusal.
    void ExpectDialogRefuses(const char* message, wxTextCtrl* focus)
    {
        // ExpectMessageBox answers the box with OK and records its parent and which control had
        // the focus when it appeared.
        MessageBoxSeen seen;
        bool ok = true;
        wxTEST_DIALOG(ok = Dlg->Validate(),
                      ExpectMessageBox(message, "Validation conflict", wxID_OK, &seen));
        EXPECT_FALSE(ok);
        EXPECT_EQ(seen.Parent, Dlg);
        EXPECT_EQ(seen.Focus, focus);
    }

    wxString Name = "Tiger I";
    wxString Series = "Heavy";
    std::int32_t Strength = 10;
    std::uint8_t Month = 7;
    wxTextCtrl* NameCtrl = nullptr;
    wxTextCtrl* SeriesCtrl = nullptr;
    wxTextCtrl* StrengthCtrl = nullptr;
    wxTextCtrl* MonthCtrl = nullptr;
};

TEST_F(FieldDialog, LoadEditApply)
{
    ASSERT_TRUE(Dlg->TransferDataToWindow());
    EXPECT_EQ(Std(NameCtrl->GetValue()), "Tiger I");
    EXPECT_EQ(Std(SeriesCtrl->GetValue()), "Heavy");
    EXPECT_EQ(Std(StrengthCtrl->GetValue()), "10");
    EXPECT_EQ(Std(MonthCtrl->GetValue()), "7");

    // Two bad fields: one box, for the first one only.
    NameCtrl->ChangeValue("  King Tiger  ");
    // Series is 28 characters against a limit of 25, and Strength 150 is above 99; the dialog
    // shows a box for the Series field and none for the Strength field.
    SeriesCtrl->ChangeValue("Schwerer Panzerkampfwagen VI");
    StrengthCtrl->ChangeValue("150");
    ExpectDialogRefuses("Series is too long.", SeriesCtrl);

    SeriesCtrl->ChangeValue(" Heavy II ");
    // Series now trims to "Heavy II", within 25, so the refusal moves on to Strength.
    ExpectDialogRefuses("Strength > 99.", StrengthCtrl);
    // Validate does not store, so Strength still holds its start value 10.
    EXPECT_EQ(Strength, 10) << "a refused value is not stored";

    StrengthCtrl->ChangeValue("50");
    ASSERT_TRUE(Dlg->Validate());
    ASSERT_TRUE(Dlg->TransferDataFromWindow());
    // The trim is applied on the transfer: "  King Tiger  " is stored as "King Tiger".
    EXPECT_EQ(Std(Name), "King Tiger");
    EXPECT_EQ(Std(Series), "Heavy II");
    EXPECT_EQ(Strength, 50);
    // The month field was never edited, so its 7 comes back unchanged.
    EXPECT_EQ(Month, 7);
}

TEST_F(FieldDialog, DisabledFieldSkippedByDialogValidate)
{
    ASSERT_TRUE(Dlg->TransferDataToWindow());
    StrengthCtrl->ChangeValue("0");
    // The disabled field's "0", below Strength's minimum of 1, does not make the dialog refuse.
    StrengthCtrl->Disable();
    EXPECT_TRUE(Dlg->Validate());
}
}
