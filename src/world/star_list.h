// The star list entry of the data archive ("stars.dat", written at build
// time by tools/starlist from a star catalogue). Little-endian:
//
//   "VSTL", then the star count (32-bit unsigned);
//   per star, 10 bytes: the direction in the world frame as x, y, z times
//     32767, the visual magnitude times 100 and the colour index B-V times
//     100, five signed 16-bit integers.
//
// The entry is untrusted: a list is taken only when its count matches the
// bytes that follow, so it never asks for more memory than the entry holds.
#pragma once

#include <cstddef>
#include <vector>

#include "math/vector3.h"

struct CataloguedStar {
  Vector3 direction;  // unit vector, world frame
  float magnitude = 0.0f;
  float colourIndex = 0.0f;  // B-V
};

// The stars of the entry's bytes; false, with `stars` empty, when the bytes
// are not a star list.
bool parseStarList(const unsigned char* data, std::size_t size, std::vector<CataloguedStar>& stars);
