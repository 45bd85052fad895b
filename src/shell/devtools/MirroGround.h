#pragma once

#include "engine/gfx/Camera.h"

namespace Engine {
class RenderContext;
}

/// The size of a reflection: that of the screen over 1, 2, 4 or 8.
enum class ReflectSize : int32_t { full, half, Quater, Eighth };

/// Draws the layer "Fish3D" as the main camera sees it in a mirror, into the global texture "_ReflectRT", which a floor
/// samples at its place on the screen. It makes its camera and texture when enabled, and frees them when disabled.
class MirroGround final : public Engine::Component {
public:
    /// An object "ReflectCamera" that stands in the scene is taken over, and destroyed like one of its own.
    Engine::Ref<Engine::SceneObject> reflectGo;
    Engine::Ref<Engine::Camera> reflectCamera;

    // What the mirror does to the world: translation, Euler angles and scale.
    Engine::Vector3 T;
    Engine::Vector3 R;
    Engine::Vector3 S{1, -1, 1};

    ReflectSize ReflectionSize = ReflectSize::half;
    int32_t reSize = 2;  ///< The divisor in use.
    std::shared_ptr<Engine::RenderTexture> reflectRT;

    void CleanRendering();
    void CreateReflectResources();
    void RegisterRenderEvent();
    void UnregisterRenderEvent();
    void OnBeginCameraRendering(Engine::RenderContext& ctx, Engine::Camera& cam);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    void FindOrCreateCamera();
    void CopyMainCamera();

    bool registered = false;
};
