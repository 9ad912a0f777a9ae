// Any bytes as a texture list ("texture.txt", with the pictures it names as
// further entries "textures\NAME"): every picture decoded and uploaded, and
// found again by its path.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "resources/texture.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  fuzz::startHeadlessGl();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GlInputScope gl;
  fuzz::writeDataArchive(fuzz::splitEntries(data, size, "texture.txt"));
  TextureSet set;
  loadTextureSet(set, "texture.txt", false);
  for (std::size_t i = 0; i < set.size(); ++i)
    if (set[i].path[0] != '\0' && set.find(set[i].path) == nullptr) __builtin_trap();
  return 0;
}
