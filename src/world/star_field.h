// The star field: the stars of a star list (star_list.h) as sharp points
// fixed in the sky around the eye, drawn in an environment's first pass
// right after the sky sphere, with the same private projection ("FOV", as
// the sky sphere's), so the stars stay put against the Milky Way of its
// picture. A star is one point of one, two or three pixels by its
// magnitude, whatever the window's resolution, brighter the brighter the
// star, tinted by its colour index. They are drawn without the depth test
// and without depth writes, so everything drawn later covers them.
//
// The draw leaves blending on with the additive function, lighting on,
// texturing on and the depth test on.
#pragma once

#include <vector>

#include "world/star_list.h"
#include "world/world_object.h"

class StarField : public WorldObject {
 public:
  // The stars are points this far from the eye (inside the sky projection's
  // depth range of 1 to 1000).
  static constexpr float kDistance = 10.0f;

  // One point size with its points: positions (x, y, z) and colours
  // (r, g, b, a), interleaved by star.
  struct PointBand {
    float pointSize = 1.0f;
    std::vector<float> positions;
    std::vector<float> colours;
    int count() const { return static_cast<int>(positions.size() / 3); }
  };

  StarField();
  ~StarField() override = default;
  void draw(const CameraView& camera) override;
  // Does nothing: the stars are fixed.
  void update(double dt) override;

  // Sorts the stars into point bands by magnitude; replaces earlier ones.
  void setStars(const std::vector<CataloguedStar>& stars);
  const std::vector<PointBand>& bands() const { return bands_; }

  float fov = 1.0f;  // half height of the sky projection at its near plane

 private:
  std::vector<PointBand> bands_;
};
