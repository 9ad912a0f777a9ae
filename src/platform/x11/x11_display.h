// Monitors, display modes and gamma through XRandR (1.2 and later), with a
// single whole-screen monitor when the server has no RandR or no outputs.
//
// The monitors are RandR's own (1.5 and later): the areas the desktop
// treats as screens, which may be set by the user (xrandr --setmonitor)
// and need not be one per output. Older servers give one per connected
// output. The primary one is the monitor marked primary, else the one
// showing the primary output, else the first; the server may list it
// anywhere and place it anywhere, not only at the origin.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <vector>

#include "platform/platform.h"
#include "platform/x11/x11_randr_state.h"

namespace platform::x11 {

class DisplayControl {
 public:
  DisplayControl(Display* display, int screen);

  // One adapter per monitor, in the server's order.
  std::vector<DisplayAdapter> adapters();
  // The primary monitor's size, at its output's refresh rate; the root size
  // when there is no RandR.
  bool currentMode(DisplayMode& out);
  // The primary output's modes in the server's order, at the current depth.
  bool listedMode(int index, DisplayMode& out);
  // Switches the primary output's CRTC to the mode of that size (null: back
  // to the original); a current mode of that size (and of the refresh rate,
  // when one is asked for) stays. False when there is no such mode or the
  // server refuses.
  bool changeMode(const DisplayMode* mode);
  // The ramp on every CRTC with a gamma table; false when there is none.
  bool setGamma(const GammaRamp& ramp);

 private:
  struct Primary {
    RROutput output = 0;
    RRCrtc crtc = 0;  // 0 when the output is not lit
  };
  Primary primaryOf(const ScreenResources& resources);
  // RandR's monitors; empty when the server has none to report.
  std::vector<DisplayAdapter> monitorAdapters(const ScreenResources& resources);
  // One per connected output, for servers before RandR 1.5.
  std::vector<DisplayAdapter> outputAdapters(const ScreenResources& resources);
  DisplayAdapter wholeScreen() const;
  int reportedDepth() const;

  Display* display_;
  int screen_;
  ::Window root_;
  RandrVersion randr_;
};

}  // namespace platform::x11
