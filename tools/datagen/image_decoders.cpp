// Decodes JPEG, PNG and our own TGA files into pictures.
#include "image_decoders.h"

#include <csetjmp>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace datagen {

namespace {

constexpr int kLargestSide = 8192;

bool endsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool sizeFits(int width, int height) {
  return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

// Fills the picture from 8-bit samples, `channels` per pixel, top row first.
void fromBytes(const std::vector<std::uint8_t>& samples, int width, int height, int channels, Picture& picture) {
  picture = Picture(width, height);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint8_t* s = &samples[i * channels];
    Colour& c = picture.pixels[i];
    c.r = s[0] / 255.0f;
    c.g = s[channels >= 3 ? 1 : 0] / 255.0f;
    c.b = s[channels >= 3 ? 2 : 0] / 255.0f;
    c.a = channels == 4 ? s[3] / 255.0f : 1.0f;
  }
}

struct JpegErrors {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void jumpOnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
void ignoreJpegMessage(j_common_ptr) {}

// Nothing with a destructor lives in this frame, so the error jump is safe.
bool decompressJpeg(std::FILE* file, std::vector<std::uint8_t>* samples, int* width, int* height) {
  jpeg_decompress_struct info;
  JpegErrors errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = jumpOnJpegError;
  errors.base.output_message = ignoreJpegMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  *width = static_cast<int>(info.output_width);
  *height = static_cast<int>(info.output_height);
  if (!sizeFits(*width, *height) || info.output_components != 3) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  samples->assign(static_cast<std::size_t>(*width) * *height * 3, 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = samples->data() + static_cast<std::size_t>(info.output_scanline) * *width * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool decodeJpeg(std::FILE* file, Picture& picture) {
  std::vector<std::uint8_t> samples;
  int width = 0, height = 0;
  if (!decompressJpeg(file, &samples, &width, &height)) return false;
  fromBytes(samples, width, height, 3, picture);
  return true;
}

// libpng reports errors by longjmp to the setjmp in its own jump buffer;
// again nothing with a destructor lives in this frame.
bool readPng(std::FILE* file, std::vector<std::uint8_t>* samples, int* width, int* height) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  *width = static_cast<int>(png_get_image_width(png, info));
  *height = static_cast<int>(png_get_image_height(png, info));
  if (!sizeFits(*width, *height)) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // Whatever the file holds becomes 8-bit R, G, B, A.
  png_set_strip_16(png);
  png_set_packing(png);
  png_set_palette_to_rgb(png);
  png_set_expand_gray_1_2_4_to_8(png);
  png_set_tRNS_to_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(*width) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  samples->assign(static_cast<std::size_t>(*width) * *height * 4, 0);
  std::vector<png_bytep> rows(static_cast<std::size_t>(*height));
  for (int y = 0; y < *height; ++y) rows[y] = samples->data() + static_cast<std::size_t>(y) * *width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

bool decodePng(std::FILE* file, Picture& picture) {
  std::vector<std::uint8_t> samples;
  int width = 0, height = 0;
  if (!readPng(file, &samples, &width, &height)) return false;
  fromBytes(samples, width, height, 4, picture);
  return true;
}

// The TGA layout of encodeTga: type 2, 32 bits, B, G, R, A, bottom row first.
bool decodeTga(const std::string& path, Picture& picture) {
  std::ifstream stream(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  if (bytes.size() < 18 || bytes[1] != 0 || bytes[2] != 2 || bytes[16] != 32) return false;
  std::size_t start = 18 + bytes[0];
  int width = bytes[12] | bytes[13] << 8, height = bytes[14] | bytes[15] << 8;
  if (!sizeFits(width, height) || bytes.size() < start + static_cast<std::size_t>(width) * height * 4) return false;
  std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* row = &bytes[start + static_cast<std::size_t>(height - 1 - y) * width * 4];
    for (int x = 0; x < width; ++x) {
      std::uint8_t* s = &samples[(static_cast<std::size_t>(y) * width + x) * 4];
      s[0] = row[x * 4 + 2];
      s[1] = row[x * 4 + 1];
      s[2] = row[x * 4];
      s[3] = row[x * 4 + 3];
    }
  }
  fromBytes(samples, width, height, 4, picture);
  return true;
}

}  // namespace

bool decodePictureFile(const std::string& path, Picture& picture, std::string& error) {
  bool decoded = false;
  if (endsWith(path, ".tga")) {
    decoded = decodeTga(path, picture);
  } else if (endsWith(path, ".jpg") || endsWith(path, ".png")) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
      error = path + ": cannot be opened";
      return false;
    }
    decoded = endsWith(path, ".png") ? decodePng(file, picture) : decodeJpeg(file, picture);
    std::fclose(file);
  } else {
    error = path + ": not a .jpg, .png or .tga file";
    return false;
  }
  if (!decoded) error = path + ": cannot be decoded";
  return decoded;
}

}  // namespace datagen
