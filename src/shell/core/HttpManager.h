#pragma once

#include <map>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/net/Http.h"
#include "engine/scene/Component.h"

/// Sends the HTTP requests of the services and the game logic, and signs their queries. The boot scene carries the one
/// instance, which survives scene loads. Nothing is queued, retried or logged. Main thread only.
class HttpManager final : public Engine::Component {
public:
    /// Called once, on a later frame: with 0 and the body, or with a negative code and the error's text.
    /// It is not called when the manager is destroyed first.
    using Callback = Engine::Delegate<void(int code, const std::string& text)>;

    /// In the byte order of the keys, which is the order of the query and of the signature.
    using UrlParams = std::map<std::string, std::string>;

    /// Null until the component has woken.
    static Engine::Ref<HttpManager> Inst();

    /// Every failure is -1.
    void HttpGet(const std::string& url, int timeoutSeconds, Callback cb);

    /// A transport failure is -1, and an HTTP error status -2.
    void HttpGet2(const std::string& url, int timeoutSeconds, Callback cb);

    /// Posts `data` as the one unnamed section of a multipart form. Every failure is -1, and `cb` may be null.
    void HttpPost(const std::string& url, const std::string& data, int timeoutSeconds, Callback cb);

    /// The encoded query, with its signature as "code".
    static std::string GetUrlParams(const UrlParams& urlParamsDict);

    /// The encoded query, with its signature under the name `nicaiKey`.
    static std::string GetUrlParamsWithNicai(const std::string& nicaiKey, const UrlParams& urlParamsDict);

    /// The signature, which is taken over the query before it is encoded.
    static std::string GetUrlParamsCode(const UrlParams& urlParamsDict);

    /// The encoded query, with a "code" of the other kind: the MD5 of the query and the setting `signing.codeKey`.
    static std::string GetUrlParamsWithCode(const UrlParams& urlParamsDict);

    /// The encoded query alone.
    static std::string GetUrlParamsWithoutNicai(const UrlParams& urlParamsDict);

    /// `url` with a final "/".
    static std::string AdjustUrl(const std::string& url);

private:
    void Awake() override;
    void Send(Engine::HttpRequest request, int timeoutSeconds, int httpErrorCode, Callback cb);
};
