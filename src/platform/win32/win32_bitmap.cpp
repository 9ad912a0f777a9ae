// The program's own pictures on Windows: bitmap resources of the program,
// copied into a window with BitBlt between BeginPaint and EndPaint.
#include "platform/platform.h"
#include "platform/win32/win32_state.h"

namespace platform {

BitmapHandle loadProgramBitmap(int resourceId, const std::string&) {
  return reinterpret_cast<BitmapHandle>(LoadBitmapA(win32::instance(), MAKEINTRESOURCEA(resourceId)));
}

bool paintBitmap(WindowHandle window, int x, int y, BitmapHandle bitmap) {
  HWND hwnd = win32::toHwnd(window);
  if (!IsWindow(hwnd)) return false;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  const auto picture = reinterpret_cast<HBITMAP>(bitmap);
  BITMAP size{};
  bool painted = false;
  if (dc && picture && GetObjectA(picture, sizeof size, &size)) {
    if (HDC memory = CreateCompatibleDC(dc)) {
      const HGDIOBJ previous = SelectObject(memory, picture);
      painted = BitBlt(dc, x, y, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY) != 0;
      SelectObject(memory, previous);
      DeleteDC(memory);
    }
  }
  EndPaint(hwnd, &paint);
  return painted;
}

}  // namespace platform
