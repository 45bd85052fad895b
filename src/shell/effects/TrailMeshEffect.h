#pragma once

#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/math/Gradient.h"

/// One after-image: a pose, and a material of its own to fade it with.
struct TrailMesh {
    std::shared_ptr<Engine::Mesh> _Mesh;
    std::shared_ptr<Engine::Material> _Material;
    Engine::Matrix4 _InitialMatrix;  ///< Into the world, at the snapshot.
    double _StartTime = 0;           ///< Real time.
    float _TrailFadeTime = 0;
    Engine::Color _OriginalColor;
    Engine::Vector3 _Velocity;  ///< In the world.
};

/// Leaves fading after-images behind skinned meshes. Snapshots are taken in game time, and fade in real time.
class TrailMeshEffect final : public Engine::Component {
public:
    float _Duration = 5;     ///< Seconds after enabling during which snapshots are taken.
    float m_Duration = 5;    ///< What is left of those.
    bool isUpdate = true;    ///< Whether snapshots are still being taken.
    float fade = 1;          ///< Templates set it; it has no effect.
    float _FadeTime = 0.2f;  ///< Seconds that an after-image lasts.
    int MaxCount = 5;        ///< Snapshots within that time.
    float _Time = 0;         ///< Seconds since the last snapshot.
    /// Tinted through the first that it has of "_MainColor", "_BaseColor", "_Color" and "_TintColor".
    std::shared_ptr<Engine::Material> _EffectMat;
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> _SkinnedMeshRendererList;
    Engine::Gradient _ColorOverLifetime;  ///< Without keys, it is set to fade out.
    Engine::Vector3 _InitialVelocity;     ///< Of the after-images, in units a second.
    bool _UseLocalDirection = false;      ///< Whether that is along its own axes.

private:
    void OnEnable() override;
    void OnDisable() override { ClearMemory(); }
    void Update() override;

    bool IsSetUp() const { return !_SkinnedMeshRendererList.empty() && _FadeTime > 0; }
    void CreateAfterImage();
    void UpdateAfterImage();
    void ClearMemory();

    std::optional<std::vector<TrailMesh>> _tailMeshList;  ///< None until it has been enabled while set up.
};
