// The shape of the picture on a window of any size.
#include "math/view_shape.h"

#include <cstdint>

namespace {

// The 4:3 frustum's half width at the near plane: the 32-bit float nearest
// 4/3 × 40, so that a 4:3 window gets exactly the frustum it always had.
constexpr float kNearHalfWidth = 53.333335f;
constexpr double kNearHalfHeight = 40.0;
constexpr double kSkyAspect = 1.3333334;  // as the sky has always had it

// A coordinate of the 800 (600) box moved onto the canvas, whose sides lie
// `margin` beyond the box's: up to the box's middle it keeps its distance to
// the low side, above it to the high side.
double anchorCoordinate(double value, double boxExtent, double margin) {
  return value <= boxExtent / 2.0 ? value - margin : value + margin;
}

}  // namespace

ViewShape ViewShape::ofWindow(int width, int height) {
  ViewShape shape;
  if (width <= 0 || height <= 0) return shape;
  const std::int64_t wide = static_cast<std::int64_t>(width) * 3;
  const std::int64_t high = static_cast<std::int64_t>(height) * 4;
  if (wide >= high) {
    shape.widthScale_ = static_cast<double>(wide) / static_cast<double>(high);
    shape.viewWidthPixels_ = static_cast<int>(high / 3);
  } else {
    shape.heightScale_ = static_cast<double>(high) / static_cast<double>(wide);
    shape.viewWidthPixels_ = width;
  }
  return shape;
}

double ViewShape::frustumHalfWidth() const { return static_cast<double>(kNearHalfWidth) * widthScale_; }
double ViewShape::frustumHalfHeight() const { return kNearHalfHeight * heightScale_; }
double ViewShape::skyHalfWidth(double fov) const { return kSkyAspect * fov * widthScale_; }
double ViewShape::skyHalfHeight(double fov) const { return fov * heightScale_; }

CanvasRect ViewShape::wholeCanvas() const {
  return CanvasRect{static_cast<float>(canvasLeft()), static_cast<float>(canvasBottom()),
                    static_cast<float>(canvasWidth()), static_cast<float>(canvasHeight())};
}

CanvasRect ViewShape::anchored(const CanvasRect& box) const {
  const double marginX = -canvasLeft();
  const double marginY = -canvasBottom();
  const double left = anchorCoordinate(box.x, 800.0, marginX);
  const double right = anchorCoordinate(static_cast<double>(box.x) + box.width, 800.0, marginX);
  const double bottom = anchorCoordinate(box.y, 600.0, marginY);
  const double top = anchorCoordinate(static_cast<double>(box.y) + box.height, 600.0, marginY);
  return CanvasRect{static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right - left),
                    static_cast<float>(top - bottom)};
}
