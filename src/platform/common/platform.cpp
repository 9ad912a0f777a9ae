// Backend selection and the calls that go straight to the active backend.
#include <cstdlib>

#include "platform/backend.h"

namespace platform {

void destroyAllWindows();  // windows.cpp
void clearMessageQueue();  // messages.cpp

namespace {
// The one backend in use; it is null before start, after stop, or after a start that made nothing.
std::unique_ptr<Backend> active;
}

Backend* backend() { return active.get(); }

bool start(const StartOptions& options) {
  // Any earlier backend is torn down first, so a failed start leaves no backend active.
  stop();
  switch (options.kind) {
    // Screen and X11 both get the X11 backend; Automatic falls back to headless only when X11
    // cannot be made.
    case BackendKind::Screen:
    case BackendKind::X11:
      active = makeX11Backend();
      break;
    case BackendKind::Headless:
      active = makeHeadlessBackend(options);
      break;
    case BackendKind::Automatic:
      active = makeX11Backend();
      if (!active) active = makeHeadlessBackend(options);
      break;
    // active stays null here, so start returns false.
    case BackendKind::Win32:  // not on this system
      break;
  }
  return active != nullptr;
}

void stop() {
  if (!active) return;
  // Windows and queued messages are cleared while the backend still exists, and only then is it
  // released.
  destroyAllWindows();
  clearMessageQueue();
  active.reset();
}

// With no backend, this reports Automatic.
BackendKind activeBackend() { return active ? active->kind() : BackendKind::Automatic; }

// Every call below first checks for a backend; with none, it does nothing or returns false, empty,
// zero or null.
void showCursor(bool show) {
  if (active) active->showCursor(show);
}
void setCursorPos(int x, int y) {
  if (active) active->setCursorPos(x, y);
}

std::vector<DisplayAdapter> displayAdapters() {
  return active ? active->displayAdapters() : std::vector<DisplayAdapter>{};
}
bool nativeWindowRect(std::uint64_t nativeWindow, Rect& out) {
  return active && nativeWindow != 0 && active->nativeWindowRect(nativeWindow, out);
}
bool currentDisplayMode(DisplayMode& out) { return active && active->currentDisplayMode(out); }
bool listedDisplayMode(int index, DisplayMode& out) {
  return active && index >= 0 && active->listedDisplayMode(index, out);
}
bool changeDisplayMode(const DisplayMode* mode) { return active && active->changeDisplayMode(mode); }
bool setGammaRamp(WindowHandle window, const GammaRamp& ramp) {
  return active && active->setGammaRamp(findWindow(window), ramp);
}

// A handle that names no known window gives false here, just as having no backend does.
bool choosePixelFormat(WindowHandle handle, const PixelFormatRequest& request) {
  Window* window = findWindow(handle);
  return active && window && active->choosePixelFormat(*window, request);
}
std::uintptr_t createGlContext(WindowHandle handle) {
  Window* window = findWindow(handle);
  // 0 stands for no context, and deleteGlContext ignores it.
  return active && window ? active->createGlContext(*window) : 0;
}
bool makeCurrent(WindowHandle handle, std::uintptr_t context) {
  return active && active->makeCurrent(findWindow(handle), context);
}
void deleteGlContext(std::uintptr_t context) {
  if (active && context) active->deleteGlContext(context);
}
void swapBuffers(WindowHandle handle) {
  Window* window = findWindow(handle);
  if (active && window) active->swapBuffers(*window);
}
bool setSwapInterval(int interval) { return active && active->setSwapInterval(interval); }

std::int64_t performanceCounter() { return active ? active->performanceCounter() : 0; }
// With no backend the frequency is 1, not 0, so dividing a counter by it never divides by zero.
std::int64_t performanceFrequency() { return active ? active->performanceFrequency() : 1; }

void messageBox(const std::string& text, const std::string& caption) {
  if (active) active->messageBox(text, caption);
}

}  // namespace platform
