// Any bytes as "hud.txt" (with the pictures its texture lines name as
// further entries): its layers, loaded while a world of named objects is on
// show, then each updated and drawn in a frame as the saver does, frozen
// ones framing their object.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

#include "canvas/canvas_2d.h"
#include "direction/camera.h"
#include "direction/hud_layer.h"
#include "fuzz_support.h"
#include "fuzz_worlds.h"
#include "state/run_state.h"
#include "state/scene_clock.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  fuzz::startHeadlessGl();
  currentWorld = fuzz::destinationWorlds();
  camera.position = Vector3(0.0f, 0.0f, 5000.0f);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GlInputScope gl;
  fuzz::writeDataArchive(fuzz::splitEntries(data, size, "hud.txt"));
  hudLayers.clear();
  loadHudLayers(hudLayers, "hud.txt");

  sceneClock = 1.0f;
  glLoadIdentity();
  camera.eye = camera.position;
  camera.lookAt();
  updateAllHudLayers(1.0f / 30.0f);
  begin2D();
  drawAllHudLayers();
  end2D();

  for (HudLayer* layer : hudLayers)
    if (findHudLayer(hudLayers, layer->name) == nullptr) __builtin_trap();
  for (HudLayer* layer : hudLayers) delete layer;
  hudLayers.clear();
  return 0;
}
