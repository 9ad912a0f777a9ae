// The settings store in the registry (HKEY_CURRENT_USER\Software\Vantorel)
// and the user's locale preferences.
//
// Values are read with their type and size checked: a value of another type,
// or a string without room in the buffer for its terminator, reads as absent.
#include "platform/platform.h"
#include "platform/win32/win32_state.h"

namespace platform {
namespace {

constexpr char kSettingsKey[] = "Software\\Vantorel";

class RegistryStore final : public SettingsStore {
 public:
  explicit RegistryStore(HKEY key) : key_(key) {}
  ~RegistryStore() override { RegCloseKey(key_); }
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  bool queryDword(const char* name, std::uint32_t& out) const override {
    DWORD type = 0, value = 0, size = sizeof value;
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS)
      return false;
    if (type != REG_DWORD || size != sizeof value) return false;
    out = value;
    return true;
  }

  bool queryString(const char* name, char* out, std::size_t capacity) const override {
    if (capacity == 0 || capacity > MAXDWORD) return false;
    DWORD type = 0;
    DWORD size = static_cast<DWORD>(capacity);
    // A value larger than the buffer fails here with ERROR_MORE_DATA.
    if (RegQueryValueExA(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &size) != ERROR_SUCCESS)
      return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
    if (size > 0 && out[size - 1] == '\0') return true;
    // Stored without its terminator: it fits only when there is room for one.
    if (size >= capacity) return false;
    out[size] = '\0';
    return true;
  }

  void setDword(const char* name, std::uint32_t value) override {
    const DWORD word = value;
    if (RegSetValueExA(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&word), sizeof word) != ERROR_SUCCESS)
      failed_ = true;
  }

  bool commit() override { return !failed_ && RegFlushKey(key_) == ERROR_SUCCESS; }

 private:
  HKEY key_;
  bool failed_ = false;
};

std::string localeInfo(LCTYPE item) {
  char buffer[16] = "";
  return GetLocaleInfoA(LOCALE_USER_DEFAULT, item, buffer, sizeof buffer) > 0 ? buffer : "";
}

}  // namespace

std::unique_ptr<SettingsStore> openSettingsStore() {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, kSettingsKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_READ | KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return nullptr;
  return std::make_unique<RegistryStore>(key);
}

LocalePreferences localePreferences() {
  LocalePreferences preferences;
  preferences.twelveHourClock = localeInfo(LOCALE_ITIME) == "0";   // 0: AM/PM, 1: 24 hours
  preferences.imperialUnits = localeInfo(LOCALE_IMEASURE) == "1";  // 0: metric, 1: US
  return preferences;
}

}  // namespace platform
