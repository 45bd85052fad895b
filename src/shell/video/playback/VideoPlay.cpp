/*
 * Sets up a scene object's own video player to draw into a render texture and start at a chosen
 * frame. `Awake` checks the components and begins the preparation; `StartVideo` plays when it
 * completes.
 */
#include "shell/video/playback/VideoPlay.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Image.h"

using namespace Engine;

void VideoPlay::Awake() {
    const auto rawImage = GetComponent<RawImage>();
    const auto texture = rawImage ? std::dynamic_pointer_cast<RenderTexture>(rawImage->GetTexture()) : nullptr;
    _videoPlayer = GetComponent<VideoPlayer>();
    // `texture` is null for a missing raw image, an empty one, or one that shows another kind of
    // texture.
    if (!texture || !_videoPlayer) {
        throw InvalidOperationError(fmt::format(
            "VideoPlay on \"{}\" needs a VideoPlayer, and a RawImage that shows a render texture", Owner().Name()));
    }

    texture->Release();  // It may still hold the last picture of another video.
    _videoPlayer->RenderMode = VideoRenderMode::RenderTexture;
    _videoPlayer->SetFrame(startFrame);
    _videoPlayer->Prepare();
    _videoPlayer->PrepareCompleted.Add({this, &VideoPlay::StartVideo});
}

ENGINE_REFLECT(VideoPlay) {
    type.Base<Component>().Field("startFrame", &VideoPlay::startFrame);
}
