// Volcanic moons, like Io: broad fields of sulphur yellow, orange and pale
// frost, ruddy brown towards the poles, and volcanoes scattered over it: a
// black lava lake each, some ringed by a great red plume deposit or a pale
// halo of fresh frost.
#include <vector>

#include "noise.h"
#include "painters.h"
#include "random.h"
#include "sphere_grid.h"

namespace datagen {

namespace {

struct Volcano {
  Vec3 centre;
  double lake;   // radius of the dark centre, radians
  double ring;   // radius of the plume deposit's ring, 0 for none
  bool frosty;   // a pale halo instead of a red ring
};

// 1 inside a ragged disc of the given radius about the centre, 0 outside.
double raggedDisc(const GradientNoise& noise, Vec3 d, Vec3 centre, double radius, double ragged) {
  double angle = 2 * std::asin(std::min(1.0, length(d - centre) / 2));
  double edge = ragged * fbm(noise, d * (3 / radius) + centre * 17, {4, 2.0, 0.5});
  return smoothstep(1.0, 0.8, angle / radius + edge);
}

}  // namespace

void paintVolcanic(const PaintJob& job, Settings& settings, Picture& picture) {
  std::vector<Colour> ramp = settings.colours(
      "colours", {{0.80f, 0.52f, 0.20f}, {0.90f, 0.78f, 0.30f}, {0.95f, 0.90f, 0.55f}, {0.96f, 0.95f, 0.82f}});
  Colour polar = settings.colour("polar", {0.52f, 0.36f, 0.24f});
  Colour lava = settings.colour("lava", {0.10f, 0.07f, 0.05f});
  Colour plume = settings.colour("plume", {0.78f, 0.34f, 0.16f});
  Colour frost = settings.colour("frost", {0.95f, 0.95f, 0.88f});
  int count = settings.integer("volcanoes", 70, 0, 2000);
  int ringed = settings.integer("plumes", 4, 0, 100);

  SphereGrid grid(job.width, job.height);
  GradientNoise noise(job.seed);
  Random random(mix64(job.seed + 9));
  std::vector<Volcano> volcanoes;
  for (int i = 0; i < count; ++i) {
    Volcano v;
    // Mostly at low and middle latitudes.
    Vec3 p = random.direction();
    v.centre = normalize(Vec3{p.x, p.y, p.z * 0.6});
    double u = random.uniform();
    v.lake = (0.25 + 2.2 * u * u * u) * kPi / 180;
    v.ring = i < ringed ? random.range(7.0, 11.0) * kPi / 180 : 0;
    v.frosty = i >= ringed && random.uniform() < 0.25;
    volcanoes.push_back(v);
  }

  paintSphere(grid, picture, [&](int, int, Vec3 d, double latitude) {
    double t = 0.5 + 0.45 * fbm(noise, warp(noise, d * 2.0, 0.5, {4, 2.0, 0.5}), {7, 2.0, 0.55});
    Colour c = gradientAt(ramp.data(), static_cast<int>(ramp.size()), t);
    double patches = smoothstep(0.15, 0.45, fbm(noise, d * 3.5 + Vec3{6, 2, 9}, {6, 2.0, 0.55}));
    c = mix(c, frost, 0.7 * patches);
    double ragged = std::fabs(latitude) + 0.15 * fbm(noise, d * 4 + Vec3{1, 8, 3}, {5, 2.0, 0.5});
    c = mix(c, shade(polar, 1 + 0.3 * fbm(noise, d * 9, {4, 2.0, 0.5})), smoothstep(1.0, 1.35, ragged));
    for (const Volcano& v : volcanoes) {
      double near = dot(d, v.centre);
      double reach = std::max(v.ring * 1.3, v.lake * 3);
      if (near < std::cos(reach)) continue;
      double angle = std::acos(std::min(1.0, near));
      if (v.ring > 0) {
        double band = std::exp(-std::pow((angle - v.ring) / (v.ring * 0.3), 2));
        double wobble = 0.7 + 0.3 * fbm(noise, d * 25 + v.centre * 5, {3, 2.0, 0.5});
        c = mix(c, plume, 0.8 * band * wobble);
      }
      double halo = smoothstep(v.lake * 3, v.lake * 1.2, angle);
      c = mix(c, v.frosty ? frost : shade(plume, 0.8), (v.frosty ? 0.6 : 0.35) * halo);
      c = mix(c, lava, raggedDisc(noise, d, v.centre, v.lake, 0.5));
    }
    return c;
  });
}

}  // namespace datagen
