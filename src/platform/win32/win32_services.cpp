// Services over Win32: the performance counter, message boxes, the web
// opener, run-time libraries, directories and the backend's start and stop.
#include "platform/platform.h"
#include "platform/win32/win32_state.h"

#include <shellapi.h>

namespace platform {

// Accepts only the automatic choice, the screen and Win32 itself. Any other backend kind, the
// headless one included, is refused.
bool start(const StartOptions& options) {
  return options.kind == BackendKind::Automatic || options.kind == BackendKind::Screen ||
         options.kind == BackendKind::Win32;
}

void stop() {}

BackendKind activeBackend() { return BackendKind::Win32; }

std::int64_t performanceCounter() {
  LARGE_INTEGER value{};
  QueryPerformanceCounter(&value);
  return value.QuadPart;
}

std::int64_t performanceFrequency() {
  LARGE_INTEGER value{};
  QueryPerformanceFrequency(&value);
  // Kept at 1 or more, so callers dividing by the frequency never divide by zero.
  return value.QuadPart > 0 ? value.QuadPart : 1;
}

void messageBox(const std::string& text, const std::string& caption) {
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

bool openUrl(const std::string& url) {
  const auto result = reinterpret_cast<std::intptr_t>(
      ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;  // smaller values are error codes
}

LibraryHandle loadLibrary(const std::string& path) { return LoadLibraryA(path.c_str()); }

void* libraryFunction(LibraryHandle library, const char* name) {
  return library ? reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name)) : nullptr;
}

void freeLibrary(LibraryHandle library) {
  if (library) FreeLibrary(static_cast<HMODULE>(library));
}

// An empty path is refused before the system is asked.
bool setCurrentDirectory(const std::string& path) { return !path.empty() && SetCurrentDirectoryA(path.c_str()); }

std::string currentDirectory() {
  char buffer[MAX_PATH];
  // When the buffer is too small, GetCurrentDirectoryA returns the size it needs, so a length of
  // MAX_PATH or more means no path was read and the result is empty.
  const DWORD length = GetCurrentDirectoryA(sizeof buffer, buffer);
  return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

std::string executableDirectory() {
  char buffer[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  // A name that fills the buffer may be cut short, so the working directory is returned instead.
  if (length == 0 || length >= sizeof buffer) return currentDirectory();
  std::string path(buffer, length);
  // Both separators are searched for: C:\Games\run.exe gives C:\Games, and a bare name with
  // neither gives ".".
  const std::size_t separator = path.find_last_of("\\/");
  return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

}  // namespace platform
