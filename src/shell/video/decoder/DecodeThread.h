#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// A thread that runs one step each time it is woken, and sleeps in between.
class DecodeThread {
public:
    /// `step` answers true to be run again at once. It first runs without being woken.
    explicit DecodeThread(std::function<bool()> step);

    /// Joins the thread, so it must not run on that thread.
    ~DecodeThread() { Stop(); }

    void Wake();

    /// Runs `call` on the thread, between two steps, and waits for it. As the caller stands still meanwhile, `call` may
    /// do whatever the caller could, `Stop` included. The main thread's completions run while it waits, so `call` may
    /// also wait for one that it has posted.
    void Run(const std::function<void()>& call);

    /// No step runs once this has returned. During `Run`, on its caller's thread, the thread is left to end by itself
    /// and is joined when the last owner lets it go.
    void Stop();

private:
    void Loop();

    const std::function<bool()> _step;
    std::mutex _mutex;
    std::condition_variable _changed;
    const std::function<void()>* _call = nullptr;
    std::thread::id _caller;  ///< Of a `Run` under way.
    bool _woken = true;
    bool _stopping = false;
    std::thread _thread;
};
