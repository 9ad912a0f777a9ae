// Monitor layouts for the X11 tests, made with `xrandr --setmonitor` on the
// test's own Xvfb: RandR monitors of any size and place on one large
// screen, the primary one marked or found by the output it shows. Xvfb has
// a single output, "screen"; at most one monitor of a layout claims it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace vt_test {

// Large enough for three monitors side by side.
constexpr const char* kLayoutScreen = "5120x2160x24";

struct LayoutMonitor {
  const char* name;
  int x, y, width, height;
  bool marked;       // marked primary (the server then lists it first)
  bool showsOutput;  // claims Xvfb's output, which makes it primary when none is marked
};

struct MonitorLayout {
  const char* what;
  std::vector<LayoutMonitor> monitors;
};

// Primary listed second, three of mixed sizes, primary away from the
// origin, a clone.
inline const std::vector<MonitorLayout>& monitorLayouts() {
  static const std::vector<MonitorLayout> layouts = {
      {"primary listed second", {{"LAPTOP", 0, 280, 1280, 800, false, false}, {"MAIN", 1280, 0, 1920, 1080, false, true}}},
      {"three of mixed sizes",
       {{"LEFT", 0, 200, 1280, 1024, false, false},
        {"MIDDLE", 1280, 0, 2560, 1440, true, false},
        {"RIGHT", 3840, 0, 1080, 1920, false, true}}},
      {"primary away from the origin",
       {{"WIDE", 0, 0, 2560, 1440, false, true}, {"SIDE", 2560, 500, 1280, 1024, true, false}}},
      {"a clone", {{"FIRST", 0, 0, 1920, 1080, false, true}, {"COPY", 0, 0, 1920, 1080, false, false},
                   {"OTHER", 1920, 0, 1280, 1024, false, false}}},
  };
  return layouts;
}

// Replaces the monitors of the last layout (or Xvfb's own) with these.
inline void applyLayout(const MonitorLayout& layout) {
  static std::vector<std::string> previous;
  std::string command = "xrandr";
  for (const std::string& name : previous) command += " --delmonitor " + name;
  previous.clear();
  for (const LayoutMonitor& m : layout.monitors) {
    // Size in pixels and (any) millimetres, then the place.
    command += std::string(" --setmonitor ") + (m.marked ? "'*" : "'") + m.name + "' " + std::to_string(m.width) +
               "/" + std::to_string(m.width / 4) + "x" + std::to_string(m.height) + "/" + std::to_string(m.height / 4) +
               "+" + std::to_string(m.x) + "+" + std::to_string(m.y) + (m.showsOutput ? " screen" : " none");
    previous.push_back(m.name);
  }
  ASSERT_EQ(std::system((command + " > /dev/null 2>&1").c_str()), 0) << command;
}

}  // namespace vt_test
