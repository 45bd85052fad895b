#pragma once

#include "engine/kit/StateMachine.h"
#include "engine/scene/Component.h"

/// What the ten states of the boot road share. Their machine belongs to `BootManager`. Main thread only.
class BootState : public Engine::IStateNode {
public:
    /// The name of its class.
    const std::string& Name() const { return _name; }

    void OnCreate(Engine::StateMachine& machine) override;
    void OnUpdate() override {}
    void OnLateUpdate() override {}

    /// Ends the state's routine. An attempt that a later one has overtaken must not move the machine any more.
    void OnExit() override;

protected:
    explicit BootState(std::string name) : _name(std::move(name)) {}

    /// Tells the analytics collector, the boot window, or both in that order, that the state has been entered.
    void ReportStep() const;
    void ShowStep() const;
    void AnnounceStep() const;

    /// Runs the state's work on the entry component.
    void StartRoutine(Engine::Routine routine);
    void ChangeState(const std::string& nodeName) const { _machine->ChangeState(nodeName); }

private:
    std::string _name;
    Engine::StateMachine* _machine = nullptr;
    Engine::Ref<Engine::Component> _boot;
    Engine::RoutineId _routine;
};
