#include "picturefile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include "irvlse.h"

namespace
{
uint32_t Be32(const unsigned char* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

bool Is(const unsigned char* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then IHDR's length, type and 13 bytes of data.
constexpr size_t PngHeaderBytes = 8 + 8 + 13;
// The file header, the header's size and the core header's fields.
constexpr size_t BmpCoreBytes = 14 + 12;
constexpr size_t BmpInfoBytes = 14 + 40;

TPictureHeader ReadPng(const unsigned char* b, size_t size)
{
    TPictureHeader h;
    if (size < PngHeaderBytes || Be32(b + 8) != 13 || !Is(b + 12, "IHDR"))
        return h;
    h.Format = EPictureFormat::Png;
    h.Width = Be32(b + 16);
    h.Height = Be32(b + 20);
    return h;
}

TPictureHeader ReadBmp(const unsigned char* b, size_t size)
{
    TPictureHeader h;
    if (size < BmpCoreBytes)
        return h;
    const int32_t headerSize = ReadI32LE(b + 14);
    if (headerSize == 12)
    {
        h.Format = EPictureFormat::Bmp;
        h.Width = ReadU16LE(b + 18);
        h.Height = ReadU16LE(b + 20);
        return h;
    }
    if (headerSize < 40 || size < BmpInfoBytes)
        return h;
    const int32_t width = ReadI32LE(b + 18);
    if (width < 0)
        return h;
    // INT_MIN's magnitude does not fit an int32_t.
    const int64_t height = ReadI32LE(b + 22);
    h.Format = EPictureFormat::Bmp;
    h.Width = uint32_t(width);
    h.Height = uint32_t(height < 0 ? -height : height);
    return h;
}

// The bytes a zlib stream inflates to, counted up to `most` + 1.
uint64_t InflatedSize(const std::vector<unsigned char>& data, uint64_t most)
{
    if (data.empty())
        return 0;
    wxLogNull quiet;
    wxMemoryInputStream in(data.data(), data.size());
    wxZlibInputStream z(in, wxZLIB_ZLIB);
    std::vector<unsigned char> chunk(64 << 10);
    uint64_t total = 0;
    while (total <= most && z.IsOk())
    {
        z.Read(chunk.data(), chunk.size());
        if (z.LastRead() == 0)
            break;
        total += z.LastRead();
    }
    return total;
}

// The bytes of a PNG's filtered rows: a filter byte and the pixels of each
// row, of each of the seven passes when interlaced.
uint64_t PngRawBytes(uint64_t w, uint64_t h, unsigned bits, bool interlaced)
{
    const auto rows = [bits](uint64_t pw, uint64_t ph) {
        return pw && ph ? ph * (1 + (pw * bits + 7) / 8) : 0;
    };
    if (!interlaced)
        return rows(w, h);
    static const unsigned pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                        {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    // Each pass: first column and row, then the steps between them.
    for (const auto& p : pass)
        total += rows(w > p[0] ? (w - p[0] + p[2] - 1) / p[2] : 0,
                      h > p[1] ? (h - p[1] + p[3] - 1) / p[3] : 0);
    return total;
}

// Bits per pixel of a colour type and bit depth; a pair the decoder refuses
// counts as the most any pair takes.
unsigned PngPixelBits(unsigned depth, unsigned colour)
{
    const bool eightOr16 = depth == 8 || depth == 16;
    const bool upTo8 = depth == 1 || depth == 2 || depth == 4 || depth == 8;
    switch (colour)
    {
    case 0: return upTo8 || depth == 16 ? depth : 64;
    case 2: return eightOr16 ? 3 * depth : 64;
    case 3: return upTo8 ? depth : 64;
    case 4: return eightOr16 ? 2 * depth : 64;
    case 6: return eightOr16 ? 4 * depth : 64;
    default: return 64;
    }
}

// The decoder inflates the image data's zlib stream to its end, and each
// compressed text or profile chunk; it reads chunks up to IEND or the end of
// the bytes.
bool PngCostBounded(const TPictureHeader& header, const unsigned char* b, size_t size)
{
    std::vector<unsigned char> idat;
    unsigned compressed = 0;
    for (size_t pos = 8; size - pos >= 8;)
    {
        const uint32_t length = Be32(b + pos);
        const unsigned char* type = b + pos + 4;
        const unsigned char* data = b + pos + 8;
        const size_t there = std::min<size_t>(length, size - pos - 8);
        if (length > 0x7fffffffu || Is(type, "IEND"))
            break;
        if (Is(type, "IDAT"))
            idat.insert(idat.end(), data, data + there);
        else
        {
            bool inflates = Is(type, "zTXt") || Is(type, "iCCP");
            if (Is(type, "iTXt"))
            {
                // Its compression flag follows the keyword.
                const size_t keyword = size_t(std::find(data, data + there, 0) - data);
                inflates = keyword + 1 >= there || data[keyword + 1] != 0;
            }
            if (inflates && ++compressed > MaxPngCompressedChunks)
                return false;
        }
        if (there < length || size - pos - 8 - there < 4)
            break;
        pos += 12 + size_t(length);
    }
    const uint64_t most =
        PngRawBytes(header.Width, header.Height, PngPixelBits(b[24], b[25]), b[28] != 0) + PngInflateSlack;
    return InflatedSize(idat, most) <= most;
}

// Follows a run-length BMP's codes as the decoder does, from where it starts
// reading them, and tells whether every pixel they write lies inside the
// picture and names one of the palette's `colours` entries; the decoder
// checks neither absolute runs, nor moves down, nor indices.
bool RleInside(const unsigned char* b, size_t size, size_t pos, int64_t w, int64_t h, bool rle4,
               unsigned colours)
{
    // Whether pixel k of a run, read from this byte, names an entry: RLE4
    // takes the byte's two indices in turn, high first.
    const auto named = [&](unsigned value, unsigned k) {
        return (rle4 ? (value >> (k % 2 ? 0 : 4)) & 0x0f : value) < colours;
    };
    unsigned byte = 0;
    const auto next = [&]() {
        if (pos >= size)
            return false;
        byte = b[pos++];
        return true;
    };
    for (int64_t row = 0; row < h; ++row)
    {
        for (int64_t column = 0; column < w;)
        {
            // Whichever way up, a row outside the picture is a line outside.
            const auto inside = [&]() { return row < h && column < w; };
            // The decoder stops where its data ends.
            if (!next())
                return true;
            const unsigned first = byte;
            if (!next())
                return true;
            if (first != 0)
            {
                // A run, cut at the end of the line; RLE4 alternates the
                // byte's two indices.
                if (!inside())
                    return false;
                const int64_t end = std::min<int64_t>(column + first, w);
                for (unsigned k = 0; k < (rle4 ? 2u : 1u) && column + k < end; ++k)
                    if (!named(byte, k))
                        return false;
                column = end;
            }
            else if (byte == 0)
            {
                if (column != 0)
                    column = w;
            }
            else if (byte == 1)
            {
                column = w;
                row = h;
            }
            else if (byte == 2)
            {
                if (!next())
                    return true;
                column += byte;
                if (!next())
                    return true;
                row += byte;
            }
            else
            {
                const unsigned count = byte;
                unsigned read = 0;
                for (unsigned k = 0; k < count; ++k, ++column)
                {
                    if (!rle4 || k % 2 == 0)
                    {
                        if (!next())
                            return true;
                        ++read;
                    }
                    if (!inside() || !named(byte, k))
                        return false;
                }
                // Runs are padded to an even count of bytes.
                if (read % 2 == 1 && !next())
                    return true;
            }
        }
    }
    return true;
}

// Whether each pixel of an uncompressed palette BMP, from where the decoder
// starts reading it, names one of the palette's `colours` entries: the
// decoder looks each index up unchecked.
bool IndicesInPalette(const unsigned char* b, size_t size, uint64_t pos, uint64_t w, uint64_t h, unsigned bits,
                      unsigned colours)
{
    // Rows are padded to whole 32-bit words.
    const uint64_t line = (w * bits + 31) / 32 * 4;
    for (uint64_t row = 0; row < h; ++row, pos += line)
        for (uint64_t bit = 0; bit < w * bits; bit += bits)
        {
            // The decoder stops where its data ends.
            if (pos + bit / 8 >= size)
                return true;
            const unsigned index = (b[pos + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
            if (index >= colours)
                return false;
        }
    return true;
}

bool BmpCostBounded(const TPictureHeader& header, const unsigned char* b, size_t size)
{
    const int32_t headerSize = ReadI32LE(b + 14);
    if (headerSize == 12)
        return true;
    const uint32_t bits = ReadU16LE(b + 28);
    const uint32_t compression = ReadU32LE(b + 30);
    const int32_t colours = ReadI32LE(b + 46);
    if (colours < 0 || colours > 256)
        return false;
    const bool rle8 = compression == 1 && bits == 8;
    const bool rle4 = compression == 2 && bits == 4;
    // A palette of fewer entries than the pixels' bits can name: the
    // decoder keeps only the entries the header counts.
    const bool shortPalette =
        (bits == 1 || bits == 4 || bits == 8) && colours != 0 && uint32_t(colours) < 1u << bits;
    if (!rle8 && !rle4 && !(shortPalette && compression == 0))
        return true;
    // The pixels start after the headers and the palette, or at the file
    // header's offset when that lies further.
    const uint64_t palette = 4u * uint64_t(colours ? colours : 1 << bits);
    uint64_t start = 14 + uint64_t(headerSize) + palette;
    const int32_t offset = ReadI32LE(b + 10);
    if (offset > 0 && uint64_t(offset) > start)
        start = uint64_t(offset);
    if (start >= size)
        return true;
    const unsigned named = shortPalette ? unsigned(colours) : 1u << bits;
    if (!rle8 && !rle4)
        return IndicesInPalette(b, size, start, header.Width, header.Height, bits, named);
    return RleInside(b, size, size_t(start), header.Width, header.Height, rle4, named);
}
}

TPictureHeader ReadPictureHeader(const unsigned char* bytes, size_t size)
{
    if (size >= sizeof PngSignature && std::memcmp(bytes, PngSignature, sizeof PngSignature) == 0)
        return ReadPng(bytes, size);
    if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return ReadBmp(bytes, size);
    return TPictureHeader();
}

bool MayDecodePicture(const unsigned char* bytes, size_t size)
{
    const TPictureHeader header = ReadPictureHeader(bytes, size);
    if (header.Width == 0 || header.Height == 0 || header.Width > MaxPictureSide ||
        header.Height > MaxPictureSide)
        return false;
    switch (header.Format)
    {
    case EPictureFormat::Png: return PngCostBounded(header, bytes, size);
    case EPictureFormat::Bmp: return BmpCostBounded(header, bytes, size);
    case EPictureFormat::None: break;
    }
    return false;
}
