// The main saver window's procedure and the base OpenGL state, on the
// headless backend.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "resources/load_progress.h"
#include "shell/gl_setup.h"
#include "shell/saver_window.h"
#include "state/run_state.h"
#include "state/settings.h"

namespace {

using namespace platform;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Each test creates a window whose procedure is saverWindowProc, so messages sent to it reach that
// procedure directly.
class SaverWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("DISPLAY");
    ASSERT_TRUE(start({BackendKind::Headless, kWidth, kHeight, 10.0}));
    ASSERT_TRUE(registerClass({"MyWindow", saverWindowProc, true}));
    // Key state and mouse deltas are globals written by the procedure; they are cleared so one
    // test's input cannot leak into the next.
    std::memset(keyState, 0, sizeof keyState);
    mouseDeltaX = mouseDeltaY = 0.0f;
    WindowSpec spec;
    spec.className = "MyWindow";
    spec.width = kWidth;
    spec.height = kHeight;
    window_ = createWindow(spec);
    ASSERT_NE(window_, 0u);
  }
  // The context is released before it is deleted, the backend stops, and the class is unregistered
  // so each SetUp registers it afresh.
  void TearDown() override {
    makeCurrent(0, 0);
    deleteGlContext(glContext);
    glContext = 0;
    stop();
    unregisterClass("MyWindow");
  }

  LRESULT send(std::uint32_t message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return sendMessage(window_, message, wParam, lParam);
  }

  WindowHandle window_ = 0;
};

TEST_F(SaverWindowTest, CreationMakesTheGlContextCurrent) {
  // Creating the window by itself sets drawingContext and a current GL context with a depth buffer
  // of at least 24 bits.
  EXPECT_EQ(drawingContext, window_);
  EXPECT_NE(glContext, 0u);
  GLint depthBits = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depthBits);
  EXPECT_GE(depthBits, 24);
}

TEST_F(SaverWindowTest, AKeyPressStaysAStopAfterItsRelease) {
  // Any key press sets keyState[0], and only the key's own entry is cleared on release.
  EXPECT_EQ(send(WM_KEYDOWN, 'K'), 0);
  EXPECT_EQ(keyState[0], 1);
  EXPECT_EQ(keyState['K'], 1);
  EXPECT_EQ(send(WM_KEYUP, 'K'), 0);
  EXPECT_EQ(keyState['K'], 0);
  EXPECT_EQ(keyState[0], 1);
}

TEST_F(SaverWindowTest, MouseOffsetsFromTheCentre) {
  struct Case {
    int x, y;
    float dx, dy;
  };
  // Offsets scale by 0.3 per pixel: -10 and -5 give -3.0 and -1.5, and +24 gives 7.2.
  const Case cases[] = {{kWidth / 2, kHeight / 2, 0.0f, 0.0f},
                        {kWidth / 2 - 10, kHeight / 2 - 5, -3.0f, -1.5f},
                        {kWidth / 2 + 24, kHeight / 2, 7.2f, 0.0f}};
  for (const Case& c : cases) {
    send(WM_MOUSEMOVE, 0, makeMouseLParam(c.x, c.y));
    EXPECT_FLOAT_EQ(mouseDeltaX, c.dx) << c.x;
    EXPECT_FLOAT_EQ(mouseDeltaY, c.dy) << c.y;
  }
  // A mouse move only records deltas; it never sets the key-stop flag.
  EXPECT_EQ(keyState[0], 0);
}

TEST_F(SaverWindowTest, SystemCommandsAreSwallowed) {
  // Each command returns 0 and posts nothing, so the queue stays empty and the window stays alive.
  for (WPARAM command : {SC_SCREENSAVE, SC_MONITORPOWER, SC_CLOSE}) {
    EXPECT_EQ(send(WM_SYSCOMMAND, command), 0);
  }
  Message message;
  EXPECT_FALSE(peekMessage(message));
  EXPECT_TRUE(isWindow(window_));
}

TEST_F(SaverWindowTest, CloseAndDestroyPostAQuitButKeepTheWindow) {
  // Both messages post a quit with exit code 0, and neither destroys the window.
  for (std::uint32_t m : {WM_CLOSE, WM_DESTROY}) {
    EXPECT_EQ(send(m), 0);
    Message message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 0u);
  }
  EXPECT_TRUE(isWindow(window_));
}

TEST_F(SaverWindowTest, EachLoadingProgressMessageRedrawsAndSwaps) {
  const std::int32_t before = loadProgress;
  const std::uint64_t swaps = headless::swapCount();
  // Each progress message adds exactly one step and draws and swaps exactly one frame.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(send(kLoadProgressMessage), 0);
  EXPECT_EQ(loadProgress, before + 3);
  EXPECT_EQ(headless::swapCount(), swaps + 3);
}

TEST_F(SaverWindowTest, SetupGlLeavesTheBaseState) {
  // A 2:1 size, unlike the 4:3 backend window, shows whether the viewport and frustum follow the
  // settings.
  settings::Width = 200;
  settings::Height = 100;
  settings::DefGamma = 1;
  ASSERT_TRUE(setupGl());

  for (GLenum on : {GL_ALPHA_TEST, GL_DEPTH_TEST, GL_LIGHTING, GL_LIGHT1, GL_BLEND, GL_TEXTURE_2D, GL_NORMALIZE})
    EXPECT_TRUE(glIsEnabled(on)) << on;
  for (GLenum off : {GL_LIGHT0, GL_LIGHT2}) EXPECT_FALSE(glIsEnabled(off)) << off;

  GLint value[4] = {};
  glGetIntegerv(GL_BLEND_SRC, value);
  EXPECT_EQ(value[0], GL_SRC_ALPHA);
  glGetIntegerv(GL_BLEND_DST, value);
  EXPECT_EQ(value[0], GL_ONE);
  glGetIntegerv(GL_VIEWPORT, value);
  EXPECT_EQ(value[2], 200);
  EXPECT_EQ(value[3], 100);
  glGetIntegerv(GL_MATRIX_MODE, value);
  EXPECT_EQ(value[0], GL_MODELVIEW);
  glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, value);
  EXPECT_EQ(value[0], GL_SEPARATE_SPECULAR_COLOR);

  // The frustum from 80 to 5000000 with the 4:3 view's height of 80 at the
  // near plane, widened to this 2:1 window: 160 wide, so pixels stay square.
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  // The glFrustum term 2n / (right - left) is 160 / 160 = 1.0; the next term, 2n / (top - bottom),
  // is 160 / 80 = 2.0.
  EXPECT_NEAR(projection[0], 2.0 * 80 / 160, 1e-5);
  EXPECT_NEAR(projection[5], 2.0 * 80 / 80, 1e-5);
  EXPECT_NEAR(projection[10], -(5000000.0 + 80) / (5000000.0 - 80), 1e-5);

  GLfloat light[4];
  glGetLightfv(GL_LIGHT1, GL_DIFFUSE, light);
  EXPECT_FLOAT_EQ(light[0], 1.0f);
  // Light 0 is disabled yet still configured, with a diffuse value of 0.3 and a 60-degree spot
  // cutoff.
  glGetLightfv(GL_LIGHT0, GL_DIFFUSE, light);
  EXPECT_FLOAT_EQ(light[0], 0.3f);
  glGetLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, light);
  EXPECT_FLOAT_EQ(light[0], 60.0f);
  glGetLightfv(GL_LIGHT2, GL_QUADRATIC_ATTENUATION, light);
  EXPECT_FLOAT_EQ(light[0], 0.006f);
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_FLOAT_EQ(clear[3], 1.0f);
  // No GL call made during setup may have raised an error.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
