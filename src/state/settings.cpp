// The settings' globals, at their defaults until the shell loads them.
#include "state/settings.h"

namespace settings {

std::uint8_t ShowClock = defaultShowClock;
std::uint8_t TimeFormat = 0;
std::uint8_t English = 0;
std::uint8_t Random = defaultRandom;
std::uint8_t EnableMusic = defaultEnableMusic;
std::uint8_t UseDesktop = defaultUseDesktop;
std::uint8_t ShowFlame = defaultShowFlame;
std::uint8_t DefGamma = defaultDefGamma;
std::int32_t Width = defaultWidth;
std::int32_t Height = defaultHeight;
std::int32_t Depth = defaultDepth;
std::int32_t Volume = defaultVolume;
std::int32_t Gamma = defaultGamma;
std::int32_t Detail = defaultDetail;
std::uint8_t ShowFPS = defaultShowFPS;
std::uint8_t VSync = defaultVSync;
std::uint8_t MouseExit = defaultMouseExit;
char Path[PathCapacity] = "";

}  // namespace settings
