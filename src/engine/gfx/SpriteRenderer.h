#pragma once

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Sprite.h"

namespace Engine {

/// Shows a sprite in the XY plane, with its pivot at the object's position. Its material gets the texture as
/// "_MainTex", the sprite's part of that as "_MainTex_ST", and the colour as "_RendererColor".
class SpriteRenderer final : public Renderer {
public:
    /// With the shared material of the shader "Sprite".
    SpriteRenderer();

    std::shared_ptr<Sprite> Picture;
    Color Tint = Color::White();
    bool FlipX = false;
    bool FlipY = false;

private:
    const Mesh* MeshFor(const Camera& camera) override;
    Matrix4 MeshToWorld() const override;
};

}  // namespace Engine
