// The star list: the frame its directions are turned into, the magnitude
// cut and the order, and the list made from the real catalogue files of
// stellarium-data, as the build makes stars.dat (its famous stars where
// the sky has them).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue_reader.h"
#include "sky_frame.h"
#include "star_list_file.h"

namespace {

using datagen::Vec3;

constexpr double kDegree = 3.14159265358979323846 / 180;
const char* const kCatalogueDir = "/usr/share/stellarium/stars/default/";

struct ListedStar {
  Vec3 direction;
  double magnitude, colourIndex;
};

// The entry's stars, decoded as its layout says.
std::vector<ListedStar> decode(const std::vector<std::uint8_t>& bytes) {
  auto i16 = [&](std::size_t at) { return static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8); };
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VSTL");
  const std::uint32_t count = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::uint32_t(bytes[7]) << 24;
  EXPECT_EQ(bytes.size(), 8 + 10 * std::size_t(count));
  std::vector<ListedStar> stars;
  for (std::size_t at = 8; at + 10 <= bytes.size(); at += 10) {
    stars.push_back({{i16(at) / 32767.0, i16(at + 2) / 32767.0, i16(at + 4) / 32767.0}, i16(at + 6) / 100.0,
                     i16(at + 8) / 100.0});
  }
  return stars;
}

// Ecliptic longitude and latitude (degrees) of a world direction: the
// ecliptic north is -y, longitude 0 is +x and 90 is +z.
double eclipticLatitude(Vec3 d) { return std::asin(-d.y / datagen::length(d)) / kDegree; }
double eclipticLongitude(Vec3 d) {
  const double l = std::atan2(d.z, d.x) / kDegree;
  return l < 0 ? l + 360 : l;
}

TEST(SkyFrame, PutsTheEquinoxAtXAndTheCelestialPoleAboveTheEcliptic) {
  const Vec3 equinox = starlist::equatorialToWorld(starlist::equatorialDirection(0, 0));
  EXPECT_NEAR(equinox.x, 1, 1e-12);
  EXPECT_NEAR(equinox.y, 0, 1e-12);
  EXPECT_NEAR(equinox.z, 0, 1e-12);
  const Vec3 pole = starlist::equatorialToWorld(starlist::equatorialDirection(0, 90));
  EXPECT_NEAR(eclipticLatitude(pole), 90 - starlist::kObliquityDegrees, 1e-9);
  EXPECT_NEAR(eclipticLongitude(pole), 90, 1e-9);
  // The June solstice point (RA 6 h) is ecliptic longitude 90 on the ecliptic.
  const Vec3 solstice = starlist::equatorialToWorld(starlist::equatorialDirection(90, starlist::kObliquityDegrees));
  EXPECT_NEAR(eclipticLatitude(solstice), 0, 1e-9);
  EXPECT_NEAR(eclipticLongitude(solstice), 90, 1e-9);
}

TEST(StarListFile, KeepsTheStarsToTheLimitBrightestFirst) {
  std::vector<starlist::CatalogueStar> stars = {
      {1, {1, 0, 0}, 5.0, 0.5}, {2, {0, 1, 0}, 7.0, 0.1}, {3, {0, 0, 1}, -1.0, -0.2}, {4, {1, 0, 0}, 6.5, 1.9}};
  const std::vector<ListedStar> listed = decode(starlist::encodeStarList(stars, 6.5));
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_DOUBLE_EQ(listed[0].magnitude, -1.0);
  EXPECT_DOUBLE_EQ(listed[0].colourIndex, -0.2);
  EXPECT_DOUBLE_EQ(listed[1].magnitude, 5.0);
  EXPECT_DOUBLE_EQ(listed[2].magnitude, 6.5);
  // The celestial pole (0, 0, 1) lies 66.56 degrees above the ecliptic.
  EXPECT_NEAR(eclipticLatitude(listed[0].direction), 90 - starlist::kObliquityDegrees, 0.01);
}

std::vector<starlist::CatalogueStar> realCatalogue(const char* name) {
  std::ifstream in(std::string(kCatalogueDir) + name, std::ios::binary);
  EXPECT_TRUE(in) << name << " is missing: scripts/deps installs stellarium-data";
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<starlist::CatalogueStar> stars;
  std::string error;
  EXPECT_TRUE(starlist::readCatalogue(bytes, stars, error)) << name << ": " << error;
  return stars;
}

TEST(StarListFromTheCatalogue, HoldsTheNakedEyeSkyWithSiriusBrightest) {
  std::vector<starlist::CatalogueStar> all = realCatalogue("stars_0_0v0_8.cat");
  const std::vector<starlist::CatalogueStar> fainter = realCatalogue("stars_1_0v0_8.cat");
  all.insert(all.end(), fainter.begin(), fainter.end());
  const std::vector<ListedStar> listed = decode(starlist::encodeStarList(all, 6.5));
  // About 9000 stars are brighter than magnitude 6.5.
  EXPECT_GT(listed.size(), 8000u);
  EXPECT_LT(listed.size(), 11000u);
  ASSERT_FALSE(listed.empty());
  // Sirius, V -1.46, B-V 0.00, at ecliptic longitude 104.08 and latitude -39.61.
  EXPECT_NEAR(listed[0].magnitude, -1.46, 0.02);
  EXPECT_NEAR(listed[0].colourIndex, 0.0, 0.02);
  EXPECT_NEAR(eclipticLongitude(listed[0].direction), 104.08, 0.02);
  EXPECT_NEAR(eclipticLatitude(listed[0].direction), -39.61, 0.02);
  for (std::size_t i = 1; i < listed.size(); ++i) ASSERT_LE(listed[i - 1].magnitude, listed[i].magnitude) << i;
  EXPECT_LE(listed.back().magnitude, 6.5);
}

// Famous stars at their J2000 places (within two arc minutes) with their
// magnitudes, straight from the catalogue: offsets in zones of both levels.
TEST(StarListFromTheCatalogue, PlacesFamousStarsWhereTheSkyHasThem) {
  struct Known {
    const char* catalogue;
    std::uint32_t hipparcos;
    double rightAscension, declination, magnitude;
  };
  const Known known[] = {
      {"stars_0_0v0_8.cat", 32349, 101.2872, -16.7161, -1.46},  // Sirius
      {"stars_0_0v0_8.cat", 91262, 279.2347, 38.7837, 0.03},    // Vega
      {"stars_0_0v0_8.cat", 11767, 37.9545, 89.2641, 1.97},     // Polaris
      {"stars_0_0v0_8.cat", 27989, 88.7929, 7.4071, 0.45},      // Betelgeuse
      {"stars_0_0v0_8.cat", 30438, 95.9880, -52.6957, -0.62},   // Canopus
      {"stars_1_0v0_8.cat", 3, 0.0050, 38.8593, 6.61},          // HIP 3, in Andromeda
  };
  for (const Known& k : known) {
    const std::vector<starlist::CatalogueStar> stars = realCatalogue(k.catalogue);
    const starlist::CatalogueStar* found = nullptr;
    for (const auto& s : stars) {
      if (s.hipparcos == k.hipparcos && (found == nullptr || s.magnitude < found->magnitude)) found = &s;
    }
    ASSERT_NE(found, nullptr) << k.hipparcos;
    const Vec3 expected = starlist::equatorialDirection(k.rightAscension, k.declination);
    const double arcMinutes = std::acos(std::fmin(1.0, datagen::dot(expected, found->direction))) / kDegree * 60;
    EXPECT_LT(arcMinutes, 2.0) << k.hipparcos;
    EXPECT_NEAR(found->magnitude, k.magnitude, 0.1) << k.hipparcos;
  }
}

}  // namespace
