// Fitting a picture to a frame of another shape: scaled to cover the frame
// and the middle of it cut out, as the dialog's GTK view shows its picture.
#pragma once

#include <cstdint>
#include <vector>

namespace rcgen {

// RGBA rows top-down in, width x height RGBA out; each pixel out is the
// average of the part of the scaled picture it covers. Empty when a size is
// not positive or the pixels do not match it.
std::vector<std::uint8_t> coverPicture(const std::vector<std::uint8_t>& rgba, int pictureWidth, int pictureHeight,
                                       int width, int height);

}  // namespace rcgen
