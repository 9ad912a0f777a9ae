// The view frustum as planes, and the test that lets a draw skip what
// cannot reach the picture.
//
// The planes come from the product of the projection and modelview matrices
// (each row of the clip transform added to or taken from its w row), so they
// are expressed in whatever coordinates the modelview maps from: tested right
// before a display list is called, they hold in the list's own frame, with
// every translation, turn and scale of the object, and an object's private
// projection, already applied. A sphere that lies wholly on the outer side
// of one plane has every triangle inside it clipped away whole, so skipping
// it changes no pixel and no depth value.
//
// Only five planes are tested: the sides and the near plane. Where the far
// plane lies is decided by single-precision rounding of the projection (its
// distance is a small difference of two numbers near 1), and nothing of the
// journey reaches it.
#pragma once

#include <cstdint>

#include "math/vector3.h"

// Whether draws skip lists that lie wholly outside the view. On in every
// run; tests turn it off to compare pictures drawn with and without it.
extern bool viewCullingEnabled;
// How many display-list calls culling has skipped since the process started;
// tests read it to see that culling takes place.
extern std::uint64_t skippedListCalls;

class ViewFrustum {
 public:
  // From column-major 4 × 4 matrices, as OpenGL stores them.
  ViewFrustum(const float (&projection)[16], const float (&modelview)[16]);
  // The frustum of the current projection and modelview matrices.
  static ViewFrustum current();

  // True when the whole sphere lies beyond one of the planes.
  bool excludes(Vector3 centre, float radius) const;

 private:
  double planes_[5][4];  // a, b, c, d with a·x + b·y + c·z + d ≥ 0 inside
};
