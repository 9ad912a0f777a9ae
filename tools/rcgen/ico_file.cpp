// Writing icon files.
#include "ico_file.h"

#include <png.h>

#include "little_endian.h"

namespace rcgen {
namespace {

// Pictures at least this size are stored as PNG. icoFile rejects sizes over 256, so only 256 takes
// that path.
constexpr int kPngFromSize = 256;

// The DIB of an icon: a BITMAPINFOHEADER of twice the height (colour and
// mask), BGRA rows bottom-up, then the AND mask (1: transparent), rows
// bottom-up and padded to four bytes.
std::vector<std::uint8_t> iconDib(const IconPicture& picture) {
  const auto size = static_cast<std::uint32_t>(picture.size);
  // The mask has one bit per pixel, with rows padded to 32 bits: size 24 needs 3 bytes, and ((24 +
  // 31) / 32) * 4 = 4.
  const std::uint32_t maskRow = ((size + 31) / 32) * 4;
  std::vector<std::uint8_t> out;
  put32(out, 40);
  put32(out, size);
  // The height counts the colour rows and the mask rows together.
  put32(out, size * 2);
  put16(out, 1);
  put16(out, 32);
  put32(out, 0);  // BI_RGB
  put32(out, size * size * 4 + maskRow * size);
  // The resolution and colour-count fields are all zero.
  for (int i = 0; i < 4; ++i) put32(out, 0);
  // The unsigned loop runs y from size - 1 down to 0, writing rows bottom-up and turning RGBA into
  // BGRA.
  for (std::uint32_t y = size; y-- > 0;)
    for (std::uint32_t x = 0; x < size; ++x) {
      const std::uint8_t* p = &picture.rgba[(y * size + x) * 4];
      out.insert(out.end(), {p[2], p[1], p[0], p[3]});
    }
  for (std::uint32_t y = size; y-- > 0;) {
    std::vector<std::uint8_t> row(maskRow, 0);
    for (std::uint32_t x = 0; x < size; ++x)
      if (picture.rgba[(y * size + x) * 4 + 3] == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// libpng calls this for every block it writes, appending the block to the vector passed to
// png_set_write_fn.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

std::vector<std::uint8_t> iconPng(const IconPicture& picture) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng jumps back here on an error, and the empty result makes icoFile fail. A failed create
  // also lands here, with a null info.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendToVector, nullptr);
  const auto size = static_cast<png_uint_32>(picture.size);
  png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (png_uint_32 y = 0; y < size; ++y)
    png_write_row(png, const_cast<png_bytep>(&picture.rgba[std::size_t(y) * size * 4]));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::vector<std::uint8_t> icoFile(const std::vector<IconPicture>& pictures) {
  std::vector<std::vector<std::uint8_t>> images;
  for (const IconPicture& picture : pictures) {
    if (picture.size < 1 || picture.size > 256 ||
        picture.rgba.size() != std::size_t(picture.size) * std::size_t(picture.size) * 4)
      return {};
    images.push_back(picture.size >= kPngFromSize ? iconPng(picture) : iconDib(picture));
    // One image that could not be encoded empties the whole file.
    if (images.back().empty()) return {};
  }

  std::vector<std::uint8_t> out;
  put16(out, 0);
  put16(out, 1);  // an icon, not a cursor
  put16(out, static_cast<std::uint32_t>(pictures.size()));
  // Images start after the 6-byte header and one 16-byte entry per picture, in the same order: for
  // six pictures, the first starts at 6 + 96 = 102.
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Width and height are single bytes, so 256 is written as 0.
    const auto side = static_cast<std::uint8_t>(pictures[i].size == 256 ? 0 : pictures[i].size);
    out.insert(out.end(), {side, side, 0, 0});  // 0 stands for 256; no palette
    put16(out, 1);   // planes
    put16(out, 32);  // bits per pixel
    put32(out, static_cast<std::uint32_t>(images[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace rcgen
