// JPEG pictures made in the test with libjpeg's compressor, and pictures
// whose frame header claims another size than their data holds.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "rar_writer.h"

namespace jpeg_test {

using rar::Bytes;

struct Picture {
  int width;
  int height;
  int components;
  J_COLOR_SPACE space;
  std::vector<std::uint8_t> topDown;  // rows from the top, width × components bytes each
};

enum class Coding { Sequential, Progressive };

inline Bytes compress(const Picture& picture, Coding coding = Coding::Sequential, int quality = 100) {
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = picture.width;
  info.image_height = picture.height;
  info.input_components = picture.components;
  info.in_color_space = picture.space;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  if (coding == Coding::Progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(&picture.topDown[info.next_scanline * picture.width * picture.components]);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  Bytes bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// A picture of one colour.
inline Picture flat(int width, int height, std::vector<std::uint8_t> colour, J_COLOR_SPACE space = JCS_RGB) {
  Picture picture{width, height, static_cast<int>(colour.size()), space, {}};
  for (int i = 0; i < width * height; ++i) picture.topDown.insert(picture.topDown.end(), colour.begin(), colour.end());
  return picture;
}

// Colour noise, which compresses poorly: many bytes per pixel.
inline Picture noise(int width, int height) {
  Picture picture{width, height, 3, JCS_RGB, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 3)};
  std::uint32_t seed = 12345;
  for (auto& byte : picture.topDown) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<std::uint8_t>(seed >> 16);
  }
  return picture;
}

// The same bytes with the frame header (baseline or progressive) claiming
// width × height; the scan data stays that of the real picture.
inline Bytes claimingSize(Bytes jpeg, int width, int height) {
  for (std::size_t i = 0; i + 9 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && (jpeg[i + 1] == 0xC0 || jpeg[i + 1] == 0xC2)) {
      jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
      jpeg[i + 6] = static_cast<std::uint8_t>(height & 0xFF);
      jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
      jpeg[i + 8] = static_cast<std::uint8_t>(width & 0xFF);
      break;
    }
  }
  return jpeg;
}

}  // namespace jpeg_test
