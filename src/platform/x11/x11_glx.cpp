// GLX for the backend: choosing configurations, contexts on our windows,
// making them current, swapping, the swap-interval extensions.
#include "platform/x11/x11_glx.h"

#include <cstring>
#include <vector>

#include "platform/x11/x11_backend.h"
#include "platform/x11/x11_errors.h"

namespace platform::x11 {

// Availability requires the GLX extension at version 1.3 or later: 1.2 fails the test and 1.4 or
// 2.0 pass. The configuration, context and pixmap calls used below all depend on it.
Glx::Glx(Display* display, int screen) : display_(display), screen_(screen) {
  int errorBase = 0, eventBase = 0, major = 0, minor = 0;
  available_ = glXQueryExtension(display_, &errorBase, &eventBase) && glXQueryVersion(display_, &major, &minor) &&
               (major > 1 || minor >= 3);
}

// Walks the list in GLX's order and keeps the first fit. With a visual, that visual must match
// exactly. Without one, the first entry of the wanted depth wins; configs[0] is the fallback only
// when no depth was asked for. Example: on a 24-bit screen, the list [32-bit, 24-bit] yields the
// 24-bit entry.
GLXFBConfig Glx::pick(const int* attributes, VisualID visual, int depth) const {
  int count = 0;
  GLXFBConfig* configs = glXChooseFBConfig(display_, screen_, attributes, &count);
  // A null list means no configuration matched, so there is nothing to free.
  if (!configs) return nullptr;
  const int wantedDepth = depth != 0 ? depth : DefaultDepth(display_, screen_);
  GLXFBConfig chosen = nullptr;
  GLXFBConfig firstOfDepth = nullptr;
  for (int i = 0; i < count && !chosen; ++i) {
    XVisualInfo* info = glXGetVisualFromFBConfig(display_, configs[i]);
    // Configurations without an X visual can be matched by neither visual nor depth, so they are
    // skipped.
    if (!info) continue;
    if (visual != 0 && info->visualid == visual) chosen = configs[i];
    if (visual == 0 && !firstOfDepth && info->depth == wantedDepth) firstOfDepth = configs[i];
    XFree(info);
  }
  // The list comes best first; a visual of another depth (a 32-bit ARGB one)
  // is only taken when the screen's depth has none, and never for a depth
  // asked for.
  if (visual == 0) chosen = firstOfDepth ? firstOfDepth : (count > 0 && depth == 0 ? configs[0] : nullptr);
  // Only the list is freed; the chosen handle was already copied out of it.
  XFree(configs);
  return chosen;
}

// Makes two passes. The first asks for exactly the request. The second accepts any RGBA
// configuration of the drawable type that has some depth buffer, and pick still enforces the
// visual or depth.
GLXFBConfig Glx::choose(const PixelFormatRequest& request, int drawableType, VisualID visual, int depth) const {
  if (!available_) return nullptr;
  // A window takes a back buffer when asked for one; a pixmap never has one.
  std::vector<int> buffering;
  if (drawableType == GLX_PIXMAP_BIT)
    buffering = {GLX_DOUBLEBUFFER, False};
  else if (request.doubleBuffer)
    buffering = {GLX_DOUBLEBUFFER, True};
  // The colour bits of a Windows pixel format leave out alpha: 32 and 24 are
  // eight bits per channel.
  int channelBits = request.colorBits >= 24 ? 8 : request.colorBits / 3;
  // Sizes here are minimums for glXChooseFBConfig. For example, colorBits 16 gives 16 / 3 = 5 bits
  // per channel, so 5-6-5 or 8-8-8 both pass.
  std::vector<int> wanted = {GLX_X_RENDERABLE,  True,          GLX_DRAWABLE_TYPE, drawableType,
                             GLX_RENDER_TYPE,   GLX_RGBA_BIT,  GLX_RED_SIZE,      channelBits,
                             GLX_GREEN_SIZE,    channelBits,   GLX_BLUE_SIZE,     channelBits,
                             GLX_DEPTH_SIZE,    request.depthBits,
                             GLX_STENCIL_SIZE,  request.stencilBits};
  // When a window asks for no double buffering, nothing is added, and GLX_DOUBLEBUFFER keeps its
  // don't-care default.
  wanted.insert(wanted.end(), buffering.begin(), buffering.end());
  wanted.push_back(None);
  if (GLXFBConfig config = pick(wanted.data(), visual, depth)) return config;

  // Colour sizes, stencil and a window's double-buffer wish are dropped here. A depth size of 1
  // accepts any depth buffer.
  std::vector<int> anyWithDepth = {GLX_X_RENDERABLE, True,         GLX_DRAWABLE_TYPE, drawableType,
                                   GLX_RENDER_TYPE,  GLX_RGBA_BIT, GLX_DEPTH_SIZE,    1};
  // Pixmaps keep the single-buffer requirement even in the fallback.
  if (drawableType == GLX_PIXMAP_BIT) anyWithDepth.insert(anyWithDepth.end(), buffering.begin(), buffering.end());
  anyWithDepth.push_back(None);
  return pick(anyWithDepth.data(), visual, depth);
}

GLXFBConfig Glx::chooseConfig(const PixelFormatRequest& request, VisualID visual) const {
  return choose(request, GLX_WINDOW_BIT, visual, 0);
}

GLXFBConfig Glx::choosePixmapConfig(const PixelFormatRequest& request, int depth) const {
  return choose(request, GLX_PIXMAP_BIT, 0, depth);
}

GLXContext Glx::createContext(GLXFBConfig config) const {
  if (!available_ || !config) return nullptr;
  ErrorTrap trap(display_);
  // Asks for direct rendering with no shared context. The error trap is read afterwards, so an X
  // error during creation makes this return null.
  GLXContext context = glXCreateNewContext(display_, config, GLX_RGBA_TYPE, nullptr, True);
  if (trap.failed()) {
    // A context handed back despite a reported error is destroyed rather than leaked.
    if (context) glXDestroyContext(display_, context);
    return nullptr;
  }
  return context;
}

bool Glx::hasExtension(const char* name) const {
  const char* list = glXQueryExtensionsString(display_, screen_);
  if (!list) return false;
  // Whole names only: "GLX_EXT_swap_control" is not "GLX_EXT_swap_control_tear".
  std::size_t length = std::strlen(name);
  // After a partial hit the search resumes past it. For example, "GLX_EXT_swap_control_tear" fails
  // endsName because the next character is '_', and the loop continues.
  for (const char* at = list; (at = std::strstr(at, name)) != nullptr; at += length) {
    bool startsName = at == list || at[-1] == ' ';
    bool endsName = at[length] == ' ' || at[length] == '\0';
    if (startsName && endsName) return true;
  }
  return false;
}

bool Glx::setSwapInterval(int interval) const {
  // Negative intervals are refused outright rather than passed to any extension.
  if (!available_ || interval < 0) return false;
  auto address = [](const char* name) { return glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)); };

  GLXDrawable drawable = glXGetCurrentDrawable();
  // The EXT call takes a drawable, so it is only tried while something is current. The MESA and
  // SGI calls act on the current context implicitly.
  if (drawable && hasExtension("GLX_EXT_swap_control")) {
    using SwapIntervalExt = void (*)(Display*, GLXDrawable, int);
    if (auto set = reinterpret_cast<SwapIntervalExt>(address("glXSwapIntervalEXT"))) {
      ErrorTrap trap(display_);
      set(display_, drawable, interval);
      return !trap.failed();
    }
  }
  if (hasExtension("GLX_MESA_swap_control")) {
    using SwapIntervalMesa = int (*)(unsigned);
    if (auto set = reinterpret_cast<SwapIntervalMesa>(address("glXSwapIntervalMESA")))
      return set(static_cast<unsigned>(interval)) == 0;
  }
  // The SGI extension cannot turn synchronisation off.
  if (interval > 0 && hasExtension("GLX_SGI_swap_control")) {
    using SwapIntervalSgi = int (*)(int);
    if (auto set = reinterpret_cast<SwapIntervalSgi>(address("glXSwapIntervalSGI"))) return set(interval) == 0;
  }
  return false;
}

// ---- The backend's OpenGL calls ----------------------------------------------

bool X11Backend::choosePixelFormat(Window& window, const PixelFormatRequest& request) {
  NativeWindow& native = nativeOf(window);
  if (native.gone) return false;
  // The visual is the window's own (fixed when it was created, or chosen by
  // the foreign window's owner): the format must be one of that visual, or
  // for offscreen drawing one of pixmaps of the window's depth.
  GLXFBConfig config = native.offscreen ? glx_.choosePixmapConfig(request, native.depth)
                                        : glx_.chooseConfig(request, native.visual);
  // On failure the window keeps whatever configuration it had before.
  if (!config) return false;
  native.config = config;
  return true;
}

std::uintptr_t X11Backend::createGlContext(Window& window) {
  NativeWindow& native = nativeOf(window);
  // A window without a format gets the default request first. A context needs a configuration to
  // be created against.
  if (!native.config && !choosePixelFormat(window, PixelFormatRequest{})) return 0;
  GLXContext context = glx_.createContext(native.config);
  if (!context) return 0;
  // Recording the context lets makeCurrent and deleteGlContext reject handles this backend did not
  // make.
  contexts_.insert(context);
  return reinterpret_cast<std::uintptr_t>(context);
}

bool X11Backend::makeCurrent(Window* window, std::uintptr_t context) {
  // A zero handle releases whatever is current.
  if (context == 0) return glXMakeCurrent(connection_, None, nullptr) == True;
  GLXContext glContext = reinterpret_cast<GLXContext>(context);
  if (!window || !contexts_.count(glContext)) return false;
  NativeWindow& native = nativeOf(*window);
  if (native.gone || !native.config) return false;
  GLXDrawable drawable = native.id;
  if (native.offscreen) {
    // An offscreen window draws into its GLX pixmap, which is created on first use.
    if (!native.glxPixmap && !makeOffscreen(native)) return false;
    drawable = native.glxPixmap;
  }
  ErrorTrap trap(connection_);
  Bool made = glXMakeCurrent(connection_, drawable, glContext);
  return !trap.failed() && made == True;
}

void X11Backend::deleteGlContext(std::uintptr_t context) {
  GLXContext glContext = reinterpret_cast<GLXContext>(context);
  // Unknown or already deleted handles are ignored, so a second delete does nothing.
  if (!contexts_.erase(glContext)) return;
  // The context is released before it is destroyed if it is current on this thread.
  if (glXGetCurrentContext() == glContext) glXMakeCurrent(connection_, None, nullptr);
  glXDestroyContext(connection_, glContext);
}

void X11Backend::swapBuffers(Window& window) {
  NativeWindow& native = nativeOf(window);
  if (native.gone || !native.config) return;
  // An offscreen frame is copied into the window and paced by the clock instead of by a GLX swap.
  if (native.offscreen)
    showOffscreen(native);
  else
    glXSwapBuffers(connection_, native.id);
}

bool X11Backend::setSwapInterval(int interval) {
  // If the current drawable is one of our offscreen pixmaps, the interval is kept by clock pacing.
  // Otherwise it goes to the GLX extensions for the current drawable.
  for (const auto& [id, handle] : windowsById_) {
    Window* window = findWindow(handle);
    if (window && nativeOf(*window).glxPixmap && nativeOf(*window).glxPixmap == glXGetCurrentDrawable())
      return paceOffscreen(interval);
  }
  return glx_.setSwapInterval(interval);
}

}  // namespace platform::x11
