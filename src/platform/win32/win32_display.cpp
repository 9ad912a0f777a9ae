// Display adapters, display modes and the gamma ramp over Win32.
//
// EnumDisplayDevicesA and MonitorFromRect are looked up in user32 at run
// time: a system without them reports no adapter, and the saver run ends.
#include <algorithm>

#include "platform/platform.h"
#include "platform/win32/win32_state.h"

namespace platform {
namespace {

using EnumDisplayDevicesFunction = BOOL(WINAPI*)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD);
using MonitorFromRectFunction = HMONITOR(WINAPI*)(LPCRECT, DWORD);

// Looks a function up in the user32 module already loaded in the process, without loading it, and
// gives null when the module or the export is missing. The result passes through void* so the cast
// from GetProcAddress's type is not made straight from one function pointer type to another.
template <typename Function>
Function user32Function(const char* name) {
  HMODULE user32 = GetModuleHandleA("user32.dll");
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name))) : nullptr;
}

DisplayMode fromDevMode(const DEVMODEA& mode) {
  return DisplayMode{static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight),
                     static_cast<int>(mode.dmBitsPerPel), static_cast<int>(mode.dmDisplayFrequency)};
}

// Clears the structure and sets dmSize, which EnumDisplaySettingsA needs. The index is
// ENUM_CURRENT_SETTINGS or a mode number counted from 0, and a null device names the display the
// calling thread runs on.
bool modeOf(const char* device, DWORD index, DEVMODEA& out) {
  out = DEVMODEA{};
  out.dmSize = sizeof out;
  return EnumDisplaySettingsA(device, index, &out) != 0;
}

}  // namespace

std::vector<DisplayAdapter> displayAdapters() {
  std::vector<DisplayAdapter> adapters;
  const auto enumDevices = user32Function<EnumDisplayDevicesFunction>("EnumDisplayDevicesA");
  const auto monitorFromRect = user32Function<MonitorFromRectFunction>("MonitorFromRect");
  if (!enumDevices || !monitorFromRect) return adapters;
  // The loop ends at the first index the enumerator rejects. Every device is listed, unattached
  // and mirroring ones included; those without a current mode keep the default rect and monitor
  // handle.
  for (DWORD index = 0;; ++index) {
    DISPLAY_DEVICEA device{};
    device.cb = sizeof device;
    if (!enumDevices(nullptr, index, &device, 0)) break;
    DisplayAdapter adapter;
    adapter.mirroring = (device.StateFlags & DISPLAY_DEVICE_MIRRORING_DRIVER) != 0;
    adapter.primary = (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) != 0;
    adapter.attachedToDesktop = (device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) != 0;
    DEVMODEA mode;
    if (adapter.attachedToDesktop && modeOf(device.DeviceName, ENUM_CURRENT_SETTINGS, mode)) {
      // The desktop area is the mode's position plus its size: an adapter at x 1920, y 0 in 1280
      // by 1024 gives left 1920, top 0, right 3200, bottom 1024.
      const LONG left = mode.dmPosition.x;
      const LONG top = mode.dmPosition.y;
      const RECT area{left, top, left + static_cast<LONG>(mode.dmPelsWidth), top + static_cast<LONG>(mode.dmPelsHeight)};
      adapter.rect = Rect{area.left, area.top, area.right, area.bottom};
      // MONITOR_DEFAULTTONULL gives 0 when no monitor meets the area, rather than the nearest
      // monitor.
      adapter.monitorHandle = reinterpret_cast<std::uintptr_t>(monitorFromRect(&area, MONITOR_DEFAULTTONULL));
    }
    adapters.push_back(adapter);
  }
  return adapters;
}

bool nativeWindowRect(std::uint64_t nativeWindow, Rect& out) {
  // The root window stands for the virtual screen, the box around every monitor: a 1280-wide
  // monitor left of a 1920-wide primary gives left -1280 and right 1920.
  if (nativeWindow == kRootWindow) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    out = Rect{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    return true;
  }
  HWND window = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(nativeWindow));
  RECT client{};
  if (nativeWindow == 0 || !IsWindow(window) || !GetClientRect(window, &client)) return false;
  // The client area starts at 0,0, so only its top-left corner is mapped to the screen and the
  // client width and height are added to it.
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  out = Rect{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
  return true;
}

bool currentDisplayMode(DisplayMode& out) {
  DEVMODEA mode;
  if (!modeOf(nullptr, ENUM_CURRENT_SETTINGS, mode)) return false;
  out = fromDevMode(mode);
  return true;
}

bool listedDisplayMode(int index, DisplayMode& out) {
  DEVMODEA mode;
  // Modes are numbered from 0, and the first number with no mode returns false, which ends a
  // caller's count.
  if (index < 0 || !modeOf(nullptr, static_cast<DWORD>(index), mode)) return false;
  out = fromDevMode(mode);
  return true;
}

bool changeDisplayMode(const DisplayMode* mode) {
  // A null mode puts back the mode stored in the registry.
  if (!mode) return ChangeDisplaySettingsA(nullptr, 0) == DISP_CHANGE_SUCCESSFUL;
  DEVMODEA wanted{};
  wanted.dmSize = sizeof wanted;
  wanted.dmPelsWidth = static_cast<DWORD>(mode->width);
  wanted.dmPelsHeight = static_cast<DWORD>(mode->height);
  wanted.dmBitsPerPel = static_cast<DWORD>(mode->bitsPerPixel);
  wanted.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
  // A refresh rate of 0 or less leaves the frequency to the system.
  if (mode->refreshHz > 0) {
    wanted.dmDisplayFrequency = static_cast<DWORD>(mode->refreshHz);
    wanted.dmFields |= DM_DISPLAYFREQUENCY;
  }
  // CDS_FULLSCREEN makes the change temporary, so it is not written to the registry.
  return ChangeDisplaySettingsA(&wanted, CDS_FULLSCREEN) == DISP_CHANGE_SUCCESSFUL;
}

bool setGammaRamp(WindowHandle window, const GammaRamp& ramp) {
  HDC dc = win32::deviceContext(win32::toHwnd(window));
  if (!dc) return false;
  GammaRamp copy;
  // SetDeviceGammaRamp takes a non-const pointer, so the three channels of 256 entries are copied
  // out of the const ramp first.
  std::copy(&ramp[0][0], &ramp[0][0] + 3 * 256, &copy[0][0]);
  return SetDeviceGammaRamp(dc, copy) != 0;
}

}  // namespace platform
