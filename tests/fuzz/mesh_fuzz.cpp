// Any bytes as a mesh file, read into arrays (what the display lists are
// recorded from): the arrays match their counts, and every corner of every
// triangle that says it is in range is read.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"
#include "resources/mesh_file.h"

namespace {

volatile float sink;

void touchCorners(const MeshArrays& mesh, std::size_t triangle) {
  for (std::size_t corner = triangle * 3; corner < triangle * 3 + 3; ++corner) {
    const std::uint32_t vertex = mesh.vertexIndices[corner];
    const std::uint32_t texCoord = mesh.texCoordIndices[corner];
    sink = mesh.positions[vertex * 3 + 2] + mesh.texCoords[texCoord * 2 + 1] + mesh.normals[corner * 3 + 2];
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enterScratchDirectory(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::writeDataArchive("meshes\\m.dat", data, size);
  MeshArrays mesh;
  if (!readMeshArrays("meshes\\m.dat", mesh)) return 0;
  const std::size_t triangles = mesh.triangleCount;
  if (mesh.positions.size() != std::size_t{mesh.vertexCount} * 3 || mesh.texCoords.size() != std::size_t{mesh.texCoordCount} * 2 ||
      mesh.vertexIndices.size() != triangles * 3 || mesh.texCoordIndices.size() != triangles * 3 ||
      mesh.normals.size() != triangles * 9)
    __builtin_trap();
  for (std::size_t triangle = 0; triangle < triangles; ++triangle)
    if (mesh.triangleInRange(triangle)) touchCorners(mesh, triangle);
  return 0;
}
