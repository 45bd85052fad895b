/*
 * Lays out UI canvases, turns their graphics into batched meshes and finds the graphic under a
 * screen point. The first canvas to be enabled hooks two frame phases: layout at input, then
 * layout and rebuild before drawing. A rebuild gathers the graphics in hierarchy order with the
 * alpha, clip and matrix they inherit, refreshes each, and merges them into batches only if
 * something differs from last time. `AddDraws` hands out those batches, while `Raycast` walks the
 * same element list backwards, so hits follow what was last rebuilt.
 */
#include "engine/ui/Canvas.h"

#include <ranges>

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"

namespace Engine {

namespace {

/// Rounds of rebuilding in one frame: enough for the font's atlas to be emptied once and to reach its full size.
constexpr int MaxRebuildRounds = 5;

std::vector<Ref<Canvas>>& EnabledCanvases() {
    static auto& canvases = *new std::vector<Ref<Canvas>>;
    return canvases;
}

// Looks only at the first `T`: when that one is disabled, a second is not considered. It tests the
// component's own switch, and leaves the object's active state to the caller.
template <class T>
T* EnabledOn(const SceneObject& object) {
    T* component = object.FindComponent<T>();
    return component && component->Enabled() ? component : nullptr;
}

Rect Transformed(const Rect& rect, const Matrix4& matrix) {
    const Vector2 a = MultiplyPoint(matrix, {rect.Min(), 0}), b = MultiplyPoint(matrix, {rect.Max(), 0});
    // A mirroring matrix swaps the corners, so minimum and maximum are sorted out again.
    return Rect::Between(glm::min(a, b), glm::max(a, b));
}

}  // namespace

std::optional<Vector2> ScreenPointToLocalPoint(const Transform& element, Vector2 screenPoint, Ref<Camera> camera) {
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray{{screenPoint, 0}};
    const float approach = glm::dot(ray.Direction, element.Forward());
    // The ray runs along the plane of the element and has no single crossing point; the division
    // below would blow up.
    if (std::abs(approach) < 1e-6f) return std::nullopt;
    // Distance along the ray to the plane. With the plane 10 units ahead and a ray straight at it,
    // `approach` is 1 and the distance 10; a slanted ray with `approach` 0.5 needs 20.
    const float distance = glm::dot(element.Position() - ray.Origin, element.Forward()) / approach;
    return element.InverseTransformPoint(ray.PointAt(distance));
}

Vector2 ScreenCentreOf(const SceneObject& object) {
    const auto* rect = object.FindComponent<RectTransform>();
    const Vector3 centre = object.GetTransform().TransformPoint({rect ? rect->LocalRect().Center() : Vector2(), 0});
    const auto canvas = object.GetComponentInParent<Canvas>();
    // An object outside any canvas is taken to be seen by the main camera. Without a camera, world
    // positions already count as pixels.
    const auto camera = canvas ? canvas->EventCamera() : Camera::Main();
    return camera ? camera->WorldToScreenPoint(centre) : centre;
}

void Canvas::OnEnable() {
    // The static initialiser runs once, so further canvases do not hook the phases again.
    [[maybe_unused]] static const bool hooked = [] {
        Frame::Hook(FramePhase::Input).Add(&LayOutAll);
        Frame::Hook(FramePhase::CanvasRebuild).Add(&RebuildAll);
        return true;
    }();
    LayOut();
    EnabledCanvases().emplace_back(this);
    SetListed(true);
}

void Canvas::OnDisable() {
    std::erase(EnabledCanvases(), Ref<Canvas>(this));
    SetListed(false);
    // With the list emptied, the first rebuild after enabling sees a difference and fills the
    // batches anew.
    _elements.clear();
    _batchesInUse = 0;
}

const Canvas& Canvas::Root() const {
    const SceneObject* parent = Owner().ParentObject();
    const auto outer = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    return outer ? outer->Root() : *this;
}

Vector2 Canvas::PixelSize() const {
    return WorldCamera ? WorldCamera->PixelSize() : Screen::Size();
}

float Canvas::ScaleFactor() const {
    const Canvas& root = Root();
    if (root.ReferenceResolution.x <= 0 || root.ReferenceResolution.y <= 0) return 1;
    // The smaller ratio wins, so the whole reference area fits. For a reference of 1920 x 1080 on
    // 1600 x 720 the ratios are 0.83 and 0.67, and the factor is 0.67.
    const Vector2 fit = root.PixelSize() / root.ReferenceResolution;
    return std::min(fit.x, fit.y);
}

void Canvas::LayOutAll() {
    for (const auto& canvas : EnabledCanvases()) {
        canvas->LayOut();
    }
}

void Canvas::LayOut() {
    RectTransform& rect = Graphic::RectOf(*this);
    // Only the outermost canvas follows the screen; a nested one keeps the rectangle it has within
    // its parent.
    if (&Root() != this) return;

    // The size in canvas units: 1600 x 720 pixels at a factor of 2/3 give 2400 x 1080, so one side
    // matches the reference and the other has room to spare.
    const Vector2 size = PixelSize() / ScaleFactor();
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSize(size);
    if (WorldCamera) {
        const Transform& eye = WorldCamera->GetTransform();
        rect.SetPosition(eye.Position() + eye.Forward() * PlaneDistance);
        rect.SetRotation(eye.Rotation());
        // Makes the canvas as high as the camera's view at that distance: a view 10 units high and
        // a canvas of 1080 give a scale of about 0.0093.
        rect.SetLocalScale(Vector3(WorldCamera->ViewSizeAt(PlaneDistance).y / size.y));
    } else {
        // The pivot is the centre, so at 1280 x 720 the canvas sits at (640, 360) and its lower
        // corner falls on (0, 0). One world unit is then one pixel.
        rect.SetPosition({PixelSize() / 2.0f, 0});
        rect.SetRotation({});
        rect.SetLocalScale(Vector3(ScaleFactor()));
    }
}

void Canvas::RebuildAll() {
    // Laid out again, because the camera or the screen size may have changed since the input
    // phase.
    LayOutAll();
    for (int round = 0; round < MaxRebuildRounds; ++round) {
        const int64_t generation = Font::AtlasGeneration();
        for (size_t i = 0; i < EnabledCanvases().size(); ++i) {  // Filling a mesh may switch a canvas on or off.
            EnabledCanvases()[i]->Rebuild();
        }
        // A changed generation means that meshes built earlier in the round may hold outdated
        // atlas coordinates, so all canvases go round again.
        if (generation == Font::AtlasGeneration()) break;
    }
}

void Canvas::Rebuild() {
    Gather(GetTransform(), {});
    for (Element& element : _gathered) {
        // A graphic that throws is dropped from this rebuild and the others still appear. The null
        // test is needed because refreshing one graphic may destroy another.
        if (!element.graphic || !Log::Guard([&] { Refresh(element); })) element.graphic = nullptr;
    }
    std::erase_if(_gathered, [](const Element& element) { return !element.graphic; });

    // Comparing the refreshed elements replaces explicit change flags: when they are equal, the
    // meshes of the last merge stay in use.
    if (_gathered != _elements) {
        _elements.swap(_gathered);
        MergeIntoBatches();
    }
    _gathered.clear();
}

void Canvas::Gather(const Transform& transform, Surroundings surroundings) {
    const SceneObject& object = transform.Owner();
    // The group is applied before the object's own graphic is recorded, so it affects that too.
    // Alphas multiply, 0.5 inside 0.5 giving 0.25, and one group that does not block raycasts is
    // enough to let them through.
    if (const auto* group = EnabledOn<CanvasGroup>(object)) {
        surroundings.alpha *= Clamp01(group->Alpha);
        surroundings.blocksRaycasts &= group->BlocksRaycasts;
    }
    if (const auto* rect = dynamic_cast<const RectTransform*>(&transform)) {
        if (auto* graphic = EnabledOn<Graphic>(object)) _gathered.push_back({graphic, surroundings});
        // Comes after the graphic is recorded, so a mask clips the descendants but not the graphic
        // on its own object. Nested masks leave only the area they share.
        if (EnabledOn<RectMask>(object)) {
            const Rect area = Transformed(rect->LocalRect(), surroundings.toCanvas);
            surroundings.clip = surroundings.clip.value_or(area).Intersection(area);
        }
    }

    for (const Transform* child : transform.ChildrenInPlace()) {
        // A nested canvas gathers its own elements from fresh surroundings, so groups and masks
        // outside it do not reach in.
        if (!child->Owner().ActiveSelf() || EnabledOn<Canvas>(child->Owner())) continue;
        Surroundings inner = surroundings;
        // The matrix is built from local poses below the canvas only. Moving the canvas itself
        // therefore changes no element and costs no new meshes.
        inner.toCanvas *= Trs(child->LocalPosition(), child->LocalRotation(), child->LocalScale());
        Gather(*child, inner);
    }
}

void Canvas::Refresh(Element& element) const {
    Graphic& graphic = *element.graphic;
    // Called to bring the mesh up to date; the count read next, and `BuiltMesh` later, rely on it.
    graphic.CurrentMesh();
    element.rebuildCount = graphic.RebuildCount();
    element.tint = graphic.StateTint.WithAlpha(graphic.StateTint.a * element.surroundings.alpha);
    element.material = graphic.GetMaterial();
    element.texture = graphic.MainTexture();
    element.alphaTexture = graphic.AlphaTexture();

    if (!graphic.SnapsToPixels()) return;
    Vector4& origin = element.surroundings.toCanvas[3];
    const Vector2 corner = Graphic::RectOf(*this).LocalRect().Min();
    // Rounds the origin to whole pixels, counted from the canvas corner. With a factor of 2, a
    // corner at -100 and an origin at -89.8, the offset of 10.2 is 20.4 pixels, rounds to 20, and
    // puts the origin at -90.
    const Vector2 snapped = corner + glm::round((Vector2(origin) - corner) * ScaleFactor()) / ScaleFactor();
    origin = {snapped, origin.z, 1};
}

void Canvas::MergeIntoBatches() {
    ++_batchCount;
    _batchesInUse = 0;

    // Only neighbours are merged, since reordering would change what covers what: materials A, A,
    // B, A make three batches.
    std::vector<Element> run;
    const auto endRun = [&] {
        if (run.empty()) return;
        if (_batchesInUse == _batches.size()) _batches.emplace_back();
        Fill(_batches[_batchesInUse++], run);
        run.clear();
    };
    const auto keyOf = [](const Element& e) {
        return std::tie(e.material, e.texture, e.alphaTexture, e.surroundings.clip);
    };
    for (const Element& element : _elements) {
        // Invisible elements do not break a run. They stay in `_elements`, so a fully transparent
        // graphic can still be hit by `Raycast`.
        if (element.tint.a <= 0 || element.graphic->BuiltMesh().Indices().empty()) continue;
        if (!run.empty() && keyOf(run.front()) != keyOf(element)) endRun();
        run.push_back(element);
    }
    endRun();

    // Spare batches are kept for reuse, but let go of their materials and textures.
    for (Batch& spare : _batches | std::views::drop(_batchesInUse)) {
        spare.material = nullptr;
        spare.properties.Clear();
    }
}

void Canvas::Fill(Batch& batch, std::span<const Element> elements) {
    std::vector<Vector3> positions;
    std::vector<Color> colors;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;
    for (const Element& element : elements) {
        const MeshBuilder& mesh = element.graphic->BuiltMesh();
        for (const uint32_t index : mesh.Indices()) {
            // Indices are shifted by the vertices already there, so this must come before the
            // element's own are added. After a first quad of 4 vertices, index 0 of the next
            // becomes 4.
            indices.push_back(positions.size() + index);
        }
        for (const UiVertex& vertex : mesh.Vertices()) {
            positions.push_back(MultiplyPoint(element.surroundings.toCanvas, vertex.Position));
            colors.push_back(vertex.Tint.ToColor() * element.tint);
            uvs.push_back(vertex.Uv);
        }
    }
    batch.mesh.SetVertices(positions);
    batch.mesh.SetColors(colors);
    batch.mesh.SetUvs(0, uvs);
    batch.mesh.SetTriangles(indices);
    // The first element speaks for the whole run, as material, textures and clip are equal
    // throughout; tints differ and went into the vertex colours.
    batch.material = elements.front().material;
    batch.properties.Clear();
    batch.properties.SetTexture("_MainTex", elements.front().texture);
    if (elements.front().alphaTexture) batch.properties.SetTexture("_AlphaTex", elements.front().alphaTexture);
    batch.clip = elements.front().surroundings.clip;
}

void Canvas::AddDraws(const Camera* camera, std::vector<DrawCall>& draws) {
    // Each canvas is drawn for its own camera only; a null `camera` asks for the canvases that
    // have none.
    if (camera != EventCamera().Get() || (camera && !camera->CullingMask.Contains(Owner().Layer()))) return;
    for (const Batch& batch : _batches | std::views::take(_batchesInUse)) {
        draws.push_back({
            .Geometry = &batch.mesh,
            .ObjectToWorld = GetTransform().LocalToWorld(),
            .Look = batch.material.get(),
            .Overrides = {&batch.properties},
            .Clip = batch.clip,
            .Queue = RenderQueue::Transparent,
            .SortingOrder = SortingOrder,
        });
    }
}

Ref<Graphic> Canvas::Raycast(Vector2 screenPoint) {
    auto canvases = EnabledCanvases();
    std::ranges::stable_sort(canvases, {}, [](const auto& canvas) {
        const auto camera = canvas->EventCamera();
        // Sorts from back to front: canvases with a camera, then those without, and among cameras
        // the overlay ones after the rest. The sort is stable, so on a tie the reversed walk tries
        // the canvas enabled last first.
        return std::tuple(!camera, camera && camera->RenderType == CameraRenderType::Overlay,
                          camera ? camera->Depth : 0, canvas->SortingOrder);
    });
    for (const auto& canvas : std::views::reverse(canvases)) {
        const auto camera = canvas->EventCamera();
        if (camera && (camera->TargetTexture || !camera->IsActiveAndEnabled())) continue;
        for (const Element& element : std::views::reverse(canvas->_elements)) {
            if (canvas->Hits(element, screenPoint)) return element.graphic;
        }
    }
    return nullptr;
}

bool Canvas::Hits(const Element& element, Vector2 screenPoint) const {
    const Graphic* graphic = element.graphic.Get();
    // The elements date from the last rebuild, so the graphic may have been destroyed or switched
    // off since.
    if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget) return false;

    const auto camera = EventCamera();
    const auto within = [&](const Rect& area, const Transform& space) {
        const auto point = ScreenPointToLocalPoint(space, screenPoint, camera);
        return point && area.Contains(*point);
    };
    const auto& [toCanvas, alpha, blocksRaycasts, clip] = element.surroundings;
    const RectTransform& rect = graphic->GetRectTransform();
    // On an axis scaled to nothing each point maps back to 0, which could lie inside the
    // rectangle, so such elements are ruled out first.
    const bool hasArea = rect.LossyScale().x != 0 && rect.LossyScale().y != 0;
    if (!blocksRaycasts || !hasArea || !within(rect.LocalRect(), rect)) return false;
    // The clip was gathered in canvas space, so it is tested against the canvas and not the
    // element.
    if (clip && !within(*clip, GetTransform())) return false;

    // Every enabled filter on the object has to accept the point; without filters it counts as
    // accepted.
    return std::ranges::all_of(graphic->Owner().Components(), [&](const auto& component) {
        auto* filter = dynamic_cast<ICanvasRaycastFilter*>(component.get());
        return !filter || !component->Enabled() || filter->IsRaycastLocationValid(screenPoint, camera);
    });
}

ENGINE_REFLECT(Canvas) {
    type.Base<Component>()
        .Field("camera", &Canvas::WorldCamera)
        .Field("planeDistance", &Canvas::PlaneDistance)
        .Field("sortingOrder", &Canvas::SortingOrder)
        .Field("referenceResolution", &Canvas::ReferenceResolution)
        .Field("referencePixelsPerUnit", &Canvas::ReferencePixelsPerUnit);
}

}  // namespace Engine
