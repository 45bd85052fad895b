/*
 * Runs the transfers on one thread around a libcurl multi handle. Other threads only queue a
 * transfer under the mutex or wake the loop; Run takes the queue, builds the exchanges, drops
 * cancelled ones, resumes held ones and lets libcurl work. Stop makes the loop end after its
 * current pass and joins the thread.
 */
#include "engine/net/NetworkThread.h"

#include <list>

#include "engine/base/Application.h"
#include "engine/base/SignalStack.h"
#include "engine/net/HttpExchange.h"

namespace Engine {
namespace {

constexpr long MaxIdleConnections = 32;

// Null until a transfer has needed the thread, so shutting down does not create one merely to stop
// it.
std::atomic<NetworkThread*> started = nullptr;

void StopIfStarted() {
    if (NetworkThread* thread = started) thread->Stop();
}

// Registered here because the first transfer may start on any thread, and the event belongs to the main one.
const bool stopsWithTheApp = (Application::ShuttingDown().Add(StopIfStarted), true);

void FinishCompleted(CURLM* multi, std::list<HttpExchange>& exchanges) {
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        const auto exchange = std::ranges::find(exchanges, message->easy_handle, &HttpExchange::Handle);
        // The message is read before the erase, since removing the handle from the multi handle
        // invalidates it.
        exchange->Finish(message->data.result);
        exchanges.erase(exchange);
    }
}

}  // namespace

NetworkThread& NetworkThread::Get() {
    static auto& thread = *new NetworkThread;
    return thread;
}

NetworkThread::NetworkThread() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
    curl_multi_setopt(_multi, CURLMOPT_MAXCONNECTS, MaxIdleConnections);
    _thread = std::thread([this] {
        const SignalStack signalStack;
        Run();
    });
    started = this;
    // Stop may thus run twice; the joinable check makes the second call harmless.
    std::atexit(StopIfStarted);
}

void NetworkThread::Add(std::shared_ptr<HttpTransfer::State> transfer) {
    std::unique_lock lock(_mutex);
    if (_stopped) {
        // OnDone may start another transfer, which comes back here and takes the same lock.
        lock.unlock();
        transfer->Over = true;
        transfer->OnDone({.Error = "The app is shutting down"});
        return;
    }
    _added.push_back(std::move(transfer));
    Wake();
}

void NetworkThread::Wake() {
    curl_multi_wakeup(_multi);
}

void NetworkThread::Stop() {
    {
        const std::scoped_lock lock(_mutex);
        _stopped = true;
    }
    Wake();
    if (_thread.joinable()) _thread.join();
}

void NetworkThread::Run() {
    std::list<HttpExchange> exchanges;
    for (bool stopped = false; !stopped;) {
        // A wake-up sent while the loop is busy is remembered and ends the next poll at once.
        curl_multi_poll(_multi, nullptr, 0, 1000, nullptr);

        std::unique_lock lock(_mutex);
        // Queue and flag are read under one lock, so a transfer is either in this last batch or
        // refused by Add.
        const auto added = std::exchange(_added, {});
        stopped = _stopped;
        lock.unlock();

        for (const auto& transfer : added) {
            exchanges.emplace_back(_multi, transfer);
        }
        exchanges.remove_if([](const HttpExchange& exchange) { return exchange.IsCancelled(); });
        for (HttpExchange& exchange : exchanges) {
            exchange.ResumeIfAsked();
        }

        int running = 0;
        curl_multi_perform(_multi, &running);
        FinishCompleted(_multi, exchanges);
    }
    // Owners of unfinished transfers still get an answer, unless they have cancelled.
    for (HttpExchange& exchange : exchanges) {
        exchange.Finish(CURLE_ABORTED_BY_CALLBACK);
    }
}

}  // namespace Engine
