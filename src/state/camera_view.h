// The camera as the draws see it: where the eye is, where it looks, which
// way is up, and how far its track has run. The camera (direction/camera.h)
// moves itself and is this view; the world's objects and the overlays only
// read it.
#pragma once

#include "math/vector3.h"

struct CameraView {
  Vector3 up{0.0f, 1.0f, 0.0f};       // not normalised
  Vector3 look{0.0f, 0.0f, -1.0f};    // the point looked at is eye + look; not normalised
  Vector3 position{0.0f, 0.0f, 0.0f};
  Vector3 eye{0.0f, 0.0f, 0.0f};      // copy of position taken before every use
  double trackTime = 0.0;             // seconds the track was last sampled at
};
