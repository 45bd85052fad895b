/*
 * Gives the states of the boot road their shared announcements and one routine each, which ends
 * when the state is left.
 */
#include "shell/boot/BootState.h"

#include "shell/boot/BootEvents.h"
#include "shell/boot/BootManager.h"
#include "shell/core/BIEvents.h"
#include "shell/sdk/BI.h"

using namespace Engine;

void BootState::OnCreate(StateMachine& machine) {
    _machine = &machine;
    _boot = machine.Owner<BootManager>().Behaviour;
}

void BootState::OnExit() {
    if (_boot) _boot->StopRoutine(_routine);
}

void BootState::ReportStep() const {
    BI::Instance().ReportBi(BIEvents::BOOT_STEPS, {"proj_step", _name});
}

void BootState::ShowStep() const {
    ResourceEventDefine::StepsChange::SendEvent(_name);
}

void BootState::AnnounceStep() const {
    ReportStep();
    ShowStep();
}

// If the machine has moved on, `OnExit` has already run, and a routine started now would go on
// beside the next state's. The check compares names, so `_name` must be the one under which the
// machine knows the node.
void BootState::StartRoutine(Routine routine) {
    // A listener of the announcement may have moved the machine on already.
    if (_machine->CurrentNode() == _name) _routine = _boot->StartRoutine(std::move(routine));
}
