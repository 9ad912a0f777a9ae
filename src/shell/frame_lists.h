// The frame's active draw lists, refilled from currentWorld by every frame
// (pointers only): its environment's first pass, its own objects, and its
// environment's post pass. dynamicObjects (world.h) is drawn in every world.
#pragma once

#include "world/world_object.h"

extern ObjectList firstPassObjects, worldObjects, postPassObjects;
