// Icon files (.ico) for an ICON resource: one square picture per size, as a
// 32-bit DIB with its AND mask, or as PNG at 256 pixels (as Windows keeps
// its large icons) where the DIB would be needlessly big.
#pragma once

#include <cstdint>
#include <vector>

namespace rcgen {

struct IconPicture {
  int size = 0;                    // 1 to 256 pixels each way
  std::vector<std::uint8_t> rgba;  // straight alpha, rows top-down
};

// The whole file; empty when a picture's size or pixels are out of order.
std::vector<std::uint8_t> icoFile(const std::vector<IconPicture>& pictures);

}  // namespace rcgen
