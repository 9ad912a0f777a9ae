// Picture file decoders: JPEG through libjpeg, PNG through libpng (any bit
// depth, palette or grey, with or without alpha) and the uncompressed
// 32-bit TGA that encodeTga writes. They read the maps taken from Debian's
// planetarium data packages and the pictures other recipes made.
#pragma once

#include <string>

#include "picture.h"

namespace datagen {

// Decodes the file at path into picture (the top row first; alpha 1 where
// the file has none), choosing the format by the name's ending (.jpg, .png,
// .tga). False with a message when the file is missing, damaged or larger
// than 8192 pixels on a side.
bool decodePictureFile(const std::string& path, Picture& picture, std::string& error);

}  // namespace datagen
