/*
 * Validators for text and spin controls that move values between a control and storage owned by
 * the caller, and that refuse bad input with a message box after moving the focus to the control.
 * CTextValidator checks a string against blank, length, list and character-class rules, and
 * remembers the text last shown so that TransferFromWindow can report whether the user edited it.
 * CNumbValidator parses the text as a 32-bit number in the way strtol or strtoul would, reads and
 * writes 1, 2 or 4 raw bytes in a chosen byte order, and filters keystrokes. CSpinValidator writes
 * a value back only when it changed. Both numeric validators use CMadeSize to widen their control
 * from its first minimum size when a value lies outside the range.
 */
#include "validate.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>

#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace
{
const char* const Caption = "Validation conflict";

// Space and codes 9 to 13 count as white, as isspace does in the C locale.
bool IsWhite(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    return code == ' ' || (code >= 9 && code <= 13);
}

// Right end first, then the left, as wxString::Trim does.
void TrimWhite(wxString& s)
{
    size_t end = s.length();
    while (end > 0 && IsWhite(s[end - 1]))
        --end;
    size_t begin = 0;
    while (begin < end && IsWhite(s[begin]))
        ++begin;
    // An all-white string leaves begin and end both at 0 and becomes empty.
    s = s.substr(begin, end - begin);
}

// 8-bit copy for the character classes: codes above 127 all become 0xFF so
// that they fail every class, whatever their Unicode value.
std::string Narrow(const wxString& s)
{
    std::string out;
    out.reserve(s.length());
    for (wxUniChar c : s)
        out += c.GetValue() < 128 ? static_cast<char>(c.GetValue()) : '\xFF';
    return out;
}

// Clamping keeps the int length given to the class checks from going negative.
int ClampLen(size_t len)
{
    return len > static_cast<size_t>(INT_MAX) ? INT_MAX : static_cast<int>(len);
}

template <typename Pred>
bool AllOf(const char* text, int len, Pred pred)
{
    // Each byte is passed as signed char, so the 0xFF that Narrow writes arrives as -1. That fails
    // IsLetter and IsDigit, and it is exactly what IsAsciiText rejects. A zero length passes every
    // class.
    for (int i = 0; i < len; ++i)
        if (!pred(static_cast<signed char>(text[i])))
            return false;
    return true;
}

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

wxString Name(const char* fieldName)
{
    // A null field name gives an empty name in the message.
    return wxString(fieldName ? fieldName : "");
}

void Refuse(wxWindow* control, wxWindow* parent, const wxString& message)
{
    // Focus moves before the modal box opens, so the user is on the field to correct once it
    // closes.
    control->SetFocus();
    wxMessageBox(message, Caption, wxOK | wxICON_EXCLAMATION, parent);
}

struct TConversion
{
    std::uint32_t Value; // what strtol/strtoul on a 32-bit long returns
    bool Whole;          // the text is one number and nothing else
};

// The size (1, 2 or 4) bytes at p as an unsigned number, read in the given
// byte order; memcpy, since p may be any byte address.
std::uint32_t LoadBytes(const void* p, int size, EByteOrder order)
{
    std::uint8_t b[4] = {};
    std::memcpy(b, p, size_t(size));
    std::uint32_t value = 0;
    switch (order)
    {
    // Host order copies the bytes into a native integer, so bytes 01 02 read as 0x0201 on a
    // little-endian machine.
    case EByteOrder::Host:
        if (size == 1)
            return b[0];
        if (size == 2)
        {
            std::uint16_t v;
            std::memcpy(&v, b, sizeof v);
            return v;
        }
        std::memcpy(&value, b, sizeof value);
        return value;
    case EByteOrder::Little:
        // Building from the last byte down makes bytes 01 02 read as 0x0201; the big-endian loop
        // below reads them as 0x0102.
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | b[i];
        return value;
    case EByteOrder::Big:
        for (int i = 0; i < size; ++i)
            value = (value << 8) | b[i];
        return value;
    }
    // Reached only for an order other than the three enumerators, and then gives 0.
    return value;
}

// Stores the low size (1, 2 or 4) bytes of value at p in the given order.
void StoreBytes(void* p, int size, EByteOrder order, std::uint32_t value)
{
    std::uint8_t b[4] = {};
    switch (order)
    {
    case EByteOrder::Host:
        if (size == 1)
            b[0] = static_cast<std::uint8_t>(value);
        else if (size == 2)
        {
            const auto v = static_cast<std::uint16_t>(value);
            std::memcpy(b, &v, sizeof v);
        }
        else
            std::memcpy(b, &value, sizeof value);
        break;
    case EByteOrder::Little:
        for (int i = 0; i < size; ++i)
            b[i] = static_cast<std::uint8_t>(value >> (8 * i));
        break;
    case EByteOrder::Big:
        for (int i = 0; i < size; ++i)
            b[i] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
        break;
    }
    // Only size bytes are written, so the bytes beside a narrow field are left untouched, and
    // higher bits are dropped: 0x1234 stored in 1 byte becomes 0x34.
    std::memcpy(p, b, size_t(size));
}

// Skips leading white space, takes an optional sign, then decimal digits. Trailing white space is
// not skipped, so "12 " is not Whole.
TConversion Convert(const wxString& text, bool isSigned)
{
    auto it = text.begin();
    const auto end = text.end();
    while (it != end && IsWhite(*it))
        ++it;
    bool negative = false;
    if (it != end && (*it == '+' || *it == '-'))
    {
        negative = *it == '-';
        ++it;
    }
    std::uint64_t magnitude = 0;
    bool overflow = false;
    bool digits = false;
    for (; it != end && IsDigit(static_cast<int>((*it).GetValue())); ++it)
    {
        digits = true;
        // Accumulation stops once the value passes 0xFFFFFFFF, so the 64-bit magnitude cannot
        // wrap. Later digits are still consumed, so Whole stays correct.
        if (!overflow)
        {
            magnitude = magnitude * 10 + ((*it).GetValue() - '0');
            overflow = magnitude > 0xFFFFFFFFu;
        }
    }
    // No digits at all, as in "", "-" or " +", gives 0 and not Whole.
    if (!digits)
        return {0, false};

    std::uint32_t value;
    if (isSigned)
    {
        // Signed values saturate: "-3000000000" gives 0x80000000 and "3000000000" gives
        // 0x7FFFFFFF. "-5" gives 0xFFFFFFFB, which reads back as -5 as an int32.
        if (negative)
            value = overflow || magnitude > 0x80000000u
                        ? 0x80000000u
                        : static_cast<std::uint32_t>(0u - magnitude);
        else
            value = overflow || magnitude > 0x7FFFFFFFu ? 0x7FFFFFFFu
                                                        : static_cast<std::uint32_t>(magnitude);
    }
    else
    {
        const auto low = static_cast<std::uint32_t>(magnitude);
        // Unsigned negation wraps as strtoul does, so "-1" gives 0xFFFFFFFF. Overflow saturates to
        // 0xFFFFFFFF even after a minus sign.
        value = overflow ? 0xFFFFFFFFu : negative ? 0u - low : low;
    }
    return {value, it == end};
}
}

bool IsAlphaText(const char* text, int len)
{
    return AllOf(text, len, IsLetter);
}

bool IsDigitText(const char* text, int len)
{
    return AllOf(text, len, IsDigit);
}

bool IsAlnumText(const char* text, int len)
{
    return AllOf(text, len, [](int c) { return IsLetter(c) || IsDigit(c); });
}

bool IsAsciiText(const char* text, int len)
{
    // A byte of 0x80 or above is negative as signed char, so it fails.
    return AllOf(text, len, [](int c) { return c >= 0; });
}

// ---------------------------------------------------------------------------
// CTextValidator

CTextValidator::CTextValidator(const char* fieldName, long style, wxString* value, int maxLen,
                               bool* edited)
    : wxTextValidator(style, value), FieldName(fieldName), MaxLen(maxLen), PEdited(edited),
      HasShown(false)
{
}

// The base starts with no style and no string; Copy then fills both from other.
CTextValidator::CTextValidator(const CTextValidator& other)
    : wxTextValidator(wxFILTER_NONE, nullptr), FieldName(nullptr), MaxLen(-1), PEdited(nullptr),
      HasShown(false)
{
    Copy(other);
}

wxObject* CTextValidator::Clone() const
{
    // The nothrow new yields null instead of throwing when allocation fails.
    return new (std::nothrow) CTextValidator(*this);
}

bool CTextValidator::Copy(const CTextValidator& other)
{
    wxTextValidator::Copy(other);
    FieldName = other.FieldName;
    MaxLen = other.MaxLen;
    PEdited = other.PEdited;
    // The shown text is copied too, so a clone taken after TransferToWindow still judges edits
    // against the same text.
    Shown = other.Shown;
    HasShown = other.HasShown;
    return true;
}

// Returns a format holding one %s for the field name, or an empty string when the value passes.
// The first rule that fails decides. With an include or exclude list set, the result is returned
// right there, so the class and character-list rules are not reached.
wxString CTextValidator::Refusal(const wxString& value) const
{
    const long style = m_validatorStyle;
    if ((style & VALIDATE_NOT_BLANK) && value.empty())
        return "%s is blank.";
    // A negative MaxLen means no limit. Length is counted in wxString characters.
    if (MaxLen >= 0 && value.length() > static_cast<size_t>(MaxLen))
        return "%s is too long.";

    if (style & wxFILTER_INCLUDE_LIST)
        return m_includes.Index(value) != wxNOT_FOUND ? "" : "%s is invalid.";
    if (style & wxFILTER_EXCLUDE_LIST)
        return m_excludes.Index(value) == wxNOT_FOUND ? "" : "%s is invalid.";

    const std::string narrow = Narrow(value);
    const int len = ClampLen(narrow.size());
    // The ASCII test reads the wide value; the class tests below read the narrowed copy.
    if ((style & wxFILTER_ASCII) && !value.IsAscii())
        return "%s should only contain ASCII characters.";
    if ((style & wxFILTER_ALPHA) && !IsAlphaText(narrow.c_str(), len))
        return "%s should only contain alphabetic characters.";
    if ((style & wxFILTER_ALPHANUMERIC) && !IsAlnumText(narrow.c_str(), len))
        return "%s should only contain alphabetic or numeric characters.";
    if ((style & wxFILTER_NUMERIC) && !IsDigitText(narrow.c_str(), len))
        return "%s should be numeric.";
    // The character-list rules test every character of the wide value.
    if (style & wxFILTER_INCLUDE_CHAR_LIST)
        for (wxUniChar c : value)
            if (!IsCharIncluded(c))
                return "%s is invalid";
    if (style & wxFILTER_EXCLUDE_CHAR_LIST)
        for (wxUniChar c : value)
            if (IsCharExcluded(c))
                return "%s is invalid";
    return "";
}

bool CTextValidator::Validate(wxWindow* parent)
{
    if (!CheckValidator())
        return false;
    auto* control = static_cast<wxTextCtrl*>(m_validatorWindow);
    // The control's own state: the toolkit validates disabled children too.
    if (!control->IsThisEnabled())
        return true;

    wxString value = control->GetValue();
    // The value is checked as it will be stored, so with both VALIDATE_TRIM and VALIDATE_NOT_BLANK
    // set, a text of spaces is refused as blank.
    if (m_validatorStyle & VALIDATE_TRIM)
        TrimWhite(value);
    const wxString format = Refusal(value);
    if (format.empty())
        return true;
    Refuse(control, parent, wxString::Format(format, Name(FieldName)));
    return false;
}

bool CTextValidator::TransferToWindow()
{
    if (!CheckValidator())
        return false;
    auto* control = static_cast<wxTextCtrl*>(m_validatorWindow);
    control->SetValue(*m_stringValue);
    // As the control holds it, which is what an untouched control gives back.
    Shown = control->GetValue();
    HasShown = true;
    // Each fresh transfer to the control resets the edited flag.
    if (PEdited)
        *PEdited = false;
    return true;
}

bool CTextValidator::TransferFromWindow()
{
    if (!CheckValidator())
        return false;
    const wxString text = static_cast<wxTextCtrl*>(m_validatorWindow)->GetValue();
    *m_stringValue = text;
    // Trimming applies only to the stored string. The edit test compares the untrimmed text, so
    // adding trailing spaces counts as an edit even though the stored value stays the same.
    if (m_validatorStyle & VALIDATE_TRIM)
        TrimWhite(*m_stringValue);
    if (PEdited)
        *PEdited = !HasShown || text != Shown;
    return true;
}

// Takes the control's current text as the new baseline without touching the stored value, so only
// later changes count as edits. It does nothing unless attached to a wxTextCtrl.
void CTextValidator::Settle()
{
    if (!m_validatorWindow || !wxDynamicCast(m_validatorWindow, wxTextCtrl))
        return;
    Shown = static_cast<wxTextCtrl*>(m_validatorWindow)->GetValue();
    HasShown = true;
}

// ---------------------------------------------------------------------------
// CMadeSize

wxSize CMadeSize::Of(wxWindow* control)
{
    // The first call captures the minimum size; later calls return that same size even after Fit
    // raised it, so widening is always measured from the original.
    if (!Known)
    {
        Size = control->GetMinSize();
        Known = true;
    }
    return Size;
}

void CMadeSize::Fit(wxWindow* control, const wxSize& needed)
{
    wxSize size = Of(control);
    // IncTo only raises each component, so a needed of wxDefaultSize leaves the made size as it
    // is. The control then returns to it once the value fits again.
    size.IncTo(needed);
    if (size != control->GetMinSize())
        control->SetMinSize(size);
}

// ---------------------------------------------------------------------------
// CNumbValidator

wxBEGIN_EVENT_TABLE(CNumbValidator, wxEvtHandler)
    EVT_CHAR(CNumbValidator::OnChar)
wxEND_EVENT_TABLE()

CNumbValidator::CNumbValidator(const char* fieldName, void* value, int valueSize, long low,
                               long high, EByteOrder order)
    : FieldName(fieldName),
      PValue(value),
      ValueSize(valueSize),
      Min(static_cast<std::int32_t>(low)),
      Max(static_cast<std::int32_t>(high)),
      Order(order)
{
}

CNumbValidator::CNumbValidator(const CNumbValidator& other)
    : wxValidator(), FieldName(nullptr), PValue(nullptr), ValueSize(0), Min(0), Max(0),
      Order(EByteOrder::Host)
{
    Copy(other);
}

wxObject* CNumbValidator::Clone() const
{
    return new (std::nothrow) CNumbValidator(*this);
}

bool CNumbValidator::Copy(const CNumbValidator& other)
{
    wxValidator::Copy(other);
    FieldName = other.FieldName;
    PValue = other.PValue;
    ValueSize = other.ValueSize;
    Min = other.Min;
    Max = other.Max;
    Order = other.Order;
    // Made is copied so that a clone keeps the original minimum size instead of capturing one that
    // may already be widened.
    Made = other.Made;
    return true;
}

wxString CNumbValidator::Shown(std::int32_t bound) const
{
    // An unsigned validator prints the int32 bits as unsigned, so a Max of -1 shows as 4294967295.
    return IsSigned() ? std::to_string(bound) : std::to_string(static_cast<std::uint32_t>(bound));
}

bool CNumbValidator::Validate(wxWindow* parent)
{
    if (!CheckValidator())
        return false;
    auto* control = static_cast<wxTextCtrl*>(m_validatorWindow);
    if (!control->IsThisEnabled())
        return true;

    const bool isSigned = IsSigned();
    const TConversion number = Convert(control->GetValue(), isSigned);
    const auto value = static_cast<std::int32_t>(number.Value);
    const wxString name = Name(FieldName);
    wxString message;
    if (!number.Whole)
        message = wxString::Format(isSigned ? "%s is not a valid signed number."
                                            : "%s is not a valid unsigned number.",
                                   name);
    else if (value < Min)
        message = isSigned ? wxString::Format("%s < %d.", name, Min)
                           : wxString::Format("%s < %u.", name, static_cast<std::uint32_t>(Min));
    else if (value > Max)
        message = isSigned ? wxString::Format("%s > %d.", name, Max)
                           : wxString::Format("%s > %u.", name, static_cast<std::uint32_t>(Max));
    if (message.empty())
        return true;
    Refuse(control, parent, message);
    return false;
}

bool CNumbValidator::TransferToWindow()
{
    if (!CheckValidator())
        return false;
    // Any other size leaves the control untouched and returns false.
    if (ValueSize != 1 && ValueSize != 2 && ValueSize != 4)
        return false;
    auto* control = static_cast<wxTextCtrl*>(m_validatorWindow);
    const std::uint32_t bits = LoadBytes(PValue, ValueSize, Order);
    long long value = bits;
    // Signed fields are sign-extended from their width: byte 0xFF shows -1 when signed and 255
    // when unsigned.
    if (IsSigned())
        value = ValueSize == 1   ? static_cast<std::int8_t>(bits)
                : ValueSize == 2 ? static_cast<std::int16_t>(bits)
                                 : static_cast<std::int32_t>(bits);
    const wxString text = std::to_string(value);
    control->SetValue(text);

    // A value outside the range, as Validate reads the text, widens the
    // control by as much as its text is wider than the range's widest, so
    // that the room beside it stays as made. Only text extents are measured:
    // the toolkit's size for a text depends on where a right-aligned control
    // draws its text at the moment.
    const auto read = static_cast<std::int32_t>(Convert(text, IsSigned()).Value);
    wxSize needed = wxDefaultSize;
    if (read < Min || read > Max)
    {
        wxSize made = Made.Of(control);
        // SetDefaults fills any -1 component from the best size, so the width arithmetic starts
        // from a real width.
        made.SetDefaults(control->GetBestSize());
        const int widest = std::max(control->GetTextExtent(Shown(Min)).x,
                                    control->GetTextExtent(Shown(Max)).x);
        // Example: a made width of 60, a text 50 wide and a widest bound 30 wide give a needed
        // width of 80.
        needed.x = made.x + control->GetTextExtent(text).x - widest;
    }
    // For an in-range value, needed stays wxDefaultSize and Fit restores the made size.
    Made.Fit(control, needed);
    return true;
}

bool CNumbValidator::TransferFromWindow()
{
    if (!CheckValidator())
        return false;
    if (ValueSize != 1 && ValueSize != 2 && ValueSize != 4)
        return false;
    // Convert's value is stored even when the text is not Whole, for example 0 for text without
    // digits.
    const std::uint32_t value =
        Convert(static_cast<wxTextCtrl*>(m_validatorWindow)->GetValue(), IsSigned()).Value;
    // Only the low ValueSize bytes are kept, so 300 in a 1-byte field is stored as 44.
    StoreBytes(PValue, ValueSize, Order, value);
    return true;
}

void CNumbValidator::OnChar(wxKeyEvent& event)
{
    if (!m_validatorWindow)
    {
        event.Skip();
        return;
    }
    // A character key carries its Unicode value; navigation and function keys
    // carry none and have codes above WXK_START.
    const wxChar unicode = event.GetUnicodeKey();
    const long key = unicode != WXK_NONE ? static_cast<long>(unicode) : event.GetKeyCode();
    bool pass;
    // Control keys below space, such as backspace, tab and enter, pass along with Delete and the
    // digits. Signs pass only for signed fields. Any other character key is swallowed by not
    // skipping the event, so it never reaches the control.
    if (key < WXK_SPACE || key == WXK_DELETE || (key >= '0' && key <= '9'))
        pass = true;
    else if (key == '-' || key == '+')
        pass = IsSigned();
    else
        pass = unicode == WXK_NONE && key > WXK_START;

    if (pass)
    {
        event.Skip();
        return;
    }
    if (!wxValidator::IsSilent())
        wxBell();
}

// ---------------------------------------------------------------------------
// CSpinValidator

CSpinValidator::CSpinValidator(void* value, int low, int high, EByteOrder order)
    : PValue(value), Min(low), Max(high), Order(order), Shown(0), HasShown(false)
{
}

CSpinValidator::CSpinValidator(const CSpinValidator& other)
    : wxValidator(), PValue(nullptr), Min(0), Max(0), Order(EByteOrder::Host), Shown(0),
      HasShown(false)
{
    Copy(other);
}

wxObject* CSpinValidator::Clone() const
{
    return new (std::nothrow) CSpinValidator(*this);
}

bool CSpinValidator::Copy(const CSpinValidator& other)
{
    wxValidator::Copy(other);
    PValue = other.PValue;
    Min = other.Min;
    Max = other.Max;
    Order = other.Order;
    Shown = other.Shown;
    HasShown = other.HasShown;
    Made = other.Made;
    return true;
}

bool CSpinValidator::Validate(wxWindow*)
{
    return CheckValidator();
}

bool CSpinValidator::TransferToWindow()
{
    if (!CheckValidator())
        return false;
    auto* spin = static_cast<wxSpinCtrl*>(m_validatorWindow);
    // This captures the made size before SetRange and SetValue can change the control.
    Made.Of(spin);
    const auto value = static_cast<std::int32_t>(LoadBytes(PValue, 4, Order));
    // Own range again, widened for this value only; a control that cannot
    // hold a value would show another one and give that back.
    const int low = std::min(Min, value);
    const int high = std::max(Max, value);
    // Example: with Min 0 and Max 100, a value of 150 sets the range to 0..150 and grows the
    // control to its best size.
    spin->SetRange(low, high);
    spin->SetValue(value);
    Made.Fit(spin, low != Min || high != Max ? spin->GetBestSize() : wxDefaultSize);
    Shown = value;
    HasShown = true;
    return true;
}

bool CSpinValidator::TransferFromWindow()
{
    if (!CheckValidator())
        return false;
    const std::int32_t value = static_cast<wxSpinCtrl*>(m_validatorWindow)->GetValue();
    // An unchanged value is not written back, so the stored bytes stay exactly as they were
    // loaded.
    if (HasShown && value == Shown)
        return true;
    StoreBytes(PValue, 4, Order, static_cast<std::uint32_t>(value));
    Shown = value;
    HasShown = true;
    return true;
}
