// Star colours from the colour index, after the colours of black bodies of
// the stars' temperatures, toned down to what the eye sees.
#include "world/star_colour.h"

#include <cstddef>
#include <iterator>

namespace {

struct ColourStop {
  float colourIndex;
  Vector3 colour;
};

const ColourStop kStops[] = {
    {-0.30f, Vector3(0.66f, 0.75f, 1.00f)},  // O and B stars, 20000 K and more
    {0.00f, Vector3(0.80f, 0.86f, 1.00f)},   // A0, about 10000 K (Vega, Sirius)
    {0.30f, Vector3(0.95f, 0.96f, 1.00f)},   // F0, about 7300 K
    {0.65f, Vector3(1.00f, 0.95f, 0.86f)},   // G2, about 5800 K (the sun)
    {1.00f, Vector3(1.00f, 0.87f, 0.70f)},   // K0, about 4800 K
    {1.50f, Vector3(1.00f, 0.77f, 0.54f)},   // K5 to M0, about 3900 K
    {2.00f, Vector3(1.00f, 0.68f, 0.42f)},   // M stars, 3200 K and less
};

}  // namespace

Vector3 starColour(float colourIndex) {
  if (!(colourIndex > kStops[0].colourIndex)) return kStops[0].colour;
  for (std::size_t i = 1; i < std::size(kStops); ++i) {
    if (colourIndex <= kStops[i].colourIndex) {
      const ColourStop &from = kStops[i - 1], &to = kStops[i];
      const float t = (colourIndex - from.colourIndex) / (to.colourIndex - from.colourIndex);
      return add(from.colour, scale(subtract(to.colour, from.colour), t));
    }
  }
  return std::prev(std::end(kStops))->colour;
}
