/*
 * Gathers vertices and the indices that join them into triangles.
 */
#include "engine/ui/MeshBuilder.h"

namespace Engine {

void MeshBuilder::Clear() {
    _vertices.clear();
    _indices.clear();
}

void MeshBuilder::AddQuad(const Rect& area, Color32 tint, const Rect& uv) {
    // Indices count on from the vertices already there: after 8 of them, the quad's triangles are
    // 8, 9, 10 and 10, 11, 8.
    const auto first = static_cast<uint32_t>(_vertices.size());
    for (const Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        AddVertex({area.Min() + area.Size() * corner, 0}, tint, uv.Min() + uv.Size() * corner);
    }
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

}  // namespace Engine
