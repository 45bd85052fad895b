/*
 * Builds a flat ribbon along a list of points, with each piece turned towards the camera. MeshFor
 * makes it anew on every call, as its shape depends on where the camera is. Vertices are in world
 * directions and sizes but relative to the object's position, so MeshToWorld adds that position
 * and nothing else.
 */
#include "engine/gfx/LineRenderer.h"

#include "engine/gfx/Camera.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace Engine {

Matrix4 LineRenderer::MeshToWorld() const {
    return Trs(GetTransform().Position(), {}, Vector3(1));
}

const Mesh* LineRenderer::MeshFor(const Camera& camera) {
    if (Positions.size() < 2) return nullptr;

    std::vector<Vector3> points;
    std::vector<float> lengths;
    for (const Vector3 position : Positions) {
        // Rotation and scale go in here. If MeshToWorld applied them too, they would count twice.
        const Vector3 point = MultiplyVector(GetTransform().LocalToWorld(), position);
        // Points at (0, 0, 0), (3, 0, 0) and (3, 4, 0) get the lengths 0, 3 and 7.
        lengths.push_back(points.empty() ? 0 : lengths.back() + glm::distance(points.back(), point));
        points.push_back(point);
    }

    const Vector3 eye = camera.GetTransform().Position() - GetTransform().Position();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < points.size(); ++i) {
        const bool isLast = i + 1 == points.size();
        // On its open side an end point is subtracted from itself, which adds nothing, so its
        // direction is that of its one segment.
        const Vector3 tangent =
            Normalized(points[i] - points[i > 0 ? i - 1 : i]) + Normalized(points[isLast ? i : i + 1] - points[i]);
        const Vector3 toEye = camera.Orthographic ? -camera.GetTransform().Forward() : eye - points[i];
        const float share = InverseLerp(0, lengths.back(), lengths[i]);
        const float width = std::max(0.0f, Lerp(StartWidth, EndWidth, share) * WidthMultiplier);
        const Vector3 side = Normalized(glm::cross(toEye, tangent)) * width / 2.0f;

        vertices.insert(vertices.end(), {points[i] - side, points[i] + side});
        colors.resize(vertices.size(), ColorGradient.Evaluate(share));
        uvs.insert(uvs.end(), {{lengths[i], 1}, {lengths[i], 0}});
        // Point i owns vertices 2i and 2i + 1, so the first segment gives 0, 2, 1 and 1, 2, 3.
        if (!isLast) triangles.insert(triangles.end(), {2 * i, 2 * i + 2, 2 * i + 1, 2 * i + 1, 2 * i + 2, 2 * i + 3});
    }
    if (!std::ranges::all_of(vertices, IsFinite<3>)) return nullptr;

    _band.SetVertices(vertices);
    _band.SetColors(colors);
    _band.SetUvs(0, uvs);
    _band.SetTriangles(triangles);
    return &_band;
}

ENGINE_REFLECT(LineRenderer) {
    type.Base<Renderer>()
        .Field("positions", &LineRenderer::Positions)
        .Field("startWidth", &LineRenderer::StartWidth)
        .Field("endWidth", &LineRenderer::EndWidth)
        .Field("widthMultiplier", &LineRenderer::WidthMultiplier)
        .Field("colorGradient", &LineRenderer::ColorGradient);
}

}  // namespace Engine
