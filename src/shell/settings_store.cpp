// Loading and saving the settings globals through the platform's settings store.
#include "shell/settings_store.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/install_layout.h"
#include "platform/platform.h"

namespace settings {

namespace {

// The upper bound for Width and Height: a stored side outside 1 to 16384 falls back to the
// default.
constexpr std::int32_t maxDisplaySide = 16384;

// Stands in for a store that could not be opened: every value is absent.
class EmptyStore final : public platform::SettingsStore {
 public:
  // Every query reports absent, so loadSettings fills each global from its fallback; commit
  // reports failure, as nothing is stored.
  bool queryDword(const char*, std::uint32_t&) const override { return false; }
  bool queryString(const char*, char*, std::size_t) const override { return false; }
  void setDword(const char*, std::uint32_t) override {}
  bool commit() override { return false; }
};

std::uint8_t readFlag(const platform::SettingsStore& store, const char* name, bool fallback) {
  std::uint32_t value = 0;
  // An absent value gives the fallback as 0 or 1; any nonzero stored value reads as 1.
  if (!store.queryDword(name, value)) return fallback ? 1 : 0;
  return value != 0 ? 1 : 0;
}

std::int32_t readNumber(const platform::SettingsStore& store, const char* name, std::int32_t lowest,
                        std::int32_t highest, std::int32_t fallback) {
  std::uint32_t value = 0;
  if (!store.queryDword(name, value)) return fallback;
  // The bounds compare as unsigned, which is exact for the non-negative lowest values used here: a
  // stored Depth of 24 is kept, while 4 gives defaultDepth.
  if (value < std::uint32_t(lowest) || value > std::uint32_t(highest)) return fallback;
  return std::int32_t(value);
}

void readPath(const platform::SettingsStore& store) {
  char stored[PathCapacity] = "";
  if (store.queryString("Path", stored, sizeof stored) && stored[0] != '\0') {
    // The last byte is forced to a terminator in case the store filled the buffer without one; the
    // whole buffer is then copied into Path.
    stored[PathCapacity - 1] = '\0';
    std::memcpy(Path, stored, sizeof stored);
    return;
  }
  // A default that does not fit is no directory at all: the current one stays.
  std::string fallback = defaultDataDirectory(platform::executableDirectory());
  if (fallback.size() >= PathCapacity) fallback.clear();
  // size() + 1 brings the terminator along; a cleared default copies only the terminator, leaving
  // Path empty.
  std::memcpy(Path, fallback.c_str(), fallback.size() + 1);
}

void writeFlag(platform::SettingsStore& store, const char* name, std::uint8_t flag) {
  store.setDword(name, flag != 0 ? 1 : 0);
}

void writeNumber(platform::SettingsStore& store, const char* name, std::int32_t number) {
  // A negative number is stored as its unsigned bit pattern; read back, it lies above readNumber's
  // highest, so the default is used instead.
  store.setDword(name, std::uint32_t(number));
}

}  // namespace

void loadSettings(const platform::SettingsStore& store) {
  // Read once: when TimeFormat or English is absent, the locale's twelve-hour clock or imperial
  // units decide it.
  const platform::LocalePreferences locale = platform::localePreferences();
  ShowClock = readFlag(store, "ShowClock", defaultShowClock);
  TimeFormat = readFlag(store, "TimeFormat", locale.twelveHourClock);
  English = readFlag(store, "English", locale.imperialUnits);
  Random = readFlag(store, "Random", defaultRandom);
  EnableMusic = readFlag(store, "EnableMusic", defaultEnableMusic);
  UseDesktop = readFlag(store, "UseDesktop", defaultUseDesktop);
  ShowFlame = readFlag(store, "ShowFlame", defaultShowFlame);
  DefGamma = readFlag(store, "DefGamma", defaultDefGamma);
  Width = readNumber(store, "Width", 1, maxDisplaySide, defaultWidth);
  Height = readNumber(store, "Height", 1, maxDisplaySide, defaultHeight);
  Depth = readNumber(store, "Depth", 8, 32, defaultDepth);
  Volume = readNumber(store, "Volume", 1, 100, defaultVolume);
  Gamma = readNumber(store, "Gamma", 0, 100, defaultGamma);
  Detail = readNumber(store, "Detail", 0, 2, defaultDetail);
  ShowFPS = readFlag(store, "ShowFPS", defaultShowFPS);
  VSync = readFlag(store, "VSync", defaultVSync);
  MouseExit = readFlag(store, "MouseExit", defaultMouseExit);
  readPath(store);
  // Applied after Gamma is read, so DefGamma replaces any stored Gamma with 50.
  if (DefGamma) Gamma = 50;
}

void loadSettings() {
  std::unique_ptr<platform::SettingsStore> store = platform::openSettingsStore();
  // A store that cannot be opened still leaves every setting at its default, through EmptyStore.
  if (store)
    loadSettings(*store);
  else
    loadSettings(EmptyStore());
}

bool saveSettings(platform::SettingsStore& store) {
  writeFlag(store, "ShowClock", ShowClock);
  writeFlag(store, "TimeFormat", TimeFormat);
  writeFlag(store, "English", English);
  writeFlag(store, "Random", Random);
  writeFlag(store, "EnableMusic", EnableMusic);
  writeFlag(store, "UseDesktop", UseDesktop);
  writeFlag(store, "ShowFlame", ShowFlame);
  writeFlag(store, "DefGamma", DefGamma);
  writeNumber(store, "Width", Width);
  writeNumber(store, "Height", Height);
  writeNumber(store, "Depth", Depth);
  writeNumber(store, "Volume", Volume);
  writeNumber(store, "Gamma", Gamma);
  writeNumber(store, "Detail", Detail);
  writeFlag(store, "VSync", VSync);
  writeFlag(store, "MouseExit", MouseExit);
  writeFlag(store, "ShowFPS", ShowFPS);
  // setDword reports nothing, so the result is commit's alone.
  return store.commit();
}

bool saveSettings() {
  std::unique_ptr<platform::SettingsStore> store = platform::openSettingsStore();
  return store && saveSettings(*store);
}

std::string defaultDataDirectory(const std::string& executableDirectory) {
  namespace fs = std::filesystem;
  const fs::path programDirectory(executableDirectory);
  // lexically_normal resolves the .. in the path text only: for /opt/x/bin the result is
  // /opt/x/data, whether or not that directory exists.
  const fs::path buildData = (programDirectory / ".." / "data").lexically_normal();
  std::error_code error;
  // data.sdd beside the program wins, then data.sdd in ../data, then the install layout's
  // directory; check errors count as absent.
  if (fs::is_regular_file(programDirectory / "data.sdd", error)) return programDirectory.string();
  if (fs::is_regular_file(buildData / "data.sdd", error)) return buildData.string();
  return install_layout::dataDirectory(executableDirectory);
}

}  // namespace settings
