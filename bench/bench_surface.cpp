// The benchmark's own headless drawing surface.
#include "bench_surface.h"

#include "state/settings.h"

namespace {
const char kBenchClass[] = "BenchSurface";
}

bool startHeadless(int width, int height) {
  // Stops the backend before starting it again, so each call begins afresh at the asked size with
  // a 60.0 rate.
  platform::stop();
  if (!platform::start({platform::BackendKind::Headless, width, height, 60.0})) return false;
  // The size settings change only after a successful start, so the canvas code that reads
  // settings::Width and Height sees the backend's own size.
  settings::Width = width;
  settings::Height = height;
  return true;
}

BenchSurface::BenchSurface(int width, int height) {
  // Every early return leaves context_ at 0, so ready() reports false.
  if (!startHeadless(width, height)) return;
  platform::registerClass({kBenchClass, nullptr, true});
  platform::WindowSpec spec;
  spec.className = kBenchClass;
  spec.title = "bench";
  spec.width = width;
  spec.height = height;
  window_ = platform::createWindow(spec);
  if (!window_ || !platform::choosePixelFormat(window_, platform::PixelFormatRequest{})) return;
  context_ = platform::createGlContext(window_);
  // A context that cannot be made current is deleted and zeroed, so ready() holds only for a
  // current context.
  if (context_ && !platform::makeCurrent(window_, context_)) {
    platform::deleteGlContext(context_);
    context_ = 0;
  }
}

BenchSurface::~BenchSurface() {
  if (context_) {
    // Releases the context from being current before deleting it, and the window goes only after
    // its context.
    platform::makeCurrent(0, 0);
    platform::deleteGlContext(context_);
  }
  if (window_) platform::destroyWindow(window_);
  platform::unregisterClass(kBenchClass);
}
