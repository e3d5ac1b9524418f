/*
 * Builds picture files byte by byte for the tests. Integers are written big- or little-endian into
 * a growing byte vector. PNG chunks get a length and a CRC-32 around their type and data, and zlib
 * streams come from wxWidgets' zlib output stream. BMP files are laid out field by field from a
 * Bmp description. Png joins the signature, an IHDR, one IDAT of zeros, any further chunks and
 * IEND, in that order. No value asked for is checked, so sizes, counts, offsets and header sizes
 * can be as wrong as a test needs.
 */
#include "picturebytes.h"

#include <algorithm>

#include <wx/mstream.h>
#include <wx/zstream.h>

namespace picturebytes
{
namespace
{
void Be32(Bytes& out, uint32_t v)
{
    // Most significant byte first, as PNG stores lengths, sizes and CRCs: 13 becomes 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(uint8_t(v >> shift));
}

void Le32(Bytes& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(uint8_t(v >> shift));
}

void Le16(Bytes& out, uint16_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// The CRC-32 that PNG uses. It starts from all ones, folds each byte in low bit first with the
// reflected polynomial 0xedb88320, and inverts the result at the end.
uint32_t Crc32(const Bytes& b)
{
    uint32_t crc = 0xffffffffu;
    for (uint8_t byte : b)
    {
        crc ^= byte;
        for (int k = 0; k < 8; ++k)
            crc = crc & 1 ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xffffffffu;
}

// One zlib stream at level 9 holding raw, if given, followed by `zeros` zero bytes; either part
// may be empty.
Bytes Deflate(uint64_t zeros, const Bytes* raw)
{
    wxMemoryOutputStream out;
    {
        // The inner scope destroys z before out's length is read, so the stream is finished and
        // its last block and checksum are in out.
        wxZlibOutputStream z(out, 9, wxZLIB_ZLIB);
        if (raw)
            z.Write(raw->data(), raw->size());
        const Bytes block(1 << 20, 0);
        // Zeros go in 1 MiB blocks, so any count needs only one buffer: 2.5 MiB is written as 1
        // MiB, 1 MiB and 0.5 MiB.
        for (; zeros > 0; zeros -= std::min<uint64_t>(zeros, block.size()))
            z.Write(block.data(), size_t(std::min<uint64_t>(zeros, block.size())));
    }
    Bytes b(size_t(out.GetLength()));
    out.CopyTo(b.data(), b.size());
    return b;
}
}

// a is taken by value and extended, so additions can be chained.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Str(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

Bytes Cut(const Bytes& b, size_t n)
{
    // An n past the end gives the whole of b rather than reading beyond it.
    return Bytes(b.begin(), b.begin() + std::min(n, b.size()));
}

Bytes Deflated(const Bytes& raw)
{
    return Deflate(0, &raw);
}

Bytes DeflatedZeros(uint64_t n)
{
    return Deflate(n, nullptr);
}

Bytes PngSignature()
{
    return {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
}

Bytes PngChunk(const char* type, const Bytes& data)
{
    Bytes out;
    // The length counts only the data, while the CRC covers type and data; an empty IEND is 12
    // bytes in all.
    Be32(out, uint32_t(data.size()));
    const Bytes body = Str(type) + data;
    out = out + body;
    Be32(out, Crc32(body));
    return out;
}

Bytes PngIhdr(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, uint8_t interlace)
{
    Bytes data;
    Be32(data, w);
    Be32(data, h);
    // Thirteen data bytes: width, height, bit depth, colour type, compression 0, filter 0 and
    // interlace.
    data = data + Bytes{depth, colour, 0, 0, interlace};
    return PngChunk("IHDR", data);
}

Bytes Png(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, uint64_t rows, uint64_t extra,
          const std::vector<Bytes>& chunks, uint8_t interlace)
{
    Bytes b = PngSignature() + PngIhdr(w, h, depth, colour, interlace) +
              PngChunk("IDAT", DeflatedZeros(rows + extra));
    for (const Bytes& c : chunks)
        b = b + c;
    return b + PngChunk("IEND", {});
}

uint64_t PngRows(uint32_t w, uint32_t h, unsigned bits)
{
    // Each row is one filter byte plus its pixels rounded up to whole bytes. For example, w 9 at 2
    // bits is 18 bits, so 3 bytes, or 4 with the filter byte; h 2 then gives 8.
    return uint64_t(h) * (1 + (uint64_t(w) * bits + 7) / 8);
}

Bytes PngZtxt()
{
    // Keyword, its terminating zero, compression method 0, then the zlib stream.
    return PngChunk("zTXt", Str("Comment") + Bytes{0, 0} + Deflated(Str("text")));
}

Bytes Bmp::Encode() const
{
    const uint32_t headers = 14 + HeaderSize;
    Bytes b = Str("BM");
    Le32(b, uint32_t(headers + Palette.size() + Data.size()));
    Le32(b, 0);
    // A negative Offset points the data offset just past the headers and palette.
    Le32(b, Offset >= 0 ? uint32_t(Offset) : uint32_t(headers + Palette.size()));
    Le32(b, HeaderSize);
    Le32(b, uint32_t(Width));
    Le32(b, uint32_t(Height));
    Le16(b, 1);
    Le16(b, Bits);
    Le32(b, Compression);
    for (int i = 0; i < 3; ++i)
        Le32(b, 0);   // image size, resolution
    Le32(b, uint32_t(Colours));
    Le32(b, 0);
    // Fits the 40 bytes of info header written above to HeaderSize. A size of 16 keeps only size,
    // width, height, planes and bits, while 108 or 124 pads with zeros.
    b.resize(14 + HeaderSize, 0);
    return b + Palette + Data;
}

Bytes InfoBmp(int32_t w, int32_t h, size_t dataBytes, uint32_t headerSize)
{
    Bmp b;
    b.Width = w;
    b.Height = h;
    b.HeaderSize = headerSize;
    b.Data = Bytes(dataBytes, 0);
    return b.Encode();
}

Bytes CoreBmp(uint16_t w, uint16_t h, const Bytes& data)
{
    Bytes b = Str("BM");
    // A 14-byte file header plus the 12-byte core header make 26 bytes, so the data starts at
    // offset 26.
    Le32(b, uint32_t(26 + data.size()));
    Le32(b, 0);
    Le32(b, 26);
    Le32(b, 12);
    Le16(b, w);
    Le16(b, h);
    Le16(b, 1);
    Le16(b, 24);
    return b + data;
}

Bytes PaletteBmp(uint16_t bits, uint32_t compression, int32_t colours, int32_t w, int32_t h, const Bytes& data)
{
    Bmp bmp;
    bmp.Width = w;
    bmp.Height = h;
    bmp.Bits = bits;
    bmp.Compression = compression;
    bmp.Colours = colours;
    // For example, bits 4 with colours 0 writes 16 entries that the header doesn't count. A
    // negative count writes none.
    const int entries = colours ? colours : bits <= 8 ? 1 << bits : 0;
    for (int i = 0; i < entries; ++i)
        bmp.Palette.insert(bmp.Palette.end(), {uint8_t(i), uint8_t(i), uint8_t(i), 0});
    bmp.Data = data;
    return bmp.Encode();
}

Bytes Rle8(int32_t w, int32_t h, const Bytes& codes)
{
    return PaletteBmp(8, 1, 0, w, h, codes);
}

Bytes Rle4(int32_t w, int32_t h, const Bytes& codes)
{
    return PaletteBmp(4, 2, 0, w, h, codes);
}
}
