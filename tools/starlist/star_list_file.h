// The star list entry of the data archive, "stars.dat", read by the saver's
// star field (src/world/star_list.h). Little-endian:
//
//   "VSTL", then the star count (32-bit unsigned);
//   per star, 10 bytes: the direction in the world frame (sky_frame.h) as
//     x, y, z times 32767, the visual magnitude times 100 and the colour
//     index B-V times 100, five signed 16-bit integers.
//
// Stars come brightest first.
#pragma once

#include <cstdint>
#include <vector>

#include "catalogue_reader.h"

namespace starlist {

// The stars no fainter than `faintest`, turned into the world frame,
// brightest first, as the bytes of the entry.
std::vector<std::uint8_t> encodeStarList(std::vector<CatalogueStar> stars, double faintest);

}  // namespace starlist
