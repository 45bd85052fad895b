#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/gfx/Drawable.h"
#include "engine/scene/Component.h"

namespace Engine {

using MaterialList = std::vector<std::shared_ptr<Material>>;

/// Shows a mesh to the cameras that see its object's layer, each submesh with the material of its slot.
/// Materials beyond the last submesh draw that one again.
class Renderer : public Component, public Drawable {
public:
    int SortingOrder = 0;

    /// Its place in `Lightmaps()`, or -1. Shaders get that colour lightmap as "_Lightmap", or else white, and the scale
    /// and offset of its coordinates as "_LightmapST".
    int LightmapIndex = -1;
    Vector4 LightmapScaleOffset;

    /// The materials as they are, which other renderers may use too. Entries may be null.
    const MaterialList& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(MaterialList materials) { _materials = std::move(materials); }
    /// Of the first slot; null without one.
    std::shared_ptr<Material> SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// The materials, each first replaced by a copy of this renderer's own unless it is one already.
    const MaterialList& Materials();
    /// The same for the first slot alone.
    std::shared_ptr<Material> GetMaterial();

    /// Values that hold over the materials of all slots.
    MaterialPropertyBlock& PropertyBlock() { return _block; }
    /// Values that hold over those, for one slot.
    MaterialPropertyBlock& PropertyBlock(int slot) { return _slotBlocks[slot]; }

    /// How one slot is drawn for a camera; nothing without a mesh or a material.
    /// A `replacement` takes the place of the slot's material.
    std::optional<DrawCall> DrawOf(const Camera& camera, int slot, const Material* replacement = nullptr);

protected:
    void OnEnable() override { SetListed(true); }
    void OnDisable() override { SetListed(false); }

    /// The mesh as it is now, or null.
    virtual const Mesh* MeshFor(const Camera& camera) = 0;
    virtual Matrix4 MeshToWorld() const;

    /// What the kind of renderer itself tells its shaders; the property blocks hold over it.
    PropertySheet& OwnProperties() { return _ownProperties; }

private:
    void AddDraws(const Camera* camera, std::vector<DrawCall>& draws) override;
    std::optional<DrawCall> DrawOf(const Mesh* mesh, int slot, const Material* material);
    void PassOnLightmap();
    void MakeOwn(std::shared_ptr<Material>& material);

    MaterialList _materials;
    std::vector<Ref<Material>> _copies;
    MaterialPropertyBlock _block;
    std::map<int, MaterialPropertyBlock> _slotBlocks;
    PropertySheet _ownProperties;
};

class MeshRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> SharedMesh;

private:
    const Mesh* MeshFor(const Camera&) override { return SharedMesh.get(); }
};

}  // namespace Engine
