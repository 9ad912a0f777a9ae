// 24-bit BMP files, the form a BITMAP resource takes: a BITMAPINFOHEADER and
// rows bottom-up in blue, green, red order, each padded to four bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace rcgen {

// The whole file for width x height RGBA pixels, rows top-down (alpha is
// dropped); empty when the sizes do not match the pixels.
std::vector<std::uint8_t> bmpFile(int width, int height, const std::vector<std::uint8_t>& rgba);

}  // namespace rcgen
