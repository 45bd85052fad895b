/*
 * Builds a minimal scene of a camera and coloured quads for pixel tests.
 */
#include "support/Stage.h"

#include "support/Scenes.h"

namespace Support {

using namespace Engine;

Ref<Camera> AddCamera() {
    const auto camera = Spawn<Camera>("camera");
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->Orthographic = true;
    // Half the visible height: 2 shows 4 units.
    camera->OrthographicSize = 2;
    return camera;
}

Ref<MeshRenderer> AddQuad(Vector3 position, Color color, const std::string& shader) {
    const auto quad = Spawn<MeshRenderer>();
    quad->GetTransform().SetPosition(position);
    quad->SharedMesh = Mesh::Of(Primitive::Quad);
    // A new material for each quad, so that the colour set below reaches no other.
    quad->SetSharedMaterial(std::make_shared<Material>(Shader::Find(shader)));
    quad->SharedMaterial()->SetColor("_Color", color);
    return quad;
}

}  // namespace Support
