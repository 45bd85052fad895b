/*
 * Poses a mesh on the CPU. Each bone yields a matrix that carries a vertex from its rest place to
 * its posed one, and each vertex moves by the weighted mix of its bones' matrices. `MeshFor` bakes
 * anew at each call when there are bones, and otherwise hands out the shared mesh untouched.
 */
#include "engine/gfx/SkinnedMeshRenderer.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

Matrix4 Blend(const BoneWeight& weight, const std::vector<Matrix4>& moves) {
    Matrix4 blend(0);
    // An index past `moves` counts as the identity: weight 0.75 on a shift of (4, 0, 0) and 0.25
    // on such a bone shift the vertex by (3, 0, 0).
    for (size_t i = 0; i < weight.Bones.size(); ++i) {
        blend += (weight.Bones[i] < moves.size() ? moves[weight.Bones[i]] : Matrix4(1)) * weight.Weights[i];
    }
    return blend;
}

}  // namespace

void SkinnedMeshRenderer::BakeMesh(Mesh& snapshot) const {
    if (!SharedMesh) return snapshot.Clear();
    const Mesh& rest = *SharedMesh;

    std::vector<Matrix4> moves(std::min(Bones.size(), rest.BindPoses.size()), Matrix4(1));
    for (size_t bone = 0; bone < moves.size(); ++bone) {
        // From right to left: mesh space at rest, bone space, world, this object's space.
        if (Bones[bone])
            moves[bone] = GetTransform().WorldToLocal() * Bones[bone]->LocalToWorld() * rest.BindPoses[bone];
    }

    auto vertices = rest.Vertices(), normals = rest.Normals();
    for (size_t i = 0; i < std::min(vertices.size(), rest.BoneWeights.size()); ++i) {
        const Matrix4 move = Blend(rest.BoneWeights[i], moves);
        vertices[i] = MultiplyPoint(move, vertices[i]);
        if (i < normals.size()) normals[i] = Normalized(MultiplyVector(move, normals[i]));
    }
    // Copied first, so that the posed vertices and normals then replace those at rest.
    snapshot.CopyGeometry(rest);
    snapshot.SetVertices(vertices);
    snapshot.SetNormals(normals);
}

const Mesh* SkinnedMeshRenderer::MeshFor(const Camera&) {
    if (Bones.empty()) return SharedMesh.get();
    BakeMesh(_posed);
    return &_posed;
}

ENGINE_REFLECT(SkinnedMeshRenderer) {
    type.Base<Renderer>().Field("mesh", &SkinnedMeshRenderer::SharedMesh).Field("bones", &SkinnedMeshRenderer::Bones);
}

}  // namespace Engine
