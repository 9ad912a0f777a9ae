// The preview window: its class, its procedure and its message loop.
#include "shell/preview.h"

#include "shell/preview_picture.h"
#include "shell/saver_app.h"

using namespace platform;

namespace {

const char kPreviewClass[] = "VTRLPreview";
const char kPreviewTitle[] = "VTRLSV";

// Loaded when the window is made and kept for the rest of the process; a
// picture that could not be loaded stays 0 and paints nothing.
BitmapHandle previewBitmap = 0;

}  // namespace

LRESULT previewWindowProc(WindowHandle window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      previewBitmap = loadProgramBitmap(kPreviewBitmapId, findSaverPicture(kPreviewPictureFile));
      return 0;
    case WM_PAINT:
      // Neither stretched nor centred: the window's black shows around it.
      paintBitmap(window, 0, 0, previewBitmap);
      return 0;
    case WM_CLOSE:
    case WM_DESTROY:
      postQuitMessage(0);
      return 0;
    default:
      return defWindowProc(window, message, wParam, lParam);
  }
}

int runPreview(const SaverApp& app) {
  registerClass(WindowClass{kPreviewClass, previewWindowProc, false});

  // The child covers the parent's client area; a child's rectangle needs no
  // adjustment for a frame, as it has none.
  const std::uint64_t parent = app.windowNumber;
  Rect parentArea;
  nativeWindowRect(parent, parentArea);

  WindowSpec spec;
  spec.className = kPreviewClass;
  spec.title = kPreviewTitle;
  spec.child = true;
  spec.visible = true;
  spec.foreignParent = parent;
  spec.width = parentArea.width();
  spec.height = parentArea.height();
  const WindowHandle window = createWindow(spec);
  if (!window) {
    messageBox("Cannot creat window!", "ERROR");
    return 0;
  }
  showWindow(window, app.showCommand);

  Message message;
  while (getMessage(message)) {
    translateMessage(message);
    dispatchMessage(message);
  }
  return 1;
}
