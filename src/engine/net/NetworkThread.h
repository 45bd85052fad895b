#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "engine/net/Http.h"

namespace Engine {

/// What a transfer's handle and the network thread share.
struct HttpTransfer::State {
    HttpRequest Request;
    std::function<void(HttpResponse)> OnDone;

    /// Held while a callback runs. Recursive, since a callback may cancel its own transfer.
    std::recursive_mutex CallbackMutex;
    std::atomic<bool> Over = false;  ///< Done or cancelled.
    std::atomic<bool> ResumeAsked = false;
};

/// The thread behind `Http`. It starts with the first transfer, and is joined when the app shuts down.
class NetworkThread {
public:
    static NetworkThread& Get();

    void Add(std::shared_ptr<HttpTransfer::State> transfer);

    /// Makes the thread look for cancelled and resumed transfers.
    void Wake();

    /// Fails the transfers that are left, and all later ones, and joins the thread.
    void Stop();

private:
    NetworkThread();
    void Run();

    void* _multi;  ///< libcurl's multi handle, kept for the life of the process.
    std::mutex _mutex;
    std::vector<std::shared_ptr<HttpTransfer::State>> _added;
    bool _stopped = false;
    std::thread _thread;
};

}  // namespace Engine
