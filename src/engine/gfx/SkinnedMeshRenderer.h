#pragma once

#include "engine/gfx/Renderer.h"

namespace Engine {

/// Shows a mesh whose vertices follow bones, by the mesh's bone weights and bind poses. They are moved on the CPU.
/// A bone that is missing leaves its share of a vertex where it is.
class SkinnedMeshRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> SharedMesh;
    std::vector<Ref<Transform>> Bones;

    /// Makes `snapshot` the mesh in its current pose, in the space of this object.
    void BakeMesh(Mesh& snapshot) const;

private:
    const Mesh* MeshFor(const Camera& camera) override;

    Mesh _posed;
};

}  // namespace Engine
