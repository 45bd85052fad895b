#pragma once

#include <map>

#include "engine/plugins/graph/ValueSlot.h"

namespace Engine {

class GraphRunner;

/// One step of a state, done at once when the state is entered. A subclass registers its settings as fields.
class GraphAction : public Object {
public:
    /// An exception is an error to the graph.
    virtual void OnEnter(GraphRunner& graph) = 0;
};

/// By event, the name of the state that it leads to.
using GraphTransitions = std::map<std::string, std::string>;

struct GraphState {
    std::string Name;
    std::vector<std::shared_ptr<GraphAction>> Actions;
    GraphTransitions Transitions;
};

/// The states and variables of one runner, which begins in the first state.
struct Graph {
    std::map<std::string, ValueSlot> Variables;
    std::vector<std::shared_ptr<GraphState>> States;
    GraphTransitions Transitions;  ///< From any state that has none of its own for the event.

    /// Null on a miss.
    std::shared_ptr<GraphState> FindState(const std::string& name) const;
};

/// The path of a graph's file, or the graph in place. Each reading makes actions and variables of its own.
void ReadData(const DataNode& node, Graph& graph);

}  // namespace Engine
