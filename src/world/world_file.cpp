// Reading world files into object lists.
#include "world/world_file.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "resources/load_progress.h"
#include "resources/mesh_file.h"
#include "world/list_bounds.h"
#include "world/load_budget.h"
#include "world/object_loaders.h"

namespace {

ArchiveFile sharedReader;
SphereLoaderState loaderState;

struct LinePrefix {
  const char* keyword;
  WorldLine kind;
};

// Tested in this order; the first prefix that matches decides.
const LinePrefix kLinePrefixes[] = {
    {"sphere", WorldLine::Sphere}, {"billboard", WorldLine::Billboard}, {"flare", WorldLine::Flare},
    {"mesh", WorldLine::Mesh},     {"flame", WorldLine::Flame},         {"ps", WorldLine::ParticleSystem},
    {"stars", WorldLine::Stars},   {"ENDWORLD", WorldLine::EndWorld},   {"geometry", WorldLine::Geometry},
    {"dir", WorldLine::Dir},
};

// An object whose memory cannot be had is left out; the rest of its block is
// then met line by line, as after a refused block.
void loadObject(WorldLine kind, ObjectList& list) try {
  switch (kind) {
    case WorldLine::Sphere: loadSphere(list); break;
    case WorldLine::Billboard: loadBillboard(list); break;
    case WorldLine::Flare: loadFlare(list); break;
    case WorldLine::Mesh: loadMeshObject(list); break;
    case WorldLine::Flame: loadFlame(list); break;
    case WorldLine::ParticleSystem: loadParticleSystem(list); break;
    case WorldLine::Stars: loadStarField(list); break;
    default: break;
  }
} catch (const std::bad_alloc&) {
}

// Records the mesh into the custom geometry's list and notes its bounds, so
// draws can skip it outside the view.
void loadGeometry(const char* meshName) {
  const std::uint32_t previousList = customGeometryList;
  chargeEntryBytes(loadCustomGeometry(meshName));
  if (customGeometryList == previousList) return;
  MeshArrays mesh;
  readMeshArrays(meshName, mesh);
  noteListBounds(customGeometryList, mesh);
}

}  // namespace

bool startsWith(const char* line, const char* keyword) {
  return std::strncmp(line, keyword, std::strlen(keyword)) == 0;
}

WorldLine classifyLine(const char* line) {
  for (const LinePrefix& prefix : kLinePrefixes) {
    if (startsWith(line, prefix.keyword)) return prefix.kind;
  }
  return WorldLine::Other;
}

ArchiveFile& worldFileReader() { return sharedReader; }

SphereLoaderState& sphereLoaderState() { return loaderState; }

bool nextWorldLine(char (&line)[kScriptLineCapacity]) {
  if (sharedReader.atEnd()) {
    line[0] = '\0';
    return false;
  }
  sharedReader.readLine(line);
  return true;
}

bool skipToBegin(char (&line)[kScriptLineCapacity]) {
  while (nextWorldLine(line)) {
    if (startsWith(line, "begin")) return true;
  }
  return false;
}

void readWorldFile(ObjectList& list, const char* entryName) {
  LoadBudgetScope load;
  loaderState = SphereLoaderState{};
  sharedReader.close();
  if (!spendEntryRead()) return;
  sharedReader.open(entryName);
  chargeEntryBytes(sharedReader.size());

  char line[kScriptLineCapacity];
  while (nextWorldLine(line)) {
    const WorldLine kind = classifyLine(line);
    if (kind == WorldLine::EndWorld) break;
    if (kind == WorldLine::Geometry) {
      char meshName[kScriptLineCapacity] = "";
      if (std::sscanf(line, "geometry %127s", meshName) == 1 && spendEntryRead()) loadGeometry(meshName);
      sendLoadProgress();
    } else if (kind != WorldLine::Dir && kind != WorldLine::Other && spendObject()) {
      loadObject(kind, list);
      sendLoadProgress();
    }
  }
  sharedReader.close();
}
