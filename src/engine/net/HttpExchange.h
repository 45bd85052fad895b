#pragma once

#include <curl/curl.h>

#include "engine/base/CHandle.h"
#include "engine/net/NetworkThread.h"

namespace Engine {

/// One transfer as libcurl runs it, from its options to its response. Network thread only.
class HttpExchange {
public:
    HttpExchange(CURLM* multi, std::shared_ptr<HttpTransfer::State> transfer);
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;
    ~HttpExchange();

    CURL* Handle() const { return _easy.get(); }
    bool IsCancelled() const { return _transfer->Over; }

    /// Lets a held transfer go on when its owner has asked for it.
    void ResumeIfAsked();

    /// Hands the response to the transfer's owner.
    void Finish(CURLcode result);
    /// What a failure says of the server.
    std::string Explain(CURLcode result) const;

private:
    void SetLimits(const HttpRequest& request);
    void SetBody(const HttpRequest& request);
    /// False, with the error, when a redirect would leave https.
    bool MaySend();
    void TakeHeader(std::string_view line);
    /// Answers as libcurl's write callback does.
    size_t TakeBody(std::string_view piece);

    CURLM* _multi;
    std::shared_ptr<HttpTransfer::State> _transfer;
    CHandle<curl_mime, curl_mime_free> _multipart;
    CHandle<curl_slist, curl_slist_free_all> _headers;
    CHandle<CURL, curl_easy_cleanup> _easy;
    HttpResponse _response;
    uint64_t _received = 0;
    bool _wasSecure = false;  ///< Whether the last request that was sent went over https.
    bool _isHeld = false;
};

}  // namespace Engine
