// What the tests that play the built data archive share: the settings that
// keep everything but the archive and the virtual clock out of the picture
// (the wall clock, the frame counter, music, the user's choices), and the
// data directory as the current one while the test runs.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "state/settings.h"

namespace journey_test {

class JourneyData {
 public:
  JourneyData() = default;
  JourneyData(const JourneyData&) = delete;
  JourneyData& operator=(const JourneyData&) = delete;
  ~JourneyData() {
    if (!previous_.empty()) std::filesystem::current_path(previous_);
  }

  // Sets the settings for frames of width × height and enters the data
  // directory; false when the project did not build the archive.
  bool enter(int width, int height) {
    unsetenv("DISPLAY");
    const std::string data = std::string(VT_BINARY_DIR) + "/data";
    if (!std::filesystem::exists(data + "/data.sdd")) return false;
    settings::Width = width;
    settings::Height = height;
    settings::Random = 0;
    settings::ShowClock = 0;
    settings::ShowFPS = 0;
    settings::EnableMusic = 0;
    settings::DefGamma = 1;
    settings::Detail = 2;
    settings::English = 1;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(data);
    return true;
  }

 private:
  std::filesystem::path previous_;
};

}  // namespace journey_test
