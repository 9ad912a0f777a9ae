// Drawing the icon: each pixel averages a grid of orthographic rays through
// a banded sphere and the plane of its ring, composited front to back.
#include "planet_icon.h"

#include <algorithm>
#include <cmath>

namespace rcgen {
namespace {

struct Vec {
  double x, y, z;
};
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec scaled(Vec a, double s) { return {a.x * s, a.y * s, a.z * s}; }
Vec normalized(Vec a) { return scaled(a, 1.0 / std::sqrt(dot(a, a))); }
Vec mix(Vec a, Vec b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

// Premultiplied colour with coverage.
struct Paint {
  Vec colour{0, 0, 0};
  double alpha = 0;
};

// The picture spans -1..1 both ways, y up; the viewer looks down -z.
constexpr double kPlanetRadius = 0.55;
constexpr double kRingInner = 0.68;
constexpr double kRingOuter = 0.99;
const Vec kLight = normalized({-0.6, 0.55, 0.65});
// The ring plane leans 70 degrees away from the viewer, its far side rising
// to the upper right; the planet's axis is the ring's normal.
const Vec kAxis = normalized({std::sin(-0.45) * std::sin(1.22), std::cos(-0.45) * std::sin(1.22), std::cos(1.22)});

constexpr Vec kBandLight{0.97, 0.83, 0.56};
constexpr Vec kBandDark{0.80, 0.53, 0.29};
constexpr Vec kRingColour{0.90, 0.77, 0.55};
constexpr double kOutline[3] = {0.22, 0.14, 0.07};
constexpr double kOutlineAlpha = 0.75;

// Latitude bands, softened so that they blend rather than alias.
Vec planetColour(Vec surface) {
  const double latitude = std::asin(std::clamp(dot(surface, kAxis) / kPlanetRadius, -1.0, 1.0));
  const double band = 0.5 + 0.5 * std::sin(latitude * 7.0 + 0.6);
  return mix(kBandLight, kBandDark, band * band);
}

// How opaque the ring is at a distance from the planet's centre: a faint
// inner ring, the bright main ring, a dark gap, and the outer ring; at small
// sizes one solid band, which reads better than lines a pixel wide.
double ringOpacity(double radius, bool detailed) {
  if (radius < kRingInner || radius > kRingOuter) return 0;
  if (!detailed) return 0.95;
  const double t = (radius - kRingInner) / (kRingOuter - kRingInner);
  if (t < 0.22) return 0.45;
  if (t < 0.66) return 0.95;
  if (t < 0.72) return 0.15;
  return 0.8;
}

bool inPlanetShadow(Vec point) {
  const double along = dot(point, kLight);
  return along < 0 && dot(point, point) - along * along < kPlanetRadius * kPlanetRadius;
}

Paint over(Paint front, Paint back) {
  return {{front.colour.x + back.colour.x * (1 - front.alpha), front.colour.y + back.colour.y * (1 - front.alpha),
           front.colour.z + back.colour.z * (1 - front.alpha)},
          front.alpha + back.alpha * (1 - front.alpha)};
}

Paint ray(double x, double y, bool detailed) {
  Paint planet;
  double planetDepth = -1e9;
  const double across = x * x + y * y;
  if (across < kPlanetRadius * kPlanetRadius) {
    planetDepth = std::sqrt(kPlanetRadius * kPlanetRadius - across);
    const Vec surface{x, y, planetDepth};
    const double lit = std::max(0.0, dot(scaled(surface, 1.0 / kPlanetRadius), kLight));
    // Some light from the ring and the sky, so the night side is not a hole.
    const double light = 0.1 + 0.95 * std::pow(lit, 0.8);
    planet = {scaled(planetColour(surface), std::min(light, 1.15)), 1};
  }

  Paint ring;
  const double depth = -(x * kAxis.x + y * kAxis.y) / kAxis.z;
  const Vec point{x, y, depth};
  const double opacity = ringOpacity(std::sqrt(dot(point, point)), detailed);
  // The ring's near half crosses the planet; its far half hides behind it.
  if (opacity > 0 && depth > planetDepth) {
    const double light = inPlanetShadow(point) ? 0.12 : 0.35 + 0.75 * std::fabs(dot(kAxis, kLight));
    ring = {scaled(kRingColour, std::min(light, 1.0) * opacity), opacity};
  }
  return over(ring, planet);
}

// A dark edge under the picture, about a pixel wide at small sizes, so that
// the pale ring still stands out on a white background.
void addOutline(std::vector<std::uint8_t>& rgba, int size) {
  const double width = std::max(1.0, size / 128.0);
  const int reach = int(std::ceil(width));
  std::vector<std::uint8_t> picture = rgba;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      double edge = 0;
      for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
          const int sx = x + dx, sy = y + dy;
          if (sx < 0 || sy < 0 || sx >= size || sy >= size) continue;
          const double near = std::clamp(width + 0.5 - std::sqrt(double(dx * dx + dy * dy)), 0.0, 1.0);
          edge = std::max(edge, near * picture[(std::size_t(sy) * std::size_t(size) + std::size_t(sx)) * 4 + 3] / 255.0);
        }
      std::uint8_t* out = &rgba[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4];
      const double front = out[3] / 255.0, back = kOutlineAlpha * edge;
      const double alpha = front + back * (1 - front);
      if (alpha <= 0) continue;
      for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(std::lround((out[c] * front + kOutline[c] * 255 * back * (1 - front)) / alpha));
      out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
}

}  // namespace

std::vector<std::uint8_t> planetIcon(int size) {
  const int samples = size <= 64 ? 8 : 4;  // per pixel, each way
  std::vector<std::uint8_t> rgba(std::size_t(size) * std::size_t(size) * 4);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      Paint sum;
      for (int sy = 0; sy < samples; ++sy)
        for (int sx = 0; sx < samples; ++sx) {
          const double x = ((px + (sx + 0.5) / samples) / size) * 2 - 1;
          const double y = 1 - ((py + (sy + 0.5) / samples) / size) * 2;
          const Paint p = ray(x, y, size >= 32);
          sum.colour = {sum.colour.x + p.colour.x, sum.colour.y + p.colour.y, sum.colour.z + p.colour.z};
          sum.alpha += p.alpha;
        }
      const double count = samples * samples;
      const double alpha = sum.alpha / count;
      std::uint8_t* out = &rgba[(std::size_t(py) * std::size_t(size) + std::size_t(px)) * 4];
      const double channels[3] = {sum.colour.x, sum.colour.y, sum.colour.z};
      for (int c = 0; c < 3; ++c)
        out[c] = alpha > 0 ? static_cast<std::uint8_t>(std::lround(std::clamp(channels[c] / sum.alpha, 0.0, 1.0) * 255))
                           : 0;
      out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
  }
  addOutline(rgba, size);
  return rgba;
}

}  // namespace rcgen
