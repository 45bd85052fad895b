#pragma once

#include <string_view>

/// The log switches of the video decoder, all off at first. Any thread.
class DrovixLogConfig {
public:
    static bool EnableWorkerManagerLog();
    static void SetEnableWorkerManagerLog(bool enable);
    static bool EnableWorkerVideoLog();
    static void SetEnableWorkerVideoLog(bool enable);
    static bool EnableWorkerDecoderLog();
    static void SetEnableWorkerDecoderLog(bool enable);
    static bool EnableSoftwareDecoderLog();
    static void SetEnableSoftwareDecoderLog(bool enable);
    static bool EnableVideoDecoderLog();
    static void SetEnableVideoDecoderLog(bool enable);

    /// The only way to hear the modules that have no switch of their own.
    static bool EnableAllLog();
    static void SetEnableAllLog(bool enable);

    /// Sets `EnableAllLog` only.
    static void EnableAll();

    /// Clears every switch.
    static void DisableAll();

    /// Only a mini-game build has a script side to tell.
    static void UpdateJSLogConfig() {}

    static bool ShouldLog(std::string_view module);
    static void Log(std::string_view module, std::string_view message);
    static void LogWarning(std::string_view module, std::string_view message);
    static void LogError(std::string_view module, std::string_view message);

    /// A warning as `LogWarning` writes it, but whatever the switches: a file that is refused is always said.
    static void LogRefusal(std::string_view module, std::string_view message);
};
