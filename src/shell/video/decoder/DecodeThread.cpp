#include "shell/video/decoder/DecodeThread.h"

#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/base/SignalStack.h"

namespace {

/// How often a thread that waits for a call runs what others hand to the main thread.
constexpr auto HandOverPoll = std::chrono::milliseconds(1);

}  // namespace

DecodeThread::DecodeThread(std::function<bool()> step)
    : _step(std::move(step)), _thread([this] {
          const Engine::SignalStack signalStack;
          Loop();
      }) {}

void DecodeThread::Wake() {
    const std::scoped_lock lock(_mutex);
    _woken = true;
    _changed.notify_all();
}

void DecodeThread::Run(const std::function<void()>& call) {
    std::unique_lock lock(_mutex);
    if (_stopping) return;
    _call = &call;
    _caller = std::this_thread::get_id();
    _changed.notify_all();
    // The calls that other threads hand to the main thread go on meanwhile, as `call` may wait for one of them.
    while (_call) {
        lock.unlock();
        Engine::MainThread::Completions().Run();
        lock.lock();
        _changed.wait_for(lock, HandOverPoll, [this] { return _call == nullptr; });
    }
    _caller = {};
}

void DecodeThread::Stop() {
    std::unique_lock lock(_mutex);
    _stopping = true;
    _changed.notify_all();
    // Called from a hand-over, it would wait for the call that waits for it. The last owner joins instead.
    const bool mayJoin = _thread.get_id() != std::this_thread::get_id() && _caller != std::this_thread::get_id();
    lock.unlock();
    if (_thread.joinable() && mayJoin) _thread.join();
}

void DecodeThread::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _changed.wait(lock, [this] { return _stopping || _call || _woken; });
        if (_stopping) return;

        if (const auto* call = _call) {
            lock.unlock();
            Engine::Log::Guard(*call);
            lock.lock();
            _call = nullptr;
            _changed.notify_all();
        } else {
            _woken = false;
            lock.unlock();
            bool again = false;
            Engine::Log::Guard([&] { again = _step(); });
            lock.lock();
            _woken |= again;
        }
    }
}
