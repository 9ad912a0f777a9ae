// Any bytes as a scene script (with its camera keys and HUD blocks): played
// from the earth world of fixed destinations, HUD layers "frame" and "bar"
// and a text book per destination. The camera follows the track at every
// key's time and between keys, with the HUD layers and targets updated as
// in a frame, until the track ends; then the layers and the text are drawn.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "canvas/canvas_2d.h"
#include "direction/camera.h"
#include "direction/hud_layer.h"
#include "direction/scene_overlays.h"
#include "fuzz_support.h"
#include "fuzz_worlds.h"
#include "math/random.h"
#include "overlay/scene_text.h"
#include "overlay/text_book.h"
#include "state/run_state.h"
#include "state/scene_clock.h"
#include "state/settings.h"

namespace {

constexpr std::size_t kMostSamples = 64;
constexpr double kFrameSeconds = 1.0 / 30.0;

void deleteCast() {
  for (HudLayer* layer : hudLayers) delete layer;
  hudLayers.clear();
  textBooks.clear();
  currentText = nullptr;
}

// Fresh layers and books for every input: a scene leaves keys, parents and
// text windows behind.
void makeCast() {
  World* earth = fuzz::destinationWorlds();
  deleteCast();
  setSceneTextHandlers({showSceneTextTimed, showSceneTextWindowed});
  for (const char* name : {"frame", "bar"}) {
    auto* layer = new HudLayer();
    copyCut(layer->name, HudLayer::kNameCapacity, name);
    hudLayers.push_back(layer);
  }
  for (WorldObject* object : earth->objects) {
    auto book = std::make_unique<TextBook>();
    copyCut(book->name, TextBook::kNameCapacity, object->name);
    book->lines = {"A destination", "of the journey"};
    textBooks.push_back(std::move(book));
  }
}

// Scene times to sample: every key's time and the middle of every segment.
std::vector<float> sampleTimes(const KeyframeTrack& track) {
  std::vector<float> times;
  for (std::size_t i = 0; i < track.keys.size() && times.size() < kMostSamples; ++i) {
    times.push_back(track.keys[i]->time);
    if (i + 1 < track.keys.size()) times.push_back((track.keys[i]->time + track.keys[i + 1]->time) / 2.0f);
  }
  return times;
}

void playFrame(float time) {
  sceneClock = time;
  camera.stepTrack(kFrameSeconds);
  glLoadIdentity();
  camera.eye = camera.position;
  camera.lookAt();
  updateAllHudLayers(static_cast<float>(kFrameSeconds));
  camera.trackTargets();
  camera.eye = camera.position;
}

void drawOverlays() {
  begin2D();
  glLoadIdentity();
  drawAllHudLayers();
  if (currentText) currentText->draw();
  end2D();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  fuzz::startHeadlessGl();
  std::atexit(deleteCast);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GlInputScope gl;
  fuzz::writeDataArchive(fuzz::splitEntries(data, size, "scenes\\earth\\s.txt"));
  makeCast();
  seedRandom(1);
  settings::Random = size % 2;
  for (std::uint8_t& visited : visitedDestinations) visited = 0;
  currentWorld = fuzz::destinationWorlds();
  camera.worldPending = false;
  camera.position = Vector3(0.0f, 0.0f, 5000.0f);
  camera.look = Vector3(0.0f, 0.0f, -1.0f);
  camera.up = Vector3(0.0f, 1.0f, 0.0f);
  std::strcpy(camera.sceneDir, "scenes\\earth\\");
  std::strcpy(camera.sceneFile, "s.txt");
  std::strcpy(camera.nextName, "earth");
  camera.startNextScene();

  for (float time : sampleTimes(camera.track)) {
    playFrame(time);
    if (camera.trackFinished) break;
  }
  drawOverlays();
  clearTrack(camera.track);
  return 0;
}
