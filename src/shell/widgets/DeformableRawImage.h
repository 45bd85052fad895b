#pragma once

#include <span>

#include "engine/ui/Image.h"

/// A raw image whose mesh is a grid stretched over four movable corners, with sides that may bend into an S.
/// Corners are shares of its rectangle: (0, 0) is the bottom left, (1, 1) the top right.
class DeformableRawImage final : public Engine::RawImage {
public:
    static constexpr int MaxSubdivisions = 256;

    // A change of these shows after `ForceRebuildMesh`, or a change of the corners.
    int subdivisionsPerEdge = 12;   ///< Cells a side; at least 2 are made.
    float edgeCurveAmount = 0.08f;  ///< How far the control points of an S are pushed sideways.
    bool CurveLeftEdge = false;
    bool CurveRightEdge = false;
    bool ReverseSCurve = false;
    float NearEdgeCurveScale = 1;  ///< Multiplies the curve amount of the near edge.
    bool NearEdgeIsLeft = false;
    bool AbsorbPointAtBottom = false;  ///< Whether the texture is used up from its bottom, or else from its top.
    float DeformProgress = 1;          ///< The share of the texture that is still shown.

    Engine::Vector2 CornerBottomLeft() const { return _corners.bottomLeft; }
    void SetCornerBottomLeft(Engine::Vector2 corner) { Move(_corners.bottomLeft, corner); }
    Engine::Vector2 CornerBottomRight() const { return _corners.bottomRight; }
    void SetCornerBottomRight(Engine::Vector2 corner) { Move(_corners.bottomRight, corner); }
    Engine::Vector2 CornerTopRight() const { return _corners.topRight; }
    void SetCornerTopRight(Engine::Vector2 corner) { Move(_corners.topRight, corner); }
    Engine::Vector2 CornerTopLeft() const { return _corners.topLeft; }
    void SetCornerTopLeft(Engine::Vector2 corner) { Move(_corners.topLeft, corner); }

    void SetCorners(Engine::Vector2 bl, Engine::Vector2 br, Engine::Vector2 tr, Engine::Vector2 tl);
    void ResetToRect() { SetCorners({0, 0}, {1, 0}, {1, 1}, {0, 1}); }
    void ForceRebuildMesh() { SetVerticesDirty(); }

    /// A boundary has `n` points for each of its edges, both ends included, and runs anticlockwise: bottom (0), right,
    /// top, left (3). `t` runs from left to right, or from bottom to top.
    static Engine::Vector2 SampleEdge(std::span<const Engine::Vector2> boundary, int n, int edge, float t);
    /// A point of the patch that spans the boundary.
    static Engine::Vector2 CoonsPoint(std::span<const Engine::Vector2> boundary, int n, float u, float v);

private:
    struct Corners {
        Engine::Vector2 bottomLeft{0, 0}, bottomRight{1, 0}, topRight{1, 1}, topLeft{0, 1};

        Engine::Rect Bounds() const;
        bool AreNearUnitSquare() const;
        /// The bounds, if the corners lie close to theirs; else the corners as they are.
        Corners Squared() const;
        Engine::Vector2 Blend(Engine::Vector2 share) const;
    };

    void OnPopulateMesh(Engine::MeshBuilder& builder) override;

    void Move(Engine::Vector2& corner, Engine::Vector2 place);
    float CurveAmount(bool ofLeftEdge) const;
    std::vector<Engine::Vector2> CurvedBoundary(int n) const;
    Engine::Vector2 TextureCoordinate(float column, float row) const;

    Corners _corners;
};
