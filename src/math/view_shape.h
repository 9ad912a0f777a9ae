// The shape of the picture on a window of any size.
//
// The journey is composed for a 4:3 view: the 3D frustum of 80 units high
// at the near plane, and the overlays' canvas of 800 × 600 units. A window
// of another shape shows more, never less and never stretched: a window
// wider than 4:3 keeps the view's height and widens it, a taller one keeps
// the width and heightens it, so the 4:3 view always lies whole at the
// window's centre. On a 4:3 window every figure here is exactly the 4:3 one.
//
// The canvas grows the same way about the 800 × 600 box, which stays at its
// centre, so the canvas runs from canvasLeft() to canvasRight() (−x … 800 + x)
// and from canvasBottom() to canvasTop(). An overlay that belongs to an edge
// or a corner of the screen moves with that edge.
#pragma once

struct CanvasRect {
  float x, y, width, height;  // lower-left corner and extent
};

class ViewShape {
 public:
  // The shape of a window of width × height pixels; a window without area is
  // taken as 4:3.
  static ViewShape ofWindow(int width, int height);

  // How many times wider (taller) than the 4:3 view the window is; at least
  // 1, and at least one of them exactly 1.
  double widthScale() const { return widthScale_; }
  double heightScale() const { return heightScale_; }

  // The 3D frustum's half extents at the near plane (80 units away).
  double frustumHalfWidth() const;
  double frustumHalfHeight() const;
  // The same for a frustum whose 4:3 half height is fov and half width
  // 4/3 fov (the sky's own projection).
  double skyHalfWidth(double fov) const;
  double skyHalfHeight(double fov) const;

  // The width in pixels of the 4:3 view inside the window: what sizes that
  // were written for a 4:3 screen scale with (the text's height, flares).
  int viewWidthPixels() const { return viewWidthPixels_; }

  // The canvas in virtual units.
  double canvasLeft() const { return -400.0 * (widthScale_ - 1.0); }
  double canvasRight() const { return 800.0 - canvasLeft(); }
  double canvasBottom() const { return -300.0 * (heightScale_ - 1.0); }
  double canvasTop() const { return 600.0 - canvasBottom(); }
  double canvasWidth() const { return 800.0 * widthScale_; }
  double canvasHeight() const { return 600.0 * heightScale_; }
  CanvasRect wholeCanvas() const;

  // A rectangle laid out on the 800 × 600 box, moved onto the canvas edge by
  // edge: each edge keeps its distance to the nearer side of the screen, so a
  // panel in a corner stays in its corner, a bar across the screen keeps its
  // margins and a full-screen quad covers the whole canvas.
  CanvasRect anchored(const CanvasRect& box) const;
  // A canvas point mapped by a 4:3 viewport of 800 × 600 (as gluProject maps
  // it) to where the widened projection puts it on the canvas.
  double canvasXFromBoxX(double boxX) const { return canvasLeft() + boxX * widthScale_; }
  double canvasYFromBoxY(double boxY) const { return canvasBottom() + boxY * heightScale_; }

 private:
  double widthScale_ = 1.0;
  double heightScale_ = 1.0;
  int viewWidthPixels_ = 800;
};
