#include "shell/video/decoder/DecodeThread.h"

#include "engine/base/Log.h"

DecodeThread::DecodeThread(std::function<bool()> step) : _step(std::move(step)), _thread([this] { Loop(); }) {}

void DecodeThread::Wake() {
    const std::scoped_lock lock(_mutex);
    _woken = true;
    _changed.notify_all();
}

void DecodeThread::Run(const std::function<void()>& call) {
    std::unique_lock lock(_mutex);
    if (_stopping) return;
    _call = &call;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _call == nullptr; });
}

void DecodeThread::Stop() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
        _changed.notify_all();
    }
    if (_thread.joinable() && _thread.get_id() != std::this_thread::get_id()) _thread.join();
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
