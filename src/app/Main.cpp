#include <iostream>

#include "app/MainLoop.h"
#include "app/Options.h"
#include "app/Script.h"
#include "app/SubstituteSdk.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/ContentSettings.h"
#include "engine/audio/AudioDevice.h"
#include "engine/base/Settings.h"
#include "engine/scene/AssetSource.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Font.h"
#include "shell/core/Global.h"
#include "shell/logic/CLRManager.h"

using namespace Engine;

namespace {

constexpr int CannotStart = 2;

/// Ends the engine's run while the window is still there, however the app ends.
struct EngineRun {
    ~EngineRun() { Frame::Shutdown(); }
};

/// Gives a scene what the boot road would have brought, straight from the unpacked content.
void OpenContent() {
    for (const std::string& name : {Global::FishPackageName, Global::RawPackageName}) {
        AssetManager::OpenFolder(name, AssetManager::SimulateBuild(name));
    }
    CLRManager::Instance().LoadGameAssembly();
}

void OpenFirstScene(const Options& options) {
    if (options.SceneFile.empty()) {
        Scene::Load(*Resources::Source().Load<Template>("boot/scene.json"));
    } else {
        if (!ContentSettings::Folder().empty()) OpenContent();
        Scene::LoadFile(options.SceneFile);
    }
}

int Run(const Options& options) {
    const StopSignals signals;
    Settings::Load(options.SettingsFile);
    if (!options.DataFolder.empty()) Paths::SetData(options.DataFolder);
    Paths::PrepareData();
    std::optional<Script> script;
    if (!options.ScriptFile.empty()) script.emplace(options.ScriptFile);

    Window window(options.Headless);
    const AudioDevice audio;  // After the window, which picks the silent driver for a headless run.
    Font::Default();          // Without a font the app does not start, rather than fail at every text.
    SubstituteSdk::Install(options.Headless);

    const EngineRun run;
    OpenFirstScene(options);
    if (script) script->Start();
    return RunMainLoop(window);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const auto options = Options::Parse(argc, argv);
        return options ? Run(*options) : 0;
    } catch (const std::exception& error) {
        std::cerr << "tideshell: " << error.what() << std::endl;
        return CannotStart;
    }
}
