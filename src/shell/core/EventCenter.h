#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Value.h"

/// The process-wide bus of named events, through which the services, the scenes and the game logic talk without
/// knowing each other. Main thread only, except for `Post`.
///
/// An event under way keeps the handlers that it began with: a handler that listens, ignores or clears changes only
/// the events after it. An exception of any kind from a handler ends that event, never the frame.
class EventCenter {
public:
    using Handler = Engine::Delegate<void(const Engine::Values& args)>;

    static EventCenter& inst();

    /// A handler that is listening already is not doubled, but moves to the end of the order.
    static void Listen(const std::string& evt, const Handler& cb);
    static void Ignore(const std::string& evt, const Handler& cb);

    /// Runs the handlers now. An exception ends the event: it goes to the crash agent while
    /// `Global::enableHandleEventException` is on, and otherwise to the caller.
    static void Trigger(const std::string& evt, const Engine::Values& args = {});

    /// Queues the event for the second `Update` from now. Any thread.
    static void Post(const std::string& evt, Engine::Values args = {});

    /// The per-frame step: dispatches the events taken over by the last step, then takes over those posted since.
    /// A handler that steps the bus again dispatches nothing that was posted during this step.
    void Update();

    /// Removes every handler. Posted events stay.
    void ClearAll();

    /// The handlers of every event as they stood when `SaveListeners` was called.
    class Listeners {
        friend class EventCenter;
        std::unordered_map<std::string, std::shared_ptr<const std::vector<Handler>>> _events;
    };
    static Listeners SaveListeners();

    /// Puts the handlers back as they were saved: those that listened since go, those that were ignored since return.
    /// Posted events stay.
    static void RestoreListeners(Listeners listeners);

private:
    struct EventInfo {
        std::string evt;
        Engine::Values args;
    };

    /// Replaced whenever the handlers of a name change, never changed, so that a running event keeps its own.
    using HandlerList = std::shared_ptr<const std::vector<Handler>>;

    EventCenter();

    void Dispatch(const std::string& evt, const Engine::Values& args) const;

    std::unordered_map<std::string, HandlerList> _events;
    std::mutex _newListMutex;
    std::vector<EventInfo> _newList;
    std::vector<EventInfo> _infos;
    std::vector<EventInfo> _spare;  ///< The storage of the records under way, kept for the next step.
};
