// The preview window on the headless backend: its picture painted at the
// top-left corner of a child of the given window, the end of its loop, the
// message box without a parent window, and the program's pictures.
#include "shell/preview.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/headless.h"
#include "platform/headless/png_image.h"
#include "shell/preview_picture.h"
#include "shell/saver_app.h"

namespace {

namespace fs = std::filesystem;
using platform::headless::recordedPictures;

// Each test starts the headless backend on a 320 x 240 monitor, the size the preview's child
// window is expected to fill.
class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    ASSERT_TRUE(platform::start({platform::BackendKind::Headless, 320, 240, 10.0}));
  }
  void TearDown() override { platform::stop(); }
};

// A PNG's pixels as RGB rows top-down; empty when it cannot be read.
std::vector<std::uint8_t> rgbOf(const std::string& path, int& width, int& height) {
  // Keeps three of every four bytes, dropping the alpha at offsets 3, 7 and so on; {255, 0, 0,
  // 255} gives {255, 0, 0}.
  std::vector<std::uint8_t> rgba, rgb;
  if (!image::readPng(path, width, height, rgba)) return rgb;
  for (std::size_t i = 0; i < rgba.size(); ++i)
    if (i % 4 != 3) rgb.push_back(rgba[i]);
  return rgb;
}

TEST_F(PreviewTest, PaintsThePictureAtTheTopLeftOfAChildOfTheGivenWindowUntilItIsDestroyed) {
  int width = 0, height = 0;
  // The program's preview picture, read back from its PNG to compare with what gets painted.
  const std::vector<std::uint8_t> expected = rgbOf(findSaverPicture(kPreviewPictureFile), width, height);
  ASSERT_FALSE(expected.empty()) << "the built preview picture";
  ASSERT_EQ(width, kPreviewPictureWidth);
  ASSERT_EQ(height, kPreviewPictureHeight);

  // The preview is the first window of this start; it is painted, then its
  // parent goes away (the child's WM_DESTROY); a later paint must not come.
  const platform::WindowHandle preview = platform::kFirstWindowHandle;
  platform::headless::scheduleMessageTo(0, preview, platform::WM_PAINT, 0, 0);
  platform::headless::scheduleMessageTo(0, preview, platform::WM_DESTROY, 0, 0);
  platform::headless::scheduleMessageTo(1, preview, platform::WM_PAINT, 0, 0);

  SaverApp app;
  // "/p 4242" selects preview mode with 4242 as the window number; runPreview returns 1 once the
  // destroy has ended its loop.
  app.runMode = app.parseCommandLine("vantorel /p 4242");
  ASSERT_EQ(app.windowNumber, 4242);
  EXPECT_EQ(runPreview(app), 1);

  // There is one picture only: the paint scheduled after the destroy was not painted.
  ASSERT_EQ(recordedPictures().size(), 1u);
  const auto& painted = recordedPictures()[0];
  EXPECT_EQ(painted.window, preview);
  EXPECT_EQ(painted.x, 0);
  EXPECT_EQ(painted.y, 0);
  EXPECT_EQ(painted.width, kPreviewPictureWidth);
  EXPECT_EQ(painted.height, kPreviewPictureHeight);
  EXPECT_EQ(painted.rgb, expected);

  // A child that fills the parent: here the whole virtual monitor.
  ASSERT_TRUE(platform::isWindow(preview));
  EXPECT_EQ(platform::clientRect(preview).width(), 320);
  EXPECT_EQ(platform::clientRect(preview).height(), 240);
  EXPECT_TRUE(platform::headless::windowVisible(preview));
  EXPECT_TRUE(platform::headless::recordedMessageBoxes().empty());
}

TEST_F(PreviewTest, WithoutAWindowNumberTheWindowCannotBeMade) {
  SaverApp app;
  app.runMode = app.parseCommandLine("vantorel /p");
  // With no number after /p the window number is 0, so runPreview returns 0 and reports the
  // failure in a message box, painting nothing.
  ASSERT_EQ(app.windowNumber, 0);
  EXPECT_EQ(runPreview(app), 0);
  const auto& boxes = platform::headless::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "Cannot creat window!");
  EXPECT_EQ(boxes[0].second, "ERROR");
  EXPECT_TRUE(recordedPictures().empty());
}

TEST_F(PreviewTest, ProgramBitmapsPaintAsRgbAtTheirOwnSizeAndBadFilesGiveNone) {
  char pattern[] = "/tmp/vt-picture-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path directory = pattern;

  // Six pixels of a 3 x 2 image, four bytes each. Alpha is dropped when painting, so the half and
  // fully transparent pixels keep their colours.
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255,
                                          1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(image::writePng((directory / "good.png").string(), 3, 2, rgba));
  // A PNG that stops inside its header. sizeof counts the embedded zero bytes, and the - 1 leaves
  // out the literal's closing zero.
  const char cutShort[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
  std::ofstream(directory / "cut.png", std::ios::binary).write(cutShort, sizeof cutShort - 1);

  platform::registerClass(platform::WindowClass{"Canvas", nullptr, false});
  platform::WindowSpec spec;
  spec.className = "Canvas";
  spec.width = 20;
  spec.height = 10;
  const platform::WindowHandle window = platform::createWindow(spec);
  ASSERT_NE(window, 0u);

  const platform::BitmapHandle good = platform::loadProgramBitmap(kPreviewBitmapId, (directory / "good.png").string());
  ASSERT_NE(good, 0u);
  // Painted at the given position at the bitmap's own 3 x 2 size, inside a 20 x 10 window.
  EXPECT_TRUE(platform::paintBitmap(window, 4, 5, good));
  ASSERT_EQ(recordedPictures().size(), 1u);
  const auto& painted = recordedPictures()[0];
  EXPECT_EQ(painted.x, 4);
  EXPECT_EQ(painted.y, 5);
  EXPECT_EQ(painted.width, 3);
  EXPECT_EQ(painted.height, 2);
  EXPECT_EQ(painted.rgb, (std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 1, 2, 3, 5, 6, 7}));

  // A cut-off or missing file yields the null handle 0.
  for (const char* name : {"cut.png", "missing.png"})
    EXPECT_EQ(platform::loadProgramBitmap(kPreviewBitmapId, (directory / name).string()), 0u) << name;
  // Handle 0 and a handle that was never issued both fail.
  for (platform::BitmapHandle bad : {platform::BitmapHandle{0}, good + 1000}) EXPECT_FALSE(platform::paintBitmap(window, 0, 0, bad));
  platform::destroyWindow(window);
  // A valid bitmap fails too once its window is destroyed, and none of the failed paints is
  // recorded.
  EXPECT_FALSE(platform::paintBitmap(window, 0, 0, good)) << "the window is gone";
  EXPECT_EQ(recordedPictures().size(), 1u);
  fs::remove_all(directory);
}

}  // namespace
