// Uploading decoded JPEG and TGA pictures with the GLU mipmap builder.
#include "resources/texture_upload.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "resources/jpeg_decoder.h"
#include "resources/tga_decoder.h"

namespace {

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The decoder state every TGA load shares; loads never overlap.
TgaImage sharedTgaImage;

int sideLimit = 0;

// High detail keeps at least 2048 texels: the sky and a planet passing close
// show a small part of their pictures over the whole screen. The lower
// detail settings go down to 1024, where the overlay pictures stay sharp.
constexpr int kSmallestHighDetailLimit = 2048;
constexpr int kSmallestSideLimit = 1024;
constexpr int kLargestSideLimit = 4096;

// Halves a TGA picture (2 × 2 box, a side of 1 stays 1) until its longer side
// is within the limit, in place.
void shrinkToLimit(TgaImage& image, int components) {
  if (image.width == 0 || image.height == 0) return;
  while (sideLimit > 0 && std::max(image.width, image.height) > sideLimit) {
    const int width = std::max(1, image.width / 2);
    const int height = std::max(1, image.height / 2);
    const int stepX = image.width > 1 ? 2 : 1;
    const int stepY = image.height > 1 ? 2 : 1;
    const auto at = [&](int x, int y, int c) {
      return image.pixels[(static_cast<std::size_t>(y) * image.width + x) * components + c];
    };
    std::vector<std::uint8_t> half(static_cast<std::size_t>(width) * height * components);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        for (int c = 0; c < components; ++c) {
          const int x0 = x * stepX, y0 = y * stepY, x1 = x0 + stepX - 1, y1 = y0 + stepY - 1;
          const int sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
          half[(static_cast<std::size_t>(y) * width + x) * components + c] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
      }
    }
    image.pixels = std::move(half);
    image.width = static_cast<std::uint16_t>(width);
    image.height = static_cast<std::uint16_t>(height);
  }
}

struct PixelLayout {
  GLint components;
  GLenum format;
};

GLuint generateBoundTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, name);
  return name;
}

void setFilters() {
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

PixelLayout tgaLayout(int decodedDepth) {
  switch (decodedDepth) {
    case 32: return {4, GL_RGBA};
    case 24: return {3, GL_BGR_EXT};
    default: return {1, GL_LUMINANCE};
  }
}

}  // namespace

void setTextureSideLimit(int pixels) { sideLimit = pixels > 0 ? pixels : 0; }
int textureSideLimit() { return sideLimit; }

int textureSideLimitFor(int screenSide, int detail) {
  int limit = kSmallestHighDetailLimit;
  while (limit < screenSide && limit < kLargestSideLimit) limit *= 2;
  const int halvings = 2 - std::clamp(detail, 0, 2);
  return std::max(kSmallestSideLimit, limit >> halvings);
}

void buildTextureMipmaps(const std::uint8_t* pixels, int width, int height, int components, std::uint32_t format) {
  if (isPowerOfTwo(width) && isPowerOfTwo(height)) {
    gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, GL_UNSIGNED_BYTE, pixels);
    return;
  }
  // GLU resamples such a picture to powers of two, and for some sizes (a
  // power-of-two width over another height, among them) it reads a pixel
  // past the last one. It gets a copy with a zeroed row to spare.
  const std::size_t pictureBytes = static_cast<std::size_t>(width) * height * components;
  std::vector<std::uint8_t> padded;
  try {
    padded.assign(pictureBytes + static_cast<std::size_t>(width) * components, 0);
  } catch (const std::bad_alloc&) {
    return;  // the texture stays without an image, as an undecodable picture's
  }
  std::memcpy(padded.data(), pixels, pictureBytes);
  gluBuild2DMipmaps(GL_TEXTURE_2D, components, width, height, format, GL_UNSIGNED_BYTE, padded.data());
}

std::uint32_t loadJpegTexture(const char* path) {
  DecodedImage image;
  const bool decoded = decodeJpeg(path, image, sideLimit);
  const GLuint name = generateBoundTexture();
  if (decoded) buildTextureMipmaps(image.pixels.data(), image.width, image.height, 3, GL_RGB);
  setFilters();
  return name;
}

std::uint32_t loadTgaTexture(const char* path) {
  if (!decodeTga(path, sharedTgaImage)) return 0;
  const GLuint name = generateBoundTexture();
  const PixelLayout layout = tgaLayout(sharedTgaImage.depth);
  shrinkToLimit(sharedTgaImage, layout.components);
  buildTextureMipmaps(sharedTgaImage.pixels.data(), sharedTgaImage.width, sharedTgaImage.height, layout.components,
                      layout.format);
  setFilters();
  sharedTgaImage.pixels = {};
  return name;
}
