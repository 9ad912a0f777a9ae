// A benchmark in test form: the saver's own music from the build's data
// directory, looping for ten minutes of output through the disk driver,
// with the process's resident memory printed once a minute. Asserts that
// music came out, that looping holds no more memory as it goes on, and that
// playing costs no more than the libraries and a bounded multiple of the
// compressed track.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "resources/archive_file.h"
#include "sound/music.h"
#include "sound_test_support.h"
#include "state/settings.h"

namespace {

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

TEST(MusicMemory, TenMinutesOfLoopingMusic) {
  constexpr int kMinutes = 10;
  constexpr std::size_t kSecondFrames = sound_test::kRate;
  sound_test::OutputCapture capture;
  ASSERT_TRUE(capture.ready());
  const std::string data = std::string(VT_BINARY_DIR) + "/data";
  std::strcpy(settings::Path, data.c_str());
  settings::Volume = 100;
  archive_test::CurrentDirectory inData(data);

  ArchiveFile track;
  ASSERT_TRUE(track.open("music.ogg"));
  const double trackMegabytes = double(track.size()) / (1024.0 * 1024.0);
  const double before = residentMegabytes();
  std::printf("before initMusic: RSS %.1f MiB (music.ogg %.2f MiB)\n", before, trackMegabytes);
  initMusic(0);
  double afterFirstMinute = 0.0, peak = 0.0;
  int silentSeconds = 0;
  for (int minute = 1; minute <= kMinutes; ++minute) {
    for (int second = 0; second < 60; ++second) {
      const sound_test::Frames frames = capture.read(kSecondFrames);
      ASSERT_EQ(frames.size(), 2 * kSecondFrames);
      if (sound_test::rms(frames, 0, kSecondFrames) < 1e-3) ++silentSeconds;
    }
    const double resident = residentMegabytes();
    std::printf("after %2d minutes of output: RSS %.1f MiB\n", minute, resident);
    if (minute == 1) afterFirstMinute = resident;
    peak = std::max(peak, resident);
  }
  capture.drainWhile([] { shutdownMusic(); });
  const double after = residentMegabytes();
  std::printf("after shutdownMusic: RSS %.1f MiB\n", after);
  // Only the lead-in before the track starts may be quiet.
  EXPECT_LE(silentSeconds, 1);
  // Nine more minutes, every loop of the track, hold nothing more.
  EXPECT_LE(peak - afterFirstMinute, 1.0);
  // The audio module and its libraries, and buffers a small multiple of the
  // compressed track: a module that kept decoded loops, or decoded the whole
  // track more than once, goes beyond it.
  EXPECT_LE(peak - before, 24.0 + 16.0 * trackMegabytes);
  EXPECT_LT(after, peak);
}

}  // namespace
