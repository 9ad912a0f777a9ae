// WGL: the pixel format, the rendering context, swaps and the swap interval.
#include "platform/platform.h"
#include "platform/win32/win32_state.h"

namespace platform {

// Asks for the closest RGBA format that draws to a window with OpenGL. When none is offered,
// format 1 is described into wanted, so SetPixelFormat gets that format's own descriptor. A
// window's pixel format can be set only once, so a second call on the same window fails.
bool choosePixelFormat(WindowHandle window, const PixelFormatRequest& request) {
  HDC dc = win32::deviceContext(win32::toHwnd(window));
  if (!dc) return false;
  PIXELFORMATDESCRIPTOR wanted{};
  wanted.nSize = sizeof wanted;
  wanted.nVersion = 1;
  wanted.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (request.doubleBuffer ? PFD_DOUBLEBUFFER : 0);
  wanted.iPixelType = PFD_TYPE_RGBA;
  wanted.cColorBits = static_cast<BYTE>(request.colorBits);
  wanted.cDepthBits = static_cast<BYTE>(request.depthBits);
  wanted.cStencilBits = static_cast<BYTE>(request.stencilBits);
  wanted.iLayerType = PFD_MAIN_PLANE;
  int format = ChoosePixelFormat(dc, &wanted);
  if (format == 0) {
    format = 1;
    if (!DescribePixelFormat(dc, format, sizeof wanted, &wanted)) return false;
  }
  return SetPixelFormat(dc, format, &wanted) != 0;
}

// Returns the HGLRC as a number: 0 when the window has no device context or creation fails.
std::uintptr_t createGlContext(WindowHandle window) {
  HDC dc = win32::deviceContext(win32::toHwnd(window));
  return dc ? reinterpret_cast<std::uintptr_t>(wglCreateContext(dc)) : 0;
}

bool makeCurrent(WindowHandle window, std::uintptr_t context) {
  // A context of 0 releases the thread's current context, whatever the window.
  if (context == 0) return wglMakeCurrent(nullptr, nullptr) != 0;
  HDC dc = win32::deviceContext(win32::toHwnd(window));
  return dc && wglMakeCurrent(dc, reinterpret_cast<HGLRC>(context)) != 0;
}

void deleteGlContext(std::uintptr_t context) {
  if (context) wglDeleteContext(reinterpret_cast<HGLRC>(context));
}

void swapBuffers(WindowHandle window) {
  if (HDC dc = win32::deviceContext(win32::toHwnd(window))) SwapBuffers(dc);
}

// Returns false unless the driver exports both the set and get extension functions.
// wglGetProcAddress finds them only while a context is current, so this must follow makeCurrent.
bool setSwapInterval(int interval) {
  using SwapInterval = BOOL(WINAPI*)(int);
  using GetSwapInterval = int(WINAPI*)();
  const auto set = reinterpret_cast<SwapInterval>(reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT")));
  const auto get =
      reinterpret_cast<GetSwapInterval>(reinterpret_cast<void*>(wglGetProcAddress("wglGetSwapIntervalEXT")));
  if (!set || !get) return false;
  return set(interval) != 0;
}

}  // namespace platform
