#pragma once

#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"

namespace Engine {

class MediaPlayer;

enum class VideoRenderMode {
    CameraFarPlane,   ///< Behind all that the camera sees.
    CameraNearPlane,  ///< In front of it.
    RenderTexture,
    MaterialOverride,
    ApiOnly,  ///< Nowhere; the player hands out its texture.
};

/// How the picture is fitted around the centre of a camera's view or a render texture. What it leaves is transparent.
enum class VideoAspectRatio { NoScaling, FitVertically, FitHorizontally, FitInside, FitOutside, Stretch };

/// Where a player's picture goes. Only the members of its mode count.
struct VideoTarget {
    VideoRenderMode RenderMode = VideoRenderMode::RenderTexture;
    VideoAspectRatio AspectRatio = VideoAspectRatio::FitInside;
    Ref<Camera> TargetCamera;
    float TargetCameraAlpha = 1;
    std::shared_ptr<RenderTexture> TargetTexture;
    Ref<Renderer> TargetMaterialRenderer;
    std::shared_ptr<Material> TargetMaterial;
    std::string TargetMaterialProperty = "_MainTex";
};

/// Puts a player's picture on its target. Where players share a target, one at rest leaves it to one that plays, so
/// that they can take turns. Main thread only.
class VideoOutput final : private Drawable {
public:
    /// Both must outlive it.
    VideoOutput(const MediaPlayer& player, const VideoTarget& target);
    ~VideoOutput() override;

    /// Once a frame. A render texture is drawn again only if the picture is new or the texture has changed, and is
    /// cleared when the picture has gone.
    void Present(bool isPictureNew);

private:
    void AddDraws(const Camera* camera, std::vector<DrawCall>& draws) override;
    void DrawIntoTexture(bool isPictureNew);
    void OverrideMaterial() const;
    Vector4 FitInto(Vector2 area) const;
    const void* Destination() const;
    bool Yields() const;

    const MediaPlayer& _player;
    const VideoTarget& _target;
    PropertySheet _planeProperties;
    Ref<RenderTexture> _drawnInto;
    uint64_t _drawnRevision = 0;
};

}  // namespace Engine
