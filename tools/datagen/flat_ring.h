// A flat, two-sided ring: the carrier of the ring pictures
// (textures\ring.tga, textures\uranusring.tga).
#pragma once

#include "mesh.h"

namespace datagen {

// The band between the radii `inner` (0 < inner < 1) and 1 about the origin
// in the plane z = 0, cut into `segments` quads around. A ring picture is a
// strip that depends on the radius alone (paint_ring.cpp), so the texture
// coordinate u is the distance from the centre and v is 0.5 everywhere. It
// is drawn from both sides whatever the face culling: half the triangles face
// +z and half face -z, each with its own normals. Under the default sphere
// tilt it lies in the orbital plane, front side up; scaled by the ring
// picture's outer radius it carries the rings around the planet.
Mesh buildFlatRing(int segments, double inner);

}  // namespace datagen
