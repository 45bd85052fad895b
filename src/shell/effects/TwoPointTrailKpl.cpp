/*
 * Records where an object or a pair of points has been and turns that path into a ribbon mesh
 * every frame. `Update` maintains `_controlPoints`, the sparse recorded sections; `LateUpdate`
 * interpolates them into `_smoothPoints`, finds a sideways direction for each and writes two
 * vertices per point. Only the control points carry over between frames, while the finer data is
 * rebuilt each time. Ages and progress are measured with `EffectTime`, from the creation time of
 * each section and from `_enableTime`.
 */
#include "shell/effects/TwoPointTrailKpl.h"

#include "engine/gfx/Renderer.h"
#include "engine/reflect/Reflect.h"
#include "shell/effects/EffectTime.h"

using namespace Engine;

namespace {

constexpr float ShortestSubdivision = 0.01f;
// Compared with squared lengths, so it stands for a length of about 3e-8.
constexpr float SmallestSquare = 1e-15f;
constexpr float SmoothingWeight = 0.333333f;

// The fallback is returned as it is, so it must have unit length. It also replaces a vector with
// NaN in it, because the comparison is then false.
Vector3 SafeNormalize(Vector3 v, Vector3 unitFallback) {
    return glm::dot(v, v) >= SmallestSquare ? glm::normalize(v) : unitFallback;
}

Vector3 GetCatmullRomPosition(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    return 0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t * t +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t * t * t);
}

/// A limit of 0 or less is none.
bool AreFurtherApart(Vector3 a, Vector3 b, float limit) {
    // The limit is tested before it is squared, since squaring would turn a negative limit into a
    // positive one.
    return limit > 0 && glm::dot(a - b, a - b) > limit * limit;
}

}  // namespace

void TwoPointTrailKpl::OnEnable() {
    auto renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = Owner().AddComponent<MeshRenderer>();
    _trailMesh->SetName("TwoPointTrailKpl");
    renderer->SharedMesh = _trailMesh;
    ResetGlobalTimeline();
    EnsureDefaults();
}

// Runs on enabling and again before each mesh, so a curve or gradient emptied in between is filled
// again.
void TwoPointTrailKpl::EnsureDefaults() {
    if (colorOverLifetime.ColorKeys.empty() && colorOverLifetime.AlphaKeys.empty()) {
        colorOverLifetime.AlphaKeys = {{0, 1}, {1, 0}};
    }
    if (widthCurve.Keys().empty()) widthCurve = Rising();
    if (dissolveAmountCurve.Keys().empty()) dissolveAmountCurve = Rising();
}

void TwoPointTrailKpl::ResetGlobalTimeline() {
    _enableTime = EffectTime();
    // Forgets the last position, so the next update does not measure a jump from before the reset.
    _prevFrameCenter.reset();
    DropTrail();
}

void TwoPointTrailKpl::DropTrail() {
    _controlPoints.clear();
    // Without this, the renderer would keep the last ribbon after disabling, when no further mesh
    // is generated.
    _trailMesh->Clear();
}

std::optional<TwoPointTrailKpl::TrailSection> TwoPointTrailKpl::CurrentSection() const {
    if (HasTwoPoints() && (!pointStart || !pointEnd)) return std::nullopt;
    const Vector3 p1 = (HasTwoPoints() ? *pointStart : GetTransform()).Position();
    const Vector3 p2 = (HasTwoPoints() ? *pointEnd : GetTransform()).Position();
    const TrailSection section{(p1 + p2) / 2.0f, p1, p2, EffectTime()};
    // Testing the centre is enough: the sum of two points is finite only if both are.
    return IsFinite(section.center) ? std::optional(section) : std::nullopt;
}

void TwoPointTrailKpl::UpdateSections() {
    const auto section = CurrentSection();
    // Nothing ages out either while there is no section; the recorded ones stay until a valid
    // section returns.
    if (!section) return;
    const double now = section->creationTime;

    // Catches teleports, which would otherwise stretch the ribbon across the gap. The reset also
    // restarts the recording time, and it clears `_prevFrameCenter`, so the new centre is stored
    // only afterwards.
    if (_prevFrameCenter && AreFurtherApart(*_prevFrameCenter, section->center, maxFrameCenterDelta)) {
        ResetGlobalTimeline();
    }
    _prevFrameCenter = section->center;

    const auto isAlive = [&](const TrailSection& old) { return now - old.creationTime <= EffectiveTrailLifetime(); };
    // Creation times rise along the list, so everything before the first live section has expired.
    _controlPoints.erase(_controlPoints.begin(), std::ranges::find_if(_controlPoints, isAlive));

    if (loop || now - _enableTime <= globalDuration) {
        const bool hasMoved =
            _controlPoints.empty() || glm::distance(_controlPoints.back().center, section->center) > minVertexDistance;
        (hasMoved ? _controlPoints.emplace_back() : _controlPoints.back()) = *section;
    }
    SanitizeLongControlEdges();
}

// Tests only the two ends of the list. With a limit of 5, centres at 0, 6 and 7 lose the 0, while
// centres at 0, 1 and 8 keep only the 8, so that the trail starts again from the newest section.
void TwoPointTrailKpl::SanitizeLongControlEdges() {
    auto& sections = _controlPoints;
    const auto isLongAfter = [&](size_t i) {
        return AreFurtherApart(sections[i].center, sections[i + 1].center, maxControlEdgeLength);
    };
    while (sections.size() >= 2 && isLongAfter(0)) {
        sections.erase(sections.begin());
    }
    if (sections.size() >= 2 && isLongAfter(sections.size() - 2)) sections.erase(sections.begin(), sections.end() - 1);
}

// Clears the mesh first, so each early return leaves nothing to draw. The steps depend on their
// order: directions are taken from the smoothed positions, and the buffers need both.
void TwoPointTrailKpl::GenerateMesh() {
    EnsureDefaults();
    _trailMesh->Clear();
    const bool hasWidth = HasTwoPoints() || trailWidth > 0;
    if (_controlPoints.size() < 2 || !hasWidth || !Subdivide()) return;

    SmoothPositions();
    FindDirections();
    SmoothDirections();
    FillBuffers();
    if (!std::ranges::all_of(_vertices, IsFinite<3>)) return;

    _trailMesh->SetVertices(_vertices);
    _trailMesh->SetUvs(0, _uv0s);
    _trailMesh->SetUvs(1, _uv1s);
    _trailMesh->SetUvs(2, _uv2s);
    _trailMesh->SetColors(_colors);
    _trailMesh->SetTriangles(_triangles);
    _trailMesh->RecalculateNormals();
}

// Needs at least two control points, or `last` would wrap around or leave no segment. Success
// gives at least two points, which `FillBuffers` relies on when it divides by count - 1.
bool TwoPointTrailKpl::Subdivide() {
    _smoothPoints.clear();
    const size_t last = _controlPoints.size() - 1;
    const float spacing = std::max(ShortestSubdivision, adaptiveSegmentLength);
    for (size_t i = 0; i < last; ++i) {
        // At the ends of the trail the missing neighbour is replaced by the end section itself.
        const TrailSection &before = _controlPoints[i > 0 ? i - 1 : 0], &after = _controlPoints[std::min(i + 2, last)];
        const TrailSection &from = _controlPoints[i], &to = _controlPoints[i + 1];
        // A distance of 0.12 at a spacing of 0.05 gives 3 steps. The minimum of 1 keeps coinciding
        // centres from dividing by 0 below.
        const float steps = std::max(1.0f, std::ceil(glm::distance(from.center, to.center) / spacing));
        // Tested while `steps` is still a float, so a huge distance is refused before the int
        // counter starts.
        if (_smoothPoints.size() + steps >= MaxPoints) return false;

        // Each segment leaves its end to the next one, which begins there; only the last adds it.
        // Three steps give t = 0, 1/3 and 2/3, plus 1 in the last segment.
        for (int step = 0; step < steps + (i + 1 == last); ++step) {
            const float t = step / steps;
            const auto along = [&](Vector3 TrailSection::*point) {
                return GetCatmullRomPosition(t, before.*point, from.*point, to.*point, after.*point);
            };
            _smoothPoints.push_back({along(&TrailSection::center), along(&TrailSection::p1), along(&TrailSection::p2),
                                     Lerp(from.creationTime, to.creationTime, t)});
        }
    }
    return true;
}

void TwoPointTrailKpl::SmoothPositions() {
    auto& points = _smoothPoints;
    for (int pass = 0; pass < positionSmoothingIterations; ++pass) {
        // Both ends stay fixed. Working in place means that each point already sees its smoothed
        // predecessor: 0, 3, 0, 0 becomes about 0, 1, 0.33, 0 in one pass.
        for (size_t k = 1; k + 1 < points.size(); ++k) {
            for (const auto point : {&TrailSection::center, &TrailSection::p1, &TrailSection::p2}) {
                points[k].*point = (points[k - 1].*point + points[k].*point + points[k + 1].*point) * SmoothingWeight;
            }
        }
    }
}

Ref<Camera> TwoPointTrailKpl::ResolveBillboardCamera() const {
    return billboardCamera ? billboardCamera : Camera::Main();
}

void TwoPointTrailKpl::FindDirections() {
    const auto camera = ResolveBillboardCamera();
    // Without any camera, the ribbon faces the world origin.
    const Vector3 eye = camera ? camera->GetTransform().Position() : Vector3();
    const auto& points = _smoothPoints;
    const auto sideOf = [&](size_t k) {
        if (HasTwoPoints()) return points[k].p1 - points[k].center;
        const Vector3 tangent = points[std::min(k + 1, points.size() - 1)].center - points[k > 0 ? k - 1 : 0].center;
        // The cross product is perpendicular to both the path and the line of sight, which turns
        // the flat of the ribbon to the camera. Looking straight along the path makes it nearly
        // zero, and `Axis::Right` then steps in below.
        return glm::cross(SafeNormalize(tangent, Axis::Forward), SafeNormalize(eye - points[k].center, Axis::Forward));
    };
    _expandDirs.resize(points.size());
    for (size_t k = 0; k < points.size(); ++k) {
        _expandDirs[k] = SafeNormalize(sideOf(k), Axis::Right);
    }
}

void TwoPointTrailKpl::SmoothDirections() {
    for (int pass = 0; pass < directionSmoothingIterations; ++pass) {
        // Reads from a copy, so every average in a pass uses the directions from before that pass.
        _tempDirs = _expandDirs;
        for (size_t k = 1; k + 1 < _tempDirs.size(); ++k) {
            const Vector3 average = (_tempDirs[k - 1] + _tempDirs[k] + _tempDirs[k + 1]) / 3.0f;
            // Opposite directions can cancel out; the point then keeps the direction it had.
            if (glm::dot(average, average) > SmallestSquare) _expandDirs[k] = Normalized(average);
        }
    }
}

float TwoPointTrailKpl::GlobalProgress() const {
    const double elapsed = EffectTime() - _enableTime;
    const bool hasPeriod = globalDuration > Epsilon;
    // With a duration of 3, 7.5 s is 2.5 periods and gives 0.5; without looping it stays at 1. A
    // loop without a usable period repeats every second.
    if (loop) return static_cast<float>(glm::fract(hasPeriod ? elapsed / globalDuration : elapsed));
    return hasPeriod ? Clamp01(static_cast<float>(elapsed / globalDuration)) : 0;
}

void TwoPointTrailKpl::FillBuffers() {
    const auto count = static_cast<uint32_t>(_smoothPoints.size());
    const double now = EffectTime();
    const float progress = GlobalProgress();
    const Matrix4& toLocal = GetTransform().WorldToLocal();
    _vertices.clear();
    _uv0s.clear();
    _uv1s.clear();
    _uv2s.resize(2 * count);
    _colors.clear();
    _triangles.clear();

    for (uint32_t k = 0; k < count; ++k) {
        const auto& [center, p1, p2, creationTime] = _smoothPoints[k];
        const float along = static_cast<float>(k) / (count - 1);
        const float age = Clamp01(static_cast<float>(now - creationTime) / EffectiveTrailLifetime());
        // The curve narrows both sides alike: a `trailWidth` of 1 and a curve value of 0.5 put
        // each edge 0.25 from the centre.
        const Vector3 side = _expandDirs[k] * widthCurve.Evaluate(along);
        const auto reachTo = [&](Vector3 point) {
            return HasTwoPoints() ? glm::distance(point, center) : trailWidth / 2;
        };
        const float driver = customDataDriveMode == CustomDataMode::GlobalLifetime    ? progress
                             : customDataDriveMode == CustomDataMode::TrailLength     ? along
                             : customDataDriveMode == CustomDataMode::SegmentLifetime ? age
                                                                                      : 0;

        // The path is recorded in the world, but the renderer applies this object's transform to
        // the mesh. Converting to local space cancels that, so the ribbon does not move along with
        // the object.
        _vertices.push_back(MultiplyPoint(toLocal, center + side * reachTo(p1)));
        _vertices.push_back(MultiplyPoint(toLocal, center - side * reachTo(p2)));
        _uv0s.insert(_uv0s.end(), {{along, 1, 0, 0}, {along, 0, 0, 0}});
        // The vertices must be pushed first: resizing to their number adds one equal entry for
        // each of the two new ones and leaves earlier entries alone.
        _uv1s.resize(_vertices.size(), {0, 0, dissolveAmountCurve.Evaluate(driver), 0});
        _colors.resize(_vertices.size(), trailColor.Evaluate(along) * colorOverLifetime.Evaluate(age));
        if (k + 1 < count) {
            // Joins this pair of vertices to the next: for k = 0 the triangles are 0, 1, 2 and 1,
            // 3, 2. The last point has no next pair.
            _triangles.insert(_triangles.end(), {2 * k, 2 * k + 1, 2 * k + 2, 2 * k + 1, 2 * k + 3, 2 * k + 2});
        }
    }
}

ENGINE_REFLECT(TwoPointTrailKpl::TrailMode) {
    type.EnumeratorsInOrder({"Billboard_CameraFacing", "TwoPoint_WeaponLight"});
}

ENGINE_REFLECT(TwoPointTrailKpl::CustomDataMode) {
    type.EnumeratorsInOrder({"GlobalLifetime", "TrailLength", "SegmentLifetime"});
}

ENGINE_REFLECT(TwoPointTrailKpl) {
    using Self = TwoPointTrailKpl;
    // The recorded sections, the buffers and the timeline state are not registered.
    type.Base<Component>()
        .Field("mode", &Self::mode)
        .Field("trailWidth", &Self::trailWidth)
        .Field("billboardCamera", &Self::billboardCamera)
        .Field("globalDuration", &Self::globalDuration)
        .Field("loop", &Self::loop)
        .Field("pointStart", &Self::pointStart)
        .Field("pointEnd", &Self::pointEnd)
        .Field("trailLifetime", &Self::trailLifetime)
        .Field("minVertexDistance", &Self::minVertexDistance)
        .Field("maxFrameCenterDelta", &Self::maxFrameCenterDelta)
        .Field("maxControlEdgeLength", &Self::maxControlEdgeLength)
        .Field("adaptiveSegmentLength", &Self::adaptiveSegmentLength)
        .Field("positionSmoothingIterations", &Self::positionSmoothingIterations)
        .Field("directionSmoothingIterations", &Self::directionSmoothingIterations)
        .Field("trailColor", &Self::trailColor)
        .Field("colorOverLifetime", &Self::colorOverLifetime)
        .Field("widthCurve", &Self::widthCurve)
        .Field("customDataDriveMode", &Self::customDataDriveMode)
        .Field("dissolveAmountCurve", &Self::dissolveAmountCurve)
        .Method("ResetGlobalTimeline", &Self::ResetGlobalTimeline);
}
