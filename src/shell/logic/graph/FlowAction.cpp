/*
 * Fetches the graph's `FlowGraphComponent` on each entry, before `Run` or `LogPreview`, which may
 * then rely on it.
 */
#include "shell/logic/graph/FlowAction.h"

void FlowAction::OnEnter(Engine::GraphRunner& graph) {
    _flowGraphComponent = graph.GetComponent<FlowGraphComponent>();
    if (!_flowGraphComponent) throw Engine::NullReferenceError("The graph's object needs a FlowGraphComponent");
    _flowGraphComponent->Preview && !RunsInPreview() ? LogPreview() : Run();
}
