/*
 * Copies an object tree in two passes. AddObject first builds the objects and components and
 * records which copy stands for which original; CopyValues then carries the reflected values over
 * and redirects references through that record. The copy's top stays inactive and detached until
 * both are done, so nothing in it wakes with half its values.
 */
#include "engine/scene/Duplicate.h"

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/RectTransform.h"

namespace Engine {
namespace {

const Type& TypeOf(const Component& component) {
    if (const Type* type = FindType(typeid(component))) return *type;
    throw ArgumentError(fmt::format("\"{}\" cannot be copied: register its {} with ENGINE_REFLECT",
                                    component.Owner().Name(), Demangle(typeid(component).name())));
}

Ref<SceneObject> CreateLike(const SceneObject& original, Ref<Transform> parent) {
    // The transform's kind is chosen at creation, so CopyPose can count on a RectTransform in the
    // copy when the original has one.
    const auto create = original.GetComponent<RectTransform>() ? SceneObject::CreateWithRect : SceneObject::Create;
    return create(original.Name(), parent);
}

void CopyPose(const SceneObject& original, SceneObject& copy) {
    copy.GetTransform().SetLocalPosition(original.GetTransform().LocalPosition());
    copy.GetTransform().SetLocalRotation(original.GetTransform().LocalRotation());
    copy.GetTransform().SetLocalScale(original.GetTransform().LocalScale());
    if (const auto from = original.GetComponent<RectTransform>()) {
        const auto to = copy.GetComponent<RectTransform>();
        to->SetAnchorMin(from->AnchorMin());
        to->SetAnchorMax(from->AnchorMax());
        to->SetPivot(from->Pivot());
        to->SetSizeDelta(from->SizeDelta());
        to->SetAnchoredPosition(from->AnchoredPosition());
    }
}

/// Works in two steps, so that a field may refer to any part of the copy.
class Copier {
public:
    /// Gives `copy` the components and descendants of `original`. The top of the copy is left switched off.
    void AddObject(const SceneObject& original, SceneObject& copy) {
        // The top has no parent yet and so stays off. Descendants take their own flag at once, but
        // remain inactive in the hierarchy beneath it.
        copy.SetActive(copy.ParentObject() && original.ActiveSelf());
        copy.SetTag(original.Tag());
        copy.SetLayer(original.Layer());
        _copies[&original] = &copy;
        for (const auto& component : original.Components()) {
            // An object already has its transform, so that one is only paired up; its pose is
            // copied by CopyPose and not through reflection.
            const bool isTransform = component.get() == &original.GetTransform();
            _copies[component.get()] = isTransform ? &copy.GetTransform() : copy.AddComponent(TypeOf(*component)).Get();
            if (!isTransform) _components.push_back(component.get());
        }
        CopyPose(original, copy);
        for (const Transform* child : original.GetTransform().ChildrenInPlace()) {
            AddObject(child->Owner(), *CreateLike(child->Owner(), copy.GetTransform()));
        }
    }

    void CopyValues() const {
        for (Component* component : _components) {
            const Type& type = TypeOf(*component);
            // Fields last: they hold what a property only stands for.
            for (const auto& variables : {type.Properties(BindingFlags::Any), type.Fields(BindingFlags::Any)}) {
                for (const Variable* variable : variables) {
                    if (variable->IsStatic || !variable->Getter || !variable->Setter) continue;
                    variable->Set(_copies.at(component), Redirected(*variable, variable->Get(component)));
                }
            }
        }
    }

private:
    Value Redirected(const Variable& variable, const Value& value) const {
        // A component that points at a child within the original gets the copied child; one that
        // points at an object outside keeps pointing there.
        const auto copyOf = [&](Object* object) { return _copies.contains(object) ? _copies.at(object) : object; };
        if (variable.ReplaceInList) return variable.ReplaceInList(value, copyOf);
        return _copies.contains(value.Find<Object>()) ? Value(copyOf(value.Find<Object>())) : value;
    }

    std::unordered_map<const Object*, Object*> _copies;
    std::vector<Component*> _components;
};

}  // namespace

Ref<SceneObject> Duplicate(const SceneObject& original, Ref<Transform> parent) {
    // Apart from the scene at first, since `parent` may lie within the original.
    const auto copy = CreateLike(original, nullptr);
    try {
        Copier copier;
        copier.AddObject(original, *copy);
        copier.CopyValues();
    } catch (...) {
        // An unregistered class, for instance, throws midway through AddObject; the part built so
        // far must not stay behind.
        DestroyImmediate(copy);
        throw;
    }
    // Parent first, then activity, so that the components wake in their final place.
    copy->GetTransform().SetParent(parent, false);
    copy->SetActive(original.ActiveSelf());
    return copy;
}

}  // namespace Engine
