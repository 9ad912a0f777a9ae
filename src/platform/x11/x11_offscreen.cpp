// Offscreen drawing for windows that another program may destroy: a pixmap
// of ours as the GL drawable, copied into the window at every swap, with
// the swap interval kept by the clock (see NativeWindow::offscreen).
#include <time.h>

#include <algorithm>
#include <cerrno>

#include "platform/x11/x11_backend.h"
#include "platform/x11/x11_errors.h"

namespace platform::x11 {
namespace {

// Without a refresh rate to go by, offscreen frames are paced at this one.
constexpr int kFallbackRefreshHz = 60;

}  // namespace

bool X11Backend::makeOffscreen(NativeWindow& native) {
  if (!native.config) return false;
  GLXContext current = glXGetCurrentContext();
  const bool wasCurrent = native.glxPixmap && glXGetCurrentDrawable() == native.glxPixmap;
  // Made on the root, so that the pixmap owes nothing to the window.
  ErrorTrap trap(connection_);
  Pixmap pixmap = XCreatePixmap(connection_, root_, static_cast<unsigned>(std::max(1, native.width)),
                                static_cast<unsigned>(std::max(1, native.height)), static_cast<unsigned>(native.depth));
  GLXPixmap glxPixmap = glXCreatePixmap(connection_, native.config, pixmap, nullptr);
  if (trap.failed() || !glxPixmap) {
    if (glxPixmap) glXDestroyPixmap(connection_, glxPixmap);
    XFreePixmap(connection_, pixmap);
    return false;
  }
  if (wasCurrent) glXMakeCurrent(connection_, glxPixmap, current);
  releaseOffscreen(native);
  native.pixmap = pixmap;
  native.glxPixmap = glxPixmap;
  native.copyGc = XCreateGC(connection_, pixmap, 0, nullptr);
  return true;
}

void X11Backend::releaseOffscreen(NativeWindow& native) {
  if (!native.glxPixmap) return;
  if (glXGetCurrentDrawable() == native.glxPixmap) glXMakeCurrent(connection_, None, nullptr);
  glXDestroyPixmap(connection_, native.glxPixmap);
  XFreePixmap(connection_, native.pixmap);
  XFreeGC(connection_, native.copyGc);
  native.glxPixmap = 0;
  native.pixmap = 0;
  native.copyGc = 0;
}

void X11Backend::showOffscreen(NativeWindow& native) {
  if (!native.glxPixmap) return;
  glXWaitGL();  // the frame is in the pixmap before X copies it
  XCopyArea(connection_, native.pixmap, native.id, native.copyGc, 0, 0, static_cast<unsigned>(native.width),
            static_cast<unsigned>(native.height), 0, 0);
  XFlush(connection_);
  if (offscreenInterval_ <= 0) return;
  // As a swap synchronised to the display would: no sooner than the
  // interval's number of refresh periods after the last one.
  const std::int64_t due = lastOffscreenCopy_ + offscreenInterval_ * offscreenPeriod_;
  std::int64_t now = performanceCounter();
  if (now < due) {
    const std::int64_t wait = due - now;
    timespec pause{static_cast<time_t>(wait / 1000000000), static_cast<long>(wait % 1000000000)};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
    now = due;
  }
  lastOffscreenCopy_ = now;
}

bool X11Backend::paceOffscreen(int interval) {
  if (interval < 0) return false;
  DisplayMode mode;
  const int hertz = display_.currentMode(mode) && mode.refreshHz > 0 ? mode.refreshHz : kFallbackRefreshHz;
  offscreenInterval_ = interval;
  offscreenPeriod_ = performanceFrequency() / hertz;
  return true;
}

}  // namespace platform::x11
