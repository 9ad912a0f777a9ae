// The sky sphere's one picture: a field of stars, and the band of the Milky
// Way laid over it (glowing star clouds, dark dust lanes and dense faint
// stars along the equator of the band's own frame, which "band_orient"
// turns across this sky).
#include <vector>

#include "noise.h"
#include "picture_sampling.h"
#include "painters.h"
#include "ray_view.h"
#include "star_field.h"

namespace datagen {

namespace {

const std::vector<Colour> kStarTints = {{0.70f, 0.78f, 1.0f}, {0.88f, 0.92f, 1.0f}, {1.0f, 1.0f, 1.0f},
                                        {1.0f, 1.0f, 1.0f},   {1.0f, 0.94f, 0.82f}, {1.0f, 0.86f, 0.66f},
                                        {1.0f, 0.75f, 0.55f}};

Colour pickTint(Random& random, const std::vector<Colour>& tints) {
  return tints[static_cast<std::size_t>(random.below(static_cast<int>(tints.size())))];
}

double gaussian(Random& random) {
  double u = std::max(random.uniform(), 1e-12), v = random.uniform();
  return std::sqrt(-2 * std::log(u)) * std::cos(kTwoPi * v);
}

// The tilt of a sky sphere, "orient V(X Y Z) DEGREES" (90 degrees about x
// when it has no orient line, as this sky): directions from its mesh and
// its picture into the world and back.
struct SkyTilt {
  Vec3 rows[3];
  explicit SkyTilt(Vec3 axis = {1, 0, 0}, double degrees = 90) { rotationAbout(axis, degrees, rows); }
  Vec3 toWorld(Vec3 p) const { return applyRows(rows, p); }
  Vec3 fromWorld(Vec3 d) const { return applyColumns(rows, d); }
};

// The tilt a recipe setting X,Y,Z,DEGREES gives; the saver's default tilt of
// 90 degrees about x when it is missing.
SkyTilt tiltSetting(Settings& settings, const std::string& key) {
  std::vector<double> orient = settings.numbers(key, {1, 0, 0, 90});
  if (orient.size() == 4 && length(Vec3{orient[0], orient[1], orient[2]}) > 0)
    return SkyTilt({orient[0], orient[1], orient[2]}, orient[3]);
  settings.fail("\"" + key + "\" needs an axis and an angle, X,Y,Z,DEGREES");
  return SkyTilt();
}

struct Band {
  Colour coreGlow, armGlow, nebula;
  double width = 0;   // half width, radians
  double centre = 0;  // longitude of the bright bulge, radians
  double glow = 0, dust = 0;
};

struct BandSample {
  Colour light;
  double darkening = 0;  // the share of the light behind it that dust hides
};

// The band at the direction d of its own frame (equator along the band).
BandSample bandAt(const Band& band, const GradientNoise& noise, Vec3 d) {
  double latitude = latitudeOf(d);
  double bandShare = std::exp(-std::pow(latitude / band.width, 2));
  double fromCentre = std::fabs(std::remainder(longitudeOf(d) - band.centre, kTwoPi));
  double bulge = std::exp(-std::pow(fromCentre / 0.7, 2) - std::pow(latitude / (0.8 * band.width), 2));
  // Star clouds: clumpy glow, finely grained by unresolved stars.
  double clouds = smoothstep(-0.25, 0.45, fbm(noise, warp(noise, d * 3, 0.5, {3, 2.0, 0.5}), {6, 2.0, 0.55}));
  double grain = 0.7 + 0.6 * fbm(noise, d * 160, {2, 2.0, 0.5});
  // Dust: a dark rift wandering along the middle and thin filaments.
  double riftCentre = 0.3 * band.width * fbm(noise, d * 1.5 + Vec3{5, 1, 7}, {3, 2.0, 0.5});
  double rift = std::exp(-std::pow((latitude - riftCentre) / (0.3 * band.width), 2));
  double riftBreaks = smoothstep(-0.3, 0.2, fbm(noise, d * 2.5 + Vec3{1, 8, 3}, {4, 2.0, 0.5}));
  double filaments =
      smoothstep(0.6, 0.9, ridged(noise, warp(noise, d * 6 + Vec3{2, 2, 2}, 0.5, {3, 2.0, 0.5}), {5, 2.0, 0.5}));
  BandSample sample;
  sample.darkening = band.dust * std::min(1.0, 0.85 * rift * riftBreaks + 0.6 * bandShare * filaments);
  double light = band.glow * (bandShare * (0.3 + 0.9 * clouds * clouds) + 1.3 * bulge * (0.6 + 0.4 * clouds)) *
                 grain * (1 - sample.darkening);
  Colour tone = mix(band.armGlow, band.coreGlow, std::min(1.0, bulge * 1.4 + 0.2 * clouds));
  double glowPatch = smoothstep(0.6, 0.85, fbm(noise, d * 9 + Vec3{9, 3, 6}, {4, 2.0, 0.5}) + 0.45) * bandShare;
  sample.light = shade(mix(tone, band.nebula, 0.6 * glowPatch), light);
  return sample;
}

// The field of stars over the whole sky.
void addStars(const PaintJob& job, Settings& settings, const SphereGrid& grid, Picture& picture) {
  int count = settings.integer("stars", 12000, 0, 2000000);
  double faintest = settings.number("faintest", 0.22);
  double brightest = settings.number("brightest", 4);
  double sigma = settings.number("sigma", 0.55);  // dot radius in texels
  std::vector<Colour> tints = settings.colours("tints", kStarTints);
  if (sigma <= 0 || faintest <= 0) {
    settings.fail("\"sigma\" and \"faintest\" need positive numbers");
    return;
  }
  Random random(job.seed);
  std::vector<Star> stars;
  for (int i = 0; i < count; ++i) {
    Vec3 direction = random.direction();
    double brightness = drawStarBrightness(random, faintest, brightest);
    stars.push_back({direction, brightness, pickTint(random, tints)});
  }
  splatStars(stars, sigma, grid, picture);
}

// The band along the equator of its own tilt ("band_orient"), laid over
// this sky's picture with the weight "band_strength".
void addBand(Settings& settings, const SphereGrid& grid, Picture& picture) {
  const SkyTilt sky, tilt = tiltSetting(settings, "band_orient");
  Band band;
  band.coreGlow = settings.colour("core", {1.0f, 0.84f, 0.62f});
  band.armGlow = settings.colour("arm", {0.72f, 0.78f, 1.0f});
  band.nebula = settings.colour("nebula", {1.0f, 0.42f, 0.48f});
  band.width = settings.number("band_width", 12) * kPi / 180;
  band.centre = settings.number("band_centre", 200) * kPi / 180;
  band.glow = settings.number("glow", 0.4);
  band.dust = settings.number("dust", 0.8);
  double strength = settings.number("band_strength", 0.9);
  auto seed = static_cast<std::uint64_t>(settings.integer("band_seed", 1, 0, 1 << 30));
  int count = settings.integer("band_stars", 60000, 0, 2000000);
  double sigma = settings.number("band_sigma", 0.45);
  double brightestDust = settings.number("band_brightest", 1.0);
  if (band.width <= 0 || sigma <= 0 || brightestDust <= 0) {
    settings.fail("\"band_width\", \"band_sigma\" and \"band_brightest\" need positive numbers");
    return;
  }
  // The band is painted in a grid of its own frame, as fine as this
  // picture, and read from there for every texel of this sky.
  GradientNoise noise(seed);
  Picture own(grid.width(), grid.height());
  ScalarGrid obscured(grid.width(), grid.height());
  for (int y = 0; y < grid.height(); ++y) {
    if (std::fabs(grid.latitude(y)) > 3.5 * band.width) continue;
    for (int x = 0; x < grid.width(); ++x) {
      const BandSample sample = bandAt(band, noise, grid.direction(x, y));
      own.at(x, y) = sample.light;
      obscured.at(x, y) = static_cast<float>(sample.darkening);
    }
  }
  // Dense faint stars crowding the band, thinned where dust hides them.
  Random random(mix64(seed + 21));
  std::vector<Star> stars;
  for (int i = 0; i < count; ++i) {
    double latitude = std::max(-kPi / 2, std::min(kPi / 2, band.width * 0.7 * gaussian(random)));
    double longitude = random.range(0, kTwoPi);
    double brightness = drawStarBrightness(random, 0.05 * brightestDust, brightestDust);
    Colour tint = pickTint(random, kStarTints);
    int x = std::min(grid.width() - 1, static_cast<int>(longitude / kTwoPi * grid.width()));
    int y = std::min(grid.height() - 1, std::max(0, static_cast<int>((kPi / 2 - latitude) / kPi * grid.height())));
    if (random.uniform() < obscured.at(x, y)) continue;
    stars.push_back({spherePoint(longitude, latitude), brightness, tint});
  }
  splatStars(stars, sigma, grid, own);
  for (int y = 0; y < grid.height(); ++y) {
    for (int x = 0; x < grid.width(); ++x) {
      Vec3 d = tilt.fromWorld(sky.toWorld(grid.direction(x, y)));
      if (std::fabs(latitudeOf(d)) > 3.6 * band.width) continue;
      Colour c = sampleMap(own, longitudeOf(d), latitudeOf(d));
      picture.at(x, y) = picture.at(x, y) + shade(c, strength);
    }
  }
}

}  // namespace

void paintSky(const PaintJob& job, Settings& settings, Picture& picture) {
  SphereGrid grid(job.width, job.height);
  for (Colour& c : picture.pixels) c = {0, 0, 0, 1};
  addStars(job, settings, grid, picture);
  addBand(settings, grid, picture);
}

}  // namespace datagen
