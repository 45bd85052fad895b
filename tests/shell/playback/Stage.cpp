/*
 * Builds the scene that the playback tests share and reads from the screen which video frame is
 * showing. The constructor opens a 96 x 64 display with a canvas, writes the same three files into
 * two package folders under different names, and opens both. Tests then add a view or a player and
 * wait with Settles or Reaches, which step the engine until the number that FrameIn decodes from a
 * screenshot is the wanted one.
 */
#include "Stage.h"

#include "engine/assets/AssetManager.h"
#include "engine/gfx/Device.h"
#include "engine/reflect/TypeRegistry.h"
#include "shell/core/Global.h"
#include "support/Pixels.h"

using namespace Engine;
using namespace Fish::VideoPlayback;

Stage::Stage() {
    Support::OpenDisplay({96, 64});
    canvas =
        Support::Instantiate(R"({"name": "canvas", "layer": "UI", "rect": {}, "components": [{"type": "Canvas"}]})");
    Support::StepFrames();

    for (const std::string name : {"red", "blue", "damaged"}) {
        const std::string file = name == "damaged" ? std::string(5000, 'x') : Files::ReadText(PathOf(name + ".mp4"));
        content.Write("raw/" + name + ".mp4", file);
        content.Write("fish/" + name + "_dvx.bytes", file);
    }
    AssetManager::Initialize();
    AssetManager::OpenFolder(Global::RawPackageName, content.Path() / "raw");
    AssetManager::OpenFolder(Global::FishPackageName, content.Path() / "fish");
}

std::string Stage::PathOf(const std::string& clip) {
    return CLIP_FOLDER "/" + clip;
}

SourcePtr Stage::Source(SourceKind kind, const std::string& text) {
    return std::make_shared<VideoSourceDescriptor>(kind, text, nullptr, text);
}

int Stage::FrameIn(const Texture2D& picture) {
    const auto at = [&](float x, float y) { return picture.GetPixelBilinear({x, y}); };
    const Color ground = at(0.5f, 0.25f);
    // A clip's ground is strongly red or strongly blue with little green; a grey, white or empty
    // screen fails this and counts as Blank.
    if (ground.g > 0.3f || std::abs(ground.r - ground.b) < 0.6f) return Blank;

    int frame = ground.b > ground.r ? Blue : 0;
    // Six cells along y = 0.75 hold the number, lowest bit first, each read at its centre: 44 is 4
    // + 8 + 32, so cells 2, 3 and 5 are green.
    for (int bit = 0; bit < 6; ++bit) {
        frame += (at((bit + 0.5f) / 6, 0.75f).g > 0.5f) << bit;
    }
    return frame;
}

int Stage::Seen() {
    return FrameIn(*Device::Current()->CaptureScreen());
}

bool Stage::Settles(int frame) {
    // One frame is drawn before the first look, or a picture from before the caller's change could
    // pass for the answer.
    Support::StepFrames(1, 0);
    return Support::StepUntil([&] { return Seen() == frame; }, 0);
}

bool Stage::Reaches(int frame) {
    // Blank is -1 and so below every frame, but any blue frame also satisfies a red target.
    return Support::StepUntil([&] { return Seen() >= frame; }, 1.0 / 30);
}

Ref<SceneObject> Stage::AddPanel(const std::string& components) const {
    return Support::Instantiate(
        R"({"name": "panel", "rect": {"sizeDelta": [96, 64]}, "components": [)" + components + "]}",
        canvas->GetTransform());
}

Ref<VideoPlaybackView> Stage::AddView(Backend backend, const std::string& fields) const {
    const bool drawsItself = backend == Backend::Drovix;
    return AddPanel(fmt::format(R"({} {{"type": "Fish.VideoPlayback.VideoPlaybackView", "_backendMode": "Forced",
                                        "_backendKind": "{}", {} {}}})",
                                drawsItself ? "" : R"({"type": "RawImage"},)", EnumName(backend),
                                drawsItself ? "" : R"("_targetRawImage": ".",)", fields))
        ->GetComponent<VideoPlaybackView>();
}

INSTANTIATE_TEST_SUITE_P(Video, OnEachBackend,
                         testing::Values(VideoBackendKind::OrvexVideoPlayer, VideoBackendKind::Medra,
                                         VideoBackendKind::Drovix),
                         [](const auto& test) { return EnumName(test.param); });
