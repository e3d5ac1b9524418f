// Validators that bind the attribute dialogs' controls to their fields:
// CTextValidator for texts, CNumbValidator for integers of 1, 2 or 4 bytes,
// CSpinValidator for a spin control's 32-bit word. The first two check a
// field on Validate and report a refused value in a message box captioned
// "Validation conflict", after giving the control the focus.
#pragma once

#include <cstdint>

#include <wx/debug.h>
#include <wx/event.h>
#include <wx/spinctrl.h>
#include <wx/string.h>
#include <wx/textctrl.h>
#include <wx/validate.h>
#include <wx/valtext.h>

// The byte order of a bound 2- or 4-byte variable: the host's for the
// program's own variables, little-endian for the words of a record's block,
// which hold the file's bytes.
enum class EByteOrder
{
    Host,
    Little,
    Big
};

// CTextValidator's own style bits, combined with the toolkit's wxFILTER_* bits.
constexpr long VALIDATE_TRIM = 0x2000;      // strip white space at both ends
constexpr long VALIDATE_NOT_BLANK = 0x4000; // refuse an empty value

static_assert(((VALIDATE_TRIM | VALIDATE_NOT_BLANK) &
               (wxFILTER_EMPTY | wxFILTER_ASCII | wxFILTER_ALPHA | wxFILTER_ALPHANUMERIC |
                wxFILTER_DIGITS | wxFILTER_NUMERIC | wxFILTER_INCLUDE_LIST |
                wxFILTER_INCLUDE_CHAR_LIST | wxFILTER_EXCLUDE_LIST |
                wxFILTER_EXCLUDE_CHAR_LIST | wxFILTER_XDIGITS | wxFILTER_SPACE)) == 0,
              "own style bits must stay clear of the toolkit's filter bits");

// True when each of the first len characters is in the class (and when len < 1).
// A character is a signed 8-bit value: codes 128 to 255 fail every class.
bool IsAlphaText(const char* text, int len); // A-Z, a-z
bool IsDigitText(const char* text, int len); // 0-9
bool IsAlnumText(const char* text, int len); // A-Z, a-z, 0-9
bool IsAsciiText(const char* text, int len); // 0-127

// Text field validator. The whole style word goes to wxTextValidator, whose
// key filter ignores the two own bits; Validate makes its own tests, first to
// fail decides the message:
//   blank (VALIDATE_NOT_BLANK), longer than MaxLen (MaxLen >= 0),
//   whole-value list, ASCII, alpha, alphanumeric, numeric (digits only),
//   character include list, character exclude list.
// With VALIDATE_TRIM, white space (codes 9-13 and 32) is removed from the value
// before the tests and from the bound string after TransferFromWindow.
//
// Edits: the validator remembers the exact text that TransferToWindow put
// into the control. When it is given an `edited` flag, TransferToWindow
// clears it and TransferFromWindow sets it to whether the control's text
// differs from that text, so that a field the user left alone can leave its
// record alone even when the control cannot show the record exactly. Settle
// takes the control's text as the one shown, once it has been written.
//
// Whole-value lists: wxFILTER_INCLUDE_LIST requires the value to be in the
// include list (AddInclude/SetIncludes). wxFILTER_EXCLUDE_LIST without
// wxFILTER_INCLUDE_LIST refuses a value found in the exclude list
// (AddExclude/SetExcludes); the include list plays no part in it. When the
// list test passes, the value is accepted without the character tests.
// The character lists are the toolkit's (SetCharIncludes/SetCharExcludes).
class CTextValidator : public wxTextValidator
{
public:
    // fieldName must outlive every copy; maxLen < 0 means no limit; edited,
    // when given, lives as long as the bound string.
    CTextValidator(const char* fieldName, long style, wxString* value, int maxLen,
                   bool* edited = nullptr);
    CTextValidator(const CTextValidator& other);
    CTextValidator& operator=(const CTextValidator&) = delete;
    ~CTextValidator() override = default;

    wxObject* Clone() const override;
    bool Copy(const CTextValidator& other);

    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    // The control's text, as it is now, counts as shown: its record holds it.
    void Settle();

protected:
    bool CheckValidator() const;

    const char* FieldName;
    int MaxLen;
    bool* PEdited;       // not owned; may be null
    wxString Shown;      // the control's text at the last TransferToWindow or Settle
    bool HasShown;

private:
    // Message format for a refused value, empty when it is accepted.
    wxString Refusal(const wxString& value) const;
};

// The minimum size a bound control was made with, taken at its first
// transfer. Each transfer gives the control that size again, grown where the
// value it shows, outside the control's own range, needs more: so a value in
// range has the control as it was made.
class CMadeSize
{
public:
    // The made size of this control, taken now if it was not yet.
    wxSize Of(wxWindow* control);
    // The made size grown to `needed` in each direction where that is larger
    // (wxDefaultSize grows nothing) becomes the control's minimum size.
    void Fit(wxWindow* control, const wxSize& needed);

private:
    wxSize Size;
    bool Known = false;
};

// Integer field validator bound to a 1-, 2- or 4-byte variable. A negative
// Min selects the signed mode (sign-extended display, "-" and "+" keys),
// otherwise the unsigned mode. Texts convert as a base-10 strtol/strtoul on a
// 32-bit long: leading white space, a sign, digits, saturation on overflow;
// in the unsigned mode "-5" converts to 2^32-5. Range checks compare the
// 32-bit result as a signed number in both modes, so a large or negative
// value in the unsigned mode falls below Min. Stores truncate to ValueSize.
// A 2- or 4-byte variable is read and written in the byte order given, at
// any byte address. TransferToWindow shows the whole value; one outside the
// range widens the control by as much as its text is wider than the widest
// value of the range, so that it keeps the room beside it that the control
// was made with.
class CNumbValidator : public wxValidator
{
public:
    // fieldName must outlive every copy.
    CNumbValidator(const char* fieldName, void* value, int valueSize, long low, long high,
                   EByteOrder order = EByteOrder::Host);
    CNumbValidator(const CNumbValidator& other);
    CNumbValidator& operator=(const CNumbValidator&) = delete;
    ~CNumbValidator() override = default;

    wxObject* Clone() const override;
    bool Copy(const CNumbValidator& other);

    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

    // Key filter: control keys, delete, navigation and function keys and
    // digits pass, signs too in the signed mode; anything else is swallowed
    // with a bell unless validators are silent.
    void OnChar(wxKeyEvent& event);

protected:
    bool CheckValidator() const;

    const char* FieldName;
    void* PValue;
    int ValueSize;
    std::int32_t Min;
    std::int32_t Max;
    EByteOrder Order;
    CMadeSize Made;

private:
    bool IsSigned() const { return Min < 0; }
    // A bound of the range as the control shows it.
    wxString Shown(std::int32_t bound) const;

    wxDECLARE_EVENT_TABLE();
};

// Spin control validator bound to a signed 32-bit word at any byte address,
// in the byte order given. The control shows the stored value as it is:
// TransferToWindow gives the control its own range (low to high) widened
// just enough to hold the value, makes it wide enough to show every value of
// that range, and remembers the value. TransferFromWindow writes the word
// only when the control's value differs from the one last shown or written,
// so a control the user did not change never writes. A bound control's value
// is never refused.
class CSpinValidator : public wxValidator
{
public:
    CSpinValidator(void* value, int low, int high, EByteOrder order);
    CSpinValidator(const CSpinValidator& other);
    CSpinValidator& operator=(const CSpinValidator&) = delete;
    ~CSpinValidator() override = default;

    wxObject* Clone() const override;
    bool Copy(const CSpinValidator& other);

    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

protected:
    bool CheckValidator() const;

    void* PValue;             // not owned
    int Min;                  // the control's own range
    int Max;
    EByteOrder Order;
    std::int32_t Shown;       // the value last shown or written
    bool HasShown;
    CMadeSize Made;
};

// The binding tests live here so that their assertions name this header.
inline bool CTextValidator::CheckValidator() const
{
    wxCHECK_MSG(m_validatorWindow, false, "No window associated with validator");
    wxCHECK_MSG(wxDynamicCast(m_validatorWindow, wxTextCtrl), false,
                "wxTextValidator is only for wxTextCtrl's");
    wxCHECK_MSG(m_stringValue, false, "No variable storage for validator");
    return true;
}

inline bool CNumbValidator::CheckValidator() const
{
    wxCHECK_MSG(m_validatorWindow, false, "No window associated with validator");
    wxCHECK_MSG(wxDynamicCast(m_validatorWindow, wxTextCtrl), false,
                "CNumbValidator is only for wxTextCtrl's");
    wxCHECK_MSG(PValue, false, "No variable storage for validator");
    return true;
}

inline bool CSpinValidator::CheckValidator() const
{
    wxCHECK_MSG(m_validatorWindow, false, "No window associated with validator");
    wxCHECK_MSG(wxDynamicCast(m_validatorWindow, wxSpinCtrl), false,
                "CSpinValidator is only for wxSpinCtrl's");
    wxCHECK_MSG(PValue, false, "No variable storage for validator");
    return true;
}
