// What both fuzz targets use: a failed check aborts with its reason, the
// toolkit's debug checks stay quiet, and the lists sort as the main window's.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "irvlse.h"
#include "memlister.h"

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void Require(bool ok, const char* what)
{
    if (!ok)
        Fail(what);
}

// Arbitrary bytes meet the model's debug checks by design: they only report.
inline void QuietAsserts()
{
    static const bool quiet =
        (wxSetAssertHandler([](const wxString&, int, const wxString&, const wxString&, const wxString&) {}), true);
    (void)quiet;
}

// By name, equal names in the order of their records, as the Types and Units
// lists are sorted.
inline void SortNames(std::vector<MemEntry>& list)
{
    std::sort(list.begin(), list.end(), [](const MemEntry& a, const MemEntry& b) {
        const int c = CompareNatural(a.Name.c_str(), b.Name.c_str());
        return c != 0 ? c < 0 : a.Ofs < b.Ofs;
    });
}
