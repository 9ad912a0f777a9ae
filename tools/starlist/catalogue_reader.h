// Reading a star catalogue file of the stellarium-data package
// (stars/default/stars_L_0vM_N.cat, the Hipparcos-based files of record
// type 0). Everything is little-endian:
//
//   header, 32 bytes: magic 0x835f040a, record type (0), major version (0),
//     minor version, level, magnitude minimum (milli-magnitudes), magnitude
//     range (milli-magnitudes), magnitude steps: eight 32-bit integers;
//   one 32-bit star count for each of the level's zones (catalogue_zones.h);
//   the records, 28 bytes each, zone after zone: Hipparcos number (24 bits)
//     and component (8 bits); x0, x1: offsets in the zone (32-bit); colour
//     index B-V (8 bits); magnitude (8 bits); spectral type (16 bits);
//     proper motion along x0 and x1 and parallax (three 32-bit integers).
//
// A magnitude byte m stands for (minimum + m x range / steps) / 1000. A
// colour byte c stands for B-V = c / 32 - 0.5 (steps of 1/32 from -0.5: read
// off stars of known B-V, such as Vega 0.00, Capella 0.80 and Antares 1.83).
// The file is untrusted input: a header that does not fit, zone counts that
// do not add up to the records present, or a cut-off file are refused.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vec3.h"

namespace starlist {

struct CatalogueStar {
  std::uint32_t hipparcos = 0;
  datagen::Vec3 direction;  // unit vector, equatorial J2000
  double magnitude = 0;     // visual
  double colourIndex = 0;   // B-V
};

// The stars of one catalogue file's bytes; false with a message when the
// bytes are not such a file.
bool readCatalogue(const std::vector<std::uint8_t>& bytes, std::vector<CatalogueStar>& stars, std::string& error);

}  // namespace starlist
