/*
 * Looks up the middleware event for a sound name in a list that is filled as asset data through
 * the reflected fields.
 */
#include "shell/audio/TonvoEventMapScriptable.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"

using namespace TonvoSound;

// Searches from the front, so a later item with a duplicate name is never reached. The pointer
// goes into the vector: adding or removing items can leave it dangling, so don't keep it across
// such changes.
const EventParam* TonvoEventMapScriptable::GetSoundEventParam(const std::string& soundName) const {
    const auto item = std::ranges::find(tonvoEventMap, soundName, &SoundEventItem::soundName);
    if (item != tonvoEventMap.end()) return &item->_event;
    Engine::Log::Warning("Not found sound name in event map : " + soundName);
    return nullptr;
}

ENGINE_REFLECT(TonvoSound::EventParam) {
    type.Field("isTransition", &EventParam::isTransition)
        .Field("eventName", &EventParam::eventName)
        .Field("paramName", &EventParam::paramName)
        .Field("paramValue", &EventParam::paramValue);
}

ENGINE_REFLECT(TonvoSound::SoundEventItem) {
    type.Field("soundName", &SoundEventItem::soundName).Field("_event", &SoundEventItem::_event);
}

ENGINE_REFLECT(TonvoSound::TonvoEventMapScriptable) {
    type.Base<Asset>()
        .Field("bankNames", &TonvoEventMapScriptable::bankNames)
        .Field("tonvoEventMap", &TonvoEventMapScriptable::tonvoEventMap);
}
