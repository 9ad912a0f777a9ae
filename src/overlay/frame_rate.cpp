// The frame counter in the top-left corner.
#include <GL/gl.h>

#include <cstdio>

#include "canvas/canvas_2d.h"
#include "overlay/clock.h"
#include "overlay/fonts.h"

// Unlike drawClockTime, this leaves begin2D and end2D to the caller.
void drawFrameRate(int framesPerSecond) {
  glLoadIdentity();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  glBindTexture(GL_TEXTURE_2D, digitFont.texture);
  char text[16];
  std::snprintf(text, sizeof text, "%d", framesPerSecond);
  moveOriginToCorner(ScreenCorner::TopLeft);
  // From the top-left corner, the 40-unit glyphs at y 558 reach 598, just inside the 600-unit box.
  drawDigits(4, 558, text);
}
