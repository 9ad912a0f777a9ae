// From equatorial coordinates into the world frame.
#include "sky_frame.h"

#include <cmath>

namespace starlist {

namespace {
constexpr double kDegree = 3.14159265358979323846 / 180;
}

datagen::Vec3 equatorialDirection(double rightAscension, double declination) {
  const double ra = rightAscension * kDegree, dec = declination * kDegree;
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

datagen::Vec3 equatorialToWorld(datagen::Vec3 e) {
  const double c = std::cos(kObliquityDegrees * kDegree), s = std::sin(kObliquityDegrees * kDegree);
  // Ecliptic coordinates: x to the equinox, z to the ecliptic north.
  const datagen::Vec3 ecliptic{e.x, c * e.y + s * e.z, -s * e.y + c * e.z};
  return {ecliptic.x, -ecliptic.z, ecliptic.y};
}

}  // namespace starlist
