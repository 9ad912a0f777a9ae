// The colour a star shows for its colour index B-V: blue-white for hot stars
// (B-V below 0), white near 0.3, yellowish like the sun at 0.65, orange to
// red for cool giants (1.5 and above); as the eye sees them, only faintly
// tinted. Values outside the table take its ends.
#pragma once

#include "math/vector3.h"

Vector3 starColour(float colourIndex);
