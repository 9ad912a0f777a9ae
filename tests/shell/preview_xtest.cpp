// `vantorel /p ID` under Xvfb: the preview picture at the top-left corner of
// a child that fills the window ID, black around it, whether that window is
// larger or smaller than the picture; the run ends when the window goes
// away; without a number, the "Cannot creat window!" box. Screenshots of
// the windows land in test-output/ to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/headless/png_image.h"
#include "platform/x11/x11_message_box.h"
#include "platform/x11_test_support.h"
#include "shell/preview_picture.h"
#include "shell/vantorel_program.h"

// After the test headers: Xlib's macros would clash with GoogleTest's names.
#include <X11/extensions/XTest.h>

namespace {

// Each test gets its own display connection and the built preview picture, decoded once, as the
// reference that every window grab is compared against.
class PreviewXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    // SetUp stops here if the picture cannot be read: with zero width and height expectedAt would
    // return black for every pixel, and the checks would pass against an empty reference.
    ASSERT_TRUE(image::readPng(std::string(VT_BINARY_DIR) + "/bin/" + kPreviewPictureFile, pictureWidth_,
                               pictureHeight_, picture_))
        << "the built preview picture";
  }
  void TearDown() override { XCloseDisplay(display_); }

  // The display-settings dialog's little window, as another program has it.
  Window makeParent(int width, int height) {
    // The parent is grey with no border, so any part the preview leaves uncovered differs from the
    // expected black and shows up as a mismatch.
    Window parent = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 50, 50, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), 0, 0, 0x808080);
    XMapWindow(display_, parent);
    // The window must exist on the server before its id is handed to the program as an argument.
    XSync(display_, False);
    return parent;
  }

  // Returns -1 when the query fails, for example once the window is gone, and otherwise the number
  // of direct children; the tests wait for exactly one, the preview's child.
  int childCount(Window window) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return -1;
    if (children) XFree(children);
    return static_cast<int>(count);
  }

  // Returns black outside the picture and the picture's colour as 0xRRGGBB inside it, with alpha
  // dropped; for example, pixel (2, 1) of a 100-wide picture starts at byte (1 × 100 + 2) × 4 =
  // 408.
  std::uint32_t expectedAt(int x, int y) const {
    if (x >= pictureWidth_ || y >= pictureHeight_) return 0;
    const std::uint8_t* p = &picture_[(static_cast<std::size_t>(y) * pictureWidth_ + x) * 4];
    return std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
  }

  // Counts the pixels of the window that differ from the picture on black.
  int mismatches(Window window, int width, int height) {
    // Syncs first so the grab sees everything already drawn, not a state from before queued
    // requests ran.
    XSync(display_, False);
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    // A failed grab counts every pixel as wrong, so a polling caller keeps waiting instead of
    // passing.
    if (!image) return width * height;
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if ((static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF) != expectedAt(x, y)) ++wrong;
    XDestroyImage(image);
    return wrong;
  }

  void screenshot(Window window, const std::string& name) {
    const std::string directory = std::string(VT_BINARY_DIR) + "/test-output";
    std::filesystem::create_directories(directory);
    // Uses ImageMagick's import on the window id; its stderr is discarded, and only a nonzero exit
    // code fails the test.
    const std::string command = "import -window " + std::to_string(window) + " " + directory + "/" + name + " 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }

  Display* display_ = nullptr;
  int pictureWidth_ = 0, pictureHeight_ = 0;
  // Four bytes per pixel, row after row, which is the indexing expectedAt relies on.
  std::vector<std::uint8_t> picture_;  // RGBA
};

TEST_F(PreviewXTest, ThePictureSitsAtTheTopLeftOfParentsLargerAndSmallerThanIt) {
  struct Case {
    int width, height;
    const char* screenshot;
  };
  // One parent is meant to be larger than the picture and one smaller, so both the black margin
  // and the clipping are checked.
  for (const Case& c : {Case{300, 200, "preview_large.png"}, Case{100, 80, "preview_small.png"}}) {
    const Window parent = makeParent(c.width, c.height);
    // The window id is passed in decimal, as XID values print through std::to_string.
    vt_test::VantorelProgram program({"/p", std::to_string(parent)}, "Path=/nowhere\n");
    // Black around the picture: the grey of the parent never shows.
    EXPECT_TRUE(vt_test::waitFor([&] { return childCount(parent) == 1 && mismatches(parent, c.width, c.height) == 0; }))
        << c.width << "x" << c.height << ": " << mismatches(parent, c.width, c.height) << " pixels differ\n"
        << program.output();
    screenshot(parent, c.screenshot);

    // The program must still be running while its parent exists; status starts at -1 so an unset
    // value cannot pass as 0.
    int status = -1;
    EXPECT_FALSE(program.hasExited(status));
    XDestroyWindow(display_, parent);
    XSync(display_, False);
    // Destroying the parent should end the run; a negative result means the program did not exit,
    // which the check below turns into a failure.
    const double seconds = program.secondsToExit(status);
    std::printf("%dx%d: the preview ended %.3f s after its parent\n", c.width, c.height, seconds);
    EXPECT_GE(seconds, 0.0) << program.output();
    EXPECT_EQ(status, 0);
  }
}

TEST_F(PreviewXTest, TheChildFollowsItsParentsSize) {
  const Window parent = makeParent(120, 90);
  vt_test::VantorelProgram program({"/p", std::to_string(parent)}, "Path=/nowhere\n");
  ASSERT_TRUE(vt_test::waitFor([&] { return childCount(parent) == 1 && mismatches(parent, 120, 90) == 0; }))
      << program.output();
  // After the resize, the whole larger area must match, which needs the child to grow with the
  // parent and show black beyond the picture.
  XResizeWindow(display_, parent, 260, 180);
  XSync(display_, False);
  EXPECT_TRUE(vt_test::waitFor([&] { return mismatches(parent, 260, 180) == 0; }))
      << mismatches(parent, 260, 180) << " pixels differ";
  XDestroyWindow(display_, parent);
  XSync(display_, False);
  int status = -1;
  EXPECT_GE(program.secondsToExit(status), 0.0);
}

TEST_F(PreviewXTest, WithoutAWindowNumberTheMessageBoxShows) {
  vt_test::VantorelProgram program({"/p"}, "Path=/nowhere\n");
  Window box = 0;
  ASSERT_TRUE(vt_test::waitFor([&] {
    // The search is repeated on every poll because the box may not exist yet, in which case the
    // viewability check fails.
    box = vt_test::findWindowByName(display_, "ERROR");
    return vt_test::isViewable(display_, box);
  })) << program.output();
  // Being viewable does not mean the box has been painted yet, so a short pause comes before the
  // screenshot.
  usleep(200000);
  screenshot(box, "preview_no_window.png");

  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, box, &attributes);
  const platform::Rect ok = platform::x11::messageBoxButton(attributes.width, attributes.height);
  int x = 0, y = 0;
  Window child = 0;
  // The button's centre is given in box coordinates; XTest moves the pointer in root coordinates,
  // so it is translated first.
  XTranslateCoordinates(display_, box, DefaultRootWindow(display_), (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2,
                        &x, &y, &child);
  // Screen -1 means the pointer's current screen.
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  // A flush is enough because the test then waits on the program's exit, not on a server reply.
  XFlush(display_);

  int status = -1;
  ASSERT_GE(program.secondsToExit(status), 0.0) << program.output();
  EXPECT_EQ(status, 0);
  EXPECT_NE(program.output().find("ERROR: Cannot creat window!"), std::string::npos) << program.output();
}

}  // namespace
