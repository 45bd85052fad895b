#pragma once

#include "engine/reflect/Reflectable.h"
#include "engine/scene/ComponentMemory.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

/// A piece of a scene object's looks or behaviour: derive from it and override the callbacks that it needs.
/// Its constructor runs before it has an owner or the values from its file; `Awake` is where its life begins.
/// An exception out of a callback is logged. Main thread only.
class Component : public Object {
public:
    // Components of one kind are kept side by side in memory, which a frame over many of them needs.
    static void* operator new(size_t size) { return ComponentMemory::Allocate(size); }
    static void operator delete(void* memory, size_t size) noexcept { ComponentMemory::Free(memory, size); }
    static void* operator new(size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
    static void operator delete(void* memory, size_t size, std::align_val_t alignment) noexcept {
        ::operator delete(memory, size, alignment);
    }

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const { return _owner->GetTransform(); }

    /// Another component of the same object, or null.
    template <class T>
    Ref<T> GetComponent() const {
        return _owner->GetComponent<T>();
    }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

    /// True from just before `OnEnable` to just before `OnDisable`.
    bool IsActiveAndEnabled() const { return _running; }

    /// Runs the routine up to its first wait. It is stopped when the object is switched off or the component
    /// destroyed, but not when the component is merely disabled. On an inactive object this only logs an error.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(const RoutineId& routine) { _routines.Stop(routine); }
    void StopAllRoutines() { _routines.StopAll(); }

    /// Calls a registered method without parameters after some game time, unless the component is destroyed by then.
    void Invoke(std::string method, float delaySeconds);

protected:
    /// Once, when its object is first active, enabled or not.
    virtual void Awake() {}
    virtual void OnEnable() {}

    /// Once, before its first step.
    virtual void Start() {}
    virtual void OnDisable() {}

    /// Once, if it has woken. It and the objects that go with it are still there.
    virtual void OnDestroy() {}

    /// Right after `Awake` with false; later, whenever the app is paused or resumed.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class SceneObject;
    friend class World;

    enum Step : uint8_t { FixedStep = 1, UpdateStep = 2, LateStep = 4 };

    // A step that is not overridden takes the component off that step's list, so it costs nothing.
    virtual void FixedUpdate() { _wantedSteps &= ~FixedStep; }
    virtual void Update() { _wantedSteps &= ~UpdateStep; }
    virtual void LateUpdate() { _wantedSteps &= ~LateStep; }

    /// Gives the callbacks that a change of the component's or its object's state calls for.
    void Refresh();
    bool ShouldRun() const;
    Routine InvokeLater(std::string method, float delaySeconds);

    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _running = false;
    bool _started = false;
    bool _dying = false;
    uint8_t _wantedSteps = FixedStep | UpdateStep | LateStep;
    uint8_t _listedSteps = 0;
    RoutineGroup _routines;
    RoutineGroup _delayedCalls;
};

}  // namespace Engine
