#pragma once

#include <optional>

#include "engine/base/Files.h"

/// The command line. A path that is not given is empty.
struct Options {
    Engine::Path SettingsFile;
    Engine::Path DataFolder;
    Engine::Path SceneFile;
    Engine::Path ScriptFile;
    bool Headless = false;

    /// Nothing when the user asked for help, which has then been printed. A bad option is an `ArgumentError`.
    static std::optional<Options> Parse(int argc, char** argv);
};
