#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Json.h"

/// The built-in configuration and the state of the login, for everybody to read and write. The addresses start from
/// the `hosts` settings, and the boot road replaces some of them. Nothing is saved. Main thread only.
class Global {
public:
    // The asset packages.
    static std::string FishPackageName;
    static std::string RawPackageName;

    // The app.
    static std::string packageName;  ///< Its Android package id.
    static std::optional<std::string> currentScene;
    static std::string lang;      ///< "CN", "TW" or "EN".
    static std::string platform;  ///< Its folder on the content servers.
    static std::string displayVersion;

    // The current login, which the game logic writes.
    static std::string authorCode;
    static std::string token;
    static std::string jwttoken;
    static std::string userPwd;
    static Engine::Json userList;  ///< An array, or null.

    // The channel.
    static std::string loginTypeLeft;
    static std::string loginTypeRight;
    static std::string loginTypeAuto;
    static std::string realNameSdk;  ///< Picks the agreement pages and the boot banner.
    static std::string exitSdk;
    static bool disableCSGroup;
    static bool disableCSButton;
    static bool enableHandleEventException;  ///< See `EventCenter::Trigger`.
    static bool enableYidunCaptcha;

    // Content. Every root ends in "/".
    static std::string webUrl;
    static std::string cdnUrl1;  ///< The main root.
    static std::string cdnUrl2;  ///< The fallback root.
    static std::string cdnVer;   ///< The version folder below them.
    static int32_t buildVer;
    static std::optional<std::string> resourceVer;  ///< A fixed manifest version; null or empty to ask the server.
    static bool needPassAntiAddiction;

    // How the servers know this client.
    static std::string clientId;
    static int32_t cloudId;
    static int32_t gameId;
    static int32_t dozaRoviId;
    static int32_t sdkGameID;

    // The agreement pages.
    static std::string ProtocolUrl;
    static std::string PrivacyUrl;
    static std::string ChildPrivacyUrl;

    // The roots of the SDK requests and of the app query.
    static std::string sdkUrl;
    static std::string srvUrl;

    /// Sets `sdkUrl` and `srvUrl` together.
    static void SetServerUrl(const std::string& url);
};
