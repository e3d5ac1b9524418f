#include <gtest/gtest.h>

#include "irvlse.h"

namespace
{
enum Order { Before = -1, Equal = 0, After = 1 };

struct NaturalCase
{
    const char* A;
    const char* B;
    Order Expected;
};

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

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
        EXPECT_EQ(Sign(CompareNatural(c.A, c.B)), c.Expected) << '"' << c.A << "\" vs \"" << c.B << '"';
        // The order is the same read the other way round.
        EXPECT_EQ(Sign(CompareNatural(c.B, c.A)), -c.Expected) << '"' << c.B << "\" vs \"" << c.A << '"';
    }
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
