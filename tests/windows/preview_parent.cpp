// A test helper that plays the display-settings dialog for `vantorel.scr /p`:
// a grey window with a client area of WIDTH x HEIGHT runs the saver with its
// own window number, as the system does, and after SECONDS destroys itself,
// which takes the saver's preview child with it. It prints the window
// number, then what it finds of the saver's child just before it goes away
// ("child VTRLPreview WxH at X,Y visible|hidden", or "no child"), then the
// saver's exit code, and exits with that code (1 when the
// saver cannot be started, 2 on a bad command line, 3 when the saver is
// still running 10 seconds after the window went away).
//   preview_parent SAVER [WIDTH HEIGHT [SECONDS]]   (320 x 240, 5 s)
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kClassName[] = "VantorelPreviewParent";
constexpr UINT_PTR kCloseTimer = 1;

// Wine draws nothing a window of another process paints into this one's
// client area, so the child is checked through the window manager instead.
void reportChild(HWND parent) {
  HWND child = FindWindowExA(parent, nullptr, "VTRLPreview", nullptr);
  RECT area{};
  if (!child || !GetWindowRect(child, &area)) {
    std::printf("no child\n");
  } else {
    POINT origin{area.left, area.top};
    ScreenToClient(parent, &origin);
    std::printf("child VTRLPreview %ldx%ld at %ld,%ld %s\n", area.right - area.left, area.bottom - area.top,
                origin.x, origin.y, IsWindowVisible(child) ? "visible" : "hidden");
  }
  std::fflush(stdout);
}

LRESULT CALLBACK parentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      reportChild(window);
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

HWND makeParent(int width, int height) {
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = parentProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  windowClass.lpszClassName = kClassName;
  if (!RegisterClassA(&windowClass)) return nullptr;
  // The window's client area is the preview's size, as in the system's dialog.
  RECT frame{0, 0, width, height};
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN;
  AdjustWindowRect(&frame, style, FALSE);
  HWND window = CreateWindowA(kClassName, "Preview parent", style | WS_VISIBLE, 40, 40, frame.right - frame.left,
                              frame.bottom - frame.top, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (window) UpdateWindow(window);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: preview_parent SAVER [WIDTH HEIGHT [SECONDS]]\n");
    return 2;
  }
  const int width = argc >= 4 ? std::atoi(argv[2]) : 320;
  const int height = argc >= 4 ? std::atoi(argv[3]) : 240;
  const int seconds = argc == 5 ? std::atoi(argv[4]) : 5;
  if (width <= 0 || height <= 0 || seconds <= 0) {
    std::fprintf(stderr, "preview_parent: sizes and seconds must be positive\n");
    return 2;
  }

  HWND parent = makeParent(width, height);
  if (!parent) {
    std::fprintf(stderr, "preview_parent: cannot make the window\n");
    return 1;
  }
  const auto number = static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(parent));
  std::printf("window %llu\n", number);
  std::fflush(stdout);

  std::string commandLine = "\"" + std::string(argv[1]) + "\" /p " + std::to_string(number);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "preview_parent: cannot start %s (error %lu)\n", argv[1], GetLastError());
    DestroyWindow(parent);
    return 1;
  }
  SetTimer(parent, kCloseTimer, static_cast<UINT>(seconds) * 1000, nullptr);

  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }

  DWORD exitCode = 3;
  if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &exitCode);
  else
    TerminateProcess(process.hProcess, 3);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  std::printf("saver exit code %lu\n", exitCode);
  return static_cast<int>(exitCode);
}
