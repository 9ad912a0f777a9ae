// The 2D canvas the overlays, the HUD layers and the flares draw in: a
// virtual canvas of 800 × 600 units (origin at the lower left) that widens
// or heightens with the window's shape (math/view_shape.h), a canvas in
// window pixels, and textured quads.
//
// Each user draws in its own begin2D/end2D (or beginPixel2D/endPixel2D)
// section and sets the blending and texturing it needs itself: nothing here
// touches them.
#pragma once

#include "math/view_shape.h"

// Enter and leave the virtual canvas: the 800 × 600 box at the window's
// centre, the canvas as wide or tall as the window's shape asks around it
// (depth test and lighting off while in it). Leave with the modelview matrix
// current.
void begin2D();
void end2D();
// The canvas of the current window.
ViewShape canvasShape();
// Translates the modelview matrix so that what is laid out for a corner of
// the 800 × 600 box lands in that corner of the screen.
enum class ScreenCorner { TopLeft, TopRight, BottomLeft, BottomRight };
void moveOriginToCorner(ScreenCorner corner);
// The same in window pixels (Width × Height).
void beginPixel2D();
void endPixel2D();

// One textured quad with the whole texture, counter-clockwise from the
// lower left.
void drawQuadCentered(float centreX, float centreY, float halfWidth, float halfHeight);
// One textured quad with the texture coordinates pulled in by `inset` on all
// sides (0: the whole texture; 0.5: the centre texel).
void drawQuadInset(float x, float y, float width, float height, float inset);
