// The zones of the star catalogue: the sky divided into the triangles of a
// geodesic sphere. Level 0 is an icosahedron (20 zones); each further level
// splits every triangle into four, its three corner triangles in the order
// of its corners and then the middle one, with the new corners pushed out
// onto the unit sphere. A record places its star by offsets from the centre
// of its zone, along the zone's local east and north.
//
// The corner order of the icosahedron's faces below is the catalogue's own:
// it was found by matching the zones of the level 0 and level 1 files to the
// J2000 positions that the double-star designations of the same package
// give, and it places every star of those files within a few arc minutes of
// its designation.
#pragma once

#include <cstdint>
#include <vector>

#include "vec3.h"

namespace starlist {

struct Zone {
  datagen::Vec3 centre;  // unit vector, equatorial
  datagen::Vec3 east;    // unit, perpendicular to the centre and the pole
  datagen::Vec3 north;   // unit, centre x east
};

// The zones of a level, in the catalogue's order (20 x 4^level of them).
std::vector<Zone> zonesOfLevel(int level);

// The equatorial direction of a record's offsets (x0, x1) in its zone: the
// offsets are tangent-plane coordinates in units of 2^-31 of the largest
// centre-to-corner distance of the level's triangles.
datagen::Vec3 placeInZone(const Zone& zone, int level, std::int32_t x0, std::int32_t x1);

}  // namespace starlist
