/*
 * Keeps the process-wide session behind one mutex.
 */
#include "shell/packet/FishPacketSession.h"

#include <mutex>

namespace Fish {

namespace {

struct State {
    std::mutex mutex;
    FishPacketSession session;
};

State& TheState() {
    // Never destroyed, so threads still running at exit can use it.
    static auto& state = *new State;
    return state;
}

}  // namespace

FishPacketSession FishPacketSession::Current() {
    const std::scoped_lock lock(TheState().mutex);
    return TheState().session;
}

void FishPacketSession::Change(const std::function<void(FishPacketSession&)>& change) {
    // The lock is held during `change`, which therefore must not call `Current`, `Change` or
    // `Reset`.
    const std::scoped_lock lock(TheState().mutex);
    change(TheState().session);
}

void FishPacketSession::Reset() {
    Change([](FishPacketSession& session) { session = {}; });
}

}  // namespace Fish
