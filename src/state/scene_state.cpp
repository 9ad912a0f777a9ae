// The scene director state: fog and transition windows.
#include "state/scene_state.h"

std::uint8_t fogEnabled = 0;
TimeWindow fadeOutWindow, fadeBackWindow, wipeOutWindow, wipeBackWindow;
