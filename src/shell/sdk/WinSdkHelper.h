#pragma once

#include "engine/base/Json.h"

/// The names in the desktop SDK's messages.
struct WindowsCmd {
    static constexpr const char* OPR_VAL = "oprVal";    ///< Whether the operation succeeded.
    static constexpr const char* OPR_INFO = "oprInfo";  ///< Its result: a text that holds a JSON object.
    static constexpr const char* SDK_LOGIN = "sdkLogin";
    static constexpr const char* SDK_GET_TOKEN = "sdkGetToken";
};

/// Reads the desktop SDK's messages into `WindowSdkInfo`. Any thread.
class WinSdkHelper {
public:
    static WinSdkHelper& instance();

    /// A login message of the wrong shape is a `FormatError`. A token is stored and then refused with an
    /// `InvalidOperationError`, because this way of logging in has been withdrawn. Other messages are ignored.
    void parseCmd(const Engine::Json& msg);

private:
    void _parseSdkLogin(const Engine::Json& msg);
    void _parseSdkGetToken(const Engine::Json& msg);
};
