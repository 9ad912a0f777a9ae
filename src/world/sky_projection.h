// The private projection of objects fixed in the sky around the eye (the sky
// sphere, "env" billboards and flares): a frustum from 1 to 1000 units, 4:3
// widened to the window's shape like the scene's own.
#pragma once

// Loads the frustum whose 4:3 half height at the near plane is `fov` into the
// current matrix (the projection matrix, selected by the caller).
void loadSkyFrustum(float fov);
