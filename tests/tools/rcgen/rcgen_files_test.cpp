// The files rcgen writes for windres: 24-bit BMP bitmaps, icons with a DIB
// per small size and a PNG at 256, a picture fitted to the dialog's frame,
// and the icon itself.
#include <gtest/gtest.h>

#include <cstring>

#include "bmp_file.h"
#include "cover_picture.h"
#include "dialog_script.h"
#include "ico_file.h"
#include "planet_icon.h"
#include "shell/config_dialog_resources.h"

namespace {

std::uint32_t u32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t(bytes[at + 3]) << 24;
}
std::uint32_t u16(const std::vector<std::uint8_t>& bytes, std::size_t at) { return bytes[at] | bytes[at + 1] << 8; }

std::vector<std::uint8_t> solid(int width, int height, std::vector<std::uint8_t> pixel) {
  std::vector<std::uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), pixel.begin(), pixel.end());
  return rgba;
}

TEST(BmpFile, RowsGoBottomUpInBlueGreenRedPaddedToFourBytes) {
  // Top row red, green, blue; bottom row white, black, grey.
  const std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                          255, 255, 255, 255, 0, 0, 0, 255, 9, 8, 7, 0};
  const std::vector<std::uint8_t> bmp = rcgen::bmpFile(3, 2, rgba);
  ASSERT_EQ(bmp.size(), 54u + 2 * 12);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(u32(bmp, 2), bmp.size());
  EXPECT_EQ(u32(bmp, 10), 54u);          // pixels follow the two headers
  EXPECT_EQ(u32(bmp, 14), 40u);          // BITMAPINFOHEADER
  EXPECT_EQ(u32(bmp, 18), 3u);           // width
  EXPECT_EQ(u32(bmp, 22), 2u);           // height, positive: bottom-up
  EXPECT_EQ(u16(bmp, 28), 24u);          // bits per pixel
  EXPECT_EQ(u32(bmp, 30), 0u);           // BI_RGB
  const std::vector<std::uint8_t> pixels(bmp.begin() + 54, bmp.end());
  EXPECT_EQ(pixels, (std::vector<std::uint8_t>{255, 255, 255, 0, 0, 0, 7, 8, 9, 0, 0, 0,
                                               0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(rcgen::bmpFile(3, 3, rgba).empty()) << "sizes that do not match the pixels";
  EXPECT_TRUE(rcgen::bmpFile(0, 2, {}).empty());
}

TEST(IcoFile, SmallSizesAreDibsWithAMaskAndTheLargestIsPng) {
  std::vector<std::uint8_t> small = solid(16, 16, {10, 20, 30, 255});
  small[3] = 0;  // the top-left pixel transparent
  const std::vector<std::uint8_t> ico =
      rcgen::icoFile({{16, small}, {256, solid(256, 256, {1, 2, 3, 128})}});
  ASSERT_GT(ico.size(), 6u + 2 * 16);
  EXPECT_EQ(u16(ico, 0), 0u);
  EXPECT_EQ(u16(ico, 2), 1u);  // an icon
  EXPECT_EQ(u16(ico, 4), 2u);  // two pictures

  // The 16-pixel entry: a DIB twice as high as the icon (colour and mask).
  EXPECT_EQ(ico[6], 16);
  EXPECT_EQ(ico[7], 16);
  EXPECT_EQ(u16(ico, 6 + 6), 32u);  // bits per pixel
  const std::uint32_t dibSize = u32(ico, 6 + 8), dib = u32(ico, 6 + 12);
  EXPECT_EQ(dib, 6u + 2 * 16);
  EXPECT_EQ(dibSize, 40u + 16 * 16 * 4 + 16 * 4);
  EXPECT_EQ(u32(ico, dib + 8), 32u);
  // The last row of the colour part is the top row: its first pixel BGRA.
  const std::size_t topRow = dib + 40 + 15 * 16 * 4;
  EXPECT_EQ((std::vector<std::uint8_t>(ico.begin() + long(topRow), ico.begin() + long(topRow) + 4)),
            (std::vector<std::uint8_t>{30, 20, 10, 0}));
  // The mask's last row is the top row too; only the transparent pixel is set.
  const std::size_t maskTopRow = dib + 40 + 16 * 16 * 4 + 15 * 4;
  EXPECT_EQ(ico[maskTopRow], 0x80);
  EXPECT_EQ(ico[maskTopRow + 1], 0);

  // The 256-pixel entry: 0 stands for 256, and the data is a PNG.
  EXPECT_EQ(ico[6 + 16], 0);
  EXPECT_EQ(ico[6 + 16 + 1], 0);
  const std::uint32_t png = u32(ico, 6 + 16 + 12);
  EXPECT_EQ(png, dib + dibSize);
  EXPECT_EQ(png + u32(ico, 6 + 16 + 8), ico.size());
  EXPECT_EQ(std::memcmp(&ico[png], "\x89PNG\r\n\x1a\n", 8), 0);

  EXPECT_TRUE(rcgen::icoFile({{300, solid(300, 300, {0, 0, 0, 0})}}).empty());
  EXPECT_TRUE(rcgen::icoFile({{16, solid(8, 8, {0, 0, 0, 0})}}).empty());
}

TEST(CoverPicture, ScalesToCoverTheFrameAndKeepsItsMiddle) {
  // Four columns of different greys, two rows: a 2 x 2 frame keeps the middle
  // two columns unscaled; a 2 x 1 frame averages pairs of pixels.
  std::vector<std::uint8_t> rgba;
  for (int row = 0; row < 2; ++row)
    for (std::uint8_t grey : {0, 40, 80, 120}) rgba.insert(rgba.end(), {grey, grey, grey, 255});
  EXPECT_EQ(rcgen::coverPicture(rgba, 4, 2, 2, 2),
            (std::vector<std::uint8_t>{40, 40, 40, 255, 80, 80, 80, 255, 40, 40, 40, 255, 80, 80, 80, 255}));
  EXPECT_EQ(rcgen::coverPicture(rgba, 4, 2, 2, 1),
            (std::vector<std::uint8_t>{20, 20, 20, 255, 100, 100, 100, 255}));
  EXPECT_TRUE(rcgen::coverPicture(rgba, 4, 2, 0, 2).empty());
  EXPECT_TRUE(rcgen::coverPicture(rgba, 4, 3, 2, 2).empty());
}

TEST(DialogPicture, BitmapIsTheFrameInsideItsSunkenEdgeAtNinetySixDotsPerInch) {
  // 177 x 103 dialog units of MS Sans Serif 8 (six pixels per four units
  // across, thirteen per eight down), less a pixel of edge on each side.
  for (const platform::DialogControl& control : configDialogResource("").controls) {
    if (control.kind != platform::ControlKind::Picture) continue;
    const rcgen::PixelSize area = rcgen::pictureAreaPixels(control);
    EXPECT_EQ(area.width, 264);
    EXPECT_EQ(area.height, 165);
  }
}

TEST(PlanetIcon, APlanetOnATransparentSquareAtEverySize) {
  for (int size : {16, 32, 256}) {
    const std::vector<std::uint8_t> icon = rcgen::planetIcon(size);
    ASSERT_EQ(icon.size(), std::size_t(size) * std::size_t(size) * 4);
    const auto alpha = [&](int x, int y) { return icon[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4 + 3]; };
    EXPECT_EQ(alpha(0, 0), 0) << size;
    EXPECT_EQ(alpha(size - 1, 0), 0) << size;
    EXPECT_EQ(alpha(size / 2, size / 2), 255) << size;
  }
}

}  // namespace
