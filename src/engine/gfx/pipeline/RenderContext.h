#pragma once

#include <memory>
#include <optional>

#include "engine/gfx/Device.h"
#include "engine/gfx/Drawable.h"

namespace Engine {

class CommandBuffer;

/// Where drawing goes.
struct RenderTarget {
    RenderTarget() = default;
    /// With its own depth buffer, if it has one.
    RenderTarget(std::shared_ptr<RenderTexture> color) : Colors(color), Depth(color ? color->Depth() : nullptr) {}
    RenderTarget(std::shared_ptr<RenderTexture> color, std::shared_ptr<RenderTexture> depth)
        : Colors(std::move(color)), Depth(std::move(depth)) {}

    std::shared_ptr<RenderTexture> Colors;
    std::shared_ptr<RenderTexture> Depth;  ///< May be null.
};

/// Draws at once, through the device, for the length of one frame. It gives shaders the built-in properties of
/// `resources/shaders/Prelude.glsl`.
class RenderContext {
public:
    explicit RenderContext(Device& device);

    /// A target without colours is an `ArgumentError`.
    void SetTarget(RenderTarget target);
    void Clear(std::optional<Color> color, bool depth) { _device.Clear(color, depth); }

    /// Draws through that camera from now on. With `invertCulling`, backs count as fronts.
    void SetCamera(const Camera& camera, bool invertCulling);
    /// Draws in pixels of the screen from now on.
    void SetScreenView();
    /// Null in the view of the screen.
    const Camera* CurrentCamera() const { return _camera; }

    /// Every enabled pass of the material.
    void Draw(const DrawCall& draw);

    /// Stretches `source` over all of `destination`, which stays the target, with the first pass of the material.
    /// That gets the source as "_MainTex"; without one the pixels are copied.
    void Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
              const Material* material = nullptr);

    void ExecuteCommandBuffer(const CommandBuffer& buffer);

private:
    void SetView(const Matrix4& worldToCamera, const Matrix4& projection);
    void DrawPass(const DrawCall& draw, int pass);
    Rect ToPixels(const Rect& area, const Matrix4& objectToWorld) const;

    Device& _device;
    RenderTarget _target;
    const Camera* _camera = nullptr;
    bool _invertCulling = false;
    Matrix4 _worldToClip;
    PropertySheet _builtIn;
};

}  // namespace Engine
