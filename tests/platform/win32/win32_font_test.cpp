// The text font through WGL: the characters' lists exist and a space moves
// the raster position on, even where the system's own blank glyph does not.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>

#include "platform/platform.h"

using namespace platform;

namespace {

class Win32FontTest : public ::testing::Test {
 protected:
  // The pixel format is set before the context is created, and the context is made current so that
  // glGenLists and the drawing in each test go to this window.
  void SetUp() override {
    ASSERT_TRUE(registerClass(WindowClass{"VtFontWindow", nullptr, true, false}));
    WindowSpec spec;
    spec.className = "VtFontWindow";
    spec.width = 320;
    spec.height = 200;
    window_ = createWindow(spec);
    ASSERT_NE(window_, 0u);
    ASSERT_TRUE(choosePixelFormat(window_, PixelFormatRequest{}));
    context_ = createGlContext(window_);
    ASSERT_NE(context_, 0u);
    ASSERT_TRUE(makeCurrent(window_, context_));
  }
  void TearDown() override {
    // The context is released from the thread before it is deleted, and the window goes before its
    // class is unregistered.
    makeCurrent(0, 0);
    deleteGlContext(context_);
    destroyWindow(window_);
    unregisterClass("VtFontWindow");
  }

  // Where the raster position is after drawing text from x = 10.
  static float rasterAfter(const char* text, GLuint base) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 320, 0, 200, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2i(10, 100);
    // The lists were built from character 32 on, so byte c calls list base + c - 32; "A" (65)
    // calls base + 33, matching the glIsList check in the test.
    glListBase(base - 32);
    glCallLists(static_cast<GLsizei>(std::char_traits<char>::length(text)), GL_UNSIGNED_BYTE, text);
    GLfloat position[4] = {};
    // With the orthographic projection matching the 320 by 200 window, the raster x read back is
    // in pixels, starting from 10.
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    return position[0];
  }

  WindowHandle window_ = 0;
  std::uintptr_t context_ = 0;
};

TEST_F(Win32FontTest, ArialListsAdvanceForLettersAndSpaces) {
  const GLuint base = glGenLists(96);
  ASSERT_TRUE(buildBitmapFont("Arial", -15, 32, 96, base));
  EXPECT_TRUE(glIsList(base + ('A' - 32)));
  const float afterA = rasterAfter("A", base);
  const float afterSpace = rasterAfter(" ", base);
  const float afterAA = rasterAfter("A A", base);
  EXPECT_GT(afterA, 10.0f);
  EXPECT_GT(afterSpace, 10.0f) << "a space must move the text on";
  EXPECT_NEAR(afterAA - 10.0f, 2 * (afterA - 10.0f) + (afterSpace - 10.0f), 0.01f);
  glDeleteLists(base, 96);
}

}  // namespace
