// The X11 backend's windows: the saver window with GL drawing that reaches
// the screen, size, paint and close messages, a foreign window adopted for
// drawing, and the preview child of a foreign window.
#include "x11_test_support.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstdlib>

namespace vt_test {
namespace {

using platform::WindowHandle;

// Adds window creation and GL drawing to X11Test; context_ keeps the GL context made by drawYellow
// so TearDown can release it even when an assertion ends a test early.
class X11WindowTest : public X11Test {
 protected:
  // Fills a WindowSpec with the given place, size and topmost flag and returns createWindow's
  // handle, which the tests check against 0.
  WindowHandle create(const std::string& className, const std::string& title, int x, int y, int width,
                      int height, bool topmost) {
    platform::WindowSpec spec;
    spec.className = className;
    spec.title = title;
    spec.x = x;
    spec.y = y;
    spec.width = width;
    spec.height = height;
    spec.topmost = topmost;
    return platform::createWindow(spec);
  }

  // Makes a context current on the window, clears it to yellow, reads the
  // colour back from GL and swaps it onto the window.
  void drawYellow(WindowHandle window) {
    // A pixel format has to be chosen on the window before a GL context can be created for it; the
    // request is left at its defaults.
    ASSERT_TRUE(platform::choosePixelFormat(window, platform::PixelFormatRequest{}));
    std::uintptr_t context = platform::createGlContext(window);
    ASSERT_NE(context, 0u);
    // Stored before makeCurrent, so that TearDown deletes the context even if the next assertion
    // fails.
    context_ = context;
    ASSERT_TRUE(platform::makeCurrent(window, context));
    glClearColor(1.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char drawn[4] = {};
    // Reads one pixel at (10, 10), which lies inside even the 64x64 window used below; yellow in
    // RGBA bytes is 255, 255, 0.
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, drawn);
    EXPECT_EQ(drawn[0], 255);
    EXPECT_EQ(drawn[1], 255);
    EXPECT_EQ(drawn[2], 0);
    platform::swapBuffers(window);
    // Waits until GL has carried out the swap, so that a read on the peer connection can find the
    // colour.
    glFinish();
  }

  void TearDown() override {
    if (context_) {
      // Unbinds the context first, so that it is no longer current when it is deleted.
      platform::makeCurrent(0, 0);
      platform::deleteGlContext(context_);
    }
    // Runs after the context is gone, so the backend is stopped only once nothing of GL is left.
    X11Test::TearDown();
  }

  std::uintptr_t context_ = 0;
};

TEST_F(X11WindowTest, SaverWindowCoversTheScreenAndShowsWhatGlDrew) {
  ScopedClass saverClass("MyWindow", true);
  // 1024x768 at the origin is the whole of the default Xvfb screen.
  WindowHandle window = create("MyWindow", "Vantorel", 0, 0, 1024, 768, true);
  ASSERT_NE(window, 0u);
  platform::showWindow(window, platform::SW_SHOWNORMAL);
  platform::setFocus(window);

  platform::Rect client = platform::clientRect(window);
  EXPECT_EQ(client.width(), 1024);
  EXPECT_EQ(client.height(), 768);
  // The client area starts at screen (0, 0), so client (5, 6) maps to screen (5, 6).
  platform::Point corner = platform::clientToScreen(window, {5, 6});
  EXPECT_EQ(corner.x, 5);
  EXPECT_EQ(corner.y, 6);

  drawYellow(window);
  Window native = findWindowByName(peer, "Vantorel");
  ASSERT_NE(native, 0u);
  // (512, 384) is the centre of the 1024x768 window.
  EXPECT_EQ(pixelAt(peer, native, 512, 384), 0xFFFF00u);
  // Another program's window cannot come between the saver and the user.
  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(peer, native, &attributes));
  EXPECT_TRUE(attributes.override_redirect);
}

TEST_F(X11WindowTest, SwapIntervalNeedsAnExtension) {
  ScopedClass saverClass("MyWindow", true);
  WindowHandle window = create("MyWindow", "Vantorel", 0, 0, 64, 64, false);
  ASSERT_NE(window, 0u);
  drawYellow(window);
  // A space is appended to the extension list and to each name, so a longer name that merely
  // starts with one of these does not count.
  std::string extensions = glXQueryExtensionsString(peer, DefaultScreen(peer));
  bool any = false;
  for (const char* name : {"GLX_EXT_swap_control ", "GLX_MESA_swap_control ", "GLX_SGI_swap_control "})
    any = any || (extensions + " ").find(name) != std::string::npos;
  // setSwapInterval is expected to succeed exactly when one of the three extensions is listed;
  // drawYellow has left a context current.
  EXPECT_EQ(platform::setSwapInterval(1), any) << extensions;
}

TEST(X11Backend, IsNotAvailableWithoutADisplay) {
  // Keeps the current DISPLAY so that it can be put back at the end.
  std::string display = getenv("DISPLAY") ? getenv("DISPLAY") : "";
  // A display number the test expects no server on, so connecting fails.
  setenv("DISPLAY", ":4095", 1);
  platform::StartOptions options;
  options.kind = platform::BackendKind::X11;
  EXPECT_FALSE(platform::start(options));
  // A failed start leaves no backend active.
  EXPECT_EQ(platform::activeBackend(), platform::BackendKind::Automatic);
  setenv("DISPLAY", display.c_str(), 1);
}

TEST_F(X11WindowTest, ResizeExposeAndCloseBecomeMessages) {
  ScopedClass plainClass("Plain", false);
  WindowHandle window = create("Plain", "plain window", 10, 10, 200, 100, false);
  ASSERT_NE(window, 0u);
  platform::showWindow(window, platform::SW_SHOW);
  EXPECT_TRUE(pumpUntilMessage(window, platform::WM_PAINT));

  Window native = findWindowByName(peer, "plain window");
  ASSERT_NE(native, 0u);
  // The peer resizes the window as a user or window manager would; XFlush sends the request at
  // once.
  XResizeWindow(peer, native, 300, 150);
  XFlush(peer);
  ASSERT_TRUE(pumpUntilMessage(window, platform::WM_SIZE));
  // lParam packs the width low and the height in the upper 16 bits: 300 | 150 << 16 is 9830700.
  EXPECT_EQ(recorded().back().lParam, 300 | 150 << 16);
  EXPECT_EQ(platform::clientRect(window).width(), 300);
  EXPECT_EQ(platform::clientRect(window).height(), 150);

  // Builds the WM_PROTOCOLS client message that a window manager sends to ask a window to close;
  // format 32 carries the WM_DELETE_WINDOW atom as a long.
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = native;
  close.xclient.message_type = XInternAtom(peer, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(peer, "WM_DELETE_WINDOW", False));
  XSendEvent(peer, native, False, NoEventMask, &close);
  XFlush(peer);
  EXPECT_TRUE(pumpUntilMessage(window, platform::WM_CLOSE));
}

TEST_F(X11WindowTest, AdoptedForeignWindowShowsOurDrawingAndOutlivesUs) {
  // Made and mapped on the peer connection; XSync makes sure the server has it before the backend
  // adopts it.
  Window foreign = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 50, 60, 320, 240, 0, 0, 0);
  XMapWindow(peer, foreign);
  XSync(peer, False);

  ScopedClass saverClass("MyWindow", true);
  platform::WindowSpec spec;
  spec.className = "MyWindow";
  spec.foreignWindow = foreign;
  WindowHandle window = platform::createWindow(spec);
  ASSERT_NE(window, 0u);
  // An adopted window takes the foreign window's size, here 320x240.
  EXPECT_EQ(platform::clientRect(window).width(), 320);
  EXPECT_EQ(platform::clientRect(window).height(), 240);

  drawYellow(window);
  // The picture reaches the foreign window by a copy on our connection,
  // which the server may take after the peer's next request.
  EXPECT_TRUE(waitFor([&] { return pixelAt(peer, foreign, 160, 120) == 0xFFFF00u; }))
      << std::hex << pixelAt(peer, foreign, 160, 120);

  platform::makeCurrent(0, 0);
  platform::deleteGlContext(context_);
  // Cleared so that TearDown does not delete the context a second time.
  context_ = 0;
  platform::destroyWindow(window);
  XWindowAttributes attributes;
  // Destroying our handle must leave the foreign window to its owner.
  EXPECT_TRUE(XGetWindowAttributes(peer, foreign, &attributes)) << "the owner's window was destroyed";
  XDestroyWindow(peer, foreign);
  XSync(peer, False);
}

TEST_F(X11WindowTest, AdoptedWindowDestroyedByItsOwnerSendsWmDestroy) {
  Window foreign = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 100, 100, 0, 0, 0);
  XMapWindow(peer, foreign);
  XSync(peer, False);
  ScopedClass saverClass("MyWindow", true);
  platform::WindowSpec spec;
  spec.className = "MyWindow";
  spec.foreignWindow = foreign;
  WindowHandle window = platform::createWindow(spec);
  ASSERT_NE(window, 0u);

  // The owner destroys the window; the backend is expected to notice and send WM_DESTROY.
  XDestroyWindow(peer, foreign);
  XFlush(peer);
  EXPECT_TRUE(pumpUntilMessage(window, platform::WM_DESTROY));
  platform::destroyWindow(window);  // the window is gone; this must still be clean
}

TEST_F(X11WindowTest, PreviewFillsItsForeignParentFollowsItAndEndsWithIt) {
  Window parent = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 100, 100, 300, 200, 0, 0, 0);
  XMapWindow(peer, parent);
  XSync(peer, False);

  ScopedClass previewClass("VTRLPreview", false);
  platform::WindowSpec spec;
  spec.className = "VTRLPreview";
  spec.title = "VTRLSV";
  spec.child = true;
  spec.visible = true;
  spec.foreignParent = parent;
  WindowHandle window = platform::createWindow(spec);
  ASSERT_NE(window, 0u);
  // The preview fills its foreign parent, 300x200.
  EXPECT_EQ(platform::clientRect(window).width(), 300);
  EXPECT_EQ(platform::clientRect(window).height(), 200);

  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  ASSERT_TRUE(XQueryTree(peer, parent, &root, &up, &children, &count));
  // The preview is the parent's only child.
  EXPECT_EQ(count, 1u);
  if (children) XFree(children);

  XResizeWindow(peer, parent, 400, 250);
  XFlush(peer);
  ASSERT_TRUE(pumpUntilMessage(window, platform::WM_SIZE));
  // 400 | 250 << 16 is 16384400: the preview follows the parent's new size.
  EXPECT_EQ(recorded().back().lParam, 400 | 250 << 16);

  XDestroyWindow(peer, parent);
  XFlush(peer);
  // Destroying the parent takes its child with it, which must show as WM_DESTROY.
  EXPECT_TRUE(pumpUntilMessage(window, platform::WM_DESTROY));
}

TEST_F(X11WindowTest, PreviewOfAMissingParentIsNotCreated) {
  // Created and destroyed at once, so the id names no window; XSync makes sure the destruction has
  // reached the server first.
  Window parent = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(peer, parent);
  XSync(peer, False);

  ScopedClass previewClass("VTRLPreview", false);
  platform::WindowSpec spec;
  spec.className = "VTRLPreview";
  spec.child = true;
  spec.foreignParent = parent;
  // A preview whose parent is gone is refused with 0 rather than a handle.
  EXPECT_EQ(platform::createWindow(spec), 0u);
}

}  // namespace
}  // namespace vt_test
