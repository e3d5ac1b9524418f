#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "irvlse.h"
#include "plainmodel.h"

namespace
{
enum Order { Before = -1, Equal = 0, After = 1 };

struct NaturalCase
{
    const char* A;
    const char* B;
    Order Expected;
};

const NaturalCase Cases[] = {
    {"Unit 9", "Unit 10", Before},
    {"2nd", "10th", Before},
    {"a1b2", "a1b10", Before},
    {"a007", "a7", Equal},
    {"a01", "a1", Equal},
    {"a0", "a00", Equal},
    {"a", "a0", Before},
    {"x", "X", Equal},
    {"abc", "ABC", Equal},
    {"ab", "abc", Before},
    // A separator where a character step meets a number step does not count.
    {"A 1", "A1", Equal},
    {"x1", "x-1", Equal},
    {"12a", "12 a", Equal},
    // Inside a word it sorts first.
    {"A B", "AB", Before},
    {"A-B", "AB", Before},
    {"O'Brien", "OBrien", Before},
    {"1 2", "12", Before},
    {"1.2", "1 2", Equal},
    {"Mr. X", "Mr X", Equal},
    {"-5", "5", Equal},
    {"A.", "A", Equal},
    {"", " ,.-'", Equal},
    {"", "a", Before},
    {"A1", "AB", Before},
    {"_", "A", Before},
    {"z", "\xE9", Before},
    {"Z", "\xC9", Before},
    {"\xC9", "\xE9", Before},       // no folding above 0x7F
    {"Unit 100", "Unit 99", After},
    {"Panzer IV", "panzer iv", Equal},
    {"a10", "a9x", After},
    {"007", "7", Equal},
    {"0", "", After},
};

TEST(CompareNatural, OrdersAsTable)
{
    for (const NaturalCase& c : Cases)
    {
        EXPECT_EQ(plain::Sign(CompareNatural(c.A, c.B)), c.Expected) << '"' << c.A << "\" vs \"" << c.B << '"';
        // The order is the same read the other way round.
        EXPECT_EQ(plain::Sign(CompareNatural(c.B, c.A)), -c.Expected) << '"' << c.B << "\" vs \"" << c.A << '"';
    }
}

// Each name in a block of exactly its own size, so that a read past its
// terminator leaves the block.
std::vector<std::vector<char>> Exact(const std::vector<std::string>& names)
{
    std::vector<std::vector<char>> out;
    out.reserve(names.size());
    for (const std::string& n : names)
        out.emplace_back(n.c_str(), n.c_str() + n.size() + 1);
    return out;
}

std::string Shown(const char* s)
{
    std::string out = "\"";
    for (; *s; ++s)
    {
        const unsigned char c = static_cast<unsigned char>(*s);
        if (c < 0x20 || c > 0x7E)
        {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
        else
            out += char(c);
    }
    return out + "\"";
}

// Every ordered pair gives the sign that the plain step-by-step comparison
// gives.
void ExpectSignsAsPlain(const std::vector<std::string>& names)
{
    const std::vector<std::vector<char>> exact = Exact(names);
    int reported = 0;
    for (const std::vector<char>& a : exact)
    {
        for (const std::vector<char>& b : exact)
        {
            const int fast = plain::Sign(CompareNatural(a.data(), b.data()));
            const int slow = plain::Sign(plain::CompareNatural(a.data(), b.data()));
            if (fast != slow && reported++ < 10)
                ADD_FAILURE() << Shown(a.data()) << " vs " << Shown(b.data()) << ": " << fast << ", plainly " << slow;
        }
    }
}

// All names up to a few characters long over bytes that each rule treats
// differently.
std::vector<std::string> AllNames(const std::string& alphabet, size_t maxLen)
{
    std::vector<std::string> names = {""};
    for (size_t from = 0, len = 1; len <= maxLen; ++len)
    {
        const size_t to = names.size();
        for (size_t i = from; i < to; ++i)
        {
            for (char c : alphabet)
                names.push_back(names[i] + c);
        }
        from = to;
    }
    return names;
}

TEST(CompareNatural, SignsAsPlainForAllShortNames)
{
    // Separators of every sort, digits with the zero, letters of both cases,
    // the underscore between the capitals and the small letters, bytes above
    // 0x7F with and without a small letter below.
    ExpectSignsAsPlain(AllNames(" .-',\t\x01" "0179aAbBzZ_~\x7F\x80\xC9\xE9\xFF", 2));
    ExpectSignsAsPlain(AllNames(" .00179aB\xE9", 3));
}

TEST(CompareNatural, SignsAsPlainForLongNamesWithCommonBeginnings)
{
    // Names of pieces that each rule treats differently; each paired with
    // another and with small changes of itself, which share a beginning of
    // any length with it.
    const std::vector<std::string> pieces = {
        "0", "00", "1", "7", "10", "007", "12", "99", "a", "A", "b", "Z", "x", " ", ".", "-", "'", ",",
        "  ", "\xE9", "\xC9", "Unit ", "Panzer IV Ausf. ", "O'Brien", "_", "~"};
    std::mt19937 rng(17);
    const auto piece = [&] { return pieces[rng() % pieces.size()]; };
    std::vector<std::string> names;
    for (int i = 0; i < 400; ++i)
    {
        std::string name;
        for (unsigned n = rng() % 8; n > 0; --n)
            name += piece();
        names.push_back(name);
        for (int change = 0; change < 4; ++change)
        {
            std::string other = name;
            const size_t at = other.empty() ? 0 : rng() % (other.size() + 1);
            switch (rng() % 4)
            {
            case 0: other.insert(at, piece()); break;
            case 1: other.erase(at, 1 + rng() % 3); break;
            case 2: other = other.substr(0, at) + piece(); break;
            default:
                if (at < other.size())
                    other[at] = piece()[0];
                break;
            }
            names.push_back(other);
        }
    }
    ExpectSignsAsPlain(names);
}

TEST(CompareNatural, WxStringsCompareTheirLatin1Characters)
{
    EXPECT_LT(CompareNaturalStrings("Unit 9", "Unit 10"), 0);
    EXPECT_LT(CompareNaturalStrings("z", wxString::FromUTF8("\xC3\xA9")), 0);   // e acute
    EXPECT_EQ(CompareNaturalStrings("Mr. X", "mr x"), 0);
    // Beyond Latin-1 (Cyrillic) compares as '?', as it would be written.
    EXPECT_EQ(CompareNaturalStrings(wxString::FromUTF8("\xD0\x96uk"), "?UK"), 0);
    EXPECT_LT(CompareNaturalStrings(wxString::FromUTF8("\xD0\x96"), "A"), 0);
}
}
