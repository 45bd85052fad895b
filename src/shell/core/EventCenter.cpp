/*
 * Maps event names to lists of handlers and runs them either at once or through a queue with two
 * stages. A list is replaced and not edited, so a dispatch that holds the old one is not
 * disturbed. Post adds to _newList under the mutex, and Update runs what is in _infos before it
 * moves _newList there. The handler map has no lock of its own, which is why the other calls
 * belong to the main thread.
 */
#include "shell/core/EventCenter.h"

#include <algorithm>
#include <iterator>

#include "engine/plugins/CrashAgent.h"
#include "engine/reflect/Reflect.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"

using namespace Engine;

namespace {

constexpr size_t InitialCapacity = 1000;

/// The list without the last occurrence of `cb`.
std::vector<EventCenter::Handler> Without(const std::vector<EventCenter::Handler>& list,
                                          const EventCenter::Handler& cb) {
    std::vector<EventCenter::Handler> rest = list;
    if (const auto found = std::find(rest.rbegin(), rest.rend(), cb); found != rest.rend()) {
        // A reverse iterator's base lies one place behind its element, hence the extra step. In
        // {a, b, a} the search for a stops at index 2, whose base is 3; one step on, the base is
        // 2, and erasing there leaves {a, b}.
        rest.erase(std::next(found).base());
    }
    return rest;
}

}  // namespace

EventCenter::EventCenter() {
    _events.reserve(InitialCapacity);
    _newList.reserve(InitialCapacity);
    _infos.reserve(InitialCapacity);
    _spare.reserve(InitialCapacity);
}

EventCenter& EventCenter::inst() {
    // Never deleted, so code that runs during static destruction at exit can still reach the bus.
    static auto& instance = *new EventCenter;
    return instance;
}

void EventCenter::Listen(const std::string& evt, const Handler& cb) {
    // A new name gets a null list here, which the next line takes for an empty one.
    HandlerList& entry = inst()._events[evt];
    auto list = std::make_shared<std::vector<Handler>>(entry ? Without(*entry, cb) : std::vector<Handler>());
    list->push_back(cb);
    entry = std::move(list);
}

void EventCenter::Ignore(const std::string& evt, const Handler& cb) {
    if (const auto entry = inst()._events.find(evt); entry != inst()._events.end() && entry->second) {
        // Removing the last handler leaves an empty list under the name. An unknown name is left
        // alone and gets no entry.
        entry->second = std::make_shared<const std::vector<Handler>>(Without(*entry->second, cb));
    }
}

EventCenter::Listeners EventCenter::SaveListeners() {
    Listeners saved;
    // Copies the map but shares the lists. The saved state stays true because later changes put
    // new lists in their place.
    saved._events = inst()._events;
    return saved;
}

void EventCenter::RestoreListeners(Listeners listeners) {
    inst()._events = std::move(listeners._events);
}

void EventCenter::Trigger(const std::string& evt, const Values& args) {
    if (!Global::enableHandleEventException) return inst().Dispatch(evt, args);
    try {
        inst().Dispatch(evt, args);
    } catch (...) {
        CrashAgent::ReportCaught(evt);
    }
}

void EventCenter::Post(const std::string& evt, Values args) {
    const std::scoped_lock lock(inst()._newListMutex);
    inst()._newList.push_back({evt, std::move(args)});
}

void EventCenter::Update() {
    // The records under way leave `_infos` first, so that a handler that steps the bus again neither dispatches them
    // twice nor gets to those that it takes over. A nested step finds no spare storage and makes its own.
    std::vector<EventInfo> running = std::exchange(_infos, std::exchange(_spare, {}));
    for (const EventInfo& info : running) {
        // Caught for each record, so one failing event does not cost the rest of the queue.
        try {
            Dispatch(info.evt, info.args);
        } catch (...) {
            const CaughtError error = DescribeCaught();
            GameLogger::LogErrorFormat("EventCenter exception: {0}\nstacktrace: {1}", error.Text, error.StackTrace);
        }
    }
    running.clear();
    // Clearing keeps the capacity, and the larger storage survives. If a nested step left room for
    // 8 records and this one has room for 1000, the 1000 are kept.
    if (_spare.capacity() < running.capacity()) _spare.swap(running);

    // Locked only after the handlers have run: they may call Post, which takes the same mutex, and
    // it cannot be locked twice by one thread.
    const std::scoped_lock lock(_newListMutex);
    // Appended and not assigned, as a nested step may already have put records into _infos that
    // still wait for their turn.
    std::move(_newList.begin(), _newList.end(), std::back_inserter(_infos));
    _newList.clear();
}

void EventCenter::ClearAll() {
    _events.clear();
}

void EventCenter::Dispatch(const std::string& evt, const Values& args) const {
    const auto entry = _events.find(evt);
    if (entry == _events.end() || !entry->second) return;
    // This copy keeps the list alive even if a handler replaces it or clears the whole map.
    const HandlerList handlers = entry->second;
    for (const Handler& handler : *handlers) {
        if (handler) handler(args);
    }
}

ENGINE_REFLECT(EventCenter) {
    type.Method("Trigger", &EventCenter::Trigger).Method("Post", &EventCenter::Post);
}
