// The recording X error handler and the error trap.
#include "platform/x11/x11_errors.h"

#include <unistd.h>

#include <cstdio>
#include <set>

namespace platform::x11 {
namespace {

thread_local ErrorTrap* innermostTrap = nullptr;

// Only the watched display's thread (the backend's) touches these.
Display* watchedDisplay = nullptr;
int glxErrorBase = -1;  // -1: no GLX
std::vector<XID> lostWindows;
std::set<XID> mayVanish;

// GLX's errors for a drawable or window that does not exist (or no longer).
constexpr int kGlxBadDrawable = 2, kGlxBadCurrentWindow = 5, kGlxBadWindow = 12;

bool namesAGoneWindow(const XErrorEvent& error) {
  const int code = error.error_code;
  if (code == BadWindow || code == BadDrawable) return true;
  return glxErrorBase >= 0 && (code == glxErrorBase + kGlxBadDrawable || code == glxErrorBase + kGlxBadCurrentWindow ||
                               code == glxErrorBase + kGlxBadWindow);
}

// Untrapped errors are reported on stderr, but only the first few: a request
// that fails every frame must not flood the terminal.
constexpr int kReportedErrorLimit = 20;
int reportedErrors = 0;

}  // namespace

int recordError(Display* display, XErrorEvent* error) {
  for (ErrorTrap* trap = innermostTrap; trap; trap = trap->outer_) {
    if (trap->display_ != display) continue;
    if (trap->firstError_ == Success) trap->firstError_ = error->error_code;
    return 0;
  }
  if (display == watchedDisplay && namesAGoneWindow(*error)) {
    lostWindows.push_back(error->resourceid);
    if (mayVanish.count(error->resourceid)) return 0;
  }
  if (reportedErrors < kReportedErrorLimit) {
    ++reportedErrors;
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d.%d, resource 0x%lx)\n", text, error->request_code,
                 error->minor_code, error->resourceid);
  }
  return 0;
}

namespace {

int onConnectionLost(Display*) {
  std::fprintf(stderr, "X connection lost\n");
  _exit(1);
}

}  // namespace

void installErrorHandler() {
  XSetErrorHandler(recordError);
  XSetIOErrorHandler(onConnectionLost);
}

ErrorTrap::ErrorTrap(Display* display) : display_(display), outer_(innermostTrap) {
  // Errors of earlier requests belong to whoever made them, not to this trap.
  XSync(display_, False);
  innermostTrap = this;
}

ErrorTrap::~ErrorTrap() {
  XSync(display_, False);
  innermostTrap = outer_;
}

int ErrorTrap::sync() {
  XSync(display_, False);
  return firstError_;
}

void watchLostWindows(Display* display) {
  watchedDisplay = display;
  lostWindows.clear();
  mayVanish.clear();
  int opcode = 0, eventBase = 0;
  glxErrorBase = -1;
  if (display && !XQueryExtension(display, "GLX", &opcode, &eventBase, &glxErrorBase)) glxErrorBase = -1;
}

std::vector<XID> takeLostWindows() {
  std::vector<XID> taken;
  taken.swap(lostWindows);
  return taken;
}

void expectLoss(XID window) { mayVanish.insert(window); }

void forgetLoss(XID window) { mayVanish.erase(window); }

}  // namespace platform::x11
