// The view frustum from the clip transform.
#include "world/view_frustum.h"

#include <GL/gl.h>

#include <cmath>

bool viewCullingEnabled = true;
std::uint64_t skippedListCalls = 0;

namespace {

// A margin relative to the size of the terms of a plane test, far above the
// rounding of single-precision transforms, so that rounding in this test and
// in the rasteriser's clipper can never take a visible sliver away.
constexpr double kRelativeMargin = 1.0e-4;

}  // namespace

ViewFrustum::ViewFrustum(const float (&projection)[16], const float (&modelview)[16]) {
  // clip = projection × modelview, in doubles; clip[column][row].
  double clip[4][4];
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(projection[k * 4 + row]) * modelview[column * 4 + k];
      clip[column][row] = sum;
    }
  }
  // Plane 2i is w + row i ≥ 0, plane 2i + 1 is w − row i ≥ 0, for x and y;
  // plane 4 is the near plane, w + row z ≥ 0.
  for (int column = 0; column < 4; ++column) {
    for (int axis = 0; axis < 2; ++axis) {
      planes_[axis * 2][column] = clip[column][3] + clip[column][axis];
      planes_[axis * 2 + 1][column] = clip[column][3] - clip[column][axis];
    }
    planes_[4][column] = clip[column][3] + clip[column][2];
  }
}

ViewFrustum ViewFrustum::current() {
  float projection[16];
  float modelview[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  return ViewFrustum(projection, modelview);
}

bool ViewFrustum::excludes(Vector3 centre, float radius) const {
  const double centreLength = centre.length();
  for (const double* plane : planes_) {
    const double normalLength = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
    const double distance = plane[0] * centre.x + plane[1] * centre.y + plane[2] * centre.z + plane[3];
    const double termSize = std::fabs(plane[3]) + normalLength * (centreLength + radius);
    if (distance + radius * normalLength < -kRelativeMargin * termSize) return true;
  }
  return false;
}
