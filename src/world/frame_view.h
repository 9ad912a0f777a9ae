// The view the frame's objects start their draws in, read from OpenGL once a
// frame, so that skipping lists outside the view costs no state query per
// object (a query makes a threaded driver wait for its queue).
//
// The frame loads the projection and the camera's modelview, then draws each
// object between a push and a pop of that modelview. A FrameView made right
// after that reads both matrices once. While it lives, an object that knows
// where its draw puts its list (list_bounds.h: ListPlacement) is tested
// against that view's frustum with no further read; where no FrameView lives
// (an object drawn on its own, as tests do), the list call reads the current
// matrices instead.
#pragma once

#include "world/view_frustum.h"

class FrameView {
 public:
  // Reads the current projection and modelview.
  FrameView();
  ~FrameView();
  FrameView(const FrameView&) = delete;
  FrameView& operator=(const FrameView&) = delete;

  // The frustum of the FrameView made last of those alive, or null.
  static const ViewFrustum* current();

 private:
  ViewFrustum frustum_;
  const FrameView* outer_;
};
