// The virtual canvas every overlay draws in: 800 × 600 units on a 4:3
// window, widened or heightened about that box on any other.
#include <GL/gl.h>

#include "canvas/canvas_2d.h"
#include "canvas/ortho_section.h"
#include "state/settings.h"

ViewShape canvasShape() { return ViewShape::ofWindow(settings::Width, settings::Height); }

void begin2D() {
  const ViewShape shape = canvasShape();
  beginOrthoSection(shape.canvasLeft(), shape.canvasRight(), shape.canvasBottom(), shape.canvasTop());
}

void end2D() { endOrthoSection(); }

void moveOriginToCorner(ScreenCorner corner) {
  const ViewShape shape = canvasShape();
  const bool left = corner == ScreenCorner::TopLeft || corner == ScreenCorner::BottomLeft;
  const bool top = corner == ScreenCorner::TopLeft || corner == ScreenCorner::TopRight;
  const double x = left ? shape.canvasLeft() : shape.canvasRight() - 800.0;
  const double y = top ? shape.canvasTop() - 600.0 : shape.canvasBottom();
  if (x != 0.0 || y != 0.0) glTranslated(x, y, 0.0);
}
