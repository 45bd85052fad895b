#pragma once

#include <vector>

#include "engine/scene/Asset.h"

namespace TonvoSound {

/// What the audio middleware needs to play one sound.
struct EventParam {
    bool isTransition = false;
    std::string eventName;
    std::string paramName;
    float paramValue = 0;
};

struct SoundEventItem {
    std::string soundName;
    EventParam _event;
};

/// A data asset that maps the game's sound names to the events of the audio middleware.
class TonvoEventMapScriptable final : public Engine::Asset {
public:
    std::vector<std::string> bankNames;  ///< For the game logic to load.
    std::vector<SoundEventItem> tonvoEventMap;

    /// The event of the first item of exactly that name, which lives in the map; or null, with a warning.
    const EventParam* GetSoundEventParam(const std::string& soundName) const;
};

}  // namespace TonvoSound
