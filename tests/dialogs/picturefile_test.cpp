// The picture header reader and the bound on a decoder's work, from tables
// of byte strings: formats, sizes, cut and broken headers, and the contents
// that would make the toolkit's decoders spend more than a picture's pixels.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "picturebytes.h"
#include "picturefile.h"

using namespace picturebytes;

namespace
{
// Gives formats printable names, so EXPECT_STREQ reports a wrong format by name; None and any
// unlisted value print as none.
const char* Name(EPictureFormat f)
{
    switch (f)
    {
    case EPictureFormat::Png: return "PNG";
    case EPictureFormat::Bmp: return "BMP";
    case EPictureFormat::None: break;
    }
    return "none";
}

// Signature and a 1-bit grey IHDR only: 33 bytes, with no IDAT and no IEND.
Bytes PngHead(uint32_t w, uint32_t h)
{
    return PngSignature() + PngIhdr(w, h, 1, 0);
}

// Overwrites four bytes, low byte first; offset 14 is the BMP info header's size field.
Bytes WithLe32(Bytes b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
    return b;
}

Bytes Palette(int colours)
{
    return Bytes(size_t(colours) * 4, 0x40);
}

// A BMP whose palette holds `colours` entries and says so.
Bytes Coloured(uint16_t bits, int32_t colours)
{
    Bmp b;
    b.Bits = bits;
    b.Colours = colours;
    // A negative count leaves the palette empty while Colours still stores -1, and 257 writes 257
    // entries.
    b.Palette = Palette(colours > 0 ? colours : 0);
    // One row of the default 1 x 1 picture, padded to four bytes at 8 or 24 bits.
    b.Data = Bytes(4, 0);
    return b.Encode();
}

// n chunks of this type with this data.
std::vector<Bytes> Chunks(size_t n, const char* type, const Bytes& data)
{
    return std::vector<Bytes>(n, PngChunk(type, data));
}

// Concatenates in order, used to put chunks after IEND.
Bytes Joined(const std::vector<Bytes>& parts)
{
    Bytes b;
    for (const Bytes& p : parts)
        b = b + p;
    return b;
}

const Bytes Text = Str("Comment") + Bytes{0} + Str("text");
const Bytes Ztxt = PngZtxt();
// iTXt data uncompressed: the keyword's zero, compression flag 0, method 0, then an empty language
// tag and an empty translated keyword, each ended by a zero.
const Bytes Itxt = Str("XML") + Bytes{0, 0, 0, 0, 0} + Str("text");
// The same layout with compression flag 1, so the text that follows is a zlib stream.
const Bytes CompressedItxt = Str("XML") + Bytes{0, 1, 0, 0, 0} + Deflated(Str("text"));
// iCCP data: the profile name, its zero, method 0, then 100 bytes of 7, compressed.
const Bytes Profile = Str("ICC") + Bytes{0, 0} + Deflated(Bytes(100, 7));
}

TEST(PictureHeader, FormatAndSizeFromTheFirstBytes)
{
    const Bytes core = CoreBmp(30000, 30000, {});
    // An IHDR declaring 12 data bytes where 13 belong, with a correct CRC over them.
    const Bytes ihdr12 = PngSignature() + PngChunk("IHDR", Bytes(12, 1));
    // Cut lengths follow the layouts. In a PNG the height sits at bytes 20 to 23 and IHDR's data
    // ends at byte 29, so a cut at 29 drops only the CRC. In an info BMP the height is at 22 to 25
    // and the 40-byte header ends at 54. In a core BMP the height is at 20 to 21 and the header
    // ends at 26.
    const struct
    {
        const char* Name;
        Bytes File;
        EPictureFormat Format;
        uint32_t Width, Height;
    } cases[] = {
        {"PNG", PngHead(26700, 26700), EPictureFormat::Png, 26700, 26700},
        {"PNG at the bound", PngHead(4096, 4096), EPictureFormat::Png, 4096, 4096},
        {"PNG of the largest sizes", PngHead(UINT32_MAX, 0x80000000u), EPictureFormat::Png, UINT32_MAX, 0x80000000u},
        {"PNG of no width", PngHead(0, 5), EPictureFormat::Png, 0, 5},
        {"PNG cut to IHDR's data", Cut(PngHead(7, 9), 29), EPictureFormat::Png, 7, 9},
        {"PNG cut in IHDR", Cut(PngHead(7, 9), 28), EPictureFormat::None, 0, 0},
        {"PNG cut in its height", Cut(PngHead(7, 9), 22), EPictureFormat::None, 0, 0},
        {"PNG signature alone", PngSignature(), EPictureFormat::None, 0, 0},
        {"PNG signature cut", Cut(PngSignature(), 4), EPictureFormat::None, 0, 0},
        {"PNG of a text transfer's line ends", Str("\x89PNG\n\x1a\n") + PngIhdr(7, 9, 8, 0), EPictureFormat::None, 0, 0},
        {"PNG whose first chunk is not IHDR", PngSignature() + PngChunk("gAMA", Bytes(13, 1)) + PngIhdr(7, 9, 8, 0),
         EPictureFormat::None, 0, 0},
        {"PNG whose IHDR is 12 bytes", ihdr12, EPictureFormat::None, 0, 0},
        {"BMP", InfoBmp(26000, 26000), EPictureFormat::Bmp, 26000, 26000},
        {"BMP top-down", InfoBmp(26000, -26000), EPictureFormat::Bmp, 26000, 26000},
        {"BMP top-down at the bound", InfoBmp(1, -4096), EPictureFormat::Bmp, 1, 4096},
        {"BMP of height INT_MIN", InfoBmp(1, INT_MIN), EPictureFormat::Bmp, 1, 0x80000000u},
        {"BMP of height INT_MAX", InfoBmp(1, INT_MAX), EPictureFormat::Bmp, 1, 0x7fffffffu},
        {"BMP of negative width", InfoBmp(-1, 1), EPictureFormat::None, 0, 0},
        {"BMP of width INT_MIN", InfoBmp(INT_MIN, 1), EPictureFormat::None, 0, 0},
        {"BMP of no width", InfoBmp(0, 3), EPictureFormat::Bmp, 0, 3},
        {"BMP of a version 4 header", InfoBmp(5, 6, 8, 108), EPictureFormat::Bmp, 5, 6},
        {"BMP of a version 5 header", InfoBmp(5, 6, 8, 124), EPictureFormat::Bmp, 5, 6},
        {"BMP of a 64-byte header", InfoBmp(5, 6, 8, 64), EPictureFormat::Bmp, 5, 6},
        {"BMP of a 16-byte header", InfoBmp(5, 6, 8, 16), EPictureFormat::None, 0, 0},
        {"BMP of a 39-byte header", InfoBmp(5, 6, 8, 39), EPictureFormat::None, 0, 0},
        {"BMP of a negative header size", WithLe32(InfoBmp(5, 6), 14, uint32_t(-40)), EPictureFormat::None, 0, 0},
        {"BMP cut to its info header", Cut(InfoBmp(5, 6), 54), EPictureFormat::Bmp, 5, 6},
        {"BMP cut in its info header", Cut(InfoBmp(5, 6), 53), EPictureFormat::None, 0, 0},
        {"BMP cut in its height", Cut(InfoBmp(5, 6), 24), EPictureFormat::None, 0, 0},
        {"BMP cut in its header size", Cut(InfoBmp(5, 6), 16), EPictureFormat::None, 0, 0},
        {"BMP signature alone", Str("BM"), EPictureFormat::None, 0, 0},
        {"core BMP", core, EPictureFormat::Bmp, 30000, 30000},
        {"core BMP of the largest sizes", CoreBmp(0xffff, 0x8000, {}), EPictureFormat::Bmp, 0xffff, 0x8000},
        {"core BMP at the bound", CoreBmp(4096, 4096, {}), EPictureFormat::Bmp, 4096, 4096},
        {"core BMP cut to its header", Cut(core, 26), EPictureFormat::Bmp, 30000, 30000},
        {"core BMP cut in its header", Cut(core, 25), EPictureFormat::None, 0, 0},
        {"core BMP cut in its height", Cut(core, 21), EPictureFormat::None, 0, 0},
        {"OS/2 bitmap array", Str("BA") + Cut(core, 24), EPictureFormat::None, 0, 0},
        {"GIF", Str("GIF89a") + Bytes{0x30, 0x75, 0x30, 0x75, 0, 0, 0}, EPictureFormat::None, 0, 0},
        {"JPEG", Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 16} + Str("JFIF"), EPictureFormat::None, 0, 0},
        {"TIFF", Str("II*") + Bytes{0, 8, 0, 0, 0}, EPictureFormat::None, 0, 0},
        {"big-endian TIFF", Str("MM") + Bytes{0, 42, 0, 0, 0, 8}, EPictureFormat::None, 0, 0},
        {"XPM", Str("/* XPM */\nstatic char *p[] = {\"30000 30000 1 1\"};"), EPictureFormat::None, 0, 0},
        {"icon", Bytes{0, 0, 1, 0, 1, 0, 0, 0}, EPictureFormat::None, 0, 0},
        {"PNM", Str("P6\n30000 30000\n255\n"), EPictureFormat::None, 0, 0},
        {"empty", Bytes(), EPictureFormat::None, 0, 0},
    };
    // SCOPED_TRACE adds the case name to any failure inside the loop.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // The cases expect sizes as stored, without any bound. A negative BMP height is reported
        // as its magnitude, so INT_MIN gives 0x80000000, and a zero width is still reported, while
        // a negative width gives no format at all.
        const TPictureHeader h = ReadPictureHeader(c.File.data(), c.File.size());
        EXPECT_STREQ(Name(h.Format), Name(c.Format));
        EXPECT_EQ(h.Width, c.Width);
        EXPECT_EQ(h.Height, c.Height);
    }
}

// Each picture more than 4096 either way, or with a zero width or height, is expected to be
// refused. At 4096 x 4096 and 1 bit, the PNG is accepted with 4096 × (1 + 512) = 2,101,248 row
// bytes. The core BMP height 0xf000 is over the bound when read unsigned and has its top bit set
// when read as a signed 16-bit value.
TEST(PictureHeader, OnlyAPictureOfAtMost4096EachWayOfAFormatReadHereIsDecoded)
{
    // Held as 64 bits, so slack + 1, slack + 50 and 4 * slack are all computed in uint64_t.
    const uint64_t slack = PngInflateSlack;
    // PngHead's 3 x 2 grey picture at 1 bit needs 2 × (1 + 1) = 4 row bytes. This stream, split at
    // byte 40 over two IDAT chunks, inflates 46 bytes past rows plus slack, which only counting
    // both chunks together reveals.
    const Bytes split = DeflatedZeros(slack + 50);
    // Each pair of cases sits at rows plus slack and at one byte more. For example, RGB at 8 bits
    // and 3 x 2 is 2 × (1 + 9) = 20. Colour type 5 is no PNG colour type and is allowed 2 × (1 +
    // 24), 8 bytes a pixel, the most any valid type and depth needs. In the interlaced case, pass
    // one takes every eighth pixel each way, 5 x 5, so 5 rows of a filter byte and 5 pixels give
    // its 30.
    const struct
    {
        const char* Name;
        Bytes File;
        bool Decoded;
    } cases[] = {
        {"PNG 4096 x 4096", Png(4096, 4096, 1, 0, PngRows(4096, 4096, 1)), true},
        {"PNG 4097 wide", Png(4097, 1, 8, 0, PngRows(4097, 1, 8)), false},
        {"PNG 4097 tall", Png(1, 4097, 8, 0, PngRows(1, 4097, 8)), false},
        {"PNG huge", Png(26700, 26700, 1, 0, 1), false},
        {"PNG with IHDR alone", PngHead(4, 4), true},
        {"PNG of no width", Png(0, 4, 8, 0, 4), false},
        {"BMP 4096 x 1", InfoBmp(4096, 1), true},
        {"BMP 4097 x 1", InfoBmp(4097, 1), false},
        {"BMP 1 x 4097", InfoBmp(1, 4097), false},
        {"BMP top-down 1 x 4096", InfoBmp(1, -4096), true},
        {"BMP top-down 1 x 4097", InfoBmp(1, -4097), false},
        {"BMP of height INT_MIN", InfoBmp(1, INT_MIN), false},
        {"BMP of no height", InfoBmp(4, 0), false},
        {"core BMP of no width", CoreBmp(0, 4, {}), false},
        {"core BMP 4096 x 4096", CoreBmp(4096, 4096, {}), true},
        {"core BMP 4097 x 1", CoreBmp(4097, 1, {}), false},
        {"core BMP 1 x 4097", CoreBmp(1, 4097, {}), false},
        {"core BMP whose height the decoder reads as negative", CoreBmp(1, 0xf000, {}), false},
        {"BMP of 256 colours", Coloured(8, 256), true},
        {"BMP of 257 colours", Coloured(8, 257), false},
        {"BMP of -1 colours", Coloured(8, -1), false},
        {"24-bit BMP of 256 colours", Coloured(24, 256), true},
        {"GIF", Str("GIF89a") + Bytes{1, 0, 1, 0, 0, 0, 0}, false},
        {"JPEG", Bytes{0xff, 0xd8, 0xff, 0xe0, 0, 16} + Str("JFIF"), false},
        {"TIFF", Str("II*") + Bytes{0, 8, 0, 0, 0}, false},
        {"XPM", Str("/* XPM */\nstatic char *p[] = {\"1 1 1 1\"};"), false},
        {"empty", Bytes(), false},

        // The image data inflates to what the rows need and a little more.
        {"PNG rows and the slack", Png(3, 2, 8, 2, PngRows(3, 2, 24), slack), true},
        {"PNG rows and more than the slack", Png(3, 2, 8, 2, PngRows(3, 2, 24), slack + 1), false},
        {"16-bit grey and alpha PNG", Png(5, 3, 16, 4, PngRows(5, 3, 32), slack), true},
        {"16-bit grey and alpha PNG and more", Png(5, 3, 16, 4, PngRows(5, 3, 32), slack + 1), false},
        {"16-bit grey PNG", Png(5, 3, 16, 0, PngRows(5, 3, 16), slack), true},
        {"16-bit grey PNG and more", Png(5, 3, 16, 0, PngRows(5, 3, 16), slack + 1), false},
        {"RGBA PNG", Png(3, 2, 8, 6, PngRows(3, 2, 32), slack), true},
        {"RGBA PNG and more", Png(3, 2, 8, 6, PngRows(3, 2, 32), slack + 1), false},
        {"2-bit PNG", Png(9, 2, 2, 3, 2 * (1 + 3), slack), true},
        {"2-bit PNG and more", Png(9, 2, 2, 3, 2 * (1 + 3), slack + 1), false},
        // Seven passes of 33 x 33 grey: 30 + 25 + 40 + 81 + 144 + 289 + 544.
        {"interlaced PNG", Png(33, 33, 8, 0, 1153, slack, {}, 1), true},
        {"interlaced PNG and more", Png(33, 33, 8, 0, 1153, slack + 1, {}, 1), false},
        {"PNG of a colour type the decoder refuses", Png(3, 2, 8, 5, 2 * (1 + 24), slack), true},
        {"PNG of a colour type the decoder refuses, and more", Png(3, 2, 8, 5, 2 * (1 + 24), slack + 1), false},
        {"PNG whose data is no zlib stream", PngHead(3, 2) + PngChunk("IDAT", Bytes(100, 0xff)), true},
        {"PNG of image data in two chunks, and more",
         PngHead(3, 2) + PngChunk("IDAT", Cut(split, 40)) + PngChunk("IDAT", Bytes(split.begin() + 40, split.end())),
         false},
        {"PNG of image data cut short, and more", Cut(Png(3, 2, 8, 0, 8, 4 * slack), 8 + 25 + 8 + 2000), false},
        {"PNG whose image data goes on past its zlib stream's end",
         Png(3, 2, 8, 0, 8, 0, {PngChunk("tEXt", Text), PngChunk("IDAT", DeflatedZeros(4 * slack))}), true},

        // Compressed chunks, each inflated up to 8 MB by the decoder.
        {"PNG of 16 zTXt", Png(1, 1, 8, 0, 2, 0, std::vector<Bytes>(16, Ztxt)), true},
        {"PNG of 17 zTXt", Png(1, 1, 8, 0, 2, 0, std::vector<Bytes>(17, Ztxt)), false},
        {"PNG of 17 compressed iTXt", Png(1, 1, 8, 0, 2, 0, Chunks(17, "iTXt", CompressedItxt)), false},
        {"PNG of 17 iCCP", Png(1, 1, 8, 0, 2, 0, Chunks(17, "iCCP", Profile)), false},
        {"PNG of 17 iTXt without a keyword's end", Png(1, 1, 8, 0, 2, 0, Chunks(17, "iTXt", Str("XML"))), false},
        {"PNG of 1000 tEXt", Png(1, 1, 8, 0, 2, 0, Chunks(1000, "tEXt", Text)), true},
        {"PNG of 1000 plain iTXt", Png(1, 1, 8, 0, 2, 0, Chunks(1000, "iTXt", Itxt)), true},
        {"PNG of 17 zTXt after IEND", Png(1, 1, 8, 0, 2) + Joined(std::vector<Bytes>(17, Ztxt)), true},
        {"PNG of 17 zTXt, the last cut short", Cut(Png(1, 1, 8, 0, 2, 0, std::vector<Bytes>(17, Ztxt)),
            Png(1, 1, 8, 0, 2).size() - 12 + 16 * Ztxt.size() + 20), false},
    };
    // The data cut short keeps 8 signature bytes, the 25-byte IHDR, the IDAT's length and type,
    // and 2000 bytes of its data with no CRC, and is still expected to be refused. A second IDAT
    // placed after a tEXt, carrying a fresh stream of 4 × slack zeros, is expected not to count.
    // The last zTXt case keeps everything before the 12-byte IEND, sixteen whole zTXt and 20 bytes
    // of the seventeenth (its length, type and 12 data bytes), and that partial chunk still counts
    // as a seventeenth.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // Sixteen compressed chunks pass and seventeen don't, whether zTXt, compressed iTXt, iCCP
        // or an iTXt whose keyword has no ending zero; tEXt, plain iTXt and chunks after IEND are
        // not counted.
        EXPECT_EQ(MayDecodePicture(c.File.data(), c.File.size()), c.Decoded);
    }
}

// Each file uses 8 or 4 bits with a full grey palette, so only where the codes place pixels is in
// question. The cases expect a plain run longer than the line to pass, and a move past the line's
// end too. An absolute run is refused once the pixels it actually holds pass the line; one cut off
// by the data's end is judged only on the bytes present.
TEST(PictureHeader, ARunLengthBmpIsDecodedOnlyWhenItsCodesWriteInsideThePicture)
{
    // Codes: a run is {count, index}; {0, 0} ends a line, {0, 1} the picture,
    // {0, 2, right, down} moves; {0, n, n indexes, padding} is an absolute run.
    const Bytes end = {0, 1};
    // Four pixels of index 9, then a line end: one full line of a 4-wide picture.
    const Bytes line4 = {4, 9, 0, 0};
    Bmp skipping;
    skipping.Width = skipping.Height = 4;
    skipping.Bits = 8;
    skipping.Compression = 1;
    skipping.Palette = Palette(256);
    // 14 + 40 header bytes, 256 × 4 = 1024 palette bytes, then the 6 code bytes of the move nine
    // lines down and its run, so reading starts at line4 + end.
    skipping.Offset = 14 + 40 + 1024 + 6;
    // Codes that would leave the picture, and the offset past them.
    skipping.Data = Bytes{0, 2, 0, 9, 1, 1} + line4 + end;
    // The same bytes with the offset computed to follow the palette, so the move and run are read
    // first.
    Bmp skipped = skipping;
    skipped.Offset = -1;
    const struct
    {
        const char* Name;
        Bytes File;
        bool Decoded;
    } cases[] = {
        {"runs", Rle8(4, 4, line4 + line4 + line4 + line4 + end), true},
        {"runs longer than the line", Rle8(4, 2, Bytes{200, 1, 200, 2} + end), true},
        {"absolute runs", Rle8(4, 2, Bytes{0, 4, 1, 2, 3, 4, 0, 3, 1, 2, 3, 0} + end), true},
        {"an absolute run past the line's end", Rle8(4, 2, Bytes{0, 5, 1, 2, 3, 4, 5, 0} + end), false},
        {"an absolute run past a later line's end", Rle8(4, 2, line4 + Bytes{0, 5, 1, 2, 3, 4, 5, 0} + end), false},
        {"an absolute run cut where the data ends", Rle8(4, 2, Bytes{0, 200, 1, 2, 3, 4}), true},
        {"an absolute run cut one past the line", Rle8(4, 2, Bytes{0, 200, 1, 2, 3, 4, 5}), false},
        {"a move to the last line", Rle8(4, 4, Bytes{0, 2, 3, 3, 1, 7} + end), true},
        {"a move below the last line, then a run", Rle8(4, 4, Bytes{0, 2, 0, 4, 1, 7} + end), false},
        {"a move far below, then a run", Rle8(4, 4, Bytes{0, 2, 0, 255, 1, 7} + end), false},
        {"a move below the last line, then the end", Rle8(4, 4, Bytes{0, 2, 0, 200} + end), true},
        {"a move past the line's end, then a run", Rle8(4, 4, Bytes{0, 2, 200, 0, 1, 7} + end), true},
        {"a move past the line's end and down", Rle8(4, 4, Bytes{0, 2, 200, 2, 1, 7} + end), true},
        {"a move past the line's end and to the last line", Rle8(4, 4, Bytes{0, 2, 200, 3, 1, 7} + end), true},
        {"a top-down move below, then a run", Rle8(4, -4, Bytes{0, 2, 0, 4, 1, 7} + end), false},
        {"a top-down move to the last line", Rle8(4, -4, Bytes{0, 2, 0, 3, 1, 7} + end), true},
        // Read with the padding, a move down and the run are a run and another.
        {"an odd absolute run's padding", Rle8(4, 1, Bytes{0, 3, 1, 2, 3, 0, 2, 0, 5, 1, 7} + end), true},
        {"RLE4 odd absolute run's padding", Rle4(4, 1, Bytes{0, 1, 0x10, 0, 2, 0, 5, 1, 7} + end), true},
        {"line ends at a line's start are ignored", Rle8(1, 1, Bytes{0, 0, 0, 0, 0, 0, 1, 1} + end), true},
        {"codes past the picture's last line", Rle8(4, 1, line4 + Bytes{0, 5, 1, 2, 3, 4, 5, 0}), true},
        {"no codes", Rle8(4, 4, {}), true},
        {"codes at the offset, past others", skipping.Encode(), true},
        {"codes that would leave the picture before the offset", skipped.Encode(), false},
        {"RLE4 absolute run of a line", Rle4(4, 1, Bytes{0, 4, 0x12, 0x34} + end), true},
        {"RLE4 absolute run past the line", Rle4(4, 1, Bytes{0, 5, 0x12, 0x34, 0x50, 0} + end), false},
        {"RLE4 absolute run of two pixels a byte", Rle4(8, 1, Bytes{0, 4, 0x12, 0x34, 0, 2, 0, 5, 1, 7}), false},
        {"RLE4 runs", Rle4(4, 2, Bytes{9, 0x12, 9, 0x34} + end), true},
        {"RLE4 move below, then a run", Rle4(4, 2, Bytes{0, 2, 0, 2, 1, 0x11} + end), false},
        {"the picture's size first", Rle8(26000, 26000, end), false},
    };
    // In the RLE4 case of two pixels a byte, the absolute run of 4 takes only 0x12 and 0x34. That
    // makes 0, 2, 0, 5 a move five lines down in a one-line picture and 1, 7 a run there. The
    // 26000-wide RLE8 carries only an end code, so its size alone decides.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MayDecodePicture(c.File.data(), c.File.size()), c.Decoded);
    }
}

// The cases expect indexes to be checked only for pixels inside a line, not for row padding or
// bits past a line's last pixel, and only as far as the data goes. Rows of 1 or 4 bits read from
// the high bits first. For example, 0x12 is pixels 1 then 2, and 0x7f in a 1-wide picture is the
// single pixel 0.
TEST(PictureHeader, APaletteBmpIsDecodedOnlyWhenItsPixelsNameEntriesOfItsPalette)
{
    // The decoder keeps only the entries the header counts and looks each
    // pixel's index up unchecked. Rows are padded to four bytes.
    const Bytes end = {0, 1};
    // One-pixel 8-bit rows take 4 bytes each: index 255 and padding, then index 1 and padding.
    Bmp skipping;
    skipping.Width = 1;
    skipping.Bits = 8;
    skipping.Colours = 2;
    skipping.Palette = Palette(2);
    // A pixel naming no entry, then the offset's pixel past it.
    skipping.Offset = 14 + 40 + 8 + 4;
    skipping.Data = Bytes{255, 0, 0, 0, 1, 0, 0, 0};
    // The same file with the offset right after the palette, so the row read holds 255, past both
    // entries.
    Bmp before = skipping;
    before.Offset = -1;
    // An offset inside the palette, at bytes that would be pixels 0 and 1:
    // the pixels start after the palette all the same.
    Bmp inside = before;
    inside.Palette = Bytes{0, 0, 0, 0, 1, 1, 1, 0};
    // 14 + 40 + 4 points at the palette's second entry, bytes 1, 1, 1, 0. The expected refusal
    // shows that the 255 after the palette is what gets checked.
    inside.Offset = 14 + 40 + 4;
    // Colours 0 at 8 bits writes 256 entries and counts none, and pixel 255 is expected to pass,
    // as with a count of 256. At 24 bits no pixel names an entry, so 255 passes. An RLE4 run
    // alternates its byte's two indexes, so 4, 0x13 draws 1, 3, 1, 3 and fails. A one-pixel run,
    // or one clipped by a 1-wide line, draws only the 1.
    const struct
    {
        const char* Name;
        Bytes File;
        bool Decoded;
    } cases[] = {
        {"8 bits, 2 colours, pixels 0 and 1", PaletteBmp(8, 0, 2, 2, 2, Bytes{0, 1, 0, 0, 1, 0, 0, 0}), true},
        {"8 bits, 2 colours, a pixel 2", PaletteBmp(8, 0, 2, 2, 2, Bytes{0, 1, 0, 0, 1, 2, 0, 0}), false},
        {"8 bits, 2 colours, a pixel 255 on the last line", PaletteBmp(8, 0, 2, 1, 3, Bytes{0, 0, 0, 0, 1, 0, 0, 0, 255}),
         false},
        {"8 bits, 2 colours, padding of 255", PaletteBmp(8, 0, 2, 1, 2, Bytes{1, 255, 255, 255, 0, 255, 255, 255}), true},
        {"8 bits, 2 colours, cut short", PaletteBmp(8, 0, 2, 4, 4, Bytes{1, 0, 1}), true},
        {"8 bits, 2 colours, top-down, a pixel 2", PaletteBmp(8, 0, 2, 1, -2, Bytes{0, 0, 0, 0, 2, 0, 0, 0}), false},
        {"8 bits, every colour, a pixel 255", PaletteBmp(8, 0, 0, 1, 1, Bytes{255, 0, 0, 0}), true},
        {"8 bits, 256 colours, a pixel 255", PaletteBmp(8, 0, 256, 1, 1, Bytes{255, 0, 0, 0}), true},
        {"pixels at the offset, past one naming no entry", skipping.Encode(), true},
        {"a pixel naming no entry before the offset", before.Encode(), false},
        {"an offset inside the palette, before a pixel naming no entry", inside.Encode(), false},
        {"4 bits, 3 colours, pixels 1 and 2", PaletteBmp(4, 0, 3, 2, 1, Bytes{0x12, 0, 0, 0}), true},
        {"4 bits, 3 colours, a low pixel 3", PaletteBmp(4, 0, 3, 2, 1, Bytes{0x13, 0, 0, 0}), false},
        {"4 bits, 3 colours, a high pixel 15", PaletteBmp(4, 0, 3, 2, 1, Bytes{0xf0, 0, 0, 0}), false},
        {"4 bits, 3 colours, 15 past the line's last pixel", PaletteBmp(4, 0, 3, 3, 1, Bytes{0x12, 0x2f, 0, 0}),
         true},
        {"1 bit, 1 colour, pixels 0", PaletteBmp(1, 0, 1, 8, 1, Bytes{0x00, 0xff, 0xff, 0xff}), true},
        {"1 bit, 1 colour, a pixel 1", PaletteBmp(1, 0, 1, 8, 1, Bytes{0x01, 0, 0, 0}), false},
        {"1 bit, 1 colour, 1 past the line's last pixel", PaletteBmp(1, 0, 1, 1, 1, Bytes{0x7f, 0, 0, 0}), true},
        {"1 bit, 2 colours, pixels 1", PaletteBmp(1, 0, 2, 8, 1, Bytes{0xff, 0, 0, 0}), true},
        {"24 bits, 2 colours", PaletteBmp(24, 0, 2, 1, 1, Bytes{255, 255, 255, 0}), true},

        {"RLE8, 2 colours, runs of 0 and 1", PaletteBmp(8, 1, 2, 4, 1, Bytes{2, 0, 2, 1} + end), true},
        {"RLE8, 2 colours, a run of 2", PaletteBmp(8, 1, 2, 4, 1, Bytes{2, 0, 2, 2} + end), false},
        {"RLE8, 2 colours, an absolute run of 0, 1, 0", PaletteBmp(8, 1, 2, 4, 1, Bytes{0, 3, 0, 1, 0, 0} + end),
         true},
        {"RLE8, 2 colours, an absolute run of 0, 1, 255", PaletteBmp(8, 1, 2, 4, 1, Bytes{0, 3, 0, 1, 255, 0} + end),
         false},
        {"RLE4, 3 colours, a run of 1 and 2", PaletteBmp(4, 2, 3, 4, 1, Bytes{4, 0x12} + end), true},
        {"RLE4, 3 colours, a run of 1 and 3", PaletteBmp(4, 2, 3, 4, 1, Bytes{4, 0x13} + end), false},
        {"RLE4, 3 colours, a run of one pixel, 1, beside a 3", PaletteBmp(4, 2, 3, 4, 1, Bytes{1, 0x13} + end), true},
        {"RLE4, 3 colours, a run of 1 and 3 cut at the line's end", PaletteBmp(4, 2, 3, 1, 1, Bytes{9, 0x13} + end),
         true},
        {"RLE4, 3 colours, an absolute run of 1, 2, 2", PaletteBmp(4, 2, 3, 4, 1, Bytes{0, 3, 0x12, 0x2f} + end),
         true},
        {"RLE4, 3 colours, an absolute run of 1, 2, 15", PaletteBmp(4, 2, 3, 4, 1, Bytes{0, 3, 0x12, 0xf0} + end),
         false},
    };
    for (const auto& c : cases)
    {
        // As in the other tables, each case checks only whether MayDecodePicture accepts the whole
        // file's bytes.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MayDecodePicture(c.File.data(), c.File.size()), c.Decoded);
    }
}
