// Mipmap uploads read only the picture they are given, also where GLU
// resamples sides that are not powers of two: each picture is placed so that
// its last byte ends a page and the page after it is inaccessible. Pictures
// larger than the screen needs are loaded at the size the limit allows.
#include "resources/texture_upload.h"

#include <GL/gl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "resources/gl_archive_fixture.h"
#include "resources/jpeg_pictures.h"

namespace {

using TextureUploadTest = gl_archive_test::GlArchiveTest;

// `size` bytes ending at the end of a page, with an inaccessible page after.
class GuardedBuffer {
 public:
  explicit GuardedBuffer(std::size_t size) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    dataPages_ = (size + page - 1) / page * page;
    mapping_ = static_cast<std::uint8_t*>(
        mmap(nullptr, dataPages_ + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    mprotect(mapping_ + dataPages_, page, PROT_NONE);
    data_ = mapping_ + dataPages_ - size;
    std::memset(data_, 128, size);
    total_ = dataPages_ + page;
  }
  ~GuardedBuffer() { munmap(mapping_, total_); }
  std::uint8_t* data() { return data_; }

 private:
  std::uint8_t* mapping_ = nullptr;
  std::uint8_t* data_ = nullptr;
  std::size_t dataPages_ = 0;
  std::size_t total_ = 0;
};

TEST_F(TextureUploadTest, ResamplingReadsNothingPastThePicture) {
  struct Case {
    int width;
    int height;
    int components;
    GLenum format;
  };
  const Case cases[] = {{4, 3, 4, GL_RGBA}, {4, 3, 3, GL_BGR_EXT}, {5, 7, 1, GL_LUMINANCE},
                        {3, 3, 3, GL_RGB},  {300, 200, 3, GL_RGB}, {64, 64, 4, GL_RGBA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GuardedBuffer pixels(static_cast<std::size_t>(c.width) * c.height * c.components);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    buildTextureMipmaps(pixels.data(), c.width, c.height, c.components, c.format);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_GT(width, 0);
    glDeleteTextures(1, &name);
  }
}

TEST(TextureSideLimit, FollowsTheLargestScreenAndTheDetail) {
  struct Case {
    int screenSide, detail, limit;
  };
  const Case cases[] = {{800, 2, 2048},  {1920, 2, 2048}, {2048, 2, 2048}, {2560, 2, 4096}, {3840, 2, 4096},
                        {7680, 2, 4096}, {3840, 1, 2048}, {3840, 0, 1024}, {1920, 1, 1024}, {800, 0, 1024},
                        {0, 2, 2048},    {1920, 9, 2048}, {1920, -3, 1024}};
  for (const Case& c : cases) {
    EXPECT_EQ(textureSideLimitFor(c.screenSide, c.detail), c.limit) << c.screenSide << " at detail " << c.detail;
  }
}

TEST_F(TextureUploadTest, PicturesLargerThanTheLimitAreLoadedSmallerAndKeepTheirColour) {
  // A 2048 × 256 JPEG of one colour and a 2048 × 2 TGA strip with alpha, like
  // the rings.
  jpeg_test::Picture wide{2048, 256, 3, JCS_RGB, {}};
  for (int i = 0; i < wide.width * wide.height; ++i) wide.topDown.insert(wide.topDown.end(), {200, 100, 50});
  rar::Bytes strip = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x08, 2, 0, 32, 8};  // 2048 × 2, 32 bits
  for (int i = 0; i < 2048 * 2; ++i) strip.insert(strip.end(), {50, 100, 200, 128});  // B, G, R, A
  useArchive({{"textures\\wide.jpg", jpeg_test::compress(wide)}, {"textures\\strip.tga", strip}});

  struct Case {
    int limit;
    GLint jpegWidth, jpegHeight, tgaWidth, tgaHeight;
  };
  const Case cases[] = {{0, 2048, 256, 2048, 2}, {4096, 2048, 256, 2048, 2}, {1024, 1024, 128, 1024, 1},
                        {300, 256, 32, 256, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    setTextureSideLimit(c.limit);
    // Level 0 of the bound texture: its size and its texels.
    GLint width = 0, height = 0;
    auto levelZero = [&](GLenum format, int components) {
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
      std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * components);
      glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, texels.data());
      return texels;
    };
    GLuint name = loadJpegTexture("textures\\wide.jpg");
    const std::vector<std::uint8_t> rgb = levelZero(GL_RGB, 3);
    EXPECT_EQ(width, c.jpegWidth);
    EXPECT_EQ(height, c.jpegHeight);
    EXPECT_NEAR(rgb[0], 200, 3);
    glDeleteTextures(1, &name);

    name = loadTgaTexture("textures\\strip.tga");
    const std::vector<std::uint8_t> rgba = levelZero(GL_RGBA, 4);
    EXPECT_EQ(width, c.tgaWidth);
    EXPECT_EQ(height, c.tgaHeight);
    EXPECT_EQ(rgba[0], 200);
    EXPECT_EQ(rgba[3], 128);
    EXPECT_EQ(rgba[rgba.size() - 4], 200);  // the last texel too
    EXPECT_EQ(rgba[rgba.size() - 1], 128);
    glDeleteTextures(1, &name);
  }
  setTextureSideLimit(0);
}

}  // namespace
