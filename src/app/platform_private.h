// What the platform layer's system files share with platform.cpp.
#pragma once

#include "platform.h"

namespace Platform
{
namespace Private
{
// True (errno set) when this call of the step is the one that a test asked
// to fail.
bool PlannedToFail(EFileStep step);
} // namespace Private
} // namespace Platform
