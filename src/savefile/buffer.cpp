// The loaded file: one growable block with a cursor.
#include "irvlse.h"

#include <cstdlib>

#include "check.h"

uint32_t CBuffer::BlockLimit = 0xFFFFFFFFu;

namespace
{
// The heap's resize, refused beyond the limit as the heap refuses.
void* Resize(void* block, uint32_t size)
{
    return size <= CBuffer::BlockLimit ? std::realloc(block, size) : nullptr;
}
}

CBuffer::CBuffer(uint32_t size)
{
    SetSize(size);
}

CBuffer::~CBuffer()
{
    std::free(Ptr);
}

CBuffer& CBuffer::SetSize(uint32_t size)
{
    if (size == 0)
    {
        std::free(Ptr);
        Ptr = nullptr;
    }
    else
    {
        void* block = Resize(Ptr, size);
        if (!block)
        {
            std::free(Ptr);
            size = 0;
        }
        Ptr = static_cast<uint8_t*>(block);
    }
    Len = Cap = size;
    Ofs = 0;
    Fail = false;
    return *this;
}

const uint8_t* CBuffer::FindText(const TTextData* pattern)
{
    const uint32_t len = pattern->Len();
    if (len == 0 || Left() == 0)
        return nullptr;
    const uint64_t size = TextSize64(len);
    const uint8_t key = uint8_t(len);
    const uint8_t* end = End();
    for (const uint8_t* p = Cur(); p < end; ++p)
    {
        p = static_cast<const uint8_t*>(std::memchr(p, key, size_t(end - p)));
        if (!p || size > uint64_t(end - p))
            break;   // no later candidate fits either
        if (::ReadU32LE(p) == len &&
            std::memcmp(p + Layout::TextHeader, pattern->TextLE, 2 * size_t(len) + 2) == 0)
        {
            Ofs = uint32_t(p - Ptr);
            return p;
        }
    }
    return nullptr;
}

int CBuffer::CheckTextAtOfs() const
{
    if (Left() < Layout::TextHeader)
        return 0;
    if (TextSize64(::ReadU32LE(Cur())) > Left())
        return 0;
    return CheckText(TTextData::View(Cur()));
}

uint32_t CBuffer::Insert(uint32_t ofs, uint32_t len, const void* bytes)
{
    if (!IRV_CHECK(ofs <= Len, "ofs <= Len"))
        return npos;
    if (len == 0)
        return ofs;
    if (len >= npos - Len)
    {
        IRV_CHECK(false, "!Ptr == !Len");
        return npos;
    }
    const uint32_t newLen = Len + len;
    if (newLen > Cap)
    {
        void* block = Resize(Ptr, newLen);
        if (!IRV_CHECK(block != nullptr, "!Ptr == !Len"))
            return npos;   // the old block and its bytes stay
        Ptr = static_cast<uint8_t*>(block);
        Cap = newLen;
    }
    std::memmove(Ptr + ofs + len, Ptr + ofs, Len - ofs);
    std::memcpy(Ptr + ofs, bytes, len);
    Len = newLen;
    return ofs + len;
}

uint32_t CBuffer::Remove(uint32_t ofs, uint32_t len)
{
    if (!IRV_CHECK(ofs <= Len && len <= Len - ofs, "ofs + len <= Len"))
        return npos;
    std::memmove(Ptr + ofs, Ptr + ofs + len, Len - ofs - len);
    Len -= len;
    return ofs;
}

CBuffer& CBuffer::SetOfs(uint32_t ofs)
{
    Fail = false;
    if (IRV_CHECK(ofs <= Len, "ofs <= Len"))
        Ofs = ofs;
    else
        Stop();
    return *this;
}

CBuffer& CBuffer::Back(uint32_t ofs)
{
    if (Fail)
        return *this;
    if (IRV_CHECK(ofs <= Ofs, "ofs <= Ofs"))
        Ofs -= ofs;
    else
        Stop();
    return *this;
}

CBuffer& CBuffer::Skip(uint32_t ofs)
{
    if (Fail)
        return *this;
    // Ofs + ofs < Len, without 32-bit wrap.
    if (IRV_CHECK(Ofs < Len && ofs < Len - Ofs, "Ofs + ofs < Len"))
        Ofs += ofs;
    else
        Stop();
    return *this;
}

uint32_t CBuffer::ReadU32LE()
{
    if (Fail)
        return 0;
    if (!IRV_CHECK(Left() >= Layout::WordSize, "Ofs + 4 <= Len"))
        return Stop();
    return ::ReadU32LE(Cur());
}

uint32_t CBuffer::TextSizeAtOfs()
{
    const uint32_t len = ReadU32LE();
    if (Fail)
        return 0;
    const uint64_t size = TextSize64(len);
    if (!IRV_CHECK(size <= Left(), "Ofs + size <= Len"))
        return Stop();
    return uint32_t(size);
}

bool CBuffer::SkipText()
{
    const uint32_t size = TextSizeAtOfs();
    return !Skip(size).Fail;
}

bool CBuffer::TakeText(uint32_t& ofs, uint32_t& size)
{
    ofs = Ofs;
    size = TextSizeAtOfs();
    return !Skip(size).Fail;
}

uint8_t* CBuffer::At(uint32_t ofs)
{
    return IRV_CHECK(ofs < Len, "ofs < Len") ? Ptr + ofs : nullptr;
}

uint8_t* CBuffer::At(uint32_t ofs, uint32_t len)
{
    return IRV_CHECK(ofs <= Len && len <= Len - ofs, "ofs + len <= Len") ? Ptr + ofs : nullptr;
}
