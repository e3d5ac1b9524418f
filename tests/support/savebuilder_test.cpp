/*
 * Checks the save builder against expectations worked out separately. Single texts and records are
 * compared with hand-written byte lists, with offsets traced by hand. The walkers CheckText
 * through CheckSave take a Save description, step through its expected layout on their own, and
 * compare every span of bytes and every offset in Built against their running position, ending
 * exactly at the file's end. A parameterised suite runs that walk over many shapes of save.
 * Further tests cover how a side's count sits over its gap and filler words, count overrides,
 * save-level padding and parity, Unit field access, the ready-made pieces, SmallSave and
 * LargeSave.
 */
#include "savebuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>

using namespace savebuilder;

namespace
{

// ---- Test-local byte helpers, independent of the builder -------------------

Bytes Cat(std::initializer_list<Bytes> parts)
{
    // Joins the parts in the order given, so an expected file can be written as a list of
    // annotated pieces.
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Fill(size_t n, uint8_t b)
{
    return Bytes(n, b);
}

Bytes Seq(uint8_t first, size_t n)   // first, first + 1, ...
{
    Bytes out;
    // Values wrap past 0xFF through the cast, so Seq(0xF0, 32) would give 0xF0..0xFF then
    // 0x00..0x0F; the calls here all stay below the wrap.
    for (size_t i = 0; i < n; ++i)
        out.push_back(static_cast<uint8_t>(first + i));
    return out;
}

Bytes Le(uint32_t v)
{
    // Lowest byte first: Le(0x01020304) is {4, 3, 2, 1}, the order of every count and word in the
    // file.
    return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF),
            static_cast<uint8_t>((v >> 16) & 0xFF), static_cast<uint8_t>((v >> 24) & 0xFF)};
}

Bytes Slice(const Bytes& d, size_t at, size_t n)
{
    // Written as n > size - at so that at + n cannot wrap; a range past the end gives an empty
    // slice, and the EXPECT reports a mismatch instead of reading beyond the vector.
    if (at > d.size() || n > d.size() - at)
        return {};   // out of range: never equal to a non-empty expectation
    return Bytes(d.begin() + static_cast<std::ptrdiff_t>(at),
                 d.begin() + static_cast<std::ptrdiff_t>(at + n));
}

uint32_t U32At(const Bytes& d, size_t at)
{
    // Fewer than four bytes left returns a fixed value instead of reading past the end, so an
    // offset too close to the end shows up as a wrong value rather than a crash.
    if (at > d.size() || d.size() - at < 4)
        return 0xDEADBEEF;
    // Assembles the word low byte first, the inverse of Le.
    return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
           uint32_t(d[at + 3]) << 24;
}

template <size_t N>
Bytes FromArray(const std::array<uint8_t, N>& a)
{
    // Widens a fixed-size field to Bytes so it compares directly with a Slice.
    return Bytes(a.begin(), a.end());
}

// Offset of the first occurrence of `what` at or after `from`, or SIZE_MAX.
size_t Find(const Bytes& d, const Bytes& what, size_t from = 0)
{
    if (from > d.size())
        return SIZE_MAX;
    auto it = std::search(d.begin() + static_cast<std::ptrdiff_t>(from), d.end(), what.begin(),
                          what.end());
    return it == d.end() ? SIZE_MAX : size_t(it - d.begin());
}

// ---- Walkers that check recorded offsets against the bytes -----------------
// Each steps through the expected layout on its own and returns the offset
// just after what it checked.

size_t CheckText(const Bytes& d, size_t pos, const Text& t, const char* what)
{
    // Labels any failure with the text being checked, since one walk checks dozens of texts.
    SCOPED_TRACE(what);
    // Size() depends only on the unit count, so a text with a stored-length override or an odd
    // terminator still covers exactly the bytes compared here.
    EXPECT_EQ(Slice(d, pos, t.Size()), t.Encode()) << "at " << pos;
    // Advances by the size even on a mismatch, so later fields are still checked where they should
    // be and one bad text does not hide the rest.
    return pos + t.Size();
}

size_t CheckTexts(const Bytes& d, size_t pos, const std::vector<Text>& texts)
{
    // Text lists have no count override: the stored count must always equal the list's length.
    EXPECT_EQ(U32At(d, pos), texts.size()) << "text list count at " << pos;
    pos += 4;
    for (const Text& t : texts)
        pos = CheckText(d, pos, t, "listed text");
    return pos;
}

size_t CheckType(const Bytes& d, size_t pos, const Type& t, const TypeAt& at)
{
    SCOPED_TRACE("type " + std::to_string(t.Id));
    // The order walked: id, name, description and series texts, 100 bytes of words, image text, 16
    // tail bytes; each recorded offset must equal the walk's position before that field.
    EXPECT_EQ(at.Id, pos);
    EXPECT_EQ(U32At(d, pos), t.Id);
    pos += 4;
    EXPECT_EQ(at.Name, pos);
    EXPECT_EQ(at.NameSize, t.Name.Size());
    pos = CheckText(d, pos, t.Name, "type name");
    EXPECT_EQ(at.Description, pos);
    EXPECT_EQ(at.DescriptionSize, t.Description.Size());
    pos = CheckText(d, pos, t.Description, "description");
    EXPECT_EQ(at.Series, pos);
    EXPECT_EQ(at.SeriesSize, t.Series.Size());
    pos = CheckText(d, pos, t.Series, "series");
    EXPECT_EQ(at.Data, pos);
    for (size_t i = 0; i < 25; ++i)
        EXPECT_EQ(U32At(d, pos + 4 * i), static_cast<uint32_t>(t.Words[i])) << "word " << i;
    pos += 100;
    EXPECT_EQ(at.Image, pos);
    EXPECT_EQ(at.ImageSize, t.Image.Size());
    pos = CheckText(d, pos, t.Image, "image");
    EXPECT_EQ(Slice(d, pos, 16), FromArray(t.Tail));
    pos += 16;
    // End is one past the tail, where the next type's id must start.
    EXPECT_EQ(at.End, pos);
    return pos;
}

size_t CheckHero(const Bytes& d, size_t pos, const Hero& h, const HeroAt& at)
{
    // Hero order: name, image, eight raw bytes, third text, six words. HeroAt holds no offset for
    // the eight bytes or the third text, so only their contents are checked.
    EXPECT_EQ(at.Name, pos);
    EXPECT_EQ(at.NameSize, h.Name.Size());
    pos = CheckText(d, pos, h.Name, "hero name");
    EXPECT_EQ(at.Image, pos);
    EXPECT_EQ(at.ImageSize, h.Image.Size());
    pos = CheckText(d, pos, h.Image, "hero image");
    EXPECT_EQ(Slice(d, pos, 8), FromArray(h.Eight));
    pos += 8;
    pos = CheckText(d, pos, h.Third, "hero third text");
    // Data marks the six modifier words, which follow the variable-size third text.
    EXPECT_EQ(at.Data, pos);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(U32At(d, pos + 4 * i), static_cast<uint32_t>(h.Mods[i])) << "mod " << i;
    // A hero has no End field; the caller carries this position on to the next hero or to the
    // unit's tail.
    return pos + 24;
}

size_t CheckUnit(const Bytes& d, size_t pos, const Unit& u, const UnitAt& at)
{
    SCOPED_TRACE("unit at " + std::to_string(pos));
    // Unit order: name, second text, 209-byte block, first text list, 12 bytes, hero count and
    // heroes, 9 bytes, second text list, 20 bytes.
    EXPECT_EQ(at.Name, pos);
    EXPECT_EQ(at.NameSize, u.Name.Size());
    pos = CheckText(d, pos, u.Name, "unit name");
    pos = CheckText(d, pos, u.Second, "unit second text");
    // Data is the start of the block that Set and Get address through the UnitField offsets.
    EXPECT_EQ(at.Data, pos);
    EXPECT_EQ(Slice(d, pos, 209), FromArray(u.Block));
    pos += 209;
    pos = CheckTexts(d, pos, u.FirstTexts);
    EXPECT_EQ(Slice(d, pos, 12), FromArray(u.ThreeWords));
    pos += 12;
    EXPECT_EQ(at.HeroList, pos);
    // The stored count may be overridden, but the heroes written are those in Heroes, so the walk
    // follows Heroes.size() whatever number is stored.
    EXPECT_EQ(U32At(d, pos), u.HeroCountOverride ? *u.HeroCountOverride : u.Heroes.size());
    pos += 4;
    EXPECT_EQ(at.Heroes.size(), u.Heroes.size());
    // Bounded by both sizes so that a wrong number of recorded heroes only fails the EXPECT above
    // and never indexes past at.Heroes.
    for (size_t i = 0; i < u.Heroes.size() && i < at.Heroes.size(); ++i)
        pos = CheckHero(d, pos, u.Heroes[i], at.Heroes[i]);
    // Tail is the start of the nine bytes after the last hero, or right after the count when there
    // are no heroes.
    EXPECT_EQ(at.Tail, pos);
    EXPECT_EQ(Slice(d, pos, 9), FromArray(u.Nine));
    pos += 9;
    pos = CheckTexts(d, pos, u.SecondTexts);
    EXPECT_EQ(Slice(d, pos, 20), FromArray(u.FiveWords));
    pos += 20;
    EXPECT_EQ(at.End, pos);
    return pos;
}

size_t CheckSide(const Bytes& d, size_t pos, const Side& s, const SideAt& at)
{
    SCOPED_TRACE("side at " + std::to_string(pos));
    // S is the name's encoded size and sets the default length of Second: "Axis" gives 4 * 2 + 6 =
    // 14 zero bytes.
    const uint32_t S = s.Name.Size();
    EXPECT_EQ(at.Name, pos);
    pos = CheckText(d, pos, s.Name, "side name");
    // An explicit Second is compared at its own length, so a short or odd-length one shifts
    // everything after it.
    const Bytes second = s.Second ? *s.Second : Fill(S, 0);
    EXPECT_EQ(Slice(d, pos, second.size()), second);
    pos += second.size();
    pos = CheckText(d, pos, s.SectionText, "section text");
    EXPECT_EQ(Slice(d, pos, s.Between.size()), s.Between);
    pos += s.Between.size();
    if (s.RepeatName) {
        EXPECT_EQ(at.RepeatedName, pos);
        pos = CheckText(d, pos, s.Name, "repeated name");
    } else {
        // Without the repeat, RepeatedName stays 0 and the confirm text follows Between directly.
        EXPECT_EQ(at.RepeatedName, 0u);
    }
    // Confirm defaults to the side's name, so with defaults the name appears once before Second
    // and twice in a row after Between.
    pos = CheckText(d, pos, s.Confirm ? *s.Confirm : s.Name, "confirm");
    pos = CheckText(d, pos, s.AfterConfirm, "after confirm");

    // Gap, filler words, and the first count over the last four of them.
    Bytes gap = Cat({FromArray(s.Gap), Fill(4 * size_t(s.FillerWords), 0)});
    // The count is laid over the last four bytes of gap plus filler: with no filler words it
    // replaces gap bytes 51..54; with one or more it fills the last filler word and all 55 gap
    // bytes stay.
    const Bytes count1 = Le(s.Count1Override ? *s.Count1Override : uint32_t(s.List1.size()));
    std::copy(count1.begin(), count1.end(), gap.end() - 4);
    EXPECT_EQ(Slice(d, pos, gap.size()), gap);
    pos += gap.size();
    // So Count1 is always the four bytes right before List1's first record, however many filler
    // words there are.
    EXPECT_EQ(at.Count1, pos - 4);

    EXPECT_EQ(at.Units.size(), s.List1.size() + s.List2.size());
    // Stops before indexing at.Units when the builder recorded a different number of units; the
    // EXPECT above has already reported it.
    if (at.Units.size() != s.List1.size() + s.List2.size())
        return pos;
    // k runs over both lists, because UnitAt lists the units of both in file order with no marker
    // between them.
    size_t k = 0;
    for (const Unit& u : s.List1)
        pos = CheckUnit(d, pos, u, at.Units[k++]);
    // The second count sits right after List1's last record, or right after the gap when List1 is
    // empty.
    EXPECT_EQ(at.Count2, pos);
    EXPECT_EQ(U32At(d, pos), s.Count2Override ? *s.Count2Override : s.List2.size());
    pos += 4;
    for (const Unit& u : s.List2)
        pos = CheckUnit(d, pos, u, at.Units[k++]);
    return pos;
}

// Walks the whole file: every byte is accounted for.
void CheckSave(const Save& s, const Built& b)
{
    const Bytes& d = b.Data;
    size_t pos = 0;
    // Before is copied as given; its length alone decides the parity of every later offset.
    EXPECT_EQ(Slice(d, 0, s.Before.size()), s.Before);
    pos += s.Before.size();
    // With HasTypes false neither the count nor any record is written, and the builder must report
    // TypeTable 0 and no types.
    if (s.HasTypes) {
        EXPECT_EQ(b.TypeTable, pos);
        // The stored count may be overridden while every entry of Types is still written and
        // walked.
        EXPECT_EQ(U32At(d, pos), s.TypeCountOverride ? *s.TypeCountOverride : s.Types.size());
        pos += 4;
        EXPECT_EQ(b.Types.size(), s.Types.size());
        for (size_t i = 0; i < s.Types.size() && i < b.Types.size(); ++i)
            pos = CheckType(d, pos, s.Types[i], b.Types[i]);
    } else {
        EXPECT_EQ(b.TypeTable, 0u);
        EXPECT_TRUE(b.Types.empty());
    }
    // AfterTypes is written whether or not a type table precedes it.
    EXPECT_EQ(Slice(d, pos, s.AfterTypes.size()), s.AfterTypes);
    pos += s.AfterTypes.size();
    EXPECT_EQ(b.Sides.size(), s.Sides.size());
    for (size_t i = 0; i < s.Sides.size() && i < b.Sides.size(); ++i) {
        // Save.Between appears only between two sides, never before the first or after the last.
        if (i > 0) {
            EXPECT_EQ(Slice(d, pos, s.Between.size()), s.Between);
            pos += s.Between.size();
        }
        pos = CheckSide(d, pos, s.Sides[i], b.Sides[i]);
    }
    EXPECT_EQ(Slice(d, pos, s.After.size()), s.After);
    pos += s.After.size();
    // The walk must land exactly on the file's end, so no byte is written that the description
    // does not account for.
    EXPECT_EQ(pos, d.size());
}

// ---- Texts and helpers -----------------------------------------------------

struct TextCase
{
    const char* Name;
    Text T;
    Bytes Expected;
};

// Takes the text by value so a case can set a stored length inline without changing any named
// text.
Text WithLen(Text t, uint32_t len)
{
    t.LenOverride = len;
    return t;
}

TEST(SaveBuilderText, EncodesExactBytes)
{
    // Each case spells out the full encoding: four length bytes, two bytes per unit, two
    // terminator bytes. "all by hand" stores 300 as 0x2C 0x01 while writing one unit, and "string
    // with nul" keeps all three characters because the std::string constructor is given the
    // length.
    const std::vector<TextCase> cases = {
        {"empty", Text(""), {0, 0, 0, 0, 0, 0}},
        {"default", Text(), {0, 0, 0, 0, 0, 0}},
        {"ascii", Text("Axis"), {4, 0, 0, 0, 'A', 0, 'x', 0, 'i', 0, 's', 0, 0, 0}},
        {"latin1 char*", Text("\xE9"), {1, 0, 0, 0, 0xE9, 0, 0, 0}},
        {"latin1 string", Text(std::string("\xFF" "A")), {2, 0, 0, 0, 0xFF, 0, 'A', 0, 0, 0}},
        {"string with nul", Text(std::string("a\0b", 3)),
         {3, 0, 0, 0, 'a', 0, 0, 0, 'b', 0, 0, 0}},
        {"by-hand units", Text::FromUnits({0x001F, 0x0100}),
         {2, 0, 0, 0, 0x1F, 0x00, 0x00, 0x01, 0, 0}},
        {"terminator", Text::FromUnits({'a'}, 0x1234), {1, 0, 0, 0, 'a', 0, 0x34, 0x12}},
        {"len override", WithLen(Text("ab"), 0x01020304),
         {0x04, 0x03, 0x02, 0x01, 'a', 0, 'b', 0, 0, 0}},
        {"all by hand", WithLen(Text::FromUnits({0xABCD}, 0xFFFF), 300),
         {0x2C, 0x01, 0, 0, 0xCD, 0xAB, 0xFF, 0xFF}},
        {"override on empty", WithLen(Text(""), 255), {0xFF, 0, 0, 0, 0, 0}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The trace names the case, since all cases run in one test.
        EXPECT_EQ(c.T.Encode(), c.Expected);
        // The size is that of the bytes written, whatever length is stored.
        EXPECT_EQ(c.T.Size(), c.Expected.size());
    }
}

TEST(SaveBuilderText, LongLatin1String)
{
    // Every character from 0x20 to 0xFF, 224 in all, including those that are negative as a plain
    // char.
    std::string s;
    for (int c = 0x20; c <= 0xFF; ++c)
        s.push_back(static_cast<char>(c));
    const Text t(s);
    // 0xE0 is 224, one unit per character.
    ASSERT_EQ(t.Units.size(), 0xE0u);
    for (size_t i = 0; i < t.Units.size(); ++i)
        EXPECT_EQ(t.Units[i], 0x20 + i);
    const Bytes e = t.Encode();
    EXPECT_EQ(U32At(e, 0), 0xE0u);
    // The last unit, 0xFF, lies at byte 4 + 2 * 223; its high byte must be zero, so a char above
    // 0x7F is not sign-extended to 0xFFFF.
    EXPECT_EQ(e[4 + 2 * 0xDF], 0xFF);
    EXPECT_EQ(e[4 + 2 * 0xDF + 1], 0x00);
}

TEST(SaveBuilderHelpers, LittleEndianAndFill)
{
    Bytes out;
    PutU32(out, 0x11223344);
    PutU16(out, 0xA1B2);
    Append(out, {7, 8});
    Append(out, Zeros(3));
    // PutU32 and PutU16 write low byte first and Append keeps the order of calls.
    EXPECT_EQ(out, (Bytes{0x44, 0x33, 0x22, 0x11, 0xB2, 0xA1, 7, 8, 0, 0, 0}));
    EXPECT_TRUE(Zeros(0).empty());
}

// ---- Records, byte for byte ------------------------------------------------

Save Bare()
{
    // Strips the padding before and after the type table and at the end, so offsets start at 0
    // with the table; Between stays but appears only between sides.
    Save s;
    s.Before.clear();
    s.AfterTypes.clear();
    s.After.clear();
    return s;
}

TEST(SaveBuilderRecords, TypeRecordBytes)
{
    Type t;
    t.Id = 0x0A0B0C0D;
    t.Name = "T";
    t.Description = "";
    t.Series = "S2";
    for (size_t i = 0; i < 25; ++i)
        t.Words[i] = static_cast<int32_t>(i + 1);
    // -2 in the first word and a value with four distinct bytes in the last check sign and byte
    // order at both ends of the 100-byte block.
    t.Words[0] = -2;
    t.Words[24] = 0x01020304;
    t.Image = "i";
    for (size_t i = 0; i < 16; ++i)
        t.Tail[i] = static_cast<uint8_t>(0xE0 + i);

    Save s = Bare();
    s.Types = {t};
    const Built b = Build(s);

    Bytes words = {0xFE, 0xFF, 0xFF, 0xFF};
    for (uint8_t i = 2; i <= 24; ++i)
        words.insert(words.end(), {i, 0, 0, 0});
    words.insert(words.end(), {0x04, 0x03, 0x02, 0x01});
    // 25 words of four bytes each.
    ASSERT_EQ(words.size(), 100u);

    const Bytes expected = Cat({
        {1, 0, 0, 0},                              // count
        {0x0D, 0x0C, 0x0B, 0x0A},                  // id
        {1, 0, 0, 0, 'T', 0, 0, 0},                // name
        {0, 0, 0, 0, 0, 0},                        // description
        {2, 0, 0, 0, 'S', 0, '2', 0, 0, 0},        // series
        words,
        {1, 0, 0, 0, 'i', 0, 0, 0},                // image
        Seq(0xE0, 16),                             // tail
    });
    EXPECT_EQ(b.Data, expected);

    // Offsets follow from the sizes: count 4, id 4, name "T" 2 * 1 + 6 = 8, empty description 6,
    // "S2" 10, words 100, image 8, tail 16, so End is 4 + 4 + 8 + 6 + 10 + 100 + 8 + 16 = 156.
    EXPECT_EQ(b.TypeTable, 0u);
    ASSERT_EQ(b.Types.size(), 1u);
    const TypeAt& a = b.Types[0];
    EXPECT_EQ(a.Id, 4u);
    EXPECT_EQ(a.Name, 8u);
    EXPECT_EQ(a.NameSize, 8u);
    EXPECT_EQ(a.Description, 16u);
    EXPECT_EQ(a.DescriptionSize, 6u);
    EXPECT_EQ(a.Series, 22u);
    EXPECT_EQ(a.SeriesSize, 10u);
    EXPECT_EQ(a.Data, 32u);
    EXPECT_EQ(a.Image, 132u);
    EXPECT_EQ(a.ImageSize, 8u);
    EXPECT_EQ(a.End, 156u);
}

Hero ByHandHero()
{
    Hero h;
    h.Name = "H";
    h.Image = "";
    for (size_t i = 0; i < 8; ++i)
        h.Eight[i] = static_cast<uint8_t>(0x81 + i);
    h.Third = "t";
    // The int32_t extremes check the two's complement bytes of the mods: INT32_MAX as FF FF FF 7F,
    // INT32_MIN as 00 00 00 80.
    h.Mods = {1, -1, INT32_MAX, INT32_MIN, 5, 0x01020304};
    return h;
}

const Bytes kHeroBytes = Cat({
    {1, 0, 0, 0, 'H', 0, 0, 0},                    // name
    {0, 0, 0, 0, 0, 0},                            // image
    Seq(0x81, 8),                                  // eight bytes
    {1, 0, 0, 0, 't', 0, 0, 0},                    // third text
    {1, 0, 0, 0},                                  // attack
    {0xFF, 0xFF, 0xFF, 0xFF},                      // defence
    {0xFF, 0xFF, 0xFF, 0x7F},                      // initiative
    {0x00, 0x00, 0x00, 0x80},                      // movement
    {5, 0, 0, 0},                                  // spotting
    {0x04, 0x03, 0x02, 0x01},                      // range
});

Unit ByHandUnit()
{
    Unit u("N", 0x0A0B0C0D);
    u.Second = "s";
    u.Block[0] = 0xB0;
    u.Block[208] = 0xBF;
    // Strength -2 lands in block bytes 35..38, after the type id at 12..15.
    u.Set(Strength, -2);
    u.FirstTexts = {"f"};
    for (size_t i = 0; i < 12; ++i)
        u.ThreeWords[i] = static_cast<uint8_t>(0x31 + i);
    u.Heroes = {ByHandHero()};
    for (size_t i = 0; i < 9; ++i)
        u.Nine[i] = static_cast<uint8_t>(0x91 + i);
    u.SecondTexts = {"g", ""};
    for (size_t i = 0; i < 20; ++i)
        u.FiveWords[i] = static_cast<uint8_t>(0x51 + i);
    return u;
}

Bytes ByHandUnitBytes()
{
    Bytes block = Fill(209, 0);
    block[0] = 0xB0;
    block[12] = 0x0D;
    block[13] = 0x0C;
    block[14] = 0x0B;
    block[15] = 0x0A;
    block[35] = block[36] = block[37] = block[38] = 0xFF;
    // Bytes 35..38 are first set to FF, then 35 to FE, giving -2 low byte first at Strength's
    // offset.
    block[35] = 0xFE;
    block[208] = 0xBF;
    return Cat({
        {1, 0, 0, 0, 'N', 0, 0, 0},                // name
        {1, 0, 0, 0, 's', 0, 0, 0},                // second text
        block,
        {1, 0, 0, 0},                              // first text list
        {1, 0, 0, 0, 'f', 0, 0, 0},
        Seq(0x31, 12),                             // three words
        {1, 0, 0, 0},                              // hero count
        kHeroBytes,
        Seq(0x91, 9),                              // nine bytes
        {2, 0, 0, 0},                              // second text list
        {1, 0, 0, 0, 'g', 0, 0, 0},
        {0, 0, 0, 0, 0, 0},
        Seq(0x51, 20),                             // five words
    });
}

TEST(SaveBuilderRecords, UnitAndHeroRecordBytes)
{
    // A 17-byte Before puts the unit at an odd offset; every check below subtracts the unit's
    // start, so none depends on the side header in front of it.
    Save s;
    s.Before = Zeros(17);
    Side side;
    side.List1 = {ByHandUnit()};
    s.Sides = {side};
    const Built b = Build(s);
    ASSERT_EQ(b.Sides.size(), 1u);
    ASSERT_EQ(b.Sides[0].Units.size(), 1u);
    const UnitAt& u = b.Sides[0].Units[0];
    const uint32_t base = u.Name;

    const Bytes expected = ByHandUnitBytes();
    // 354 = name 8 + second 8 + block 209 + first list 4 + 8 + three words 12 + count 4 + hero 54
    // + nine 9 + second list 4 + 8 + 6 + five words 20, with the hero 8 + 6 + 8 + 8 + 24.
    ASSERT_EQ(expected.size(), 354u);
    EXPECT_EQ(u.End - base, 354u);
    EXPECT_EQ(Slice(b.Data, base, expected.size()), expected);

    EXPECT_EQ(u.NameSize, 8u);
    EXPECT_EQ(u.Data - base, 16u);
    // HeroList is 16 + 209 + 12 + 12 = 249; the hero starts after the count at 253, its image at
    // 261, its mods at 253 + 8 + 6 + 8 + 8 = 283, and the tail at 283 + 24 = 307.
    EXPECT_EQ(u.HeroList - base, 249u);
    EXPECT_EQ(u.Tail - base, 307u);
    ASSERT_EQ(u.Heroes.size(), 1u);
    const HeroAt& h = u.Heroes[0];
    EXPECT_EQ(h.Name - base, 253u);
    EXPECT_EQ(h.NameSize, 8u);
    EXPECT_EQ(h.Image - base, 261u);
    EXPECT_EQ(h.ImageSize, 6u);
    EXPECT_EQ(h.Data - base, 283u);
    EXPECT_EQ(Slice(b.Data, h.Name, kHeroBytes.size()), kHeroBytes);
}

// A whole save with two sides, byte for byte.
TEST(SaveBuilderRecords, TinySaveBytes)
{
    Save s;
    s.Before = {0xB0};
    Type t;
    t.Id = 3;
    t.Name = "W";
    s.Types = {t};
    s.AfterTypes = {0xA7, 0xA8};

    Side a;
    a.Name = "Ax";
    a.SectionText = "S";
    a.Between = {0xBE, 0xEF};
    a.AfterConfirm = "C";
    // A filled gap tells the 51 kept bytes apart from the count laid over the last four.
    a.Gap.fill(0x55);
    a.List1 = {Unit("U", 7)};

    Side c;
    c.Name = "B";
    c.SectionText = "";
    c.Between = {};
    c.AfterConfirm = "";
    c.Gap.fill(0x66);
    // One filler word takes the count off the gap: all 55 bytes of 0x66 stay, and List1's count,
    // 0, goes into the filler word.
    c.FillerWords = 1;
    c.List2 = {Unit("V", 0)};

    s.Sides = {a, c};
    s.Between = {0x5B, 0x5C};
    s.After = {0xAF};
    const Built b = Build(s);

    const Bytes ax = {2, 0, 0, 0, 'A', 0, 'x', 0, 0, 0};
    const Bytes bn = {1, 0, 0, 0, 'B', 0, 0, 0};
    Bytes blockU = Fill(209, 0);
    blockU[12] = 7;
    // A unit with no texts or heroes: after the block come the first list count, three words, hero
    // count, nine bytes, second list count and five words, 4 + 12 + 4 + 9 + 4 + 20 = 53 bytes.
    const Bytes unitTail = Cat({Fill(4, 0), Fill(12, 0), Fill(4, 0), Fill(9, 0), Fill(4, 0),
                                Fill(20, 0)});
    const Bytes expected = Cat({
        {0xB0},
        {1, 0, 0, 0},                                          // type count
        {3, 0, 0, 0}, {1, 0, 0, 0, 'W', 0, 0, 0}, Fill(6, 0), Fill(6, 0), Fill(100, 0),
        Fill(6, 0), Fill(16, 0),
        {0xA7, 0xA8},
        // first side
        ax, Fill(10, 0), {1, 0, 0, 0, 'S', 0, 0, 0}, {0xBE, 0xEF}, ax, ax,
        {1, 0, 0, 0, 'C', 0, 0, 0},
        Fill(51, 0x55), {1, 0, 0, 0},                          // count over the gap's end
        {1, 0, 0, 0, 'U', 0, 0, 0}, Fill(6, 0), blockU, unitTail,
        {0, 0, 0, 0},                                          // second count
        {0x5B, 0x5C},
        // second side
        bn, Fill(8, 0), Fill(6, 0), bn, bn, Fill(6, 0),
        Fill(55, 0x66), {0, 0, 0, 0},                          // count in the filler word
        {1, 0, 0, 0},
        {1, 0, 0, 0, 'V', 0, 0, 0}, Fill(6, 0), Fill(209, 0), unitTail,
        {0xAF},
    });
    EXPECT_EQ(b.Data, expected);

    // Traced: one byte of Before puts the table at 1 and the type at 5; the type record is 146
    // bytes and AfterTypes 2, so side A starts at 153. Name 10, Second 10, section "S" 8 and
    // Between 2 reach the repeat at 183; repeat and confirm (10 each) and "C" (8) end at 211, so
    // the 55-byte gap ends at 266 and Count1 is at 262.
    EXPECT_EQ(b.TypeTable, 1u);
    ASSERT_EQ(b.Types.size(), 1u);
    EXPECT_EQ(b.Types[0].Id, 5u);
    ASSERT_EQ(b.Sides.size(), 2u);
    EXPECT_EQ(b.Sides[0].Name, 153u);
    EXPECT_EQ(b.Sides[0].RepeatedName, 183u);
    EXPECT_EQ(b.Sides[0].Count1, 262u);
    ASSERT_EQ(b.Sides[0].Units.size(), 1u);
    // Each bare unit is 8 + 6 + 209 + 53 = 276 bytes: 266 to 542 on side A, 655 to 931 on side B,
    // and After's one byte makes 932.
    EXPECT_EQ(b.Sides[0].Units[0].Name, 266u);
    EXPECT_EQ(b.Sides[0].Units[0].End, 542u);
    EXPECT_EQ(b.Sides[0].Count2, 542u);
    // Side B: Count2 (542..546) and Between (2) bring it to 548; name 8, Second 8 and the empty
    // section 6 reach 570, where the repeat starts because Between is empty. Repeat and confirm (8
    // each) and the empty after-confirm (6) end at 592, the gap and one filler word reach 651, so
    // Count1 is 647 and Count2 651.
    EXPECT_EQ(b.Sides[1].Name, 548u);
    EXPECT_EQ(b.Sides[1].RepeatedName, 570u);
    EXPECT_EQ(b.Sides[1].Count1, 647u);
    EXPECT_EQ(b.Sides[1].Count2, 651u);
    ASSERT_EQ(b.Sides[1].Units.size(), 1u);
    EXPECT_EQ(b.Sides[1].Units[0].Name, 655u);
    EXPECT_EQ(b.Sides[1].Units[0].End, 931u);
    EXPECT_EQ(b.Data.size(), 932u);
}

// ---- Every recorded offset against the bytes, over many shapes -------------

struct SaveCase
{
    std::string Name;
    // A factory rather than a Save, so each test instance builds its own fresh description.
    std::function<Save()> Make;
};

Side OneUnitSide(std::function<void(Side&)> change)
{
    // List1 gets a unit with one hero and List2 one without; the change runs last, so a case may
    // clear, override or replace any of it.
    Side s;
    Unit u = Unit("Alpha", 1);
    u.Heroes = {MakeHero("Hero", "h.png", {1, 2, 3, 4, 5, 6})};
    Unit v = Unit("Beta", 2);
    s.List1 = {u};
    s.List2 = {v};
    change(s);
    return s;
}

Save WithSide(Side side, size_t before = 16)
{
    // One type and a Before of the given length; the other padding keeps Save's defaults.
    Save s;
    s.Before = Zeros(before);
    s.Types = {MakeType(0, "Wehrmacht Inf")};
    s.Sides = {side};
    return s;
}

Bytes Pattern(size_t n)
{
    // Non-zero bytes cycling through 40 values from 0xC0, so padding written in the wrong place
    // differs from the zero bytes around it.
    Bytes b;
    for (size_t i = 0; i < n; ++i)
        b.push_back(static_cast<uint8_t>(0xC0 + i % 40));
    return b;
}

std::vector<SaveCase> SaveCases()
{
    std::vector<SaveCase> c;
    c.push_back({"SmallSave", SmallSave});
    c.push_back({"SmallSaveOddBefore", [] {
                     Save s = SmallSave();
                     s.Before = Pattern(17);
                     return s;
                 }});
    c.push_back({"SmallSaveNoTypes", [] {
                     Save s = SmallSave();
                     s.HasTypes = false;
                     return s;
                 }});
    c.push_back({"SmallSaveNoSides", [] {
                     Save s = SmallSave();
                     s.Sides.clear();
                     return s;
                 }});
    // The third side is a copy of the first; Between and After get patterns so their placement is
    // checked.
    c.push_back({"SmallSaveThreeSides", [] {
                     Save s = SmallSave();
                     s.Sides.push_back(s.Sides[0]);
                     s.Between = Pattern(3);
                     s.After = Pattern(5);
                     return s;
                 }});
    // With every padding field empty, sides follow one another directly and the file ends on the
    // last record.
    c.push_back({"SmallSaveEmptyFill", [] {
                     Save s = SmallSave();
                     s.Before.clear();
                     s.AfterTypes.clear();
                     s.Between.clear();
                     s.After.clear();
                     return s;
                 }});
    c.push_back({"LargeSaveSmallCounts", [] { return LargeSave(5, 9, 13); }});
    c.push_back({"LargeSaveOneUnit", [] { return LargeSave(1, 1, 4); }});
    // All counts zero: the builder must still produce a file the walk accounts for.
    c.push_back({"LargeSaveNothing", [] { return LargeSave(0, 0, 0); }});
    c.push_back({"DefaultSide", [] { return WithSide(OneUnitSide([](Side&) {})); }});
    c.push_back({"DefaultSideOddBefore", [] {
                     return WithSide(OneUnitSide([](Side&) {}), 17);
                 }});
    // Each gap byte distinct, so a gap written shifted or reversed fails the comparison.
    c.push_back({"GapPattern", [] {
                     return WithSide(OneUnitSide([](Side& s) {
                         for (size_t i = 0; i < 55; ++i)
                             s.Gap[i] = static_cast<uint8_t>(0x80 + i);
                     }));
                 }});
    c.push_back({"OneFillerWord", [] {
                     return WithSide(OneUnitSide([](Side& s) {
                         s.Gap.fill(0xEE);
                         s.FillerWords = 1;
                     }));
                 }});
    c.push_back({"ThreeFillerWords", [] {
                     return WithSide(OneUnitSide([](Side& s) {
                         s.Gap.fill(0xEE);
                         s.FillerWords = 3;
                     }));
                 }});
    c.push_back({"NameNotRepeated", [] {
                     return WithSide(OneUnitSide([](Side& s) { s.RepeatName = false; }));
                 }});
    c.push_back({"OtherConfirm", [] {
                     return WithSide(OneUnitSide([](Side& s) {
                         s.Name = "Allied";
                         s.Confirm = Text("Allies");
                     }));
                 }});
    // A three-byte Second in place of the name's 14 shifts everything after it by an odd amount.
    c.push_back({"ShortOddSecond", [] {
                     return WithSide(OneUnitSide([](Side& s) { s.Second = Bytes{1, 2, 3}; }));
                 }});
    c.push_back({"LongerSecond", [] {
                     return WithSide(OneUnitSide([](Side& s) { s.Second = Pattern(31); }));
                 }});
    c.push_back({"EmptyBetween", [] {
                     return WithSide(OneUnitSide([](Side& s) { s.Between.clear(); }));
                 }});
    // Stored counts that disagree with the records: the walk still expects every record, since
    // overrides change only the numbers written.
    c.push_back({"CountOverrides", [] {
                     Save s = WithSide(OneUnitSide([](Side& sd) {
                         sd.Count1Override = 7;
                         sd.Count2Override = 0xFFFFFFFF;
                         sd.List1[0].HeroCountOverride = 1000;
                     }));
                     s.TypeCountOverride = 2;
                     return s;
                 }});
    c.push_back({"EmptyLists", [] {
                     return WithSide(OneUnitSide([](Side& s) {
                         s.List1.clear();
                         s.List2.clear();
                     }));
                 }});
    // Texts written as described even when malformed: a terminator of 9, a stored length of 999
    // over the seven units of "Section", a unit above 0xFF, and an empty text ending in 0xFFFF.
    c.push_back({"MalformedTexts", [] {
                     return WithSide(OneUnitSide([](Side& s) {
                         s.Name = Text::FromUnits({'A', 0x1F}, 9);
                         s.SectionText.LenOverride = 999;
                         s.List1[0].Second = Text::FromUnits({0x100});
                         s.List1[0].Heroes[0].Third = Text::FromUnits({}, 0xFFFF);
                     }));
                 }});
    return c;
}

class SaveBuilderLayout : public ::testing::TestWithParam<SaveCase>
{
};

TEST_P(SaveBuilderLayout, OffsetsMatchBytes)
{
    const Save s = GetParam().Make();
    CheckSave(s, Build(s));
}

// Each case's name becomes the test's name suffix, so names must be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Cases, SaveBuilderLayout, ::testing::ValuesIn(SaveCases()),
                         [](const ::testing::TestParamInfo<SaveCase>& i) { return i.param.Name; });

// ---- Side section faults, directly -----------------------------------------

TEST(SaveBuilderSide, CountOverlapsGapOrLastFillerWord)
{
    for (uint32_t filler : {0u, 1u, 2u, 5u}) {
        SCOPED_TRACE(filler);
        Side sd = OneUnitSide([&](Side& s) {
            s.Gap.fill(0xAA);
            s.FillerWords = filler;
        });
        const Built b = Build(WithSide(sd));
        const SideAt& a = b.Sides[0];
        // Everything from the gap's start to the first record is 55 + 4k bytes.
        const size_t gapStart = a.Units[0].Name - 55 - 4 * size_t(filler);
        EXPECT_EQ(a.Count1, a.Units[0].Name - 4);
        // List1 holds one unit, so the count read there is 1.
        EXPECT_EQ(U32At(b.Data, a.Count1), 1u);
        // With no filler the count replaces the last four gap bytes; with filler it sits in the
        // last word and all 55 gap bytes stay.
        const size_t keptGap = filler == 0 ? 51 : 55;
        EXPECT_EQ(Slice(b.Data, gapStart, keptGap), Fill(keptGap, 0xAA));
        if (filler > 0) {
            // The filler words before the last are zero.
            EXPECT_EQ(Slice(b.Data, gapStart + 55, 4 * size_t(filler - 1)),
                      Fill(4 * size_t(filler - 1), 0));
        }
        // Right before the gap ends the after-confirm text, terminator included.
        EXPECT_EQ(Slice(b.Data, gapStart - 10, 10),
                  (Bytes{'a', 0, 'i', 0, 'g', 0, 'n', 0, 0, 0}));
    }
}

TEST(SaveBuilderSide, FillerWordsAddFourBytesEach)
{
    const Built b0 = Build(WithSide(OneUnitSide([](Side&) {})));
    const Built b3 = Build(WithSide(OneUnitSide([](Side& s) { s.FillerWords = 3; })));
    // Three words add 12 bytes and move Count1 by 12, while the repeated name, which lies before
    // the gap, stays where it was.
    EXPECT_EQ(b3.Data.size(), b0.Data.size() + 12);
    EXPECT_EQ(b3.Sides[0].Count1, b0.Sides[0].Count1 + 12);
    EXPECT_EQ(b3.Sides[0].RepeatedName, b0.Sides[0].RepeatedName);
}

TEST(SaveBuilderSide, NameNotRepeatedLeavesOneOccurrence)
{
    // Name and confirm differ, so without the repeat the encoded name can occur only once.
    const Side sd = OneUnitSide([](Side& s) {
        s.Name = "Zq";
        s.Confirm = Text("Yq");
        s.RepeatName = false;
    });
    const Built b = Build(WithSide(sd));
    const Bytes name = Text("Zq").Encode();
    const size_t first = Find(b.Data, name);
    EXPECT_EQ(first, b.Sides[0].Name);
    EXPECT_EQ(Find(b.Data, name, first + 1), SIZE_MAX);
    EXPECT_EQ(b.Sides[0].RepeatedName, 0u);
    // The confirm text follows the between bytes directly.
    const size_t confirm = first + 2 * name.size() + Text("Section").Size() + 8;
    // The offset adds the name, its Second of the same size, the default section text and the
    // default eight Between bytes; 10 is the size of "Yq".
    EXPECT_EQ(Slice(b.Data, confirm, 10), Text("Yq").Encode());
}

TEST(SaveBuilderSide, SecondDefaultsToNameSizeZeros)
{
    // The empty name gives S = 6, so Second is six zero bytes.
    for (const char* name : {"", "A", "Axis", "Allied"}) {
        SCOPED_TRACE(name);
        Side sd = OneUnitSide([&](Side& s) {
            s.Name = name;
            s.SectionText = "Q";
        });
        const Built b = Build(WithSide(sd));
        const size_t S = Text(name).Size();
        const size_t at = b.Sides[0].Name + S;
        EXPECT_EQ(Slice(b.Data, at, S), Fill(S, 0));
        EXPECT_EQ(Slice(b.Data, at + S, 8), Text("Q").Encode());
    }
}

TEST(SaveBuilderSide, CountOverridesAreStoredRecordsStillWritten)
{
    Save s = WithSide(OneUnitSide([](Side& sd) {
        sd.Count1Override = 5;
        sd.Count2Override = 0;
        sd.List1[0].HeroCountOverride = 0x01020304;
    }));
    s.TypeCountOverride = 0x7FFFFFFF;
    const Built b = Build(s);
    EXPECT_EQ(U32At(b.Data, b.TypeTable), 0x7FFFFFFFu);
    EXPECT_EQ(b.Types.size(), 1u);
    const SideAt& a = b.Sides[0];
    EXPECT_EQ(U32At(b.Data, a.Count1), 5u);
    EXPECT_EQ(U32At(b.Data, a.Count2), 0u);
    ASSERT_EQ(a.Units.size(), 2u);
    EXPECT_EQ(U32At(b.Data, a.Units[0].HeroList), 0x01020304u);
    // The stored hero count is 0x01020304, yet exactly one hero is written: the tail starts 24
    // bytes after its mods.
    EXPECT_EQ(a.Units[0].Heroes.size(), 1u);
    EXPECT_EQ(a.Units[0].Tail, a.Units[0].Heroes[0].Data + 24);
    // The second list's record follows its four-byte count directly.
    EXPECT_EQ(a.Units[1].Name, a.Count2 + 4);

    // Without overrides the same file differs only in those four counts.
    Save plain = s;
    plain.TypeCountOverride.reset();
    plain.Sides[0].Count1Override.reset();
    plain.Sides[0].Count2Override.reset();
    plain.Sides[0].List1[0].HeroCountOverride.reset();
    const Built p = Build(plain);
    // Overrides change values and never sizes, so the two files line up byte for byte.
    ASSERT_EQ(p.Data.size(), b.Data.size());
    size_t differing = 0;
    for (size_t i = 0; i < p.Data.size(); ++i)
        differing += p.Data[i] != b.Data[i];
    // Four counts of four bytes each can differ, 16 bytes at most.
    EXPECT_LE(differing, 16u);
    // Without overrides every count is 1: one type, one unit in each list, one hero.
    EXPECT_EQ(U32At(p.Data, p.TypeTable), 1u);
    EXPECT_EQ(U32At(p.Data, p.Sides[0].Count1), 1u);
    EXPECT_EQ(U32At(p.Data, p.Sides[0].Count2), 1u);
    EXPECT_EQ(U32At(p.Data, p.Sides[0].Units[0].HeroList), 1u);
}

TEST(SaveBuilderSide, SidesSeparatedOnlyBetween)
{
    Save s = Bare();
    // No type table and Bare padding put the first side at offset 0.
    s.HasTypes = false;
    s.Between = {0x77, 0x78, 0x79};
    s.After = {0xAF};
    s.Sides = {OneUnitSide([](Side&) {}), OneUnitSide([](Side&) {}),
               OneUnitSide([](Side&) {})};
    const Built b = Build(s);
    ASSERT_EQ(b.Sides.size(), 3u);
    EXPECT_EQ(b.Sides[0].Name, 0u);
    for (size_t i = 1; i < 3; ++i) {
        const uint32_t prevEnd = b.Sides[i - 1].Units.back().End;
        // Between's three bytes sit exactly between a side's last record and the next side's name.
        EXPECT_EQ(b.Sides[i].Name, prevEnd + 3);
        EXPECT_EQ(Slice(b.Data, prevEnd, 3), (Bytes{0x77, 0x78, 0x79}));
    }
    // No Between after the last side: the file is its last record plus the one After byte.
    EXPECT_EQ(b.Data.size(), b.Sides[2].Units.back().End + 1u);
    EXPECT_EQ(b.Data.back(), 0xAF);
}

// ---- Save-level layout -----------------------------------------------------

TEST(SaveBuilderSave, NoTypeTableWhenHasTypesIsFalse)
{
    Save s = SmallSave();
    s.Before = {1, 2, 3};
    s.AfterTypes = {4, 5};
    s.HasTypes = false;
    const Built b = Build(s);
    EXPECT_EQ(b.TypeTable, 0u);
    EXPECT_TRUE(b.Types.empty());
    // With no type table, Before's 3 bytes and AfterTypes' 2 are adjacent, so the first side
    // starts at 5.
    EXPECT_EQ(Slice(b.Data, 0, 5), (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(b.Sides[0].Name, 5u);
    // The type name's encoding appears nowhere, so no part of a type record was written.
    EXPECT_EQ(Find(b.Data, Text("Wehrmacht Inf").Encode()), SIZE_MAX);
}

TEST(SaveBuilderSave, EmptyTypeTableIsJustItsCount)
{
    Save s = Bare();
    s.Before = {9};
    s.AfterTypes = {8};
    const Built b = Build(s);
    // Before, a zero count, AfterTypes: nothing more.
    EXPECT_EQ(b.Data, (Bytes{9, 0, 0, 0, 0, 8}));
    EXPECT_EQ(b.TypeTable, 1u);
}

TEST(SaveBuilderSave, TypeRecordsBackToBack)
{
    Save s = Bare();
    // An empty name gives NameSize 6: four length bytes and the terminator.
    s.Types = {MakeType(0, "Wehrmacht Inf"), MakeType(5, ""), MakeType(6, "x", "x.png")};
    const Built b = Build(s);
    ASSERT_EQ(b.Types.size(), 3u);
    EXPECT_EQ(b.Types[0].Id, 4u);
    EXPECT_EQ(b.Types[1].Id, b.Types[0].End);
    EXPECT_EQ(b.Types[2].Id, b.Types[1].End);
    // With Bare padding and no sides, the last type record ends the file.
    EXPECT_EQ(b.Types[2].End, b.Data.size());
    EXPECT_EQ(U32At(b.Data, b.Types[1].Id), 5u);
    EXPECT_EQ(b.Types[1].NameSize, 6u);
}

// An odd Before shifts every record by one byte and changes nothing else.
TEST(SaveBuilderSave, OddBeforeShiftsEveryOffsetByOne)
{
    const Save even = SmallSave();
    Save odd = even;
    // One extra zero at the front; Before is all zeros, so the even file must reappear unchanged
    // from the odd file's second byte on.
    odd.Before = Zeros(even.Before.size() + 1);
    const Built e = Build(even);
    const Built o = Build(odd);

    ASSERT_EQ(o.Data.size(), e.Data.size() + 1);
    EXPECT_TRUE(std::equal(e.Data.begin(), e.Data.end(), o.Data.begin() + 1));
    EXPECT_EQ(o.TypeTable, e.TypeTable + 1);
    ASSERT_EQ(o.Types.size(), e.Types.size());
    for (size_t i = 0; i < e.Types.size(); ++i) {
        EXPECT_EQ(o.Types[i].Id, e.Types[i].Id + 1);
        EXPECT_EQ(o.Types[i].Id % 2, 1u);   // type records all at odd offsets
        EXPECT_EQ(o.Types[i].Data, e.Types[i].Data + 1);
        EXPECT_EQ(o.Types[i].End, e.Types[i].End + 1);
    }
    ASSERT_EQ(o.Sides.size(), e.Sides.size());
    for (size_t i = 0; i < e.Sides.size(); ++i) {
        EXPECT_EQ(o.Sides[i].Name, e.Sides[i].Name + 1);
        EXPECT_EQ(o.Sides[i].Count1, e.Sides[i].Count1 + 1);
        EXPECT_EQ(o.Sides[i].Count2, e.Sides[i].Count2 + 1);
        ASSERT_EQ(o.Sides[i].Units.size(), e.Sides[i].Units.size());
        for (size_t k = 0; k < e.Sides[i].Units.size(); ++k) {
            const UnitAt& ou = o.Sides[i].Units[k];
            const UnitAt& eu = e.Sides[i].Units[k];
            EXPECT_EQ(ou.Name, eu.Name + 1);
            EXPECT_EQ(ou.Data, eu.Data + 1);
            EXPECT_EQ(ou.HeroList, eu.HeroList + 1);
            EXPECT_EQ(ou.Tail, eu.Tail + 1);
            EXPECT_EQ(ou.End, eu.End + 1);
            ASSERT_EQ(ou.Heroes.size(), eu.Heroes.size());
            for (size_t h = 0; h < eu.Heroes.size(); ++h) {
                EXPECT_EQ(ou.Heroes[h].Name, eu.Heroes[h].Name + 1);
                EXPECT_EQ(ou.Heroes[h].Data, eu.Heroes[h].Data + 1);
            }
        }
    }
}

// ---- Units and ready-made pieces -------------------------------------------

TEST(SaveBuilderUnit, ConstructorSetsOnlyTheTypeId)
{
    const Unit u("Name", 0xA1B2C3D4);
    EXPECT_EQ(u.Name.Encode(), Text("Name").Encode());
    Bytes expected = Fill(209, 0);
    // 0xA1B2C3D4 is written low byte first at TypeId's offset, 12..15; every other block byte
    // stays zero.
    expected[12] = 0xD4;
    expected[13] = 0xC3;
    expected[14] = 0xB2;
    expected[15] = 0xA1;
    EXPECT_EQ(FromArray(u.Block), expected);
    // Get returns the word as int32_t, so a value with the high bit set reads back negative.
    EXPECT_EQ(u.Get(TypeId), static_cast<int32_t>(0xA1B2C3D4));
    EXPECT_TRUE(u.Heroes.empty());
    EXPECT_FALSE(u.HeroCountOverride);
}

TEST(SaveBuilderUnit, SetWritesLittleEndianAtUnalignedOffsets)
{
    struct Case
    {
        UnitField Field;
        uint32_t Offset;
    };
    // The offsets repeat the UnitField values; most are odd, so the writes are unaligned within
    // the block.
    const Case cases[] = {{TypeId, 12},      {Strength, 35}, {MaxStrength, 39},
                          {Suppression, 43}, {Experience, 51}, {Entrenchment, 59},
                          {Fuel, 67},        {Ammo, 71},     {Kills, 81},
                          {Losses, 85}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Offset);
        Unit u;
        // 0x80112233 has four distinct bytes and the sign bit set, showing byte order and sign at
        // once.
        u.Set(c.Field, static_cast<int32_t>(0x80112233));
        Bytes expected = Fill(209, 0);
        expected[c.Offset] = 0x33;
        expected[c.Offset + 1] = 0x22;
        expected[c.Offset + 2] = 0x11;
        expected[c.Offset + 3] = 0x80;
        EXPECT_EQ(FromArray(u.Block), expected);
        EXPECT_EQ(u.Get(c.Field), static_cast<int32_t>(0x80112233));
        u.Set(c.Field, -1);
        EXPECT_EQ(u.Get(c.Field), -1);
        // Writing 0 must clear exactly the four bytes written before, leaving an all-zero block.
        u.Set(c.Field, 0);
        EXPECT_EQ(FromArray(u.Block), Fill(209, 0));
    }
}

TEST(SaveBuilderUnit, SetChainsAndLeavesNeighboursAlone)
{
    Unit u("X", 4);
    u.Block.fill(0x99);
    // Set returns the unit, so calls chain; Strength (35..38) and MaxStrength (39..42) are
    // adjacent.
    u.Set(Strength, 10).Set(MaxStrength, 12);
    // Bytes 34 and 43 lie just outside the two fields and must keep the fill.
    EXPECT_EQ(u.Block[34], 0x99);
    EXPECT_EQ(u.Get(Strength), 10);
    EXPECT_EQ(u.Get(MaxStrength), 12);
    EXPECT_EQ(u.Block[43], 0x99);
}

TEST(SaveBuilderPieces, MakeTypeDefaults)
{
    const Type t = MakeType(7, "Sherman", "sherman.png");
    EXPECT_EQ(t.Id, 7u);
    EXPECT_EQ(t.Name.Encode(), Text("Sherman").Encode());
    // The description is "Desc " followed by the name, and the series is "Series".
    EXPECT_EQ(t.Description.Encode(), Text("Desc Sherman").Encode());
    EXPECT_EQ(t.Series.Encode(), Text("Series").Encode());
    EXPECT_EQ(t.Image.Encode(), Text("sherman.png").Encode());
    EXPECT_NE(t.Words[3], 0);
    EXPECT_EQ(t.Words[23], 19390901);
    EXPECT_EQ(t.Words[24], 19450508);
    // Without an image argument the image is an empty text, 6 bytes.
    EXPECT_EQ(MakeType(1, "A").Image.Size(), 6u);
}

TEST(SaveBuilderPieces, MakeHeroDefaults)
{
    const Hero h = MakeHero("Ann", "ann.png", {1, -2, 3, -4, 5, -6});
    EXPECT_EQ(h.Name.Encode(), Text("Ann").Encode());
    EXPECT_EQ(h.Image.Encode(), Text("ann.png").Encode());
    EXPECT_EQ(FromArray(h.Eight), Fill(8, 0xFF));   // two words -1
    // The third text is empty: 6 bytes.
    EXPECT_EQ(h.Third.Size(), 6u);
    EXPECT_EQ(h.Mods, (std::array<int32_t, 6>{1, -2, 3, -4, 5, -6}));
    // Default mods are all zero and the default image is empty.
    EXPECT_EQ(MakeHero("B").Mods, (std::array<int32_t, 6>{}));
    EXPECT_EQ(MakeHero("B").Image.Size(), 6u);
}

// ---- SmallSave -------------------------------------------------------------

std::string Latin1(const Text& t)
{
    // Each unit is narrowed to one char, so only its low byte survives; suited to texts built from
    // Latin-1 strings.
    std::string s;
    for (uint16_t u : t.Units)
        s.push_back(static_cast<char>(u));
    return s;
}

TEST(SaveBuilderSmallSave, Shape)
{
    const Save s = SmallSave();
    ASSERT_GE(s.Types.size(), 4u);
    ASSERT_LE(s.Types.size(), 6u);
    EXPECT_EQ(s.Types[0].Id, 0u);
    EXPECT_EQ(Latin1(s.Types[0].Name), "Wehrmacht Inf");
    // Collects every type id; a duplicate fails here, and each unit's type id must later be found
    // in the set.
    std::set<uint32_t> ids;
    for (const Type& t : s.Types)
        EXPECT_TRUE(ids.insert(t.Id).second) << "duplicate id " << t.Id;

    ASSERT_EQ(s.Sides.size(), 2u);
    EXPECT_EQ(Latin1(s.Sides[0].Name), "Axis");
    EXPECT_EQ(Latin1(s.Sides[1].Name), "Allied");
    for (const Side& sd : s.Sides) {
        SCOPED_TRACE(Latin1(sd.Name));
        EXPECT_GE(sd.List1.size(), 2u);
        EXPECT_LE(sd.List1.size(), 3u);
        EXPECT_GE(sd.List2.size(), 1u);
        EXPECT_LE(sd.List2.size(), 2u);
        // Hero counts per unit over both lists: each side needs at least one unit without heroes,
        // exactly one with two and exactly one with three.
        std::multiset<size_t> heroCounts;
        for (const auto* list : {&sd.List1, &sd.List2})
            for (const Unit& u : *list) {
                EXPECT_FALSE(u.Name.Units.empty());
                EXPECT_EQ(ids.count(static_cast<uint32_t>(u.Get(TypeId))), 1u);
                heroCounts.insert(u.Heroes.size());
            }
        EXPECT_GE(heroCounts.count(0), 1u);
        EXPECT_EQ(heroCounts.count(2), 1u);
        EXPECT_EQ(heroCounts.count(3), 1u);
    }
}

TEST(SaveBuilderSmallSave, Deterministic)
{
    // Two separate calls must give identical bytes.
    const Built a = Build(SmallSave());
    const Built b = Build(SmallSave());
    EXPECT_EQ(a.Data, b.Data);
}

bool WellFormedNonEmpty(const Text& t)
{
    // Clean here means no stored-length override, a zero terminator, 1 to 255 units, and each unit
    // a character from 0x20 to 0xFF.
    if (t.LenOverride || t.Terminator != 0 || t.Units.empty() || t.Units.size() > 255)
        return false;
    return std::all_of(t.Units.begin(), t.Units.end(),
                       [](uint16_t u) { return u >= 0x20 && u <= 0xFF; });
}

// What a reader relies on to find the pieces: first occurrences and clean texts.
TEST(SaveBuilderSmallSave, PiecesAreFoundWhereRecorded)
{
    const Save s = SmallSave();
    const Built b = Build(s);
    const Bytes wi = Text("Wehrmacht Inf").Encode();
    // The first match of the type name's encoding must be type 0's name, preceded by id 0 and,
    // four bytes before that, by the table count.
    const size_t at = Find(b.Data, wi);
    ASSERT_EQ(at, b.Types[0].Name);
    EXPECT_EQ(U32At(b.Data, at - 4), 0u);
    EXPECT_EQ(at - 8, b.TypeTable);

    for (size_t i = 0; i < s.Sides.size(); ++i) {
        const Side& sd = s.Sides[i];
        const SideAt& a = b.Sides[i];
        const Bytes name = sd.Name.Encode();
        EXPECT_EQ(Find(b.Data, name), a.Name);
        // Skips the name, its Second of the same size and the section text; searching from there
        // must land on the repeated name, so Between must not contain the name.
        const size_t afterSection = a.Name + 2 * name.size() + sd.SectionText.Size();
        EXPECT_EQ(Find(b.Data, name, afterSection), a.RepeatedName);
        // The default confirm equals the name, so the repeat is followed directly by the name
        // again.
        EXPECT_EQ(Slice(b.Data, a.RepeatedName + name.size(), name.size()), name);
        for (const auto* list : {&sd.List1, &sd.List2})
            for (const Unit& u : *list) {
                EXPECT_TRUE(WellFormedNonEmpty(u.Name));
                for (const Hero& h : u.Heroes)
                    EXPECT_TRUE(WellFormedNonEmpty(h.Name));
            }
    }
}

// ---- LargeSave -------------------------------------------------------------

// The description holds the counts asked for, every name once, the heroes
// spread evenly; the built file holds every record. The full size is the one
// the benchmarks use; the builder's speed there is measured in
// bench/bench_builder.cpp.
TEST(SaveBuilderLargeSave, CountsNamesSpreadAndEveryRecordBuilt)
{
    const struct
    {
        uint32_t Types, Units, Heroes;
    } sizes[] = {{20, 101, 250}, {2000, 20000, 40000}};
    for (const auto& size : sizes)
    {
        const uint32_t types = size.Types, units = size.Units, heroes = size.Heroes;
        SCOPED_TRACE(units);
        const Save s = LargeSave(types, units, heroes);
        ASSERT_EQ(s.Types.size(), types);
        EXPECT_EQ(s.Types[0].Id, 0u);
        EXPECT_EQ(Latin1(s.Types[0].Name), "Wehrmacht Inf");
        std::set<std::string> typeNames;
        for (uint32_t i = 0; i < types; ++i) {
            EXPECT_EQ(s.Types[i].Id, i);
            typeNames.insert(Latin1(s.Types[i].Name));
        }
        // Every type name is distinct.
        EXPECT_EQ(typeNames.size(), types);
        EXPECT_EQ(typeNames.count("Type 17"), 1u);

        ASSERT_EQ(s.Sides.size(), 2u);
        EXPECT_EQ(Latin1(s.Sides[0].Name), "Axis");
        EXPECT_EQ(Latin1(s.Sides[1].Name), "Allied");
        // minHeroes starts at SIZE_MAX so the first unit sets it.
        size_t unitCount = 0, heroCount = 0, maxHeroes = 0, minHeroes = SIZE_MAX;
        std::set<std::string> unitNames, heroNames;
        for (const Side& sd : s.Sides) {
            EXPECT_FALSE(sd.List1.empty());
            EXPECT_FALSE(sd.List2.empty());
            for (const auto* list : {&sd.List1, &sd.List2})
                for (const Unit& u : *list) {
                    ++unitCount;
                    unitNames.insert(Latin1(u.Name));
                    // Every unit's type id indexes the table: 0 to types - 1.
                    EXPECT_LT(static_cast<uint32_t>(u.Get(TypeId)), types);
                    heroCount += u.Heroes.size();
                    maxHeroes = std::max(maxHeroes, u.Heroes.size());
                    minHeroes = std::min(minHeroes, u.Heroes.size());
                    for (const Hero& h : u.Heroes)
                        heroNames.insert(Latin1(h.Name));
                }
        }
        EXPECT_EQ(unitCount, units);
        EXPECT_EQ(unitNames.size(), units);
        EXPECT_EQ(heroCount, heroes);
        EXPECT_EQ(heroNames.size(), heroes);
        EXPECT_LE(maxHeroes - minHeroes, 1u);   // spread evenly
        // "Unit 1" and "Hero 250" must both exist at both sizes.
        EXPECT_EQ(unitNames.count("Unit 1"), 1u);
        EXPECT_EQ(heroNames.count("Hero 250"), 1u);

        const Built b = Build(s);
        EXPECT_EQ(b.Types.size(), types);
        // Build records every unit of both sides.
        EXPECT_EQ(b.Sides[0].Units.size() + b.Sides[1].Units.size(), units);
        size_t built = 0;
        for (const SideAt& sd : b.Sides)
            for (const UnitAt& u : sd.Units)
                built += u.Heroes.size();
        EXPECT_EQ(built, heroes);
        // The Allied side's last List2 record ends the records; only After follows it.
        EXPECT_EQ(b.Sides[1].Units.back().End + s.After.size(), b.Data.size());
        // Rebuilding from a fresh description must give the same bytes.
        EXPECT_EQ(Build(LargeSave(types, units, heroes)).Data, b.Data);
    }
}

} // namespace
