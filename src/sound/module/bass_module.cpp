// The audio module's exported functions: argument checks around the one
// sound output and mixer of the module, and their lifetime.
#include "bass_api.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "mixer.h"
#include "ogg_decoder.h"
#include "sdl_output.h"

namespace {

// Ranges the exported functions accept; a value outside them makes the call return 0 and change
// nothing.
constexpr std::uint32_t kMinOutputRate = 8000;
constexpr std::uint32_t kMaxOutputRate = 192000;
constexpr int kMinPlaybackRate = 100;
constexpr int kMaxPlaybackRate = 200000;
constexpr std::uint32_t kMaxPlaybacks = 65535;
constexpr int kMaxPan = 100;

// The one instance behind every export. apiMutex serialises the calls, except the volume pair,
// which uses only the atomic outputVolume.
struct Module {
  std::mutex apiMutex;  // one API call at a time, from whatever thread
  audio::SdlOutput output;
  audio::Mixer mixer;  // changed only with the output locked
  // Atomic because the audio thread reads it on every block while BASS_SetVolume writes it without
  // apiMutex.
  std::atomic<std::uint32_t> outputVolume{bass::kMaxOutputVolume};
  bool initialised = false;

  void release() {
    // The output closes before the mixer clears, so the callback never mixes from samples being
    // freed.
    output.close();  // the callback has stopped when this returns
    mixer.clear();
    initialised = false;
  }
  // A module unloaded without BASS_Free must not leave SDL's audio thread
  // calling into code that is gone.
  ~Module() { release(); }
};

// A static object, so its destructor runs when the module is unloaded or the process exits.
Module module;

// Runs on SDL's audio thread; context is the Module given to open, and the mixer is changed only
// under the output lock.
void fillFromMixer(void* context, float* frames, std::size_t frameCount) {
  auto* owner = static_cast<Module*>(context);
  owner->mixer.mix(frames, frameCount, owner->outputVolume.load(std::memory_order_relaxed));
}

// Example: for pan, -101 passes as the default, -100 to 100 pass, and -102 fails.
bool isDefaultOr(int value, int defaultValue, int lowest, int highest) {
  return value == defaultValue || (value >= lowest && value <= highest);
}

}  // namespace

int VT_AUDIO_CALL BASS_Init(int device, std::uint32_t freq, std::uint32_t, void*, void*) {
  std::lock_guard<std::mutex> api(module.apiMutex);
  // A second BASS_Init is refused until BASS_Free.
  if (module.initialised) return 0;
  if (device != bass::kDefaultDevice && device != bass::kFirstDevice) return 0;
  if (freq < kMinOutputRate || freq > kMaxOutputRate) return 0;
  // The rate is set before open, so the first callback already mixes at it.
  module.mixer.setOutputRate(freq);
  if (!module.output.open(freq, fillFromMixer, &module)) return 0;
  module.initialised = true;
  // SDL opens devices paused; playback starts right away.
  module.output.setPaused(false);
  return 1;
}

int VT_AUDIO_CALL BASS_Free() {
  std::lock_guard<std::mutex> api(module.apiMutex);
  if (!module.initialised) return 0;
  module.release();
  return 1;
}

std::uint32_t VT_AUDIO_CALL BASS_SampleLoad(int mem, const void* file, std::uint32_t offset, std::uint32_t length,
                                            std::uint32_t max, std::uint32_t flags) {
  std::lock_guard<std::mutex> api(module.apiMutex);
  if (!module.initialised || mem == 0 || file == nullptr || length == 0) return 0;
  if (max == 0 || max > kMaxPlaybacks) return 0;
  audio::DecodedSound sound;
  if (!audio::decodeOggVorbis(static_cast<const unsigned char*>(file) + offset, length, sound)) return 0;
  // Only the exact mode bits 0x20000 allow a new playback to override the furthest one; 0x10000 or
  // 0x30000 mean refuse.
  bool overrideFurthest = (flags & bass::kSampleOverrideMask) == bass::kSampleOverPosition;
  // Decoding happens before the device lock is taken, so the callback waits only while the sample
  // is added.
  audio::SdlOutput::Lock lock(module.output);
  return module.mixer.addSample(std::move(sound), max, overrideFurthest);
}

std::uint32_t VT_AUDIO_CALL BASS_SamplePlayEx(std::uint32_t handle, std::uint32_t start, int freq, int volume,
                                              int pan, int loop) {
  std::lock_guard<std::mutex> api(module.apiMutex);
  if (!module.initialised || handle == 0) return 0;
  if (!isDefaultOr(freq, bass::kOwnFrequency, kMinPlaybackRate, kMaxPlaybackRate)) return 0;
  if (!isDefaultOr(volume, bass::kDefaultVolume, 0, int(bass::kMaxOutputVolume))) return 0;
  if (!isDefaultOr(pan, bass::kOwnPan, -kMaxPan, kMaxPan)) return 0;
  audio::PlaybackRequest request;
  request.startFrame = start;
  // 0 asks the mixer for the sample's own rate; the default pan -101 becomes 0, the centre.
  request.rate = freq == bass::kOwnFrequency ? 0 : std::uint32_t(freq);
  request.volume = volume == bass::kDefaultVolume ? bass::kMaxOutputVolume : std::uint32_t(volume);
  request.pan = pan == bass::kOwnPan ? 0 : pan;
  request.loop = loop != 0;
  audio::SdlOutput::Lock lock(module.output);
  return module.mixer.play(handle, request);
}

// No apiMutex and no initialisation needed; the callback picks up the new value with its next
// block.
int VT_AUDIO_CALL BASS_SetVolume(std::uint32_t volume) {
  if (volume > bass::kMaxOutputVolume) return 0;
  module.outputVolume.store(volume, std::memory_order_relaxed);
  return 1;
}

std::uint32_t VT_AUDIO_CALL BASS_GetVolume() { return module.outputVolume.load(std::memory_order_relaxed); }

int VT_AUDIO_CALL BASS_Start() {
  std::lock_guard<std::mutex> api(module.apiMutex);
  if (!module.initialised) return 0;
  module.output.setPaused(false);
  return 1;
}

int VT_AUDIO_CALL BASS_Stop() {
  std::lock_guard<std::mutex> api(module.apiMutex);
  if (!module.initialised) return 0;
  module.output.setPaused(true);
  return 1;
}
