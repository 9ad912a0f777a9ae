// The two textured quads every overlay is made of.
#include <GL/gl.h>

#include "canvas/canvas_2d.h"

// Texture (0, 0) sits on the lower-left corner; centre (400, 300) with halves 100 and 50 spans x
// 300 to 500 and y 250 to 350.
void drawQuadCentered(float centreX, float centreY, float halfWidth, float halfHeight) {
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(centreX - halfWidth, centreY - halfHeight);
  glTexCoord2f(1.0f, 0.0f);
  glVertex2f(centreX + halfWidth, centreY - halfHeight);
  glTexCoord2f(1.0f, 1.0f);
  glVertex2f(centreX + halfWidth, centreY + halfHeight);
  glTexCoord2f(0.0f, 1.0f);
  glVertex2f(centreX - halfWidth, centreY + halfHeight);
  glEnd();
}

// (x, y) is the lower-left corner; an inset of 0.25 samples only the middle of the texture, from
// 0.25 to 0.75 on both axes.
void drawQuadInset(float x, float y, float width, float height, float inset) {
  glBegin(GL_QUADS);
  glTexCoord2f(inset, inset);
  glVertex2f(x, y);
  glTexCoord2f(1.0f - inset, inset);
  glVertex2f(x + width, y);
  glTexCoord2f(1.0f - inset, 1.0f - inset);
  glVertex2f(x + width, y + height);
  glTexCoord2f(inset, 1.0f - inset);
  glVertex2f(x, y + height);
  glEnd();
}
