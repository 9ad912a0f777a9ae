// Derives the archive's body maps from the planetarium data packages' maps.
#include "map_recipes.h"

#include <cmath>

#include "cloud_layer.h"
#include "image_decoders.h"
#include "image_encoders.h"
#include "picture_sampling.h"

namespace datagen {

namespace {

bool endsWith(const std::string& text, const std::string& ending) {
  return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

bool readSource(Settings& settings, const std::string& key, Picture& picture) {
  std::string path = settings.text(key, "");
  if (path.empty()) {
    settings.fail("\"" + key + "\" is missing");
    return false;
  }
  std::string error;
  if (!decodePictureFile(path, picture, error)) {
    settings.fail(error + " (its package is installed by scripts/deps)");
    return false;
  }
  return true;
}

// The map turned about the pole so that longitude 0 is at the left edge,
// given the longitude at its left edge now. A turn by whole texels (a map
// centred on longitude 0 turns by half its width) moves texels unchanged.
Picture turnToLongitudeZero(const Picture& source, double leftLongitude) {
  Picture turned(source.width, source.height);
  double shift = leftLongitude / 360.0 * source.width;
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x)
      turned.at(x, y) = sampleBilinear(source, x + 0.5 - shift, y + 0.5, true);
  return turned;
}

bool longitudeSetting(Settings& settings, const std::string& key, double fallback, double& longitude) {
  longitude = settings.number(key, fallback);
  if (longitude < 0 || longitude >= 360) {
    settings.fail("\"" + key + "\" needs degrees from 0 up to 360");
    return false;
  }
  return true;
}

void deriveBodyMap(Settings& settings, Picture& picture) {
  double left = 0;
  Picture source;
  if (!longitudeSetting(settings, "left", 0, left) || !readSource(settings, "source", source)) return;
  picture = turnToLongitudeZero(source, left);
  if (settings.text("clouds", "").empty()) return;

  double cloudsLeft = 0;
  Picture cloudy;
  if (!longitudeSetting(settings, "clouds_left", left, cloudsLeft) || !readSource(settings, "clouds", cloudy)) return;
  CloudReading reading;
  reading.floor = settings.number("cloud_floor", reading.floor);
  reading.range = settings.number("cloud_range", reading.range);
  reading.ice = settings.number("cloud_ice", reading.ice);
  reading.strength = settings.number("cloud_strength", reading.strength);
  Colour colour = settings.colour("cloud_colour", {0.96f, 0.96f, 0.97f});
  if (reading.range <= 0) {
    settings.fail("\"cloud_range\" needs a positive number");
    return;
  }
  cloudy = turnToLongitudeZero(cloudy, cloudsLeft);
  Picture ground = resizePicture(picture, cloudy.width, cloudy.height);
  layClouds(picture, readClouds(cloudy, ground, reading), colour);
}

void deriveRing(Settings& settings, Picture& picture) {
  int width = 0, height = 0;
  double inner = settings.number("inner", 0), outer = settings.number("outer", 0);
  double edge = settings.number("edge", 0), exposure = settings.number("exposure", 1);
  Picture profile;
  if (!settings.size("size", width, height) || !readSource(settings, "source", profile)) return;
  if (inner <= 0 || outer <= inner || edge < outer) {
    settings.fail("a ring needs 0 < inner < outer <= edge");
    return;
  }
  picture = Picture(width, height);
  for (int x = 0; x < width; ++x) {
    double radius = (x + 0.5) / width * edge;
    Colour texel{0, 0, 0, 0};
    if (radius >= inner && radius <= outer) {
      texel = sampleBilinear(profile, (radius - inner) / (outer - inner) * profile.width, 0.5, false);
      texel = shade(texel, exposure);
    } else {
      // Transparent, in the colour of the nearest end, so that filtering
      // toward the edge fades the ring rather than darkening it.
      texel = sampleBilinear(profile, radius < inner ? 0 : profile.width, 0.5, false);
      texel.a = 0;
    }
    for (int y = 0; y < height; ++y) picture.at(x, y) = texel;
  }
}

}  // namespace

bool deriveMap(Recipe& recipe, Picture& picture, std::string& error) {
  if (recipe.kind == "map") {
    deriveBodyMap(recipe.settings, picture);
  } else if (recipe.kind == "ring") {
    deriveRing(recipe.settings, picture);
  } else {
    error = "unknown map kind \"" + recipe.kind + "\"";
    return false;
  }
  return recipe.settings.finish(error);
}

bool makeMapFile(Recipe& recipe, std::vector<std::uint8_t>& bytes, std::string& error) {
  bool jpeg = endsWith(recipe.name, ".jpg"), tga = endsWith(recipe.name, ".tga");
  if (!jpeg && !tga) {
    error = "a map's name must end in .jpg or .tga";
    return false;
  }
  int quality = jpeg ? recipe.settings.integer("quality", 90, 1, 100) : 0;
  Picture picture;
  if (!deriveMap(recipe, picture, error)) return false;
  std::uint64_t ditherSeed = 0x3A95;
  if (tga) {
    bytes = encodeTga(picture, ditherSeed);
    return true;
  }
  return encodeJpeg(picture, quality, ditherSeed, bytes, error);
}

}  // namespace datagen
