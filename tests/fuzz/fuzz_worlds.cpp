// The fixed worlds of the HUD and scene targets.
#include "fuzz_worlds.h"

#include <cstdlib>

#include "direction/scene_director.h"
#include "world/sphere.h"

namespace fuzz {
namespace {

World* addWorld(const char* name, const char* sceneDir) {
  auto* world = new World();
  copyCut(world->name, World::kNameCapacity, name);
  copyCut(world->sceneDir, World::kSceneDirCapacity, sceneDir);
  auto addSphere = [world](const char* objectName, float x, bool moon) {
    auto* sphere = new Sphere();
    sphere->setName(objectName);
    sphere->position = sphere->basePosition = Vector3(x, 0.0f, -x);
    sphere->moon = moon;
    world->objects.push_back(sphere);
  };
  addSphere("sun", 0.0f, false);
  for (int i = 0; i < kDestinationCount; ++i) addSphere(kDestinations[i], 1000.0f * (i - 4), false);
  addSphere("moon", 1500.0f, true);
  worldList.push_back(world);
  return world;
}

// Runs before worldList itself goes, so the leak check at exit finds nothing.
void deleteDestinationWorlds() { deleteWorlds(worldList); }

}  // namespace

World* destinationWorlds() {
  static World* const earth = [] {
    addWorld("system", "scenes\\system\\");
    World* made = addWorld("earth", "scenes\\earth\\");
    addWorld("mars", "scenes\\mars\\");
    std::atexit(deleteDestinationWorlds);
    return made;
  }();
  return earth;
}

}  // namespace fuzz
