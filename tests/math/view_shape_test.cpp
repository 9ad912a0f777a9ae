// The picture's shape on windows of every shape: the frustum keeps square
// pixels and holds the whole 4:3 view, a 4:3 window gets exactly the 4:3
// figures, and rectangles anchored to the screen's sides keep their margins.
#include "math/view_shape.h"

#include <gtest/gtest.h>

namespace {

struct WindowShape {
  const char* name;
  int width, height;
  int viewWidth;  // the 4:3 view's width in pixels
};

// 4:3 at three sizes, 16:9, 16:10, 21:9, portrait, and the preview's size.
const WindowShape kShapes[] = {
    {"4:3 800x600", 800, 600, 800},      {"4:3 1024x768", 1024, 768, 1024}, {"4:3 1600x1200", 1600, 1200, 1600},
    {"16:9 1280x720", 1280, 720, 960},   {"16:9 3840x2160", 3840, 2160, 2880}, {"16:10 1920x1200", 1920, 1200, 1600},
    {"21:9 2560x1080", 2560, 1080, 1440}, {"portrait 1080x1920", 1080, 1920, 1080}, {"preview 152x112", 152, 112, 149},
};

bool isFourThree(const WindowShape& s) { return s.width * 3 == s.height * 4; }

TEST(ViewShape, FrustumHasTheWindowsAspectAndHoldsTheFourThreeView) {
  for (const WindowShape& s : kShapes) {
    SCOPED_TRACE(s.name);
    const ViewShape shape = ViewShape::ofWindow(s.width, s.height);
    // Square pixels: the frustum's aspect is the window's.
    EXPECT_NEAR(shape.frustumHalfWidth() / shape.frustumHalfHeight(), static_cast<double>(s.width) / s.height, 1e-6);
    EXPECT_NEAR(shape.skyHalfWidth(0.5) / shape.skyHalfHeight(0.5), static_cast<double>(s.width) / s.height, 1e-6);
    // The 4:3 view lies inside, touching two opposite sides.
    EXPECT_GE(shape.frustumHalfWidth(), 53.333335f);
    EXPECT_GE(shape.frustumHalfHeight(), 40.0);
    EXPECT_TRUE(shape.widthScale() == 1.0 || shape.heightScale() == 1.0);
    EXPECT_EQ(shape.viewWidthPixels(), s.viewWidth);
    // The canvas has the window's aspect and the 800 × 600 box at its centre.
    EXPECT_NEAR(shape.canvasWidth() / shape.canvasHeight(), static_cast<double>(s.width) / s.height, 1e-6);
    EXPECT_DOUBLE_EQ(shape.canvasLeft() + shape.canvasRight(), 800.0);
    EXPECT_DOUBLE_EQ(shape.canvasBottom() + shape.canvasTop(), 600.0);
  }
}

TEST(ViewShape, FourThreeWindowsGetExactlyTheFourThreeFigures) {
  for (const WindowShape& s : kShapes) {
    if (!isFourThree(s)) continue;
    SCOPED_TRACE(s.name);
    const ViewShape shape = ViewShape::ofWindow(s.width, s.height);
    EXPECT_EQ(shape.frustumHalfWidth(), static_cast<double>(53.333335f));
    EXPECT_EQ(shape.frustumHalfHeight(), 40.0);
    EXPECT_EQ(shape.skyHalfWidth(0.5f), 1.3333334 * 0.5f);
    EXPECT_EQ(shape.canvasLeft(), 0.0);
    EXPECT_EQ(shape.canvasTop(), 600.0);
    const CanvasRect box{60.3f, 70.7f, 679.9f, 2.1f};
    const CanvasRect moved = shape.anchored(box);
    EXPECT_EQ(moved.x, box.x);
    EXPECT_EQ(moved.y, box.y);
    EXPECT_EQ(moved.width, box.width);
    EXPECT_EQ(moved.height, box.height);
  }
}

TEST(ViewShape, AnchoredRectanglesKeepTheirMarginsToTheNearerSides) {
  struct Case {
    const char* what;
    CanvasRect box;
    float left, right, bottom, top;  // expected margins to the canvas's sides
  };
  const Case cases[] = {
      {"panel in the upper left", {10.0f, 500.0f, 320.0f, 80.0f}, 10.0f, -1.0f, -1.0f, 20.0f},
      {"clock in the lower right", {525.0f, 2.0f, 236.0f, 40.0f}, -1.0f, 39.0f, 2.0f, -1.0f},
      {"bar across the bottom", {60.0f, 70.0f, 680.0f, 2.0f}, 60.0f, 60.0f, 70.0f, -1.0f},
      {"the whole box", {0.0f, 0.0f, 800.0f, 600.0f}, 0.0f, 0.0f, 0.0f, 0.0f},
  };
  for (const WindowShape& s : kShapes) {
    const ViewShape shape = ViewShape::ofWindow(s.width, s.height);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(s.name) + ", " + c.what);
      const CanvasRect r = shape.anchored(c.box);
      if (c.left >= 0.0f) {
        EXPECT_NEAR(r.x - shape.canvasLeft(), c.left, 1e-3);
      }
      if (c.right >= 0.0f) {
        EXPECT_NEAR(shape.canvasRight() - (r.x + r.width), c.right, 1e-3);
      }
      if (c.bottom >= 0.0f) {
        EXPECT_NEAR(r.y - shape.canvasBottom(), c.bottom, 1e-3);
      }
      if (c.top >= 0.0f) {
        EXPECT_NEAR(shape.canvasTop() - (r.y + r.height), c.top, 1e-3);
      }
      // A rectangle held by one side keeps its size.
      if (c.left < 0.0f || c.right < 0.0f) {
        EXPECT_FLOAT_EQ(r.width, c.box.width);
      }
      if (c.bottom < 0.0f || c.top < 0.0f) {
        EXPECT_FLOAT_EQ(r.height, c.box.height);
      }
    }
  }
}

TEST(ViewShape, AWindowWithoutAreaIsTakenAsFourThree) {
  for (const auto& [w, h] : {std::pair{0, 600}, std::pair{800, 0}, std::pair{-5, -5}}) {
    const ViewShape shape = ViewShape::ofWindow(w, h);
    EXPECT_EQ(shape.widthScale(), 1.0);
    EXPECT_EQ(shape.heightScale(), 1.0);
    EXPECT_EQ(shape.viewWidthPixels(), 800);
  }
}

}  // namespace
