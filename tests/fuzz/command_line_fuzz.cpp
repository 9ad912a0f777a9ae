// Any bytes as a start of the program: NUL-separated, the first string is
// $XSCREENSAVER_WINDOW (empty: unset) and the rest is argv. The launch
// options that parse hold values in their ranges, the screensaver switches
// are read from what they leave and from the whole line as Windows passes
// it, and the overrides keep every setting in its range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/launch_options.h"
#include "shell/saver_app.h"
#include "state/settings.h"

namespace {

std::vector<std::string> splitAtNul(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> strings(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\0')
      strings.emplace_back();
    else
      strings.back() += static_cast<char>(data[i]);
  }
  return strings;
}

bool validMode(RunMode mode) { return mode >= RunMode::Configure && mode <= RunMode::Test; }

bool optionsInRange(const LaunchOptions& launch) {
  const SettingOverrides& o = launch.overrides;
  return launch.seconds >= 0.0 && launch.seconds <= 86400.0 && launch.framesPerSecond >= 1.0 &&
         launch.framesPerSecond <= 1000.0 && launch.width >= 16 && launch.width <= 16384 && launch.height >= 16 &&
         launch.height <= 16384 && (!o.volume || (*o.volume >= 1 && *o.volume <= 100)) &&
         (!o.detail || (*o.detail >= 0 && *o.detail <= 2)) && !(launch.hostRoot && launch.hostWindow != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = splitAtNul(data, size);
  const std::string xscreensaverWindow = args.front();
  args.erase(args.begin());

  const LaunchOptions launch = parseLaunchOptions(args, xscreensaverWindow.empty() ? nullptr : xscreensaverWindow.c_str());
  if (launch.error.empty() && !optionsInRange(launch)) __builtin_trap();

  SaverApp app;
  if (!validMode(app.parseCommandLine(launch.commandLine.c_str()))) __builtin_trap();
  std::string systemLine;
  for (const std::string& arg : args) systemLine += (systemLine.empty() ? "" : " ") + arg;
  if (!validMode(app.parseCommandLine(systemLine.c_str()))) __builtin_trap();

  if (launch.error.empty()) {
    applySettingOverrides(launch.overrides);
    if (settings::Detail < 0 || settings::Detail > 2 || settings::Volume < 1 || settings::Volume > 100)
      __builtin_trap();
  }
  return 0;
}
