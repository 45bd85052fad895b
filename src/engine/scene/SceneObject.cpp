/*
 * Makes scene objects and their components and keeps their state, while the World refreshes which
 * are active and carries out destruction. An object's transform is made with it and is the first
 * of its components; others come in through Attach. Parenthood lies in the transforms, so
 * questions about the hierarchy, such as being kept or being destroyed, go through them.
 */
#include "engine/scene/SceneObject.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentSearch.h"
#include "engine/scene/Layers.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

void AppendHierarchy(SceneObject& object, Inactive inactive, std::vector<Ref<SceneObject>>& objects) {
    objects.emplace_back(object);
    for (const Transform* child : object.GetTransform().ChildrenInPlace()) {
        // Tests the child's own switch, not the hierarchy's, so the active part of a switched-off
        // object is listed too. An inactive child leaves out its whole subtree; the object asked
        // about is in the list either way.
        if (inactive == Inactive::Include || child->Owner().ActiveSelf()) {
            AppendHierarchy(child->Owner(), inactive, objects);
        }
    }
}

}  // namespace

Ref<SceneObject> SceneObject::Create(std::string name, Ref<Transform> parent) {
    return World::Get().Create(std::move(name), std::make_unique<Transform>(), parent);
}

Ref<SceneObject> SceneObject::CreateWithRect(std::string name, Ref<Transform> parent) {
    return World::Get().Create(std::move(name), std::make_unique<RectTransform>(), parent);
}

SceneObject::SceneObject(std::string name, std::unique_ptr<Transform> transform)
    : _name(std::move(name)), _transform(transform.get()) {
    transform->_owner = this;
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    // The bound keeps shifts by a layer within the 32 bits of LayerMask.
    if (layer < 0 || layer >= Layers::Count) throw OutOfRangeError(fmt::format("There is no layer {}", layer));
    _layer = layer;
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    World::Get().RefreshActive({this});
}

void SceneObject::KeepAcrossScenes() {
    // The mark sits on the root, so keeping a child keeps the whole tree. An object moved under
    // another root goes by that root's mark.
    _transform->Root().Owner()._persistent = true;
}

bool SceneObject::IsKeptAcrossScenes() const {
    return _transform->Root().Owner()._persistent;
}

bool SceneObject::IsBeingDestroyed() const {
    // An object counts as lost as soon as one of its ancestors does.
    return _doomed || _dying || (ParentObject() && ParentObject()->IsBeingDestroyed());
}

Ref<Component> SceneObject::AddComponent(const Type& type) {
    std::unique_ptr<Object> object = type.Create();
    // Taken before the ownership moves on. If the cast fails it is null, and the unique_ptr frees
    // the object as the error leaves.
    const Ref<Component> added = dynamic_cast<Component*>(object.get());
    if (!added) throw ArgumentError(type.Name() + " is not a component");
    Attach(std::unique_ptr<Component>(static_cast<Component*>(object.release())));
    return added;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    if (_dying) throw InvalidOperationError(fmt::format("Cannot add a component to \"{}\": it is destroyed", _name));
    if (dynamic_cast<Transform*>(component.get()))
        throw ArgumentError("An object has its one transform from the start");
    component->_owner = this;
    // Refresh comes last, when the component knows its owner and stands in the list.
    _components.emplace_back(std::move(component))->Refresh();
}

std::vector<Ref<SceneObject>> SceneObject::Hierarchy(Inactive inactive) const {
    std::vector<Ref<SceneObject>> objects;
    AppendHierarchy(_transform->Owner(), inactive, objects);
    return objects;
}

SceneObject* SceneObject::ParentObject() const {
    return _transform->_parent ? &_transform->_parent->Owner() : nullptr;
}

bool SceneObject::SendMessage(std::string_view method, const Value& argument) {
    bool received = false;
    for (const auto& component : GetComponents<Component>()) {
        Log::Guard([&] {
            // An earlier receiver may have destroyed this component.
            const Type* type = component ? FindType(typeid(*component)) : nullptr;
            const Method* receiver = type ? type->FindMethod(method, BindingFlags::Any) : nullptr;
            if (!receiver) return;
            // Counted before the call, so that a receiver that throws is still a receiver.
            received = true;
            receiver->Invoke(component, receiver->ParameterTypes.empty() ? Values() : Values{argument});
        });
    }
    return received;
}

void Destroy(Ref<SceneObject> object) {
    if (object) World::Get().DestroyLater(*object);
}

void Destroy(Ref<Component> component) {
    if (component) World::Get().DestroyLater(*component);
}

void DestroyImmediate(Ref<SceneObject> object) {
    if (object) World::Get().DestroyNow(*object);
}

void DestroyImmediate(Ref<Component> component) {
    if (component) World::Get().DestroyNow(*component);
}

// Here activeSelf can only be read; a change goes through the SetActive method.
ENGINE_REFLECT(SceneObject) {
    type.Property("name", &SceneObject::Name, &SceneObject::SetName)
        .Property("tag", &SceneObject::Tag, &SceneObject::SetTag)
        .Property("layer", &SceneObject::Layer, &SceneObject::SetLayer)
        .Property("activeSelf", &SceneObject::ActiveSelf)
        .Property("transform", &SceneObject::GetTransform)
        .Method("SetActive", &SceneObject::SetActive)
        .Method("GetComponent", &FindComponentByTypeName);
}

}  // namespace Engine
