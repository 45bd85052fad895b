#pragma once

#include "engine/gfx/Camera.h"
#include "engine/gfx/Mesh.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/scene/Transform.h"

/// Builds a ribbon behind its moving object, or between two moving points, for the mesh renderer beside it.
/// Times are seconds and lengths world units. "Along the trail" runs from 0 at the oldest end to 1 at the newest.
///
/// Shaders get (along the trail, 1 or 0 for the side) in the first texture channel, and the dissolve value as Z of the
/// second. The buffers only grow, so a steady trail allocates nothing.
class TwoPointTrailKpl final : public Engine::Component {
public:
    enum class TrailMode { Billboard_CameraFacing, TwoPoint_WeaponLight };
    enum class CustomDataMode { GlobalLifetime, TrailLength, SegmentLifetime };

    static constexpr float Epsilon = 0.00001f;
    /// A trail that would need more points is not drawn.
    static constexpr int MaxPoints = 1 << 18;

    TrailMode mode = TrailMode::Billboard_CameraFacing;
    float trailWidth = 1;                         ///< Of a ribbon that faces the camera.
    Engine::Ref<Engine::Camera> billboardCamera;  ///< The main camera, unless set.
    float globalDuration = 3;                     ///< How long it records, and the period of the global timeline.
    bool loop = false;                            ///< Records without end.
    Engine::Ref<Engine::Transform> pointStart;
    Engine::Ref<Engine::Transform> pointEnd;
    float trailLifetime = 0.5f;
    float minVertexDistance = 0.1f;  ///< A shorter move in a frame only carries the newest section along.
    float maxFrameCenterDelta = 12;  ///< A longer move in a frame restarts the trail; 0 for never.
    float maxControlEdgeLength = 5;  ///< The trail is cut between sections further apart; 0 for never.
    float adaptiveSegmentLength = 0.05f;
    int positionSmoothingIterations = 0;
    int directionSmoothingIterations = 5;
    Engine::Gradient trailColor;                   ///< Along the trail.
    Engine::Gradient colorOverLifetime;            ///< Without keys, it is set to fade out.
    Engine::AnimationCurve widthCurve = Rising();  ///< Along the trail.
    CustomDataMode customDataDriveMode = CustomDataMode::GlobalLifetime;
    Engine::AnimationCurve dissolveAmountCurve = Rising();

    float EffectiveTrailLifetime() const { return std::max(Epsilon, trailLifetime); }

    /// Drops the trail, and records anew from now.
    void ResetGlobalTimeline();

private:
    /// In the world. The two points count only in their mode.
    struct TrailSection {
        Engine::Vector3 center, p1, p2;
        double creationTime = 0;
    };

    static Engine::AnimationCurve Rising() { return Engine::AnimationCurve::EaseInOut(0, 0, 1, 1); }

    void OnEnable() override;
    void OnDisable() override { DropTrail(); }
    void Update() override { UpdateSections(); }
    void LateUpdate() override { GenerateMesh(); }

    bool HasTwoPoints() const { return mode == TrailMode::TwoPoint_WeaponLight; }
    void EnsureDefaults();
    void DropTrail();

    void UpdateSections();
    /// Nothing while a point is missing or not finite.
    std::optional<TrailSection> CurrentSection() const;
    void SanitizeLongControlEdges();

    void GenerateMesh();
    /// False when there would be too many points.
    bool Subdivide();
    void SmoothPositions();
    void FindDirections();
    void SmoothDirections();
    Engine::Ref<Engine::Camera> ResolveBillboardCamera() const;
    float GlobalProgress() const;
    void FillBuffers();

    std::shared_ptr<Engine::Mesh> _trailMesh = std::make_shared<Engine::Mesh>();
    std::vector<TrailSection> _controlPoints;  ///< Oldest first.
    std::vector<TrailSection> _smoothPoints;
    std::vector<Engine::Vector3> _expandDirs, _tempDirs;
    std::vector<Engine::Vector3> _vertices;
    std::vector<Engine::Vector4> _uv0s, _uv1s;
    std::vector<Engine::Vector2> _uv2s;
    std::vector<Engine::Color> _colors;
    std::vector<uint32_t> _triangles;
    double _enableTime = 0;
    std::optional<Engine::Vector3> _prevFrameCenter;
};
