#pragma once

#include "shell/sdk/SDKInterface.h"

/// The bridge of a Windows build, to the native library `QvFish`. The library calls back on a thread of its own, so
/// its messages are posted to `EventCenter`, not triggered. Texts are UTF-8.
class WindowsInterface final : public SDKInterface {
public:
    using CallBack = void (*)(const char* str);

    /// Hands the library its callbacks and initialises it.
    WindowsInterface();

    void CallNativeCommand(const SdkText& data) override;

    /// The type "360" opens the library's login window.
    void loginByType(const std::string& typeName) override;
    void showSdkLoginUI();

    /// What the library calls. A message that cannot be handled is logged, and not posted.
    static void CallBackFun(const char* msg);
    static void CallBackLog(const char* /*msg*/) {}

    // The library's entry points, each bound on its first call; one that is missing is a `NativeLibraryError`.
    static void InitSDK(const char* sdkPath);
    static void unInitSDK();
    static void showLogon(float left, float top, float right, float bottom);
    static void GettokenAsync();
    static void GamePayEx(const char* serverId, const char* authYId, const char* userId, const char* expandInfo);
    static void callSDKFunction(const char* msg);
    static void SetCallBack(CallBack callBack);
    static void SetLogCallBack(CallBack callBack);
    static void openProtocol();
    static void openPrivacy();
    static float GetDistance(float x1, float y1, float x2, float y2);

private:
    static void nextFunctionWhenGetSdkCmd(const std::string& cmd);
};
