// The geodesic zones of the star catalogue.
#include "catalogue_zones.h"

#include <array>
#include <cmath>

namespace starlist {

using datagen::Vec3;

namespace {

using Triangle = std::array<Vec3, 3>;

const double kGoldenRatio = (1 + std::sqrt(5.0)) / 2;

// The icosahedron's corners: (0, +-g, +-1), (+-g, +-1, 0), (+-1, 0, +-g),
// the signs running + then - for the first, then the second of each.
std::array<Vec3, 12> icosahedronCorners() {
  std::array<Vec3, 12> corners;
  int i = 0;
  for (double a : {1.0, -1.0}) {
    for (double b : {1.0, -1.0}) {
      corners[i++] = datagen::normalize({0, a * kGoldenRatio, b});
      corners[i++] = datagen::normalize({a * kGoldenRatio, b, 0});
      corners[i++] = datagen::normalize({b, 0, a * kGoldenRatio});
    }
  }
  return corners;
}

// The level 0 zones as corners of icosahedronCorners, in catalogue order.
constexpr int kFaces[20][3] = {{1, 4, 8},  {4, 1, 2},  {4, 2, 6},  {2, 5, 6},  {4, 9, 8},  {6, 9, 4},  {9, 6, 10},
                               {6, 5, 10}, {11, 8, 9}, {9, 10, 11}, {10, 7, 11}, {7, 10, 5}, {8, 11, 3}, {7, 3, 11},
                               {0, 3, 7},  {7, 5, 0},  {3, 1, 8},  {3, 0, 1},  {0, 2, 1},  {5, 2, 0}};

// Tangent-plane distance from a face centre of the icosahedron to its
// corners (tan 37.38 degrees), the offset unit of level 0.
const double kLevelZeroScale = 2 / (kGoldenRatio * kGoldenRatio);

Vec3 midpoint(Vec3 a, Vec3 b) { return datagen::normalize(a + b); }

}  // namespace

std::vector<Zone> zonesOfLevel(int level) {
  const std::array<Vec3, 12> corners = icosahedronCorners();
  std::vector<Triangle> triangles;
  for (const auto& face : kFaces) triangles.push_back({corners[face[0]], corners[face[1]], corners[face[2]]});
  for (int l = 0; l < level; ++l) {
    std::vector<Triangle> finer;
    finer.reserve(triangles.size() * 4);
    for (const Triangle& t : triangles) {
      const Vec3 ab = midpoint(t[0], t[1]), bc = midpoint(t[1], t[2]), ca = midpoint(t[2], t[0]);
      finer.push_back({t[0], ab, ca});
      finer.push_back({t[1], bc, ab});
      finer.push_back({t[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    triangles.swap(finer);
  }
  std::vector<Zone> zones;
  zones.reserve(triangles.size());
  for (const Triangle& t : triangles) {
    Zone zone;
    zone.centre = datagen::normalize(t[0] + t[1] + t[2]);
    zone.east = datagen::normalize(datagen::cross({0, 0, 1}, zone.centre));
    zone.north = datagen::cross(zone.centre, zone.east);
    zones.push_back(zone);
  }
  return zones;
}

Vec3 placeInZone(const Zone& zone, int level, std::int32_t x0, std::int32_t x1) {
  const double unit = std::ldexp(kLevelZeroScale, -level - 31);
  return datagen::normalize(zone.centre + zone.east * (x0 * unit) + zone.north * (x1 * unit));
}

}  // namespace starlist
