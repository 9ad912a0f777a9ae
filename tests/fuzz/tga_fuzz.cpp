// Any bytes as a TGA picture of the archive; a decoded picture holds exactly
// width × height pixels of its decoded depth.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "resources/tga_decoder.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeDataArchive("p.tga", data, size);
  TgaImage image;
  if (decodeTga("p.tga", image)) {
    const std::size_t expected = std::size_t{image.width} * image.height * (image.depth / 8);
    if (image.pixels.size() != expected) __builtin_trap();
  }
  return 0;
}
