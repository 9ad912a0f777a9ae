// The X11 backend's monitor table on RandR monitor layouts: every monitor
// with its place and size, the primary one found wherever the server lists
// and places it, and the desktop mode taken from it.
#include "x11_test_support.h"

#include <algorithm>
#include <tuple>

#include "x11_monitor_layouts.h"

namespace vt_test {
namespace {

const bool kLargeScreen = (xvfbScreen() = kLayoutScreen, true);

using Seen = std::tuple<int, int, int, int, bool>;  // left, top, right, bottom, primary

TEST_F(X11Test, EveryMonitorOfALayoutWithThePrimaryWhereverItIs) {
  for (const MonitorLayout& layout : monitorLayouts()) {
    SCOPED_TRACE(layout.what);
    applyLayout(layout);
    const bool anyMarked = std::any_of(layout.monitors.begin(), layout.monitors.end(),
                                       [](const LayoutMonitor& m) { return m.marked; });
    std::vector<Seen> expected;
    const LayoutMonitor* primary = nullptr;
    for (const LayoutMonitor& m : layout.monitors) {
      const bool isPrimary = anyMarked ? m.marked : m.showsOutput;
      if (isPrimary) primary = &m;
      expected.emplace_back(m.x, m.y, m.x + m.width, m.y + m.height, isPrimary);
    }

    std::vector<Seen> seen;
    for (const platform::DisplayAdapter& adapter : platform::displayAdapters()) {
      EXPECT_TRUE(adapter.attachedToDesktop);
      EXPECT_NE(adapter.monitorHandle, 0u);
      seen.emplace_back(adapter.rect.left, adapter.rect.top, adapter.rect.right, adapter.rect.bottom, adapter.primary);
    }
    if (&layout == &monitorLayouts().front()) {
      // The case this layout is for: the server lists the primary later.
      ASSERT_FALSE(seen.empty());
      EXPECT_FALSE(std::get<4>(seen.front()));
    }
    std::sort(seen.begin(), seen.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(seen, expected);

    // The desktop's mode is the primary monitor's size.
    ASSERT_NE(primary, nullptr);
    platform::DisplayMode current;
    ASSERT_TRUE(platform::currentDisplayMode(current));
    EXPECT_EQ(current.width, primary->width);
    EXPECT_EQ(current.height, primary->height);
  }
}

}  // namespace
}  // namespace vt_test
