// CNumbValidator on real text controls: range checks and their messages in
// both modes, display and store by variable size and byte order, the width
// of a control showing a value outside its range, and the key filter.
#include "fieldtest.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <wx/validate.h>

namespace
{
// One range check: Field, Size, Min and Max go to the CNumbValidator constructor, and Text is put
// into the control.
struct RangeCase
{
    const char* Title;
    const char* Field;
    long Min;
    long Max;
    // The variable's byte count; by these cases it takes no part in the range test.
    int Size;
    std::string Text;
    const char* Message; // nullptr: accepted
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.Title;
}

// By these cases a valid number allows leading white space and one plus sign, then decimal digits
// only; in unsigned mode a minus sign, 3000000000 and the overflowing 9999999999 are all refused
// as below Min, not above Max.
const std::vector<RangeCase> RangeCases = {
    // Unsigned mode, as Strength 1 to 99 in 4 bytes.
    {"ZeroBelowMin", "Strength", 1, 99, 4, "0", "Strength < 1."},
    {"HundredAboveMax", "Strength", 1, 99, 4, "100", "Strength > 99."},
    {"MinAccepted", "Strength", 1, 99, 4, "1", nullptr},
    {"MaxAccepted", "Strength", 1, 99, 4, "99", nullptr},
    {"LeadingZerosAccepted", "Strength", 1, 99, 4, "007", nullptr},
    {"EmptyIsNotANumber", "Strength", 1, 99, 4, "", "Strength is not a valid unsigned number."},
    {"TrailingSpaceIsNotANumber", "Strength", 1, 99, 4, "5 ",
     "Strength is not a valid unsigned number."},
    {"TrailingLetterIsNotANumber", "Strength", 1, 99, 4, "5x",
     "Strength is not a valid unsigned number."},
    {"SignAloneIsNotANumber", "Strength", 1, 99, 4, "+",
     "Strength is not a valid unsigned number."},
    {"TwoSignsAreNotANumber", "Strength", 1, 99, 4, "+-5",
     "Strength is not a valid unsigned number."},
    {"HexIsNotANumber", "Strength", 1, 99, 4, "0x10", "Strength is not a valid unsigned number."},
    {"OtherScriptDigitIsNotANumber", "Strength", 1, 99, 4, "\xd9\xa5",
     "Strength is not a valid unsigned number."},
    {"CharWithDigitLowByteIsNotANumber", "Strength", 1, 99, 4, "\xc4\xb5",
     "Strength is not a valid unsigned number."},
    {"LeadingWhiteAccepted", "Strength", 1, 99, 4, " \t5", nullptr},
    {"PlusAccepted", "Strength", 1, 99, 4, "+5", nullptr},
    {"MinusFiveBelowMin", "Strength", 1, 99, 4, "-5", "Strength < 1."},
    {"ThreeThousandMillionBelowMin", "Strength", 1, 99, 4, "3000000000", "Strength < 1."},
    {"OverflowSaturatesBelowMin", "Strength", 1, 99, 4, "9999999999", "Strength < 1."},
    {"YearBelowMin", "Avail year", 1939, 1946, 2, "1938", "Avail year < 1939."},
    {"YearAboveMax", "Avail year", 1939, 1946, 2, "1947", "Avail year > 1946."},
    {"MonthAccepted", "Avail month", 1, 12, 1, "12", nullptr},
    {"SizePlaysNoPartInRange", "Range", 0, 1000, 1, "500", nullptr},
    {"OddSizeStillTested", "Odd", 0, 10, 3, "11", "Odd > 10."},

    // Signed mode: Min below 0.
    {"SignedTrailingMinusIsNotANumber", "Morale", -10, 10, 4, "5-",
     "Morale is not a valid signed number."},
    {"SignedEmptyIsNotANumber", "Morale", -10, 10, 4, "",
     "Morale is not a valid signed number."},
    {"SignedBelowMin", "Morale", -10, 10, 4, "-11", "Morale < -10."},
    {"SignedAboveMax", "Morale", -10, 10, 4, "11", "Morale > 10."},
    {"SignedMinAccepted", "Morale", -10, 10, 4, "-10", nullptr},
    {"SignedPlusAccepted", "Morale", -10, 10, 4, "+10", nullptr},
    {"SignedOverflowSaturatesHigh", "Morale", -10, 10, 4, "3000000000", "Morale > 10."},
    {"SignedOverflowSaturatesLow", "Morale", -10, 10, 4, "-3000000000", "Morale < -10."},
};

class NumbValidate : public FieldTest, public ::testing::WithParamInterface<RangeCase>
{
};

TEST_P(NumbValidate, RefusesOrAccepts)
{
    const RangeCase& c = GetParam();
    Word word;
    wxTextCtrl* ctrl = AddText(CNumbValidator(c.Field, word.Var(), c.Size, c.Min, c.Max),
                               wxString::FromUTF8(c.Text));
    // ExpectRefused also checks the box's buttons, icon, parent and focus.
    if (c.Message)
        ExpectRefused(ctrl, c.Message);
    else
        ExpectAccepted(ctrl);

    // Validate leaves the control's text as typed, untrimmed.
    EXPECT_EQ(Std(ctrl->GetValue()), c.Text);
    // GuardsIntact(0) checks all eight bytes, the variable's own included, so nothing at all was
    // written.
    EXPECT_TRUE(word.GuardsIntact(0)) << "Validate must not store";
}

INSTANTIATE_TEST_SUITE_P(Cases, NumbValidate, ::testing::ValuesIn(RangeCases),
                         TitleOf<RangeCase>);

// A disabled control is accepted without a box, even when its text "abc" is not a number.
TEST_F(FieldTest, NumbDisabledControlAccepted)
{
    Word word;
    wxTextCtrl* ctrl = AddText(CNumbValidator("Strength", word.Var(), 4, 1, 99), "abc");
    ctrl->Disable();
    ExpectAccepted(ctrl);
}

// Display of the variable by size and mode.
struct ShowCase
{
    const char* Title;
    // Byte count of the variable; Min below zero makes the display signed.
    int Size;
    long Min;
    std::uint32_t Stored;
    const char* Shown;
};

void PrintTo(const ShowCase& c, std::ostream* os)
{
    *os << c.Title;
}

// Signed display treats the stored bytes as two's complement: 200 in one byte shows 200 − 256 =
// −56, 0xFFFF in two bytes shows −1, and 0x80000000 in four shows −2147483648; Year has Min 1939,
// so it is unsigned.
const std::vector<ShowCase> ShowCases = {
    {"Unsigned1Byte", 1, 0, 200, "200"},
    {"Signed1Byte", 1, -1, 200, "-56"},
    {"Unsigned2Bytes", 2, 0, 0xFFFF, "65535"},
    {"Signed2Bytes", 2, -1, 0xFFFF, "-1"},
    {"Unsigned4BytesTop", 4, 0, 0xFFFFFFFF, "4294967295"},
    {"Signed4BytesTop", 4, -1, 0xFFFFFFFF, "-1"},
    {"Signed4BytesLowest", 4, -1, 0x80000000, "-2147483648"},
    {"Zero", 4, 0, 0, "0"},
    {"Year", 2, 1939, 1944, "1944"},
};

class NumbShow : public FieldTest, public ::testing::WithParamInterface<ShowCase>
{
};

TEST_P(NumbShow, ShowsVariable)
{
    const ShowCase& c = GetParam();
    Word word;
    word.Put(c.Stored, c.Size);
    // Max 100000 plays no part in what is shown; the starting text "x" is replaced.
    wxTextCtrl* ctrl = AddText(CNumbValidator("Value", word.Var(), c.Size, c.Min, 100000), "x");
    ASSERT_TRUE(ctrl->GetValidator()->TransferToWindow());
    EXPECT_EQ(Std(ctrl->GetValue()), c.Shown);
    // TransferToWindow leaves the variable as stored, and the guards after its Size bytes stay
    // untouched.
    EXPECT_EQ(word.Get(c.Size), c.Stored);
    EXPECT_TRUE(word.GuardsIntact(c.Size));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumbShow, ::testing::ValuesIn(ShowCases),
                         TitleOf<ShowCase>);

// A stored value outside the range is shown whole, in a control widened
// just enough to keep beside it the room that the widest value of the range
// has; a value in range has the control as it was made.
struct WideCase
{
    const char* Title;
    int Size;
    long Min, Max;
    std::uint32_t Stored;
    const char* Shown;
    const char* Refusal;   // nullptr: in range
};

void PrintTo(const WideCase& c, std::ostream* os)
{
    *os << c.Title;
}

// The refusal reads a 4-byte value as signed even in unsigned mode: 0xFFFFFFFF is shown as
// 4294967295 yet refused as below 0, and 0x80000000 is refused the same way; 0xFFFFFF00 in signed
// mode shows −256.
const std::vector<WideCase> WideCases = {
    {"InRange", 4, 0, 999, 500, "500", nullptr},
    {"AtMax", 4, 0, 999, 999, "999", nullptr},
    {"AboveMax", 4, 0, 999, 5000, "5000", "Value > 999."},
    {"TwoDigitsInOne", 4, 0, 9, 77, "77", "Value > 9."},
    {"SixDigits", 4, 0, 999, 123456, "123456", "Value > 999."},
    {"UnsignedTop", 4, 0, 99, 0xFFFFFFFF, "4294967295", "Value < 0."},
    {"LargestWord", 4, 0, 9999, 0x7FFFFFFF, "2147483647", "Value > 9999."},
    {"SmallestWordUnsigned", 4, 0, 9999, 0x80000000, "2147483648", "Value < 0."},
    {"BelowMinAndNarrower", 4, 1, 99, 0, "0", "Value < 1."},
    {"SignedBelowMin", 4, -10, 10, 0xFFFFFF00, "-256", "Value < -10."},
    {"SignedSmallest", 4, -10, 10, 0x80000000, "-2147483648", "Value < -10."},
    {"SignedLargest", 4, -10, 10, 0x7FFFFFFF, "2147483647", "Value > 10."},
    {"OneByte", 1, 1, 31, 200, "200", "Value > 31."},
    {"Year", 2, 1939, 1946, 19450, "19450", "Value > 1946."},
    {"YearTop", 2, 1939, 1946, 0xFFFF, "65535", "Value > 1946."},
};

class NumbWide : public FieldTest, public ::testing::WithParamInterface<WideCase>
{
protected:
    // Made as the dialogs make their fields: the widest bound's text and a
    // few pixels more, as a width in character units leaves.
    wxTextCtrl* AddMade(const wxValidator& validator, const wxString& widest)
    {
        // Made at the default size and then set to fit the widest bound; the extra 5 pixels are
        // the slack that the room is measured against.
        wxTextCtrl* ctrl = AddText(validator);
        const wxSize fits = ctrl->GetSizeFromText(widest);
        const wxSize made(fits.x + 5, fits.y);
        // The minimum size is what the test reads back later, and the size is set as well so that
        // the control shows the same width.
        ctrl->SetMinSize(made);
        ctrl->SetSize(made);
        return ctrl;
    }
    // The room a text leaves in a control of this width.
    static int Room(wxTextCtrl* ctrl, int width, const wxString& text)
    {
        // Can be negative when the text is wider than the control.
        return width - ctrl->GetTextExtent(text).x;
    }
};

TEST_P(NumbWide, ShowsTheWholeValueWithTheRoomOfItsRange)
{
    const WideCase& c = GetParam();
    Word word;
    word.Put(c.Stored, size_t(c.Size));
    const wxString low = std::to_string(c.Min);
    const wxString high = std::to_string(c.Max);
    // The wider bound by character count is the one the control is made for: Min −10 and Max 10
    // pick "−10".
    wxTextCtrl* ctrl = AddMade(CNumbValidator("Value", word.Var(), c.Size, c.Min, c.Max),
                               low.length() > high.length() ? low : high);
    const wxSize made = ctrl->GetMinSize();
    // The smaller of the two rooms is the room the widest bound leaves.
    const int room = std::min(Room(ctrl, made.x, low), Room(ctrl, made.x, high));

    wxValidator* v = ctrl->GetValidator();
    ASSERT_TRUE(v->TransferToWindow());
    EXPECT_EQ(Std(ctrl->GetValue()), c.Shown);
    const wxSize now = ctrl->GetMinSize();
    // An out-of-range value must fit with at least that room beside it; the control never becomes
    // narrower than it was made, and its height does not change.
    if (c.Refusal)
    {
        EXPECT_GE(Room(ctrl, now.x, c.Shown), room);
        EXPECT_GE(now.x, ctrl->GetSizeFromText(c.Shown).x);
        EXPECT_GE(now.x, made.x);
        EXPECT_EQ(now.y, made.y);
        // As before: the range test refuses it, edited or not.
        ExpectRefused(ctrl, c.Refusal);
    }
    else
    {
        // An in-range value leaves the minimum size exactly as it was made.
        EXPECT_EQ(now, made);
        ExpectAccepted(ctrl);
    }

    // The next value in range has the control as it was made.
    word.Put(std::uint32_t(c.Max), size_t(c.Size));
    ASSERT_TRUE(v->TransferToWindow());
    // The Max text shown again brings the minimum size back to the size it was made with, so
    // widening does not stick.
    EXPECT_EQ(ctrl->GetValue(), high);
    EXPECT_EQ(ctrl->GetMinSize(), made);
    EXPECT_TRUE(word.GuardsIntact(size_t(c.Size)));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumbWide, ::testing::ValuesIn(WideCases), TitleOf<WideCase>);

// A control made at the toolkit's default size grows from the size it has.
TEST_F(FieldTest, NumbWideFromTheDefaultSize)
{
    Word word;
    word.Put(0xFFFFFFFF, 4);
    wxTextCtrl* ctrl = AddText(CNumbValidator("Value", word.Var(), 4, 0, 99));
    // No minimum size was set, so the effective minimum is the toolkit's best size, and room is
    // measured from it against "99".
    const wxSize best = ctrl->GetEffectiveMinSize();
    const int room = best.x - ctrl->GetTextExtent("99").x;
    ASSERT_TRUE(ctrl->GetValidator()->TransferToWindow());
    EXPECT_EQ(Std(ctrl->GetValue()), "4294967295");
    EXPECT_GE(ctrl->GetEffectiveMinSize().x - ctrl->GetTextExtent("4294967295").x, room);
    EXPECT_EQ(ctrl->GetEffectiveMinSize().y, best.y);

    word.Put(42, 4);
    ASSERT_TRUE(ctrl->GetValidator()->TransferToWindow());
    // The minimum size is reset to wxDefaultSize, the value it had before, and is not set to the
    // best size.
    EXPECT_EQ(ctrl->GetMinSize(), wxDefaultSize);
    EXPECT_EQ(ctrl->GetEffectiveMinSize(), best);
}

// Store of the control's number, unvalidated, truncated to the size.
struct StoreCase
{
    const char* Title;
    int Size;
    long Min;
    std::string Text;
    std::uint32_t Stored;
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.Title;
}

// Stores take the low bytes with no range check (Max is 99, yet "1944" is stored): 300 in one byte
// keeps 300 − 256 = 44, 65536 in two bytes keeps 0, "12abc" stores its leading 12, and text with
// no number stores 0; "−5" unsigned wraps to 2^32 − 5 = 0xFFFFFFFB, and overflows saturate at the
// 32-bit limits of their mode.
const std::vector<StoreCase> StoreCases = {
    {"OneByteKeepsLow8Bits", 1, 0, "300", 44},
    {"TwoBytesKeepLow16Bits", 2, 0, "65536", 0},
    {"LeadingNumberOfText", 4, 0, "12abc", 12},
    {"NoNumberStoresZero", 4, 0, "abc", 0},
    {"EmptyStoresZero", 4, 0, "", 0},
    {"LeadingWhiteAndPlus", 4, 0, " +7", 7},
    {"SignedMinusOneInOneByte", 1, -1, "-1", 0xFF},
    {"SignedMinusTwoInTwoBytes", 2, -1, "-2", 0xFFFE},
    {"UnsignedMinusFiveWraps", 4, 0, "-5", 0xFFFFFFFB},
    {"UnsignedTop", 4, 0, "4294967295", 0xFFFFFFFF},
    {"UnsignedOverflowSaturates", 4, 0, "99999999999", 0xFFFFFFFF},
    {"SignedOverflowSaturates", 4, -1, "3000000000", 0x7FFFFFFF},
    {"SignedUnderflowSaturates", 4, -1, "-3000000000", 0x80000000},
    {"YearInTwoBytes", 2, 1939, "1944", 1944},
};

class NumbStore : public FieldTest, public ::testing::WithParamInterface<StoreCase>
{
};

TEST_P(NumbStore, StoresLowBytes)
{
    const StoreCase& c = GetParam();
    Word word;
    wxTextCtrl* ctrl = AddText(CNumbValidator("Value", word.Var(), c.Size, c.Min, 99),
                               wxString::FromUTF8(c.Text));
    // TransferFromWindow returns true even for text that holds no number.
    ASSERT_TRUE(ctrl->GetValidator()->TransferFromWindow());
    EXPECT_EQ(word.Get(c.Size), c.Stored);
    EXPECT_TRUE(word.GuardsIntact(c.Size));
    // The control's text is left as typed, not rewritten to the stored value.
    EXPECT_EQ(Std(ctrl->GetValue()), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, NumbStore, ::testing::ValuesIn(StoreCases),
                         TitleOf<StoreCase>);

// CNumbValidator's 2- and 4-byte variables in a named order: shown, and
// stored with the same truncation as in the host's order.
struct NumbOrderCase
{
    const char* Title;
    EByteOrder Order;
    int Size;
    long Min;
    Bytes4 Stored;
    const char* Shown;
    const char* Typed;
    Bytes4 Written;
};

void PrintTo(const NumbOrderCase& c, std::ostream* os)
{
    *os << c.Title;
}

// Big puts the high byte first: {01,02} shows 0x0102 = 258, and Little shows 0x0201 = 513; the
// typed 65537 = 0x10001 keeps 0x0001 in two bytes, 9999 is 0x270F, −300 in two bytes is 0xFED4,
// and −3000000000 saturates to 0x80000000; a single byte has no order, and 300 keeps 0x2C.
const std::vector<NumbOrderCase> NumbOrderCases = {
    {"BigTwoBytes", EByteOrder::Big, 2, 0, {0x01, 0x02}, "258", "65537", {0x00, 0x01}},
    {"LittleTwoBytes", EByteOrder::Little, 2, 0, {0x01, 0x02}, "513", "65537", {0x01, 0x00}},
    {"BigFourBytes", EByteOrder::Big, 4, 0, {0x00, 0x00, 0x01, 0x2C}, "300", "9999", {0x00, 0x00, 0x27, 0x0F}},
    {"LittleFourBytes", EByteOrder::Little, 4, 0, {0x2C, 0x01, 0x00, 0x00}, "300", "9999", {0x0F, 0x27, 0x00, 0x00}},
    {"BigFourBytesUnsignedTop", EByteOrder::Big, 4, 0, {0xFF, 0xFF, 0xFF, 0xFE}, "4294967294", "-5",
     {0xFF, 0xFF, 0xFF, 0xFB}},
    {"BigTwoBytesSigned", EByteOrder::Big, 2, -1, {0xFF, 0xFE}, "-2", "-300", {0xFE, 0xD4}},
    {"LittleFourBytesSigned", EByteOrder::Little, 4, -1, {0xFE, 0xFF, 0xFF, 0xFF}, "-2", "-3000000000",
     {0x00, 0x00, 0x00, 0x80}},
    {"BigOneByteHasNoOrder", EByteOrder::Big, 1, 0, {0xC8}, "200", "300", {0x2C}},
};

class NumbOrder : public FieldTest, public ::testing::WithParamInterface<NumbOrderCase>
{
};

TEST_P(NumbOrder, ShowsAndStoresInItsOrder)
{
    const NumbOrderCase& c = GetParam();
    const size_t n = size_t(c.Size);
    Word word;
    // Set copies the bytes exactly as listed, so the validator alone decides how they are ordered.
    word.Set(c.Stored, n);
    wxTextCtrl* ctrl = AddText(CNumbValidator("Value", word.Var(), c.Size, c.Min, 99, c.Order), "x");
    ASSERT_TRUE(ctrl->GetValidator()->TransferToWindow());
    EXPECT_EQ(Std(ctrl->GetValue()), c.Shown);

    ctrl->ChangeValue(c.Typed);
    ASSERT_TRUE(ctrl->GetValidator()->TransferFromWindow());
    const Bytes4 got = word.Get();
    // Only the first n bytes are compared; the rest of Written is zero from aggregate
    // initialisation.
    EXPECT_TRUE(std::equal(got.begin(), got.begin() + long(n), c.Written.begin()));
    EXPECT_TRUE(word.GuardsIntact(n));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumbOrder, ::testing::ValuesIn(NumbOrderCases), TitleOf<NumbOrderCase>);

// Sizes other than 1, 2 and 4 transfer nothing, in any byte order.
TEST_F(FieldTest, NumbOtherSizesTransferNothing)
{
    for (EByteOrder order : {EByteOrder::Host, EByteOrder::Little, EByteOrder::Big})
    {
        // Size 0 is included, so the loop checks a variable with no bytes as well as 3 and 8.
        for (int size : {0, 3, 8})
        {
            SCOPED_TRACE(testing::Message() << "size " << size << ", order " << int(order));
            Word word;
            wxTextCtrl* ctrl = AddText(CNumbValidator("Odd", word.Var(), size, 0, 10, order), "keep");
            // Returns false and leaves "keep" in the control.
            EXPECT_FALSE(ctrl->GetValidator()->TransferToWindow());
            EXPECT_EQ(Std(ctrl->GetValue()), "keep");
            ctrl->ChangeValue("5");
            // Returns false, and GuardsIntact(0) shows that none of the eight bytes was written.
            EXPECT_FALSE(ctrl->GetValidator()->TransferFromWindow());
            EXPECT_TRUE(word.GuardsIntact(0));
        }
    }
}

// Key filter.
struct KeyCase
{
    const char* Title;
    long Min;
    bool IsChar; // a character key, else a key without a character
    int Code;
    bool Passes;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.Title;
}

// With Min 1 only digits and editing or control keys pass; the plus and minus signs pass only when
// Min is below zero; keys without a character are sent through SendKey and all pass.
const std::vector<KeyCase> KeyCases = {
    {"Digit0Passes", 1, true, '0', true},
    {"Digit9Passes", 1, true, '9', true},
    {"SpaceSwallowed", 1, true, ' ', false},
    {"LetterSwallowed", 1, true, 'a', false},
    {"PointSwallowed", 1, true, '.', false},
    {"MinusSwallowedUnsigned", 1, true, '-', false},
    {"PlusSwallowedUnsigned", 1, true, '+', false},
    {"LatinLetterSwallowed", 1, true, 0xE9, false},
    {"CyrillicLetterSwallowed", 1, true, 0x416, false},
    {"BackspacePasses", 1, true, WXK_BACK, true},
    {"TabPasses", 1, true, WXK_TAB, true},
    {"ReturnPasses", 1, true, WXK_RETURN, true},
    {"EscapePasses", 1, true, WXK_ESCAPE, true},
    {"DeletePasses", 1, true, WXK_DELETE, true},
    {"LeftPasses", 1, false, WXK_LEFT, true},
    {"HomePasses", 1, false, WXK_HOME, true},
    {"InsertPasses", 1, false, WXK_INSERT, true},
    {"F1Passes", 1, false, WXK_F1, true},
    {"KeypadHomePasses", 1, false, WXK_NUMPAD_HOME, true},
    {"MinusPassesSigned", -10, true, '-', true},
    {"PlusPassesSigned", -10, true, '+', true},
    {"DigitPassesSigned", -10, true, '7', true},
    {"SpaceSwallowedSigned", -10, true, ' ', false},
};

class NumbKeys : public KeyFilter, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(NumbKeys, FiltersKey)
{
    const KeyCase& c = GetParam();
    Word word;
    wxTextCtrl* ctrl = AddText(CNumbValidator("Value", word.Var(), 4, c.Min, 99));
    // Taking the count here empties it, so the count below belongs to this key alone.
    Bells.Take();
    const bool passed =
        c.IsChar ? SendChar(ctrl, static_cast<wxChar>(c.Code)) : SendKey(ctrl, c.Code);
    EXPECT_EQ(passed, c.Passes);
    // Bells are checked only where the display can count them; a swallowed key rings exactly one,
    // and a passed key rings none.
    if (Bells.Available())
    {
        EXPECT_EQ(Bells.Take(), c.Passes ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NumbKeys, ::testing::ValuesIn(KeyCases),
                         TitleOf<KeyCase>);

TEST_F(KeyFilter, NumbSilentValidatorsSwallowWithoutBell)
{
    Word word;
    wxTextCtrl* ctrl = AddText(CNumbValidator("Value", word.Var(), 4, 1, 99));
    if (!Bells.Available())
        GTEST_SKIP() << "bells cannot be counted on this display";
    Bells.Take();
    // The flag is set back before the checks, so a failing expectation cannot leave later tests
    // silent.
    wxValidator::SuppressBellOnError(true);
    const bool passed = SendChar(ctrl, ' ');
    wxValidator::SuppressBellOnError(false);
    EXPECT_FALSE(passed);
    EXPECT_EQ(Bells.Take(), 0);
}

// A validator bound to no window skips the event even for 'a', which it swallows when bound; the
// key fields are set by hand because no control sends this event.
TEST(NumbValidatorAlone, KeyFilterLetsKeysThroughWithoutWindow)
{
    std::uint32_t value = 0;
    CNumbValidator validator("Value", &value, 4, 1, 99);
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = 'a';
    event.m_uniChar = 'a';
    validator.OnChar(event);
    EXPECT_TRUE(event.GetSkipped());
}
}
