// Reading a cloud layer out of a picture of the Earth with clouds, by
// comparing it with a cloudless map of the same ground.
#pragma once

#include "colour.h"
#include "picture.h"

namespace datagen {

struct CloudReading {
  double floor = 0.22;    // lightening read as no cloud
  double range = 0.6;     // more lightening up to full cloud
  double ice = 0.55;      // ground lighter than this is read as cloudless
  double strength = 0.9;  // the densest cloud's opacity
};

// The cloud opacity (0..1) of every texel of `cloudy`, with `ground` the
// cloudless map at the same size and the same longitudes.
Picture readClouds(const Picture& cloudy, const Picture& ground, const CloudReading& reading);

// Lays clouds of `colour` with the opacity in `clouds` (its red channel,
// any size; stretched smoothly over the map) over `map`.
void layClouds(Picture& map, const Picture& clouds, Colour colour);

}  // namespace datagen
