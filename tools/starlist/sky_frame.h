// Where the directions of the sky lie in the frame of the world files. The
// orbits of the world files turn in the x-z plane, counter-clockwise seen
// from -y (a sphere's orbit turns it by minus its angle about +y), so that
// plane is the ecliptic and its north is -y; +x is taken as the March
// equinox (ecliptic longitude 0) and +z as ecliptic longitude 90 degrees.
#pragma once

#include "vec3.h"

namespace starlist {

// Obliquity of the ecliptic at J2000, degrees.
constexpr double kObliquityDegrees = 23.4392911;

// The unit vector of right ascension and declination (degrees), equatorial.
datagen::Vec3 equatorialDirection(double rightAscension, double declination);

// An equatorial (J2000) direction in the world frame.
datagen::Vec3 equatorialToWorld(datagen::Vec3 equatorial);

}  // namespace starlist
