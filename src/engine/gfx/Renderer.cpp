/*
 * Turns a renderer into draw calls, one for each slot that has a material, provided that MeshFor
 * gives a mesh. AddDraws asks for the mesh once for a camera and shares it between the slots. The
 * calls point to the mesh, the material and the property blocks instead of copying them, so they
 * hold only while these live, and until MeshFor refills the mesh for another camera.
 */
#include "engine/gfx/Renderer.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace Engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) _materials.emplace_back();
    _materials.front() = std::move(material);
}

const MaterialList& Renderer::Materials() {
    for (auto& material : _materials) {
        // A material that sits in two slots is cloned twice, as each slot is handled by itself.
        MakeOwn(material);
    }
    return _materials;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (!_materials.empty()) MakeOwn(_materials.front());
    return SharedMaterial();
}

void Renderer::MakeOwn(std::shared_ptr<Material>& material) {
    // `_copies` remembers what was cloned here, so a second call keeps the copy and the changes
    // made to it.
    if (!material || std::ranges::count(_copies, material.get(), &Ref<Material>::Get) > 0) return;
    material = material->Clone();
    // Drops entries that no longer refer to a material, so the list does not grow with each
    // replacement.
    std::erase_if(_copies, [](const auto& copy) { return !copy; });
    _copies.emplace_back(material.get());
}

Matrix4 Renderer::MeshToWorld() const {
    return GetTransform().LocalToWorld();
}

std::optional<DrawCall> Renderer::DrawOf(const Camera& camera, int slot, const Material* replacement) {
    return DrawOf(MeshFor(camera), slot, replacement ? replacement : _materials.at(slot).get());
}

std::optional<DrawCall> Renderer::DrawOf(const Mesh* mesh, int slot, const Material* material) {
    if (!mesh || !material) return std::nullopt;
    PassOnLightmap();
    const auto slotBlock = _slotBlocks.find(slot);
    // The overrides run from the strongest to the weakest. With two submeshes, slot 3 draws
    // submesh min(3, 1) = 1.
    return DrawCall{
        .Geometry = mesh,
        .SubMesh = std::min(slot, mesh->SubMeshCount() - 1),
        .ObjectToWorld = MeshToWorld(),
        .Look = material,
        .Overrides = {slotBlock == _slotBlocks.end() ? nullptr : &slotBlock->second, &_block, &_ownProperties},
        .Queue = material->RenderQueue(),
        .SortingOrder = SortingOrder,
    };
}

void Renderer::PassOnLightmap() {
    static const PropertyId lightmap("_Lightmap"), scaleAndOffset("_LightmapST");
    // An index past the end counts as unmapped, just like -1.
    const bool isMapped = LightmapIndex >= 0 && LightmapIndex < std::ssize(Lightmaps());
    _ownProperties.SetTexture(lightmap, isMapped ? Lightmaps()[LightmapIndex].LightmapColor : Texture2D::White());
    _ownProperties.SetVector(scaleAndOffset, LightmapScaleOffset);
}

void Renderer::AddDraws(const Camera* camera, std::vector<DrawCall>& draws) {
    if (!camera || !camera->CullingMask.Contains(Owner().Layer())) return;
    const Mesh* mesh = MeshFor(*camera);
    for (int slot = 0; slot < std::ssize(_materials); ++slot) {
        if (const auto draw = DrawOf(mesh, slot, _materials[slot].get())) draws.push_back(*draw);
    }
}

ENGINE_REFLECT(Renderer) {
    type.Base<Component>()
        .Field("sortingOrder", &Renderer::SortingOrder)
        .Property("material", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)
        .Property("materials", &Renderer::SharedMaterials, &Renderer::SetSharedMaterials);
}

ENGINE_REFLECT(MeshRenderer) {
    type.Base<Renderer>().Field("mesh", &MeshRenderer::SharedMesh);
}

}  // namespace Engine
