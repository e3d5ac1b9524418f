/*
 * Catches the toolkit's assertions in a stack of catchers. Each catcher installs Handler and
 * remembers the previous handler and the previous catcher. Catchers must end in reverse order of
 * creation. Handler always records into the innermost catcher.
 */
#include "asserts.h"

#include <algorithm>

namespace
{
AssertCatcher* Current = nullptr;

std::string Utf8(const wxString& s)
{
    return std::string(s.utf8_str());
}
}

AssertCatcher::AssertCatcher()
    : Previous(wxSetAssertHandler(&AssertCatcher::Handler)), Outer(Current)
{
    // Later catchers shadow earlier ones until they are destroyed.
    Current = this;
}

AssertCatcher::~AssertCatcher()
{
    Current = Outer;
    wxSetAssertHandler(Previous);
}

std::vector<std::string> AssertCatcher::Conds() const
{
    std::vector<std::string> conds;
    for (const FiredAssert& f : Fired)
        conds.push_back(f.Cond);
    return conds;
}

bool AssertCatcher::Has(const std::string& cond) const
{
    return std::any_of(Fired.begin(), Fired.end(),
                       [&](const FiredAssert& f) { return f.Cond == cond; });
}

void AssertCatcher::Handler(const wxString& file, int line, const wxString& func,
                            const wxString& cond, const wxString& msg)
{
    // The check lets a handler that is still installed after the last catcher is gone record
    // nothing.
    if (Current)
        Current->Fired.push_back({Utf8(file), line, Utf8(func), Utf8(cond), Utf8(msg)});
}
