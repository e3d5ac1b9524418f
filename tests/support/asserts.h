// Catches the toolkit's debug assertions for the lifetime of the object, so a
// test can say which condition fired. Nothing is shown and nothing aborts.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/debug.h>

struct FiredAssert
{
    std::string File;
    int Line = 0;
    std::string Func;
    std::string Cond;
    std::string Msg;
};

class AssertCatcher
{
public:
    AssertCatcher();
    ~AssertCatcher();
    AssertCatcher(const AssertCatcher&) = delete;
    AssertCatcher& operator=(const AssertCatcher&) = delete;

    const std::vector<FiredAssert>& All() const { return Fired; }
    // Conditions in the order they fired.
    std::vector<std::string> Conds() const;
    bool Has(const std::string& cond) const;
    size_t Count() const { return Fired.size(); }
    void Clear() { Fired.clear(); }

private:
    static void Handler(const wxString& file, int line, const wxString& func,
                        const wxString& cond, const wxString& msg);

    std::vector<FiredAssert> Fired;
    wxAssertHandler_t Previous;
    AssertCatcher* Outer;
};
