#pragma once

#include "engine/assets/ResourcePackage.h"
#include "engine/scene/Component.h"

/// Shows one room and one fish from the package "DemoPackage", without the boot road. It logs the first step that
/// fails, and stops there.
class DemoBoot final : public Engine::Component {
public:
    /// Reads the unpacked content in place of the files shipped with the app. It counts in the editor only.
    bool EditorPlayMode = true;

private:
    void Start() override { StartRoutine(Run()); }

    Engine::Routine Run();
    Engine::Task<bool> Prepare(Engine::ResourcePackage* package) const;

    Engine::AssetHandle _room;
    Engine::AssetHandle _fish;
};
