// Uploading decoded JPEG and TGA pictures with the GLU mipmap builder.
#include "resources/texture_upload.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>
#include <new>
#include <vector>

#include "resources/jpeg_decoder.h"
#include "resources/tga_decoder.h"

namespace {

bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// The decoder state every TGA load shares; loads never overlap.
TgaImage sharedTgaImage;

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
  const bool decoded = decodeJpeg(path, image);
  const GLuint name = generateBoundTexture();
  if (decoded) buildTextureMipmaps(image.pixels.data(), image.width, image.height, 3, GL_RGB);
  setFilters();
  return name;
}

std::uint32_t loadTgaTexture(const char* path) {
  if (!decodeTga(path, sharedTgaImage)) return 0;
  const GLuint name = generateBoundTexture();
  const PixelLayout layout = tgaLayout(sharedTgaImage.depth);
  buildTextureMipmaps(sharedTgaImage.pixels.data(), sharedTgaImage.width, sharedTgaImage.height, layout.components,
                      layout.format);
  setFilters();
  sharedTgaImage.pixels = {};
  return name;
}
