// A fixed cast for the targets that play HUD layers and scenes: worlds of
// spheres named as our destinations (and a moon), spread out so that the
// camera sees some in front and some behind, made once for the process.
#pragma once

#include "world/world.h"
#include "world/world_object.h"

namespace fuzz {

// Appends "system", "earth" and "mars" to worldList (on first use) and
// returns "earth", the world scenes start in.
World* destinationWorlds();

}  // namespace fuzz
