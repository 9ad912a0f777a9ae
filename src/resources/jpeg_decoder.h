// JPEG pictures from the archive, decoded by libjpeg into bottom-up RGB rows.
#pragma once

#include <cstdint>
#include <vector>

// A decoded picture: `height` rows of `rowBytes` bytes, row 0 the bottom of
// the picture (the last scanline), as OpenGL expects. Pixels are always
// three bytes R, G, B: greyscale pictures are expanded to grey RGB.
struct DecodedImage {
  std::int32_t rowBytes = 0;  // width × 3
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<std::uint8_t> pixels;
};

// Pictures with a longer side are refused: their buffer alone would be huge,
// and any real picture of ours is far smaller.
constexpr std::uint32_t kMaxJpegSide = 8192;

// Nor may a picture claim more pixels than its entry can plausibly hold. In
// sequential Huffman-coded data every 8 × 8 block of the full-resolution
// component costs at least two bits (a DC code and an end-of-block code of at
// least one bit each), so no such picture holding its whole scan exceeds 256
// pixels per byte; our densest pictures hold about 20. Checked before libjpeg
// or the decoder allocates anything of the picture's size.
constexpr std::uint64_t kMaxJpegPixelsPerEntryByte = 256;

// libjpeg's own memory for one picture. Sequential pictures need a few rows
// of blocks; a progressive one keeps every coefficient (2 bytes per sample
// of every component), which this allows up to ten million pixels or more.
constexpr long kMaxJpegDecoderMemory = 64L << 20;

// Every scan of a progressive picture is a pass over all its coefficients,
// and a scan may be a dozen bytes: a small entry repeating one could keep the
// decoder busy for minutes. Encoders write about ten; more than this many
// refuse the picture.
constexpr int kMaxJpegScans = 100;

// Decodes the archive entry at `path`. When the entry cannot be opened, shows
// "ARCH:Can't load JPG file: <path>" with the caption "Error" and returns
// false. Also false, silently and with `image` empty, when libjpeg meets a
// fatal error (running out of kMaxJpegDecoderMemory among them), the picture
// is neither colour (YCbCr or RGB) nor greyscale (CMYK is refused), a side
// exceeds kMaxJpegSide, it claims more pixels than kMaxJpegPixelsPerEntryByte
// allows for its entry, it holds more than kMaxJpegScans scans, or its
// memory cannot be had. libjpeg's warnings and
// errors are never shown; damaged scan data is a warning, and libjpeg fills
// in what is missing.
//
// With a `sideLimit` above 0, a picture whose longer side exceeds it is
// decoded at half, a quarter or an eighth of its size, the largest of those
// that fits (an eighth when none does).
bool decodeJpeg(const char* path, DecodedImage& image, int sideLimit = 0);

// The scale libjpeg decodes a width × height picture at under `sideLimit`:
// 1, 2, 4 or 8 for full, half, quarter and eighth size.
unsigned jpegScaleDenominator(std::uint32_t width, std::uint32_t height, int sideLimit);
