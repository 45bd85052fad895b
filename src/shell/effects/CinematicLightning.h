#pragma once

#include "engine/gfx/LineRenderer.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Transform.h"

/// Sends out jagged, branching arcs of lightning, in a stream or in one burst. Each arc is an object with a line
/// renderer: a child of this object, or while editing of a preview root. Times are seconds, lengths world units, and
/// a pair of bounds is the range of a random value.
class CinematicLightning final : public Engine::Component {
public:
    enum class EmitterShape { Point, Sphere, Box };
    enum class StrikeMode { RandomDirection, ForwardCone, TargetTransform };
    enum class SpawnMode {
        Instant,
        Grow,  ///< From the root to the tip, over the first half of its life.
    };

    static constexpr const char* LightingTempNamePrefix = "_LightingTemp_";

    EmitterShape emitterShape = EmitterShape::Point;
    float emitterRadius = 1;
    Engine::Vector3 emitterBoxSize{1, 1, 1};  ///< Along the axes of the world.

    StrikeMode strikeMode = StrikeMode::RandomDirection;
    float minStrikeDistance = 3, maxStrikeDistance = 6;
    float coneAngle = 45;                            ///< Degrees to either side.
    Engine::Ref<Engine::Transform> targetTransform;  ///< Without one, that mode strikes straight ahead.

    SpawnMode spawnMode = SpawnMode::Instant;
    bool isBurstMode = false;  ///< One burst each time it is enabled.
    int burstCount = 5;
    bool loop = true;
    float duration = 2;           ///< Of a stream that does not loop.
    float spawnInterval = 0.05f;  ///< A stream makes at most one arc in a frame.
    float minLifetime = 0.1f, maxLifetime = 0.2f;

    float minSegmentLength = 0.2f;
    std::shared_ptr<Engine::Material> lightningMaterial;
    Engine::Gradient colorAlongLength;
    Engine::Gradient colorOverLifetime;
    Engine::AnimationCurve fadeCurve = Engine::AnimationCurve::Linear(0, 1, 1, 0);  ///< Of width and opacity.
    float minWidth = 0.1f, maxWidth = 0.2f;
    float minJitterMultiplier = 0.2f, maxJitterMultiplier = 0.4f;

    bool enableBranches = true;
    float minBranchLengthRatio = 0.3f, maxBranchLengthRatio = 0.8f;
    float minBranchWidthRatio = 0.2f, maxBranchWidthRatio = 0.6f;
    int maxBranchesPerStrike = 3;
    float minBranchSegmentLength = 0.4f;
    float minBranchLifetime = 0.05f, maxBranchLifetime = 0.2f;

    bool enableWriggle = true;
    float wriggleSpeed = 15;
    float wriggleIntensity = 0.3f;
    float wriggleTiling = 1;

    /// Brings the branches' lifetimes in line with the trunk's. It runs on waking; call it after changing them.
    void OnValidate();

    std::string LightingTempObjectName() const;

    /// Splits long segments at a displaced middle, in up to eight passes. `amount` is a share of a segment's length.
    /// A pass skips the segment after one that it leaves whole.
    static void Fractalize(std::vector<Engine::Vector3>& points, float amount, float targetSegmentLength);

private:
    struct ArcPlan {
        Engine::Vector3 start, end;  ///< In the world.
        float width = 0;
        float lifetime = 0;
        float jitter = 0;
        float delay = 0;
    };

    struct LightningInstance {
        Engine::Ref<Engine::SceneObject> obj;
        Engine::Ref<Engine::LineRenderer> lr;
        std::vector<Engine::Vector3> originalLocalPoints;
        std::vector<float> accumulatedLengths;
        float lifetime = 0;
        float age = 0;
        float delayTimer = 0;
        float noiseSeed = 0;

        float TotalLength() const { return accumulatedLengths.back(); }
    };

    void Awake() override { OnValidate(); }
    void OnEnable() override;
    void OnDisable() override { ClearAllEditorLightnings(); }
    void Update() override;

    void SpawnDue(float dt);
    void SpawnSingleLightning();
    Engine::Vector3 GetRandomEmitterPosition() const;
    Engine::Vector3 GetTargetPosition(Engine::Vector3 startPos) const;
    void GenerateLightningArc(bool isMainTrunk, Engine::Transform& arcParent, const ArcPlan& plan);
    void GenerateBranches(const std::vector<Engine::Vector3>& mainPoints, const LightningInstance& trunk,
                          float trunkWidth);
    float RandomBranchLifetime(float trunkTimeLeft) const;

    void UpdateActiveLightnings(float dt, float timeNow);
    /// False once the arc is over.
    bool Advance(LightningInstance& arc, float dt, float timeNow) const;
    void Fade(const LightningInstance& arc) const;
    void Shape(const LightningInstance& arc, float timeNow) const;

    void ClearAllEditorLightnings();
    void SyncLightingTempTransform();
    Engine::Transform& GetDefaultArcParent() const;

    float _spawnTimer = 0;
    float _activeTimer = 0;
    bool _hasBursted = false;
    std::vector<LightningInstance> _activeLightnings;
    Engine::Ref<Engine::SceneObject> _lightingTempRoot;
};
