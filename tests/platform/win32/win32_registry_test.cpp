// The settings store in the registry: values round-trip, wrong types and
// strings without room read as absent, and the locale answers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/win32/win32_api.h"

namespace {

// Per-user key the store uses; SetUp and TearDown delete it, so each test starts with no stored
// values and leaves none behind.
constexpr char kKey[] = "Software\\Vantorel";

class RegistryStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { RegDeleteKeyA(HKEY_CURRENT_USER, kKey); }
  void TearDown() override { RegDeleteKeyA(HKEY_CURRENT_USER, kKey); }

  // Writes a value of any type straight through the registry API, bypassing the store, so tests
  // can plant types and lengths the store would not write itself.
  static void writeRaw(const char* name, DWORD type, const void* bytes, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(bytes), size);
    RegCloseKey(key);
  }
};

TEST_F(RegistryStoreTest, WordsRoundTripAsRegDword) {
  {
    auto store = platform::openSettingsStore();
    ASSERT_NE(store, nullptr);
    store->setDword("Width", 1280);
    store->setDword("TimeFormat", 5);
    EXPECT_TRUE(store->commit());
  }
  auto store = platform::openSettingsStore();
  std::uint32_t value = 0;
  EXPECT_TRUE(store->queryDword("Width", value));
  EXPECT_EQ(value, 1280u);
  EXPECT_TRUE(store->queryDword("TimeFormat", value));
  EXPECT_EQ(value, 5u);
  EXPECT_FALSE(store->queryDword("Height", value));

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // A null data buffer asks only for the stored type and byte count: a DWORD is four bytes.
  EXPECT_EQ(RegQueryValueExA(key, "Width", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
  EXPECT_EQ(size, 4u);
  RegCloseKey(key);
}

TEST_F(RegistryStoreTest, ValuesOfAnotherTypeReadAsAbsent) {
  // Five bytes: the four digits and the terminator, a well-formed string that still must not read
  // as a number.
  writeRaw("Width", REG_SZ, "1280", 5);
  const std::uint16_t shortWord = 7;
  writeRaw("Height", REG_BINARY, &shortWord, sizeof shortWord);
  const DWORD word = 3;
  writeRaw("Path", REG_DWORD, &word, sizeof word);
  auto store = platform::openSettingsStore();
  std::uint32_t value = 0;
  char path[255] = "unchanged";
  EXPECT_FALSE(store->queryDword("Width", value));
  EXPECT_FALSE(store->queryDword("Height", value));
  EXPECT_FALSE(store->queryString("Path", path, sizeof path));
}

TEST_F(RegistryStoreTest, PathFitsWithItsTerminatorOrNotAtAll) {
  struct Case {
    std::size_t length;
    bool terminated;
    bool fits;
  };
  // The buffer holds 255 chars, so 254 plus a terminator fits whether or not the stored value
  // carries one, 255 never fits, and an empty string fits.
  const Case cases[] = {{254, true, true}, {255, true, false}, {254, false, true}, {255, false, false}, {0, true, true}};
  for (const Case& c : cases) {
    const std::string stored(c.length, 'd');
    writeRaw("Path", REG_SZ, stored.c_str(), static_cast<DWORD>(c.length + (c.terminated ? 1 : 0)));
    auto store = platform::openSettingsStore();
    char path[255];
    // Filled with 'x' so a read that forgets the terminator fails the string comparison instead of
    // stopping by chance.
    std::memset(path, 'x', sizeof path);
    const bool read = store->queryString("Path", path, sizeof path);
    EXPECT_EQ(read, c.fits) << c.length << (c.terminated ? " terminated" : " unterminated");
    if (read && c.fits) EXPECT_EQ(std::string(path), stored);
  }
}

TEST(LocalePreferencesTest, FollowTheUsersLocale) {
  char time[8] = "", measure[8] = "";
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ITIME, time, sizeof time);
  GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof measure);
  const platform::LocalePreferences preferences = platform::localePreferences();
  EXPECT_EQ(preferences.twelveHourClock, std::string(time) == "0");
  EXPECT_EQ(preferences.imperialUnits, std::string(measure) == "1");
}

}  // namespace
