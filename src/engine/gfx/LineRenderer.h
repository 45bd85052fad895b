#pragma once

#include "engine/gfx/Renderer.h"
#include "engine/math/Gradient.h"

namespace Engine {

/// Shows a band through its points that faces the camera. The texture repeats once for each unit of its length.
/// With fewer than two points, or one that is not finite, nothing is drawn.
class LineRenderer final : public Renderer {
public:
    std::vector<Vector3> Positions;  ///< In the space of its object.
    float StartWidth = 1;            ///< In units of the world, whatever the object's scale.
    float EndWidth = 1;
    float WidthMultiplier = 1;
    Gradient ColorGradient;  ///< From the first point to the last, by length.

private:
    const Mesh* MeshFor(const Camera& camera) override;
    Matrix4 MeshToWorld() const override;

    Mesh _band;
};

}  // namespace Engine
