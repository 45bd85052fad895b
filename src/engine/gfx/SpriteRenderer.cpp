/*
 * Draws a sprite as a quad: `MeshFor` sets its texture, texture area and tint as the renderer's
 * own properties, and `MeshToWorld` scales and shifts the quad by the sprite's size and pivot.
 * `MeshToWorld` needs `Picture` to be set, which a mesh from `MeshFor` implies.
 */
#include "engine/gfx/SpriteRenderer.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

SpriteRenderer::SpriteRenderer() {
    static const auto& material = *new auto(std::make_shared<Material>(Shader::Find("Sprite")));
    SetSharedMaterial(material);
}

const Mesh* SpriteRenderer::MeshFor(const Camera&) {
    static const PropertyId mainTexture("_MainTex"), scaleAndOffset("_MainTex_ST"), rendererColor("_RendererColor");

    auto texture = Picture ? Picture->GetTexture() : nullptr;
    if (!texture) return nullptr;
    const Rect uv = Picture->OuterUv();
    OwnProperties().SetTexture(mainTexture, std::move(texture));
    OwnProperties().SetVector(scaleAndOffset, {uv.Size(), uv.Min()});
    OwnProperties().SetColor(rendererColor, Tint);
    return Mesh::Of(Primitive::Quad).get();
}

Matrix4 SpriteRenderer::MeshToWorld() const {
    const Vector2 size = Picture->TextureRect().Size();
    // The pivot refers to the untrimmed size. An area of 60 x 40 with padding (2, 3, 4, 5) and
    // pivot (0.5, 0.5) gives (2, 3) + (30, 20) - (33, 24) = (-1, -1).
    const Vector2 centre = Vector2(Picture->Padding) + size / 2.0f - Picture->Pivot * Picture->Size();
    // The sign applies to both centre and size, so a flip mirrors the sprite about its pivot.
    const Vector2 toUnits = Vector2(FlipX ? -1 : 1, FlipY ? -1 : 1) / Picture->PixelsPerUnit;
    return Renderer::MeshToWorld() * Trs({centre * toUnits, 0}, {}, {size * toUnits, 1});
}

ENGINE_REFLECT(SpriteRenderer) {
    type.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::Picture)
        .Field("color", &SpriteRenderer::Tint)
        .Field("flipX", &SpriteRenderer::FlipX)
        .Field("flipY", &SpriteRenderer::FlipY);
}

}  // namespace Engine
