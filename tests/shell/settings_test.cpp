// Loading and saving the settings globals: orders, flags, ranges, defaults,
// Path, and whole round trips through a real settings file.
#include "shell/settings_store.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/install_layout.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// A store in memory that records every call in order.
class RecordingStore : public platform::SettingsStore {
 public:
  // Every query is recorded before the lookup, whether the name is found or not, so `queries`
  // shows the load order even on an empty store. A missing name returns false and leaves `out` as
  // it was, which is what sends the loader to its default.
  bool queryDword(const char* name, std::uint32_t& out) const override {
    queries.push_back(name);
    auto found = dwords.find(name);
    if (found == dwords.end()) return false;
    out = found->second;
    return true;
  }
  // A string of `capacity` characters or more is refused, because the copy below also writes the
  // terminating zero. With a capacity of 255, 254 characters fit and 255 do not;
  // `PathMustFitItsBuffer` relies on that edge.
  bool queryString(const char* name, char* out, std::size_t capacity) const override {
    queries.push_back(name);
    auto found = strings.find(name);
    if (found == strings.end() || found->second.size() >= capacity) return false;
    std::memcpy(out, found->second.c_str(), found->second.size() + 1);
    return true;
  }
  // Writes are only recorded, never put into `dwords`, so a save through this store never feeds a
  // later load through it.
  void setDword(const char* name, std::uint32_t value) override { writes.emplace_back(name, value); }
  // Counts each commit and reports `commitSucceeds`, so a test can make `saveSettings` meet a
  // store that fails at the end.
  bool commit() override {
    ++commits;
    return commitSucceeds;
  }

  std::map<std::string, std::uint32_t> dwords;
  std::map<std::string, std::string> strings;
  // Mutable because the query methods are const but must still record their calls.
  mutable std::vector<std::string> queries;
  std::vector<std::pair<std::string, std::uint32_t>> writes;
  int commits = 0;
  bool commitSucceeds = true;
};

// Puts values into the globals that no load or default would produce, so that
// a load that skips a value shows.
void scrambleSettings() {
  using namespace settings;
  // 77 is neither 0 nor 1, so a flag that a load skipped stays visibly wrong instead of passing
  // for a default.
  ShowClock = TimeFormat = English = Random = EnableMusic = UseDesktop = ShowFlame = DefGamma = 77;
  ShowFPS = VSync = MouseExit = 77;
  // -77 lies below every range the numeric settings accept, so a skipped number cannot look like a
  // kept one.
  Width = Height = Depth = Volume = Gamma = Detail = -77;
  // Differs from `defaultPath()`, so a load that leaves `Path` alone fails the tests that expect
  // the default.
  std::strcpy(Path, "scrambled");
}

// The directory a load falls back to for `Path`, found from the running test's own executable
// directory.
std::string defaultPath() { return settings::defaultDataDirectory(platform::executableDirectory()); }

class SettingsTest : public testing::Test {
 protected:
  // Scrambling before each test keeps globals left over from an earlier test from meeting this
  // test's expectations by chance.
  void SetUp() override { scrambleSettings(); }
};

// Eighteen queries in a fixed order, with `Path` last through `queryString`. A load only reads: it
// writes nothing and never commits.
TEST_F(SettingsTest, LoadQueriesEveryValueInOrder) {
  RecordingStore store;
  settings::loadSettings(store);
  const std::vector<std::string> expected = {"ShowClock", "TimeFormat", "English", "Random",  "EnableMusic",
                                             "UseDesktop", "ShowFlame", "DefGamma", "Width",  "Height",
                                             "Depth",     "Volume",     "Gamma",    "Detail", "ShowFPS",
                                             "VSync",     "MouseExit",  "Path"};
  EXPECT_EQ(store.queries, expected);
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(store.commits, 0);
}

// The save order is not the load order: `VSync` and `MouseExit` come before `ShowFPS`, and `Path`
// is never written. `English = 5` and `MouseExit = 255` both come out as 1.
TEST_F(SettingsTest, SaveWritesEveryValueButPathInOrder) {
  using namespace settings;
  ShowClock = 1;
  TimeFormat = 0;
  English = 5;  // a flag set to anything but 0 is written as 1
  Random = 0;
  EnableMusic = 1;
  UseDesktop = 0;
  ShowFlame = 1;
  DefGamma = 0;
  Width = 1280;
  Height = 1024;
  Depth = 16;
  Volume = 35;
  Gamma = 70;
  Detail = 1;
  ShowFPS = 1;
  VSync = 0;
  MouseExit = 255;
  RecordingStore store;
  EXPECT_TRUE(saveSettings(store));
  const std::vector<std::pair<std::string, std::uint32_t>> expected = {
      {"ShowClock", 1}, {"TimeFormat", 0}, {"English", 1},   {"Random", 0},  {"EnableMusic", 1}, {"UseDesktop", 0},
      {"ShowFlame", 1}, {"DefGamma", 0},   {"Width", 1280},  {"Height", 1024}, {"Depth", 16},    {"Volume", 35},
      {"Gamma", 70},    {"Detail", 1},     {"VSync", 0},     {"MouseExit", 1}, {"ShowFPS", 1}};
  EXPECT_EQ(store.writes, expected);
  // One save makes exactly one commit, after all the writes.
  EXPECT_EQ(store.commits, 1);

  // `saveSettings` returns what the commit returns, so a failing commit makes it return false.
  store.commitSucceeds = false;
  EXPECT_FALSE(saveSettings(store));
}

// With nothing stored, every value takes its default. `TimeFormat` and `English` follow the
// current locale rather than a fixed number.
TEST_F(SettingsTest, EmptyStoreGivesTheDefaults) {
  RecordingStore store;
  settings::loadSettings(store);
  const platform::LocalePreferences locale = platform::localePreferences();
  using namespace settings;
  EXPECT_EQ(ShowClock, 1);
  EXPECT_EQ(TimeFormat, locale.twelveHourClock ? 1 : 0);
  EXPECT_EQ(English, locale.imperialUnits ? 1 : 0);
  EXPECT_EQ(Random, 0);
  EXPECT_EQ(EnableMusic, 1);
  EXPECT_EQ(UseDesktop, 1);
  EXPECT_EQ(ShowFlame, 0);
  EXPECT_EQ(DefGamma, 1);
  EXPECT_EQ(Width, 1024);
  EXPECT_EQ(Height, 768);
  EXPECT_EQ(Depth, 32);
  EXPECT_EQ(Volume, 100);
  EXPECT_EQ(Gamma, 50);
  EXPECT_EQ(Detail, 2);
  EXPECT_EQ(ShowFPS, 0);
  EXPECT_EQ(VSync, 0);
  EXPECT_EQ(MouseExit, 0);
  EXPECT_EQ(std::string(Path), defaultPath());
}

// Sets an environment variable for the scope, then puts back what it was.
class ScopedVariable {
 public:
  // `had_` tells a variable that was unset apart from one that was set to an empty value, so the
  // destructor can restore either case exactly.
  ScopedVariable(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    if (old) old_ = old;
    had_ = old != nullptr;
    setenv(name, value, 1);
  }
  // Puts back the old value, or removes the variable if it had none before.
  ~ScopedVariable() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, not a copy, so the name must outlive the object. The literals passed
  // here do.
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST_F(SettingsTest, LocaleDecidesClockAndUnitsWhenUnset) {
  // A US locale, compiled for the test: a 12-hour clock and imperial units,
  // the opposite of what the C locale gives, so the locale's answer shows.
  char pattern[] = "/tmp/vt_settings_locale_XXXXXX";
  // `mkdtemp` replaces the X's in `pattern` itself, so `pattern` then names the new directory.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path locales = pattern;
  // The compiled locale goes into the private directory; setting `LOCPATH` below makes locale
  // lookup search there.
  const std::string compile = "localedef -i en_US -f UTF-8 " + (locales / "en_US.UTF-8").string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(compile.c_str()), 0) << "localedef cannot build en_US (scripts/deps installs locales)";
  ScopedVariable path("LOCPATH", locales.c_str());
  struct Case {
    const char* locale;
    std::uint8_t twelveHourClock, imperialUnits;
  };
  // `en_US` is expected to give 1 for both the clock and the units, and `C` to give 0 for both.
  for (const Case& c : {Case{"en_US.UTF-8", 1, 1}, Case{"C", 0, 0}}) {
    SCOPED_TRACE(c.locale);
    ScopedVariable all("LC_ALL", c.locale);
    RecordingStore store;
    settings::loadSettings(store);
    EXPECT_EQ(settings::TimeFormat, c.twelveHourClock);
    EXPECT_EQ(settings::English, c.imperialUnits);
    // A stored choice beats the locale.
    store.dwords = {{"TimeFormat", c.twelveHourClock ? 0u : 1u}, {"English", c.imperialUnits ? 0u : 1u}};
    settings::loadSettings(store);
    EXPECT_EQ(settings::TimeFormat, 1 - c.twelveHourClock);
    EXPECT_EQ(settings::English, 1 - c.imperialUnits);
  }
  // The `error_code` form of `remove_all` keeps a failed cleanup from throwing at the end of the
  // test.
  std::error_code ignored;
  fs::remove_all(locales, ignored);
}

TEST_F(SettingsTest, AnyNonzeroFlagReadsAsOn) {
  // 256 has a zero low byte, so a loader that only truncated to `uint8_t` would read it as 0. Any
  // nonzero value must read as 1, including 0xFFFFFFFF.
  const std::pair<std::uint32_t, std::uint8_t> cases[] = {{0, 0}, {1, 1}, {5, 1}, {256, 1}, {0xFFFFFFFFu, 1}};
  for (const auto& [stored, expected] : cases) {
    RecordingStore store;
    for (const char* flag : {"ShowClock", "TimeFormat", "English", "Random", "EnableMusic", "UseDesktop",
                             "ShowFlame", "DefGamma", "ShowFPS", "VSync", "MouseExit"})
      store.dwords[flag] = stored;
    settings::loadSettings(store);
    SCOPED_TRACE(stored);
    using namespace settings;
    for (std::uint8_t flag : {ShowClock, TimeFormat, English, Random, EnableMusic, UseDesktop, ShowFlame, DefGamma,
                              ShowFPS, VSync, MouseExit})
      EXPECT_EQ(flag, expected);
  }
}

// A nonzero `DefGamma` (1 or 7) forces `Gamma` to 50. Zero keeps the stored `Gamma`, even 0. A
// `DefGamma` absent from the store defaults to 1, so a stored 80 still becomes 50.
TEST_F(SettingsTest, DefGammaForcesGammaToFifty) {
  struct Case {
    bool storeDefGamma;
    std::uint32_t defGamma, gamma;
    std::int32_t expected;
  } cases[] = {{true, 1, 80, 50}, {true, 7, 0, 50}, {true, 0, 80, 80}, {true, 0, 0, 0}, {false, 0, 80, 50}};
  for (const Case& c : cases) {
    RecordingStore store;
    if (c.storeDefGamma) store.dwords["DefGamma"] = c.defGamma;
    store.dwords["Gamma"] = c.gamma;
    settings::loadSettings(store);
    EXPECT_EQ(settings::Gamma, c.expected) << "DefGamma " << c.defGamma << " Gamma " << c.gamma;
  }
}

// Volume 0 and 101 fall back to 100, while 1 and 100 are kept. Gamma takes 0 through 100. Detail 3
// falls back to 2. Width 16385 and 0x80000000 (negative as an int32) fall back to 1024. Depth 7
// and 33 fall back to 32, while 8 and 16 are kept.
TEST_F(SettingsTest, NumbersOutsideTheirRangeTakeTheDefault) {
  struct Case {
    const char* name;
    std::uint32_t stored;
    std::int32_t expected;
    // A reference to the global, so each check reads the value as it stands after that case's
    // load.
    const std::int32_t& setting;
  } cases[] = {
      {"Volume", 0, 100, settings::Volume},       {"Volume", 1, 1, settings::Volume},
      {"Volume", 100, 100, settings::Volume},     {"Volume", 101, 100, settings::Volume},
      {"Gamma", 0, 0, settings::Gamma},           {"Gamma", 100, 100, settings::Gamma},
      {"Gamma", 101, 50, settings::Gamma},        {"Detail", 0, 0, settings::Detail},
      {"Detail", 1, 1, settings::Detail},         {"Detail", 3, 2, settings::Detail},
      {"Width", 0, 1024, settings::Width},        {"Width", 1, 1, settings::Width},
      {"Width", 16384, 16384, settings::Width},   {"Width", 16385, 1024, settings::Width},
      {"Width", 0x80000000u, 1024, settings::Width}, {"Height", 0xFFFFFFFFu, 768, settings::Height},
      {"Height", 1080, 1080, settings::Height},   {"Depth", 7, 32, settings::Depth},
      {"Depth", 8, 8, settings::Depth},           {"Depth", 16, 16, settings::Depth},
      {"Depth", 33, 32, settings::Depth},
  };
  for (const Case& c : cases) {
    RecordingStore store;
    // Stored `DefGamma` 0 keeps the Gamma cases from being forced to 50.
    store.dwords["DefGamma"] = 0;
    store.dwords[c.name] = c.stored;
    settings::loadSettings(store);
    EXPECT_EQ(c.setting, c.expected) << c.name << "=" << c.stored;
  }
}

TEST_F(SettingsTest, PathMustFitItsBuffer) {
  // 254 characters is the longest `Path` accepted; 255, 300 and an empty string all give the
  // default path.
  const std::string fits(254, 'p');
  RecordingStore store;
  store.strings["Path"] = fits;
  settings::loadSettings(store);
  EXPECT_EQ(std::string(settings::Path), fits);

  for (const std::string& refused : {std::string(255, 'q'), std::string(300, 'r'), std::string()}) {
    store.strings["Path"] = refused;
    settings::loadSettings(store);
    EXPECT_EQ(std::string(settings::Path), defaultPath()) << refused.size() << " characters";
  }
}

// The data directory is chosen in this order: a `data.sdd` beside the program, then one in the
// `data` folder beside `bin`, and otherwise the installed data directory.
TEST(DefaultDataDirectoryTest, PrefersTheProgramsOwnFolderThenTheBuildData) {
  char pattern[] = "/tmp/vt_data_dir_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path root = pattern;
  fs::create_directories(root / "bin");
  fs::create_directories(root / "data");
  const std::string bin = (root / "bin").string();

  // A data directory without the archive is not the one: the installed one is.
  EXPECT_EQ(settings::defaultDataDirectory(bin), install_layout::dataDirectory(bin));
  // Only the archive's presence is checked here; its contents are never read by this test.
  std::ofstream(root / "data" / "data.sdd") << "Rar!";
  EXPECT_EQ(settings::defaultDataDirectory(bin), (root / "data").string());
  // An archive beside the program itself wins: an unpacked folder just works.
  std::ofstream(root / "bin" / "data.sdd") << "Rar!";
  EXPECT_EQ(settings::defaultDataDirectory(bin), bin);

  fs::remove_all(root);
}

// The ways compiled into the program lead from wherever the installation put
// it to where the same installation put its data and its audio module.
TEST(InstallLayoutTest, LeadsFromTheInstalledProgramToItsDataAndModule) {
  // The prefix is arbitrary: the `VT_INSTALL_*` paths are joined to it, and the program's
  // directory must lead back to the data and module directories under the same prefix.
  const fs::path prefix = "/opt/vantorel";
  const std::string program = (prefix / VT_INSTALL_PROGRAMDIR).string();
  EXPECT_EQ(install_layout::dataDirectory(program), (prefix / VT_INSTALL_DATADIR).string());
  EXPECT_EQ(install_layout::moduleDirectory(program), (prefix / VT_INSTALL_MODULEDIR).string());
}

// loadSettings and saveSettings on the real store, pointed at a temporary file.
class SettingsFileRoundTripTest : public testing::Test {
 protected:
  // `VANTOREL_SETTINGS` points the real store at a file in a fresh temporary directory, and the
  // globals are scrambled as in the other fixture.
  void SetUp() override {
    char pattern[] = "/tmp/vt_settings_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    file_ = directory_ / "settings.conf";
    setenv("VANTOREL_SETTINGS", file_.c_str(), 1);
    scrambleSettings();
  }
  // Unset first, so that no later test writes to a file that is about to be removed.
  void TearDown() override {
    unsetenv("VANTOREL_SETTINGS");
    fs::remove_all(directory_);
  }
  void writeSettingsFile(const std::string& contents) { std::ofstream(file_, std::ios::binary) << contents; }
  std::string settingsFile() const {
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
  }

  fs::path directory_, file_;
};

TEST_F(SettingsFileRoundTripTest, SavedValuesLoadBackAndPathStays) {
  // `TimeFormat=5` must load as 1, and `Extra` is a line the settings do not own.
  writeSettingsFile("Path=/srv/vantorel\nTimeFormat=5\nExtra=1\n");
  settings::loadSettings();
  EXPECT_STREQ(settings::Path, "/srv/vantorel");
  EXPECT_EQ(settings::TimeFormat, 1);

  settings::DefGamma = 0;
  settings::Gamma = 90;
  settings::Volume = 12;
  settings::UseDesktop = 0;
  settings::Width = 1600;
  settings::Detail = 0;
  settings::English = 0;
  // Must succeed, because the check below compares the file's exact text after this save.
  ASSERT_TRUE(settings::saveSettings());

  scrambleSettings();
  settings::loadSettings();
  EXPECT_STREQ(settings::Path, "/srv/vantorel");
  EXPECT_EQ(settings::TimeFormat, 1);
  EXPECT_EQ(settings::DefGamma, 0);
  EXPECT_EQ(settings::Gamma, 90);
  EXPECT_EQ(settings::Volume, 12);
  EXPECT_EQ(settings::UseDesktop, 0);
  EXPECT_EQ(settings::Width, 1600);
  EXPECT_EQ(settings::Detail, 0);

  // Foreign lines keep their place; the owned ones follow in write order.
  EXPECT_EQ(settingsFile(),
            "Path=/srv/vantorel\nTimeFormat=1\nExtra=1\nShowClock=1\nEnglish=0\nRandom=0\nEnableMusic=1\n"
            "UseDesktop=0\nShowFlame=0\nDefGamma=0\nWidth=1600\nHeight=768\nDepth=32\nVolume=12\nGamma=90\n"
            "Detail=0\nVSync=0\nMouseExit=0\nShowFPS=0\n");
}

TEST_F(SettingsFileRoundTripTest, DamagedFilesLoadAsDefaults) {
  std::string binary;
  // A fixed run of 3000 bytes, the same on every run, so a failure on this case can be reproduced.
  for (int i = 0; i < 3000; ++i) binary.push_back(char((i * 131 + 7) % 256));
  // The cases are unparseable lines, numbers that overflow or are out of range, 10 MiB of digits
  // (10 << 20), raw bytes, and a `Path` too long for its buffer.
  const std::string cases[] = {
      "this is not a settings file\n===\nWidth:1024\nVolume=loud\n",
      "Width=99999999999999999999\nHeight=4294967296\nVolume=-5\nGamma=1e3\n",
      "Width=" + std::string(10 << 20, '9') + "\n",
      binary,
      "Path=" + std::string(300, '/') + "\n",
  };
  for (const std::string& contents : cases) {
    SCOPED_TRACE(contents.substr(0, 40));
    writeSettingsFile(contents);
    // Scrambled again for each case, so a value left over from the previous case cannot pass.
    scrambleSettings();
    settings::loadSettings();
    EXPECT_EQ(settings::Width, 1024);
    EXPECT_EQ(settings::Height, 768);
    EXPECT_EQ(settings::Volume, 100);
    EXPECT_EQ(settings::Gamma, 50);
    EXPECT_EQ(settings::Detail, 2);
    EXPECT_EQ(settings::ShowClock, 1);
    EXPECT_EQ(std::string(settings::Path), defaultPath());
  }
}

// `blocker` is a regular file, so a settings file beneath it as if it were a directory can never
// be created. The load finds no file and gives the defaults, and the save must then report
// failure.
TEST_F(SettingsFileRoundTripTest, SaveReportsAStoreThatCannotBeWritten) {
  std::ofstream(directory_ / "blocker") << "";
  setenv("VANTOREL_SETTINGS", (directory_ / "blocker" / "settings.conf").c_str(), 1);
  settings::loadSettings();
  EXPECT_FALSE(settings::saveSettings());
}

}  // namespace
