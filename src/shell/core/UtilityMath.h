#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector.h"

/// Small operations on numbers and on points in the plane.
class UtilityMath {
public:
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;

    /// Bytes as MiB, rounded up.
    static int64_t ConvertMB(int64_t totalBytes);

    static void Clamp(Vector2& v, Vector2 min, Vector2 max);
    static float DistanceSquared(Vector2 pt1, Vector2 pt2);

    /// Turns `v` counter-clockwise about `pt` by `angle` radians.
    static void Rotate(Vector2& v, Vector2 pt, float angle);

    /// Where the segments AB and CD meet, ends included. `pt` is written only on true.
    static bool GetIntersectPoint(Vector2 A, Vector2 B, Vector2 C, Vector2 D, Vector2& pt);

    /// Where the segment AB, which runs along the unit vector `dir1`, enters a circle. It counts only when it reaches
    /// the diameter across its way. `pt` is written only on true.
    static bool GetIntersectPoint(Vector2 A, Vector2 B, Vector2 dir1, Vector2 center, float radius, Vector2& pt);

    /// Appends `segments` + 1 points of a cubic Bézier curve in x and y, along which z changes evenly.
    static void GetCubicBezierVertices(Vector3 origin, Vector2 control1, Vector2 control2, Vector3 destination,
                                       int segments, std::vector<Vector3>& path);

    static bool AllSame(std::span<const int> list);
};
