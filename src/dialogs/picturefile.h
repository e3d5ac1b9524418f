// What a picture file's bytes tell before the toolkit decodes them: its
// format and size from its header, and whether decoding it costs no more
// than a picture of that size. Bytes in, answers out: no file, no window.
//
// Only PNG and BMP are read here; the picture dialogs hand the toolkit no
// other format.
#pragma once

#include <cstddef>
#include <cstdint>

enum class EPictureFormat { None, Png, Bmp };

struct TPictureHeader
{
    // None: no format read here, or a header cut short or broken.
    EPictureFormat Format = EPictureFormat::None;
    // As the decoder takes them; a top-down BMP's height is its magnitude.
    // A core BMP's are read unsigned where the decoder reads them signed:
    // a side it takes as negative is past MaxPictureSide here, and refused.
    uint32_t Width = 0;
    uint32_t Height = 0;
};

// No picture wider or taller is decoded.
constexpr uint32_t MaxPictureSide = 4096;
// At most this many compressed text or profile chunks in a PNG: the
// decoder inflates each, up to 8 MB, whether or not it is used.
constexpr unsigned MaxPngCompressedChunks = 16;
// A PNG's image data may inflate to this much more than its rows need.
constexpr uint64_t PngInflateSlack = 1u << 20;

// The format and size the first bytes give. PNG: the signature and the
// IHDR chunk that must follow it. BMP: the file header and either the
// 12-byte core header (unsigned 16-bit sizes) or an info header of 40 bytes
// or more (signed 32-bit sizes, a negative height for a top-down picture).
TPictureHeader ReadPictureHeader(const unsigned char* bytes, size_t size);

// Whether the toolkit may decode these bytes: a format read here, no side
// of zero (the BMP decoder fails an assertion on it) or longer than
// MaxPictureSide, and nothing in them that makes the decoder spend much
// more than the picture's pixels: a PNG whose image data inflates past what
// its rows need by more than PngInflateSlack, or with more than
// MaxPngCompressedChunks compressed chunks; a BMP whose colour count is
// outside 0..256, a run-length one whose codes write outside the picture,
// or one whose pixels name an entry past the end of its palette.
bool MayDecodePicture(const unsigned char* bytes, size_t size);
