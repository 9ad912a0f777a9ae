// The program's own pictures on Wine: bitmap 112 from the test program's own
// resources, copied at its own size to the top-left corner of a window on
// the class's black, and nothing for a bitmap that is not there.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "shell/preview_picture.h"

// After the portable headers: <windows.h> makes macros of names they use.
#include "platform/win32/win32_api.h"

namespace {

platform::BitmapHandle shown = 0;
int paints = 0;
bool painted = false;

platform::LRESULT paintingProc(platform::WindowHandle window, std::uint32_t message, platform::WPARAM wParam,
                               platform::LPARAM lParam) {
  if (message != WM_PAINT) return platform::defWindowProc(window, message, wParam, lParam);
  ++paints;
  painted = platform::paintBitmap(window, 0, 0, shown);
  return 0;
}

TEST(Win32BitmapTest, TheBitmapIsCopiedUnscaledToTheTopLeftCorner) {
  const platform::BitmapHandle bitmap = platform::loadProgramBitmap(kPreviewBitmapId, "unused.png");
  ASSERT_NE(bitmap, 0u);
  BITMAP size{};
  ASSERT_TRUE(GetObjectA(reinterpret_cast<HBITMAP>(bitmap), sizeof size, &size));
  EXPECT_EQ(size.bmWidth, kPreviewPictureWidth);
  EXPECT_EQ(size.bmHeight, kPreviewPictureHeight);
  EXPECT_EQ(platform::loadProgramBitmap(9999, "unused.png"), 0u) << "no such resource";

  ASSERT_TRUE(platform::registerClass(platform::WindowClass{"VtBitmapTest", paintingProc, false, false}));
  platform::WindowSpec spec;
  spec.className = "VtBitmapTest";
  spec.width = kPreviewPictureWidth + 40;
  spec.height = kPreviewPictureHeight + 30;
  spec.visible = true;
  const platform::WindowHandle window = platform::createWindow(spec);
  ASSERT_NE(window, 0u);
  HWND hwnd = reinterpret_cast<HWND>(window);

  // Without a bitmap the paint still ends, and says nothing was painted.
  shown = 0;
  paints = 0;
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(painted);
  RECT pending{};
  EXPECT_FALSE(GetUpdateRect(hwnd, &pending, FALSE)) << "the window is validated";

  shown = bitmap;
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  EXPECT_TRUE(painted);

  HDC windowDc = GetDC(hwnd);
  HDC pictureDc = CreateCompatibleDC(windowDc);
  const HGDIOBJ previous = SelectObject(pictureDc, reinterpret_cast<HBITMAP>(bitmap));
  const int right = kPreviewPictureWidth - 1, bottom = kPreviewPictureHeight - 1;
  for (const POINT& p : {POINT{0, 0}, POINT{right, 0}, POINT{0, bottom}, POINT{right, bottom}, POINT{77, 57}})
    EXPECT_EQ(GetPixel(windowDc, p.x, p.y), GetPixel(pictureDc, p.x, p.y)) << p.x << "," << p.y;
  for (const POINT& p : {POINT{right + 1, 0}, POINT{0, bottom + 1}, POINT{right + 39, bottom + 29}})
    EXPECT_EQ(GetPixel(windowDc, p.x, p.y), RGB(0, 0, 0)) << "black beside the picture at " << p.x << "," << p.y;
  SelectObject(pictureDc, previous);
  DeleteDC(pictureDc);
  ReleaseDC(hwnd, windowDc);

  platform::destroyWindow(window);
  EXPECT_FALSE(platform::paintBitmap(window, 0, 0, bitmap)) << "the window is gone";
  platform::unregisterClass("VtBitmapTest");
}

}  // namespace
