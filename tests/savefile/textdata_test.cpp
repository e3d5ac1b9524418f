/*
 * Tests the text record helpers against records encoded by savebuilder. CheckText validates a
 * record, and CompareText tests it against a C string. TextToAnsi and AnsiToText convert between
 * records and Latin-1 strings through static storage: two alternating buffers for one direction,
 * one record for the other. StringToAnsi and AnsiToString convert wxString, and NextText walks a
 * run of records.
 */
#include <gtest/gtest.h>

#include <string>

#include "asserts.h"
#include "irvlse.h"
#include "savebuilder.h"

using savebuilder::Bytes;
using savebuilder::Text;

namespace
{
const TTextData* View(const Bytes& b)
{
    return TTextData::View(b.data());
}

struct CheckCase
{
    const char* What;
    Text Record;
    int Expected;
};

TEST(TextRecord, CheckTextTellsWellFormedRecords)
{
    // CheckText gives the character count for records of at most 255 units, each from 0x20 to
    // 0xFF, with a terminator of 0. It gives -1 otherwise.
    const CheckCase cases[] = {
        {"empty", Text(""), 0},
        {"plain", Text("Axis"), 4},
        {"255 characters", Text(std::string(255, 'x')), 255},
        {"Latin-1 top", Text::FromUnits({0x20, 0xFF}), 2},
        {"256 characters", Text(std::string(256, 'x')), -1},
        {"terminator not 0", Text::FromUnits({'A', 'x'}, 1), -1},
        {"control character", Text::FromUnits({'A', 0x1F, 'B'}), -1},
        {"unit above 0xFF", Text::FromUnits({'A', 0x0100}), -1},
        {"unit above 0xFF first", Text::FromUnits({0x0141, 'A'}), -1},
    };
    for (const CheckCase& c : cases)
    {
        const Bytes b = c.Record.Encode();
        EXPECT_EQ(CheckText(View(b)), c.Expected) << c.What;
        EXPECT_EQ(View(b)->Size(), b.size()) << c.What;
    }
}

TEST(TextRecord, CheckTextReadsNothingOfAnOverlongRecord)
{
    // Only the length field exists: a longer read would be outside the array.
    const uint8_t b[4] = {0x00, 0x01, 0x00, 0x00};
    EXPECT_EQ(CheckText(TTextData::View(b)), -1);
}

struct CompareCase
{
    const char* What;
    Text Record;
    const char* String;
    bool Differs;
};

TEST(TextRecord, CompareTextIsExact)
{
    // CompareText returns true on any difference: case, length, a non-zero terminator, or a unit
    // above 0xFF.
    const CompareCase cases[] = {
        {"same", Text("Axis"), "Axis", false},
        {"other case", Text("axis"), "Axis", true},
        {"shorter string", Text("Axis"), "Axi", true},
        {"longer string", Text("Axis"), "Axiss", true},
        {"empty equals empty", Text(""), "", false},
        {"empty against text", Text(""), "A", true},
        {"terminator not 0", Text::FromUnits({'A', 'x', 'i', 's'}, 7), "Axis", true},
        {"unit above 0xFF", Text::FromUnits({0x0141}), "A", true},
        {"Latin-1", Text("Caf\xE9"), "Caf\xE9", false},
        {"trailing space", Text("Axis "), "Axis", true},
    };
    for (const CompareCase& c : cases)
        EXPECT_EQ(CompareText(View(c.Record.Encode()), c.String), c.Differs) << c.What;
}

TEST(TextRecord, TextToAnsiAlternatesTwoBuffers)
{
    const Bytes a = Text("first").Encode(), b = Text("second").Encode(), c = Text("third").Encode();
    const char* ra = TextToAnsi(View(a));
    const char* rb = TextToAnsi(View(b));
    EXPECT_STREQ(ra, "first");
    EXPECT_STREQ(rb, "second");
    const char* rc = TextToAnsi(View(c));
    // Results alternate between two buffers, so a caller may hold at most two converted strings at
    // once.
    EXPECT_EQ(rc, ra);                 // the third overwrites the first
    EXPECT_STREQ(rb, "second");        // the second is intact
    EXPECT_STREQ(rc, "third");
}

TEST(TextRecord, TextToAnsiTakesLowBytes)
{
    EXPECT_STREQ(TextToAnsi(View(Text("").Encode())), "");
    EXPECT_STREQ(TextToAnsi(View(Text("Caf\xE9").Encode())), "Caf\xE9");
    // A unit whose low byte is 0 ends the string early.
    EXPECT_STREQ(TextToAnsi(View(Text::FromUnits({'A', 0x0100, 'B'}).Encode())), "A");
    const std::string full(255, 'z');
    EXPECT_EQ(TextToAnsi(View(Text(full).Encode())), full);
}

// Both directions assert past 255 characters and keep the first 255, which CheckText then accepts.
TEST(TextRecord, OverlongConversionsAssertAndKeep255Characters)
{
    AssertCatcher asserts;
    const std::string longText(300, 'q');
    EXPECT_EQ(std::string(TextToAnsi(View(Text(longText).Encode()))), std::string(255, 'q'));
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"Len < sizeof(*b)"});

    asserts.Clear();
    const TTextData* t = AnsiToText(std::string(256, 'r').c_str());
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"rTextData.Len < 256"});
    EXPECT_EQ(t->Len(), 255u);
    EXPECT_EQ(CheckText(t), 255);
    EXPECT_FALSE(CompareText(t, std::string(255, 'r').c_str()));
}

TEST(TextRecord, AnsiToTextFillsOneStaticRecord)
{
    AssertCatcher asserts;
    const TTextData* first = AnsiToText("Allied");
    EXPECT_EQ(Bytes(reinterpret_cast<const uint8_t*>(first), reinterpret_cast<const uint8_t*>(first) + first->Size()),
              Text("Allied").Encode());
    const TTextData* second = AnsiToText("Caf\xE9");
    // Every call fills the same static record, so an earlier pointer sees the latest text.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->Unit(3), 0x00E9);
    EXPECT_STREQ(TextToAnsi(second), "Caf\xE9");
    // Control characters are copied as they are.
    const TTextData* ctl = AnsiToText("a\tb");
    EXPECT_EQ(ctl->Unit(1), 0x0009);
    EXPECT_EQ(CheckText(ctl), -1);
    // With Len 0 the record size 2 * Len + 6 gives 6.
    EXPECT_EQ(AnsiToText("")->Size(), 6u);
    EXPECT_EQ(asserts.Count(), 0u);
}

TEST(TextRecord, StringsConvertAsLatin1)
{
    EXPECT_EQ(StringToAnsi(wxString::FromUTF8("M\xC3\xBCller")), "M\xFCller");
    // Characters outside Latin-1 become '?', one per character.
    EXPECT_EQ(StringToAnsi(wxString::FromUTF8("\xD0\x96uk\xE2\x82\xAC")), "?uk?");   // Cyrillic, euro sign
    EXPECT_EQ(StringToAnsi(wxString()), "");
    EXPECT_EQ(AnsiToString("M\xFCller"), wxString::FromUTF8("M\xC3\xBCller"));
    // Every Latin-1 byte goes there and back.
    std::string all;
    // Starts at 1, because byte 0 would end the C string.
    for (int c = 1; c < 256; ++c)
        all += char(c);
    EXPECT_EQ(StringToAnsi(AnsiToString(all.c_str())), all);
}

TEST(TextRecord, NextTextStepsOverRecords)
{
    Bytes b = Text("one").Encode();
    savebuilder::Append(b, Text("").Encode());
    savebuilder::Append(b, Text("three").Encode());
    const TTextData* p = View(b);
    // Each call returns the current record and moves p past it by its size, so after three calls p
    // sits at the end of the bytes.
    EXPECT_STREQ(TextToAnsi(NextText(&p)), "one");
    EXPECT_STREQ(TextToAnsi(NextText(&p)), "");
    EXPECT_STREQ(TextToAnsi(NextText(&p)), "three");
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(p), b.data() + b.size());
}
}
