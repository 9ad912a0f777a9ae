// Reading mesh files into arrays and recording them into display lists.
#include "resources/mesh_file.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "resources/archive_file.h"

std::uint32_t envMeshList = 0;
std::uint32_t sphereMeshList = 0;
std::uint32_t haloList = 0;
std::uint32_t customGeometryList = 0;

namespace {

constexpr std::uint64_t kHeaderBytes = 12;
constexpr std::uint64_t kWordBytes = 4;
constexpr std::uint64_t kVertexBytes = 12;        // one position
constexpr std::uint64_t kTriangleIndexBytes = 12;  // one triangle's three indices
constexpr std::uint64_t kTexCoordBytes = 8;
// 60 bytes per triangle: 12 for its vertex indices, 12 for its texture coordinate indices, and 36
// for three corner normals of three floats each.
constexpr std::uint64_t kTriangleBytes = 60;  // two index triples and three normals

enum class CornerColour { None, HaloAlpha };

// The little-endian word at `offset`; bytes beyond the entry read as 0.
std::uint32_t wordAt(const ArchiveFile& entry, std::uint64_t offset) {
  // Each byte is checked on its own, so a word that straddles the end keeps its bytes inside the
  // entry. Example: with size 10, the word at offset 8 takes bytes 8 and 9, and bytes 10 and 11
  // become 0.
  std::uint32_t word = 0;
  for (std::uint64_t k = 0; k < kWordBytes; ++k) {
    if (offset + k < entry.size()) word |= std::uint32_t{entry.data()[offset + k]} << (8 * k);
  }
  return word;
}

float floatAt(const ArchiveFile& entry, std::uint64_t offset) {
  const std::uint32_t word = wordAt(entry, offset);
  float value;
  // memcpy moves the word's bit pattern into the float without breaking aliasing rules.
  std::memcpy(&value, &word, sizeof value);
  return value;
}

// `count` words from `offset` on; the file offset of each later array follows
// from the counts the header gave, so a clamped array never shifts the rest.
void readWords(const ArchiveFile& entry, std::uint64_t offset, std::vector<std::uint32_t>& out, std::size_t count) {
  out.resize(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = wordAt(entry, offset + i * kWordBytes);
}

void readFloats(const ArchiveFile& entry, std::uint64_t offset, std::vector<float>& out, std::size_t count) {
  out.resize(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = floatAt(entry, offset + i * kWordBytes);
}

std::uint32_t clampCount(std::uint32_t count, std::uint64_t bodyBytes, std::uint64_t bytesPerItem) {
  // A count is cut to the number of items the body could hold if it held nothing else. Example:
  // body 60 bytes, V = 1000, 12 bytes each gives min(1000, 5) = 5. Each array is clamped
  // separately, so the sum may still exceed the body; missing bytes then read as 0.
  return static_cast<std::uint32_t>(std::min<std::uint64_t>(count, bodyBytes / bytesPerItem));
}

void recordTriangles(const MeshArrays& mesh, CornerColour colour) {
  glBegin(GL_TRIANGLES);
  for (std::size_t triangle = 0; triangle < mesh.triangleCount; ++triangle) {
    // Besides skipping bad indices, a triangle number below triangleCount also keeps the normals
    // lookup inside its triangleCount × 9 floats.
    if (!mesh.triangleInRange(triangle)) continue;
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const std::size_t vertex = mesh.vertexIndices[triangle * 3 + corner];
      const std::size_t texCoord = mesh.texCoordIndices[triangle * 3 + corner];
      const float* position = &mesh.positions[vertex * 3];
      if (colour == CornerColour::HaloAlpha) {
        const float x = position[0];
        // Alpha grows with the vertex x coordinate. x = 0.5 gives 0.15, and x = 1 gives 2.4.
        glColor4f(1.0f, 1.0f, 1.0f, x * x * 3.0f - 0.6f);
      }
      // Normals are indexed by the corner's place in the file, not by its vertex index.
      glNormal3fv(&mesh.normals[(triangle * 3 + corner) * 3]);
      glTexCoord2fv(&mesh.texCoords[texCoord * 2]);
      glVertex3fv(position);
    }
  }
  glEnd();
}

// `entryBytes` becomes the length of the entry read (0 when none was).
bool recordList(const char* entryName, std::uint32_t& listId, CornerColour colour, std::uint32_t& entryBytes) {
  entryBytes = 0;
  const GLuint id = glGenLists(1);
  // This test runs before anything is read, so listId stays unchanged when no id can be had.
  if (id == 0) return false;
  MeshArrays mesh;
  // The result is ignored. A failed read leaves every count at 0, so an empty list is recorded.
  readMeshArrays(entryName, mesh);
  entryBytes = mesh.entryBytes;
  glMatrixMode(GL_MODELVIEW);
  glNewList(id, GL_COMPILE);
  recordTriangles(mesh, colour);
  glEndList();
  glFinish();
  // The old id in listId is overwritten without deleting its list.
  listId = id;
  return true;
}

}  // namespace

bool MeshArrays::triangleInRange(std::size_t triangle) const {
  if (triangle >= triangleCount) return false;
  for (std::size_t corner = 0; corner < 3; ++corner) {
    if (vertexIndices[triangle * 3 + corner] >= vertexCount) return false;
    if (texCoordIndices[triangle * 3 + corner] >= texCoordCount) return false;
  }
  return true;
}

namespace {

void readArrays(const ArchiveFile& entry, MeshArrays& mesh) {
  const std::uint32_t vertices = wordAt(entry, 0);
  const std::uint32_t triangles = wordAt(entry, 4);
  const std::uint32_t texCoords = wordAt(entry, 8);
  // Entries of 12 bytes or fewer have an empty body, so every count clamps to 0.
  const std::uint64_t bodyBytes = entry.size() > kHeaderBytes ? entry.size() - kHeaderBytes : 0;
  mesh.vertexCount = clampCount(vertices, bodyBytes, kVertexBytes);
  mesh.triangleCount = clampCount(triangles, bodyBytes, kTriangleBytes);
  mesh.texCoordCount = clampCount(texCoords, bodyBytes, kTexCoordBytes);

  const std::uint64_t positionsAt = kHeaderBytes;
  // Offsets use the unclamped header counts, so a clamped array never shifts the ones after it.
  // The 64-bit arithmetic keeps 12 × 0xFFFFFFFF from overflowing. Offsets past the entry simply
  // read as zeros.
  const std::uint64_t vertexIndicesAt = positionsAt + kVertexBytes * vertices;
  const std::uint64_t texCoordIndicesAt = vertexIndicesAt + kTriangleIndexBytes * triangles;
  const std::uint64_t texCoordsAt = texCoordIndicesAt + kTriangleIndexBytes * triangles;
  const std::uint64_t normalsAt = texCoordsAt + kTexCoordBytes * texCoords;
  readFloats(entry, positionsAt, mesh.positions, std::size_t{mesh.vertexCount} * 3);
  readWords(entry, vertexIndicesAt, mesh.vertexIndices, std::size_t{mesh.triangleCount} * 3);
  readWords(entry, texCoordIndicesAt, mesh.texCoordIndices, std::size_t{mesh.triangleCount} * 3);
  readFloats(entry, texCoordsAt, mesh.texCoords, std::size_t{mesh.texCoordCount} * 2);
  readFloats(entry, normalsAt, mesh.normals, std::size_t{mesh.triangleCount} * 9);
}

}  // namespace

bool readMeshArrays(const char* entryName, MeshArrays& mesh) {
  mesh = MeshArrays{};
  ArchiveFile entry;
  if (!entry.open(entryName)) return false;
  bool complete = true;
  try {
    readArrays(entry, mesh);
  } catch (const std::bad_alloc&) {
    mesh = MeshArrays{};
    complete = false;
  }
  // Set even after a failed allocation, so callers still learn the entry's length.
  mesh.entryBytes = entry.size();
  return complete;
}

bool recordMeshList(const char* entryName, std::uint32_t& listId) {
  std::uint32_t entryBytes;
  return recordList(entryName, listId, CornerColour::None, entryBytes);
}

bool recordHaloList(const char* entryName, std::uint32_t& listId) {
  std::uint32_t entryBytes;
  return recordList(entryName, listId, CornerColour::HaloAlpha, entryBytes);
}

void loadStartupMeshes() {
  recordMeshList("meshes\\env.dat", envMeshList);
  recordMeshList("meshes\\sphere.dat", sphereMeshList);
  // The sphere entry is opened and read a second time, because each list reads its own copy.
  recordHaloList("meshes\\sphere.dat", haloList);
}

std::uint32_t loadCustomGeometry(const char* entryName) {
  std::uint32_t entryBytes;
  // When no list id can be generated, customGeometryList keeps its old value and 0 is returned.
  recordList(entryName, customGeometryList, CornerColour::None, entryBytes);
  return entryBytes;
}
