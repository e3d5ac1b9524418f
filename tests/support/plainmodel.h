// The model's text search and name comparison written plainly, one byte and
// one step at a time, as they were before they were made fast: the fast
// versions must give the same results. Header only, for the tests and the
// fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>

#include "irvlse.h"

namespace plain
{
// Offset of the lowest record at or after `from` that lies wholly within the
// `size` bytes and equals the pattern's record (length, units, terminator);
// -1 when there is none or the pattern is empty.
inline long FindText(const uint8_t* bytes, size_t size, size_t from, const TTextData* pattern)
{
    const uint32_t len = pattern->Len();
    if (len == 0)
        return -1;
    const uint64_t recordSize = TextSize64(len);
    for (size_t p = from; p < size; ++p)
    {
        if (bytes[p] != uint8_t(len) || recordSize > size - p || ReadU32LE(bytes + p) != len)
            continue;
        bool same = true;
        for (uint32_t i = 0; same && i <= len; ++i)
            same = ReadU16LE(bytes + p + 4 + 2 * size_t(i)) == pattern->Unit(i);
        if (same)
            return long(p);
    }
    return -1;
}

inline bool IsSeparator(unsigned char c)
{
    return (c >= 0x01 && c <= 0x20) || c == ',' || c == '.' || c == '-' || c == '\'';
}

inline bool IsDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

inline unsigned char Fold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c;
}

// Natural order, step by step: separators, then a number step or a character
// step, remembering the kind of the step before.
inline int CompareNatural(const char* a, const char* b)
{
    enum class Step { None, Number, Character };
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

inline int Sign(int v)
{
    return (v > 0) - (v < 0);
}
} // namespace plain
