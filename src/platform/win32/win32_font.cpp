// The text font: a GDI font made into bitmap display lists by WGL.
#include <GL/gl.h>

#include "platform/platform.h"
#include "platform/win32/win32_state.h"

namespace platform {
namespace {

constexpr int kSpace = ' ';

// Some WGL implementations (Wine's) fail to compile the blank glyph of a
// space, whose bitmap has no pixels, and every word would then run into the
// next. The list is rebuilt from the font's own width of a space, as one
// unset pixel that only moves the raster position on.
void buildSpaceGlyph(HDC dc, std::uint32_t list) {
  static const GLubyte kBlankPixel[4] = {0, 0, 0, 0};  // a row is padded to four bytes
  INT advance = 0;
  if (!GetCharWidth32A(dc, kSpace, kSpace, &advance)) return;
  glNewList(list, GL_COMPILE);
  glBitmap(1, 1, 0.0f, 0.0f, static_cast<GLfloat>(advance), 0.0f, kBlankPixel);
  glEndList();
}

}  // namespace

bool buildBitmapFont(const char* face, int pixelHeight, int firstCharacter, int count, std::uint32_t firstList) {
  HDC dc = wglGetCurrentDC();
  if (!dc || count <= 0) return false;
  HFONT font = CreateFontA(pixelHeight, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
  if (!font) return false;
  SelectObject(dc, font);
  if (!wglUseFontBitmapsA(dc, static_cast<DWORD>(firstCharacter), static_cast<DWORD>(count), firstList)) return false;
  if (firstCharacter <= kSpace && kSpace < firstCharacter + count) {
    // The error of the failed blank glyph, if any, belongs to the list rebuilt here.
    while (glGetError() != GL_NO_ERROR) {
    }
    buildSpaceGlyph(dc, firstList + static_cast<std::uint32_t>(kSpace - firstCharacter));
  }
  return true;
}

}  // namespace platform
