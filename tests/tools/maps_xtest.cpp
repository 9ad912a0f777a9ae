// The bodies' maps the build took from the cache (data/generate/maps.txt),
// checked against the planetarium packages' maps they come from: their
// sizes, that they are the source turned to our longitudes and not blank
// or a stand-in, that known features lie at their longitudes, Saturn's
// rings at their radii; and the cache itself (scripts/maps): derived once,
// copied afterwards, derived again when the code changes, a clear error
// when a package is missing.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "image_decoders.h"
#include "param_file.h"

namespace fs = std::filesystem;

namespace {

const std::string kSource = VT_SOURCE_DIR;
const std::string kTextures = std::string(VT_BINARY_DIR) + "/datagen/textures/";

std::vector<datagen::Recipe> mapRecipes() {
  std::vector<datagen::Recipe> list;
  std::string error;
  EXPECT_TRUE(datagen::readRecipeFile(kSource + "/data/generate/maps.txt", list, error)) << error;
  return list;
}

datagen::Picture decode(const std::string& path) {
  datagen::Picture picture;
  std::string error;
  EXPECT_TRUE(datagen::decodePictureFile(path, picture, error)) << error;
  return picture;
}

double luminance(const datagen::Colour& c) { return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b; }

// The source texel that lands at (x, y) of a map turned so that longitude 0
// is at the left, when the source's left edge is at longitude `left`.
const datagen::Colour& turnedSource(const datagen::Picture& source, double left, int x, int y) {
  int shift = static_cast<int>(std::lround(left / 360 * source.width));
  return source.at(((x - shift) % source.width + source.width) % source.width, y);
}

struct Comparison {
  double correlation = 0;  // of the luminances
  double meanDifference[3] = {0, 0, 0};
  double spread = 0;       // the map's standard deviation of luminance
};

Comparison compare(const datagen::Picture& map, const datagen::Picture& source, double left) {
  double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  Comparison result;
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      const datagen::Colour& m = map.at(x, y);
      const datagen::Colour& s = turnedSource(source, left, x, y);
      double a = luminance(m), b = luminance(s);
      n += 1, sa += a, sb += b, saa += a * a, sbb += b * b, sab += a * b;
      result.meanDifference[0] += m.r - s.r;
      result.meanDifference[1] += m.g - s.g;
      result.meanDifference[2] += m.b - s.b;
    }
  }
  for (double& d : result.meanDifference) d /= n;
  double va = saa / n - (sa / n) * (sa / n), vb = sbb / n - (sb / n) * (sb / n);
  result.spread = std::sqrt(std::fmax(0.0, va));
  result.correlation = (sab / n - sa / n * sb / n) / std::sqrt(va * vb);
  return result;
}

// The mean colour of a map over a box of longitudes (east, 0..360, the
// first may exceed the second to wrap) and latitudes, in degrees.
datagen::Colour regionMean(const datagen::Picture& map, double lon0, double lon1, double lat0, double lat1) {
  if (lon1 < lon0) lon1 += 360;
  datagen::Colour sum{0, 0, 0, 0};
  int count = 0;
  for (int y = 0; y < map.height; ++y) {
    double latitude = 90 - (y + 0.5) * 180 / map.height;
    if (latitude < lat0 || latitude > lat1) continue;
    for (int x = 0; x < map.width; ++x) {
      double longitude = (x + 0.5) * 360 / map.width;
      if (longitude < lon0) longitude += 360;
      if (longitude > lon1) continue;
      sum = sum + map.at(x, y);
      ++count;
    }
  }
  return datagen::shade(sum, 1.0 / std::max(1, count));
}

}  // namespace

TEST(Maps, AreTheirSourcesTurnedToLongitudeZeroAtTheirOwnSize) {
  for (datagen::Recipe& recipe : mapRecipes()) {
    if (recipe.kind != "map") continue;
    SCOPED_TRACE(recipe.name);
    datagen::Picture source = decode(recipe.settings.text("source", ""));
    datagen::Picture map = decode(kTextures + recipe.name);
    ASSERT_GT(source.width, 0);
    ASSERT_EQ(map.width, source.width);
    ASSERT_EQ(map.height, source.height);
    Comparison c = compare(map, source, recipe.settings.number("left", 0));
    EXPECT_GT(c.spread, 0.01) << "a blank map";
    if (recipe.settings.text("clouds", "").empty()) {
      EXPECT_GT(c.correlation, 0.95);  // JPEG keeps faint maps (Enceladus) a little under 0.97
      for (double d : c.meanDifference) EXPECT_LT(std::fabs(d), 2.0 / 255);
    } else {
      // Clouds over the ground: still the same ground, and lighter.
      EXPECT_GT(c.correlation, 0.5);
      EXPECT_GT(c.meanDifference[2], 0.03);
    }
  }
}

TEST(Maps, HaveTheirKnownFeaturesAtTheirLongitudes) {
  struct Feature {
    const char* map;
    const char* what;
    double lon0, lon1, lat0, lat1;  // the feature's box (degrees east)
    double otherLon0, otherLon1, otherLat0, otherLat1;  // a box to compare with
    double lighter;  // how much lighter (luminance) the feature is; negative: darker
  };
  const Feature features[] = {
      {"moon.jpg", "the near side's maria, centred on longitude 0", 300, 60, -40, 40, 120, 240, -40, 40, -0.06},
      {"mars.jpg", "Syrtis Major (dark) beside Arabia Terra", 60, 75, 5, 15, 10, 30, 10, 30, -0.05},
      {"pluto.jpg", "Sputnik Planitia (the heart) beside Cthulhu", 165, 190, 10, 35, 80, 130, -15, 5, 0.15},
      {"io.jpg", "Pele's red ring against Io's yellow", 100, 110, -25, -15, 140, 170, -25, -15, -0.03},
  };
  for (const Feature& f : features) {
    SCOPED_TRACE(std::string(f.map) + ": " + f.what);
    datagen::Picture map = decode(kTextures + f.map);
    double feature = luminance(regionMean(map, f.lon0, f.lon1, f.lat0, f.lat1));
    double other = luminance(regionMean(map, f.otherLon0, f.otherLon1, f.otherLat0, f.otherLat1));
    if (f.lighter > 0) {
      EXPECT_GT(feature - other, f.lighter);
    } else {
      EXPECT_LT(feature - other, f.lighter);
    }
  }
  // The Earth: the Sahara east of longitude 0 is land (red above blue), the
  // Atlantic west of Africa's west coast, just below 360, is ocean.
  datagen::Picture earth = decode(kTextures + "earth.jpg");
  datagen::Colour sahara = regionMean(earth, 0, 30, 20, 28);
  datagen::Colour atlantic = regionMean(earth, 320, 340, 20, 28);
  EXPECT_GT(sahara.r - sahara.b, 0.1);
  EXPECT_LT(atlantic.r - atlantic.b, -0.05);
}

TEST(Maps, SaturnsRingsLieAtTheirRadii) {
  for (datagen::Recipe& recipe : mapRecipes()) {
    if (recipe.kind != "ring") continue;
    datagen::Picture ring = decode(kTextures + recipe.name);
    datagen::Picture profile = decode(recipe.settings.text("source", ""));
    int width = 0, height = 0;
    ASSERT_TRUE(recipe.settings.size("size", width, height));
    ASSERT_EQ(ring.width, width);
    ASSERT_EQ(ring.height, height);
    double edge = recipe.settings.number("edge", 0);
    auto alphaAt = [&](double km) {
      double sum = 0;
      for (int y = 0; y < ring.height; ++y) sum += ring.at(static_cast<int>(km / edge * ring.width), y).a;
      return sum / ring.height;
    };
    auto meanAlpha = [&](double from, double to) {
      double sum = 0;
      int count = 0;
      for (double km = from; km <= to; km += 100, ++count) sum += alphaAt(km);
      return sum / count;
    };
    EXPECT_EQ(meanAlpha(0, 70000), 0) << "inside the C ring";
    EXPECT_EQ(alphaAt(139000), 0) << "beyond the A ring";
    double bRing = meanAlpha(100000, 115000), cassini = meanAlpha(118500, 121000), aRing = meanAlpha(123000, 133000);
    EXPECT_GT(bRing, 0.7);
    EXPECT_LT(cassini, 0.35 * bRing);
    EXPECT_GT(aRing, 2 * cassini);
    EXPECT_LT(meanAlpha(137000, 138000), 0.1) << "the A ring's outer edge at 136775 km";

    // Our strip is the source's profile, placed: their opacities correlate.
    double inner = recipe.settings.number("inner", 0), outer = recipe.settings.number("outer", 0);
    double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (int x = 0; x < ring.width; ++x) {
      double km = (x + 0.5) / ring.width * edge;
      if (km < inner || km > outer) continue;
      int column = std::min(profile.width - 1, static_cast<int>((km - inner) / (outer - inner) * profile.width));
      double a = ring.at(x, 0).a, b = profile.at(column, 0).a;
      n += 1, sa += a, sb += b, saa += a * a, sbb += b * b, sab += a * b;
    }
    double correlation = (sab / n - sa / n * sb / n) /
                         std::sqrt((saa / n - sa / n * sa / n) * (sbb / n - sb / n * sb / n));
    EXPECT_GT(correlation, 0.9);
  }
}

namespace {

// A scratch cache, a stand-in deriving program that counts its runs, and
// scripts/maps run against them.
class MapCache : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vt_maps_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "bin");
    write(dir_ / "code.cpp", "one\n");
    // Writes every name of the recipe file into the output folder.
    write(dir_ / "mapgen",
          "#!/bin/sh\necho run >>\"" + (dir_ / "runs").string() +
              "\"\nfor n in $(awk '!/^[ \\t]*(#|$)/ { print $1 }' \"$1\"); do\n"
              "  mkdir -p \"$(dirname \"$2/$n\")\"; echo \"$n\" >\"$2/$n\"\ndone\n");
    fs::permissions(dir_ / "mapgen", fs::perms::owner_all);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void write(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

  int runs() {
    std::ifstream in(dir_ / "runs");
    int count = 0;
    for (std::string line; std::getline(in, line);) ++count;
    return count;
  }

  // Runs scripts/maps into out; its exit status, and stderr in `messages`.
  int runMaps(const std::string& out, std::string& messages, const std::string& path = "") {
    fs::create_directories(dir_ / out);
    std::string command = "VANTOREL_CACHE='" + (dir_ / "cache").string() + "' " +
                          (path.empty() ? "" : "PATH='" + path + "' ") + kSource + "/scripts/maps " +
                          (dir_ / "mapgen").string() + " " + (dir_ / out).string() + " " +
                          (dir_ / "code.cpp").string() + " 2>&1 >/dev/null";
    messages.clear();
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return -1;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) messages.append(buffer, n);
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
};

}  // namespace

TEST_F(MapCache, DerivesOnceCopiesAfterwardsAndDerivesAgainWhenTheCodeChanges) {
  std::string messages;
  ASSERT_EQ(runMaps("first", messages), 0) << messages;
  EXPECT_EQ(runs(), 1);
  ASSERT_EQ(runMaps("second", messages), 0) << messages;
  EXPECT_EQ(runs(), 1) << "a warm cache derives nothing";
  for (datagen::Recipe& recipe : mapRecipes()) {
    EXPECT_TRUE(fs::exists(dir_ / "first" / recipe.name)) << recipe.name;
    EXPECT_TRUE(fs::exists(dir_ / "second" / recipe.name)) << recipe.name;
  }
  int entries = 0;
  for (const auto& item : fs::directory_iterator(dir_ / "cache" / "maps"))
    entries += item.path().filename().string().rfind(".work-", 0) == 0 ? 100 : 1;
  EXPECT_EQ(entries, 2) << "one keyed folder and the lock, no work folder left";

  write(dir_ / "code.cpp", "two\n");
  ASSERT_EQ(runMaps("third", messages), 0) << messages;
  EXPECT_EQ(runs(), 2);
}

TEST_F(MapCache, AMissingPackageIsAnErrorNamingScriptsDeps) {
  // A dpkg-query that knows no package.
  write(dir_ / "bin" / "dpkg-query", "#!/bin/sh\nexit 1\n");
  fs::permissions(dir_ / "bin" / "dpkg-query", fs::perms::owner_all);
  std::string messages;
  EXPECT_EQ(runMaps("out", messages, (dir_ / "bin").string() + ":" + std::getenv("PATH")), 1);
  EXPECT_NE(messages.find("xplanet-images"), std::string::npos) << messages;
  EXPECT_NE(messages.find("scripts/deps"), std::string::npos) << messages;
  EXPECT_EQ(runs(), 0);
}
