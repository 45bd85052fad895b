#pragma once

#include <optional>
#include <vector>

#include "engine/gfx/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace Engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

enum class CameraRenderType {
    Base,     ///< Draws on its own, and then the cameras of its stack.
    Overlay,  ///< Draws only as part of a stack, over the colours that are there and with a fresh depth buffer.
};

/// What `Camera::CopyFrom` copies.
struct CameraSettings {
    bool Orthographic = false;
    float OrthographicSize = 5;  ///< Half the height of the view, in units.
    float FieldOfView = 60;      ///< From bottom to top, in degrees.
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;
    CameraClearFlags ClearFlags = CameraClearFlags::SolidColor;
    Color BackgroundColor = Color::Black();
    LayerMask CullingMask;
    float Depth = 0;                               ///< Base cameras with a lower one draw first.
    std::shared_ptr<RenderTexture> TargetTexture;  ///< Null for the screen.
};

/// Draws the layers of its mask, looking along +Z of its transform, for as long as it is enabled.
class Camera final : public Component, public CameraSettings {
public:
    CameraRenderType RenderType = CameraRenderType::Base;
    std::vector<Ref<Camera>> Stack;  ///< Of a base camera: the overlay cameras that follow it.
    int RendererIndex = -1;          ///< Which of the pipeline's renderers draws it; -1 for the default one.

    /// The enabled ones, the longest enabled first.
    static const std::vector<Ref<Camera>>& All();
    /// The first enabled camera with the tag "MainCamera", or null.
    static Ref<Camera> Main();

    /// Takes over the settings and the pose, and forgets an aspect or a view matrix that was set.
    void CopyFrom(const Camera& other);

    Vector2Int PixelSize() const;

    /// Width over height: that of its target, until it is set.
    float Aspect() const;
    void SetAspect(float aspect) { _aspect = aspect; }

    /// Into a space where the camera looks along -Z. It follows the transform, until it is set.
    Matrix4 WorldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const Matrix4& matrix) { _worldToCamera = matrix; }
    Matrix4 ProjectionMatrix() const;

    /// A screen point is pixels from the bottom left, with the distance in front of the camera as its Z.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// From the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;

    /// The size of the view at that distance, in units.
    Vector2 ViewSizeAt(float distance) const;

private:
    void OnEnable() override;
    void OnDisable() override;

    std::optional<float> _aspect;
    std::optional<Matrix4> _worldToCamera;
};

}  // namespace Engine
