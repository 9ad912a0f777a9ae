// SIGTERM, SIGINT and SIGHUP at random moments of the saver run's loading
// and frame loop, under Xvfb, once the run has switched the display mode and
// set its gamma ramp: every run ends, and leaves the display mode and the
// gamma ramp as they were and no window behind. The moments come from a
// fixed seed, so a failing run can be repeated.
#include <gtest/gtest.h>

#include <X11/extensions/Xrandr.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/x11_test_support.h"
#include "shell/vantorel_program.h"

namespace {

struct DisplayState {
  RRMode mode = None;
  std::vector<unsigned short> red, green, blue;
  bool operator==(const DisplayState& other) const {
    return mode == other.mode && red == other.red && green == other.green && blue == other.blue;
  }
};

DisplayState displayState(Display* display) {
  DisplayState state;
  XRRScreenResources* resources = XRRGetScreenResources(display, DefaultRootWindow(display));
  XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, resources->crtcs[0]);
  state.mode = info->mode;
  XRRFreeCrtcInfo(info);
  XRRCrtcGamma* gamma = XRRGetCrtcGamma(display, resources->crtcs[0]);
  state.red.assign(gamma->red, gamma->red + gamma->size);
  state.green.assign(gamma->green, gamma->green + gamma->size);
  state.blue.assign(gamma->blue, gamma->blue + gamma->size);
  XRRFreeGamma(gamma);
  XRRFreeScreenResources(resources);
  return state;
}

// A 640x480 mode for the run to switch to; Xvfb starts with its screen size only.
void addSmallMode(Display* display) {
  XRRScreenResources* resources = XRRGetScreenResources(display, DefaultRootWindow(display));
  XRRModeInfo info;
  std::memset(&info, 0, sizeof info);
  char name[] = "640x480_signals";
  info.width = 640;
  info.height = 480;
  info.dotClock = 25175000;
  info.hTotal = 800;
  info.vTotal = 525;
  info.name = name;
  info.nameLength = sizeof name - 1;
  RRMode mode = XRRCreateMode(display, DefaultRootWindow(display), &info);
  XRRAddOutputMode(display, resources->outputs[0], mode);
  XRRFreeScreenResources(resources);
  XSync(display, False);
}

TEST(SaverSignalsXTest, ASignalAtAnyMomentRestoresTheDisplayAndLeavesNoWindow) {
  platform::x11::installErrorHandler();  // the program's windows vanish while we look
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  addSmallMode(display);
  const DisplayState original = displayState(display);
  // The run switches the mode and sets a ramp of its own.
  const std::string settings = "Path=" + std::string(VT_BINARY_DIR) +
                               "/data\nEnableMusic=0\nUseDesktop=0\nWidth=640\nHeight=480\nDepth=32\n"
                               "DefGamma=0\nGamma=80\nMouseExit=0\n";

  constexpr int kRuns = 12;
  constexpr int kLatestMomentMs = 1600;  // well into the frame loop
  const int signals[] = {SIGTERM, SIGINT, SIGHUP};
  std::mt19937 random(20240613);
  std::uniform_int_distribution<int> moment(0, kLatestMomentMs);
  for (int run = 0; run < kRuns; ++run) {
    const int signal = signals[run % 3];
    const int atMs = moment(random);
    SCOPED_TRACE("run " + std::to_string(run) + ": signal " + std::to_string(signal) + " after " +
                 std::to_string(atMs) + " ms");
    vt_test::VantorelProgram program({"/s"}, settings);
    // Both changes are made before the loading starts; without them a
    // restored display would prove nothing.
    bool changed = false;
    for (int waitedMs = 0; waitedMs < 10000 && !changed; waitedMs += 5) {
      const DisplayState now = displayState(display);
      changed = now.mode != original.mode && now.red != original.red;
      if (!changed) usleep(5000);
    }
    ASSERT_TRUE(changed) << "the run never switched the mode and set its ramp\n" << program.output();
    usleep(static_cast<useconds_t>(atMs) * 1000);
    kill(program.pid(), signal);
    int status = -1;
    ASSERT_GE(program.secondsToExit(status), 0.0) << program.output();
    EXPECT_TRUE(status == 0 || status == 128 + signal) << status << "\n" << program.output();
    EXPECT_TRUE(displayState(display) == original);
    EXPECT_EQ(vt_test::findWindowByName(display, "Vantorel"), 0u);
  }
  XCloseDisplay(display);
}

}  // namespace
