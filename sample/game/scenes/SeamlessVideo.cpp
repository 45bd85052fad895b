/*
 * On start, one render texture is made at the size of the image's rectangle, shown by the image
 * and handed to the loop as its target, so whatever the players draw appears there without a copy.
 * The loop is created first and then told its source by name.
 */
#include "engine/reflect/Reflect.h"
#include "shell/video/playback/VideoPlaybackFactory.h"

using namespace Engine;
using namespace Fish::VideoPlayback;

namespace Sample {

/// Loops a packaged video in the raw image of its object, on two players that share one texture.
class SeamlessVideo final : public Component {
public:
    std::string VideoName;

private:
    void Start() override {
        const auto image = GetComponent<RawImage>();
        // The size is read once, here: a later change of the rectangle does not resize the
        // texture.
        const RenderTextureDescriptor descriptor{image->GetRectTransform().LocalRect().Size()};
        const VideoPlaybackRenderSettings settings{.targetTexture = std::make_shared<RenderTexture>(descriptor),
                                                   .aspectRatio = VideoAspectRatio::FitInside};
        image->SetTexture(settings.targetTexture);

        _loop = VideoPlaybackFactory().CreateSeamlessLoop(std::nullopt, Owner(), Owner(), {.RenderSettings = settings});
        _loop->Setup(std::make_shared<VideoSourceDescriptor>(
            VideoSourceDescriptor{.Kind = VideoSourceKind::VideoName, .VideoName = VideoName}));
    }

    // Playback ends with the component, as `_loop` is its sole owner.
    void OnDestroy() override { _loop = nullptr; }

    std::unique_ptr<ISeamlessLoopPlayback> _loop;
};

}  // namespace Sample

ENGINE_REFLECT(Sample::SeamlessVideo) {
    type.Base<Component>().Field("VideoName", &Sample::SeamlessVideo::VideoName);
}
