#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Errors.h"

namespace Engine {

class StateMachine;

/// One state of a `StateMachine`.
class IStateNode {
public:
    virtual ~IStateNode() = default;

    /// Once, when it is added. The machine outlives it.
    virtual void OnCreate(StateMachine& machine) = 0;
    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnLateUpdate() = 0;
    virtual void OnExit() = 0;
};

/// Owns its states, which go by the full names of their classes. Main thread only.
class StateMachine {
public:
    /// `owner` must outlive the machine.
    template <class T>
    explicit StateMachine(T& owner) : _owner(&owner) {}
    StateMachine(const StateMachine&) = delete;

    /// Asking for another class than the owner was given as is an `InvalidCastError`.
    template <class T>
    T& Owner() const {
        if (const auto* owner = std::any_cast<T*>(&_owner)) return **owner;
        throw InvalidCastError("The state machine's owner is not a " + Demangle(typeid(T).name()));
    }

    /// Names; empty before `Run`.
    const std::string& CurrentNode() const { return _currentName; }
    const std::string& PreviousNode() const { return _previousName; }

    /// A second node of one class is refused with an error line.
    void AddNode(std::unique_ptr<IStateNode> node);

    template <class Node>
    void AddNode() {
        AddNode(std::make_unique<Node>());
    }

    /// Enters the first state. An unknown name is an `InvalidOperationError`.
    void Run(const std::string& entryNode);

    /// Leaves the current state and enters that one at once, also from inside an `OnEnter`, and also when they are the
    /// same. An unknown name only writes an error line; an empty one is an `ArgumentError`.
    void ChangeState(const std::string& nodeName);

    template <class Node>
    void ChangeState() {
        ChangeState(Demangle(typeid(Node).name()));
    }

    void Update();
    void LateUpdate();

private:
    void Enter(const std::string& nodeName);

    std::any _owner;
    std::map<std::string, std::unique_ptr<IStateNode>> _nodes;
    IStateNode* _current = nullptr;
    std::string _currentName;
    std::string _previousName;
};

}  // namespace Engine
