/*
 * Spawns, animates and removes lightning arcs. Each update first advances the arcs that exist and
 * then spawns what is due, so a new arc gets its age and its line points from the next update on.
 * An arc starts as a plan in world space, is broken into a jagged line, and is stored as points
 * local to its parent, from which every frame's shape and colour are computed anew. A trunk may
 * also create branches, which go through the same path once more and sit under the trunk's object.
 * Outside play mode, a separate root object stands in as the parent.
 */
#include "shell/effects/CinematicLightning.h"

#include "engine/base/Application.h"
#include "engine/base/Time.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "shell/effects/EffectTime.h"

using namespace Engine;

namespace {

// The fixed step in seconds for each update outside play mode.
constexpr float EditingDeltaTime = 0.016f;
// A pass can at most double the segments, so a line that starts as one segment ends with 256 at
// the most.
constexpr int MaxPasses = 8;
constexpr float ShortestSegment = 0.05f;
constexpr float ShortestBranchLifetime = 0.05f;
constexpr float TipWidthShare = 0.1f;
constexpr float BranchSpread = 0.8f;

void DestroyLightningObject(Ref<SceneObject> obj) {
    Application::IsPlaying() ? Destroy(obj) : DestroyImmediate(obj);
}

float RandomWithin(float reach) {
    return Random::Range(-reach, reach);
}

/// Drops the points beyond `length`, and moves the last one back to there.
void CutAt(std::vector<Vector3>& points, const std::vector<float>& lengths, float length) {
    // The search leaves out the first and last entries, so `tip` has a neighbour before it and is
    // a real point even if `length` exceeds the total. It needs at least two points. With lengths
    // 0, 2, 5 and a cut at 3, the tip is the third point, moved to a third of the way from the
    // second.
    const auto tip = std::lower_bound(lengths.begin() + 1, lengths.end() - 1, length);
    const float segment = tip[0] - tip[-1];
    points.resize(tip - lengths.begin() + 1);
    // A segment of almost no length would make the division blow up, so its end falls back to the
    // point before.
    points.back() = Lerp(points.end()[-2], points.back(), segment > 1e-4f ? (length - tip[-1]) / segment : 0);
}

}  // namespace

// The upper bound may not exceed the trunk's longest life, and the lower bound may not exceed the
// upper. With `maxLifetime` 0.1 and branches of 0.15 to 0.3, both bounds become 0.1. The floor of
// 0.05 is applied last and wins, even over a shorter trunk.
void CinematicLightning::OnValidate() {
    const float most = std::min(maxBranchLifetime, maxLifetime);
    minBranchLifetime = std::max(std::min(minBranchLifetime, most), ShortestBranchLifetime);
    maxBranchLifetime = std::max(most, minBranchLifetime);
}

void CinematicLightning::OnEnable() {
    _activeTimer = 0;
    _hasBursted = false;
    // A full timer makes a stream spawn in its first update instead of waiting one interval.
    _spawnTimer = spawnInterval;
    ClearAllEditorLightnings();
}

void CinematicLightning::Update() {
    const float dt = Application::IsPlaying() ? Time::DeltaTime() : EditingDeltaTime;
    // This has to come before spawning, because GetDefaultArcParent dereferences the preview root
    // that is created here.
    if (!Application::IsPlaying()) SyncLightingTempTransform();
    UpdateActiveLightnings(dt, static_cast<float>(EffectTime()));
    SpawnDue(dt);
}

void CinematicLightning::SpawnDue(float dt) {
    _activeTimer += dt;
    // A looping stream ignores `duration`; a burst and a stream that does not loop stop here once
    // it has passed.
    if (_activeTimer > duration && (isBurstMode || !loop)) return;

    if (isBurstMode) {
        // The flag is set by the same call that reads it, and only OnEnable clears it.
        if (std::exchange(_hasBursted, true)) return;
        for (int i = 0; i < burstCount; ++i) {
            SpawnSingleLightning();
        }
    } else if (_spawnTimer += dt; _spawnTimer >= spawnInterval) {
        // The excess is dropped, not carried over: with an interval of 0.05 and frames of 0.03 s,
        // an arc comes every 0.06 s.
        _spawnTimer = 0;
        SpawnSingleLightning();
    }
}

void CinematicLightning::SpawnSingleLightning() {
    // The delay keeps its default of 0, so a trunk is shown without waiting; only branches get
    // one.
    ArcPlan plan{.start = GetRandomEmitterPosition()};
    plan.end = GetTargetPosition(plan.start);
    plan.lifetime = Random::Range(minLifetime, maxLifetime);
    plan.width = Random::Range(minWidth, maxWidth);
    plan.jitter = Random::Range(minJitterMultiplier, maxJitterMultiplier);
    GenerateLightningArc(true, GetDefaultArcParent(), plan);
}

Vector3 CinematicLightning::GetRandomEmitterPosition() const {
    const Vector3 position = GetTransform().Position();
    if (emitterShape == EmitterShape::Sphere) return position + Random::InsideUnitSphere() * emitterRadius;
    if (emitterShape != EmitterShape::Box) return position;
    const Vector3 half = emitterBoxSize / 2.0f;
    return position + Vector3{RandomWithin(half.x), RandomWithin(half.y), RandomWithin(half.z)};
}

Vector3 CinematicLightning::GetTargetPosition(Vector3 startPos) const {
    const Transform& transform = GetTransform();
    const float distance = Random::Range(minStrikeDistance, maxStrikeDistance);
    if (strikeMode == StrikeMode::TargetTransform) {
        // The strike ends exactly at the target, so the random distance counts only when there is
        // none.
        return targetTransform ? targetTransform->Position() : startPos + distance * transform.Forward();
    }
    if (strikeMode == StrikeMode::ForwardCone) {
        // Yaw and pitch are drawn separately, so the region is closer to a square than to a round
        // cone. With 45 degrees for both, the strike is 60 degrees off the forward axis.
        const Quaternion yaw = glm::angleAxis(glm::radians(RandomWithin(coneAngle)), transform.Up());
        const Quaternion pitch = glm::angleAxis(glm::radians(RandomWithin(coneAngle)), transform.Right());
        return startPos + distance * Normalized(yaw * pitch * transform.Forward());
    }
    return startPos + distance * Normalized(Random::InsideUnitSphere());
}

void CinematicLightning::Fractalize(std::vector<Vector3>& points, float amount, float targetSegmentLength) {
    const float longest = std::max(ShortestSegment, targetSegmentLength);
    for (int pass = 0; pass < MaxPasses; ++pass) {
        const size_t countBefore = points.size();
        for (size_t i = 1; i < points.size(); i += 2) {
            const float length = glm::distance(points[i - 1], points[i]);
            // Written as a negation so that a length that is not a number is left alone too.
            if (!(length > longest)) continue;
            const Vector3 middle = (points[i - 1] + points[i]) / 2.0f;
            // The new point takes index i and pushes the segment's old end to i + 1, so the step
            // of two lands on the end of the next old segment. The shift shrinks with the segment,
            // so later passes add finer detail.
            points.insert(points.begin() + i, middle + length * amount * Random::InsideUnitSphere());
        }
        if (points.size() == countBefore) return;
    }
}

void CinematicLightning::GenerateLightningArc(bool isMainTrunk, Transform& arcParent, const ArcPlan& plan) {
    std::vector<Vector3> points{plan.start, plan.end};
    Fractalize(points, plan.jitter, isMainTrunk ? minSegmentLength : minBranchSegmentLength);

    LightningInstance arc{.lifetime = plan.lifetime, .delayTimer = plan.delay};
    for (const Vector3 point : points) {
        const Vector3 local = arcParent.InverseTransformPoint(point);
        // One unusable point drops the whole arc, before any object has been created that would
        // need removing.
        if (!IsFinite(local)) return;
        auto& before = arc.originalLocalPoints;
        // Both lists stay the same length: entry i is the distance along the line from the root to
        // point i, in the parent's space. The first is 0.
        arc.accumulatedLengths.push_back(before.empty() ? 0 : arc.TotalLength() + glm::distance(before.back(), local));
        before.push_back(local);
    }

    arc.obj = SceneObject::Create(isMainTrunk ? "Lightning_Main" : "Lightning_Branch", arcParent);
    arc.obj->SetLayer(Owner().Layer());
    arc.lr = arc.obj->AddComponent<LineRenderer>();
    arc.lr->SetSharedMaterial(lightningMaterial);
    arc.lr->StartWidth = plan.width;
    arc.lr->EndWidth = plan.width * TipWidthShare;
    // A delayed branch stays hidden until Advance has run its delay down.
    arc.lr->SetEnabled(plan.delay <= 0);

    // The arc must still be a local here. Branches are appended to `_activeLightnings`, which may
    // move its elements and would leave a reference into it dangling.
    if (isMainTrunk && enableBranches) GenerateBranches(points, arc, plan.width);
    // A seed of its own makes each arc sway differently from the others.
    arc.noiseSeed = Random::Range(0.0f, 100.0f);
    _activeLightnings.push_back(std::move(arc));
}

void CinematicLightning::GenerateBranches(const std::vector<Vector3>& mainPoints, const LightningInstance& trunk,
                                          float trunkWidth) {
    // A fork needs a point between the two ends, hence at least three points.
    if (mainPoints.size() < 3 || maxBranchesPerStrike < 1) return;
    const Vector3 span = mainPoints.back() - mainPoints.front();
    const bool waitsForTrunk = spawnMode == SpawnMode::Grow && trunk.TotalLength() > 0.001f;

    for (int left = 1 + Random::Range(0, maxBranchesPerStrike); left > 0; --left) {
        const int fork = Random::Range(1, static_cast<int>(mainPoints.size()) - 1);
        // The random part is at most 0.8 long against a forward part of 1, so a branch leans
        // forward along the trunk and does not turn back.
        const Vector3 direction = Normalized(Normalized(span) + BranchSpread * Random::InsideUnitSphere());
        const float lengthRatio = Random::Range(minBranchLengthRatio, maxBranchLengthRatio);

        ArcPlan plan{.start = mainPoints[fork]};
        // The two random factors multiply: with the default ratios a branch spans from 0.18 to
        // 0.96 of the distance between the trunk's ends.
        plan.end = plan.start + direction * glm::length(span) * lengthRatio * Random::Range(0.6f, 1.2f);
        plan.width = trunkWidth * Random::Range(minBranchWidthRatio, maxBranchWidthRatio);
        // A growing trunk reaches its full length at half its life, so this is when its tip passes
        // the fork. For a life of 0.2 and a fork halfway along, the branch waits 0.05.
        plan.delay = waitsForTrunk ? trunk.lifetime / 2 * trunk.accumulatedLengths[fork] / trunk.TotalLength() : 0;
        plan.lifetime = RandomBranchLifetime(trunk.lifetime - plan.delay);
        plan.jitter = Random::Range(minJitterMultiplier, maxJitterMultiplier);
        GenerateLightningArc(false, trunk.obj->GetTransform(), plan);
    }
}

// Fits a branch into what is left of the trunk's life, but not below 0.05. With the default bounds
// and 0.075 left, the range is 0.05 to 0.075; with less than 0.05 left, it is exactly 0.05, and
// the branch is planned to end after the trunk.
float CinematicLightning::RandomBranchLifetime(float trunkTimeLeft) const {
    const float limit = std::min(maxLifetime, std::max(trunkTimeLeft, ShortestBranchLifetime));
    const float least =
        minBranchLifetime < ShortestBranchLifetime ? ShortestBranchLifetime : std::min(minBranchLifetime, limit);
    return Random::Range(least, maxBranchLifetime < least ? least : std::min(maxBranchLifetime, limit));
}

void CinematicLightning::UpdateActiveLightnings(float dt, float timeNow) {
    // Going backwards, an erase moves only elements already visited. It also reaches a trunk
    // before its branches, which were added to the list first.
    for (size_t i = _activeLightnings.size(); i-- > 0;) {
        if (!Advance(_activeLightnings[i], dt, timeNow)) _activeLightnings.erase(_activeLightnings.begin() + i);
    }
}

bool CinematicLightning::Advance(LightningInstance& arc, float dt, float timeNow) const {
    // If the object or its renderer is gone already, only the record is left to drop.
    if (!arc.obj || !arc.lr) return false;
    arc.lr->SetEnabled(!(arc.delayTimer > 0));
    if (arc.delayTimer > 0) {
        // The frame that uses up the delay still ends here, so the arc appears in the next one,
        // and its age does not include the overshoot.
        arc.delayTimer -= dt;
        return true;
    }

    arc.age += dt;
    // Past this check the life is greater than the age and so above zero, which the divisions in
    // Fade and Shape depend on.
    if (!(arc.age < arc.lifetime)) {
        DestroyLightningObject(arc.obj);
        return false;
    }
    Fade(arc);
    Shape(arc, timeNow);
    return true;
}

void CinematicLightning::Fade(const LightningInstance& arc) const {
    const float fade = fadeCurve.Evaluate(arc.age / arc.lifetime);
    const Color tint = colorOverLifetime.Evaluate(arc.age / arc.lifetime);

    // A gradient without keys is white, and needs one to take the tint.
    Gradient& gradient = arc.lr->ColorGradient = colorAlongLength;
    if (gradient.ColorKeys.empty()) gradient.ColorKeys.push_back({0, Color::White()});
    if (gradient.AlphaKeys.empty()) gradient.AlphaKeys.push_back({0, 1});
    // The gradient was copied afresh from the settings above, so the tint does not pile up from
    // frame to frame.
    for (auto& key : gradient.ColorKeys) {
        key.Value = key.Value * tint;
    }
    for (auto& key : gradient.AlphaKeys) {
        key.Value *= tint.a * fade;
    }
    arc.lr->WidthMultiplier = fade;
}

void CinematicLightning::Shape(const LightningInstance& arc, float timeNow) const {
    // Starting again from the stored points undoes last frame's cut and sway, which would
    // otherwise add up.
    std::vector<Vector3>& points = arc.lr->Positions = arc.originalLocalPoints;
    // Growth takes half the life: at age 0.05 of 0.2 the line is cut at half its length.
    const float grown = arc.age / (arc.lifetime / 2);
    const bool isGrowing = spawnMode == SpawnMode::Grow && grown < 1;
    if (isGrowing) CutAt(points, arc.accumulatedLengths, arc.TotalLength() * grown);
    if (!enableWriggle) return;

    const float phase = wriggleSpeed * timeNow + arc.noiseSeed;
    const auto sway = [&](float place) {
        // The noise lies roughly between 0 and 1, so taking off a half lets points sway both ways,
        // by about 0.15 at an intensity of 0.3.
        return (PerlinNoise(place * wriggleTiling, phase) - 0.5f) * wriggleIntensity;
    };
    // The root stays put. The tip is held as well once the arc has its full length, but sways
    // while it grows.
    for (size_t i = 1; i < points.size() - (isGrowing ? 0 : 1); ++i) {
        // Each axis is moved by noise taken at another coordinate, and all three are read before
        // the point changes.
        points[i] += Vector3(sway(points[i].y), sway(points[i].z), sway(points[i].x));
    }
}

void CinematicLightning::ClearAllEditorLightnings() {
    // Both members are emptied by the exchange before the destroying starts, so no reference to a
    // removed object stays behind.
    DestroyLightningObject(std::exchange(_lightingTempRoot, nullptr));
    for (const auto& arc : std::exchange(_activeLightnings, {})) {
        DestroyLightningObject(arc.obj);
    }
}

std::string CinematicLightning::LightingTempObjectName() const {
    return LightingTempNamePrefix + std::to_string(Ref<const Component>(this).Hash());
}

void CinematicLightning::SyncLightingTempTransform() {
    if (!_lightingTempRoot) _lightingTempRoot = SceneObject::Create(LightingTempObjectName());
    Transform& root = _lightingTempRoot->GetTransform();
    root.SetPosition(GetTransform().Position());
    root.SetRotation(GetTransform().Rotation());
    // The root is created without a parent, so its local scale can take the component's world
    // scale. Arcs hold local points and therefore follow the component as it moves.
    root.SetLocalScale(GetTransform().LossyScale());
}

Transform& CinematicLightning::GetDefaultArcParent() const {
    // Outside play mode this requires SyncLightingTempTransform to have run since the last
    // clearing.
    return Application::IsPlaying() ? GetTransform() : _lightingTempRoot->GetTransform();
}

ENGINE_REFLECT(CinematicLightning::EmitterShape) {
    // The names go by position, so they must keep the order of the enum's declaration, here and in
    // the two enums below.
    type.EnumeratorsInOrder({"Point", "Sphere", "Box"});
}

ENGINE_REFLECT(CinematicLightning::StrikeMode) {
    type.EnumeratorsInOrder({"RandomDirection", "ForwardCone", "TargetTransform"});
}

ENGINE_REFLECT(CinematicLightning::SpawnMode) {
    type.EnumeratorsInOrder({"Instant", "Grow"});
}

ENGINE_REFLECT(CinematicLightning) {
    using Self = CinematicLightning;
    type.Base<Component>()
        .Field("emitterShape", &Self::emitterShape)
        .Field("emitterRadius", &Self::emitterRadius)
        .Field("emitterBoxSize", &Self::emitterBoxSize)
        .Field("strikeMode", &Self::strikeMode)
        .Field("minStrikeDistance", &Self::minStrikeDistance)
        .Field("maxStrikeDistance", &Self::maxStrikeDistance)
        .Field("coneAngle", &Self::coneAngle)
        .Field("targetTransform", &Self::targetTransform)
        .Field("spawnMode", &Self::spawnMode)
        .Field("isBurstMode", &Self::isBurstMode)
        .Field("burstCount", &Self::burstCount)
        .Field("loop", &Self::loop)
        .Field("duration", &Self::duration)
        .Field("spawnInterval", &Self::spawnInterval)
        .Field("minLifetime", &Self::minLifetime)
        .Field("maxLifetime", &Self::maxLifetime)
        .Field("minSegmentLength", &Self::minSegmentLength)
        .Field("lightningMaterial", &Self::lightningMaterial)
        .Field("colorAlongLength", &Self::colorAlongLength)
        .Field("colorOverLifetime", &Self::colorOverLifetime)
        .Field("fadeCurve", &Self::fadeCurve)
        .Field("minWidth", &Self::minWidth)
        .Field("maxWidth", &Self::maxWidth)
        .Field("minJitterMultiplier", &Self::minJitterMultiplier)
        .Field("maxJitterMultiplier", &Self::maxJitterMultiplier)
        .Field("enableBranches", &Self::enableBranches)
        .Field("minBranchLengthRatio", &Self::minBranchLengthRatio)
        .Field("maxBranchLengthRatio", &Self::maxBranchLengthRatio)
        .Field("minBranchWidthRatio", &Self::minBranchWidthRatio)
        .Field("maxBranchWidthRatio", &Self::maxBranchWidthRatio)
        .Field("maxBranchesPerStrike", &Self::maxBranchesPerStrike)
        .Field("minBranchSegmentLength", &Self::minBranchSegmentLength)
        .Field("minBranchLifetime", &Self::minBranchLifetime)
        .Field("maxBranchLifetime", &Self::maxBranchLifetime)
        .Field("enableWriggle", &Self::enableWriggle)
        .Field("wriggleSpeed", &Self::wriggleSpeed)
        .Field("wriggleIntensity", &Self::wriggleIntensity)
        .Field("wriggleTiling", &Self::wriggleTiling)
        .Method("OnValidate", &Self::OnValidate);
}
