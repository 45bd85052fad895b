// The desktop SDK as the tests need it: it writes down its calls, and answers them on a thread of its own.

#include <fmt/format.h>

#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace {

using CallBack = void (*)(const char*);

// Guards `messages`, `calls` and `stopping` while the worker runs.
std::mutex mutex;
std::condition_variable wake;
std::deque<std::string> messages;
std::string calls;
bool stopping = false;
CallBack onMessage = nullptr;
CallBack onLog = nullptr;
std::thread worker;

void Record(const std::string& call, const char* answer = nullptr) {
    const std::scoped_lock lock(mutex);
    calls += call + ";";
    // Calls without an answer are only recorded; an answer is queued for the worker, so it never
    // arrives inside the call that caused it.
    if (answer) messages.emplace_back(answer);
    wake.notify_one();
}

void Deliver() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [] { return stopping || !messages.empty(); });
        // An empty queue after the wait means that the end was asked for. Messages still queued go
        // first, so none is lost at shutdown.
        if (messages.empty()) return;
        const std::string message = std::move(messages.front());
        messages.pop_front();
        // The callbacks run without the lock, since one that calls an SDK function gets to
        // `Record`, which takes the same mutex and would otherwise block for ever.
        lock.unlock();
        onLog("delivering");
        onMessage(message.c_str());
        lock.lock();
    }
}

}  // namespace

extern "C" {

void SetCallBack(CallBack callBack) {
    onMessage = callBack;
}

void SetLogCallBack(CallBack callBack) {
    onLog = callBack;
}

void InitSDK(const char* sdkPath) {
    // No lock is needed because the worker does not run yet. To start again, `unInitSDK` must come
    // first: assigning to a thread that is still joinable ends the process.
    calls = fmt::format("InitSDK({});", sdkPath ? sdkPath : "null");
    stopping = false;
    worker = std::thread(Deliver);
}

/// Returns when every message has been delivered.
void unInitSDK() {
    {
        const std::scoped_lock lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    // The test for joinable allows a call without a start, or a second one.
    if (worker.joinable()) worker.join();
}

void showLogon(float left, float top, float right, float bottom) {
    // `oprInfo` is a text that holds JSON itself, hence the escaped quotes; the receiver has to
    // parse twice.
    Record(fmt::format("showLogon({},{},{},{})", left, top, right, bottom),
           R"({"cmd": "sdkLogin", "oprVal": true, "oprInfo": "{\"Type\": \"t\", \"LoginName\": \"l\", )"
           R"(\"UserName\": \"渔夫\", \"UserToken\": \"first\", \"UserID\": 42, \"AuthYid\": \"y\"}"})");
}

void GettokenAsync() {
    Record("GettokenAsync()", R"({"cmd": "sdkGetToken", "oprVal": true, "oprInfo": "{\"token\": \"second\"}"})");
}

/// Sends the text back as a message.
void callSDKFunction(const char* msg) {
    Record("callSDKFunction", msg);
}

void GamePayEx(const char* serverId, const char* authYId, const char* userId, const char* expandInfo) {
    Record(fmt::format("GamePayEx({},{},{},{})", serverId, authYId, userId, expandInfo));
}

void openProtocol() {
    Record("openProtocol()");
}

void openPrivacy() {
    Record("openPrivacy()");
}

float GetDistance(float x1, float y1, float x2, float y2) {
    return std::hypot(x2 - x1, y2 - y1);
}

/// For the tests, after `unInitSDK`.
const char* RecordedCalls() {
    return calls.c_str();
}

}  // extern "C"
