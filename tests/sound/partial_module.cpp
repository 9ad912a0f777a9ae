// A stand-in audio module that lacks BASS_GetVolume: the music must refuse
// it without calling anything. Every function it has counts its calls.
#include "sound/module/bass_api.h"

namespace {
int calls = 0;
}

extern "C" __attribute__((visibility("default"))) int partialModuleCalls() { return calls; }

int VT_AUDIO_CALL BASS_Init(int, std::uint32_t, std::uint32_t, void*, void*) { return ++calls; }
int VT_AUDIO_CALL BASS_Free() { return ++calls; }
std::uint32_t VT_AUDIO_CALL BASS_SampleLoad(int, const void*, std::uint32_t, std::uint32_t, std::uint32_t,
                                            std::uint32_t) {
  return std::uint32_t(++calls);
}
std::uint32_t VT_AUDIO_CALL BASS_SamplePlayEx(std::uint32_t, std::uint32_t, int, int, int, int) {
  return std::uint32_t(++calls);
}
int VT_AUDIO_CALL BASS_SetVolume(std::uint32_t) { return ++calls; }
int VT_AUDIO_CALL BASS_Start() { return ++calls; }
int VT_AUDIO_CALL BASS_Stop() { return ++calls; }
