#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "asserts.h"
#include "irvlse.h"
#include "memlister.h"
#include "plainmodel.h"

using savebuilder::Append;
using savebuilder::Bytes;
using savebuilder::Text;
using savebuilder::Zeros;

namespace
{
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        Append(out, p);
    return out;
}

struct FindCase
{
    const char* What;
    Bytes File;
    uint32_t Start;
    const char* Pattern;
    long Expected;   // offset of the match, -1 for none
};

TEST(Buffer, FindTextTable)
{
    const Bytes axis = Text("Axis").Encode();
    Bytes badTerminator = axis;
    badTerminator[badTerminator.size() - 2] = 1;
    Bytes cutShort(axis.begin(), axis.end() - 1);
    // "AA" overlapping itself: the pattern's key byte is its length, 2.
    const FindCase cases[] = {
        {"at the cursor", Concat({Zeros(3), axis}), 3, "Axis", 3},
        {"before the cursor", Concat({Zeros(3), axis, Zeros(2)}), 4, "Axis", -1},
        {"at an odd offset", Concat({Zeros(7), axis, Zeros(1)}), 0, "Axis", 7},
        {"first of two", Concat({Zeros(1), axis, axis}), 0, "Axis", 1},
        {"second from the cursor", Concat({Zeros(1), axis, axis}), 2, "Axis", 1 + long(axis.size())},
        {"empty pattern", Concat({Text("").Encode(), Zeros(4)}), 0, "", -1},
        {"cursor at the end", axis, uint32_t(axis.size()), "Axis", -1},
        {"terminator not 0", Concat({badTerminator, Zeros(4)}), 0, "Axis", -1},
        {"runs past the end", cutShort, 0, "Axis", -1},
        {"ends exactly at the end", axis, 0, "Axis", 0},
        {"other case", Concat({Text("AXIS").Encode()}), 0, "Axis", -1},
        {"key byte in the text", Concat({Bytes{4, 4, 0}, axis}), 0, "Axis", 3},
    };
    for (const FindCase& c : cases)
    {
        CBuffer buffer;
        LoadBytes(buffer, c.File);
        buffer.SetOfs(c.Start);
        const uint8_t* found = buffer.FindText(AnsiToText(c.Pattern));
        if (c.Expected < 0)
        {
            EXPECT_EQ(found, nullptr) << c.What;
            EXPECT_EQ(buffer.GetOfs(), c.Start) << c.What;
        }
        else
        {
            EXPECT_EQ(found, buffer.GetPtr() + c.Expected) << c.What;
            EXPECT_EQ(buffer.GetOfs(), uint32_t(c.Expected)) << c.What;
        }
    }
}

TEST(Buffer, FindTextOfOverlappingCandidatesTakesTheLower)
{
    // Length 1 with text 0x0001: key byte 1; at offset 0 the length field
    // reads 1 with unit 1 and terminator 0 once the bytes overlap suitably.
    const Bytes file = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    CBuffer buffer;
    LoadBytes(buffer, file);
    savebuilder::Bytes pattern = Text::FromUnits({1}).Encode();
    buffer.SetOfs(0);
    EXPECT_EQ(buffer.FindText(TTextData::View(pattern.data())), buffer.GetPtr());
    buffer.SetOfs(1);
    EXPECT_EQ(buffer.FindText(TTextData::View(pattern.data())), buffer.GetPtr() + 4);
}

// A pattern record of a few units, some with a high byte or 0, so that any
// byte of the record may be the one the search looks for.
Bytes RandomPattern(std::mt19937& rng)
{
    static const uint16_t units[] = {'A', 'b', 'x', 0x01, 0x04, 0x0141, 0x0400, 0x00};
    std::vector<uint16_t> text(1 + rng() % 4);
    for (uint16_t& u : text)
        u = units[rng() % (sizeof units / sizeof *units)];
    return Text::FromUnits(text).Encode();
}

// The file's bytes drawn from few values, with the pattern and records that
// almost are it (one byte changed, cut short at the end) planted at even and
// odd offsets, overlapping at times.
Bytes FileAround(std::mt19937& rng, const Bytes& pattern, size_t size, const std::vector<uint8_t>& values)
{
    Bytes file(size);
    for (uint8_t& b : file)
        b = values[rng() % values.size()];
    for (auto n = rng() % 6; n > 0 && size >= pattern.size(); --n)
    {
        Bytes planted = pattern;
        if (rng() % 3 == 0)
            planted[rng() % planted.size()] ^= uint8_t(1 + rng() % 255);
        std::copy(planted.begin(), planted.end(), file.begin() + long(rng() % (size - pattern.size() + 1)));
    }
    if (rng() % 3 == 0 && size >= pattern.size())
    {
        const size_t cut = 1 + rng() % (pattern.size() - 1);
        std::copy(pattern.begin(), pattern.end() - long(cut), file.end() - long(pattern.size() - cut));
    }
    return file;
}

// The search from `start` finds what the plain byte-by-byte search finds, and
// moves the cursor there, or keeps it.
void ExpectFindAsPlain(const Bytes& file, const Bytes& pattern, uint32_t start, int& reported)
{
    // The pattern in a block of exactly its size: a read past it leaves the block.
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[pattern.size()]);
    std::copy(pattern.begin(), pattern.end(), exact.get());
    const TTextData* text = TTextData::View(exact.get());

    CBuffer buffer;
    LoadBytes(buffer, file);
    buffer.SetOfs(start);
    const uint8_t* found = buffer.FindText(text);
    const long expected = plain::FindText(file.data(), file.size(), start, text);
    const long got = found ? long(found - buffer.GetPtr()) : -1;
    const uint32_t cursor = expected < 0 ? start : uint32_t(expected);
    if ((got != expected || buffer.GetOfs() != cursor) && reported++ < 10)
        ADD_FAILURE() << "file of " << file.size() << " bytes from " << start << ": found at " << got
                      << ", plainly " << expected << "; cursor " << buffer.GetOfs();
}

TEST(Buffer, FindTextAsPlainFromEveryCursor)
{
    std::mt19937 rng(23);
    const std::vector<uint8_t> values = {0, 0, 0, 1, 4, 'A', 'b', 'x', 0x41, 0xFF};
    int reported = 0;
    // Files short and long enough for a search to go past the stretch it
    // tries on the length's first byte.
    for (int round = 0; round < 300; ++round)
    {
        const Bytes pattern = RandomPattern(rng);
        const Bytes file = FileAround(rng, pattern, rng() % (round % 2 ? 160 : 800), values);
        for (uint32_t start = 0; start <= file.size(); ++start)
            ExpectFindAsPlain(file, pattern, start, reported);
    }
}

TEST(Buffer, FindTextAsPlainInLargeFiles)
{
    // Long enough that the search estimates its bytes from a sample, with
    // halves of different bytes, so that the sample may mislead it.
    std::mt19937 rng(29);
    int reported = 0;
    for (size_t size : {1500u, 5000u, 70000u, 400000u})
    {
        for (int round = 0; round < 12; ++round)
        {
            const Bytes pattern = RandomPattern(rng);
            Bytes file = FileAround(rng, pattern, size, {0, 0, 4, 'A', 0x41});
            const Bytes other = FileAround(rng, pattern, size / 2, {0, 1, 'b', 'x', 0xFF});
            std::copy(other.begin(), other.end(), file.begin() + long(rng() % (size - other.size())));
            for (uint32_t start : {0u, 1u, uint32_t(rng() % size), uint32_t(size - pattern.size()), uint32_t(size)})
                ExpectFindAsPlain(file, pattern, start, reported);
        }
    }
}

struct CheckAtCase
{
    const char* What;
    Bytes File;
    int Expected;
};

TEST(Buffer, CheckTextAtOfsTable)
{
    const Bytes axis = Text("Axis").Encode();
    const CheckAtCase cases[] = {
        {"well-formed", Concat({axis, Zeros(1)}), 4},
        {"empty record", Concat({Text("").Encode(), Zeros(4)}), 0},
        {"runs past the end", Bytes(axis.begin(), axis.end() - 1), 0},
        {"fewer than 4 bytes", Bytes{1, 0, 0}, 0},
        {"unit 0x0100", Text::FromUnits({'A', 0x0100}).Encode(), -1},
        {"huge length", Bytes{0xFF, 0xFF, 0xFF, 0x7F, 0, 0}, 0},
        {"wrapping length", Bytes{0x00, 0x00, 0x00, 0x80, 0, 0}, 0},
    };
    for (const CheckAtCase& c : cases)
    {
        CBuffer buffer;
        LoadBytes(buffer, c.File);
        EXPECT_EQ(buffer.CheckTextAtOfs(), c.Expected) << c.What;
    }
}

TEST(Buffer, CursorBoundsFailAndLeaveTheCursor)
{
    AssertCatcher asserts;
    CBuffer buffer;
    LoadBytes(buffer, Zeros(10));

    EXPECT_TRUE(buffer.SetOfs(10));
    EXPECT_EQ(buffer.GetOfs(), 10u);
    EXPECT_FALSE(buffer.SetOfs(11));
    EXPECT_EQ(buffer.GetOfs(), 10u);
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"ofs <= Len"});

    asserts.Clear();
    EXPECT_TRUE(buffer.SetOfs(2).Skip(7));                 // to 9, the last byte
    EXPECT_FALSE(buffer.SetOfs(2).Skip(8));                // to 10, the end
    EXPECT_EQ(buffer.GetOfs(), 2u);
    EXPECT_FALSE(buffer.SetOfs(2).Skip(0xFFFFFFFFu));      // no wrap round
    EXPECT_EQ(buffer.GetOfs(), 2u);
    EXPECT_FALSE(buffer.SetOfs(10).Skip(0));
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>(3, "Ofs + ofs < Len"));

    asserts.Clear();
    EXPECT_TRUE(buffer.SetOfs(5).Back(5));
    EXPECT_FALSE(buffer.SetOfs(5).Back(6));
    EXPECT_EQ(buffer.GetOfs(), 5u);
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"ofs <= Ofs"});
}

TEST(Buffer, FailedStateHoldsUntilTheNextWalk)
{
    AssertCatcher asserts;
    CBuffer buffer;
    LoadBytes(buffer, Zeros(10));
    buffer.SetOfs(8).Skip(4).Skip(1).Back(1);
    EXPECT_TRUE(buffer.Failed());
    EXPECT_EQ(buffer.GetOfs(), 8u);
    EXPECT_EQ(buffer.ReadU32LE(), 0u);
    EXPECT_EQ(asserts.Count(), 1u);   // only the step that failed reports
    EXPECT_TRUE(buffer.SetOfs(1).Skip(1));
    EXPECT_EQ(buffer.GetOfs(), 2u);
}

TEST(Buffer, ReadsAtTheCursorMustLieInTheFile)
{
    AssertCatcher asserts;
    CBuffer buffer;
    LoadBytes(buffer, Concat({Zeros(2), Bytes{0x78, 0x56, 0x34, 0x12}, Text("ab").Encode()}));
    EXPECT_EQ(buffer.SetOfs(2).ReadU32LE(), 0x12345678u);
    EXPECT_FALSE(buffer.Failed());
    buffer.SetOfs(buffer.GetLen() - 3).ReadU32LE();
    EXPECT_TRUE(buffer.Failed());
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"Ofs + 4 <= Len"});

    asserts.Clear();
    EXPECT_EQ(buffer.SetOfs(6).TextSizeAtOfs(), 10u);
    // The record ends at the end of the file: it fits, but stepping over it
    // would leave the cursor off the file.
    EXPECT_FALSE(buffer.SetOfs(6).SkipText());
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"Ofs + ofs < Len"});

    asserts.Clear();
    buffer.SetOfs(2).TextSizeAtOfs();   // length 0x12345678: far past the end
    EXPECT_TRUE(buffer.Failed());
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"Ofs + size <= Len"});
}

TEST(Buffer, FailedBoundsWithTheChecksSwitchedOff)
{
    // As a release build of the program runs: no handler at all.
    const wxAssertHandler_t previous = wxSetAssertHandler(nullptr);
    CBuffer buffer;
    LoadBytes(buffer, Zeros(10));
    EXPECT_FALSE(buffer.SetOfs(8).Skip(4));
    EXPECT_EQ(buffer.At(10), nullptr);
    EXPECT_EQ(buffer.SetOfs(8).ReadU32LE(), 0u);
    EXPECT_TRUE(buffer.Failed());
    wxSetAssertHandler(previous);
}

TEST(Buffer, AtChecksItsOffset)
{
    AssertCatcher asserts;
    CBuffer buffer;
    LoadBytes(buffer, Zeros(10));
    EXPECT_EQ(buffer.At(9), buffer.GetPtr() + 9);
    EXPECT_EQ(buffer.At(10), nullptr);
    EXPECT_EQ(buffer.At(4, 6), buffer.GetPtr() + 4);
    EXPECT_EQ(buffer.At(5, 6), nullptr);
    EXPECT_EQ(buffer.At(0xFFFFFFF0u, 0x20), nullptr);
    EXPECT_EQ(asserts.Conds(), (std::vector<std::string>{"ofs < Len", "ofs + len <= Len", "ofs + len <= Len"}));

    CBuffer empty;
    asserts.Clear();
    EXPECT_EQ(empty.At(0), nullptr);
    EXPECT_TRUE(asserts.Has("ofs < Len"));
}

TEST(Buffer, InsertAndRemoveKeepTheBytesAround)
{
    AssertCatcher asserts;
    const Bytes start = {1, 2, 3, 4, 5};
    const Bytes add = {9, 8};
    struct InsertCase
    {
        uint32_t Ofs;
        Bytes Expected;
    } cases[] = {
        {0, {9, 8, 1, 2, 3, 4, 5}},
        {2, {1, 2, 9, 8, 3, 4, 5}},
        {5, {1, 2, 3, 4, 5, 9, 8}},
    };
    for (const InsertCase& c : cases)
    {
        CBuffer buffer;
        LoadBytes(buffer, start);
        buffer.SetOfs(3);
        EXPECT_EQ(buffer.Insert(c.Ofs, 2, add.data()), c.Ofs + 2);
        EXPECT_EQ(BufferBytes(buffer), c.Expected);
        EXPECT_EQ(buffer.GetOfs(), 3u);
        EXPECT_EQ(buffer.Remove(c.Ofs, 2), c.Ofs);
        EXPECT_EQ(BufferBytes(buffer), start);
    }
    EXPECT_EQ(asserts.Count(), 0u);

    CBuffer buffer;
    LoadBytes(buffer, start);
    EXPECT_EQ(buffer.Insert(6, 2, add.data()), CBuffer::npos);
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>{"ofs <= Len"});
    asserts.Clear();
    EXPECT_EQ(buffer.Remove(3, 2), 3u);                 // the last bytes
    EXPECT_EQ(BufferBytes(buffer), (Bytes{1, 2, 3}));
    EXPECT_EQ(buffer.Remove(2, 2), CBuffer::npos);      // one byte further
    EXPECT_EQ(buffer.Remove(0xFFFFFFFFu, 2), CBuffer::npos);
    EXPECT_EQ(BufferBytes(buffer), (Bytes{1, 2, 3}));
    EXPECT_EQ(asserts.Conds(), std::vector<std::string>(2, "ofs + len <= Len"));
}

TEST(Buffer, InsertIntoAnEmptyBufferAndAfterRemoval)
{
    CBuffer buffer;
    const Bytes add = {7, 7, 7};
    EXPECT_EQ(buffer.Insert(0, 3, add.data()), 3u);
    EXPECT_EQ(BufferBytes(buffer), add);
    buffer.Remove(0, 3);
    EXPECT_EQ(buffer.GetLen(), 0u);
    const Bytes more = {1, 2};
    EXPECT_EQ(buffer.Insert(0, 2, more.data()), 2u);
    EXPECT_EQ(BufferBytes(buffer), more);
}

TEST(Buffer, SetSizeZeroReleases)
{
    CBuffer buffer;
    EXPECT_EQ(buffer.GetPtr(), nullptr);
    LoadBytes(buffer, Zeros(10));
    buffer.SetOfs(4);
    buffer.SetSize(0);
    EXPECT_EQ(buffer.GetPtr(), nullptr);
    EXPECT_EQ(buffer.GetLen(), 0u);
    EXPECT_EQ(buffer.GetOfs(), 0u);
}
}
