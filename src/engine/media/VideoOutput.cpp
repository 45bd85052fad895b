/*
 * Brings a player's current picture to a camera, a render texture or a material. `Present` serves
 * the last two once a frame, while a camera gets its picture as a quad when its draw calls are
 * gathered in `AddDraws`. The outputs know of each other through one shared list, by which an
 * output at rest finds out whether a playing one has the same destination, and then draws nothing.
 */
#include "engine/media/VideoOutput.h"

#include "engine/gfx/pipeline/RenderContext.h"
#include "engine/media/MediaPlayer.h"
#include "engine/reflect/Reflect.h"

namespace Engine {
namespace {

constexpr float FarthestDepth = 0.999999f;

// The list is left undestroyed on purpose, so an output that goes during program exit can still
// take itself off it.
std::vector<const VideoOutput*>& Outputs() {
    static auto& outputs = *new std::vector<const VideoOutput*>;
    return outputs;
}

/// Pixels of the area to a pixel of the picture.
Vector2 ScaleOf(VideoAspectRatio mode, Vector2 picture, Vector2 area) {
    // A picture of 200x100 in an area of 100x100 has a stretch of (0.5, 1). `FitInside` takes 0.5
    // and shows it as 100x50; `FitOutside` takes 1 and shows 200x100, cut at the sides.
    const Vector2 stretch = area / picture;
    switch (mode) {
        case VideoAspectRatio::NoScaling: return Vector2(1);
        case VideoAspectRatio::FitVertically: return Vector2(stretch.y);
        case VideoAspectRatio::FitHorizontally: return Vector2(stretch.x);
        case VideoAspectRatio::FitInside: return Vector2(std::min(stretch.x, stretch.y));
        case VideoAspectRatio::FitOutside: return Vector2(std::max(stretch.x, stretch.y));
        default: return stretch;
    }
}

}  // namespace

VideoOutput::VideoOutput(const MediaPlayer& player, const VideoTarget& target) : _player(player), _target(target) {
    Outputs().push_back(this);
    SetListed(true);
}

VideoOutput::~VideoOutput() {
    std::erase(Outputs(), this);
}

void VideoOutput::Present(bool isPictureNew) {
    if (_target.RenderMode == VideoRenderMode::RenderTexture) DrawIntoTexture(isPictureNew);
    if (_target.RenderMode == VideoRenderMode::MaterialOverride) OverrideMaterial();
}

void VideoOutput::DrawIntoTexture(bool isPictureNew) {
    const auto& texture = _target.TargetTexture;
    if (!texture || !Device::Current()) return;
    // The revision counts as well as the address: a texture that changed since the last draw no
    // longer holds the picture.
    const bool holdsPicture = _drawnInto == texture.get() && _drawnRevision == texture->Revision();
    const bool hasPicture = _player.Picture() != nullptr;
    // Goes on when a picture is new, is missing from the texture, or has gone and must be cleared
    // away.
    if (hasPicture == holdsPicture && !isPictureNew) return;
    // Recorded before yielding, so that a player at rest does not try again in each frame. When it
    // plays again, `VideoPlayerBase` reports its picture as new, which forces the draw.
    _drawnInto = hasPicture ? texture.get() : nullptr;
    _drawnRevision = texture->Revision();
    if (Yields()) return;

    RenderContext context(*Device::Current());
    if (hasPicture) {
        static auto& material = *new Material(Shader::Find("Video/Blit"));
        // The players share this material, so the fit has to be set before each blit.
        material.SetVector("_Fit", FitInto(texture->Size()));
        context.Blit(_player.Picture(), texture, &material);
    } else {
        context.SetTarget(texture);
        context.Clear(Color(0, 0, 0, 0), false);
    }
}

void VideoOutput::OverrideMaterial() const {
    // Without a picture the material keeps the texture it was last given.
    if (!_player.Picture() || Yields()) return;
    const PropertyId property(_target.TargetMaterialProperty);
    if (const auto& renderer = _target.TargetMaterialRenderer) {
        renderer->PropertyBlock().SetTexture(property, _player.Picture());
    }
    if (_target.TargetMaterial) _target.TargetMaterial->SetTexture(property, _player.Picture());
}

void VideoOutput::AddDraws(const Camera* camera, std::vector<DrawCall>& draws) {
    // A null camera has to be ruled out first, because `Destination` is null too when no target is
    // set.
    if (!camera || Destination() != camera || !_player.Picture() || Yields()) return;
    static const auto& material = *new Material(Shader::Find("Video/Plane"));
    const bool isNear = _target.RenderMode == VideoRenderMode::CameraNearPlane;

    _planeProperties.SetTexture("_MainTex", _player.Picture());
    _planeProperties.SetVector("_Fit", FitInto(camera->PixelSize()));
    _planeProperties.SetFloat("_Alpha", Clamp01(_target.TargetCameraAlpha));
    _planeProperties.SetFloat("_Depth", isNear ? -FarthestDepth : FarthestDepth);
    // The draw call takes the properties by pointer, which is why they are a member and not a
    // local. The sorting order puts the near plane after other draws of its queue and the far
    // plane before them.
    draws.push_back({.Geometry = Mesh::Of(Primitive::Quad).get(),
                     .Look = &material,
                     .Overrides = {&_planeProperties},
                     .Queue = material.RenderQueue(),
                     .SortingOrder = isNear ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min()});
}

// The size of the area in units of the shown picture: one shown as 100x50 in an area of 100x100
// gives (1, 2). Needs a picture, which the callers check for.
Vector4 VideoOutput::FitInto(Vector2 area) const {
    const Vector2 picture = _player.Picture()->Size();
    return {area / (picture * ScaleOf(_target.AspectRatio, picture, area)), 0, 0};
}

// An identity to compare, not to use. With both a material and a renderer set, the material
// decides, although `OverrideMaterial` writes to both.
const void* VideoOutput::Destination() const {
    switch (_target.RenderMode) {
        case VideoRenderMode::CameraFarPlane:
        case VideoRenderMode::CameraNearPlane: return _target.TargetCamera.Get();
        case VideoRenderMode::RenderTexture: return _target.TargetTexture.get();
        case VideoRenderMode::MaterialOverride:
            if (_target.TargetMaterial) return _target.TargetMaterial.get();
            return _target.TargetMaterialRenderer.Get();
        default: return nullptr;
    }
}

bool VideoOutput::Yields() const {
    // The list holds this output as well, but it cannot match itself, as it is not playing here.
    return !_player.IsPlaying() && std::ranges::any_of(Outputs(), [this](const VideoOutput* other) {
        return other->_player.IsPlaying() && other->_target.RenderMode == _target.RenderMode &&
               other->Destination() == Destination();
    });
}

ENGINE_REFLECT(VideoRenderMode) {
    // The names go by position, so they must keep the order of the enum.
    type.EnumeratorsInOrder({"CameraFarPlane", "CameraNearPlane", "RenderTexture", "MaterialOverride", "ApiOnly"});
}

ENGINE_REFLECT(VideoAspectRatio) {
    type.EnumeratorsInOrder({"NoScaling", "FitVertically", "FitHorizontally", "FitInside", "FitOutside", "Stretch"});
}

}  // namespace Engine
