// The overlays' two fonts: the textured digit font of the clock and the
// frame counter, and the bitmap font of the sign text. Both are made once
// while the saver loads and kept for the whole run; the overlays draw with
// them in the 2D canvas (canvas/canvas_2d.h).
#pragma once

#include <cstdint>

// The textured font of the clock and the frame counter: 13 glyphs of
// "textures\c.jpg" ('0'–'9', ':', ';' and '<'), one display list each.
struct DigitFont {
  static constexpr int kGlyphCount = 13;
  static constexpr char kFirstCharacter = '0';
  static constexpr float kGlyphSize = 40.0f;     // canvas units, square
  static constexpr float kGlyphAdvance = 28.0f;  // 40 × 0.7: neighbours overlap
  std::uint32_t texture = 0;
  std::uint32_t firstList = 0;
};
extern DigitFont digitFont;

// The bitmap font of the sign text: "Arial", characters 32 to 127.
struct TextFont {
  static constexpr int kFirstCharacter = 32;
  static constexpr int kGlyphCount = 96;
  std::uint32_t firstList = 0;
};
extern TextFont textFont;

// The text font's height for the width of the 4:3 view: -(width × 15 / 1024)
// truncated toward zero, a character height in pixels (-15 at 1024, -11 at
// 800), so a wider screen does not get bigger letters.
int textFontHeight(int viewWidth);

// Built once at the start of the saver run, with the registry loaded and the
// OpenGL context current; both together are the saver's "fonts" step.
void buildDigitFont();
void buildTextFont();
void buildFonts();

// Draws the string with the text font at the current raster position (the
// caller sets colour and position). Characters outside 32 to 127 are skipped.
void drawText(const char* text);
// Moves the modelview origin by (x, y) without pushing it and draws the
// string with the digit font, 28 units per character; the caller binds
// digitFont.texture. Characters without a glyph are skipped.
void drawDigits(int x, int y, const char* text);
