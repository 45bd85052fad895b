/*
 * Connects the game and the native library in both directions. Calls go out through `Forward`,
 * which looks up entry points in a library loaded on first use; messages come back through
 * `CallBackFun`, which stores, posts and then follows them up. The constructor has to supply
 * device info, since the login requests of the base class throw without it.
 */
#include "shell/sdk/WindowsInterface.h"

#include <cstdlib>
#include <cstring>

#include "engine/base/Application.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/native/NativeLibrary.h"
#include "engine/scene/Screen.h"
#include "shell/core/EventCenter.h"
#include "shell/sdk/WinSdkHelper.h"

using namespace Engine;

namespace {

constexpr int LoginWindowWidth = 532;
constexpr int LoginWindowHeight = 420;

/// Windows looks along PATH for the libraries that the SDK's own one needs.
void AddPluginsToPath() {
    const char* path = std::getenv("PATH");
    const std::string plugins = Paths::Installation().string() + "\\Plugins";
    // Appends the folder only if PATH does not contain it yet; an unset PATH is left unset. This
    // has to run before the library is loaded, as Windows resolves its dependencies at that
    // moment.
    if (path && !std::strstr(path, plugins.c_str())) setenv("PATH", (path + (";" + plugins)).c_str(), 1);
}

const NativeLibrary& Library() {
    // The library object is created once and never destroyed, so the function pointers that
    // `Forward` keeps stay usable until exit.
    static const auto& library = *[] {
        AddPluginsToPath();
        return new NativeLibrary("QvFish");
    }();
    return library;
}

/// Calls the entry point that has the name and the type of the operation `Self`.
template <auto& Self>
auto Forward(const char* entryPoint, auto... args) {
    // Each operation is a template instance of its own, and so has its own cached pointer. The
    // function type is taken from `Self`, so changing a declaration in the header also changes the
    // type that is looked up.
    static auto* const function = Library().Find<std::remove_reference_t<decltype(Self)>>(entryPoint);
    return function(args...);
}

}  // namespace

WindowsInterface::WindowsInterface() {
    const std::string device = Application::DeviceIdentifier();
    SetDeviceInfo(DeviceInfo{.uuid = device, .phoneType = "4", .mac = device});
    // The callbacks go in before `InitSDK`, so that anything it reports finds them set.
    SetLogCallBack(CallBackLog);
    SetCallBack(CallBackFun);
    InitSDK(nullptr);
}

void WindowsInterface::CallNativeCommand(const SdkText& data) {
    callSDKFunction(data ? data->c_str() : nullptr);
}

void WindowsInterface::loginByType(const std::string& typeName) {
    if (typeName == "360") return showSdkLoginUI();
    SDKInterface::loginByType(typeName);
}

void WindowsInterface::showSdkLoginUI() {
    // Centres the window: on a screen of 1920 by 1080, left is 694 and top is 330.
    const int left = (Screen::Width() - LoginWindowWidth) / 2;
    const int top = (Screen::Height() - LoginWindowHeight) / 2;
    showLogon(static_cast<float>(left), static_cast<float>(top), 0, 0);
}

void WindowsInterface::CallBackFun(const char* msg) {
    Log::Guard([&] {
        SdkMessage message = SdkMessage::Parse(msg ? msg : "");
        // Stored before it is posted, so that a listener of the event finds `WindowSdkInfo` up to
        // date. An exception here skips both later steps.
        WinSdkHelper::instance().parseCmd(message.json);
        EventCenter::Post(message.cmd, {Value(std::move(message.json))});
        nextFunctionWhenGetSdkCmd(message.cmd);
    });
}

void WindowsInterface::nextFunctionWhenGetSdkCmd(const std::string& cmd) {
    if (cmd == WindowsCmd::SDK_LOGIN) GettokenAsync();
}

void WindowsInterface::InitSDK(const char* sdkPath) {
    Forward<InitSDK>("InitSDK", sdkPath);
}

void WindowsInterface::unInitSDK() {
    Forward<unInitSDK>("unInitSDK");
}

void WindowsInterface::showLogon(float left, float top, float right, float bottom) {
    Forward<showLogon>("showLogon", left, top, right, bottom);
}

void WindowsInterface::GettokenAsync() {
    Forward<GettokenAsync>("GettokenAsync");
}

void WindowsInterface::GamePayEx(const char* serverId, const char* authYId, const char* userId,
                                 const char* expandInfo) {
    Forward<GamePayEx>("GamePayEx", serverId, authYId, userId, expandInfo);
}

void WindowsInterface::callSDKFunction(const char* msg) {
    Forward<callSDKFunction>("callSDKFunction", msg);
}

void WindowsInterface::SetCallBack(CallBack callBack) {
    Forward<SetCallBack>("SetCallBack", callBack);
}

void WindowsInterface::SetLogCallBack(CallBack callBack) {
    Forward<SetLogCallBack>("SetLogCallBack", callBack);
}

void WindowsInterface::openProtocol() {
    Forward<openProtocol>("openProtocol");
}

void WindowsInterface::openPrivacy() {
    Forward<openPrivacy>("openPrivacy");
}

float WindowsInterface::GetDistance(float x1, float y1, float x2, float y2) {
    return Forward<GetDistance>("GetDistance", x1, y1, x2, y2);
}
