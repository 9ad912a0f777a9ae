// A headless window of a given size with a current OpenGL context, for the
// benchmark's own drawing (the reference frame, the load breakdown).
#pragma once

#include <cstdint>

#include "platform/platform.h"

class BenchSurface {
 public:
  // Starts the headless backend at width × height and makes the context
  // current; `ready` tells whether that worked.
  BenchSurface(int width, int height);
  ~BenchSurface();
  BenchSurface(const BenchSurface&) = delete;
  BenchSurface& operator=(const BenchSurface&) = delete;

  bool ready() const { return context_ != 0; }
  void swap() const { platform::swapBuffers(window_); }

 private:
  platform::WindowHandle window_ = 0;
  std::uintptr_t context_ = 0;
};

// Restarts the headless backend at width × height with the saver's size
// settings to match; false when it cannot start.
bool startHeadless(int width, int height);
