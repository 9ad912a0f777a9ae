// Adding the saver to the programs list of ~/.xscreensaver: the list's forms
// against fixture files (NAME.in, and NAME.out where the text changes), and
// the file itself rewritten in place.
#include "shell/xscreensaver_list.h"


#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

// Fixtures are read from the source tree, not the build tree.
const fs::path kFixtures = fs::path(VT_SOURCE_DIR) / "tests/shell/fixtures/xscreensaver";

// Reads the whole file as bytes; a missing file yields an empty string, which is why the test
// asserts that each input is non-empty.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ProgramsList, AddsTheHackFirstOnlyWhereAListLacksIt) {
  struct Case {
    const char* fixture;
    ProgramsListChange change;
  };
  const Case cases[] = {
      {"written_by_xscreensaver", ProgramsListChange::Added},
      {"hacks_on_the_name_line", ProgramsListChange::Added},
      {"empty_list", ProgramsListChange::Added},
      {"listed_disabled", ProgramsListChange::AlreadyListed},
      {"no_list", ProgramsListChange::NoList},
  };
  for (const Case& c : cases) {
    const std::string original = readFile(kFixtures / (std::string(c.fixture) + ".in"));
    ASSERT_FALSE(original.empty()) << c.fixture;
    const fs::path expected = kFixtures / (std::string(c.fixture) + ".out");
    std::string text = original;
    EXPECT_EQ(addToProgramsList(text, "vantorel"), c.change) << c.fixture;
    // A case without a `.out` file must leave the text exactly as it was read.
    EXPECT_EQ(text, fs::exists(expected) ? readFile(expected) : original) << c.fixture;
    // Once added, the hack is found there: a second time changes nothing.
    if (c.change != ProgramsListChange::Added) continue;
    const std::string added = text;
    // A different spelling of the same program, here an absolute path, still counts as already
    // listed and leaves the text unchanged.
    EXPECT_EQ(addToProgramsList(text, "/usr/games/vantorel"), ProgramsListChange::AlreadyListed) << c.fixture;
    EXPECT_EQ(text, added) << c.fixture;
  }
}

// A bare name and an absolute path pass through as given. A relative path is made absolute against
// the current directory, with `..` resolved. A path with a space or a quote is single-quoted, and
// each quote inside is written as '\''.
TEST(ProgramsList, NamesTheProgramAsItWasStarted) {
  const std::string here = fs::current_path().string();
  EXPECT_EQ(hackCommand("vantorel"), "vantorel");
  EXPECT_EQ(hackCommand("/usr/games/vantorel"), "/usr/games/vantorel");
  EXPECT_EQ(hackCommand("./bin/../bin/vantorel"), here + "/bin/vantorel");
  EXPECT_EQ(hackCommand("/home/it's mine/vantorel"), "'/home/it'\\''s mine/vantorel'");
}

// The file through a symbolic link, as dotfile managers keep it.
TEST(XscreensaverFile, RewritesTheFileKeepingItsPermissionsAndLink) {
  char pattern[] = "/tmp/vt_xscreensaver_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path home = pattern, real = home / "dotfiles-xscreensaver", link = home / ".xscreensaver";
  fs::copy_file(kFixtures / "written_by_xscreensaver.in", real);
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The link holds only the file name, so it resolves inside the temporary home directory.
  fs::create_symlink(real.filename(), link);

  testing::internal::CaptureStdout();
  EXPECT_EQ(addToXscreensaverFile(link, "vantorel"), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("added"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(real), readFile(kFixtures / "written_by_xscreensaver.out"));
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Only the real file and the link remain, so the rewrite left no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(home), fs::directory_iterator()), 2) << "a temporary file stayed";

  // Nothing to add, no file, no list: the exit status says so and no file is written.
  testing::internal::CaptureStdout();
  EXPECT_EQ(addToXscreensaverFile(link, "vantorel"), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("already lists"), std::string::npos);
  // Standard error is captured only to keep the two failure messages out of the test output.
  testing::internal::CaptureStderr();
  EXPECT_EQ(addToXscreensaverFile(home / "missing", "vantorel"), 1);
  fs::copy_file(kFixtures / "no_list.in", home / "no_list");
  EXPECT_EQ(addToXscreensaverFile(home / "no_list", "vantorel"), 1);
  testing::internal::GetCapturedStderr();
  // A missing file is not created, and a file without a list keeps its exact bytes.
  EXPECT_FALSE(fs::exists(home / "missing"));
  EXPECT_EQ(readFile(home / "no_list"), readFile(kFixtures / "no_list.in"));
  fs::remove_all(home);
}

}  // namespace
