// The program's own pictures without resources: PNG files beside the program,
// read as RGB and painted through the backend's picture copy.
#include <memory>
#include <vector>

#include "platform/headless/png_image.h"
#include "platform/platform.h"

namespace platform {
namespace {

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top-down, three bytes a pixel
};

// Handle n is pictures()[n - 1]; like a loaded resource, a picture is never
// released.
std::vector<std::unique_ptr<RgbPicture>>& pictures() {
  static std::vector<std::unique_ptr<RgbPicture>> loaded;
  return loaded;
}

}  // namespace

BitmapHandle loadProgramBitmap(int, const std::string& fallbackPngPath) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  if (!image::readPng(fallbackPngPath, width, height, rgba)) return 0;
  auto picture = std::make_unique<RgbPicture>();
  picture->width = width;
  picture->height = height;
  picture->rgb.resize(rgba.size() / 4 * 3);
  for (std::size_t pixel = 0; pixel < rgba.size() / 4; ++pixel)
    for (std::size_t channel = 0; channel < 3; ++channel)
      picture->rgb[pixel * 3 + channel] = rgba[pixel * 4 + channel];
  pictures().push_back(std::move(picture));
  return pictures().size();
}

bool paintBitmap(WindowHandle window, int x, int y, BitmapHandle bitmap) {
  if (bitmap == 0 || bitmap > pictures().size()) return false;
  const RgbPicture& picture = *pictures()[bitmap - 1];
  return paintRgbPicture(window, x, y, picture.width, picture.height, picture.rgb.data());
}

}  // namespace platform
