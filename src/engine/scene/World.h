#pragma once

#include <unordered_map>

#include "engine/scene/Transform.h"

namespace Engine {

/// The scene layer's own bookkeeping: who owns the objects, who is stepped, and who is to be destroyed.
/// Code outside this folder goes through `Scene`, `Frame` and `SceneObject`.
class World {
public:
    static World& Get();

    Ref<SceneObject> Create(std::string name, std::unique_ptr<Transform> transform, Ref<Transform> parent);
    std::vector<Transform*>& Roots() { return _roots; }

    /// Brings these hierarchies in line with their active flags: all the flags first, then the callbacks, so that a
    /// waking component finds every object that wakes with it.
    void RefreshActive(const std::vector<SceneObject*>& tops);

    /// Switches the objects on as one.
    void Activate(const std::vector<SceneObject*>& tops);

    /// Puts a component that has just been enabled on the lists of the steps.
    void Enlist(Component& component);

    void RunStarts();
    void RunFixedUpdates() { Run(_fixed); }
    void RunUpdates() { Run(_update); }
    void RunLateUpdates() { Run(_late); }

    void NotifyPause(bool paused);
    void NotifyQuit();

    void DestroyLater(SceneObject& object);
    void DestroyLater(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyNow(Component& component);
    void DestroyDoomed();

    /// Frees the memory of what has been destroyed. No callback may be running.
    void FreeDead();

private:
    struct StepList {
        Component::Step step;
        void (Component::*callback)();
        std::vector<Component*> components;
    };

    static void UpdateActiveFlags(SceneObject& object, std::vector<Ref<Component>>& affected);
    static void Prune(StepList& list);
    static void Retire(const std::vector<Component*>& components);
    void Run(StepList& list);
    std::vector<Ref<Component>> ActiveComponents() const;

    std::unordered_map<SceneObject*, std::unique_ptr<SceneObject>> _objects;
    std::vector<Transform*> _roots;
    std::vector<Ref<Component>> _unstarted;
    StepList _fixed{Component::FixedStep, &Component::FixedUpdate};
    StepList _update{Component::UpdateStep, &Component::Update};
    StepList _late{Component::LateStep, &Component::LateUpdate};
    std::vector<Ref<Object>> _doomed;
    std::vector<std::unique_ptr<Object>> _dead;
};

}  // namespace Engine
