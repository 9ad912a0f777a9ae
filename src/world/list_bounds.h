// What the world's shared display lists cover and what they leave behind, so
// a draw can skip a list that lies outside the view without changing the
// picture or the state the next draw finds.
//
// A mesh list is one triangle batch that sets a normal and a texture
// coordinate per corner (the halo list also a colour), so calling it leaves
// those current values at its last corner's. A skipped list sets them
// instead; with colour material on, that colour reaches the material just as
// the list's own would.
#pragma once

#include <cstdint>

#include "math/vector3.h"

struct MeshArrays;

// Where an object's draw puts a list: the list's origin in the coordinates
// the draw started in, and the most that the draw's turns and scales
// lengthen any vector of the list.
struct ListPlacement {
  Vector3 origin;
  float stretch;
};

// Notes the bounds of a list recorded from `mesh`; `haloColours` for lists
// recorded with the halo's per-corner colour. A list with no note is always
// drawn.
void noteListBounds(std::uint32_t list, const MeshArrays& mesh, bool haloColours = false);

// Forgets every note; the lists of a new context start unknown.
void forgetListBounds();

// Calls the list, unless culling is on and its bounds lie wholly outside
// the current view; then only sets the current values it would have left.
void callListIfInView(std::uint32_t list);
// The same for a list of an object whose draw started in the frame's view:
// while a FrameView lives (frame_view.h), the bounds at their placement are
// tested against its frustum and no matrix is read.
void callListIfInView(std::uint32_t list, const ListPlacement& placement);
