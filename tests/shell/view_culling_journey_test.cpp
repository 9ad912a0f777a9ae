// The journey drawn with and without skipping what lies outside the view:
// the built data archive played on the headless backend, every frame of the
// frame loop compared to the pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/headless/png_image.h"
#include "platform/platform.h"
#include "shell/journey_data.h"
#include "shell/saver_app.h"
#include "shell/saver_run.h"
#include "world/view_frustum.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr double kFps = 5.0;
constexpr std::uint64_t kFrames = 40;  // eight seconds of the scene

struct Frame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class ViewCullingJourneyTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { ASSERT_TRUE(data_.enter(kWidth, kHeight)) << "the data archive is built with the project"; }
  void TearDown() override { viewCullingEnabled = true; }

  // The frame loop's frames of one run from the start scene (the loading
  // screen before them draws no world object).
  std::vector<Frame> play(bool culling) {
    viewCullingEnabled = culling;
    // One directory a scene and switch: ctest runs the scenes side by side.
    std::string scene = GetParam();
    std::replace(scene.begin(), scene.end(), '/', '_');
    const std::string directory = std::string(VT_BINARY_DIR) + "/test-output/view_culling/" + scene +
                                  (culling ? "_on" : "_off");
    std::filesystem::remove_all(directory);
    std::vector<Frame> frames;
    EXPECT_TRUE(platform::start({platform::BackendKind::Headless, kWidth, kHeight, kFps}));
    EXPECT_TRUE(platform::headless::recordFrames(directory, 0));
    run(kFrames);
    const std::uint64_t written = platform::headless::framesWritten();
    platform::stop();
    for (std::uint64_t index = written - std::min(written, kFrames); index < written; ++index) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame_%05llu.png", static_cast<unsigned long long>(index));
      Frame frame;
      EXPECT_TRUE(image::readPng(directory + name, frame.width, frame.height, frame.rgba)) << name;
      frames.push_back(std::move(frame));
    }
    std::filesystem::remove_all(directory);
    return frames;
  }

  void run(std::uint64_t frames) {
    SaverApp app;
    app.enumerateMonitors();
    SaverRunOptions options;
    options.startScene = GetParam();
    options.frameLimit = frames;
    runSaver(app, options);
  }

  journey_test::JourneyData data_;
};

TEST_P(ViewCullingJourneyTest, EveryFrameIdenticalWithoutCulling) {
  const std::uint64_t skippedBefore = skippedListCalls;
  const std::vector<Frame> culled = play(true);
  // Each of these scenes has bodies out of view: a run that skips nothing
  // would compare two full draws.
  EXPECT_GT(skippedListCalls, skippedBefore) << "culling skipped nothing";
  const std::uint64_t skippedWithCulling = skippedListCalls;
  const std::vector<Frame> full = play(false);
  EXPECT_EQ(skippedListCalls, skippedWithCulling);
  ASSERT_EQ(culled.size(), kFrames);
  ASSERT_EQ(full.size(), kFrames);
  for (std::size_t index = 0; index < culled.size(); ++index) {
    EXPECT_EQ(culled[index].width, full[index].width);
    EXPECT_EQ(culled[index].height, full[index].height);
    EXPECT_TRUE(culled[index].rgba == full[index].rgba) << "frame " << index;
  }
}

// The asteroid field (1 500 asteroids all around the camera), the Earth with
// its moon, and the tour of the system with its planets and moons.
INSTANTIATE_TEST_SUITE_P(Journey, ViewCullingJourneyTest,
                         ::testing::Values("aster/aster0.txt", "earth/earth0.txt", "system/intro0.txt"),
                         [](const ::testing::TestParamInfo<const char*>& start) {
                           std::string name = start.param;
                           return name.substr(0, name.find('/'));
                         });

}  // namespace
