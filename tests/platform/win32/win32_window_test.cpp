// Windows and the message queue over Win32: portable procedures receive the
// system's messages, sends return their results, and a child needs a parent.
#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"

using namespace platform;

namespace {

// Message numbers the procedure saw, in order; global because the procedure is a plain function,
// and cleared in SetUp.
std::vector<std::uint32_t> received;

LRESULT recordingProc(WindowHandle window, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  received.push_back(message);
  // A fixed answer for this one message lets the tests check that sendMessage returns the
  // procedure's result.
  if (message == WM_USER + 2) return 42;
  return defWindowProc(window, message, wParam, lParam);
}

class Win32WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    received.clear();
    ASSERT_TRUE(registerClass(WindowClass{"VtTestWindow", recordingProc, true, true}));
  }
  void TearDown() override { unregisterClass("VtTestWindow"); }

  static WindowSpec popup() {
    WindowSpec spec;
    spec.className = "VtTestWindow";
    spec.title = "test";
    spec.width = 64;
    spec.height = 48;
    return spec;
  }

  // Whether the message appears anywhere in received; order and repeats are ignored.
  static bool sawMessage(std::uint32_t message) {
    for (std::uint32_t m : received)
      if (m == message) return true;
    return false;
  }
};

TEST_F(Win32WindowTest, CreationSendsCreateAndTheProcedureAnswersSends) {
  const WindowHandle window = createWindow(popup());
  ASSERT_NE(window, 0u);
  EXPECT_TRUE(sawMessage(WM_CREATE));
  EXPECT_TRUE(isWindow(window));
  // The spec's 64 by 48 comes back as the client area, not the outer window size.
  EXPECT_EQ(clientRect(window).width(), 64);
  EXPECT_EQ(clientRect(window).height(), 48);
  EXPECT_EQ(sendMessage(window, WM_USER + 2, 0, 0), 42);

  destroyWindow(window);
  // WM_DESTROY reaches the procedure during destroyWindow itself, before it returns.
  EXPECT_TRUE(sawMessage(WM_DESTROY));
  EXPECT_FALSE(isWindow(window));
}

TEST_F(Win32WindowTest, PostedMessagesArriveOneAtATimeAndQuitEndsTheWait) {
  const WindowHandle window = createWindow(popup());
  ASSERT_NE(window, 0u);
  Message message;
  while (peekMessage(message)) dispatchMessage(message);  // whatever creation queued
  received.clear();

  postMessage(window, WM_USER + 7, 3, 4);
  ASSERT_TRUE(peekMessage(message));
  EXPECT_EQ(message.window, window);
  EXPECT_EQ(message.message, WM_USER + 7);
  EXPECT_EQ(message.wParam, 3u);
  EXPECT_EQ(message.lParam, 4);
  EXPECT_TRUE(received.empty()) << "a peeked message is not dispatched yet";
  dispatchMessage(message);
  EXPECT_TRUE(sawMessage(WM_USER + 7));

  postQuitMessage(5);
  while (getMessage(message)) dispatchMessage(message);
  EXPECT_EQ(message.message, WM_QUIT);
  EXPECT_EQ(message.wParam, 5u);
  destroyWindow(window);
}

TEST_F(Win32WindowTest, ChildWithoutParentFailsAndWithOneFillsIt) {
  WindowSpec child = popup();
  child.child = true;
  child.visible = true;
  // Asking for a child with no parent gives the null handle rather than a top-level window.
  EXPECT_EQ(createWindow(child), 0u);

  const WindowHandle parent = createWindow(popup());
  ASSERT_NE(parent, 0u);
  child.foreignParent = parent;
  // With foreignParent set, the same child spec now succeeds.
  const WindowHandle inside = createWindow(child);
  EXPECT_NE(inside, 0u);
  Rect area;
  EXPECT_TRUE(nativeWindowRect(parent, area));
  EXPECT_EQ(area.width(), 64);
  destroyWindow(parent);
  EXPECT_FALSE(isWindow(inside)) << "the parent's destruction takes the child with it";
}

// Exactly one adapter is both primary and on the desktop, and its rectangle is as wide as the
// current mode, so the two calls describe the same screen.
TEST(Win32DisplayTest, AdaptersAndTheCurrentModeAreReported) {
  DisplayMode mode;
  ASSERT_TRUE(currentDisplayMode(mode));
  EXPECT_GT(mode.width, 0);
  EXPECT_GT(mode.bitsPerPixel, 0);
  int primaries = 0;
  for (const DisplayAdapter& adapter : displayAdapters())
    if (adapter.primary && adapter.attachedToDesktop) {
      ++primaries;
      EXPECT_NE(adapter.monitorHandle, 0u);
      EXPECT_EQ(adapter.rect.width(), mode.width);
    }
  EXPECT_EQ(primaries, 1);
}

}  // namespace
