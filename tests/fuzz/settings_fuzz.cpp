// Any bytes as the settings file: every value loads within its range, and
// saving what was loaded, then loading again, gives the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_support.h"
#include "shell/settings_store.h"

namespace {

constexpr char kSettingsFile[] = "settings.conf";

struct Loaded {
  std::uint8_t flags[12];
  std::int32_t numbers[6];
};

Loaded current() {
  using namespace settings;
  return {{ShowClock, TimeFormat, English, Random, EnableMusic, UseDesktop, ShowFlame, DefGamma, ShowFPS, VSync,
           MouseExit, 0},
          {Width, Height, Depth, Volume, Gamma, Detail}};
}

bool inRange(const Loaded& loaded) {
  for (std::uint8_t flag : loaded.flags)
    if (flag > 1) return false;
  const std::int32_t lowest[] = {1, 1, 8, 1, 0, 0};
  const std::int32_t highest[] = {16384, 16384, 32, 100, 100, 2};
  for (int i = 0; i < 6; ++i)
    if (loaded.numbers[i] < lowest[i] || loaded.numbers[i] > highest[i]) return false;
  return std::memchr(settings::Path, '\0', settings::PathCapacity) != nullptr;
}

bool same(const Loaded& a, const Loaded& b) {
  return std::memcmp(a.flags, b.flags, sizeof a.flags) == 0 && std::memcmp(a.numbers, b.numbers, sizeof a.numbers) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  setenv("VANTOREL_SETTINGS", kSettingsFile, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeFile(kSettingsFile, data, size);
  settings::loadSettings();
  const Loaded first = current();
  char firstPath[settings::PathCapacity];
  std::memcpy(firstPath, settings::Path, sizeof firstPath);
  if (!inRange(first) || !settings::saveSettings()) __builtin_trap();

  settings::loadSettings();
  if (!same(first, current()) || std::strcmp(firstPath, settings::Path) != 0) __builtin_trap();
  return 0;
}
