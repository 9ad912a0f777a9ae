// The star field's points: which size and brightness each star takes, and
// the draw of all of them as a few point batches.
#include "world/star_field.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "state/camera_view.h"
#include "world/sky_projection.h"
#include "world/star_colour.h"

namespace {

// The point bands: stars brighter than the band's limit (and fainter than
// the limit of the band before) get its size; `halo` bands draw a dimmer
// square of that size under a one-pixel core, so the brightest stars read
// as round glints rather than squares.
struct BandRule {
  float brighterThan;
  float pointSize;
  bool halo;
};
constexpr BandRule kBandRules[] = {{1.0f, 3.0f, true}, {3.0f, 2.0f, false}, {99.0f, 1.0f, false}};

// Brightness of a pixel of the star's point, 0 to 1. Single pixels (stars
// of magnitude 3 and fainter) follow their light to the power 0.275, so
// that magnitude 6.5 still shows at 0.41 on a screen that cannot show the
// sky's range; the larger points stay bright.
float pointBrightness(float magnitude, const BandRule& rule) {
  if (rule.pointSize == 1.0f) return std::clamp(std::pow(10.0f, -0.11f * (magnitude - 3.0f)), 0.0f, 1.0f);
  if (rule.halo) return 1.0f;
  return 0.7f + 0.3f * std::clamp((3.0f - magnitude) / 2.0f, 0.0f, 1.0f);
}

// Strength of a halo square against its core.
constexpr float kHaloShare = 0.4f;

void addPoint(StarField::PointBand& band, const CataloguedStar& star, float brightness) {
  const Vector3 c = starColour(star.colourIndex);
  const float d = StarField::kDistance;
  band.positions.insert(band.positions.end(), {star.direction.x * d, star.direction.y * d, star.direction.z * d});
  band.colours.insert(band.colours.end(), {c.x * brightness, c.y * brightness, c.z * brightness, 1.0f});
}

}  // namespace

StarField::StarField() = default;

void StarField::update(double) {}

void StarField::setStars(const std::vector<CataloguedStar>& stars) {
  // Halo squares first, then the bands from large to small, cores last.
  PointBand halos, core;
  halos.pointSize = 3.0f;
  std::vector<PointBand> bands(std::size(kBandRules));
  for (std::size_t i = 0; i < bands.size(); ++i) bands[i].pointSize = kBandRules[i].pointSize;
  for (const CataloguedStar& star : stars) {
    std::size_t i = 0;
    while (i + 1 < std::size(kBandRules) && !(star.magnitude < kBandRules[i].brighterThan)) ++i;
    const BandRule& rule = kBandRules[i];
    const float brightness = pointBrightness(star.magnitude, rule);
    if (rule.halo) {
      addPoint(bands[i], star, brightness * kHaloShare);
      addPoint(core, star, brightness);
    } else {
      addPoint(bands[i], star, brightness);
    }
  }
  bands_.clear();
  for (PointBand& band : bands) {
    if (band.count() > 0) bands_.push_back(std::move(band));
  }
  if (core.count() > 0) bands_.push_back(std::move(core));
}

void StarField::draw(const CameraView& viewer) {
  if (bands_.empty()) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  loadSkyFrustum(fov);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  position = viewer.eye;
  translateToPosition();

  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  for (const PointBand& band : bands_) {
    glPointSize(band.pointSize);
    glVertexPointer(3, GL_FLOAT, 0, band.positions.data());
    glColorPointer(4, GL_FLOAT, 0, band.colours.data());
    glDrawArrays(GL_POINTS, 0, band.count());
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glPointSize(1.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);

  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
}
