// The star field: the star list entry's parser on good and damaged bytes,
// the world-file block that loads one, the state its draw leaves, and what
// it draws on a 3840 x 2160 headless context: each star one sharp point of
// one to three pixels by its magnitude, tinted by its colour index.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "direction/camera.h"
#include "object_exit_state.h"
#include "platform/platform.h"
#include "shell/gl_setup.h"
#include "sphere_test_support.h"
#include "state/settings.h"
#include "world/star_field.h"
#include "world/star_list.h"

namespace {

using rar::Bytes;

// Writes the low byte first. Masking stores negative values in two's complement, so -146 becomes
// the bytes 0x6e 0xff.
void putI16(Bytes& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

struct ListStar {
  // Direction components are stored as value × 32767. Magnitude and colour index are stored as
  // value × 100.
  int x, y, z, magnitude, colourIndex;  // as stored: times 32767 and times 100
};

// Writes the 4-byte magic, a 32-bit little-endian count and 10 bytes per star, so a whole list is
// 8 + 10n bytes. A count that differs from stars.size() builds a damaged list.
Bytes starListBytes(const std::vector<ListStar>& stars, std::uint32_t count) {
  Bytes bytes{'V', 'S', 'T', 'L'};
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(count >> (8 * k)));
  for (const ListStar& s : stars) {
    for (int v : {s.x, s.y, s.z, s.magnitude, s.colourIndex}) putI16(bytes, v);
  }
  return bytes;
}
Bytes starListBytes(const std::vector<ListStar>& stars) {
  return starListBytes(stars, static_cast<std::uint32_t>(stars.size()));
}

// -146 reads as -1.46, 650 as 6.5 and 183 as 1.83. A component of -32767 reads as -1. The
// zero-direction star is dropped, so three stored stars give two.
TEST(StarList, ReadsDirectionsMagnitudesAndColours) {
  const Bytes bytes = starListBytes({{0, 0, -32767, -146, 0}, {32767, 0, 0, 650, 183}, {0, 0, 0, 100, 0}});
  std::vector<CataloguedStar> stars;
  ASSERT_TRUE(parseStarList(bytes.data(), bytes.size(), stars));
  ASSERT_EQ(stars.size(), 2u);  // the star without a direction is left out
  EXPECT_FLOAT_EQ(stars[0].direction.z, -1.0f);
  EXPECT_FLOAT_EQ(stars[0].magnitude, -1.46f);
  EXPECT_FLOAT_EQ(stars[1].direction.x, 1.0f);
  EXPECT_FLOAT_EQ(stars[1].magnitude, 6.5f);
  EXPECT_FLOAT_EQ(stars[1].colourIndex, 1.83f);
}

TEST(StarList, RefusesBytesThatAreNotAWholeList) {
  const Bytes good = starListBytes({{0, 0, -32767, -146, 0}, {32767, 0, 0, 650, 183}});
  Bytes badMagic = good;
  badMagic[0] = 'X';
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The header is 8 bytes, so 7 bytes is cut in the header. Dropping the last byte cuts the last
  // star, and one extra byte makes the length wrong. A count of 0xffffffff stars times 10 bytes
  // does not fit in 32 bits.
  const Case cases[] = {
      {"empty", {}},
      {"cut in the header", Bytes(good.begin(), good.begin() + 7)},
      {"cut in the last star", Bytes(good.begin(), good.end() - 1)},
      {"a stray byte after the stars", [&] { Bytes b = good; b.push_back(0); return b; }()},
      {"more stars counted than present", starListBytes({{0, 0, -32767, 0, 0}}, 2)},
      {"a count near 2^32", starListBytes({{0, 0, -32767, 0, 0}}, 0xffffffffu)},
      {"another magic", badMagic},
  };
  for (const Case& c : cases) {
    // The output starts with four elements, which shows that a refused list also empties it.
    std::vector<CataloguedStar> stars(4);
    EXPECT_FALSE(parseStarList(c.bytes.data(), c.bytes.size(), stars)) << c.what;
    EXPECT_TRUE(stars.empty()) << c.what;
  }
}

class StarFieldLoaderTest : public sphere_test::SphereTest {};

// Magnitudes -1, 2 and 5 fill bands of point sizes 3, 2, 1 and 1. That makes four points from
// three stars because the brightest star is drawn twice. The second block names an absent entry
// and still adds a field, but one with no bands. Each stars block sends one progress message.
TEST_F(StarFieldLoaderTest, LoadsTheListItNamesIntoPointBands) {
  const char* world = "stars\nbegin\nlist stars.dat\nFOV 0.5\nend\nstars\nbegin\nlist missing.dat\nend\nENDWORLD\n";
  writeArchive({{"w.txt", gl_archive_test::bytesOf(world)},
                {"stars.dat", starListBytes({{0, 0, -32767, -100, 0}, {0, 32767, 0, 200, 0}, {32767, 0, 0, 500, 0}})}});
  readWorldFile(objects_, "w.txt");
  ASSERT_EQ(objects_.size(), 2u);
  const auto& field = *dynamic_cast<StarField*>(objects_[0]);
  EXPECT_FLOAT_EQ(field.fov, 0.5f);
  std::vector<float> sizes;
  int points = 0;
  for (const auto& band : field.bands()) {
    sizes.push_back(band.pointSize);
    points += band.count();
  }
  // The brightest star is a three-pixel halo and a one-pixel core.
  EXPECT_EQ(sizes, (std::vector<float>{3.0f, 2.0f, 1.0f, 1.0f}));
  EXPECT_EQ(points, 4);
  EXPECT_TRUE(dynamic_cast<StarField*>(objects_[1])->bands().empty());
  EXPECT_EQ(progressMessages(), 2);
}

// Blending is switched off beforehand so the checks can show that draw restores what it changes.
// Afterwards the point size must be back to 1 and the vertex array off.
TEST_F(StarFieldLoaderTest, DrawLeavesTheStateObjectsLeave) {
  StarField field;
  field.setStars({{Vector3(0.0f, 0.0f, -1.0f), 0.0f, 0.0f}, {Vector3(0.1f, 0.0f, -1.0f), 5.0f, 1.0f}});
  glDisable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ZERO);
  field.draw(Camera());
  world_test::expectObjectExitState();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  GLfloat pointSize = 0.0f;
  glGetFloatv(GL_POINT_SIZE, &pointSize);
  EXPECT_FLOAT_EQ(pointSize, 1.0f);
  EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
}

// A 3840 x 2160 context with the saver's base state.
class StarFieldPixelsTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 3840, kHeight = 2160;

  // Order matters: start the headless backend, register the class, create the window, and choose a
  // pixel format before the context is created. The context must be current before setupGl issues
  // GL calls.
  void SetUp() override {
    unsetenv("DISPLAY");
    ASSERT_TRUE(platform::start({platform::BackendKind::Headless, kWidth, kHeight, 10.0}));
    ASSERT_TRUE(platform::registerClass({"StarTest", [](platform::WindowHandle, std::uint32_t, platform::WPARAM,
                                                         platform::LPARAM) -> platform::LRESULT { return 0; },
                                         true}));
    platform::WindowSpec spec;
    spec.className = "StarTest";
    spec.title = "stars";
    spec.width = kWidth;
    spec.height = kHeight;
    window_ = platform::createWindow(spec);
    ASSERT_TRUE(platform::choosePixelFormat(window_, platform::PixelFormatRequest{}));
    context_ = platform::createGlContext(window_);
    ASSERT_TRUE(platform::makeCurrent(window_, context_));
    settings::Width = kWidth;
    settings::Height = kHeight;
    settings::DefGamma = 1;
    setupGl();
  }

  // The context is deleted only if it was made, before the platform is stopped.
  void TearDown() override {
    if (context_) platform::deleteGlContext(context_);
    platform::stop();
    platform::unregisterClass("StarTest");
  }

  // The frame's RGB pixels, row 0 at the bottom.
  static std::vector<std::uint8_t> readFrame() {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kWidth) * kHeight * 3);
    // Packing rows with no padding makes pixel (x, y) start at (y × width + x) × 3, which is what
    // litPatches indexes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
  }

  platform::WindowHandle window_ = 0;
  std::uintptr_t context_ = 0;
};

// A lit patch of the frame: its bounding box, its brightest pixel and its
// summed colour.
struct Patch {
  // The box starts empty, with left and bottom above any frame side and right and top below zero.
  // The first pixel then sets all four.
  int left = kMaxSide, right = -1, bottom = kMaxSide, top = -1;
  int peak = 0;
  long red = 0, green = 0, blue = 0;
  static constexpr int kMaxSide = 1 << 20;
  int width() const { return right - left + 1; }
  int height() const { return top - bottom + 1; }
};

// The 8-connected patches of lit pixels.
std::vector<Patch> litPatches(const std::vector<std::uint8_t>& rgb, int width, int height) {
  // This is a flood fill using an explicit stack. A pixel counts as lit if any channel is
  // non-zero. It is marked seen when pushed, so each pixel enters one patch once. Diagonal
  // neighbours join the same patch. The scan runs from the bottom row up.
  std::vector<char> seen(static_cast<std::size_t>(width) * height, 0);
  auto lit = [&](int x, int y) {
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return p[0] + p[1] + p[2] > 0;
  };
  std::vector<Patch> patches;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (seen[static_cast<std::size_t>(y) * width + x] || !lit(x, y)) continue;
      Patch patch;
      std::vector<std::pair<int, int>> stack{{x, y}};
      seen[static_cast<std::size_t>(y) * width + x] = 1;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(py) * width + px) * 3];
        patch.left = std::min(patch.left, px), patch.right = std::max(patch.right, px);
        patch.bottom = std::min(patch.bottom, py), patch.top = std::max(patch.top, py);
        patch.peak = std::max({patch.peak, int(p[0]), int(p[1]), int(p[2])});
        patch.red += p[0], patch.green += p[1], patch.blue += p[2];
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
            char& mark = seen[static_cast<std::size_t>(ny) * width + nx];
            if (!mark && lit(nx, ny)) {
              mark = 1;
              stack.push_back({nx, ny});
            }
          }
        }
      }
      patches.push_back(patch);
    }
  }
  return patches;
}

TEST_F(StarFieldPixelsTest, EachStarIsASharpPointOfOneToThreePixels) {
  // Stars in front of the eye (which looks along -z), left to right:
  // magnitude -1, 1.8, 4 and 6.4 in white, then a red and a blue star.
  struct Placed {
    float across, magnitude, colourIndex;
    int side;
  };
  const Placed placed[] = {{-0.5f, -1.0f, 0.3f, 3}, {-0.3f, 1.8f, 0.3f, 2}, {-0.1f, 4.0f, 0.3f, 1},
                           {0.1f, 6.4f, 0.3f, 1},   {0.3f, 3.0f, 1.9f, 1},  {0.5f, 3.0f, -0.3f, 1}};
  std::vector<CataloguedStar> stars;
  for (const Placed& p : placed) {
    // Each direction (across, 0.05, -1) is normalised. The 0.05 puts every star a little above the
    // centre line, and across orders them left to right.
    const float n = std::sqrt(p.across * p.across + 1.0f);
    stars.push_back({Vector3(p.across / n, 0.05f / n, -1.0f / n), p.magnitude, p.colourIndex});
  }
  StarField field;
  field.fov = 0.5f;
  field.setStars(stars);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  Camera eye;
  eye.eye = Vector3(0.0f, 0.0f, 0.0f);
  field.draw(eye);

  std::vector<Patch> patches = litPatches(readFrame(), kWidth, kHeight);
  // One patch per star means no star is hidden, merged or split. Sorting by left edge matches the
  // placed order.
  ASSERT_EQ(patches.size(), std::size(placed));
  std::sort(patches.begin(), patches.end(), [](const Patch& a, const Patch& b) { return a.left < b.left; });
  for (std::size_t i = 0; i < patches.size(); ++i) {
    EXPECT_EQ(patches[i].width(), placed[i].side) << i;
    EXPECT_EQ(patches[i].height(), placed[i].side) << i;
  }
  // Brighter stars are brighter points; the faintest still shows.
  EXPECT_EQ(patches[0].peak, 255);
  EXPECT_GT(patches[1].peak, patches[2].peak);
  EXPECT_GT(patches[2].peak, patches[3].peak);
  EXPECT_GT(patches[3].peak, 25);
  // The brightest star's core outshines its halo: no even square.
  EXPECT_LT(patches[0].red, 6L * patches[0].peak);
  // Cool stars are reddish, hot ones bluish.
  EXPECT_GT(patches[4].red, patches[4].blue + patches[4].blue / 4);
  EXPECT_GT(patches[5].blue, patches[5].red + patches[5].red / 4);
}

}  // namespace
