#pragma once

#include <gmock/gmock.h>

#include "shell/video/playback/VideoPlaybackView.h"
#include "support/LogCapture.h"
#include "support/Scenes.h"
#include "support/TempFolder.h"

/// A screen of the clips' size with a canvas on it, and packages that hold the videos "red", "blue" and "damaged" for
/// every backend. CMakeLists.txt says what is in the clips.
class Stage : public testing::Test {
protected:
    using Backend = Fish::VideoPlayback::VideoBackendKind;
    using SourceKind = Fish::VideoPlayback::VideoSourceKind;

    /// What `Seen` answers for a screen without a clip; and what it adds to the number of a frame of the blue one.
    static constexpr int Blank = -1;
    static constexpr int Blue = 100;

    Stage();

    static std::string PathOf(const std::string& clip);
    static Fish::VideoPlayback::SourcePtr Source(SourceKind kind, const std::string& text);

    /// The number of the frame that a picture shows, counted from 0.
    static int FrameIn(const Engine::Texture2D& picture);

    /// The same for the screen as it was last drawn.
    static int Seen();

    /// Steps frames in which no time passes, until that is seen.
    static bool Settles(int frame);

    /// Steps frames at the video's own rate, until something is seen that is at least `frame`.
    static bool Reaches(int frame);

    /// An object that fills the canvas, with these components.
    Engine::Ref<Engine::SceneObject> AddPanel(const std::string& components) const;

    /// A view on that backend that fills the canvas. `fields` holds more of its members.
    Engine::Ref<Fish::VideoPlayback::VideoPlaybackView> AddView(
        Backend backend, const std::string& fields = R"("_playOnAwake": false, "_loop": false)") const;

    Support::TempFolder content;
    Support::LogCapture log;
    Engine::Ref<Engine::SceneObject> canvas;
};

/// Runs each test on all three backends.
class OnEachBackend : public Stage, public testing::WithParamInterface<Fish::VideoPlayback::VideoBackendKind> {
protected:
    bool Is(Backend backend) const { return GetParam() == backend; }

    /// The frame that is seen at the time of that one: the in-house decoder counts its first frame as one frame in.
    int At(int frame) const { return frame - (Is(Backend::Drovix) && frame % Blue > 0); }
};
