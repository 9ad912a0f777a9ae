// <windows.h> for the Win32 backend's own sources.
//
// The code above the platform layer includes <GL/gl.h> without <windows.h>:
// the build defines WINGDIAPI, APIENTRY and CALLBACK for it. Here the system
// header defines them itself, so the build's versions are dropped first.
// Include this after every header of the portable interface: <windows.h>
// turns names such as WM_CREATE, SW_SHOW and IDOK into macros, which would
// break the portable constants of the same names if they came later.
#pragma once

#undef WINGDIAPI
#undef APIENTRY
#undef CALLBACK

#include <windows.h>
