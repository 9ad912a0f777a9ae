// The built program on the real data archive with hostile entries in place of
// real ones, under a tight address-space limit: pictures that claim 8192 ×
// 8192 pixels from a few bytes (a raw TGA, a sequential and a progressive
// JPEG) and world files that ask for millions of particles and endless
// re-reads. The saver must still load, run its journey and draw, as it does
// with the real archive under the same limit.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/png_image.h"
#include "resources/archive_test_support.h"
#include "resources/jpeg_pictures.h"
#include "resources/rar_reader.h"

namespace {

namespace fs = std::filesystem;
using archive_test::bytesOf;
using rar::Bytes;

// Well above what the real data needs with two rasterizer threads and two
// malloc arenas (under 400 MB), well below what any one hostile entry asked
// for before it was bounded (the raw TGA alone 512 MiB more).
constexpr rlim_t kAddressSpaceLimit = 640ull << 20;
constexpr int kSeconds = 3;
constexpr int kFramesPerSecond = 2;

// AddressSanitizer reserves far more address space than any such limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

std::map<std::string, Bytes> realEntries() {
  const std::string archive = std::string(VT_BINARY_DIR) + "/data/data.sdd";
  std::vector<std::string> names;
  EXPECT_TRUE(rar::listEntries(archive.c_str(), names)) << archive;
  std::map<std::string, Bytes> entries;
  for (const std::string& name : names) {
    unsigned char* data = nullptr;
    std::uint32_t size = 0;
    EXPECT_TRUE(rar::extractEntry(archive.c_str(), name.c_str(), "", data, size)) << name;
    entries[name] = Bytes(data, data + size);
    std::free(data);
  }
  return entries;
}

Bytes rawTgaClaimingLargest() {
  Bytes tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20, 0, 0x20, 32, 0};  // 8192 × 8192, 32 bits
  tga.resize(tga.size() + (512 << 10), 0x80);
  return tga;
}

std::string repeated(const std::string& text, std::size_t times) {
  std::string result;
  for (std::size_t i = 0; i < times; ++i) result += text;
  return result;
}

void putHostileEntries(std::map<std::string, Bytes>& entries) {
  using namespace jpeg_test;
  const Picture grey = flat(16, 16, {60, 60, 60});
  entries["textures\\milkyway.jpg"] = claimingSize(compress(grey, Coding::Sequential, 75), 8192, 8192);
  entries["textures\\stars.jpg"] = claimingSize(compress(grey, Coding::Progressive, 75), 8192, 8192);
  entries["textures\\noise.tga"] = rawTgaClaimingLargest();
  const std::string denseSystem = "ps\nbegin\ndens 10000\nend\n";
  entries["dynamic.txt"] = bytesOf(repeated(denseSystem, (256 << 10) / denseSystem.size()));
  // The environment "far" re-reads the asteroid belt, its meshes among them, a thousand times.
  const Bytes& env = entries["env.txt"];
  std::string text(env.begin(), env.end());
  const std::size_t far = text.find("env far\n");
  ASSERT_NE(far, std::string::npos);
  text.insert(far + 8, repeated("firstpass belt.txt\n", 1000));
  entries["env.txt"] = bytesOf(text);
}

struct RenderRun {
  int status = -1;
  std::string output;
  fs::path lastFrame;
};

// The program rendering the archive in `directory` to PNG frames there, with
// the address space limited in the child before it starts.
RenderRun renderUnderLimit(const fs::path& directory) {
  const fs::path settings = directory / "settings.conf";
  std::ofstream(settings) << "EnableMusic=0\nRandom=0\nPath=" << directory.string() << "\n";
  const fs::path frames = directory / "frames";
  const fs::path log = directory / "output.txt";
  const std::string program = std::string(VT_BINARY_DIR) + "/bin/vantorel";
  const std::string seconds = std::to_string(kSeconds), fps = std::to_string(kFramesPerSecond);
  const pid_t child = fork();
  if (child == 0) {
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    // Fixed thread and arena counts make the address space used the same on any machine.
    setenv("LP_NUM_THREADS", "2", 1);
    setenv("MALLOC_ARENA_MAX", "2", 1);
    setenv("VANTOREL_SETTINGS", settings.c_str(), 1);
    unsetenv("DISPLAY");
    const rlimit limit{kAddressSpaceLimit, kAddressSpaceLimit};
    setrlimit(RLIMIT_AS, &limit);
    execl(program.c_str(), program.c_str(), "--render", frames.c_str(), "--seconds", seconds.c_str(), "--fps",
          fps.c_str(), "--size", "320x240", static_cast<char*>(nullptr));
    _exit(127);
  }
  RenderRun run;
  int raw = 0;
  waitpid(child, &raw, 0);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  run.output = text.str();
  std::error_code error;
  for (const auto& frame : fs::directory_iterator(frames, error)) {
    if (frame.path() > run.lastFrame) run.lastFrame = frame.path();
  }
  return run;
}

bool hasLitPixels(const fs::path& png) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  if (!image::readPng(png.string(), width, height, rgba)) return false;
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    if (rgba[i] > 32 || rgba[i + 1] > 32 || rgba[i + 2] > 32) return true;
  }
  return false;
}

TEST(HostileEntries, SaverStartsAndDrawsUnderATightAddressSpaceLimit) {
  if (kAddressSanitizer) GTEST_SKIP() << "the program is built with AddressSanitizer";
  std::map<std::string, Bytes> entries = realEntries();
  ASSERT_FALSE(entries.empty());
  std::map<std::string, Bytes> hostile = entries;
  putHostileEntries(hostile);

  const std::string journey = std::to_string(kSeconds * kFramesPerSecond) + " of the journey";
  for (const auto& [name, contents] : {std::make_pair("real", &entries), std::make_pair("hostile", &hostile)}) {
    SCOPED_TRACE(name);
    archive_test::TempDir directory;
    std::vector<rar::StoredEntry> stored;
    for (const auto& [entry, bytes] : *contents) stored.push_back({entry, bytes});
    archive_test::writeFile(directory.path() / "data.sdd", archive_test::buildArchive(stored));
    const RenderRun run = renderUnderLimit(directory.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(journey), std::string::npos) << run.output;
    EXPECT_TRUE(hasLitPixels(run.lastFrame)) << run.lastFrame;
  }
}

}  // namespace
