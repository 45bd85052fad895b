#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace Engine {

struct UiVertex {
    Vector3 Position;  ///< In the space of the graphic's rectangle.
    Color32 Tint;
    Vector2 Uv;
};

/// What a graphic fills with its triangles.
class MeshBuilder {
public:
    void Clear();

    void AddVertex(Vector3 position, Color32 tint, Vector2 uv) { _vertices.push_back({position, tint, uv}); }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { _indices.insert(_indices.end(), {a, b, c}); }

    /// Four vertices, clockwise from the bottom left, and two triangles.
    void AddQuad(const Rect& area, Color32 tint, const Rect& uv = {0, 0, 1, 1});

    const std::vector<UiVertex>& Vertices() const { return _vertices; }
    const std::vector<uint32_t>& Indices() const { return _indices; }

private:
    std::vector<UiVertex> _vertices;
    std::vector<uint32_t> _indices;
};

}  // namespace Engine
