// Writing 24-bit BMP files.
#include "bmp_file.h"

#include "little_endian.h"

namespace rcgen {

std::vector<std::uint8_t> bmpFile(int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Mismatched sizes give an empty vector, before any header is written and before rgba is
  // indexed.
  if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) return {};
  constexpr std::uint32_t kFileHeader = 14, kInfoHeader = 40;
  // Each row of three-byte pixels is rounded up to a multiple of four bytes: width 5 gives 15
  // bytes, (15 + 3) & ~3 = 16, so each row gets one zero pad byte.
  const std::uint32_t rowBytes = (std::uint32_t(width) * 3 + 3) & ~3u;
  const std::uint32_t pixelBytes = rowBytes * std::uint32_t(height);

  std::vector<std::uint8_t> out;
  out.reserve(kFileHeader + kInfoHeader + pixelBytes);
  out.push_back('B');
  out.push_back('M');
  put32(out, kFileHeader + kInfoHeader + pixelBytes);
  put32(out, 0);  // reserved
  put32(out, kFileHeader + kInfoHeader);
  put32(out, kInfoHeader);
  put32(out, std::uint32_t(width));
  put32(out, std::uint32_t(height));  // positive: bottom-up
  put16(out, 1);                      // planes
  put16(out, 24);                     // bits per pixel
  put32(out, 0);                      // BI_RGB
  put32(out, pixelBytes);
  put32(out, 3780);  // 96 dots per inch, in dots per metre
  put32(out, 3780);
  put32(out, 0);  // colours used
  put32(out, 0);  // colours important
  // The input is top-down, but a positive height means bottom-up, so rows go out from the last
  // input row to the first. Each pixel is written blue, green, red, and alpha is dropped.
  for (int y = height - 1; y >= 0; --y) {
    const std::uint8_t* row = &rgba[std::size_t(y) * std::size_t(width) * 4];
    for (int x = 0; x < width; ++x) {
      out.push_back(row[x * 4 + 2]);
      out.push_back(row[x * 4 + 1]);
      out.push_back(row[x * 4 + 0]);
    }
    out.resize(out.size() + (rowBytes - std::uint32_t(width) * 3), 0);
  }
  return out;
}

}  // namespace rcgen
