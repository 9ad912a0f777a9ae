// Every golden frame can tell a broken picture from the right one: it
// differs, by more than the comparison forgives, from a black frame and
// from every other golden of its size. A golden that passes for black (a
// missing clock) or for its sibling (the other clock format) guards nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/golden_frames.h"

namespace {

struct Golden {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

std::vector<Golden> allGoldens() {
  std::vector<Golden> goldens;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VT_SOURCE_DIR) / "tests/golden")) {
    if (entry.path().extension() != ".png") continue;
    Golden golden;
    golden.name = entry.path().stem().string();
    EXPECT_TRUE(image::readPng(entry.path().string(), golden.width, golden.height, golden.rgba)) << golden.name;
    goldens.push_back(std::move(golden));
  }
  return goldens;
}

TEST(GoldenSet, EveryGoldenDiffersFromBlackAndFromEveryGoldenOfItsSize) {
  const std::vector<Golden> goldens = allGoldens();
  ASSERT_GE(goldens.size(), 10u);
  for (const Golden& golden : goldens) {
    std::vector<std::uint8_t> black(golden.rgba.size(), 0);
    EXPECT_FALSE(golden_test::compareFrames(black, golden.rgba).matches()) << golden.name << " passes for black";
    for (const Golden& other : goldens) {
      if (&other == &golden || other.width != golden.width || other.height != golden.height) continue;
      EXPECT_FALSE(golden_test::compareFrames(other.rgba, golden.rgba).matches())
          << golden.name << " passes for " << other.name;
    }
  }
}

}  // namespace
