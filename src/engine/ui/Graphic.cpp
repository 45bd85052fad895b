/*
 * Gives a canvas the mesh, texture and material of a plain coloured quad, through hooks that
 * subclasses can replace. CurrentMesh refills the mesh through OnPopulateMesh when it is dirty,
 * stale or built for another rectangle, and counts each refill so that a caller can spot one.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"

namespace Engine {

std::shared_ptr<Texture> Graphic::MainTexture() const {
    static const PropertyId mainTexture("_MainTex");
    const auto texture = GetMaterial()->GetTexture(mainTexture);
    return texture ? texture : Texture2D::White();
}

const std::shared_ptr<Material>& Graphic::DefaultMaterial() const {
    // One instance is shared by graphics without a material of their own, which lets neighbours
    // share a draw call; it is never freed.
    static const auto& material = *new auto(std::make_shared<Material>(Shader::Find("UI/Default")));
    static const auto& alphaSplit = *new auto(std::make_shared<Material>(Shader::Find("UI/AlphaSplit")));
    return AlphaTexture() ? alphaSplit : material;
}

Ref<Canvas> Graphic::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

RectTransform& Graphic::RectOf(const Component& component) {
    if (auto* rect = dynamic_cast<RectTransform*>(&component.GetTransform())) return *rect;
    throw InvalidOperationError(
        fmt::format("The UI element \"{}\" has no rectangle; give it a \"rect\"", component.Owner().Name()));
}

const MeshBuilder& Graphic::CurrentMesh() {
    const Rect rect = GetRectTransform().LocalRect();
    // By their bits, so that a size that is not a number does not count as a change in every frame.
    if (_isDirty || std::memcmp(&rect, &_builtFor, sizeof rect) != 0 || IsStale()) {
        // Cleared before the filling, so that a mark set during it still counts for the next call.
        _isDirty = false;
        _builtFor = rect;
        ++_rebuildCount;
        _mesh.Clear();
        OnPopulateMesh(_mesh);
    }
    return _mesh;
}

void Graphic::OnPopulateMesh(MeshBuilder& builder) {
    builder.AddQuad(GetRectTransform().LocalRect(), _color);
}

ENGINE_REFLECT(Graphic) {
    type.Base<Component>()
        .Field("raycastTarget", &Graphic::RaycastTarget)
        .Property("color", &Graphic::GetColor, &Graphic::SetColor)
        .Property("material", &Graphic::GetMaterial, &Graphic::SetMaterial);
}

}  // namespace Engine
