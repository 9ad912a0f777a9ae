// Loaders whose memory cannot be had refuse the entry instead of throwing:
// the picture decoders and the mesh reader, each with the one buffer that it
// sizes from its entry made to fail, and each reading the entry again once
// the memory is there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "resources/failing_allocation.h"
#include "resources/jpeg_decoder.h"
#include "resources/jpeg_pictures.h"
#include "resources/mesh_file.h"
#include "resources/scoped_data_archive.h"
#include "resources/tga_decoder.h"

namespace {

// Odd sizes, so that only the buffer meant has them.
constexpr int kWidth = 61;
constexpr int kHeight = 67;
constexpr std::uint32_t kVertices = 4001;

std::string text(const rar::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string rawTga() {
  std::string tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, kWidth, 0, kHeight, 0, 32, 0};
  return tga + std::string(kWidth * kHeight * 4, '\x01');
}

std::string meshOfVertices() {
  std::string mesh(12 + kVertices * 12, '\0');
  mesh[0] = static_cast<char>(kVertices & 0xFF);
  mesh[1] = static_cast<char>(kVertices >> 8);
  return mesh;
}

TEST(AllocationFailure, RefusesTheEntry) {
  archive_test::ScopedDataArchive archive({
      {"textures\\square.tga", rawTga()},
      {"textures\\noise.jpg", text(jpeg_test::compress(jpeg_test::noise(kWidth, kHeight)))},
      {"meshes\\large.dat", meshOfVertices()},
  });
  struct Case {
    const char* name;
    std::size_t failingBytes;
    std::function<bool()> load;  // true when the entry was read whole
  };
  const std::vector<Case> cases = {
      {"tga pixels", kWidth * kHeight * 4,
       [] {
         TgaImage image;
         return decodeTga("textures\\square.tga", image) && image.pixels.size() == kWidth * kHeight * 4;
       }},
      {"jpeg pixels", kWidth * kHeight * 3,
       [] {
         DecodedImage image;
         return decodeJpeg("textures\\noise.jpg", image) && image.pixels.size() == kWidth * kHeight * 3;
       }},
      {"mesh positions", kVertices * 3 * sizeof(float),
       [] {
         MeshArrays mesh;
         return readMeshArrays("meshes\\large.dat", mesh) && mesh.vertexCount == kVertices;
       }},
  };
  for (const Case& c : cases) {
    bool loaded = true;
    {
      allocation_test::ScopedFailingAllocation failing(c.failingBytes);
      loaded = c.load();
    }
    EXPECT_FALSE(loaded) << c.name;
    EXPECT_TRUE(c.load()) << c.name;
  }
}

}  // namespace
