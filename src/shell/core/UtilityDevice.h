#pragma once

#include <string>

/// The device and the app. Main thread only.
class UtilityDevice {
public:
    /// True throughout the first run on this device, and false in every later one.
    static bool IsFirstRunApp();

    /// An identifier of this installation, made on first use and kept in the preferences.
    static std::string GetDeviceUUID();

    /// 32 random upper-case hexadecimal digits.
    static std::string GenerateDeviceUUID();

    /// Despite its name, the version name of the app's package; "unknown" when that is empty.
    static std::string GetAndroidSystemVersion();

    static std::string GetDeviceName();
    static std::string GetLang();

    /// Sets `Global::lang` to the stored language, or else to the platform SDK's. False when neither has one.
    static bool InitLang();

    /// Has the platform SDK open a page in the browser.
    static void OpenURL(const std::string& url);

    /// Ends the process through Java's `System.exit`.
    static void ApplicationQuit();

    /// Asks the engine to quit.
    static void KillProcess();

private:
    static int _firstRunValue;
    static std::string _androidSystemVersion;
};
