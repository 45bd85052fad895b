#pragma once

#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"

/// Shows the child "maskScene" of the scene camera, from its start until it is destroyed.
class ScanLightMaskControl final : public Engine::Component {
public:
    static constexpr const char* CameraSceneTagName = "CameraScene";

private:
    void Start() override;
    void OnDestroy() override;

    Engine::Ref<Engine::SceneObject> _mask;
};

/// Tells the material of the mesh renderer beside it where a target is on the screen, and the camera's aspect.
/// The target's position is taken as a direction, so the place is right for a camera at the origin.
class ScreenPointCalculate final : public Engine::Component {
public:
    static constexpr const char* ShaderName = "_LightProScreenPos";
    static constexpr const char* AspectName = "_CameraAspect";
    // The tags by which a target or a camera that is not set is looked for.
    static constexpr const char* ScanLightName = "ScanLightTarget";
    static constexpr const char* CameraFishName = "CameraFish";

    Engine::Ref<Engine::Camera> _cam;
    Engine::Ref<Engine::Transform> _targetPos;

private:
    void Start() override { TakeView(); }
    void Update() override;
    void LateUpdate() override;
    void TakeView();

    Engine::Ref<Engine::MeshRenderer> _dataReceiver;
    Engine::Matrix4 _MVPMatrix;
    bool _enabled = false;
};
