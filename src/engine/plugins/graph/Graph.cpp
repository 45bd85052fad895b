/*
 * Builds a runner's graph from JSON, either written in place or held in a file of its own.
 * Variables are read first, then the states with their actions, then the transitions, because each
 * step looks up names that an earlier one has stored. A `GraphContext` carries the variables to
 * the actions while these are read.
 */
#include "engine/plugins/graph/Graph.h"

#include "engine/plugins/graph/GraphContext.h"
#include "engine/scene/FileContext.h"

namespace Engine {
namespace {

struct GraphFile final : Asset {
    explicit GraphFile(const AssetFile& file)
        : Description(ParseJson(AsText(file.Content), file.Origin)), Context(file.Source, file.Origin) {}

    Json Description;
    FileContext Context;
};

const AssetImporter importer(typeid(GraphFile), [](AssetFile file) { return std::make_shared<GraphFile>(file); });

GraphTransitions ReadTransitions(const DataNode& node, const Graph& graph) {
    GraphTransitions transitions;
    node.ReadIfSet("transitions", transitions);
    for (const auto& [event, state] : transitions) {
        if (!graph.FindState(state)) node["transitions"][event].Fail(fmt::format("there is no state \"{}\"", state));
    }
    return transitions;
}

void AddState(const DataNode& node, Graph& graph) {
    node.Allow({"name", "actions", "transitions"});
    GraphState state{node["name"].As<std::string>()};
    if (graph.FindState(state.Name)) node["name"].Fail("two states have this name");
    node.ReadIfSet("actions", state.Actions);
    // A null in the list reads as a null action, which the runner would dereference.
    std::erase(state.Actions, nullptr);
    graph.States.push_back(std::make_shared<GraphState>(std::move(state)));
}

Graph ReadGraph(const DataNode& node, GraphContext& context) {
    node.Allow({"variables", "states", "transitions"});
    if (node.Has("variables")) {
        for (const auto& [name, literal] : node["variables"].Members()) {
            context.Variables[name] = ValueSlot::Declare(name, literal);
        }
    }

    // Copying the map copies slots, which share their values, so the graph and its actions work on
    // the same variables.
    Graph graph{context.Variables};
    const auto states = node["states"].Elements();
    for (const DataNode& state : states) {
        AddState(state, graph);
    }
    // A second pass, since a transition may name a state that comes later in the file.
    for (size_t i = 0; i < states.size(); ++i) {
        graph.States[i]->Transitions = ReadTransitions(states[i], graph);
    }
    graph.Transitions = ReadTransitions(node, graph);
    return graph;
}

}  // namespace

std::shared_ptr<GraphState> Graph::FindState(const std::string& name) const {
    const auto found = std::ranges::find(States, name, &GraphState::Name);
    return found == States.end() ? nullptr : *found;
}

void ReadData(const DataNode& node, Graph& graph) {
    // `As` fails on a text that leads to no graph file, so null here means a graph in place.
    const auto file = node.Raw().is_string() ? node.As<std::shared_ptr<GraphFile>>() : nullptr;
    // Assets are looked up from the graph's own file, but scene objects from the scene that refers
    // to it.
    GraphContext context(file ? file->Context : node.Context(), node.Context());
    graph = ReadGraph(file ? DataNode(file->Description, context) : DataNode(node.Raw(), context, "graph"), context);
}

}  // namespace Engine
