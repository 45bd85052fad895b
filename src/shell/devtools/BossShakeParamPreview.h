#pragma once

#include "engine/anim/PlayableDirector.h"
#include "engine/gfx/Camera.h"

class EventMaker;

/// Shakes the boss camera at every marker "eventShake" of a boss's timeline. It advances the tween module.
/// What the scene lacks is one error at start, and then nothing shakes.
class BossShakeParamPreview final : public Engine::Component {
public:
    /// A marker's parameter: these fields in order, parted by "|". The last may be left out.
    struct ShakeEventParam {
        float Duration = 0;     ///< Seconds.
        float Strength = 0;     ///< Of the rig, which is the boss camera's parent.
        int32_t Frequency = 0;  ///< Vibrations in all.
        float Damping = 0;
        float EffectStrength = 0.01f;  ///< Of each active child of the boss camera.
    };

    Engine::Ref<Engine::SceneObject> Boss;   ///< Carries the director.
    Engine::Ref<Engine::Camera> BossCamera;  ///< Becomes the first overlay of "room_camera_3dscene".

private:
    void Start() override;
    void Update() override;

    void CollectMarkers();
    void CreateShake(const std::string& shakeParam) const;
    static std::optional<ShakeEventParam> ParseShakeParam(const std::string& paramStr);
    void ShakeBossCamera(const ShakeEventParam& param) const;

    Engine::Ref<Engine::PlayableDirector> _director;
    double _preTime = 0;
    std::vector<std::shared_ptr<EventMaker>> _shakeMakers;
};
