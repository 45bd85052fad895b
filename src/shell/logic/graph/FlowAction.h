#pragma once

#include "engine/plugins/graph/GraphRunner.h"
#include "shell/logic/graph/FlowGraphComponent.h"

/// An action that works with the `FlowGraphComponent` beside its graph, and fails without one.
class FlowAction : public Engine::GraphAction {
public:
    void OnEnter(Engine::GraphRunner& graph) final;

protected:
    Engine::Ref<FlowGraphComponent> _flowGraphComponent;

private:
    virtual bool RunsInPreview() const = 0;
    virtual void Run() = 0;

    /// What it does in place of `Run` in a preview.
    virtual void LogPreview() const = 0;
};
