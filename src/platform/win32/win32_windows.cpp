// Window classes, windows and the thread's message queue over Win32.
//
// A portable window handle is the HWND itself, and message numbers are
// Win32's, so messages pass through unchanged. Each class registered with a
// portable procedure gets one native procedure that looks the portable one
// up by the class atom: messages arrive before WM_NCCREATE, so a per-window
// record would miss them.
#include <map>

#include "platform/platform.h"
#include "platform/win32/win32_state.h"

namespace platform {
namespace {

// The icon resource id that is loaded for classes asking for the application icon.
constexpr int kApplicationIcon = 111;

// Portable procedures by class atom: registerClass fills the table and unregisterClass clears it.
// A function-local static is built on first use, so it exists before any message arrives.
std::map<ATOM, WindowProc>& classProcedures() {
  static std::map<ATOM, WindowProc> table;
  return table;
}

// Device contexts fetched by deviceContext, each kept until releaseDeviceContext.
std::map<HWND, HDC>& deviceContexts() {
  static std::map<HWND, HDC> table;
  return table;
}

LRESULT CALLBACK nativeProcedure(HWND hwnd, UINT message, ::WPARAM wParam, ::LPARAM lParam) {
  // The atom is read from the window's class, so this works even for the first messages
  // CreateWindowExA sends.
  const auto atom = static_cast<ATOM>(GetClassWord(hwnd, GCW_ATOM));
  const auto found = classProcedures().find(atom);
  // A class with no table entry gets the default handling.
  if (found == classProcedures().end()) return DefWindowProcA(hwnd, message, wParam, lParam);
  const LRESULT result = found->second(win32::fromHwnd(hwnd), message, wParam, lParam);
  // A procedure that paints without BeginPaint (or paints nothing) would
  // otherwise be asked to paint again at once, forever.
  if (message == WM_PAINT) ValidateRect(hwnd, nullptr);
  return result;
}

}  // namespace

namespace win32 {

// The running executable's module, which also owns the registered classes and the loaded
// resources.
HINSTANCE instance() { return GetModuleHandleA(nullptr); }

// A cached context is returned even after its window has gone, so releaseDeviceContext must run
// before the window is destroyed. An uncached one is fetched only for a live window and is then
// kept.
HDC deviceContext(HWND window) {
  auto found = deviceContexts().find(window);
  if (found != deviceContexts().end()) return found->second;
  if (!IsWindow(window)) return nullptr;
  HDC dc = GetDC(window);
  if (dc) deviceContexts().emplace(window, dc);
  return dc;
}

// Does nothing for a window whose context was never fetched.
void releaseDeviceContext(HWND window) {
  auto found = deviceContexts().find(window);
  if (found == deviceContexts().end()) return;
  ReleaseDC(window, found->second);
  deviceContexts().erase(found);
}

}  // namespace win32

bool registerClass(const WindowClass& windowClass) {
  if (windowClass.name.empty()) return false;
  WNDCLASSEXA native{};
  native.cbSize = sizeof native;
  native.style = CS_HREDRAW | CS_VREDRAW | (windowClass.ownDeviceContext ? CS_OWNDC : 0);
  // Without a portable procedure, the class uses the default procedure directly and gets no table
  // entry.
  native.lpfnWndProc = windowClass.procedure ? nativeProcedure : DefWindowProcA;
  native.hInstance = win32::instance();
  native.hIcon = windowClass.applicationIcon ? LoadIconA(native.hInstance, MAKEINTRESOURCEA(kApplicationIcon)) : nullptr;
  native.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  native.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  native.lpszClassName = windowClass.name.c_str();
  const ATOM atom = RegisterClassExA(&native);
  if (atom == 0) return false;
  // Keyed by the atom, which nativeProcedure reads back from each window of the class.
  if (windowClass.procedure) classProcedures()[atom] = windowClass.procedure;
  return true;
}

void unregisterClass(const std::string& name) {
  WNDCLASSEXA native{};
  native.cbSize = sizeof native;
  // The atom is read before unregistering, while the class still exists. Its table entry is
  // removed only when unregistration succeeds.
  const ATOM atom = static_cast<ATOM>(GetClassInfoExA(win32::instance(), name.c_str(), &native));
  if (UnregisterClassA(name.c_str(), win32::instance()) && atom) classProcedures().erase(atom);
}

WindowHandle createWindow(const WindowSpec& spec) {
  WNDCLASSEXA native{};
  native.cbSize = sizeof native;
  // An unknown class gives 0 before any window is made.
  if (!GetClassInfoExA(win32::instance(), spec.className.c_str(), &native)) return 0;
  // The window that draws keeps its GL drawable clear of its neighbours.
  const bool drawsGl = (native.style & CS_OWNDC) != 0;
  // Child windows use WS_CHILD, and any other window is a borderless popup.
  DWORD style = spec.child ? WS_CHILD : WS_POPUP;
  if (drawsGl) style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  if (spec.visible) style |= WS_VISIBLE;
  const DWORD exStyle = spec.topmost ? WS_EX_APPWINDOW | WS_EX_TOPMOST : 0;
  // A portable parent is used when there is one. Otherwise the foreign number is taken as an HWND,
  // and 0 means no parent.
  HWND parent = spec.parent ? win32::toHwnd(spec.parent)
                            : reinterpret_cast<HWND>(static_cast<std::uintptr_t>(spec.foreignParent));
  HWND window = CreateWindowExA(exStyle, spec.className.c_str(), spec.title.c_str(), style, spec.x, spec.y,
                                spec.width, spec.height, parent, nullptr, win32::instance(), nullptr);
  return win32::fromHwnd(window);
}

void destroyWindow(WindowHandle window) {
  HWND hwnd = win32::toHwnd(window);
  if (!IsWindow(hwnd)) return;
  // The cached device context is given back while the window still exists.
  win32::releaseDeviceContext(hwnd);
  DestroyWindow(hwnd);
}

bool isWindow(WindowHandle window) { return window != 0 && IsWindow(win32::toHwnd(window)); }

void showWindow(WindowHandle window, int showCommand) { ShowWindow(win32::toHwnd(window), showCommand); }

void setFocus(WindowHandle window) { SetFocus(win32::toHwnd(window)); }

Rect clientRect(WindowHandle window) {
  RECT r{};
  // A window that is not valid gives an empty rect.
  if (!GetClientRect(win32::toHwnd(window), &r)) return {};
  return Rect{r.left, r.top, r.right, r.bottom};
}

Point clientToScreen(WindowHandle window, Point client) {
  POINT p{client.x, client.y};
  ClientToScreen(win32::toHwnd(window), &p);
  return Point{p.x, p.y};
}

bool paintRgbPicture(WindowHandle window, int x, int y, int width, int height, const std::uint8_t* rgb) {
  HWND hwnd = win32::toHwnd(window);
  if (!IsWindow(hwnd) || !rgb || width <= 0 || height <= 0) return false;
  // A device-independent bitmap wants bottom-up rows of blue, green, red,
  // each padded to four bytes.
  const int stride = (width * 3 + 3) & ~3;
  std::string bgr(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), '\0');
  for (int row = 0; row < height; ++row) {
    const std::uint8_t* from = rgb + static_cast<std::size_t>(row) * width * 3;
    // A positive biHeight marks the picture as bottom-up, so source row 0 goes to the last
    // destination row.
    char* to = &bgr[static_cast<std::size_t>(height - 1 - row) * stride];
    for (int column = 0; column < width; ++column) {
      to[column * 3 + 0] = static_cast<char>(from[column * 3 + 2]);
      to[column * 3 + 1] = static_cast<char>(from[column * 3 + 1]);
      to[column * 3 + 2] = static_cast<char>(from[column * 3 + 0]);
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // Draws outside BeginPaint and EndPaint, with a device context taken just for this call and
  // released at once.
  HDC dc = GetDC(hwnd);
  if (!dc) return false;
  const int lines = SetDIBitsToDevice(dc, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                                      static_cast<UINT>(height), bgr.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(hwnd, dc);
  // SetDIBitsToDevice returns the number of lines drawn, and 0 on failure.
  return lines > 0;
}

// ---- Messages ---------------------------------------------------------------

namespace {

Message fromNative(const MSG& native) {
  return Message{win32::fromHwnd(native.hwnd), native.message, native.wParam, native.lParam};
}

MSG toNative(const Message& message) {
  MSG native{};
  native.hwnd = win32::toHwnd(message.window);
  native.message = message.message;
  native.wParam = message.wParam;
  native.lParam = message.lParam;
  // Only the window, message and parameters are carried. The time is that of the current message,
  // and the cursor point stays zero.
  native.time = GetMessageTime();
  return native;
}

}  // namespace

bool peekMessage(Message& out) {
  MSG native;
  // PM_REMOVE takes the message off the queue; messages for every window of the thread are taken.
  if (!PeekMessageA(&native, nullptr, 0, 0, PM_REMOVE)) return false;
  out = fromNative(native);
  return true;
}

bool getMessage(Message& out) {
  MSG native;
  const BOOL result = GetMessageA(&native, nullptr, 0, 0);
  // A result of -1 is an error and leaves out untouched. A result of 0 is WM_QUIT, returned as
  // false with out filled, so its wParam exit code can still be read.
  if (result == -1) return false;
  out = fromNative(native);
  return result != 0;
}

void translateMessage(const Message& message) {
  const MSG native = toNative(message);
  TranslateMessage(&native);
}

LRESULT dispatchMessage(const Message& message) {
  const MSG native = toNative(message);
  return DispatchMessageA(&native);
}

LRESULT sendMessage(WindowHandle window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  return SendMessageA(win32::toHwnd(window), message, wParam, lParam);
}

// Unlike sendMessage, which waits for the procedure's result, this queues the message and returns
// at once.
void postMessage(WindowHandle window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  PostMessageA(win32::toHwnd(window), message, wParam, lParam);
}

void postQuitMessage(int exitCode) { PostQuitMessage(exitCode); }

LRESULT defWindowProc(WindowHandle window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(win32::toHwnd(window), message, wParam, lParam);
}

// ShowCursor keeps a display count, so each hide needs a matching show before the cursor comes
// back.
void showCursor(bool show) { ShowCursor(show ? TRUE : FALSE); }

void setCursorPos(int screenX, int screenY) { SetCursorPos(screenX, screenY); }

}  // namespace platform
