#include "engine/base/WorkerPool.h"

#include <condition_variable>
#include <deque>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/SignalStack.h"

namespace Engine {
namespace {

class Pool {
public:
    ~Pool() { Stop(); }

    void Submit(std::function<void()> job) {
        const std::scoped_lock lock(_mutex);
        _jobs.push_back(std::move(job));
        while (!_stopping && _threads.size() < ThreadCount) {
            _threads.emplace_back([this] { Work(); });
        }
        _wake.notify_one();
    }

    void Stop() {
        std::unique_lock lock(_mutex);
        _stopping = true;
        auto threads = std::move(_threads);
        lock.unlock();
        _wake.notify_all();
        threads.clear();
        lock.lock();
        _stopping = false;
    }

private:
    static constexpr size_t ThreadCount = 4;

    void Work() {
        const SignalStack signalStack;
        while (const auto job = NextJob()) {
            Log::Guard(job);
        }
    }

    std::function<void()> NextJob() {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) return nullptr;
        auto job = std::move(_jobs.front());
        _jobs.pop_front();
        return job;
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    std::vector<std::jthread> _threads;
    bool _stopping = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

}  // namespace

void WorkerPool::Submit(std::function<void()> job) {
    ThePool().Submit(std::move(job));
}

void WorkerPool::Shutdown() {
    ThePool().Stop();
}

}  // namespace Engine
