// A world wrapped in cloud: Venus. Soft zonal streaks bent into the
// sideways "Y" of its super-rotating upper atmosphere (a dark stem along the
// equator that forks into two arms climbing towards the poles, opening
// westward), swirled by warped noise, under bright hazy collars at the poles.
#include "noise.h"
#include "painters.h"
#include "sphere_grid.h"

namespace datagen {

void paintClouds(const PaintJob& job, Settings& settings, Picture& picture) {
  std::vector<Colour> ramp = settings.colours(
      "colours", {{0.62f, 0.48f, 0.26f}, {0.84f, 0.72f, 0.46f}, {0.95f, 0.88f, 0.66f}, {1.0f, 0.97f, 0.86f}});
  double streaks = settings.number("streaks", 7);        // bands from pole to pole
  double swirl = settings.number("swirl", 0.9);
  double chevron = settings.number("chevron", 0.35);     // radians the arms climb towards the poles
  double contrast = settings.number("contrast", 0.18);   // of the streaks
  double darkness = settings.number("darkness", 0.15);   // of the Y's stem and arms
  double billowing = settings.number("billows", 0.35);   // of the cloud billows
  double fork = settings.number("fork", 90) * kPi / 180;  // longitude where the stem forks into the arms

  SphereGrid grid(job.width, job.height);
  GradientNoise noise(job.seed);
  paintSphere(grid, picture, [&](int x, int, Vec3 d, double latitude) {
    // Radians west of the fork, from -pi (east) to pi. West of it the bands
    // climb away from the equator and fall back again round the far side.
    double west = std::remainder(fork - grid.longitude(x), kTwoPi);
    double climb = smoothstep(0.0, 2.2, west) * smoothstep(kPi, 2.7, west);
    double bend = chevron * climb * (1 - std::fabs(latitude) / (kPi / 2));
    Vec3 stretched{d.x * 1.6, d.y * 1.6, d.z * 5.0};
    Vec3 flow = warp(noise, stretched, swirl, {5, 2.0, 0.5});
    double wander = fbm(noise, flow, {4, 2.0, 0.5});
    double bands = std::sin((std::fabs(latitude) - bend) * streaks + 2.2 * wander);
    double billows = fbm(noise, warp(noise, d * 3.0, 0.6, {4, 2.0, 0.5}), {6, 2.0, 0.55});
    double t = 0.55 + contrast * bands + billowing * billows;
    // The Y: the stem along the equator east of the fork, and the arms west
    // of it, fading out before the bands fall back round the far side.
    double ragged = std::fabs(latitude) + 0.06 * wander;
    double stem = std::exp(-std::pow(ragged / 0.13, 2)) * smoothstep(-1.3, -0.4, west) * smoothstep(0.6, 0.0, west);
    double arms = std::exp(-std::pow((ragged - 0.1 - bend) / 0.15, 2)) * smoothstep(-0.2, 0.4, west) *
                  smoothstep(2.8, 1.9, west);
    t -= darkness * std::max(stem, arms);
    // Bright hazy collars around the poles.
    t += 0.15 * smoothstep(0.9, 1.35, std::fabs(latitude));
    return gradientAt(ramp.data(), static_cast<int>(ramp.size()), t);
  });
}

}  // namespace datagen
