// JPEG decoding through libjpeg from an in-memory entry, with an error
// manager that keeps every message to itself and turns fatal errors into a
// jump back to the decoder, which then gives up cleanly.
#include "resources/jpeg_decoder.h"

#include <csetjmp>
#include <cstdio>
#include <new>
#include <string>

#include <jpeglib.h>

#include "platform/platform.h"
#include "resources/archive_file.h"

namespace {

constexpr int kRgbComponents = 3;

struct SilentErrorManager {
  jpeg_error_mgr base;  // first, so libjpeg's pointer is also ours
  std::jmp_buf escape;
};

// Messages are formatted as libjpeg expects and then dropped.
void discardMessage(j_common_ptr info) {
  char text[JMSG_LENGTH_MAX];
  info->err->format_message(info, text);
}

[[noreturn]] void escapeFatalError(j_common_ptr info) {
  discardMessage(info);
  std::longjmp(reinterpret_cast<SilentErrorManager*>(info->err)->escape, 1);
}

// libjpeg calls this many times per scan while it reads the data; a picture
// past its scan limit ends as a fatal error does.
void stopAfterScanLimit(j_common_ptr info) {
  if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans) info->err->error_exit(info);
}

// Grey scanlines were read into the start of their RGB rows; widen each row
// in place from its end, so no grey value is overwritten before it is used.
void expandGreyRows(DecodedImage& image) {
  for (std::int32_t row = 0; row < image.height; ++row) {
    std::uint8_t* line = image.pixels.data() + static_cast<std::size_t>(row) * image.rowBytes;
    for (std::int32_t x = image.width - 1; x >= 0; --x) {
      const std::uint8_t grey = line[x];
      line[x * 3] = line[x * 3 + 1] = line[x * 3 + 2] = grey;
    }
  }
}

// A picture no real entry of this size could hold.
bool claimsTooMuch(const jpeg_decompress_struct& info, std::size_t entrySize) {
  const std::uint64_t pixels = std::uint64_t{info.image_width} * info.image_height;
  return info.image_width > kMaxJpegSide || info.image_height > kMaxJpegSide ||
         pixels > std::uint64_t{entrySize} * kMaxJpegPixelsPerEntryByte;
}

unsigned jpegScaleDenominator(std::uint32_t width, std::uint32_t height, int sideLimit) {
  const std::uint32_t longest = width > height ? width : height;
  unsigned denominator = 1;
  while (sideLimit > 0 && denominator < 8 && longest / denominator > static_cast<std::uint32_t>(sideLimit))
    denominator *= 2;
  return denominator;
}

// The zeroed pixel buffer and the table of its rows, scanline k at buffer row
// height - 1 - k. False when the memory cannot be had.
bool allocateRows(DecodedImage& image, std::vector<JSAMPROW>& rowTable) {
  try {
    image.pixels.assign(static_cast<std::size_t>(image.rowBytes) * image.height, 0);
    rowTable.resize(image.height);
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (std::int32_t k = 0; k < image.height; ++k) {
    rowTable[k] = image.pixels.data() + static_cast<std::size_t>(image.height - 1 - k) * image.rowBytes;
  }
  return true;
}

// The decode proper. Everything that must survive a jump back lives outside
// this frame (the image and the row table belong to the caller), so the jump
// skips no destructor and leaves no local in doubt.
bool decodeWithEscape(const std::uint8_t* data, std::size_t size, int sideLimit, DecodedImage& image,
                      std::vector<JSAMPROW>& rowTable, bool& grey) {
  jpeg_decompress_struct info;
  SilentErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = escapeFatalError;
  errors.base.output_message = discardMessage;
  if (setjmp(errors.escape)) {
    jpeg_destroy_decompress(&info);
    return false;
  }

  jpeg_create_decompress(&info);
  jpeg_progress_mgr scanLimit{};
  scanLimit.progress_monitor = stopAfterScanLimit;
  info.progress = &scanLimit;
  // Beyond this libjpeg would need a backing store, which it lacks: a fatal error.
  info.mem->max_memory_to_use = kMaxJpegDecoderMemory;
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  grey = info.out_color_space == JCS_GRAYSCALE;
  const bool colour = info.out_color_space == JCS_RGB;
  if ((!grey && !colour) || claimsTooMuch(info, size)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // A picture larger than the screen needs is decoded smaller straight away:
  // libjpeg scales by 1/2, 1/4 or 1/8 in its transform, far cheaper than
  // decoding it whole and shrinking it afterwards.
  info.scale_num = 1;
  info.scale_denom = jpegScaleDenominator(info.image_width, info.image_height, sideLimit);
  jpeg_start_decompress(&info);

  image.width = static_cast<std::int32_t>(info.output_width);
  image.height = static_cast<std::int32_t>(info.output_height);
  image.rowBytes = image.width * kRgbComponents;
  if (!allocateRows(image, rowTable)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    const JDIMENSION done = info.output_scanline;
    // The memory source never suspends; a call that yields nothing would loop.
    if (jpeg_read_scanlines(&info, rowTable.data() + done, info.output_height - done) == 0) break;
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// Decodes a whole JPEG held in memory.
bool decodeJpegData(const std::uint8_t* data, std::size_t size, int sideLimit, DecodedImage& image) {
  image = DecodedImage{};
  std::vector<JSAMPROW> rowTable;
  bool grey = false;
  if (!decodeWithEscape(data, size, sideLimit, image, rowTable, grey)) {
    image = DecodedImage{};
    return false;
  }
  if (grey) expandGreyRows(image);
  return true;
}

}  // namespace

bool decodeJpeg(const char* path, DecodedImage& image, int sideLimit) {
  ArchiveFile entry;
  if (!entry.open(path)) {
    image = DecodedImage{};
    platform::messageBox(std::string("ARCH:Can't load JPG file: ") + path, "Error");
    return false;
  }
  return decodeJpegData(entry.data(), entry.size(), sideLimit, image);
}
