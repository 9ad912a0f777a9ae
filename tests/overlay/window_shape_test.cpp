// The picture on windows of every shape: the scene's projection keeps a
// sphere round and the whole 4:3 view inside the window, and the overlays
// keep to their sides of the screen at the 4:3 view's scale: the frame
// counter and the sign panel in the upper left, the clock in the lower
// right, the fades over everything.
#include <GL/glu.h>

#include "overlay/clock.h"
#include "overlay/transitions.h"
#include "overlay_test_support.h"

namespace overlay_test {
namespace {

struct WindowShape {
  const char* name;
  int width, height;
};

class WindowShapeTest : public OverlayTest, public ::testing::WithParamInterface<WindowShape> {
 protected:
  WindowShapeTest() : OverlayTest(GetParam().width, GetParam().height) {}

  void SetUp() override {
    OverlayTest::SetUp();
    loadOverlayData(2);
    viewWidth_ = std::min(static_cast<float>(width_), height_ * 4.0f / 3.0f);
    unit_ = viewWidth_ / 800.0f;  // pixels per canvas unit
  }

  // The bounding box of everything a draw sends to the rasteriser.
  template <typename Draw>
  static Box boxOfDraw(Draw&& draw) {
    const Feedback fed = captureFeedback(draw);
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const FedPolygon& polygon : fed.polygons) extend(box, polygon);
    return box;
  }

  float viewWidth_ = 0.0f;
  float unit_ = 0.0f;
};

TEST_P(WindowShapeTest, SphereIsRoundAndTheWholeFourThreeViewIsInside) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  GLUquadric* quadric = gluNewQuadric();
  const Box sphere = boxOfDraw([&] {
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, -1000.0f);
    gluSphere(quadric, 100.0, 48, 24);
    glPopMatrix();
  });
  gluDeleteQuadric(quadric);
  const float sphereWidth = sphere.right - sphere.left;
  const float sphereHeight = sphere.top - sphere.bottom;
  EXPECT_NEAR(sphereWidth / sphereHeight, 1.0f, 0.005f);
  // The same share of the 4:3 view's width on every window.
  EXPECT_NEAR(sphereWidth / viewWidth_, 100.0f / (1000.0f * 53.333335f / 80.0f), 0.005f);

  // The 4:3 view's rectangle, just inside its edges, is drawn unclipped at
  // the window's centre.
  const float x = 0.999f * 1000.0f * 53.333335f / 80.0f;
  const float y = 0.999f * 1000.0f * 40.0f / 80.0f;
  const Box view = boxOfDraw([&] {
    glBegin(GL_QUADS);
    glVertex3f(-x, -y, -1000.0f);
    glVertex3f(x, -y, -1000.0f);
    glVertex3f(x, y, -1000.0f);
    glVertex3f(-x, y, -1000.0f);
    glEnd();
  });
  const float halfWidth = 0.999f * viewWidth_ / 2.0f;
  const float halfHeight = 0.999f * viewWidth_ * 0.75f / 2.0f;
  expectBoxNear(view,
                Box{width_ / 2.0f - halfWidth, height_ / 2.0f - halfHeight, width_ / 2.0f + halfWidth,
                    height_ / 2.0f + halfHeight},
                "4:3 view", 0.05f);
}

TEST_P(WindowShapeTest, OverlaysKeepToTheirSidesAtTheViewsScale) {
  const float w = static_cast<float>(width_), h = static_cast<float>(height_);
  glDisable(GL_ALPHA_TEST);

  // The frame counter's first glyph: 4 units from the left, 2 from the top.
  begin2D();
  const std::vector<FedPolygon> counter = quadsOf(captureFeedback([] { drawFrameRate(1234); }));
  end2D();
  ASSERT_EQ(counter.size(), 4u);
  const Box first = boxOf(counter[0]);
  EXPECT_NEAR(first.left, 4.0f * unit_, 0.01f);
  EXPECT_NEAR(h - first.top, 2.0f * unit_, 0.01f);
  EXPECT_NEAR(first.right - first.left, 40.0f * unit_, 0.01f);  // letters keep the view's scale

  // The clock's last glyph: 39 units from the right, 2 from the bottom.
  const std::vector<FedPolygon> clock = quadsOf(captureFeedback([] { drawClockTime(12, 34, 56); }));
  ASSERT_EQ(clock.size(), 8u);
  const Box last = boxOf(clock.back());
  EXPECT_NEAR(w - last.right, 39.0f * unit_, 0.01f);
  EXPECT_NEAR(last.bottom, 2.0f * unit_, 0.01f);

  // The sign panel hangs from 10 units right of the left edge, 20 below the top.
  TextBook book;
  std::snprintf(book.name, sizeof book.name, "%s", "sun");
  book.lines = {"The Sun"};
  book.showTime = 1.0f;
  sceneClock = 2.0f;
  begin2D();
  const Feedback sign = captureFeedback([&] { book.draw(); });
  end2D();
  ASSERT_FALSE(sign.polygons.empty());
  const Box panel = boxOf(sign.polygons[0]);
  EXPECT_NEAR(panel.left, 10.0f * unit_, 0.01f);
  EXPECT_NEAR(h - panel.top, 20.0f * unit_, 0.01f);
  ASSERT_FALSE(sign.bitmaps.empty());
  EXPECT_NEAR(sign.bitmaps[0].x, 40.0f * unit_, 0.01f);  // the text beside it

  // A fade covers the whole window.
  fadeOutWindow = TimeWindow{0.0f, 2.0f};
  camera.trackTime = 1.0;
  expectBoxNear(boxOfDraw([] { drawTransitions(camera); }), Box{0.0f, 0.0f, w, h}, "fade", 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, WindowShapeTest,
                         ::testing::Values(WindowShape{"four_three", 800, 600}, WindowShape{"wide", 1280, 720},
                                           WindowShape{"ultrawide", 2560, 1080},
                                           WindowShape{"portrait", 1080, 1920}, WindowShape{"preview", 152, 112}),
                         [](const ::testing::TestParamInfo<WindowShape>& shape) { return std::string(shape.param.name); });

}  // namespace
}  // namespace overlay_test
