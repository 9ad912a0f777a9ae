// The main window on the primary monitor, black covers beside it.
#include "shell/window_placement.h"

#include <algorithm>

using platform::Rect;

namespace {

bool overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

long long area(const Rect& r) {
  return r.width() > 0 && r.height() > 0 ? static_cast<long long>(r.width()) * r.height() : 0;
}

// The largest band of the monitor that lies wholly beside the window: left
// of it, right of it, above it or below it. Empty when the window covers
// the monitor.
Rect outside(const Rect& monitor, const Rect& window) {
  if (!overlap(monitor, window)) return monitor;
  const Rect bands[] = {
      {monitor.left, monitor.top, window.left, monitor.bottom},
      {window.right, monitor.top, monitor.right, monitor.bottom},
      {monitor.left, monitor.top, monitor.right, window.top},
      {monitor.left, window.bottom, monitor.right, monitor.bottom},
  };
  return *std::max_element(std::begin(bands), std::end(bands),
                           [](const Rect& a, const Rect& b) { return area(a) < area(b); });
}

// The primary monitor with a handle, else the first with a handle.
std::optional<std::uint32_t> mainMonitor(const SaverApp& app) {
  std::optional<std::uint32_t> first;
  for (std::uint32_t i = 0; i < app.monitorCount; ++i) {
    if (!app.monitors[i].monitor) continue;
    if (app.monitors[i].primary) return i;
    if (!first) first = i;
  }
  return first;
}

}  // namespace

std::optional<SaverWindowPlacement> placeSaverWindows(const SaverApp& app, int width, int height) {
  const std::optional<std::uint32_t> primary = mainMonitor(app);
  if (!primary) return std::nullopt;
  SaverWindowPlacement placement;
  const Rect& corner = app.monitors[*primary].rect;
  placement.main = {*primary, Rect{corner.left, corner.top, corner.left + width, corner.top + height}};
  for (std::uint32_t i = 0; i < app.monitorCount; ++i) {
    if (i == *primary || !app.monitors[i].monitor) continue;
    const Rect cover = outside(app.monitors[i].rect, placement.main.rect);
    if (area(cover) > 0) placement.covers.push_back({i, cover});
  }
  return placement;
}
