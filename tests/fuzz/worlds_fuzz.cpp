// Any bytes as "worlds.txt", with "env.txt" and the world files both name as
// further entries: the environments, then the worlds, as the saver loads
// them.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "fuzz_worlds.h"
#include "resources/mesh_file.h"
#include "world/environment.h"
#include "world/list_bounds.h"
#include "world/world.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  fuzz::startHeadlessGl();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GlInputScope gl;
  fuzz::writeDataArchive(fuzz::splitEntries(data, size, "worlds.txt"));
  EnvironmentList environments;
  WorldList worlds;
  loadEnvironments(environments, "env.txt");
  loadWorlds(worlds, environments, "worlds.txt");
  for (World* world : worlds)
    if (findWorldByName(worlds, world->name) == nullptr || world->firstPass == nullptr || world->postPass == nullptr)
      __builtin_trap();

  deleteWorlds(worlds);
  deleteEnvironments(environments);
  customGeometryList = 0;
  forgetListBounds();
  return 0;
}
