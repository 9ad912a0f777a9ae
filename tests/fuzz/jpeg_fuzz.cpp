// Any bytes as a JPEG picture of the archive; a decoded picture holds
// exactly its rows of three bytes per pixel.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "resources/jpeg_decoder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeDataArchive("p.jpg", data, size);
  DecodedImage image;
  if (decodeJpeg("p.jpg", image)) {
    if (image.rowBytes != image.width * 3 || image.width <= 0 || image.height <= 0) __builtin_trap();
    if (image.pixels.size() != static_cast<std::size_t>(image.rowBytes) * image.height) __builtin_trap();
  }
  return 0;
}
