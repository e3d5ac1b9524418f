// The heap gives the buffer no block larger than `limit` while a HeapLimit
// lives: a grow past it fails as an exhausted heap would.
#pragma once

#include <cstdint>

#include "irvlse.h"

class HeapLimit
{
public:
    explicit HeapLimit(uint32_t limit) : Before(CBuffer::BlockLimit) { CBuffer::BlockLimit = limit; }
    ~HeapLimit() { CBuffer::BlockLimit = Before; }
    HeapLimit(const HeapLimit&) = delete;
    HeapLimit& operator=(const HeapLimit&) = delete;

private:
    uint32_t Before;
};
