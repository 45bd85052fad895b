#pragma once

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/base/Value.h"

/// The process-wide bus of named events, through which the services, the scenes and the game logic talk without
/// knowing each other. Main thread only, except for `Post`.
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
    void Update();

    /// Removes every handler. Posted events stay.
    void ClearAll();

private:
    struct EventInfo {
        std::string evt;
        Engine::Values args;
    };

    EventCenter();

    void Dispatch(const std::string& evt, const Engine::Values& args) const;

    std::unordered_map<std::string, Engine::Event<const Engine::Values&>> _events;
    std::mutex _newListMutex;
    std::vector<EventInfo> _newList;
    std::vector<EventInfo> _infos;
    size_t _dispatched = 0;
};
