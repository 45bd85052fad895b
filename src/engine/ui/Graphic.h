#pragma once

#include <memory>

#include "engine/gfx/Material.h"
#include "engine/gfx/Texture.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/MeshBuilder.h"

namespace Engine {

class Canvas;

/// Something that a canvas draws in the rectangle of its object: a plain quad, unless a subclass fills the mesh.
/// The mesh is filled again only when it is dirty or the rectangle has changed. The canvas looks at the material and
/// the texture every frame.
class Graphic : public Component {
public:
    bool RaycastTarget = true;  ///< Whether its rectangle takes pointer events.

    Color GetColor() const { return _color; }
    void SetColor(Color color) { Change(_color, color); }

    /// Multiplies the colour without touching the mesh; controls show their state with it.
    Color StateTint = Color::White();

    /// The one that was set, or else the default one.
    std::shared_ptr<Material> GetMaterial() const { return _material ? _material : DefaultMaterial(); }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    /// What the material gets as "_MainTex": here its own, or else white.
    virtual std::shared_ptr<Texture> MainTexture() const;
    /// What it gets as "_AlphaTex", where the main texture has no opacity of its own; else null.
    virtual std::shared_ptr<Texture> AlphaTexture() const { return nullptr; }

    /// The nearest canvas at or above its object, or null.
    Ref<Canvas> GetCanvas() const;
    /// On an object without a rectangle: an `InvalidOperationError`.
    RectTransform& GetRectTransform() const { return RectOf(*this); }

    void SetVerticesDirty() { _isDirty = true; }
    /// Filled first, if that is due.
    const MeshBuilder& CurrentMesh();
    /// As it was last filled.
    const MeshBuilder& BuiltMesh() const { return _mesh; }
    /// How often the mesh has been filled.
    int64_t RebuildCount() const { return _rebuildCount; }

    /// Whether the canvas should put its origin on a whole pixel.
    virtual bool SnapsToPixels() const { return false; }

    /// The rectangle of a UI component's object; an `InvalidOperationError` when it has none.
    static RectTransform& RectOf(const Component& component);

protected:
    /// The builder is empty.
    virtual void OnPopulateMesh(MeshBuilder& builder);
    /// Whether something other than its properties and its rectangle calls for a new mesh.
    virtual bool IsStale() const { return false; }
    virtual const std::shared_ptr<Material>& DefaultMaterial() const;

    /// For setters: stores the value, and marks the mesh if that is a change.
    template <class T>
    void Change(T& field, T value) {
        if (field != value) SetVerticesDirty();
        field = std::move(value);
    }

private:
    Color _color = Color::White();
    std::shared_ptr<Material> _material;
    MeshBuilder _mesh;
    Rect _builtFor;
    bool _isDirty = true;
    int64_t _rebuildCount = 0;
};

}  // namespace Engine
