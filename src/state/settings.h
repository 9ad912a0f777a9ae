// The user's settings: one global per stored value, which every subsystem
// reads. The shell loads them at every start and the configuration dialog
// writes them back (shell/settings_store.h).
//
// Flags are bytes holding 0 or 1 (any stored value other than 0 reads as 1),
// numbers are 32-bit ints, Path is a 255-byte buffer. The store may be missing
// values or hold damaged ones: every value that is absent, does not parse or
// lies outside its range takes its default, so the globals always hold
// something usable after loadSettings.
#pragma once

#include <cstddef>
#include <cstdint>

namespace settings {

// Defaults for values the store does not hold: the Restore Defaults choices
// where the dialog has one, else a mode that any display offers (UseDesktop
// replaces it at start) and high detail.
inline constexpr std::uint8_t defaultShowClock = 1;
inline constexpr std::uint8_t defaultRandom = 0;
inline constexpr std::uint8_t defaultEnableMusic = 1;
inline constexpr std::uint8_t defaultUseDesktop = 1;
inline constexpr std::uint8_t defaultShowFlame = 0;
inline constexpr std::uint8_t defaultDefGamma = 1;
inline constexpr std::int32_t defaultWidth = 1024;
inline constexpr std::int32_t defaultHeight = 768;
inline constexpr std::int32_t defaultDepth = 32;
inline constexpr std::int32_t defaultVolume = 100;
inline constexpr std::int32_t defaultGamma = 50;
inline constexpr std::int32_t defaultDetail = 2;
inline constexpr std::uint8_t defaultShowFPS = 0;
inline constexpr std::uint8_t defaultVSync = 0;
inline constexpr std::uint8_t defaultMouseExit = 0;

extern std::uint8_t ShowClock;
extern std::uint8_t TimeFormat;   // on: 12-hour clock, off: 24-hour clock
extern std::uint8_t English;      // on: imperial texts, off: metric texts
extern std::uint8_t Random;       // random choice of destinations
extern std::uint8_t EnableMusic;
extern std::uint8_t UseDesktop;   // the desktop's mode instead of Width, Height, Depth
extern std::uint8_t ShowFlame;    // kept and written back, no effect
extern std::uint8_t DefGamma;     // leave the gamma ramp alone; forces Gamma to 50 at load
extern std::int32_t Width;
extern std::int32_t Height;
extern std::int32_t Depth;        // bits per pixel
extern std::int32_t Volume;       // 1 to 100 percent
extern std::int32_t Gamma;        // 0 to 100, shown as Gamma + 50 percent
extern std::int32_t Detail;       // 0 low, 1 medium, 2 high
extern std::uint8_t ShowFPS;
extern std::uint8_t VSync;
extern std::uint8_t MouseExit;

constexpr std::size_t PathCapacity = 255;  // bytes, terminator included
extern char Path[PathCapacity];             // the directory holding "data.sdd"

}  // namespace settings
