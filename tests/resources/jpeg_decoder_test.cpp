// JPEG decoding and upload: pictures compressed by libjpeg in the test, read
// back bottom-up, greyscale widened to RGB, and damaged or refused pictures
// that upload nothing and stop nothing.
#include "resources/jpeg_decoder.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "resources/gl_archive_fixture.h"
#include "resources/jpeg_pictures.h"
#include "resources/texture_upload.h"

namespace {

using namespace gl_archive_test;
using namespace jpeg_test;

// A 16 × 16 picture: the top half one colour, the bottom half another.
Picture halves(std::vector<std::uint8_t> top, std::vector<std::uint8_t> bottom, J_COLOR_SPACE space) {
  // Rows 0 to 7 take the top colour and rows 8 to 15 the bottom one, so the first bytes of topDown
  // are the top of the picture; the component count comes from the size of the top colour.
  const int components = static_cast<int>(top.size());
  Picture picture{16, 16, components, space, {}};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const auto& colour = y < picture.height / 2 ? top : bottom;
      picture.topDown.insert(picture.topDown.end(), colour.begin(), colour.end());
    }
  }
  return picture;
}

// Red on top and blue below, so a bottom-up decoder must put blue in its first buffer row and red
// in its last.
const Picture kRedOverBlue = halves({255, 0, 0}, {0, 0, 255}, JCS_RGB);
// One component per pixel: light grey 200 on top, dark grey 40 below.
const Picture kLightOverDark = halves({200}, {40}, JCS_GRAYSCALE);

// Within a few steps of the expected value, as JPEG's rounding allows.
constexpr int kJpegTolerance = 6;

// Checks the first three bytes at p, each within kJpegTolerance; where names the failing pixel in
// the message.
void expectRgb(const std::uint8_t* p, int r, int g, int b, const std::string& where) {
  EXPECT_NEAR(p[0], r, kJpegTolerance) << where;
  EXPECT_NEAR(p[1], g, kJpegTolerance) << where;
  EXPECT_NEAR(p[2], b, kJpegTolerance) << where;
}

class JpegDecoderTest : public GlArchiveTest {
 protected:
  // The text and title pairs recorded by the headless platform for each message box the code tried
  // to show; most tests expect none.
  static const std::vector<std::pair<std::string, std::string>>& messages() {
    return platform::headless::recordedMessageBoxes();
  }
  // The width of level 0 of the texture bound to GL_TEXTURE_2D; 0 means the name was bound but no
  // image was uploaded.
  static GLint boundWidth() {
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
  }
};

// With 16 pixels of 3 bytes each, rows are 48 bytes with no padding; the blue bottom half is at
// offset 0 and the red top half at row 15, offset 720.
TEST_F(JpegDecoderTest, RowsAreStoredBottomUp) {
  useArchive({{"textures\\halves.jpg", compress(kRedOverBlue)}});
  DecodedImage image;
  ASSERT_TRUE(decodeJpeg("textures\\halves.jpg", image));
  EXPECT_EQ(image.width, 16);
  EXPECT_EQ(image.height, 16);
  EXPECT_EQ(image.rowBytes, 48);
  ASSERT_EQ(image.pixels.size(), 48u * 16u);
  expectRgb(&image.pixels[0], 0, 0, 255, "first buffer row");
  expectRgb(&image.pixels[15 * 48], 255, 0, 0, "last buffer row");
}

// The bound texture must be the one returned, with no alpha bits; a level 1 width of 8, half of
// 16, shows that mipmaps were generated.
TEST_F(JpegDecoderTest, UploadsAnRgbMipmappedTexture) {
  useArchive({{"textures\\halves.jpg", compress(kRedOverBlue)}});
  const std::uint32_t name = loadJpegTexture("textures\\halves.jpg");
  ASSERT_NE(name, 0u);
  GLint bound = 0, minFilter = 0, magFilter = 0, alphaBits = 0, level1Width = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &level1Width);
  EXPECT_EQ(static_cast<std::uint32_t>(bound), name);
  EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_LINEAR);
  EXPECT_EQ(magFilter, GL_LINEAR);
  EXPECT_EQ(alphaBits, 0);
  EXPECT_EQ(level1Width, 8);

  // Texture row 0 is the bottom of the picture, so it is blue and row 15 is red.
  const TextureImage texture = readBoundTexture();
  ASSERT_EQ(texture.width, 16);
  expectRgb(texture.pixel(3, 0), 0, 0, 255, "texture row 0");
  expectRgb(texture.pixel(3, 15), 255, 0, 0, "texture row 15");
  EXPECT_TRUE(messages().empty());
}

TEST_F(JpegDecoderTest, GreyscaleBecomesGreyRgb) {
  useArchive({{"textures\\grey.jpg", compress(kLightOverDark)}});
  DecodedImage image;
  ASSERT_TRUE(decodeJpeg("textures\\grey.jpg", image));
  // Still 48 bytes per row, so each grey sample was widened to three bytes.
  EXPECT_EQ(image.rowBytes, 48);
  ASSERT_EQ(image.pixels.size(), 48u * 16u);
  expectRgb(&image.pixels[0], 40, 40, 40, "first buffer row");
  // Offset 765 is the 16th pixel of row 15, the top right of the picture.
  expectRgb(&image.pixels[15 * 48 + 45], 200, 200, 200, "last pixel");
  // The three channels must be exactly equal, not just within tolerance.
  for (std::size_t i = 0; i < image.pixels.size(); i += 3) {
    ASSERT_EQ(image.pixels[i], image.pixels[i + 1]) << i;
    ASSERT_EQ(image.pixels[i], image.pixels[i + 2]) << i;
  }

  ASSERT_NE(loadJpegTexture("textures\\grey.jpg"), 0u);
  const TextureImage texture = readBoundTexture();
  ASSERT_EQ(texture.width, 16);
  expectRgb(texture.pixel(0, 0), 40, 40, 40, "texture row 0");
  expectRgb(texture.pixel(0, 15), 200, 200, 200, "texture row 15");
}

// Fatal decoding errors and refused pictures: a texture name without an
// image, and nothing shown.
TEST_F(JpegDecoderTest, UndecodablePicturesUploadNothing) {
  // The wide picture is kMaxJpegSide + 8 columns by one row, over the side limit; the CMYK one has
  // four components; the header-only case keeps just the first 20 bytes of a valid file.
  const Bytes good = compress(kRedOverBlue);
  Picture wide{kMaxJpegSide + 8, 1, 3, JCS_RGB, std::vector<std::uint8_t>((kMaxJpegSide + 8) * 3, 90)};
  Picture cmyk{8, 8, 4, JCS_CMYK, std::vector<std::uint8_t>(8 * 8 * 4, 30)};
  const std::vector<std::pair<std::string, Bytes>> cases = {
      {"textures\\empty.jpg", {}},
      {"textures\\text.jpg", bytesOf("not a picture at all")},
      {"textures\\header-only.jpg", Bytes(good.begin(), good.begin() + 20)},
      {"textures\\wide.jpg", compress(wide)},
      {"textures\\cmyk.jpg", compress(cmyk)},
  };
  std::vector<StoredEntry> entries;
  for (const auto& [name, bytes] : cases) entries.push_back({name, bytes});
  useArchive(entries);
  // Each failure leaves pixels empty, yet loadJpegTexture still returns a non-zero name whose
  // level 0 has width 0; none of these cases shows a message or leaves a GL error.
  for (const auto& [name, bytes] : cases) {
    DecodedImage image;
    EXPECT_FALSE(decodeJpeg(name.c_str(), image)) << name;
    EXPECT_TRUE(image.pixels.empty()) << name;
    const std::uint32_t texture = loadJpegTexture(name.c_str());
    EXPECT_NE(texture, 0u) << name;
    EXPECT_EQ(boundWidth(), 0) << name;
  }
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// What a picture may claim is bounded by its entry's size before anything of
// the claimed size is allocated, and libjpeg's own memory is capped.
TEST_F(JpegDecoderTest, PicturesClaimingMoreThanTheirEntryCanHoldAreRefused) {
  const Bytes small = compress(flat(16, 16, {90, 90, 90}));
  // The entry's pixel budget; at width 256, tallest rows are the most it allows. If the budget
  // were 25,700, tallest would be 100 and 256 × 101 = 25,856 would be over it.
  const std::uint64_t affordable = small.size() * kMaxJpegPixelsPerEntryByte;
  const int tallest = static_cast<int>(affordable / 256);
  // The first assertion puts the largest claimed picture within this noisy entry's pixel budget,
  // and the second puts its 3 bytes per pixel above the decoder memory cap, so only that cap can
  // refuse the last case.
  const Bytes largeNoise = compress(noise(512, 512), Coding::Progressive);
  // Within the pixels its size allows, but its coefficients need more memory than libjpeg may take.
  ASSERT_LE(std::uint64_t{kMaxJpegSide} * kMaxJpegSide, largeNoise.size() * kMaxJpegPixelsPerEntryByte);
  ASSERT_GT(std::uint64_t{kMaxJpegSide} * kMaxJpegSide * 3, static_cast<std::uint64_t>(kMaxJpegDecoderMemory));
  struct ClaimCase {
    const char* name;
    Bytes file;
    bool decodes;
  };
  const std::vector<ClaimCase> cases = {
      {"textures\\within.jpg", claimingSize(small, 256, tallest), true},
      {"textures\\beyond.jpg", claimingSize(small, 256, tallest + 1), false},
      {"textures\\tiny-claiming-largest.jpg", claimingSize(small, kMaxJpegSide, kMaxJpegSide), false},
      {"textures\\progressive.jpg", compress(kRedOverBlue, Coding::Progressive), true},
      {"textures\\progressive-claiming-largest.jpg",
       claimingSize(compress(flat(16, 16, {90, 90, 90}), Coding::Progressive), kMaxJpegSide, kMaxJpegSide), false},
      {"textures\\progressive-beyond-decoder-memory.jpg", claimingSize(largeNoise, kMaxJpegSide, kMaxJpegSide), false},
  };
  std::vector<StoredEntry> entries;
  for (const auto& c : cases) entries.push_back({c.name, c.file});
  useArchive(entries);
  for (const auto& c : cases) {
    DecodedImage image;
    // Pixels must be empty exactly when the picture is refused.
    EXPECT_EQ(decodeJpeg(c.name, image), c.decodes) << c.name;
    EXPECT_EQ(image.pixels.empty(), !c.decodes) << c.name;
  }
  DecodedImage image;
  // A progressive picture comes out in the same bottom-up order as a sequential one.
  ASSERT_TRUE(decodeJpeg("textures\\progressive.jpg", image));
  expectRgb(&image.pixels[0], 0, 0, 255, "first buffer row");
  EXPECT_TRUE(messages().empty());
}

// A progressive picture whose last scan comes `copies` times: libjpeg only
// warns of such a progression and decodes every copy.
Bytes withLastScanRepeated(const Bytes& progressive, int copies) {
  // The loop keeps overwriting lastScan, so it ends at the last start-of-scan marker. The copy
  // keeps everything before that scan, then repeats the scan from its marker up to the
  // end-of-image marker, then closes with FF D9; one copy gives back the original bytes.
  std::size_t lastScan = 0;
  for (std::size_t i = 0; i + 1 < progressive.size(); ++i) {
    if (progressive[i] == 0xFF && progressive[i + 1] == 0xDA) lastScan = i;
  }
  const std::size_t end = progressive.size() - 2;  // the end-of-image marker
  Bytes file(progressive.begin(), progressive.begin() + lastScan);
  for (int k = 0; k < copies; ++k) file.insert(file.end(), progressive.begin() + lastScan, progressive.begin() + end);
  file.insert(file.end(), {0xFF, 0xD9});
  return file;
}

TEST_F(JpegDecoderTest, ProgressivePicturesBeyondTheScanLimitAreRefused) {
  const Bytes progressive = compress(kRedOverBlue, Coding::Progressive);
  ASSERT_EQ(progressive[progressive.size() - 2], 0xFF);
  ASSERT_EQ(progressive[progressive.size() - 1], 0xD9);
  const int scans = [&] {
    int count = 0;
    // Counting FF DA pairs finds only scan markers, because JPEG writes any FF inside
    // entropy-coded data as FF 00.
    for (std::size_t i = 0; i + 1 < progressive.size(); ++i) count += progressive[i] == 0xFF && progressive[i + 1] == 0xDA;
    return count;
  }();
  // The result has scans - 1 + copies scans, so this copy count gives exactly kMaxJpegScans and
  // one more copy goes one over; with 10 scans and a limit of 100 it is 91 copies, for 9 + 91 =
  // 100.
  const int copiesAtTheLimit = kMaxJpegScans - scans + 1;
  useArchive({{"textures\at-limit.jpg", withLastScanRepeated(progressive, copiesAtTheLimit)},
              {"textures\beyond-limit.jpg", withLastScanRepeated(progressive, copiesAtTheLimit + 1)}});
  DecodedImage image;
  EXPECT_TRUE(decodeJpeg("textures\at-limit.jpg", image));
  EXPECT_FALSE(decodeJpeg("textures\beyond-limit.jpg", image));
  // The image was filled by the first decode, and the refused one must leave its pixels empty.
  EXPECT_TRUE(image.pixels.empty());
  EXPECT_TRUE(messages().empty());
}

// Scan data cut short is a warning for libjpeg, not an error: the picture
// decodes whole, the missing part filled in, and nothing is shown.
TEST_F(JpegDecoderTest, PictureCutInItsScanDecodesQuietly) {
  const Bytes good = compress(kRedOverBlue);
  // The search stops at the first scan, and cut lands halfway through the bytes after its marker,
  // so the headers and tables stay whole while the scan data and end marker are lost.
  std::size_t scanStart = 0;  // just after the start-of-scan marker
  for (std::size_t i = 0; i + 1 < good.size() && scanStart == 0; ++i) {
    if (good[i] == 0xFF && good[i + 1] == 0xDA) scanStart = i + 2;
  }
  ASSERT_NE(scanStart, 0u);
  const std::size_t cut = scanStart + (good.size() - scanStart) / 2;
  useArchive({{"textures\\cut.jpg", Bytes(good.begin(), good.begin() + cut)}});
  DecodedImage image;
  EXPECT_TRUE(decodeJpeg("textures\\cut.jpg", image));
  // The whole 16 × 16 picture comes out, 48 bytes per row.
  EXPECT_EQ(image.pixels.size(), 48u * 16u);
  EXPECT_TRUE(messages().empty());
}

TEST_F(JpegDecoderTest, MissingEntryShowsItsMessageAndStillNamesATexture) {
  useArchive({{"textures\\other.jpg", compress(kRedOverBlue)}});
  DecodedImage image;
  EXPECT_FALSE(decodeJpeg("textures\\none.jpg", image));
  const std::uint32_t texture = loadJpegTexture("textures\\none.jpg");
  EXPECT_NE(texture, 0u);
  // Even for a missing entry a name is returned and bound, with nothing uploaded.
  EXPECT_EQ(boundWidth(), 0);
  const auto expected = std::make_pair(std::string("ARCH:Can't load JPG file: textures\\none.jpg"), std::string("Error"));
  // Both decodeJpeg and loadJpegTexture show a message, so there are two identical records.
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0], expected);
  EXPECT_EQ(messages()[1], expected);
}

}  // namespace
