#pragma once

#include "engine/plugins/graph/GraphRunner.h"

// Actions that need no `FlowGraphComponent`, and run in a preview too.

/// Switches the direct children of `target` on or off.
class DeactiveChildren final : public Engine::GraphAction {
public:
    Engine::ValueSlot target;
    Engine::ValueSlot active;  ///< False unless set.

    void OnEnter(Engine::GraphRunner& graph) override;
};

/// Compares the first list proxy of `gameObject` with the second one of `gameObject2`, and sends one of two events.
/// An object that is not set is the graph's own. A proxy with another name than its reference is logged, and compared.
class ArrayListCompare final : public Engine::GraphAction {
public:
    Engine::ValueSlot gameObject;
    std::string reference;
    Engine::ValueSlot gameObject2;
    std::string reference2;
    std::string Equal;
    std::string NotEqual;

    void OnEnter(Engine::GraphRunner& graph) override;
};
