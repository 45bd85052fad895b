#include "shell/core/HttpManager.h"

#include "engine/base/Settings.h"
#include "engine/base/Text.h"
#include "engine/reflect/Reflect.h"
#include "shell/core/UtilityEncode.h"

using namespace Engine;

namespace {

Ref<HttpManager> instance;

/// The servers expect this set of plain characters, which is not the one that libcurl leaves alone.
std::string UrlEncode(const std::string& value) {
    constexpr std::string_view plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.!*()";
    std::string encoded;
    for (const char c : value) {
        if (plain.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += c == ' ' ? "+" : fmt::format("%{:02X}", static_cast<uint8_t>(c));
        }
    }
    return encoded;
}

std::string JoinQuery(const HttpManager::UrlParams& params, const auto& writeValue) {
    std::string query;
    for (const auto& [key, value] : params) {
        query += (query.empty() ? "" : "&") + key + "=" + writeValue(value);
    }
    return query;
}

std::string RawQuery(const HttpManager::UrlParams& params) {
    return JoinQuery(params, std::identity());
}

void RequireCallback(const HttpManager::Callback& cb) {
    if (!cb) throw ArgumentError("A GET request needs a callback");
}

Routine Exchange(HttpRequest request, int httpErrorCode, HttpManager::Callback cb) {
    const HttpResponse response = co_await Http::Send(std::move(request));
    if (!cb) co_return;
    if (response.Succeeded()) {
        cb(0, RepairUtf8(response.Body));
    } else {
        cb(response.Outcome == HttpOutcome::HttpError ? httpErrorCode : -1, response.Error);
    }
}

}  // namespace

Ref<HttpManager> HttpManager::Inst() {
    return instance;
}

void HttpManager::Awake() {
    instance = this;
    Owner().KeepAcrossScenes();
}

void HttpManager::HttpGet(const std::string& url, int timeoutSeconds, Callback cb) {
    RequireCallback(cb);
    Send({.Url = url}, timeoutSeconds, -1, std::move(cb));
}

void HttpManager::HttpGet2(const std::string& url, int timeoutSeconds, Callback cb) {
    RequireCallback(cb);
    Send({.Url = url}, timeoutSeconds, -2, std::move(cb));
}

void HttpManager::HttpPost(const std::string& url, const std::string& data, int timeoutSeconds, Callback cb) {
    Send({.Url = url, .Body = std::vector<HttpRequest::Section>{{.Text = data}}}, timeoutSeconds, -1, std::move(cb));
}

void HttpManager::Send(HttpRequest request, int timeoutSeconds, int httpErrorCode, Callback cb) {
    request.TimeoutSeconds = static_cast<float>(timeoutSeconds);
    StartRoutine(Exchange(std::move(request), httpErrorCode, std::move(cb)));
}

std::string HttpManager::GetUrlParams(const UrlParams& urlParamsDict) {
    return GetUrlParamsWithNicai("code", urlParamsDict);
}

std::string HttpManager::GetUrlParamsWithNicai(const std::string& nicaiKey, const UrlParams& urlParamsDict) {
    return GetUrlParamsWithoutNicai(urlParamsDict) + "&" + nicaiKey + "=" + GetUrlParamsCode(urlParamsDict);
}

std::string HttpManager::GetUrlParamsCode(const UrlParams& urlParamsDict) {
    return UtilityEncode::GetMd5(UtilityEncode::DesNicaiAndBase64(RawQuery(urlParamsDict)));
}

std::string HttpManager::GetUrlParamsWithCode(const UrlParams& urlParamsDict) {
    const std::string code = UtilityEncode::GetMd5(RawQuery(urlParamsDict) + Settings::Text("signing.codeKey"));
    return GetUrlParamsWithoutNicai(urlParamsDict) + "&code=" + ToLower(code);
}

std::string HttpManager::GetUrlParamsWithoutNicai(const UrlParams& urlParamsDict) {
    return JoinQuery(urlParamsDict, UrlEncode);
}

std::string HttpManager::AdjustUrl(const std::string& url) {
    return url.ends_with('/') ? url : url + "/";
}

ENGINE_REFLECT(HttpManager) {
    type.Base<Component>();
}
