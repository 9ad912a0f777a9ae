// The archive's load time at the saver's start, without the loading screen's
// redraws, and where it goes.
#pragma once

struct LoadBreakdown {
  double total = 0.0;        // the whole startup load
  double unpacking = 0.0;    // unpacking the picture entries from the archive
  double jpegDecoding = 0.0;  // libjpeg, without the unpacking
  double mipmaps = 0.0;      // GLU's mipmap chains of the JPEG pictures, uploaded
  double tgaPictures = 0.0;  // TGA pictures: decoding and mipmaps, without the unpacking
  double meshLists = 0.0;    // the startup and asteroid meshes, read and recorded as display lists
  // What the parts above leave of the total: scripts, world objects, fonts,
  // the HUD and the texts.
  double rest() const { return total - unpacking - jpegDecoding - mipmaps - tgaPictures - meshLists; }
};

// Loads everything the saver loads at width × height `runs` times, each in a
// fresh context with no loading screen, and times its parts; every figure is
// the median over the runs, in seconds.
LoadBreakdown measureLoad(int width, int height, int runs);
