// CTextValidator on real text controls: Validate's tests and messages, the
// transfers with trimming, and the key filter with the own style bits.
#include "fieldtest.h"

#include <vector>

namespace
{
// The name-field style: the control's text is trimmed of white space at both ends and then refused
// when nothing is left; it is shared by the table, transfer, edit and key-filter tests below.
constexpr long NameStyle = VALIDATE_TRIM | VALIDATE_NOT_BLANK;

// Builds the length-boundary texts: Repeat('a', 256) is one character over a MaxLen of 255, so
// that row expects "Name is too long." while Repeat('a', 255) passes.
std::string Repeat(char c, size_t n)
{
    return std::string(n, c);
}

// One Validate scenario. Every member after Message has a default, so most rows give only six
// values. Rows that need a character list or a disabled control must still spell out the empty
// lists before it.
struct TextCase
{
    const char* Title;
    const char* Field;
    long Style;
    int MaxLen;
    std::string Text;       // UTF-8
    const char* Message;    // nullptr: accepted
    // Whole-value lists, added one entry at a time through AddInclude and AddExclude; they matter
    // only when the style carries the matching list bit.
    std::vector<std::string> Includes = {};
    std::vector<std::string> Excludes = {};
    std::string CharIncludes = {};
    std::string CharExcludes = {};
    bool Enabled = true;
};

// Lets gtest print a failing parameter by its title instead of dumping every member.
void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.Title;
}

// Rows follow the order the checks run in. A blank name is refused before the include list is
// consulted. Length is counted after trimming, so 255 letters wrapped in white space pass. Without
// trim, one space plus 25 letters is 26 and too long. A negative MaxLen sets no limit, and zero
// refuses even one character. In LengthBeforeCharacterClass, "ab1d" with MaxLen 3 fails on length
// although '1' would also fail the alpha class.
const std::vector<TextCase> TextCases = {
    // Blank and length, as the dialogs' name, description and series use them.
    {"NameOfWhiteSpaceIsBlank", "Name", NameStyle, 255, "  \t  ", "Name is blank."},
    {"EmptyNameIsBlankBeforeListTest", "Name", NameStyle | wxFILTER_INCLUDE_LIST, 255, "",
     "Name is blank.", {"Tiger"}},
    {"DescriptionOfSpacesAccepted", "Description", VALIDATE_TRIM, 255, "     ", nullptr},
    {"NotBlankWithoutTrimAcceptsSpaces", "Name", VALIDATE_NOT_BLANK, 255, "   ", nullptr},
    {"Name255Accepted", "Name", NameStyle, 255, Repeat('a', 255), nullptr},
    {"Name256TooLong", "Name", NameStyle, 255, Repeat('a', 256), "Name is too long."},
    {"Name255WithWhiteAroundAccepted", "Name", NameStyle, 255,
     " \t" + Repeat('a', 255) + "\r\n ", nullptr},
    {"Series25Accepted", "Series", VALIDATE_TRIM, 25, Repeat('S', 25), nullptr},
    {"Series26TooLong", "Series", VALIDATE_TRIM, 25, Repeat('S', 26), "Series is too long."},
    {"Series25WithSpacesAccepted", "Series", VALIDATE_TRIM, 25, "  " + Repeat('S', 25) + " ",
     nullptr},
    {"WithoutTrimSpacesCount", "Series", wxFILTER_NONE, 25, " " + Repeat('S', 25),
     "Series is too long."},
    {"NegativeMaxLenHasNoLimit", "Notes", wxFILTER_NONE, -1, Repeat('n', 5000), nullptr},
    {"ZeroMaxLenRefusesOneCharacter", "Notes", wxFILTER_NONE, 0, "x", "Notes is too long."},
    {"LengthBeforeCharacterClass", "Code", wxFILTER_ALPHA, 3, "ab1d", "Code is too long."},

    // Character classes.
    {"NumericRefusesMinus", "Code", wxFILTER_NUMERIC, -1, "-5", "Code should be numeric."},
    {"NumericRefusesPoint", "Code", wxFILTER_NUMERIC, -1, "1.5", "Code should be numeric."},
    {"NumericRefusesOtherDigits", "Code", wxFILTER_NUMERIC, -1, "\xd9\xa3",
     "Code should be numeric."},
    {"NumericRefusesCharWithDigitLowByte", "Code", wxFILTER_NUMERIC, -1, "1\xc4\xb0",
     "Code should be numeric."},
    {"NumericAcceptsDigits", "Code", wxFILTER_NUMERIC, -1, "0123456789", nullptr},
    {"EmptyPassesEveryClass", "Code",
     wxFILTER_ASCII | wxFILTER_NUMERIC | wxFILTER_INCLUDE_CHAR_LIST, -1, "", nullptr, {}, {},
     "x"},
    {"AlphaRefusesAccentedLetter", "Code", wxFILTER_ALPHA, -1, "M\xc3\xbcller",
     "Code should only contain alphabetic characters."},
    {"AlphaRefusesCyrillic", "Code", wxFILTER_ALPHA, -1, "\xd1\x81uk",
     "Code should only contain alphabetic characters."},
    {"AlphaRefusesSpace", "Code", wxFILTER_ALPHA, -1, "a b",
     "Code should only contain alphabetic characters."},
    {"AlphaAcceptsLetters", "Code", wxFILTER_ALPHA, -1, "AzBy", nullptr},
    {"AlnumAcceptsLettersAndDigits", "Code", wxFILTER_ALPHANUMERIC, -1, "Pz4", nullptr},
    {"AlnumRefusesPunctuation", "Code", wxFILTER_ALPHANUMERIC, -1, "Pz.4",
     "Code should only contain alphabetic or numeric characters."},
    {"AsciiRefusesAccentedLetter", "Code", wxFILTER_ASCII, -1, "Caf\xc3\xa9",
     "Code should only contain ASCII characters."},
    {"AsciiAcceptsPunctuationAndDelete", "Code", wxFILTER_ASCII, -1, "a~!\x7f", nullptr},
    {"AsciiTestedBeforeAlpha", "Code", wxFILTER_ASCII | wxFILTER_ALPHA, -1, "\xc3\xa9",
     "Code should only contain ASCII characters."},

    // Whole-value lists: case-sensitive, and a passed list test ends Validate.
    {"IncludeListAcceptsMember", "Side", wxFILTER_INCLUDE_LIST, -1, "Allies", nullptr,
     {"Axis", "Allies"}},
    {"IncludeListIsCaseSensitive", "Side", wxFILTER_INCLUDE_LIST, -1, "axis",
     "Side is invalid.", {"Axis", "Allies"}},
    {"IncludeListMemberSkipsCharacterClass", "Side", wxFILTER_INCLUDE_LIST | wxFILTER_ALPHA,
     -1, "Panzer IV", nullptr, {"Panzer IV"}},
    {"IncludeListComparesTrimmedValue", "Side", wxFILTER_INCLUDE_LIST | VALIDATE_TRIM, -1,
     " Axis\t", nullptr, {"Axis"}},
    {"ExcludeListRefusesMember", "Side", wxFILTER_EXCLUDE_LIST, -1, "None",
     "Side is invalid.", {"Other"}, {"None"}},
    {"ExcludeListLeavesIncludeListAlone", "Side", wxFILTER_EXCLUDE_LIST, -1, "Other", nullptr,
     {"Other"}, {"None"}},
    {"ExcludeListPassSkipsCharacterClass", "Side", wxFILTER_EXCLUDE_LIST | wxFILTER_NUMERIC,
     -1, "12a", nullptr, {}, {"None"}},

    // Character lists: their message has no final period.
    {"CharIncludeListAccepts", "Grade", wxFILTER_INCLUDE_CHAR_LIST, -1, "CAB", nullptr, {}, {},
     "ABC"},
    {"CharIncludeListRefuses", "Grade", wxFILTER_INCLUDE_CHAR_LIST, -1, "CAD",
     "Grade is invalid", {}, {}, "ABC"},
    {"CharExcludeListRefuses", "Grade", wxFILTER_EXCLUDE_CHAR_LIST, -1, "A#1",
     "Grade is invalid", {}, {}, "", "#%"},
    {"CharExcludeListAccepts", "Grade", wxFILTER_EXCLUDE_CHAR_LIST, -1, "A1", nullptr, {}, {},
     "", "#%"},

    // A disabled control is not tested at all.
    {"DisabledControlAccepted", "Name", NameStyle | wxFILTER_NUMERIC, 2, "", nullptr, {}, {},
     "", "", false},
    {"DisabledControlAcceptsAnyText", "Name", NameStyle | wxFILTER_NUMERIC, 2, "abc", nullptr,
     {}, {}, "", "", false},
};

class TextValidate : public FieldTest, public ::testing::WithParamInterface<TextCase>
{
};

TEST_P(TextValidate, RefusesOrAccepts)
{
    const TextCase& c = GetParam();
    // Starts as "bound" so the final check shows that Validate never writes to the bound string,
    // whatever it decides.
    wxString bound = "bound";
    CTextValidator validator(c.Field, c.Style, &bound, c.MaxLen);
    for (const std::string& s : c.Includes)
        validator.AddInclude(wxString::FromUTF8(s));
    for (const std::string& s : c.Excludes)
        validator.AddExclude(wxString::FromUTF8(s));
    // Both character lists are set on every row, empty when unused; rows without a char-list style
    // bit must pass as if they were absent.
    validator.SetCharIncludes(wxString::FromUTF8(c.CharIncludes));
    validator.SetCharExcludes(wxString::FromUTF8(c.CharExcludes));

    const wxString text = wxString::FromUTF8(c.Text);
    wxTextCtrl* ctrl = AddText(validator, text);
    // Only the two Disabled rows pass false. Their text and style would fail the numeric class or
    // MaxLen 2, yet they expect acceptance.
    ctrl->Enable(c.Enabled);
    // A non-null Message selects the refusal check against that exact text; null selects the
    // acceptance check.
    if (c.Message)
        ExpectRefused(ctrl, c.Message);
    else
        ExpectAccepted(ctrl);

    // Validate reads the control only.
    EXPECT_EQ(Std(ctrl->GetValue()), c.Text);
    EXPECT_EQ(Std(bound), "bound");
}

// The fourth argument names each instance; gtest requires those names to be unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TextValidate, ::testing::ValuesIn(TextCases),
                         TitleOf<TextCase>);

TEST_F(FieldTest, TextMessageCarriesFieldNameLiterally)
{
    wxString bound;
    // The field name holds '%' and "%d". The expected message repeats them unchanged, so the name
    // must not be used as a format string.
    wxTextCtrl* ctrl = AddText(CTextValidator("100% %d", NameStyle, &bound, 255), "");
    ExpectRefused(ctrl, "100% %d is blank.");
}

// Texts shown unchanged, stored trimmed or not by the style.
struct TransferCase
{
    const char* Title;
    long Style;
    std::string Text;   // bound string, then the control's text
    std::string Stored; // bound string after TransferFromWindow
};

void PrintTo(const TransferCase& c, std::ostream* os)
{
    *os << c.Title;
}

// Trimming removes tab, vertical tab, form feed, CR, LF and space at both ends but keeps the
// double space inside "Tiger  I". A text of spaces alone is stored empty.
const std::vector<TransferCase> TransferCases = {
    {"TrimRemovesWhiteAtBothEnds", NameStyle, "\t\v\f\r\n Tiger  I \n", "Tiger  I"},
    {"TrimLeavesNoBreakSpace", VALIDATE_TRIM, "\xc2\xa0Tiger\xc2\xa0", "\xc2\xa0Tiger\xc2\xa0"},
    {"SpacesOnlyBecomeEmpty", VALIDATE_TRIM, "    ", ""},
    {"WithoutTrimStoredAsIs", VALIDATE_NOT_BLANK, "  Tiger ", "  Tiger "},
};

class TextTransfer : public FieldTest, public ::testing::WithParamInterface<TransferCase>
{
};

TEST_P(TextTransfer, ShowsAndStores)
{
    const TransferCase& c = GetParam();
    wxString bound = wxString::FromUTF8(c.Text);
    // The control starts as "old", so the first check shows TransferToWindow replaced it with the
    // bound string, untrimmed.
    wxTextCtrl* ctrl = AddText(CTextValidator("Name", c.Style, &bound, 255), "old");

    ASSERT_TRUE(ctrl->GetValidator()->TransferToWindow());
    EXPECT_EQ(Std(ctrl->GetValue()), c.Text);

    // Overwritten so that the stored result can come only from the control's text, not from what
    // the bound string held before.
    bound = "something else";
    ASSERT_TRUE(ctrl->GetValidator()->TransferFromWindow());
    EXPECT_EQ(Std(bound), c.Stored);
    // Trimming applies to the stored copy only; the control keeps the text it showed.
    EXPECT_EQ(Std(ctrl->GetValue()), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextTransfer, ::testing::ValuesIn(TransferCases),
                         TitleOf<TransferCase>);

// The own bits reach the toolkit's key filter with the rest of the style word
// and mean nothing to it.
TEST_F(KeyFilter, TextOwnBitsLetEveryKeyThrough)
{
    wxString bound;
    Bells.Take();
    for (long style : {NameStyle, VALIDATE_TRIM})
    {
        // Each style gets a fresh control; the bound string is shared, since nothing here
        // transfers into it.
        wxTextCtrl* ctrl = AddText(CTextValidator("Name", style, &bound, 255));
        // A letter, space, punctuation, a digit, a minus and two non-ASCII code points. None may
        // be refused, because the own bits alone select no toolkit filter.
        for (wxChar ch : {wxChar('a'), wxChar(' '), wxChar('%'), wxChar('5'), wxChar('-'),
                          wxChar(0xE9), wxChar(0x416)})
            EXPECT_TRUE(SendChar(ctrl, ch)) << "style " << style << ", char " << int(ch);
        // Navigation keys must pass as well, not only characters.
        EXPECT_TRUE(SendKey(ctrl, WXK_LEFT));
    }
    // Only this second Take is checked, so the count expected to be 0 is read after every send in
    // the loop.
    EXPECT_EQ(Bells.Take(), 0);
}

TEST_F(KeyFilter, TextToolkitBitsStillFilter)
{
    wxString bound;
    // An own bit mixed with wxFILTER_ALPHA must not disturb it: the toolkit still drops '5' and
    // keeps 'a'.
    wxTextCtrl* ctrl = AddText(CTextValidator("Code", wxFILTER_ALPHA | VALIDATE_TRIM, &bound, 5));
    EXPECT_TRUE(SendChar(ctrl, 'a'));
    EXPECT_FALSE(SendChar(ctrl, '5'));
}
// Edits: a field counts as edited when the control's text differs from the
// text that TransferToWindow put in, whatever the bound string holds.
struct EditCase
{
    const char* Title;
    std::string Bound;                  // shown by TransferToWindow
    std::vector<std::string> Typed;     // the control's texts in turn, none: untouched
    bool Edited;
    std::string Stored;                 // the bound string after TransferFromWindow
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.Title;
}

// Edited compares the control's text with the text shown, never with the stored, trimmed result. "
// Tiger " left alone stores "Tiger" unedited. Typing "Tiger " stores "Tiger", the very value
// loaded, yet counts as edited. ChangedAndBack ends on the shown text, so it is not an edit.
const std::vector<EditCase> EditCases = {
    {"Untouched", "Tiger", {}, false, "Tiger"},
    {"Changed", "Tiger", {"Tiger II"}, true, "Tiger II"},
    {"ChangedAndBack", "Tiger", {"Tiger II", "Tiger"}, false, "Tiger"},
    // Trimmed into the bound string, but not an edit of the field.
    {"UntouchedInBlanks", "  Tiger ", {}, false, "Tiger"},
    {"BlanksAdded", "Tiger", {"Tiger "}, true, "Tiger"},
    {"BlanksRemoved", " Tiger", {"Tiger"}, true, "Tiger"},
    {"Emptied", "Tiger", {""}, true, ""},
    {"CaseChanged", "Tiger", {"TIGER"}, true, "TIGER"},
};

class TextEdits : public FieldTest, public ::testing::WithParamInterface<EditCase>
{
};

TEST_P(TextEdits, FlagTheFieldsTheUserChanged)
{
    const EditCase& c = GetParam();
    wxString bound = wxString::FromUTF8(c.Bound);
    // Starts true so the next check proves that TransferToWindow clears the flag, rather than
    // finding it false already.
    bool edited = true;
    // The fifth argument points to the flag that TransferFromWindow sets to whether the field was
    // edited.
    wxTextCtrl* ctrl = AddText(CTextValidator("Name", NameStyle, &bound, 255, &edited), "old");
    ASSERT_TRUE(ctrl->GetValidator()->TransferToWindow());
    EXPECT_FALSE(edited);
    for (const std::string& text : c.Typed)
        ctrl->SetValue(wxString::FromUTF8(text));

    // Cleared to another value so every row's Stored, unedited ones included, must be written back
    // from the control.
    bound = "something else";
    ASSERT_TRUE(ctrl->GetValidator()->TransferFromWindow());
    EXPECT_EQ(edited, c.Edited);
    EXPECT_EQ(Std(bound), c.Stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextEdits, ::testing::ValuesIn(EditCases), TitleOf<EditCase>);

TEST_F(FieldTest, TextNeverShownCountsAsEdited)
{
    wxString bound;
    // Starts false. With no TransferToWindow there is no shown text to compare against, so the
    // transfer must set it.
    bool edited = false;
    wxTextCtrl* ctrl = AddText(CTextValidator("Name", NameStyle, &bound, 255, &edited), "Tiger");
    ASSERT_TRUE(ctrl->GetValidator()->TransferFromWindow());
    EXPECT_TRUE(edited);
    EXPECT_EQ(Std(bound), "Tiger");
}

// Once written, the text counts as shown: only a later change is an edit,
// changing back to the loaded text included.
TEST_F(FieldTest, TextSettledAfterItWasWritten)
{
    wxString bound = "Tiger";
    bool edited = false;
    wxTextCtrl* ctrl = AddText(CTextValidator("Name", NameStyle, &bound, 255, &edited));
    // Settle is not part of wxValidator, hence the cast; the ASSERT stops the test if the control
    // holds some other validator type.
    auto* validator = dynamic_cast<CTextValidator*>(ctrl->GetValidator());
    ASSERT_TRUE(validator);
    ASSERT_TRUE(validator->TransferToWindow());
    // The leading space makes the stored text ("Tiger II", checked below) differ from the
    // control's text.
    ctrl->SetValue(" Tiger II");
    ASSERT_TRUE(validator->TransferFromWindow());
    EXPECT_TRUE(edited);
    // Transferred again without Settle (an Apply stopped after the
    // transfer): still an edit.
    ASSERT_TRUE(validator->TransferFromWindow());
    EXPECT_TRUE(edited);

    // Settle makes the text last written count as shown. The unchanged control then reads as
    // unedited, while the bound string keeps the trimmed value.
    validator->Settle();
    ASSERT_TRUE(validator->TransferFromWindow());
    EXPECT_FALSE(edited);
    EXPECT_EQ(Std(bound), "Tiger II");
    // "Tiger" is the text originally loaded, but the baseline is now " Tiger II", so returning to
    // it counts as an edit.
    ctrl->SetValue("Tiger");
    ASSERT_TRUE(validator->TransferFromWindow());
    EXPECT_TRUE(edited);
}
}
