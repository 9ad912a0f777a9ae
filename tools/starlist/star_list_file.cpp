// Writing the star list entry.
#include "star_list_file.h"

#include <algorithm>
#include <cmath>

#include "sky_frame.h"

namespace starlist {

namespace {

// Little-endian, lowest byte first.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void putI16(std::vector<std::uint8_t>& out, double value) {
  // Clamping to ±32767 keeps the value inside int16 before the cast, so -32768 is never written.
  // lround rounds halves away from zero, so -16383.5 becomes -16384.
  const long rounded = std::lround(std::clamp(value, -32767.0, 32767.0));
  const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(rounded));
  out.push_back(static_cast<std::uint8_t>(bits));
  out.push_back(static_cast<std::uint8_t>(bits >> 8));
}

}  // namespace

std::vector<std::uint8_t> encodeStarList(std::vector<CatalogueStar> stars, double faintest) {
  stars.erase(std::remove_if(stars.begin(), stars.end(),
                             [faintest](const CatalogueStar& s) { return !(s.magnitude <= faintest); }),
              stars.end());
  // Equal magnitudes are ordered by Hipparcos number, so the order of the catalogue files matters
  // only when both values match.
  std::stable_sort(stars.begin(), stars.end(), [](const CatalogueStar& a, const CatalogueStar& b) {
    return a.magnitude < b.magnitude || (a.magnitude == b.magnitude && a.hipparcos < b.hipparcos);
  });
  std::vector<std::uint8_t> out{'V', 'S', 'T', 'L'};
  putU32(out, static_cast<std::uint32_t>(stars.size()));
  for (const CatalogueStar& star : stars) {
    const datagen::Vec3 d = equatorialToWorld(star.direction);
    putI16(out, d.x * 32767);
    putI16(out, d.y * 32767);
    putI16(out, d.z * 32767);
    // For example, magnitude 6.5 is written as 650 and B-V -0.29 as -29.
    putI16(out, star.magnitude * 100);
    putI16(out, star.colourIndex * 100);
  }
  return out;
}

}  // namespace starlist
