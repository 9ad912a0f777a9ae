// The reference frame: four full-screen quads of a mipmapped picture, blended.
#include "reference_frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <chrono>
#include <vector>

#include "bench_surface.h"

namespace {

constexpr int kQuads = 4;
// The size of the saver's larger pictures (sky and planet maps).
constexpr int kPictureWidth = 1024;
constexpr int kPictureHeight = 512;

// A smooth, colourful picture, so the sampler does real work at every level.
GLuint makePicture() {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kPictureWidth) * kPictureHeight * 3);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      unsigned char* p = &pixels[(static_cast<std::size_t>(y) * kPictureWidth + x) * 3];
      p[0] = static_cast<unsigned char>(x ^ y);
      p[1] = static_cast<unsigned char>(x / 4);
      p[2] = static_cast<unsigned char>(y / 2);
    }
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gluBuild2DMipmaps(GL_TEXTURE_2D, 3, kPictureWidth, kPictureHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return texture;
}

void drawFrame() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (int quad = 0; quad < kQuads; ++quad) {
    // Each layer a little shifted and scaled, as the real layers are.
    const float shift = 0.1f * static_cast<float>(quad);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(shift, shift);
    glVertex2f(-1.0f, -1.0f);
    glTexCoord2f(1.0f + shift, shift);
    glVertex2f(1.0f, -1.0f);
    glTexCoord2f(shift, 1.0f + shift);
    glVertex2f(-1.0f, 1.0f);
    glTexCoord2f(1.0f + shift, 1.0f + shift);
    glVertex2f(1.0f, 1.0f);
    glEnd();
  }
}

}  // namespace

double measureReferenceFrame(int width, int height, std::uint64_t frames) {
  BenchSurface surface(width, height);
  if (!surface.ready() || frames == 0) return 0.0;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  const GLuint texture = makePicture();

  drawFrame();  // the first frame pays for the texture's upload
  surface.swap();
  const auto start = std::chrono::steady_clock::now();
  for (std::uint64_t frame = 0; frame < frames; ++frame) {
    drawFrame();
    surface.swap();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  glDeleteTextures(1, &texture);
  return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
}
