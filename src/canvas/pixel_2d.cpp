// The 2D canvas in window pixels (the flares draw in it).
#include "canvas/canvas_2d.h"
#include "canvas/ortho_section.h"
#include "state/settings.h"

void beginPixel2D() { beginOrthoSection(0.0, settings::Width, 0.0, settings::Height); }

void endPixel2D() { endOrthoSection(); }
