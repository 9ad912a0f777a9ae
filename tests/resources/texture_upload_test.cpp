// Mipmap uploads read only the picture they are given, also where GLU
// resamples sides that are not powers of two: each picture is placed so that
// its last byte ends a page and the page after it is inaccessible.
#include "resources/texture_upload.h"

#include <GL/gl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "resources/gl_archive_fixture.h"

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

}  // namespace
