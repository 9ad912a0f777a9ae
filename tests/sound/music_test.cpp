// initMusic and shutdownMusic: loading and binding the audio module from
// Path, playing "music.ogg" from the archive, restoring the output volume.
#include "sound/music.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/platform.h"
#include "sound/module_binding.h"
#include "sound_test_support.h"
#include "state/settings.h"

namespace {

using sound_test::Frames;
using sound_test::kTrackFrames;

// The same lead-in and fade-in lengths as in the audio module tests.
constexpr std::size_t kLeadIn = 32768;
constexpr std::size_t kFadeIn = 4096;

void setPath(const std::string& path) {
  // A path must leave room for the terminator in Path. On failure the helper returns before the
  // copy.
  ASSERT_LT(path.size(), settings::PathCapacity);
  std::strcpy(settings::Path, path.c_str());
}

// A saver run's directory: data.sdd in the current directory, Path naming
// the directory that holds the module.
class MusicTest : public ::testing::Test {
 protected:
  // Every test starts with Path naming the real module's directory and full volume.
  void SetUp() override {
    ASSERT_TRUE(capture.ready());
    setPath(sound_test::moduleDirectory);
    settings::Volume = 100;
  }
  // Several tests have already called shutdownMusic by now, so a second call must do nothing
  // harmful.
  void TearDown() override { capture.drainWhile([] { shutdownMusic(); }); }

  void writeArchive(const std::vector<rar::StoredEntry>& entries) {
    archive_test::writeFile(runDirectory.path() / "data.sdd", archive_test::buildArchive(entries));
  }
  void writeArchiveWithTrack() { writeArchive({{"music.ogg", sound_test::trackOgg()}}); }

  sound_test::OutputCapture capture;
  archive_test::TempDir runDirectory;
  // Declared after runDirectory, so it is built after the temporary directory exists and destroyed
  // before that directory is removed.
  archive_test::CurrentDirectory inRunDirectory{runDirectory.path()};
};

TEST_F(MusicTest, TheModuleIsLoadedOnlyFromInitMusicToShutdownMusic) {
  writeArchiveWithTrack();
  // The test process holds no handle of its own here, so the check sees only initMusic's load.
  EXPECT_FALSE(sound_test::isLibraryLoaded(sound_test::modulePath()));
  initMusic(0);
  EXPECT_TRUE(sound_test::isLibraryLoaded(sound_test::modulePath()));
  capture.drainWhile([] { shutdownMusic(); });
  EXPECT_FALSE(sound_test::isLibraryLoaded(sound_test::modulePath()));
}

TEST_F(MusicTest, PlaysTheArchiveTrackFromItsStartInALoop) {
  writeArchiveWithTrack();
  initMusic(0);
  const Frames out = capture.read(kLeadIn + 4 * kTrackFrames);
  ASSERT_EQ(out.size(), 2 * (kLeadIn + 4 * kTrackFrames));
  const std::size_t start = sound_test::findTrackStart(out, 0.05f);
  EXPECT_GT(sound_test::correlationWithTrack(out, start + kFadeIn, kFadeIn, kTrackFrames - kFadeIn), 0.98);
  // The loop also stops at the end of the read output, which holds out.size() / 2 frames.
  for (std::size_t pass = 1; pass <= 3 && start + (pass + 1) * kTrackFrames <= out.size() / 2; ++pass) {
    EXPECT_GT(sound_test::correlationWithTrack(out, start + pass * kTrackFrames, 0, kTrackFrames), 0.98)
        << "pass " << pass;
  }
}

TEST_F(MusicTest, VolumeOneIsVeryQuietButPlays) {
  writeArchiveWithTrack();
  double levels[2] = {};
  const std::int32_t volumes[2] = {100, 1};
  for (int i = 0; i < 2; ++i) {
    settings::Volume = volumes[i];
    initMusic(0);
    const Frames out = capture.read(kLeadIn + 3 * kTrackFrames);
    capture.drainWhile([] { shutdownMusic(); });
    ASSERT_FALSE(sound_test::allSilent(out)) << "Volume " << volumes[i];
    const std::size_t start = sound_test::findTrackStart(out, 0.0f);
    levels[i] = sound_test::rms(out, start + kTrackFrames, kTrackFrames);
  }
  // Volume sets both the track's volume and the output volume.
  EXPECT_GT(levels[1], 0.0);
  // Volume 1 applies twice, to the track and to the output: 0.01 * 0.01 = 1e-4 of the level at
  // Volume 100.
  EXPECT_NEAR(levels[1] / levels[0], 1e-4, 1e-6);
}

TEST_F(MusicTest, RestoresTheOutputVolumeItFound) {
  writeArchiveWithTrack();
  // A handle of the test's own keeps the module and its output volume alive
  // around the run.
  platform::LibraryHandle library = platform::loadLibrary(sound_test::modulePath());
  ASSERT_NE(library, nullptr) << sound_test::modulePath();
  AudioModuleFunctions bass;
  ASSERT_TRUE(
      bindAudioModule([library](const char* name) { return platform::libraryFunction(library, name); }, bass));
  // 37 stands in the output before initMusic. Volume 80 then replaces it, and shutdownMusic must
  // put 37 back.
  ASSERT_NE(bass.setVolume(37), 0);

  settings::Volume = 80;
  initMusic(0);
  EXPECT_EQ(bass.getVolume(), 80u);
  capture.drainWhile([] { shutdownMusic(); });
  EXPECT_EQ(bass.getVolume(), 37u);
  platform::freeLibrary(library);
}

TEST_F(MusicTest, WithoutATrackTheRunGoesOnSilently) {
  // The archive opens but holds no music.ogg.
  writeArchive({{"other.txt", archive_test::bytesOf("x")}});
  initMusic(0);
  EXPECT_TRUE(sound_test::allSilent(capture.read(kLeadIn)));
}

TEST_F(MusicTest, AModuleLackingAFunctionIsRefusedWithoutACall) {
  writeArchiveWithTrack();
  const std::string partial = sound_test::partialModulePath();
  platform::LibraryHandle library = platform::loadLibrary(partial);
  ASSERT_NE(library, nullptr) << partial;
  // The partial module counts calls to its functions. A count of 0 after initMusic and
  // shutdownMusic means it was refused before anything in it ran.
  auto calls = reinterpret_cast<int (*)()>(platform::libraryFunction(library, "partialModuleCalls"));
  ASSERT_NE(calls, nullptr);

  setPath(sound_test::partialModuleDirectory);
  initMusic(0);  // returns: the run goes on
  shutdownMusic();
  EXPECT_EQ(calls(), 0);
  platform::freeLibrary(library);
  // With the test's handle freed the library is gone, so initMusic kept no handle to it.
  EXPECT_FALSE(sound_test::isLibraryLoaded(partial));
}

using MusicDeathTest = MusicTest;

TEST_F(MusicDeathTest, AMissingModuleEndsTheProcessWithExitCodeZero) {
  writeArchiveWithTrack();
  setPath(runDirectory.path().string());
  // The threadsafe style runs the child as a freshly executed copy of the test binary. The empty
  // pattern accepts any output, so only exit code 0 is checked.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(initMusic(0), ::testing::ExitedWithCode(0), "");
}

TEST(ModuleBindingTest, LooksTheFunctionsUpInOrderAndNeedsEveryOne) {
  const std::vector<std::string> order = {"BASS_Init",  "BASS_Free",      "BASS_SampleLoad", "BASS_SamplePlayEx",
                                          "BASS_SetVolume", "BASS_Start", "BASS_Stop",       "BASS_GetVolume"};
  // The binder needs a non-null address for each name; none of the bound pointers is ever called.
  static int symbol;  // any address will do
  std::vector<std::string> asked;
  AudioModuleFunctions bound;
  ASSERT_TRUE(bindAudioModule(
      [&](const char* name) {
        asked.push_back(name);
        return static_cast<void*>(&symbol);
      },
      bound));
  EXPECT_EQ(asked, order);
  EXPECT_NE(bound.getVolume, nullptr);

  for (const std::string& missing : order) {
    AudioModuleFunctions untouched;
    EXPECT_FALSE(bindAudioModule(
        [&](const char* name) { return missing == name ? nullptr : static_cast<void*>(&symbol); }, untouched))
        << missing;
    // init is the first function looked up. It stays null even when only the last name is missing,
    // so the binder writes nothing until every name is found.
    EXPECT_EQ(untouched.init, nullptr) << missing;
  }
}

}  // namespace
