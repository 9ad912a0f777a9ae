// Monitors, display modes, the mode switch and gamma through XRandR.
#include "platform/x11/x11_display.h"

#include <algorithm>

#include "platform/x11/x11_errors.h"
#include "platform/x11/x11_restore.h"

namespace platform::x11 {
namespace {

// An output's description, freed with the object.
class OutputInfo {
 public:
  // Asks the server for the output's description at construction; info_ stays null when the
  // request returns nothing, which operator bool reports.
  OutputInfo(Display* display, const ScreenResources& resources, RROutput output)
      : info_(XRRGetOutputInfo(display, resources.get(), output)) {}
  // Copying is deleted below, so each description is freed exactly once, and a null one not at
  // all.
  ~OutputInfo() {
    if (info_) XRRFreeOutputInfo(info_);
  }
  OutputInfo(const OutputInfo&) = delete;
  OutputInfo& operator=(const OutputInfo&) = delete;
  const XRROutputInfo* operator->() const { return info_; }
  explicit operator bool() const { return info_ != nullptr; }

 private:
  XRROutputInfo* info_;
};

bool rotatedSideways(Rotation rotation) { return (rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0; }

// The size a mode takes on the screen, turned with its CRTC.
int shownWidth(const XRRModeInfo& mode, Rotation rotation) {
  // A CRTC turned by 90 or 270 degrees swaps the axes: a 1920x1080 mode at RR_Rotate_90 shows 1080
  // wide and 1920 high.
  return static_cast<int>(rotatedSideways(rotation) ? mode.height : mode.width);
}
int shownHeight(const XRRModeInfo& mode, Rotation rotation) {
  return static_cast<int>(rotatedSideways(rotation) ? mode.width : mode.height);
}

// The mode has the size (and the refresh rate, unless 0 is asked for).
bool fits(const XRRModeInfo& mode, int width, int height, const DisplayMode& wanted) {
  // The caller passes the width and height to compare, so it decides whether the mode's turned or
  // raw size counts; a wanted refreshHz of 0 matches any rate.
  return width == wanted.width && height == wanted.height &&
         (wanted.refreshHz == 0 || refreshRateOf(mode) == wanted.refreshHz);
}

}  // namespace

DisplayControl::DisplayControl(Display* display, int screen)
    : display_(display), screen_(screen), root_(RootWindow(display, screen)), randr_(queryRandrVersion(display)) {}

int DisplayControl::reportedDepth() const {
  // Windows reports 24-bit colour kept in 32-bit pixels as 32 bits per pixel.
  int depth = DefaultDepth(display_, screen_);
  // Any other depth, such as 16 or 30, is passed through unchanged.
  return depth == 24 ? 32 : depth;
}

DisplayAdapter DisplayControl::wholeScreen() const {
  DisplayAdapter adapter;
  adapter.attachedToDesktop = true;
  adapter.primary = true;
  adapter.rect = Rect{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
  // The single fallback monitor always carries handle 1.
  adapter.monitorHandle = 1;
  return adapter;
}

DisplayControl::Primary DisplayControl::primaryOf(const ScreenResources& resources) {
  Primary primary;
  if (!resources) return primary;
  // The server's named primary output is only asked for from RandR 1.3 on; before that, the search
  // starts with the output list.
  RROutput named = randr_.atLeast(1, 3) ? XRRGetOutputPrimary(display_, root_) : 0;
  if (named) {
    OutputInfo info(display_, resources, named);
    if (info && info->connection == RR_Connected && info->crtc) return Primary{named, info->crtc};
  }
  // No primary output, or it is dark: the first output that is lit.
  for (int i = 0; i < resources.get()->noutput; ++i) {
    RROutput output = resources.get()->outputs[i];
    OutputInfo info(display_, resources, output);
    if (info && info->connection == RR_Connected && info->crtc) return Primary{output, info->crtc};
  }
  // Both fields are 0 when the resources are missing or no connected output has a CRTC, and
  // callers treat crtc 0 as nothing lit.
  return primary;
}

std::vector<DisplayAdapter> DisplayControl::adapters() {
  // Falls back step by step: RandR monitors, then one adapter per connected output, then the root
  // window as one monitor.
  if (!randr_.atLeast(1, 2)) return {wholeScreen()};
  ScreenResources resources(display_, root_);
  if (!resources) return {wholeScreen()};
  std::vector<DisplayAdapter> list = monitorAdapters(resources);
  if (list.empty()) list = outputAdapters(resources);
  if (list.empty()) return {wholeScreen()};
  return list;
}

std::vector<DisplayAdapter> DisplayControl::monitorAdapters(const ScreenResources& resources) {
  std::vector<DisplayAdapter> list;
  if (!randr_.atLeast(1, 5)) return list;
  int count = 0;
  XRRMonitorInfo* monitors = nullptr;
  {
    ErrorTrap trap(display_);
    monitors = XRRGetMonitors(display_, root_, True, &count);
    // An error from the request sets count to 0, so no entry is read, but a returned list is still
    // freed below.
    if (trap.failed()) count = 0;
  }
  if (!monitors) return list;
  const RROutput primaryOutput = primaryOf(resources).output;
  int marked = -1;  // the primary: marked so, else showing the primary output
  int showingPrimary = -1;
  for (int i = 0; i < count; ++i) {
    const XRRMonitorInfo& monitor = monitors[i];
    DisplayAdapter adapter;
    adapter.attachedToDesktop = true;
    adapter.rect = Rect{monitor.x, monitor.y, monitor.x + monitor.width, monitor.y + monitor.height};
    // The monitor's name atom serves as its handle; an unnamed one gets its position plus one, so
    // the third monitor gets 3.
    adapter.monitorHandle = monitor.name ? static_cast<std::uintptr_t>(monitor.name) : static_cast<std::uintptr_t>(i + 1);
    if (monitor.primary && marked < 0) marked = i;
    if (showingPrimary < 0 && std::find(monitor.outputs, monitor.outputs + monitor.noutput, primaryOutput) !=
                                  monitor.outputs + monitor.noutput)
      showingPrimary = i;
    list.push_back(adapter);
  }
  XRRFreeMonitors(monitors);
  // The primary mark goes to the monitor the server marks primary, else the first one showing the
  // primary output, else the first (max of -1 and 0 is 0).
  if (!list.empty()) list[static_cast<std::size_t>(marked >= 0 ? marked : std::max(showingPrimary, 0))].primary = true;
  return list;
}

std::vector<DisplayAdapter> DisplayControl::outputAdapters(const ScreenResources& resources) {
  Primary primary = primaryOf(resources);
  std::vector<DisplayAdapter> list;
  std::vector<RRCrtc> litCrtcs;
  // Connected outputs without a lit CRTC are still listed, as adapters left at their defaults and
  // not attached to the desktop.
  for (int i = 0; i < resources.get()->noutput; ++i) {
    RROutput output = resources.get()->outputs[i];
    OutputInfo info(display_, resources, output);
    if (!info || info->connection != RR_Connected) continue;
    DisplayAdapter adapter;
    std::optional<CrtcConfig> crtc;
    if (info->crtc) crtc = readCrtcConfig(display_, resources, info->crtc);
    const XRRModeInfo* mode = crtc ? resources.mode(crtc->mode) : nullptr;
    if (mode) {
      adapter.attachedToDesktop = true;
      adapter.rect = Rect{crtc->x, crtc->y, crtc->x + shownWidth(*mode, crtc->rotation),
                          crtc->y + shownHeight(*mode, crtc->rotation)};
      adapter.monitorHandle = static_cast<std::uintptr_t>(output);
      // A second output on the same CRTC shows the same picture (clone mode).
      bool clone = std::find(litCrtcs.begin(), litCrtcs.end(), info->crtc) != litCrtcs.end();
      adapter.mirroring = clone;
      adapter.primary = !clone && info->crtc == primary.crtc;
      litCrtcs.push_back(info->crtc);
    }
    list.push_back(adapter);
  }
  return list;
}

bool DisplayControl::currentMode(DisplayMode& out) {
  // Starts from the root size, reported depth and refresh 0, which stand when RandR is older than
  // 1.2 or nothing is lit.
  out = DisplayMode{DisplayWidth(display_, screen_), DisplayHeight(display_, screen_), reportedDepth(), 0};
  if (!randr_.atLeast(1, 2)) return true;
  ScreenResources resources(display_, root_);
  Primary primary = primaryOf(resources);
  if (primary.crtc) {
    std::optional<CrtcConfig> crtc = readCrtcConfig(display_, resources, primary.crtc);
    if (const XRRModeInfo* mode = crtc ? resources.mode(crtc->mode) : nullptr) {
      out.width = shownWidth(*mode, crtc->rotation);
      out.height = shownHeight(*mode, crtc->rotation);
      out.refreshHz = refreshRateOf(*mode);
    }
  }
  // monitorAdapters marks exactly one monitor primary when it lists any, so its size replaces the
  // CRTC's; the refresh rate stays the CRTC mode's.
  for (const DisplayAdapter& monitor : monitorAdapters(resources)) {
    if (!monitor.primary) continue;
    out.width = monitor.rect.width();
    out.height = monitor.rect.height();
  }
  return true;
}

bool DisplayControl::listedMode(int index, DisplayMode& out) {
  if (index < 0) return false;
  ScreenResources resources(display_, root_);
  // Without RandR 1.2 the primary stays empty, so only index 0 gives a mode.
  Primary primary = randr_.atLeast(1, 2) ? primaryOf(resources) : Primary{};
  if (!primary.output) {
    // Without RandR the current mode is the only one.
    return index == 0 && currentMode(out);
  }
  OutputInfo info(display_, resources, primary.output);
  // Index runs from 0 to nmode minus one over the primary output's modes.
  if (!info || index >= info->nmode) return false;
  const XRRModeInfo* mode = resources.mode(info->modes[index]);
  if (!mode) return false;
  // Listed sizes are the mode's own width and height, not turned by the CRTC's rotation.
  out = DisplayMode{static_cast<int>(mode->width), static_cast<int>(mode->height), reportedDepth(),
                    refreshRateOf(*mode)};
  return true;
}

bool DisplayControl::changeMode(const DisplayMode* wanted) {
  // A null request puts back whatever rememberCrtc and rememberScreenSize recorded.
  if (!wanted) return originalDisplayState().restoreMode(display_);
  if (!randr_.atLeast(1, 2)) return false;
  const auto change = holdDisplayChange();
  ScreenResources resources(display_, root_);
  Primary primary = primaryOf(resources);
  if (!primary.crtc) return false;
  OutputInfo info(display_, resources, primary.output);
  if (!info) return false;

  std::optional<CrtcConfig> current = readCrtcConfig(display_, resources, primary.crtc);
  if (!current) return false;
  // A mode of the size asked for is kept as it is: another one of the same
  // size would only blank the screen twice.
  const XRRModeInfo* currentMode = resources.mode(current->mode);
  // The current mode is measured at its shown, turned size before the wanted size is compared.
  if (currentMode && fits(*currentMode, shownWidth(*currentMode, current->rotation),
                          shownHeight(*currentMode, current->rotation), *wanted))
    return true;

  // X cannot change the colour depth, so only the size (and a refresh rate,
  // when one is asked for) picks the mode.
  const XRRModeInfo* chosen = nullptr;
  // Candidates are compared by their own width and height, and the first match in the output's
  // list wins.
  for (int i = 0; i < info->nmode && !chosen; ++i) {
    const XRRModeInfo* mode = resources.mode(info->modes[i]);
    if (mode && fits(*mode, static_cast<int>(mode->width), static_cast<int>(mode->height), *wanted)) chosen = mode;
  }
  if (!chosen) return false;
  // The CRTC's state is recorded before anything changes, so a later null request can return to
  // it.
  originalDisplayState().rememberCrtc(*current);

  CrtcConfig next = *current;
  next.mode = chosen->id;
  int right = next.x + shownWidth(*chosen, next.rotation);
  int bottom = next.y + shownHeight(*chosen, next.rotation);
  ScreenSize screen = readScreenSize(display_);
  // Example: a CRTC at x 1920 switching to a 2560-wide mode on a 3840-wide screen ends at 4480,
  // past the edge, so the screen must grow.
  bool grow = right > screen.width || bottom > screen.height;
  if (grow) {
    // The screen grows first so that the CRTC fits; it shrinks back on restore.
    ScreenSize grown = screen;
    grown.width = std::max(right, screen.width);
    grown.height = std::max(bottom, screen.height);
    // The physical size is scaled with the pixels (1016 mm at 3840 becomes 1185 mm at 4480); a
    // zero pixel size skips the division and keeps the old millimetres.
    if (screen.width > 0) grown.widthMm = screen.widthMm * grown.width / screen.width;
    if (screen.height > 0) grown.heightMm = screen.heightMm * grown.height / screen.height;
    originalDisplayState().rememberScreenSize(screen);
    if (!applyScreenSize(display_, grown)) return false;
  }
  if (applyCrtcConfig(display_, next)) return true;
  // When the CRTC refuses the mode, a grown screen is put back to its earlier size.
  if (grow) applyScreenSize(display_, screen);
  return false;
}

bool DisplayControl::setGamma(const GammaRamp& ramp) {
  if (!randr_.atLeast(1, 2)) return false;
  const auto change = holdDisplayChange();
  ScreenResources resources(display_, root_);
  if (!resources) return false;
  bool any = false;
  bool ok = true;
  for (int i = 0; i < resources.get()->ncrtc; ++i) {
    RRCrtc crtc = resources.get()->crtcs[i];
    // CRTCs reporting no gamma table size are skipped and do not count toward the result.
    int size = XRRGetCrtcGammaSize(display_, crtc);
    if (size <= 0) continue;
    // Only the first table seen per CRTC is kept, so repeated ramps never overwrite the original
    // that restore needs.
    if (!originalDisplayState().knowsGamma(crtc)) {
      if (std::optional<GammaTables> original = readGamma(display_, crtc))
        originalDisplayState().rememberGamma(*original);
    }
    // The apply call comes before && ok, so every CRTC is still tried after an earlier one fails.
    ok = applyGamma(display_, resampleRamp(ramp, crtc, size)) && ok;
    any = true;
  }
  // False when no CRTC has a gamma table or when any CRTC refused its ramp.
  return any && ok;
}

}  // namespace platform::x11
