// Icy moons crossed by cracks, like Europa: a bright, faintly mottled ice
// shell, darker ruddy patches of broken "chaos" terrain, and long curving
// lineae (dark bands with a pale ridge down their middle) along arcs of
// great circles, with a scatter of small craters.
#include <vector>

#include "craters.h"
#include "noise.h"
#include "painters.h"

namespace datagen {

namespace {

// An arc of a great circle: the circle's pole, the arc's middle, its half
// length and its half width (radians).
struct Lineament {
  Vec3 pole;
  Vec3 middle;
  double halfLength;
  double halfWidth;
};

Lineament randomLineament(Random& random, double widest) {
  Lineament l;
  l.pole = random.direction();
  Vec3 along = random.direction();
  l.middle = normalize(along - l.pole * dot(along, l.pole));
  l.halfLength = random.range(0.25, 1.6);
  // Many hairlines, a few broad bands.
  double u = random.uniform();
  l.halfWidth = widest * (0.15 + 0.85 * u * u * u);
  return l;
}

// How strongly the arc marks the direction d (0..1), and how near its
// middle line d lies (1 on the line).
double lineamentAt(const Lineament& l, Vec3 d, double& ridge) {
  double across = dot(d, l.pole);
  if (std::fabs(across) >= l.halfWidth) return 0;
  double along = std::acos(std::min(1.0, std::max(-1.0, dot(normalize(d - l.pole * across), l.middle))));
  if (along >= l.halfLength) return 0;
  double ends = smoothstep(l.halfLength, l.halfLength * 0.7, along);
  double side = std::fabs(across) / l.halfWidth;
  ridge = std::max(ridge, ends * smoothstep(0.3, 0.0, side));
  return ends * smoothstep(1.0, 0.5, side);
}

}  // namespace

void paintIcy(const PaintJob& job, Settings& settings, Picture& picture) {
  std::vector<Colour> ramp =
      settings.colours("colours", {{0.78f, 0.74f, 0.68f}, {0.90f, 0.88f, 0.83f}, {0.97f, 0.96f, 0.93f}});
  Colour bands = settings.colour("lineae_colour", {0.55f, 0.36f, 0.24f});
  Colour chaosColour = settings.colour("chaos_colour", {0.66f, 0.52f, 0.40f});
  int count = settings.integer("lineae", 90, 0, 2000);
  double widest = settings.number("widest", 0.8) * kPi / 180;  // half width of the broadest band
  double chaos = settings.number("chaos", 0.25);                // share of broken terrain, roughly
  double curl = settings.number("curl", 0.06);                   // how far the arcs wander
  CraterPopulation population;
  population.count = settings.integer("craters", 60, 0, 20000);
  population.minRadius = 0.3 * kPi / 180;
  population.maxRadius = 2.5 * kPi / 180;
  population.depth = 0.06;
  if (widest <= 0) settings.fail("\"widest\" needs a positive angle");

  SphereGrid grid(job.width, job.height);
  GradientNoise noise(job.seed);
  Random random(mix64(job.seed + 5));
  std::vector<Lineament> lineae;
  for (int i = 0; i < count; ++i) lineae.push_back(randomLineament(random, widest));
  SurfaceLayers layers(job.width, job.height);
  addCraters(population, random, grid, layers, nullptr);

  paintSphere(grid, picture, [&](int x, int y, Vec3 d, double) {
    double t = 0.55 + 0.35 * fbm(noise, d * 3 + Vec3{1.7, 0.3, 2.9}, {6, 2.0, 0.55});
    Colour c = gradientAt(ramp.data(), static_cast<int>(ramp.size()), t);
    double field = fbm(noise, warp(noise, d * 2.5, 0.4, {4, 2.0, 0.5}), {6, 2.0, 0.55});
    double broken = smoothstep(0.5 - chaos, 0.7 - chaos, field);
    double grain = 1 + 0.25 * fbm(noise, d * 40 + Vec3{5, 1, 7}, {4, 2.0, 0.6});
    c = mix(c, shade(chaosColour, grain), 0.8 * broken);
    Vec3 wandering = normalize(d + (warp(noise, d * 4, curl, {3, 2.0, 0.5}) - d * 4));
    double marked = 0, ridge = 0;
    for (const Lineament& l : lineae) marked = std::max(marked, lineamentAt(l, wandering, ridge));
    c = mix(c, shade(bands, 0.9 + 0.2 * t), 0.85 * marked);
    c = mix(c, ramp.back(), 0.6 * ridge * marked);
    c = shade(c, 1 + 0.6 * layers.brightness.at(x, y));
    return shade(c, reliefShade(layers.height, grid, x, y, 0.4));
  });
}

}  // namespace datagen
