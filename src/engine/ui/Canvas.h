#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/gfx/Camera.h"
#include "engine/gfx/Drawable.h"
#include "engine/ui/Graphic.h"

namespace Engine {

/// Beside a graphic: has the last word on whether a pointer within its rectangle hits it.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> eventCamera) = 0;
};

/// Where a screen point lies in the plane of a UI element, in that element's space; nothing when it misses the plane.
/// The camera is that of the element's canvas, or null.
std::optional<Vector2> ScreenPointToLocalPoint(const Transform& element, Vector2 screenPoint, Ref<Camera> camera);

/// Where an object is seen on the screen: the middle of a UI element, or else its position through the main camera.
Vector2 ScreenCentreOf(const SceneObject& object);

/// Draws the graphics at and below its object, parents before children and siblings in order. Neighbours with one
/// material, texture and clip rectangle share a draw call.
///
/// It makes its rectangle cover the screen, or the view of its camera. A canvas within another is not laid out: it
/// only takes a turn of its own, by its sorting order.
class Canvas final : public Component, public Drawable {
public:
    Ref<Camera> WorldCamera;  ///< Without one it is drawn over everything, and its world is the screen's pixels.
    float PlaneDistance = 10;
    int SortingOrder = 0;
    /// It is scaled so that this size just fits, and grows on the other axis. At zero, a unit is a pixel.
    Vector2 ReferenceResolution;
    float ReferencePixelsPerUnit = 100;

    /// Pixels to a unit.
    float ScaleFactor() const;
    /// The camera of the outermost canvas, or null.
    Ref<Camera> EventCamera() const { return Root().WorldCamera; }

    /// The topmost graphic of all canvases that takes a pointer there, as they were last drawn; or null.
    static Ref<Graphic> Raycast(Vector2 screenPoint);

    /// How often the graphics have been merged into meshes for drawing.
    int64_t BatchCount() const { return _batchCount; }

private:
    /// What a graphic takes from its ancestors.
    struct Surroundings {
        Matrix4 toCanvas;
        float alpha = 1;
        bool blocksRaycasts = true;
        std::optional<Rect> clip;  ///< In the space of the canvas.

        bool operator==(const Surroundings&) const = default;
    };

    struct Element {
        Ref<Graphic> graphic;
        Surroundings surroundings;
        int64_t rebuildCount = 0;
        Color tint;
        std::shared_ptr<Material> material;
        std::shared_ptr<Texture> texture;
        std::shared_ptr<Texture> alphaTexture;

        bool operator==(const Element&) const = default;
    };

    struct Batch {
        Mesh mesh;
        std::shared_ptr<Material> material;
        PropertySheet properties;
        std::optional<Rect> clip;
    };

    static void LayOutAll();
    static void RebuildAll();

    void OnEnable() override;
    void OnDisable() override;
    void AddDraws(const Camera* camera, std::vector<DrawCall>& draws) override;

    const Canvas& Root() const;
    Vector2 PixelSize() const;
    void LayOut();
    void Rebuild();
    void Gather(const Transform& transform, Surroundings surroundings);
    void Refresh(Element& element) const;
    void MergeIntoBatches();
    void Fill(Batch& batch, std::span<const Element> elements);
    bool Hits(const Element& element, Vector2 screenPoint) const;

    std::vector<Element> _elements;
    std::vector<Element> _gathered;
    std::deque<Batch> _batches;  ///< Those beyond `_batchesInUse` wait to be filled again.
    size_t _batchesInUse = 0;
    int64_t _batchCount = 0;
};

}  // namespace Engine
