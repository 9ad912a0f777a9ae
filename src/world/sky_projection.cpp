// The private projection of objects fixed in the sky around the eye.
#include "world/sky_projection.h"

#include <GL/gl.h>

#include "math/view_shape.h"
#include "state/settings.h"

void loadSkyFrustum(float fov) {
  const ViewShape shape = ViewShape::ofWindow(settings::Width, settings::Height);
  const double halfWidth = shape.skyHalfWidth(fov);
  const double halfHeight = shape.skyHalfHeight(fov);
  glLoadIdentity();
  glFrustum(-halfWidth, halfWidth, -halfHeight, halfHeight, 1.0, 1000.0);
}
