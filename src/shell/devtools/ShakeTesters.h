#pragma once

#include "engine/gfx/Camera.h"
#include "engine/kit/Tween.h"
#include "shell/action/GAction.h"

/// Plays the two built-in shakes on its own object, on the keys A and B, and lets the fish and the room follow.
/// It steps the action manager; the pulse of the field of view needs someone else to advance the tween module.
class ShakeTest final : public Engine::Component {
public:
    bool Is3DScene = false;
    float ScenePosMultiple = 1;        ///< How far the 3D camera moves, against the shake.
    float SceneScaleMultiple = 1.07f;  ///< By which the field of view narrows.

    // Found by name at start. If one is missing, that is an error, and the tester does nothing.
    Engine::Ref<Engine::SceneObject> SceneRoot3D, SceneRoot2D, SceneRoot3DCameraObj, SceneRoot2DCameraObj;
    Engine::Ref<Engine::Camera> SceneCamera3D, SceneCamera2D;
    Engine::Ref<Engine::SceneObject> FishRoot, Scene2DModel, Scene3DModel;

private:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void FindSceneObjects();
    bool HasSceneObjects() const;
    void CreateShake1();
    void CreateShake2();
    void RunShake(const std::vector<Engine::Vector2>& curve, const std::vector<Fish::GAction::Ptr>& scaling);
    void EndShake();
    void Follow() const;
    static Engine::TweenSequence Create3dSceneScaleShakeCurve1(Engine::Camera& camera, float fov, float scaleMultiple);
    static Engine::TweenSequence Create3dSceneScaleShakeCurve2(Engine::Camera& camera, float fov, float scaleMultiple);

    Engine::Vector3 _sceneCamera3DRootPos, _sceneCamera2DRootPos;
    float _sceneCamera3DFieldOfView = 0;
    Engine::Vector3 _offset1, _offset2, _offset3;  ///< From the fish, the 2D model and the 3D camera to this object.
    bool _isInShake = false;
};

/// On the key A, runs one shake as actions on `obj1` and as a tween on `obj2`, and logs both positions every frame.
/// It slows game time to a tenth, and steps the action manager; someone else must advance the tween module.
class TestShake final : public Engine::Component {
public:
    Engine::Ref<Engine::SceneObject> obj1, obj2;

private:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    void CreateCube1Curve1();
    void CreateCube2Curve1();

    bool _inLog = false;
};
