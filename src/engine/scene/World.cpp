/*
 * Runs the life cycle of scene objects: it owns them, spreads active flags, steps their components
 * and takes them apart. An enabled component is enlisted for its start and for the steps it wants,
 * and starts run before each round of steps. Destruction has two stages: objects and components
 * are first retired, with their callbacks, and moved to a list of the dead, and `FreeDead` later
 * releases the memory. Callbacks may enable, create or destroy things at almost any point, so
 * loops go by index or over weak references.
 */
#include "engine/scene/World.h"

#include <utility>

#include "engine/base/Log.h"

namespace Engine {
namespace {

void RefuseTransform(const Component& component) {
    if (&component == &component.GetTransform()) throw ArgumentError("A transform is destroyed only with its object");
}

}  // namespace

World& World::Get() {
    // Allocated and never deleted, so it outlasts other static objects at exit.
    static auto& world = *new World;
    return world;
}

Ref<SceneObject> World::Create(std::string name, std::unique_ptr<Transform> transform, Ref<Transform> parent) {
    // Checked before anything is registered; `SetParent` would also throw, but only once the
    // object is in the tables.
    if (parent != nullptr && parent->Owner()._dying) {
        throw InvalidOperationError(fmt::format("Cannot create \"{}\" under an object being destroyed", name));
    }
    auto* object = new SceneObject(std::move(name), std::move(transform));
    _objects.emplace(object, object);
    // It begins as a root, so that `SetParent` finds it in a sibling list to take it from. With a
    // null parent that call returns at once and it stays here.
    _roots.push_back(object->_transform);
    object->_transform->SetParent(parent, false);
    return object;
}

void World::UpdateActiveFlags(SceneObject& object, std::vector<Ref<Component>>& affected) {
    const SceneObject* parent = object.ParentObject();
    const bool active = object._activeSelf && (!parent || parent->_activeInHierarchy);
    // Descendants depend on this object only through this flag, so when it stays the same the
    // whole branch can be skipped.
    if (active == object._activeInHierarchy) return;

    object._activeInHierarchy = active;
    for (const auto& component : object._components) {
        affected.emplace_back(component.get());
    }
    for (const Transform* child : object._transform->_children) {
        UpdateActiveFlags(child->Owner(), affected);
    }
}

void World::RefreshActive(const std::vector<SceneObject*>& tops) {
    std::vector<Ref<Component>> affected;
    for (SceneObject* top : tops) {
        UpdateActiveFlags(*top, affected);
    }
    for (const auto& component : affected) {
        // An earlier callback in this loop may have destroyed the component, which leaves the
        // reference null.
        if (component) component->Refresh();
    }
}

void World::Activate(const std::vector<SceneObject*>& tops) {
    for (SceneObject* top : tops) {
        top->_activeSelf = true;
    }
    RefreshActive(tops);
}

void World::Enlist(Component& component) {
    if (!component._started) _unstarted.emplace_back(component);
    for (StepList* list : {&_fixed, &_update, &_late}) {
        // A disabled component stays listed until the next prune, and the listed bits keep it from
        // being added twice. One that wants the fixed and late steps and is still on the fixed
        // list joins only the late one.
        if (component._wantedSteps & ~component._listedSteps & list->step) {
            component._listedSteps |= list->step;
            list->components.push_back(&component);
        }
    }
}

void World::RunStarts() {
    // By index: a start may enable further components, which start in this same run.
    for (size_t i = 0; i < _unstarted.size(); ++i) {
        Component* component = _unstarted[i].Get();
        // A component that is switched off before its start loses its entry here, and `Enlist`
        // adds it again when it is next enabled. Double entries are caught by `_started`.
        if (!component || !component->_running || component->_started) continue;
        // Set before the call, so a start that throws is not tried again.
        component->_started = true;
        Log::Guard([&] { component->Start(); });
    }
    _unstarted.clear();
}

void World::Run(StepList& list) {
    RunStarts();
    bool hasIdle = false;
    // The count is taken once: components that callbacks add to the list wait for the next run.
    // Removal waits until after the loop, so the indices stay good.
    for (size_t i = 0, count = list.components.size(); i < count; ++i) {
        Component& component = *list.components[i];
        if (component._running && component._started) Log::Guard([&] { (component.*list.callback)(); });
        hasIdle |= !component._running || !(component._wantedSteps & list.step);
    }
    if (hasIdle) Prune(list);
}

void World::Prune(StepList& list) {
    std::erase_if(list.components, [&](Component* component) {
        if (component->_running && (component->_wantedSteps & list.step)) return false;
        component->_listedSteps &= ~list.step;
        return true;
    });
}

std::vector<Ref<Component>> World::ActiveComponents() const {
    std::vector<Ref<Component>> components;
    for (const Transform* root : _roots) {
        // `GetComponentsInChildren` lists its top object even when that is inactive, so inactive
        // roots are left out here.
        if (!root->Owner()._activeSelf) continue;
        std::ranges::move(root->Owner().GetComponentsInChildren<Component>(), std::back_inserter(components));
    }
    return components;
}

void World::NotifyPause(bool paused) {
    for (const auto& component : ActiveComponents()) {
        if (component) Log::Guard([&] { component->OnApplicationPause(paused); });
    }
}

void World::NotifyQuit() {
    for (const auto& component : ActiveComponents()) {
        if (component) Log::Guard([&] { component->OnApplicationQuit(); });
    }
}

void World::DestroyLater(SceneObject& object) {
    object._doomed = true;
    _doomed.emplace_back(object);
}

void World::DestroyLater(Component& component) {
    RefuseTransform(component);
    _doomed.emplace_back(component);
}

void World::Retire(const std::vector<Component*>& components) {
    // The passes must stay separate. All are flagged first, so a callback that destroys one of the
    // others finds it already taken; all are marked destroyed last, so `OnDestroy` can still reach
    // its neighbours. Routines are stopped after `OnDestroy`, which also catches those it started.
    for (Component* component : components) {
        component->_dying = true;
    }
    for (Component* component : components) {
        component->Refresh();
    }
    for (Component* component : components) {
        if (component->_awake) Log::Guard([&] { component->OnDestroy(); });
    }
    for (Component* component : components) {
        component->_routines.StopAll();
        component->_delayedCalls.StopAll();
        component->MarkDestroyed();
    }
}

void World::DestroyNow(SceneObject& top) {
    if (top._dying) return;

    // A descendant's callback may have asked for this: what is dying already is left to the call that began it.
    std::vector<SceneObject*> objects;
    std::vector<Component*> components;
    for (const auto& object : top.Hierarchy(Inactive::Include)) {
        if (std::exchange(object->_dying, true)) continue;
        objects.push_back(object.Get());
        for (const auto& component : object->_components) {
            if (!component->_dying) components.push_back(component.get());
        }
    }
    Retire(components);

    // Unlinked only after the callbacks, which can therefore still walk up from the dying objects.
    std::erase(top._transform->Siblings(), top._transform);
    for (SceneObject* object : objects) {
        object->_activeInHierarchy = false;
        object->MarkDestroyed();
        _dead.push_back(std::move(_objects.extract(object).mapped()));
    }
}

void World::DestroyNow(Component& component) {
    RefuseTransform(component);
    if (component._dying) return;
    Retire({&component});

    auto& siblings = component.Owner()._components;
    // Looked up after the callbacks, because they may have added or removed components and so
    // moved the slot.
    const auto slot = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    _dead.push_back(std::move(*slot));
    siblings.erase(slot);
}

void World::DestroyDoomed() {
    // By index, since a callback may doom further objects, which then go in this same pass.
    for (size_t i = 0; i < _doomed.size(); ++i) {
        Object* doomed = _doomed[i].Get();
        if (auto* object = dynamic_cast<SceneObject*>(doomed)) {
            DestroyNow(*object);
        } else if (doomed) {
            DestroyNow(static_cast<Component&>(*doomed));
        }
    }
    _doomed.clear();
}

void World::FreeDead() {
    while (!_dead.empty()) {
        // The step lists hold plain pointers, so they are pruned before the memory behind them
        // goes.
        for (StepList* list : {&_fixed, &_update, &_late}) {
            Prune(*list);
        }
        std::exchange(_dead, {}).clear();  // A destructor may destroy something more.
    }
}

}  // namespace Engine
