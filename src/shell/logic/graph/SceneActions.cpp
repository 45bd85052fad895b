/*
 * Runs two graph actions when they are entered: one sets the active state of an object's direct
 * children, the other compares two array lists and sends an event for the outcome. Both read their
 * slots on entry, so later changes to a slot count only at the next entry. The comparison finds
 * its two sides through one shared lookup, which falls back to the graph's owner.
 */
#include "shell/logic/graph/SceneActions.h"

#include "engine/plugins/graph/ArrayListProxy.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

// Both tests are needed: a slot of a known type that holds null is not unset, so the graph's owner
// does not replace it.
bool IsUnset(const ValueSlot& slot) {
    return slot.Kind() == VariableType::Unknown && slot.Get().IsNull();
}

// With one proxy on the object, index 0 finds it, while index 1 fails the bounds test (1 < 1) and
// throws with "second" in the message.
const ArrayListProxy& ProxyAt(const ValueSlot& slot, size_t index, const GraphRunner& graph) {
    const SceneObject& object = IsUnset(slot) ? graph.Owner() : *slot.Get().As<Ref<SceneObject>>();
    const auto proxies = object.GetComponents<ArrayListProxy>();
    if (index < proxies.size()) return *proxies[index];
    throw OutOfRangeError(fmt::format("\"{}\" needs a {} ArrayListProxy", object.Name(), index ? "second" : "first"));
}

}  // namespace

void DeactiveChildren::OnEnter(GraphRunner&) {
    const bool switchOn = !IsUnset(active) && active.Get().As<bool>();
    for (const auto& child : target.Get().As<Ref<SceneObject>>()->GetTransform().Children()) {
        if (child) child->Owner().SetActive(switchOn);
    }
}

void ArrayListCompare::OnEnter(GraphRunner& graph) {
    // Both lookups come before the comparison, so a missing proxy throws and neither event is
    // sent.
    const ArrayListProxy& proxy1 = ProxyAt(gameObject, 0, graph);
    const ArrayListProxy& proxy2 = ProxyAt(gameObject2, 1, graph);
    if (proxy1.ReferenceName != reference) graph.LogError("Wrong reference name for first array (proxy1)");
    if (proxy2.ReferenceName != reference2) graph.LogError("Wrong reference name for second array (proxy2)");
    graph.SendEvent(proxy1.Items == proxy2.Items ? Equal : NotEqual);
}

ENGINE_REFLECT(DeactiveChildren) {
    type.Field("target", &DeactiveChildren::target).Field("active", &DeactiveChildren::active);
}

ENGINE_REFLECT(ArrayListCompare) {
    type.Field("gameObject", &ArrayListCompare::gameObject)
        .Field("reference", &ArrayListCompare::reference)
        .Field("gameObject2", &ArrayListCompare::gameObject2)
        .Field("reference2", &ArrayListCompare::reference2)
        .Field("Equal", &ArrayListCompare::Equal)
        .Field("NotEqual", &ArrayListCompare::NotEqual);
}
