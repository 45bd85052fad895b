/*
 * Gives each request a number and holds it back until fewer than `MaxRunning` earlier ones are
 * left. Those that wait look again once a frame. The number is given back when the task ends, be
 * it with a response, by an exception or because it is dropped.
 */
#include "engine/kit/RequestQueue.h"

#include <set>

#include "engine/scene/ModuleRoot.h"
#include "engine/scene/Routine.h"

namespace Engine {
namespace {

struct Queue {
    uint64_t NextNumber = 0;
    std::set<uint64_t> Numbers;  ///< Of the requests that run or wait.
};

Queue* queue = nullptr;

/// A request's place in the queue.
class Ticket {
public:
    Ticket() : _place(queue->Numbers.insert(queue->NextNumber++).first) {}
    Ticket(const Ticket&) = delete;
    ~Ticket() { queue->Numbers.erase(_place); }

    // With 3 to 12 in the queue, 3 to 10 may run, and 11 has 8 before it. Once 5 is done, 11 has
    // only 7 and is called.
    bool IsCalled() const { return std::distance(queue->Numbers.begin(), _place) < RequestQueue::MaxRunning; }

private:
    std::set<uint64_t>::iterator _place;
};

Task<HttpResponse> SendInTurn(HttpRequest request) {
    const Ticket ticket;
    while (!ticket.IsCalled()) {
        co_await NextFrame();
    }
    co_return co_await Http::Send(std::move(request));
}

Task<HttpResponse> Enqueue(HttpRequest request, int timeoutSeconds) {
    // This is no coroutine, so a missing `Initialize` throws at the call itself and not at the
    // await.
    if (!queue) throw InvalidOperationError("Call RequestQueue::Initialize before the first request");
    request.TimeoutSeconds = static_cast<float>(timeoutSeconds);
    return SendInTurn(std::move(request));
}

}  // namespace

void RequestQueue::Initialize() {
    if (!queue) queue = new Queue;
    ModuleRoot::Ensure(ModuleRoot::RequestQueue);
}

Task<HttpResponse> RequestQueue::Get(std::string url, int timeoutSeconds) {
    return Enqueue({.Url = std::move(url)}, timeoutSeconds);
}

Task<HttpResponse> RequestQueue::Post(std::string url, std::string form, int timeoutSeconds) {
    return Enqueue({.Url = std::move(url), .Body = HttpRequest::Form{std::move(form)}}, timeoutSeconds);
}

}  // namespace Engine
