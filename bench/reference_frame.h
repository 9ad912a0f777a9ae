// The reference frame the worlds are measured against: four full-screen,
// textured, blended quads, about the fill a space scene needs (the sky, a
// body, a glow, an overlay).
#pragma once

#include <cstdint>

// Frames per second of `frames` reference frames at width × height, each
// cleared, drawn and swapped like a saver frame; 0 when no context could be
// made.
double measureReferenceFrame(int width, int height, std::uint64_t frames);
