#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Bytes.h"
#include "engine/base/Task.h"

namespace Engine {

enum class HttpOutcome {
    Success,
    HttpError,       ///< The server answered with a status of 400 or above.
    TransportError,  ///< No whole answer: no connection, a time-out, a cut, or a body that was refused.
};

struct HttpResponse {
    HttpOutcome Outcome = HttpOutcome::TransportError;
    int Status = 0;                              ///< 0 when none arrived.
    std::map<std::string, std::string> Headers;  ///< Of the last answer after redirects, by name in lower case.
    std::string Body;
    std::string Error;  ///< Empty on success. It never holds the URL's query.

    bool Succeeded() const { return Outcome == HttpOutcome::Success; }
};

struct HttpRequest {
    /// A POST of text that is form-encoded already.
    struct Form {
        std::string Text;
    };

    /// One text section of a multipart POST. The name may be empty.
    struct Section {
        std::string Name;
        std::string Text;
    };

    /// Both ends are included.
    struct ByteRange {
        uint64_t First = 0;
        uint64_t Last = 0;
    };

    std::string Url;
    std::variant<std::monostate, Form, std::vector<Section>> Body;  ///< Without one, the request is a GET.
    std::optional<ByteRange> Range;
    /// With `Range`: the validator (an ETag or a date) of the version whose bytes are asked for. Should the file on
    /// the server have changed, the answer is the whole new version.
    std::string IfRange;

    float TimeoutSeconds = 0;  ///< For the whole exchange; 0 for no limit.
    /// For connecting, and for a spell in which less than `FloorBytesPerSecond` arrives on average; 0 for no limit.
    /// A transfer held by `HasRoom` is not counted as stalling.
    int StallSeconds = 0;

    /// A longer body fails the transfer.
    uint64_t MaxBodyBytes = 64 << 20;

    /// When set, the body of a successful answer is handed to this piece by piece, on the network thread, instead of
    /// being kept. It sees the status and headers, and fails the transfer by answering false.
    std::function<bool(const HttpResponse& head, ByteView piece)> OnData;

    /// With `OnData`: asked on the network thread before each piece. Answering false holds the transfer, and the
    /// piece, until `HttpTransfer::Resume`; the server then waits, as its connection fills.
    std::function<bool()> HasRoom;

    /// The least speed that `StallSeconds` lets a transfer keep, on average: a trickle fails as a stall does.
    static constexpr long FloorBytesPerSecond = 1024;
};

/// A transfer that has been started. Dropping it cancels the transfer.
class [[nodiscard]] HttpTransfer {
public:
    struct State;

    HttpTransfer() = default;
    explicit HttpTransfer(std::shared_ptr<State> state) : _state(std::move(state)) {}
    HttpTransfer(HttpTransfer&&) = default;
    HttpTransfer& operator=(HttpTransfer&& other);
    ~HttpTransfer() { Cancel(); }

    /// Once this returns, none of the transfer's callbacks runs any more. It waits for one that is running on another
    /// thread, so do not call it while holding a lock that they take. Any thread.
    void Cancel();

    /// Lets a transfer that `HasRoom` holds go on, asking it again. Any thread, also while holding a lock that the
    /// callbacks take.
    void Resume();

private:
    std::shared_ptr<State> _state;
};

/// The HTTP client. Transfers run side by side on one network thread and reuse their connections. It speaks http and
/// https only, also when redirected, and verifies certificates. A redirect never leads from https to http.
namespace Http {

/// From now on, trusts only the certificates in this PEM file, in place of the system's: for a server of a test or of
/// a closed network. Empty goes back to the system's. Any thread; it holds for the transfers started afterwards.
void TrustOnly(std::string caFile);

/// Main thread only. The task never throws, and dropping it cancels the transfer.
Task<HttpResponse> Send(HttpRequest request);

/// For work that must not wait for a frame: `onDone` runs on the network thread, and may start further transfers.
/// Any thread.
HttpTransfer Start(HttpRequest request, std::function<void(HttpResponse)> onDone);

/// Waits for the answer. For workers, and for the rare step that has to hold up the frame.
HttpResponse SendAndWait(HttpRequest request);

}  // namespace Http

}  // namespace Engine
