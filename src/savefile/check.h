// Debug checks of the model: the toolkit's assertion mechanism, reporting the
// condition text given (the file's own names for it), never ending the program.
#pragma once

#include <wx/debug.h>

inline void ReportFailedCheck(const char* file, int line, const char* func, const char* cond)
{
#if wxDEBUG_LEVEL
    // A program may switch the checks off (the toolkit does in release builds).
    if (wxTheAssertHandler)
        wxOnAssert(file, line, func, cond, static_cast<const char*>(nullptr));
#else
    (void)file; (void)line; (void)func; (void)cond;
#endif
}

// Evaluates to ok; reports cond when ok is false.
#define IRV_CHECK(ok, cond) \
    ((ok) ? true : (ReportFailedCheck(__FILE__, __LINE__, __WXFUNCTION__, cond), false))
