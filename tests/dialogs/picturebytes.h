// Picture files made byte by byte for the tests: PNG chunks with their
// CRCs, zlib streams, and BMP files with either header kind. Sizes, codes
// and counts are whatever a test asks, however wrong.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace picturebytes
{
using Bytes = std::vector<uint8_t>;

Bytes operator+(Bytes a, const Bytes& b);
Bytes Str(const std::string& s);
// The first n bytes.
Bytes Cut(const Bytes& b, size_t n);

// A zlib stream of these bytes, or of n zeros.
Bytes Deflated(const Bytes& raw);
Bytes DeflatedZeros(uint64_t n);

Bytes PngSignature();
// Length, type, data and the CRC of type and data.
Bytes PngChunk(const char* type, const Bytes& data);
Bytes PngIhdr(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, uint8_t interlace = 0);
// A whole PNG of w x h whose image data is `rows` zero bytes (all the rows
// of a picture this size: one filter byte and the pixels each), plus
// `extra` zeros, and `chunks` before IEND.
Bytes Png(uint32_t w, uint32_t h, uint8_t depth, uint8_t colour, uint64_t rows, uint64_t extra = 0,
          const std::vector<Bytes>& chunks = {}, uint8_t interlace = 0);
// The zero bytes of the rows of a w x h picture of `bits` per pixel.
uint64_t PngRows(uint32_t w, uint32_t h, unsigned bits);
// A zTXt chunk of a short compressed text.
Bytes PngZtxt();

struct Bmp
{
    int32_t Width = 1;
    int32_t Height = 1;
    uint16_t Bits = 24;
    uint32_t Compression = 0;   // 1: RLE8, 2: RLE4
    int32_t Colours = 0;
    uint32_t HeaderSize = 40;
    int32_t Offset = -1;        // -1: right after the headers and palette
    Bytes Palette;
    Bytes Data;
    // The file: file header, info header, palette, data.
    Bytes Encode() const;
};
// A BMP of w x h (negative h: top-down), 24 bits per pixel, with an info
// header of `headerSize` bytes and `dataBytes` zeros of data.
Bytes InfoBmp(int32_t w, int32_t h, size_t dataBytes = 8, uint32_t headerSize = 40);
// A BMP with the 12-byte core header, 24 bits per pixel.
Bytes CoreBmp(uint16_t w, uint16_t h, const Bytes& data);
// A BMP of w x h (negative h: top-down) and `bits` per pixel, uncompressed
// or RLE (compression 1 or 2), whose palette holds and counts `colours` grey
// entries (0: as many as up to 8 bits name, uncounted; none for more bits),
// and this data.
Bytes PaletteBmp(uint16_t bits, uint32_t compression, int32_t colours, int32_t w, int32_t h, const Bytes& data);
// An RLE8 or RLE4 BMP of w x h (negative h: top-down), a full palette of
// grey and these codes.
Bytes Rle8(int32_t w, int32_t h, const Bytes& codes);
Bytes Rle4(int32_t w, int32_t h, const Bytes& codes);
}
