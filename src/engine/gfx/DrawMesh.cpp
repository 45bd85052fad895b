/*
 * Collects the meshes that code asks to draw during a frame and hands them to the pipeline as draw
 * calls. One listed `Drawable` serves all callers: `DrawMesh` adds entries, each camera reads
 * them, and they stay until the next frame's input phase.
 */
#include "engine/gfx/DrawMesh.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/Drawable.h"
#include "engine/scene/Frame.h"

namespace Engine {

namespace {

class MeshesOfTheFrame final : public Drawable {
public:
    struct Entry {
        Ref<const Mesh> mesh;
        Matrix4 objectToWorld;
        Ref<const Material> material;
        int layer;
        int subMesh;
    };

    MeshesOfTheFrame() {
        // The hook keeps `this`, which holds because the only instance is never destroyed.
        Frame::Hook(FramePhase::Input).Add([this] { _entries.clear(); });
        SetListed(true);
    }

    void Add(Entry entry) { _entries.push_back(std::move(entry)); }

private:
    void AddDraws(const Camera* camera, std::vector<DrawCall>& draws) override {
        for (const auto& [mesh, objectToWorld, material, layer, subMesh] : _entries) {
            // A null camera asks for overlays in pixels, and these meshes have none to offer.
            if (!camera || !camera->CullingMask.Contains(layer) || !mesh || !material) continue;
            draws.push_back({
                .Geometry = mesh.Get(),
                .SubMesh = std::clamp(subMesh, 0, mesh->SubMeshCount() - 1),
                .ObjectToWorld = objectToWorld,
                .Look = material.Get(),
                .Queue = material->RenderQueue(),
            });
        }
    }

    std::vector<Entry> _entries;
};

}  // namespace

void DrawMesh(const Mesh& mesh, const Matrix4& objectToWorld, const Material& material, int layer, int subMesh) {
    static auto& meshes = *new MeshesOfTheFrame;
    meshes.Add({mesh, objectToWorld, material, layer, subMesh});
}

}  // namespace Engine
