/*
 * Holds geometry as separate channels of vertices plus lists of indices, and generates the
 * primitive shapes. Surface lays a shape out by mapping a grid of texture coordinates to positions
 * and normals, and SetPrimitive hands the result to the ordinary setters. Methods that change the
 * geometry report it through MarkChanged. Indices are stored unchecked; IndicesAreValid is the
 * separate test for them.
 */
#include "engine/gfx/Mesh.h"

#include <numbers>

#include "engine/reflect/Reflect.h"

namespace Engine {

namespace {

/// Builds shapes from grids of cells.
struct Surface {
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> triangles;

    /// `place` gives the position and the normal at a texture coordinate.
    void AddGrid(uint32_t columns, uint32_t rows, const std::function<std::pair<Vector3, Vector3>(Vector2)>& place) {
        for (uint32_t row = 0; row <= rows; ++row) {
            for (uint32_t column = 0; column <= columns; ++column) {
                const auto here = static_cast<uint32_t>(vertices.size());
                // The vertex one row on in the same column. It is added by a later step, so
                // indices run ahead of the vertices. A grid of 1 by 1 has vertices 0 and 1 in its
                // first row, 2 and 3 in its second, and gives 0, 2, 3 and 3, 1, 0.
                const uint32_t above = here + columns + 1;
                if (row < rows && column < columns) {
                    triangles.insert(triangles.end(), {here, above, above + 1, above + 1, here + 1, here});
                }
                const auto [position, normal] = place(uvs.emplace_back(Vector2(column, row) / Vector2(columns, rows)));
                vertices.push_back(position);
                normals.push_back(normal);
            }
        }
    }

    /// A square that faces -Z from `distance` before it is turned.
    void AddFace(Vector3 degrees, float distance) {
        const Quaternion turn = FromEuler(degrees);
        AddGrid(1, 1,
                [&](Vector2 uv) { return std::pair(turn * Vector3(uv - 0.5f, -distance), turn * -Axis::Forward); });
    }

    void AddCube() {
        // Each face has four vertices of its own, 24 in all, because a corner needs a different
        // normal for each of the three faces that meet there.
        for (const Vector3 degrees : {Vector3(), {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {270, 0, 0}}) {
            AddFace(degrees, 0.5f);
        }
    }

    void AddSphere() {
        AddGrid(32, 16, [](Vector2 uv) {
            // The centre of the texture gives two angles of 0 and so the normal (0, 0, -1). The
            // first and last columns share their positions but have u 0 and 1, which lets the
            // texture close around the sphere.
            const Vector2 angle = (uv - 0.5f) * Vector2(2, 1) * std::numbers::pi_v<float>;
            const float ring = std::cos(angle.y);
            const Vector3 normal(std::sin(angle.x) * ring, std::sin(angle.y), -std::cos(angle.x) * ring);
            return std::pair(normal / 2.0f, normal);
        });
    }
};

}  // namespace

const std::shared_ptr<Mesh>& Mesh::Of(Primitive primitive) {
    // Never freed, so the meshes can still be used while other static objects are destroyed at
    // exit.
    static auto& meshes = *new std::map<Primitive, std::shared_ptr<Mesh>>;
    auto& mesh = meshes[primitive];
    if (!mesh) (mesh = std::make_shared<Mesh>())->SetPrimitive(primitive);
    return mesh;
}

void Mesh::SetPrimitive(Primitive primitive) {
    Surface surface;
    if (primitive == Primitive::Quad) surface.AddFace({}, 0);
    if (primitive == Primitive::Cube) surface.AddCube();
    if (primitive == Primitive::Sphere) surface.AddSphere();

    // Also drops colours and further submeshes, which the setters below would leave in place.
    Clear();
    SetVertices(surface.vertices);
    SetNormals(surface.normals);
    SetUvs(0, surface.uvs);
    SetTriangles(surface.triangles);
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    for (auto& channel : _uvs) {
        channel.clear();
    }
    _subMeshes.resize(1);
    _subMeshes.front().clear();
    MarkChanged();
}

// Bone weights and bind poses stay as they are.
void Mesh::CopyGeometry(const Mesh& other) {
    _vertices = other._vertices;
    _normals = other._normals;
    _colors = other._colors;
    _uvs = other._uvs;
    _subMeshes = other._subMeshes;
    MarkChanged();
}

void Mesh::SetBonesAtRest(const std::vector<Vector3>& positions) {
    BindPoses.clear();
    for (const Vector3 position : positions) {
        // Bones at rest are taken as unturned and unscaled: for one at (0, 2, 0), the vertex (0,
        // 3, 0) becomes (0, 1, 0).
        BindPoses.push_back(Trs(-position, {}, Vector3(1)));
    }
}

void Mesh::SetUvs(int channel, const std::vector<Vector2>& uvs) {
    auto& stored = _uvs.at(channel);
    stored.resize(uvs.size());
    std::ranges::transform(uvs, stored.begin(), [](Vector2 uv) { return Vector4(uv, 0, 0); });
    MarkChanged();
}

void Mesh::SetTriangles(const std::vector<uint32_t>& indices, int subMesh) {
    // With one submesh, index 1 adds a second, while 2 or a negative index makes `at` throw.
    if (subMesh == SubMeshCount()) _subMeshes.emplace_back();
    Assign(_subMeshes.at(subMesh), indices);
}

void Mesh::RecalculateNormals() {
    _normals.assign(_vertices.size(), {});
    for (const auto& indices : _subMeshes) {
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vector3 first = _vertices.at(indices[i]);
            // Kept at its full length, twice the triangle's area, so large triangles count for
            // more. The corners (0, 0, 0), (0, 1, 0) and (1, 0, 0) give (0, 0, -1).
            const Vector3 face = glm::cross(_vertices.at(indices[i + 1]) - first, _vertices.at(indices[i + 2]) - first);
            for (size_t corner = i; corner < i + 3; ++corner) {
                _normals[indices[corner]] += face;
            }
        }
    }
    for (Vector3& normal : _normals) {
        // A vertex without triangles, or whose triangles cancel out, has length 0 and would become
        // NaN; it gets a zero normal instead.
        const Vector3 unit = glm::normalize(normal);
        normal = IsFinite(unit) ? unit : Vector3();
    }
    MarkChanged();
}

bool Mesh::IndicesAreValid() const {
    return std::ranges::all_of(_subMeshes, [&](const auto& indices) {
        return std::ranges::all_of(indices, [&](uint32_t index) { return index < _vertices.size(); });
    });
}

ENGINE_REFLECT(Primitive) {
    type.EnumeratorsInOrder({"Quad", "Cube", "Sphere"});
}

ENGINE_REFLECT(BoneWeight) {
    type.Field("bones", &BoneWeight::Bones).Field("weights", &BoneWeight::Weights);
}

ENGINE_REFLECT(Mesh) {
    type.Base<Asset>()
        .Property("primitive", nullptr, &Mesh::SetPrimitive)
        .Property("vertices", &Mesh::Vertices, &Mesh::SetVertices)
        .Property("normals", &Mesh::Normals, &Mesh::SetNormals)
        .Property("colors", &Mesh::Colors, &Mesh::SetColors)
        .Property("uvs", nullptr, &Mesh::SetFirstUvs)
        .Field("boneWeights", &Mesh::BoneWeights)
        .Property("bonesAtRest", nullptr, &Mesh::SetBonesAtRest)
        .PrivateField("subMeshes", &Mesh::_subMeshes);
}

}  // namespace Engine
