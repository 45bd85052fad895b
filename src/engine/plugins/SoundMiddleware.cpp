/*
 * Answers whether an event still plays from a flag and a fade deadline in game time, so that no
 * update per frame is needed.
 */
#include "engine/plugins/SoundMiddleware.h"

#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"

namespace Engine {

void SoundEvent::Stop(int transitionMilliseconds) {
    // Asked before the flag is cleared, so that an event already silent starts no fade. 500 at
    // time 10 plays until 10.5.
    if (IsPlaying()) _fadeEnd = Time::GameTime() + transitionMilliseconds / 1000.0;
    _isPlaying = false;
}

bool SoundEvent::IsPlaying() const {
    return _isPlaying || Time::GameTime() < _fadeEnd;
}

void SoundEmitter::SetObjectPosition(SceneObject& object, Vector3 position, Vector3 forward, Vector3 up) {
    auto emitter = object.GetComponent<SoundEmitter>();
    if (!emitter) emitter = object.AddComponent<SoundEmitter>();
    emitter->Position = position;
    emitter->Forward = forward;
    emitter->Up = up;
}

ENGINE_REFLECT(SoundEvent) {
    type.Base<Component>().Field("eventName", &SoundEvent::EventName);
}

ENGINE_REFLECT(SoundEmitter) {
    type.Base<Component>();
}

}  // namespace Engine
