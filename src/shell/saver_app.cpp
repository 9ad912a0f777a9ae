// Command-line parsing and monitor enumeration of the application object.
#include "shell/saver_app.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace {

// The window handle after a C or P switch: the decimal number from the first
// digit on, if any. Handles are unsigned and as wide as a pointer (a 64-bit
// system passes values beyond 2^31); a host that prints them signed puts a
// minus sign before the digits, which stands for the same bits. A number too
// large for a handle is no handle.
std::uintptr_t windowNumberAfter(const char* p) {
  const char* start = p;
  while (*p && !std::isdigit(static_cast<unsigned char>(*p))) ++p;
  const bool negative = p > start && p[-1] == '-';
  constexpr std::uintptr_t kMax = std::numeric_limits<std::uintptr_t>::max();
  std::uintptr_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    const auto digit = static_cast<std::uintptr_t>(*p - '0');
    if (value > (kMax - digit) / 10) return 0;
    value = value * 10 + digit;
  }
  if (!negative) return value;
  // A signed print of a handle: its magnitude is at most 2^(bits - 1).
  if (value > kMax / 2 + 1) return 0;
  return 0 - value;
}

bool sameArea(const platform::Rect& a, const platform::Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Adapter i shows the area of another attached one that keeps its record:
// the primary, or else the one listed first.
bool clonesAnother(const std::vector<platform::DisplayAdapter>& adapters, std::size_t i) {
  const platform::DisplayAdapter& adapter = adapters[i];
  if (!adapter.attachedToDesktop || adapter.primary) return false;
  for (std::size_t j = 0; j < adapters.size(); ++j) {
    const platform::DisplayAdapter& other = adapters[j];
    if (j == i || !other.attachedToDesktop || other.mirroring || !sameArea(other.rect, adapter.rect)) continue;
    if (other.primary || j < i) return true;
  }
  return false;
}

}  // namespace

RunMode SaverApp::parseCommandLine(const char* commandLine) {
  windowNumber = 0;
  const char* p = commandLine ? commandLine : "";

  // Skip the program's own path, quoted or up to the first blank.
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != ' ') ++p;
    if (*p) ++p;
  }

  while (*p && *p != '/' && *p != '-') ++p;
  if (!*p) return RunMode::Configure;

  const char letter = *++p;
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'C':
      windowNumber = windowNumberAfter(p + 1);
      return RunMode::Configure;
    case 'P':
      windowNumber = windowNumberAfter(p + 1);
      return RunMode::Preview;
    case 'T':
      return RunMode::Test;
    default:  // S, any other letter, or the end of the text
      return RunMode::Saver;
  }
}

void SaverApp::enumerateMonitors() { fillMonitorTable(platform::displayAdapters()); }

void SaverApp::fillMonitorTable(const std::vector<platform::DisplayAdapter>& adapters) {
  monitorCount = 0;
  for (std::size_t i = 0; i < adapters.size(); ++i) {
    const platform::DisplayAdapter& adapter = adapters[i];
    if (adapter.mirroring || clonesAnother(adapters, i)) continue;
    MonitorInfo& info = monitors[monitorCount];
    info = MonitorInfo{};
    if (adapter.attachedToDesktop) {
      info.rect = adapter.rect;
      info.monitor = adapter.monitorHandle;
      info.primary = adapter.primary;
    }
    if (++monitorCount == kMaxMonitors) break;
  }
}
