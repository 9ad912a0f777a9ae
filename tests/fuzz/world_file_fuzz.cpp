// Any bytes as a world file, with the meshes it uses as further entries (the
// startup meshes "meshes\env.dat", "meshes\sphere.dat" and those its
// "geometry" lines name): loaded as the saver loads, then its objects of
// every kind updated and drawn in two frames.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

#include "direction/camera.h"
#include "fuzz_support.h"
#include "fuzz_worlds.h"
#include "resources/mesh_file.h"
#include "state/scene_clock.h"
#include "world/list_bounds.h"
#include "world/sphere.h"
#include "world/world_file.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 30.0;

void playFrame(const ObjectList& objects) {
  for (WorldObject* object : objects) object->update(kFrameSeconds);
  glLoadIdentity();
  camera.eye = camera.position;
  camera.lookAt();
  for (WorldObject* object : objects) object->draw(camera);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  fuzz::startHeadlessGl();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::GlInputScope gl;
  fuzz::writeDataArchive(fuzz::splitEntries(data, size, "w.txt"));
  loadStartupMeshes();
  loadSphereArrays("meshes\\sphere.dat");
  ObjectList objects;
  readWorldFile(objects, "w.txt");
  camera.position = Vector3(0.0f, 0.0f, 5000.0f);
  sceneClock = 1.0f;
  playFrame(objects);
  sceneClock = 30.0f;
  playFrame(objects);

  deleteObjects(objects);
  envMeshList = sphereMeshList = haloList = customGeometryList = 0;
  forgetListBounds();
  return 0;
}
