// A cloud layer from a cloudy picture and the cloudless ground.
#include "cloud_layer.h"

#include <algorithm>

#include "picture_sampling.h"

namespace datagen {

namespace {

// Clouds are white: the least channel lightens under cloud wherever the
// ground is coloured (blue ocean, green or tan land).
double leastChannel(const Colour& c) { return std::min({c.r, c.g, c.b}); }

}  // namespace

Picture readClouds(const Picture& cloudy, const Picture& ground, const CloudReading& reading) {
  Picture clouds(cloudy.width, cloudy.height);
  for (int y = 0; y < cloudy.height; ++y) {
    for (int x = 0; x < cloudy.width; ++x) {
      double under = leastChannel(ground.at(x, y));
      double opacity = 0;
      if (under < reading.ice) {
        double lightening = (leastChannel(cloudy.at(x, y)) - under) / (1 - under);
        opacity = clamp01((lightening - reading.floor) / reading.range) * reading.strength;
      }
      float o = static_cast<float>(opacity);
      clouds.at(x, y) = {o, o, o, 1};
    }
  }
  return clouds;
}

void layClouds(Picture& map, const Picture& clouds, Colour colour) {
  double scaleX = static_cast<double>(clouds.width) / map.width, scaleY = static_cast<double>(clouds.height) / map.height;
  for (int y = 0; y < map.height; ++y) {
    for (int x = 0; x < map.width; ++x) {
      double opacity = sampleBilinear(clouds, (x + 0.5) * scaleX, (y + 0.5) * scaleY, true).r;
      Colour& texel = map.at(x, y);
      float alpha = texel.a;
      texel = mix(texel, colour, opacity);
      texel.a = alpha;
    }
  }
}

}  // namespace datagen
