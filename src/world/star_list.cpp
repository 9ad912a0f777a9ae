// Reading the star list entry.
#include "world/star_list.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kHeaderBytes = 8;
// Each record holds five signed 16-bit fields: x, y, z, magnitude and colour index.
constexpr std::size_t kRecordBytes = 10;

float readScaled(const unsigned char* p, float scale) {
  // Bytes are read little-endian and taken as signed: 0x9C then 0xFF give -100, which is -1.0 at
  // scale 0.01.
  const auto bits = static_cast<std::uint16_t>(p[0] | p[1] << 8);
  return static_cast<float>(static_cast<std::int16_t>(bits)) * scale;
}

}  // namespace

bool parseStarList(const unsigned char* data, std::size_t size, std::vector<CataloguedStar>& stars) {
  // The list is cleared first, so every false return leaves it empty.
  stars.clear();
  if (data == nullptr || size < kHeaderBytes || std::memcmp(data, "VSTL", 4) != 0) return false;
  const std::uint32_t count = std::uint32_t(data[4]) | std::uint32_t(data[5]) << 8 | std::uint32_t(data[6]) << 16 |
                              std::uint32_t(data[7]) << 24;
  // The count must match the record bytes exactly: 28 bytes hold two records after the header, so
  // only a count of 2 passes.
  if ((size - kHeaderBytes) / kRecordBytes != count || (size - kHeaderBytes) % kRecordBytes != 0) return false;
  stars.reserve(count);
  for (const unsigned char* p = data + kHeaderBytes; p < data + size; p += kRecordBytes) {
    CataloguedStar star;
    const Vector3 d(readScaled(p, 1.0f), readScaled(p + 2, 1.0f), readScaled(p + 4, 1.0f));
    // Skipped records leave fewer stars than the header's count.
    if (d.length() == 0.0f) continue;  // no direction: nothing to draw
    star.direction = normalize(d);
    star.magnitude = readScaled(p + 6, 0.01f);
    star.colourIndex = readScaled(p + 8, 0.01f);
    stars.push_back(star);
  }
  return true;
}
