// Storage of the scene clock.
#include "state/scene_clock.h"

float sceneClock = 0.0f;
