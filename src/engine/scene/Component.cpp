/*
 * Drives a component's life from its flags and its owner's state. Refresh wakes it and switches it
 * on and off, so SetEnabled only records the wish and calls it. Routines and delayed calls sit in
 * separate groups with different rules for stopping.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    if (_awake) Refresh();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!IsDestroyed() && _owner->ActiveInHierarchy()) return _routines.Start(std::move(routine));
    Log::Error(fmt::format("Cannot start a routine on \"{}\": it is inactive", _owner->Name()));
    return {};
}

void Component::Invoke(std::string method, float delaySeconds) {
    if (!_dying) _delayedCalls.Start(InvokeLater(std::move(method), delaySeconds));
}

Routine Component::InvokeLater(std::string method, float delaySeconds) {
    co_await Seconds(delaySeconds);
    // Looked up only after the wait, so an unknown name raises its error in the routine and not at
    // the caller of Invoke.
    const Type* type = FindType(typeid(*this));
    const Method* found = type ? type->FindMethod(method, BindingFlags::Any, {}) : nullptr;
    if (!found) throw ArgumentError(fmt::format("{} has no method {}()", Demangle(typeid(*this).name()), method));
    found->Invoke(this, {});
}

bool Component::ShouldRun() const {
    return _awake && _enabled && !_dying && _owner->ActiveInHierarchy();
}

void Component::Refresh() {
    if (!_awake && !_dying && _owner->ActiveInHierarchy()) {
        _awake = true;
        Log::Guard([this] { Awake(); });
        if (!_dying) Log::Guard([this] { OnApplicationPause(false); });
    }
    // Checked after Awake, which may itself have changed the flags. The state flips before the
    // callback, so a SetEnabled call inside OnEnable or OnDisable compares with the new state.
    if (_running != ShouldRun()) {
        _running = !_running;
        if (_running) World::Get().Enlist(*this);
        Log::Guard([this] { _running ? OnEnable() : OnDisable(); });
    }
    // Only the routines stop; delayed calls go on while the object is inactive.
    if (!_owner->ActiveInHierarchy()) _routines.StopAll();
}

ENGINE_REFLECT(Component) {
    type.Property("enabled", &Component::Enabled, &Component::SetEnabled)
        .Property("owner", &Component::Owner)
        .Property("transform", &Component::GetTransform);
}

}  // namespace Engine
