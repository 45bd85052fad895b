/*
 * Keeps the list of enabled cameras and converts between world, view and screen space.
 * `ViewSizeAt` is the base of it all: the projection matrix and both point conversions take their
 * extents from it, so they agree for either kind of projection. An aspect or view matrix that was
 * set replaces the one derived from the target or the transform.
 */
#include "engine/gfx/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/reflect/Reflect.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

std::vector<Ref<Camera>>& EnabledCameras() {
    static auto& cameras = *new std::vector<Ref<Camera>>;
    return cameras;
}

}  // namespace

// Enabling or disabling a camera changes this very vector, so neither may happen while a caller
// walks through it.
const std::vector<Ref<Camera>>& Camera::All() {
    return EnabledCameras();
}

Ref<Camera> Camera::Main() {
    for (const auto& camera : All()) {
        if (camera->Owner().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    // Goes to the end, so a camera that is enabled again loses its earlier place, which also
    // counts in `Main`.
    EnabledCameras().emplace_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), Ref<Camera>(this));
}

void Camera::CopyFrom(const Camera& other) {
    // Assigns only the `CameraSettings` part; the render type, the stack and the renderer index
    // stay as they were.
    static_cast<CameraSettings&>(*this) = other;
    GetTransform().SetPosition(other.GetTransform().Position());
    GetTransform().SetRotation(other.GetTransform().Rotation());
    _aspect.reset();
    _worldToCamera.reset();
}

Vector2Int Camera::PixelSize() const {
    return TargetTexture ? TargetTexture->Size() : Screen::Size();
}

float Camera::Aspect() const {
    // As floats, since 1920 / 1080 in whole numbers would be 1 rather than 1.78.
    const Vector2 size = PixelSize();
    return _aspect.value_or(size.x / size.y);
}

Matrix4 Camera::WorldToCameraMatrix() const {
    if (_worldToCamera) return *_worldToCamera;
    // The scale of -1 turns the camera's +Z into the -Z of view space: a point 5 units ahead gets
    // a Z of -5. The transform's own scale is left out.
    return glm::inverse(Trs(GetTransform().Position(), GetTransform().Rotation(), {1, 1, -1}));
}

Vector2 Camera::ViewSizeAt(float distance) const {
    // Half of 60 degrees at a distance of 10 gives 10 * tan(30°) = 5.77, so a view 11.55 units
    // high. An orthographic view has the same size at every distance.
    const float halfHeight = Orthographic ? OrthographicSize : distance * std::tan(glm::radians(FieldOfView / 2));
    return Vector2(Aspect(), 1) * 2.0f * halfHeight;
}

Matrix4 Camera::ProjectionMatrix() const {
    const Vector2 half = ViewSizeAt(NearClipPlane) / 2.0f;
    return Orthographic ? glm::ortho(-half.x, half.x, -half.y, half.y, NearClipPlane, FarClipPlane)
                        : glm::frustum(-half.x, half.x, -half.y, half.y, NearClipPlane, FarClipPlane);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 seen = MultiplyPoint(WorldToCameraMatrix(), world);
    const Vector2 view = ViewSizeAt(-seen.z);
    // In perspective the view shrinks to nothing in the camera's own plane, and the division below
    // would have no result.
    if (view.y == 0) return {0, 0, -seen.z};
    // The centre of the view is 0, hence the half: a point a quarter of the height above it lands
    // at 0.75, which is pixel 810 of 1080.
    return {(Vector2(seen) / view + 0.5f) * Vector2(PixelSize()), -seen.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 seen = (Vector2(screen) / Vector2(PixelSize()) - 0.5f) * ViewSizeAt(screen.z);
    return MultiplyPoint(glm::inverse(WorldToCameraMatrix()), {seen, -screen.z});
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // One pixel taken at both clip planes gives two points of the ray, which works for both
    // projections; orthographic rays come out parallel.
    const Vector3 origin = ScreenToWorldPoint({screen, NearClipPlane});
    return {origin, Normalized(ScreenToWorldPoint({screen, FarClipPlane}) - origin)};
}

ENGINE_REFLECT(CameraClearFlags) {
    type.EnumeratorsInOrder({"SolidColor", "Depth", "Nothing"});
}

ENGINE_REFLECT(CameraRenderType) {
    type.EnumeratorsInOrder({"Base", "Overlay"});
}

ENGINE_REFLECT(Camera) {
    type.Base<Component>()
        .Field("orthographic", &Camera::Orthographic)
        .Field("orthographicSize", &Camera::OrthographicSize)
        .Field("fieldOfView", &Camera::FieldOfView)
        .Field("nearClipPlane", &Camera::NearClipPlane)
        .Field("farClipPlane", &Camera::FarClipPlane)
        .Field("clearFlags", &Camera::ClearFlags)
        .Field("backgroundColor", &Camera::BackgroundColor)
        .Field("cullingMask", &Camera::CullingMask)
        .Field("depth", &Camera::Depth)
        .Field("targetTexture", &Camera::TargetTexture)
        .Field("renderType", &Camera::RenderType)
        .Field("stack", &Camera::Stack)
        .Field("rendererIndex", &Camera::RendererIndex);
}

}  // namespace Engine
