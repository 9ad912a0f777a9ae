// Bounds and closing values of the shared mesh lists.
#include "world/list_bounds.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "resources/mesh_file.h"
#include "world/frame_view.h"
#include "world/view_frustum.h"

namespace {

struct ListBounds {
  float radius = 0.0f;  // about the list's own origin
  bool leavesValues = false;  // false for a list without a triangle
  bool leavesColour = false;
  float normal[3] = {};
  float texCoord[2] = {};
  float colour[4] = {};
};

std::unordered_map<std::uint32_t, ListBounds>& boundsByList() {
  static std::unordered_map<std::uint32_t, ListBounds> bounds;
  return bounds;
}

}  // namespace

void noteListBounds(std::uint32_t list, const MeshArrays& mesh, bool haloColours) {
  if (list == 0) return;
  ListBounds bounds;
  for (std::size_t triangle = 0; triangle < mesh.triangleCount; ++triangle) {
    if (!mesh.triangleInRange(triangle)) continue;
    for (std::size_t corner = 0; corner < 3; ++corner) {
      const float* position = &mesh.positions[mesh.vertexIndices[triangle * 3 + corner] * 3];
      bounds.radius = std::max(bounds.radius, std::sqrt(position[0] * position[0] + position[1] * position[1] +
                                                        position[2] * position[2]));
    }
    // The list's last corner: corner 2 of its last triangle in range.
    const float* lastPosition = &mesh.positions[mesh.vertexIndices[triangle * 3 + 2] * 3];
    const float* lastNormal = &mesh.normals[(triangle * 3 + 2) * 3];
    const float* lastTexCoord = &mesh.texCoords[mesh.texCoordIndices[triangle * 3 + 2] * 2];
    bounds.leavesValues = true;
    std::copy(lastNormal, lastNormal + 3, bounds.normal);
    std::copy(lastTexCoord, lastTexCoord + 2, bounds.texCoord);
    if (haloColours) {
      const float x = lastPosition[0];
      bounds.leavesColour = true;
      bounds.colour[0] = bounds.colour[1] = bounds.colour[2] = 1.0f;
      bounds.colour[3] = x * x * 3.0f - 0.6f;  // as the halo list computes it
    }
  }
  boundsByList()[list] = bounds;
}

void forgetListBounds() { boundsByList().clear(); }

namespace {

// The bounds of a list that culling may skip; null when it must be called.
const ListBounds* skippableBounds(std::uint32_t list) {
  if (!viewCullingEnabled) return nullptr;
  const auto found = boundsByList().find(list);
  return found != boundsByList().end() ? &found->second : nullptr;
}

// Sets the current values the skipped list would have left.
void leaveValuesOf(const ListBounds& bounds) {
  if (bounds.leavesColour) glColor4fv(bounds.colour);
  if (bounds.leavesValues) {
    glNormal3fv(bounds.normal);
    glTexCoord2fv(bounds.texCoord);
  }
}

}  // namespace

void callListIfInView(std::uint32_t list) {
  const ListBounds* bounds = skippableBounds(list);
  if (bounds && ViewFrustum::current().excludes(Vector3(0.0f, 0.0f, 0.0f), bounds->radius)) {
    leaveValuesOf(*bounds);
    ++skippedListCalls;
    return;
  }
  glCallList(list);
}

void callListIfInView(std::uint32_t list, const ListPlacement& placement) {
  const ViewFrustum* frame = FrameView::current();
  if (frame == nullptr) {
    callListIfInView(list);
    return;
  }
  const ListBounds* bounds = skippableBounds(list);
  if (bounds && frame->excludes(placement.origin, bounds->radius * placement.stretch)) {
    leaveValuesOf(*bounds);
    ++skippedListCalls;
    return;
  }
  glCallList(list);
}
