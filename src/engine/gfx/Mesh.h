#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/gfx/DeviceResource.h"
#include "engine/math/Color.h"
#include "engine/reflect/Reflectable.h"

namespace Engine {

/// Shapes of size 1 around the origin. The quad faces -Z.
enum class Primitive { Quad, Cube, Sphere };

/// Which bones move a vertex, and by what shares, which add up to 1.
struct BoneWeight {
    std::array<uint32_t, 4> Bones{};
    Vector4 Weights{1, 0, 0, 0};
};

/// Triangles, whose front is the side from which they run clockwise.
///
/// A channel counts only while it has a value for every vertex; otherwise colours are white and the rest is zero.
/// The setters reuse their memory, so a mesh that is refilled every frame stops allocating.
class Mesh final : public DeviceResource {
public:
    static constexpr int UvChannels = 3;

    // For a `SkinnedMeshRenderer`.
    std::vector<BoneWeight> BoneWeights;  ///< One for each vertex.
    std::vector<Matrix4> BindPoses;       ///< For each bone, from the mesh's space into the bone's, at rest.

    /// Shared by all callers.
    static const std::shared_ptr<Mesh>& Of(Primitive primitive);
    void SetPrimitive(Primitive primitive);

    /// Leaves no vertices, and one submesh without triangles.
    void Clear();

    /// Takes over the vertices with their channels, and the triangles.
    void CopyGeometry(const Mesh& other);

    int VertexCount() const { return static_cast<int>(_vertices.size()); }
    const std::vector<Vector3>& Vertices() const { return _vertices; }
    void SetVertices(const std::vector<Vector3>& vertices) { Assign(_vertices, vertices); }
    const std::vector<Vector3>& Normals() const { return _normals; }
    void SetNormals(const std::vector<Vector3>& normals) { Assign(_normals, normals); }
    const std::vector<Color>& Colors() const { return _colors; }
    void SetColors(const std::vector<Color>& colors) { Assign(_colors, colors); }

    const std::vector<Vector4>& Uvs(int channel = 0) const { return _uvs.at(channel); }
    void SetUvs(int channel, const std::vector<Vector4>& uvs) { Assign(_uvs.at(channel), uvs); }
    void SetUvs(int channel, const std::vector<Vector2>& uvs);

    int SubMeshCount() const { return static_cast<int>(_subMeshes.size()); }
    /// Three vertex indices for each triangle.
    const std::vector<uint32_t>& Triangles(int subMesh = 0) const { return _subMeshes.at(subMesh); }
    /// The submesh after the last one is added.
    void SetTriangles(const std::vector<uint32_t>& indices, int subMesh = 0);

    /// Gives each vertex the mean direction of the triangles that meet there. The indices must be valid.
    void RecalculateNormals();

    /// Whether every index names a vertex. A mesh for which this fails is not drawn.
    bool IndicesAreValid() const;

private:
    ENGINE_REFLECTABLE;

    void SetBonesAtRest(const std::vector<Vector3>& positions);
    void SetFirstUvs(const std::vector<Vector2>& uvs) { SetUvs(0, uvs); }

    template <class T>
    void Assign(std::vector<T>& channel, const std::vector<T>& values) {
        channel = values;
        MarkChanged();
    }

    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::array<std::vector<Vector4>, UvChannels> _uvs;
    std::vector<std::vector<uint32_t>> _subMeshes{1};
};

}  // namespace Engine
