/*
 * Turns what a player's update has brought into media events for listeners. BeforeUpdate has to
 * run ahead of the update, as Announce compares the state it noted with the one afterwards.
 */
#include "engine/media/MediaPluginPlayer.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

void MediaPluginPlayer::BeforeUpdate() {
    _player.Volume = IsMuted ? 0 : Volume;
    _wasPrepared = _player.IsPrepared();
}

bool MediaPluginPlayer::ShowsPicture() const {
    return RenderMode != VideoRenderMode::RenderTexture || DisplayType == MediaDisplayType::RenderTexture;
}

void MediaPluginPlayer::Announce(const MediaPlayer::News& news) {
    using enum MediaEventType;
    // An update that fails has closed the player already, so only the noted state tells a failure
    // while loading from one while decoding.
    if (!news.Error.empty()) {
        return Events(*this, Error, _wasPrepared ? MediaErrorCode::DecodeFailed : MediaErrorCode::LoadFailed);
    }
    // A listener may stop the player; the rest is then old news.
    if (news.IsPrepared) Events(*this, ReadyToPlay, MediaErrorCode::None);
    // Comes once per opened video, whereas ReadyToPlay can come again when the same video is
    // prepared anew.
    if (!_wasPrepared && _player.IsPrepared()) Events(*this, FirstFrameReady, MediaErrorCode::None);
    if (news.HasReachedEnd && _player.IsPrepared()) Events(*this, FinishedPlaying, MediaErrorCode::None);
}

ENGINE_REFLECT(MediaErrorCode) {
    type.EnumeratorsInOrder({"None", "LoadFailed", "DecodeFailed"});
}

ENGINE_REFLECT(MediaDisplayType) {
    type.EnumeratorsInOrder({"None", "RenderTexture"});
}

ENGINE_REFLECT(MediaPluginPlayer) {
    type.Base<VideoPlayerBase>()
        .Field("clip", &MediaPluginPlayer::Clip)
        .Field("volume", &MediaPluginPlayer::Volume)
        .Field("isMuted", &MediaPluginPlayer::IsMuted)
        .Field("displayType", &MediaPluginPlayer::DisplayType);
}

}  // namespace Engine
