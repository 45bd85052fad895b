#pragma once

#include <list>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "shell/action/GAction.h"

namespace Fish {

/// Runs actions, on real time. Nothing steps it by itself: whoever owns the frame calls `Update` once in each.
/// An action may call any of the static operations from inside its step. Main thread only.
class GActionManager {
public:
    using Target = GAction::Target;

    static GActionManager& inst();

    /// Queues the action for the next step. A null action, or a null or destroyed target, is an error.
    static void Run(const Target& target, GAction::Ptr act);

    /// These reach running actions only: one that is still queued starts all the same.
    static void Stop(const Target& target, const GAction::Ptr& act);
    static void StopAll(const Target& target);

    /// Drops every action, queued or running, without a word to it. Inside a step, it also ends that step.
    static void ClearAll();

    /// Starts the queued actions, steps all in the order of their targets' first actions, and drops those that are
    /// done or stopped or whose target is gone. An action's error is logged. Inside a step, it does nothing.
    void Update();

    /// Starts the action at once.
    void _Run(const Target& target, GAction::Ptr act);

private:
    struct Entry {
        Target target;
        std::vector<GAction::Ptr> running;
    };
    using Entries = std::list<Entry>;

    GActionManager() = default;

    Entry* Find(const Target& target);
    void StartQueued();
    void StepTargets();
    void StepActions(Entry& entry);
    bool StepToEnd(GAction& action) const;

    Entries actions;
    std::unordered_map<Target, Entry*> _byTarget;
    std::vector<std::pair<Target, GAction::Ptr>> cacheActions;
    double _tt = 0;  ///< The real time at the last step; a float would get too coarse within hours.
    float _realDeltaTime = 0;
    bool _isStepping = false;
    bool _wasCleared = false;  ///< During this step, so that the entries which it is walking are gone.
};

/// Stops the actions of its object when that is destroyed. The manager adds it to every target.
class StopWhenDestroy final : public Engine::Component {
    void OnDestroy() override { GActionManager::StopAll(Owner()); }
};

class GameObjectExtension {
public:
    static void RunAction(const GAction::Target& go, GAction::Ptr act) { GActionManager::Run(go, std::move(act)); }
    static void StopAction(const GAction::Target& go, const GAction::Ptr& act) { GActionManager::Stop(go, act); }
    static void StopAllActions(const GAction::Target& go) { GActionManager::StopAll(go); }
};

}  // namespace Fish
