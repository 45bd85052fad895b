#pragma once

#include <vector>

#include "engine/gfx/Renderer.h"

/// Gives materials the time at which it was enabled, with the keyword "_RELATIVETIME_ON", so that their effects can
/// count from that moment.
class SystemTimeGlobalSetting final : public Engine::Component {
public:
    bool _relativeTime = true;
    std::vector<Engine::Ref<Engine::Renderer>> _renders;

    /// Takes the renderers' own materials anew, and writes the game time into their "_Time_Curr".
    void UpdateMaterials();

    /// Those that it feeds.
    const Engine::MaterialList& Materials() const { return _mats; }

private:
    void OnEnable() override;
    void LateUpdate() override { SetKeyword(_relativeTime); }
    void OnDisable() override { SetKeyword(false); }

    void Gather(bool ownMaterials);
    void SetKeyword(bool enabled);

    Engine::MaterialList _mats;
};
