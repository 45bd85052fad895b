/*
 * Lets all copies of a handle share one state, which is filled at once from a finished outcome or
 * later by the coroutine `Follow`. The state owns that coroutine, while the coroutine has only a
 * weak pointer back, so a running load does not keep its own state alive. When a load ends, the
 * result, the error and `IsDone` are set before the callbacks run, and those who await the handle
 * come last.
 */
#include "engine/assets/AssetHandle.h"

#include "engine/assets/PackageParameters.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"

namespace Engine {

struct AssetHandle::State {
    bool IsDone = false;
    bool IsReleased = false;
    Outcome Result;
    // Empty unless the load failed; `Succeeded` relies on that.
    std::string Error;
    Event<const AssetHandle&> Completed;
    TaskSource<> End;
    // Declared last, so it is destroyed first, while the members that the coroutine uses still
    // exist.
    RoutineGroup Load;
};

AssetHandle::AssetHandle(Outcome outcome) : _state(std::make_shared<State>()) {
    _state->Result = std::move(outcome);
    _state->IsDone = true;
}

AssetHandle::AssetHandle(Task<Outcome> load) : _state(std::make_shared<State>()) {
    _state->Load.Start(Follow(std::move(load), _state));
}

Routine AssetHandle::Follow(Task<Outcome> load, std::weak_ptr<State> state) {
    Outcome outcome;
    std::string error;
    try {
        outcome = co_await load;
    } catch (const std::exception& failure) {
        error = failure.what();
        Log::Error(error);
    }

    AssetHandle handle;
    // Locked only after the wait. From here on this handle keeps the state alive, even if a
    // callback drops the other copies.
    handle._state = state.lock();
    handle._state->Result = std::move(outcome);
    handle._state->Error = std::move(error);
    handle._state->IsDone = true;
    Log::Guard([&] { handle._state->Completed(handle); });
    // The callbacks may own copies of the handle, and would otherwise keep the state alive in a
    // circle.
    handle._state->Completed.Clear();
    handle._state->End.SetResult();
}

bool AssetHandle::IsValid() const {
    return _state && !_state->IsReleased;
}

bool AssetHandle::IsDone() const {
    // An empty handle counts as done, so awaiting it does not suspend and `End`, which needs a
    // state, is not reached.
    return !IsValid() || _state->IsDone;
}

bool AssetHandle::Succeeded() const {
    return IsValid() && _state->IsDone && _state->Error.empty();
}

std::string AssetHandle::LastError() const {
    return _state ? _state->Error : "";
}

void AssetHandle::OnCompleted(Delegate<void(const AssetHandle&)> callback) const {
    // A released or empty handle fits neither case, and the callback is dropped.
    if (!IsDone()) {
        _state->Completed.Add(std::move(callback));
    } else if (IsValid()) {
        callback(*this);
    }
}

Bytes AssetHandle::RawFileData() const {
    const Outcome& raw = RawOutcome();
    return raw.Decryption ? raw.Decryption->ReadFileData({raw.RawFile, 0, raw.RawContent}) : *raw.RawContent;
}

std::string AssetHandle::RawFileText() const {
    const Outcome& raw = RawOutcome();
    return raw.Decryption ? raw.Decryption->ReadFileText({raw.RawFile, 0, raw.RawContent})
                          : std::string(AsText(*raw.RawContent));
}

void AssetHandle::Release() const {
    if (!IsValid()) return;
    const auto state = _state;  // A callback that is dropped here may own this handle.
    // Set first, so that a nested `Release` from what is dropped below returns at once. The error
    // is kept, and `LastError` still gives it.
    state->IsReleased = true;
    state->Result = {};
    // This ends `Follow` before it can complete `End`, which is why waiters are woken separately
    // below.
    state->Load.StopAll();
    state->Completed.Clear();

    // Those who wait go on later, not in the middle of whatever is releasing the handle.
    if (!state->IsDone) MainThread::Post([end = state->End] { end.SetResult(); });
}

const AssetHandle::Outcome& AssetHandle::Result() const {
    // Allocated and not destroyed, so the reference stays valid even while the program exits.
    static const auto& nothing = *new Outcome;
    return _state ? _state->Result : nothing;
}

const AssetHandle::Outcome& AssetHandle::RawOutcome() const {
    const Outcome& raw = Result();
    // Covers a load that is still running, has failed, was released or brought an asset:
    // `RawContent` is null in each case.
    if (!raw.RawContent) throw IoError("No raw file has been loaded through this handle");
    return raw;
}

Task<> AssetHandle::End() const {
    return _state->End.GetTask();
}

}  // namespace Engine
