#pragma once

#include "engine/media/MediaPlayer.h"
#include "engine/media/VideoOutput.h"

namespace Engine {

enum class VideoSource { Clip, Url };

/// What the two player components share: a `MediaPlayer` that runs in real time in the late update, and its picture on
/// a target. Events are raised from there, and a failure is also logged. It stops when it is disabled.
class VideoPlayerBase : public Component, public VideoTarget {
public:
    /// These two, and the subclass's clip, count from the next `Prepare` or `Play`.
    VideoSource Source = VideoSource::Url;
    std::string Url;  ///< A file's path, or a URL of http, https or file.

    bool PlayOnAwake = true;  ///< Plays in the first frame after it is enabled, if it has a source.

    /// Sets `Url` to a file's path, and has the player read `content`, the file's bytes as the caller checked them, in
    /// place of the file, which may have changed since. That holds for as long as `Url` stays that path.
    void SetUrlContent(std::string path, std::shared_ptr<const Bytes> content);

    /// Opens the source off the main thread and shows its first picture. Each call is answered, also when it is
    /// prepared already; it then keeps its place.
    void Prepare();

    /// Prepares first, if need be. After the end it starts again.
    void Play();
    void Pause() { _player.Pause(); }

    /// Closes the video, and takes its picture off a camera or a render texture.
    void Stop();

    bool IsPrepared() const { return _player.IsPrepared() && _player.Location() == Location(); }
    bool IsPlaying() const { return _player.IsPlaying(); }
    bool IsLooping() const { return _player.IsLooping; }
    void SetLooping(bool loop) { _player.IsLooping = loop; }

    /// Seconds; not a number while it is unknown.
    double Length() const;

    /// See `MediaPlayer`. A time that is set before the video is prepared is where it starts.
    double Time() const { return _player.Time(); }
    void SetTime(double time) { Player().SetTime(time); }

    /// The picture, in every render mode; null unless it is prepared.
    std::shared_ptr<Texture> GetTexture() const { return _player.Picture(); }

protected:
    /// Closes a video that is no longer the source first.
    MediaPlayer& Player();

    virtual MediaLocation ClipLocation() const = 0;

    /// Passes the component's settings on.
    virtual void BeforeUpdate() = 0;
    virtual bool ShowsPicture() const { return true; }
    virtual void Announce(const MediaPlayer::News& news) = 0;

    MediaPlayer _player;

private:
    void OnEnable() override { _hasJustWoken = true; }
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
    void LateUpdate() override;

    MediaLocation Location() const;

    VideoOutput _output{_player, *this};
    std::string _contentPath;
    std::shared_ptr<const Bytes> _content;
    bool _hasJustWoken = false;
    bool _hasJustStarted = false;
};

}  // namespace Engine
