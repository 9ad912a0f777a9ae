// Archive pictures uploaded as mipmapped OpenGL textures.
//
// Each upload generates one texture name, binds it to the 2D target, builds
// every mipmap level with GLU from the decoded pixels (GLU rescales sides that
// are not powers of two), sets the minifying filter to linear-mipmap-linear
// and the magnifying filter to linear (wrap modes stay at repeat), and leaves
// the texture bound. The unpack alignment is left at 1.
#pragma once

#include <cstdint>

// Builds every mipmap level of the bound 2D texture with GLU from `pixels`:
// rows of width × components bytes, unpadded, in the OpenGL `format`. Reads
// nothing beyond them, also where GLU resamples.
void buildTextureMipmaps(const std::uint8_t* pixels, int width, int height, int components, std::uint32_t format);

// The longest side a texture is uploaded at: pictures larger than the screen
// can show are loaded smaller, halved until they fit, so a small screen holds
// no 4096-texel maps. 0 (the start) for no limit. The saver sets it before it
// loads (textureSideLimitFor).
void setTextureSideLimit(int pixels);
int textureSideLimit();
// The limit for a screen of `screenSide` pixels on its longer side, at the
// Detail setting (0 low, 1 medium, 2 high): at high detail the power of two
// at or above the screen's side, from 2048 to 4096; half of that at medium, a
// quarter at low, never below 1024.
int textureSideLimitFor(int screenSide, int detail);

// A JPEG picture as a three-component RGB texture. The name is generated and
// returned even when the picture cannot be decoded; that texture then has no
// image (a missing entry has also shown its message box).
std::uint32_t loadJpegTexture(const char* path);

// A TGA picture in the layout its decoding gives: 32-bit pictures as RGBA
// (4 components), 24-bit, 16-bit and colour-mapped ones as 3 components from
// B, G, R bytes, greyscale as 1 luminance component. 0, with no texture made,
// when the picture cannot be decoded.
std::uint32_t loadTgaTexture(const char* path);
