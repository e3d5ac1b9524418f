// What the platform layer's system files share with platform.cpp.
#pragma once

#include "platform.h"

namespace Platform
{
namespace Private
{
// True (errno set) when this call of the step is the one that a test asked
// to fail. Shows the step, and `fd`, the file it works on (-1 where there
// is none yet), to a test that watches them.
bool PlannedToFail(EFileStep step, int fd = -1);
} // namespace Private
} // namespace Platform
