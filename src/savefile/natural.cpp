// Natural order of names: numbers by value, letters without case, some
// separators ignored.
#include "irvlse.h"

#include <array>

namespace
{
enum Kind : uint8_t { End, Separator, Digit, Other };

// What each byte is, looked up once per byte.
struct ByteTables
{
    std::array<uint8_t, 256> Kinds{};
    std::array<uint8_t, 256> Folded{};    // A to Z as small letters
    std::array<uint8_t, 256> Stops{};     // the end and digits: the same bytes stop there
    std::array<uint8_t, 256> Letters{};   // folded, 0 for all but the other characters

    constexpr ByteTables()
    {
        for (int c = 0; c < 256; ++c)
        {
            Kinds[c] = c == 0                               ? End
                       : c <= 0x20 || c == ',' || c == '.' ||
                               c == '-' || c == '\''        ? Separator
                       : c >= '0' && c <= '9'               ? Digit
                                                            : Other;
            Folded[c] = uint8_t(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
            Stops[c] = Kinds[c] == End || Kinds[c] == Digit;
            Letters[c] = Kinds[c] == Other ? Folded[c] : 0;
        }
    }
};

constexpr ByteTables Tables;

uint8_t KindOf(unsigned char c)
{
    return Tables.Kinds[c];
}

bool IsDigit(unsigned char c)
{
    return unsigned(c - '0') < 10u;
}

enum class Step { None, Number, Character };

// Two runs of digits, each after its leading zeros: the longer run of
// significant digits is the larger number; of two as long, the first
// differing digit decides. Moves p and q past the runs when they are equal.
int CompareNumbers(const unsigned char*& p, const unsigned char*& q)
{
    while (*p == '0')
        ++p;
    while (*q == '0')
        ++q;
    int first = 0;
    for (; IsDigit(*p) && IsDigit(*q); ++p, ++q)
    {
        if (!first)
            first = int(*p) - int(*q);
    }
    if (IsDigit(*p))
        return 1;
    if (IsDigit(*q))
        return -1;
    return first;
}
}

// Out of line, so that a comparison decided by the first characters stays
// short.
int CompareNaturalSteps(const unsigned char* p, const unsigned char* q);

int CompareNaturalSteps(const unsigned char* p, const unsigned char* q)
{
    Step previous = Step::None;
    for (;;)
    {
        bool sepA = false, sepB = false;
        // The same bytes on both sides, up to a digit: equal characters are
        // character steps that decide nothing, equal separators are passed on
        // both sides. Only the last of these bytes matters from here on: a
        // separator (both sides passed one, so the step before cannot
        // decide) or a character. A byte is read only once the byte before
        // it on its side was found not to end the name.
        const unsigned char* same = p;
        for (;;)
        {
            const unsigned char c0 = p[0];
            if ((c0 != q[0]) | (Tables.Stops[c0] != 0))
                break;
            const unsigned char c1 = p[1];
            if ((c1 != q[1]) | (Tables.Stops[c1] != 0))
            {
                p += 1;
                q += 1;
                break;
            }
            const unsigned char c2 = p[2];
            if ((c2 != q[2]) | (Tables.Stops[c2] != 0))
            {
                p += 2;
                q += 2;
                break;
            }
            const unsigned char c3 = p[3];
            if ((c3 != q[3]) | (Tables.Stops[c3] != 0))
            {
                p += 3;
                q += 3;
                break;
            }
            p += 4;
            q += 4;
        }
        if (p != same)
        {
            if (KindOf(p[-1]) == Separator)
                sepA = sepB = true;
            else
                previous = Step::Character;
        }
        // Two numbers straight after that: separators passed on both sides
        // or on neither, so none decides.
        if (IsDigit(*p) && IsDigit(*q))
        {
            previous = Step::Number;
            if (const int r = CompareNumbers(p, q))
                return r;
            continue;
        }

        for (; KindOf(*p) == Separator; ++p)
            sepA = true;
        for (; KindOf(*q) == Separator; ++q)
            sepB = true;
        const uint8_t kindA = KindOf(*p), kindB = KindOf(*q);
        if (kindA == End || kindB == End)
            return int(*p) - int(*q);

        const Step step = kindA == Digit && kindB == Digit ? Step::Number : Step::Character;
        // A separator inside a word or between two numbers sorts first.
        if (step == previous && sepA != sepB)
            return sepA ? -1 : 1;
        previous = step;

        if (step == Step::Number)
        {
            if (const int r = CompareNumbers(p, q))
                return r;
        }
        else
        {
            const int ca = Tables.Folded[*p++], cb = Tables.Folded[*q++];
            if (ca != cb)
                return ca - cb;
        }
    }
}

int CompareNatural(const char* a, const char* b)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    // Most names differ in their first character: two different characters
    // other than separators and digits decide at once.
    const int firstA = Tables.Letters[*p], firstB = Tables.Letters[*q];
    if ((firstA != firstB) & (firstA != 0) & (firstB != 0))
        return firstA - firstB;
    return CompareNaturalSteps(p, q);
}

int CompareNaturalStrings(const wxString& a, const wxString& b)
{
    return CompareNatural(StringToAnsi(a).c_str(), StringToAnsi(b).c_str());
}
