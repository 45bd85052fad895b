/*
 * Starts transfers on the network thread and offers their answers as a callback, a main-thread
 * task or a blocking call. The owner and the network thread share one State, whose Over flag is
 * set by whichever ends the transfer first.
 */
#include "engine/net/Http.h"

#include <future>

#include "engine/base/MainThread.h"
#include "engine/net/NetworkThread.h"

namespace Engine {

HttpTransfer& HttpTransfer::operator=(HttpTransfer&& other) {
    if (this != &other) {
        Cancel();
        _state = std::move(other._state);
    }
    return *this;
}

void HttpTransfer::Cancel() {
    // Emptying _state first makes a second Cancel, or the destructor's, do nothing.
    const auto state = std::move(_state);
    if (!state) return;
    const std::scoped_lock lock(state->CallbackMutex);
    if (!state->Over.exchange(true)) NetworkThread::Get().Wake();
}

void HttpTransfer::Resume() {
    if (!_state) return;
    _state->ResumeAsked = true;
    NetworkThread::Get().Wake();
}

Task<HttpResponse> Http::Send(HttpRequest request) {
    const TaskSource<HttpResponse> source;
    // It lives in the coroutine's frame, so dropping the task destroys it, which cancels.
    const HttpTransfer transfer = Start(std::move(request), [source](HttpResponse response) {
        MainThread::Post([source, response = std::move(response)]() mutable { source.SetResult(std::move(response)); });
    });
    const Task<HttpResponse> answer = source.GetTask();
    co_return co_await answer;
}

HttpTransfer Http::Start(HttpRequest request, std::function<void(HttpResponse)> onDone) {
    auto state = std::make_shared<HttpTransfer::State>();
    state->Request = std::move(request);
    state->OnDone = std::move(onDone);
    NetworkThread::Get().Add(state);
    return HttpTransfer(std::move(state));
}

HttpResponse Http::SendAndWait(HttpRequest request) {
    std::promise<HttpResponse> answer;
    // Declared after the promise and so destroyed before it: its Cancel waits for a callback that
    // is still inside set_value.
    const HttpTransfer transfer =
        Start(std::move(request), [&](HttpResponse response) { answer.set_value(std::move(response)); });
    return answer.get_future().get();
}

}  // namespace Engine
