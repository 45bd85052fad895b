#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace Engine {

class Camera;

/// One submesh with one material. It borrows what it points to, for as long as one camera is rendered.
struct DrawCall {
    const Mesh* Geometry = nullptr;
    int SubMesh = 0;
    Matrix4 ObjectToWorld;
    const Material* Look = nullptr;
    std::array<const PropertySheet*, 3> Overrides{};  ///< Hold over the material; the first is the strongest.
    std::optional<Rect> Clip;                         ///< In the mesh's own space; nothing outside it is drawn.

    // Its turn. Among the transparent ones, the sorting order counts before the queue and the distance.
    int Queue = RenderQueue::Geometry;
    int SortingOrder = 0;
};

/// Anything that the pipeline asks for draw calls while it is listed. Main thread only.
class Drawable {
public:
    Drawable() = default;
    Drawable(const Drawable&) = delete;
    virtual ~Drawable() { SetListed(false); }

    /// The draw calls of everything that is listed, the longest listed first.
    /// A null camera asks for what lies over the whole screen, in pixels.
    static void Collect(const Camera* camera, std::vector<DrawCall>& draws);

protected:
    void SetListed(bool listed);

private:
    /// Must not create, destroy, enable or disable anything.
    virtual void AddDraws(const Camera* camera, std::vector<DrawCall>& draws) = 0;

    uint64_t _listing = 0;
};

}  // namespace Engine
