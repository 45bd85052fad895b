/*
 * Queues actions, starts them and steps them once per Update until they are over. Run only adds to
 * a queue; the next Update starts what is queued and then walks the targets and their actions.
 * Actions may call back into the manager at any point of that walk, so stopping only marks an
 * action, and clearing raises a flag that each loop tests before it touches an entry again.
 */
#include "shell/action/GActionManager.h"

#include <utility>

#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"
#include "shell/core/GameLogger.h"

using namespace Engine;

namespace Fish {
namespace {

void RequireAction(const GAction::Ptr& act) {
    if (!act) throw ArgumentError("Cannot run a null action");
}

}  // namespace

GActionManager& GActionManager::inst() {
    // Created on first use and never deleted, so it stays usable while other static objects are
    // being destroyed at exit.
    static auto& _inst = *new GActionManager;
    return _inst;
}

void GActionManager::Run(const Target& target, GAction::Ptr act) {
    RequireAction(act);
    if (!target->FindComponent<StopWhenDestroy>()) target->AddComponent<StopWhenDestroy>();
    inst().cacheActions.emplace_back(target, std::move(act));
}

void GActionManager::Stop(const Target& target, const GAction::Ptr& act) {
    const Entry* entry = inst().Find(target);
    // Only an action that is running on this very target is marked. StepActions takes it out
    // later, so the list does not change under a running step.
    if (entry && std::ranges::count(entry->running, act) > 0) act->markDelete = true;
}

void GActionManager::StopAll(const Target& target) {
    if (const Entry* entry = inst().Find(target)) {
        for (const auto& action : entry->running) {
            action->markDelete = true;
        }
    }
}

// Here and below, an action is let go only once the tables are in order: what its callback holds may call back in.
void GActionManager::ClearAll() {
    GActionManager& manager = inst();
    const auto running = std::exchange(manager.actions, {});
    const auto queued = std::exchange(manager.cacheActions, {});
    manager._byTarget.clear();
    manager._wasCleared = true;
}

void GActionManager::Update() {
    if (std::exchange(_isStepping, true)) return;
    _wasCleared = false;
    // The subtraction is done in double and only the small difference is narrowed. On the first
    // call _tt is 0, so the difference is all the real time so far; GActionInterval::Step ignores
    // the time of its first step.
    _realDeltaTime = static_cast<float>(Time::RealTime() - _tt);
    _tt = Time::RealTime();
    StartQueued();
    StepTargets();
    _isStepping = false;
}

void GActionManager::_Run(const Target& target, GAction::Ptr act) {
    RequireAction(act);
    Entry*& entry = _byTarget[target];
    // The map keeps pointers to list nodes, which stay in place when other entries come and go. A
    // vector would move them.
    if (!entry) entry = &actions.emplace_back(target);
    entry->running.push_back(act);
    act->StartWithTarget(target);
}

GActionManager::Entry* GActionManager::Find(const Target& target) {
    const auto found = _byTarget.find(target);
    return found == _byTarget.end() ? nullptr : found->second;
}

void GActionManager::StartQueued() {
    // Taking the queue out first lets a starting action queue others, which then wait for the next
    // Update. ClearAll can't reach this batch, hence the test of the flag.
    for (const auto& [target, action] : std::exchange(cacheActions, {})) {
        if (_wasCleared) return;
        try {
            _Run(target, action);
        } catch (...) {
            GameLogger::LogWarning(DescribeCaught().Text);
        }
    }
}

void GActionManager::StepTargets() {
    for (auto entry = actions.begin(); !_wasCleared && entry != actions.end();) {
        StepActions(*entry);
        if (_wasCleared) return;
        if (entry->target && !entry->running.empty()) {
            ++entry;
        } else {
            // Both tables are put right before `dropped` releases its actions. If that release
            // calls ClearAll, the loop tests the flag before it looks at the iterator.
            const Entry dropped = std::move(*entry);
            _byTarget.erase(dropped.target);
            entry = actions.erase(entry);
        }
    }
}

void GActionManager::StepActions(Entry& entry) {
    for (size_t i = 0; !_wasCleared && entry.target && i < entry.running.size();) {
        // This copy keeps the action alive if its own step clears the manager. The index, unlike
        // an iterator, survives a list that grows during the step.
        const GAction::Ptr action = entry.running[i];
        // The mark is read before the step so that a stopped action doesn't run again, and after
        // it because the action may have stopped itself.
        const bool isOver = action->markDelete || StepToEnd(*action) || action->markDelete;
        if (isOver && !_wasCleared) {
            entry.running.erase(entry.running.begin() + i);
        } else {
            ++i;
        }
    }
}

/// Steps the action, and answers whether that has finished it.
bool GActionManager::StepToEnd(GAction& action) const {
    try {
        action.Step(_realDeltaTime);
        return action.IsDone();
    } catch (...) {
        const CaughtError error = DescribeCaught();
        GameLogger::LogErrorFormat("GActionManager exception: {0}\nstacktrace: {1}", error.Text, error.StackTrace);
        // An action that throws counts as unfinished, so it stays and is stepped again in the next
        // Update.
        return false;
    }
}

}  // namespace Fish

ENGINE_REFLECT(Fish::StopWhenDestroy) {
    type.Base<Component>();
}
