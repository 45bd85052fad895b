/*
 * Runs a `MediaPlayer` as a component. In the late update it starts a video that is due on waking,
 * lets the subclass pass on its settings, advances the player, presents the picture and announces
 * the news, in that order. The source is compared with what the player has open when it is used,
 * not when it is set, so the public fields can be changed freely in between.
 */
#include "engine/media/VideoPlayerBase.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"

namespace Engine {

void VideoPlayerBase::SetUrlContent(std::string path, std::shared_ptr<const Bytes> content) {
    Url = _contentPath = std::move(path);
    _content = std::move(content);
}

MediaLocation VideoPlayerBase::Location() const {
    if (Source != VideoSource::Url) return ClipLocation();
    // The given bytes count while `Url` is still the path they came with; after a change the new
    // path is read instead.
    return _content && Url == _contentPath ? MediaLocation{Url, _content} : MediaLocation{Url};
}

MediaPlayer& VideoPlayerBase::Player() {
    // Otherwise a new time or frame would be applied to the video of the former source.
    if (_player.Location() != Location()) _player.Close();
    return _player;
}

void VideoPlayerBase::Prepare() {
    _player.Prepare(Location());
}

void VideoPlayerBase::Play() {
    if (!Player().IsOpen()) Prepare();
    // Has to be asked before `Play` changes the answer. The flag stays set until the next late
    // update takes it.
    _hasJustStarted |= !_player.IsPlaying();
    _player.Play();
}

void VideoPlayerBase::Stop() {
    _player.Close();
    // Presents at once, now that the picture is gone, because a disabled component may get no
    // further update to clear its texture.
    _output.Present(false);
}

double VideoPlayerBase::Length() const {
    return _player.Info().Length > 0 ? _player.Info().Length : std::numeric_limits<double>::quiet_NaN();
}

void VideoPlayerBase::LateUpdate() {
    // The flag is taken even while the application is not playing, so that waking up then does not
    // start the video later.
    const bool isWaking = std::exchange(_hasJustWoken, false) && Application::IsPlaying();
    if (isWaking && PlayOnAwake && !Location().IsEmpty()) Play();

    BeforeUpdate();
    // After a hitch the video moves on by the maximum at most: with a limit of 0.1, a frame of 2
    // seconds counts as 0.1.
    auto news = _player.Update(std::min(Engine::Time::UnscaledDeltaTime(), Engine::Time::MaxDeltaTime));
    // Another player may have drawn on the target while this one was at rest.
    news.HasNewPicture |= std::exchange(_hasJustStarted, false) && _player.IsPrepared();
    if (ShowsPicture()) _output.Present(news.HasNewPicture);
    if (!news.Error.empty()) Log::Error(news.Error);
    // Comes last, since a listener may stop the player or change its source.
    Announce(news);
}

ENGINE_REFLECT(VideoSource) {
    type.EnumeratorsInOrder({"Clip", "Url"});
}

ENGINE_REFLECT(VideoPlayerBase) {
    using Player = VideoPlayerBase;
    type.Base<Component>()
        .Field("source", &Player::Source)
        .Field("url", &Player::Url)
        .Field("playOnAwake", &Player::PlayOnAwake)
        .Field("renderMode", &Player::RenderMode)
        .Field("aspectRatio", &Player::AspectRatio)
        .Field("targetCamera", &Player::TargetCamera)
        .Field("targetCameraAlpha", &Player::TargetCameraAlpha)
        .Field("targetTexture", &Player::TargetTexture)
        .Field("targetMaterialRenderer", &Player::TargetMaterialRenderer)
        .Field("targetMaterial", &Player::TargetMaterial)
        .Field("targetMaterialProperty", &Player::TargetMaterialProperty)
        .Property("isLooping", &Player::IsLooping, &Player::SetLooping)
        .Property("time", &Player::Time, &Player::SetTime)
        .Method("Prepare", &Player::Prepare)
        .Method("Play", &Player::Play)
        .Method("Pause", &Player::Pause)
        .Method("Stop", &Player::Stop);
}

}  // namespace Engine
