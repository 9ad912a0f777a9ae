// The saver run's windows on RandR monitor layouts under Xvfb: the main
// window exactly on the primary monitor wherever the server lists and
// places it, a black cover on every other monitor, none on a clone, and
// nothing left behind once the run has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "platform/x11_monitor_layouts.h"
#include "platform/x11_test_support.h"
#include "shell/vantorel_program.h"

namespace {

const bool kLargeScreen = (vt_test::xvfbScreen() = vt_test::kLayoutScreen, true);

using Area = std::tuple<int, int, int, int>;  // left, top, width, height

// Where the program's viewable top-level windows lie.
std::vector<Area> saverWindows(Display* display) {
  std::vector<Area> areas;
  platform::x11::ErrorTrap trap(display);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return areas;
  for (unsigned i = 0; i < count; ++i) {
    char* title = nullptr;
    XWindowAttributes attributes;
    if (XFetchName(display, children[i], &title) && title && std::string(title) == "Vantorel" &&
        XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
      areas.emplace_back(attributes.x, attributes.y, attributes.width, attributes.height);
    if (title) XFree(title);
  }
  if (children) XFree(children);
  std::sort(areas.begin(), areas.end());
  return areas;
}

class SaverMonitorsXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::x11::installErrorHandler();  // the program's windows vanish while we look
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    char pattern[] = "/tmp/vt-nodata-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    emptyDirectory_ = pattern;
  }
  void TearDown() override {
    XCloseDisplay(display_);
    rmdir(emptyDirectory_.c_str());
  }
  Display* display_ = nullptr;
  std::string emptyDirectory_;
};

TEST_F(SaverMonitorsXTest, MainWindowOnThePrimaryAndACoverOnEveryOtherMonitor) {
  for (const vt_test::MonitorLayout& layout : vt_test::monitorLayouts()) {
    SCOPED_TRACE(layout.what);
    vt_test::applyLayout(layout);
    std::vector<Area> expected;
    for (const vt_test::LayoutMonitor& m : layout.monitors) {
      const Area area{m.x, m.y, m.width, m.height};
      if (std::find(expected.begin(), expected.end(), area) == expected.end()) expected.push_back(area);
    }
    std::sort(expected.begin(), expected.end());

    // Without data the loading picture is missing: its message box comes up
    // once the windows are all there.
    vt_test::VantorelProgram program({"/s"}, "EnableMusic=0\nPath=" + emptyDirectory_ + "\n");
    ASSERT_TRUE(vt_test::waitFor(
        [&] { return vt_test::isViewable(display_, vt_test::findWindowByName(display_, "Error")); }))
        << program.output();
    EXPECT_EQ(saverWindows(display_), expected);

    kill(program.pid(), SIGTERM);
    int status = -1;
    EXPECT_GE(program.secondsToExit(status), 0.0);
    EXPECT_TRUE(saverWindows(display_).empty());
  }
}

}  // namespace
