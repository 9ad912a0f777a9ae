// TGA decoding and upload: every supported type and depth, run-length
// packets, the colour map, the refused headers, hostile pictures that must
// stay inside their buffers, and the uploaded textures read back.
#include "resources/tga_decoder.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "resources/gl_archive_fixture.h"
#include "resources/texture_upload.h"

namespace {

using namespace gl_archive_test;

// Defaults describe a 1 × 1 uncompressed true-colour picture of 32 bits with no identification and
// no colour map. The origin and descriptor fields are left out because tga() always writes them as
// zero.
struct TgaHeader {
  std::uint8_t identificationLength = 0;
  std::uint8_t colourMapType = 0;
  std::uint8_t imageType = 2;
  std::uint16_t colourMapFirstIndex = 0;
  std::uint16_t colourMapLength = 0;
  std::uint8_t colourMapEntrySize = 0;
  std::uint16_t width = 1;
  std::uint16_t height = 1;
  std::uint8_t depth = 32;
};

// Little-endian, low byte first: 300 is written as 0x2C, 0x01.
void put16(Bytes& bytes, std::uint16_t value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// The 18 header bytes (origin 0, descriptor 0) followed by `body`.
Bytes tga(const TgaHeader& h, const Bytes& body) {
  // The first five of the 18 bytes: identification length, map type, image type, then the map's
  // first index and length. The map's entry size follows.
  Bytes bytes = {h.identificationLength, h.colourMapType, h.imageType};
  put16(bytes, h.colourMapFirstIndex);
  put16(bytes, h.colourMapLength);
  bytes.push_back(h.colourMapEntrySize);
  // The x and y origin, both zero.
  put16(bytes, 0);
  put16(bytes, 0);
  put16(bytes, h.width);
  put16(bytes, h.height);
  bytes.push_back(h.depth);
  bytes.push_back(0);
  // The body follows the header directly, with no footer, so the decoder sees exactly the header,
  // optional identification, optional map and pixel data the case wrote.
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// Leaves every colour-map field at zero, so these pictures carry no map unless a caller sets one
// afterwards.
TgaHeader header(std::uint8_t type, std::uint8_t depth, std::uint16_t width = 1, std::uint16_t height = 1) {
  TgaHeader h;
  h.imageType = type;
  h.depth = depth;
  h.width = width;
  h.height = height;
  return h;
}

// A colour-mapped header with first index 0 and height 1. The body passed to tga() must hold
// `entries` × entryBits / 8 palette bytes and then the indices; 8-bit indices by default.
TgaHeader mapped(std::uint8_t type, std::uint16_t entries, std::uint16_t width, std::uint8_t entryBits = 24,
                 std::uint8_t depth = 8) {
  TgaHeader h = header(type, depth, width);
  h.colourMapType = 1;
  h.colourMapLength = entries;
  h.colourMapEntrySize = entryBits;
  return h;
}

// Takes `a` by value and appends to it, so palette and indices can be written as two visible
// parts, e.g. Bytes{1, 2, 3, 4, 5, 6} + Bytes{1, 0}.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// One picture with the exact bytes and depth decodeTga must produce from it.
struct DecodeCase {
  const char* name;
  Bytes file;
  Bytes pixels;  // expected decoded bytes
  int depth;     // expected decoded depth
};

std::vector<DecodeCase> decodeCases() {
  // Three headers changed after construction: two carry 5 identification bytes, and one is a
  // true-colour picture that still declares a one-entry 24-bit map.
  TgaHeader withIdentification = header(2, 24);
  withIdentification.identificationLength = 5;
  TgaHeader mappedWithIdentification = mapped(1, 1, 1);
  mappedWithIdentification.identificationLength = 5;
  TgaHeader trueColourWithMap = header(2, 24);
  trueColourWithMap.colourMapType = 1;
  trueColourWithMap.colourMapLength = 1;
  trueColourWithMap.colourMapEntrySize = 24;
  // Packet bytes: the top bit marks a run, the low 7 bits plus 1 give the count, so 0x83 repeats
  // one pixel 4 times and 0x03 copies 4 stored pixels. 32-bit pixels come out with their first and
  // third bytes swapped (1, 2, 3, 4 gives 3, 2, 1, 4); 24-bit ones stay as stored. A 16-bit pixel
  // becomes 24 bits: in raw16Channels the value 0x8C41 holds 1, 2 and 3 in its three 5-bit fields,
  // each shifted up by 3 to 8, 16, 24. The top bit is dropped.
  return {
      {"raw32", tga(header(2, 32), {1, 2, 3, 4}), {3, 2, 1, 4}, 32},
      {"rle32", tga(header(10, 32), {0x80, 1, 2, 3, 4}), {3, 2, 1, 4}, 32},
      {"raw16", tga(header(2, 16), {0xFF, 0x7F}), {248, 248, 248}, 24},
      {"raw16Channels", tga(header(2, 16), {0x01 | (2 << 5), (3 << 2) | 0x80}), {8, 16, 24}, 24},
      {"rle16", tga(header(10, 16, 2), {0x81, 0xFF, 0x7F}), {248, 248, 248, 248, 248, 248}, 24},
      {"raw24", tga(header(2, 24, 2), {1, 2, 3, 4, 5, 6}), {1, 2, 3, 4, 5, 6}, 24},
      {"runPacket", tga(header(10, 24, 4), {0x83, 7, 8, 9}), {7, 8, 9, 7, 8, 9, 7, 8, 9, 7, 8, 9}, 24},
      {"rawPacket", tga(header(10, 24, 4), {0x03, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 24},
      {"mixedPackets", tga(header(11, 8, 5), {0x01, 10, 20, 0x82, 30}), {10, 20, 30, 30, 30}, 8},
      {"grey", tga(header(3, 8, 3), {0, 128, 255}), {0, 128, 255}, 8},
      {"colourMapped", tga(mapped(1, 2, 2), Bytes{1, 2, 3, 4, 5, 6} + Bytes{1, 0}), {4, 5, 6, 1, 2, 3}, 24},
      {"colourMappedRle", tga(mapped(9, 2, 3), Bytes{1, 2, 3, 4, 5, 6} + Bytes{0x82, 1}), {4, 5, 6, 4, 5, 6, 4, 5, 6}, 24},
      {"identificationSkipped", tga(withIdentification, {9, 9, 9, 9, 9, 1, 2, 3}), {1, 2, 3}, 24},
      {"identificationBeforePalette", tga(mappedWithIdentification, {9, 9, 9, 9, 9, 7, 8, 9, 0}), {7, 8, 9}, 24},
      // True-colour pictures never skip a colour map: its bytes read as pixels.
      {"trueColourMapNotSkipped", tga(trueColourWithMap, {1, 2, 3, 4, 5, 6}), {1, 2, 3}, 24},
  };
}

// useFiles turns each name and byte pair into an archive entry. messageCount tells whether a
// decode reported its failure in a message box.
class TgaDecoderTest : public GlArchiveTest {
 protected:
  void useFiles(const std::vector<std::pair<std::string, Bytes>>& files) {
    std::vector<StoredEntry> entries;
    for (const auto& [name, bytes] : files) entries.push_back({name, bytes});
    useArchive(entries);
  }
  static std::size_t messageCount() { return platform::headless::recordedMessageBoxes().size(); }
};

TEST_F(TgaDecoderTest, DecodesEverySupportedLayout) {
  const std::vector<DecodeCase> cases = decodeCases();
  std::vector<std::pair<std::string, Bytes>> files;
  for (const auto& c : cases) files.emplace_back(c.name, c.file);
  useFiles(files);
  for (const auto& c : cases) {
    TgaImage image;
    // ASSERT ends the test at the first case that fails to decode, since its pixels would be
    // meaningless.
    ASSERT_TRUE(decodeTga(c.name, image)) << c.name;
    EXPECT_EQ(image.pixels, c.pixels) << c.name;
    EXPECT_EQ(image.depth, c.depth) << c.name;
    // Even for the colour-mapped cases, so the decoder has already replaced every index by its
    // palette entry.
    EXPECT_TRUE(image.palette.empty()) << c.name;
  }
  EXPECT_EQ(messageCount(), 0u);
}

TEST_F(TgaDecoderTest, RefusesUnsupportedHeaders) {
  struct RefusedCase {
    const char* name;
    Bytes file;
    bool message;
  };
  // Only the depths outside 8, 16, 24 and 32 raise a message. Every other refusal, by type, by
  // depth for the type, by palette entry size, by a missing map or by zero width, is silent.
  const std::vector<RefusedCase> cases = {
      {"depth15", tga(header(2, 15), {1, 2}), true},
      {"depth0", tga(header(2, 0), {}), true},
      {"depth40", tga(header(2, 40), {1, 2, 3, 4, 5}), true},
      {"palette16", tga(mapped(1, 1, 1, 16), {1, 2, 0}), false},
      {"paletteWithoutMap", tga(header(1, 8), {0}), false},
      {"greyDepth16", tga(header(3, 16), {1, 2}), false},
      {"trueColourDepth8", tga(header(2, 8), {1}), false},
      {"colourMappedDepth24", tga(mapped(1, 1, 1, 24, 24), {1, 2, 3, 0, 0, 0}), false},
      {"type0", tga(header(0, 32), {1, 2, 3, 4}), false},
      {"type4", tga(header(4, 32), {1, 2, 3, 4}), false},
      {"type12", tga(header(12, 32), {1, 2, 3, 4}), false},
      {"emptyPicture", tga(header(2, 32, 0, 5), {}), false},
  };
  std::vector<std::pair<std::string, Bytes>> files;
  for (const auto& c : cases) files.emplace_back(c.name, c.file);
  useFiles(files);
  for (const auto& c : cases) {
    const std::size_t before = messageCount();
    TgaImage image;
    EXPECT_FALSE(decodeTga(c.name, image)) << c.name;
    // A refused picture leaves no partial pixels behind.
    EXPECT_TRUE(image.pixels.empty()) << c.name;
    EXPECT_EQ(messageCount() - before, c.message ? 1u : 0u) << c.name;
  }
  TgaImage image;
  EXPECT_FALSE(decodeTga("missing.tga", image));
  ASSERT_FALSE(platform::headless::recordedMessageBoxes().empty());
  // The first box recorded is the one the depth15 case raised: this text with "TGA".
  EXPECT_EQ(platform::headless::recordedMessageBoxes().front(),
            std::make_pair(std::string("Unsupported image depth."), std::string("TGA")));
}

// None of these may read or write outside the file's bytes or the pixel buffer. Claims that would
// need far more data than the entry holds are refused; smaller shortfalls decode with the missing
// bytes as zero.
TEST_F(TgaDecoderTest, HostilePicturesStayInsideTheirBuffers) {
  TgaHeader farIdentification = header(2, 24);
  farIdentification.identificationLength = 255;
  struct HostileCase {
    const char* name;
    Bytes file;
    bool decodes;
    Bytes pixels;  // expected when it decodes
  };
  // One run of 128 pixels, then nothing: the other 172 pixels stay 0.
  Bytes longRun(300 * 4, 0);
  // The first 128 pixels in decoded order, i.e. stored 1, 2, 3, 4 swapped to 3, 2, 1, 4.
  for (std::size_t i = 0; i < 128; ++i) std::copy_n(Bytes{3, 2, 1, 4}.begin(), 4, longRun.begin() + i * 4);
  // hugeRaw and hugeRunLength are refused by the pixel bound before any buffer of their claimed
  // size is made. 0xFF is a run or raw packet of 128 that is cut to the picture's 2 pixels.
  // pixelCutShort reads 1, 2 and pads with zeros to 1, 2, 0, 0, then swaps to 0, 2, 1, 0. Indices
  // 200 and 1 fall outside the one-entry palette and give zeros. paletteCutShort gets entry {5, 0,
  // 0} and then reads index 0. An identification of 255 bytes skips past all the data.
  const std::vector<HostileCase> cases = {
      {"hugeRaw", tga(header(2, 32, 65535, 65535), {1, 2, 3, 4}), false, {}},
      {"hugeRunLength", tga(header(11, 8, 8192, 8192), {0xFF, 1}), false, {}},
      {"runPastTheEnd", tga(header(10, 32, 2, 1), {0xFF, 1, 2, 3, 4}), true, {3, 2, 1, 4, 3, 2, 1, 4}},
      {"rawPacketPastTheEnd", tga(header(10, 24, 2, 1), {0x7F, 1, 2, 3, 4, 5, 6, 7, 8, 9}), true, {1, 2, 3, 4, 5, 6}},
      {"runLengthCutShort", tga(header(10, 32, 300, 1), {0xFF, 1, 2, 3, 4}), true, longRun},
      {"rawCutShort", tga(header(2, 32, 2, 2), {1, 2, 3, 4}), true, {3, 2, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"pixelCutShort", tga(header(2, 32), {1, 2}), true, {0, 2, 1, 0}},
      {"indexBeyondPalette", tga(mapped(1, 1, 3), Bytes{1, 2, 3} + Bytes{0, 200, 1}), true, {1, 2, 3, 0, 0, 0, 0, 0, 0}},
      {"paletteCutShort", tga(mapped(1, 1000, 1), {5}), true, {5, 0, 0}},
      {"identificationPastTheEnd", tga(farIdentification, {1, 2, 3}), true, {0, 0, 0}},
  };
  std::vector<std::pair<std::string, Bytes>> files;
  for (const auto& c : cases) files.emplace_back(c.name, c.file);
  useFiles(files);
  for (const auto& c : cases) {
    TgaImage image;
    EXPECT_EQ(decodeTga(c.name, image), c.decodes) << c.name;
    EXPECT_EQ(image.pixels, c.pixels) << c.name;
  }
  // Silent throughout, including the refused huge pictures.
  EXPECT_EQ(messageCount(), 0u);
}

// Raw data holds one pixel per stored pixel's bytes after the header and the
// colour map, run-length data at most 128 per byte; 128 pixels more are let
// through, so that a picture cut short by a few pixels still decodes.
TEST_F(TgaDecoderTest, PixelCountIsBoundedByTheEntry) {
  struct BoundCase {
    const char* name;
    Bytes file;
    bool decodes;
  };
  // 256 entries of 3 bytes, 768 bytes that must not count as pixel data.
  const Bytes palette(256 * 3, 7);
  TgaHeader mappedSquare = mapped(1, 256, 64);
  mappedSquare.height = 64;
  // For 64 × 64 at 32 bits, 4096 - 129 stored pixels plus 128 allowed is 4095, one short, so the
  // picture is refused. greyClaimingLarge has 8192 bytes: exactly 1024 × 1024 / 128, but a raw
  // grey picture needs one byte per pixel. Two bytes of run-length data allow 2 × 128 + 128 = 384
  // pixels.
  const std::vector<BoundCase> cases = {
      {"raw32Whole", tga(header(2, 32, 64, 64), Bytes(64 * 64 * 4, 1)), true},
      {"raw32ShortByTheAllowance", tga(header(2, 32, 64, 64), Bytes((64 * 64 - 128) * 4, 1)), true},
      {"raw32ShortBeyondIt", tga(header(2, 32, 64, 64), Bytes((64 * 64 - 129) * 4, 1)), false},
      {"raw16ShortBeyondIt", tga(header(2, 16, 64, 64), Bytes((64 * 64 - 129) * 2, 1)), false},
      // Enough bytes for the old rule of 128 pixels per entry byte.
      {"greyClaimingLarge", tga(header(3, 8, 1024, 1024), Bytes(8192, 1)), false},
      {"mappedWhole", tga(mappedSquare, palette + Bytes(64 * 64, 0)), true},
      // The colour map's bytes would make up for the missing indices.
      {"mappedPaletteIsNoPixelData", tga(mappedSquare, palette + Bytes(64 * 64 - 129, 0)), false},
      {"runLengthAtItsBound", tga(header(11, 8, 2 * 128 + 128, 1), {0xFF, 1}), true},
      {"runLengthBeyondItsBound", tga(header(11, 8, 2 * 128 + 129, 1), {0xFF, 1}), false},
  };
  std::vector<std::pair<std::string, Bytes>> files;
  for (const auto& c : cases) files.emplace_back(c.name, c.file);
  useFiles(files);
  for (const auto& c : cases) {
    TgaImage image;
    EXPECT_EQ(decodeTga(c.name, image), c.decodes) << c.name;
    // A refusal leaves pixels empty and a success fills them.
    EXPECT_EQ(image.pixels.empty(), !c.decodes) << c.name;
  }
  EXPECT_EQ(messageCount(), 0u);
}

TEST_F(TgaDecoderTest, RunLengthDecoderWritesNoMoreThanItsBuffer) {
  // The entry holds bare packets with no header: two runs of 128 pixels of value 9.
  useFiles({{"runs", {0xFF, 9, 0xFF, 9}}});
  ArchiveFile file;
  ASSERT_TRUE(file.open("runs"));
  std::vector<std::uint8_t> pixels(5, 0);
  decodeTgaRle(pixels, 100, 100, 8, file);  // the buffer, not the size, bounds the output
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{9, 9, 9, 9, 9}));
}

// The internal format the upload should pick, told apart by which channel sizes GL reports.
enum class Channels { Rgba, Rgb, Luminance };

// Two-row pictures: row 0 of the texture must be the first row of the file.
TEST_F(TgaDecoderTest, UploadsInTheDecodedLayout) {
  struct UploadCase {
    const char* name;
    Bytes file;
    std::vector<int> row0, row1;  // RGBA read back; luminance reads back as red
    Channels channels;
  };
  // One column, two rows, indices 1 then 0 into a two-entry map.
  TgaHeader mappedTwoRows = mapped(1, 2, 1);
  mappedTwoRows.height = 2;
  // The 24-bit, 16-bit and mapped pictures read back with red and blue swapped from their decoded
  // bytes and alpha 255, so they go up as BGR without alpha. The 16-bit second pixel 0x001F sets
  // only blue. Grey goes up as luminance and reads back in red alone.
  const std::vector<UploadCase> cases = {
      {"textures\\raw32.tga", tga(header(2, 32, 1, 2), {1, 2, 3, 4, 5, 6, 7, 8}), {3, 2, 1, 4}, {7, 6, 5, 8}, Channels::Rgba},
      {"textures\\rle32.tga", tga(header(10, 32, 1, 2), {0x01, 1, 2, 3, 4, 5, 6, 7, 8}), {3, 2, 1, 4}, {7, 6, 5, 8},
       Channels::Rgba},
      {"textures\\raw24.tga", tga(header(2, 24, 1, 2), {10, 20, 30, 40, 50, 60}), {30, 20, 10, 255}, {60, 50, 40, 255},
       Channels::Rgb},
      {"textures\\raw16.tga", tga(header(2, 16, 1, 2), {0xFF, 0x7F, 0x1F, 0x00}), {248, 248, 248, 255}, {0, 0, 248, 255},
       Channels::Rgb},
      {"textures\\mapped.tga", tga(mappedTwoRows, Bytes{1, 2, 3, 4, 5, 6} + Bytes{1, 0}), {6, 5, 4, 255}, {3, 2, 1, 255},
       Channels::Rgb},
      {"textures\\grey.tga", tga(header(3, 8, 1, 2), {50, 200}), {50, 0, 0, 255}, {200, 0, 0, 255}, Channels::Luminance},
  };
  std::vector<std::pair<std::string, Bytes>> files;
  for (const auto& c : cases) files.emplace_back(c.name, c.file);
  useFiles(files);
  for (const auto& c : cases) {
    const std::uint32_t name = loadTgaTexture(c.name);
    ASSERT_NE(name, 0u) << c.name;
    const TextureImage image = readTexture(name);
    ASSERT_EQ(image.width, 1) << c.name;
    ASSERT_EQ(image.height, 2) << c.name;
    EXPECT_EQ(pixelValues(image, 0, 0), c.row0) << c.name;
    EXPECT_EQ(pixelValues(image, 0, 1), c.row1) << c.name;
    // Channel sizes of level 0 show the chosen internal format: alpha only for 32-bit, luminance
    // only for grey.
    GLint redBits = 0, alphaBits = 0, luminanceBits = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_RED_SIZE, &redBits);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_LUMINANCE_SIZE, &luminanceBits);
    EXPECT_EQ(redBits > 0, c.channels != Channels::Luminance) << c.name;
    EXPECT_EQ(alphaBits > 0, c.channels == Channels::Rgba) << c.name;
    EXPECT_EQ(luminanceBits > 0, c.channels == Channels::Luminance) << c.name;
  }
  // The whole upload path, including the format choice for every layout, leaves no GL error
  // pending.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TgaDecoderTest, UploadLeavesTheMipmappedTextureBound) {
  useFiles({{"textures\\square.tga", tga(header(2, 32, 4, 4), Bytes(64, 0x80))}});
  const std::uint32_t name = loadTgaTexture("textures\\square.tga");
  ASSERT_NE(name, 0u);
  GLint bound = 0, minFilter = 0, magFilter = 0, wrap = 0, alignment = 0, level2Width = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  // Level 2 of a 4 × 4 picture is 1 wide (4, 2, 1), so the whole mipmap chain was built.
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 2, GL_TEXTURE_WIDTH, &level2Width);
  EXPECT_EQ(static_cast<std::uint32_t>(bound), name);
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_EQ(magFilter, GL_LINEAR);
  EXPECT_EQ(wrap, GL_REPEAT);
  EXPECT_EQ(alignment, 1);
  EXPECT_EQ(level2Width, 1);
}

TEST_F(TgaDecoderTest, FailedDecodesMakeNoTexture) {
  useFiles({{"textures\\depth15.tga", tga(header(2, 15), {1, 2})},
            {"textures\\palette16.tga", tga(mapped(1, 1, 1, 16), {1, 2, 0})}});
  // Each failed load must leave the previous binding in place, which shows no texture was
  // generated and bound for it.
  GLint boundBefore = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundBefore);
  EXPECT_EQ(loadTgaTexture("textures\\palette16.tga"), 0u);
  EXPECT_EQ(messageCount(), 0u);
  EXPECT_EQ(loadTgaTexture("textures\\missing.tga"), 0u);
  EXPECT_EQ(messageCount(), 0u);
  EXPECT_EQ(loadTgaTexture("textures\\depth15.tga"), 0u);
  EXPECT_EQ(messageCount(), 1u);
  GLint boundAfter = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundAfter);
  EXPECT_EQ(boundAfter, boundBefore);
}

}  // namespace
