// Where the saver run puts its windows on the monitor table.
//
// The main window goes on the primary monitor, wherever that lies in the
// virtual screen and wherever the system lists it, with its top-left corner
// at the monitor's; every other monitor with a handle gets a black cover.
// A cover never overlaps the main window: where a main window of the
// configured size reaches into another monitor, that monitor's cover keeps
// the largest band beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "shell/saver_app.h"

struct WindowPlacement {
  std::uint32_t monitor = 0;  // index into the monitor table
  platform::Rect rect;        // virtual-screen coordinates
};

struct SaverWindowPlacement {
  WindowPlacement main;
  std::vector<WindowPlacement> covers;  // in table order
};

// The main window (width by height) and the covers; nothing when no monitor
// has a handle.
std::optional<SaverWindowPlacement> placeSaverWindows(const SaverApp& app, int width, int height);
