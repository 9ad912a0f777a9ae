// Skipping display lists outside the view: which lists are skipped, that
// objects drawn inside a FrameView are judged in the captured view, and that
// a skipped list leaves the current normal, texture coordinate and colour as
// its call would have.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "direction/camera.h"
#include "resources/mesh_file.h"
#include "world/frame_view.h"
#include "world/list_bounds.h"
#include "sphere_test_support.h"
#include "world/mesh_object.h"
#include "world/sphere.h"
#include "world/view_frustum.h"

namespace {

using gl_archive_test::GlArchiveTest;

// The saver's projection: near plane 80, sides 53.3 and 40 at the near plane.
void useSaverProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-53.333335f, 53.333335f, -40.0, 40.0, 80.0, 5000000.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

std::array<float, 4> current(GLenum value) {
  std::array<float, 4> v{};
  glGetFloatv(value, v.data());
  return v;
}

class ViewCullingTest : public GlArchiveTest {
 protected:
  void TearDown() override {
    viewCullingEnabled = true;
    forgetListBounds();
    GlArchiveTest::TearDown();
  }
};

struct Placement {
  const char* what;
  Vector3 translation;
  float scale;
  bool outside;
};

// At depth 1000 the view's right edge is at x = 666.7; the plane through it
// leans by tan = 2/3, so a centre 1.2 units beyond the edge lies 1.0 units
// from the plane.
const Placement kPlacements[] = {
    {"ahead", {0.0f, 0.0f, -1000.0f}, 1.0f, false},
    {"touching the right edge", {667.5f, 0.0f, -1000.0f}, 1.0f, false},
    {"just beyond the right edge", {668.5f, 0.0f, -1000.0f}, 1.0f, true},
    {"beyond the edge, scaled to reach in", {668.5f, 0.0f, -1000.0f}, 3.0f, false},
    {"below the bottom edge", {0.0f, -520.0f, -1000.0f}, 1.0f, true},
    {"across the near plane", {0.0f, 0.0f, -79.5f}, 1.0f, false},
    {"before the near plane", {0.0f, 0.0f, -78.5f}, 1.0f, true},
    {"behind the eye", {0.0f, 0.0f, 10.0f}, 1.0f, true},
    {"beyond the far plane, which is not tested", {0.0f, 0.0f, -6000000.0f}, 1.0f, false},
};

// A list whose call shows: it sets a marker colour. Its bounds are those of
// a unit sphere that leaves no values behind.
GLuint markerList() {
  const GLuint marker = glGenLists(1);
  glNewList(marker, GL_COMPILE);
  glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
  glEndList();
  noteListBounds(marker, sphere_test::uvSphere(4, 8));
  return marker;
}

bool markerCalled() { return current(GL_CURRENT_COLOR)[0] == 0.25f; }

TEST_F(ViewCullingTest, SkipsOnlyListsWhollyOutsideTheView) {
  const GLuint marker = markerList();
  useSaverProjection();
  for (bool culling : {true, false}) {
    viewCullingEnabled = culling;
    for (const Placement& placement : kPlacements) {
      glLoadIdentity();
      glTranslatef(placement.translation.x, placement.translation.y, placement.translation.z);
      glScalef(placement.scale, placement.scale, placement.scale);
      glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
      callListIfInView(marker);
      EXPECT_EQ(markerCalled(), !(culling && placement.outside)) << placement.what << (culling ? "" : ", culling off");
    }
  }
  // A list without a note is always called.
  forgetListBounds();
  glLoadIdentity();
  glTranslatef(0.0f, 0.0f, 10.0f);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  callListIfInView(marker);
  EXPECT_EQ(current(GL_CURRENT_COLOR)[0], 0.25f);
  glDeleteLists(marker, 1);
}

TEST_F(ViewCullingTest, InsideAFrameViewObjectsAreJudgedInTheCapturedView) {
  const GLuint marker = markerList();
  const Camera camera;
  // Each object placed as the list above, turned, and stretched by its
  // radius or, for the mesh, by a look vector as long as the scale.
  auto draw = [&](const Placement& placement, bool asMesh) {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (asMesh) {
      MeshObject mesh;
      mesh.displayList = marker;
      mesh.position = placement.translation;
      mesh.look = scale(Vector3(0.0f, 0.6f, 0.8f), placement.scale);
      mesh.angle = 50.0f;
      mesh.draw(camera);
    } else {
      Sphere sphere;
      sphere.displayList = marker;
      sphere.position = placement.translation;
      sphere.radius = placement.scale;
      sphere.orientAxis = Vector3(1.0f, 2.0f, 3.0f);
      sphere.orientAngle = 37.0f;
      sphere.draw(camera);
    }
    return markerCalled();
  };
  useSaverProjection();
  {
    const FrameView frame;  // the eye at the origin, looking along -z
    // Matrices that put every list behind the eye: the captured view decides.
    glTranslatef(0.0f, 0.0f, 1.0e6f);
    for (const Placement& placement : kPlacements)
      for (bool asMesh : {false, true})
        EXPECT_EQ(draw(placement, asMesh), !placement.outside) << placement.what << (asMesh ? ", mesh" : ", sphere");
  }
  // Without a FrameView the matrices at the call decide.
  for (bool asMesh : {false, true}) EXPECT_FALSE(draw(kPlacements[0], asMesh)) << (asMesh ? "mesh" : "sphere");
  glDeleteLists(marker, 1);
}

TEST_F(ViewCullingTest, SkippedListLeavesTheValuesItsCallWould) {
  const MeshArrays ball = sphere_test::uvSphere(6, 12);
  useArchive({{"meshes\\ball.dat", sphere_test::meshFileBytes(ball)}});
  struct Recorded {
    bool halo;
    std::uint32_t list;
  } lists[] = {{false, 0}, {true, 0}};
  ASSERT_TRUE(recordMeshList("meshes\\ball.dat", lists[0].list));
  ASSERT_TRUE(recordHaloList("meshes\\ball.dat", lists[1].list));
  useSaverProjection();
  glTranslatef(0.0f, 0.0f, 10.0f);  // behind the eye
  glEnable(GL_COLOR_MATERIAL);      // the colour reaches the material too
  for (const Recorded& recorded : lists) {
    noteListBounds(recorded.list, ball, recorded.halo);
    std::array<std::array<float, 4>, 4> left[2];
    for (bool culling : {false, true}) {
      viewCullingEnabled = culling;
      glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
      glNormal3f(0.0f, 0.0f, 1.0f);
      glTexCoord2f(0.9f, 0.9f);
      const GLfloat grey[4] = {0.3f, 0.3f, 0.3f, 1.0f};
      glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, grey);
      callListIfInView(recorded.list);
      std::array<float, 4> diffuse{};
      glGetMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse.data());
      left[culling] = {current(GL_CURRENT_NORMAL), current(GL_CURRENT_TEXTURE_COORDS), current(GL_CURRENT_COLOR),
                       diffuse};
    }
    EXPECT_EQ(left[true], left[false]) << (recorded.halo ? "halo list" : "mesh list");
  }
  glDisable(GL_COLOR_MATERIAL);
}

TEST(ViewFrustumTest, PlanesFollowTheModelview) {
  // An identity projection: the clip volume is the cube -1..1.
  float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float shifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};  // x + 5
  const ViewFrustum plain(identity, identity);
  const ViewFrustum moved(identity, shifted);
  EXPECT_FALSE(plain.excludes(Vector3(0.0f, 0.0f, 0.0f), 0.1f));
  EXPECT_TRUE(plain.excludes(Vector3(3.0f, 0.0f, 0.0f), 1.5f));
  EXPECT_FALSE(plain.excludes(Vector3(3.0f, 0.0f, 0.0f), 2.5f));
  EXPECT_TRUE(moved.excludes(Vector3(0.0f, 0.0f, 0.0f), 3.0f));
  EXPECT_FALSE(moved.excludes(Vector3(-5.0f, 0.0f, 0.0f), 0.1f));
}

}  // namespace
