/*
 * Builds the mesh of an image that is stretched over four movable corners. `OnPopulateMesh` picks
 * one of three shapes: the plain rectangle, a bilinear blend of the corners, or a Coons patch
 * within a boundary whose sides bend. It lays a grid over that shape, and `TextureCoordinate` then
 * decides which part of the texture each row shows. All shapes are worked out in shares of the
 * rectangle and turned into positions at the very end.
 */
#include "shell/widgets/DeformableRawImage.h"

#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace {

constexpr float UnitSquareTolerance = 0.02f;
constexpr float BoundsTolerance = 0.03f;
constexpr float SmallestHeight = 1e-5f;

/// A side from one corner to the next: an S that stays within their box, or without a shift upright at `straightX`.
Vector2 SidePoint(Vector2 from, Vector2 to, float shift, float straightX, float s) {
    // The exact comparison works because `CurveAmount` returns a plain 0 for a side that is
    // switched off.
    if (shift == 0) return {straightX, glm::mix(from.y, to.y, s)};
    // A Bézier curve stays within the hull of its control points, so clamping these to the box
    // keeps the whole side in it. From (0.8, 0) to (1, 1) with a shift of 0.08, their x are about
    // 0.947 and 0.853. A side that is already upright has a box without width, and stays straight.
    const auto control = [&](float share, float push) {
        return glm::clamp(glm::mix(from, to, share) + Vector2(push, 0), glm::min(from, to), glm::max(from, to));
    };
    const float rest = 1 - s;
    return rest * rest * rest * from + 3 * s * rest * rest * control(1.0f / 3, shift) +
           3 * s * s * rest * control(2.0f / 3, -shift) + s * s * s * to;
}

void AddGridTriangles(MeshBuilder& builder, int n) {
    for (int row = 0; row < n; ++row) {
        for (int column = 0; column < n; ++column) {
            // Vertices are numbered row by row, `n + 1` to a row, as `OnPopulateMesh` adds them.
            // For `n` = 2 the first cell has the triangles 0, 3, 1 and 1, 3, 4, which both wind
            // clockwise.
            const int here = row * (n + 1) + column, above = here + n + 1;
            builder.AddTriangle(here, above, here + 1);
            builder.AddTriangle(here + 1, above, above + 1);
        }
    }
}

}  // namespace

Rect DeformableRawImage::Corners::Bounds() const {
    return Rect::Between(glm::min(glm::min(bottomLeft, bottomRight), glm::min(topRight, topLeft)),
                         glm::max(glm::max(bottomLeft, bottomRight), glm::max(topRight, topLeft)));
}

bool DeformableRawImage::Corners::AreNearUnitSquare() const {
    const auto near = [](Vector2 corner, Vector2 place) {
        return glm::all(glm::lessThanEqual(glm::abs(corner - place), Vector2(UnitSquareTolerance)));
    };
    return near(bottomLeft, {0, 0}) && near(bottomRight, {1, 0}) && near(topRight, {1, 1}) && near(topLeft, {0, 1});
}

DeformableRawImage::Corners DeformableRawImage::Corners::Squared() const {
    const Vector2 min = Bounds().Min(), max = Bounds().Max();
    const Corners box{min, {max.x, min.y}, max, {min.x, max.y}};
    // The farthest corner decides for all four: one gap of 0.05 keeps the shape as it is, while
    // gaps of up to 0.02 snap every corner to the box.
    const float gap = std::max({glm::distance(bottomLeft, box.bottomLeft), glm::distance(bottomRight, box.bottomRight),
                                glm::distance(topRight, box.topRight), glm::distance(topLeft, box.topLeft)});
    return gap < BoundsTolerance ? box : *this;
}

Vector2 DeformableRawImage::Corners::Blend(Vector2 share) const {
    return glm::mix(glm::mix(bottomLeft, bottomRight, share.x), glm::mix(topLeft, topRight, share.x), share.y);
}

void DeformableRawImage::SetCorners(Vector2 bl, Vector2 br, Vector2 tr, Vector2 tl) {
    _corners = {bl, br, tr, tl};
    SetVerticesDirty();
}

void DeformableRawImage::Move(Vector2& corner, Vector2 place) {
    corner = place;
    SetVerticesDirty();
}

Vector2 DeformableRawImage::SampleEdge(std::span<const Vector2> boundary, int n, int edge, float t) {
    // Longer boundaries pass, but one with fewer than `n` points for each of four edges would be
    // read past its end.
    if (n < 1 || edge < 0 || edge > 3 || std::ssize(boundary) / 4 < n) {
        throw OutOfRangeError(fmt::format("A boundary of {} points has no edge {} of {}", boundary.size(), edge, n));
    }
    // The top and left edges are stored against the direction of `t`, so they are read from their
    // end. With `n` = 3, the top at `t` = 0 is point 8, its left end.
    const auto point = [&](int i) { return boundary[edge * n + (edge < 2 ? i : n - 1 - i)]; };
    const float along = Clamp01(t) * (n - 1);
    const int before = static_cast<int>(along);
    // With `n` = 3, a `t` of 0.75 lies halfway between points 1 and 2. At `t` = 1 there is no next
    // point, so the last one is used twice.
    return Lerp(point(before), point(std::min(before + 1, n - 1)), along - before);
}

Vector2 DeformableRawImage::CoonsPoint(std::span<const Vector2> boundary, int n, float u, float v) {
    const Vector2 upwards = glm::mix(SampleEdge(boundary, n, 0, u), SampleEdge(boundary, n, 2, u), v);
    const Vector2 across = glm::mix(SampleEdge(boundary, n, 3, v), SampleEdge(boundary, n, 1, v), u);
    // Each of the two sums reaches all four corners, so the blend of the corners is taken off
    // once. At (0, 0) that leaves bottom left + bottom left - bottom left. The corners are the
    // first points of the four edges.
    return upwards + across - Corners{boundary[0], boundary[n], boundary[2 * n], boundary[3 * n]}.Blend({u, v});
}

float DeformableRawImage::CurveAmount(bool ofLeftEdge) const {
    if (!(ofLeftEdge ? CurveLeftEdge : CurveRightEdge)) return 0;
    return edgeCurveAmount * (ofLeftEdge == NearEdgeIsLeft ? NearEdgeCurveScale : 1);
}

std::vector<Vector2> DeformableRawImage::CurvedBoundary(int n) const {
    const auto& [bl, br, tr, tl] = _corners;
    const Vector2 extent(std::max(br.x, tr.x) - std::min(bl.x, tl.x), std::max(tr.y, tl.y) - std::min(bl.y, br.y));
    // A shape less than 0.25 wide or high bends less: 0.1 gives a strength of 0.4. Corners that
    // have crossed over can make the extent negative, which gives none.
    const float strength = Clamp01(4 * std::min(extent.x, extent.y)) * (ReverseSCurve ? -1 : 1);
    const Rect bounds = _corners.Bounds();

    std::vector<Vector2> boundary(4 * n);
    for (int m = 0; m < n; ++m) {
        // Needs `n` of at least 2, which `OnPopulateMesh` sees to.
        const float s = static_cast<float>(m) / (n - 1);
        // Bottom and top are level at the bounds' lowest and highest y; only their x follows the
        // corners.
        boundary[m] = {glm::mix(bl.x, br.x, s), bounds.Min().y};
        boundary[n + m] = SidePoint(br, tr, strength * CurveAmount(false), br.x, s);
        boundary[2 * n + m] = {glm::mix(tr.x, tl.x, s), bounds.Max().y};
        // This side runs downwards while the right one runs upwards, so its shift is negated to
        // make both lean the same way at the same height.
        boundary[3 * n + m] = SidePoint(tl, bl, -strength * CurveAmount(true), bl.x, s);
    }
    return boundary;
}

Vector2 DeformableRawImage::TextureCoordinate(float column, float row) const {
    // At a progress of 0.25, absorbing at the bottom maps the rows 0 to 1 onto 0.75 to 1, the top
    // quarter of the texture. Otherwise they map onto 0 to 0.25, the bottom quarter.
    const float shown = AbsorbPointAtBottom ? row + (1 - row) * (1 - DeformProgress) : row * DeformProgress;
    return UvRect().Min() + UvRect().Size() * Vector2(column, Clamp01(shown));
}

void DeformableRawImage::OnPopulateMesh(MeshBuilder& builder) {
    const Rect rect = GetRectTransform().LocalRect();
    const auto& [bl, br, tr, tl] = _corners;
    // One corner that is infinite or not a number spoils the sum, so a single test covers all
    // four.
    if (rect.width <= 0 || rect.height <= 0 || !IsFinite(bl + br + tr + tl)) return;

    const int n = std::clamp(subdivisionsPerEdge, 2, MaxSubdivisions);
    const bool isPlain = _corners.AreNearUnitSquare();
    const bool isCurved = !isPlain && (CurveAmount(true) != 0 || CurveAmount(false) != 0);
    const auto boundary = isCurved ? CurvedBoundary(n) : std::vector<Vector2>();
    // Corners within the tolerance of the unit square are replaced by it exactly, and any curve is
    // dropped.
    const Corners corners = isPlain ? Corners() : _corners.Squared();
    const Rect bounds = corners.Bounds();

    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= n; ++j) {
            const Vector2 share = Vector2(j, i) / static_cast<float>(n);
            const Vector2 point = isCurved ? CoonsPoint(boundary, n, share.x, share.y) : corners.Blend(share);
            const Vector2 position = rect.Min() + rect.Size() * point;
            // Drops the vertices added so far, since the triangles need the full grid.
            if (!IsFinite(position)) return builder.Clear();
            // The texture follows the height within the bounds, not the number of the row: in
            // bounds from 0.2 to 0.7, a y of 0.45 gives 0.5. A shape without height takes the
            // middle row, which avoids a division by zero.
            const float row = bounds.height < SmallestHeight ? 0.5f : Clamp01((point.y - bounds.y) / bounds.height);
            builder.AddVertex({position, 0}, GetColor(), TextureCoordinate(share.x, row));
        }
    }
    AddGridTriangles(builder, n);
}

ENGINE_REFLECT(DeformableRawImage) {
    using Self = DeformableRawImage;
    // The corners go through their setters, which mark the mesh for a rebuild; the plain fields do
    // not.
    type.Base<RawImage>()
        .Property("cornerBottomLeft", &Self::CornerBottomLeft, &Self::SetCornerBottomLeft)
        .Property("cornerBottomRight", &Self::CornerBottomRight, &Self::SetCornerBottomRight)
        .Property("cornerTopRight", &Self::CornerTopRight, &Self::SetCornerTopRight)
        .Property("cornerTopLeft", &Self::CornerTopLeft, &Self::SetCornerTopLeft)
        .Field("subdivisionsPerEdge", &Self::subdivisionsPerEdge)
        .Field("edgeCurveAmount", &Self::edgeCurveAmount)
        .Field("CurveLeftEdge", &Self::CurveLeftEdge)
        .Field("CurveRightEdge", &Self::CurveRightEdge)
        .Field("ReverseSCurve", &Self::ReverseSCurve)
        .Field("NearEdgeCurveScale", &Self::NearEdgeCurveScale)
        .Field("NearEdgeIsLeft", &Self::NearEdgeIsLeft)
        .Field("AbsorbPointAtBottom", &Self::AbsorbPointAtBottom)
        .Field("DeformProgress", &Self::DeformProgress);
}
