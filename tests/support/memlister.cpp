/*
 * Keeps what a CLister is handed in memory and moves bytes between builder vectors and a CBuffer.
 * Types and units are appended in call order; each hero is inserted at its place in name order,
 * ignoring ASCII case. Every List call returns the new entry's index.
 */
#include "memlister.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
// Ascending, ignoring ASCII case.
bool LessNoCase(const std::string& a, const std::string& b)
{
    // Bytes go through unsigned char before tolower, so Latin-1 names such as one with 0xFC never
    // pass a negative value.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) <
                   std::tolower(static_cast<unsigned char>(y));
        });
}
}

long MemLister::ListType(const char* name, uint32_t ofs)
{
    Types.push_back({name, ofs});
    return long(Types.size() - 1);
}

long MemLister::ListUnit(const char* name, uint32_t ofs)
{
    Units.push_back({name, ofs});
    return long(Units.size() - 1);
}

long MemLister::ListHero(const char* name, uint32_t ofs)
{
    // After every entry that does not sort after it.
    const std::string text(name);
    // upper_bound puts a name after every equal name, so equal names stay in arrival order.
    // Example: with {Adler, Keller}, "becker" lands before Keller and 1 is returned.
    auto at = std::upper_bound(Heroes.begin(), Heroes.end(), text,
        [](const std::string& t, const MemEntry& e) { return LessNoCase(t, e.Name); });
    at = Heroes.insert(at, {text, ofs});
    return long(at - Heroes.begin());
}

void MemLister::Clear()
{
    Types.clear();
    Units.clear();
    Heroes.clear();
}

void LoadBytes(CBuffer& buffer, const savebuilder::Bytes& bytes)
{
    // The size is set first, so an empty vector still leaves a length of zero.
    buffer.SetSize(uint32_t(bytes.size()));
    if (!bytes.empty())
        std::memcpy(buffer.GetPtr(), bytes.data(), bytes.size());
}

savebuilder::Bytes BufferBytes(const CBuffer& buffer)
{
    return savebuilder::Bytes(buffer.GetPtr(), buffer.GetPtr() + buffer.GetLen());
}

std::vector<uint32_t> Offsets(const std::vector<MemEntry>& entries)
{
    std::vector<uint32_t> ofs;
    for (const MemEntry& e : entries)
        ofs.push_back(e.Ofs);
    return ofs;
}
