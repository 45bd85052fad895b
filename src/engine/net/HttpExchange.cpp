/*
 * Sets up a libcurl easy handle for one request, collects what arrives through callbacks and turns
 * the result into an HttpResponse. The constructor sets the options and adds the handle to the
 * multi handle; from then on libcurl calls MaySend before a request goes out, TakeHeader for
 * header lines and TakeBody for pieces of the body. Finish ends the exchange by handing the
 * response to the owner's callback. Calls into the owner's code hold CallbackMutex and check Over
 * first, so that none starts after a cancel.
 */
#include "engine/net/HttpExchange.h"

#include <fmt/format.h>

#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/Text.h"

namespace Engine {
namespace {

constexpr long MaxRedirects = 10;
// Each transfer allocates its own, so with a larger one many small files spend their time in page faults.
constexpr long ReceiveBufferBytes = 32 << 10;
// Counts distinct names. Once the map is full, further header lines are ignored and the transfer
// goes on.
constexpr size_t MaxHeaders = 200;

struct Trust {
    std::mutex Mutex;
    std::string CaFile;
};

Trust& TheTrust() {
    static auto& trust = *new Trust;
    return trust;
}

}  // namespace

void Http::TrustOnly(std::string caFile) {
    const std::scoped_lock lock(TheTrust().Mutex);
    TheTrust().CaFile = std::move(caFile);
}

HttpExchange::HttpExchange(CURLM* multi, std::shared_ptr<HttpTransfer::State> transfer)
    : _multi(multi), _transfer(std::move(transfer)), _easy(curl_easy_init()) {
    // libcurl passes 1 as the element size, so the third parameter alone is the number of bytes.
    const curl_write_callback onHeader = [](char* data, size_t, size_t size, void* self) {
        static_cast<HttpExchange*>(self)->TakeHeader({data, size});
        return size;
    };
    const curl_write_callback onBody = [](char* data, size_t, size_t size, void* self) {
        return static_cast<HttpExchange*>(self)->TakeBody({data, size});
    };

    const HttpRequest& request = _transfer->Request;
    curl_easy_setopt(Handle(), CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(Handle(), CURLOPT_USERAGENT, "Tideshell/" TIDESHELL_VERSION);
    curl_easy_setopt(Handle(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(Handle(), CURLOPT_BUFFERSIZE, ReceiveBufferBytes);
    curl_easy_setopt(Handle(), CURLOPT_HEADERFUNCTION, onHeader);
    // libcurl keeps this address until the handle is removed, so an exchange must stay where it
    // was built.
    curl_easy_setopt(Handle(), CURLOPT_HEADERDATA, this);
    curl_easy_setopt(Handle(), CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(Handle(), CURLOPT_WRITEDATA, this);
    // Both ends count: First 0 and Last 99 give "0-99", which is 100 bytes. libcurl copies the
    // string, so the temporary may go.
    if (const auto& range = request.Range) {
        curl_easy_setopt(Handle(), CURLOPT_RANGE, fmt::format("{}-{}", range->First, range->Last).c_str());
    }
    SetLimits(request);
    SetBody(request);
    curl_multi_add_handle(_multi, Handle());
}

HttpExchange::~HttpExchange() {
    // Must come before the easy handle is cleaned up, which happens when the members are destroyed
    // after this body. _easy is declared after _multipart and _headers, so it goes before the
    // lists it points to.
    curl_multi_remove_handle(_multi, Handle());
}

void HttpExchange::SetLimits(const HttpRequest& request) {
    curl_easy_setopt(Handle(), CURLOPT_PROTOCOLS_STR, "http,https");
    // What began under TLS stays under it: a redirect to http would hand its query and its answer to anyone between.
    const bool secure = ToLower(std::string_view(request.Url).substr(0, 8)) == "https://";
    curl_easy_setopt(Handle(), CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(Handle(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(Handle(), CURLOPT_MAXREDIRS, MaxRedirects);
    // The same for a chain that passes through https on its way: asked before each request is sent.
    const curl_prereq_callback onRequest = [](void* self, char*, char*, int, int) {
        return static_cast<HttpExchange*>(self)->MaySend() ? CURL_PREREQFUNC_OK : CURL_PREREQFUNC_ABORT;
    };
    curl_easy_setopt(Handle(), CURLOPT_PREREQFUNCTION, onRequest);
    curl_easy_setopt(Handle(), CURLOPT_PREREQDATA, this);
    {
        const std::scoped_lock lock(TheTrust().Mutex);
        // Left unset, the option keeps libcurl's default certificates. The path is copied during
        // the call, so the lock need not be held longer.
        if (!TheTrust().CaFile.empty()) curl_easy_setopt(Handle(), CURLOPT_CAINFO, TheTrust().CaFile.c_str());
    }
    if (request.TimeoutSeconds > 0) {
        // The cap keeps the milliseconds within a 32-bit long: 2,000,000 s become 2,000,000,000
        // ms, below the limit of 2,147,483,647.
        curl_easy_setopt(Handle(), CURLOPT_TIMEOUT_MS, std::lround(std::min(request.TimeoutSeconds, 2e6f) * 1000));
    }
    if (request.StallSeconds > 0) {
        curl_easy_setopt(Handle(), CURLOPT_CONNECTTIMEOUT, long{request.StallSeconds});
        curl_easy_setopt(Handle(), CURLOPT_LOW_SPEED_LIMIT, HttpRequest::FloorBytesPerSecond);
        curl_easy_setopt(Handle(), CURLOPT_LOW_SPEED_TIME, long{request.StallSeconds});
    }
}

void HttpExchange::SetBody(const HttpRequest& request) {
    if (const auto* form = std::get_if<HttpRequest::Form>(&request.Body)) {
        curl_easy_setopt(Handle(), CURLOPT_POSTFIELDSIZE, static_cast<long>(form->Text.size()));
        // libcurl does not copy this text. It stays valid because _transfer shares ownership of
        // the request. The size is set explicitly, so zero bytes in the text do not end it.
        curl_easy_setopt(Handle(), CURLOPT_POSTFIELDS, form->Text.data());
    } else if (const auto* sections = std::get_if<std::vector<HttpRequest::Section>>(&request.Body)) {
        _multipart.reset(curl_mime_init(Handle()));
        for (const auto& [name, text] : *sections) {
            curl_mimepart* part = curl_mime_addpart(_multipart.get());
            if (!name.empty()) curl_mime_name(part, name.c_str());
            curl_mime_type(part, "text/plain; charset=utf-8");
            curl_mime_data(part, text.data(), text.size());
        }
        curl_easy_setopt(Handle(), CURLOPT_MIMEPOST, _multipart.get());
    }
    // Without this, a long body would first wait for the server's leave.
    _headers.reset(curl_slist_append(nullptr, "Expect:"));
    // Appending to a list that is not empty returns the same head, so the result can be dropped.
    if (request.Range && !request.IfRange.empty())
        curl_slist_append(_headers.get(), ("If-Range: " + request.IfRange).c_str());
    curl_easy_setopt(Handle(), CURLOPT_HTTPHEADER, _headers.get());
}

// Follows the chain one request at a time through _wasSecure, which starts false, so the first
// request passes. For http, then https, then http, the flag goes from false to true and the third
// request is refused before it is sent, although the redirect option set for an http start allows
// both schemes.
bool HttpExchange::MaySend() {
    const char* url = nullptr;
    curl_easy_getinfo(Handle(), CURLINFO_EFFECTIVE_URL, &url);
    const bool secure = url && ToLower(std::string_view(url).substr(0, 8)) == "https://";
    if (_wasSecure && !secure) {
        _response.Error = "A redirect from https to http is refused";
        return false;
    }
    _wasSecure = secure;
    return true;
}

void HttpExchange::TakeHeader(std::string_view line) {
    // Each answer in a redirect chain starts with its own status line, so clearing here leaves
    // only the headers of the last one. Within one answer, a repeated name keeps its last value.
    if (line.starts_with("HTTP/")) {
        long status = 0;
        curl_easy_getinfo(Handle(), CURLINFO_RESPONSE_CODE, &status);
        _response.Status = static_cast<int>(status);
        _response.Headers.clear();
    } else if (const size_t colon = line.find(':');
               colon != std::string_view::npos && _response.Headers.size() < MaxHeaders) {
        _response.Headers[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
}

size_t HttpExchange::TakeBody(std::string_view piece) {
    // Any count other than the piece's size makes libcurl fail the transfer. One more than the
    // size differs even for an empty piece, where 0 would mean success.
    const size_t taken = piece.size(), refused = piece.size() + 1;
    const HttpRequest& request = _transfer->Request;
    // _received grows only once a piece is past the pause below, so a piece that is handed over
    // twice counts once. With a limit of 100 and 90 received, 10 more bytes pass and 11 are
    // refused.
    if (_received + piece.size() > request.MaxBodyBytes) {
        _response.Error = fmt::format("The body is longer than {} bytes", request.MaxBodyBytes);
        return refused;
    }
    if (!request.OnData) {
        _received += piece.size();
        _response.Body += piece;
        return taken;
    }
    // The body of an error answer is dropped, not given to OnData, but still counts towards the
    // limit.
    if (_response.Status >= 400) {
        _received += piece.size();
        return taken;
    }

    const std::scoped_lock lock(_transfer->CallbackMutex);
    bool hasRoom = true;
    // A cancelled transfer skips the question and counts as having room, so it is refused below
    // and not left on hold.
    if (request.HasRoom) Log::Guard([&] { hasRoom = IsCancelled() || request.HasRoom(); });
    if (!hasRoom) {
        _isHeld = true;  // libcurl hands the same piece again once resumed.
        return CURL_WRITEFUNC_PAUSE;
    }
    _received += piece.size();
    bool accepted = false;
    Log::Guard([&] { accepted = !IsCancelled() && request.OnData(_response, AsBytes(piece)); });
    return accepted ? taken : refused;
}

void HttpExchange::ResumeIfAsked() {
    if (!_transfer->ResumeAsked.exchange(false) || !_isHeld) return;
    // Cleared before the call, because curl_easy_pause may run TakeBody before it returns and hold
    // the transfer again. Clearing it afterwards would lose that new hold, and later requests to
    // resume would be ignored.
    _isHeld = false;
    curl_easy_pause(Handle(), CURLPAUSE_CONT);
}

namespace {

/// A header line past libcurl's cap: "out of memory" before libcurl 8.6, its own code since.
bool IsTooLarge(CURLcode result) {
#if LIBCURL_VERSION_NUM >= 0x080600
    if (result == CURLE_TOO_LARGE) return true;
#endif
    return result == CURLE_OUT_OF_MEMORY;
}

}  // namespace

std::string HttpExchange::Explain(CURLcode result) const {
    // libcurl names these for what it ran into, not for what the server did.
    if (result == CURLE_UNSUPPORTED_PROTOCOL && _wasSecure) return "A redirect from https to http is refused";
    if (result == CURLE_UNSUPPORTED_PROTOCOL && _response.Status == 0) {
        return "The server answered without a status line: an earlier answer on the connection may have been longer "
               "than its Content-Length";
    }
    // Only before any body has arrived: the older code also stands for a real lack of memory. The
    // size is shown in KiB, so 102400 >> 10 gives 100.
    if (IsTooLarge(result) && _received == 0) {
        return fmt::format("The server sent a header line longer than {} KiB", CURL_MAX_HTTP_HEADER >> 10);
    }
    return curl_easy_strerror(result);
}

void HttpExchange::Finish(CURLcode result) {
    // The status goes before libcurl's result: a 404 whose body was cut short is still an
    // HttpError. Otherwise an error already noted by MaySend or TakeBody is kept, as it says more
    // than libcurl's code, and Outcome stays at its default, TransportError.
    if (_response.Status >= 400) {
        _response.Outcome = HttpOutcome::HttpError;
        _response.Error = fmt::format("HTTP status {}", _response.Status);
    } else if (result == CURLE_OK) {
        _response.Outcome = HttpOutcome::Success;
    } else if (_response.Error.empty()) {
        _response.Error = Explain(result);
    }

    const std::scoped_lock lock(_transfer->CallbackMutex);
    // Setting Over under the lock decides between this and Cancel, so OnDone runs at most once.
    // The response is moved out, so the exchange has nothing left to report afterwards.
    if (!_transfer->Over.exchange(true)) Log::Guard([this] { _transfer->OnDone(std::move(_response)); });
}

}  // namespace Engine
