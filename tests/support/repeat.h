// Long names for the tests and the benchmarks.
#pragma once

#include <cstddef>
#include <string>

// `piece` repeated, cut to `length` characters.
inline std::string Repeat(const std::string& piece, size_t length)
{
    std::string s;
    while (s.size() < length)
        s += piece;
    s.resize(length);
    return s;
}
