// Natural order of names: numbers by value, letters without case, some
// separators ignored.
#include "irvlse.h"

namespace
{
bool IsSeparator(unsigned char c)
{
    return (c >= 0x01 && c <= 0x20) || c == ',' || c == '.' || c == '-' || c == '\'';
}

bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

unsigned char Fold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c;
}

enum class Step { None, Number, Character };
}

int CompareNatural(const char* a, const char* b)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    Step previous = Step::None;
    for (;;)
    {
        bool sepA = false, sepB = false;
        for (; IsSeparator(*p); ++p)
            sepA = true;
        for (; IsSeparator(*q); ++q)
            sepB = true;
        if (!*p || !*q)
            return int(*p) - int(*q);

        const Step step = IsDigit(*p) && IsDigit(*q) ? Step::Number : Step::Character;
        // A separator inside a word or between two numbers sorts first.
        if (step == previous && sepA != sepB)
            return sepA ? -1 : 1;
        previous = step;

        if (step == Step::Number)
        {
            while (*p == '0')
                ++p;
            while (*q == '0')
                ++q;
            const unsigned char* runA = p;
            const unsigned char* runB = q;
            while (IsDigit(*p))
                ++p;
            while (IsDigit(*q))
                ++q;
            const ptrdiff_t lenA = p - runA, lenB = q - runB;
            if (lenA != lenB)
                return lenA < lenB ? -1 : 1;
            for (ptrdiff_t i = 0; i < lenA; ++i)
            {
                if (runA[i] != runB[i])
                    return int(runA[i]) - int(runB[i]);
            }
        }
        else
        {
            const unsigned char ca = Fold(*p++), cb = Fold(*q++);
            if (ca != cb)
                return int(ca) - int(cb);
        }
    }
}

int CompareNaturalStrings(const wxString& a, const wxString& b)
{
    return CompareNatural(StringToAnsi(a).c_str(), StringToAnsi(b).c_str());
}
