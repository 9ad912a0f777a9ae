// The saver's windows on every monitor layout: the main window on the
// primary monitor wherever the system lists and places it, a cover on every
// other monitor, none on a clone, and no cover over the main window.
#include "shell/window_placement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/saver_app.h"

namespace {

using platform::DisplayAdapter;
using platform::Rect;

// Builds an attached monitor whose `right` and `bottom` are `left + width` and `top + height`. The
// handle is nonzero and built from the position and width, for example 0x1000 + 1280 for
// `monitor(0, 0, 1280, 800)`, so monitors with the same left, top and width, like the clones
// below, get the same handle.
DisplayAdapter monitor(int left, int top, int width, int height, bool primary = false) {
  DisplayAdapter adapter;
  adapter.attachedToDesktop = true;
  adapter.primary = primary;
  adapter.rect = {left, top, left + width, top + height};
  adapter.monitorHandle = static_cast<std::uintptr_t>(0x1000 + left * 7 + top * 3 + width);
  return adapter;
}

// Prints a rectangle as "left,top WxH", the form the expected placements are written in.
std::string text(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The comparisons are strict, so two rectangles that only share an edge, where one's right equals
// the other's left, do not overlap.
bool overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

TEST(WindowPlacement, MainWindowOnThePrimaryCoversOnTheOthers) {
  struct Layout {
    const char* what;
    std::vector<DisplayAdapter> adapters;
    int width, height;  // the main window's: the settings
    std::string main;
    std::vector<std::string> covers;
  };
  // In the refused-mode layout the 1280-wide main window spans x 0 to 1280, so the second monitor
  // (1024 to 2304) keeps a cover only from 1280 to 2304: 1024 wide.
  const Layout layouts[] = {
      {"primary listed second, right of a laptop screen",
       {monitor(0, 0, 1280, 800), monitor(1280, 0, 1920, 1080, true)},
       1920, 1080, "1280,0 1920x1080", {"0,0 1280x800"}},
      {"primary away from the origin, above and left of the other",
       {monitor(0, 0, 1920, 1080), monitor(-1280, -300, 1280, 1024, true)},
       1280, 1024, "-1280,-300 1280x1024", {"0,0 1920x1080"}},
      {"a clone of the primary on its own output, listed first",
       {monitor(0, 0, 1920, 1080), monitor(0, 0, 1920, 1080, true), monitor(1920, 0, 1280, 1024)},
       1920, 1080, "0,0 1920x1080", {"1920,0 1280x1024"}},
      {"a clone of the other monitor",
       {monitor(0, 0, 1920, 1080, true), monitor(1920, 0, 1280, 1024), monitor(1920, 0, 1280, 1024)},
       1920, 1080, "0,0 1920x1080", {"1920,0 1280x1024"}},
      {"three monitors of mixed sizes, the primary in the middle",
       {monitor(0, 200, 1280, 1024), monitor(1280, 0, 2560, 1440, true), monitor(3840, 0, 1080, 1920)},
       2560, 1440, "1280,0 2560x1440", {"0,200 1280x1024", "3840,0 1080x1920"}},
      {"a refused mode: the window of the configured size reaches into the next monitor",
       {monitor(0, 0, 1024, 768, true), monitor(1024, 0, 1280, 1024)},
       1280, 1024, "0,0 1280x1024", {"1280,0 1024x1024"}},
      {"no monitor marked primary: the first",
       {monitor(800, 0, 1024, 768), monitor(0, 0, 800, 600)},
       1024, 768, "800,0 1024x768", {"0,0 800x600"}},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    SaverApp app;
    app.fillMonitorTable(layout.adapters);
    const auto placement = placeSaverWindows(app, layout.width, layout.height);
    ASSERT_TRUE(placement.has_value());
    EXPECT_EQ(text(placement->main.rect), layout.main);
    std::vector<std::string> covers;
    for (const WindowPlacement& cover : placement->covers) {
      covers.push_back(text(cover.rect));
      EXPECT_FALSE(overlap(cover.rect, placement->main.rect)) << text(cover.rect);
      // `cover.monitor` indexes `app.monitors`, and every cover must lie wholly inside the monitor
      // it was made for.
      const Rect& area = app.monitors[cover.monitor].rect;
      EXPECT_TRUE(cover.rect.left >= area.left && cover.rect.right <= area.right && cover.rect.top >= area.top &&
                  cover.rect.bottom <= area.bottom)
          << text(cover.rect);
    }
    EXPECT_EQ(covers, layout.covers);
  }
}

TEST(WindowPlacement, MonitorsWithoutAHandleGetNothing) {
  SaverApp app;
  // A default `DisplayAdapter` has no handle, so only the middle entry counts, and the main window
  // lands on index 1.
  app.fillMonitorTable({DisplayAdapter{}, monitor(0, 0, 800, 600, true), DisplayAdapter{}});
  auto placement = placeSaverWindows(app, 800, 600);
  ASSERT_TRUE(placement.has_value());
  EXPECT_EQ(placement->main.monitor, 1u);
  EXPECT_TRUE(placement->covers.empty());

  // A main window over the whole of another monitor leaves it no cover.
  app.fillMonitorTable({monitor(0, 0, 800, 600, true), monitor(800, 0, 200, 600)});
  // The 1024-wide main window starting at 0 reaches past 1000, the right edge of the second
  // monitor, so nothing of it is left to cover.
  placement = placeSaverWindows(app, 1024, 768);
  ASSERT_TRUE(placement.has_value());
  EXPECT_TRUE(placement->covers.empty());

  app.fillMonitorTable({DisplayAdapter{}});
  // When no monitor has a handle, there is nowhere to put the main window, and no placement is
  // returned.
  EXPECT_FALSE(placeSaverWindows(app, 800, 600).has_value());
}

}  // namespace
