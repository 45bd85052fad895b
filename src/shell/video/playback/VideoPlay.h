#pragma once

#include "engine/media/VideoPlayer.h"

/// Plays the engine video player of its object from a given frame, as soon as that is prepared. The scene has made the
/// player's target texture the render texture that the object's raw image shows.
class VideoPlay final : public Engine::Component {
public:
    int64_t startFrame = 0;

private:
    void Awake() override;
    void StartVideo(Engine::VideoPlayer&) { _videoPlayer->Play(); }

    Engine::Ref<Engine::VideoPlayer> _videoPlayer;
};
