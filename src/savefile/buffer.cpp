// The loaded file: one growable block with a cursor.
#include "irvlse.h"

#include <algorithm>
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

namespace
{
// A search first tries the candidates of this many bytes from the cursor on
// the length's first byte, as most searches end close by; only a search that
// goes further estimates which byte of the pattern is rarest in the rest.
constexpr size_t FirstStretch = 256;

// The estimate counts the bytes of a sample: the whole rest when it is short,
// else one part in 1024 of it, at least 256 bytes and at most 16 KiB, in 16
// pieces spread over it.
constexpr size_t SampleMin = 256;
constexpr size_t SampleMax = 16 * 1024;
constexpr size_t SamplePieces = 16;

// Index of the byte of the pattern's record that occurs least often in a
// sample of the n bytes at `from`; the length's first byte (0) unless
// another is rarer.
size_t RarestIndex(const uint8_t* record, size_t size, const uint8_t* from, size_t n)
{
    uint32_t counts[256] = {};
    const auto count = [&counts](const uint8_t* p, size_t len) {
        for (const uint8_t* end = p + len; p < end; ++p)
            ++counts[*p];
    };
    const size_t sample = std::min(std::max(n / 1024, SampleMin), SampleMax);
    if (n <= sample)
        count(from, n);
    else
    {
        const size_t stride = n / SamplePieces;
        for (size_t i = 0; i < SamplePieces; ++i)
            count(from + i * stride, sample / SamplePieces);
    }
    // No more of the record than a text record can hold is considered.
    const size_t considered = std::min(size, sizeof(TTextData));
    size_t best = 0;
    for (size_t i = 1; i < considered; ++i)
    {
        if (counts[record[i]] < counts[record[best]])
            best = i;
    }
    return best;
}

// The first candidate starting in [from, to) that equals the record, found by
// scanning for the record's byte k at its place in each candidate; the
// candidates are still met in the order of their start. Every candidate must
// lie within the buffer.
const uint8_t* FindRecord(const uint8_t* record, size_t size, size_t k, const uint8_t* from, const uint8_t* to)
{
    const uint8_t* last = to + k;   // just past the place of byte k in the last candidate
    for (const uint8_t* p = from + k; p < last; ++p)
    {
        p = static_cast<const uint8_t*>(std::memchr(p, record[k], size_t(last - p)));
        if (!p)
            break;
        const uint8_t* candidate = p - k;
        if (ReadU32LE(candidate) == ReadU32LE(record) && std::memcmp(candidate, record, size) == 0)
            return candidate;
    }
    return nullptr;
}
}

const uint8_t* CBuffer::FindText(const TTextData* pattern)
{
    const uint32_t len = pattern->Len();
    if (len == 0)
        return nullptr;
    const uint64_t size = TextSize64(len);
    if (size > Left())
        return nullptr;   // no candidate fits
    // Candidates start at every byte from the cursor to the last that leaves
    // room for the whole record.
    const uint8_t* record = reinterpret_cast<const uint8_t*>(pattern);
    const uint8_t* first = Cur();
    const uint8_t* stop = first + size_t(Left() - size + 1);
    const uint8_t* split = first + std::min(size_t(stop - first), FirstStretch);
    const uint8_t* found = FindRecord(record, size_t(size), 0, first, split);
    if (!found && split < stop)
    {
        const size_t k = RarestIndex(record, size_t(size), split, size_t(End() - split));
        found = FindRecord(record, size_t(size), k, split, stop);
    }
    if (found)
        Ofs = uint32_t(found - Ptr);
    return found;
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
