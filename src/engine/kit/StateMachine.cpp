/*
 * Keeps one current state and forwards the updates to it; `Run` and `ChangeState` both check the
 * name first, so that `Enter` looks up only names that exist.
 */
#include "engine/kit/StateMachine.h"

#include "engine/base/Log.h"

namespace Engine {

void StateMachine::AddNode(std::unique_ptr<IStateNode> node) {
    if (!node) throw ArgumentError("A state machine cannot take a null node");
    IStateNode& added = *node;
    const std::string name = Demangle(typeid(added).name());
    if (_nodes.contains(name)) return Log::Error("The state machine already has a node " + name);

    _nodes.emplace(name, std::move(node));
    added.OnCreate(*this);
}

void StateMachine::Run(const std::string& entryNode) {
    if (!_nodes.contains(entryNode)) throw InvalidOperationError("The state machine has no entry node " + entryNode);
    _previousName = entryNode;
    Enter(entryNode);
}

void StateMachine::ChangeState(const std::string& nodeName) {
    if (nodeName.empty()) throw ArgumentError("A change of state needs the name of a node");
    const auto next = _nodes.find(nodeName);
    if (next == _nodes.end()) return Log::Error("The state machine has no node " + nodeName);

    _previousName = _currentName;
    if (_current) _current->OnExit();
    // The map's own key is passed, since `nodeName` may be the reference that `PreviousNode` gave
    // out: with A before and B current, setting `_previousName` above would have turned that
    // argument from A into B.
    Enter(next->first);
}

void StateMachine::Enter(const std::string& nodeName) {
    _currentName = nodeName;
    _current = _nodes.at(nodeName).get();
    _current->OnEnter();
}

void StateMachine::Update() {
    if (_current) _current->OnUpdate();
}

void StateMachine::LateUpdate() {
    if (_current) _current->OnLateUpdate();
}

}  // namespace Engine
