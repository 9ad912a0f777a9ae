// Builds the two-sided flat ring.
#include "flat_ring.h"

#include <cmath>
#include <utility>

namespace datagen {

Mesh buildFlatRing(int segments, double inner) {
  Mesh mesh;
  const double turn = 2 * 3.14159265358979323846 / segments;
  // Vertex 2k lies on the inner edge and 2k + 1 on the outer edge at the
  // angle k * turn; texture coordinate 0 is the inner edge's, 1 the outer's.
  for (int k = 0; k < segments; ++k) {
    const float c = static_cast<float>(std::cos(k * turn)), s = static_cast<float>(std::sin(k * turn));
    const float r = static_cast<float>(inner);
    mesh.positions.push_back({r * c, r * s, 0});
    mesh.positions.push_back({c, s, 0});
  }
  mesh.texcoords = {{static_cast<float>(inner), 0.5f}, {1.0f, 0.5f}};
  const Float3 up{0, 0, 1}, down{0, 0, -1};
  for (int k = 0; k < segments; ++k) {
    const auto in0 = static_cast<std::uint32_t>(2 * k), out0 = in0 + 1;
    const auto in1 = static_cast<std::uint32_t>(2 * ((k + 1) % segments)), out1 = in1 + 1;
    // Counter-clockwise seen from +z, then the same triangles reversed.
    const Index3 front[2] = {{in0, out0, out1}, {in0, out1, in1}};
    for (const Index3& tri : front) {
      const Index3 back{tri[0], tri[2], tri[1]};
      for (const auto& [corners, normal] : {std::pair{tri, up}, std::pair{back, down}}) {
        mesh.vertexIndices.push_back(corners);
        Index3 uv;
        for (int i = 0; i < 3; ++i) uv[i] = corners[i] % 2;  // even vertices inner, odd outer
        mesh.texcoordIndices.push_back(uv);
        mesh.cornerNormals.push_back({normal, normal, normal});
      }
    }
  }
  return mesh;
}

}  // namespace datagen
