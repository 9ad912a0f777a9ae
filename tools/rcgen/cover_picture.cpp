// Scaling a picture to cover a frame with an area-averaging filter.
#include "cover_picture.h"

#include <algorithm>
#include <cmath>

namespace rcgen {
namespace {

// One source pixel under an output pixel, with its share of that pixel's span; after normalising,
// the shares of one output pixel sum to one.
struct Tap {
  int source;
  double weight;
};

// For each of `count` pixels out, the source pixels under it and how much of
// it each covers: pixel i spans [offset + i, offset + i + 1) / scale.
std::vector<std::vector<Tap>> taps(int count, int sourceCount, double scale, double offset) {
  std::vector<std::vector<Tap>> all(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The output pixel's span in source coordinates. For example, with scale 0.5 and offset 0,
    // pixel 1 spans [2, 4), so source pixels 2 and 3 each cover 1 and each ends with weight 0.5.
    const double begin = (offset + i) / scale, end = (offset + i + 1) / scale;
    double total = 0;
    // The loop is clamped to the source range, so any part of the span past an edge adds no tap.
    for (int s = std::max(0, int(std::floor(begin))); s < std::min(sourceCount, int(std::ceil(end))); ++s) {
      const double covered = std::min(end, s + 1.0) - std::max(begin, double(s));
      if (covered <= 0) continue;
      all[static_cast<std::size_t>(i)].push_back({s, covered});
      total += covered;
    }
    // Dividing by the covered total makes the weights sum to one, even where the span was cut at
    // an edge; an empty list is left empty.
    for (Tap& tap : all[static_cast<std::size_t>(i)]) tap.weight /= total;
  }
  return all;
}

}  // namespace

std::vector<std::uint8_t> coverPicture(const std::vector<std::uint8_t>& rgba, int pictureWidth, int pictureHeight,
                                       int width, int height) {
  if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0 ||
      rgba.size() != std::size_t(pictureWidth) * std::size_t(pictureHeight) * 4)
    return {};
  // The larger ratio makes the scaled picture at least as big as the frame both ways. For a
  // 400x300 picture in a 200x200 frame, the scale is max(0.5, 0.667) = 0.667, giving 266.7x200;
  // the across offset of (266.7 - 200) / 2 = 33.3 cuts equal amounts from the left and right.
  const double scale = std::max(double(width) / pictureWidth, double(height) / pictureHeight);
  const auto across = taps(width, pictureWidth, scale, (pictureWidth * scale - width) / 2);
  const auto down = taps(height, pictureHeight, scale, (pictureHeight * scale - height) / 2);

  std::vector<std::uint8_t> out(std::size_t(width) * std::size_t(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      double sum[4] = {0, 0, 0, 0};
      for (const Tap& row : down[std::size_t(y)])
        for (const Tap& column : across[std::size_t(x)]) {
          const std::uint8_t* p = &rgba[(std::size_t(row.source) * std::size_t(pictureWidth) + std::size_t(column.source)) * 4];
          // The weight of a source pixel is the product of its row and column shares, and all four
          // channels, alpha included, are averaged this way.
          for (int c = 0; c < 4; ++c) sum[c] += p[c] * row.weight * column.weight;
        }
      for (int c = 0; c < 4; ++c)
        out[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4 + std::size_t(c)] =
            static_cast<std::uint8_t>(std::clamp(std::lround(sum[c]), 0L, 255L));
    }
  }
  return out;
}

}  // namespace rcgen
