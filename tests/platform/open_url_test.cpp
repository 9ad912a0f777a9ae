// Opening a web address on POSIX systems: the desktop's opener gets the
// address, a missing opener is reported, and the opener is never left
// behind as a child of the process (no zombie), while the process's other
// children stay its own to wait for.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

class OpenUrl : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vt-opener-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    // An opener that records the address it was given.
    const fs::path opener = directory_ / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << (directory_ / "opened.part").string()
                          << "' && /bin/mv '" << (directory_ / "opened.part").string() << "' '"
                          << (directory_ / "opened").string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", directory_.c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
  }

  // What the opener recorded, once it has.
  std::string opened() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(directory_ / "opened") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(directory_ / "opened");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  static void expectNoChildLeft() {
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }

  fs::path directory_;
  std::string oldPath_;
};

TEST_F(OpenUrl, HandsTheAddressOverAndLeavesNoChildOfItsOwn) {
  // Another child of the process, which must stay there to be waited for.
  const pid_t other = fork();
  if (other == 0) {
    usleep(200000);
    _exit(7);
  }
  const std::string url = "https://example.org/a b?c=1&d='e'";
  ASSERT_TRUE(platform::openUrl(url));
  EXPECT_EQ(opened(), url);

  int status = 0;
  EXPECT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7);
  expectNoChildLeft();
}

TEST_F(OpenUrl, AMissingOpenerIsReported) {
  fs::remove(directory_ / "xdg-open");
  EXPECT_FALSE(platform::openUrl("https://example.org/"));
  expectNoChildLeft();
}

}  // namespace
