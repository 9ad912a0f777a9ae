// State shared by the Win32 backend's sources: the module instance, window
// device contexts and the portable procedures of registered classes.
#pragma once

#include "platform/platform.h"
#include "platform/win32/win32_api.h"

namespace platform::win32 {

HINSTANCE instance();

inline HWND toHwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
inline WindowHandle fromHwnd(HWND window) { return reinterpret_cast<WindowHandle>(window); }

// The device context of a window: with CS_OWNDC the window keeps one for its
// life, and it is fetched once; 0 for a window that is gone.
HDC deviceContext(HWND window);
// Gives the device context back before the window goes.
void releaseDeviceContext(HWND window);

}  // namespace platform::win32
