/*
 * Sorts desktop SDK messages by `cmd` and stores what a login or a token reply brings in
 * `WindowSdkInfo`. Both kinds are checked for success first, and then their result text is parsed
 * as a second JSON document.
 */
#include "shell/sdk/WinSdkHelper.h"

#include "engine/base/Errors.h"
#include "shell/sdk/SdkMessage.h"
#include "shell/sdk/WindowSdkInfo.h"

using namespace Engine;

namespace {

bool Succeeded(const Json& msg) {
    const Json& succeeded = SdkJson::Member(msg, WindowsCmd::OPR_VAL);
    if (!succeeded.is_boolean()) throw FormatError("The desktop SDK's \"oprVal\" must be a boolean");
    return succeeded.get<bool>();
}

Json ResultOf(const Json& msg) {
    Json result = ParseJson(SdkJson::Text(msg, WindowsCmd::OPR_INFO).value_or(""), "The desktop SDK's \"oprInfo\"");
    if (!result.is_object()) throw FormatError("The desktop SDK's \"oprInfo\" must hold a JSON object");
    return result;
}

}  // namespace

WinSdkHelper& WinSdkHelper::instance() {
    static WinSdkHelper helper;
    return helper;
}

void WinSdkHelper::parseCmd(const Json& msg) {
    const SdkText cmd = SdkJson::Text(msg, "cmd");
    if (cmd == WindowsCmd::SDK_LOGIN) _parseSdkLogin(msg);
    if (cmd == WindowsCmd::SDK_GET_TOKEN) _parseSdkGetToken(msg);
}

void WinSdkHelper::_parseSdkLogin(const Json& msg) {
    // A failed login returns quietly and leaves the earlier one in place.
    if (!Succeeded(msg)) return;
    const Json result = ResultOf(msg);
    const auto text = [&](const char* name) { return SdkJson::Text(result, name).value_or(""); };
    // One `Write` replaces the login as a whole, so a member missing from this result becomes
    // empty instead of keeping its old value.
    WindowSdkInfo::instance().Write({.loginType = text("Type"),
                                     .loginName = text("LoginName"),
                                     .userName = text("UserName"),
                                     .userId = text("UserID"),
                                     .authYId = text("AuthYid"),
                                     .userToken = text("UserToken")});
}

void WinSdkHelper::_parseSdkGetToken(const Json& msg) {
    if (!Succeeded(msg)) return;
    WindowSdkInfo::instance().SetUserToken(SdkJson::Text(ResultOf(msg), "token").value_or(""));
    // Thrown after the token is stored. It leaves `parseCmd`, so `CallBackFun` neither posts the
    // message nor goes on to its next step.
    throw InvalidOperationError("Game360登录方式已经移除");
}
