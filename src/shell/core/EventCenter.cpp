#include "shell/core/EventCenter.h"

#include "engine/plugins/CrashAgent.h"
#include "engine/reflect/Reflect.h"
#include "shell/core/GameLogger.h"
#include "shell/core/Global.h"

using namespace Engine;

namespace {

constexpr size_t InitialCapacity = 1000;

}  // namespace

EventCenter::EventCenter() {
    _events.reserve(InitialCapacity);
    _newList.reserve(InitialCapacity);
    _infos.reserve(InitialCapacity);
}

EventCenter& EventCenter::inst() {
    static auto& instance = *new EventCenter;
    return instance;
}

void EventCenter::Listen(const std::string& evt, const Handler& cb) {
    inst()._events[evt].MoveToEnd(cb);
}

void EventCenter::Ignore(const std::string& evt, const Handler& cb) {
    if (const auto entry = inst()._events.find(evt); entry != inst()._events.end()) entry->second.Remove(cb);
}

void EventCenter::Trigger(const std::string& evt, const Values& args) {
    if (!Global::enableHandleEventException) return inst().Dispatch(evt, args);
    try {
        inst().Dispatch(evt, args);
    } catch (const std::exception& error) {
        CrashAgent::ReportException(error, evt);
    }
}

void EventCenter::Post(const std::string& evt, Values args) {
    const std::scoped_lock lock(inst()._newListMutex);
    inst()._newList.push_back({evt, std::move(args)});
}

void EventCenter::Update() {
    // The position is a member and the record is moved out, so that a handler may itself step the bus.
    while (_dispatched < _infos.size()) {
        const EventInfo info = std::move(_infos[_dispatched++]);
        try {
            Dispatch(info.evt, info.args);
        } catch (const std::exception& error) {
            GameLogger::LogErrorFormat("EventCenter exception: {0}\nstacktrace: {1}", error.what(),
                                       StackTraceOf(error));
        }
    }
    _infos.clear();
    _dispatched = 0;

    const std::scoped_lock lock(_newListMutex);
    _infos.swap(_newList);
}

void EventCenter::ClearAll() {
    _events.clear();
}

void EventCenter::Dispatch(const std::string& evt, const Values& args) const {
    if (const auto entry = _events.find(evt); entry != _events.end()) entry->second(args);
}

ENGINE_REFLECT(EventCenter) {
    type.Method("Trigger", &EventCenter::Trigger).Method("Post", &EventCenter::Post);
}
