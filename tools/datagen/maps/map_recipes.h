// The kinds of data/generate/maps.txt: archive pictures derived from the
// free maps of Debian's planetarium data packages (xplanet-images,
// stellarium-data). vt_mapgen makes them once per machine into a cache
// (scripts/maps); the build copies them from there.
//
// Every recipe names its source file with source=PATH. A NAME ending in
// .jpg becomes a baseline JPEG (quality=Q, default 90), one ending in .tga
// an uncompressed 32-bit TGA with alpha. The kinds:
//
//   map   an equirectangular map at the source's own size, turned so that
//         longitude 0 is at the left edge: left=DEGREES is the longitude
//         (east) at the source's left edge (180 for a map centred on
//         longitude 0). clouds=PATH lays the clouds of a picture of the
//         same body with clouds (clouds_left as left) over it: where that
//         picture is lighter than the source map (its least channel
//         compared), cloud_floor..cloud_floor+cloud_range of that
//         difference is read as no cloud..full cloud, of cloud_colour and
//         at most cloud_strength opaque; no cloud is read where the ground
//         is lighter than cloud_ice (ice, where lighter means nothing).
//   ring  a ring strip from a radial profile (the source's top row, left
//         to right, radii inner..outer km): size=WxH, the strip from the
//         planet's centre (left) to edge km (right), alpha the opacity,
//         colours times exposure; transparent outside inner..outer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "param_file.h"
#include "picture.h"

namespace datagen {

// Derives the picture a map recipe describes.
bool deriveMap(Recipe& recipe, Picture& picture, std::string& error);

// Derives and encodes it in the format its name asks for.
bool makeMapFile(Recipe& recipe, std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace datagen
