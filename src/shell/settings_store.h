// Loading and saving the settings (state/settings.h) through the platform's
// settings store. The shell loads them at every start; only the
// configuration dialog saves them.
#pragma once

#include <string>

#include "state/settings.h"

namespace platform {
class SettingsStore;
}

namespace settings {

// Reads every value from the user's settings store, then forces Gamma to 50
// when DefGamma is on.
void loadSettings();
void loadSettings(const platform::SettingsStore& store);

// Writes every value but Path and commits; false when the store could not be
// written (the settings in memory stay as they are).
bool saveSettings();
bool saveSettings(platform::SettingsStore& store);

// Where Path points when the store has none: the program's own directory
// when it holds "data.sdd" (an unpacked folder), else the build's data
// directory beside the program's bin directory when that holds it, else the
// installed data directory (install_layout.h).
std::string defaultDataDirectory(const std::string& executableDirectory);

}  // namespace settings
