#pragma once

#include "engine/base/Delegate.h"
#include "engine/media/VideoClip.h"
#include "engine/media/VideoPlayerBase.h"

namespace Engine {

enum class MediaEventType { ReadyToPlay, FirstFrameReady, FinishedPlaying, Error };
enum class MediaErrorCode { None, LoadFailed, DecodeFailed };
enum class MediaDisplayType { None, RenderTexture };

/// The media plug-in's drop-in player: it is set up like `VideoPlayer`, and reports through one channel.
class MediaPluginPlayer final : public VideoPlayerBase {
public:
    std::shared_ptr<MediaReference> Clip;
    float Volume = 1;
    bool IsMuted = false;

    /// In that render mode, it draws into its render texture only while this says so too.
    MediaDisplayType DisplayType = MediaDisplayType::None;

    /// `FinishedPlaying` comes at the end, looping or not.
    Event<MediaPluginPlayer&, MediaEventType, MediaErrorCode> Events;

private:
    MediaLocation ClipLocation() const override { return {Clip ? Clip->MediaPath : ""}; }
    void BeforeUpdate() override;
    bool ShowsPicture() const override;
    void Announce(const MediaPlayer::News& news) override;

    bool _wasPrepared = false;  ///< Before this update.
};

}  // namespace Engine
