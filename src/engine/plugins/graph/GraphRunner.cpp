/*
 * Moves a graph from state to state in one loop, however the transitions are triggered.
 * `SendEvent` picks the target and `GoTo` stores it in `_next`; the outermost `GoTo` then enters
 * states until none is pending. Calls from within an action only leave a new `_next`, so long
 * chains do not deepen the stack.
 */
#include "engine/plugins/graph/GraphRunner.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"

namespace Engine {

void GraphRunner::SetGraph(Graph graph) {
    _graph = std::move(graph);
    _state = _next = nullptr;
    if (_hasBegun && IsActiveAndEnabled()) Restart();
}

void GraphRunner::SendEvent(const std::string& event) {
    // An event may come before the runner's own start, and needs a current state to leave.
    if (IsActiveAndEnabled()) Start();
    if (!_state) return;
    // The order gives the state's own transitions precedence over the graph's.
    for (const GraphTransitions* transitions : {&_state->Transitions, &_graph.Transitions}) {
        const auto found = transitions->find(event);
        if (found != transitions->end()) return GoTo(_graph.FindState(found->second));
    }
}

ValueSlot GraphRunner::GetVariable(const std::string& name) const {
    const auto found = _graph.Variables.find(name);
    if (found != _graph.Variables.end()) return found->second;
    throw ArgumentError(fmt::format("The graph of \"{}\" has no variable \"{}\"", Owner().Name(), name));
}

void GraphRunner::LogError(std::string_view text) const {
    Log::Error(fmt::format("Graph of \"{}\", {}: {}", Owner().Name(), _place, text));
}

void GraphRunner::OnEnable() {
    if (_hasBegun) Restart();
}

void GraphRunner::Start() {
    // Only the first call restarts, as `SendEvent` may have begun the graph already.
    if (!std::exchange(_hasBegun, true)) Restart();
}

void GraphRunner::Restart() {
    if (!_graph.States.empty()) GoTo(_graph.States.front());
}

void GraphRunner::GoTo(std::shared_ptr<GraphState> state) {
    _next = std::move(state);
    if (std::exchange(_isSwitching, true)) return;

    // Coming to rest in the 1000th state is no error; only a transition still pending after it is.
    for (int entered = 0; _next && entered < MaxStatesInARow; ++entered) {
        Enter(std::exchange(_next, nullptr));
    }
    _isSwitching = false;
    if (_next) {
        _place = fmt::format("state \"{}\"", _next->Name);
        LogError(fmt::format("stopped after {} transitions in a row: let its loop wait for an event", MaxStatesInARow));
        SetEnabled(false);
    }
}

void GraphRunner::Enter(std::shared_ptr<GraphState> state) {
    // The parameter shares ownership, so the actions being looped over survive a `SetGraph` from
    // one of them.
    _state = state;
    for (const auto& action : state->Actions) {
        _place = fmt::format("state \"{}\", action {}", state->Name, Demangle(typeid(*action).name()));
        // `_next` is set when the action sent an event that has a transition, and `_state` is null
        // when the runner was disabled or given another graph.
        if (!Perform(*action) || _next || !_state) return;
    }
    SendEvent(FinishedEvent);
}

bool GraphRunner::Perform(GraphAction& action) {
    try {
        action.OnEnter(*this);
        return true;
    } catch (...) {
        LogError(DescribeCaught().Text);
        return false;
    }
}

ENGINE_REFLECT(GraphRunner) {
    // Without a getter, as a copy would share the variables of its original.
    type.Base<Component>()
        .Property("graph", nullptr, &GraphRunner::SetGraph)
        .Method("SendEvent", &GraphRunner::SendEvent);
}

}  // namespace Engine
