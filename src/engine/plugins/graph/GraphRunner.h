#pragma once

#include "engine/plugins/graph/Graph.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Runs a graph: from its first state when it starts, and again whenever it is enabled anew.
///
/// Entering a state does its actions in order, and then sends it the event "FINISHED". An action that fails is logged,
/// and the graph waits in that state for another event. A graph that never comes to rest is logged and disabled.
class GraphRunner final : public Component {
public:
    static constexpr const char* FinishedEvent = "FINISHED";

    /// How many states it may enter without coming to rest.
    static constexpr int MaxStatesInARow = 1000;

    /// A runner that has begun starts over. A `Duplicate` of a runner has no graph.
    void SetGraph(Graph graph);

    /// Follows the event's transition before it returns; without one, nothing happens. From within an action, the
    /// transition comes when that action is done, and the state's other actions are left out.
    void SendEvent(const std::string& event);

    /// Empty while it is in none.
    std::string StateName() const { return _state ? _state->Name : ""; }

    /// An unknown name is an `ArgumentError`.
    ValueSlot GetVariable(const std::string& name) const;

    /// For the running action: an error line that names the object, the state and the action.
    void LogError(std::string_view text) const;

private:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override { _state = _next = nullptr; }

    void Restart();
    void GoTo(std::shared_ptr<GraphState> state);
    void Enter(std::shared_ptr<GraphState> state);
    bool Perform(GraphAction& action);

    Graph _graph;
    std::shared_ptr<GraphState> _state;
    std::shared_ptr<GraphState> _next;
    std::string _place;  ///< The state and the action that are running, as an error names them.
    bool _hasBegun = false;
    bool _isSwitching = false;
};

}  // namespace Engine
