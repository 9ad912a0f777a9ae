// The file-backed settings store: where the file lives, what it accepts from a
// damaged file, how it saves, and the locale's preferences.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"

// glibc's newlocale keeps the list it builds from $LOCPATH (set only by the
// locale tests below) and never frees it.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes; a missing file gives an empty string, since the stream fails and
// nothing is copied.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Binary mode writes carriage returns and NUL bytes exactly as given, and the file is truncated
// first.
void writeFile(const fs::path& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary);
  out << contents;
}

// Restores an environment variable when the test ends.
class ScopedEnv {
 public:
  // Saves the variable's old value, or that it had none, before setting it; a null value unsets
  // it.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    hadValue_ = old != nullptr;
    if (old) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Sets the old value back, or unsets the variable if it had none, so an empty old value comes
  // back as empty rather than unset. Locals are destroyed in reverse order, so nested overrides of
  // one name unwind to the first value.
  ~ScopedEnv() {
    if (hadValue_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  bool hadValue_ = false;
};

class SettingsFileTest : public testing::Test {
 protected:
  // Each test gets a fresh directory, and VANTOREL_SETTINGS points the store at settings.conf
  // inside it; the file itself is not created here.
  void SetUp() override {
    char pattern[] = "/tmp/vt_settings_file_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    file_ = directory_ / "settings.conf";
    env_ = std::make_unique<ScopedEnv>("VANTOREL_SETTINGS", file_.c_str());
  }
  // The variable is restored first. Owner permissions are added back because one test leaves the
  // directory unwritable, which would make remove_all fail; errors are ignored so cleanup never
  // fails the test.
  void TearDown() override {
    env_.reset();
    std::error_code ignored;
    fs::permissions(directory_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(directory_, ignored);
  }

  // Writes the contents and then opens a new store, so each call sees exactly the file just
  // written.
  std::unique_ptr<platform::SettingsStore> storeWith(const std::string& contents) {
    writeFile(file_, contents);
    return platform::openSettingsStore();
  }

  // Names in the directory besides the settings file (left-over temporaries).
  int strayFiles() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(directory_))
      if (entry.path() != file_) ++count;
    return count;
  }

  fs::path directory_, file_;
  std::unique_ptr<ScopedEnv> env_;
};

// HOME is fixed inside the temporary directory for every case. An empty VANTOREL_SETTINGS counts
// as unset, and without XDG_CONFIG_HOME, or with a relative one, the file goes under HOME's
// .config.
TEST_F(SettingsFileTest, FileLocationFollowsTheEnvironment) {
  const std::string home = (directory_ / "home").string();
  const std::string config = (directory_ / "config").string();
  struct Case {
    const char* explicitPath;
    const char* configHome;
    fs::path expected;
  } cases[] = {
      {file_.c_str(), config.c_str(), file_},
      {nullptr, config.c_str(), directory_ / "config/vantorel/settings.conf"},
      {"", config.c_str(), directory_ / "config/vantorel/settings.conf"},
      {nullptr, nullptr, directory_ / "home/.config/vantorel/settings.conf"},
      // A relative config home is ignored, as the XDG rules say.
      {nullptr, "relative/config", directory_ / "home/.config/vantorel/settings.conf"},
  };
  ScopedEnv homeEnv("HOME", home.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnv explicitEnv("VANTOREL_SETTINGS", c.explicitPath);
    ScopedEnv configEnv("XDG_CONFIG_HOME", c.configHome);
    auto store = platform::openSettingsStore();
    ASSERT_NE(store, nullptr);
    // A single value commits as exactly one line, "Detail=1", and commit has to create the config
    // directories.
    store->setDword("Detail", 1);
    ASSERT_TRUE(store->commit());
    EXPECT_EQ(readFile(c.expected), "Detail=1\n");
    // Removed so the next case cannot pass by reading this case's file.
    fs::remove(c.expected);
  }
}

// SetUp only names the file, so nothing exists yet and both queries must fail.
TEST_F(SettingsFileTest, MissingFileHasNoValues) {
  auto store = platform::openSettingsStore();
  std::uint32_t value = 7;
  char text[16];
  EXPECT_FALSE(store->queryDword("Width", value));
  EXPECT_FALSE(store->queryString("Path", text, sizeof text));
}

// Accepted are plain decimal digits up to 4294967295, with leading zeros, blanks around the name
// and the value, and a trailing carriage return. Refused are a sign, hex, trailing text, an inner
// blank, an empty value, a missing '=' and 4294967296 or more, and names match exactly.
TEST_F(SettingsFileTest, DwordsAreDecimalAndFitThirtyTwoBits) {
  struct Case {
    const char* line;
    bool present;
    std::uint32_t value;
  } cases[] = {
      {"Width=1024", true, 1024},
      {"Width=0", true, 0},
      {"Width=0007", true, 7},
      {"  Width = 640 \t", true, 640},
      {"Width=800\r", true, 800},
      {"Width=4294967295", true, 4294967295u},
      {"Width=4294967296", false, 0},
      {"Width=99999999999999999999999999999", false, 0},
      {"Width=-1", false, 0},
      {"Width=+5", false, 0},
      {"Width=0x10", false, 0},
      {"Width=12abc", false, 0},
      {"Width=1 2", false, 0},
      {"Width=", false, 0},
      {"Width", false, 0},
      {"width=5", false, 0},  // names are case-sensitive
      {"Widths=5", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // The comment line before and the Height line after show that a bad Width line does not
    // disturb its neighbours.
    auto store = storeWith(std::string("# header\n") + c.line + "\nHeight=1\n");
    // Preset so a wrong success would show; the value is only checked when the case expects it
    // present.
    std::uint32_t value = 12345;
    EXPECT_EQ(store->queryDword("Width", value), c.present);
    if (c.present) {
      EXPECT_EQ(value, c.value);
    }
    EXPECT_TRUE(store->queryDword("Height", value));
  }
}

TEST_F(SettingsFileTest, LastOccurrenceWins) {
  auto store = storeWith("Gamma=10\nGamma=20\nGamma=oops\n");
  std::uint32_t value = 0;
  // The last line names Gamma but holds no number: the value is damaged.
  EXPECT_FALSE(store->queryDword("Gamma", value));
  // Without the damaged line, the later of the two good lines wins: 20.
  store = storeWith("Gamma=10\nGamma=20\n");
  ASSERT_TRUE(store->queryDword("Gamma", value));
  EXPECT_EQ(value, 20u);
}

TEST_F(SettingsFileTest, StringsMustFitWhole) {
  // A 255-byte buffer holds 254 characters plus the terminator, so 255 characters do not fit.
  const std::string fits(254, 'a');
  const std::string tooLong(255, 'b');
  char buffer[255];

  auto store = storeWith("Path=" + fits + "\n");
  ASSERT_TRUE(store->queryString("Path", buffer, sizeof buffer));
  EXPECT_EQ(std::string(buffer), fits);

  // Filled with 'x' behind a terminator, so any partial copy into the buffer would show.
  std::memset(buffer, 'x', sizeof buffer);
  buffer[0] = '\0';
  store = storeWith("Path=" + tooLong + "\n");
  EXPECT_FALSE(store->queryString("Path", buffer, sizeof buffer));
  store = storeWith("Path=" + std::string(300, 'c') + "\n");
  EXPECT_FALSE(store->queryString("Path", buffer, sizeof buffer));
  EXPECT_EQ(buffer[0], '\0');  // a refused string leaves the buffer alone

  store = storeWith("Path=/data/vt\n");
  // A size of zero is refused. "/data/vt" is 8 characters and needs 9 bytes, so 13 is enough and 8
  // is not.
  EXPECT_FALSE(store->queryString("Path", buffer, 0));
  ASSERT_TRUE(store->queryString("Path", buffer, 13));
  EXPECT_STREQ(buffer, "/data/vt");
  EXPECT_FALSE(store->queryString("Path", buffer, 8));

  // The explicit length keeps the NUL inside the value, and such a value is refused rather than
  // cut short.
  store = storeWith(std::string("Path=/da\0ta\n", 12));
  EXPECT_FALSE(store->queryString("Path", buffer, sizeof buffer));
}

// An empty or all-blank value is an empty string (the sanitizers check the copy).
TEST_F(SettingsFileTest, BlankStringsReadAsEmpty) {
  // Each form gives an empty string, and a one-byte buffer is enough since it only has to hold the
  // terminator.
  for (const char* line : {"Path=", "Path=   ", "Path=\t\r", " Path = \t "}) {
    SCOPED_TRACE(line);
    auto store = storeWith(std::string(line) + "\n");
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_TRUE(store->queryString("Path", buffer, sizeof buffer));
    EXPECT_STREQ(buffer, "");
    ASSERT_TRUE(store->queryString("Path", buffer, 1));
    EXPECT_STREQ(buffer, "");
  }
}

TEST_F(SettingsFileTest, DamagedFilesAreReadSafely) {
  std::string binary;
  // 4096 bytes spread over every byte value, newlines included, around the real lines.
  for (int i = 0; i < 4096; ++i) binary.push_back(char((i * 7919) % 256));
  struct Case {
    const char* name;
    std::string contents;
    bool widthPresent;
    bool heightPresent;
  } cases[] = {
      {"binary bytes around values", binary + "\nWidth=1\n" + binary + "\nHeight=2\n" + binary, true, true},
      {"a line longer than the line limit", "Width=1\n" + std::string(100000, 'z') + "\nHeight=2\n", true, true},
      {"a 10 MB line", "Width=1\n" + std::string(10 << 20, 'q') + "\nHeight=2\n", true, false},
      {"a value padded past the line limit", "Height=2" + std::string(5000, ' ') + "\nWidth=1\n", true, false},
      {"more than the read limit", std::string(2 << 20, '\n') + "Width=1\nHeight=2\n", false, false},
      {"no newline at the end", "Width=1\nHeight=2", true, true},
      {"only newlines and blanks", "\n\n  \n=\n==\n", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = storeWith(c.contents);
    std::uint32_t value = 0;
    EXPECT_EQ(store->queryDword("Width", value), c.widthPresent);
    EXPECT_EQ(store->queryDword("Height", value), c.heightPresent);
  }
}

TEST_F(SettingsFileTest, ReadStopsInsideALineAtTheLimit) {
  // The limit cuts "Width=1024" after "Width=1", which must not count.
  std::string filler(1 << 20, '\n');
  // 1 MiB less 7 newlines, so the seven characters "Width=1" end exactly at the 1 MiB mark; the
  // cut line must be dropped, not read as Width=1.
  filler.resize(filler.size() - 7);
  auto store = storeWith(filler + "Width=1024\n");
  std::uint32_t value = 0;
  EXPECT_FALSE(store->queryDword("Width", value));
}

TEST_F(SettingsFileTest, NoRegularFileMeansNoValues) {
  // Opening a FIFO for reading normally waits for a writer, so the test would hang if the store
  // opened it that way.
  ASSERT_EQ(mkfifo(file_.c_str(), 0600), 0);
  // A pipe must not block the open.
  auto store = platform::openSettingsStore();
  std::uint32_t value = 0;
  EXPECT_FALSE(store->queryDword("Width", value));
  fs::remove(file_);

  // A directory in the file's place gives no values, the commit fails, and the directory is not
  // replaced.
  fs::create_directory(file_);
  store = platform::openSettingsStore();
  EXPECT_FALSE(store->queryDword("Width", value));
  store->setDword("Width", 1);
  EXPECT_FALSE(store->commit());
  EXPECT_TRUE(fs::is_directory(file_));
}

TEST_F(SettingsFileTest, SaveKeepsForeignLinesAndAppendsNewOnes) {
  const std::string before =
      "# my settings\n"
      "Path=/opt/vantorel data\n"
      "Volume=40\n"
      "SomethingElse=keep me\n"
      "\n"
      "Width=800\r\n"
      "Gamma=80\n";
  // The expected file keeps every line it does not own in place. It rewrites Width and Gamma where
  // they stood, and the carriage return on Width is dropped. New names are appended in the order
  // they were first set (ShowClock before Random), each with its last value, so ShowClock is 0.
  auto store = storeWith(before);
  store->setDword("Width", 1920);
  store->setDword("ShowClock", 1);
  store->setDword("Gamma", 0);
  store->setDword("Random", 0);
  store->setDword("ShowClock", 0);
  ASSERT_TRUE(store->commit());
  EXPECT_EQ(readFile(file_),
            "# my settings\n"
            "Path=/opt/vantorel data\n"
            "Volume=40\n"
            "SomethingElse=keep me\n"
            "\n"
            "Width=1920\n"
            "Gamma=0\n"
            "ShowClock=0\n"
            "Random=0\n");
  EXPECT_EQ(strayFiles(), 0);

  // What was written reads back, also through a fresh store.
  std::uint32_t value = 0;
  // The store answers from its own sets without being reopened.
  ASSERT_TRUE(store->queryDword("Width", value));
  EXPECT_EQ(value, 1920u);
  auto reopened = platform::openSettingsStore();
  ASSERT_TRUE(reopened->queryDword("Random", value));
  EXPECT_EQ(value, 0u);
  char path[64];
  ASSERT_TRUE(reopened->queryString("Path", path, sizeof path));
  EXPECT_STREQ(path, "/opt/vantorel data");
}

TEST_F(SettingsFileTest, SaveCreatesMissingDirectories) {
  const fs::path nested = directory_ / "a" / "b" / "c" / "settings.conf";
  ScopedEnv env("VANTOREL_SETTINGS", nested.c_str());
  auto store = platform::openSettingsStore();
  // Missing directories are created, and a new file is owner read and write only.
  store->setDword("VSync", 1);
  ASSERT_TRUE(store->commit());
  EXPECT_EQ(readFile(nested), "VSync=1\n");
  EXPECT_EQ(fs::status(nested).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// The link stays a link, the write goes to its target, and the target's mode (owner read and
// write, others read) is kept.
TEST_F(SettingsFileTest, SaveKeepsPermissionsAndSymbolicLinks) {
  const fs::path real = directory_ / "real.conf";
  writeFile(real, "Detail=0\n");
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  fs::create_symlink(real, file_);
  auto store = platform::openSettingsStore();
  store->setDword("Detail", 2);
  ASSERT_TRUE(store->commit());
  EXPECT_TRUE(fs::is_symlink(file_));
  EXPECT_EQ(readFile(real), "Detail=2\n");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(SettingsFileTest, FailedWriteLeavesTheOldFile) {
  const std::string before = "Width=640\nPath=/somewhere\n";
  auto store = storeWith(before);
  // 200 lines of about 19 bytes each, such as "Value199=123456789", come to several kilobytes, far
  // past the 512-byte limit set below.
  for (int i = 0; i < 200; ++i) store->setDword(("Value" + std::to_string(i)).c_str(), 123456789u);

  // The file-size limit makes the temporary file's write fail half-way.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // With SIGXFSZ ignored, going over the size limit makes the write fail with an error instead of
  // ending the process.
  struct sigaction ignore = {}, previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit small = old;
  small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool committed = store->commit();
  // The limit and the handler are restored before any assertion, so a failure cannot leave them in
  // force for later tests.
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_FALSE(committed);
  // The old file is untouched and the half-written temporary file has been removed.
  EXPECT_EQ(readFile(file_), before);
  EXPECT_EQ(strayFiles(), 0);
}

// Commits the store as a user whom the directory's permissions bind: this
// process when it is not the superuser, else a child that has become the
// unprivileged user "nobody". True when the commit succeeded.
bool commitAsUnprivilegedUser(platform::SettingsStore& store) {
  // The superuser ignores directory permissions, so the commit has to run in a child that has
  // given them up.
  if (geteuid() != 0) return store.commit();
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group is dropped before the user, since after setuid the process can no longer change
    // its group; geteuid confirms the change held.
    const bool dropped = setgid(kNobody) == 0 && setuid(kNobody) == 0 && geteuid() == kNobody;
    // The exit status is 2 when the privileges could not be dropped, 1 when the commit succeeded
    // and 0 when it failed.
    _exit(!dropped ? 2 : store.commit() ? 1 : 0);
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 2) << "could not become an unprivileged user";
  return WEXITSTATUS(status) != 0;
}

TEST_F(SettingsFileTest, UnwritableDirectoryLeavesTheOldFile) {
  const std::string before = "Width=640\n";
  auto store = storeWith(before);
  store->setDword("Width", 1024);
  // Readable and searchable by everyone, writable by no one.
  const auto readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  // With no write permission the store cannot create a temporary file or replace the old one in
  // this directory. Owner permissions come back before the file is read.
  fs::permissions(directory_, readOnly);
  EXPECT_FALSE(commitAsUnprivilegedUser(*store));
  fs::permissions(directory_, fs::perms::owner_all);
  EXPECT_EQ(readFile(file_), before);
  EXPECT_EQ(strayFiles(), 0);
}

TEST_F(SettingsFileTest, NoPlaceForTheFileMeansNoSave) {
  // A file where the directory should be.
  writeFile(directory_ / "blocker", "");
  ScopedEnv env("VANTOREL_SETTINGS", (directory_ / "blocker" / "settings.conf").c_str());
  auto store = platform::openSettingsStore();
  store->setDword("Width", 1);
  EXPECT_FALSE(store->commit());
  EXPECT_EQ(readFile(directory_ / "blocker"), "");
}

// Compiles locales from the system's sources into a private directory; the
// machine need not have them installed.
class LocalePreferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vt_locales_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }
  // Builds one UTF-8 locale into the private directory. std::system only reports whether the shell
  // ran, so success is judged by the LC_TIME file that localedef writes.
  bool compile(const std::string& name) {
    std::string command = "localedef -i " + name + " -f UTF-8 " + (directory_ / (name + ".UTF-8")).string() +
                          " >/dev/null 2>&1";
    return std::system(command.c_str()) >= 0 && fs::exists(directory_ / (name + ".UTF-8") / "LC_TIME");
  }
  fs::path directory_;
};

TEST_F(LocalePreferencesTest, ClockAndUnitsFollowTheLocale) {
  // The C locale names an AM marker but writes 24-hour times.
  {
    // Forces the C locale, whatever the machine's own settings are.
    ScopedEnv all("LC_ALL", "C");
    platform::LocalePreferences c = platform::localePreferences();
    EXPECT_FALSE(c.twelveHourClock);
    EXPECT_FALSE(c.imperialUnits);
  }
  struct Case {
    const char* name;
    bool twelveHourClock;
    bool imperialUnits;
  } cases[] = {{"en_US", true, true}, {"en_CA", true, false}, {"de_DE", false, false}, {"en_GB", false, false}};
  for (const Case& c : cases) {
    ASSERT_TRUE(compile(c.name)) << "localedef cannot build " << c.name << " (scripts/deps installs locales)";
  }

  // LOCPATH makes glibc look for locales in the compiled directory; the suppression at the top
  // covers the list it builds from this variable.
  ScopedEnv path("LOCPATH", directory_.c_str());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedEnv all("LC_ALL", (std::string(c.name) + ".UTF-8").c_str());
    platform::LocalePreferences preferences = platform::localePreferences();
    EXPECT_EQ(preferences.twelveHourClock, c.twelveHourClock);
    EXPECT_EQ(preferences.imperialUnits, c.imperialUnits);
  }
  // Each category on its own: US time with German measurement.
  ScopedEnv all("LC_ALL", nullptr);
  ScopedEnv time("LC_TIME", "en_US.UTF-8");
  ScopedEnv measurement("LC_MEASUREMENT", "de_DE.UTF-8");
  platform::LocalePreferences mixed = platform::localePreferences();
  EXPECT_TRUE(mixed.twelveHourClock);
  EXPECT_FALSE(mixed.imperialUnits);
}

// No such locale is compiled, so the lookup fails and both preferences fall back to false.
TEST_F(LocalePreferencesTest, UnknownLocaleFallsBackToTwentyFourHoursAndMetric) {
  ScopedEnv path("LOCPATH", directory_.c_str());
  ScopedEnv all("LC_ALL", "xx_NOWHERE.UTF-8");
  platform::LocalePreferences preferences = platform::localePreferences();
  EXPECT_FALSE(preferences.twelveHourClock);
  EXPECT_FALSE(preferences.imperialUnits);
}

}  // namespace
